#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Record.h"
#include "platform/TextFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace platform;
using testsupport::TempFolder;

namespace {
// Closes every file number a test left open, so one failing test cannot leak numbers into the next.
struct FilesTest : ::testing::Test {
    void TearDown() override { CloseAll(); }
    TempFolder dir;
};
} // namespace

TEST_F(FilesTest, RecordFieldsRoundTripByteExact)
{
    Record r(23);
    r.setFlag('1');
    r.setI16(1, -2);
    r.setI32(3, 0x01020304);
    r.setF32(7, 1.5f);
    r.setF64(11, -0.25);
    r.setText(19, 4, "AB");
    const std::vector<uint8_t> expected = {'1', 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F,
                                           0, 0, 0, 0, 0, 0, 0xD0, 0xBF, 'A', 'B', ' ', ' '};
    EXPECT_EQ(r.bytes(), expected);
    EXPECT_EQ(r.i16(1), -2);
    EXPECT_EQ(r.i32(3), 0x01020304);
    EXPECT_FLOAT_EQ(r.f32(7), 1.5f);
    EXPECT_DOUBLE_EQ(r.f64(11), -0.25);
    EXPECT_EQ(r.text(19, 4), "AB");
    EXPECT_EQ(r.rawText(19, 4), "AB  ");
    EXPECT_TRUE(r.isLive());
    r.setText(19, 4, "ABCDEFG");
    EXPECT_EQ(r.text(19, 4), "ABCD");
    EXPECT_THROW(r.i32(21), RuntimeError);
}

TEST_F(FilesTest, RandomFileRoundTripAndEmptyReadPastEnd)
{
    int n = FreeFile();
    OpenRandom(n, dir.file("T.DAT"), 10);
    EXPECT_EQ(RecordCount(n), 0);
    Record r(10);
    r.setFlag('1');
    r.setText(1, 9, "SLAB 1");
    PutRecord(n, 1, r);
    r.setText(1, 9, "SLAB 3");
    PutRecord(n, 3, r);              // writing past the end fills record 2 with zeros
    EXPECT_EQ(RecordCount(n), 3);
    EXPECT_EQ(GetRecord(n, 1).text(1, 9), "SLAB 1");
    Record gap = GetRecord(n, 2);
    EXPECT_TRUE(gap.isEmpty());
    EXPECT_EQ(gap.text(1, 9), "");
    EXPECT_EQ(GetRecord(n, 3).text(1, 9), "SLAB 3");
    Record beyond = GetRecord(n, 7);
    EXPECT_TRUE(beyond.isEmpty());
    EXPECT_EQ(beyond.size(), 10u);
    EXPECT_EQ(RecordCount(n), 3);    // reading does not grow the file
    Close(n);
    EXPECT_EQ(dir.read("T.DAT").size(), 30u);
    EXPECT_EQ(dir.read("T.DAT").substr(10, 10), std::string(10, '\0'));
}

// A field read alone gives the bytes the whole record would: the record's own, zeros past the file's end, and
// nothing of the next record when the asked count runs past the record's end.
TEST_F(FilesTest, PartOfARecordReadsAsTheWholeRecordWould)
{
    const int n = FreeFile();
    OpenRandom(n, dir.file("T.DAT"), 10);
    Record r(10);
    for (int i = 0; i < 10; ++i) r.bytes()[static_cast<std::size_t>(i)] = static_cast<uint8_t>('a' + i);
    PutRecord(n, 1, r);
    for (auto& b : r.bytes()) b = 'z';
    PutRecord(n, 2, r);
    struct Case {
        long record;
        std::size_t offset, count;
        std::string want;
    };
    const Case cases[] = {
        {1, 0, 10, "abcdefghij"},
        {1, 3, 2, "de"},
        {1, 8, 4, std::string("ij\0\0", 4)}, // record 2's "zz" is not read into record 1's field
        {1, 12, 2, std::string(2, '\0')},
        {2, 9, 1, "z"},
        {5, 0, 3, std::string(3, '\0')}, // past the file's end
    };
    for (const Case& c : cases) {
        std::string got(c.count, '?');
        GetRecordPart(n, c.record, c.offset, reinterpret_cast<uint8_t*>(got.data()), c.count);
        EXPECT_EQ(got, c.want) << c.record << " " << c.offset;
    }
    uint8_t b[1];
    EXPECT_THROW(GetRecordPart(n, 0, 0, b, 1), RuntimeError);
    EXPECT_EQ(RecordCount(n), 2); // reading does not grow the file
}

