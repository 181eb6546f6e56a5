// The settings tool's own version, which its title and its version resource
// show; the release of the tools it ships in is the product version. The
// build reads these lines for the version resource.
#pragma once

#define TOOL_VERSION_NUMBERS 1,3,0,4
#define TOOL_VERSION_NAME "1.3c"
#define TOOL_VERSION_STAGE "beta4"
