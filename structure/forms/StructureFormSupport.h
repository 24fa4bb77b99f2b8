#pragma once
// Small pieces the slab and beam-structure forms share: prompt texts, titled labels, the fixed-pitch list
// font whose columns line up, and column headers placed over such a list.
#include <QFont>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QWidget;

namespace structure::forms {

// Form prompt k of a 1-based array, and entry k of state::Prompts.Global, as Unicode (empty when missing).
QString Prompt(const std::vector<std::string>& prompts, int k);
QString GlobalText(int k);
// The title of message and input boxes.
QString ProgramTitle();

QLabel* NamedLabel(QWidget* parent, const char* objectName, const QString& text);
QFont FixedFont();
// The width a list needs to show lines of that many characters in its font.
int ListWidthFor(const QListWidget* list, int characters);

// A row of labels over a fixed-pitch list, each as wide as its column (in characters).
struct HeaderColumn {
    const char* objectName;
    QString text;
    int characters;
};
QWidget* ColumnHeader(QWidget* parent, std::initializer_list<HeaderColumn> columns);

// A message line of prompt block GNRL (file line number) in the current language as Unicode, trimmed unless
// asked otherwise (a prefix keeps its closing blank).
QString MessageLine(int gnrlLine, bool trimmed = true);
// Message line gnrlLine followed, on the next line, by the names (sheets, structures) it is about.
QString MessageWithNames(int gnrlLine, const std::vector<std::string>& names);

} // namespace structure::forms
