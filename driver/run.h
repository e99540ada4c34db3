// One run of the program: start-up, then either the conversion of the
// document named by the single argument or, without exactly one argument,
// the usage text and the starter document.
#pragma once

#include <ctime>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/output_file.h"
#include "layout/joined_words.h"
#include "toolkit/console.h"

namespace orvex {

// What a run takes from its surroundings; the program fills it from the
// operating system, tests from fixtures.
struct RunEnvironment {
  Console& console;
  // Where the usage path reads the starter document's name.
  std::istream& input;
  // The executable's directory, ending in a separator (or empty): format.ini
  // is looked for there first (see style_lookup.h) and the starter document
  // is written there.
  std::string programDir;
  // Opens the finished output file when `popup` asks for it; returns the
  // name of the opener when none could be started, else the empty text.
  std::function<std::string(const std::string&)> openFile;
  // The time of the conversion, for the trailer's stamp.
  std::function<std::tm()> now;
  // Writes a file whole (the output file and the starter document).
  FileWriter writeFile;
  // Told about large memory about to be filled; may be null.
  LargeFillHint largeFillHint = nullptr;
  // A style file named outright (ORVEX_FORMAT), and the user's own.
  std::string namedStyleFile = {};
  std::string userStyleFile = {};
  // Where a filter writes what it typesets, and where it and the options
  // report; the console's stream when null.
  std::ostream* output = nullptr;
  std::ostream* errors = nullptr;
  // Threads that plan a document's text blocks with optimal fill while it
  // is read on; with none, each block is laid out as it comes. The output
  // is the same either way.
  unsigned planners = 0;
  // The processors the run may use (platform::usableCores); 0 when unknown.
  unsigned cores = 0;
  // The system's folder of hyphenation dictionaries
  // (platform::dictionaryFolder), looked in after the folder of the
  // format.ini in use; none when empty.
  std::string dictionaryFolder = {};
};

// How many threads plan text blocks ahead (RunEnvironment::planners) on a
// machine with `cores` cores (0 when unknown), as ORVEX_THREADS sets it
// (`setting`): a count from 0 up, at most MAX_PLANNERS; when it is not set
// or not a count, one less than the cores, at most DEFAULT_PLANNERS.
inline constexpr unsigned MAX_PLANNERS = 64;
inline constexpr unsigned DEFAULT_PLANNERS = 8;
unsigned plannerThreads(std::string_view setting, unsigned cores);

// The warning for a `setting` that is set but not such a count:
// "WARNING: ORVEX_THREADS=<setting> is not a count from 0 to 64; using <n>.\n"
// with the number plannerThreads then gives; empty for a count or no setting.
std::string plannerThreadsWarning(std::string_view setting, unsigned cores);

// The exit status of a command line the program cannot use.
inline constexpr int USAGE_ERROR = 2;

// "orvex " and the version.
extern const char* const versionLine;

// The text --help prints.
extern const char* const helpText;

// Runs the program for `args` (the program's own path first) and returns the
// exit status: 1 when the main job failed (document unreadable, no output
// name, output file not written or refused, no usable style file for a
// conversion, a filter or a check, starter document not written, a filter's
// style or block unknown, a check that found an error), 2 for a command line
// it cannot use (USAGE_ERROR), otherwise 0. As the first argument,
// "--help" ("-h") and "--version" ("-V") print their text, "--filter
// STYLE.BLOCK" typesets the input stream to `output` and "--check FILE"
// checks a document (driver/check.h); none of them prints the banner or
// pauses. Any other first argument that starts with "-" and names no
// existing file is "ERROR: unknown option <arg>; orvex --help lists them"
// on the error stream. Any other first argument is a document.
//
// Without a usable style file (driver/style_file.h) the banner is followed
// by the three lines that say so; a conversion then ends with one pause
// before reading the document, the usage path goes on. When the opener of
// `popup` cannot be started: "WARNING: Could not open <path>: no <opener>
// found." on the error stream.
int runOrvex(const std::vector<std::string>& args, RunEnvironment& env);

// The banner printed at every start.
extern const char* const banner;

}  // namespace orvex
