/*
 * Answers prompts from a queue prepared in advance and records each one, so code that asks
 * questions can run with nobody at the screen. The answer methods and cancel() fill script_ in the
 * order the prompts are expected. Each prompt takes its answer from the front through take() and
 * adds a Shown entry to shown_, answered or not. finished() then tells whether script and prompts
 * matched.
 */
#include "common/ui/script_prompter.h"

#include <algorithm>

namespace hx::ui {
namespace {

Shown shownOf(Shown::Kind kind) {
  Shown s;
  s.kind = kind;
  return s;
}

}  // namespace

// Returns the prompter itself, as its siblings do, so a script can be written as one chain of
// calls.
ScriptPrompter& ScriptPrompter::answerMessage(int answer) {
  script_.push_back({AnswerKind::Message, answer, {}});
  return *this;
}

ScriptPrompter& ScriptPrompter::answerPath(std::string path) {
  script_.push_back({AnswerKind::Path, 0, std::move(path)});
  return *this;
}

ScriptPrompter& ScriptPrompter::answerText(std::string text) {
  script_.push_back({AnswerKind::Text, 0, std::move(text)});
  return *this;
}

ScriptPrompter& ScriptPrompter::cancel() {
  // Fits a path or text prompt; a yes/no message does not accept it and leaves it in the queue.
  script_.push_back({AnswerKind::Cancel, 0, {}});
  return *this;
}

std::vector<Shown> ScriptPrompter::messages() const {
  std::vector<Shown> out;
  std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(out),
               [](const Shown& s) { return s.kind == Shown::Kind::Message; });
  return out;
}

bool ScriptPrompter::finished() const {
  // Fails both when answers are left over and when a recorded prompt is not marked as scripted.
  return script_.empty() &&
         std::all_of(shown_.begin(), shown_.end(), [](const Shown& s) { return s.scripted; });
}

void ScriptPrompter::clear() {
  script_.clear();
  shown_.clear();
}

std::optional<ScriptPrompter::Answer> ScriptPrompter::take(
    std::initializer_list<AnswerKind> kinds) {
  // Looks at the front answer alone and leaves it there if its kind does not fit. With a text
  // queued first, openFile() gets nothing, and the text goes on blocking later path answers.
  if (script_.empty() ||
      std::find(kinds.begin(), kinds.end(), script_.front().kind) == kinds.end()) {
    return std::nullopt;
  }
  // Moved out before pop_front() destroys the element.
  Answer a = std::move(script_.front());
  script_.pop_front();
  return a;
}

int ScriptPrompter::message(const std::string& text, int code, const std::string& title,
                            int timeoutMs, const std::string& detail) {
  Shown s = shownOf(Shown::Kind::Message);
  s.text = text;
  s.code = code;
  s.title = title;
  s.timeoutMs = timeoutMs;
  s.detail = detail;
  int answer = mb::kAnswerOk;
  // Only a yes/no message uses up an answer, and without a fitting one it is answered No. Other
  // messages return OK, leave the queue alone and keep the default of scripted.
  if ((code & 0x0F) == mb::kYesNo) {
    const auto a = take({AnswerKind::Message});
    s.scripted = a.has_value();
    answer = a ? a->button : mb::kAnswerNo;
  }
  shown_.push_back(std::move(s));
  return answer;
}

std::optional<std::string> ScriptPrompter::pathOrCancel(Shown shown) {
  const auto a = take({AnswerKind::Path, AnswerKind::Cancel});
  // A scripted cancel counts as answered, though the caller gets nullopt just as it does when no
  // answer fits; the record tells the two apart.
  shown.scripted = a.has_value();
  shown_.push_back(std::move(shown));
  if (!a || a->kind == AnswerKind::Cancel) return std::nullopt;
  return a->value;
}

std::optional<std::string> ScriptPrompter::openFile(const std::vector<FileFilter>& filters,
                                                    const std::string& caption,
                                                    const std::string& acceptLabel) {
  Shown s = shownOf(Shown::Kind::OpenFile);
  s.title = caption;
  s.filters = filters;
  s.acceptLabel = acceptLabel;
  return pathOrCancel(std::move(s));
}

std::optional<std::string> ScriptPrompter::saveFile(const std::string& prompt,
                                                    const std::string& defaultName,
                                                    const std::string& extension) {
  Shown s = shownOf(Shown::Kind::SaveFile);
  s.prompt = prompt;
  s.defaultName = defaultName;
  s.extension = extension;
  return pathOrCancel(std::move(s));
}

std::optional<std::string> ScriptPrompter::folder(const std::string& caption) {
  Shown s = shownOf(Shown::Kind::Folder);
  s.title = caption;
  return pathOrCancel(std::move(s));
}

std::optional<std::string> ScriptPrompter::picture() {
  return pathOrCancel(shownOf(Shown::Kind::Picture));
}

std::optional<std::string> ScriptPrompter::input(const std::string& prompt,
                                                 const std::string& title,
                                                 const std::string& defaultText) {
  const auto a = take({AnswerKind::Text, AnswerKind::Cancel});
  Shown s = shownOf(Shown::Kind::Input);
  s.title = title;
  s.prompt = prompt;
  // The suggested text is recorded in defaultName, the field saveFile() uses for its suggested
  // name.
  s.defaultName = defaultText;
  s.scripted = a.has_value();
  shown_.push_back(std::move(s));
  // With no scripted answer the result is nullopt, not the default text. answerText("") does
  // return a value, the empty string.
  if (!a || a->kind == AnswerKind::Cancel) return std::nullopt;
  return a->value;
}

}  // namespace hx::ui
