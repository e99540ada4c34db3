// Which Debian package ships the hyphenation dictionary hyph_<language>.dic
// of each language (the hyphen-* packages, and myspell-et), for the hint
// the warning about a missing dictionary gives.
#pragma once

#include <string_view>

namespace orvex {

// The package that installs hyph_<language>.dic into /usr/share/hyphen
// ("de_DE" and "de" give "hyphen-de", "fr_FR" gives "hyphen-fr"); empty
// when Debian ships none. The name must match exactly, case included.
std::string_view debianPackage(std::string_view language);

}  // namespace orvex
