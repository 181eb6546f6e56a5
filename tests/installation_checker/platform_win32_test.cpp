// The checker's Windows platform layer, in its own process.
#include <gtest/gtest.h>

#include "platform.h"
#include "wide_text.h"

#include <string>

// A folder picked in the window may lie deeper than MAX_PATH characters; its
// files open only in the long form.
TEST(LongPathForm, TakesPathsFromMaxPathOnInTheLongForm)
{
    const std::string deep = "C:\\Spiele\\" + std::string(260, 'x');
    const struct {
        std::string path;
        std::wstring opened;
    } cases[] = {
        {"C:\\Spiele\\game.exe", L"C:\\Spiele\\game.exe"},
        {deep, L"\\\\?\\" + wideFromUtf8(deep)},
        {"C:/Spiele/" + std::string(260, 'x'), L"\\\\?\\" + wideFromUtf8(deep)},
        {"\\\\server\\share\\" + std::string(260, 'x'), L"\\\\?\\UNC\\server\\share\\" + std::wstring(260, L'x')},
        {"\\\\?\\" + deep, L"\\\\?\\" + wideFromUtf8(deep)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(longPathForm(c.path), c.opened) << c.path.substr(0, 30);
}
