/*
 * Passes the command line to RunProgram, whose result becomes the exit status.
 */
#include "resources.h"

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, moireProgram); }
