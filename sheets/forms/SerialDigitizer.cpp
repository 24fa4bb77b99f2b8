/*
 * Puts one QSerialPort behind the tablet's port interface. Opening sets the name and every line
 * setting first and opens last, so the line starts with the wanted format. Afterwards reading,
 * writing and clearing test for an open port themselves, so on a closed line they give 0, an empty
 * array or false, or do nothing.
 */
#include "sheets/forms/SerialDigitizer.h"

namespace sheets::forms {

bool SerialDigitizerPort::open(const std::string& device, int baud, char parity, int dataBits, int stopBits)
{
    // A port still open from an earlier call is closed first, so the new name and settings apply
    // to a fresh opening.
    if (port_.isOpen()) port_.close();
    port_.setPortName(QString::fromStdString(device));
    port_.setBaudRate(baud);
    switch (parity) {
    case 'O': port_.setParity(QSerialPort::OddParity); break;
    case 'N': port_.setParity(QSerialPort::NoParity); break;
    case 'M': port_.setParity(QSerialPort::MarkParity); break;
    case 'S': port_.setParity(QSerialPort::SpaceParity); break;
    // Only the capital letters above are matched; 'E' and any other character give even parity.
    default: port_.setParity(QSerialPort::EvenParity); break;
    }
    switch (dataBits) {
    case 5: port_.setDataBits(QSerialPort::Data5); break;
    case 6: port_.setDataBits(QSerialPort::Data6); break;
    case 7: port_.setDataBits(QSerialPort::Data7); break;
    default: port_.setDataBits(QSerialPort::Data8); break;
    }
    port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    return port_.open(QIODevice::ReadWrite);
}

long long SerialDigitizerPort::bytesAvailable()
{
    if (!port_.isOpen()) return 0;
    // Takes what the line delivered since the last look, without waiting.
    if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
    return port_.bytesAvailable();
}

QByteArray SerialDigitizerPort::readAll() { return port_.isOpen() ? port_.readAll() : QByteArray(); }

bool SerialDigitizerPort::write(const QByteArray& bytes)
{
    if (!port_.isOpen()) return false;
    // A failed write returns -1 and so also differs from the size. The wait below blocks for up to
    // one second.
    if (port_.write(bytes) != bytes.size()) return false;
    return port_.waitForBytesWritten(1000);
}

void SerialDigitizerPort::clearInput()
{
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

void SerialDigitizerPort::close()
{
    if (port_.isOpen()) port_.close();
}

} // namespace sheets::forms
