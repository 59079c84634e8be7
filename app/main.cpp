// Quendarill: linear static analysis of structures by finite elements.
// Documents named on the command line open as by File > Open; there are no options.
#include "app/StartUp.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
