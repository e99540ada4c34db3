// Where the program finds its styles (format.ini): a file named by the
// user, the one beside the program, the user's own, and the one installed
// with the program, in that order.
#pragma once

#include <string>
#include <vector>

namespace orvex {

// The places to look, as the surroundings tell them.
struct StyleLookup {
  // A file named outright (ORVEX_FORMAT): used whenever it is not empty,
  // whether it exists or not.
  std::string named;
  // The executable's folder, ending in a separator (or empty).
  std::string programDir;
  // The user's own style file ("" when the user has no home folder).
  std::string userFile;
};

// The file to load: `named` when it is not empty; otherwise the first that
// is an existing regular file of format.ini beside the program, the user's
// file, and share/orvex/format.ini of the tree the program is installed in
// (programDir + "../share/orvex/format.ini"). Empty when none is.
std::string findStyleFile(const StyleLookup& lookup);

// Every place findStyleFile looks, in its order, each as an absolute path
// without "." or ".." components: the named file alone when there is one;
// else the three others, leaving out any the surroundings do not give.
std::vector<std::string> styleFilePlaces(const StyleLookup& lookup);

// `path` made absolute from the current folder, without "." or ".."
// components (taken off as written, links not followed).
std::string absoluteNormal(const std::string& path);

}  // namespace orvex
