#include "shell/startup.h"

#include <QtGlobal>

int main(int argc, char* argv[])
{
    // The pictures are compiled into the static window library; a static
    // library's resource initialiser is only linked in when referenced.
    Q_INIT_RESOURCE(tolvane);
    return tolvane::runProgram(argc, argv);
}
