#include "reader/block_filter.h"

#include <optional>
#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "reader/block_record.h"
#include "reader/block_sink.h"
#include "reader/block_styles.h"
#include "reader/style_loader.h"
#include "reader/verb_block.h"
#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// The runs of non-empty lines of the input, each one block record of the
// same block, handed to the sink as each run ends.
class RunReader {
 public:
  RunReader(BlockSink& sink, BlockStyles& styles, BlockStyle& block, BlockKind kind,
            std::string tab)
      : sink_(sink), styles_(styles), block_(block), kind_(kind), tab_(std::move(tab)) {}

  // One line of the input, without its line end; scan::SLACK readable
  // bytes follow it.
  void line(std::string_view raw, uint64_t number) {
    sink_.at(number);
    std::string_view line = trimView(raw);
    if (line.empty()) {
      endRun();
      std::string empty(raw);
      sink_.write(empty.append("\n"));
      return;
    }
    if (!open_) startRun(number);
    if (kind_ == BlockKind::TEXT) {
      words_.add(line, 0, record_.text->widthRule);
    } else if (kind_ == BlockKind::LIST) {
      items_.emplace_back(line);
    } else {
      gatherVerbLine(verbLines_, *record_.verb, raw);
    }
  }

  // Hands the run being gathered, if any, to the sink.
  void endRun() {
    if (!open_) return;
    if (kind_ == BlockKind::TEXT) record_.words = words_.words();
    if (kind_ == BlockKind::LIST) record_.items = items_;
    if (kind_ == BlockKind::VERB) record_.lines = verbLines_;
    sink_.block(record_);
    words_.clear();
    items_.clear();
    verbLines_.clear();
    open_ = false;
  }

 private:
  // The block's settings are taken at a run's first line as a document
  // takes them at a block's first line (with whatever loading them
  // printed).
  void startRun(uint64_t number) {
    record_ = BlockRecord{};
    record_.kind = kind_;
    record_.styleTab = tab_;
    record_.line = number;
    if (kind_ == BlockKind::VERB) {
      record_.verb = &styles_.verbFormat(block_, sink_.messages());
    } else {
      record_.text = &styles_.textFormat(block_, sink_.messages());
    }
    sink_.collect();
    open_ = true;
  }

  BlockSink& sink_;
  BlockStyles& styles_;
  BlockStyle& block_;
  BlockKind kind_;
  std::string tab_;
  BlockRecord record_;
  bool open_ = false;  // a run of lines is being gathered
  GatheredWords words_;
  std::vector<std::string> items_;
  std::string verbLines_;
};

}  // namespace

bool filterBlocks(const ConfigStore& store, std::string_view styleName,
                  std::string_view blockName, std::istream& in, std::ostream& out,
                  LayoutState& layout, Console& messages, const ReadOptions& options) {
  // Each block is written as soon as its run of lines ends, so no block is
  // laid out ahead.
  std::string done;  // what is ready to be written
  BlockSink sink(done, layout, messages, 0);
  ConfigGroup style = store.top().enter(styleName);
  std::string tab = style.getString("tab");
  if (tab.empty()) {
    sink.report(errorAt(0, styleNotFound(styleName)));
    return false;
  }
  BlockStyles styles(widthRuleOf(store), options);
  BlockStyle& block = styles.find(style, blockName);
  std::optional<BlockKind> kind = blockKindOf(block.type);
  if (!kind) {
    sink.report(errorAt(0, notAValidFormat(blockName)));
    return false;
  }
  RunReader runs(sink, styles, block, *kind, std::move(tab));
  // Line by line as the input arrives, so that an editor or a pipe gets
  // each block as soon as its run of lines ends.
  std::string buffer;
  uint64_t number = 0;
  auto deliver = [&] {
    sink.flush();
    out << done << std::flush;
    done.clear();
  };
  while (std::getline(in, buffer)) {
    std::size_t length = buffer.size();
    if (length > 0 && buffer[length - 1] == '\r') --length;
    buffer.resize(length);
    buffer.append(scan::SLACK, '\0');  // what the word joining may read past
    runs.line(std::string_view(buffer.data(), length), ++number);
    if (length == 0 || trimView(std::string_view(buffer.data(), length)).empty()) {
      deliver();
    }
  }
  runs.endRun();
  deliver();
  return true;
}

}  // namespace orvex
