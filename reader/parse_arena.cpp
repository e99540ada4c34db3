#include "reader/parse_arena.h"

#include <cmark-gfm.h>

#include <cstdint>
#include <cstring>

namespace orvex {

namespace {

// A piece's tree fits in a few blocks; an allocation of more than
// LARGE_FROM bytes is one of its own, so a block wastes little at its end.
constexpr std::size_t BLOCK = std::size_t{1} << 18;
constexpr std::size_t LARGE_FROM = std::size_t{1} << 14;

// Before every allocation: its size (for resizing) and its owner, the
// arena's address with the low bit set for a large allocation, or 0 for
// one of the system's allocator, made while no arena was in use.
struct alignas(16) Header {
  std::size_t size;  // a small one's: as rounded up
  std::uintptr_t owner;
};
static_assert(sizeof(Header) == 16);

constexpr std::uintptr_t LARGE = 1;

// The start of a block: the block before it.
struct alignas(16) BlockStart {
  char* before;
};

Header* headerOf(void* p) { return static_cast<Header*>(p) - 1; }

void* dataOf(Header* header) { return header + 1; }

// cmark's own allocator: it ends the program when the system has no memory.
cmark_mem& system() { return *cmark_get_default_mem_allocator(); }

// Sizes past this overflow once headers are added; the system's allocator
// is then asked for them, to fail as it fails.
constexpr std::size_t TOO_LARGE = SIZE_MAX / 2;

// cmark's allocator carries no context: each thread names the arena it
// parses or reads a tree with, for the span of a ParseArena::Use.
thread_local ParseArena* inUse = nullptr;

const cmark_mem ALLOCATOR = {ParseArena::allocate, ParseArena::resize,
                             ParseArena::release};

}  // namespace

struct ParseArena::Large {
  Large* before;
  Large* after;
};

ParseArena::~ParseArena() {
  while (large_ != nullptr) {
    Large* next = large_->after;
    system().free(large_);
    large_ = next;
  }
  while (block_ != nullptr) {
    char* before = reinterpret_cast<BlockStart*>(block_)->before;
    system().free(block_);
    block_ = before;
  }
}

cmark_mem* ParseArena::allocator() {
  // cmark reads the record and never writes it.
  return const_cast<cmark_mem*>(&ALLOCATOR);
}

ParseArena::Use::Use(ParseArena& arena) : before_(inUse) { inUse = &arena; }

ParseArena::Use::~Use() { inUse = before_; }

void* ParseArena::allocate(std::size_t count, std::size_t size) {
  if (size != 0 && count > TOO_LARGE / size) return system().calloc(count, size);
  std::size_t bytes = count * size;
  if (inUse == nullptr) {
    auto* header = static_cast<Header*>(system().calloc(1, sizeof(Header) + bytes));
    *header = {bytes, 0};
    return dataOf(header);
  }
  void* made = bytes > LARGE_FROM ? inUse->large(bytes) : inUse->small(bytes);
  std::memset(made, 0, bytes);
  return made;
}

void* ParseArena::resize(void* old, std::size_t bytes) {
  if (bytes > TOO_LARGE) return system().realloc(nullptr, SIZE_MAX);
  if (old == nullptr) {
    if (inUse == nullptr) {
      auto* header =
          static_cast<Header*>(system().realloc(nullptr, sizeof(Header) + bytes));
      *header = {bytes, 0};
      return dataOf(header);
    }
    return bytes > LARGE_FROM ? inUse->large(bytes) : inUse->small(bytes);
  }
  Header* header = headerOf(old);
  if (header->owner == 0) {
    header = static_cast<Header*>(system().realloc(header, sizeof(Header) + bytes));
    header->size = bytes;
    return dataOf(header);
  }
  auto* owner = reinterpret_cast<ParseArena*>(header->owner & ~LARGE);
  if ((header->owner & LARGE) != 0) return owner->resizeLarge(old, bytes);
  return owner->resizeSmall(old, bytes);
}

void ParseArena::release(void* old) {
  if (old == nullptr) return;
  Header* header = headerOf(old);
  if (header->owner == 0) {
    system().free(header);
    return;
  }
  auto* owner = reinterpret_cast<ParseArena*>(header->owner & ~LARGE);
  if ((header->owner & LARGE) != 0) {
    owner->releaseLarge(old);
  } else if (old == owner->lastSmall_) {
    // The last one cut (often a buffer used for a moment) is cut again.
    owner->used_ -= sizeof(Header) + header->size;
    owner->lastSmall_ = nullptr;
  }
}

void* ParseArena::small(std::size_t bytes) {
  std::size_t rounded = (bytes + 15) & ~std::size_t{15};
  std::size_t need = sizeof(Header) + rounded;
  if (block_ == nullptr || used_ + need > BLOCK) {
    char* block = static_cast<char*>(system().realloc(nullptr, BLOCK));
    reinterpret_cast<BlockStart*>(block)->before = block_;
    block_ = block;
    used_ = sizeof(BlockStart);
    reserved_ += BLOCK;
  }
  auto* header = reinterpret_cast<Header*>(block_ + used_);
  *header = {rounded, reinterpret_cast<std::uintptr_t>(this)};
  used_ += need;
  lastSmall_ = static_cast<char*>(dataOf(header));
  return lastSmall_;
}

void* ParseArena::large(std::size_t bytes) {
  std::size_t total = sizeof(Large) + sizeof(Header) + bytes;
  auto* large = static_cast<Large*>(system().realloc(nullptr, total));
  *large = {nullptr, large_};
  if (large_ != nullptr) large_->before = large;
  large_ = large;
  reserved_ += total;
  auto* header = reinterpret_cast<Header*>(large + 1);
  *header = {bytes, reinterpret_cast<std::uintptr_t>(this) | LARGE};
  return dataOf(header);
}

void* ParseArena::resizeSmall(void* old, std::size_t bytes) {
  Header* header = headerOf(old);
  if (bytes <= header->size) return old;
  if (old == lastSmall_ && bytes <= LARGE_FROM) {
    // The last one cut grows in place while its block has room.
    std::size_t rounded = (bytes + 15) & ~std::size_t{15};
    if (used_ + rounded - header->size <= BLOCK) {
      used_ += rounded - header->size;
      header->size = rounded;
      return old;
    }
  }
  std::size_t had = header->size;
  void* made = bytes > LARGE_FROM ? large(bytes) : small(bytes);
  std::memcpy(made, old, had);
  return made;
}

void* ParseArena::resizeLarge(void* old, std::size_t bytes) {
  Large* large = reinterpret_cast<Large*>(headerOf(old)) - 1;
  std::size_t had = headerOf(old)->size;
  auto* moved = static_cast<Large*>(
      system().realloc(large, sizeof(Large) + sizeof(Header) + bytes));
  if (moved->before != nullptr) {
    moved->before->after = moved;
  } else {
    large_ = moved;
  }
  if (moved->after != nullptr) moved->after->before = moved;
  if (bytes > had) reserved_ += bytes - had;
  auto* header = reinterpret_cast<Header*>(moved + 1);
  header->size = bytes;
  return dataOf(header);
}

void ParseArena::releaseLarge(void* old) {
  Large* large = reinterpret_cast<Large*>(headerOf(old)) - 1;
  if (large->before != nullptr) {
    large->before->after = large->after;
  } else {
    large_ = large->after;
  }
  if (large->after != nullptr) large->after->before = large->before;
  system().free(large);
}

}  // namespace orvex
