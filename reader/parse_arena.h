// The memory of one Markdown parse: the allocator cmark-gfm is given for a
// parser and every node of its tree. Small allocations are cut from large
// blocks and never freed one by one; the arena frees them all at once when
// it goes, so a tree is dropped without walking it and its thousands of
// nodes cost no call to the system's allocator each. Large ones (a long
// paragraph's text) are the system's own blocks, freed when cmark frees
// them, so that a file of one huge block holds no more than it would.
//
// cmark-gfm calls its allocator without saying for which parser: an
// allocation goes to the arena the calling thread has put in use with a
// ParseArena::Use (an arena is used by one thread at a time), and without
// one to the system's allocator. Resizing and freeing find a block's owner
// from the block itself, whichever thread calls.
#pragma once

#include <cstddef>

struct cmark_mem;

namespace orvex {

class ParseArena {
 public:
  ParseArena() = default;
  // Frees every block the arena holds: whatever was allocated from it is
  // gone, freed by cmark or not.
  ~ParseArena();
  ParseArena(const ParseArena&) = delete;
  ParseArena& operator=(const ParseArena&) = delete;

  // The allocator to give cmark-gfm (cmark_parser_new_with_mem); the same
  // for every arena, valid for the whole run.
  static cmark_mem* allocator();

  // Puts `arena` in use on this thread for its lifetime: cmark's
  // allocations on it come from `arena`; then the one in use before.
  class Use {
   public:
    explicit Use(ParseArena& arena);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    ParseArena* before_;
  };

  // The bytes allocated from the system so far, blocks and large
  // allocations (those freed since included), for tests.
  std::size_t reserved() const { return reserved_; }

  // The allocator's calls, for cmark. Zeroed memory of count * size bytes
  // (null when that overflows); `bytes` at least of what `old` held (old
  // null: new memory); `old` given back. They end the program as cmark's
  // own allocator does when the system has no memory left.
  static void* allocate(std::size_t count, std::size_t size);
  static void* resize(void* old, std::size_t bytes);
  static void release(void* old);

 private:
  struct Large;  // a large allocation's links, before its header

  void* small(std::size_t bytes);
  void* large(std::size_t bytes);
  void* resizeSmall(void* old, std::size_t bytes);
  void* resizeLarge(void* old, std::size_t bytes);
  void releaseLarge(void* old);

  char* block_ = nullptr;      // being cut; it starts with the one before
  std::size_t used_ = 0;       // of block_
  char* lastSmall_ = nullptr;  // the last small allocation, which may grow in place
  Large* large_ = nullptr;     // the large allocations, newest first
  std::size_t reserved_ = 0;
};

}  // namespace orvex
