/*
 * Turns a 32-bit hash into readable text by asking the debug server and keeping the answers in one
 * block. Entries grow from the start of the block, their names are packed down from its end, and a
 * binary trie over the hash bits links the entries. Util_LookupHashName holds the cache lock
 * throughout: it searches the trie, on a miss calls Util_RequestHashName, makes room, searches
 * again for the free link and appends the entry. Entry numbers and name offsets hold only until
 * MakeRoom next compacts the block.
 */
#include "engine/names/hash_names.h"

#include <cstring>

#include "engine/memory/debug_heap.h"
#include "engine/memory/heap.h"
#include "engine/net/debug_client.h"
#include "engine/util/byte_order.h"

namespace hash_names_local {

constexpr char16_t kNull[] = u"(null)";
constexpr uint32_t kBlockLine = 208;
constexpr uint32_t kEntryBytes = sizeof(HASH_NAME_ENTRY);
constexpr int kMaxLevels = 33;  // distinct 32-bit hashes part within 32 bits

HASH_NAME_CACHE& Cache() {
  static HASH_NAME_CACHE* cache = [] {
    static HASH_NAME_CACHE c;
    c.lock.Init();
    return &c;
  }();
  return *cache;
}

uint32_t Length(const char16_t* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  return n;
}

// Copies at most capacity - 1 characters: with capacity 4, "(null)" comes out as "(nu". A null or
// empty buffer gives null, the same result a lookup gives for an unknown hash.
const char16_t* CopyOut(const char16_t* text, char16_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return nullptr;
  uint32_t n = 0;
  while (text[n] && n + 1 < capacity) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  return buffer;
}

// e may be a copy outside the block, as in MakeRoom, because name is an offset from the start of
// the block.
const char16_t* NameOf(HASH_NAME_CACHE& c, const HASH_NAME_ENTRY* e) {
  return reinterpret_cast<const char16_t*>(c.block + e->name);
}

uint32_t NameBytes(HASH_NAME_CACHE& c, const HASH_NAME_ENTRY* e) { return (Length(NameOf(c, e)) + 1) * 2; }

// The walk of the trie: bit k of the hash picks the child at level k (set:
// child 0). Returns the entry number + 1 of the hit, else 0 with the empty
// link the hash would hang from.
uint32_t Find(HASH_NAME_CACHE& c, uint32_t hash, uint32_t** empty_link) {
  // link is the address of the slot being followed, so a miss ends on the very slot to fill. With
  // hash 1 at the root, a search for 6 (binary 110) finds bit 0 clear and moves to the root's
  // child 1; if that is 0, its address is handed back.
  uint32_t* link = &c.root;
  uint32_t mask = 1;
  for (int level = 0; level < kMaxLevels && *link; ++level) {
    HASH_NAME_ENTRY* e = c.Entry(*link - 1);
    if (e->hash == hash) return *link;
    link = &e->child[(hash & mask) ? 0 : 1];
    mask <<= 1;
  }
  if (empty_link) *empty_link = *link ? nullptr : link;
  return 0;
}

void Link(HASH_NAME_CACHE& c, uint32_t index) {
  uint32_t* link = nullptr;
  if (!Find(c, c.Entry(index)->hash, &link) && link) *link = index + 1;
}

// Allocates the block on first need. After a failure c.block stays null, so the next lookup tries
// again.
int EnsureBlock(HASH_NAME_CACHE& c) {
  if (c.block) return 1;
  KZHEAPINTERFACE* heap = Util_GetDebugHeap();
  void* block = heap ? heap->Alloc(HASH_NAME_CACHE_BYTES, 0, 4, HASH_NAME_FILE_HASH, kBlockLine) : nullptr;
  if (!block) return 0;
  c.block = static_cast<uint8_t*>(block);
  c.size = HASH_NAME_CACHE_BYTES;
  c.entry_end = 0;
  c.name_floor = c.size;
  c.counter = 0;
  c.root = 0;
  return 1;
}

// Evicts least recently used entries until need bytes are free between the
// entries and the names, then compacts both and rebuilds the trie.
int MakeRoom(HASH_NAME_CACHE& c, uint32_t need) {
  const uint32_t gap = c.name_floor - c.entry_end;
  if (gap >= need) return 1;
  const uint32_t count = c.EntryCount();
  uint32_t freed = 0, last_stamp = 0;
  // With a gap of 10 and a need of 60, at least 50 bytes must go: a 9-character name frees 20 + 20
  // = 40, so a second entry is evicted too.
  while (freed < need - gap) {
    HASH_NAME_ENTRY* oldest = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
      HASH_NAME_ENTRY* e = c.Entry(i);
      if (e->stamp && (!oldest || e->stamp < oldest->stamp)) oldest = e;
    }
    if (!oldest) return 0;
    freed += kEntryBytes + NameBytes(c, oldest);
    last_stamp = oldest->stamp;
    oldest->stamp = 0;
  }
  // Names lie below each other in entry order, so moving them up in that
  // order never overwrites a name not yet moved.
  uint32_t floor = c.size, kept = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // kept never passes i, so writing the entry back below cannot overwrite one that is still to
    // be read.
    HASH_NAME_ENTRY e = *c.Entry(i);
    if (!e.stamp) continue;
    const uint32_t bytes = NameBytes(c, &e);
    floor -= bytes;
    std::memmove(c.block + floor, c.block + e.name, bytes);
    e.name = floor;
    e.stamp -= last_stamp;
    // Child links are entry numbers, which change as the entries close up, so they are dropped
    // here and Link rebuilds the trie afterwards.
    e.child[0] = e.child[1] = 0;
    *c.Entry(kept++) = e;
  }
  c.entry_end = kept * kEntryBytes;
  c.name_floor = floor;
  c.root = 0;
  for (uint32_t i = 0; i < kept; ++i) Link(c, i);
  return 1;
}

}  // namespace hash_names_local

