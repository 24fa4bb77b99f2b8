#include "BASEDLL/PromptFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace qezbase {

namespace {
std::string LanguageLetter(const std::string& lang)
{
    if (lang == "ENGLISH") return "E";
    if (lang == "ARABIC") return "A";
    if (lang == "HEBREW") return "H";
    return {};
}
} // namespace

bool PromptFilesInstalled(const std::string& programFolder, const std::string& language)
{
    const std::string lang = rt::UCase(rt::Trim(language));
    const std::string letter = LanguageLetter(lang);
    return !letter.empty() && rt::FileExists(rt::JoinPath(rt::JoinPath(programFolder, lang), letter + "GNRL.TXT"));
}

int ReadPromptLines(const std::string& programFolder, const std::string& language, const std::string& block,
                    int start, int count, std::vector<std::string>& lines)
{
    std::string lang = rt::UCase(rt::Trim(language));
    const std::string letter = LanguageLetter(lang);
    if (letter.empty()) return 0;
    std::string path = rt::JoinPath(rt::JoinPath(programFolder, lang), letter + block + ".TXT");
    if (!rt::FileExists(path)) {
        path = rt::JoinPath(rt::JoinPath(programFolder, "ENGLISH"), "E" + block + ".TXT");
        if (!rt::FileExists(path)) return 0;
    }
    if (count > 0 && lines.size() < static_cast<std::size_t>(count) + 1) lines.resize(static_cast<std::size_t>(count) + 1);
    int read = 0;
    int fileNo = 0;
    try {
        fileNo = rt::FreeFile();
        rt::OpenInput(fileNo, path);
        for (int i = 1; i < start && !rt::Eof(fileNo); ++i) rt::LineInput(fileNo);
        while (read < count && !rt::Eof(fileNo)) {
            std::string line = rt::LineInput(fileNo);
            lines[static_cast<std::size_t>(++read)] = line;
        }
    } catch (const rt::RuntimeError&) {
        // A prompt file that cannot be read leaves the texts reached so far.
    }
    if (fileNo > 0) rt::Close(fileNo);
    return read;
}

} // namespace qezbase
