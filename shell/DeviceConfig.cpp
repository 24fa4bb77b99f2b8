/*
 * Loads plotter and tablet settings from files in a settings folder under the program path. Both
 * readers set the defaults first and then overwrite them field by field in file order, so a
 * missing or short file still leaves a filled configuration. They report the outcome in opposite
 * senses: Ok is 1 after a full plotter read, Status is 0 after a full tablet read.
 */
#include "shell/DeviceConfig.h"

#include "state/Program.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFields.h"

namespace shell {

namespace {

std::string SettingsFile(const std::string& folder, const char* name)
{
    return platform::JoinPath(platform::JoinPath(state::Program.Path, folder), name);
}

bool ReadFile(const std::string& path, platform::FieldReader& in)
{
    std::string bytes;
    if (!platform::FileExists(path) || !platform::ReadWholeFile(path, bytes)) return false;
    in = platform::FieldReader(std::move(bytes));
    return true;
}

} // namespace

void PlotterConfig::setDefaults()
{
    PlotterValues = {0.0f, 1.0f, 1.0f, 400.0f, 1.0f};
    PlotterPort = "COM1:";
    PlotterPortSettings = "9600,N,8,1,RS,CS65535,DS,CD";
    PlotterPortSettings2 = "9600,N,8,1,P";
    static const float sizes[10][2] = {{0, 0},         {27.95f, 21.59f}, {43.18f, 27.94f}, {55.88f, 43.18f},
                                       {83.66f, 55.88f}, {21.0f, 29.7f},   {42.0f, 29.7f},   {59.4f, 42.0f},
                                       {84.1f, 59.4f},   {118.9f, 84.1f}};
    // Rows 1..9 take a paper size and rows 10..15 get length and width 0; entry 0 of sizes is a
    // filler for the 1-based rows. The two tables differ in their left and right margins.
    for (std::size_t r = 1; r <= 15; ++r) {
        float length = r <= 9 ? sizes[r][0] : 0.0f;
        float width = r <= 9 ? sizes[r][1] : 0.0f;
        PageTableA[r] = {0.0f, length, width, 3.9f, 1.5f, 1.5f};
        PageTableB[r] = {0.0f, length, width, 2.9f, 0.5f, 1.5f};
    }
    // This cell is not used as a paper length. It has to be set after the loop, which puts 0
    // there.
    PageTableA[12][1] = 1.0f; // the HP-GL level
}

void ReadPlotterConfig(const std::string& folder, PlotterConfig& config, int16_t& Ok)
{
    Ok = 0;
    config.setDefaults();
    platform::FieldReader in;
    if (!ReadFile(SettingsFile(folder, "Plotter.DAT"), in)) return;
    try {
        for (std::size_t i = 1; i <= 4; ++i) config.PlotterValues[i] = static_cast<float>(in.inputNumber());
        config.PlotterPort = in.lineInput();
        config.PlotterPortSettings = in.lineInput();
        config.PlotterPortSettings2 = in.lineInput();
        config.PlotterOutputDevice = in.lineInput();
        for (std::size_t r = 1; r <= 15; ++r) {
            // The rows of the two tables alternate in the file. One that ends after six pairs
            // leaves rows 7..15 at their defaults and Ok at 0.
            if (in.eof()) return;
            for (std::size_t c = 1; c <= 5; ++c) config.PageTableA[r][c] = static_cast<float>(in.inputNumber());
            if (in.eof()) return;
            for (std::size_t c = 1; c <= 5; ++c) config.PageTableB[r][c] = static_cast<float>(in.inputNumber());
        }
    } catch (const platform::RuntimeError&) {
        return;
    }
    if (config.PlotterPort.empty()) config.PlotterPort = "COM1:";
    Ok = 1;
}

void DigitizerConfig::setDefaults()
{
    DigitizerValues = {0.0f, 36.0f, 48.0f, 2.0f, 10.0f, 100.0f};
    DigitizerTexts = {"", "COM1:", "9600", "Even", "7", "2", "", "", "", ""};
}

void ReadDigitizerConfig(int16_t& Status, const std::string& folder, DigitizerConfig& config)
{
    Status = 0;
    config.setDefaults();
    platform::FieldReader in;
    if (!ReadFile(SettingsFile(folder, "DIGITZER.DAT"), in)) {
        Status = 1;
        return;
    }
    bool complete = true;
    // Once the input runs out, complete also keeps the text loop from starting. A file with three
    // numbers leaves values 4 and 5 at 10 and 100.
    for (std::size_t i = 1; i <= 5 && complete; ++i) {
        if (in.eof()) complete = false;
        else config.DigitizerValues[i] = static_cast<float>(in.inputNumber());
    }
    for (std::size_t j = 1; j <= 9 && complete; ++j) {
        if (in.eof()) complete = false;
        else config.DigitizerTexts[j] = in.inputText();
    }
    Status = complete ? 0 : 1;
    if (config.DigitizerTexts[1].empty()) config.DigitizerTexts[1] = "COM1:";
}

} // namespace shell
