// The markup's escape words, which let a text hold the three characters that
// the markup gives a meaning of its own: the backslash and the two braces.
#pragma once

#include <string>
#include <string_view>

namespace orvex {

// `text` after four passes, each over the result of the one before and each
// replacing left to right without rescanning what it inserted:
//   1. two backslashes in a row become one backslash;
//   2. "\spechar" becomes one backslash;
//   3. "\closeacc" becomes "}";
//   4. "\opacc" becomes "{".
// Matching is case-sensitive. "\tab", "\-", "\line" and "\rep" are untouched.
// The result is never longer than `text`; it is not idempotent (a second call
// may change it again).
std::string substituteSpecials(std::string_view text);

}  // namespace orvex
