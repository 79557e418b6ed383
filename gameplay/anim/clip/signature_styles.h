// Players' signature styles: the packages that hold each personal
// animation variant, the 29 slots that collect their entries by kind, the
// 38 styles that say which field of a player row selects an entry of which
// kind, the lookups and availability tests the pickers and gameplay use,
// and the repair of selections no entry answers at game start.
//
// A package (item type 0x449e4ac7, data kind 0xbb05a9c1) is {count,
// entries}, count 28-byte entries, and one payload per entry whose size
// its kind gives. Pointers are self-relative as stored (value v at field
// address a means a + v - 1, 0 none) and window offsets (KZPTR32) once
// bound; a stored pointer to a 4-aligned target has its low bits 01, a
// bound one 00, which is how a bind tells the two forms apart. Bind checks
// the whole package first: the header, the entry array and every payload
// of a kind 0..28 inside the item's data, 4-aligned, of its kind's size,
// none sharing bytes with another; a package that fails is refused and
// nothing is written. Entries of another kind are ignored: their payload
// word is neither read nor converted.
//
// Building the slots writes into the bound payloads (resolved animation
// words, the derived values of kinds 1 and 18-22); the slots keep what
// those words held, and releasing them puts it back, so a package built,
// released and unbound has its stored bytes again. Unbinding a package
// whose entries the slots hold releases the slots first.
//
// Main thread only. Random variants draw from the game's generator.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct PLAYERDATA;

constexpr uint32_t SIGNATURE_RESOURCE_TYPE = 0x449E4AC7u;
constexpr uint32_t SIGNATURE_CONTEXT_HASH = 0x441C8EF1u;          // "siganims_generic.iff"
constexpr uint32_t SIGNATURE_DRIBBLER_CONTEXT_HASH = 0x06055E36u;  // the dribbler graph
constexpr uint32_t SIGNATURE_SOURCE_HASH = 0xB9609B00u;
constexpr uint32_t SIGNATURE_ENTRY_LINE = 65;
constexpr uint32_t SIGNATURE_NAME_LINE = 447;
constexpr int32_t SIGNATURE_KIND_COUNT = 29;
constexpr int32_t SIGNATURE_STYLE_COUNT = 38;
constexpr int32_t SIGNATURE_ROLE_NONE = 5;
// The game loader's items of the signature animations and the dribbler graph.
constexpr int32_t SIGNATURE_LOADER_ITEM = 15;
constexpr int32_t SIGNATURE_DRIBBLER_LOADER_ITEM = 16;

// Kind-1 flag bits the build sets.
constexpr uint32_t SIGNATURE_FLAG_MULTI_ACTOR = 0x80000u;
constexpr uint32_t SIGNATURE_FLAG_SIDE_23 = 0x400u;
constexpr uint32_t SIGNATURE_FLAG_SIDE_24 = 0x800u;

struct SIGNATURE_ENTRY {
  uint32_t id;           // the value a player's style field stores
  uint32_t name_hash;    // display name; dribble kinds: the dribbler-graph key
  int32_t unlock_value;  // career pickers: above 0 the career's unlock test decides
  int32_t kind;          // 0..28; any other kind is ignored
  KZPTR32<uint8_t> payload;
  int32_t order;  // ascending within a slot
  uint32_t spare;
};
static_assert(sizeof(SIGNATURE_ENTRY) == 28, "seven words");
static_assert(offsetof(SIGNATURE_ENTRY, kind) == 12 && offsetof(SIGNATURE_ENTRY, payload) == 16 &&
                  offsetof(SIGNATURE_ENTRY, order) == 20,
              "entry words");

struct SIGNATURE_PACKAGE {
  int32_t count;
  KZPTR32<SIGNATURE_ENTRY> entries;
};
static_assert(sizeof(SIGNATURE_PACKAGE) == 8, "package header");

// Role 0 a single-actor animation; 1..4 a multi-actor one and its
// participant role - 1; 5 no animation. Hash 0 names none.
struct SIGNATURE_ANIM_REF {
  uint32_t name_hash;
  int32_t role;
  KZPTR32<uint8_t> resource;  // the clip or multi-clip data
};
static_assert(sizeof(SIGNATURE_ANIM_REF) == 12, "animation reference");

struct SIGNATURE_PAYLOAD_KIND0 {
  SIGNATURE_ANIM_REF refs[8];
};
static_assert(sizeof(SIGNATURE_PAYLOAD_KIND0) == 96, "kind 0 payload");

