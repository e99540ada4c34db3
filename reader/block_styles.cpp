#include "reader/block_styles.h"

#include <fstream>
#include <iterator>

#include "reader/style_loader.h"
#include "toolkit/strings.h"

namespace orvex {

namespace {

// A key for a style and a name, which may hold any bytes.
void makeKey(std::string& key, std::string_view style, std::string_view name) {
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

std::string noDictionary(std::string_view language, std::string_view block) {
  std::string package = toLowerCase(language);
  for (char& c : package) {
    if (c == '_') c = '-';
  }
  return "WARNING: No hyphenation dictionary hyph_" + std::string(language) +
         ".dic beside format.ini or in /usr/share/hyphen (Debian: package hyphen-" +
         package + "); <" + std::string(block) + "> is set without hyphenation.\n";
}

bool isLanguageName(std::string_view language) {
  if (language.empty()) return false;
  for (char c : language) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::shared_ptr<const HyphenPatterns> BlockStyles::patterns(std::string_view language,
                                                            std::string_view block,
                                                            Console& console) {
  auto known = languages_.find(language);
  if (known != languages_.end()) return known->second;
  std::shared_ptr<const HyphenPatterns> found;
  if (isLanguageName(language)) {
    std::string file = "hyph_" + std::string(language) + ".dic";
    for (const std::string& folder : {options_.styleFolder, options_.dictionaryFolder}) {
      if (folder.empty()) continue;
      std::ifstream in(folder + "/" + file, std::ios::binary);
      if (!in) continue;
      std::string text((std::istreambuf_iterator<char>(in)),
                       std::istreambuf_iterator<char>());
      if (in.bad()) continue;
      HyphenPatterns read = HyphenPatterns::parse(text);
      if (read.size() == 0) continue;
      found = std::make_shared<const HyphenPatterns>(std::move(read));
      break;
    }
  }
  if (!found) console.out << noDictionary(language, block);
  languages_.emplace(std::string(language), found);
  return found;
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
  last_ = &known->second;
  return *last_;
}

const TextBlockFormat& BlockStyles::textFormat(BlockStyle& block, Console& console) {
  bool first = !block.text;
  const TextBlockFormat& format =
      loadOnce(block.text, block, rule_, console, loadTextBlockFormat);
  if (first && !format.hyphenateLanguage.empty()) {
    block.text->format.hyphenate =
        patterns(block.text->format.hyphenateLanguage, block.name, console);
  }
  return format;
}

const VerbBlockFormat& BlockStyles::verbFormat(BlockStyle& block,
                                               Console& console) const {
  return loadOnce(block.verb, block, rule_, console, loadVerbBlockFormat);
}

}  // namespace orvex
