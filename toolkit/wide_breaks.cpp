#include "toolkit/wide_breaks.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstring>

#include "toolkit/code_points.h"
#include "toolkit/display_width.h"

namespace orvex {

using linebreak::EastAsian;
using linebreak::LineClass;

namespace {

bool mark(LineClass cls) { return cls == LineClass::CM || cls == LineClass::ZWJ; }

// The code point that ends text[0, end), end > 0, and where it starts.
struct Back {
  int32_t value;
  std::size_t start;
};
Back lastCodePoint(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  for (std::size_t k = 0;
       k < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
       ++k) {
    --start;
  }
  CodePoint c = decodeCodePoint(text.data() + start, end - start);
  if (start + c.bytes == end) return {c.value, start};
  return {-1, end - 1};  // the last byte starts no sequence ending there
}

// The last character of `text` as line breaking sees it: the base of the
// combining marks that end it, or, with none, an unknown character (a
// mark that joins nothing counts as a letter).
LineChar lastChar(std::string_view text, LineProperties& properties) {
  std::size_t end = text.size();
  while (end > 0) {
    Back c = lastCodePoint(text, end);
    LineChar found = properties.of(c.value);
    if (!mark(found.cls)) return found;
    end = c.start;
  }
  return {LineClass::AL, EastAsian::NARROW, false};
}

LineChar firstChar(std::string_view text, LineProperties& properties) {
  CodePoint c = decodeCodePoint(text.data(), text.size());
  LineChar found = properties.of(c.value);
  if (mark(found.cls)) found.cls = LineClass::AL;
  return found;
}

// Whether a cluster (toolkit/display_width.h) starts with code point `value`
// at byte `at` of `text`, after `previous`, where Unicode's
// line breaking allows a break: its rules already keep together what they
// share with the cluster rules (Hangul syllables, flags, joined emoji,
// marks after a base), so only a joining mark and a prepended one remain.
bool startsCluster(std::string_view text, std::size_t at, int32_t previous,
                   int32_t value) {
  if (value < 0 || previous < 0 || static_cast<unsigned char>(text[at]) < 0x80) {
    return true;  // an undecodable byte and an ASCII byte start one
  }
  int before = utf8proc_get_property(previous)->boundclass;
  int after = utf8proc_get_property(value)->boundclass;
  auto control = [](int bound) {
    return bound == UTF8PROC_BOUNDCLASS_CONTROL || bound == UTF8PROC_BOUNDCLASS_CR ||
           bound == UTF8PROC_BOUNDCLASS_LF;
  };
  if (control(before) || control(after)) return true;  // a control stands alone
  if (after == UTF8PROC_BOUNDCLASS_EXTEND || after == UTF8PROC_BOUNDCLASS_ZWJ ||
      after == UTF8PROC_BOUNDCLASS_SPACINGMARK) {
    return false;
  }
  return before != UTF8PROC_BOUNDCLASS_PREPEND;
}

// The code point at `at` when it is a valid three-byte sequence that can be
// neither overlong nor a surrogate (most of Chinese, Japanese and Korean);
// else a length of 0.
[[gnu::always_inline]] inline CodePoint threeBytes(std::string_view text,
                                                   std::size_t at) {
  if (at + 3 > text.size()) return {-1, 0};
  unsigned lead = static_cast<unsigned char>(text[at]);
  unsigned second = static_cast<unsigned char>(text[at + 1]);
  unsigned third = static_cast<unsigned char>(text[at + 2]);
  // Leads 0xE1-0xEC, 0xEE and 0xEF (bits 1-12, 14 and 15 of 0xDFFE), two
  // continuation bytes: tested together, without a branch for each.
  bool lead3 = (lead >> 4) == 0xE && ((0xDFFEu >> (lead & 0x0F)) & 1) != 0;
  bool continued = ((second ^ 0x80) | (third ^ 0x80)) < 0x40;
  if (!(lead3 & continued)) return {-1, 0};
  return {static_cast<int32_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) |
                               (third & 0x3F)),
          3};
}

bool hangul(int32_t value) {
  return (value >= 0x1100 && value <= 0x11FF) || (value >= 0x3130 && value <= 0x318F) ||
         (value >= 0xA960 && value <= 0xA97F) || (value >= 0xAC00 && value <= 0xD7FF) ||
         (value >= 0xFFA0 && value <= 0xFFDC);
}

