// Where the checker's window puts its controls, in pixels for a client area
// and a display scale. Free of <windows.h> so that it is tested natively.
#pragma once

// The controls in tab order, which is also their creation order.
enum WindowControl {
    folderLabel,
    folderEdit,
    chooseButton,
    progressBar,
    progressText,
    summaryText,
    hintText,
    fileList,
    copyButton,
    recheckButton,
    languageButton,
    closeButton,
    windowControlCount
};

// The list's columns, left to right.
enum ListColumn { fileColumn, stateColumn, adviceColumn, listColumnCount };

struct ControlRect {
    int x, y, width, height;
};

// Units are pixels at 96 dots per inch, the scale Windows calls 100 %.
int scaledUnits(int units, int dpi);

// The smallest client area in which nothing overlaps or is cut. listWidth is
// the width in pixels the list needs to show its columns whole, frame and
// scroll bar included; the least client area is at least that wide.
void minimumClientSize(int dpi, int listWidth, int* width, int* height);

// Controls laid out for a client area of at least the minimum size; the list
// takes whatever is left.
void layoutWindow(int clientWidth, int clientHeight, int dpi, int listWidth, ControlRect rects[windowControlCount]);
