/*
 * Turns a block's settings into text for test assertions, one setting per line. Margins and list
 * items stand in angle brackets, which makes their spaces visible and tells an empty list, "in =",
 * from a list holding one empty string, "in = <>".
 */
#include "layout/text_block_format.h"

#include <sstream>

namespace orvex {

namespace {

void printList(std::ostream& out, const char* name,
               const std::vector<std::string>& list) {
  out << name << " =";
  for (const std::string& item : list) out << " <" << item << ">";
  out << "\n";
}

}  // namespace

const char* alignmentName(Alignment align) {
  switch (align) {
    case Alignment::LEFT: return "left";
    case Alignment::CENTER: return "center";
    case Alignment::RIGHT: return "right";
    case Alignment::JUST: return "just";
  }
  // Reached only for a value outside the four enumerators, such as one cast from another integer.
  return "?";
}

const char* fillName(Fill fill) { return fill == Fill::OPTIMAL ? "optimal" : "greedy"; }

std::string toString(const TextBlockFormat& f) {
  std::ostringstream out;
  out << "width = " << f.width << "\nalign = " << alignmentName(f.align) << "\nleft = <"
      << f.left << ">\nright = <" << f.right << ">\n";
  printList(out, "in", f.in);
  printList(out, "out", f.out);
  printList(out, "leftin", f.leftin);
  printList(out, "leftout", f.leftout);
  printList(out, "rightin", f.rightin);
  printList(out, "rightout", f.rightout);
  out << "columns = " << (f.widthRule == WidthRule::BYTES ? "bytes" : "utf-8") << "\n";
  out << "fill = " << fillName(f.fill) << "\n";
  // The pattern pointer decides, not the name: a language set without patterns still shows as
  // "none".
  out << "hyphenate = " << (f.hyphenate ? f.hyphenateLanguage : "none") << "\n";
  return out.str();
}

}  // namespace orvex
