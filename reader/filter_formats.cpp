/*
 * Works out a block's settings at the width left after its prefix, and keeps each variant so later
 * blocks can share it. Text and verbatim requests first load the style's own settings, and expand
 * the in and out lines again only when the resulting width differs from the block's. Messages are
 * recorded along with the expanded settings, so a cached answer prints the same as a fresh one.
 * The maps never move or drop their entries, which is why references into them can be handed out
 * and used as keys.
 */
#include "reader/filter_formats.h"

#include <string>

#include "reader/frame_lines.h"

namespace orvex {

// A run width other than 0 replaces the block's own before the prefix comes off: own 80, run width
// 72 and a 2-column prefix give 70.
int32_t FilterFormats::widthFor(int32_t own, std::size_t prefixColumns) const {
  int64_t width = width_ != 0 ? width_ : own;
  return static_cast<int32_t>(width - static_cast<int64_t>(prefixColumns));
}

const TextBlockFormat& FilterFormats::text(std::size_t prefixColumns, Console& console) {
  if (width_ == 0 && prefixColumns == 0) return styles_.textFormat(block_, console);
  // Held back until the width is known: at another width, the messages about the in and out lines
  // must come from the expansion below instead.
  RecordingConsole loading;
  const TextBlockFormat& own = styles_.textFormat(block_, loading.console());
  int32_t width = widthFor(own.width, prefixColumns);
  if (width == own.width) {
    replay(loading.record(), console);
    return own;
  }
  // What loading printed beyond the in and out lines at the block's own
  // width is the dictionary's warning, once a run: it stays.
  std::string beyond = loading.record().text.substr(block_.text->messages.text.size());
  auto known = texts_.find(width);
  if (known == texts_.end()) {
    RecordingConsole expanding;
    TextBlockFormat format = own;
    format.width = width;
    ConfigGroup group = block_.style.enter(block_.name);
    format.in =
        expandedFrameLines(group, "in", width, false, own.widthRule, expanding.console());
    format.out = expandedFrameLines(group, "out", width, false, own.widthRule,
                                    expanding.console());
    known = texts_
                .emplace(width, LoadedSettings<TextBlockFormat>{std::move(format),
                                                                expanding.record()})
                .first;
  }
  replay(known->second.messages, console);
  console.out << beyond;
  return known->second.format;
}

const TextBlockFormat& FilterFormats::hanging(const TextBlockFormat& format,
                                              std::size_t firstIndent,
                                              std::size_t restIndent) {
  // The key holds the format's address, not its contents, so that address must go on naming the
  // same settings.
  auto key = std::make_tuple(&format, firstIndent, restIndent);
  auto known = hanging_.find(key);
  if (known != hanging_.end()) return known->second;
  TextBlockFormat indented = format;
  // The first line needs an entry of its own, or it would share the running margin: with an empty
  // left margin and indents 2 and 4, leftin[0] becomes two blanks and left four.
  if (indented.leftin.empty()) indented.leftin.push_back(format.left);
  indented.leftin[0].append(firstIndent, ' ');
  for (std::size_t k = 1; k < indented.leftin.size(); ++k) {
    indented.leftin[k].append(restIndent, ' ');
  }
  indented.left.append(restIndent, ' ');
  for (std::string& margin : indented.leftout) margin.append(restIndent, ' ');
  return hanging_.emplace(key, std::move(indented)).first->second;
}

const VerbBlockFormat& FilterFormats::verb(std::size_t prefixColumns, Console& console) {
  if (width_ == 0 && prefixColumns == 0) return styles_.verbFormat(block_, console);
  RecordingConsole loading;
  const VerbBlockFormat& own = styles_.verbFormat(block_, loading.console());
  int32_t width = widthFor(own.width, prefixColumns);
  if (width == own.width) {
    replay(loading.record(), console);
    return own;
  }
  // From here on, what loading recorded is not printed, unlike in text(), which still passes on
  // the part beyond the frame lines.
  auto known = verbs_.find(width);
  if (known == verbs_.end()) {
    RecordingConsole expanding;
    VerbBlockFormat format = own;
    format.width = width;
    ConfigGroup group = block_.style.enter(block_.name);
    format.in = expandedFrameLines(group, "in", width, true, rule_, expanding.console());
    format.out =
        expandedFrameLines(group, "out", width, true, rule_, expanding.console());
    known = verbs_
                .emplace(width, LoadedSettings<VerbBlockFormat>{std::move(format),
                                                                expanding.record()})
                .first;
  }
  replay(known->second.messages, console);
  return known->second.format;
}

}  // namespace orvex
