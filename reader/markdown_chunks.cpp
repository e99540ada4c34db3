#include "reader/markdown_chunks.h"

#include <string>

#include "toolkit/strings.h"

namespace orvex {

namespace {

bool isBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// A line at the left edge that starts a block nothing before it can go on
// into: no list marker, quote marker, indentation, table row or HTML.
bool startsAfresh(std::string_view line) {
  if (line.empty()) return false;
  unsigned char c = static_cast<unsigned char>(line[0]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#' || c >= 0x80;
}

std::size_t indentOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != start[i]) return false;
  }
  return true;
}

// What may hold empty lines and so keep a piece open: a fenced code block
// or an HTML block of the kinds that end at a marker, not at an empty line.
struct OpenBlocks {
  char fence = 0;  // '`' or '~' while a fence is open
  std::size_t fenceLength = 0;
  std::string htmlEnd;  // the marker that ends an open HTML block

  bool open() const { return fence != 0 || !htmlEnd.empty(); }

  void line(std::string_view line) {
    if (!htmlEnd.empty()) {
      if (line.find(htmlEnd) != std::string_view::npos) htmlEnd.clear();
      return;
    }
    std::size_t indent = indentOf(line);
    if (indent > 3) return;
    std::string_view rest = line.substr(indent);
    // Most lines start with none of the bytes that open or close a block.
    if (rest.empty() || (rest[0] != '`' && rest[0] != '~' && rest[0] != '<')) return;
    std::size_t run = 0;
    while (run < rest.size() && (rest[run] == '`' || rest[run] == '~') &&
           rest[run] == rest[0]) {
      ++run;
    }
    if (fence != 0) {
      if (run >= fenceLength && rest[0] == fence && isBlank(rest.substr(run))) fence = 0;
      return;
    }
    if (run >= 3) {
      fence = rest[0];
      fenceLength = run;
      return;
    }
    static constexpr std::string_view RAW[] = {"<script", "<pre", "<style", "<textarea"};
    for (std::string_view start : RAW) {
      if (startsWithNoCase(rest, start)) htmlEnd = "</" + std::string(start.substr(1));
    }
    if (rest.starts_with("<!--")) htmlEnd = "-->";
    if (rest.starts_with("<?")) htmlEnd = "?>";
    if (rest.starts_with("<![CDATA[")) htmlEnd = "]]>";
    if (htmlEnd.empty() && rest.starts_with("<!")) htmlEnd = ">";
    if (htmlEnd.empty()) return;
    // Case aside, the end marker may stand on the opening line itself.
    if (toLowerCase(rest).find(htmlEnd, 2) != std::string::npos) htmlEnd.clear();
  }
};

}  // namespace

std::vector<MarkdownPiece> markdownPieces(std::string_view text, std::size_t atLeast) {
  std::vector<MarkdownPiece> pieces;
  if (text.find("]:") != std::string_view::npos) {
    pieces.push_back({text, 1});
    return pieces;
  }
  OpenBlocks blocks;
  std::size_t start = 0;       // where the current piece starts
  std::size_t startLine = 1;   // and its line
  std::size_t lineNumber = 1;  // the line at `at`
  bool afterBlank = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(at, end - at);
    if (afterBlank && !blocks.open() && at - start >= atLeast && startsAfresh(line)) {
      pieces.push_back({text.substr(start, at - start), startLine});
      start = at;
      startLine = lineNumber;
    }
    blocks.line(line);
    afterBlank = isBlank(line);
    at = end;
    ++lineNumber;
  }
  pieces.push_back({text.substr(start), startLine});
  return pieces;
}

}  // namespace orvex
