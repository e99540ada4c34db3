// The output file: the formatted document followed by a boxed credit with
// the date of the conversion and the source file's name, written into the
// source document's directory.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "toolkit/console.h"

namespace orvex {

// The trailer's box: 28 line feeds, then six lines of 34 characters each.
extern const std::string trailerBox;

// The date stamp of `time`: "Sun Dec 07 09:05:00 2025\n" (the day of the
// month with two digits, English names whatever the locale).
std::string buildStamp(const std::tm& time);

// The full output path: the directory part of `inputPath` followed by
// `outputName` without its leading separators, every backslash written as a
// slash. Nothing when the name has a ".." component, which would lead out of
// the source document's directory, or names something else on this system
// (platform::nameStaysInside: a drive or a device on Windows).
std::optional<std::string> outputPath(std::string_view inputPath,
                                      std::string_view outputName);

enum class OutputOutcome {
  WRITTEN,  // the file holds the document and its trailer
  FAILED,   // it could not be written; an existing file is unchanged
  REFUSED,  // the name leads elsewhere; nothing was tried
};

// What writing the output file gave, and the full path it was written to
// (empty when the name was refused before a path was built).
struct OutputResult {
  OutputOutcome outcome;
  std::string path;
};

// "written <path>", "failed <path>" or "refused <path>", for test assertions.
std::string toString(const OutputResult& result);

// How the output file is written; tests put a failing writer in.
using FileWriter = std::function<platform::WriteResult(
    const std::string&, std::initializer_list<std::string_view>)>;

// Writes `documentText`, the trailer and the source file's name to the file
// that `outputName` names beside `inputPath`. Prints and pauses:
//  - "ERROR: The output file <name> must stay inside the directory of the
//    source document." for a name with a ".." component, or one that the
//    system reads as a place elsewhere (refused);
//  - "ERROR: The output file <path> is the source document itself." when the
//    path names the source document (refused);
//  - "ERROR: Could not open file <path> for output !" when the path names a
//    folder (an existing one, or a name of separators only) or the file
//    cannot be created (failed);
//  - "ERROR: Could not write file <path> completely !" when writing fails
//    (failed).
OutputResult writeOutputFile(std::string_view documentText, const std::string& inputPath,
                             std::string_view outputName, const std::tm& now,
                             Console& console, const FileWriter& writer);

}  // namespace orvex
