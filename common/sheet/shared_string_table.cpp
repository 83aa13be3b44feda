/*
 * Runs the string reading as a std::async task and keeps its result in a shared_future: ready()
 * polls it, strings() blocks on it and rethrows what the task threw.
 */
#include "common/sheet/shared_string_table.h"

#include <chrono>

#include "common/sheet/shared_strings.h"
#include "common/sheet/zip_package.h"

namespace hx::sheet {

// Path and part are captured by value because the task may outlive the caller's strings.
SharedStringTable::SharedStringTable(const std::string& path, const std::string& part)
    : table_(std::async(std::launch::async, [path, part] {
        const ZipPackage own(path);
        return readSharedStrings(own, part);
      })) {}

bool SharedStringTable::ready() const {
  return !table_.valid() || table_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<std::string>& SharedStringTable::strings() const {
  static const std::vector<std::string> kNone;
  return table_.valid() ? table_.get() : kNone;
}

}  // namespace hx::sheet
