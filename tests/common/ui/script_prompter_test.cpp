#include "common/ui/script_prompter.h"

#include <gtest/gtest.h>

#include "common/ui/recording_opener.h"

namespace hx::ui {
namespace {

TEST(ScriptPrompter, AnswersInOrderAndRecordsWhatWasShown) {
  ScriptPrompter p;
  p.answerPath("/in/books.xlsx").answerText("4").answerMessage(mb::kAnswerNo).cancel();

  EXPECT_EQ(p.openFile({{"Excel", {"xlsx", "xls"}}}, "Books"), "/in/books.xlsx");
  // An OK box takes no answer: the scripted text stays for the input box.
  EXPECT_EQ(p.message("Success", mb::kInformation, "Done", 500), mb::kAnswerOk);
  EXPECT_EQ(p.input("Sheet No.", "Sheet", "1"), "4");
  EXPECT_EQ(p.message(" Sure to Exit", mb::kYesNo + mb::kQuestion, "Exit"), mb::kAnswerNo);
  EXPECT_EQ(p.saveFile("Save as", "RECO", "xlsx"), std::nullopt);
  EXPECT_TRUE(p.finished());

  ASSERT_EQ(p.shown().size(), 5u);
  const Shown& open = p.shown()[0];
  EXPECT_EQ(open.kind, Shown::Kind::OpenFile);
  EXPECT_EQ(open.title, "Books");
  ASSERT_EQ(open.filters.size(), 1u);
  EXPECT_EQ(open.filters[0].extensions, (std::vector<std::string>{"xlsx", "xls"}));
  const Shown& input = p.shown()[2];
  EXPECT_EQ(input.kind, Shown::Kind::Input);
  EXPECT_EQ(input.prompt, "Sheet No.");
  EXPECT_EQ(input.title, "Sheet");
  EXPECT_EQ(input.defaultName, "1");
  const Shown& save = p.shown()[4];
  EXPECT_EQ(save.kind, Shown::Kind::SaveFile);
  EXPECT_EQ(save.prompt, "Save as");
  EXPECT_EQ(save.defaultName, "RECO");
  EXPECT_EQ(save.extension, "xlsx");

  const auto messages = p.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Success");
  EXPECT_EQ(messages[0].code, 64);
  EXPECT_EQ(messages[0].title, "Done");
  EXPECT_EQ(messages[0].timeoutMs, 500);
  EXPECT_EQ(messages[1].text, " Sure to Exit");
  EXPECT_EQ(messages[1].code, 36);
  EXPECT_EQ(messages[1].timeoutMs, 0);
}

TEST(ScriptPrompter, UnscriptedDialogsAnswerNoOrCancelAndAreFlagged) {
  ScriptPrompter p;
  p.answerText("typed");
  EXPECT_EQ(p.message("Delete?", mb::kYesNo, "Year"), mb::kAnswerNo);  // text is not a button
  EXPECT_EQ(p.folder("Folder"), std::nullopt);                         // nor a path
  EXPECT_EQ(p.picture(), std::nullopt);
  EXPECT_EQ(p.input("Name", "Who", ""), "typed");
  EXPECT_FALSE(p.finished());
  EXPECT_FALSE(p.shown()[0].scripted);
  EXPECT_FALSE(p.shown()[1].scripted);
  EXPECT_TRUE(p.shown()[3].scripted);

  p.clear();
  p.answerMessage(mb::kAnswerYes);
  EXPECT_EQ(p.remainingAnswers(), 1u);
  EXPECT_FALSE(p.finished());
  EXPECT_EQ(p.message("Sure?", mb::kYesNo + mb::kExclamation, "Q"), mb::kAnswerYes);
  EXPECT_TRUE(p.finished());
}

TEST(RecordingOpener, RecordsPaths) {
  RecordingOpener o;
  Opener& seam = o;
  seam.open("/out/a.xlsx");
  seam.open("/out/b.xlsx");
  EXPECT_EQ(o.paths(), (std::vector<std::string>{"/out/a.xlsx", "/out/b.xlsx"}));
}

}  // namespace
}  // namespace hx::ui
