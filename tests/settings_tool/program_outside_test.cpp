// The built settings tool seen from outside: close requests from the system.
#include <gtest/gtest.h>

#include "program_driver.h"

#include <cstdio>
#include <cstring>

namespace {

const int controlCount = 22;

class OutsideTest : public ::testing::Test {
protected:
    void TearDown() override { endProgram(&program); }

    void launch(const std::string* ini)
    {
        ASSERT_TRUE(launchProgram(&program, ini)) << "the program did not come up";
        ASSERT_EQ(listChildControls(program.window).size(), static_cast<size_t>(controlCount));
    }

    DrivenProgram program = {};
};

// "End task" posts WM_CLOSE; the taskbar's "Close window" posts SC_CLOSE,
// whose default handling sends WM_CLOSE. Either ends the program like the
// quit button: exit code 0, the settings file untouched.
TEST_F(OutsideTest, CloseRequestsEndTheProgramWithZeroAndWriteNothing)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool withFile;
    };
    const Case cases[] = {
        {"WM_CLOSE without a settings file", WM_CLOSE, 0, false},
        {"WM_CLOSE with a settings file", WM_CLOSE, 0, true},
        {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, true},
    };
    const std::string ini = "MEM:064\r\nWINDOWED:1\r\n";
    for (const Case& c : cases) {
        launch(c.withFile ? &ini : nullptr);
        ASSERT_TRUE(PostMessageA(program.window, c.message, c.wParam, 0)) << c.what;
        DWORD exitCode = 1234;
        EXPECT_TRUE(waitForExit(&program, 10000, &exitCode)) << c.what << ": still running";
        EXPECT_EQ(exitCode, 0u) << c.what;
        std::string bytes;
        if (c.withFile) {
            EXPECT_TRUE(readProgramFile(&program, "pixbridge.ini", &bytes)) << c.what;
            EXPECT_EQ(bytes, ini) << c.what;
        } else {
            EXPECT_FALSE(readProgramFile(&program, "pixbridge.ini", &bytes)) << c.what << ": a file was written";
        }
        endProgram(&program);
    }
}

}  // namespace
