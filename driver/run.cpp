/*
 * Runs one command line from its arguments to its exit status. runOrvex() looks at the first
 * argument: options go to their own handlers and return before the banner is printed, which keeps
 * it out of filtered text, while a single document is converted and other command lines lead to
 * the starter document prompt. A conversion loads the styles into a RunState, reads the source
 * with them, writes the output file and may open it. Streams, clock, file writer and opener come
 * in through RunEnvironment, so a caller can replace them.
 */
#include "driver/run.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "config/loader.h"
#include "driver/check.h"
#include "driver/markdown_run.h"
#include "driver/run_state.h"
#include "driver/starter_document.h"
#include "driver/style_file.h"
#include "driver/style_lookup.h"
#include "platform/platform.h"
#include "reader/block_filter.h"
#include "reader/document.h"
#include "toolkit/paths.h"

namespace orvex {

// ORVEX_VERSION has to expand to a string literal, because the compiler joins it to the text
// before it.
const char* const versionLine = "orvex " ORVEX_VERSION;

// The limits are typed in by hand: 10000 must follow widthCount() and 64 must follow MAX_PLANNERS,
// as must the messages that repeat them.
const char* const helpText =
    "usage: orvex DOCUMENT\n"
    "       orvex --check DOCUMENT\n"
    "       orvex --filter STYLE.BLOCK [--width N]\n"
    "       orvex --markdown STYLE\n"
    "       orvex --help | --version\n"
    "\n"
    "Typesets DOCUMENT, a source document in Orvex markup, into the file that\n"
    "its \\output command names, beside the document. Started without a\n"
    "document, offers to write a starter document into its own folder (into\n"
    "the current folder when its own may not be written to). A DOCUMENT named\n"
    "*.md or *.markdown is Markdown, typeset into *.txt beside it.\n"
    "\n"
    "Options (only as the first argument; any other argument that starts with\n"
    "\"-\" and names no file is an unknown option, and ./-x names a file):\n"
    "  --check DOCUMENT      read DOCUMENT as a conversion would and write\n"
    "                        nothing: every error and warning goes to standard\n"
    "                        error as DOCUMENT:LINE: error: MESSAGE\n"
    "  --filter STYLE.BLOCK  typeset standard input as blocks BLOCK of style\n"
    "                        STYLE onto standard output, for editors: each run\n"
    "                        of non-empty lines is one block; quote and comment\n"
    "                        marks before the lines are kept, and the filter's\n"
    "                        own output reads back unchanged\n"
    "  --width N             after --filter STYLE.BLOCK: lay the blocks out N\n"
    "                        columns wide, 1 to 10000, instead of the block's width\n"
    "  --markdown STYLE      typeset standard input, Markdown, with style STYLE\n"
    "                        onto standard output\n"
    "  -h, --help            show this text\n"
    "  -V, --version         show the version and the style file in use\n"
    "\n"
    "Styles (format.ini) are read from the first of: $ORVEX_FORMAT; format.ini\n"
    "beside the program; $XDG_CONFIG_HOME/orvex/format.ini (by default\n"
    "~/.config/orvex/format.ini); ../share/orvex/format.ini from the program's\n"
    "folder. ORVEX_THREADS (0 to 64) sets how many threads lay out text blocks\n"
    "ahead.\n"
    "\n"
    "Environment:\n"
    "  ORVEX_FORMAT       the style file to read, ahead of the others\n"
    "  ORVEX_THREADS      threads laying out optimal-fill blocks, 0 to 64\n"
    "  XDG_CONFIG_HOME    the folder of the user's own orvex/format.ini\n"
    "  HOME               the home folder, for ~/.config\n"
    "  NO_COLOR           when set, no colours\n"
    "  SOURCE_DATE_EPOCH  seconds since 1970 (UTC): the time the trailer shows\n"
    "\n"
    "Exit status: 0 when the output was written, 1 when it was not (or --check\n"
    "found an error), 2 when the command line cannot be used.\n";

const char* const banner =
    "\n** Orvex Dider\n"
    "** by the Orvex authors\n"
    "** email : orvex@example.org\n"
    "** web   : https://orvex.example.org\n"
    "\n\n";

namespace {

// Where the reader looks for what sits beside the style file in use and
// for the system's dictionaries, and how many threads plan ahead.
ReadOptions readOptions(const std::string& stylePath, const RunEnvironment& env) {
  ReadOptions options;
  options.planners = env.planners;
  options.cores = env.cores;
  options.dictionaryFolder = env.dictionaryFolder;
  if (!stylePath.empty()) {
    // "conf/format.ini" gives "conf". A bare "format.ini" has no parent, so the current folder is
    // written as "."; with no style file at all styleFolder keeps its default.
    options.styleFolder = std::filesystem::path(stylePath).parent_path().string();
    if (options.styleFolder.empty()) options.styleFolder = ".";
  }
  return options;
}

// Without an error stream the messages go to the console's own stream.
std::ostream& errorsOf(RunEnvironment& env) {
  return env.errors != nullptr ? *env.errors : env.console.out;
}

// Reads the document or the Markdown file at `inputPath`; none when it said
// why it could not.
std::optional<DocumentResult> readSource(const std::string& inputPath, RunState& run,
                                         RunEnvironment& env,
                                         const ReadOptions& options) {
  Console& console = env.console;
  if (isMarkdownPath(inputPath)) {
    MarkdownFile file =
        readMarkdownFile(run.store, run.layout, console, inputPath, options);
    // readMarkdownFile() hands back a document even when setting it failed, so `set` decides here
    // and not the output name.
    if (!file.set) return std::nullopt;
    return std::move(file.document);
  }
  DocumentResult document =
      readDocument(run.store, run.layout, console, inputPath, env.largeFillHint, options);
  // Only documents need this test: a Markdown file's output name ends in ".txt" and so is never
  // empty.
  if (document.outputName.empty()) {
    console.out << "ERROR: No valid output statement has been met\n";
    consolePause(console);
    return std::nullopt;
  }
  return document;
}

bool convert(const std::string& inputPath, RunState& run, RunEnvironment& env,
             const ReadOptions& options) {
  Console& console = env.console;
  console.out << "File : " << inputPath << "\n\n";
  std::optional<DocumentResult> document = readSource(inputPath, run, env, options);
  if (!document) return false;
  OutputResult output = writeOutputFile(document->text, inputPath, document->outputName,
                                        env.now(), console, env.writeFile);
  // A refused result has either no path or the path of the source itself, so there is nothing to
  // open.
  if (run.popup && output.outcome != OutputOutcome::REFUSED) {
    // The opener returns the name of what it could not find, and an empty string when there is
    // nothing to report. A failure to open is only a warning and leaves the result of the
    // conversion as it is.
    std::string missing = env.openFile(output.path);
    if (!missing.empty()) {
      errorsOf(env) << "WARNING: Could not open " << output.path << ": no " << missing
                    << " found.\n"
                    << std::flush;
    }
  }
  return output.outcome == OutputOutcome::WRITTEN;
}

StyleLookup styleLookup(const RunEnvironment& env) {
  return {env.namedStyleFile, env.programDir, env.userStyleFile};
}

// Only finds the path; loading and judging the file are left to the callers.
std::string styleFile(const RunEnvironment& env) {
  return findStyleFile(styleLookup(env));
}

// The count of a --width option: 1 to 10000 written in digits; none for
// anything else.
std::optional<int32_t> widthCount(std::string_view text) {
  // Five characters are enough for 10000 and keep the sum at 99999 or less, well inside int32_t.
  // "00080" gives 80, while "000080" and "+80" give none.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int32_t count = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = 10 * count + (c - '0');
  }
  if (count < 1 || count > 10000) return std::nullopt;
  return count;
}

// --filter STYLE.BLOCK [--width N]: the input stream typeset onto the
// output stream, the messages on the error stream, without pauses. A
// command line it cannot use exits with 2.
int filter(const std::vector<std::string>& args, RunEnvironment& env) {
  std::ostream& errors = errorsOf(env);
  std::string_view styleBlock =
      args.size() >= 3 ? std::string_view(args[2]) : std::string_view();
  // Splits at the first dot, so "book.note.small" means style "book" and block "note.small".
  std::size_t dot = styleBlock.find('.');
  // Four arguments pass here although the count is missing, so that the message about --width is
  // printed below and not the one about STYLE.BLOCK.
  bool widthGiven = (args.size() == 4 || args.size() == 5) && args[3] == "--width";
  // A dot at either end would leave the style or the block without a name, as in ".note" or
  // "book.".
  if ((args.size() != 3 && !widthGiven) || dot == std::string_view::npos || dot == 0 ||
      dot + 1 == styleBlock.size()) {
    errors << "ERROR: --filter expects one argument, STYLE.BLOCK: a style and a block "
              "name joined by a dot\n";
    return 2;
  }
  FilterOptions options;
  if (widthGiven) {
    std::optional<int32_t> width =
        args.size() == 5 ? widthCount(args[4]) : std::optional<int32_t>();
    if (!width) {
      errors << "ERROR: --width expects a count from 1 to 10000\n";
      return 2;
    }
    options.width = *width;
  }
  RunState run;
  std::string file = styleFile(env);
  loadConfig(run.store, file);
  Console messages(errors);
  messages.pauses = false;
  std::ostream& output = env.output != nullptr ? *env.output : env.console.out;
  // The two names are views into args[2], so args has to stay unchanged until the filter is done.
  bool ok = filterBlocks(run.store, styleBlock.substr(0, dot), styleBlock.substr(dot + 1),
                         env.input, output, run.layout, messages, options,
                         readOptions(file, env));
  // A failed write counts as much as a failed filter: either one gives 1.
  return ok && output.good() ? 0 : 1;
}

// --help and --version (-h and -V): their text and nothing else.
int option(const std::vector<std::string>& args, RunEnvironment& env) {
  // args holds the program, the option and nothing more.
  if (args.size() != 2) {
    errorsOf(env) << "ERROR: " << args[1] << " takes no argument\n";
    return USAGE_ERROR;
  }
  std::ostream& output = env.output != nullptr ? *env.output : env.console.out;
  if (args[1] == "--help" || args[1] == "-h") {
    output << helpText;
  } else {
    // The file is looked up but not loaded, so --version names it even when its contents cannot be
    // used.
    std::string file = styleFile(env);
    output << versionLine << "\nstyle file: " << (file.empty() ? "none found" : file)
           << "\n";
  }
  output.flush();
  return 0;
}

// The current folder, absolute and ending in a separator; empty when the
// system cannot tell it.
std::string currentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error || folder.empty()) return std::string();
  // Joining an empty name adds the closing separator: "/home/u" becomes "/home/u/".
  return (folder / "").string();
}

