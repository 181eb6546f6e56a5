// The report the checker's window copies to the clipboard, by its button
// and by Ctrl+C.
#include "checker_window_fixture.h"

#include "file_digest.h"
#include "install_manifest.h"
#include "manifest_index.h"
#include "program_controls.h"
#include "program_input.h"
#include "report_text.h"
#include "texts.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The copied report: the tool, Windows, the summary, the files that need
// attention with what to do, then one line per file with state, size, digest
// and expected digest, in the window's language.
TEST_F(CheckerWindow, CopiesTheReportInTheWindowsLanguage)
{
    start(Fault::missingAndChanged);
    if (HasFatalFailure())
        return;
    WIN32_FILE_ATTRIBUTE_DATA changed = {};
    ASSERT_TRUE(GetFileAttributesExA(path(changedName).c_str(), GetFileExInfoStandard, &changed));
    for (const LanguageTexts* texts : languages) {
        SCOPED_TRACE(texts->languageButton);
        useLanguage(*texts);
        if (HasFatalFailure())
            return;
        const std::string report = copiedReport();
        const Language language = texts == &german ? Language::german : Language::english;
        EXPECT_EQ(windowTextUtf8(control(progressText)), inLanguage(copiedText, language)) << "the status says it was copied";
        const std::string version = versionLine(language) + "\r\n";
        EXPECT_EQ(report.compare(0, version.size(), version), 0) << report;
        EXPECT_NE(report.find("\r\nWindows "), std::string::npos) << report;
        EXPECT_NE(report.find(std::string("\r\n") + texts->twoBadSummary + "\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find(texts->folderLine + std::string(program.folder) + "\r\n"), std::string::npos) << report;
        EXPECT_EQ(report.find('\n', 0) - 1, report.find('\r', 0)) << "lines end in CR LF";
        const size_t attention = report.find(std::string("\r\n") + missingName + ": " + texts->missing + ". "
                                             + texts->restoreGameFile + "\r\n");
        EXPECT_LT(attention, report.find(texts->folderLine)) << report;

        const std::vector<std::string> missing = reportLine(report, missingName);
        ASSERT_GE(missing.size(), 5u) << report;
        EXPECT_EQ(joined(missing, 1, missing.size() - 3), texts->missing);
        EXPECT_EQ(missing[missing.size() - 3], "-");
        EXPECT_EQ(missing[missing.size() - 2], "-");
        EXPECT_EQ(missing.back(), hexDigest(installManifest[manifestIndex(missingName)].expectedWords));

        const std::vector<std::string> differs = reportLine(report, changedName);
        ASSERT_GE(differs.size(), 5u) << report;
        EXPECT_EQ(joined(differs, 1, differs.size() - 3), texts->differs);
        EXPECT_EQ(differs[differs.size() - 3], std::to_string(changed.nFileSizeLow));
        EXPECT_EQ(differs[differs.size() - 2].size(), 32u);
        EXPECT_NE(differs[differs.size() - 2], differs.back());
        EXPECT_EQ(differs.back(), hexDigest(installManifest[manifestIndex(changedName)].expectedWords));

        const std::vector<std::string> intact = reportLine(report, "game.exe");
        ASSERT_GE(intact.size(), 5u) << report;
        EXPECT_EQ(joined(intact, 1, intact.size() - 3), texts->ok);
        EXPECT_EQ(intact[intact.size() - 2], intact.back());
    }
}

// Ctrl+C copies the report as a message box copies its text.
TEST_F(CheckerWindow, CtrlCCopiesTheReport)
{
    start(Fault::missingAndChanged);
    if (HasFatalFailure())
        return;
    useLanguage(english);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(clearClipboard());
    ASSERT_TRUE(focusControl(&program, control(fileList)));
    ASSERT_TRUE(typeChord(&program, VK_CONTROL, 'C'));
    // The clipboard is read once the status line says the report is on it:
    // opened by the test while the program copies, it would keep the program
    // out.
    EXPECT_TRUE(waitForText(control(progressText), inLanguage(copiedText, Language::english), 10000))
        << windowTextUtf8(control(progressText));
    const std::string report = clipboardText();
    EXPECT_FALSE(reportLine(report, missingName).empty()) << report;
    EXPECT_FALSE(reportLine(report, changedName).empty()) << report;
}

}  // namespace
