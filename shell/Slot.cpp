#include "shell/Slot.h"

#include "platform/Messages.h"
#include "platform/Text.h"
#include "shell/Prompts.h"

namespace svc {

namespace {
constexpr int MissingPartLine = 1250;   // GNRL: a step needs a part of the program that is not installed
}

std::string ReportEmptySlot(const std::string& name)
{
    const std::string text = rt::Trim(PromptLine("GNRL", MissingPartLine)) + " " + name;
    rt::TellUser(text);
    return text;
}

} // namespace svc
