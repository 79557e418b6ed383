// Texture composition of created players: their face, hair and chest
// textures are built at run time from layer textures onto the placeholder
// textures of "createpholder.iff", and their head scene takes its head
// morphs; roster players in the rookie id range get the rookie chest copied
// over their chest texture. Work is a queue of small requests kept in a
// fixed pool of 500 with an index min-heap (kind first, then source name),
// worked off once per frame by a registered worker; a request whose
// sources are not loaded yet stays on top until the next frame.
//
// Every loader owns one PLAYERTEXTURE_STATE: two records, so the player
// keeps showing the last result while a new one is built.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/static_context.h"

struct GFX_TEXTURE;
struct MATCH_PLAYER;
struct PLAYERDATA;
struct PLAYERTEXTURE_RECORD;

constexpr int32_t PLAYERTEXTURE_TARGETS = 4;  // head, hair, chest, goggle
constexpr int32_t PLAYERTEXTURE_POOL_SIZE = 500;
constexpr int32_t PLAYERTEXTURE_NAME_CHARACTERS = 32;
constexpr int32_t PLAYERTEXTURE_SOURCE_CHARACTERS = 40;
constexpr int32_t PLAYERTEXTURE_SHARED_ROWS = 8;

enum PLAYERTEXTURE_KIND : uint32_t {
  PLAYERTEXTURE_COPY = 0,
  PLAYERTEXTURE_OVERLAY = 1,
  PLAYERTEXTURE_OVERLAY_HAIR = 2,
  PLAYERTEXTURE_MORPH = 3,
  PLAYERTEXTURE_FINISH = 4,
  PLAYERTEXTURE_SWAP = 5,
  PLAYERTEXTURE_FIND_TARGETS = 6,
  PLAYERTEXTURE_COPY_PIXELS = 7,
};

struct PLAYERTEXTURE_TARGET {
  PLAYERTEXTURE_RECORD* record;
  GFX_TEXTURE* texture;  // found by name hash in the record's context
  uint32_t changed;
};

struct PLAYERTEXTURE_RECORD {
  PLAYERTEXTURE_RECORD() = default;
  PLAYERTEXTURE_RECORD(const PLAYERTEXTURE_RECORD&) = delete;
  PLAYERTEXTURE_RECORD& operator=(const PLAYERTEXTURE_RECORD&) = delete;

  uint32_t loaded = 0;
  char16_t context_name[PLAYERTEXTURE_NAME_CHARACTERS] = {};  // "ptex{0:X}" of the record's address
  char16_t path[PLAYERTEXTURE_NAME_CHARACTERS] = {};
  KZSTATICCONTEXT context;  // the record's copy of "createpholder.iff"
  PLAYERTEXTURE_TARGET targets[PLAYERTEXTURE_TARGETS] = {};
};

struct PLAYERTEXTURE_STATE {
  uint32_t done[PLAYERTEXTURE_TARGETS] = {1, 1, 1, 1};
  PLAYERTEXTURE_RECORD a;
  PLAYERTEXTURE_RECORD b;
  PLAYERTEXTURE_RECORD* current = nullptr;
  PLAYERTEXTURE_RECORD* previous = nullptr;
  // The player a refresh composes for (set by PlayerTexture_Prepare).
  MATCH_PLAYER* player = nullptr;
};

struct PLAYERTEXTURE_REQUEST {
  uint32_t kind;
  PLAYERTEXTURE_STATE* state;
  PLAYERTEXTURE_REQUEST* next_free;
  uint32_t target;
  char16_t source[PLAYERTEXTURE_SOURCE_CHARACTERS];
  int32_t x, y;  // 1/512 of the target's width and height
  const char16_t* scratch;
  const PLAYERDATA* record;  // kind 5: the new record to copy from; null without a live record
  MATCH_PLAYER* player;
};

