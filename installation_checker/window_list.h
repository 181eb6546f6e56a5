// The window's list of the files: those that need attention first, each
// with its state and what to do, then the intact ones. Windows only.
#pragma once

// Fills the list from the last check's results in the window's language;
// empties it while there are none.
void fillList();
