// The window's "Copy report": the plain-text report of the last check, in
// the window's language, put on the clipboard. Windows only.
#pragma once

// The status line says whether it worked: a copy leaves nothing else to see.
void copyReport();