// The character classes after which the rules know nothing of the text
// before: their own state is all that the next places depend on (no mark
// that joins the character before, no part of a number, no regional
// indicator, no closing mark a number may go on after, no hyphen that a
// Hebrew letter before holds, no space).
bool restarts(LineClass cls) {
  using C = LineClass;
  switch (cls) {
    case C::CM:
    case C::ZWJ:
    case C::NU:
    case C::SY:
    case C::IS:
    case C::RI:
    case C::CL:
    case C::CP:
    case C::HY:
    case C::BA:
    case C::SP:
    case C::ZW: return false;
    default: return true;
  }
}

CodePoint codePointAt(std::string_view text, std::size_t at) {
  CodePoint c = threeBytes(text, at);
  if (c.bytes == 0) c = decodeCodePoint(text.data() + at, text.size() - at);
  return c;
}

constexpr std::size_t NO_RESTART = static_cast<std::size_t>(-1);

// Where the places of `word` after some point can be found from: 0, or the
// start of the last character before `end` that restarts() the rules,
// looked for back to `floor` (NO_RESTART when there is none from there
// on, floor > 0). A byte that is no continuation byte always starts a
// character as the word's reading from its start decodes it (toolkit/
// code_points.h: a byte that starts no valid sequence stands alone).
std::size_t restartBefore(std::string_view word, std::size_t end, std::size_t floor,
                          LineProperties& properties) {
  for (std::size_t at = end; at-- > floor;) {
    if (at == 0) return 0;
    if ((static_cast<unsigned char>(word[at]) & 0xC0) == 0x80) continue;
    if (restarts(properties.of(codePointAt(word, at).value).cls)) return at;
  }
  return floor == 0 ? 0 : NO_RESTART;
}

// Appends the places of wideBreaks(word) in (start, stop] to `places`;
// `start` is 0 or the start of a character that restarts() the rules.
// Reads the word up to the character at `stop`, and on past it while an
// opening mark or a hyphen and the marks after them hold off the rules'
// look ahead for a number.
void placesBetween(std::string_view word, std::size_t start, std::size_t stop,
                   WideBreakScratch& scratch, std::vector<std::size_t>& places) {
  std::vector<LineChar>& chars = scratch.chars;
  std::vector<std::size_t>& starts = scratch.starts;
  std::vector<int32_t>& values = scratch.values;
  chars.clear();
  starts.clear();
  values.clear();
  for (std::size_t at = start; at < word.size();) {
    CodePoint c = codePointAt(word, at);
    chars.push_back(scratch.properties.of(c.value));
    starts.push_back(at);
    values.push_back(c.value);
    LineClass cls = chars.back().cls;
    if (at >= stop && !mark(cls) && cls != LineClass::OP && cls != LineClass::HY) break;
    at += c.bytes;
  }
  findLineBreaks(chars, scratch.allowed);
  // The width of the last character before each place that is not a mark.
  EastAsian before = chars[0].width;
  for (std::size_t i = 1; i < chars.size() && starts[i] <= stop; ++i) {
    bool wide = before == EastAsian::WIDE || chars[i].width == EastAsian::WIDE;
    // Two ideographs are two clusters (no ideograph joins another or
    // is prepended; toolkit/wide_breaks_test.cpp checks it).
    bool ideographs = chars[i - 1].cls == LineClass::ID && chars[i].cls == LineClass::ID;
    if (scratch.allowed[i] != 0 && wide &&
        (ideographs || startsCluster(word, starts[i], values[i - 1], values[i]))) {
      places.push_back(starts[i]);
    }
    if (!mark(chars[i].cls)) before = chars[i].width;
  }
}

// Hands the places of wideBreaks(word) in (decided, stop] to `sink`
// (place(p) for each, ascending), reading the word from `from` (0 or the
// start of a character that restarts() the rules) with placesBetween().
template <typename Sink>
void placesAfter(std::string_view word, std::size_t from, std::size_t stop,
                 std::size_t decided, WideBreakScratch& scratch, Sink& sink) {
  std::vector<std::size_t>& found = scratch.between;
  found.clear();
  placesBetween(word, from, stop, scratch, found);
  for (std::size_t p : found) {
    if (p > decided) sink.place(p);
  }
}

