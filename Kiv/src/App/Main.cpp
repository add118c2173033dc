/*
 * Hands the arguments to RunKiv, whose result is the exit code.
 */
#include "Kiv/src/App/KivEntry.h"

int main(int argc, char** argv) { return RunKiv(argc, argv); }
