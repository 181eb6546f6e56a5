// Checks on the named mutex itself. They run alone: any other test's host
// holding the module would hold the same mutex.
#include "installation_copy.h"
#include "host_session.h"
#include "presence_mutex.h"
#include "test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The folder goes in TearDown, also when an ASSERT ended the case early.
class PresenceMutex : public InstallationCopy {
protected:
};

TEST_F(PresenceMutex, ExistsExactlyWhileAProcessHoldsTheModule)
{
    EXPECT_FALSE(mutexPresent());

    char eventName[64];
    snprintf(eventName, sizeof eventName, "vh_hold_%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, eventName);
    const std::string report = folder + ".holder";
    HANDLE holder = startHost(folder, quoted(report) + " " + quoted(binFile("Vordhaven.dll")) + " load " + eventName);
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < 600 && readLines(report).empty(); ++i)
        Sleep(50);
    EXPECT_EQ(readLines(report), std::vector<std::string>{"loaded 1 error 0 threads 1 mutex 1"});
    EXPECT_TRUE(mutexPresent());

    SetEvent(release);
    EXPECT_TRUE(finishHost(holder, 30000)) << "the holding host did not end once released";
    CloseHandle(release);
    EXPECT_FALSE(mutexPresent());
    DeleteFileA(report.c_str());
}

// A refused load takes its presence mark with it.
TEST_F(PresenceMutex, RefusedLoadLeavesNoMutex)
{
    const HostRun run = runHost(folder, quoted(binFile("vh_no_event.dll")) + " load");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.report, std::vector<std::string>{"loaded 0 error 1114 threads 0 mutex 0"});
}

}
