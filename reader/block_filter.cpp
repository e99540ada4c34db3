#include "reader/block_filter.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "reader/block_record.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "reader/filter_body.h"
#include "reader/filter_formats.h"
#include "reader/frame_lines.h"
#include "reader/line_prefix.h"
#include "reader/style_loader.h"
#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// One line of the input and what the filter makes of it on its own.
struct InputLine {
  std::string text;  // the line without its line end, then scan::SLACK bytes
  std::size_t length = 0;
  uint64_t number = 0;
  LinePrefix prefix;
  bool separator = false;  // nothing but its prefix: it separates blocks
  bool kept = false;       // a C comment's first or last line, kept as it is

  std::string_view view() const { return {text.data(), length}; }
  std::string_view content() const { return view().substr(prefix.length); }
};

// Appends `line` without its trailing blanks, and a line feed.
void appendLine(std::string& out, std::string_view line) {
  out.append(trimEndView(line)).push_back('\n');
}

// The block's left margin texts that hold more than blanks: a line that
// starts with one has no prefix within it (MEMO's "  > " notes, "-- "
// headings).
std::vector<std::string> markedMargins(const ConfigGroup& block) {
  std::vector<std::string> margins;
  auto keep = [&](std::string text) {
    if (!trimView(text).empty()) margins.push_back(std::move(text));
  };
  keep(block.getString("left"));
  for (const char* key : {"leftin", "leftout"}) {
    int32_t last = block.lastListIndex(key);
    for (int32_t k = 0; k <= last; ++k) keep(block.getString(key, k));
  }
  return margins;
}

// A block's in lines split where the filter meets them: those of blanks
// only before the first other one are empty lines before the block; the
// rest are lines of their own. Its out lines likewise, the blank ones at
// the end being empty lines after the block.
struct Frames {
  std::size_t blankBefore = 0;
  std::vector<FrameLine> in;
  std::vector<FrameLine> out;
  std::size_t blankAfter = 0;
};

Frames framesOf(const ConfigGroup& block, bool verb, WidthRule rule) {
  Frames frames;
  frames.in = frameLines(block, "in", verb, rule);
  while (frames.blankBefore < frames.in.size() && frames.in[frames.blankBefore].blank()) {
    ++frames.blankBefore;
  }
  frames.in.erase(frames.in.begin(),
                  frames.in.begin() + static_cast<std::ptrdiff_t>(frames.blankBefore));
  frames.out = frameLines(block, "out", verb, rule);
  while (!frames.out.empty() && frames.out.back().blank()) {
    frames.out.pop_back();
    ++frames.blankAfter;
  }
  return frames;
}

// The input read line by line into blocks: each run of lines with the same
// prefix is one block, its frame lines, prefix and margins taken off, laid
// out by the sink and written with the prefix before every line.
class FilterReader {
 public:
  FilterReader(BlockSink& sink, std::string& done, BlockStyles& styles, BlockStyle& block,
               BlockKind kind, std::string tab, int32_t width, WidthRule rule)
      : sink_(sink),
        done_(done),
        kind_(kind),
        tab_(std::move(tab)),
        rule_(rule),
        formats_(styles, block, width, rule),
        frames_(framesOf(block.style.enter(block.name), kind == BlockKind::VERB, rule)),
        margins_(markedMargins(block.style.enter(block.name))),
        lookahead_(frames_.in.size() + frames_.out.size() + frames_.blankAfter + 2) {}

  // Takes line `number` of the input, `length` bytes of `text` followed by
  // scan::SLACK more, leaving a used buffer in `text`; reads on as far as
  // the lines after it allow.
  void take(std::string& text, std::size_t length, uint64_t number) {
    InputLine& line = lines_.emplace_back();
    if (!spare_.empty()) {
      line = std::move(spare_.back());
      spare_.pop_back();
    }
    line.text.swap(text);
    line.length = length;
    classify(line, number);
    while (lines_.size() > lookahead_) step();
  }
  // The input has ended: everything is read.
  void end() {
    while (!lines_.empty()) step();
    if (open_) close();
    writePending();
  }
  // What is ready to be written, which the caller then clears.
  std::string& ready() { return ready_; }

 private:
  void classify(InputLine& line, uint64_t number);
  void step();
  void stepOutside();
  void stepInBlock();
  bool matchesAt(std::size_t at, const std::vector<FrameLine>& frame,
                 const LinePrefix& prefix) const;
  bool bodyLineAt(std::size_t at, const LinePrefix& prefix) const;
  bool inLinesAt(const LinePrefix& prefix) const;
  void pop(std::size_t count);
  void takeBlankAfter();
  void open(const LinePrefix& prefix);
  void close();
  void writePending();

