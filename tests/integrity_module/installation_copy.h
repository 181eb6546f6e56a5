// The fixture of tests that run the module over its installation: a fresh
// copy of the installation the module was built to accept, removed after the
// test whatever happened in it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host_session.h"
#include "test_folders.h"

class InstallationCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = newInstallationCopy();
        ASSERT_FALSE(folder.empty()) << "no copy of the installation could be made";
    }
    void TearDown() override { removeFolder(folder); }

    std::string folder;
};