// A few fields written into a record alone: only those bytes change, and a write that would reach outside the
// record, or into a record the file does not hold whole, is refused with the file as it was.
TEST_F(FilesTest, PartOfARecordWrittenChangesOnlyThoseBytes)
{
    const std::string held = "abcdefghij" "klmnopqrst" "uvw";   // two records and three bytes of a third
    struct Case {
        const char* what;
        long record;
        std::size_t offset;
        std::string bytes;
        std::string want;   // empty: refused
    };
    const Case cases[] = {
        {"the first bytes of record 1", 1, 0, "AB", "ABcdefghij" "klmnopqrst" "uvw"},
        {"the middle of record 2", 2, 3, "XYZ", "abcdefghij" "klmXYZqrst" "uvw"},
        {"record 2 up to its last byte", 2, 6, "1234", "abcdefghij" "klmnop1234" "uvw"},
        {"nothing", 1, 10, "", "abcdefghij" "klmnopqrst" "uvw"},
        {"one byte past record 1's end", 1, 9, "XY", ""},
        {"an offset past the record", 1, 11, "X", ""},
        {"the partial third record", 3, 0, "X", ""},
        {"a record past the end", 5, 0, "X", ""},
        {"record 0", 0, 0, "X", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("T.DAT", held);
        const int f = FreeFile();
        OpenRandom(f, dir.file("T.DAT"), 10);
        if (c.want.empty()) {
            try {
                PutRecordPart(f, c.record, c.offset, c.bytes);
                ADD_FAILURE() << "written";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.code(), ErrBadRecordNumber);
            }
        } else {
            PutRecordPart(f, c.record, c.offset, c.bytes);
        }
        Close(f);
        EXPECT_EQ(dir.read("T.DAT"), c.want.empty() ? held : c.want);
    }
}

// A file or folder is found by each check as named or in another letter case, and a name that is not there, or
// is there as the other kind, is not found.
TEST_F(FilesTest, PathChecksAnswerAsNamedAndInAnyLetterCase)
{
    dir.write("Rods.Dat", "12345");
    std::filesystem::create_directory(dir.file("Sheets"));
    struct Case {
        const char* name;
        bool file, folder, path;
        long long length;
    };
    const Case cases[] = {
        {"Rods.Dat", true, false, true, 5},
        {"RODS.DAT", true, false, true, 5},
        {"Sheets", false, true, true, -1},
        {"sheets", false, true, true, -1},
        {"Sheets/", false, true, true, -1},
        {"Missing.dat", false, false, false, -1},
        {"Sheets/Rods.Dat", false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path() + "/" + c.name;
        EXPECT_EQ(FileExists(path), c.file);
        EXPECT_EQ(FolderExists(path), c.folder);
        EXPECT_EQ(PathExists(path), c.path);
        EXPECT_EQ(FileLen(path), c.length);
        // The other separator names the same place.
        std::string backslashed = path;
        std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
        EXPECT_EQ(FileExists(backslashed), c.file);
        EXPECT_EQ(FolderExists(backslashed), c.folder);
    }
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FolderExists("  "));
    EXPECT_FALSE(PathExists(""));
}

// A file about to be rewritten is compared with the new bytes first; only exactly these bytes count as the same.
TEST_F(FilesTest, AFileHoldsExactlyTheBytesOnlyWhenEveryByteAndTheLengthAgree)
{
    std::string big(40000, 'x'); // longer than one block of the comparison
    big[39999] = 'y';
    dir.write("BIG.TXT", big);
    dir.write("EMPTY.TXT", "");
    dir.write("SHEET.TXT", "\r\nLine 1\r\n");
    std::filesystem::create_directory(dir.file("FOLDER"));
    struct Case {
        const char* file;
        std::string bytes;
        bool same;
    };
    const Case cases[] = {
        {"SHEET.TXT", "\r\nLine 1\r\n", true},
        {"SHEET.TXT", "\r\nLine 2\r\n", false},  // same length, one byte apart
        {"SHEET.TXT", "\r\nLine 1\r", false},     // the file is longer
        {"SHEET.TXT", "\r\nLine 1\r\n\r\n", false}, // the file is shorter
        {"EMPTY.TXT", "", true},
        {"EMPTY.TXT", "x", false},
        {"MISSING.TXT", "", false},
        {"FOLDER", "", false},
        {"BIG.TXT", big, true},
        {"BIG.TXT", std::string(40000, 'x'), false}, // differs in the last block only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " against " + std::to_string(c.bytes.size()) + " bytes");
        EXPECT_EQ(FileHoldsExactly(dir.file(c.file), c.bytes), c.same);
    }
}

