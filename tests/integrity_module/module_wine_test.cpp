/*
 * Runs builds of the module inside a separate host process against a scratch copy of an
 * installation, and compares the exit code, message boxes, opened files and report lines that come
 * back. The verification tests damage the copy, start the host through load or runHost, and pass
 * the HostRun to expectVerificationEnd with an Expected built by intact, cannotOpen or differs.
 * Those three take the list of opened files from the manifest order, because verification stops at
 * the first file that fails. The other tests pick another build or scenario and compare the report
 * lines themselves.
 */
#include "installation_copy.h"
#include "host_session.h"
#include "install_manifest.h"
#include "manifest_index.h"
#include "test_files.h"

#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {


// Follows manifest order, which is also the order in which files are opened. The caller keeps
// count within installManifestSize, as the loop indexes the array directly.
std::vector<std::string> manifestNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(installManifest[i].fileName);
    return names;
}

// Returns void because ASSERT_NE needs it. A failed assert leaves this function, not the test that
// called it.
void appendByte(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr) << path;
    fputc(0, file);
    fclose(file);
}

// Grows the file past 4 GiB as a sparse file, by exactly 4 GiB, so that its
// size cut to 32 bits is still the accepted size. False when the disk cannot.
bool growBy4GiB(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    // Has to come before the size grows, so that the added range takes no disk space. A volume
    // that refuses the flag is left to the result of SetEndOfFile.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    // The constant is 2^32: a file of 100 bytes becomes 4294967396 bytes, whose low 32 bits are
    // again 100.
    size.QuadPart += 4294967296LL;
    // SetEndOfFile cuts or extends at the current file pointer, so the pointer has to move first.
    const bool grown = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return grown;
}

// What a verification run must show. Boxes and opened files are compared in order, so a right set
// in the wrong order fails too.
struct Expected {
    std::vector<ShownBox> boxes;
    std::vector<std::string> opened;
    unsigned long exitCode;
};

// Starts each entry with a line break, so the result can directly follow a label such as
// "opened:". A list holding one empty string still gives a line; " (none)" stands for an empty
// list.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text.empty() ? " (none)" : text;
}

// Compares a finished run with what was expected. Its fatal asserts return from here alone, so the
// calling test goes on to its own clean-up.
void expectVerificationEnd(const HostRun& run, const Expected& expected, const char* what)
{
    ASSERT_TRUE(run.ended) << what << ": the host did not end";
    // What the host saw tells an unexpected end apart: the load refused,
    // the files it opened, or a host that died on its own.
    const std::string seen = "\n  host report:" + joined(run.report) + "\n  opened:" + joined(run.opened);
    EXPECT_EQ(run.exitCode, expected.exitCode) << what << seen;
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(run.boxes.size(), expected.boxes.size()) << what << seen;
    for (size_t i = 0; i < run.boxes.size(); ++i) {
        EXPECT_EQ(run.boxes[i].caption, expected.boxes[i].caption) << what << ", box " << i;
        EXPECT_EQ(run.boxes[i].text, expected.boxes[i].text) << what << ", box " << i;
    }
    EXPECT_EQ(run.opened, expected.opened) << what;
    // The host writes its report after the load returns, so a process ended during verification
    // must leave none. The end must also follow the last box within 3 seconds.
    if (expected.exitCode == 0) {
        EXPECT_TRUE(run.report.empty()) << what << ": the load returned to the host";
        EXPECT_LT(run.msFromLastBoxToEnd, 3000ul) << what;
    }
}

// The load returns, so the host ends by itself with its own code after the whole manifest has been
// opened.
Expected intact()
{
    return {{}, manifestNames(installManifestSize), hostExitCode};
}

// A file that cannot be opened gets no box with its name. The failed attempt still counts as
// opened, hence the + 1: a file at index 0 gives a list of one name.
Expected cannotOpen(const char* name)
{
    return {{{"Warning", finalText}}, manifestNames(manifestIndex(name) + 1), 0};
}

// A file that opens but does not match is named in a box before the final one. Nothing after it is
// opened: a file at index 31 gives 32 names.
Expected differs(const char* name)
{
    return {{{"Warning: Corrupted File", name}, {"Warning", finalText}}, manifestNames(manifestIndex(name) + 1), 0};
}

// The copy in folder is both what the tests damage and where the host runs.
class Installation : public InstallationCopy {
protected:
    std::string file(const char* name) const { return folder + "\\" + name; }
    // The scenario goes on the command line unquoted, so it can carry its own arguments, as in
    // "cycles 150".
    HostRun load(const char* dll, const std::string& scenario = "load")
    {
        return runHost(folder, quoted(binFile(dll)) + " " + scenario);
    }
};

TEST_F(Installation, IntactLoadsSilentlyWithOneMoreThreadAndTheMutex)
{
    const HostRun run = load("vh_recording.dll");
    expectVerificationEnd(run, intact(), "intact");
    // Fatal, because report[0] does not exist in an empty report.
    ASSERT_EQ(run.report.size(), 1u);
    EXPECT_EQ(run.report[0], "loaded 1 error 0 threads 1 mutex 1");
}

