// Test build seam: opens installation files in text mode, where the runtime
// turns CR LF into LF and ends the file at a Ctrl-Z byte. A file holding
// either then ends, as the module reads it, before the size measured from it.
#include "install_file.h"

#include <share.h>

FILE* openInstallFile(const char* fileName)
{
    return _fsopen(fileName, "rt", _SH_DENYNO);
}
