// Verbatim blocks: lines copied as they are, each inside the block's wrapper
// texts, the whole between the block's in and out lines. A verbatim block
// ends at a command whose single argument is the block's escape text, so it
// can show "\end" and any other command as plain text.
#pragma once

#include <string>
#include <string_view>

#include "reader/block_format.h"
#include "toolkit/console.h"

namespace orvex {

// Whether the line (trimmed) closes the block: a command, parsed without the
// brace balance check, with exactly one argument equal to `format.escape`.
// The command's name does not matter. Prints only the parser's "too great"
// message, for a line with more than ten "{".
bool closesVerbBlock(std::string_view line, const VerbBlockFormat& format,
                     Console& console);

// Appends `left`, the untrimmed line, `right` and a line feed to `blockText`.
void gatherVerbLine(std::string& blockText, const VerbBlockFormat& format,
                    std::string_view rawLine);

// Sets `format.formattedText`: the non-empty in lines, `gathered` unchanged,
// the non-empty out lines; then, when `format.tab` is not empty, every tab
// character of the result replaced by it.
void formatVerbBlock(VerbBlockFormat& format, std::string_view gathered);

}  // namespace orvex
