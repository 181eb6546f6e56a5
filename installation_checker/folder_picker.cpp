#include "folder_picker.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace {

// The folder being checked as a shell item, to open the dialog at; null
// where the call is missing or the folder is gone.
IShellItem* shellItemOf(const std::wstring& folder)
{
    typedef HRESULT(WINAPI * CreateItemCall)(PCWSTR, IBindCtx*, REFIID, void**);
    const CreateItemCall createItem = reinterpret_cast<CreateItemCall>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"shell32.dll"), "SHCreateItemFromParsingName")));
    IShellItem* item = nullptr;
    if (createItem == nullptr || FAILED(createItem(folder.c_str(), nullptr, IID_IShellItem,
                                                   reinterpret_cast<void**>(&item))))
        return nullptr;
    return item;
}

// The file dialog as a folder picker: a box to type or paste a path into,
// and no limit on the path's length. Releases the dialog.
Picked pickWithFileDialog(IFileOpenDialog* dialog, HWND owner, const std::wstring& start, const std::wstring& title,
                          std::wstring* folder)
{
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(title.c_str());
    if (IShellItem* startItem = shellItemOf(start)) {
        dialog->SetFolder(startItem);
        startItem->Release();
    }
    Picked picked = Picked::cancelled;
    IShellItem* chosen = nullptr;
    if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&chosen))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            *folder = path;
            CoTaskMemFree(path);
            picked = Picked::folder;
        }
        chosen->Release();
    }
    dialog->Release();
    return picked;
}

int CALLBACK browseCallback(HWND dialog, UINT message, LPARAM, LPARAM data)
{
    if (message == BFFM_INITIALIZED)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

// The older folder dialog, where the file dialog is missing; its box takes
// a typed path too, but it hands back no path longer than MAX_PATH.
Picked pickWithFolderDialog(HWND owner, const std::wstring& start, const std::wstring& title, std::wstring* folder)
{
    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    browse.lpfn = browseCallback;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return Picked::cancelled;
    wchar_t path[MAX_PATH];
    const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
    if (!found)
        return Picked::tooLong;
    *folder = path;
    return Picked::folder;
}

}  // namespace

Picked pickFolder(HWND owner, const std::wstring& start, const std::wstring& title, std::wstring* folder)
{
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                   reinterpret_cast<void**>(&dialog))))
        return pickWithFileDialog(dialog, owner, start, title, folder);
    return pickWithFolderDialog(owner, start, title, folder);
}
