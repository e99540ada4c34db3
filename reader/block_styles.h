// The blocks of the styles a document uses, as one run finds them: a block
// name's type in a style is looked up once, and its settings are loaded at
// most once, at the first line of the first such block, together with what
// loading them printed. The store does not change while a document is
// read, so a second load would give the same settings and the same
// messages; those messages are shown again, pauses and all, each time such
// a block opens.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/store.h"
#include "layout/text_block_format.h"
#include "reader/verb_block.h"
#include "toolkit/console.h"

namespace orvex {

// "ERROR: style <name> could not be found in format.ini. ...": a style
// without a tab text.
std::string styleNotFound(std::string_view name);
// "ERROR: <name> is not a valid format...": a block whose type is none of
// text, list and verb.
std::string notAValidFormat(std::string_view name);

// Settings as loading left them, and what loading printed.
template <typename Format>
struct LoadedSettings {
  Format format;
  ConsoleRecord messages;
};

// One block name in one style.
struct BlockStyle {
  ConfigGroup style;  // the style's group
  std::string name;   // the block's name as the command wrote it
  std::string type;   // its `type`: "text", "list", "verb", or anything else
  std::optional<LoadedSettings<TextBlockFormat>> text;
  std::optional<LoadedSettings<VerbBlockFormat>> verb;
};

class BlockStyles {
 public:
  // Settings are loaded with widths counted by `rule`.
  explicit BlockStyles(WidthRule rule) : rule_(rule) {}

  // The block `name` of `style`, its type looked up the first time. The
  // entry stays valid as long as this object.
  BlockStyle& find(const ConfigGroup& style, std::string_view name);

  // The block's text (or list) settings, loaded on first use; prints what
  // loading printed, every time.
  const TextBlockFormat& textFormat(BlockStyle& block, Console& console) const;
  // The same for a verbatim block.
  const VerbBlockFormat& verbFormat(BlockStyle& block, Console& console) const;

 private:
  WidthRule rule_;
  // By the style's path and the name, each preceded by its length.
  std::map<std::string, BlockStyle, std::less<>> blocks_;
  std::string key_;  // working memory for a key
  // The last block found: the next block is most often of the same kind.
  BlockStyle* last_ = nullptr;
};

}  // namespace orvex