TEST_F(FilesTest, ReadModifyWriteKeepsUnknownBytes)
{
    std::string bytes = "1xyzUNKNOWN";
    dir.write("K.DAT", bytes);
    int n = FreeFile();
    OpenRandom(n, dir.file("K.DAT"), 11);
    Record r = GetRecord(n, 1);
    r.setText(1, 3, "ab");
    PutRecord(n, 1, r);
    Close(n);
    EXPECT_EQ(dir.read("K.DAT"), "1ab UNKNOWN");
}

TEST(RecordCount, RoundsHalfToEven)
{
    struct Case { long long length; int recLen; long count; };
    const Case cases[] = {
        {0, 241, 0},
        {16699LL * 3 + 8349, 16699, 3},
        {16699LL * 3 + 8350, 16699, 4},
        {1038, 692, 2},      // 1.5 records
        {1730, 692, 2},      // 2.5 records
        {692 * 7, 692, 7},
        {10, 45, 0},
        {23, 45, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordCountOf(c.length, c.recLen), c.count) << c.length;
}

TEST_F(FilesTest, PartialLastRecordIsCountedAndCompletedWithZeros)
{
    dir.write("P.DAT", std::string("1234567890") + "ABCDEF");
    int n = FreeFile();
    OpenRandom(n, dir.file("P.DAT"), 10);
    EXPECT_EQ(RecordCount(n), 2);
    Record r = GetRecord(n, 2);
    EXPECT_EQ(r.rawText(0, 10), "ABCDEF    ");
    EXPECT_EQ(r.u8(6), 0);
}

TEST_F(FilesTest, NamesResolveWithoutRegardToCase)
{
    int n = FreeFile();
    OpenRandom(n, dir.file("SPACING.DAT"), 5);
    Record r(5);
    r.setText(0, 5, "12345");
    PutRecord(n, 1, r);
    Close(n);
    n = FreeFile();
    OpenRandom(n, dir.path() + "\\spacing.dat", 5);
    EXPECT_EQ(RecordCount(n), 1);
    EXPECT_EQ(GetRecord(n, 1).text(0, 5), "12345");
    EXPECT_EQ(OpenPath(n), dir.file("SPACING.DAT"));
    Close(n);
    // A new file keeps the spelling it was given; folders resolve too.
    MakeFolder(dir.file("General"));
    EXPECT_TRUE(FolderExists(dir.path() + "/GENERAL"));
    EXPECT_EQ(ResolvePath(dir.path() + "/GENERAL/New.Dat"), dir.path() + "/General/New.Dat");
    EXPECT_TRUE(FileExists(dir.path() + "/spacing.DAT"));
}

// The folder's names are kept from the system's change notices once it has been looked in: a file made or
// removed by any other route afterwards is found, or no longer found, under any letter case.
TEST_F(FilesTest, NamesMadeOrRemovedLaterAreFoundWithoutRegardToCase)
{
    EXPECT_EQ(ResolvePath(dir.path() + "/LATER.DAT"), dir.path() + "/LATER.DAT"); // the folder is looked in
    dir.write("Later.Dat", "x");
    EXPECT_EQ(ResolvePath(dir.path() + "/LATER.DAT"), dir.path() + "/Later.Dat");
    std::filesystem::rename(dir.file("Later.Dat"), dir.file("Moved.dat"));
    EXPECT_EQ(ResolvePath(dir.path() + "/later.dat"), dir.path() + "/later.dat");
    EXPECT_EQ(ResolvePath(dir.path() + "/MOVED.DAT"), dir.path() + "/Moved.dat");
    std::filesystem::remove(dir.file("Moved.dat"));
    EXPECT_EQ(ResolvePath(dir.path() + "/MOVED.DAT"), dir.path() + "/MOVED.DAT");
    EXPECT_FALSE(FileExists(dir.path() + "/moved.dat"));
}

TEST_F(FilesTest, FileNumbersAndOpenErrors)
{
    int a = FreeFile();
    OpenRandom(a, dir.file("A.DAT"), 4);
    int b = FreeFile();
    EXPECT_NE(a, b);
    EXPECT_THROW(OpenRandom(a, dir.file("B.DAT"), 4), RuntimeError); // already open
    Close(a);
    Close(a); // closing a free number is harmless
    try {
        OpenRandom(a, dir.path() + "/missing/X.DAT", 4);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrPathNotFound);
    }
    try {
        OpenInput(a, dir.file("none.txt"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrFileNotFound);
    }
    EXPECT_FALSE(IsOpen(a));
    EXPECT_THROW(GetRecord(a, 1), RuntimeError);

    OpenFileFlags flags;
    int c = FreeFile();
    OpenRandom(c, dir.file("C.DAT"), 4);
    flags.mark(c);
    EXPECT_EQ(flags.text().size(), 512u);
    EXPECT_TRUE(flags.isMarked(c));
    flags.closeMarked();
    EXPECT_FALSE(IsOpen(c));
    EXPECT_FALSE(flags.isMarked(c));
}

TEST_F(FilesTest, OutputReplacesTheFileOnlyWhenClosed)
{
    dir.write("SWC", "old\r\n");
    int n = FreeFile();
    OpenOutput(n, dir.file("SWC"));
    PrintLine(n, "new");
    EXPECT_EQ(dir.read("SWC"), "old\r\n"); // the old file stays whole until the new one is complete
    Close(n);
    EXPECT_EQ(dir.read("SWC"), "new\r\n");
    n = FreeFile();
    OpenAppend(n, dir.file("SWC"));
    PrintItems p;
    p.text("a").zone().num(1.5).newLine();
    PrintText(n, p.str());
    WriteLine(n, WriteItems().text("x,y").num(2.0).num(-0.5).str());
    Close(n);
    EXPECT_EQ(dir.read("SWC"), "new\r\na              1.5 \r\n\"x,y\",2,-.5\r\n");
}

TEST(TextFields, FieldReadingRules)
{
    FieldReader r(" \"D:\\Work, A\\\" , 12 ,,text  , 3.5\r\nline two\nx\r-7,\"q\"\r\n");
    EXPECT_EQ(r.inputText(), "D:\\Work, A\\");
    EXPECT_DOUBLE_EQ(r.inputNumber(), 12);
    EXPECT_EQ(r.inputText(), "");          // empty field between two commas
    EXPECT_EQ(r.inputText(), "text");      // trailing blanks dropped
    EXPECT_DOUBLE_EQ(r.inputNumber(), 3.5);
    EXPECT_EQ(r.lineInput(), "line two");
    EXPECT_EQ(r.inputText(), "x");         // a lone CR ends a line too
    EXPECT_DOUBLE_EQ(r.inputNumber(), -7);
    EXPECT_EQ(r.inputText(), "q");
    EXPECT_TRUE(r.eof());
    EXPECT_THROW(r.inputText(), RuntimeError);
}

TEST(TextFields, NumbersEndAtABlankAndTextsAtACommaOrLineEnd)
{
    struct Case { const char* line; bool number; const char* text; double value; };
    const Case cases[] = {
        {" 2 \r\n", true, "", 2},
        {"12 34", true, "", 12},
        {"1E+07,", true, "", 1E7},
        {"abc", true, "", 0},
        {"C:\\logo.bmp,extra", false, "C:\\logo.bmp", 0},
        {"   lead", false, "lead", 0},
        {"\"quoted, comma\" tail,next", false, "quoted, comma", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        FieldReader r(c.line);
        if (std::string(c.line).empty()) {
            EXPECT_TRUE(r.eof());
            continue;
        }
        if (c.number) EXPECT_DOUBLE_EQ(r.inputNumber(), c.value) << c.line;
        else EXPECT_EQ(r.inputText(), c.text) << c.line;
    }
}

TEST(TextFields, PrintZonesAndTab)
{
    PrintItems p;
    p.text("A").zone().text("B").zone().num(-2.0).tab(40).text("T");
    EXPECT_EQ(p.str(), "A" + std::string(13, ' ') + "B" + std::string(13, ' ') + "-2 " + std::string(8, ' ') + "T");
    PrintItems q;
    q.text("0123456789").tab(5).text("x");
    EXPECT_EQ(q.str(), "0123456789\r\n    x");
}

TEST_F(FilesTest, AtomicWriteLeavesOldFileOnFailure)
{
    dir.write("ROUNDBAR.DAT", "old");
    EXPECT_TRUE(WriteFileAtomic(dir.file("roundbar.dat"), "new"));
    EXPECT_EQ(dir.read("ROUNDBAR.DAT"), "new");
    EXPECT_FALSE(WriteFileAtomic(dir.path() + "/nofolder/x", "y"));
    EXPECT_TRUE(IsPlainName("TOWER"));
    EXPECT_FALSE(IsPlainName("../x"));
    EXPECT_FALSE(IsPlainName("a/b"));
    EXPECT_FALSE(IsPlainName("a\\b"));
    EXPECT_FALSE(IsPlainName("  "));
}

// A record file of a project that cannot be written (a CD, a read-only share) opens to read: its records read as
// stored, a missing file reads as empty and is not made, and each kind of write raises "Permission denied" with
// the file left as it was.
TEST_F(FilesTest, ARecordFileInAReadOnlyFolderIsReadAndRefusesWrites)
{
    dir.write("T.DAT", std::string(10, 'a') + std::string(10, 'b') + "ccc");
    testsupport::ReadOnlyFolder readOnly(dir.path());
    EXPECT_FALSE(CanWrite(dir.file("T.DAT")));
    EXPECT_FALSE(CanWrite(dir.file("NEW.DAT")));
    const std::vector<std::pair<const char*, std::function<void(int)>>> writes = {
        {"a record", [](int f) { PutRecord(f, 1, Record(std::vector<uint8_t>(10, 'x'))); }},
        {"records", [](int f) { PutRecords(f, 3, {Record(std::vector<uint8_t>(10, 'x'))}); }},
        {"part of a record", [](int f) { PutRecordPart(f, 1, 2, "xx"); }},
        {"a cut", [](int f) { TruncateRecords(f, 1); }},
        {"a partial record cut off", [](int f) { CutPartialRecord(f); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        const int f = FreeFile();
        OpenRandom(f, dir.file("T.DAT"), 10);
        EXPECT_EQ(RecordCount(f), 2);
        EXPECT_EQ(WholeRecordCount(f), 2);
        EXPECT_EQ(GetRecord(f, 2).bytes(), std::vector<uint8_t>(10, 'b'));
        try {
            write(f);
            ADD_FAILURE() << "written";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrPermissionDenied);
        }
        Close(f);
        EXPECT_EQ(dir.read("T.DAT"), std::string(10, 'a') + std::string(10, 'b') + "ccc");
    }
    const int f = FreeFile();
    OpenRandom(f, dir.file("NEW.DAT"), 10);
    EXPECT_EQ(RecordCount(f), 0);
    EXPECT_EQ(GetRecord(f, 1).bytes(), std::vector<uint8_t>(10, 0));
    EXPECT_THROW(PutRecord(f, 1, Record(std::vector<uint8_t>(10, 'x'))), RuntimeError);
    Close(f);
    EXPECT_FALSE(FileExists(dir.file("NEW.DAT")));
    // A missing folder is still a missing folder.
    EXPECT_THROW(OpenRandom(f, dir.file("NOFOLDER/X.DAT"), 10), RuntimeError);
}

// A full disk (here: a file size limit) while records are written: the write is reported, and a record that
// grew the file is cut off again, so the record count and the records before it stay as they were.
TEST_F(FilesTest, AFailedRecordWriteIsReportedAndLeavesNoPartOfTheRecord)
{
    dir.write("T.DAT", std::string(10, 'a') + std::string(10, 'b'));
    const std::string before = dir.read("T.DAT");
    struct Case {
        const char* what;
        long recordNo;
    };
    for (const Case& c : {Case{"the next record", 3}, Case{"a record past a gap", 5}}) {
        SCOPED_TRACE(c.what);
        const int f = FreeFile();
        OpenRandom(f, dir.file("T.DAT"), 10);
        {
            testsupport::FileSizeLimit full(25);   // room for half a record
            try {
                PutRecord(f, c.recordNo, Record(10));
                ADD_FAILURE() << "the failed write was reported as done";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.code(), ErrDeviceIO);
            }
        }
        EXPECT_EQ(RecordCount(f), 2);
        Close(f);
        EXPECT_EQ(dir.read("T.DAT"), before);
    }
    // A record that replaces one in place still fits and is written.
    const int f = FreeFile();
    OpenRandom(f, dir.file("T.DAT"), 10);
    {
        testsupport::FileSizeLimit full(20);
        Record r(10);
        r.setText(0, 10, "cccccccccc");
        PutRecord(f, 2, r);
    }
    Close(f);
    EXPECT_EQ(dir.read("T.DAT"), std::string(10, 'a') + std::string(10, 'c'));
}

// A device that takes nothing: every way of writing says so, none reports success.
TEST_F(FilesTest, WritesToAFullDeviceFailAtTheWriteOrTheClose)
{
    const auto raises = [](const char* what, const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << what << " reported success";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrDeviceIO) << what;
        }
        CloseAll();
    };
    raises("a record", [] {
        const int f = FreeFile();
        OpenRandom(f, "/dev/full", 8);
        PutRecord(f, 1, Record(8));
    });
    raises("bytes", [] {
        const int f = FreeFile();
        OpenBinary(f, "/dev/full");
        PutBytes(f, 1, "abc");
    });
    raises("a printed line, at the close", [] {
        const int f = FreeFile();
        OpenAppend(f, "/dev/full");
        PrintLine(f, "short line");   // buffered: the failure shows when it is flushed
        Close(f);
    });
    const int f = FreeFile();
    OpenAppend(f, "/dev/full");
    PrintLine(f, "x");
    EXPECT_FALSE(CloseQuietly(f));
    EXPECT_FALSE(IsOpen(f));
}

