#include "reader/block_filter.h"

#include <string>
#include <vector>

#include "layout/joined_words.h"
#include "layout/layout_scratch.h"
#include "layout/text_block.h"
#include "reader/block_styles.h"
#include "reader/style_loader.h"
#include "reader/verb_block.h"
#include "toolkit/byte_scan.h"
#include "toolkit/strings.h"

namespace orvex {

bool filterBlocks(const ConfigStore& store, std::string_view styleName,
                  std::string_view blockName, std::istream& in, std::ostream& out,
                  LayoutState& layout, Console& messages, const ReadOptions& options) {
  ConfigGroup style = store.top().enter(styleName);
  layout.styleTab = style.getString("tab");
  if (layout.styleTab.empty()) {
    messages.out << styleNotFound(styleName);
    return false;
  }
  BlockStyles styles(widthRuleOf(store), options);
  BlockStyle& block = styles.find(style, blockName);
  enum class Kind { TEXT, LIST, VERB } kind;
  if (block.type == "text") {
    kind = Kind::TEXT;
  } else if (block.type == "list") {
    kind = Kind::LIST;
  } else if (block.type == "verb") {
    kind = Kind::VERB;
  } else {
    messages.out << notAValidFormat(blockName);
    return false;
  }

  GatheredWords words;
  LayoutScratch scratch;
  std::vector<std::string> items;
  std::string verbLines;
  bool open = false;  // a run of lines is being gathered
  // The block's settings, taken at a run's first line as a document takes
  // them at a block's first line (with whatever loading them printed).
  const TextBlockFormat* textFormat = nullptr;
  const VerbBlockFormat* verbFormat = nullptr;
  std::string done;  // what is ready to be written
  auto endRun = [&] {
    if (!open) return;
    if (kind == Kind::TEXT) {
      appendJoinedTextBlock(done, *textFormat, words.words(), layout, scratch, messages);
      words.clear();
    } else if (kind == Kind::LIST) {
      appendListBlock(done, *textFormat, items, layout, scratch, messages);
      items.clear();
    } else {
      appendVerbBlock(done, *verbFormat, verbLines);
      verbLines.clear();
    }
    open = false;
  };
  // Line by line as the input arrives, so that an editor or a pipe gets
  // each block as soon as its run of lines ends.
  std::string buffer;
  while (std::getline(in, buffer)) {
    std::size_t length = buffer.size();
    if (length > 0 && buffer[length - 1] == '\r') --length;
    buffer.resize(length);
    buffer.append(scan::SLACK, '\0');  // what the word joining may read past
    std::string_view raw(buffer.data(), length);
    std::string_view line = trimView(raw);
    if (!line.empty()) {
      if (!open) {
        if (kind == Kind::VERB) {
          verbFormat = &styles.verbFormat(block, messages);
        } else {
          textFormat = &styles.textFormat(block, messages);
        }
        open = true;
      }
      if (kind == Kind::TEXT) {
        words.add(line, 0);
      } else if (kind == Kind::LIST) {
        items.emplace_back(line);
      } else {
        gatherVerbLine(verbLines, *verbFormat, raw);
      }
      continue;
    }
    endRun();
    done.append(raw).push_back('\n');
    out << done << std::flush;
    done.clear();
  }
  endRun();
  out << done << std::flush;
  return true;
}

}  // namespace orvex
