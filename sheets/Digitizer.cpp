/*
 * Turns the bytes of a serial tablet into input events. After open has set up the decoder and the
 * port, poll hands newly received bytes to the decoder's read, which cuts out the newest complete
 * packet, and getPoint converts it to coordinates and a button. The decoder holds one packet, so
 * several that arrive between two polls collapse into the last. poll gives nothing unless open
 * ended in state 0.
 */
#include "sheets/Digitizer.h"

#include <cctype>
#include <cstdlib>

namespace sheets {

namespace {

// Most bytes kept while no whole packet has come: a line that sends only noise cannot grow the buffer.
constexpr int MaxPending = 4096;

// The leading number of a text as the tablet writes it: blanks, a sign, digits and a decimal point; 0 when
// none.
double LeadingNumber(const QByteArray& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    double sign = 1;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    // scale is 0 up to the decimal point, then the weight of the next decimal. "-12.5" builds 12,
    // adds 5 * 0.1 and gives -12.5; a second point ends the number.
    double value = 0, scale = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return sign * value;
}

} // namespace

int DigitizerPacketLength(int format)
{
    switch (format) {
    case 1: return 5;
    case 2: return 8;
    case 3: return 26;
    default: return 0;
    }
}

bool DigitizerDecoder::setFormat(int format)
{
    clear();
    length_ = DigitizerPacketLength(format);
    format_ = length_ > 0 ? format : 0;
    return format_ != 0;
}

void DigitizerDecoder::clear()
{
    pending_.clear();
    packet_.clear();
    ready_ = false;
}

bool DigitizerDecoder::isStart(unsigned char c) const
{
    switch (format_) {
    case 1: return (c & 0x80) != 0;
    case 2: return (c & 0x40) != 0;
    case 3: return c == 10;
    default: return false;
    }
}

void DigitizerDecoder::read(const QByteArray& bytes)
{
    if (format_ == 0) return;
    pending_.append(bytes);
    const int n = static_cast<int>(pending_.size());
    // A packet counts only once the next start byte has come, so format 1 needs at least 6 bytes.
    if (n <= length_) return;
    // From the end backwards: the first start byte ends the unfinished tail; the next start byte that lies one
    // packet length before the current end starts the packet kept.
    int end = -1, start = -1;
    // In format 1, with start bytes at 0 and 5 of 7 bytes, i = 5 sets end to 4 and i = 0 then
    // spans 5 bytes: 0 to 4 are the packet, 5 and 6 stay pending. A run of another length is
    // passed over, its start byte becoming the new boundary.
    for (int i = n - 1; i >= 0; --i) {
        if (!isStart(static_cast<unsigned char>(pending_[i]))) continue;
        if (end < 0) {
            end = i - 1;
        } else if (end - i + 1 == length_) {
            start = i;
            break;
        } else {
            end = i - 1;
        }
    }
    if (start >= 0) {
        packet_ = pending_.mid(start, length_);
        ready_ = true;
        pending_ = pending_.mid(end + 1);
    } else if (n > MaxPending) {
        pending_ = pending_.right(length_ * 2);
    }
}

int DigitizerDecoder::getPoint(float& x, float& y, int& button)
{
    x = 0;
    y = 0;
    button = 0;
    if (!ready_ || packet_.size() != length_) return 1;
    // Numbered from 1 and unsigned, so b(1) is the start byte and a set bit 7 does not make it
    // negative.
    auto b = [this](int i) { return static_cast<unsigned>(static_cast<unsigned char>(packet_[i - 1])); };
    switch (format_) {
    case 1: {
        button = static_cast<int>(b(1) & 3);
        if (b(1) & 64) return 1;
        // Seven bits per byte, the low ones first: b(2) = 10 and b(3) = 2 give 266, so x =
        // 1.35128. With bit 16 of b(1) clear the value is -267, which keeps 0 and -1 distinct.
        long r = static_cast<long>(b(2) | (b(3) * 128));
        long vx = (b(1) & 16) ? r : -r - 1;
        r = static_cast<long>(b(4) | (b(5) * 128));
        long vy = (b(1) & 8) ? r : -r - 1;
        x = static_cast<float>(vx * 0.00508);
        y = static_cast<float>(vy * 0.00508);
        break;
    }
    case 2: {
        button = static_cast<int>(b(2) & 3);
        if (b(1) & 1) return 1;
        // Bit 4 of the last byte of each value is its sign, not a digit of it.
        const unsigned rx = (((b(5) & 0x2F) * 64) | (b(4) & 0x3F)) * 64 | (b(3) & 0x3F);
        const unsigned ry = (((b(8) & 0x2F) * 64) | (b(7) & 0x3F)) * 64 | (b(6) & 0x3F);
        // Here the sign just negates: b(3) = 5, b(4) = 1, b(5) = 16 give rx = 69 and x = -0.1725.
        double vx = rx * 0.0025, vy = ry * 0.0025;
        if (b(5) & 16) vx = -vx;
        if (b(8) & 16) vy = -vy;
        x = static_cast<float>(vx);
        y = static_cast<float>(vy);
        break;
    }
    case 3: {
        // Index 0 is the line feed; X fills 1 to 9, Y 11 to 19, the button 21 and 22. An X of
        // "000012345" gives 1234.5.
        button = static_cast<int>(LeadingNumber(packet_.mid(21, 2)));
        x = static_cast<float>(LeadingNumber(packet_.mid(1, 9)) * 0.1);
        y = static_cast<float>(LeadingNumber(packet_.mid(11, 9)) * 0.1);
        ready_ = false;
        if (packet_[10] != ',' || packet_[20] != ',' || packet_[23] != ',') return 1;
        return 0;
    }
    default: return 1;
    }
    ready_ = false;
    return 0;
}

std::string DigitizerDevice(const std::string& portText)
{
    std::string t = portText;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\n')) t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    if (!t.empty() && t.front() == '/') return t;
    std::string digits;
    for (char c : t)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // Four digits at most keep atoi within range; "COM0" passes here but gives n = 0 and names no
    // device.
    if (digits.empty() || digits.size() > 4) return {};
    const int n = std::atoi(digits.c_str());
    if (n <= 0) return {};
    return "/dev/ttyS" + std::to_string(n - 1);
}

int Digitizer::open(DigitizerPort* port, const std::string& portText, int format, const std::string& baud,
                    const std::string& parity, const std::string& dataBits, const std::string& stopBits)
{
    close();
    state_ = 2;
    const std::string device = DigitizerDevice(portText);
    if (device.empty() || !port) return state_;
    state_ = -1;
    if (!decoder_.setFormat(format)) return state_;
    char p = 'E';
    for (char c : parity)
        if (c != ' ') {
            p = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
    const int baudRate = std::atoi(baud.c_str()), bits = std::atoi(dataBits.c_str()), stop = std::atoi(stopBits.c_str());
    if (!port->open(device, baudRate > 0 ? baudRate : 9600, p, bits > 0 ? bits : 7, stop > 0 ? stop : 2))
        return state_;
    port_ = port;
    // Emptied before "@" goes out, so that nothing the tablet sends in answer is dropped.
    port_->clearInput();
    if (!port_->write(QByteArray(1, '@'))) {
        close();
        state_ = -1;
        return state_;
    }
    heldButton_ = 0;
    state_ = 0;
    return state_;
}

bool Digitizer::poll(InputEvent& e)
{
    if (state_ != 0 || !port_ || !port_->isOpen()) return false;
    if (port_->bytesAvailable() > 0) decoder_.read(port_->readAll());
    float x = 0, y = 0;
    int button = 0;
    if (decoder_.getPoint(x, y, button) != 0) return false;
    int reported = button;
    if (button != 0 && button == heldButton_) reported = 0;
    // The real button is kept, not the reported 0; otherwise a held button would answer again on
    // every second packet.
    heldButton_ = button;
    e = InputEvent{};
    e.kind = EvTablet;
    e.tabletX = x;
    e.tabletY = y;
    e.tabletButton = reported;
    return true;
}

void Digitizer::discardWaiting()
{
    if (port_ && port_->isOpen()) port_->clearInput();
    // A half-received packet must go too, or its bytes would be joined to those that arrive after
    // the gap.
    decoder_.clear();
}

void Digitizer::close()
{
    if (port_) port_->close();
    port_ = nullptr;
    decoder_.clear();
    // Only an open tablet changes to 2; the -1 of a failed open stays readable.
    if (state_ == 0) state_ = 2;
}

} // namespace sheets
