// Files for tests: a fresh folder that is removed again, and a file's bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace orvex {

// A new, empty folder in the system's temporary folder, removed with all
// it holds when the object goes.
struct TempDir {
  std::filesystem::path path;

  // A random name, tried until one is new: create_directory fails on a
  // name that exists, so no other run shares the folder.
  TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
      path = base / ("orvex-test-" + std::to_string(random() % 1000000000000));
    } while (!std::filesystem::create_directory(path));
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace orvex
