// Records the calls the window procedure makes into the panel and the writer.
#pragma once

#include <string>

// One word per call, in call order: "read ", "build ", "apply ", "save ".
extern std::string panelCalls;
