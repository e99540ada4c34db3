#include "reader/parse_arena.h"

#include <cmark-gfm.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Allocations from an arena in use: zeroed, aligned for any record, and
// what a resize keeps is what they held, whatever their size, small ones
// growing in place or moving, large ones (past a block's share) resized by
// the system.
TEST(ParseArena, AllocationsKeepWhatTheyHoldThroughResizes) {
  ParseArena arena;
  ParseArena::Use use(arena);
  cmark_mem* mem = ParseArena::allocator();
  struct Row {
    std::size_t first;
    std::size_t then;
  };
  const Row rows[] = {
      {1, 2},       {24, 700},      {700, 24}, {100, 20000},     {20000, 100000},
      {100000, 50}, {16384, 16385}, {0, 10},   {300000, 300001}, {262000, 262144},
  };
  std::vector<void*> kept;
  for (const Row& row : rows) {
    auto* made = static_cast<unsigned char*>(mem->calloc(row.first, 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made) % 16, 0u) << row.first;
    for (std::size_t i = 0; i < row.first; ++i) {
      ASSERT_EQ(made[i], 0) << row.first << " byte " << i;
      made[i] = static_cast<unsigned char>(i * 7 + 1);
    }
    auto* moved = static_cast<unsigned char*>(mem->realloc(made, row.then));
    ASSERT_NE(moved, nullptr);
    for (std::size_t i = 0; i < std::min(row.first, row.then); ++i) {
      ASSERT_EQ(moved[i], static_cast<unsigned char>(i * 7 + 1))
          << row.first << " to " << row.then << " byte " << i;
    }
    std::memset(moved, 0xAB, row.then);
    kept.push_back(moved);
  }
  // Every other one given back; the rest still hold what was written.
  for (std::size_t k = 0; k < kept.size(); k += 2) mem->free(kept[k]);
  for (std::size_t k = 1; k < kept.size(); k += 2) {
    const auto* bytes = static_cast<const unsigned char*>(kept[k]);
    for (std::size_t i = 0; i < rows[k].then; ++i) {
      ASSERT_EQ(bytes[i], 0xAB) << "row " << k << " byte " << i;
    }
  }
  mem->free(nullptr);
}

// Small allocations are cut from blocks the arena holds; the last one
// given back is cut again. Without an arena in use, the system's allocator
// serves, and its blocks are freed one by one (the leak checker of the
// sanitizer build sees any that is not).
TEST(ParseArena, SmallOnesShareBlocksAndNoArenaMeansTheSystem) {
  cmark_mem* mem = ParseArena::allocator();
  ParseArena arena;
  {
    ParseArena::Use use(arena);
    void* first = mem->calloc(1, 100);
    std::size_t reserved = arena.reserved();
    EXPECT_GT(reserved, 0u);
    for (int k = 0; k < 100; ++k) mem->calloc(1, 100);
    EXPECT_EQ(arena.reserved(), reserved);
    void* last = mem->calloc(1, 64);
    mem->free(last);
    EXPECT_EQ(mem->calloc(1, 64), last);
    mem->free(first);
  }
  std::size_t reserved = arena.reserved();
  void* own = mem->calloc(3, 1000);
  ASSERT_NE(own, nullptr);
  own = mem->realloc(own, 100000);
  static_cast<char*>(own)[99999] = 'x';
  mem->free(own);
  EXPECT_EQ(arena.reserved(), reserved);
}

// A whole parse in an arena, freed with it, as the reader's parses are.
TEST(ParseArena, HoldsAParseAndItsTree) {
  std::string text;
  for (int k = 0; k < 2000; ++k) {
    text += "Paragraph " + std::to_string(k) + " with *emphasis* and `code`.\n\n";
  }
  text += std::string(100000, 'x') + "\n";
  ParseArena arena;
  ParseArena::Use use(arena);
  cmark_parser* parser =
      cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, ParseArena::allocator());
  cmark_parser_feed(parser, text.data(), text.size());
  cmark_node* document = cmark_parser_finish(parser);
  std::size_t paragraphs = 0;
  for (cmark_node* node = cmark_node_first_child(document); node != nullptr;
       node = cmark_node_next(node)) {
    ++paragraphs;
  }
  EXPECT_EQ(paragraphs, 2001u);
  cmark_node* last = cmark_node_last_child(document);
  EXPECT_EQ(std::strlen(cmark_node_get_literal(cmark_node_first_child(last))), 100000u);
  // Freeing part of the tree by cmark's calls is allowed too.
  cmark_node_free(last);
}

}  // namespace
}  // namespace orvex
