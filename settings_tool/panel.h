// The control panel: 22 child controls of mainWindow, built in the current
// language and row order, and copied to and from WrapperSettings.
#pragma once

#include <windows.h>

#include "controls.h"
#include "panel_layout.h"

// Title of the current language; set by every build.
extern const char* titleText;

void buildControls();
void readControls();
void applySettings();
