// Builds the text of the program's Help window from the help document, as
// part of the build, so that the window and the document never differ:
//   tolvane_make_help <Help.doc> <output.cpp>
// writes a C++ source that defines tolvane::builtInHelpHtml().
#include "core/help_text.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

int makeHelp(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tolvane_make_help <Help.doc> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto help = tolvane::helpFromRtf(rtf);
    if (!help) {
        std::cerr << argv[1] << ": " << help.error().message << "\n";
        return 1;
    }
    // Every byte as an octal escape outside plain ASCII, so that no text of
    // the document can end the literal or form a trigraph.
    std::ostringstream source;
    source << "// Made by tolvane_make_help from the help document; do not edit.\n"
              "#include \"app/help_window.h\"\n\n"
              "namespace tolvane {\n\n"
              "const char* builtInHelpHtml()\n{\n    return\n        \"";
    int column = 0;
    for (const char c : help->html) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            source << "\\n\"\n        \"";
            column = 0;
            continue;
        }
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\' || c == '?') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            source << escaped;
        } else {
            source << c;
        }
        if (++column > 90) {
            source << "\"\n        \"";
            column = 0;
        }
    }
    source << "\";\n}\n\n} // namespace tolvane\n";

    // Written whole to a temporary name, then renamed, so that an interrupted
    // build never leaves half a source.
    const std::string target = argv[2];
    const std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << source.str();
        if (!out.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << target << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return makeHelp(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "tolvane_make_help: " << error.what() << "\n";
    }
    return 1;
}
