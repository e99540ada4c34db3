#include "driver/run.h"

#include "config/loader.h"
#include "driver/run_state.h"
#include "driver/starter_document.h"
#include "reader/document.h"
#include "toolkit/paths.h"

namespace orvex {

const char* const banner =
    "\n** Orvex Dider\n"
    "** by the Orvex authors\n"
    "** email : orvex@example.org\n"
    "** web   : https://orvex.example.org\n"
    "\n\n";

namespace {

bool convert(const std::string& inputPath, RunState& run, RunEnvironment& env) {
  Console& console = env.console;
  console.out << "File : " << inputPath << "\n\n";
  DocumentResult document =
      readDocument(run.store, run.layout, console, inputPath, env.largeFillHint);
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

bool writeStarter(RunEnvironment& env) {
  Console& console = env.console;
  setConsoleColour(console, 47);
  console.out << "usage: orvex <input Orvex file>\n\n"
              << "Orvex can generate a default, ready to use file for you:\n\n"
              << "Enter the name under which you want it to be created: " << std::flush;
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
    ok = convert(args[1], run, env);
    if (!run.terminate) consolePause(console);
  } else {
    ok = writeStarter(env);
  }
  console.out << std::flush;
  return ok ? 0 : 1;
}

}  // namespace orvex
