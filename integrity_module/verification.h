// Installation verification: the checks that end the game on a modified
// installation. They show message boxes and end the process, so they are
// tested under Wine, in a host process that loads the module.
#pragma once

#include <cstdint>

bool verifyFileDigest(const char* fileName, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
bool verifyInstallation();
