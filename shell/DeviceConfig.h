#pragma once
// Readers of the device settings in the program's settings folder: the plotter (Plotter.DAT) and the
// digitising tablet (DIGITZER.DAT). Both start from built-in defaults, so the caller always has a usable set.
#include <array>
#include <cstdint>
#include <string>

namespace shell {

// The content of Plotter.DAT. Arrays are 1-based; the page tables are indexed [row 1..15][column 1..5]:
// paper length, paper width, left margin, right margin, top and bottom margin (cm).
struct PlotterConfig {
    using PageTable = std::array<std::array<float, 6>, 16>;
    std::array<float, 5> PlotterValues{};   // handshake flag, origin flag, units per cm, page-table choice
    std::string PlotterPort;
    std::string PlotterPortSettings;
    std::string PlotterPortSettings2;
    std::string PlotterOutputDevice;        // the plotter model; the reader keeps the caller's value by default
    PageTable PageTableA{};
    PageTable PageTableB{};

    float UnitsPerCm() const { return PlotterValues[3]; }
    const PageTable& ActivePageTable() const { return PlotterValues[4] == 1.0f ? PageTableA : PageTableB; }
    float HpglLevel() const { return PageTableA[12][1]; }
    // Every default except PlotterOutputDevice.
    void setDefaults();
};

// Reads state::Program.Path/<folder>/Plotter.DAT. Ok 1 only when the whole file was read; otherwise what was read
// stays and the rest keeps its defaults. Numbers are fields ending at a blank, a comma or a line end.
void ReadPlotterConfig(const std::string& folder, PlotterConfig& config, int16_t& Ok);

// The content of DIGITZER.DAT: five numbers, then nine texts (port, baud rate, parity, data bits, stop bits,
// four reserved). Arrays are 1-based.
struct DigitizerConfig {
    std::array<float, 6> DigitizerValues{};
    std::array<std::string, 10> DigitizerTexts;
    void setDefaults();
};

// Reads state::Program.Path/<folder>/DIGITZER.DAT; Status 0 when all 14 fields were read, 1 otherwise.
void ReadDigitizerConfig(int16_t& Status, const std::string& folder, DigitizerConfig& config);

} // namespace shell
