#include "shell/services.h"

namespace hx::shell {

Services::Services(std::filesystem::path workingFolder, ui::Prompter& prompter, ui::Opener& opener,
                   ScreenSize screen, std::function<std::optional<std::string>()> initialPassword)
    : prompter_(&prompter),
      opener_(&opener),
      screen_(screen),
      tables_(std::move(workingFolder), std::move(initialPassword)) {}

}  // namespace hx::shell
