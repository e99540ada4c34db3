#include "layout/greedy_breaker.h"

#include <algorithm>
#include <bit>

#include "layout/break_points.h"
#include "toolkit/display_width.h"
#include "toolkit/word_join.h"

namespace orvex {

std::string tooBigMessage(std::string_view word, int32_t width, int64_t usable) {
  std::string message = "ERROR: the word <";
  message.append(word);
  message.append("> is too big! You MUST either cut it or augment operating width (now ");
  message.append(std::to_string(width));
  message.append(" among which ");
  message.append(std::to_string(usable));
  message.append(" are usable).");
  return message;
}

namespace {

// The words that are not plain, or are longer than a line: the setter's
// steps one by one.
struct OddWords {
  LineSetter& setter;
  const TextBlockFormat& format;
  int64_t usable;
  LayoutState& state;

  int64_t columns(std::string_view text) const {
    return static_cast<int64_t>(displayWidth(text, format.widthRule));
  }

  // `automatic`: the word may get the breaks of the block's patterns.
  LineState take(const BlockWord& entry, LineState line, bool automatic = true) {
    if (format.hyphenate && entry.word != "\\line") {
      return takeHyphenated(entry, line, automatic);
    }
    std::string_view w = entry.word;
    bool hyphen = entry.hyphen;
    bool reported = false;
    for (;;) {
      bool empty = line.length == 0;
      int64_t room = empty ? usable : usable - static_cast<int64_t>(line.width) - 1;
      int64_t size = static_cast<int64_t>(displayWidth(w, format.widthRule));
      std::string_view fragment;
      if (hyphen) fragment = entry.breakForm.substr(0, entry.breakForm.find(' '));
      int64_t fragmentSize =
          static_cast<int64_t>(displayWidth(fragment, format.widthRule));
      if (!reported && size > usable && (!hyphen || fragmentSize > usable)) {
        setter.report(tooBigMessage(w, format.width, usable));
        reported = true;
      }
      if (w == "\\line") return setter.endLine(LineEnd::FORCED, line);
      if (size <= room) {
        setter.put(line, w);
        return line;
      }
      if (hyphen && fragmentSize <= room) {
        // Break at the first soft hyphen; the rest is taken again, whole.
        setter.put(line, fragment);
        w.remove_prefix(fragment.size());
        hyphen = false;
        continue;
      }
      if (empty) {
        // Too big for any line: set it on this one as it is.
        setter.put(line, w);
        return line;
      }
      line = setter.endLine(LineEnd::FULL, line);
    }
  }

