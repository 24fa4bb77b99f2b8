// GRP_UT01: the line-type picker. Seven pictures, each a horizontal line in one of the seven pen styles, the
// chosen one on dark blue; OK returns the chosen style 0..6, Cancel and Esc return -1.
#include "BASEDLL/BaseCls.h"
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "FORMSDLL/forms/LegacyDialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace formsdll::forms {

namespace {

// The pen styles of the platform's drawing surfaces, numbered as the drawing-style property numbers them.
Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;   // 0 solid, 6 solid inside the frame
    }
}

class LinePicture : public QWidget {
public:
    LinePicture(int style, QWidget* parent) : QWidget(parent), style_(style) {}
    bool selected = false;
    std::function<void(int)> clicked;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), selected ? QColor(0, 0, 128) : QApplication::palette().color(QPalette::Button));
        p.setPen(QPen(QColor(0, 255, 0), 1, PenStyleOf(style_)));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }
    void mousePressEvent(QMouseEvent*) override
    {
        if (clicked) clicked(style_);
    }

private:
    int style_;
};

class LineTypeDialog : public LegacyDialog {
public:
    explicit LineTypeDialog(int16_t start) : LegacyDialog("GRP_UT01"), chosen_(start)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        // The captions come from the picker's own block, read through a QezBase object made for the purpose.
        {
            std::unique_ptr<basedll::BaseCls> base = basedll::CreateBaseCls();
            std::vector<std::string> texts(11);
            int16_t read = 0;
            base->READPROMPTS(Lib().DialogProgramFolder, Lib().DialogLanguage, "GRPUTIL", 322, 9, texts, read);
            if (read > 0) texts_ = texts;
        }
        auto* panel = new QFrame(this);
        panel->setObjectName("SSPanel1");
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        placeTwips(panel, 0, 0, 3315, 3135);
        auto* heading = new QLabel(text(1), panel);
        heading->setObjectName("SSPanel1Caption");
        placeTwips(heading, 60, 30, 3200, 200);
        for (int k = 0; k <= 6; ++k) {
            auto* pic = new LinePicture(k, panel);
            pic->setObjectName(QStringLiteral("Picture1_%1").arg(k));
            placeTwips(pic, 60, 255 + 300 * k, 1000, 200);
            pic->clicked = [this](int style) { choose(style); };
            pictures_[static_cast<std::size_t>(k)] = pic;
            auto* label = new QLabel(text(k + 2), panel);
            label->setObjectName(QStringLiteral("Label1_%1").arg(k));
            placeTwips(label, 1125, 240 + 300 * k, 2085, 195);
        }
        auto* ok = MakeButton(panel, "Ok", Prompt(35), true);
        placeTwips(ok, 540, 2550, 1000, 375);
        auto* cancel = MakeButton(panel, "Cancel", Prompt(36));
        placeTwips(cancel, 1710, 2565, 1000, 375);
        setCancelButton(cancel);
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            chosen_ = -1;
            reject();
        });
        SetDialogFonts(this);
        resizeTwips(3345, 3225);
        moveTwips(900, 3285);
        // A start style outside 0..6 lights the nearest end; the start value itself stands until a click.
        highlight(std::clamp<int>(chosen_, 0, 6));
    }
    int16_t chosen() const { return chosen_; }
    void reject() override
    {
        chosen_ = -1;
        QDialog::reject();
    }

private:
    QString text(int k) const
    {
        return k >= 1 && k < static_cast<int>(texts_.size()) ? Uni(texts_[static_cast<std::size_t>(k)]) : QString();
    }
    void highlight(int k)
    {
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            pictures_[i]->selected = static_cast<int>(i) == k;
            pictures_[i]->update();
        }
    }
    void choose(int style)
    {
        chosen_ = static_cast<int16_t>(style);
        highlight(style);
    }
    int16_t chosen_;
    std::array<LinePicture*, 7> pictures_{};
    // Kept between uses, as the form keeps its text array.
    static inline std::vector<std::string> texts_ = std::vector<std::string>(11);
};

} // namespace

void StartLineTypePicker(int16_t& BACKDASH1)
{
    LineTypeDialog d(BACKDASH1);
    d.runModal();
    BACKDASH1 = d.chosen();
}

} // namespace formsdll::forms
