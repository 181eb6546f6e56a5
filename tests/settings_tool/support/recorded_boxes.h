// The settings tool's message boxes, recorded instead of shown: a test puts
// recordBox into showMessageBox and reads shownBoxes. Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ShownBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

inline std::vector<ShownBox> shownBoxes;
inline int boxAnswer = IDOK;  // the button the player presses in every box

inline int WINAPI recordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    shownBoxes.push_back({owner, text, caption, type});
    return boxAnswer;
}
