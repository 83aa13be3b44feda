#include "merge/merge_run.h"

#include <algorithm>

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

// One line per month: its key, and its items in brackets.
std::string monthLines(const RunSummary::PerMonth& months, const std::vector<std::string>& keys) {
  std::string lines;
  for (const auto& [month, items] : months) {
    lines += "  " + keys.at(static_cast<std::size_t>(month));
    if (!items.empty()) lines += " (" + joined(items) + ")";
    lines += "\n";
  }
  return lines;
}

}  // namespace

std::string summaryText(const RunSummary& summary, const std::vector<std::string>& keys) {
  const std::pair<const char*, const RunSummary::PerMonth*> lines[] = {
      {msg::kSummaryNotFound, &summary.notFound},
      {msg::kSummaryTwice, &summary.twice},
      {msg::kSummaryFailed, &summary.failed},
      {msg::kSummaryEmpty, &summary.empty},
      {msg::kSummaryHeadingsOnly, &summary.headingsOnly},
      {msg::kSummaryUnrecognised, &summary.unrecognised},
      {msg::kSummaryBlankKey, &summary.blankKey}};
  std::string text;
  for (const auto& [label, months] : lines)
    if (!months->empty()) text += label + std::string("\n") + monthLines(*months, keys);
  if (text.empty()) text = std::string(msg::kSummaryAllRead) + "\n";
  if (!summary.sectionsWithoutRows.empty())
    text += msg::kSummaryNoRowSections + joined(summary.sectionsWithoutRows) + "\n";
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
    const int month = static_cast<int>(found_.size());
    const MonthFile file = files_.locate(key);
    found_.push_back(file.read);
    if (!file.read) {
      summary_.notFound[month] = {files_.fileName(key)};
      continue;
    }
    if (!file.left.empty()) summary_.twice[month] = {readAndLeft(file)};
    reading_[static_cast<std::size_t>(month)] =
        std::async(std::launch::async, readWholeMonth, std::cref(layout_), *file.read);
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
    const bool anyRead = std::ranges::any_of(
        *read, [](const SectionRows& s) { return s.status != ReadStatus::Failed; });
    const bool anyData = std::ranges::any_of(*read, [](const SectionRows& s) {
      return !s.rows.empty() || s.unrecognised > 0 || s.blankKey > 0;
    });
    if (anyRead && !anyData) summary_.headingsOnly[month_];
  }
  return *read;
}

void MergeRun::noteSection(const Section& section, const SectionRows& rows) {
  const auto counted = [&](RunSummary::PerMonth& months, std::int64_t n) {
    if (n > 0) months[month_].push_back(section.name + " " + std::to_string(n));
  };
  counted(summary_.unrecognised, rows.unrecognised);
  counted(summary_.blankKey, rows.blankKey);
  if (rows.status == ReadStatus::Empty) summary_.empty[month_].push_back(section.name);
  if (rows.status != ReadStatus::Failed) return;
  std::string item = section.name;
  if (!rows.sheetFound.empty())
    item += ": sheet " + std::to_string(section.sheet) + " is \"" + rows.sheetFound + "\"";
  summary_.failed[month_].push_back(std::move(item));
}

MonthRead MergeRun::step(const std::function<void()>& waiting) {
  MonthRead read;
  const Section& section = currentSection();
  if (visit_.file) {
    SectionRows& rows = monthRows(waiting)[static_cast<std::size_t>(section_)];
    read = appendRows(ws_, section, rows);
    if (read.status == ReadStatus::Failed) rows.status = ReadStatus::Failed;  // not added
    noteSection(section, rows);
    rows.rows = {};  // added: the memory goes
  }
  if (++month_ == kMonthsPerSection) {
    if (ws_.rowCount(section.table) == 0) summary_.sectionsWithoutRows.push_back(section.name);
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
