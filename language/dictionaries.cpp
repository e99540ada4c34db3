/*
 * Finds, loads and remembers the hyphenation patterns of each language, and words the warnings for
 * those that have none. hyphenator() answers from its map when it can; otherwise it calls read(),
 * which walks the folders, and stores the outcome. The `problem` text read() hands back decides
 * which of the two warnings is given.
 */
#include "language/dictionaries.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "language/debian_packages.h"
#include "toolkit/strings.h"

namespace orvex {

std::string noDictionary(std::string_view language, std::string_view block,
                         const std::vector<std::string>& systemFolders) {
  std::string places;
  for (const std::string& folder : systemFolders) {
    // The first folder follows "beside format.ini", so it takes " or in "; later ones take " or ".
    places += places.empty() ? " or in " : " or ";
    places += folder;
  }
  std::string_view package = debianPackage(language);
  std::string hint =
      package.empty() ? std::string() : " (Debian: package " + std::string(package) + ")";
  return "WARNING: No hyphenation dictionary hyph_" + std::string(language) +
         ".dic beside format.ini" + places + hint + "; <" + std::string(block) +
         "> is set without hyphenation.\n";
}

std::string unusableDictionary(std::string_view path, std::string_view reason,
                               std::string_view block) {
  return "WARNING: The hyphenation dictionary " + std::string(path) +
         " cannot be used: " + std::string(reason) + "; <" + std::string(block) +
         "> is set without hyphenation.\n";
}

bool isLanguageName(std::string_view language) {
  if (language.empty()) return false;
  for (char c : language) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                 (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

Hyphenator Dictionaries::hyphenator(std::string_view language, std::string_view block) {
  auto known = languages_.find(language);
  // A stored null counts as known too, so a language that failed once gives no patterns and no
  // second warning.
  if (known != languages_.end()) return {known->second, {}};
  std::string problem;
  std::string path;
  std::shared_ptr<const HyphenPatterns> found = read(language, path, problem);
  // Stored before `found` is moved from below, and stored even when null, so that the folders are
  // not searched again.
  languages_.emplace(std::string(language), found);
  if (found) return {std::move(found), {}};
  if (!problem.empty()) return {nullptr, unusableDictionary(path, problem, block)};
  std::vector<std::string> system;
  // Folder 0 is the one the message already calls "beside format.ini", so the list starts at 1.
  for (std::size_t i = 1; i < folders_.size(); ++i) {
    if (!folders_[i].empty()) system.push_back(folders_[i]);
  }
  return {nullptr, noDictionary(language, block, system)};
}

std::shared_ptr<const HyphenPatterns> Dictionaries::read(std::string_view language,
                                                         std::string& path,
                                                         std::string& problem) const {
  // `problem` stays empty here, so a refused name ends in the noDictionary() warning.
  if (!isLanguageName(language)) return nullptr;
  std::string file = "hyph_" + std::string(language) + ".dic";
  for (const std::string& folder : folders_) {
    if (folder.empty()) continue;
    path = folder + "/" + file;
    // A folder of that name opens but cannot be read: it is no dictionary.
    std::error_code error;
    // With an error code the test does not throw; if it fails, the file is still tried below.
    if (std::filesystem::is_directory(path, error)) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::string text;
    try {
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;  // a read error, as a folder gives
    }
    if (in.bad()) continue;
    HyphenPatterns patterns = HyphenPatterns::parse(text);
    // An unusable file ends the search, even if a later folder holds a good one. `path` still
    // names it for the warning.
    if (!patterns.problem().empty()) {
      problem = patterns.problem();
      return nullptr;
    }
    return std::make_shared<const HyphenPatterns>(std::move(patterns));
  }
  return nullptr;
}

}  // namespace orvex
