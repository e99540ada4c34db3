/*
 * Gives each block name of a style one entry, filled in steps: find() makes it and looks up its
 * type, then textFormat() or verbFormat() loads the settings when first asked. Loading prints into
 * a recording that is kept beside the settings and replayed at each request, the first included. A
 * dictionary warning is printed outside that recording, so a replay does not bring it back.
 */
#include "reader/block_styles.h"

#include "reader/style_loader.h"

namespace orvex {

namespace {

// A key for a style and a name, which may hold any bytes.
void makeKey(std::string& key, std::string_view style, std::string_view name) {
  // Only the style's length is written: it tells "ab" with "c" from "a" with "bc", which join to
  // the same bytes. The name is whatever follows.
  std::size_t length = style.size();
  key.assign(reinterpret_cast<const char*>(&length), sizeof length);
  key.append(style).append(name);
}

template <typename Format, typename Load>
const Format& loadOnce(std::optional<LoadedSettings<Format>>& slot,
                       const BlockStyle& block, WidthRule rule, Console& console,
                       Load load) {
  if (!slot) {
    RecordingConsole recording;
    Format format = load(block.style, block.name, rule, recording.console());
    slot.emplace(LoadedSettings<Format>{std::move(format), recording.record()});
  }
  if (!slot->messages.text.empty()) replay(slot->messages, console);
  return slot->format;
}

}  // namespace

std::string styleNotFound(std::string_view name) {
  return "ERROR: style <" + std::string(name) +
         "> could not be found in format.ini. Perhaps the style exists but is without "
         "$tab definition ?\n";
}

std::string notAValidFormat(std::string_view name) {
  return "ERROR: <" + std::string(name) + "> is not a valid format...\n";
}

BlockStyle& BlockStyles::find(const ConfigGroup& style, std::string_view name) {
  if (last_ != nullptr && last_->name == name && last_->style.path() == style.path()) {
    return *last_;
  }
  makeKey(key_, style.path(), name);
  auto known = blocks_.find(key_);
  if (known == blocks_.end()) {
    std::string type = style.enter(name).getString("type");
    known =
        blocks_
            .emplace(key_, BlockStyle{style, std::string(name), std::move(type), {}, {}})
            .first;
  }
  // Elements of a std::map do not move on insertion, so this pointer and the references given out
  // stay valid as blocks are added.
  last_ = &known->second;
  return *last_;
}

const TextBlockFormat& BlockStyles::textFormat(BlockStyle& block, Console& console) {
  // Has to be read before loadOnce() fills block.text; afterwards a first load looks like a later
  // one.
  bool first = !block.text;
  const TextBlockFormat& format =
      loadOnce(block.text, block, rule_, console, loadTextBlockFormat);
  if (first && !format.hyphenateLanguage.empty()) {
    Hyphenator found = dictionaries_.hyphenator(format.hyphenateLanguage, block.name);
    if (!found.warning.empty()) console.out << found.warning;
    // `format` refers to this same object, so the reference returned below sees the patterns.
    block.text->format.hyphenate = std::move(found.patterns);
  }
  return format;
}

const VerbBlockFormat& BlockStyles::verbFormat(BlockStyle& block,
                                               Console& console) const {
  return loadOnce(block.verb, block, rule_, console, loadVerbBlockFormat);
}

}  // namespace orvex