// Module states.
enum PLAYERTEXTURE_MODULE_STATE : int32_t {
  PLAYERTEXTURE_OFF = 0,
  PLAYERTEXTURE_POOL_READY = 1,
  PLAYERTEXTURE_READY = 2,
  PLAYERTEXTURE_WORKING = 3,
};

// What composing asks of the player-model manager: rebinding a player's
// colour textures on his model set once a swap made new ones current. The
// shell fills it (through the player's draw node); null does nothing.
struct PLAYERTEXTURE_SERVICES {
  void (*bind_color_textures)(MATCH_PLAYER* player);
};
void PlayerTexture_SetServices(const PLAYERTEXTURE_SERVICES* services);
const PLAYERTEXTURE_SERVICES& PlayerTexture_GetServices();

// Record B becomes previous; with double_buffer record A becomes current,
// else B is current too. A created player's records queue the placeholder
// package; the target-done flags start at 0 for him, 1 otherwise. Then the
// composition without a live record.
void PlayerTexture_Prepare(PLAYERTEXTURE_STATE* state, MATCH_PLAYER* player, int32_t double_buffer);
// Queues the requests that rebuild what changed from live_record (null: all)
// to new_record, ending with the swap. A composition that does not fit the
// pool whole queues nothing and changes nothing (the player keeps his
// textures): 0; else 1.
int32_t PlayerTexture_Compose(PLAYERTEXTURE_STATE* state, const PLAYERDATA* live_record,
                              const PLAYERDATA* new_record, MATCH_PLAYER* player);
// Unloads both records' packages and clears them; the state's requests are
// cancelled first, so none reaches a released record.
void PlayerTexture_Release(PLAYERTEXTURE_STATE* state);
// Removes the state's queued requests (all of them, and a fresh pool, with
// null); in module states 2 and 3 only.
void PlayerTexture_CancelRequests(PLAYERTEXTURE_STATE* state);
// The current record's texture of target 0..3; null while there is none.
GFX_TEXTURE* PlayerTexture_GetComposedTexture(const PLAYERTEXTURE_STATE* state, int32_t target);

// Module control.
void PlayerTexture_LoadSharedPackages();
void PlayerTexture_StartWorker(int32_t head_quality);
void PlayerTexture_StopWorker();
void PlayerTexture_Suspend();
void PlayerTexture_UnloadSharedPackages();
PLAYERTEXTURE_MODULE_STATE PlayerTexture_GetModuleState();
int32_t PlayerTexture_IsWorkerRegistered();
// One pass of the worker (what the registered hook runs each frame).
void PlayerTexture_RunWorker();

// The shared package file of a row (0..7) of the full table or, with
// reduced, of the match loader's table; null for an empty row or a row
// outside the table.
const char16_t* PlayerTexture_GetSharedPackageFile(int32_t row, int32_t reduced);
// The context name of a row of the full table; null for an empty row.
const char16_t* PlayerTexture_GetSharedPackageContext(int32_t row);

// The queue, for diagnostics and tests: how many requests are queued and
// free, and the queued request at heap position i (0 is the top).
int32_t PlayerTexture_QueuedCount();
int32_t PlayerTexture_FreeCount();
const PLAYERTEXTURE_REQUEST* PlayerTexture_QueuedRequest(int32_t i);

// The request heap on its own (pool indices; kind, then source name in
// Util_CompareWideStrings order). Push answers 0 when full.
struct PLAYERTEXTURE_HEAP {
  uint16_t items[PLAYERTEXTURE_POOL_SIZE];
  int32_t count;
};
int32_t PlayerTexture_HeapPush(PLAYERTEXTURE_HEAP* heap, const PLAYERTEXTURE_REQUEST* pool, uint16_t index);
// Removes position i; answers the index removed.
uint16_t PlayerTexture_HeapRemove(PLAYERTEXTURE_HEAP* heap, const PLAYERTEXTURE_REQUEST* pool, int32_t i);
int32_t PlayerTexture_RequestLess(const PLAYERTEXTURE_REQUEST* a, const PLAYERTEXTURE_REQUEST* b);