bool writeStarter(RunEnvironment& env) {
  Console& console = env.console;
  setConsoleColour(console, 47);
  // The flush brings the prompt out before the program waits for input.
  console.out << "usage: orvex <input Orvex file>\n\n"
              << "Orvex can generate a default, ready to use file for you:\n\n"
              << "Enter the name under which you want it to be created: " << std::flush;
  std::string name;
  // Reads a single word, so a name ends at its first space: "my file.orv" gives "my".
  env.input >> name;
  if (leadsOutside(name) || !platform::nameStaysInside(name)) {
    // The name is taken inside the program's directory, never above it nor
    // on a device.
    reportDefaultDocumentFailure(console);
    return false;
  }
  // A starter document that could not be written is not announced.
  std::optional<std::string> path =
      writeStarterDocument(name, env.programDir, currentFolder(), console, env.writeFile);
  if (!path) return false;
  console.out << "\n\n The file " << *path << " has been generated for you.\n";
  consolePause(console);
  return true;
}

// Whether the first argument is an option this program does not know: it
// starts with "-" and names no existing file (a document may be called
// "-x"; "./-x" always names a file).
bool unknownOption(const std::string& argument) {
  // The error_code form does not throw; a name whose status cannot be read counts as not existing
  // and so as an unknown option.
  std::error_code error;
  return argument.starts_with("-") && !std::filesystem::exists(argument, error);
}

