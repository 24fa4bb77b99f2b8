#include "structure/forms/StructureFormSupport.h"

#include "platform/Text.h"
#include "state/Program.h"
#include "state/Prompts.h"
#include "shell/Prompts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStringList>

#include <algorithm>

namespace structure::forms {

QString Prompt(const std::vector<std::string>& prompts, int k)
{
    if (k < 1 || static_cast<std::size_t>(k) >= prompts.size()) return QString();
    return platform::ToUnicode(platform::Trim(prompts[static_cast<std::size_t>(k)]));
}

QString GlobalText(int k) { return Prompt(state::Prompts.Global, k); }

QString ProgramTitle()
{
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("VELQO") : name;
}

QLabel* NamedLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

QFont FixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

int ListWidthFor(const QListWidget* list, int characters)
{
    return QFontMetrics(list->font()).horizontalAdvance(QString(characters, QLatin1Char('M'))) + 30;
}

QWidget* ColumnHeader(QWidget* parent, std::initializer_list<HeaderColumn> columns)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(0);
    const QFontMetrics fm(FixedFont());
    std::size_t k = 0;
    for (const HeaderColumn& c : columns) {
        const bool last = ++k == columns.size();
        auto* l = NamedLabel(row, c.objectName, c.text);
        const int width = fm.horizontalAdvance(QString(c.characters, QLatin1Char('M')));
        l->setFixedWidth(width);
        // A head longer than its column is read whole: its words go on two lines; the last head may run on into the
        // free room after it. Only a single word that cannot fit before another column is shortened with "...",
        // the whole text then a tip.
        // The label keeps a blank's room free at its right (its words wrap before it), whatever font the form
        // gives it later.
        const QFontMetrics own(l->font());
        l->setContentsMargins(0, 0, own.horizontalAdvance(QLatin1Char(' ')), 0);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        const int room = std::max(0, width - own.horizontalAdvance(QLatin1Char(' ')));
        if (last) {
            l->setMinimumWidth(width);
            l->setMaximumWidth(QWIDGETSIZE_MAX);
            l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        } else if (!c.text.trimmed().contains(QLatin1Char(' ')) && own.horizontalAdvance(c.text) > room) {
            l->setText(own.elidedText(c.text, Qt::ElideRight, room));
            l->setToolTip(c.text);
        }
        layout->addWidget(l, last ? 1 : 0, Qt::AlignBottom);
    }
    return row;
}

QString MessageLine(int gnrlLine, bool trimmed)
{
    const std::string line = shell::PromptLine("GNRL", gnrlLine);
    return platform::ToUnicode(trimmed ? platform::Trim(line) : line);
}

QString MessageWithNames(int gnrlLine, const std::vector<std::string>& names)
{
    QStringList shown;
    for (const std::string& n : names) shown << platform::ToUnicode(platform::Trim(n));
    return MessageLine(gnrlLine) + QStringLiteral("\n") + shown.join(QStringLiteral(", "));
}

} // namespace structure::forms
