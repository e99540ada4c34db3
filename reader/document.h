// The document reader: turns a source document into the formatted text of
// the whole document.
//
// Between blocks every line must be empty, a comment ("//"), or a structure
// command: "\style{S}" selects a style, "\output{name}" names the output
// file, "\line" adds an empty line, and any other command opens a block whose
// settings come from the group of that name in the style. A block's `type`
// says how it is read: "text" (filled up to "\end"), "list" (one paragraph
// per line, up to "\end") or "verb" (copied up to its escape command).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "config/store.h"
#include "layout/paragraph.h"
#include "reader/block_format.h"
#include "toolkit/console.h"

namespace orvex {

enum ReaderState : int32_t {
  WAIT_STRUCT_CMD = 0,  // between blocks
  TEXT_BLOCK = 1,
  VERB_BLOCK = 2,
  LIST_BLOCK = 3,
};

// Everything one run carries from its start to its end. A run creates one
// and hands it to the reader, so two runs in one process share nothing.
struct RunState {
  ConfigStore store;  // the loaded format.ini, with its current group
  ReaderState readerState = WAIT_STRUCT_CMD;
  LayoutState layout;      // the style's tab text and the justification side
  std::string outputName;  // set by "\output"
  TextBlockFormat textFormat;  // the open text or list block's settings
  VerbBlockFormat verbFormat;  // the open verbatim block's settings
};

// Reads the document at `path` and returns its formatted text, printing the
// progress lines ("Loading style ", "Output file : ", "Loading format block ")
// and every message as it goes. When the document cannot be opened (a
// directory included) prints "ERROR: Cannot open <path> for reading.", pauses
// and returns "ERROR", leaving `outputName` as it was.
std::string readDocument(RunState& run, Console& console,
                         const std::string& path);

// The same for a document given as a stream; lines ending in a carriage
// return lose it. A block still open at the end is dropped silently.
// `expectedSize`, the document's size when known, only sizes the result.
std::string readDocumentStream(RunState& run, Console& console,
                               std::istream& document,
                               std::size_t expectedSize = 0);

}  // namespace orvex
