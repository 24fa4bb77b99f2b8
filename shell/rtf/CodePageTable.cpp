/*
 * Turns single-byte text into Unicode and back through a 256-entry array per code page. The tables
 * are made on first request, kept for the life of the program and shared by all callers, while two
 * switch functions tie RTF charset numbers to code pages. Bytes below 128 are taken as ASCII in
 * every table, so just the upper half comes from the platform converter.
 */
#include "shell/rtf/CodePageTable.h"

#include "platform/Text.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace shell::rtf {

namespace {
bool IsSupportedSingleByte(int cp) { return cp == 874 || (cp >= 1250 && cp <= 1258); }
} // namespace

CodePageTable::CodePageTable(int codePage) : codePage_(codePage)
{
    for (int b = 0; b < 128; ++b) chars_[b] = QChar(b);
    for (int b = 128; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        QString s = platform::ToUnicode(one, codePage);
        // A byte that does not convert to exactly one character becomes U+FFFD, which toByte
        // treats as having no byte.
        chars_[b] = s.size() == 1 ? s[0] : QChar(QChar::ReplacementCharacter);
    }
}

const CodePageTable& CodePageTable::For(int codePage)
{
    static std::mutex lock;
    static std::map<int, std::unique_ptr<CodePageTable>> tables;
    // An unsupported page shares the 1252 table, and codePage() then reports 1252; asking for 932
    // does that.
    if (!IsSupportedSingleByte(codePage)) codePage = 1252;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = tables[codePage];
    if (!slot) slot.reset(new CodePageTable(codePage));
    return *slot;
}

QString CodePageTable::decode(std::string_view bytes) const
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) out += chars_[static_cast<unsigned char>(c)];
    return out;
}

int CodePageTable::toByte(QChar c) const
{
    if (c.unicode() < 128) return c.unicode();
    // Undefined bytes hold U+FFFD, so without this test the search would return the first of them
    // as a match.
    if (c == QChar(QChar::ReplacementCharacter)) return -1;
    for (int b = 128; b < 256; ++b)
        if (chars_[b] == c) return b;
    return -1;
}

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;    // ANSI
    case 1: return 0;       // default: the document's
    case 2: return 0;       // symbol
    case 77: return 0;      // Mac
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    default: return 0;
    }
}

int CharsetOfCodePage(int codePage)
{
    switch (codePage) {
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    case 874: return 222;
    default: return 0;
    }
}

} // namespace shell::rtf