// lastWideBreak() where most lines of Chinese and Japanese end, decided
// from the two or three characters of three bytes before `to` and at it;
// 0 where they do not decide. Between two ideographs (or kana) a line may
// always end, and so it may before one after a closing mark or a
// nonstarter (small kana, the prolonged sound mark): no rule holds such a
// pair together. Before a closing mark or a nonstarter no line may end
// after an ideograph, whatever comes before or after them, so there the
// place is the one before that ideograph when an ideograph, a closing mark
// or a nonstarter comes before it, as for the pair at `to`.
[[gnu::always_inline]] inline std::size_t placeAtIdeographs(std::string_view word,
                                                            std::size_t from,
                                                            std::size_t to,
                                                            std::size_t reach,
                                                            LineProperties& properties) {
  if (to <= from || to < 3) return 0;
  CodePoint before = threeBytes(word, to - 3);
  CodePoint after = threeBytes(word, to);
  if (before.bytes == 0 || after.bytes == 0) return 0;
  LineChar a = properties.of(before.value);
  LineChar b = properties.of(after.value);
  bool wide = a.width == EastAsian::WIDE || b.width == EastAsian::WIDE;
  if (b.cls == LineClass::ID && wide) {
    if (a.cls == LineClass::ID) return to;
    if ((a.cls == LineClass::CL || a.cls == LineClass::NS) &&
        startsCluster(word, to, before.value, after.value)) {
      return to;
    }
  }
  if (a.cls == LineClass::ID && (b.cls == LineClass::CL || b.cls == LineClass::NS) &&
      to >= 6 && to - 3 > from && reach >= 6) {
    CodePoint first = threeBytes(word, to - 6);
    if (first.bytes == 0) return 0;
    LineChar c = properties.of(first.value);
    if (c.width != EastAsian::WIDE && a.width != EastAsian::WIDE) return 0;
    if (c.cls == LineClass::ID) return to - 3;
    if ((c.cls == LineClass::CL || c.cls == LineClass::NS) &&
        startsCluster(word, to - 3, first.value, before.value)) {
      return to - 3;
    }
  }
  return 0;
}

constexpr std::size_t NO_PLACE = static_cast<std::size_t>(-1);

// firstWideBreak() where most words of Chinese and Japanese have it,
// decided as placeAtIdeographs() decides: after their first character, or
// after their second when that one is a closing mark or a nonstarter after
// an ideograph (no line ends before it); NO_PLACE for a word of one such
// character or two, which has none; 0 where they do not decide.
std::size_t firstPlaceAtIdeographs(std::string_view word, LineProperties& properties) {
  CodePoint first = threeBytes(word, 0);
  if (first.bytes == 0) return 0;
  if (word.size() == 3) return NO_PLACE;  // one character
  if (placeAtIdeographs(word, 0, 3, 3, properties) == 3) return 3;
  CodePoint second = threeBytes(word, 3);
  if (second.bytes == 0) return 0;
  LineClass cls = properties.of(second.value).cls;
  if (properties.of(first.value).cls != LineClass::ID ||
      (cls != LineClass::CL && cls != LineClass::NS)) {
    return 0;
  }
  if (word.size() == 6) return NO_PLACE;
  return placeAtIdeographs(word, 3, 6, 3, properties) == 6 ? 6 : 0;
}

}  // namespace

bool mayHoldWide(std::string_view text) {
  const char* p = text.data();
  std::size_t at = 0;
  // Eight bytes at a time while none has its three top bits set (0xE0 or
  // more), then byte by byte.
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t x;
    std::memcpy(&x, p + at, 8);
    if ((x & (x << 1) & (x << 2) & 0x8080808080808080u) != 0) break;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(p[at]) >= 0xE1) return true;
  }
  return false;
}

