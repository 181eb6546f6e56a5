/*
 * Opens through _fsopen, whose share flag lets others read and write the file meanwhile.
 */
#include "install_file.h"

#include <share.h>

FILE* openInstallFile(const char* fileName)
{
    return _fsopen(fileName, "rb", _SH_DENYNO);
}