struct SIGNATURE_PAYLOAD_KIND1 {
  SIGNATURE_ANIM_REF a, b;
  uint32_t words_24[2];
  float t1, t0;  // seconds
  float x, z;    // target point, cm
  uint32_t words_48[8];
  uint32_t flags;
  int32_t availability_class;
  int32_t threshold;
  float nearest_distance;  // derived
  float end_distance;      // derived
  int32_t target_direction;  // derived, 16-bit units
  int32_t direction_offset;  // derived, 16-bit units
};
static_assert(sizeof(SIGNATURE_PAYLOAD_KIND1) == 108, "kind 1 payload");
static_assert(offsetof(SIGNATURE_PAYLOAD_KIND1, t1) == 32 && offsetof(SIGNATURE_PAYLOAD_KIND1, x) == 40 &&
                  offsetof(SIGNATURE_PAYLOAD_KIND1, flags) == 80 &&
                  offsetof(SIGNATURE_PAYLOAD_KIND1, nearest_distance) == 92 &&
                  offsetof(SIGNATURE_PAYLOAD_KIND1, direction_offset) == 104,
              "kind 1 words");

// Kinds 2-10.
struct SIGNATURE_PAYLOAD_DRIBBLE {
  SIGNATURE_ANIM_REF ref;
  int32_t threshold;
  int32_t availability_class;
};
static_assert(sizeof(SIGNATURE_PAYLOAD_DRIBBLE) == 20, "dribble payload");

// Kinds 11-17 and 23-28.
struct SIGNATURE_PAYLOAD_PLAY {
  SIGNATURE_ANIM_REF a, b;
  uint32_t words_24[11];
  float window_end;
  float window_start;
  uint32_t words_76[2];
  int32_t availability_class;
};
static_assert(sizeof(SIGNATURE_PAYLOAD_PLAY) == 88, "play payload");
static_assert(offsetof(SIGNATURE_PAYLOAD_PLAY, window_end) == 68 &&
                  offsetof(SIGNATURE_PAYLOAD_PLAY, availability_class) == 84,
              "play words");

// Kinds 18-22.
struct SIGNATURE_PAYLOAD_REACH {
  SIGNATURE_ANIM_REF a, b;
  uint32_t words_24[2];
  float t1, t0;
  uint32_t words_40[2];
  float x, z;
  uint32_t words_56[8];
  int32_t availability_class;
  int32_t threshold;
  uint32_t words_96[3];
  float nearest_distance;  // derived
  float end_distance;      // derived
};
static_assert(sizeof(SIGNATURE_PAYLOAD_REACH) == 116, "reach payload");
static_assert(offsetof(SIGNATURE_PAYLOAD_REACH, x) == 48 && offsetof(SIGNATURE_PAYLOAD_REACH, availability_class) == 88 &&
                  offsetof(SIGNATURE_PAYLOAD_REACH, nearest_distance) == 108,
              "reach words");

// The payload bytes of a kind; 0 outside 0..28.
uint32_t Anim_GetSignaturePayloadSize(int32_t kind);

// What a build wrote into one payload, put back by the release.
struct SIGNATURE_SAVED_WORDS {
  uint32_t words[8];
};

struct SIGNATURE_PACKAGE_SLOT {
  int32_t kind;
  int32_t capacity;  // entries of the kind in the loaded packages
  int32_t count;     // entries added while building; 0 when ready
  SIGNATURE_ENTRY** entries;  // capacity, ascending order
  int32_t name_count;
  SIGNATURE_ENTRY** names;  // the first entry of each name hash, ascending order
  int32_t state;            // 0 empty, 1 arrays allocated, 2 ready
  KZHEAPINTERFACE* heap;
  SIGNATURE_SAVED_WORDS* saved;  // per entry, behind the entry array
};

class SIGNATURE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SIGNATURE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SIGNATURE_RESOURCE_TYPE) {}
  // 1 when the package is bound (now or before); 0, writing nothing, when
  // the item has no data or the package is refused.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // Releases the slots when they hold an entry of the package, then gives
  // the stored form back: 1. 0, writing nothing, when bound-looking data no
  // longer check.
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
SIGNATURE_RESOURCE_HANDLER& Anim_GetSignatureHandler();
// Start-up: links the handler at the front of the registry's list.
void Anim_RegisterSignatureHandler();

