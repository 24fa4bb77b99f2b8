#pragma once
// Helpers of the main-window tests: a temporary program folder with the shipped prompt files, the program-wide
// state of a fresh process, answered message boxes, and projects made on disk the way the program makes them.
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ui/Dialogs.h"
#include "state/Program.h"
#include "state/Project.h"
#include "state/Prompts.h"
#include "state/Settings.h"
#include "app/GnSubs.h"
#include "shell/Openers.h"
#include "app/ProjectRecord.h"
#include "drawing/DrawingGlobals.h"
#include "tests/engine/TestSupport.h"
#include "tests/forms/qezforms_support.h"
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mwt {

namespace fs = std::filesystem;

// Every message box answered with `answer`; the texts shown are kept.
struct Messages {
    QStringList texts;
    int answer = platform::ui::AnsOk;
    Messages()
    {
        platform::ui::SetMessageResponder([this](const platform::ui::MessageRequest& r) {
            texts << r.text;
            return answer;
        });
    }
    ~Messages() { platform::ui::SetMessageResponder(nullptr); }
};

// Closes the forms that a command goes on into (New project opens the project data, New slab the slab data)
// whenever they open, so a test of the main window is not held by their own modal loops.
struct CloseProjectDataForm {
    QTimer timer;
    CloseProjectDataForm()
    {
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                if (d->objectName() == QLatin1String("Projdata") || d->objectName() == QLatin1String("Cieldata"))
                    d->reject();
        });
        timer.start(20);
    }
};

struct ProgramFolder {
    testsupport::TempFolder dir;
    CloseProjectDataForm closeProjectData;
    // Everything the program ships: all of data/ (prompts, drivers, pictures, symbols, help) and the vector fonts the
    // build compiles into DRIVERS, compiled here from the same designs.
    struct AllShipped {};
    explicit ProgramFolder(AllShipped) : ProgramFolder(true)
    {
        const fs::path data = fs::path(VELQO_SOURCE_DIR) / "data";
        for (const auto& entry : fs::directory_iterator(data))
            fs::copy(entry.path(), fs::path(dir.path()) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        for (const std::string& name : drawing::fonts::ShippedFontNames()) {
            drawing::fonts::FontDesign design;
            std::string message;
            EXPECT_TRUE(drawing::fonts::BuildFontDesign(name, drawing::fonts::DefaultHersheyFolder(), design, message)) << message;
            const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(design);
            std::ofstream(dir.file("DRIVERS/" + name + ".SHX"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    // shipped: the English prompt files and the language list of the program, as the build ships them.
    explicit ProgramFolder(bool shipped = true)
    {
        if (shipped) {
            const fs::path data = fs::path(VELQO_SOURCE_DIR) / "data";
            fs::copy(data / "ENGLISH", fs::path(dir.path()) / "ENGLISH", fs::copy_options::recursive);
            fs::copy(data / "DRIVERS", fs::path(dir.path()) / "DRIVERS", fs::copy_options::recursive);
        }
        mapPortsIntoTheFolder();
        platform::SetProgramFolderOverride(dir.path());
        state::Program.Path = dir.path();
        state::Settings.ProjectsPath.clear();
        // No project, and the project's values and sheet window a program starts with: a project made next takes
        // the current ones over, and an earlier test in the same process may have typed or loaded others.
        state::Project = state::CurrentProject{};
        drawing::SheetView = drawing::SheetViewState{};
        state::Prompts.Global.clear();
        state::Prompts.Graphics.clear();
        // An earlier window that was never closed keeps its project's parameter file open.
        if (shell::DefParamFileNo != 0 && platform::IsOpen(shell::DefParamFileNo)) platform::Close(shell::DefParamFileNo);
        shell::DefParamFileNo = 0;
    }
    ~ProgramFolder()
    {
        platform::SetProgramFolderOverride("");
        platform::ui::SetMessageResponder(nullptr);
    }
    std::string path(const std::string& rel = {}) const { return rel.empty() ? dir.path() : dir.file(rel); }
    std::string general(const std::string& name) const { return dir.file("GENERAL/" + name); }
    // The file a port's output goes to ("COM1", "LPT2" ...).
    std::string port(const std::string& name) const { return dir.file("Ports/" + name); }

    // Every port the program offers leads to a file of the folder (GENERAL/PORTS.DAT): a plot sent to a port
    // never reaches a device of the machine.
    void mapPortsIntoTheFolder() const
    {
        fs::create_directories(dir.file("GENERAL"));
        fs::create_directories(dir.file("Ports"));
        std::ofstream ports(general("PORTS.DAT"), std::ios::binary);
        for (const char* kind : {"COM", "LPT"})
            for (int n = 1; n <= 9; ++n) {
                const std::string name = kind + std::to_string(n);
                ports << name << ":=" << port(name) << "\r\n";
            }
    }

    // A projects folder with a project in it, its general record holding a slab, a unit system and a title.
    std::string makeProject(const std::string& projectsFolder, const std::string& name, const std::string& slab,
                            int16_t units, const std::string& title) const
    {
        fs::create_directories(projectsFolder + "/" + name);
        const std::string keepPath = state::Project.Path, keepSlab = state::Project.SlabName, keepSheet = state::Project.SheetName;
        const int16_t keepNo = state::Project.SlabNo;
        state::Project.Path = projectsFolder + "/" + name;
        state::Project.SlabName = slab;
        state::Project.SlabNo = slab.empty() ? 0 : 1;
        state::Project.SheetName = "Sheet1";
        app::ProjectData d = app::ProjectDataFromGlobals();
        d.UnitSystem = units;
        d.ProjectTitleLines[1] = title;
        EXPECT_TRUE(app::WriteProjectData(state::Project.Path, d));
        state::Project.Path = keepPath;
        state::Project.SlabName = keepSlab;
        state::Project.SlabNo = keepNo;
        state::Project.SheetName = keepSheet;
        return projectsFolder + "/" + name;
    }

    // The last-projects file of a run that ended in this project.
    void writeLastProject(const std::string& projectsFolder, const std::string& folderName) const
    {
        fs::create_directories(dir.file("GENERAL"));
        state::Settings.ProjectsPath = projectsFolder + "/";
        state::Project.FolderName = folderName;
        state::Project.Path = folderName.empty() ? std::string() : projectsFolder + "/" + folderName;
        EXPECT_TRUE(app::SaveLastProject());
        state::Settings.ProjectsPath.clear();
        state::Project.FolderName.clear();
        state::Project.Path.clear();
    }
};

// Answers the input boxes that open one after another, in order: a text is typed and OK pressed, nullptr
// cancels.
inline void AnswerInputs(std::vector<const char*> texts)
{
    if (texts.empty()) return;
    const char* first = texts.front();
    texts.erase(texts.begin());
    qft::OnDialog("winput", [first, texts](QDialog* d) {
        if (!first) {
            QTest::mouseClick(qft::Child<QPushButton>(d, "Exitinp"), Qt::LeftButton);
        } else {
            qft::Child<QLineEdit>(d, "txtinp")->setText(QString::fromLatin1(first));
            QTest::mouseClick(qft::Child<QPushButton>(d, "okinp"), Qt::LeftButton);
        }
        AnswerInputs(texts);
    });
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

} // namespace mwt