// Rewriting a whole file on a full disk: a line that could not be written keeps the old file, even when the
// writer goes on to close the file in its error path.
TEST_F(FilesTest, AFailedRewriteNeverReplacesTheOldFile)
{
    dir.write("SHEET.TXT", "old sheet\r\n");
    const int f = FreeFile();
    OpenOutput(f, dir.file("SHEET.TXT"));
    {
        testsupport::FileSizeLimit full(12);
        try {
            PrintLine(f, std::string(4096, 'x'));
            PrintLine(f, std::string(4096, 'y'));
            Close(f);
            ADD_FAILURE() << "the rewrite reported success";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrDeviceIO);
        }
        if (IsOpen(f)) { EXPECT_FALSE(CloseQuietly(f)); }
    }
    EXPECT_EQ(dir.read("SHEET.TXT"), "old sheet\r\n");
}

// Appending to a print file on a full disk: the failure is reported and the file is cut back to what it held,
// with no half line at its end.
TEST_F(FilesTest, AFailedAppendIsReportedAndCutBack)
{
    dir.write("REPORT.TXT", "first\r\n");
    const int f = FreeFile();
    OpenAppend(f, dir.file("REPORT.TXT"));
    {
        testsupport::FileSizeLimit full(12);
        PrintLine(f, "a line longer than the room left");
        EXPECT_THROW(Close(f), RuntimeError);
    }
    EXPECT_FALSE(IsOpen(f));
    EXPECT_EQ(dir.read("REPORT.TXT"), "first\r\n");
    // A line too long for the buffer fails at the write itself, with the same result.
    const int g = FreeFile();
    OpenAppend(g, dir.file("REPORT.TXT"));
    {
        testsupport::FileSizeLimit full(12);
        EXPECT_THROW(PrintLine(g, std::string(100000, 'x')), RuntimeError);
        Close(g);   // the failure was told at the write; nothing is left to write
    }
    EXPECT_EQ(dir.read("REPORT.TXT"), "first\r\n");
}

