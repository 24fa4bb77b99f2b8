// PRINTER.DAT: the record layout, the defaults, the reader and the writer, and the styles applied to a printer.
#include "printing_fixture.h"

#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "shell/PrinterItemRecord.h"
#include "shell/Printing.h"
#include "state/Program.h"

#include <cstring>

using shell::PrintLinesPerPage;
using shell::PrintLogoLines;
using shell::PrintStyleBold;
using shell::PrintStyleFontNames;
using shell::PrintStyleSizes;
using shell::PrintStyleUnderline;
using shell::ReadPrinterStyles;
using shell::SetPrinterFontStyle;
using shell::WritePrinterItems;

namespace {

// One 63-byte record built byte by byte: live flag, name, then bold/italic/underline/spare as 16-bit
// little-endian values at 51/53/55/57 and the size as a float at 59.
std::string RecordBytes(char live, const std::string& name, int16_t bold, int16_t italic, int16_t underline,
                        int16_t spare, float size)
{
    // All 63 bytes start as zero and the fields then fill them without gaps: 1 for the flag, 50
    // for the name, four times 2 for the integers and 4 for the size.
    std::string r(63, '\0');
    r[0] = live;
    std::string padded = name;
    // The resize both pads and cuts, so the replacement below swaps exactly 50 bytes for 50 and
    // the record stays 63 bytes long whatever name is given.
    padded.resize(50, ' ');
    r.replace(1, 50, padded);
    // The low byte goes first: 1234 is 0x04D2, so the spare field gets D2 at byte 57 and 04 at
    // byte 58.
    auto put16 = [&](std::size_t at, int16_t v) {
        r[at] = static_cast<char>(v & 0xFF);
        r[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(51, bold);
    put16(53, italic);
    put16(55, underline);
    put16(57, spare);
    // The float is copied in the byte order of the machine running the test, so it agrees with the
    // integers above only on a little-endian one. The copy also avoids writing through a float
    // pointer at the odd offset 59.
    std::memcpy(&r[59], &size, 4);
    return r;
}

// Entry 0 of the table below is a filler, so that the index equals the style number, 1 to 12, just
// as in the arrays under test.
struct Style {
    const char* name;
    float size;
    bool bold, italic;
};
// The default table, written out independently of the code.
const Style Defaults[13] = {{"", 0, false, false},        {"Courier", 12, true, false},
                            {"Courier", 16, false, true}, {"Courier", 12, false, false},
                            {"Courier", 14, false, true}, {"Courier", 8, false, false},
                            {"Courier", 14, false, false}, {"Courier", 8, true, false},
                            {"Courier", 8, true, false},  {"Courier", 8, false, false},
                            {"Courier", 8, false, false}, {"Courier", 8, false, false},
                            {"Courier", 8, false, false}};

class PrintStyles : public PrintingFolders {
protected:
    std::string file() const { return general("PRINTER.DAT"); }

    // Checks one style in the global arrays. The name is trimmed first because stored names carry
    // padding, and bold and italic count as set when above zero, so the exact positive value does
    // not matter here.
    static void expectDefaultStyle(int n)
    {
        EXPECT_EQ(platform::Trim(PrintStyleFontNames[n]), Defaults[n].name) << "style " << n;
        EXPECT_FLOAT_EQ(PrintStyleSizes[n], Defaults[n].size) << "style " << n;
        EXPECT_EQ(PrintStyleBold[n] > 0, Defaults[n].bold) << "style " << n;
        EXPECT_EQ(shell::PrintStyleItalic[n] > 0, Defaults[n].italic) << "style " << n;
        EXPECT_EQ(PrintStyleUnderline[n], 0) << "style " << n;
    }
};

TEST(PrinterItemRecordLayout, FieldsSitAtTheirOffsets)
{
    // The spare field gets 7, a value no other field holds, so a decoder reading a neighbouring
    // offset would show up.
    const std::string bytes = RecordBytes('1', "Arial", 1, 0, 1, 7, 11.5f);
    platform::Record rec(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const shell::PrinterItemRecord r = shell::PrinterItemRecord::decode(rec);
    EXPECT_TRUE(r.isLive());
    // Decoding keeps the padding: 5 letters and 45 blanks make up the 50 bytes. Trimming is left
    // to whoever uses the name.
    EXPECT_EQ(r.FontName, "Arial" + std::string(45, ' '));
    EXPECT_EQ(r.Bold, 1);
    EXPECT_EQ(r.Italic, 0);
    EXPECT_EQ(r.Underline, 1);
    EXPECT_EQ(r.Spare, 7);
    EXPECT_FLOAT_EQ(r.FontSize, 11.5f);
    // Writing the decoded record back must give the same 63 bytes, which covers the flag and the
    // spare field as well as the visible values.
    const platform::Record back = r.toRecord();
    EXPECT_EQ(std::string(back.bytes().begin(), back.bytes().end()), bytes);
}

TEST_F(PrintStyles, MissingOrEmptyFileGivesTheDefaultsAndLeavesAnEmptyFile)
{
    // The first pass runs without a file, the second with one of zero length; both must end in the
    // same state.
    for (bool empty : {false, true}) {
        if (empty) writeFile(file(), "");
        // These globals outlive a single read, so they are spoilt first. Without that, values left
        // by an earlier read could pass for freshly set defaults.
        PrintLinesPerPage = 0;
        PrintLogoLines = 9;
        PrintStyleSizes[3] = 99;
        ReadPrinterStyles();
        for (int n = 1; n <= 12; ++n) expectDefaultStyle(n);
        EXPECT_EQ(PrintLinesPerPage, 50);
        EXPECT_EQ(PrintLogoLines, 0);
        EXPECT_TRUE(platform::FileExists(file()));
        // The defaults live in memory only: reading creates the file but puts no records in it.
        EXPECT_EQ(platform::FileLen(file()), 0);
    }
}

TEST_F(PrintStyles, NoSettingsFolderStillGivesTheDefaults)
{
    // The program path now points at a folder that was not created, so the reader can neither open
    // nor create its file there and has to fall back without throwing.
    state::Program.Path = program.file("nowhere");
    PrintLinesPerPage = 0;
    EXPECT_NO_THROW(ReadPrinterStyles());
    EXPECT_EQ(PrintLinesPerPage, 50);
    expectDefaultStyle(1);
}

TEST_F(PrintStyles, LiveRecordsOverrideAndTheOthersKeepTheirDefaults)
{
    // Five records: 1, 3 and 5 live, 2 deleted, 4 never written (blank).
    std::string bytes = RecordBytes('1', "Times New Roman   ", 0, 1, 1, 0, 9.5f) +
                        RecordBytes('0', "Arial", 1, 1, 1, 0, 30) + RecordBytes('1', "Arial", 1, 0, 0, 0, 10) +
                        std::string(63, '\0') + RecordBytes('1', "FIXEDSYS", 0, 0, 1, 0, 7);
    writeFile(file(), bytes);
    ReadPrinterStyles();
    // The name has 15 letters, so 35 blanks fill the field; the padding survives the read.
    EXPECT_EQ(PrintStyleFontNames[1], "Times New Roman" + std::string(35, ' ')); // kept as stored
    EXPECT_FLOAT_EQ(PrintStyleSizes[1], 9.5f);
    // Style 1 is bold by default, so this 0 can only come from the record: a live record replaces
    // the flags even where they are zero.
    EXPECT_EQ(PrintStyleBold[1], 0);
    EXPECT_EQ(shell::PrintStyleItalic[1], 1);
    EXPECT_EQ(PrintStyleUnderline[1], 1);
    // Record 2 holds Arial at 30 points with every flag set, yet its '0' flag keeps all of that
    // out.
    expectDefaultStyle(2);
    EXPECT_EQ(platform::Trim(PrintStyleFontNames[3]), "Arial");
    EXPECT_EQ(PrintStyleBold[3], 1);
    expectDefaultStyle(4);
    EXPECT_EQ(platform::Trim(PrintStyleFontNames[5]), "FIXEDSYS");
    // The file ends after record 5, so a short file is no error and the remaining styles stay at
    // their defaults.
    for (int n = 6; n <= 12; ++n) expectDefaultStyle(n);
    EXPECT_EQ(PrintLinesPerPage, 50);
    EXPECT_EQ(PrintLogoLines, 0);
}

TEST_F(PrintStyles, RecordTwelveGivesThePageSetUpFromItsBoldAndItalicFields)
{
    std::string bytes;
    // Eleven blank records push the next one to byte 11 * 63 = 693, since a record's number
    // follows from its position alone.
    for (int n = 1; n <= 11; ++n) bytes += std::string(63, '\0');
    // Lines per page at byte 51, logo lines at 53; a different value in the spare field at 57 must not be read.
    bytes += RecordBytes('1', "Courier", 60, 3, 0, 44, 8);
    writeFile(file(), bytes);
    ReadPrinterStyles();
    EXPECT_EQ(PrintLinesPerPage, 60);
    EXPECT_EQ(PrintLogoLines, 3);

    // A live record 12 sets the page set-up whatever it holds.
    bytes.replace(11 * 63, 63, RecordBytes('1', "Courier", 0, 0, 0, 0, 8));
    writeFile(file(), bytes);
    ReadPrinterStyles();
    // Zero is taken as it stands and not replaced by the default of 50; only a record that is not
    // live leaves the default in force.
    EXPECT_EQ(PrintLinesPerPage, 0);
}

TEST_F(PrintStyles, WriterStoresTwelveLiveRecordsKeepingSpareFieldsAndTrailingBytes)
{
    // An existing file: record 2 with a spare value, and a 13th record of someone else's.
    std::string old = std::string(63, '\0') + RecordBytes('0', "Old", 0, 0, 0, 1234, 5);
    // Records 3 to 12 are filled with zeros up to byte 756, so that the extra record lands exactly
    // in place 13.
    old.resize(12 * 63, '\0');
    const std::string extra = RecordBytes('1', "Extra", 1, 1, 1, 1, 1);
    writeFile(file(), old + extra);

    shell::PrinterItems items = shell::DefaultPrinterItems();
    items[2].FontName = "Arial";
    items[2].Underline = 1;
    items[3].Bold = 1;
    items[12].Bold = 40;  // lines per page
    items[12].Italic = 2; // logo lines
    ASSERT_TRUE(WritePrinterItems(file(), items));

    const std::string bytes = readFile(file());
    ASSERT_EQ(bytes.size(), 13u * 63u);
    // Record 2 was deleted and is live after the write. Font, underline, italic and size come from
    // the items, while 1234 is carried over from the old file, so the writer has to read a record
    // before replacing it.
    EXPECT_EQ(bytes.substr(63, 63), RecordBytes('1', "Arial", 0, 1, 1, 1234, 16));
    EXPECT_EQ(bytes.substr(12 * 63), extra);
    for (int n = 0; n < 12; ++n) EXPECT_EQ(bytes[n * 63], '1');

    ReadPrinterStyles();
    EXPECT_EQ(PrintLinesPerPage, 40);
    EXPECT_EQ(PrintLogoLines, 2);
    EXPECT_EQ(PrintStyleBold[3], 1); // the date of the page header now prints bold
    EXPECT_EQ(PrintStyleUnderline[2], 1);

    // A new file: all twelve written, defaults included.
    ASSERT_TRUE(platform::RemoveFile(file()));
    ASSERT_TRUE(WritePrinterItems(file(), shell::DefaultPrinterItems()));
    EXPECT_EQ(readFile(file()).size(), 12u * 63u);
    // Byte 4 * 63 = 252 is where record 5 begins, a plain 8-point style.
    EXPECT_EQ(readFile(file()).substr(4 * 63, 63), RecordBytes('1', "Courier", 0, 0, 0, 0, 8));

    // No folder to write in: refused, nothing raised.
    EXPECT_FALSE(WritePrinterItems(program.file("nowhere/PRINTER.DAT"), items));
}

TEST_F(PrintStyles, StylesReachThePrinterTrimmed)
{
    // The blanks on both sides of the name check that it is trimmed at either end before it
    // reaches the printer.
    writeFile(file(), RecordBytes('1', "  Times New Roman   ", 1, 1, 1, 0, 9.5f));
    ReadPrinterStyles();
    platform::RecordingPrinter p;
    SetPrinterFontStyle(p, 1);
    EXPECT_EQ(p.font().name, "Times New Roman");
    EXPECT_DOUBLE_EQ(p.font().size, 9.5);
    EXPECT_TRUE(p.font().bold);
    EXPECT_TRUE(p.font().italic);
    EXPECT_TRUE(p.font().underline);
    // Style 2 comes from the defaults, as the file holds one record. Bold and underline must be
    // switched off explicitly here, or they would linger from style 1.
    SetPrinterFontStyle(p, 2);
    EXPECT_EQ(p.font().name, "Courier");
    EXPECT_DOUBLE_EQ(p.font().size, 16);
    EXPECT_FALSE(p.font().bold);
    EXPECT_TRUE(p.font().italic);
    EXPECT_FALSE(p.font().underline);
    // Numbers outside 1..12 leave the font alone.
    SetPrinterFontStyle(p, 13);
    // The 16 points checked next are those of style 2, so neither call may reset the font or index
    // outside the table.
    SetPrinterFontStyle(p, 0);
    EXPECT_DOUBLE_EQ(p.font().size, 16);
}

} // namespace
