/*
 * Keeps entries in the order they were added and answers queries by full key through an index of
 * last definitions. ConfigStore appends an entry and then points the index at it; ConfigGroup
 * builds the full key from its path and asks the store. The index keys are views of the strings
 * held in the entries, so an entry's key has to stay in place, unchanged, for as long as the index
 * is used.
 */
#include "config/store.h"

#include <sstream>

#include "toolkit/strings.h"

namespace orvex {

std::string toString(const ConfigEntry& entry) {
  std::ostringstream out;
  out << entry.key << "=";
  if (entry.isNumber) {
    out << entry.number << " (number)";
  } else {
    out << entry.value << " (text)";
  }
  return out.str();
}

void ConfigStore::addText(std::string key, std::string value) {
  entries_.push_back(ConfigEntry{std::move(key), std::move(value), 0, false});
  // The index key must view the string in the deque, as the parameter has been moved from. A key
  // seen before keeps its record, so its number slot is untouched.
  index_[entries_.back().key].text = static_cast<int64_t>(entries_.size() - 1);
}

void ConfigStore::addNumber(std::string key, double number) {
  entries_.push_back(ConfigEntry{std::move(key), std::string(), number, true});
  index_[entries_.back().key].number = static_cast<int64_t>(entries_.size() - 1);
}

const ConfigStore::LastDefinition* ConfigStore::find(std::string_view key) const {
  auto hit = index_.find(key);
  return hit == index_.end() ? nullptr : &hit->second;
}

const ConfigEntry* ConfigStore::lastText(std::string_view key) const {
  const LastDefinition* last = find(key);
  // A slot of -1 means the key exists, but only as a number entry.
  if (last == nullptr || last->text < 0) return nullptr;
  return &entries_[static_cast<std::size_t>(last->text)];
}

const ConfigEntry* ConfigStore::lastNumber(std::string_view key) const {
  const LastDefinition* last = find(key);
  if (last == nullptr || last->number < 0) return nullptr;
  return &entries_[static_cast<std::size_t>(last->number)];
}

bool ConfigStore::has(std::string_view key) const { return find(key) != nullptr; }

ConfigGroup ConfigStore::top() const { return ConfigGroup(*this); }

ConfigGroup ConfigGroup::enter(std::string_view name) const {
  ConfigGroup inner(*store_);
  std::string_view trimmed = trimView(name);
  if (trimmed.empty()) return inner;
  inner.path_.reserve(path_.size() + trimmed.size() + 1);
  inner.path_.append(path_).append(trimmed).push_back('.');
  return inner;
}

ConfigGroup ConfigGroup::leave() const {
  ConfigGroup outer(*store_);
  // One full stop means a group directly under the top. With two or more there is one to cut at:
  // "a.b." is searched back from index 2, the one at 1 is found, and "a." is left.
  if (countOccurrences(".", path_) <= 1) return outer;
  // Leave out the final full stop and cut just after the one before it.
  std::size_t previous = path_.rfind('.', path_.size() - 2);
  outer.path_.assign(path_, 0, previous + 1);
  return outer;
}

std::string ConfigGroup::fullKey(std::string_view key, int32_t index) const {
  std::string full = path_;
  full.append(trimBlanks(key, false));
  if (index != NO_INDEX) {
    full.push_back('(');
    full.append(std::to_string(index));
    full.push_back(')');
  }
  return full;
}

std::string ConfigGroup::getString(std::string_view key, int32_t index) const {
  const ConfigEntry* entry = store_->lastText(fullKey(key, index));
  return entry == nullptr ? std::string() : entry->value;
}

double ConfigGroup::getNumber(std::string_view key, int32_t index) const {
  const ConfigEntry* entry = store_->lastNumber(fullKey(key, index));
  return entry == nullptr ? 0 : entry->number;
}

int32_t ConfigGroup::lastListIndex(std::string_view key) const {
  std::string base = path_;
  base.append(key);
  int32_t k = 0;
  // Stops at the first gap: with (0), (1) and (3) stored, k reaches 2 and the result is 1.
  while (store_->has(base + "(" + std::to_string(k) + ")")) {
    // Returning here keeps ++k from overflowing.
    if (k == INT32_MAX) return k;
    ++k;
  }
  return k - 1;
}

}  // namespace orvex