// A save that was cut off (power failure, killed program) leaves its temporary file; the next save of that
// file removes it, whichever way it writes, and leaves other files' temporaries and look-alikes alone.
TEST_F(FilesTest, TheNextSaveRemovesATemporaryFileLeftBehind)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> save;
    };
    const Case cases[] = {
        {"whole-file save", [](const std::string& p) { ASSERT_TRUE(WriteFileAtomic(p, "new")); }},
        {"sequential output", [](const std::string& p) {
             const int f = FreeFile();
             OpenOutput(f, p);
             PrintText(f, "new");
             Close(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("T.DAT", "old");
        dir.write("T.DAT.~tmp4242", "half a save");
        dir.write("T.DAT.~tmp1", "another");
        dir.write("U.DAT.~tmp4242", "another file's");
        dir.write("T.DAT.~tmpX", "not ours");
        c.save(dir.file("T.DAT"));
        EXPECT_EQ(dir.read("T.DAT"), "new");
        EXPECT_FALSE(FileExists(dir.file("T.DAT.~tmp4242")));
        EXPECT_FALSE(FileExists(dir.file("T.DAT.~tmp1")));
        EXPECT_TRUE(FileExists(dir.file("U.DAT.~tmp4242")));
        EXPECT_TRUE(FileExists(dir.file("T.DAT.~tmpX")));
    }
}

// The saves of one program run remember what they found in a folder; a temporary left there later (moved in,
// or in a folder removed and made again under the same name) is still removed by the next save of its file.
TEST_F(FilesTest, ALaterSaveStillFindsTemporariesLeftAfterAnEarlierSave)
{
    const std::string sub = dir.file("SHEETS");
    auto save = [&](const std::string& name, const std::string& text) {
        ASSERT_TRUE(WriteFileAtomic(sub + "/" + name, text));
    };
    std::filesystem::create_directory(sub);
    save("A.TXT", "1");
    save("B.TXT", "1");
    // Moved in from elsewhere rather than made in place.
    dir.write("elsewhere", "half a save");
    std::filesystem::rename(dir.file("elsewhere"), sub + "/A.TXT.~tmp77");
    save("A.TXT", "2");
    EXPECT_FALSE(FileExists(sub + "/A.TXT.~tmp77"));

    // The folder goes and comes back with the files of an interrupted save.
    std::filesystem::remove_all(sub);
    std::filesystem::create_directory(sub);
    dir.write("SHEETS/B.TXT", "old");
    dir.write("SHEETS/B.TXT.~tmp99", "half a save");
    save("B.TXT", "new");
    EXPECT_EQ(dir.read("SHEETS/B.TXT"), "new");
    EXPECT_FALSE(FileExists(sub + "/B.TXT.~tmp99"));

    // A folder renamed into the place of the one saved into.
    const std::string other = dir.file("OTHER");
    std::filesystem::create_directory(other);
    dir.write("OTHER/B.TXT.~tmp5", "half a save");
    std::filesystem::remove_all(sub);
    std::filesystem::rename(other, sub);
    save("B.TXT", "newer");
    EXPECT_EQ(dir.read("SHEETS/B.TXT"), "newer");
    EXPECT_FALSE(FileExists(sub + "/B.TXT.~tmp5"));
}

// The scoped file: the number is closed on every way out of the scope, an error on its way is not replaced by
// a failing close, close() raises what Close raises, and a released number stays open.
TEST_F(FilesTest, AScopedFileClosesItsNumberOnEveryWayOut)
{
    int no = 0;
    {
        ScopedFile f(FreeFile());
        no = f.no();
        OpenRandom(no, dir.file("A.DAT"), 8);
        EXPECT_TRUE(IsOpen(no));
    }
    EXPECT_FALSE(IsOpen(no));

    // An error inside the scope reaches the caller as raised, with the file closed behind it.
    try {
        ScopedFile f(FreeFile());
        no = f.no();
        OpenAppend(no, "/dev/full");
        PrintLine(no, "buffered");   // the close would fail too: the first error is the one that counts
        throw RuntimeError(ErrBadRecordNumber, "first");
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrBadRecordNumber);
    }
    EXPECT_FALSE(IsOpen(no));

    // close() at the end of the work raises a failed close; the scope's end then has nothing left to close.
    try {
        ScopedFile f(FreeFile());
        no = f.no();
        OpenAppend(no, "/dev/full");
        PrintLine(no, "buffered");
        f.close();
        ADD_FAILURE() << "the close reported success";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), ErrDeviceIO);
    }
    EXPECT_FALSE(IsOpen(no));

    // A guard that never got a number, or whose number was never opened, leaves every other file alone.
    const int other = FreeFile();
    OpenRandom(other, dir.file("B.DAT"), 8);
    { ScopedFile none; }
    { ScopedFile unopened(other + 1); }
    EXPECT_TRUE(IsOpen(other));
    Close(other);
}

