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

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "config/store.h"
#include "layout/joined_words.h"
#include "layout/layout_state.h"
#include "reader/block_styles.h"
#include "toolkit/console.h"

namespace orvex {

// What reading a document gave.
struct DocumentResult {
  bool opened = false;      // whether the document could be read at all
  std::string text;         // the formatted text of the whole document
  std::string outputName;   // the last "\output" argument; empty when none
  uint64_t outputLine = 0;  // the line of that command; 0 when none
};

// "opened, output <name>, N bytes" or "not opened", for test assertions.
std::string toString(const DocumentResult& result);

// Reads a document given as a stream with the styles of `store`, printing
// the progress lines ("Loading style ", "Output file : ", "Loading format
// block ") and every message as it goes. Lines ending in a carriage return
// lose it. A block still open at the end is closed there after "WARNING: The
// block <NAME> opened at line N is not closed; it ends with the document."
// (no pause), and set like any other. The style's
// tab text and the justification side are taken from and left in `layout`.
// `expectedSize`, the document's size when known, only sizes the result;
// `hint`, when not null, is told about large memory about to be filled.
// `options` tell where hyphenation dictionaries are looked for.
DocumentResult readDocumentStream(const ConfigStore& store, LayoutState& layout,
                                  Console& console, std::istream& document,
                                  std::size_t expectedSize = 0,
                                  LargeFillHint hint = nullptr,
                                  const ReadOptions& options = {});

// The same for the document at `path`. When it cannot be opened (a
// directory included) prints "ERROR: Cannot open <path> for reading.",
// pauses, and returns a result that is not opened.
DocumentResult readDocument(const ConfigStore& store, LayoutState& layout,
                            Console& console, const std::string& path,
                            LargeFillHint hint = nullptr,
                            const ReadOptions& options = {});

}  // namespace orvex
