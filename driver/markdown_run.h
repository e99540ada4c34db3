// Markdown files in a run: `orvex FILE.md` (or .markdown, in any case)
// converts it into FILE.txt beside it as a document would be converted, and
// `orvex --markdown STYLE` sets standard input onto standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/run.h"
#include "driver/run_state.h"
#include "reader/block_styles.h"

namespace orvex {

// Whether `path` names a Markdown file: its name ends in ".md" or
// ".markdown", in any case.
bool isMarkdownPath(std::string_view path);

// The output name of a Markdown file: its file name with the extension
// replaced by ".txt" ("docs/README.md" gives "README.txt").
std::string markdownOutputName(std::string_view path);

// Converts the Markdown file at `path` with the style markdownStyle() names:
// "File : <path>" and an empty line, then the transcript of the document it
// stands for, the output file written as a document's (driver/output_file.h).
// When the file cannot be read: "ERROR: Cannot open <path> for reading."
// and a pause. Returns whether the output file was written.
bool convertMarkdown(const std::string& path, RunState& run, RunEnvironment& env,
                     const ReadOptions& options);

// --markdown STYLE: the whole input stream set with STYLE onto the output
// stream, messages on the error stream, without pauses, progress lines or
// trailer. Exit status 1 for a wrong use ("ERROR: --markdown expects one
// argument, STYLE: a style of format.ini"), an unknown style or a missing
// block, else 0. `styleFile` is the format.ini in use (may be empty).
int markdownFilter(const std::vector<std::string>& args, RunEnvironment& env,
                   const std::string& styleFile, const ReadOptions& options);

}  // namespace orvex
