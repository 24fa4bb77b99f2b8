/*
 * Stands in for the window around the input table, so that tests can drive the engine and read
 * back what it showed. The engine draws through TextSurface, which turns pixel positions into
 * cells of a character grid, and handles editor, frame and scroll bars through FakeView, which
 * only stores what it is told. Tests read these fields directly, and set some of them, such as a
 * bar's value, before calling the engine. Keys go the other way: type() passes a character through
 * the table's filter and then edits the stored text as a real editor would.
 */
#pragma once
// A headless host for the input table: the surface keeps the printed characters as text lines, the editor,
// frame and scroll bars are plain values, and messages are recorded.
#include "tables/InputTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace tablestest {

class TextSurface : public tables::GridSurface {
public:
    static constexpr double CharW = 8, LineH = 16;
    std::vector<std::string> lines = std::vector<std::string>(40, std::string(160, ' '));
    std::vector<std::vector<platform::Color>> colorsAt = std::vector<std::vector<platform::Color>>(40, std::vector<platform::Color>(160, 0));
    int draws = 0;

    double textWidth(const std::string& t) override { return CharW * static_cast<double>(t.size()); }
    double textHeight(const std::string&) override { return LineH; }
    double width() const override { return 160 * CharW; }
    // Blanks the characters only. colorsAt keeps the colours of earlier drawings, so a colour
    // means something only where text has been drawn since.
    void clear(platform::Color) override
    {
        for (auto& l : lines) l.assign(160, ' ');
    }
    void fillRect(double, double, double, double, platform::Color) override {}
    void drawText(double x, double y, const std::string& text, platform::Color color) override
    {
        // Counted before the bounds check, so text that falls outside the grid counts as well.
        ++draws;
        auto col = static_cast<int>(std::lround(x / CharW));
        auto line = static_cast<int>(std::lround(y / LineH));
        if (line < 0 || line >= static_cast<int>(lines.size())) return;
        for (std::size_t i = 0; i < text.size(); ++i) {
            int c = col + static_cast<int>(i);
            // Clips character by character: a text starting left of the grid loses its first
            // characters and shows the rest.
            if (c < 0 || c >= 160) continue;
            lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)] = text[i];
            colorsAt[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)] = color;
        }
    }
    void drawLine(double, double, double, double, platform::Color) override {}
    // The text at character col of line, n characters.
    std::string at(int line, int col, int n) const { return lines[static_cast<std::size_t>(line)].substr(static_cast<std::size_t>(col), static_cast<std::size_t>(n)); }
};

class FakeView : public tables::InputTableView {
public:
    TextSurface surf;
    bool formVisible = true;
    bool gridShown = false;
    double edX = 0, edY = 0, edW = 0;
    platform::Color edBack = 0;
    bool edVisible = false;
    std::string text;
    int caret = 0, selStart = 0, selLen = 0;
    int focusCount = 0;
    double frX = 0, frY = 0, frW = 0;
    bool frameShown = false;
    struct Bar {
        bool visible = false;
        double x = 0, y = 0, length = 0;
        int min = 0, max = 0, value = 0;
    } h, vbar;
    std::vector<std::string> messages;

    tables::GridSurface& surface() override { return surf; }
    bool isFormVisible() const override { return formVisible; }
    void showGrid() override { gridShown = true; }
    void placeEditor(double x, double y, double w, double, platform::Color back) override
    {
        edX = x;
        edY = y;
        edW = w;
        edBack = back;
    }
    void showEditor(bool v) override { edVisible = v; }
    bool editorVisible() const override { return edVisible; }
    std::string editorText() const override { return text; }
    // The caret goes behind the text and the selection is dropped, so the engine has to select
    // after setting the text and not before.
    void setEditorText(const std::string& t) override
    {
        text = t;
        caret = static_cast<int>(t.size());
        selLen = 0;
    }
    void focusEditor() override { ++focusCount; }
    void selectEditorText(int start, int length) override
    {
        selStart = start;
        selLen = length;
        caret = start + length;
    }
    void setEditorCaret(int p) override
    {
        caret = p;
        selLen = 0;
    }
    int editorSelectionLength() const override { return selLen; }
    // Call it only with a selection: with selLen 0 it removes nothing but still moves the caret to
    // the old selStart.
    void deleteEditorSelection() override
    {
        text.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLen));
        caret = selStart;
        selLen = 0;
    }
    void placeFrame(double x, double y, double w, double) override
    {
        frX = x;
        frY = y;
        frW = w;
        frameShown = true;
    }
    void hideFrame() override { frameShown = false; }
    void hideScrollBars() override { h.visible = vbar.visible = false; }
    Bar& bar(tables::ScrollBarKind k) { return k == tables::ScrollBarKind::Horizontal ? h : vbar; }
    const Bar& bar(tables::ScrollBarKind k) const { return k == tables::ScrollBarKind::Horizontal ? h : vbar; }
    void setUpScrollBar(tables::ScrollBarKind k, double x, double y, double length, int mn, int mx) override
    {
        // Replaces the whole bar, so its value falls back to the minimum. A position has to be set
        // again after each set-up.
        bar(k) = Bar{true, x, y, length, mn, mx, mn};
    }
    void setScrollValue(tables::ScrollBarKind k, int value) override { bar(k).value = value; }
    int scrollValue(tables::ScrollBarKind k) const override { return bar(k).value; }
    bool scrollBarVisible(tables::ScrollBarKind k) const override { return bar(k).visible; }
    double scrollBarLeft(tables::ScrollBarKind k) const override { return bar(k).x; }
    // Takes the bar to be one text line high.
    double scrollBarBottom(tables::ScrollBarKind k) const override { return bar(k).y + TextSurface::LineH; }
    void message(const std::string& t) override { messages.push_back(t); }
    // Yes/No questions: recorded and answered with `answer`.
    std::vector<std::string> questions;
    bool answer = true;
    bool confirm(const std::string& t) override
    {
        // The question is kept whatever the answer, so a test can check both that it was asked and
        // how it was worded.
        questions.push_back(t);
        return answer;
    }
    void refresh() override {}

    // What a person does in the editor: the key down, the key press with its character, the key up.
    // Returns the character the editor received (0 when dropped).
    int type(tables::InputTable& t, char ch)
    {
        // The filter runs first because it may change the editor's text or selection through this
        // view; caret and selection are read only afterwards. The cast keeps characters above 127
        // from turning negative.
        int c = t.FilterTableKeyPress(static_cast<unsigned char>(ch));
        if (c >= 32) {
            // A selected value is replaced by the first character: "101" fully selected and then
            // '5' gives "5" with the caret at 1. Codes below 32 leave the text alone.
            if (selLen > 0) deleteEditorSelection();
            text.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(c));
            ++caret;
        }
        return c;
    }
};

} // namespace tablestest
