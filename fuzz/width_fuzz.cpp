// Fuzzes the display width functions against a plain model of the same
// rules: the whole text decoded first, then split into clusters, then each
// cluster measured. Under both rules the clusters that clusterAt walks must
// cover every byte once and be the model's, and prefixFitting must give the
// model's longest prefix.
#include <utf8proc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "toolkit/display_width.h"

namespace {

using orvex::Cluster;
using orvex::WidthRule;

// One decoded piece of the text: a code point, or a byte that starts no valid
// sequence (value -1).
struct Piece {
  utf8proc_int32_t value;
  std::size_t start, bytes;
};

std::vector<Piece> decodeAll(std::string_view text) {
  std::vector<Piece> pieces;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    utf8proc_int32_t value = -1;
    utf8proc_ssize_t length =
        utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(text.size() - at), &value);
    if (length <= 0) {
      pieces.push_back({-1, at, 1});
      at += 1;
    } else {
      pieces.push_back({value, at, static_cast<std::size_t>(length)});
      at += static_cast<std::size_t>(length);
    }
  }
  return pieces;
}

bool isRegional(utf8proc_int32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

int boundClass(utf8proc_int32_t c) { return utf8proc_get_property(c)->boundclass; }

// The columns of one cluster, given its pieces.
std::size_t modelColumns(const std::vector<Piece>& cluster) {
  utf8proc_int32_t first = cluster.front().value;
  if (first < 0) return 1;
  std::size_t base = 0;
  while (first >= 0x80 && base + 1 < cluster.size() &&
         boundClass(cluster[base].value) == UTF8PROC_BOUNDCLASS_PREPEND) {
    ++base;
  }
  // Spacing marks and letters that join add their own width; Hangul vowels
  // and finals do not.
  std::size_t joined = 0;
  for (std::size_t k = base + 1; k < cluster.size(); ++k) {
    utf8proc_int32_t j = cluster[k].value;
    int bound = boundClass(j);
    if (bound >= UTF8PROC_BOUNDCLASS_L && bound <= UTF8PROC_BOUNDCLASS_LVT) continue;
    utf8proc_category_t category = utf8proc_category(j);
    if (category == UTF8PROC_CATEGORY_MC ||
        (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO)) {
      joined += static_cast<std::size_t>(utf8proc_charwidth(j));
    }
  }
  if (first < 0x80) return 1 + joined;
  utf8proc_int32_t c = cluster[base].value;
  int own = utf8proc_category(c) == UTF8PROC_CATEGORY_CF ? 0 : utf8proc_charwidth(c);
  if (own != 1) return static_cast<std::size_t>(own) + joined;
  for (std::size_t k = base + 1; k < cluster.size(); ++k) {
    if (cluster[k].value == 0xFE0F) return 2 + joined;
    if (isRegional(c) && isRegional(cluster[k].value)) return 2 + joined;
  }
  return 1 + joined;
}

// The clusters of the text under COLUMNS, each as its bytes and columns.
std::vector<Cluster> modelClusters(std::string_view text) {
  std::vector<Piece> pieces = decodeAll(text);
  std::vector<Cluster> clusters;
  std::vector<Piece> current;
  utf8proc_int32_t state = 0;
  auto close = [&] {
    if (current.empty()) return;
    std::size_t bytes = 0;
    for (const Piece& piece : current) bytes += piece.bytes;
    clusters.push_back({bytes, modelColumns(current)});
    current.clear();
    state = 0;
  };
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Piece& piece = pieces[k];
    bool breakBefore = true;
    if (k > 0 && piece.value >= 0x80 && pieces[k - 1].value >= 0) {
      breakBefore =
          utf8proc_grapheme_break_stateful(pieces[k - 1].value, piece.value, &state);
    }
    if (breakBefore) close();
    current.push_back(piece);
  }
  close();
  return clusters;
}

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRule(std::string_view text, WidthRule rule, const std::vector<Cluster>& model,
               std::size_t columns) {
  std::size_t total = 0;
  for (const Cluster& cluster : model) total += cluster.columns;
  check(orvex::displayWidth(text, rule) == total);

  // The walk finds the model's clusters, one after the other, to the end.
  std::size_t at = 0;
  for (const Cluster& expected : model) {
    Cluster cluster = orvex::clusterAt(text, at, rule);
    check(cluster.bytes == expected.bytes && cluster.columns == expected.columns);
    at += cluster.bytes;
  }
  check(at == text.size());
  Cluster end = orvex::clusterAt(text, at, rule);
  check(end.bytes == 0 && end.columns == 0);

  // The model's longest prefix: every cluster up to the first that does not
  // fit.
  std::size_t bytes = 0;
  std::size_t used = 0;
  for (const Cluster& cluster : model) {
    if (used + cluster.columns > columns) break;
    used += cluster.columns;
    bytes += cluster.bytes;
  }
  std::size_t width = 0;
  check(orvex::prefixFitting(text, columns, rule, &width) == bytes && width == used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte also picks the room for prefixFitting.
  std::size_t columns = size == 0 ? 0 : data[0] % 64;

  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  check(orvex::isAscii(text) == ascii);

  checkRule(text, WidthRule::COLUMNS, modelClusters(text), columns);
  std::vector<Cluster> bytes(size, Cluster{1, 1});
  checkRule(text, WidthRule::BYTES, bytes, columns);
  return 0;
}
