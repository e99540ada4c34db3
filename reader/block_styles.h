// The blocks of the styles a document uses, as one run finds them: a block
// name's type in a style is looked up once, and its settings are loaded at
// most once, at the first line of the first such block, together with what
// loading them printed. The store does not change while a document is
// read, so a second load would give the same settings and the same
// messages; those messages are shown again, pauses and all, each time such
// a block opens.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/store.h"
#include "language/dictionaries.h"
#include "layout/text_block_format.h"
#include "reader/verb_block.h"
#include "toolkit/console.h"
#include "toolkit/message.h"

namespace orvex {

// "ERROR: style <name> could not be found in format.ini. ...": a style
// without a tab text.
std::string styleNotFound(std::string_view name);
// "ERROR: <name> is not a valid format...": a block whose type is none of
// text, list and verb.
std::string notAValidFormat(std::string_view name);

// How a run reads a document. It looks for the hyphenation dictionary
// hyph_<language>.dic of a block's `hyphenate` in the folder of the
// format.ini in use, then in the one where the system installs them
// (language/dictionaries.h); and it plans text blocks with optimal fill on
// `planners` threads while it reads on (layout/text_block_queue.h), or,
// with none, lays each out as it comes.
struct ReadOptions {
  std::string styleFolder;  // empty when no format.ini was found
  // The system's folder of dictionaries (platform::dictionaryFolder); none
  // when empty.
  std::string dictionaryFolder;
  unsigned planners = 0;
  // The processors the run may use; 0 when unknown. With one, a Markdown
  // text is parsed on the reading thread, as it goes, rather than ahead on
  // threads that would only take turns with it.
  unsigned cores = 0;
  // When set, reading a document checks it: every message goes here as a
  // record about its source line instead of being printed, progress lines
  // are dropped, nothing pauses and no worker thread is used (the checking
  // sink of reader/block_sink.h). The filter does not look at it.
  std::vector<Message>* checked = nullptr;
};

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
  // Settings are loaded with widths counted by `rule`; dictionaries are
  // looked for as `options` tell.
  explicit BlockStyles(WidthRule rule, const ReadOptions& options = {})
      : rule_(rule), dictionaries_({options.styleFolder, options.dictionaryFolder}) {}

  // The block `name` of `style`, its type looked up the first time. The
  // entry stays valid as long as this object.
  BlockStyle& find(const ConfigGroup& style, std::string_view name);

  // The block's text (or list) settings, loaded on first use; prints what
  // loading printed, every time. The dictionary of its `hyphenate` is read
  // once a run and language; when there is none the first block that asks
  // for it prints noDictionary() after what loading printed, once, and
  // every such block is set without hyphenation.
  const TextBlockFormat& textFormat(BlockStyle& block, Console& console);
  // The same for a verbatim block.
  const VerbBlockFormat& verbFormat(BlockStyle& block, Console& console) const;

 private:
  WidthRule rule_;
  Dictionaries dictionaries_;
  // By the style's path and the name, each preceded by its length.
  std::map<std::string, BlockStyle, std::less<>> blocks_;
  std::string key_;  // working memory for a key
  // The last block found: the next block is most often of the same kind.
  BlockStyle* last_ = nullptr;
};

}  // namespace orvex
