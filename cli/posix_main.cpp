// vexal-cli: renames files from the command line with the Vexal rename core.
#include <cstdio>

#include "cli/commands.h"

int main(int argc, char* argv[]) { return RunVexalCli(argc, argv, stdout, stderr); }
