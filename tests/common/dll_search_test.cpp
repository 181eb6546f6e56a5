// A program that restricts its DLL search no longer loads a DLL that lies
// beside it by its bare name: only the system folder counts. Each case runs
// in a process of its own, so the restriction stays with its case.
#include "dll_search.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

const wchar_t probeName[] = L"beside_probe.dll";

TEST(DllSearch, ADllBesideTheProgramIsFoundUntilTheSearchIsRestricted)
{
    HMODULE before = LoadLibraryW(probeName);
    ASSERT_NE(before, nullptr) << "the probe is not beside the test, error " << GetLastError();
    FreeLibrary(before);

    loadDllsFromSystemFolderOnly();
    HMODULE after = LoadLibraryW(probeName);
    EXPECT_EQ(after, nullptr) << "a DLL beside the program was loaded";
    if (after != nullptr)
        FreeLibrary(after);
    // The system's own DLLs are still found.
    HMODULE system = LoadLibraryW(L"version.dll");
    EXPECT_NE(system, nullptr);
    if (system != nullptr)
        FreeLibrary(system);
}

}  // namespace
