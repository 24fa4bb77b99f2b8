// The digitising tablet: packets of the three formats decoded from raw bytes, reads that hold garbage, split,
// or several packets, the "@" handshake and the state codes of the opening, and one point per button press.
#include "sheets/Digitizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int v : b) out.append(static_cast<char>(v));
    return out;
}

// A format-3 packet: the line feed, then X and Y in 9 characters each and the button in 2.
QByteArray Packet3(const char* x, const char* y, const char* button, char sep = ',')
{
    QByteArray r("\n");
    r += QByteArray(x).rightJustified(9, ' ');
    r += sep;
    r += QByteArray(y).rightJustified(9, ' ');
    r += ',';
    r += QByteArray(button).rightJustified(2, '0');
    r += ",..";
    return r;
}

struct DecodeCase {
    const char* name;
    int format;
    std::vector<QByteArray> reads;   // each read in turn
    int status;                      // of getPoint after the reads
    float x, y;
    int button;
};

TEST(DigitizerDecoderTest, Table)
{
    const QByteArray f1 = Bytes({144, 16, 1, 0, 0}), f1b = Bytes({152, 0, 2, 5, 0});
    const QByteArray f2 = Bytes({64, 2, 3, 0, 1, 0, 0, 16}), f2b = Bytes({64, 1, 10, 0, 0, 4, 0, 0});
    const QByteArray next1 = Bytes({128}), next2 = Bytes({64});
    const std::vector<DecodeCase> cases = {
        // X = (16 + 128) x 0.00508; Y's sign bit clear: -(0) - 1 = -1 counts.
        {"format 1 example", 1, {f1 + next1}, 0, 0.73152f, -0.00508f, 0},
        // X: 4099 counts of 0.0025; Y: only the sign bit, so -0 (its bit is no digit of the value).
        {"format 2 example, sign bit masked", 2, {f2 + next2}, 0, 10.2475f, 0.0f, 2},
        {"format 2 second packet", 2, {f2b + next2}, 0, 10 * 0.0025f, 4 * 0.0025f, 1},
        {"format 3 example", 3, {Packet3("1234.5", "250", "01") + "\n"}, 0, 123.45f, 25.0f, 1},
        {"garbage before a start byte", 1, {Bytes({1, 2, 3, 5}) + f1 + next1}, 0, 0.73152f, -0.00508f, 0},
        {"a packet split across two reads", 1, {f1.left(3), f1.mid(3) + next1}, 0, 0.73152f, -0.00508f, 0},
        // X = 2 x 128 counts; Y = 5 counts, sign bit 8 set; button 0.
        {"two and a half packets keep the second", 1, {f1 + f1b + f1.left(2)}, 0, 256 * 0.00508f, 5 * 0.00508f, 0},
        {"a packet with no start after it waits", 1, {f1}, 1, 0, 0, 0},
        {"format 3 with a wrong separator is decoded and refused", 3,
         {Packet3("10", "20", "02", ';') + "\n"}, 1, 1.0f, 2.0f, 2},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        sheets::DigitizerDecoder d;
        ASSERT_TRUE(d.setFormat(c.format));
        for (const QByteArray& r : c.reads) d.read(r);
        float x = -1, y = -1;
        int b = -1;
        EXPECT_EQ(d.getPoint(x, y, b), c.status);
        EXPECT_NEAR(x, c.x, 1e-5);
        EXPECT_NEAR(y, c.y, 1e-3);
        EXPECT_EQ(b, c.button);
    }
}

TEST(DigitizerDecoderTest, RejectedPacketsStayUntilANewOneComes)
{
    sheets::DigitizerDecoder d;
    ASSERT_TRUE(d.setFormat(1));
    d.read(Bytes({128 + 64, 1, 0, 0, 0, 128}));   // bit 6 of the first byte: rejected
    float x = 0, y = 0;
    int b = 0;
    EXPECT_EQ(d.getPoint(x, y, b), 1);
    EXPECT_EQ(d.getPoint(x, y, b), 1);   // still there, rejected again
    EXPECT_TRUE(d.packetReady());
    d.read(Bytes({16, 1, 0, 0, 144}));   // the rest of a good packet and the next start
    EXPECT_EQ(d.getPoint(x, y, b), 0);
    EXPECT_EQ(d.getPoint(x, y, b), 1);   // used up
    // Format 2 rejects by bit 0 of the first byte.
    ASSERT_TRUE(d.setFormat(2));
    d.read(Bytes({65, 0, 0, 0, 0, 0, 0, 0, 64}));
    EXPECT_EQ(d.getPoint(x, y, b), 1);
    EXPECT_TRUE(d.packetReady());
    EXPECT_FALSE(d.setFormat(4));
}

