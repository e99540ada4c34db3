// How many terminal columns a text takes, and where it may be cut, for every
// part of Orvex that lines texts up: the one place that knows what a column
// is. A text is measured in clusters (what a reader sees as one character)
// and a cut never falls inside one, so no character is ever split.
//
// Under WidthRule::COLUMNS a text is read as UTF-8 and split into extended
// grapheme clusters as utf8proc finds them, with three additions: every
// ASCII byte (control characters, tab and CR included) starts a cluster, so
// CR LF is two clusters; and every byte that is not part of a valid UTF-8
// sequence (a lone continuation byte, an invalid lead byte, an overlong form,
// an encoded surrogate, a value past U+10FFFF, a sequence cut short) is a
// cluster of its own, one column wide, before and after which a cluster ends.
// So an ASCII text, and any text in a single-byte code page, is exactly as
// many columns wide as it has bytes.
//
// A cluster's width is that of its base, its first code point, with these
// rules:
//   - a cluster that starts with an ASCII byte is 1 column ("e" and a
//     combining acute accent: 1);
//   - the base's own width is 2 for East Asian Wide and Fullwidth characters,
//     0 for combining marks, format characters (soft hyphen included) and
//     the other zero-width characters utf8proc knows, 1 for everything else
//     (unassigned and private-use code points included);
//   - what joins the base adds nothing, except a spacing mark or a letter
//     that joins it, which adds its own width (Thai "ทำ" and half-width
//     "ｶﾞ" are 2): a Hangul syllable of conjoining jamo, an emoji with a
//     skin-tone modifier and a sequence of emoji joined by ZWJ are as wide
//     as their first code point;
//   - a base of width 0 gives a cluster of 0 (a combining mark with nothing
//     before it to join);
//   - two regional indicators (a flag) are 2 columns, a lone one is 1;
//   - a base of width 1 followed in its cluster by U+FE0F (emoji
//     presentation) is 2;
//   - a cluster that starts with prepended marks (Arabic number signs and
//     the like) takes its base from the first code point after them.
//
// Under WidthRule::BYTES every byte is a cluster of one column: the byte
// counting that Orvex did before it knew of UTF-8.
//
// No function here fails, allocates or reads outside its text, whatever
// bytes the text holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvex {

// How widths are counted: in terminal columns of UTF-8 text, or in bytes.
enum class WidthRule { COLUMNS, BYTES };

// One cluster: how many bytes of the text it covers and how many columns it
// takes.
struct Cluster {
  std::size_t bytes;
  std::size_t columns;
};

// The number of columns `text` takes on a terminal under `rule`: the sum of
// the widths of its clusters. The size of `text` under BYTES, and for any
// text without valid multibyte UTF-8 under COLUMNS. 0 for an empty text.
std::size_t displayWidth(std::string_view text, WidthRule rule);

// The cluster that starts at byte `at` of `text`. Measured as if `text`
// began at `at`: called at a cluster boundary, it gives exactly the cluster
// a walk from the start finds there; called inside a multibyte sequence, it
// gives the lone continuation byte there as a cluster of 1 byte and 1
// column. Always at least 1 byte and never past the end of `text`, except
// that `at` at or past the end gives {0, 0}. Under BYTES always {1, 1}.
Cluster clusterAt(std::string_view text, std::size_t at, WidthRule rule);

// The length in bytes of the longest prefix of `text` that ends on a cluster
// boundary and takes at most `columns` columns; its width goes to `*width`
// when `width` is not null. Zero-width clusters after the last cluster that
// fits are taken with it, and so are zero-width clusters at the start when
// `columns` is 0. When the first cluster with columns is wider than `columns`
// (a two-column character and one column of room), the prefix ends before
// it: the result may be 0. The whole text when it fits.
std::size_t prefixFitting(std::string_view text, std::size_t columns, WidthRule rule,
                          std::size_t* width = nullptr);

// Whether every byte of `text` is below 0x80; true for an empty text. Such a
// text has as many columns as bytes under either rule, and every byte of it
// is a cluster, so a caller may count its bytes.
bool isAscii(std::string_view text);

}  // namespace orvex
