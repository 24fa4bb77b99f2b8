#pragma once
// The sheet editor's plot output: plot menu items 3 (simulation), 4 (zoom into the simulation), 6 (plot file),
// 7 (DXF) and 8 (printer), with input mode ViewOnly sending plot files to a port and Delete deleting plot files.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace plot::forms {

// Registers the items in the sheet editor's command table.
void InstallPlotOutputCommands();

// Sends a plot file to a port ("COM1:", "LPT2:" ...) without blocking the window: the file is read whole first
// (so nothing needs a temporary copy), then written to the port's device (serial ports through QSerialPort
// with the settings of Plotter.DAT; parallel ports as a device file) while the window goes on. A port that
// GENERAL/PORTS.DAT maps to a plain file gets the plot added to that file; a missing device is reported, never
// made. done gets an empty text on success, else the reason. Several transfers may run at once.
void SendPlotFile(const std::string& path, const std::string& port, std::function<void(const QString& error)> done);

} // namespace plot::forms
