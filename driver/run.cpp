#include "driver/run.h"

#include "config/loader.h"
#include "driver/default_document.h"
#include "toolkit/paths.h"
#include "reader/document.h"

namespace orvex {

const char* const banner =
    "\n** Orvex Dider\n"
    "** by the Orvex authors\n"
    "** email : orvex@example.org\n"
    "** web   : https://orvex.example.org\n"
    "\n\n";

namespace {

bool convert(const std::string& inputPath, RunState& run, bool popup,
             RunEnvironment& env) {
  Console& console = env.console;
  console.out << "File : " << inputPath << "\n\n";
  std::string text = readDocument(run, console, inputPath);
  if (run.outputName.empty()) {
    console.out << "ERROR: No valid output statement has been met\n";
    consolePause(console);
    return false;
  }
  OutputResult result = writeOutputFile(text, inputPath, run.outputName,
                                        env.now(), console, env.writeFile);
  if (popup && result != OutputResult::refused) env.openFile(run.outputName);
  return result == OutputResult::written;
}

bool writeStarter(RunEnvironment& env) {
  Console& console = env.console;
  setConsoleColour(console, 47);
  console.out << "usage: orvex <input Orvex file>\n\n"
              << "Orvex can generate a default, ready to use file for you:\n\n"
              << "Enter the name under which you want it to be created: "
              << std::flush;
  std::string name;
  env.input >> name;
  std::string path = env.programDir + name;
  bool written = false;
  if (leadsOutside(name)) {
    // The name is taken inside the program's directory, never above it.
    reportDefaultDocumentFailure(console);
  } else {
    written = writeDefaultDocument(path, console, env.writeFile);
  }
  console.out << "\n\n The file " << path << " has been generated for you.\n";
  consolePause(console);
  return written;
}

}  // namespace

int runOrvex(const std::vector<std::string>& args, RunEnvironment& env) {
  Console& console = env.console;
  setConsoleColour(console, 17);
  console.out << banner;

  RunState run;
  loadConfig(run.store, env.programDir + "format.ini");
  if (run.store.getString("version", NO_INDEX).empty()) {
    console.out << "ERROR: The config file format.ini is inappropriate.\n"
                << "SOLUTION: Either correct your configuration file or use the "
                   "default one.\n\n";
  }
  bool terminate = run.store.getNumber("terminate", NO_INDEX) != 0;
  bool popup = run.store.getNumber("popup", NO_INDEX) != 0;

  bool ok;
  if (args.size() == 2) {
    ok = convert(args[1], run, popup, env);
    if (!terminate) consolePause(console);
  } else {
    ok = writeStarter(env);
  }
  console.out << std::flush;
  return ok ? 0 : 1;
}

}  // namespace orvex
