/*
 * Both entry points trim and upper-case the language and turn it into a one-letter file prefix; an
 * empty prefix ends the work before the disk is touched. The installed check looks only in the
 * language's own folder, while the reader goes on to the English file, so a false answer from the
 * check does not mean the reader finds nothing.
 */
#include "BASEDLL/PromptFiles.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace basedll {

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
    const std::string lang = platform::UCase(platform::Trim(language));
    const std::string letter = LanguageLetter(lang);
    return !letter.empty() && platform::FileExists(platform::JoinPath(platform::JoinPath(programFolder, lang), letter + "GNRL.TXT"));
}

int ReadPromptLines(const std::string& programFolder, const std::string& language, const std::string& block,
                    int start, int count, std::vector<std::string>& lines)
{
    std::string lang = platform::UCase(platform::Trim(language));
    const std::string letter = LanguageLetter(lang);
    if (letter.empty()) return 0;
    std::string path = platform::JoinPath(platform::JoinPath(programFolder, lang), letter + block + ".TXT");
    if (!platform::FileExists(path)) {
        path = platform::JoinPath(platform::JoinPath(programFolder, "ENGLISH"), "E" + block + ".TXT");
        if (!platform::FileExists(path)) return 0;
    }
    // Sized before the loop, which writes by index: count 3 needs 4 elements. A longer vector is
    // not shrunk.
    if (count > 0 && lines.size() < static_cast<std::size_t>(count) + 1) lines.resize(static_cast<std::size_t>(count) + 1);
    int read = 0;
    int fileNo = 0;
    try {
        fileNo = platform::FreeFile();
        platform::OpenInput(fileNo, path);
        // Start 3 discards two lines; a file that ends during the skip gives 0 lines read.
        for (int i = 1; i < start && !platform::Eof(fileNo); ++i) platform::LineInput(fileNo);
        while (read < count && !platform::Eof(fileNo)) {
            std::string line = platform::LineInput(fileNo);
            lines[static_cast<std::size_t>(++read)] = line;
        }
    } catch (const platform::RuntimeError&) {
        // A prompt file that cannot be read leaves the texts reached so far.
    }
    // Still 0 when FreeFile itself threw; after a failed open or read the number is closed here.
    if (fileNo > 0) platform::Close(fileNo);
    return read;
}

} // namespace basedll
