/*
 * Passes the command line to runProgram and returns its result.
 */
#include "app/startup.h"

int main(int argc, char* argv[])
{
    return tolvane::runProgram(argc, argv);
}
