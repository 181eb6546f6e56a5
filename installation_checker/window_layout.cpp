/*
 * Turns a client size and a scale into a rectangle for each control. The fixed rows are stacked
 * downward from the top, the row of buttons is set up from the bottom edge, and the list gets the
 * height in between. minimumClientSize adds up the same separately scaled pieces that layoutWindow
 * takes away, so at the least height the list keeps exactly its least height. layoutWindow asks
 * for that minimum first and lays out nothing smaller.
 */
#include "window_layout.h"

#include <algorithm>

namespace {

// In units of 96 dpi.
const int margin = 11;
const int gap = 7;
const int lineHeight = 20;
const int fieldHeight = 24;
const int buttonHeight = 28;
const int buttonWidth = 140;
const int progressHeight = 18;
const int leastListHeight = 120;
// Four buttons in a row with their gaps and margins, and 40 units more between the middle two: 560
// + 21 + 22 + 40 = 643.
const int leastWidth = 4 * buttonWidth + 3 * gap + 2 * margin + 40;

// The rows above the list, each scaled on its own as layoutWindow places
// them; returns where the list begins.
int placeTopRows(int inner, int dpi, ControlRect rects[windowControlCount])
{
    const auto s = [dpi](int units) { return scaledUnits(units, dpi); };
    const int left = s(margin);
    const int button = s(buttonWidth);
    const int field = inner - button - s(gap);
    int y = s(margin);
    rects[folderLabel] = {left, y, field, s(lineHeight)};
    y += s(lineHeight);
    rects[folderEdit] = {left, y, field, s(fieldHeight)};
    // The taller button centred on the field, reaching up beside the label.
    rects[chooseButton] = {left + inner - button, y - (s(buttonHeight) - s(fieldHeight)) / 2, button, s(buttonHeight)};
    y += s(fieldHeight) + s(gap);
    rects[progressBar] = {left, y, inner, s(progressHeight)};
    y += s(progressHeight) + s(gap);
    // The hint has room for a second line, where a long one wraps.
    const struct {
        WindowControl control;
        int lines;
    } lines[] = {{progressText, 1}, {summaryText, 1}, {hintText, 2}};
    for (const auto& line : lines) {
        rects[line.control] = {left, y, inner, line.lines * s(lineHeight)};
        y += line.lines * s(lineHeight) + s(gap);
    }
    return y;
}

}  // namespace

int scaledUnits(int units, int dpi)
{
    // Adding 48, half of 96, rounds to the nearest pixel for units of zero or more: 7 units at 120
    // dpi give 888 / 96 = 9.
    return (units * dpi + 48) / 96;
}

void minimumClientSize(int dpi, int listWidth, int* width, int* height)
{
    // Filled only because placeTopRows writes them; the height needs just the row it returns. At
    // 96 dpi that is 188, so the least height is 188 + 120 + 7 + 28 + 11 = 354.
    ControlRect rects[windowControlCount];
    *width = std::max(scaledUnits(leastWidth, dpi), listWidth + 2 * scaledUnits(margin, dpi));
    const int listTop = placeTopRows(*width - 2 * scaledUnits(margin, dpi), dpi, rects);
    *height = listTop + scaledUnits(leastListHeight, dpi) + scaledUnits(gap, dpi) + scaledUnits(buttonHeight, dpi) +
              scaledUnits(margin, dpi);
}

void layoutWindow(int clientWidth, int clientHeight, int dpi, int listWidth, ControlRect rects[windowControlCount])
{
    int least = 0;
    int leastHeight = 0;
    minimumClientSize(dpi, listWidth, &least, &leastHeight);
    // A smaller client area gets the least layout, cut at the window's edge, so the list's height
    // cannot turn negative.
    clientWidth = std::max(clientWidth, least);
    clientHeight = std::max(clientHeight, leastHeight);
    const auto s = [dpi](int units) { return scaledUnits(units, dpi); };

    const int left = s(margin);
    const int inner = clientWidth - 2 * left;
    const int button = s(buttonWidth);
    const int y = placeTopRows(inner, dpi, rects);

    const int buttonTop = clientHeight - s(margin) - s(buttonHeight);
    rects[fileList] = {left, y, inner, buttonTop - s(gap) - y};
    const int step = button + s(gap);
    rects[copyButton] = {left, buttonTop, button, s(buttonHeight)};
    rects[recheckButton] = {left + step, buttonTop, button, s(buttonHeight)};
    rects[closeButton] = {left + inner - button, buttonTop, button, s(buttonHeight)};
    rects[languageButton] = {left + inner - button - step, buttonTop, button, s(buttonHeight)};
}