TEST_F(FilesTest, AScopedFileHandsOnOrTakesANumberWithoutClosingTheWrongOne)
{
    int kept = 0;
    {
        ScopedFile f(FreeFile());
        OpenRandom(f.no(), dir.file("A.DAT"), 8);
        kept = f.release();
        EXPECT_EQ(f.no(), 0);
    }
    EXPECT_TRUE(IsOpen(kept));   // released: the caller keeps it open

    const int second = FreeFile();
    OpenRandom(second, dir.file("B.DAT"), 8);
    {
        ScopedFile f(kept);
        f.reset(second);   // the number held before is closed, the new one is held
        EXPECT_FALSE(IsOpen(kept));
        EXPECT_TRUE(IsOpen(second));
        f.reset(second);   // taking the same number again keeps it open
        EXPECT_TRUE(IsOpen(second));
    }
    EXPECT_FALSE(IsOpen(second));

    // A number closed early and opened again for other work is not closed by the scope that closed it.
    int reused = 0;
    {
        ScopedFile f(FreeFile());
        OpenRandom(f.no(), dir.file("C.DAT"), 8);
        reused = f.no();
        f.close();
        OpenRandom(reused, dir.file("D.DAT"), 8);
    }
    EXPECT_TRUE(IsOpen(reused));
    Close(reused);
}

