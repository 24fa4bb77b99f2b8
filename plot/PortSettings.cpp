/*
 * Decides where plot output for a named port goes and with which serial settings. NormalPortName
 * gives every spelling of a port one form, and the other port functions compare only that form.
 * PortDevicePath takes the lines that ReadPortSettingLines returns, and its path can then be given
 * to PortTargetOf. Faulty settings fall back to defaults instead of raising errors.
 */
#include "plot/PortSettings.h"

#include <QFile>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace plot {

namespace {

// The cast to unsigned char is needed, as isspace is undefined for negative char values.
std::string Trim(std::string s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

SerialSettings ParseSerialSettings(const std::string& text)
{
    SerialSettings s;
    std::vector<std::string> parts;
    std::string cur;
    // The added comma closes the last field, so even an empty text yields one part.
    for (char c : text + ",") {
        if (c == ',') {
            parts.push_back(Upper(Trim(cur)));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Accepts digits only; a sign, a decimal point or a number too large for int gives the
    // fallback.
    auto number = [](const std::string& p, int fallback) {
        if (p.empty()) return fallback;
        for (char c : p)
            if (!std::isdigit(static_cast<unsigned char>(c))) return fallback;
        try {
            return std::stoi(p);
        } catch (...) {
            return fallback;
        }
    };
    if (parts.size() > 0) {
        const int b = number(parts[0], s.baud);
        if (b >= 50 && b <= 921600) s.baud = b;
    }
    if (parts.size() > 1 && parts[1].size() == 1 && std::string("NEOMS").find(parts[1][0]) != std::string::npos)
        s.parity = parts[1][0];
    if (parts.size() > 2) {
        const int d = number(parts[2], s.dataBits);
        if (d >= 5 && d <= 8) s.dataBits = d;
    }
    if (parts.size() > 3) {
        const int st = number(parts[3], s.stopBits);
        if (st == 1 || st == 2) s.stopBits = st;
    }
    bool cs = false;
    for (std::size_t i = 4; i < parts.size(); ++i)
        if (parts[i].rfind("CS", 0) == 0) cs = true;
    // Without any option field flow control stays on: "9600,N,8,1" gives true. Once options are
    // listed, one must begin with CS: "9600,N,8,1,RS" gives false.
    s.hardwareFlow = parts.size() <= 4 ? true : cs;
    return s;
}

std::string NormalPortName(const std::string& port)
{
    std::string p;
    for (char c : Upper(port))
        if (!std::isspace(static_cast<unsigned char>(c))) p += c;
    if (!p.empty() && p.back() == ':') p.pop_back();
    // Three letters and one digit: "COM10:" is five characters here and is refused.
    if (p.size() != 4) return {};
    if (p.compare(0, 3, "COM") != 0 && p.compare(0, 3, "LPT") != 0) return {};
    if (p[3] < '1' || p[3] > '9') return {};
    return p + ":";
}

bool IsSerialPort(const std::string& port) { return NormalPortName(port).rfind("COM", 0) == 0; }

std::string PortDevicePath(const std::string& port, const std::vector<std::string>& settingLines)
{
    const std::string name = NormalPortName(port);
    if (name.empty()) return {};
    for (const std::string& line : settingLines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (NormalPortName(line.substr(0, eq)) == name) {
            const std::string path = Trim(line.substr(eq + 1));
            // A matching line with an empty path is passed over, so a later line or the default
            // can still supply one.
            if (!path.empty()) return path;
        }
    }
    // Port numbers start at 1 and device numbers at 0: "COM2:" gives /dev/ttyS1.
    const int n = name[3] - '1';
    return name[0] == 'C' ? "/dev/ttyS" + std::to_string(n) : "/dev/lp" + std::to_string(n);
}

std::vector<std::string> ReadPortSettingLines(const std::string& generalFolder)
{
    std::vector<std::string> lines;
    QFile f(QString::fromStdString(generalFolder + "/PORTS.DAT"));
    if (!f.open(QIODevice::ReadOnly)) return lines;
    // Trimming also removes the CR of lines that end in CR LF.
    for (const QByteArray& l : f.readAll().split('\n')) lines.push_back(Trim(l.toStdString()));
    return lines;
}

PortTarget PortTargetOf(const std::string& path)
{
    if (path.empty()) return PortTarget::None;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISCHR(st.st_mode)) return PortTarget::Device;
        return S_ISREG(st.st_mode) ? PortTarget::File : PortTarget::None;
    }
    // Only a missing path may become a new file; other failures, such as a refused permission,
    // give None.
    if (errno != ENOENT) return PortTarget::None;
    return path.rfind("/dev/", 0) == 0 ? PortTarget::None : PortTarget::File;
}

} // namespace plot
