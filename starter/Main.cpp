/*
 * Hands the command line to RunStarter and returns its exit code.
 */
#include "starter/StarterEntry.h"

int main(int argc, char** argv) {
    return starter::RunStarter(argc, argv);
}
