// How vordhaven-check reads its command line and how it was started.
#include "arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Only a start as from Explorer (a console of its own, no arguments) gives
// the window; prompts, scripts and launchers keep the table.
TEST(ConsoleStart, HandsOverOnlyWhenDoubleClickedWithTheWindowBeside)
{
    // The start holds, in this order, the number of arguments, whether the console is the
    // program's own, and whether the window program lies beside it.
    struct Case {
        const char* name;
        ConsoleStart start;
        bool handsOver;
    };
    // Each refused row breaks at least one of the three conditions; a dropped folder counts as an
    // argument and so keeps the table.
    const Case cases[] = {
        {"double-clicked", {0, true, true}, true},
        {"double-clicked, no window beside", {0, true, false}, false},
        {"a folder dropped on it", {1, true, true}, false},
        {"typed at a prompt", {0, false, true}, false},
        {"a script's option", {1, false, true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handsOverToWindow(c.start), c.handsOver) << c.name;
}

TEST(ShellQuote, TheTrailingQuoteOfAPowerShellPathBecomesItsBackslash)
{
    // In a quoted path that ends in a backslash, the backslash escapes the closing quote, so the
    // argument arrives with a quote at its end. A lone quote has no path before it and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files (x86)\\Game\"", "C:\\Program Files (x86)\\Game\\"},
        {"D:\"", "D:\\"},
        {"C:\\Game", "C:\\Game"},
        {"C:\\Game\\", "C:\\Game\\"},
        {"\"", "\""},
        {"--json", "--json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutShellQuote(c.first), c.second) << c.first;
}

TEST(ParseArguments, AcceptsOneFormAndOneFolder)
{
    struct Case {
        std::vector<const char*> arguments;
        bool valid;
        OutputForm form;
        const char* folder;
        bool help;
    };
    // Without arguments the form is the table and the folder is the current one. A single "-" is
    // taken as a folder, and a second form is refused even when it repeats the first.
    const Case cases[] = {
        {{}, true, OutputForm::table, ".", false},
        {{"C:\\Games\\Vordhaven"}, true, OutputForm::table, "C:\\Games\\Vordhaven", false},
        {{"--json", "game"}, true, OutputForm::json, "game", false},
        {{"game", "--manifest"}, true, OutputForm::manifest, "game", false},
        {{"-"}, true, OutputForm::table, "-", false},
        {{"--help"}, true, OutputForm::table, ".", true},
        {{"--json", "--manifest"}, false, OutputForm::table, "", false},
        {{"--json", "--json"}, false, OutputForm::table, "", false},
        {{"one", "two"}, false, OutputForm::table, "", false},
        {{"--jsn"}, false, OutputForm::table, "", false},
        {{"--output"}, false, OutputForm::table, "", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that nothing set by the case before can make this one pass.
        Options options;
        std::string error;
        const bool valid = parseArguments(std::vector<std::string>(c.arguments.begin(), c.arguments.end()), options, error);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(valid, c.valid);
        // A refused command line is judged only by its error text; the form, folder and help
        // columns of those rows are not compared.
        if (valid) {
            EXPECT_EQ(options.form, c.form);
            EXPECT_EQ(options.folder, c.folder);
            EXPECT_EQ(options.help, c.help);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}
