#pragma once
// Single-byte text as the records and settings files hold it. Strings here are bytes in the language's
// code page; Unicode exists only at the user-interface edge (ToUnicode / FromUnicode).
#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Code pages of the three languages: 1252 English, 1255 Hebrew, 1256 Arabic.
int CodePageForLanguage(std::string_view languageName);
void SetCurrentCodePage(int codePage);   // set when the language setting is read
int CurrentCodePage();

QString ToUnicode(std::string_view bytes, int codePage);
QString ToUnicode(std::string_view bytes);              // current code page
std::string FromUnicode(const QString& text, int codePage); // unmappable characters become '?'
std::string FromUnicode(const QString& text);

// ASCII-only case mapping: letters of other scripts keep their bytes.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Blank trimming removes spaces only: tabs and other blanks are kept as data.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// 1-based substring; length < 0 means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
// 1-based position of needle in s from start, 0 when absent.
long InStr(long start, std::string_view s, std::string_view needle);
inline long InStr(std::string_view s, std::string_view needle) { return InStr(1, s, needle); }
std::string Space(long n);
std::string StringOf(long n, char c);

// Pads with blanks or cuts to exactly width bytes (fixed-length string assignment).
std::string FixedWidth(std::string_view s, std::size_t width);

} // namespace platform
