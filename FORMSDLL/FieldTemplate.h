#pragma once
// Field templates of the input pages: "K,WW.D,@1:min,@2:max".
//   K    kind digit: 0 text, 1 number (right-aligned with fixed decimals, limits checked), 2 text of digits;
//   WW.D integer digits and decimals: input length L = WW + D, plus 1 for the point when D > 0;
//   @1:  minimum, @2: maximum, each read from behind its tag to the next "@" (a trailing comma is ignored).
// Shared by every page that edits fields this way, so they all filter keys and show values alike.
#include "FORMSDLL/FORMSClS.h"

#include <string>
#include <string_view>

namespace formsdll {

struct FieldSettings {
    int kind = 0;
    int decimals = 0;
    int inputLength = 10;
    float minimum = 0;
    float maximum = 1e36f;
    bool isNumber() const { return kind == 1; }
    bool filtersDigits() const { return kind != 0; }
};

// Parses a template into s. Decimals, length and limits start from their defaults (0, 10, 0, 1e36); an empty
// template keeps s.kind as it was. When either limit tag is missing both limits keep their defaults.
QEZFORMS_EXPORT void ParseFieldTemplate(std::string_view fieldTemplate, FieldSettings& s);

// The text a field shows for a value: for a number (kind 1) the value's text with its decimals cut or padded to
// the field's decimals, right-aligned in the input length; a value wider than the field is shown whole, never
// cut. Texts (kinds 0 and 2) are shown as they are.
QEZFORMS_EXPORT std::string FixRightMargin(int kind, int inputLength, std::string_view text, int decimals);
QEZFORMS_EXPORT std::string FieldDisplayText(const FieldSettings& s, float value, const std::string& text);

// Whether a typed character may join the field's current text (after the first key of a visit emptied it).
// Kind 0 takes every character; the others take "0123456789.-+" with one point (none without decimals), one
// "-", one "+", and nothing more once D decimals follow the point. The length limit is checked apart.
QEZFORMS_EXPORT bool FieldAcceptsChar(const FieldSettings& s, std::string_view currentText, char c);

// The limit messages of a number field: 0 none, 1 below the minimum, 2 above the maximum, 3 both (when the
// minimum exceeds the maximum).
QEZFORMS_EXPORT int FieldLimitBreaches(const FieldSettings& s, float value);

} // namespace formsdll