// --check FILE: its messages on the error stream, nothing written.
int check(const std::vector<std::string>& args, RunEnvironment& env) {
  std::ostream& errors = errorsOf(env);
  if (args.size() != 3) {
    errors << "ERROR: --check expects one argument, the document to check\n";
    return USAGE_ERROR;
  }
  RunState run;
  // Fills run.store, which checkSource() uses below, so it has to come first.
  StyleFile file = loadStyleFile(run.store, styleLookup(env));
  if (!file.problem.empty()) {
    // A style file that cannot be used is reported against the document's name, in the form of the
    // other check messages, with 0 for the line.
    errors << checkLine(args[2],
                        Message{Severity::ERROR, styleFileInappropriate, 0, false})
           << file.problem << styleFileSolution << std::flush;
    return 1;
  }
  // Chooses the reader by the file name, as readSource() does for a conversion. It holds env by
  // reference and so must not be kept beyond this call.
  SourceReader read = [&env](const ConfigStore& store, LayoutState& layout,
                             Console& console, const std::string& path,
                             const ReadOptions& options) {
    if (isMarkdownPath(path)) {
      return readMarkdownFile(store, layout, console, path, options).document;
    }
    return readDocument(store, layout, console, path, env.largeFillHint, options);
  };
  return checkSource(args[2], run.store, run.layout, readOptions(file.path, env), errors,
                     read);
}

