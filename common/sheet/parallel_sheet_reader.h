#pragma once
// Reads the rows of a large worksheet part on several cores. The XML inside <sheetData> is cut
// into slices where a row start tag seems to begin, worker threads parse the slices side by side,
// each as if the part stood between two rows there, and the rows reach the callback in document
// order on the calling thread. A cut is a guess (a "<row" may sit in a comment or a CDATA
// section): a slice that does not end cleanly between two rows, or does not follow on from the
// slice before it, is parsed again on the calling thread, joined with the slices after it; when
// that does not come out clean either, the rest of the part is read in order there.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/sheet/sheet_xml_reader.h"
#include "common/sheet/workbook.h"
#include "common/sheet/xml_scanner.h"
#include "common/threads/batch_queue.h"

namespace hx::sheet {

class ParallelSheetReader {
 public:
  // Read: the part is read. Stopped: the callback asked to stop. Redo: reading ended in an error
  // that only reading the whole part in order from its start reports exactly as it stands; the
  // rows delivered so far must not be delivered again.
  enum class Outcome { Read, Stopped, Redo };

  // Thread count to read a part of `bytes` inflated bytes with; below 2 it is read in order.
  static int workersFor(std::int64_t bytes);

  // Slices are cut at the first row start past `sliceBytes`.
  ParallelSheetReader(const SheetXmlContext& context, int workers, std::size_t sliceBytes,
                      const SheetXmlReader::RowFn& onRow);
  ~ParallelSheetReader();
  ParallelSheetReader(const ParallelSheetReader&) = delete;
  ParallelSheetReader& operator=(const ParallelSheetReader&) = delete;

  // Reads on from `xml`, which stands just past the <sheetData> start tag; `more` gives the rest
  // of the part. `progress(bytes)` is told, on this thread, how many bytes past that tag (those
  // `xml` holds unread, then those of `more`) have been read.
  Outcome read(XmlStream& xml, const XmlStream::Source& more,
               const std::function<void(std::int64_t)>& progress);
  std::int64_t delivered() const { return delivered_; }

 private:
  struct Slice;
  std::size_t rowStart(const std::string& text, std::size_t from) const;
  void split(std::string carry);
  void parseSlices();
  void parse(Slice& slice, int lastRow, std::int64_t cells) const;
  bool rejoin(Slice& front);
  bool follows(const Slice& slice) const;
  Outcome deliver(Slice& slice);
  Outcome readRestInOrder(const std::function<void(std::int64_t)>& progress);
  void stopThreads();

  const SheetXmlContext& context_;
  const int workers_;
  const std::size_t sliceBytes_;
  const std::size_t maxSlices_;  // cut and not yet delivered
  const SheetXmlReader::RowFn& onRow_;
  XmlStream::Nesting nesting_;
  std::string rowTag_;  // "<row" with the prefix of <sheetData>
  XmlStream::Source more_;
  std::int64_t delivered_ = 0;
  int lastRow_ = 0;
  std::int64_t cells_ = 0;
  std::int64_t bytesRead_ = 0;  // in the slices delivered
  std::size_t skipped_ = 0;     // slices to come that were read joined to the one before
  int rejoins_ = 0;             // slices parsed again one after the other
  std::exception_ptr callbackError_;

  threads::BatchQueue<Slice*> unparsed_;  // cut, for the workers to parse in any order
  // The slices cut and not yet delivered are a window the reader looks ahead in (a slice that
  // does not follow on is parsed again joined with the next ones) and reads on from in order when
  // the workers stop, so they stay in one deque under the mutex rather than in a queue.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Slice>> slices_;  // in document order, the oldest first
  std::vector<std::unique_ptr<Slice>> spare_;  // delivered, for the splitter to use again
  std::string carry_;  // read but not cut into a slice when the splitter ended
  bool splitEnded_ = false;
  bool sourceFailed_ = false;
  std::atomic<bool> stop_{false};  // set under mutex_, read by the threads as they go
  std::vector<std::thread> threads_;
};

}  // namespace hx::sheet
