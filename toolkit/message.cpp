#include "toolkit/message.h"

namespace orvex {

namespace {

// What a pause writes around its wait, as a record holds it: the prompt
// before the offset the record keeps, the line feed after it.
constexpr std::string_view PROMPT = "\nPress any key to continue . . . ";

}  // namespace

Severity severityOf(std::string_view text) {
  if (text.starts_with("ERROR: ")) return Severity::ERROR;
  if (text.starts_with("WARNING: ")) return Severity::WARNING;
  return Severity::NOTE;
}

Message errorAt(uint64_t line, std::string text) {
  return Message{Severity::ERROR, std::move(text), line, true};
}

Message warningAt(uint64_t line, std::string text) {
  return Message{Severity::WARNING, std::move(text), line, false};
}

std::vector<Message> messagesOf(const ConsoleRecord& record, uint64_t line) {
  std::vector<Message> messages;
  std::string_view text = record.text;
  auto addLines = [&](std::size_t from, std::size_t to) {
    while (from < to) {
      std::size_t end = text.find('\n', from);
      end = end == std::string_view::npos || end >= to ? to : end + 1;
      std::string_view piece = text.substr(from, end - from);
      messages.push_back(Message{severityOf(piece), std::string(piece), line, false});
      from = end;
    }
  };
  std::size_t from = 0;
  for (std::size_t at : record.pauses) {
    // The prompt and the line feed after the wait are the pause's own.
    std::size_t before = at >= PROMPT.size() ? at - PROMPT.size() : at;
    std::size_t count = messages.size();
    addLines(from, before);
    if (messages.empty() || (messages.size() == count && messages.back().pause)) {
      messages.push_back(Message{Severity::NOTE, {}, line, false});
    }
    messages.back().pause = true;
    from = at + 1;
  }
  addLines(from, text.size());
  return messages;
}

void print(const Message& message, Console& console) {
  console.out << message.text;
  if (message.pause) consolePause(console);
}

std::string toString(const Message& message) {
  static const char* const names[] = {"note", "warning", "error"};
  return std::to_string(message.line) + ": " + names[static_cast<int>(message.severity)] +
         ": " + message.text + (message.pause ? " [pause]" : "");
}

}  // namespace orvex
