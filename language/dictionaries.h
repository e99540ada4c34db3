// The hyphenation dictionaries of a run, one file hyph_<language>.dic per
// language (language/hyphenation.h reads them): looked for in the folders
// the run names, in order (the folder of the format.ini in use, then the
// ones where the system installs them, which the platform names), read once
// per language, and shared by
// every block of that language. A language without one is told once, as a
// warning the caller prints when it sees fit; its blocks are set without
// hyphenation.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/hyphenation.h"

namespace orvex {

// "WARNING: No hyphenation dictionary hyph_<language>.dic beside format.ini
// or in <systemFolders, joined by " or ">" (the words from " or in" left
// out when there is none), then " (Debian: package <debianPackage(language)>)"
// (left out when Debian ships no dictionary of that name), then "; <block>
// is set without hyphenation.\n"
std::string noDictionary(std::string_view language, std::string_view block,
                         const std::vector<std::string>& systemFolders = {});

// "WARNING: The hyphenation dictionary <path> cannot be used: <reason>;
// <block> is set without hyphenation.\n"
std::string unusableDictionary(std::string_view path, std::string_view reason,
                               std::string_view block);

// Whether `language` may name a dictionary: letters, digits, "_" and "-"
// only, at least one. Any other name is never looked for, so that a name
// cannot lead out of the folders.
bool isLanguageName(std::string_view language);

// How a block of a language is hyphenated.
struct Hyphenator {
  // The language's patterns; null when it has no dictionary.
  std::shared_ptr<const HyphenPatterns> patterns;
  // noDictionary() for the language and the block that asked, the first
  // time a language without a dictionary is asked for; else empty.
  std::string warning;
};

class Dictionaries {
 public:
  // Dictionaries looked for in `folders`, in order: the folder of the
  // format.ini in use first, then the system's folders, which the warning
  // names. An empty name is passed over (and not named).
  explicit Dictionaries(std::vector<std::string> folders)
      : folders_(std::move(folders)) {}

  // The hyphenator of `language`, asked for by the block `block`. The first
  // time a language is asked for, its patterns are those of the first file
  // hyph_<language>.dic in the folders that can be read whole (a folder of
  // that name or a file that cannot be read is passed over); none, with
  // unusableDictionary() as the warning, when that file cannot be used
  // (HyphenPatterns::problem()), and none, with noDictionary(), when there
  // is no such file or the name is no isLanguageName(). Every later time
  // gives the same patterns (the same pointer) and no warning.
  Hyphenator hyphenator(std::string_view language, std::string_view block);

 private:
  // The patterns of the first dictionary of `language` found; null when
  // none is, or when the one found (its path set) cannot be used (`problem`
  // set).
  std::shared_ptr<const HyphenPatterns> read(std::string_view language, std::string& path,
                                             std::string& problem) const;

  std::vector<std::string> folders_;
  // Every language asked for, with its patterns or null.
  std::map<std::string, std::shared_ptr<const HyphenPatterns>, std::less<>> languages_;
};

}  // namespace orvex
