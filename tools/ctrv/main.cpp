// CTRV: the suite's command-line tool.
#include <iostream>

#include "tools/ctrv/command_table.h"

int main(int argc, char** argv) {
    const ctrv::Arguments arguments(argv + 1, argv + argc);
    return ctrv::runCtrv(arguments, std::cout, std::cerr);
}
