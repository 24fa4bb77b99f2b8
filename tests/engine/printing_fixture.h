#pragma once
// The program folders of ShellFolders plus the state a printed report reads: default print styles, a fixed
// print date (5 March 2026), the program title and the company lines; all put back after each test.
#include "shell_fixture.h"

#include "shell/Printing.h"

class PrintingFolders : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        SetPrinterStyles(DefaultPrinterItems());
        SetPrintDate(QDate(2026, 3, 5));
        HeaderProgramTitle = "VELQO Ver 2";
        CompanyName = "Stone & Steel Ltd";
        CompanyAddress = "12 Quay Road";
        CompanyTelFax = "555-0100";
        NonEnglishLanguage = 0;
    }
    void TearDown() override
    {
        SetPrintDate(std::nullopt);
        SetPrinterStyles(DefaultPrinterItems());
        NonEnglishLanguage = 0;
        SetCurrentPrinter(nullptr);
        ShellFolders::TearDown();
    }
};