// Checked field by field, since expectVerificationEnd would also compare the list of opened files.
TEST_F(Installation, ShippedBuildAcceptsTheInstallation)
{
    const HostRun run = load("Vordhaven.dll");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, hostExitCode);
    EXPECT_TRUE(run.boxes.empty());
    ASSERT_EQ(run.report.size(), 1u);
    EXPECT_EQ(run.report[0], "loaded 1 error 0 threads 1 mutex 1");
}

TEST_F(Installation, EachFailureShowsItsBoxesAndEndsTheProcess)
{
    // damage is a plain function pointer, so its lambdas capture nothing and get the folder as an
    // argument.
    struct Case {
        const char* what;
        void (*damage)(const std::string& folder);
        Expected expected;
    };
    const Case cases[] = {
        {"first file missing", [](const std::string& f) { DeleteFileA((f + "\\AntiCheat.dll").c_str()); },
            cannotOpen("AntiCheat.dll")},
        {"one byte changed", [](const std::string& f) { ASSERT_TRUE(flipByte(f + "\\D2client.dll", 60)); },
            differs("D2client.dll")},
        {"last file changed after 31 matches", [](const std::string& f) { ASSERT_TRUE(flipByte(f + "\\Vordhaven.exe", 0)); },
            differs("Vordhaven.exe")},
        {"file grown by one byte", [](const std::string& f) { appendByte(f + "\\D2client.dll"); },
            differs("D2client.dll")},
        {"file emptied",
            [](const std::string& f) {
                // Opening with "wb" cuts the file to zero length. It can still be opened, so it
                // must fail as different and not as missing.
                FILE* file = fopen((f + "\\D2client.dll").c_str(), "wb");
                fclose(file);
            },
            differs("D2client.dll")},
        {"folder in place of a file",
            [](const std::string& f) {
                // The file has to go first, as a folder cannot be created under a name in use.
                // Opening the folder as a file then fails, with the same outcome as a missing
                // file.
                DeleteFileA((f + "\\D2client.dll").c_str());
                CreateDirectoryA((f + "\\D2client.dll").c_str(), nullptr);
            },
            cannotOpen("D2client.dll")},
        {"text file with its line ends changed",
            [](const std::string& f) {
                // Binary mode keeps the runtime from writing CR LF, so the line ends in a bare LF.
                FILE* file = fopen((f + "\\patch.txt").c_str(), "wb");
                fputs("Vordhaven sample patch notes, line 0\n", file);
                fclose(file);
            },
            differs("patch.txt")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that one row's damage cannot make the next one fail at an
        // earlier file.
        const std::string copy = newInstallationCopy();
        ASSERT_FALSE(copy.empty()) << c.what;
        c.damage(copy);
        const HostRun run = runHost(copy, quoted(binFile("vh_recording.dll")) + " load");
        expectVerificationEnd(run, c.expected, c.what);
        removeFolder(copy);
    }
}

TEST_F(Installation, NameInAnotherCaseIsTheSameFile)
{
    // Goes through a temporary name, so that both steps are real renames even where names
    // differing in case count as the same.
    MoveFileA(file("D2client.dll").c_str(), file("D2CLIENT.tmp").c_str());
    MoveFileA(file("D2CLIENT.tmp").c_str(), file("D2CLIENT.DLL").c_str());
    expectVerificationEnd(load("vh_recording.dll"), intact(), "name in upper case");
}

// The leading bytes and the low 32 bits of the size stay as accepted, so the file differs just in
// its full size and in what follows the accepted length.
TEST_F(Installation, FileLongerThan4GiBDiffers)
{
    if (!growBy4GiB(file("patch_d2.mpq")))
        GTEST_SKIP() << "this disk cannot hold a sparse file past 4 GiB";
    expectVerificationEnd(load("vh_recording.dll"), differs("patch_d2.mpq"), "file past 4 GiB");
}

// The module's own path comes from binFile, so the DLL still loads while the installation files,
// looked up in the current folder, are missing.
TEST_F(Installation, WrongCurrentFolderFailsAtTheFirstFile)
{
    const std::string empty = newTempFolder("vh_");
    ASSERT_FALSE(empty.empty());
    const HostRun run = runHost(empty, quoted(binFile("vh_recording.dll")) + " load");
    expectVerificationEnd(run, cannotOpen("AntiCheat.dll"), "wrong folder");
    removeFolder(empty);
}

// Another process holding the module (and so the named mutex) changes
// nothing for a second load.
TEST_F(Installation, SecondProcessLoadsTheSameWithTheMutexPresent)
{
    // The process id keeps test programs running at the same time from releasing each other's
    // hosts.
    char eventName[64];
    snprintf(eventName, sizeof eventName, "vh_release_%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    // Manual reset: once set it stays set, so the host sees the release even if it starts waiting
    // later.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, eventName);
    // The suffix puts the report beside the copy, not inside it.
    const std::string firstReport = folder + ".first";
    HANDLE first = startHost(folder,
        quoted(firstReport) + " " + quoted(binFile("Vordhaven.dll")) + " load " + eventName);
    ASSERT_NE(first, nullptr);
    // Waits up to 600 * 50 ms = 30 s for the first host to report, which shows that it holds the
    // module.
    for (int i = 0; i < 600 && readLines(firstReport).empty(); ++i)
        Sleep(50);
    EXPECT_EQ(readLines(firstReport), std::vector<std::string>{"loaded 1 error 0 threads 1 mutex 1"});

    // Without a first host holding the module the second loads would prove nothing, so they are
    // skipped, but the release below still runs.
    if (!HasFailure()) {
        expectVerificationEnd(load("vh_recording.dll"), intact(), "second intact load");
        EXPECT_TRUE(flipByte(file("D2client.dll"), 3));
        expectVerificationEnd(load("vh_recording.dll"), differs("D2client.dll"), "second load, changed file");
    }

    SetEvent(release);
    EXPECT_TRUE(finishHost(first, 30000)) << "the first host did not end once released";
    CloseHandle(release);
    DeleteFileA(firstReport.c_str());
}

TEST_F(Installation, ThreadNotificationsDoNothing)
{
    const HostRun run = load("Vordhaven.dll", "notify");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, hostExitCode);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(run.report, std::vector<std::string>{"results TTT handles 0 threads 0 mutex 1"});
}

TEST_F(Installation, RefusedStopEventFailsTheLoadWithoutAThread)
{
    const HostRun run = load("vh_no_event.dll");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, hostExitCode);
    EXPECT_TRUE(run.boxes.empty());
    ASSERT_EQ(run.report.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test. The error number is left open.
    EXPECT_EQ(run.report[0].rfind("loaded 0 ", 0), 0u) << run.report[0];
    EXPECT_NE(run.report[0].find(" threads 0 "), std::string::npos) << run.report[0];
}

// The shipped build keeps itself mapped while its watchdog runs; the test
// build whose watchdog ends at once is really unloaded every time.
TEST_F(Installation, LoadUnloadCyclesLeakNothing)
{
    struct Case {
        const char* dll;
        const char* expected;
    };
    // The two reports differ in the last number: 1 when the module is still mapped after the
    // cycles, 0 when it has gone.
    const Case cases[] = {
        {"Vordhaven.dll", "cycles 150 failures 0 handles 0 threads 0 mapped 1"},
        {"vh_stopping.dll", "cycles 150 failures 0 handles 0 threads 0 mapped 0"},
    };
    for (const Case& c : cases) {
        const HostRun run = load(c.dll, "cycles 150");
        ASSERT_TRUE(run.ended) << c.dll;
        EXPECT_EQ(run.exitCode, hostExitCode) << c.dll;
        EXPECT_TRUE(run.boxes.empty()) << c.dll;
        EXPECT_EQ(run.report, std::vector<std::string>{c.expected}) << c.dll;
    }
}

TEST_F(Installation, ProcessExitWhileTheWatchdogWaitsIsClean)
{
    const HostRun run = load("Vordhaven.dll", "exit");
    ASSERT_TRUE(run.ended);
    // 7 differs from both the module's 0 and hostExitCode, so neither of those ends can pass for
    // this one.
    EXPECT_EQ(run.exitCode, 7ul);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(run.report, std::vector<std::string>{"loaded 1"});
}

// The protection test build lists tamper_probe.dll and passes every 300 ms.
TEST_F(Installation, ListedModuleEndsTheProcessWithinAPass)
{
    // This end comes after the load has returned, so unlike a failed verification it leaves report
    // lines, and it shows no box.
    const std::string tamper = "tamper " + quoted(binFile("tamper_probe.dll")) + " 300";
    const HostRun probed = runHost(folder, quoted(binFile("vh_probe.dll")) + " " + tamper);
    ASSERT_TRUE(probed.ended);
    EXPECT_EQ(probed.exitCode, 0ul);
    EXPECT_TRUE(probed.boxes.empty());
    ASSERT_GE(probed.report.size(), 3u);
    EXPECT_EQ(probed.report[0], "loaded 1");
    EXPECT_EQ(probed.report[1], "absent-ok");
    EXPECT_EQ(probed.report[2], "probe 1");
    EXPECT_NE(probed.report.back(), "survived");
    unsigned long waited = 0;
    // The limit on the value read here is 2 * 300 + 1500 = 2100 ms.
    sscanf(probed.report.back().c_str(), "waited %lu", &waited);
    // The next pass comes at most 300 ms after the load; the rest is slack
    // for a busy machine. Never ending would show as "survived" after 6 s.
    EXPECT_LT(waited, 2 * 300ul + 1500ul);
}

// The empty report shows that the process ended before the load returned, unlike the listed module
// above, where "loaded 1" comes first.
TEST_F(Installation, AttachedDebuggerEndsTheProcessAtLoad)
{
    HostOptions options;
    options.underDebugger = true;
    const HostRun run = runHost(folder, quoted(binFile("vh_probe.dll")) + " load", options);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0ul);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(run.report.empty());
}

}
