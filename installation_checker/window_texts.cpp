/*
 * Writes the window's texts from the shared state: the language, the folder and the last check's
 * results. Each text is looked up in windowLanguage at the moment it is shown, so a change of
 * language is a new value followed by showTexts, which ends by refilling the list. ownTexts gives
 * the same texts for a language passed in, without touching a control, and shares the button table
 * and readingLine with the display.
 */
#include "window_texts.h"

#include "advice.h"
#include "platform.h"
#include "wide_text.h"
#include "window_list.h"
#include "window_state.h"

#include <commctrl.h>

namespace {

// The text is held by reference, so it has to outlive the table.
struct ButtonText {
    WindowControl control;
    const Text& text;
};

// Both showTexts and ownTexts go through this table, so a button added here is shown and also
// reported to the tests.
const ButtonText buttonTexts[] = {
    {chooseButton, chooseFolderButton}, {copyButton, copyReportButton}, {recheckButton, checkAgainButton},
    {languageButton, otherLanguageButton}, {closeButton, closeWindowButton},
};

// The files whose copies in the VirtualStore need attention, and how many.
std::string namesWithCopies(int* count)
{
    std::string names;
    *count = 0;
    for (int i = 0; i < installManifestSize; ++i) {
        if (copyNeedsAttention(shownResults[i])) {
            // The separator goes before each name but the first: two names give "a, b", none an
            // empty string.
            names += (names.empty() ? "" : ", ") + std::string(installManifest[i].fileName);
            ++*count;
        }
    }
    return names;
}

}  // namespace

// Indexed by ListColumn, so the order must be that of the enum.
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
    return germanUserInterface() ? Language::german : Language::english;
}

std::string readingLine(int index, Language language)
{
    return inLanguage(readingBefore, language) + std::string(installManifest[index].fileName) +
           inLanguage(readingAfter, language);
}

void showReadingLine()
{
    // At -1 the line keeps what it shows.
    if (readingIndex >= 0)
        setText(progressText, wideFromUtf8(readingLine(readingIndex, windowLanguage)));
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
        // A copy that is not const, because pszText takes a writable pointer. The mask names the
        // text alone, so the column keeps its width.
        std::wstring title = pick(*listColumnTitles[column]);
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT;
        header.pszText = &title[0];
        SendMessageW(windowControls[fileList], LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
    // A running check comes before earlier results. With neither, the status, summary and hint
    // lines stay as they are.
    if (checkRunning) {
        setText(summaryText, pick(checkingText));
        setText(hintText, L"");
        showReadingLine();
    } else if (haveResults) {
        const CheckSummary summary = summarize(shownResults);
        // This also replaces the message copyReport left, for instance when the language is
        // switched after a copy.
        setText(progressText, pick(doneText));
        setText(summaryText, wideFromUtf8(summarySentence(summary, windowLanguage)));
        int copied = 0;
        const std::string copiedNames = namesWithCopies(&copied);
        // The first case that holds decides the hint. Copies come first, so they are named even
        // when every file counts as ok; the advice to repair is left for when nothing else fits.
        if (copied > 0)
            setText(hintText, wideFromUtf8(virtualStoreHint(copiedNames, copied, windowLanguage)));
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
    // The columns need no new measuring: their widths already allow for both languages.
    showTexts();
}

std::vector<std::string> ownTexts(WindowControl control, Language language)
{
    std::vector<std::string> texts;
    for (const ButtonText& button : buttonTexts) {
        if (button.control == control)
            texts.push_back(inLanguage(button.text, language));
    }
    // Buttons already have their text from the table and fall to the default. The folder field and
    // the progress bar get an empty list.
    switch (control) {
    case folderLabel:
        texts.push_back(inLanguage(gameFolderLabel, language));
        break;
    case progressText:
        // Each file's name makes a line of its own length, so all of them are given, not just the
        // one being read.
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
