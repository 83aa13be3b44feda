#pragma once
// One merge run: every section of the layout in order, each over the twelve months, reading
// each month's workbook that exists into the section's table. The run goes step by step so the
// window can show each step before it is taken and stay painted between steps; what went wrong
// in which month is gathered for the summary at the end. Each month's workbook is opened once
// and read on a worker of its own while the steps go on; rows reach the tables in month order.

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/table/working_set.h"
#include "merge/layout.h"
#include "merge/month_files.h"
#include "merge/section_reader.h"

namespace hx::merge {

// The step a run takes next.
struct Visit {
  int section = 0;                            // index into the layout's sections
  int month = 0;                              // 0..11
  std::string key;                            // the month key (the month button's caption)
  std::optional<std::filesystem::path> file;  // the month's workbook; none when missing

  bool lastMonth() const;
};

// The progress label's text for a visit: what is read, or that the workbook is missing.
std::string visitLabel(const Section& section, const Visit& visit);

// What a run met, month by month (0..11), each month with the items its summary line names.
struct RunSummary {
  using PerMonth = std::map<int, std::vector<std::string>>;
  PerMonth notFound;      // the name looked for
  PerMonth twice;         // "read X, left Y": the month's name in other letter case
  PerMonth failed;        // sections whose sheet could not be read ("B2BA: sheet 3 is \"CDNR\"")
  PerMonth empty;         // sections whose sheet holds nothing below its first row
  PerMonth headingsOnly;  // no item: the month's workbook holds no data row in any section
  PerMonth unrecognised;  // "B2B 25000": rows below the headings that no data row starts
  PerMonth blankKey;      // "IMPG 1": rows left out for a blank GSTIN (IMPG: reference date)
  std::vector<std::string> sectionsWithoutRows;  // over the whole year, in the run's order
};

// The summary's lines, months named by their keys.
std::string summaryText(const RunSummary& summary, const std::vector<std::string>& keys);

class MergeRun {
 public:
  // Creates every section table empty; `keys` are the twelve month keys.
  MergeRun(table::WorkingSet& ws, const MergeLayout& layout, MonthFiles files,
           std::vector<std::string> keys);

  bool done() const { return section_ >= static_cast<int>(layout_.sections.size()); }
  // The next step (only while not done).
  const Visit& current() const { return visit_; }
  const Section& currentSection() const;
  // Adds the current month's rows (when its workbook exists) and moves on; while the month is
  // still being read, `waiting` is called now and then.
  MonthRead step(const std::function<void()>& waiting = {});
  // Runs every remaining step.
  void runAll();

  const RunSummary& summary() const { return summary_; }
  const std::vector<std::string>& keys() const { return keys_; }
  int stepCount() const { return static_cast<int>(layout_.sections.size()) * kMonthsPerSection; }
  int stepsDone() const { return section_ * kMonthsPerSection + month_; }

  static constexpr int kMonthsPerSection = 12;

 private:
  void locate();
  // The current month's sections as read by its worker.
  std::vector<SectionRows>& monthRows(const std::function<void()>& waiting);
  void noteSection(const Section& section, const SectionRows& rows);

  table::WorkingSet& ws_;
  const MergeLayout& layout_;
  MonthFiles files_;
  std::vector<std::string> keys_;
  int section_ = 0;
  int month_ = 0;
  Visit visit_;
  RunSummary summary_;
  std::vector<std::optional<std::filesystem::path>> found_;     // per month
  std::vector<std::future<std::vector<SectionRows>>> reading_;  // per month, while it is read
  std::vector<std::optional<std::vector<SectionRows>>> read_;   // per month, once it is read
};

}  // namespace hx::merge
