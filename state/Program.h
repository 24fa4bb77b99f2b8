#pragma once
// The program itself: its title, its folder and the fixed names of the folders beside the executable, and the
// one geometry and utility object. Set once at start-up.
// Paths are held with "/" separators; a folder path has no trailing separator.
#include "BASEDLL/BaseCls.h"

#include <memory>
#include <string>

namespace state {

struct ProgramState {
    std::string Title = "VELQO Ver 2";
    std::string HeaderTitle = "VELQO Ver 2"; // printed in report page headers
    std::string Path;                        // the executable's folder
    std::string GeneralDirName = "GENERAL";
    std::string DriversDirName = "DRIVERS";
    std::string TmpDirName = "TMPDIR";
    std::string SymbolsPath;                 // Path + "/Symbols"

    // Made first at start-up, released when the main window closes.
    std::unique_ptr<basedll::BaseCls> Geometry;

    // The settings folder of the program: Path + "/GENERAL".
    std::string GeneralPath() const { return Path + "/" + GeneralDirName; }
    std::string DriversPath() const { return Path + "/" + DriversDirName; }
    std::string DefaultProjectPath() const { return Path + "/DEFAULT.prj"; }
};

inline ProgramState Program;

} // namespace state
