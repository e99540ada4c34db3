// Checking a document instead of converting it: `orvex --check FILE` reads
// it as a conversion would, the output file's checks included, writes
// nothing, never pauses, and lists every error and warning in the form
// compilers use ("FILE:LINE: error: ..."), so that editors can jump to the
// line that caused it.
//
// The reading is handed in, so that every kind of source (the document
// markup today) is checked the same way: whatever reads it gives a
// DocumentResult and reports its messages through ReadOptions::checked.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "config/store.h"
#include "layout/layout_state.h"
#include "reader/block_styles.h"
#include "reader/document.h"
#include "toolkit/console.h"
#include "toolkit/message.h"

namespace orvex {

// Reads the source at the path with the styles of the store, as
// readDocument does; what it prints to the console outright (it cannot be
// opened) is taken as messages tied to no line.
using SourceReader = std::function<DocumentResult(
    const ConfigStore&, LayoutState&, Console&, const std::string&, const ReadOptions&)>;

// `message` about `file` in the compiler form, with its line feed:
// "FILE:LINE: error: TEXT" or "FILE:LINE: warning: TEXT", TEXT being the
// message without its "ERROR: " or "WARNING: " and its last line feed (any
// other line feed in it becomes a blank); "FILE: error: TEXT" when the
// message is about no line (0). Empty for a NOTE.
std::string checkLine(const std::string& file, const Message& message);

// Reads `path` with `read` and the store's styles, the options' planners
// ignored (every block is laid out in turn), then checks the output name
// the source gives as writing it would (a name that leads out of the
// folder, the source itself, a folder) without writing anything. Prints
// checkLine of every message to `errors` in the order of the source, the
// output name's after the rest. Returns 1 when one of them was an error,
// else 0.
int checkSource(const std::string& path, const ConfigStore& store, LayoutState& layout,
                const ReadOptions& options, std::ostream& errors,
                const SourceReader& read);

}  // namespace orvex