HASH_NAME_CACHE* Util_GetHashNameCache() { return &hash_names_local::Cache(); }

const char16_t* Util_LookupHashName(uint32_t hash, char16_t* buffer, uint32_t capacity) {
  using namespace hash_names_local;
  if (hash == 0) return CopyOut(kNull, buffer, capacity);
  HASH_NAME_CACHE& c = Cache();
  // Held across the server request too, so lookups by other threads wait and cannot add the same
  // hash in the meantime.
  UTIL_SCOPED_LOCK lock(c.lock);
  if (!EnsureBlock(c)) return CopyOut(kNull, buffer, capacity);
  if (uint32_t hit = Find(c, hash, nullptr)) {
    HASH_NAME_ENTRY* e = c.Entry(hit - 1);
    e->stamp = ++c.counter;
    return CopyOut(NameOf(c, e), buffer, capacity);
  }
  char16_t name[HASH_NAME_MAX_CHARACTERS + 1];
  // A failed or empty answer is not cached, so the next lookup of this hash asks the server again.
  if (!Util_RequestHashName(hash, name, HASH_NAME_MAX_CHARACTERS + 1) || !name[0]) return nullptr;
  const uint32_t bytes = (Length(name) + 1) * 2;
  // The longest name takes 2,050 bytes and its entry 20, which fits the 4,096-byte block once
  // enough older entries are evicted.
  if (!MakeRoom(c, kEntryBytes + bytes)) return CopyOut(kNull, buffer, capacity);
  uint32_t* link = nullptr;
  // The search is repeated because MakeRoom may have moved the entries, and link must point into
  // the trie as it now stands.
  Find(c, hash, &link);
  const uint32_t index = c.EntryCount();
  HASH_NAME_ENTRY* e = c.Entry(index);
  c.entry_end += kEntryBytes;
  c.name_floor -= bytes;
  std::memcpy(c.block + c.name_floor, name, bytes);
  *e = HASH_NAME_ENTRY{{0, 0}, hash, ++c.counter, c.name_floor};
  if (link) *link = index + 1;
  return CopyOut(name, buffer, capacity);
}

int Util_RequestHashName(uint32_t hash, char16_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return 0;
  // Request adds no terminator; these zeros end a reply that is shorter than the buffer.
  std::memset(buffer, 0, capacity * sizeof(char16_t));
  uint8_t message[16];
  Util_StoreBigEndian32(message, KZDEBUGMSG_TEXT);
  Util_StoreBigEndian32(message + 4, 8);
  Util_StoreBigEndian32(message + 8, hash);
  Util_StoreBigEndian32(message + 12, capacity);
  // The reply lands as big-endian bytes; the last character stays the
  // terminator.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer);
  KZDEBUGMSG_HEADER header;
  char error[128];
  if (!Util_GetDebugClient().Request(message, sizeof(message), nullptr, KZDEBUGMSG_TEXT, bytes,
                                     (capacity - 1) * 2, &header, error, sizeof(error))) {
    // A request that failed midway may already have stored part of a reply.
    std::memset(buffer, 0, capacity * sizeof(char16_t));
    return 0;
  }
  for (uint32_t i = 0; i + 1 < capacity; ++i) {
    // Both bytes are read before the character is stored over them, so the decoding works in
    // place: 0x00 0x41 becomes 0x0041.
    const char16_t c = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    buffer[i] = c;
    if (!c) break;
  }
  buffer[capacity - 1] = 0;
  return 1;
}
