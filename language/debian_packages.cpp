/*
 * Looks up the package for a language name in a fixed table built into the program. The table is
 * searched by halves, so it works only while its rows stay sorted in the order that
 * std::string_view compares. Nothing is allocated or changed by a lookup.
 */
#include "language/debian_packages.h"

#include <algorithm>
#include <iterator>

namespace orvex {

namespace {

// One row of the table. Both views point at string literals, so a row owns no text and the table
// can be a constant.
struct Shipped {
  // The sort key, compared byte by byte. A name comes before longer ones that begin with it ("de"
  // before "de_AT"), and "-" comes before "_" ("sr-Latn_RS" before "sr_ME"). A new row must keep
  // this order or lookups may miss it or its neighbours.
  std::string_view language;
  // Cannot be worked out from the language: "en_ZA" has "hyphen-en-gb", and "nb_NO" and "nn_NO"
  // share "hyphen-no".
  std::string_view package;
};

// From `dpkg -S /usr/share/hyphen/hyph_*.dic` with every hyphen-* package
// and myspell-et of Debian 12 installed; sorted by language.
constexpr Shipped SHIPPED[] = {
    {"af", "hyphen-af"},
    {"af_ZA", "hyphen-af"},
    {"as_IN", "hyphen-as"},
    {"be_BY", "hyphen-be"},
    {"bg_BG", "hyphen-bg"},
    {"bn_IN", "hyphen-bn"},
    {"ca_ES", "hyphen-ca"},
    {"cs", "hyphen-cs"},
    {"cs_CZ", "hyphen-cs"},
    {"da", "hyphen-da"},
    {"da_DK", "hyphen-da"},
    {"de", "hyphen-de"},
    {"de_AT", "hyphen-de"},
    {"de_BE", "hyphen-de"},
    {"de_CH", "hyphen-de"},
    {"de_DE", "hyphen-de"},
    {"de_LI", "hyphen-de"},
    {"de_LU", "hyphen-de"},
    {"el", "hyphen-el"},
    {"el_GR", "hyphen-el"},
    {"en", "hyphen-en-us"},
    {"en_AU", "hyphen-en-gb"},
    {"en_GB", "hyphen-en-gb"},
    {"en_Latn_GB", "hyphen-en-gb"},
    {"en_Latn_US", "hyphen-en-us"},
    {"en_US", "hyphen-en-us"},
    {"en_ZA", "hyphen-en-gb"},
    {"es_AR", "hyphen-es"},
    {"es_BO", "hyphen-es"},
    {"es_CL", "hyphen-es"},
    {"es_CO", "hyphen-es"},
    {"es_CR", "hyphen-es"},
    {"es_CU", "hyphen-es"},
    {"es_DO", "hyphen-es"},
    {"es_EC", "hyphen-es"},
    {"es_ES", "hyphen-es"},
    {"es_GT", "hyphen-es"},
    {"es_HN", "hyphen-es"},
    {"es_MX", "hyphen-es"},
    {"es_NI", "hyphen-es"},
    {"es_PA", "hyphen-es"},
    {"es_PE", "hyphen-es"},
    {"es_PR", "hyphen-es"},
    {"es_PY", "hyphen-es"},
    {"es_SV", "hyphen-es"},
    {"es_US", "hyphen-es"},
    {"es_UY", "hyphen-es"},
    {"es_VE", "hyphen-es"},
    {"et", "myspell-et"},
    {"et_EE", "myspell-et"},
    {"fr", "hyphen-fr"},
    {"fr_BE", "hyphen-fr"},
    {"fr_CA", "hyphen-fr"},
    {"fr_CH", "hyphen-fr"},
    {"fr_FR", "hyphen-fr"},
    {"fr_LU", "hyphen-fr"},
    {"fr_MC", "hyphen-fr"},
    {"gl_ES", "hyphen-gl"},
    {"gu_IN", "hyphen-gu"},
    {"hi_IN", "hyphen-hi"},
    {"hr", "hyphen-hr"},
    {"hr_HR", "hyphen-hr"},
    {"hu", "hyphen-hu"},
    {"hu_HU", "hyphen-hu"},
    {"id_ID", "hyphen-id"},
    {"is_IS", "hyphen-is"},
    {"it", "hyphen-it"},
    {"it_CH", "hyphen-it"},
    {"it_IT", "hyphen-it"},
    {"kn_IN", "hyphen-kn"},
    {"lt", "hyphen-lt"},
    {"lt_LT", "hyphen-lt"},
    {"lv", "hyphen-lv"},
    {"lv_LV", "hyphen-lv"},
    {"ml_IN", "hyphen-ml"},
    {"mn_MN", "hyphen-mn"},
    {"mr_IN", "hyphen-mr"},
    {"nb_NO", "hyphen-no"},
    {"nl", "hyphen-nl"},
    {"nl_BE", "hyphen-nl"},
    {"nl_NL", "hyphen-nl"},
    {"nn_NO", "hyphen-no"},
    {"or_IN", "hyphen-or"},
    {"pa_IN", "hyphen-pa"},
    {"pl_PL", "hyphen-pl"},
    {"pt", "hyphen-pt-pt"},
    {"pt_BR", "hyphen-pt-br"},
    {"pt_Latn_BR", "hyphen-pt-br"},
    {"pt_Latn_PT", "hyphen-pt-pt"},
    {"pt_PT", "hyphen-pt-pt"},
    {"ro", "hyphen-ro"},
    {"ro_RO", "hyphen-ro"},
    {"ru_RU", "hyphen-ru"},
    {"sk", "hyphen-sk"},
    {"sk_SK", "hyphen-sk"},
    {"sl", "hyphen-sl"},
    {"sl_SI", "hyphen-sl"},
    {"sr-Latn_RS", "hyphen-sr"},
    {"sr_ME", "hyphen-sr"},
    {"sr_RS", "hyphen-sr"},
    {"sv_FI", "hyphen-sv"},
    {"sv_SE", "hyphen-sv"},
    {"ta_IN", "hyphen-ta"},
    {"te_IN", "hyphen-te"},
    {"th_TH", "hyphen-th"},
    {"uk", "hyphen-uk"},
    {"uk_UA", "hyphen-uk"},
    {"zu", "hyphen-zu"},
    {"zu_ZA", "hyphen-zu"},
};

}  // namespace

// The result views a literal in the table, so it stays valid for the whole run, whatever becomes
// of `language`.
std::string_view debianPackage(std::string_view language) {
  // Finds the first row whose language is not less than the name asked for, which is the only
  // place an exact match can be.
  auto hit = std::lower_bound(
      std::begin(SHIPPED), std::end(SHIPPED), language,
      [](const Shipped& row, std::string_view name) { return row.language < name; });
  // The end is tested first because a name past the last row, such as "zz", gives no row to read.
  // Otherwise the row found may be just the next one: "de-de" lands on "de_AT" and gives an empty
  // result.
  if (hit == std::end(SHIPPED) || hit->language != language) return {};
  return hit->package;
}

}  // namespace orvex
