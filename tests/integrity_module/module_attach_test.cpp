// The integrity module in a host process: its message boxes as they are
// shown, the order of the protection pass and the verification, a file that
// reads shorter than measured, and the two refusals of attach (no watchdog
// thread, no stop event).
#include "installation_copy.h"
#include "host_session.h"
#include "install_manifest.h"
#include "test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {


// The first installation file, in the order of the check, whose bytes a
// text-mode read shortens (a CR LF pair or a Ctrl-Z), or "" for none.
std::string firstFileReadShorter(const std::string& folder)
{
    for (const ManifestEntry& entry : installManifest) {
        FILE* file = fopen((folder + "\\" + entry.fileName).c_str(), "rb");
        if (file == nullptr)
            return "";
        int previous = EOF;
        bool shortened = false;
        for (int byte = fgetc(file); byte != EOF && !shortened; byte = fgetc(file)) {
            shortened = byte == 0x1A || (previous == '\r' && byte == '\n');
            previous = byte;
        }
        fclose(file);
        if (shortened)
            return entry.fileName;
    }
    return "";
}

class Module : public InstallationCopy {
protected:
    HostRun load(const char* dll, const std::string& scenario, HostOptions options = HostOptions())
    {
        return runHost(folder, quoted(binFile(dll)) + " " + scenario, options);
    }
};

// Both boxes have no owner and show only an OK button and no icon; only the
// last one is task-modal, which disables the loading thread's own window
// while it is shown.
TEST_F(Module, BoxesHaveNoOwnerAndOnlyTheLastIsTaskModal)
{
    ASSERT_TRUE(flipByte(folder + "\\" + installManifest[3].fileName, 0));
    const HostRun run = load("Vordhaven.dll", "window");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0ul);
    EXPECT_EQ(run.report, std::vector<std::string>{"window 1"});
    ASSERT_EQ(run.boxes.size(), 2u);

    struct Expected {
        const char* caption;
        std::string text;
        int disabledHostWindows;
    };
    const Expected expected[] = {
        {"Warning: Corrupted File", installManifest[3].fileName, 0},
        {"Warning", finalText, 1},
    };
    ASSERT_EQ(run.looks.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(run.boxes[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(run.boxes[i].text, expected[i].text) << "box " << i;
        const BoxLook& look = run.looks[i];
        EXPECT_FALSE(look.owned) << "box " << i;
        EXPECT_EQ(look.buttons, "OK;") << "box " << i;
        EXPECT_FALSE(look.icon) << "box " << i;
        EXPECT_EQ(look.disabledHostWindows, expected[i].disabledHostWindows) << "box " << i;
    }
}

// The protection pass comes first: with a listed module in the process the
// game ends silently, even over a damaged installation.
TEST_F(Module, ProtectionPassRunsBeforeTheVerification)
{
    ASSERT_TRUE(flipByte(folder + "\\" + installManifest[0].fileName, 0));
    const HostRun run = load("vh_probe.dll", "preloaded " + quoted(binFile("tamper_probe.dll")));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0ul);
    EXPECT_TRUE(run.boxes.empty()) << "box: " << (run.boxes.empty() ? "" : run.boxes[0].caption);
    EXPECT_EQ(run.report, std::vector<std::string>{"probe 1"});
}

// The text-mode test build reads a file holding CR LF or Ctrl-Z shorter than
// the size it measured: that file gets the per-file box like a changed one.
TEST_F(Module, AFileReadShorterThanMeasuredGetsThePerFileBox)
{
    const std::string shortened = firstFileReadShorter(folder);
    if (shortened.empty())
        GTEST_SKIP() << "no file of this installation reads shorter in text mode";
    const HostRun run = load("vh_text_mode.dll", "load");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0ul);
    ASSERT_EQ(run.boxes.size(), 2u);
    EXPECT_EQ(run.boxes[0].caption, "Warning: Corrupted File");
    EXPECT_EQ(run.boxes[0].text, shortened);
    EXPECT_EQ(run.boxes[1].caption, "Warning");
    EXPECT_TRUE(run.report.empty());
}

// A watchdog that cannot start: the load succeeds without a thread, and the
// reference meant for the thread is not given back during the attach, so
// the module stays mapped after the host's FreeLibrary.
TEST_F(Module, AWatchdogThatCannotStartLeavesTheModuleLoadedAndMapped)
{
    const HostRun loaded = load("vh_no_thread.dll", "load");
    ASSERT_TRUE(loaded.ended);
    EXPECT_EQ(loaded.exitCode, hostExitCode);
    EXPECT_TRUE(loaded.boxes.empty());
    EXPECT_EQ(loaded.report, std::vector<std::string>{"loaded 1 error 0 threads 0 mutex 1"});

    const HostRun cycled = load("vh_no_thread.dll", "cycles 5");
    ASSERT_TRUE(cycled.ended);
    EXPECT_EQ(cycled.exitCode, hostExitCode);
    EXPECT_EQ(cycled.report, std::vector<std::string>{"cycles 5 failures 0 handles 0 threads 0 mapped 1"});
}

// After a refused attach the runtime's DLL start-up still runs the detach
// handling. Under a debugger, closing a handle that is no longer open raises
// an exception; the loader catches it and the load then fails with
// ERROR_INVALID_HANDLE (6) instead of the refusal's ERROR_DLL_INIT_FAILED
// (1114). That is how a detach closing the presence mark a second time shows.
TEST_F(Module, ARefusedAttachAndTheFollowingDetachCloseNothingTwice)
{
    HostOptions options;
    options.underDebugger = true;
    const HostRun run = load("vh_no_event_unprotected.dll", "load", options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, hostExitCode);
    EXPECT_TRUE(run.boxes.empty());
    ASSERT_EQ(run.report.size(), 1u);
    EXPECT_EQ(run.report[0], "loaded 0 error 1114 threads 0 mutex 0") << "1114: the attach refused the module";
}

}  // namespace