  BlockSink& sink_;
  std::string& done_;
  BlockKind kind_;
  std::string tab_;
  WidthRule rule_;
  FilterFormats formats_;
  Frames frames_;
  std::vector<std::string> margins_;
  std::size_t lookahead_;  // lines read ahead of the one being decided

  std::deque<InputLine> lines_;  // read, not yet decided
  std::vector<InputLine> spare_;
  bool inComment_ = false;
  // Empty lines (or prefixes alone) not yet written: the next block may
  // take its blank in lines from them.
  std::vector<std::pair<LinePrefix, std::string>> pending_;
  std::string ready_;

  bool open_ = false;    // a block is being gathered
  LinePrefix prefix_;    // its prefix
  std::string written_;  // its prefix as written
  BlockRecord record_;
  const TextBlockFormat* text_ = nullptr;
  FilterBody body_;
};

void FilterReader::classify(InputLine& line, uint64_t number) {
  line.number = number;
  line.prefix = LinePrefix{};
  line.kept = false;
  std::string_view view = line.view();
  if (inComment_) {
    if (closesComment(view)) {
      line.kept = true;
      inComment_ = false;
    } else {
      line.prefix = findPrefix(view, true);
    }
  } else if (trimView(view).starts_with("/*")) {
    line.kept = true;
    inComment_ = opensComment(view);
  } else {
    line.prefix = findPrefix(view, false);
  }
  if (line.prefix.kind != PrefixKind::NONE) {
    for (const std::string& margin : margins_) {
      if (line.prefix.length <= margin.size() && view.starts_with(margin)) {
        line.prefix = LinePrefix{};
        break;
      }
    }
  }
  line.separator = !line.kept && trimView(line.content()).empty();
}

void FilterReader::pop(std::size_t count) {
  for (std::size_t k = 0; k < count && !lines_.empty(); ++k) {
    spare_.push_back(std::move(lines_.front()));
    lines_.pop_front();
  }
}

bool FilterReader::matchesAt(std::size_t at, const std::vector<FrameLine>& frame,
                             const LinePrefix& prefix) const {
  if (at + frame.size() > lines_.size()) return false;
  for (const FrameLine& expected : frame) {
    const InputLine& line = lines_[at++];
    if (line.kept) return false;
    if (expected.blank()) {
      if (!line.separator || !line.prefix.same(prefix)) return false;
      continue;
    }
    // A frame line may look like a prefix itself ("-----", "#####").
    std::string_view text = line.view();
    if (prefix.kind != PrefixKind::NONE) {
      if (!line.prefix.same(prefix)) return false;
      text = line.content();
    }
    if (!expected.matches(trimEndView(text))) return false;
  }
  return true;
}

bool FilterReader::bodyLineAt(std::size_t at, const LinePrefix& prefix) const {
  if (at >= lines_.size()) return false;
  const InputLine& line = lines_[at];
  return !line.kept && !line.separator && line.prefix.same(prefix);
}

bool FilterReader::inLinesAt(const LinePrefix& prefix) const {
  return !frames_.in.empty() && matchesAt(0, frames_.in, prefix) &&
         bodyLineAt(frames_.in.size(), prefix);
}

void FilterReader::step() {
  if (open_) {
    stepInBlock();
  } else {
    stepOutside();
  }
}

void FilterReader::stepOutside() {
  const InputLine& line = lines_.front();
  if (line.kept) {
    writePending();
    appendLine(ready_, line.view());
    pop(1);
    return;
  }
  // In lines first: one may look like a prefix alone.
  LinePrefix prefix;
  bool framed = inLinesAt(prefix);
  if (!framed && line.prefix.kind != PrefixKind::NONE) {
    prefix = line.prefix;
    framed = inLinesAt(prefix);
  }
  if (!framed && line.separator) {
    std::string written = writtenPrefix(line.prefix, line.view());
    pending_.emplace_back(line.prefix, std::string(trimEndView(written)));
    pop(1);
    return;
  }
  if (!framed) prefix = line.prefix;
  pop(framed ? frames_.in.size() : 0);
  // The block writes its blank in lines again: the empty lines before it
  // that stand for them are its own.
  for (std::size_t k = 0;
       k < frames_.blankBefore && !pending_.empty() && pending_.back().first.same(prefix);
       ++k) {
    pending_.pop_back();
  }
  writePending();
  open(prefix);
}

