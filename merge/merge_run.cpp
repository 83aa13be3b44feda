#include "merge/merge_run.h"

#include "merge/messages.h"

namespace hx::merge {

bool Visit::lastMonth() const { return month == MergeRun::kMonthsPerSection - 1; }

std::string visitLabel(const Section& section, const Visit& visit) {
  return visit.file ? msg::foundText(section.labelText, visit.key)
                    : section.notFoundText + visit.key;
}

namespace {

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

std::string monthsWithSections(const std::map<int, std::vector<std::string>>& months,
                               const std::vector<std::string>& keys) {
  std::vector<std::string> parts;
  for (const auto& [month, sections] : months)
    parts.push_back(keys.at(static_cast<std::size_t>(month)) + " (" + joined(sections) + ")");
  return joined(parts);
}

}  // namespace

std::string summaryText(const RunSummary& summary, const std::vector<std::string>& keys) {
  std::string text;
  if (!summary.notFound.empty()) {
    std::vector<std::string> months;
    for (int m : summary.notFound) months.push_back(keys.at(static_cast<std::size_t>(m)));
    text += msg::kSummaryNotFound + joined(months) + "\n";
  }
  if (!summary.failed.empty())
    text += msg::kSummaryFailed + monthsWithSections(summary.failed, keys) + "\n";
  if (!summary.empty.empty())
    text += msg::kSummaryEmpty + monthsWithSections(summary.empty, keys) + "\n";
  if (text.empty()) text = std::string(msg::kSummaryAllRead) + "\n";
  return text;
}

MergeRun::MergeRun(WorkingSet& ws, const MergeLayout& layout, MonthFiles files,
                   std::vector<std::string> keys)
    : ws_(ws), layout_(layout), files_(std::move(files)), keys_(std::move(keys)) {
  keys_.resize(kMonthsPerSection);
  for (const Section& s : layout_.sections) createSectionTable(ws_, s);
  locate();
}

const Section& MergeRun::currentSection() const {
  return layout_.sections.at(static_cast<std::size_t>(section_));
}

void MergeRun::locate() {
  if (done()) return;
  const std::string& key = keys_[static_cast<std::size_t>(month_)];
  visit_ = {.section = section_, .month = month_, .key = key, .file = files_.find(key)};
}

MonthRead MergeRun::step(const ProgressFn& progress) {
  MonthRead read;
  const Section& section = currentSection();
  if (!visit_.file) {
    summary_.notFound.insert(month_);
  } else {
    std::string error;
    if (Workbook* b = book(error)) {
      read = readMonth(ws_, section, *b, progress);
    } else {
      read = {.status = ReadStatus::Failed, .rows = 0, .error = error};
    }
    if (read.status == ReadStatus::Failed) summary_.failed[month_].push_back(section.name);
    if (read.status == ReadStatus::Empty) summary_.empty[month_].push_back(section.name);
  }
  if (++month_ == kMonthsPerSection) {
    month_ = 0;
    ++section_;
  }
  locate();
  return read;
}

Workbook* MergeRun::book(std::string& error) {
  if (const auto it = books_.find(month_); it != books_.end()) return it->second.get();
  if (const auto it = openErrors_.find(month_); it != openErrors_.end()) {
    error = it->second;
    return nullptr;
  }
  try {
    return (books_[month_] = Workbook::open(visit_.file->string())).get();
  } catch (const std::exception& e) {
    books_.erase(month_);
    error = openErrors_[month_] = e.what();
    return nullptr;
  }
}

void MergeRun::runAll(const ProgressFn& progress) {
  while (!done()) step(progress);
}

}  // namespace hx::merge
