// Installation verification: the checks that end the game on a modified
// installation. Free of <windows.h> so that it is tested natively.
#pragma once

#include "install_manifest.h"
#include "md5.h"

#include <cstdint>

bool verifyFileDigest(const char* fileName, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
bool verifyInstallation();
