#include "driver/run.h"

#include <algorithm>
#include <filesystem>

#include "config/loader.h"
#include "driver/markdown_run.h"
#include "driver/run_state.h"
#include "driver/starter_document.h"
#include "driver/style_lookup.h"
#include "platform/platform.h"
#include "reader/block_filter.h"
#include "reader/document.h"
#include "toolkit/paths.h"

namespace orvex {

const char* const versionLine = "orvex " ORVEX_VERSION;

const char* const helpText =
    "usage: orvex DOCUMENT\n"
    "       orvex --filter STYLE.BLOCK\n"
    "       orvex --markdown STYLE\n"
    "       orvex --help | --version\n"
    "\n"
    "Typesets DOCUMENT, a source document in Orvex markup, into the file that\n"
    "its \\output command names, beside the document. Started without a\n"
    "document, offers to write a starter document into its own folder. A\n"
    "DOCUMENT named *.md or *.markdown is Markdown, typeset into *.txt beside it.\n"
    "\n"
    "Options (only as the first argument):\n"
    "  --filter STYLE.BLOCK  typeset standard input as blocks BLOCK of style\n"
    "                        STYLE onto standard output, for editors: each run\n"
    "                        of non-empty lines is one block\n"
    "  --markdown STYLE      typeset standard input, Markdown, with style STYLE\n"
    "                        onto standard output\n"
    "  --help                show this text\n"
    "  --version             show the version and the style file in use\n"
    "\n"
    "Styles (format.ini) are read from the first of: $ORVEX_FORMAT; format.ini\n"
    "beside the program; $XDG_CONFIG_HOME/orvex/format.ini (by default\n"
    "~/.config/orvex/format.ini); ../share/orvex/format.ini from the program's\n"
    "folder.\n"
    "\n"
    "Exit status: 0 when the output was written, 1 when it was not.\n";

const char* const banner =
    "\n** Orvex Dider\n"
    "** by the Orvex authors\n"
    "** email : orvex@example.org\n"
    "** web   : https://orvex.example.org\n"
    "\n\n";

namespace {

// Where the reader looks for what sits beside the style file in use, and
// how many threads plan ahead.
ReadOptions readOptions(const std::string& stylePath, const RunEnvironment& env) {
  ReadOptions options;
  options.planners = env.planners;
  if (!stylePath.empty()) {
    options.styleFolder = std::filesystem::path(stylePath).parent_path().string();
    if (options.styleFolder.empty()) options.styleFolder = ".";
  }
  return options;
}

bool convert(const std::string& inputPath, RunState& run, RunEnvironment& env,
             const ReadOptions& options) {
  if (isMarkdownPath(inputPath)) return convertMarkdown(inputPath, run, env, options);
  Console& console = env.console;
  console.out << "File : " << inputPath << "\n\n";
  DocumentResult document =
      readDocument(run.store, run.layout, console, inputPath, env.largeFillHint, options);
  if (document.outputName.empty()) {
    console.out << "ERROR: No valid output statement has been met\n";
    consolePause(console);
    return false;
  }
  OutputResult output = writeOutputFile(document.text, inputPath, document.outputName,
                                        env.now(), console, env.writeFile);
  if (run.popup && output.outcome != OutputOutcome::REFUSED) env.openFile(output.path);
  return output.outcome == OutputOutcome::WRITTEN;
}

std::string styleFile(const RunEnvironment& env) {
  return findStyleFile({env.namedStyleFile, env.programDir, env.userStyleFile});
}

std::ostream& errorsOf(RunEnvironment& env) {
  return env.errors != nullptr ? *env.errors : env.console.out;
}

// --filter STYLE.BLOCK: the input stream typeset onto the output stream,
// the messages on the error stream, without pauses.
int filter(const std::vector<std::string>& args, RunEnvironment& env) {
  std::ostream& errors = errorsOf(env);
  std::string_view styleBlock =
      args.size() >= 3 ? std::string_view(args[2]) : std::string_view();
  std::size_t dot = styleBlock.find('.');
  if (args.size() != 3 || dot == std::string_view::npos || dot == 0 ||
      dot + 1 == styleBlock.size()) {
    errors << "ERROR: --filter expects one argument, STYLE.BLOCK: a style and a block "
              "name joined by a dot\n";
    return 1;
  }
  RunState run;
  std::string file = styleFile(env);
  loadConfig(run.store, file);
  Console messages(errors);
  messages.pauses = false;
  std::ostream& output = env.output != nullptr ? *env.output : env.console.out;
  bool ok = filterBlocks(run.store, styleBlock.substr(0, dot), styleBlock.substr(dot + 1),
                         env.input, output, run.layout, messages, readOptions(file, env));
  return ok && output.good() ? 0 : 1;
}

// --help and --version: their text and nothing else.
int option(const std::vector<std::string>& args, RunEnvironment& env) {
  if (args.size() != 2) {
    errorsOf(env) << "ERROR: " << args[1] << " takes no argument\n";
    return 1;
  }
  std::ostream& output = env.output != nullptr ? *env.output : env.console.out;
  if (args[1] == "--help") {
    output << helpText;
  } else {
    std::string file = styleFile(env);
    output << versionLine << "\nstyle file: " << (file.empty() ? "none found" : file)
           << "\n";
  }
  output.flush();
  return 0;
}

bool writeStarter(RunEnvironment& env) {
  Console& console = env.console;
  setConsoleColour(console, 47);
  console.out << "usage: orvex <input Orvex file>\n\n"
              << "Orvex can generate a default, ready to use file for you:\n\n"
              << "Enter the name under which you want it to be created: " << std::flush;
  std::string name;
  env.input >> name;
  std::string path = env.programDir + name;
  if (leadsOutside(name) || !platform::nameStaysInside(name)) {
    // The name is taken inside the program's directory, never above it nor
    // on a device.
    reportDefaultDocumentFailure(console);
    return false;
  }
  // A starter document that could not be written is not announced.
  if (!writeDefaultDocument(path, console, env.writeFile)) return false;
  console.out << "\n\n The file " << path << " has been generated for you.\n";
  consolePause(console);
  return true;
}

}  // namespace

unsigned plannerThreads(std::string_view setting, unsigned cores) {
  if (!setting.empty() && setting.size() <= 4 &&
      std::all_of(setting.begin(), setting.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    unsigned count = 0;
    for (char c : setting) count = 10 * count + static_cast<unsigned>(c - '0');
    return std::min(count, MAX_PLANNERS);
  }
  // One core is the reading thread's, which also lays blocks out whenever
  // the workers fall behind.
  return cores > 1 ? std::min(cores - 1, DEFAULT_PLANNERS) : 0;
}

int runOrvex(const std::vector<std::string>& args, RunEnvironment& env) {
  if (args.size() >= 2 && args[1] == "--filter") return filter(args, env);
  if (args.size() >= 2 && args[1] == "--markdown") {
    return markdownFilter(args, env, styleFile(env), readOptions(styleFile(env), env));
  }
  if (args.size() >= 2 && (args[1] == "--help" || args[1] == "--version")) {
    return option(args, env);
  }
  Console& console = env.console;
  setConsoleColour(console, 17);
  console.out << banner;

  RunState run;
  std::string file = styleFile(env);
  loadConfig(run.store, file);
  ConfigGroup top = run.store.top();
  if (top.getString("version").empty()) {
    console.out << "ERROR: The config file format.ini is inappropriate.\n"
                << "SOLUTION: Either correct your configuration file or use the "
                   "default one.\n\n";
  }
  run.terminate = top.getNumber("terminate") != 0;
  run.popup = top.getNumber("popup") != 0;

  bool ok;
  if (args.size() == 2) {
    ok = convert(args[1], run, env, readOptions(file, env));
    if (!run.terminate) consolePause(console);
  } else {
    ok = writeStarter(env);
  }
  console.out << std::flush;
  return ok ? 0 : 1;
}

}  // namespace orvex
