// A block as a reader hands it to the sink (reader/block_sink.h): what kind
// of block it is, its settings as loaded from the style, its text, the
// source line of its block command, and whether its text is markup, with
// nothing of how it was read. Every reader (the document markup, the
// filter) makes these records; the sink lays them out and writes them.
//
// A record refers to what the reader holds (the settings, the words, the
// lines) without copying it: it is valid until the reader changes those,
// and the sink copies what it keeps beyond the call.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/joined_words.h"
#include "layout/text_block_format.h"
#include "reader/verb_block.h"

namespace orvex {

// How a block is read and laid out, by its style's `type`.
enum class BlockKind : uint8_t {
  TEXT,  // "text": one paragraph, filled
  LIST,  // "list": one paragraph per item
  VERB,  // "verb": lines copied as they are
};

// The kind a style's `type` names: "text", "list" or "verb" exactly; none
// for anything else (the empty text included).
std::optional<BlockKind> blockKindOf(std::string_view type);

// The margins of a container a block sits in (a quote, a list item),
// put before each of the block's lines: `first` before its first line,
// `rest` before the others.
struct ContainerMargin {
  std::string first;
  std::string rest;
};

struct BlockRecord {
  BlockKind kind = BlockKind::TEXT;
  // The settings: `text` for TEXT and LIST blocks, `verb` for VERB ones.
  // They stay as they are for as long as the sink may still lay the block
  // out (the run's styles keep them).
  const TextBlockFormat* text = nullptr;
  const VerbBlockFormat* verb = nullptr;
  // The style's tab text, which stands for the word "\tab".
  std::string_view styleTab;
  // A TEXT block's words, joined.
  JoinedWords words;
  // A LIST block's items, one paragraph each.
  std::span<const std::string> items;
  // A VERB block's lines, gathered with their wrapper texts.
  std::string_view lines;
  // The source line of the block's command (or first line).
  uint64_t line = 0;
  // Whether backslashes in the text are markup ("\tab", "\-", "\line",
  // escape words); literal text sets every byte as it is.
  bool markup = true;
  // The containers the block sits in, outermost first; none for a block
  // at the top.
  std::span<const ContainerMargin> containers;
};

// "text|list|verb line N", with " literal" and " in N containers" when so,
// for test assertions.
std::string toString(const BlockRecord& record);

}  // namespace orvex