// 1 when size bytes at data hold a package that may be fixed up as it
// stands (stored 1) or read as bound (stored 0).
int32_t Anim_CheckSignaturePackage(const void* data, uint64_t size, int32_t stored);

// ----------------------------------------------------- loading and slots

// The game loader's items, which lie above gameplay; unset, nothing loads.
struct SIGNATURE_LOADER_SERVICES {
  void (*start_load)(int32_t item);
  void (*release)(int32_t item);
};
void Anim_SetSignatureLoaderServices(const SIGNATURE_LOADER_SERVICES* services);
const SIGNATURE_LOADER_SERVICES& Anim_GetSignatureLoaderServices();

// Starts items 15 and 16 once; the unload releases 16, then 15.
void Anim_LoadSignatureAnimations();
void Anim_UnloadSignatureAnimations();
// Builds the slots from the loaded context 0x441c8ef1 (nothing while they
// are built or without that context); the release frees them to their heap.
void Anim_BuildSignaturePackages(KZHEAPINTERFACE* heap);
void Anim_ReleaseSignaturePackages();
int32_t Anim_AreSignaturePackagesBuilt();

// ---------------------------------------------------------------- lookups

// The slot of a ready kind, else null (also before a build).
SIGNATURE_PACKAGE_SLOT* Anim_GetSignaturePackage(int32_t kind);
SIGNATURE_ENTRY* Anim_FindSignatureEntry(const SIGNATURE_PACKAGE_SLOT* slot, int32_t id);
// One draw of the game generator per entry of the id, each equally likely.
SIGNATURE_ENTRY* Anim_PickSignatureVariant(const SIGNATURE_PACKAGE_SLOT* slot, int32_t id);
SIGNATURE_ENTRY* Anim_GetPlayerSignatureEntry(int32_t style, const PLAYERDATA* player);
SIGNATURE_ENTRY* Anim_PickPlayerSignatureEntry(int32_t style, const PLAYERDATA* player);
// The style's field (signed fields sign-extended); 0 for a style outside
// 0..37 or no player.
int32_t Anim_GetPlayerSignatureId(int32_t style, const PLAYERDATA* player);
// Stores id into the style's field (truncated to its width); nothing for
// a style outside 0..37.
void Anim_SetPlayerSignatureId(int32_t style, PLAYERDATA* player, int32_t id);
// The style's kind; -1 outside 0..37.
int32_t Anim_GetSignatureStyleKind(int32_t style);

ANIM_CLIP* Anim_GetSignatureRefAnim(const SIGNATURE_ANIM_REF* ref);
ANIM_MULTI_CLIP* Anim_GetSignatureRefMultiAnim(const SIGNATURE_ANIM_REF* ref);
ANIM_CLIP* Anim_GetSignaturePayloadAnim(const void* payload, int32_t kind, int32_t variant);
ANIM_CLIP* Anim_GetSignatureEntryAnim(const SIGNATURE_ENTRY* entry, int32_t index, int32_t variant);
int32_t Anim_CountSignatureEntryAnims(const SIGNATURE_ENTRY* entry);
void Anim_GetSignaturePlayWindow(const SIGNATURE_ENTRY* entry, float* start, float* end);
int32_t Anim_IsSignatureStyleAvailable(const void* payload, int32_t kind, const PLAYERDATA* player);
int32_t Anim_GetSignatureThreshold(const void* payload, int32_t kind);

// Resolution and derived values (the build runs them; court evaluation
// refreshes single payloads).
// Each of the eight references whose hash is not 0, looked up in every
// context (single-actor type for role 0, multi-actor for the others).
void Anim_ResolveSignatureRefs8(SIGNATURE_PAYLOAD_KIND0* payload);
void Anim_ResolveSignatureRefPair(SIGNATURE_ANIM_REF* a, SIGNATURE_ANIM_REF* b);
// The slot's name list: of its sorted entries, the first of each name hash,
// allocated from the slot's heap.
void Anim_BuildSignatureNameList(SIGNATURE_PACKAGE_SLOT* slot);
void Anim_ComputeSignatureApproach(SIGNATURE_PAYLOAD_KIND1* payload);
void Anim_ComputeSignatureReach(SIGNATURE_PAYLOAD_REACH* payload);
void Anim_RefreshSignaturePayloadKind1(void* payload);
void Anim_RefreshSignaturePayloadKinds18To22(void* payload);

// Game start, after the build: every in-match player's style that no entry
// answers takes its slot's first entry when the row is writable.
void Anim_RepairPlayerSignatureStyles();
