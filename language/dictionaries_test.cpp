#include "language/dictionaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "language/debian_packages.h"
#include "tests/support/temp_dir.h"

namespace orvex {
namespace {

void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Dictionaries, NoDictionaryMessage) {
  struct Message {
    const char* language;
    const char* block;
    std::vector<std::string> systemFolders;
    const char* expected;
  } messages[] = {
      {"en_US",
       "body",
       {"/usr/share/hyphen"},
       "WARNING: No hyphenation dictionary hyph_en_US.dic beside format.ini or in "
       "/usr/share/hyphen (Debian: package hyphen-en-us); <body> is set without "
       "hyphenation.\n"},
      {"De_CH-1901",
       "p",
       {"/usr/share/hyphen"},
       "WARNING: No hyphenation dictionary hyph_De_CH-1901.dic beside format.ini or "
       "in /usr/share/hyphen; <p> is set without hyphenation.\n"},
      {"fr",
       "q",
       {"C:\\o\\share\\orvex\\hyphen", "/b"},
       "WARNING: No hyphenation dictionary hyph_fr.dic beside format.ini or in "
       "C:\\o\\share\\orvex\\hyphen or /b (Debian: package hyphen-fr); <q> is set "
       "without hyphenation.\n"},
      {"fr",
       "q",
       {},
       "WARNING: No hyphenation dictionary hyph_fr.dic beside format.ini (Debian: "
       "package hyphen-fr); <q> is set without hyphenation.\n"},
  };
  for (const Message& m : messages) {
    EXPECT_EQ(noDictionary(m.language, m.block, m.systemFolders), m.expected)
        << m.language;
  }
  // The package that ships the language's file, where Debian has one.
  struct Shipped {
    const char* language;
    std::string_view package;
  } shipped[] = {{"de_DE", "hyphen-de"},  {"de_CH", "hyphen-de"},
                 {"fr", "hyphen-fr"},     {"fr_FR", "hyphen-fr"},
                 {"pl_PL", "hyphen-pl"},  {"ru_RU", "hyphen-ru"},
                 {"et_EE", "myspell-et"}, {"hu", "hyphen-hu"},
                 {"de-de", ""},           {"xx_YY", ""}};
  for (const Shipped& row : shipped) {
    EXPECT_EQ(debianPackage(row.language), row.package) << row.language;
  }
  EXPECT_EQ(
      unusableDictionary("/x/hyph_q.dic", "it holds no patterns", "p"),
      "WARNING: The hyphenation dictionary /x/hyph_q.dic cannot be used: it holds no "
      "patterns; <p> is set without hyphenation.\n");
  struct Row {
    const char* language;
    bool plain;
  } rows[] = {{"en_US", true},  {"de-1996", true}, {"", false},    {"../en", false},
              {"en/US", false}, {"en US", false},  {"en.", false}, {"é", false}};
  for (const Row& row : rows) {
    EXPECT_EQ(isLanguageName(row.language), row.plain) << row.language;
  }
}

// Two folders, "first" and "second", each holding a dictionary of some
// languages: "one pattern" has one, "two patterns" two, "comment" none.
TEST(Dictionaries, FirstFolderWithPatternsWins) {
  TempDir dir;
  std::filesystem::path first = dir.path / "first", second = dir.path / "second";
  std::filesystem::create_directory(first);
  std::filesystem::create_directory(second);
  const char* ONE = "UTF-8\nc1a\n";
  const char* TWO = "UTF-8\nc1a\nb1a\n";
  const char* COMMENT = "UTF-8\n% nothing but a comment\n";
  writeFile(first / "hyph_both.dic", ONE);
  writeFile(second / "hyph_both.dic", TWO);
  writeFile(second / "hyph_second.dic", TWO);
  writeFile(first / "hyph_empty_first.dic", COMMENT);
  writeFile(second / "hyph_empty_first.dic", TWO);
  writeFile(first / "hyph_nowhere.dic", COMMENT);
  // A folder named as a dictionary is passed over.
  std::filesystem::create_directory(first / "hyph_folder_first.dic");
  writeFile(second / "hyph_folder_first.dic", ONE);
  // What the language "../up" would open, were it looked for.
  std::filesystem::create_directory(first / "hyph_..");
  writeFile(first / "hyph_.." / "up.dic", ONE);
  struct Row {
    const char* language;
    std::size_t patterns;  // 0: none found
  } rows[] = {
      {"both", 1},         {"second", 2},  {"empty_first", 0},
      {"nowhere", 0},      {"missing", 0}, {"../up", 0},  // a name is never a path
      {"folder_first", 1},
  };
  for (const Row& row : rows) {
    Dictionaries dictionaries({"", first.string(), second.string()});
    Hyphenator found = dictionaries.hyphenator(row.language, "b");
    EXPECT_EQ(found.patterns ? found.patterns->size() : 0, row.patterns) << row.language;
    // The first file found that cannot be used is told, not passed over.
    // Named as the folder and the file's name joined by "/".
    std::string unusable = first.string() + "/hyph_" + std::string(row.language) + ".dic";
    std::string expected =
        row.patterns > 0 ? ""
        : isLanguageName(row.language) && std::filesystem::is_regular_file(unusable)
            ? unusableDictionary(unusable, "it holds no patterns", "b")
            : noDictionary(row.language, "b", {first.string(), second.string()});
    EXPECT_EQ(found.warning, expected) << row.language;
  }
}

// A language is read once: every later block shares its patterns, and a
// language without a dictionary warns the first block that asks, only.
TEST(Dictionaries, EachLanguageOnce) {
  TempDir dir;
  writeFile(dir.path / "hyph_zz.dic", "UTF-8\nc1a\n");
  Dictionaries dictionaries({dir.path.string()});
  Hyphenator zz = dictionaries.hyphenator("zz", "a");
  ASSERT_NE(zz.patterns, nullptr);
  std::filesystem::remove(dir.path / "hyph_zz.dic");
  EXPECT_EQ(dictionaries.hyphenator("zz", "b").patterns, zz.patterns);
  writeFile(dir.path / "hyph_yy.dic", "UTF-8\n% none\n");
  EXPECT_EQ(dictionaries.hyphenator("yy", "c").warning,
            unusableDictionary(dir.path.string() + "/hyph_yy.dic", "it holds no patterns",
                               "c"));
  writeFile(dir.path / "hyph_yy.dic", "UTF-8\nc1a\n");  // too late: read once
  Hyphenator again = dictionaries.hyphenator("yy", "d");
  EXPECT_EQ(again.patterns, nullptr);
  EXPECT_EQ(again.warning, "");
  EXPECT_EQ(dictionaries.hyphenator("zz", "e").warning, "");
}

}  // namespace
}  // namespace orvex
