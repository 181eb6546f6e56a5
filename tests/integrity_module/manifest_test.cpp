#include "accepted_installation.h"
#include "file_digest.h"
#include "install_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

char streamBuffer[digestBufferSize];

// The names in the list of the installation files that the build generated
// the manifest from, in the order they must be verified: each line is a
// file's name and its role.
std::vector<std::string> listedNames()
{
    std::vector<std::string> names;
    std::ifstream list(installFileList);
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name)
            names.push_back(name);
    }
    return names;
}

// The generated manifest names the files in order, and its words are the
// digests of the installation the build accepted (taken by the build
// system's own MD5), as the module computes them.
TEST(InstallManifest, HoldsTheDigestsOfTheAcceptedInstallationInOrder)
{
    const std::vector<std::string> names = listedNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(installManifestSize));
    fillMd5Constants();
    for (int i = 0; i < installManifestSize; ++i) {
        const ManifestEntry& entry = installManifest[i];
        EXPECT_EQ(entry.fileName, names[i]);

        const std::string path = std::string(acceptedInstallation) + "/" + entry.fileName;
        FILE* stream = fopen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr) << path;
        const FileDigest file = digestOpenFile(stream, streamBuffer);
        fclose(stream);
        EXPECT_EQ(static_cast<int>(file.outcome), static_cast<int>(FileDigestOutcome::digest)) << entry.fileName;
        EXPECT_EQ(hexDigest(file.words), hexDigest(entry.expectedWords)) << entry.fileName;
    }
}

}