// A head written before its body and found wrong once the body is done: put right in the file itself, whether
// the right head is shorter, as long or longer, and whatever the body's size against the blocks it moves in; the
// file is the right head, the body and what follows, byte for byte.
TEST(FileBeingWritten, AHeadWrittenFirstIsPutRightInPlaceWhateverItsNewLength)
{
    TempFolder dir;
    const std::string path = dir.file("P.DXF");
    const std::size_t mib = std::size_t{1} << 20;
    auto bytes = [](std::size_t n, unsigned seed) {
        std::string s(n, '\0');
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xff);
        return s;
    };
    for (std::size_t bodySize : {std::size_t{0}, std::size_t{1}, mib + 1, 2 * mib + mib / 2})
        for (std::size_t first : {std::size_t{0}, std::size_t{10}, std::size_t{4000}})
            for (std::size_t right : {std::size_t{0}, std::size_t{9}, std::size_t{10}, std::size_t{4001}, mib + 3}) {
                SCOPED_TRACE(std::to_string(bodySize) + " body, head " + std::to_string(first) + " then " +
                             std::to_string(right));
                const std::string body = bytes(bodySize, 1), head = bytes(right, 3), end = "EOF\r\n";
                bool written = false;
                {
                    FileBeingWritten f(path);
                    f.write(bytes(first, 2));
                    for (std::size_t at = 0; at < body.size(); at += 300000)
                        f.write(std::string_view(body).substr(at, 300000));
                    written = f.replaceStart(first, head) && f.write(end) && f.commit();
                }
                EXPECT_TRUE(written);
                EXPECT_TRUE(dir.read("P.DXF") == head + body + end);
            }
}

