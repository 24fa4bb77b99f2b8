#pragma once
// Byte <-> character tables of the single-byte code pages RTF text is stored in, built once per code page
// from the runtime's converter. Looking a character up is a table access, so text can be escaped and
// decoded one character at a time.
#include <QChar>
#include <QString>
#include <array>
#include <string_view>

namespace shell::rtf {

class CodePageTable {
public:
    // The table of a code page (cached). A code page the runtime cannot convert behaves as 1252.
    static const CodePageTable& For(int codePage);

    int codePage() const { return codePage_; }
    // The character of a byte; U+FFFD for a byte the code page leaves undefined.
    QChar toChar(unsigned char byte) const { return chars_[byte]; }
    QString decode(std::string_view bytes) const;
    // The byte of a character, or -1 when the code page has no byte for it.
    int toByte(QChar c) const;

private:
    explicit CodePageTable(int codePage);
    int codePage_;
    std::array<QChar, 256> chars_{};
};

// The code page of an RTF font charset (\fcharset), 0 when the charset names no single-byte code page.
int CodePageOfCharset(int charset);
// The charset that names a code page in a font table.
int CharsetOfCodePage(int codePage);

} // namespace shell::rtf
