/*
 * Stands in for the panel and the writer: each function only appends its word to panelCalls, so a
 * test can compare the calls and their order as one string.
 */
#include "panel_calls_stand_in.h"

#include "panel.h"
#include "settings.h"
#include "settings_writer.h"

std::string panelCalls;

void readControls()
{
    panelCalls += "read ";
}

void buildControls()
{
    panelCalls += "build ";
}

void applySettings()
{
    panelCalls += "apply ";
}

void saveSettings()
{
    panelCalls += "save ";
}
