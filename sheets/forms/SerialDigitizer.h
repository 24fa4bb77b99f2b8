#pragma once
// The tablet's serial line on the system's serial ports (QSerialPort): configured before it is opened, since a
// line that cannot take 7 data bits or a parity after opening (a pseudo-terminal) takes them at the opening.
#include "sheets/Digitizer.h"

#include <QSerialPort>

namespace sheets::forms {

class SerialDigitizerPort : public sheets::DigitizerPort {
public:
    bool open(const std::string& device, int baud, char parity, int dataBits, int stopBits) override;
    bool isOpen() const override { return port_.isOpen(); }
    long long bytesAvailable() override;
    QByteArray readAll() override;
    bool write(const QByteArray& bytes) override;
    void clearInput() override;
    void close() override;

private:
    QSerialPort port_;
};

} // namespace sheets::forms
