#pragma once
// Where code of this lowest level tells the user of a failure it cannot show itself: a file that could not be read
// or written while the work went on without it. It is the bottom of the program's one message channel: the host
// (shell/Host.h, shell::InstallHost) sets the handler to its own tellUser, and nothing else does; until then (and in
// programs without windows) the text goes to standard error. The texts come from the prompt files.
#include <functional>
#include <string>

namespace platform {

using UserMessageHandler = std::function<void(const std::string& text)>;

// Installs the handler (nullptr: back to standard error) and returns the one it replaces. Only shell::InstallHost
// calls it.
UserMessageHandler SetUserMessageHandler(UserMessageHandler handler);
void TellUser(const std::string& text);

} // namespace platform
