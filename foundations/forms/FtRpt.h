#pragma once
// The foundation report window: the live footing groups of the project with a preview of the selected one (its
// footing picture, the icons of its columns and their section dimensions), the section ticks, File (an RTF
// document opened in the rich-text editor) or Printer, and the calculation sheet, the notes and the last RTF
// report in the editors. The report itself is composed by foundations/report.
#include "foundations/report/FootingReport.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace foundations::forms {

class FtRpt : public QDialog {
    Q_OBJECT
public:
    // Checks the current slab (message when there is none), the slabs and the footing groups (silently), then
    // shows the window modally.
    static void START(QWidget* parent = nullptr);

    explicit FtRpt(QWidget* parent = nullptr);

    // Fills the list with the live groups (item data = record number) and previews the first.
    void listReportGroups();
    void showGroupPreview();
    // The OK button: the RTF report (saved and opened in the editor) or the printed one.
    void writeReport();

    int groupRecNo() const { return groupRecNo_; }
    const std::string& groupName() const { return groupName_; }
    const foundations::report::SectionSet& sections() const { return on_; }
    const foundations::report::PreviewPictures& pictures() const { return pictures_; }

private:
    void tick(int index, bool on);
    void viewRtfFile();
    void message(const QString& text);

    QListWidget* list_ = nullptr;
    QLabel* preview_ = nullptr;
    std::array<QLabel*, 7> letterLbl_{};      // [1..7]: a..e, (1), (2)
    std::array<QLabel*, 11> valueLbl_{};      // [1..10]
    std::array<QCheckBox*, 7> chk_{};         // [1..6]
    QRadioButton* toFile_ = nullptr;
    QRadioButton* toPrinter_ = nullptr;
    QLabel* notesLbl_ = nullptr;

    int groupRecNo_ = 0;
    std::string groupName_;
    foundations::report::SectionSet on_{};
    foundations::report::PreviewPictures pictures_;
    foundations::report::ReportTexts texts_;
    std::array<int, 3> shapeLabelCounts_{};
    std::string fontName_;
};

} // namespace foundations::forms
