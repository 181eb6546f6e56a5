#include "settings.h"

void saveSettings()
{
}
