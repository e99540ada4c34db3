// The loaded `format.ini`: every entry with its full dotted key, and the
// queries the rest of the program makes of it relative to a current group.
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
  int32_t isNumber = 0;
};

// "key=value (text)" or "key=12 (number)", for test assertions.
std::string toString(const ConfigEntry& entry);

class ConfigStore {
 public:
  // The line-break marker in force while loading (the loader's only).
  std::string crMarker;
  // The group path for queries: empty or names each followed by a full stop.
  std::string CurrentGroup;

  // The stored entries in file order. There is no capacity limit.
  const std::deque<ConfigEntry>& entries() const { return entries_; }
  std::size_t entryCount() const { return entries_.size(); }

  // Stores a text entry (number 0) or a number entry (empty text).
  void addText(std::string key, std::string value);
  void addNumber(std::string key, double number);

  // Empties the store and returns it to the top level.
  void clear();

  // Appends `name` (trimmed of blanks) and a full stop to `CurrentGroup`; a
  // name that is empty after trimming returns to the top level instead.
  void enterGroup(std::string_view name);
  // Drops the innermost group of `CurrentGroup`; at one level or at the top
  // level, returns to the top level.
  void leaveGroup();

  // The text of the last text entry whose key is `CurrentGroup`, `key` with
  // every blank removed, and "(index)" unless index is NO_INDEX. Empty when
  // there is none.
  std::string getString(std::string_view key, int32_t index) const;
  // The same for number entries; 0 when there is none.
  double getNumber(std::string_view key, int32_t index) const;
  // The highest k such that entries `CurrentGroup` key "(0)" .. "(k)" all
  // exist (of either kind); -1 when "(0)" does not. `key` is used unchanged.
  int32_t lastListIndex(std::string_view key) const;

 private:
  struct LastDefinition {
    int64_t text = -1;    // slot of the last text entry with this key
    int64_t number = -1;  // slot of the last number entry with this key
  };
  const LastDefinition* find(const std::string& fullKey) const;
  std::string fullKey(std::string_view key, int32_t index) const;

  // A deque: entries never move, so the index can name their keys.
  std::deque<ConfigEntry> entries_;
  // Answers a query in constant time; what it answers is exactly what a
  // backwards scan of the entries would find.
  std::unordered_map<std::string_view, LastDefinition> index_;
};

}  // namespace orvex
