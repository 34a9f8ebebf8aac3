#pragma once

namespace tolvane {

// Registers the pictures compiled into the UI library. The library is static,
// so its resources must be registered by hand before the first window shows.
void initResources();

// Shows the splash, then the main window; returns the program's exit code.
int runProgram(int argc, char* argv[]);

} // namespace tolvane
