#pragma once
// Where a plot file goes when it is sent to a port, and how: the device path of each port name ("COM1:",
// "LPT2:" ...) from the setting file GENERAL/PORTS.DAT (lines "COM1:=/dev/ttyS0"; defaults /dev/ttyS0..3 for
// COM1..4 and /dev/lp0..3 for LPT1..4), and the serial settings of Plotter.DAT's port strings
// ("9600,N,8,1,RS,CS65535,DS,CD": baud rate, parity, data bits, stop bits, then options; CS asks for hardware
// flow control).
#include <string>
#include <vector>

namespace plot {

struct SerialSettings {
    int baud = 9600;
    char parity = 'N';      // N, E, O, M, S
    int dataBits = 8;
    int stopBits = 1;
    bool hardwareFlow = true;
};
SerialSettings ParseSerialSettings(const std::string& text);

// The port name in upper case without blanks and with its colon ("com1" -> "COM1:"); empty when it names no
// COM or LPT port 1..9.
std::string NormalPortName(const std::string& port);
bool IsSerialPort(const std::string& port);
// The device path of a port: the setting's line for it, else the default; empty for an unknown port.
std::string PortDevicePath(const std::string& port, const std::vector<std::string>& settingLines);
// The lines of <generalFolder>/PORTS.DAT (none when it is missing).
std::vector<std::string> ReadPortSettingLines(const std::string& generalFolder);

// What a port's path leads to: a device (a character device: a serial port takes its serial settings), a plain
// file (a spool file the plot is added to; made when missing), or nothing to write to: a path under /dev that is
// no device (no file is ever made there) or a folder.
enum class PortTarget { Device, File, None };
PortTarget PortTargetOf(const std::string& path);

} // namespace plot