void FilterReader::takeBlankAfter() {
  for (std::size_t k = 0; k < frames_.blankAfter && !lines_.empty(); ++k) {
    const InputLine& line = lines_.front();
    if (line.kept || !line.separator || !line.prefix.same(prefix_)) break;
    pop(1);
  }
}

void FilterReader::stepInBlock() {
  if (!frames_.out.empty() && matchesAt(0, frames_.out, prefix_)) {
    pop(frames_.out.size());
    takeBlankAfter();
    close();
    return;
  }
  const InputLine& line = lines_.front();
  if (line.kept || line.separator || !line.prefix.same(prefix_) || inLinesAt(prefix_)) {
    if (frames_.out.empty()) takeBlankAfter();
    close();
    return;
  }
  body_.add(line.content());
  pop(1);
}

void FilterReader::open(const LinePrefix& prefix) {
  const InputLine& first = lines_.front();
  prefix_ = prefix;
  written_ = writtenPrefix(prefix, first.view());
  std::size_t columns = displayWidth(written_, rule_);
  sink_.at(first.number);
  record_ = BlockRecord{};
  record_.kind = kind_;
  record_.styleTab = tab_;
  record_.line = first.number;
  const VerbBlockFormat* verb = nullptr;
  text_ = nullptr;
  if (kind_ == BlockKind::VERB) {
    verb = &formats_.verb(columns, sink_.messages());
    record_.verb = verb;
  } else {
    text_ = &formats_.text(columns, sink_.messages());
    record_.text = text_;
  }
  sink_.collect();
  body_.start(kind_, text_, verb);
  open_ = true;
}

void FilterReader::close() {
  body_.finish(record_);
  if (auto indents = body_.hangingIndents()) {
    record_.text = &formats_.hanging(*text_, indents->first, indents->second);
  }
  sink_.block(record_);
  sink_.flush();
  // Every line the block gave, with the prefix before it.
  std::string_view laid = done_;
  while (!laid.empty()) {
    std::size_t end = laid.find('\n');
    if (end == std::string_view::npos) end = laid.size();
    if (written_.empty()) {
      appendLine(ready_, laid.substr(0, end));
    } else {
      std::size_t from = ready_.size();
      ready_.append(written_).append(laid.substr(0, end));
      ready_.resize(from + trimEndView(std::string_view(ready_).substr(from)).size());
      ready_.push_back('\n');
    }
    laid.remove_prefix(end == laid.size() ? end : end + 1);
  }
  done_.clear();
  open_ = false;
}

void FilterReader::writePending() {
  for (const auto& separator : pending_) ready_.append(separator.second).push_back('\n');
  pending_.clear();
}

}  // namespace

bool filterBlocks(const ConfigStore& store, std::string_view styleName,
                  std::string_view blockName, std::istream& in, std::ostream& out,
                  LayoutState& layout, Console& messages, const FilterOptions& filter,
                  const ReadOptions& options) {
  // Each block is written as soon as its run of lines ends, so no block is
  // laid out ahead.
  std::string done;  // what the sink laid out
  BlockSink sink(done, layout, messages, 0);
  ConfigGroup style = store.top().enter(styleName);
  std::string tab = style.getString("tab");
  if (tab.empty()) {
    sink.report(errorAt(0, styleNotFound(styleName)));
    return false;
  }
  WidthRule rule = widthRuleOf(store);
  BlockStyles styles(rule, options);
  BlockStyle& block = styles.find(style, blockName);
  std::optional<BlockKind> kind = blockKindOf(block.type);
  if (!kind) {
    sink.report(errorAt(0, notAValidFormat(blockName)));
    return false;
  }
  FilterReader reader(sink, done, styles, block, *kind, std::move(tab), filter.width,
                      rule);
  auto deliver = [&] {
    if (reader.ready().empty()) return;
    out << reader.ready() << std::flush;
    reader.ready().clear();
  };
  // Line by line as the input arrives, so that an editor or a pipe gets
  // each block as soon as its run of lines ends.
  std::string buffer;
  uint64_t number = 0;
  while (std::getline(in, buffer)) {
    std::size_t length = buffer.size();
    if (length > 0 && buffer[length - 1] == '\r') --length;
    buffer.resize(length);
    buffer.append(scan::SLACK, '\0');  // what the word joining may read past
    reader.take(buffer, length, ++number);
    deliver();
  }
  reader.end();
  deliver();
  return true;
}

}  // namespace orvex