// A file's head known only after its body (a DXF plot's): put in front of the body in the file itself, whatever
// the sizes against the blocks the body moves in, the file is head then body then what follows, byte for byte, and
// it never needed more room than its final size: with a limit of exactly that size it is written, one byte less
// and it is not (the old file kept, nothing left beside it).
TEST(FileBeingWritten, AHeadPutInFrontOfItsBodyNeedsNoMoreRoomThanTheFile)
{
    TempFolder dir;
    const std::string path = dir.file("P.DXF");
    const std::size_t mib = std::size_t{1} << 20;
    auto bytes = [](std::size_t n, unsigned seed) {
        std::string s(n, '\0');
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xff);
        return s;
    };
    for (std::size_t bodySize : {std::size_t{0}, std::size_t{1}, mib - 1, mib, mib + 1, 3 * mib + mib / 2})
        for (std::size_t headSize : {std::size_t{1}, std::size_t{4000}, 2 * mib + 3}) {
            SCOPED_TRACE(std::to_string(bodySize) + " body, " + std::to_string(headSize) + " head");
            const std::string body = bytes(bodySize, 1), head = bytes(headSize, 2), end = "EOF\r\n";
            const std::string whole = head + body + end;
            for (long long over : {-1LL, 0LL}) {
                dir.write("P.DXF", "old");
                bool written = false;
                {
                    testsupport::FileSizeLimit room(static_cast<long long>(whole.size()) + over);
                    FileBeingWritten f(path);
                    // The body in pieces, as a plot hands its blocks on.
                    for (std::size_t at = 0; at < body.size(); at += 300000)
                        f.write(std::string_view(body).substr(at, 300000));
                    written = f.insertAtStart(head) && f.write(end) && f.commit();
                }
                EXPECT_EQ(written, over == 0);
                EXPECT_TRUE(dir.read("P.DXF") == (over == 0 ? whole : std::string("old")));
                std::size_t beside = 0;
                for (const auto& e : std::filesystem::directory_iterator(dir.path())) beside += e.path().filename() != "P.DXF";
                EXPECT_EQ(beside, 0u);
            }
        }
}
