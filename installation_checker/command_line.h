// The checker as scripts and launchers run it: the table, --json or
// --manifest on standard output, the result as exit status. Called from the
// console program's main and from the windowed program when it is given an
// option or redirected output.
#pragma once

int runCommandLine(int argc, char** argv);
