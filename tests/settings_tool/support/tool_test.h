// The fixture of the tests that drive the built settings tool: starts it in
// a fresh folder, lists its controls in creation order, and ends it in
// TearDown, also after a failed ASSERT. Windows only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_order.h"
#include "program_controls.h"
#include "program_driver.h"

class ToolTest : public ::testing::Test {
protected:
    void TearDown() override { endProgram(&program); }

    // Starts the tool with ini as its pixbridge.ini (none when null).
    void launch(const std::string* ini, int showCommand = SW_SHOWNORMAL)
    {
        ASSERT_TRUE(launchProgram(&program, ini, showCommand)) << "the program did not come up";
        controls = listChildControls(program.window);
        ASSERT_EQ(controls.size(), static_cast<size_t>(controlCount));
    }

    HWND control(ControlIndex index) const { return controls[index].handle; }

    DrivenProgram program = {};
    std::vector<ChildControl> controls;
};
