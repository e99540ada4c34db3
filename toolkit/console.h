// The console that one run writes to: every message and every pause of the
// program goes through it, so tests can hand it a string stream, count the
// pauses and compare the transcript byte for byte.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct Console {
  explicit Console(std::ostream& stream) : out(stream) {}

  // Prints `text` as it is, handed straight to the stream's buffer: the
  // way long texts saved up for the console are printed, without the
  // formatting of operator<<. Nothing on a stream without a buffer.
  void write(std::string_view text) {
    if (std::streambuf* buffer = out.rdbuf(); buffer != nullptr && !text.empty()) {
      buffer->sputn(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }

  // Where every message goes (standard output in the program).
  std::ostream& out;
  // Waits for one key press; empty means never wait (tests, fuzzing).
  std::function<void()> waitForKey;
  // Sets the console colours for a colour code; empty means no colours.
  std::function<void(int)> setColour;
  // How many pauses were made so far.
  int pauseCount = 0;
  // Whether pauses are shown at all: a console that only reports (the
  // standard error of a filter) neither prompts nor waits.
  bool pauses = true;
};

// The pause after every error message and at the end of a run: writes "\n",
// then "Press any key to continue . . . ", flushes, waits for a key when the
// console can, then writes "\n". The transcript is the same whether or not it
// waited. Nothing at all on a console without pauses.
void consolePause(Console& console);

// Sets the colours for `code` when the console has colours; otherwise nothing.
void setConsoleColour(Console& console, int code);

// What a piece of work printed, and where it paused: kept with a result that
// is computed once, so the messages can be shown again, pauses and all, each
// time the result is used.
struct ConsoleRecord {
  std::string text;
  std::vector<std::size_t> pauses;  // offsets in `text` at which it waited
};

// The record as the transcript shows it, for test assertions.
inline const std::string& toString(const ConsoleRecord& record) { return record.text; }

// A console that records what is printed to it instead of showing it.
class RecordingConsole {
 public:
  RecordingConsole();
  RecordingConsole(const RecordingConsole&) = delete;
  RecordingConsole& operator=(const RecordingConsole&) = delete;

  Console& console() { return console_; }
  // Everything printed so far.
  ConsoleRecord record() const { return {buffer_.text, pauses_}; }
  // Whether nothing was printed since it was made or last taken; costs
  // next to nothing, so it can be asked often.
  bool empty() const { return buffer_.text.empty() && pauses_.empty(); }
  // Everything printed so far, which it then forgets.
  ConsoleRecord take();

 private:
  // Keeps what is written in a string that can be looked at any time.
  struct Buffer : std::streambuf {
    std::string text;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
  };

  Buffer buffer_;
  std::ostream stream_{&buffer_};
  Console console_{stream_};
  std::vector<std::size_t> pauses_;
};

// Prints `record` to `console`, waiting for a key at each of its pauses as
// consolePause does; the transcript is the one the recorded work printed. On
// a console without pauses, the pauses' own lines are left out.
void replay(const ConsoleRecord& record, Console& console);

}  // namespace orvex
