// Names behind hashes, for diagnostics. Names are kept only as their hashes,
// so a listing of loaded resources would show bare numbers; when a debug
// server is configured (engine/net/debug_client.h) the engine can ask it for
// the text behind a hash. Util_LookupHashName does so and keeps the answers
// in a 4,096-byte cache in the debug heap, so that each hash is asked for
// once; when the cache is full the least recently used names are evicted.
//
// The cache is shared by the main thread and loader threads; every access
// holds its lock, and a looked-up name is copied into the caller's buffer
// before the lock is released, so an eviction by another thread cannot
// change it under the caller.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/thread/thread.h"

constexpr uint32_t HASH_NAME_CACHE_BYTES = 4096;
constexpr uint32_t HASH_NAME_MAX_CHARACTERS = 1024;  // asked of the server per name
constexpr uint32_t HASH_NAME_FILE_HASH = "hash_names.cpp"_kzhash;  // allocation tag

// An entry in the cache block. Children are entry numbers + 1 (0 none); the
// name is a byte offset into the block (UTF-16 with terminator).
struct HASH_NAME_ENTRY {
  uint32_t child[2];
  uint32_t hash;
  uint32_t stamp;  // of the last use; 0 marks an entry chosen for eviction
  uint32_t name;
};
static_assert(sizeof(HASH_NAME_ENTRY) == 20, "hash name entry");

struct HASH_NAME_CACHE {
  UTIL_LOCK lock;
  uint8_t* block = nullptr;
  uint32_t size = 0;
  uint32_t entry_end = 0;   // entries grow up from the start
  uint32_t name_floor = 0;  // names are packed down from the end
  uint32_t counter = 0;     // the latest stamp handed out
  uint32_t root = 0;        // entry number + 1 of the trie's root

  uint32_t EntryCount() const { return entry_end / sizeof(HASH_NAME_ENTRY); }
  HASH_NAME_ENTRY* Entry(uint32_t index) { return reinterpret_cast<HASH_NAME_ENTRY*>(block) + index; }
};

HASH_NAME_CACHE* Util_GetHashNameCache();

// Copies the name of the hash into buffer (capacity in characters, cut and
// terminated when longer) and returns buffer: "(null)" for hash 0 and when
// the cache cannot make room; null when the server does not know the hash
// or cannot be reached.
const char16_t* Util_LookupHashName(uint32_t hash, char16_t* buffer, uint32_t capacity);
// One request to the debug server: 1 with the name in buffer, 0 with an
// empty buffer.
int Util_RequestHashName(uint32_t hash, char16_t* buffer, uint32_t capacity);