TEST(DigitizerDecoderTest, NoiseDoesNotGrowWithoutBound)
{
    sheets::DigitizerDecoder d;
    ASSERT_TRUE(d.setFormat(1));
    for (int i = 0; i < 100; ++i) d.read(QByteArray(1000, 'x'));
    float x = 0, y = 0;
    int b = 0;
    EXPECT_EQ(d.getPoint(x, y, b), 1);
    d.read(Bytes({144, 16, 1, 0, 0, 144}));
    EXPECT_EQ(d.getPoint(x, y, b), 0);
    EXPECT_NEAR(x, 0.73152f, 1e-5);
}

// An in-memory serial line: what the tablet "sends" waits in incoming, what the program writes goes out.
struct FakePort : sheets::DigitizerPort {
    bool openOk = true, writeOk = true, opened = false;
    std::string device;
    int baud = 0, dataBits = 0, stopBits = 0;
    char parity = 0;
    QByteArray incoming, outgoing;
    bool open(const std::string& d, int b, char p, int bits, int stop) override
    {
        device = d;
        baud = b;
        parity = p;
        dataBits = bits;
        stopBits = stop;
        opened = openOk;
        return openOk;
    }
    bool isOpen() const override { return opened; }
    long long bytesAvailable() override { return incoming.size(); }
    QByteArray readAll() override
    {
        QByteArray r = incoming;
        incoming.clear();
        return r;
    }
    bool write(const QByteArray& b) override
    {
        outgoing += b;
        return writeOk;
    }
    void clearInput() override { incoming.clear(); }
    void close() override { opened = false; }
};

TEST(DigitizerTest, OpeningSendsTheHandshakeAndAnswersItsStateCodes)
{
    sheets::Digitizer dig;
    FakePort port;
    port.incoming = "stale";
    EXPECT_EQ(dig.open(&port, "COM1:", 2, "9600", "Even", "7", "2"), 0);
    EXPECT_EQ(port.device, "/dev/ttyS0");
    EXPECT_EQ(port.baud, 9600);
    EXPECT_EQ(port.parity, 'E');
    EXPECT_EQ(port.dataBits, 7);
    EXPECT_EQ(port.stopBits, 2);
    EXPECT_EQ(port.outgoing, QByteArray("@"));
    EXPECT_TRUE(port.incoming.isEmpty());   // emptied before the handshake
    dig.close();
    EXPECT_FALSE(port.opened);

    FakePort p2;
    EXPECT_EQ(dig.open(&p2, "none", 2, "9600", "E", "7", "2"), 2);   // no digits: no port given
    EXPECT_EQ(dig.open(&p2, "COM0", 2, "9600", "E", "7", "2"), 2);
    EXPECT_EQ(dig.open(&p2, "COM2", 5, "9600", "E", "7", "2"), -1);  // no such format
    p2.openOk = false;
    EXPECT_EQ(dig.open(&p2, "COM2", 1, "9600", "E", "7", "2"), -1);
    FakePort p3;
    EXPECT_EQ(dig.open(&p3, "/dev/pts/7", 3, "4800", "n", "8", "1"), 0);
    EXPECT_EQ(p3.device, "/dev/pts/7");
    EXPECT_EQ(p3.parity, 'N');
}

TEST(DigitizerTest, AButtonHeldDownGivesOnePoint)
{
    sheets::Digitizer dig;
    FakePort port;
    ASSERT_EQ(dig.open(&port, "COM1", 1, "9600", "E", "8", "1"), 0);
    const QByteArray press = Bytes({144 + 1, 16, 1, 0, 0});   // button 1
    const QByteArray up = Bytes({144, 16, 1, 0, 0});
    sheets::InputEvent e;
    port.incoming = press + Bytes({128});
    ASSERT_TRUE(dig.poll(e));
    EXPECT_EQ(e.kind, sheets::EvTablet);
    EXPECT_EQ(e.tabletButton, 1);
    EXPECT_NEAR(e.tabletX, 0.73152f, 1e-5);
    // The same button still down in the next packets: moves, not new points.
    port.incoming = press.mid(1) + press + Bytes({128});
    ASSERT_TRUE(dig.poll(e));
    EXPECT_EQ(e.tabletButton, 0);
    EXPECT_FALSE(dig.poll(e));   // nothing new
    port.incoming = Bytes({16, 1, 0, 0}) + up + Bytes({128});
    ASSERT_TRUE(dig.poll(e));
    EXPECT_EQ(e.tabletButton, 0);
    port.incoming = Bytes({16, 1, 0, 0}) + press + Bytes({128});
    ASSERT_TRUE(dig.poll(e));
    EXPECT_EQ(e.tabletButton, 1);   // let go and pressed again: a new point
    // Input that came while no point was awaited is dropped.
    port.incoming = press + Bytes({128});
    dig.discardWaiting();
    EXPECT_FALSE(dig.poll(e));
}

} // namespace
