/*
 * Engine code finds its files through global state, so these helpers point that state at fresh
 * folders and let a test lay out files there byte by byte. SetUp runs first; the test then writes
 * its input with the path and write helpers, calls the engine and reads the results back. The
 * state outlives a test, and a field that SetUp does not set keeps what an earlier test left in
 * it. Files are closed in TearDown, before the folder members are destroyed.
 */
#pragma once
// A temporary program folder with its settings folder and a temporary project folder, and the program-wide
// state reset around each test.
#include "TestSupport.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "platform/Files.h"
#include "platform/Record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::CloseAll();
        state::Program.Path = program.path();
        std::filesystem::create_directories(program.file("GENERAL"));
        // ProjectsPath ends in a slash, whereas Project.Path does not, and project() adds its own.
        // TOWER.prj is a folder despite its extension.
        state::Settings.ProjectsPath = projects.path() + "/";
        state::Project.Path = projects.path() + "/TOWER.prj";
        std::filesystem::create_directories(state::Project.Path);
        state::Program.GeneralDirName = "GENERAL";
        state::Program.DriversDirName = "DRIVERS";
        state::Program.SymbolsPath = program.file("Symbols");
        state::Settings.LanguageName = "English";
        state::Settings.CalculationCode = 1;
        state::Project.SlabName.clear();
        state::Project.SlabNo = 0;
        state::Project.SheetName.clear();
        state::Project.SheetNo = 0;
        // Makes indices 0 to 120 valid, so prompts can be read or set by number without growing
        // the list.
        state::Prompts.Global.assign(121, std::string());
    }
    void TearDown() override { platform::CloseAll(); }

    std::string project(const std::string& name) const { return state::Project.Path + "/" + name; }
    std::string general(const std::string& name) const { return state::Program.Path + "/GENERAL/" + name; }

    // The fatal assertion leaves just this function, so a caller carries on after a failed open.
    // Binary mode keeps "\r\n" and zero bytes exactly as given, and an existing file is replaced.
    static void writeFile(const std::string& path, const std::string& bytes)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string readFile(const std::string& path)
    {
        std::string bytes;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return bytes;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
        return bytes;
    }
    // Writes records 1..n of a record file from the given records.
    static void writeRecords(const std::string& path, int recLen, const std::vector<platform::Record>& recs)
    {
        std::string bytes;
        for (const platform::Record& r : recs) {
            std::string b(r.bytes().begin(), r.bytes().end());
            // Pads short records with zero bytes and cuts long ones, so record n starts at (n - 1)
            // * recLen.
            b.resize(static_cast<std::size_t>(recLen), '\0');
            bytes += b;
        }
        writeFile(path, bytes);
    }
    static platform::Record named(int recLen, char flag, std::size_t nameOff, std::size_t nameWidth, const std::string& name)
    {
        platform::Record r(static_cast<std::size_t>(recLen));
        r.setFlag(flag);
        r.setText(nameOff, nameWidth, name);
        return r;
    }
    // CIELS.DAT with the given (flag, name) slabs.
    void writeSlabs(const std::vector<std::pair<char, std::string>>& slabs) const
    {
        std::vector<platform::Record> recs;
        // A slab's number is its place in the list, counted from 1 and including slabs with flag
        // '0'.
        for (const auto& [flag, name] : slabs) recs.push_back(named(241, flag, 45, 20, name));
        writeRecords(project("CIELS.DAT"), 241, recs);
    }

    testsupport::TempFolder program;
    testsupport::TempFolder projects;
};

// Runs a block with the working folder set to a fresh empty folder, to see that nothing lands there.
class InEmptyWorkingFolder {
public:
    // The folder changes for the whole process. The destructor body switches back before dir_ is
    // destroyed, so the working folder is not inside it at that point.
    InEmptyWorkingFolder() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
    ~InEmptyWorkingFolder() { std::filesystem::current_path(old_); }
    bool empty() const { return std::filesystem::is_empty(dir_.path()); }
    std::string path() const { return dir_.path(); }

private:
    testsupport::TempFolder dir_;
    std::filesystem::path old_;
};
