#pragma once
// Where engine code tells the user of a failure it cannot show itself: a file that could not be read or
// written while the work went on without it. The main window installs a message box; until then (and in
// programs without windows) the text goes to standard error. The texts come from the prompt files.
#include <functional>
#include <string>

namespace rt {

using UserMessageHandler = std::function<void(const std::string& text)>;

// Installs the handler (nullptr: back to standard error) and returns the one it replaces.
UserMessageHandler SetUserMessageHandler(UserMessageHandler handler);
void TellUser(const std::string& text);

} // namespace rt
