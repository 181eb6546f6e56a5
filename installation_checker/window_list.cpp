/*
 * Rebuilds the list from nothing on each call, out of the shared results and language, so it has
 * to be called again after either changes. The folder as a whole is judged once, before the rows,
 * because each file's advice takes that into account.
 */
#include "window_list.h"

#include "advice.h"
#include "wide_text.h"
#include "window_state.h"

#include <commctrl.h>

#include <string>

void fillList()
{
    HWND list = windowControls[fileList];
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (!haveResults)
        return;
    const bool anotherFolder = looksLikeAnotherFolder(summarize(shownResults));
    // Counts the rows inserted over both passes; i starts over in the second and also passes
    // skipped files.
    int row = 0;
    // The files that need attention first, then the intact ones, each in the
    // module's order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < installManifestSize; ++i) {
            const FileState state = gameState(shownResults[i]);
            if ((state == FileState::ok) != (pass == 1))
                continue;
            const char* name = installManifest[i].fileName;
            const std::string advice = fileAdvice(shownResults[i], i, anotherFolder, windowLanguage);
            const std::wstring cells[listColumnCount] = {
                wideFromUtf8(name),
                wideFromUtf8(stateName(state, windowLanguage)),
                wideFromUtf8(advice),
            };
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            // The field is not const because the structure can also receive text. Here the list
            // only reads it and keeps its own copy, so cells may end with the iteration.
            item.pszText = const_cast<wchar_t*>(cells[0].c_str());
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int column = 1; column < listColumnCount; ++column) {
                // An insert sets the first column only; the others follow as subitems of the same
                // row.
                item.iSubItem = column;
                item.pszText = const_cast<wchar_t*>(cells[column].c_str());
                SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            }
            ++row;
        }
    }
}
