#pragma once
// The digitising tablet: a serial line that streams packets with the puck's X and Y and its buttons, in one of
// three formats. The decoder works on raw bytes (a byte with bit 7 set is a start byte of format 1, so the
// input is never decoded as text). The port itself is behind DigitizerPort: the window's serial back-end, or a
// fake in tests.
#include "sheets/PointInput.h"

#include <QByteArray>

#include <string>

namespace sheets {

// Format 1: 5 bytes, the start byte has bit 7; format 2: 8 bytes, the start byte has bit 6; format 3: 26
// characters, a line feed and "XXXXXXXXX,YYYYYYYYY,BB,..".
int DigitizerPacketLength(int format);

class DigitizerDecoder {
public:
    // False (and no format) for a format other than 1, 2, 3.
    bool setFormat(int format);
    int format() const { return format_; }

    // Takes the bytes of one read. Of the bytes received so far it keeps the last whole packet that is followed
    // by the start of another one; what follows that packet waits for the next read, so a packet split across
    // two reads is put together.
    void read(const QByteArray& bytes);
    // 0 when a new packet was decoded into x, y (tablet units) and button; 1 otherwise. A rejected packet of
    // format 1 or 2 stays and is rejected again until a new one arrives; a format-3 packet whose separators
    // are wrong is decoded, answers 1 and is used up.
    int getPoint(float& x, float& y, int& button);
    // Forgets every byte and packet received.
    void clear();
    bool packetReady() const { return ready_; }

private:
    bool isStart(unsigned char c) const;

    int format_ = 0;
    int length_ = 0;
    QByteArray pending_;
    QByteArray packet_;
    bool ready_ = false;
};

// The serial line of the tablet.
class DigitizerPort {
public:
    virtual ~DigitizerPort() = default;
    // Configures (baud rate, parity letter, data bits, stop bits) and opens the device; false when it cannot.
    virtual bool open(const std::string& device, int baud, char parity, int dataBits, int stopBits) = 0;
    virtual bool isOpen() const = 0;
    virtual long long bytesAvailable() = 0;
    virtual QByteArray readAll() = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void clearInput() = 0;
    virtual void close() = 0;
};

// The device a port text names: "COMn" (any text whose digits give n > 0) is the n-th serial device of the
// system, "/dev/ttyS<n-1>"; a text beginning with "/" is taken as the device path itself. Empty when the text
// names no port.
std::string DigitizerDevice(const std::string& portText);

// The tablet as the editor uses it: opened once per opening of the window, polled while a point is awaited.
class Digitizer {
public:
    // OpenDigitizer: 0 open, 2 no port named, -1 a format other than 1..3 or a port that does not open. The
    // texts are the port, baud rate, parity, data bits and stop bits of DIGITZER.DAT. Sends "@", which asks the
    // tablet to send.
    int open(DigitizerPort* port, const std::string& portText, int format, const std::string& baud,
             const std::string& parity, const std::string& dataBits, const std::string& stopBits);
    int state() const { return state_; }
    // Reads what the port received and, for a new packet, fills an input event of kind EvTablet. A button
    // held down across packets answers once: its later packets are moves (button 0) until it is let go.
    bool poll(InputEvent& e);
    // Drops the input received while no point was awaited.
    void discardWaiting();
    void close();
    DigitizerDecoder& decoder() { return decoder_; }

private:
    DigitizerPort* port_ = nullptr;
    DigitizerDecoder decoder_;
    int state_ = 2;
    int heldButton_ = 0;
};

} // namespace sheets
