// Markdown files in a run: `orvex FILE.md` (or .markdown, in any case)
// converts it into FILE.txt beside it as a document would be converted, and
// `orvex --markdown STYLE` sets standard input onto standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/store.h"
#include "driver/run.h"
#include "layout/layout_state.h"
#include "reader/block_styles.h"
#include "reader/document.h"
#include "toolkit/console.h"

namespace orvex {

// Whether `path` names a Markdown file: its name ends in ".md" or
// ".markdown", in any case.
bool isMarkdownPath(std::string_view path);

// The output name of a Markdown file: its file name with the extension
// replaced by ".txt" ("docs/README.md" gives "README.txt").
std::string markdownOutputName(std::string_view path);

// What reading a Markdown file gave: the document it stands for (opened
// when the file could be read; its output name markdownOutputName() of the
// path even when setting it failed) and whether it was set.
struct MarkdownFile {
  DocumentResult document;
  bool set = false;
};

// Reads the Markdown file at `path` with the style markdownStyle() names, as
// readDocument() reads a document: the transcript of the document it stands
// for ("Loading style ", "Output file : ", "Loading format block " lines)
// and its messages on `console`, or through options.checked when checking.
// When the file cannot be read: "ERROR: Cannot open <path> for reading."
// and a pause, `opened` false.
MarkdownFile readMarkdownFile(const ConfigStore& store, LayoutState& layout,
                              Console& console, const std::string& path,
                              const ReadOptions& options);

// --markdown STYLE: the whole input stream set with STYLE onto the output
// stream, messages on the error stream, without pauses, progress lines or
// trailer. Exit status 2 for a wrong use ("ERROR: --markdown expects one
// argument, STYLE: a style of format.ini"), 1 for an unknown style or a
// missing block, else 0. `styleFile` is the format.ini in use (may be empty).
int markdownFilter(const std::vector<std::string>& args, RunEnvironment& env,
                   const std::string& styleFile, const ReadOptions& options);

}  // namespace orvex
