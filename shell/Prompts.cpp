/*
 * Fetches message texts from prompt blocks and fills values into them. The readers of a form's run
 * of lines and of a single line both end in ReadPrompts, which takes the program folder from the
 * shared program state. The language for them comes from the shared settings at the moment of the
 * call.
 */
#include "shell/Prompts.h"
#include "BASEDLL/PromptFiles.h"
#include "platform/Paths.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "state/Settings.h"

namespace shell {

void ReadPrompts(const std::string& language, const std::string& block, int start, int count, state::PromptArray& c1,
                 int16_t& erri)
{
    erri = static_cast<int16_t>(basedll::ReadPromptLines(state::Program.Path, language, block, start, count, c1));
}

state::PromptArray LoadFormPrompts(const std::string& block, int start, int count)
{
    // Element 0 is there even for a count of zero or less.
    state::PromptArray p(static_cast<std::size_t>(count > 0 ? count : 0) + 1);
    int16_t erri = 0;
    ReadPrompts(state::Settings.LanguageName, block, start, count, p, erri);
    return p;
}

std::string PromptLine(const std::string& block, int line)
{
    state::PromptArray p = LoadFormPrompts(block, line, 1);
    return p.size() > 1 ? p[1] : std::string();
}

std::string Replaced(std::string text, const std::vector<std::string>& values)
{
    // From the last marker down, so that %1 does not eat the start of %10.
    for (std::size_t k = values.size(); k >= 1; --k) {
        const std::string tag = "%" + std::to_string(k);
        // The search resumes behind the inserted value, so a value that contains its own marker
        // cannot loop forever.
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + values[k - 1].size()))
            text.replace(at, tag.size(), values[k - 1]);
    }
    return text;
}

std::string ProjectWriteRefusal(const std::string& projectFolder)
{
    return PromptLine("GNRL", 1498) + " " + platform::NativePath(projectFolder);
}

} // namespace shell
