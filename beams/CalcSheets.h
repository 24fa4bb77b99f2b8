#pragma once
// The beam's calculation sheets in the project's work folder: the analysis sheet (.Analy1, replaced at every
// solved case) and the calculation sheet (.Analy = .Analy1 followed by the design sheet's text), to which the
// shear design and the deflection check append later. The design removes a stray .Analy2 design sheet.
// Plain text, CR LF line ends, print-style columns; texts are the beam window's prompts (1..140 = GNRL 504..643).
#include "beams/Stiffness.h"
#include "state/Prompts.h"

#include <string>
#include <vector>

namespace beams {

// Analysis sheet of one solved case; returns the text written. A sheet that already holds that text is not
// rewritten.
std::string WriteAnalysisSheet(const std::string& path, const std::string& slabName,
                               const structure::BeamRecord& rec, const BeamModel& m, const CaseSolution& s,
                               const state::PromptArray& prompts);
// Design sheet of the designed record, as its text (CR LF lines).
std::string DesignSheetText(const structure::BeamRecord& rec, const state::PromptArray& prompts);
// .Analy := .Analy1 (kept; may be missing) followed by the design sheet's text.
void WriteCalculationSheet(const std::string& analyPath, const std::string& analy1Path, const std::string& designText);
// The same from the analysis sheet's text as written, without reading the sheet back.
void WriteCalculationSheetAfter(const std::string& analyPath, const std::string& analysisSheetText,
                                const std::string& designText);

} // namespace beams