namespace {

// Hands the places of wideBreaks(word) to `sink`, ascending: place(p) for
// each, or placeAfter(p, value) for one found where the character before
// p is the three-byte one of code point `value`.
template <typename Sink>
void findWidePlaces(std::string_view word, WideBreakScratch& scratch, Sink& sink) {
  if (!mayHoldWide(word)) return;
  // Most of Chinese and Japanese is ideographs and kana (ID), closing marks
  // (CL: "。、」") and nonstarters (NS: small kana, "ー") of three bytes.
  // Between two of those the rules allow a break before an ID only,
  // whatever came before them, as the classes name the state they leave;
  // such places are taken at once. The rest of the word is read by the
  // rules from the last ID or NS before it (each restarts() them) or from
  // the start, keeping only the places not taken yet.
  LineProperties& properties = scratch.properties;
  std::size_t from = 0;     // 0 or where an ID or NS starts
  std::size_t decided = 0;  // the places up to here are handed over
  LineChar before{};
  int32_t beforeValue = -1;
  bool pairs = false;  // the character before is one of those three
  for (std::size_t at = 0; at < word.size();) {
    CodePoint c = threeBytes(word, at);
    if (c.bytes == 0) {
      at += codePointAt(word, at).bytes;
      pairs = false;
      continue;
    }
    LineChar found = properties.of(c.value);
    bool restarting = found.cls == LineClass::ID || found.cls == LineClass::NS;
    bool paired = restarting || found.cls == LineClass::CL;
    if (paired && pairs) {
      if (decided + 3 < at) placesAfter(word, from, at - 3, decided, scratch, sink);
      bool wide = before.width == EastAsian::WIDE || found.width == EastAsian::WIDE;
      if (found.cls == LineClass::ID && wide &&
          (before.cls == LineClass::ID ||
           startsCluster(word, at, beforeValue, c.value))) {
        sink.placeAfter(at, beforeValue);
      }
      decided = at;
      if (before.cls != LineClass::CL) from = at - 3;
      if (restarting) from = at;
    }
    before = found;
    beforeValue = c.value;
    pairs = paired;
    at += 3;
  }
  if (decided == 0 || decided + 3 < word.size()) {
    placesAfter(word, from, word.size(), decided, scratch, sink);
  }
}

// Collects the places as they come.
struct PlaceList {
  std::vector<std::size_t>& places;
  void place(std::size_t p) { places.push_back(p); }
  void placeAfter(std::size_t p, int32_t) { places.push_back(p); }
};

// Cuts the word into pieces at the places as they come, each with its
// columns: a piece of one three-byte character from the scratch's memo
// of such characters, filled as they come. The pieces go to the scratch's
// room for them, which grows as they come.
class PieceList {
 public:
  PieceList(std::string_view word, WideBreakScratch& scratch)
      : word_(word), room_(scratch.pieces) {
    std::vector<uint8_t>& memo = scratch.threeByteColumns;
    if (memo.empty()) memo.resize(std::size_t{1} << 16);
    memo_ = memo.data();
    if (room_.empty()) room_.resize(64);
    next_ = room_.data();
    end_ = next_ + room_.size();
  }
  void place(std::size_t p) { put(p, columns(begin_, p)); }
  void placeAfter(std::size_t p, int32_t value) {
    put(p, begin_ + 3 == p ? memoColumns(value, word_.substr(begin_, 3))
                           : columns(begin_, p));
  }
  // Adds the last piece, when the word had places, and gives them all.
  std::span<const WidePiece> finish() {
    if (next_ != room_.data()) put(word_.size(), columns(begin_, word_.size()));
    return {room_.data(), next_};
  }

