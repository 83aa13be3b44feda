/*
 * Drives the invoice export from the check for a result to the opened workbook, with a scripted
 * prompter, a recording opener and callbacks in place of a user interface. A full run looks for a
 * result, asks for a path, shows the wait label, writes, hides the label and hands the file to the
 * opener. The tests stop that chain at different points and compare what the helpers recorded.
 * Answers must be queued before run(), because successive runs consume them in order.
 */
#include "workbooks/export_flow.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/ui/recording_opener.h"
#include "common/ui/script_prompter.h"
#include "invoice_fixture.h"
#include "tests/support/held_lock.h"
#include "workbooks/messages.h"

namespace hx {
namespace {

using test::InvoiceWorkbookTest;

class ExportFlowTest : public InvoiceWorkbookTest {
 protected:
  // Binds the export steps to this test's working set. The writer is the real genexcel2, so a
  // successful run leaves a workbook in dir_ and may drop blank rows from ws_.
  workbooks::ExportOutcome run(import::Variant variant = import::Variant::Gstr2a) {
    workbooks::ExportSteps steps{
        .hasResult = [this] { return workbooks::hasInvoiceResult(ws_); },
        .write =
            [this, variant](const std::string& path, const ui::ProgressFn& progress) {
              return workbooks::genexcel2(ws_, {.variant = variant}, path, progress);
            },
        .waitLabel = [this](bool shown) { wait_.push_back(shown); },
        .progress = {}};
    return workbooks::exportWorkbook(prompter_, opener_, steps);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  ui::ScriptPrompter prompter_;
  ui::RecordingOpener opener_;
  // Collects the label changes of all runs in a test, in order, so two complete exports read true,
  // false, true, false.
  std::vector<bool> wait_;
};

TEST_F(ExportFlowTest, SavesOpensAndAddsTheExtensionOnlyWhenMissing) {
  load(import::Variant::Gstr2a);
  // Left by a spreadsheet program that crashed: nothing holds the workbook open.
  std::ofstream(path(".~lock.first.xlsx#")) << ",user,host,01.01.2027 10:00,user;";
  // One answer for each run below: "first" must gain .xlsx, "second.xlsx" must not gain another.
  prompter_.answerPath(path("first")).answerPath(path("second.xlsx"));
  EXPECT_EQ(run(), workbooks::ExportOutcome::Saved);
  EXPECT_EQ(run(), workbooks::ExportOutcome::Saved);
  EXPECT_EQ(opener_.paths(), (std::vector<std::string>{path("first.xlsx"), path("second.xlsx")}));
  EXPECT_TRUE(prompter_.messages().empty());
  EXPECT_EQ(wait_, (std::vector<bool>{true, false, true, false}));
  const auto& dialog = prompter_.shown().at(0);
  EXPECT_EQ(dialog.kind, ui::Shown::Kind::SaveFile);
  EXPECT_EQ(dialog.defaultName, "");
  EXPECT_EQ(dialog.extension, "");
}

TEST_F(ExportFlowTest, CancelWritesNothingAndKeepsEveryRow) {
  load(import::Variant::Gstr2a);
  prompter_.cancel();
  EXPECT_EQ(run(), workbooks::ExportOutcome::Cancelled);
  // All eight rows include the blank one. Writing would remove it and leave seven, so this count
  // also shows that the writer was not reached.
  EXPECT_EQ(ws_.rowCount(workspace::kRecon3), 8);
  EXPECT_TRUE(opener_.paths().empty() && prompter_.messages().empty() && wait_.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(ExportFlowTest, NoResultSaysSoBeforeAskingForAFile) {
  for (bool matched : {false, true}) {
    if (matched) {  // a matching that found nothing
      load(import::Variant::Gstr2a);
      // Empties recon but not RECON3, so the check for a result cannot rely on rows left in
      // RECON3.
      ws_.exec("DELETE FROM recon");
    }
    // Drops the first pass's message; otherwise the second pass would count two.
    prompter_.clear();
    EXPECT_EQ(run(), workbooks::ExportOutcome::NoResult);
    // Exactly one thing shown means that no file dialog came before the message. The assertion is
    // fatal because the next lines index the first entry.
    ASSERT_EQ(prompter_.shown().size(), 1u);
    EXPECT_EQ(prompter_.shown()[0].text, workbooks::msg::kNoResult.text);
    EXPECT_EQ(prompter_.shown()[0].code, ui::mb::kOk + ui::mb::kExclamation);
  }
  EXPECT_TRUE(opener_.paths().empty() && wait_.empty());
}

TEST_F(ExportFlowTest, FailuresSayWhyAndLeaveTheOldFile) {
  load(import::Variant::Gstr2a);
  // A workbook held open by a spreadsheet program: the fixed message; the file stays as it was.
  std::ofstream(path("held.xlsx")) << "old";
  // Stays in scope to the end of the test. The lock is on held.xlsx while the answer is "held", so
  // the check has to look at the name with its extension added.
  const test::HeldLock held(path("held.xlsx"));
  // A folder that does not exist: the cause is shown.
  prompter_.answerPath(path("held")).answerPath(path("missing/reco"));
  EXPECT_EQ(run(), workbooks::ExportOutcome::Failed);
  EXPECT_EQ(run(), workbooks::ExportOutcome::Failed);
  const auto messages = prompter_.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text,
            "Excel File is already open same name\nPlease close the Excel File\nTry Again ");
  EXPECT_EQ(messages[0].title, "Error Excel");
  EXPECT_EQ(messages[0].code, 16);
  EXPECT_EQ(messages[0].timeoutMs, 0);
  EXPECT_TRUE(messages[1].text.starts_with(workbooks::msg::kExportFailed));
  EXPECT_NE(messages[1].text.find("missing"), std::string::npos) << messages[1].text;
  // Two runs leave just one true, false pair, so one of the two failures ends before the label is
  // ever shown.
  EXPECT_EQ(wait_, (std::vector<bool>{true, false})) << "shown while writing, hidden after";
  EXPECT_TRUE(opener_.paths().empty());
  std::ifstream old(path("held.xlsx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

}  // namespace
}  // namespace hx
