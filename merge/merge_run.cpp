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

namespace {

// Every section of one month's workbook, read on a worker; a workbook that does not open fails
// each section with its cause.
std::vector<SectionRows> readWholeMonth(const MergeLayout& layout, std::filesystem::path path) {
  std::vector<SectionRows> sections;
  try {
    const auto book = sheet::Workbook::open(path.string());
    for (const Section& s : layout.sections) sections.push_back(readSection(s, *book));
  } catch (const std::exception& e) {
    sections.assign(layout.sections.size(),
                    SectionRows{.status = ReadStatus::Failed, .error = e.what(), .rows = {}});
  }
  return sections;
}

}  // namespace

MergeRun::MergeRun(table::WorkingSet& ws, const MergeLayout& layout, MonthFiles files,
                   std::vector<std::string> keys)
    : ws_(ws), layout_(layout), files_(std::move(files)), keys_(std::move(keys)) {
  keys_.resize(kMonthsPerSection);
  for (const Section& s : layout_.sections) createSectionTable(ws_, s);
  reading_.resize(kMonthsPerSection);
  read_.resize(kMonthsPerSection);
  for (const std::string& key : keys_) {
    found_.push_back(files_.find(key));
    if (found_.back()) {
      reading_[found_.size() - 1] =
          std::async(std::launch::async, readWholeMonth, std::cref(layout_), *found_.back());
    }
  }
  locate();
}

const Section& MergeRun::currentSection() const {
  return layout_.sections.at(static_cast<std::size_t>(section_));
}

void MergeRun::locate() {
  if (done()) return;
  const auto m = static_cast<std::size_t>(month_);
  visit_ = {.section = section_, .month = month_, .key = keys_[m], .file = found_[m]};
}

std::vector<SectionRows>& MergeRun::monthRows(const std::function<void()>& waiting) {
  auto& read = read_[static_cast<std::size_t>(month_)];
  if (!read) {
    auto& future = reading_[static_cast<std::size_t>(month_)];
    while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
      if (waiting) waiting();
    read = future.get();
  }
  return *read;
}

MonthRead MergeRun::step(const std::function<void()>& waiting) {
  MonthRead read;
  const Section& section = currentSection();
  if (!visit_.file) {
    summary_.notFound.insert(month_);
  } else {
    SectionRows& rows = monthRows(waiting)[static_cast<std::size_t>(section_)];
    read = appendRows(ws_, section, rows);
    rows.rows = {};  // added: the memory goes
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

void MergeRun::runAll() {
  while (!done()) step();
}

}  // namespace hx::merge
