// What the fuzz targets share: a console that never waits, a fixed
// format.ini, and the limit that keeps fuzzed widths to a sensible size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "config/store.h"
#include "toolkit/console.h"

namespace orvex::fuzz {

// A console that captures everything: a fuzz run never waits for a key and
// never sets a colour.
struct QuietConsole {
  std::ostringstream stream;
  Console console{stream};
};

// A style with every kind of block, margins, lists and repeat commands,
// and both fills with and without hyphenation.
inline constexpr const char* FORMAT_INI =
    "$ version = 1\n% terminate = 1\n% popup = 0\n"
    "{ DEFAULT\n$ tab = \"    \"\n"
    "{ header_in\n$ type = text\n% width = 30\n$ align = center\n"
    "$ left = \"| \"\n$ right = \" |\"\n$() in = +\\rep{-}+\n$() out = +\\rep{=}+\n}\n"
    "{ body\n$ type = text\n% width = 30\n$ align = just\n$() leftin = \"   \"\n"
    "$() rightin = \"\"\n$ right = \"   \"\n$() leftout = \"<\"\n\">\"\n}\n"
    "{ right\n$ type = text\n% width = 20\n$ align = right\n}\n"
    "{ narrow\n$ type = text\n% width = 3\n$ left = \"....\"\n}\n"
    "{ code\n$ type = verb\n$ escape = code\n$ left = \"> \"\n$ right = \" <\"\n"
    "$ tab = \"  \"\n% width = 10\n$() in = \\rep{~}\n}\n"
    "{ items\n$ type = list\n% width = 25\n$ left = \"    \"\n$() leftin = \"  - \"\n}\n"
    "{ even\n$ type = text\n% width = 24\n$ align = just\n$ fill = \"optimal\"\n"
    "$ hyphenate = \"en_US\"\n$() leftin = \"* \"\n$() leftout = \"<\"\n\"<<\"\n}\n"
    "{ ragged\n$ type = list\n% width = 9\n$ fill = \"optimal\"\n$ left = \"  \"\n}\n"
    "{ plain\n$ type = text\n% width = 20\n$ align = just\n$ fill = \"optimal\"\n"
    "$ hyphenate = \"en_US\"\n}\n"
    "{ broken\n$ type = text\n% width = 11\n$ align = right\n$ hyphenate = \"en_US\"\n}\n"
    "}\n"
    "{ OTHER\n$ tab = \"\"\n{ body\n$ type = text\n% width = 12\n$ align = "
    "center\n}\n}\n";

// Widths beyond this make lines of that many characters: a fuzzed
// format.ini that asks for them is not run, as it would only measure memory.
inline constexpr double MAX_WIDTH = 4096;

// Whether every number the store holds is a sensible width.
inline bool sensibleNumbers(const ConfigStore& store) {
  for (const ConfigEntry& entry : store.entries()) {
    if (entry.isNumber && !(entry.number > -MAX_WIDTH && entry.number < MAX_WIDTH)) {
      return false;
    }
  }
  return true;
}

}  // namespace orvex::fuzz
