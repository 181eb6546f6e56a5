#include "window_texts.h"

#include "advice.h"
#include "wide_text.h"
#include "window_check.h"
#include "window_list.h"
#include "window_state.h"

#include <commctrl.h>

namespace {

struct ButtonText {
    WindowControl control;
    const Text& text;
};

const ButtonText buttonTexts[] = {
    {chooseButton, chooseFolderButton}, {copyButton, copyReportButton}, {recheckButton, checkAgainButton},
    {languageButton, otherLanguageButton}, {closeButton, closeWindowButton},
};

int copiedCount()
{
    int count = 0;
    for (const std::string& copy : shownCopies)
        count += !copy.empty();
    return count;
}

std::string namesWithCopies()
{
    std::string names;
    for (int i = 0; i < installManifestSize; ++i) {
        if (!shownCopies[i].empty())
            names += (names.empty() ? "" : ", ") + std::string(installManifest[i].fileName);
    }
    return names;
}

}  // namespace

const Text* const listColumnTitles[listColumnCount] = {&fileTitle, &stateTitle, &adviceTitle};

std::wstring pick(const Text& text)
{
    return wideFromUtf8(inLanguage(text, windowLanguage));
}

void setText(WindowControl control, const std::wstring& text)
{
    SetWindowTextW(windowControls[control], text.c_str());
}

Language startLanguage()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::german : Language::english;
}

std::string readingLine(int index, Language language)
{
    return inLanguage(readingBefore, language) + std::string(installManifest[index].fileName) +
           inLanguage(readingAfter, language);
}

// Every text that depends on the language or on the last check.
void showTexts()
{
    SetWindowTextW(checkerWindow, pick(windowTitle).c_str());
    setText(folderLabel, pick(gameFolderLabel));
    setText(folderEdit, checkFolder);
    for (const ButtonText& button : buttonTexts)
        setText(button.control, pick(button.text));
    for (int column = 0; column < listColumnCount; ++column) {
        std::wstring title = pick(*listColumnTitles[column]);
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT;
        header.pszText = &title[0];
        SendMessageW(windowControls[fileList], LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
    if (checkRunning) {
        setText(summaryText, pick(checkingText));
        setText(hintText, L"");
        showProgress();
    } else if (haveResults) {
        const CheckSummary summary = summarize(shownResults);
        setText(progressText, pick(doneText));
        setText(summaryText, wideFromUtf8(summarySentence(summary, windowLanguage)));
        const std::string copiedNames = namesWithCopies();
        if (!copiedNames.empty())
            setText(hintText, wideFromUtf8(virtualStoreHint(copiedNames, copiedCount(), windowLanguage)));
        else if (summary.count[static_cast<int>(FileState::ok)] == installManifestSize)
            setText(hintText, pick(intactHint));
        else if (looksLikeAnotherFolder(summary))
            setText(hintText, wideFromUtf8(anotherFolderText(windowLanguage)));
        else
            setText(hintText, pick(repairHint));
    }
    fillList();
}

void switchLanguage()
{
    windowLanguage = windowLanguage == Language::german ? Language::english : Language::german;
    showTexts();
}

std::vector<std::string> ownTexts(WindowControl control, Language language)
{
    std::vector<std::string> texts;
    for (const ButtonText& button : buttonTexts) {
        if (button.control == control)
            texts.push_back(inLanguage(button.text, language));
    }
    switch (control) {
    case folderLabel:
        texts.push_back(inLanguage(gameFolderLabel, language));
        break;
    case progressText:
        for (int i = 0; i < installManifestSize; ++i)
            texts.push_back(readingLine(i, language));
        for (const Text* text : {&doneText, &copiedText, &notCopiedText, &pathTooLongText})
            texts.push_back(inLanguage(*text, language));
        break;
    case summaryText:
        texts.push_back(inLanguage(checkingText, language));
        break;
    case hintText:
        texts.push_back(inLanguage(intactHint, language));
        texts.push_back(inLanguage(repairHint, language));
        break;
    case fileList:
        for (const Text* title : listColumnTitles)
            texts.push_back(inLanguage(*title, language));
        break;
    default:
        break;
    }
    return texts;
}