  // In a block with hyphenation: a word that does not fit is broken at the
  // latest of its points where the part before (with its "-") still fits,
  // and what is left is taken again the same way.
  LineState takeHyphenated(const BlockWord& entry, LineState line, bool automatic) {
    std::vector<WordBreak>& points = state.scratch.points;
    breakPoints(entry, automatic, *format.hyphenate, state.wordBreaks, points);
    std::string_view w = entry.word;
    std::size_t done = 0;  // bytes of w already set
    std::size_t next = 0;  // the first point past `done`
    bool reported = false;
    for (;;) {
      std::string_view rest = w.substr(done);
      bool empty = line.length == 0;
      int64_t room = empty ? usable : usable - static_cast<int64_t>(line.width) - 1;
      int64_t size = columns(rest);
      if (size <= room) {
        setter.put(line, rest);
        return line;
      }
      // The latest point that fits the room, and whether any fits a line.
      std::size_t chosen = points.size();
      bool breakable = false;
      for (std::size_t k = next; k < points.size(); ++k) {
        int64_t before = columns(w.substr(done, points[k].offset - done));
        if (before > usable) break;
        int64_t part = before + (points[k].addsHyphen ? 1 : 0);
        if (part <= usable) breakable = true;
        if (part <= room) chosen = k;
      }
      if (!reported && size > usable && !breakable) {
        setter.report(tooBigMessage(rest, format.width, usable));
        reported = true;
      }
      if (chosen < points.size()) {
        std::string& piece = state.scratch.piece;
        piece.assign(w.substr(done, points[chosen].offset - done));
        if (points[chosen].addsHyphen) piece.push_back('-');
        setter.put(line, piece);
        done = points[chosen].offset;
        next = chosen + 1;
      } else if (empty) {
        // Too big for any line, and no break helps: set it as it is.
        setter.put(line, rest);
        return line;
      }
      line = setter.endLine(LineEnd::FULL, line);
    }
  }
};

}  // namespace

void breakGreedy(JoinedWords words, int64_t usable, const TextBlockFormat& format,
                 LayoutState& state, LineSetter& setter) {
  LayoutScratch& scratch = state.scratch;
  std::size_t maskCount = (static_cast<std::size_t>(usable) + 1) / 64 + 2;
  if (scratch.spaces.size() < maskCount) scratch.spaces.resize(maskCount);
  const std::size_t n = words.text.size();
  const char* t = words.text.data();
  std::span<const std::size_t> slashes = words.slashes;
  LineState line = setter.start();
  OddWords others{setter, format, usable, state};
  // With hyphenation a word that does not fit may still be broken to end
  // the line, so no line is taken as full before its next word is tried.
  const bool hyphenating = format.hyphenate != nullptr;
  // Without any word, the text is one empty word.
  if (n == 0) line = others.take(BlockWord{{}, {}, false}, line);
  const std::size_t fits = static_cast<std::size_t>(usable);
  // Counted in columns, a character past ASCII takes fewer columns than it
  // has bytes; counted in bytes, every byte is a column.
  const bool columnsNotBytes = format.widthRule == WidthRule::COLUMNS;
  // The next byte past ASCII, from p.
  std::size_t high = columnsNotBytes ? scan::findHighByte(t, 0, n) : n;
  std::size_t nextSlash = 0;  // index into slashes
  std::size_t p = 0;          // where the next word starts
  while (p < n) {
    while (nextSlash < slashes.size() && slashes[nextSlash] < p) ++nextSlash;
    std::size_t slash = nextSlash < slashes.size() ? slashes[nextSlash] : n;
    if (high < p) high = scan::findHighByte(t, p, n);
    std::size_t at = line.length;
    std::size_t columns = line.width;
    std::size_t room = at == 0 ? fits : (fits > columns + 1 ? fits - columns - 1 : 0);
    // Earlier words of the line may take more bytes than columns.
    if (at > columns) setter.ensure(line, at + 1 + room);
    // The words from p that end by `last` are free of backslashes and take
    // at most as many columns as bytes, so they fit; the spaces up to
    // there, one bit each.
    std::size_t last = std::min({p + room, slash, n});
    std::size_t window = last == n ? n : last + 1;
    uint64_t* spaces = scratch.spaces.data();
    std::size_t masks = scan::byteMasks(t, p, window, ' ', spaces);
    std::size_t end = p;  // the end of the words taken
    if (last == n) {
      end = n;
    } else {
      for (std::size_t w = masks; w-- > 0;) {
        if (spaces[w] != 0) {
          end = p + 64 * w + 63 - static_cast<std::size_t>(std::countl_zero(spaces[w]));
          break;
        }
      }
    }
    if (end > p) {
      // The first byte after the words taken that a word cannot be copied
      // with and counted by its bytes.
      std::size_t odd = std::min(slash, high);
      if (!hyphenating && at == 0 && end < n && odd > end && setter.writesAtOnce() &&
          (odd == n || scan::findByte(t, end + 1, odd, ' ') != odd)) {
        // A whole line of ASCII, and the next word is plain ASCII: it
        // cannot join.
        setter.fullLine(t + p, end - p, spaces);
        p = end + 1;
        continue;
      }
      std::size_t shift = at == 0 ? 0 : at + 1;  // where t[p] goes in the line
      if (at != 0) {
        line.gaps[line.gapCount++] = at;
        line.text[at] = ' ';
      }
      scan::copyShort(line.text + shift, t + p, end - p);
      std::size_t taken = end - p;
      for (std::size_t w = 0; 64 * w < taken; ++w) {
        uint64_t m = spaces[w];
        if (taken - 64 * w < 64) m &= (uint64_t{1} << (taken - 64 * w)) - 1;
        for (; m != 0; m &= m - 1) {
          line.gaps[line.gapCount++] =
              shift + 64 * w + static_cast<std::size_t>(std::countr_zero(m));
        }
      }
      line.length = shift + taken;
      line.width = (at == 0 ? 0 : columns + 1) +
                   (high >= end ? taken : displayWidth({t + p, taken}, format.widthRule));
      if (end == n) break;
      p = end + 1;
      continue;
    }
    // The word at p ends past the room's bytes: it holds a backslash, it
    // holds characters past ASCII and may fit all the same, or it does not
    // fit the line.
    std::size_t wordEnd = scan::findByte(t, p, n, ' ');
    std::string_view word(t + p, wordEnd - p);
    if (slash < wordEnd) {
      line = others.take(
          backslashWord(word, state.styleTab, format.widthRule, scratch.words), line,
          onlySoftHyphens(word));
      p = wordEnd + 1;
    } else if (hyphenating) {
      // Set as it is when it fits, else broken where it may be.
      std::size_t wide =
          high < wordEnd ? displayWidth(word, format.widthRule) : word.size();
      if (line.length == 0 ? wide <= fits : line.width + 1 + wide <= fits) {
        setter.putWord(line, word, wide);
      } else {
        line = others.take(BlockWord{word, {}, false}, line);
      }
      p = wordEnd + 1;
    } else if (high < wordEnd) {
      std::size_t wide = displayWidth(word, format.widthRule);
      if (line.length == 0 ? wide <= fits : line.width + 1 + wide <= fits) {
        setter.putWord(line, word, wide);
        p = wordEnd + 1;
      } else if (line.length != 0) {
        line = setter.endLine(LineEnd::FULL, line);
      } else {
        line = others.take(BlockWord{word, {}, false}, line);  // wider than a line
        p = wordEnd + 1;
      }
    } else if (line.length != 0) {
      line = setter.endLine(LineEnd::FULL, line);
    } else {
      // Longer than any line.
      line = others.take(BlockWord{word, {}, false}, line);
      p = wordEnd + 1;
    }
  }
  setter.finish(line);
}

}  // namespace orvex
