// The orvex program: converts the document named by its one argument, or
// offers to write a starter document.
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "driver/run.h"
#include "driver/source_date.h"
#include "platform/interruption.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  orvex::platform::useBinaryStreams();
  orvex::platform::endRunOnInterrupt();
  // Every message goes through std::cout alone.
  std::ios::sync_with_stdio(false);
  orvex::platform::TerminalColours colours(std::cout);
  orvex::Console console(std::cout);
  console.waitForKey = orvex::platform::waitForKey;
  console.setColour = [&colours](int code) { colours.set(code); };

  orvex::RunEnvironment env{
      console,
      std::cin,
      orvex::platform::programDir(argc > 0 ? argv[0] : nullptr),
      orvex::platform::openWithDefaultProgram,
      orvex::trailerClock(orvex::platform::environmentValue("SOURCE_DATE_EPOCH"),
                          orvex::platform::localNow),
      orvex::platform::writeFileWhole,
      orvex::platform::expectLargeFill,
      orvex::platform::environmentValue("ORVEX_FORMAT"),
      orvex::platform::userStyleFile(),
      &std::cout,
      &std::cerr,
  };
  env.dictionaryFolder = orvex::platform::dictionaryFolder(env.programDir);
  std::string threads = orvex::platform::environmentValue("ORVEX_THREADS");
  unsigned cores = std::thread::hardware_concurrency();
  env.planners = orvex::plannerThreads(threads, cores);
  env.cores = orvex::platform::usableCores();
  std::cerr << orvex::plannerThreadsWarning(threads, cores) << std::flush;
  std::vector<std::string> args(argv, argv + argc);
  int status = 1;
  try {
    status = orvex::runOrvex(args, env);
  } catch (const std::bad_alloc&) {
    // A document or format.ini can ask for more than the machine has (a
    // width of a billion columns, say): say so rather than abort.
    std::cout << "ERROR: Not enough memory to finish the job.\n";
    orvex::consolePause(console);
  } catch (const std::length_error&) {
    std::cout << "ERROR: Not enough memory to finish the job.\n";
    orvex::consolePause(console);
  }
  colours.restore();
  std::cout.flush();
  return status;
}
