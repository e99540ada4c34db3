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
  entries_.push_back(ConfigEntry{std::move(key), std::move(value), 0, 0});
  index_[entries_.back().key].text = static_cast<int64_t>(entries_.size() - 1);
}

void ConfigStore::addNumber(std::string key, double number) {
  entries_.push_back(ConfigEntry{std::move(key), std::string(), number, 1});
  index_[entries_.back().key].number = static_cast<int64_t>(entries_.size() - 1);
}

void ConfigStore::clear() {
  crMarker.clear();
  CurrentGroup.clear();
  entries_.clear();
  index_.clear();
}

void ConfigStore::enterGroup(std::string_view name) {
  std::string_view trimmed = trimView(name);
  if (trimmed.empty()) {
    CurrentGroup.clear();
    return;
  }
  CurrentGroup.append(trimmed);
  CurrentGroup.push_back('.');
}

void ConfigStore::leaveGroup() {
  if (countOccurrences(".", CurrentGroup) <= 1) {
    CurrentGroup.clear();
    return;
  }
  // Leave out the final full stop and cut just after the one before it.
  std::size_t previous = CurrentGroup.rfind('.', CurrentGroup.size() - 2);
  CurrentGroup.resize(previous + 1);
}

std::string ConfigStore::fullKey(std::string_view key, int32_t index) const {
  std::string full = CurrentGroup;
  full.append(trimBlanks(key, false));
  if (index != NO_INDEX) {
    full.push_back('(');
    full.append(std::to_string(index));
    full.push_back(')');
  }
  return full;
}

const ConfigStore::LastDefinition* ConfigStore::find(
    const std::string& key) const {
  auto hit = index_.find(std::string_view(key));
  return hit == index_.end() ? nullptr : &hit->second;
}

std::string ConfigStore::getString(std::string_view key, int32_t index) const {
  const LastDefinition* last = find(fullKey(key, index));
  if (last == nullptr || last->text < 0) return std::string();
  return entries_[static_cast<std::size_t>(last->text)].value;
}

double ConfigStore::getNumber(std::string_view key, int32_t index) const {
  const LastDefinition* last = find(fullKey(key, index));
  if (last == nullptr || last->number < 0) return 0;
  return entries_[static_cast<std::size_t>(last->number)].number;
}

int32_t ConfigStore::lastListIndex(std::string_view key) const {
  std::string base = CurrentGroup;
  base.append(key);
  int32_t k = 0;
  while (find(base + "(" + std::to_string(k) + ")") != nullptr) {
    if (k == INT32_MAX) return k;
    ++k;
  }
  return k - 1;
}

}  // namespace orvex
