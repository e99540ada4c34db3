#include "reader/block_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "layout/margins.h"
#include "reader/block_record.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "reader/filter_body.h"
#include "reader/filter_formats.h"
#include "reader/frame_lines.h"
#include "reader/line_ends.h"
#include "reader/line_prefix.h"
#include "reader/stream_lines.h"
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

// Whether a line that starts with `c` has no prefix and is not empty: `c`
// is neither a blank nor a mark a prefix or a comment starts with.
bool startsPlain(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '>':
    case '#':
    case '/':
    case '-':
    case ';':
    case '%':
    case '*': return false;
    default: return true;
  }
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

// Which bytes the block's in and out lines start with, one flag a byte.
std::array<bool, 256> frameStartsOf(const Frames& frames) {
  std::array<bool, 256> starts{};
  for (const auto* lines : {&frames.in, &frames.out}) {
    for (const FrameLine& line : *lines) {
      if (!line.blank()) starts[static_cast<unsigned char>(line.firstByte())] = true;
    }
  }
  return starts;
}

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
        lookahead_(
            std::max({frames_.in.size() + 1, frames_.out.size() + 1 + frames_.blankAfter,
                      std::size_t{1}})),
        ring_(std::bit_ceil(lookahead_ + 1)),
        mask_(ring_.size() - 1),
        plainBody_(frames_.in.empty() && frames_.out.empty()),
        frameStarts_(frameStartsOf(frames_)),
        emptyEnds_(frames_.out.empty() ? frames_.blankAfter <= 1
                                       : !frames_.out[0].blank()) {}

  // Where the next line of the input is to be read: its text, without
  // its line end, then scan::SLACK more bytes.
  std::string& slot() { return ring_[(head_ + count_) & mask_].text; }
  // Takes the line read into slot(), its first `length` bytes at `text`, as
  // line `number`, and reads on as far as the lines after it allow.
  void take(const char* text, std::size_t length, uint64_t number) {
    if (direct_ && takeDirectly(std::string_view(text, length), number)) return;
    InputLine& line = ring_[(head_ + count_) & mask_];
    ++count_;
    line.length = length;
    classify(line, number);
    while ((count_ >= lookahead_ || plainLineFirst()) && step()) {
    }
    direct_ = count_ == 0 && !inComment_ && (!open_ || prefix_.kind == PrefixKind::NONE);
  }
  // The input has ended: everything is read.
  void end() {
    ending_ = true;
    while (count_ > 0) step();
    if (open_) close();
    writePending();
  }
  // What is ready to be written, which the caller then clears.
  std::string& ready() { return ready_; }

 private:
  // Takes `line`, line `number`, as the steps would, when that is plain:
  // a line of text without prefix that cannot be an in or out line, or,
  // in a block without those, an empty line that ends the block or stands
  // between blocks; false when it is not.
  bool takeDirectly(std::string_view line, uint64_t number) {
    if (!line.empty()) {
      if (!startsPlain(line[0]) || frameStart(line[0])) {
        return false;
      }
      if (!open_) startBlock(LinePrefix{}, number, line);
      body_.add(line);
      return true;
    }
    if (open_) {
      if (!emptyEnds_) return false;
      close();
      if (frames_.out.empty() && frames_.blankAfter == 1) return true;  // its out line
    }
    pending_.emplace_back(LinePrefix{}, std::string());
    // Written at once when no block takes its blank in lines from the
    // empty lines before it: the same bytes, in one write with the block.
    if (frames_.blankBefore == 0) writePending();
    return true;
  }
  void classify(InputLine& line, uint64_t number);
  // Decides the next line; false when that needs a line not read yet.
  bool step();
  void stepOutside();
  bool stepInBlock();
  bool matchesAt(std::size_t first, const std::vector<FrameLine>& frame,
                 const LinePrefix& prefix) const;
  bool bodyLineAt(std::size_t k, const LinePrefix& prefix) const;
  bool sameMarksAt(std::size_t k, const LinePrefix& prefix) const;
  bool marksInMargin(const InputLine& line) const;
  // Whether the block's in lines, then a body line, are next.
  bool inLinesAt(const LinePrefix& prefix) const {
    return !frames_.in.empty() && matchInLines(prefix);
  }
  bool matchInLines(const LinePrefix& prefix) const;
  void pop(std::size_t count);
  void takeBlankAfter();
  // Opens a block with `prefix` at `first`, line `number`, after the empty
  // lines before it that are not its own.
  void startBlock(const LinePrefix& prefix, uint64_t number, std::string_view first);
  void open(const LinePrefix& prefix, uint64_t number, std::string_view first);
  void close();
  void writePending();
  // The settings of a hanging paragraph with these indents.
  const TextBlockFormat& hangingFormat(std::pair<std::size_t, std::size_t> indents);

  BlockSink& sink_;
  std::string& done_;
  BlockKind kind_;
  std::string tab_;
  WidthRule rule_;
  FilterFormats formats_;
  Frames frames_;
  std::vector<std::string> margins_;
  // How many lines a line is decided with: itself and those after it.
  std::size_t lookahead_;

  // The lines read and not yet decided, `count_` of them from `head_`, in
  // a ring whose buffers are used again and again; its size is a power of
  // two, so that a position in it is a mask away.
  std::vector<InputLine> ring_;
  std::size_t mask_;  // the ring's size less one
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  // Whether the block has no in and out lines, so that a line of text in a
  // block without prefix is always one of its body lines.
  bool plainBody_;
  // The first bytes of the block's in and out lines: a line that starts
  // with none of them is none of those.
  std::array<bool, 256> frameStarts_;
  bool frameStart(char c) const { return frameStarts_[static_cast<unsigned char>(c)]; }
  // Whether an empty line ends an open block without prefix whatever
  // follows it: the block's out lines do not start with a line of blanks,
  // and when it has none, at most one empty line after it is its own.
  // (Its in lines never start with one.)
  bool emptyEnds_;
  // Whether the next line, when plain, is taken at once (takeDirectly()):
  // no line waits, no C comment is open, and the block open, if one is,
  // has no prefix.
  bool direct_ = true;
  const InputLine& at(std::size_t k) const { return ring_[(head_ + k) & mask_]; }
  // Whether the first line not yet decided, in a block whose prefix is
  // none or with no block open, is one of text without a prefix and none
  // of the block's in and out lines (it has none, or the line starts as
  // none of them does), or an empty line that ends the block or stands
  // between blocks whatever follows it: what comes after it cannot change
  // what it is, so it need not wait for those lines.
  bool plainLineFirst() const {
    if (count_ == 0 || (open_ && prefix_.kind != PrefixKind::NONE)) return false;
    const InputLine& line = at(0);
    if (line.prefix.kind != PrefixKind::NONE || line.kept) return false;
    if (line.separator) return !open_ || emptyEnds_;
    return plainBody_ || (startsPlain(line.text[0]) && !frameStart(line.text[0]));
  }
  bool inComment_ = false;
  bool ending_ = false;  // the input has ended: no line is waited for
  // Empty lines (or prefixes alone) not yet written: the next block may
  // take its blank in lines from them.
  std::vector<std::pair<LinePrefix, std::string>> pending_;
  std::string ready_;

  bool open_ = false;         // a block is being gathered
  LinePrefix prefix_;         // its prefix
  std::string written_;       // its prefix as written
  std::string_view running_;  // its running left margin
  BlockRecord record_;
  const TextBlockFormat* text_ = nullptr;
  FilterBody body_;
};

