// Reads `format.ini` into a ConfigStore.
//
// Each line is trimmed of blanks and then judged by its first character:
// "/" comment ("/*" opens a block comment closed by a line that is exactly
// "*/"), "$" text entry or text list head, "%" number entry or number list
// head, "&" and the byte 0xA7 comments, "#" line-break marker ("#CR=...") or
// comment, "{" group opening, "}" group closing, anything else an element of
// the open list. Lines the syntax does not cover are ignored silently. A line
// that ends in a carriage return loses it, so files saved on Windows load the
// same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/store.h"

namespace orvex {

// Loads the file at `path` into `store`, after the entries it already holds.
// A file that cannot be opened stores nothing and prints nothing. Returns
// whether the file could be opened.
bool loadConfig(ConfigStore& store, const std::string& path);

// Loads the contents of a configuration file given as text.
void loadConfigText(ConfigStore& store, std::string_view text);

// The value cleaner: `text` trimmed of blanks; then, when it both begins and
// ends with a double quote, without that one pair (a lone quote gives the
// empty text); then, when `marker` is not empty, with every occurrence of the
// marker replaced by a line feed.
std::string cleanValue(std::string_view marker, std::string_view text);

// A number read from the start of `text` the way formatted stream input reads
// a double in the classic locale: white space skipped, an optional sign,
// digits with an optional fraction and an optional exponent; the rest is
// ignored ("12abc" is 12, "1e3" is 1000, ".5" is 0.5). Nothing when the text
// does not begin with a number (or its value overflows a double).
std::optional<double> readNumber(std::string_view text);

}  // namespace orvex
