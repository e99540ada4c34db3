// What differs between the POSIX systems: one source file for each.
#pragma once

#include <string>

namespace orvex::platform {

// The full path of the running executable; empty when it cannot be told.
std::string executablePath();

// The program that opens a file with the desktop's choice of program.
std::string openerProgram();

}  // namespace orvex::platform
