// The manifest the build generated from the installation the programs are to
// accept, looked up the way tests need it.
#pragma once

#include "install_manifest.h"

#include <cstring>
#include <string>

// The place of name in the manifest, -1 when it is not there.
inline int manifestIndex(const std::string& name)
{
    for (int i = 0; i < installManifestSize; ++i) {
        if (name == installManifest[i].fileName)
            return i;
    }
    return -1;
}