// The style file's three lines before a filter runs, which needs a usable
// one; false when they were printed.
bool filterStyleUsable(RunEnvironment& env) {
  // This store serves the test alone and is dropped; filter() and markdownFilter() load their own.
  // The test runs before they look at their arguments, so an unusable style file gives 1 even when
  // the arguments are wrong too.
  ConfigStore store;
  std::string report = styleFileReport(loadStyleFile(store, styleLookup(env)), "");
  errorsOf(env) << report << std::flush;
  return report.empty();
}

}  // namespace

namespace {

// The count ORVEX_THREADS gives: digits only, from 0 to MAX_PLANNERS.
std::optional<unsigned> plannerSetting(std::string_view setting) {
  // The test for empty text is needed because all_of() is true for an empty range.
  if (setting.empty() || !std::all_of(setting.begin(), setting.end(),
                                      [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  unsigned count = 0;
  for (char c : setting) {
    count = 10 * count + static_cast<unsigned>(c - '0');
    // Leaving as soon as the limit is passed keeps a long row of digits from overflowing the
    // count. Leading zeros do no harm: "007" gives 7.
    if (count > MAX_PLANNERS) return std::nullopt;
  }
  return count;
}

// One core is the reading thread's, which also lays blocks out whenever the
// workers fall behind.
unsigned defaultPlanners(unsigned cores) {
  // With 4 cores this is the smaller of 3 and DEFAULT_PLANNERS. The test for more than one also
  // covers 0, which hardware_concurrency() gives when it cannot tell and which would wrap around
  // in cores - 1.
  return cores > 1 ? std::min(cores - 1, DEFAULT_PLANNERS) : 0;
}

}  // namespace

unsigned plannerThreads(std::string_view setting, unsigned cores) {
  // A setting of "0" is a valid count and turns the extra threads off; only a missing or
  // unreadable setting takes the default.
  return plannerSetting(setting).value_or(defaultPlanners(cores));
}

std::string plannerThreadsWarning(std::string_view setting, unsigned cores) {
  // Tests whether there is a count, not its value, so "0" brings no warning. An unset variable is
  // silent as well.
  if (setting.empty() || plannerSetting(setting)) return std::string();
  return "WARNING: ORVEX_THREADS=" + std::string(setting) +
         " is not a count from 0 to 64; using " + std::to_string(defaultPlanners(cores)) +
         ".\n";
}

int runOrvex(const std::vector<std::string>& args, RunEnvironment& env) {
  if (args.size() >= 2) {
    const std::string& first = args[1];
    if (first == "--filter") return filterStyleUsable(env) ? filter(args, env) : 1;
    if (first == "--markdown") {
      if (!filterStyleUsable(env)) return 1;
      // filterStyleUsable() keeps no path, so the lookup is done again here.
      std::string file = styleFile(env);
      return markdownFilter(args, env, file, readOptions(file, env));
    }
    if (first == "--check") return check(args, env);
    if (first == "--help" || first == "--version" || first == "-h" || first == "-V") {
      return option(args, env);
    }
    // Has to follow the known options, which start with "-" too and would be turned down here.
    if (unknownOption(first)) {
      errorsOf(env) << "ERROR: unknown option " << first << "; orvex --help lists them\n"
                    << std::flush;
      return USAGE_ERROR;
    }
  }
  Console& console = env.console;
  setConsoleColour(console, 17);
  console.out << banner;

  RunState run;
  StyleFile file = loadStyleFile(run.store, styleLookup(env));
  // The report is empty for a usable style file, so nothing is added to the screen then.
  console.out << styleFileReport(file, "\n");
  ConfigGroup top = run.store.top();
  // Read only after loadStyleFile() has filled the store. Any number but 0 switches the setting
  // on.
  run.terminate = top.getNumber("terminate") != 0;
  run.popup = top.getNumber("popup") != 0;

  bool ok;
  if (args.size() == 2 && !file.problem.empty()) {
    // Without its styles a document would come out empty: nothing is read
    // and no output file is touched.
    consolePause(console);
    ok = false;
  } else if (args.size() == 2) {
    ok = convert(args[1], run, env, readOptions(file.path, env));
    // A failed conversion has already paused after its message, and this pause comes on top unless
    // `terminate` is set.
    if (!run.terminate) consolePause(console);
  } else {
    // Reached with no argument and also with several, such as two document names. It takes nothing
    // from the style file, so a problem with that does not stop it.
    ok = writeStarter(env);
  }
  console.out << std::flush;
  return ok ? 0 : 1;
}

}  // namespace orvex
