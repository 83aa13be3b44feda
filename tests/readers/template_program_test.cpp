// The template programs as a person meets them: the save dialog, the wait label, the one file
// written (or none), the closing message, in that order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/sheet/workbook.h"
#include "common/ui/script_prompter.h"
#include "readers/template_programs.h"
#include "tests/support/held_lock.h"
#include "tests/support/temp_folder.h"

namespace hx::readers {
namespace {

namespace fs = std::filesystem;
using ui::Prompter;
using ui::ScriptPrompter;

// Runs the template programs against a scripted user and checks what is shown, in which order, and
// what is left on disk. TimelinePrompter and the handler on the wait label write into one
// timeline, so dialogs, messages and label changes can be compared as a single sequence. An answer
// must be queued before a program runs, and a test that runs several clears the timeline in
// between. files() then shows whether anything besides the expected workbook was left in the
// folder.
const std::string kSuccess = "message File Export Successful.............|64|QOR|2000";

// Records dialogs, messages and the wait label in the order they happen.
class TimelinePrompter : public ScriptPrompter {
 public:
  std::vector<std::string> timeline;

  int message(const std::string& text, int code, const std::string& title, int timeoutMs,
              const std::string& detail) override {
    // Noted before the call goes on to the base class, which still plays the script. A detail is
    // added just when there is one, so an export failure ends in "|16|QOR|0 detail " and its
    // cause, while kSuccess ends at the timeout.
    timeline.push_back("message " + text + "|" + std::to_string(code) + "|" + title + "|" +
                       std::to_string(timeoutMs) + (detail.empty() ? "" : " detail " + detail));
    return ScriptPrompter::message(text, code, title, timeoutMs, detail);
  }
  std::optional<std::string> saveFile(const std::string& prompt, const std::string& name,
                                      const std::string& type) override {
    timeline.push_back("save dialog [" + prompt + "|" + name + "|" + type + "]");
    return ScriptPrompter::saveFile(prompt, name, type);
  }
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // The handler writes to prompter_, which is declared before wait_ and therefore outlives it.
    wait_.setHandler([this](bool visible) {
      prompter_.timeline.push_back(visible ? "label shown" : "label hidden");
    });
  }
  // Lists folders as well as files, at any depth, relative to the test folder. Directory order is
  // unspecified, hence the sort; a leftover temporary file would show up as an extra name.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder_.path()))
      names.push_back(fs::relative(e.path(), folder_.path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder folder_;
  TimelinePrompter prompter_;
  ui::WaitLabel wait_;
};

struct ProgramCase {
  const char* name;
  TemplateResult (*program)(Prompter&, ui::WaitLabel&);
  const char* defaultName;
  // True where the success message comes up before the label is hidden, as in g_format; the other
  // programs hide the label first.
  bool messageWhileWaiting;
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// ProgramTest is already a GoogleTest fixture and also serves the TEST_F tests, so the parameter
// comes from WithParamInterface; TestWithParam would bring in a second Test base.
class TemplateProgram : public ProgramTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(TemplateProgram, AcceptedNameIsWrittenAsXlsxThenReported) {
  const ProgramCase& c = GetParam();
  const std::string stem = (folder_ / c.defaultName).string();
  // A file of that name already there is replaced without a question.
  std::ofstream(stem + ".xlsx") << "not a workbook";
  prompter_.answerPath(stem + ".xls");  // typed with the older type: saved as .xlsx

  const TemplateResult result = c.program(prompter_, wait_);
  EXPECT_EQ(result.status, TemplateStatus::Saved) << result.error;
  EXPECT_EQ(result.path, stem + ".xlsx");
  // Exactly one name: the .xls that was typed must not exist, nor any temporary file.
  EXPECT_EQ(files(), std::vector<std::string>{std::string(c.defaultName) + ".xlsx"});
  // Opening it shows that the text put there beforehand gave way to a real workbook.
  EXPECT_EQ(sheet::Workbook::open(result.path)->sheetNames(), std::vector<std::string>{"Sheet1"});

  const std::string dialog = std::string("save dialog [Excel file:|") + c.defaultName + "|xlsx]";
  const std::vector<std::string> expected =
      c.messageWhileWaiting
          ? std::vector<std::string>{dialog, "label shown", kSuccess, "label hidden"}
          : std::vector<std::string>{dialog, "label shown", "label hidden", kSuccess};
  EXPECT_EQ(prompter_.timeline, expected);
  EXPECT_TRUE(prompter_.finished());
}

TEST_P(TemplateProgram, CancelShowsAndWritesNothing) {
  prompter_.cancel();
  EXPECT_EQ(GetParam().program(prompter_, wait_).status, TemplateStatus::Cancelled);
  // An ASSERT, because the next line reads the first entry. A size of 1 also rules out any label
  // change or message.
  ASSERT_EQ(prompter_.timeline.size(), 1u);
  EXPECT_TRUE(prompter_.timeline[0].starts_with("save dialog"));
  EXPECT_TRUE(files().empty());
  EXPECT_FALSE(wait_.visible());
}

INSTANTIATE_TEST_SUITE_P(Programs, TemplateProgram,
                         ::testing::Values(ProgramCase{"t_format", t_format, "Tallyformat", false},
                                           ProgramCase{"o_format", o_format, "OwnRecord", false},
                                           ProgramCase{"g_format", g_format, "GovtPortal", true},
                                           ProgramCase{"tp_format", tp_format, "TallyPrimeFormat",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A workbook a spreadsheet program holds open is left as it is, and the user is told to close it.
TEST_F(ProgramTest, HeldOpenWorkbookIsLeftAlone) {
  const fs::path book = folder_ / "Tallyformat.xlsx";
  std::ofstream(book) << "old";
  // Taken after the workbook is written and held until the test ends, so it covers the whole run
  // of t_format.
  const test::HeldLock held(book);
  // Typed as .xls, yet it leads to the held Tallyformat.xlsx, since the saved name gets the newer
  // type.
  prompter_.answerPath((folder_ / "Tallyformat.xls").string());
  EXPECT_EQ(t_format(prompter_, wait_).status, TemplateStatus::Failed);
  EXPECT_EQ(prompter_.timeline,
            (std::vector<std::string>{"save dialog [Excel file:|Tallyformat|xlsx]", "label shown",
                                      "label hidden",
                                      "message Excel File is already open same name\nPlease close "
                                      "the Excel File\nTry Again |16|Error Excel|0"}));
  EXPECT_EQ(files(), std::vector<std::string>{"Tallyformat.xlsx"});
  std::ifstream old(book);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
}

// A failed save says what failed, after the label is hidden, and leaves no file behind; the
// success message never follows.
TEST_F(ProgramTest, FailedSaveIsReportedWithItsCause) {
  struct Case {
    const char* name;
    // Sets up the obstacle in the test folder, so it has to run before the folder's content is
    // noted.
    std::function<std::string(const fs::path&)> prepare;  // returns the chosen name
  };
  const std::vector<Case> cases{
      {"missing folder", [](const fs::path& f) { return (f / "no" / "such" / "Book").string(); }},
      {"target is a folder",
       [](const fs::path& f) {
         // The folder has the very name the workbook would get, and with something inside it a
         // plain remove cannot clear it away.
         fs::create_directories(f / "Book.xlsx" / "inside");
         return (f / "Book").string();
       }},
      // The temporary file's longer name cannot be made beside a file whose name is already
      // near the limit: that file survives the failed save.
      {"existing file survives",
       [](const fs::path& f) {
         // 250 letters and ".xlsx" make 255, the usual limit for one file name, so any longer name
         // beside it is refused.
         const std::string stem(250, 'B');
         std::ofstream(f / (stem + ".xlsx")) << "old";
         return (f / stem).string();
       }},
      {"read-only folder",
       [](const fs::path& f) {
         fs::create_directories(f / "locked");
         // Takes away just the owner's write permission; reading stays, so files() can still list
         // the folder.
         fs::permissions(f / "locked", fs::perms::owner_write, fs::perm_options::remove);
         return (f / "locked" / "Book").string();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "read-only folder" && geteuid() == 0) continue;  // root writes
    const std::string chosen = c.prepare(folder_.path());
    // The cases share one folder and earlier obstacles stay in it, so the content is compared with
    // this list and not with an empty one.
    const auto before = files();
    prompter_.timeline.clear();
    prompter_.answerPath(chosen);
    const TemplateResult result = o_format(prompter_, wait_);
    EXPECT_EQ(result.status, TemplateStatus::Failed);
    // The error must name the path as it was chosen, without the added type.
    EXPECT_NE(result.error.find(chosen), std::string::npos) << result.error;
    ASSERT_EQ(prompter_.timeline.size(), 4u);
    EXPECT_EQ(prompter_.timeline[1], "label shown");
    EXPECT_EQ(prompter_.timeline[2], "label hidden");
    EXPECT_EQ(prompter_.timeline[3],
              "message File Export Failed: the workbook was not written.|16|QOR|0 detail " +
                  result.error);
    EXPECT_EQ(files(), before);
    for (const std::string& name : before) {
      // Picks out the file with the 255-letter name. Once its case has run, the later cases check
      // its content again.
      if (name.size() < 250) continue;
      std::ifstream old(folder_ / name);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    }
    std::error_code ignored;  // lets the folder be removed
    // Runs after each case, also when there is no such folder yet; the error_code overload keeps
    // that from throwing.
    fs::permissions(folder_.path() / "locked", fs::perms::owner_all, fs::perm_options::add,
                    ignored);
  }
}

// The last heading row's texts of sheet 1.
std::vector<std::string> lastRowTexts(const std::string& path) {
  std::vector<std::string> texts;
  // Each row with any text replaces the one before, so the last one stays: row 6 of the portal
  // layout, and row 1 of a one-row layout, whose row 2 holds only blanks. A sheet without text
  // gives an empty list.
  sheet::Workbook::open(path)->readRows(1, [&](const sheet::SheetRow& row) {
    std::vector<std::string> cells;
    for (const sheet::Cell& c : row.cells) cells.push_back(c.text);
    if (std::any_of(cells.begin(), cells.end(), [](const auto& t) { return !t.empty(); }))
      texts = cells;
    return true;
  });
  return texts;
}

// The older dialog's buttons: no prompt, name or type in the dialog, no message on success; the
// Tally headings without "* ", the portal headings of the sixteen-column layout.
TEST_F(ProgramTest, OlderTemplatesAreWrittenQuietly) {
  // The template, the number of its columns and the text of its first heading.
  const std::vector<std::tuple<OlderTemplate, std::size_t, std::string>> cases{
      {OlderTemplate::TallyErp9, 16, "Supplier Name"},
      {OlderTemplate::OwnRecord, 10, "Documents Type"},
      {OlderTemplate::Portal, 16, "GSTIN of Supplier"}};
  for (const auto& [which, columns, first] : cases) {
    prompter_.timeline.clear();
    // The same name for all three, so the second and third runs replace the workbook of the run
    // before.
    prompter_.answerPath((folder_ / "older").string());
    const TemplateResult result = runOlderTemplate(which, prompter_, wait_);
    EXPECT_EQ(result.status, TemplateStatus::Saved) << result.error;
    EXPECT_EQ(result.path, (folder_ / "older.xlsx").string());
    EXPECT_EQ(prompter_.timeline,
              (std::vector<std::string>{"save dialog [||]", "label shown", "label hidden"}));
    const auto texts = lastRowTexts(result.path);
    EXPECT_EQ(texts.size(), columns);
    // at() throws on an empty list, where operator[] would read past its end.
    EXPECT_EQ(texts.at(0), first);
  }
  prompter_.cancel();
  EXPECT_EQ(runOlderTemplate(OlderTemplate::Portal, prompter_, wait_).status,
            TemplateStatus::Cancelled);
  prompter_.answerPath((folder_ / "no" / "older").string());
  EXPECT_EQ(runOlderTemplate(OlderTemplate::Portal, prompter_, wait_).status,
            TemplateStatus::Failed);
  // Counted over the whole test, as clearing the timeline does not touch this list: three saves
  // and a cancel stay silent, and the failed save gives the one message.
  EXPECT_EQ(prompter_.messages().size(), 1u);
}

}  // namespace
}  // namespace hx::readers
