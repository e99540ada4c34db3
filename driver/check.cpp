/*
 * Runs a document through the given reader, gathers messages from several places into one list and
 * prints them as compiler-style lines. The reader's messages arrive through ReadOptions::checked,
 * what it prints straight to the console is taken from a RecordingConsole, and the output name is
 * then tested by writeOutputFile with a writer that does nothing. The list is printed at the end,
 * and an error in it decides the status.
 */
#include "driver/check.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "driver/output_file.h"

namespace orvex {

namespace {

void append(std::vector<Message>& messages, const ConsoleRecord& printed, uint64_t line) {
  for (Message& message : messagesOf(printed, line)) {
    messages.push_back(std::move(message));
  }
}

}  // namespace

std::string checkLine(const std::string& file, const Message& message) {
  std::string_view text = message.text;
  std::string_view kind;
  if (message.severity == Severity::ERROR) {
    kind = "error";
    // Cut by length, so the text of an ERROR has to begin with this prefix.
    text.remove_prefix(std::string_view("ERROR: ").size());
  } else if (message.severity == Severity::WARNING) {
    kind = "warning";
    text.remove_prefix(std::string_view("WARNING: ").size());
  } else {
    return std::string();
  }
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::string line = file;
  if (message.line != 0) line.append(":").append(std::to_string(message.line));
  line.append(": ").append(kind).append(": ");
  std::size_t at = line.size();
  line.append(text);
  // Starts after the file name, which is left as given. "a\nb\n" has lost its last line feed by
  // now and becomes "a b".
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(at), line.end(), '\n', ' ');
  line.push_back('\n');
  return line;
}

int checkSource(const std::string& path, const ConfigStore& store, LayoutState& layout,
                const ReadOptions& options, std::ostream& errors,
                const SourceReader& read) {
  std::vector<Message> messages;
  // A copy, so the caller's options keep their own planners and sink.
  ReadOptions checking = options;
  checking.checked = &messages;
  checking.planners = 0;
  // What is printed outside the reader's sink: a source that cannot be
  // opened, the output name's checks.
  RecordingConsole direct;
  DocumentResult document = read(store, layout, direct.console(), path, checking);
  // Taken before the output checks print, because these messages belong to no line and the later
  // ones to the output statement's line.
  append(messages, direct.take(), 0);
  if (document.outputName.empty()) {
    messages.push_back(errorAt(0, "ERROR: No valid output statement has been met\n"));
  } else {
    // Every check of writing the output file, with a writer that writes
    // nothing.
    auto nothing = [](const std::string&, std::initializer_list<std::string_view>) {
      // Claims success so that the skipped write is not itself reported as an error.
      return platform::WriteResult::WRITTEN;
    };
    writeOutputFile(document.text, path, document.outputName, std::tm{}, direct.console(),
                    nothing);
    append(messages, direct.take(), document.outputLine);
  }
  bool failed = false;
  for (const Message& message : messages) {
    errors << checkLine(path, message);
    failed = failed || message.severity == Severity::ERROR;
  }
  errors.flush();
  return failed ? 1 : 0;
}

}  // namespace orvex
