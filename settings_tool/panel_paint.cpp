/*
 * Paints the panel's background, then the frames, then the captions, each over the one before.
 * Language and row order are read from WrapperSettings at every paint, while the child controls
 * keep those of their last build, so a change of either needs both a rebuild and a repaint. The
 * pens live for one paint; faceBrush and uiFont are shared and must exist before it.
 */
#include "panel_paint.h"

#include <string>

#include "globals.h"
#include "panel_layout.h"
#include "settings.h"

namespace {

const COLORREF shadowColour = 0x00404040;
const COLORREF highlightColour = 0x00FFFFFF;

// A frame coordinate: an offset from the client area's start (0) or, when
// fromEnd is set, from its right or bottom value.
struct FrameCoordinate {
    // Negative together with fromEnd: with a right value of 600, -1 means x 599.
    int32_t offset;
    bool fromEnd;
};

struct Frame {
    FrameCoordinate left;
    FrameCoordinate top;
    FrameCoordinate right;
    FrameCoordinate bottom;
};

const Frame frames[] = {
    {{0, false}, {-40, true}, {-1, true}, {-1, true}},    // button strip
    {{0, false}, {0, false}, {297, false}, {135, false}},  // screen infos
    {{0, false}, {138, false}, {297, false}, {-43, true}}, // extras
    {{300, false}, {0, false}, {-1, true}, {-43, true}},   // initialization
};

struct Caption {
    int32_t x;
    int32_t y;  // ignored for the clock caption, which follows the clock row
    bool onClockRow;
    const char* text[2];  // [0] German, [1] English
    // Lengths handed to TextOutA, which does not look for the closing NUL; the static_assert below
    // keeps them equal to the texts.
    int bytes[2];
};

constexpr Caption captions[] = {
    {5, 5, false, {"Bildschirmanzeige:", "Screen-infos in:"}, {18, 16}},
    {305, 5, false, {"Initialisierung:", "Initialization:"}, {16, 15}},
    {5, 145, false, {"Extras:", "Extras:"}, {7, 7}},
    {120, 35, false, {"Infos anzeigen", "Corner"}, {14, 6}},
    {140, 0, true, {"Uhr", "Clock"}, {3, 5}},
    {360, 35, false, {"MB Textur-Speicher", "MB texture-memory"}, {18, 17}},
    {65, 265, false, {"Multisampling/FSAA", "Multisampling/FSAA"}, {18, 18}},
    {360, 245, false, {"Hz maximale Bildwiederholfrequenz", "Hz maximum refresh-rate"}, {33, 23}},
};

// Runs during compilation, which is why captions is constexpr: a text changed without its count
// stops the build.
constexpr bool captionBytesMatchTexts()
{
    for (const Caption& caption : captions) {
        for (int language = 0; language < 2; ++language) {
            if (std::char_traits<char>::length(caption.text[language]) != static_cast<size_t>(caption.bytes[language]))
                return false;
        }
    }
    return true;
}
static_assert(captionBytesMatchTexts(), "a caption's byte count is not its whole text");

int32_t frameValue(FrameCoordinate coordinate, int32_t end)
{
    return coordinate.fromEnd ? end + coordinate.offset : coordinate.offset;
}

// From the top-right corner: right and bottom edges white, left and top dark
// grey, so the frame looks sunken.
void drawFrame(HDC dc, const Frame& frame, int32_t right, int32_t bottom, HPEN highlightPen, HPEN shadowPen)
{
    const int32_t x0 = frameValue(frame.left, right);
    const int32_t y0 = frameValue(frame.top, bottom);
    const int32_t x1 = frameValue(frame.right, right);
    const int32_t y1 = frameValue(frame.bottom, bottom);
    // LineTo leaves out its end point and the next line starts there, so the corners are filled
    // without gaps. The pen can change midway because the current position stays; the last line
    // stops short of the top-right corner, which keeps its white pixel.
    SelectObject(dc, highlightPen);
    MoveToEx(dc, x1, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x0, y1);
    SelectObject(dc, shadowPen);
    LineTo(dc, x0, y0);
    LineTo(dc, x1, y0);
}

void drawCaptions(HDC dc)
{
    const int language = languageIndex(WrapperSettings.language);
    for (const Caption& caption : captions) {
        // The clock caption takes its y from the same row code as the clock's controls.
        const int32_t y = caption.onClockRow ? clockRowY(WrapperSettings.displayOrder) : caption.y;
        TextOutA(dc, caption.x, y, caption.text[language], caption.bytes[language]);
    }
}

}  // namespace

void paintPanel(HDC dc, int32_t right, int32_t bottom)
{
    HPEN shadowPen = CreatePen(PS_SOLID, 1, shadowColour);
    HPEN highlightPen = CreatePen(PS_SOLID, 1, highlightColour);
    HPEN facePen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));

    HGDIOBJ oldBrush = SelectObject(dc, faceBrush);
    HGDIOBJ oldPen = SelectObject(dc, facePen);
    HGDIOBJ oldFont = SelectObject(dc, uiFont);

    // Rectangle fills with the selected brush and outlines with the selected pen, so facePen gives
    // the edge the button-face colour instead of a black line.
    Rectangle(dc, 0, 0, right, bottom);
    for (const Frame& frame : frames)
        drawFrame(dc, frame, right, bottom, highlightPen, shadowPen);

    // Keeps TextOutA from painting a box in the background colour behind each caption.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    drawCaptions(dc);

    // The old objects go back in first, since a pen must not be deleted while it is selected into
    // a device context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(shadowPen);
    DeleteObject(highlightPen);
    DeleteObject(facePen);
}
