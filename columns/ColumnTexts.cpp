/*
 * Finds a message of the column forms by its number, taking the loaded prompt line first and the
 * English text of Fallback when that line is missing or blank. The prompt lines are kept between
 * calls, so the block is read again only after a change of program folder or language, or when
 * nothing was loaded.
 */
#include "columns/ColumnTexts.h"

#include "platform/Text.h"
#include "shell/Prompts.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "state/Settings.h"

namespace columns {

namespace {

const char* Fallback(int id)
{
    // An unknown id gives an empty text, not a null pointer, so ColumnText can build a string from
    // the result.
    switch (id) {
    case TxtSlabNotInProject: return "The current slab is not in this project's list of slabs. Nothing was changed.";
    case TxtOverfullColumns: return "More than 10 beams rest on these columns. All their loads are counted; each column lists its first 10 beams:";
    case TxtSaveFailed: return "The columns could not be saved. The columns file on disk is unchanged.";
    case TxtTooManyGroups: return "The columns make more than 50 groups. Grouping stopped; the column groups are unchanged.";
    case TxtTooManyMembers: return "A group would have more than 50 columns. Grouping stopped; the column groups are unchanged.";
    case TxtSameSlabCopy: return "Copying from same slab not allowed";
    case TxtFileError: return "A columns file could not be read or written:";
    case TxtNoSettings: return "No setting enered \"     ";
    case TxtDefaultTitle: return "Columns CR.S/Gr-C";
    case TxtBadColumns: return "These columns have an incomplete section. Complete them in the columns table first:";
    case TxtColumnsCount: return "Columns:";
    case TxtSecondTitle: return "Columns CR.S/Gr-C";
    case TxtSelectionMenu: return "&Selection";
    default: return "";
    }
}

} // namespace

std::string ColumnText(int id)
{
    static state::PromptArray texts;
    static std::string source;
    // The folder and the language together are the key of the kept texts. An empty array is not
    // accepted as loaded, so the next call tries again.
    if (texts.empty() || source != state::Program.Path + "|" + state::Settings.LanguageName) {
        texts = shell::LoadFormPrompts("GNRL", ColumnTextFirstLine, ColumnTextCount);
        source = state::Program.Path + "|" + state::Settings.LanguageName;
    }
    // The id is the index itself: id 13 needs an array of at least 14 entries. An id outside the
    // array becomes an empty text and so ends in Fallback.
    std::string t = id >= 1 && static_cast<std::size_t>(id) < texts.size() ? texts[static_cast<std::size_t>(id)] : std::string();
    // The no-settings message keeps its trailing blanks.
    if (id == TxtNoSettings) return t.empty() || platform::Trim(t).empty() ? Fallback(id) : t;
    return platform::Trim(t).empty() ? Fallback(id) : platform::RTrim(t);
}

} // namespace columns