 private:
  void put(std::size_t p, std::size_t columns) {
    if (next_ == end_) [[unlikely]] {
      std::size_t used = room_.size();
      room_.resize(2 * used);
      next_ = room_.data() + used;
      end_ = room_.data() + room_.size();
    }
    *next_++ = {p, columns};
    begin_ = p;
  }
  // The columns of three-byte text `piece`, whose bits `key` tell it apart.
  std::size_t memoColumns(int32_t key, std::string_view piece) {
    uint8_t& known = memo_[static_cast<std::size_t>(key)];
    if (known == 0)
      known = static_cast<uint8_t>(1 + displayWidth(piece, WidthRule::COLUMNS));
    return known - 1u;
  }
  std::size_t columns(std::size_t at, std::size_t to) {
    std::string_view piece = word_.substr(at, to - at);
    auto byte = [&piece](std::size_t k) { return static_cast<unsigned char>(piece[k]); };
    if (piece.size() != 3 || (byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 ||
        (byte(2) & 0xC0) != 0x80) {
      return displayWidth(piece, WidthRule::COLUMNS);
    }
    // The low bits of the three bytes, which tell all such texts apart (a
    // valid sequence's code point).
    auto key = static_cast<int32_t>(((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) |
                                    (byte(2) & 0x3Fu));
    return memoColumns(key, piece);
  }

  std::string_view word_;
  std::vector<WidePiece>& room_;
  uint8_t* memo_;
  WidePiece* next_;        // where the next piece goes
  WidePiece* end_;         // the end of the room
  std::size_t begin_ = 0;  // where the piece being cut begins
};

}  // namespace

void wideBreaks(std::string_view word, WideBreakScratch& scratch,
                std::vector<std::size_t>& places) {
  places.clear();
  PlaceList sink{places};
  findWidePlaces(word, scratch, sink);
}

std::span<const WidePiece> widePieces(std::string_view word, WideBreakScratch& scratch) {
  PieceList sink(word, scratch);
  findWidePlaces(word, scratch, sink);
  return sink.finish();
}

std::size_t lastWideBreak(std::string_view word, std::size_t from, std::size_t to,
                          std::size_t reach, WideBreakScratch& scratch) {
  if (std::size_t place = placeAtIdeographs(word, from, to, reach, scratch.properties)) {
    return place;
  }
  const std::size_t floor = to - std::min(reach, to);
  std::vector<std::size_t>& found = scratch.window;
  for (std::size_t end = to; end > from;) {
    // From a character some bytes back when there is one, so that a run of
    // characters that each restart the rules (a Latin word) is read at
    // once, not one by one; from the last one before `end` else.
    std::size_t back = end - std::min<std::size_t>(end - floor, 16);
    std::size_t start = back > floor && back > from
                            ? restartBefore(word, back, floor, scratch.properties)
                            : NO_RESTART;
    if (start == NO_RESTART) start = restartBefore(word, end, floor, scratch.properties);
    if (start == NO_RESTART) return 0;  // too far back
    found.clear();
    placesBetween(word, start, end, scratch, found);
    if (!found.empty() && found.back() > from) return found.back();
    if (start <= from) return 0;
    end = start;
  }
  return 0;
}

std::size_t firstWideBreak(std::string_view word, WideBreakScratch& scratch) {
  if (!mayHoldWide(word)) return 0;
  if (std::size_t place = firstPlaceAtIdeographs(word, scratch.properties)) {
    return place == NO_PLACE ? 0 : place;
  }
  // The places up to a point are those of the whole word, so a window from
  // the start that grows fourfold finds the first in time linear in where
  // it is.
  std::vector<std::size_t>& found = scratch.window;
  for (std::size_t stop = 16;; stop *= 4) {
    stop = std::min(stop, word.size());
    found.clear();
    placesBetween(word, 0, stop, scratch, found);
    if (!found.empty()) return found.front();
    if (stop == word.size()) return 0;
  }
}

bool holdsAcrossBlank(std::string_view before, std::string_view after,
                      LineProperties& properties) {
  if (before.empty() || after.empty()) return false;
  LineChar last = lastChar(before, properties);
  LineChar first = firstChar(after, properties);
  if (last.width != EastAsian::WIDE && first.width != EastAsian::WIDE) return false;
  return forbidsBreakAcrossSpaces(last.cls, first.cls);
}

bool joinsWithoutBlank(std::string_view before, std::string_view after,
                       LineProperties& properties) {
  if (before.empty() || after.empty()) return false;
  // The characters themselves, marks included: a line that ends with a
  // mark on a wide character still ends with that character.
  std::size_t end = before.size();
  Back last{-1, 0};
  for (;;) {
    last = lastCodePoint(before, end);
    if (!mark(properties.of(last.value).cls) || last.start == 0) break;
    end = last.start;
  }
  CodePoint first = decodeCodePoint(after.data(), after.size());
  if (hangul(last.value) || hangul(first.value)) return false;
  return properties.of(last.value).width != EastAsian::NARROW &&
         properties.of(first.value).width != EastAsian::NARROW;
}

}  // namespace orvex
