// Reads the controls of a program the driver started: their texts and
// states, a list view's rows, and the clipboard. Windows only.
#pragma once

#include "program_driver.h"

#include <windows.h>

#include <string>
#include <vector>

struct ChildControl {
    HWND handle;
    std::string className;
    DWORD style;
    DWORD extendedStyle;
    RECT rect;  // in the client coordinates of the main window
    std::string text;
};

// The direct children of window in z-order, which is their creation order.
std::vector<ChildControl> listChildControls(HWND window);

std::string windowText(HWND window);
// The text as UTF-8, for controls whose texts lie outside the code page.
std::string windowTextUtf8(HWND window);

// The rows of a list view in report mode in another process, each with its
// first columnCount columns as UTF-8.
std::vector<std::vector<std::string>> listViewRows(const DrivenProgram* program, HWND list, int columnCount);

// The text on the clipboard as UTF-8; empty when it holds none.
std::string clipboardText();
// Empties the clipboard, so that a later copy is seen as new.
bool clearClipboard();

int checkState(HWND control);       // BM_GETCHECK
int listSelection(HWND control);    // CB_GETCURSEL, -1 for none
std::vector<std::string> listEntries(HWND control);
