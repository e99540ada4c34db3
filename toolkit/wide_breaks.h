// Where text next to wide characters may break, and how lines of it join,
// as the layout asks: the places Unicode's line breaking
// (toolkit/line_break.h) allows next to an East Asian Wide or Fullwidth
// character, which a text of blanks between words alone would not have.
//
// A wide character here is one whose East Asian Width is W or F
// (ideographs, kana, Hangul syllables, fullwidth forms, emoji of width W);
// regional indicators (flags) are not. Every function reads UTF-8
// leniently (toolkit/code_points.h: a byte that starts no valid sequence is
// an unknown character of its own, never wide), never fails and takes time
// linear in its text. They are meant for text counted in columns; under
// byte counting the layout does not ask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/line_break.h"

namespace orvex {

// A piece of a word between two of its places (or an end): the offset
// where it ends and its columns, counted in columns (toolkit/display_width.h).
struct WidePiece {
  std::size_t end;
  std::size_t columns;
  bool operator==(const WidePiece&) const = default;
};

// The working memory of finding places; one per thread.
struct WideBreakScratch {
  LineProperties properties;
  std::vector<LineChar> chars;
  std::vector<std::size_t> starts;  // the byte where each of `chars` starts
  std::vector<int32_t> values;      // their values
  std::vector<uint8_t> allowed;
  std::vector<std::size_t> window;   // lastWideBreak()'s places
  std::vector<std::size_t> between;  // places found by the rules' reading
  // The columns of each text of three bytes 1110xxxx 10xxxxxx 10xxxxxx
  // (most characters of Chinese and Japanese), plus one, by the low bits
  // of its bytes; 0 for a text not measured yet. Empty until the first is
  // measured; kept from word to word.
  std::vector<uint8_t> threeByteColumns;
  std::vector<WidePiece> pieces;  // widePieces()'s, its size only grows
};

// Whether `text` may hold a wide character at all: false for a text whose
// bytes are all below 0xE1 (every wide character's UTF-8 form starts with
// 0xE1 or more), which then has no place of wideBreaks().
bool mayHoldWide(std::string_view text);

// The places inside `word` (a text without blanks), ascending, as byte
// offsets 0 < offset < word.size(): where Unicode's line breaking allows a
// line to end, the character before or after the place is wide, and the
// place falls between two clusters (toolkit/display_width.h, as counted in
// columns). The word is read as a text of its own, which gives its inner
// places as the text around it would. Replaces what `places` held.
void wideBreaks(std::string_view word, WideBreakScratch& scratch,
                std::vector<std::size_t>& places);

// The word cut at the places of wideBreaks(word): its pieces in order, the
// last ending at word.size(), each with its columns; none when the word has
// no place. Finds the places and measures the pieces in one pass. The
// pieces are held in `scratch`, valid until it is used again.
std::span<const WidePiece> widePieces(std::string_view word, WideBreakScratch& scratch);

// The last place p of wideBreaks(word) with from < p <= to, to <
// word.size(), looked for among the `reach` bytes before `to` and the
// characters the rules need to see to know them (usually one or two): 0
// when there is none there, or the rules would have to read farther back
// to know. Takes time linear in what it reads, without reading the rest of
// the word: for finding the end of a line in a long word.
std::size_t lastWideBreak(std::string_view word, std::size_t from, std::size_t to,
                          std::size_t reach, WideBreakScratch& scratch);

// The first place of wideBreaks(word), 0 when it has none. Reads the word
// only as far as a few times the bytes before that place (and the
// characters the rules need to see past it): for a word that starts where
// a line has no room left, whose part up to its first place is all that
// decides the line's end.
std::size_t firstWideBreak(std::string_view word, WideBreakScratch& scratch);

// Whether a line may not end at the blank between a text that ends with
// `before` and one that starts with `after` (both non-empty, without
// blanks at the joint): Unicode's line breaking forbids a break across
// blanks there (before a closing mark or "。、!?" and the like, after an
// opening one), and the character right before or right after the blank is
// wide.
bool holdsAcrossBlank(std::string_view before, std::string_view after,
                      LineProperties& properties);

// Whether two source lines of a block join without the blank between
// them: the last character of `before` and the first of `after` both have
// East Asian Width W, F or H, and neither is Hangul. False when either is
// empty.
bool joinsWithoutBlank(std::string_view before, std::string_view after,
                       LineProperties& properties);

}  // namespace orvex
