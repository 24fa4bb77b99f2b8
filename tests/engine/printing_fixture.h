#pragma once
// The program folders of ShellFolders plus the state a printed report reads: default print styles, a fixed
// print date (5 March 2026), the program title and the company lines; all put back after each test.
#include "shell_fixture.h"

#include "shell/Printing.h"
#include "state/Program.h"
#include "state/Settings.h"

class PrintingFolders : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        shell::SetPrinterStyles(shell::DefaultPrinterItems());
        shell::SetPrintDate(QDate(2026, 3, 5));
        state::Program.HeaderTitle = "VELQO Ver 2";
        state::Settings.CompanyName = "Stone & Steel Ltd";
        state::Settings.CompanyAddress = "12 Quay Road";
        state::Settings.CompanyTelFax = "555-0100";
        state::Settings.NonEnglishLanguage = 0;
    }
    void TearDown() override
    {
        shell::SetPrintDate(std::nullopt);
        shell::SetPrinterStyles(shell::DefaultPrinterItems());
        state::Settings.NonEnglishLanguage = 0;
        shell::SetCurrentPrinter(nullptr);
        ShellFolders::TearDown();
    }
};
