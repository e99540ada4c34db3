// Paths as the program cuts them: '/' and '\' both separate folders, so a
// path written on any system splits the same way. Nothing here touches the
// file system.
#pragma once

#include <string>
#include <string_view>

namespace orvex {

// True for the two directory separators, slash and backslash.
constexpr bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The characters after the last separator; the whole path when it holds
// none; empty when the path ends with a separator.
std::string fileNamePart(std::string_view path);

// The characters up to and including the last separator, so that a file name
// can be appended directly; empty when the path holds no separator.
std::string directoryPart(std::string_view path);

// Whether `name`, split at both separators, has a ".." component: a name
// that would lead out of the folder it is taken in.
bool leadsOutside(std::string_view name);

}  // namespace orvex
