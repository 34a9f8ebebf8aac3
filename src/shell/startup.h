#pragma once

namespace tolvane {

// Shows the splash, then the main window; returns the program's exit code.
int runProgram(int argc, char* argv[]);

} // namespace tolvane
