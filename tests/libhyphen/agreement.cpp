// Hyphenates words with libhyphen and with language/hyphenation.h, given the
// same dictionary file, and prints every word whose breaks differ (the
// breaks and, at a non-standard break, what is written there). A test-only
// program: the library is used nowhere else.
//
//   hyphen_agreement DICTIONARY [WORD LIST]
//
// Without a word list, the words are drawn from the dictionary's own
// patterns: each pattern's letters, and pairs and triples of them joined.
// Prints "<file> <encoding> <words compared> <differences>" last; exits 1
// when any differ or a file cannot be read.
#include <hyphen.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "language/hyphenation.h"
#include "toolkit/code_points.h"

namespace {

using orvex::HyphenPatterns;
using orvex::HyphenPoint;

std::string readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// The word with "=" at each standard break and "[before=after|cut]" at a
// non-standard one, from character offsets.
std::string shown(const std::string& word, const std::vector<HyphenPoint>& points) {
  std::string out;
  std::size_t from = 0;
  for (const HyphenPoint& p : points) {
    out += word.substr(from, p.offset - from);
    if (p.before.empty() && p.after.empty() && p.replacedBefore == 0 &&
        p.replacedAfter == 0) {
      out += "=";
    } else {
      out += "[" + std::string(p.before) + "=" + std::string(p.after) + "|" +
             std::to_string(p.replacedBefore) + "," + std::to_string(p.replacedAfter) +
             "]";
    }
    from = p.offset;
  }
  return out + word.substr(from);
}

// libhyphen's breaks of `word` (UTF-8), lowercased and converted as the
// engine does; false when the engine would not hyphenate it.
bool libhyphenPoints(HyphenDict* dict, const orvex::Encoding& encoding,
                     const std::string& word, std::vector<HyphenPoint>& out,
                     std::deque<std::string>& texts) {
  std::string encoded;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < word.size();) {
    orvex::CodePoint point = orvex::decodeCodePoint(word.data() + at, word.size() - at);
    if (point.value < 0) return false;
    int32_t lower = orvex::toLowerCase(point.value);
    if (!encoding.encode(lower, encoded) &&
        !(lower == 0x2019 && encoding.encode('\'', encoded)))
      return false;
    starts.push_back(at);
    at += point.bytes;
  }
  if (starts.size() > HyphenPatterns::MAX_WORD) return false;
  starts.push_back(word.size());
  std::vector<char> hyphens(encoded.size() + 5, 0);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  hnj_hyphen_hyphenate3(dict, encoded.c_str(), static_cast<int>(encoded.size()),
                        hyphens.data(), nullptr, &rep, &pos, &cut, dict->lhmin,
                        dict->rhmin, dict->clhmin, dict->crhmin);
  std::size_t count = starts.size() - 1;
  for (std::size_t c = 0; c + 1 < count; ++c) {
    if ((hyphens[c] & 1) == 0) continue;
    HyphenPoint point;
    point.offset = starts[c + 1];
    if (rep != nullptr && rep[c] != nullptr) {
      long from = static_cast<long>(c) + 1 - pos[c];
      long to = from + cut[c];
      if (from >= 0 && to <= static_cast<long>(count) && to >= static_cast<long>(c) + 1) {
        std::string& text = texts.emplace_back();
        encoding.toUtf8(rep[c], text);
        std::size_t eq = text.find('=');
        point.before = std::string_view(text).substr(0, eq);
        point.after = eq == std::string::npos ? std::string_view()
                                              : std::string_view(text).substr(eq + 1);
        point.replacedBefore = point.offset - starts[static_cast<std::size_t>(from)];
        point.replacedAfter = starts[static_cast<std::size_t>(to)] - point.offset;
      }
    }
    out.push_back(point);
  }
  if (rep != nullptr) {
    for (std::size_t c = 0; c < encoded.size(); ++c) free(rep[c]);
    free(rep);
    free(pos);
    free(cut);
  }
  return true;
}

// Words drawn from the patterns: their letters (UTF-8, no dots), and
// deterministic pairs and triples of them.
std::vector<std::string> patternWords(const std::string& text,
                                      const orvex::Encoding& encoding) {
  std::vector<std::string> pieces;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '%' || line[0] == '#' ||
        (line[0] >= 'A' && line[0] <= 'Z'))
      continue;
    std::string letters;
    for (char c : line.substr(0, line.find('/'))) {
      if (static_cast<unsigned char>(c) <= ' ') break;
      if ((c < '0' || c > '9') && c != '.') letters.push_back(c);
    }
    std::string utf8;
    encoding.toUtf8(letters, utf8);
    if (!utf8.empty()) pieces.push_back(utf8);
  }
  std::vector<std::string> words = pieces;
  uint64_t state = 88172645463325252ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (std::size_t k = 0; k < pieces.size() * 2 && !pieces.empty(); ++k) {
    std::string word = pieces[next() % pieces.size()] + pieces[next() % pieces.size()];
    if (k % 2 == 1) word += pieces[next() % pieces.size()];
    words.push_back(word);
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: hyphen_agreement DICTIONARY [WORD LIST]\n";
    return 2;
  }
  std::string text = readAll(argv[1]);
  HyphenPatterns ours = HyphenPatterns::parse(text);
  HyphenDict* dict = hnj_hyphen_load(argv[1]);
  if (dict == nullptr || !ours.problem().empty()) {
    std::cerr << argv[1] << ": "
              << (dict == nullptr ? "libhyphen cannot read it" : ours.problem()) << "\n";
    return 1;
  }
  orvex::Encoding encoding;
  orvex::Encoding::named(text.substr(0, text.find('\n')), encoding);
  std::vector<std::string> words;
  if (argc == 3) {
    std::ifstream list(argv[2]);
    for (std::string line; std::getline(list, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) words.push_back(line);
    }
  } else {
    words = patternWords(text, encoding);
  }
  std::size_t compared = 0;
  std::size_t differences = 0;
  for (const std::string& word : words) {
    // Words the layout never hands over: digits and blanks.
    if (word.find_first_of("0123456789 \t") != std::string::npos) continue;
    std::vector<HyphenPoint> theirs;
    std::deque<std::string> texts;  // what `theirs` shows
    if (!libhyphenPoints(dict, encoding, word, theirs, texts)) continue;
    std::vector<HyphenPoint> mine;
    ours.hyphenate(word, mine);
    ++compared;
    std::string a = shown(word, theirs);
    std::string b = shown(word, mine);
    if (a == b) continue;
    if (++differences <= 20) std::cout << "  libhyphen " << a << "  ours " << b << "\n";
  }
  std::cout << argv[1] << " " << ours.encoding() << " " << compared << " " << differences
            << "\n";
  hnj_hyphen_free(dict);
  return differences == 0 ? 0 : 1;
}
