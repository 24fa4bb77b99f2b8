#pragma once
// The column group report window: the groups of the current slab (or of the column necks) in a list with the
// picture of the chosen group's section shape and its dimensions, the sections ticked (1..5 and "all"), the
// output (an RTF file in the work folder, opened in the rich-text editor, or the printer / a PDF file) and OK.
// Buttons open the group's calculation sheet and the report notes file in the text editor, and the last RTF
// report in the rich-text editor. The report itself is columns/report.
#include "columns/ColumnGroupRecord.h"
#include "columns/report/ColumnReport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace columns::forms {

class ClGrpRpt : public QDialog {
    Q_OBJECT
public:
    explicit ClGrpRpt(QWidget* parent = nullptr);

    // The menu command: ForFootsCols1 0 the current slab's groups, 1 the column necks. Needs a current slab
    // (else the global prompt 78), a slab file with records (else 70) and a group file with records.
    static void START(int16_t ForFootsCols1, QWidget* parent);
    // Everything START does before showing the window; false when the window must not show.
    bool prepare(int16_t ForFootsCols1);

    // What the controls do.
    void chooseGroup(int row);      // Grp_List
    void tick(int box, bool on);    // Chk(1..6)
    void viewSheet();               // CmdAnaly
    void editNotes();               // CmdNotes
    void viewRtfFile();             // CmdViewRtfFile
    void ok();                      // CmdOK

    // State, for the callers and tests.
    const columns::report::SectionFlags& sections() const { return sections_; }
    int groupRecordNo() const { return groupRecNo_; }
    std::string rtfFilePath() const;
    std::string sheetFilePath() const;
    std::string notesFilePath() const;
    QListWidget* groupList() const { return list_; }

private:
    void run(bool toFile);
    void message(const QString& text);
    std::string groupsPath() const;

    columns::report::ReportTexts texts_;
    bool necks_ = false;
    int groupRecNo_ = 0;
    std::string groupName_;
    columns::report::SectionFlags sections_{};
    std::string fontName_ = "Courier New";

    QListWidget* list_ = nullptr;
    QLabel* picture_ = nullptr;
    std::array<QLabel*, 6> shapeLabels_{};
    std::array<QLabel*, 6> dimLabels_{};
    std::array<QCheckBox*, 7> checks_{};
    QLabel* notesLabel_ = nullptr;
    QRadioButton* toFile_ = nullptr;
    QRadioButton* toPrinter_ = nullptr;
};

} // namespace columns::forms
