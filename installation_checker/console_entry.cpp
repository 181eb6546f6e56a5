// vordhaven-check.com (vordhaven-check on Linux): the console program.
#include "command_line.h"

int main(int argc, char** argv)
{
    return runCommandLine(argc, argv);
}
