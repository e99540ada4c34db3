// The loaded `format.ini`: every entry with its full dotted key, and the
// queries the rest of the program makes of it, each relative to a group.
//
// Keys are not unique; a query answers with the entry defined last. Queries
// never fail: an absent key gives the empty text, 0 or -1.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvex {

// The index argument of a plain (non-list) key.
constexpr int32_t NO_INDEX = -1;

struct ConfigEntry {
  std::string key;    // e.g. "DEFAULT.body.in(1)"
  std::string value;  // a text entry's value; empty for a number entry
  double number = 0;  // a number entry's value; 0 for a text entry
  bool isNumber = false;
};

// "key=value (text)" or "key=12 (number)", for test assertions.
std::string toString(const ConfigEntry& entry);

class ConfigGroup;

class ConfigStore {
 public:
  // The stored entries in file order. There is no capacity limit.
  const std::deque<ConfigEntry>& entries() const { return entries_; }
  std::size_t entryCount() const { return entries_.size(); }

  // Stores a text entry (number 0) or a number entry (empty text).
  void addText(std::string key, std::string value);
  void addNumber(std::string key, double number);

  // The last text entry, or number entry, whose key is exactly `key`;
  // nullptr when there is none.
  const ConfigEntry* lastText(std::string_view key) const;
  const ConfigEntry* lastNumber(std::string_view key) const;
  // Whether any entry, of either kind, has the key `key`.
  bool has(std::string_view key) const;

  // The top level, from which every other group is entered.
  ConfigGroup top() const;

 private:
  struct LastDefinition {
    int64_t text = -1;    // slot of the last text entry with this key
    int64_t number = -1;  // slot of the last number entry with this key
  };
  const LastDefinition* find(std::string_view key) const;

  // A deque: entries never move, so the index can name their keys.
  std::deque<ConfigEntry> entries_;
  // Answers a query in constant time; what it answers is exactly what a
  // backwards scan of the entries would find.
  std::unordered_map<std::string_view, LastDefinition> index_;
};

// One group of a store: its dotted path (empty for the top level, else
// names each followed by a full stop) and the queries relative to it. A
// small value: entering a group makes a new one and changes nothing.
class ConfigGroup {
 public:
  explicit ConfigGroup(const ConfigStore& store) : store_(&store) {}

  // The group `name`, trimmed of blanks, inside this one; a name that is
  // empty after trimming gives the top level instead.
  ConfigGroup enter(std::string_view name) const;
  // The group around this one; from a group one level down, or from the
  // top level, the top level.
  ConfigGroup leave() const;

  // "" or e.g. "DEFAULT.body.".
  const std::string& path() const { return path_; }

  // The text of the last text entry whose key is this group's path, `key`
  // with every blank removed, and "(index)" unless index is NO_INDEX.
  // Empty when there is none.
  std::string getString(std::string_view key, int32_t index = NO_INDEX) const;
  // The same for number entries; 0 when there is none.
  double getNumber(std::string_view key, int32_t index = NO_INDEX) const;
  // The highest k such that entries path, key, "(0)" .. "(k)" all exist (of
  // either kind); -1 when "(0)" does not. `key` is used unchanged.
  int32_t lastListIndex(std::string_view key) const;

 private:
  std::string fullKey(std::string_view key, int32_t index) const;

  const ConfigStore* store_;
  std::string path_;
};

}  // namespace orvex
