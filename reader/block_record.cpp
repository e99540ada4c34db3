/*
 * Maps a style's type text to a block kind and describes a record in one line; neither function
 * reads the block's words, items or lines.
 */
#include "reader/block_record.h"

namespace orvex {

std::optional<BlockKind> blockKindOf(std::string_view type) {
  if (type == "text") return BlockKind::TEXT;
  if (type == "list") return BlockKind::LIST;
  if (type == "verb") return BlockKind::VERB;
  return std::nullopt;
}

std::string toString(const BlockRecord& record) {
  // Indexed by the enumerator's value, so the order must match BlockKind.
  static const char* const kinds[] = {"text", "list", "verb"};
  std::string text = kinds[static_cast<int>(record.kind)];
  text += " line " + std::to_string(record.line);
  if (!record.markup) text += " literal";
  if (!record.containers.empty()) {
    text += " in " + std::to_string(record.containers.size()) + " containers";
  }
  return text;
}

}  // namespace orvex
