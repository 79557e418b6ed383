// The uniform cache: in historic-roster play the period uniforms' team
// packages come from one shared package file, "uniform_cache.iff", through
// a few package slots, each holding one uniform package at a time, keyed by
// the player loader that asked for it (its team context name hash). A slot
// goes free -> requested (file opening, member loading) -> loaded -> free
// on release; its context set stays open. Eviction is explicit: a slot is
// reused only once its loader releases it, and a request with every slot
// taken is ignored.
//
// A slot whose cache file fails to open, or whose member the file lacks or
// fails to load, goes back to the free list with state 3, so the key finds
// nothing, its loader falls back to its own contexts, and the set-up that
// polls UniformCache_AllLoaded is never held.
//
// Main thread only: loads run on the loading thread and call back in the
// engine's update pass.
#pragma once
#include <cstdint>

#include "engine/resource/context_set.h"
#include "engine/resource/static_context.h"

constexpr const char16_t* UNIFORM_CACHE_FILE = u"uniform_cache.iff";
constexpr int32_t UNIFORM_CACHE_NAME_CHARACTERS = 512;  // with the terminator

// The pair one uniform package is taken through: the cache file's context
// set and the context that receives the selected member.
struct UNIFORM_PACKAGE_PAIR {
  UNIFORM_PACKAGE_PAIR() = default;
  ~UNIFORM_PACKAGE_PAIR();
  UNIFORM_PACKAGE_PAIR(const UNIFORM_PACKAGE_PAIR&) = delete;
  UNIFORM_PACKAGE_PAIR& operator=(const UNIFORM_PACKAGE_PAIR&) = delete;
  KZCONTEXTSET set;
  KZSTATICCONTEXT member;
};

enum UNIFORM_CACHE_STATE : uint32_t {
  UNIFORM_CACHE_CLOSED = 0,   // the cache file is not open
  UNIFORM_CACHE_OPEN = 1,     // open and idle
  UNIFORM_CACHE_LOADING = 2,  // member loading
  UNIFORM_CACHE_DONE = 3,     // loaded or failed
};

struct UNIFORM_CACHE_LINK {
  UNIFORM_CACHE_LINK* previous = nullptr;
  UNIFORM_CACHE_LINK* next = nullptr;
};

// A slot is its list links first, then its fields.
struct UNIFORM_CACHE_SLOT : UNIFORM_CACHE_LINK {
  uint32_t key;
  uint32_t member_hash;
  uint32_t pending;
  uint32_t state;
  uint32_t context_hash;  // "UniformCache_Slot%d"
  UNIFORM_PACKAGE_PAIR pair;
  uint32_t opening;  // the cache file's open is queued
};

enum UNIFORM_CACHE_LIST : int32_t {
  UNIFORM_CACHE_LOADED_LIST = 0,
  UNIFORM_CACHE_FREE_LIST = 1,
  UNIFORM_CACHE_REQUESTED_LIST = 2,
};

// Builds count slots (nothing for 0 or less) and makes the cache active.
void UniformCache_Create(int32_t count);
// When active: unloads every loaded member and every context set, frees the
// slots, clears the active flag.
void UniformCache_Destroy();
int32_t UniformCache_GetSlotCount();
int32_t UniformCache_IsActive();
// Queues the cache file's open for every requested slot.
void UniformCache_OpenRequested();
// The member name hash (the name cut at its last "."), or the key unchanged
// when the cache is inactive or no slot is free.
uint32_t UniformCache_Request(uint32_t key, const char16_t* package_name);
// The resource data of the first loaded slot with the key; null otherwise.
void* UniformCache_Find(uint32_t key, uint32_t type_hash, uint32_t name_hash);
// The first loaded slot with the key goes back (state 1 at once, its member
// unloaded, then the head of the free list); nothing for an unknown key.
void UniformCache_Release(uint32_t key);
void UniformCache_ReleaseAll();
// 1 when every loaded slot is in state 3 and nothing is requested.
int32_t UniformCache_AllLoaded();

// The callbacks (user: the slot).
int UniformCache_OnFileOpened(int success, uintptr_t slot);
int UniformCache_OnMemberLoaded(int success, uintptr_t slot);
int UniformCache_OnMemberUnloaded(int success, uintptr_t slot);

// The slots of a list from its head, for inspection; at most capacity.
int32_t UniformCache_GetList(int32_t list, UNIFORM_CACHE_SLOT** out, int32_t capacity);
UNIFORM_CACHE_SLOT* UniformCache_GetSlot(int32_t index);
