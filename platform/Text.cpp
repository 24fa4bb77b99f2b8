/*
 * Converts between code page bytes and Unicode through iconv, and supplies bytewise string helpers
 * with 1-based positions. g_codePage is shared by the whole process: the conversions without a
 * code page argument read it at the moment of the call, so it has to be set before they run. The
 * string helpers do not consult it, and they return new strings instead of changing their input.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace platform {

namespace {
// Starts at the value CodePageForLanguage falls back to.
int g_codePage = 1252;

std::string CodePageName(int cp) { return "CP" + std::to_string(cp); }

// Converts with iconv; a byte or character that the target cannot hold becomes '?'.
std::string Convert(std::string_view in, const std::string& from, const std::string& to, const char* replacement)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    // When iconv has no converter for the pair, the input comes back unconverted and no error is
    // raised.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    // The extra 16 bytes leave room even for empty input, because the flush at the end still
    // writes into this buffer.
    std::vector<char> buf(in.size() * 4 + 16);
    const char* src = in.data();
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        char* srcPtr = const_cast<char*>(src);
        size_t r = iconv(cd, &srcPtr, &srcLeft, &dst, &dstLeft);
        // Saved before the result is examined, since iconv may have converted good characters
        // before it stopped at a bad one.
        out.append(buf.data(), buf.size() - dstLeft);
        src = srcPtr;
        if (r == static_cast<size_t>(-1)) {
            // A full buffer is no fault in the input: its content is already in out, so the next
            // round goes on from src with the buffer empty again.
            if (errno == E2BIG) continue;
            // Invalid or unmappable input: emit the replacement and skip one character.
            out += replacement;
            size_t skip = 1;
            if (from == "UTF-8") {
                unsigned char c = static_cast<unsigned char>(*src);
                // The lead byte tells how long the character is, so a three-byte character
                // starting with E2 yields one replacement, not three.
                skip = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                // A character cut off at the end of the input must not carry src past it or make
                // srcLeft wrap around.
                skip = std::min(skip, srcLeft);
            }
            src += skip;
            srcLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Flush: the Hebrew decoder holds back a letter that a combining mark might follow.
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    iconv_close(cd);
    return out;
}
} // namespace

int CodePageForLanguage(std::string_view languageName)
{
    // Trimmed and upper-cased first, so " hebrew " is recognised; an unknown or empty name gets
    // 1252.
    std::string u = UCase(Trim(languageName));
    if (u == "HEBREW") return 1255;
    if (u == "ARABIC") return 1256;
    return 1252;
}

void SetCurrentCodePage(int codePage) { g_codePage = codePage; }
int CurrentCodePage() { return g_codePage; }

QString ToUnicode(std::string_view bytes, int codePage)
{
    // Plain ASCII reads the same in every Windows code page: no converter is opened for it (a picture's labels
    // are measured and drawn by the thousand).
    if (codePage >= 1250 && codePage <= 1258 &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The replacement has to be UTF-8 itself, because Convert appends it unchanged to output that
    // fromStdString decodes as UTF-8.
    return QString::fromStdString(Convert(bytes, CodePageName(codePage), "UTF-8", "\xEF\xBF\xBD"));
}
QString ToUnicode(std::string_view bytes) { return ToUnicode(bytes, g_codePage); }

std::string FromUnicode(const QString& text, int codePage)
{
    return Convert(text.toStdString(), "UTF-8", CodePageName(codePage), "?");
}
std::string FromUnicode(const QString& text) { return FromUnicode(text, g_codePage); }

std::string UCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Only ASCII letters are folded, so accented, Hebrew or Arabic letters must match byte for byte.
bool EqualsNoCase(std::string_view a, std::string_view b) { return UCase(a) == UCase(b); }

std::string LTrim(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    // Both ends found first, so that the text is copied once.
    size_t n = s.size(), i = 0;
    while (n > 0 && s[n - 1] == ' ') --n;
    while (i < n && s[i] == ' ') ++i;
    return std::string(s.substr(i, n - i));
}

std::string Left(std::string_view s, long n)
{
    if (n <= 0) return {};
    return std::string(s.substr(0, std::min<size_t>(static_cast<size_t>(n), s.size())));
}

std::string Right(std::string_view s, long n)
{
    if (n <= 0) return {};
    // A count beyond the length takes the whole string: Right("abc", 5) has k = 3 and starts at 0.
    size_t k = std::min<size_t>(static_cast<size_t>(n), s.size());
    return std::string(s.substr(s.size() - k));
}

std::string Mid(std::string_view s, long start, long length)
{
    // A start below 1 is moved to 1 without shortening the length, so Mid("abcd", 0, 2) gives
    // "ab".
    if (start < 1) start = 1;
    size_t from = static_cast<size_t>(start - 1);
    if (from >= s.size()) return {};
    if (length < 0) return std::string(s.substr(from));
    // substr cuts a length that runs past the end: Mid("abcd", 3, 9) gives "cd".
    return std::string(s.substr(from, static_cast<size_t>(length)));
}

long InStr(long start, std::string_view s, std::string_view needle)
{
    if (start < 1) start = 1;
    size_t from = static_cast<size_t>(start - 1);
    // A start just behind the last byte is still accepted, so InStr(4, "abc", "") returns 4, while
    // start 5 returns 0.
    if (from > s.size()) return 0;
    if (needle.empty()) return start;
    size_t p = s.find(needle, from);
    // The position counts from the beginning of s, not from start: InStr(2, "abcabc", "a") finds
    // index 3 and returns 4.
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

std::string Space(long n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }
std::string StringOf(long n, char c) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

std::string FixedWidth(std::string_view s, std::size_t width)
{
    std::string r(s.substr(0, std::min(width, s.size())));
    r.resize(width, ' ');
    return r;
}

} // namespace platform
