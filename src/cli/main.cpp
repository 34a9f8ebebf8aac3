/*
 * Hands the arguments, without the program's name, to runCli and turns a standard exception into
 * status 1.
 */
#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    try {
        return tolvane::runCli(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "tolvane-cli: " << e.what() << '\n';
        return 1;
    }
}
