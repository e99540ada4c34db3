/*
 * Writes pauses to a console, and records output with its pauses so that replay can repeat both. A
 * recorded pause is an offset between the prompt and the line end that follows it, and replay
 * relies on that position.
 */
#include "toolkit/console.h"

#include <string_view>

namespace orvex {

namespace {

// What a pause writes before it waits; after the wait it writes "\n".
constexpr std::string_view PROMPT = "\nPress any key to continue . . . ";

}  // namespace

void consolePause(Console& console) {
  if (!console.pauses) return;
  console.out << PROMPT << std::flush;
  if (console.waitForKey) console.waitForKey();
  console.out << "\n" << std::flush;
  ++console.pauseCount;
}

void setConsoleColour(Console& console, int code) {
  if (console.setColour) console.setColour(code);
}

RecordingConsole::RecordingConsole() {
  // Called after the prompt is written and before the final "\n", so the size is the offset just
  // past the prompt.
  console_.waitForKey = [this] { pauses_.push_back(buffer_.text.size()); };
}

RecordingConsole::Buffer::int_type RecordingConsole::Buffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    text.push_back(traits_type::to_char_type(c));
  }
  return traits_type::not_eof(c);
}

std::streamsize RecordingConsole::Buffer::xsputn(const char* data, std::streamsize size) {
  text.append(data, static_cast<std::size_t>(size));
  return size;
}

ConsoleRecord RecordingConsole::take() {
  ConsoleRecord taken{std::move(buffer_.text), std::move(pauses_)};
  // A moved-from string has unspecified contents; clearing makes empty() true again.
  buffer_.text.clear();
  pauses_.clear();
  return taken;
}

void replay(const ConsoleRecord& record, Console& console) {
  std::string_view text = record.text;
  std::size_t from = 0;
  for (std::size_t at : record.pauses) {
    if (!console.pauses) {
      // The prompt before the wait and the line end after it are the pause's.
      console.out << text.substr(from, at - PROMPT.size() - from);
      // With "hi" before a pause, `at` is 2 + 33 = 35: two characters are printed and reading
      // resumes at 36, past the "\n".
      from = at + 1;
      continue;
    }
    console.out << text.substr(from, at - from) << std::flush;
    if (console.waitForKey) console.waitForKey();
    ++console.pauseCount;
    // The pause's "\n" is still at `at`, so it goes out with the next piece.
    from = at;
  }
  console.out << text.substr(from);
  if (!record.pauses.empty()) console.out << std::flush;
}

}  // namespace orvex
