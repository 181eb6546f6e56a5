#include "verification.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The files of the installation, in the order they must be verified.
const char* const verificationOrder[installManifestSize] = {
    "AntiCheat.dll", "binkw32.dll", "Bnclient.dll", "BNUpdate.exe", "D2client.dll", "D2CMP.dll",
    "D2common.dll", "D2customtbl.dll", "D2DDraw.dll", "D2Direct3D.dll", "D2extra.dll", "D2game.dll",
    "D2Gdi.dll", "D2gfx.dll", "D2Glide.dll", "D2lang.dll", "D2Launch.dll", "D2MCPClient.dll",
    "D2Multi.dll", "D2net.dll", "D2sound.dll", "D2win.dll", "Fog.dll", "ijl11.dll",
    "PlugY.dll", "SmackW32.dll", "Storm.dll", "patch.txt", "patch_d2.mpq", "game.exe",
    "Vordhaven.mpq", "Vordhaven.exe",
};

// The generated manifest names the files in order, and its words are the
// digests of the installation the build accepted (taken by the build
// system's own MD5), as the module computes them.
TEST(InstallManifest, HoldsTheDigestsOfTheAcceptedInstallationInOrder)
{
    fillMd5Constants();
    for (int i = 0; i < installManifestSize; ++i) {
        const ManifestEntry& entry = installManifest[i];
        EXPECT_STREQ(entry.fileName, verificationOrder[i]);

        const std::string path = std::string(ACCEPTED_INSTALLATION) + "/" + entry.fileName;
        FILE* stream = fopen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr) << path;
        fseek(stream, 0, SEEK_END);
        const long size = ftell(stream);
        rewind(stream);
        uint32_t words[4] = {};
        EXPECT_TRUE(digestStream(stream, static_cast<uint32_t>(size), words));
        fclose(stream);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(words[k], entry.expectedWords[k]) << entry.fileName << " word " << k;
    }
}

}