void FilterReader::classify(InputLine& line, uint64_t number) {
  line.number = number;
  line.prefix = LinePrefix{};
  line.kept = false;
  std::string_view view = line.view();
  if (!inComment_ && !view.empty() && startsPlain(view[0])) {
    // Most lines start with a letter: no prefix, no comment, not empty.
    line.separator = false;
    return;
  }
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
  count = std::min(count, count_);
  head_ = (head_ + count) & mask_;
  count_ -= count;
}

bool FilterReader::matchesAt(std::size_t first, const std::vector<FrameLine>& frame,
                             const LinePrefix& prefix) const {
  if (first + frame.size() > count_) return false;
  for (const FrameLine& expected : frame) {
    const InputLine& line = at(first++);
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

bool FilterReader::sameMarksAt(std::size_t k, const LinePrefix& prefix) const {
  return k < count_ && !at(k).kept && at(k).prefix.same(prefix);
}

bool FilterReader::bodyLineAt(std::size_t k, const LinePrefix& prefix) const {
  if (k >= count_) return false;
  const InputLine& line = at(k);
  return !line.kept && !line.separator && line.prefix.same(prefix);
}

bool FilterReader::matchInLines(const LinePrefix& prefix) const {
  return matchesAt(0, frames_.in, prefix) && bodyLineAt(frames_.in.size(), prefix);
}

bool FilterReader::step() {
  if (open_) return stepInBlock();
  stepOutside();
  return true;
}

void FilterReader::stepOutside() {
  const InputLine& line = at(0);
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
  const InputLine& first = at(0);
  startBlock(prefix, first.number, first.view());
}

void FilterReader::startBlock(const LinePrefix& prefix, uint64_t number,
                              std::string_view first) {
  // The block writes its blank in lines again: the empty lines before it
  // that stand for them are its own.
  for (std::size_t k = 0;
       k < frames_.blankBefore && !pending_.empty() && pending_.back().first.same(prefix);
       ++k) {
    pending_.pop_back();
  }
  writePending();
  open(prefix, number, first);
}

void FilterReader::takeBlankAfter() {
  for (std::size_t k = 0; k < frames_.blankAfter && count_ > 0; ++k) {
    const InputLine& line = at(0);
    if (line.kept || !line.separator || !line.prefix.same(prefix_)) break;
    pop(1);
  }
}

bool FilterReader::stepInBlock() {
  // The out lines, unless they come again right after: then the first
  // ones are text that looks like them (a word "--" over a rule of "-").
  if (!frames_.out.empty() && matchesAt(0, frames_.out, prefix_) &&
      !matchesAt(1, frames_.out, prefix_)) {
    pop(frames_.out.size());
    takeBlankAfter();
    close();
    return true;
  }
  const InputLine& line = at(0);
  if (marksInMargin(line)) {
    body_.add(line.view());
    pop(1);
    return true;
  }
  if (prefix_.kind == PrefixKind::NONE && line.prefix.kind != PrefixKind::NONE &&
      !line.kept) {
    // One line with marks in a block without: a word the filling put at
    // the start of a line ("--", "#1", "//" alone), unless the next line
    // has the same marks (a block of its own starts).
    if (count_ < 2 && !ending_) return false;
    if (!sameMarksAt(1, line.prefix)) {
      body_.add(line.view());
      pop(1);
      return true;
    }
  }
  if (line.kept || line.separator || !line.prefix.same(prefix_) || inLinesAt(prefix_)) {
    if (frames_.out.empty()) takeBlankAfter();
    close();
    return true;
  }
  body_.add(line.content());
  pop(1);
  return true;
}

bool FilterReader::marksInMargin(const InputLine& line) const {
  // A line of a block without prefix whose text, after the running margin,
  // starts with a mark (a word such as "--" or ">" the filling put there).
  return prefix_.kind == PrefixKind::NONE && line.prefix.kind != PrefixKind::NONE &&
         !line.kept && !line.separator && !running_.empty() &&
         line.prefix.indent >= running_.size() && line.view().starts_with(running_);
}

void FilterReader::open(const LinePrefix& prefix, uint64_t number,
                        std::string_view first) {
  prefix_ = prefix;
  std::size_t columns = 0;
  if (prefix.kind == PrefixKind::NONE) {
    written_.clear();
  } else {
    written_ = writtenPrefix(prefix, first);
    columns = displayWidth(written_, rule_);
  }
  sink_.at(number);
  // Set field by field: a block starts on most lines of a text of short
  // paragraphs, and the record is mostly the same from block to block.
  record_.kind = kind_;
  record_.text = nullptr;
  record_.verb = nullptr;
  record_.styleTab = tab_;
  record_.words = {};
  record_.items = {};
  record_.lines = {};
  record_.line = number;
  const VerbBlockFormat* verb = nullptr;
  text_ = nullptr;
  if (kind_ == BlockKind::VERB) {
    verb = &formats_.verb(columns, sink_.messages());
    record_.verb = verb;
    running_ = verb->left;
  } else {
    text_ = &formats_.text(columns, sink_.messages());
    record_.text = text_;
    running_ = text_->left;
  }
  sink_.collect();
  body_.start(kind_, text_, verb);
  open_ = true;
}

void FilterReader::close() {
  body_.finish(record_);
  if (auto indents = body_.hangingIndents()) record_.text = &hangingFormat(*indents);
  sink_.block(record_);
  sink_.flush();
  if (!written_.empty()) {
    appendPrefixedLines(ready_, written_, done_);
  } else if (ready_.empty()) {
    // Text and list blocks are laid out without trailing blanks already.
    if (kind_ == BlockKind::VERB) trimLineEnds(done_);
    ready_.swap(done_);  // the most common case: nothing to copy
  } else {
    if (kind_ == BlockKind::VERB) trimLineEnds(done_);
    ready_.append(done_);
  }
  done_.clear();
  open_ = false;
}

const TextBlockFormat& FilterReader::hangingFormat(
    std::pair<std::size_t, std::size_t> indents) {
  auto [first, rest] = indents;
  if (rest != 0) {
    // A paragraph that fits on its first line has no other lines to
    // indent: read back, it would have the first line's indent only, and
    // the room the other lines' indent takes would change its line.
    const TextBlockFormat& single = formats_.hanging(*text_, first, 0);
    int64_t room = operatingWidth(single);
    if (room >= 0 &&
        displayWidth(record_.words.text, rule_) <= static_cast<uint64_t>(room)) {
      return first == 0 ? *text_ : single;
    }
  }
  return formats_.hanging(*text_, first, rest);
}

void FilterReader::writePending() {
  if (pending_.empty()) return;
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
  // No line the filter writes ends in a blank: text and list blocks are
  // laid out so, the other lines are trimmed here.
  layout.trimLineEnds = true;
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
  uint64_t number = 0;
  StreamLines lines(in);
  for (std::string* buffer = &reader.slot(); lines.next(*buffer);
       buffer = &reader.slot()) {
    std::size_t length = buffer->size();
    if (length > 0 && (*buffer)[length - 1] == '\r') --length;
    buffer->resize(length);
    buffer->append(scan::SLACK, '\0');  // what the word joining may read past
    reader.take(buffer->data(), length, ++number);
    deliver();
  }
  reader.end();
  deliver();
  return true;
}

}  // namespace orvex
