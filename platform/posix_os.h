// What differs between the POSIX systems: one source file for each.
#pragma once

#include <termios.h>

#include <string>

namespace orvex::platform {

// The full path of the running executable; empty when it cannot be told.
std::string executablePath();

// The program that opens a file with the desktop's choice of program.
std::string openerProgram();

// Notes the terminal settings a pause is about to change, which an
// interrupt puts back (nullptr forgets them: they were put back).
void rememberTerminalSettings(const termios* saved);

}  // namespace orvex::platform
