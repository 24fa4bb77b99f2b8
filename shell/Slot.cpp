#include "shell/Slot.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

namespace shell {

namespace {
constexpr int MissingPartLine = 1250;   // GNRL: a step needs a part of the program that is not installed
}

std::string ReportEmptySlot(const std::string& name)
{
    const std::string text = platform::Trim(PromptLine("GNRL", MissingPartLine)) + " " + name;
    platform::TellUser(text);
    return text;
}

} // namespace shell
