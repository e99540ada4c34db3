/*
 * Builds the path of the output file, checks it and hands the text with its trailer to a writer
 * function. outputPath() rules out names that lead elsewhere; writeOutputFile() then rules out
 * folders and the source document, so the writer runs only once these checks have passed. Every
 * outcome but WRITTEN prints one message and pauses once.
 */
#include "driver/output_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "toolkit/paths.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// A box line: two spaces, a border, exactly 29 characters, a border.
std::string boxLine(std::string_view inside) {
  std::string line = "  |";
  line.append(inside);
  // The text may have at most 29 characters, because the padding count is unsigned. The 21
  // characters of " by the Orvex authors" get 8 spaces, and 2 + 1 + 29 + 1 plus the line feed make
  // 34.
  line.append(29 - inside.size(), ' ');
  line.append("|\n");
  return line;
}

std::string makeTrailerBox() {
  std::string box(28, '\n');
  box += "  +-----------------------------+\n";
  box += "  | File generated with 'Orvex',|\n";
  box += "  | an ASCII typesetting system |\n";
  box += boxLine(" by the Orvex authors");
  box += boxLine(" https://orvex.example.org");
  box += "  +-----------------------------+\n";
  return box;
}

}  // namespace

const std::string trailerBox = makeTrailerBox();

std::string buildStamp(const std::tm& t) {
  static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char stamp[64];
  // The double remainder brings a weekday or month that is out of range back into its table, even
  // a negative one: tm_wday -1 gives (-1 + 7) % 7 = 6, "Sat". tm_year counts from 1900, so 125
  // prints as 2025.
  std::snprintf(stamp, sizeof stamp, "%s %s %02d %02d:%02d:%02d %04d\n",
                DAYS[((t.tm_wday % 7) + 7) % 7], MONTHS[((t.tm_mon % 12) + 12) % 12],
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
  return stamp;
}

std::optional<std::string> outputPath(std::string_view inputPath,
                                      std::string_view outputName) {
  if (leadsOutside(outputName) || !platform::nameStaysInside(outputName)) {
    return std::nullopt;
  }
  // Dropping the leading separators puts an absolute name under the source's directory:
  // "/abs/out.txt" for "d/a.orv" gives "d/abs/out.txt".
  std::size_t first = 0;
  while (first < outputName.size() && isSeparator(outputName[first])) ++first;
  std::string path = directoryPart(inputPath);
  // Only backslashes in the name change; the directory stays as typed, so "docs\a.txt" with
  // "out.txt" gives "docs\out.txt".
  path.append(replaceText("\\", "/", outputName.substr(first)));
  return path;
}

std::string toString(const OutputResult& result) {
  const char* outcome = result.outcome == OutputOutcome::WRITTEN  ? "written"
                        : result.outcome == OutputOutcome::FAILED ? "failed"
                                                                  : "refused";
  return std::string(outcome) + " <" + result.path + ">";
}

OutputResult writeOutputFile(std::string_view documentText, const std::string& inputPath,
                             std::string_view outputName, const std::tm& now,
                             Console& console, const FileWriter& writer) {
  std::optional<std::string> full = outputPath(inputPath, outputName);
  if (!full) {
    console.out << "ERROR: The output file <" << outputName
                << "> must stay inside the directory of the source document.\n";
    consolePause(console);
    return OutputResult{OutputOutcome::REFUSED, {}};
  }
  std::string& path = *full;
  std::error_code error;
  // The test for an empty path has to come first, since back() needs a character.
  if (path.empty() || isSeparator(path.back()) ||
      std::filesystem::is_directory(path, error)) {
    // A folder cannot be written as a file: the name held nothing but
    // separators, or it names a folder.
    console.out << "ERROR: Could not open file <" << path << "> for output !\n";
    consolePause(console);
    return OutputResult{OutputOutcome::FAILED, std::move(path)};
  }
  // Must come before the writer runs, which would otherwise replace the source. Comparing the
  // strings would not do: "./a.orv" and "a.orv" name one file.
  if (platform::sameFile(path, inputPath)) {
    console.out << "ERROR: The output file <" << path
                << "> is the source document itself.\n";
    consolePause(console);
    return OutputResult{OutputOutcome::REFUSED, std::move(path)};
  }

  std::string stamp = buildStamp(now);
  std::string sourceName = fileNamePart(inputPath);
  // The list holds views, so stamp and sourceName have to live until the writer returns.
  platform::WriteResult result = writer(
      path,
      {documentText, trailerBox, "  Build: ", stamp, "  File : ", sourceName, "\n"});
  // REFUSED from the writer ends as FAILED here; OutputOutcome::REFUSED stands for names turned
  // down before any writing.
  switch (result) {
    case platform::WriteResult::WRITTEN:
      return OutputResult{OutputOutcome::WRITTEN, std::move(path)};
    case platform::WriteResult::OPEN_FAILED:
    case platform::WriteResult::REFUSED:
      console.out << "ERROR: Could not open file <" << path << "> for output !\n";
      break;
    case platform::WriteResult::WRITE_FAILED:
      console.out << "ERROR: Could not write file <" << path << "> completely !\n";
      break;
  }
  consolePause(console);
  return OutputResult{OutputOutcome::FAILED, std::move(path)};
}

}  // namespace orvex
