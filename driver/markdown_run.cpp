/*
 * Turns Markdown into set text in two ways: a named file becomes a document result with its own
 * output name, and the --markdown filter carries an input stream to an output stream. Both gather
 * the whole text in memory before readMarkdown() sets it. The file reader works from a ConfigStore
 * its caller has filled and takes the style from that, while the filter fills its own store and
 * takes the style from the command line.
 */
#include "driver/markdown_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "config/loader.h"
#include "reader/markdown.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The file name's length without its Markdown extension; npos for none.
std::size_t stemLength(std::string_view name) {
  std::string lower = toLowerCase(name);
  for (std::string_view extension : {".md", ".markdown"}) {
    // The name must be longer than the extension, so a file called just ".md" does not count.
    // "README.MD" gives 9 - 3 = 6.
    if (lower.size() > extension.size() && lower.ends_with(extension)) {
      return lower.size() - extension.size();
    }
  }
  return std::string_view::npos;
}

std::string_view fileNameOf(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool isMarkdownPath(std::string_view path) {
  return stemLength(fileNameOf(path)) != std::string_view::npos;
}

std::string markdownOutputName(std::string_view path) {
  std::string_view name = fileNameOf(path);
  // Without a Markdown extension stemLength() gives npos and substr() keeps the whole name:
  // "notes" becomes "notes.txt".
  return std::string(name.substr(0, stemLength(name))) + ".txt";
}

MarkdownFile readMarkdownFile(const ConfigStore& store, LayoutState& layout,
                              Console& console, const std::string& path,
                              const ReadOptions& options) {
  MarkdownFile file;
  file.document.outputName = markdownOutputName(path);
  std::error_code error;
  // Some systems let a folder be opened as a stream, so folders are ruled out first and share the
  // error below.
  bool isDirectory = std::filesystem::is_directory(path, error);
  std::ifstream stream;
  if (!isDirectory) stream.open(path, std::ios::binary);
  std::string text;
  if (!isDirectory && stream) {
    // Read whole at once where the size is known, else as it comes.
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > 0) {
      text.resize(static_cast<std::size_t>(size));
      stream.read(text.data(), static_cast<std::streamsize>(size));
      text.resize(static_cast<std::size_t>(stream.gcount()));
      // A file that shrank after its size was taken ends the read early, which sets failbit as
      // well; keeping eofbit alone stops the check below from reporting a failed open.
      if (stream.eof()) stream.clear(std::ios::eofbit);
    }
    // Picks up what was added since the size was taken, or the whole file when the size is unknown
    // or 0.
    text.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }
  if (isDirectory || !stream || stream.bad()) {
    console.out << "ERROR: Cannot open " << path << " for reading.\n";
    consolePause(console);
    return file;
  }
  file.document.opened = true;
  MarkdownResult result = readMarkdown(store, markdownStyle(store), layout, console, text,
                                       file.document.outputName, options);
  file.set = result.ok;
  file.document.text = std::move(result.text);
  return file;
}

int markdownFilter(const std::vector<std::string>& args, RunEnvironment& env,
                   const std::string& styleFile, const ReadOptions& options) {
  std::ostream& errors = env.errors != nullptr ? *env.errors : env.console.out;
  if (args.size() != 3 || args[2].empty()) {
    errors << "ERROR: --markdown expects one argument, STYLE: a style of format.ini\n"
           << std::flush;
    return USAGE_ERROR;
  }
  ConfigStore store;
  LayoutState layout;
  loadConfig(store, styleFile);
  Console messages(errors);
  messages.pauses = false;
  std::string text((std::istreambuf_iterator<char>(env.input)),
                   std::istreambuf_iterator<char>());
  MarkdownResult result =
      readMarkdown(store, args[2], layout, messages, text, "", options, false);
  if (!result.ok) return 1;
  std::ostream& output = env.output != nullptr ? *env.output : env.console.out;
  output << result.text << std::flush;
  // Tested after the flush, so that a failed write also gives status 1.
  return output.good() ? 0 : 1;
}

}  // namespace orvex
