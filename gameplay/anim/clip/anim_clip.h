// Animation clips as package data: the single-actor clip header, the
// multi-actor bundle, the event list with its walks, the event-kind table,
// the lookups by name and the three animation resource handlers.
//
// A clip is read in place. Its pointers are self-relative in the package
// (value v at field address a means a + v - 1, 0 none) and window offsets
// (KZPTR32) once bound; a stored value has its low bit set, a bound one
// (to a 4-aligned target) has it clear, which is how a bind knows a record
// it has already converted. Bind checks the whole record against its block
// first: every pointer with the bytes the header's counts say lie behind
// it, the event list closed inside the block, no two parts sharing bytes.
// A record that fails is refused with 0 and nothing is written, so a
// damaged package never leaves a half-converted clip behind.
//
// A bound record also has a positive, finite duration and time scale and
// events in ascending time, so that no time walk over it can run for ever.
//
// An alias record owns no data: its event-list word is 0 and its word at
// +40 names another item of the same package and type whose data it shares;
// its link and other data words are 0 (the bind writes them, the unbind
// puts the zeros back). It keeps its own header words, which must give the
// source's layout. Its source must own its data, and its link must be free:
// 0, or naming an alias bound to it; when items of one type share the
// source's data, the alias names the first of them. Bound, the two link
// words name each other.
//
// In a package an item's record and everything it names end where the next
// item's data in the same block begin: no bind writes into another item's
// data, and of a bound pair the owner is the one whose item holds the
// shared event list.
//
// Unbind undoes the bind: an owning record is converted back, its link
// freed first when it names its alias; an alias gets its stored words back,
// the source's name hash found again in the package's item table.
//
// Event walks stop at the closing entry (id 0x80000000), which the bind has
// seen inside the block, so no walk can run on.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

struct GAME_ACTOR;

constexpr uint32_t ANM_SINGLE_ACTOR_RESOURCE_TYPE = 0x60900D71u;
constexpr uint32_t ANM_MULTIPLE_ACTOR_RESOURCE_TYPE = 0x39F61D57u;
constexpr uint32_t ANM_POSE_TABLE_RESOURCE_TYPE = 0x217FA807u;
constexpr uint32_t ANIM_CLIP_DATA_KIND = 0xBB05A9C1u;

constexpr int32_t ANIM_EVENT_END_ID = static_cast<int32_t>(0x80000000u);
constexpr float ANIM_NO_EVENT_TIME = -3.4028235e38f;

// Word B.
constexpr uint32_t ANIM_CLIP_LOOPS = 1u << 0;
constexpr uint32_t ANIM_CLIP_ROOT_FACING = 1u << 1;
constexpr uint32_t ANIM_CLIP_MIRRORED = 1u << 2;
constexpr uint32_t ANIM_CLIP_NO_ROOT_HEADING = 1u << 3;
constexpr uint32_t ANIM_CLIP_COMPACT = 1u << 16;
// Word C.
constexpr uint32_t ANIM_CLIP_NO_PHASE_MATCH = 1u << 4;
constexpr uint32_t ANIM_CLIP_IN_USE = 1u << 20;

struct ANIM_EVENT {
  int32_t id;
  float time;  // seconds of clip time
  KZPTR32<const uint32_t> payload;  // 4-aligned words, or 0
};
static_assert(sizeof(ANIM_EVENT) == 12, "event entry");

struct ANIM_NAMED_CHANNEL {
  uint32_t name_hash;
  int16_t joint;  // negative: none
  int16_t spare;
};
static_assert(sizeof(ANIM_NAMED_CHANNEL) == 8, "named channel entry");

// {count}, count ANIM_NAMED_CHANNELs, then count x N 12-byte keys.
struct ANIM_NAMED_CHANNELS {
  int32_t count;
};

struct ANIM_CLIP {
  uint32_t first_word;
  KZPTR32<ANIM_CLIP> link;  // alias partner
  uint32_t rotation_mask;
  uint32_t translation_mask;
  uint32_t word_a;  // rate 0-7, J 8-13, R 14-19, T 20-25, K 26-31
  uint32_t word_b;  // flags, cycle count 4-7, compact 16, key count 17-31
  uint32_t word_c;
  float time_scale;
  float duration;
  KZPTR32<const uint8_t> key_gaps;   // N - 1 bytes
  KZPTR32<const uint8_t> key_poses;  // N key poses; an alias: the source's name hash
  KZPTR32<const uint8_t> root_keys;  // N root keys
  KZPTR32<ANIM_EVENT> events;        // 0: an alias
  KZPTR32<const ANIM_NAMED_CHANNELS> named_channels;
  // K curve-channel pointers follow.
};
static_assert(sizeof(ANIM_CLIP) == 56, "clip header before the curve pointers");
static_assert(offsetof(ANIM_CLIP, word_a) == 16 && offsetof(ANIM_CLIP, time_scale) == 28, "header words");
static_assert(offsetof(ANIM_CLIP, key_gaps) == 36 && offsetof(ANIM_CLIP, events) == 48 &&
                  offsetof(ANIM_CLIP, named_channels) == 52,
              "data words");

struct ANIM_MULTI_ACTOR_ENTRY {
  KZPTR32<ANIM_CLIP> clip;
  uint32_t words[3];
};
static_assert(sizeof(ANIM_MULTI_ACTOR_ENTRY) == 16, "actor entry");

// {first word, link, actor count}, then actor_count entries.
struct ANIM_MULTI_CLIP {
  uint32_t first_word;
  KZPTR32<ANIM_MULTI_CLIP> link;
  uint32_t actor_count;
};
static_assert(sizeof(ANIM_MULTI_CLIP) == 12, "multi-clip header");

inline uint32_t Anim_ClipKeyRate(const ANIM_CLIP* c) { return c->word_a & 0xFFu; }
inline uint32_t Anim_ClipJointCount(const ANIM_CLIP* c) { return (c->word_a >> 8) & 63u; }
inline uint32_t Anim_ClipRotationCount(const ANIM_CLIP* c) { return (c->word_a >> 14) & 63u; }
inline uint32_t Anim_ClipTranslationCount(const ANIM_CLIP* c) { return (c->word_a >> 20) & 63u; }
inline uint32_t Anim_ClipCurveCount(const ANIM_CLIP* c) { return c->word_a >> 26; }
inline uint32_t Anim_ClipKeyCount(const ANIM_CLIP* c) { return c->word_b >> 17; }
// The animation's flag word of the release and airborne kinds (0x1000 jump
// shot, 0x2000 shot at the event, 0x4000 dunk, 0x8000000 free throw, ...)
// is word C, the word the player keeps as its clip word: word B's bits 8-15
// are the speed scale and 17-31 the key count.
inline uint32_t Anim_ClipFlagWord(const ANIM_CLIP* c) { return c ? c->word_c : 0u; }
inline uint32_t Anim_ClipCycleCount(const ANIM_CLIP* c) {
  const uint32_t n = (c->word_b >> 4) & 15u;
  return n ? n : 1u;
}
inline ANIM_MULTI_ACTOR_ENTRY* Anim_MultiClipEntries(const ANIM_MULTI_CLIP* m) {
  return reinterpret_cast<ANIM_MULTI_ACTOR_ENTRY*>(const_cast<ANIM_MULTI_CLIP*>(m) + 1);
}
// The K curve-channel pointers (words from +56), or null when K is 0.
KZPTR32<const uint32_t>* Anim_GetCurveChannels(const ANIM_CLIP* clip);

// Key timing shared by root keys, key poses and named channels: the keys k
// and k + 1 around clip time t and the fraction between them (at most 1).
void Anim_FindKeySegment(const ANIM_CLIP* clip, uint32_t* k, float t, uint32_t* k1, float* u);

// ------------------------------------------------------------------ events

typedef void (*ANIM_EVENT_HANDLER)(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);

constexpr uint32_t ANIM_EVENT_STOPS_SLICE = 1u << 0;
constexpr uint32_t ANIM_EVENT_TAIL_SKIPPABLE = 1u << 1;
constexpr int32_t ANIM_EVENT_KIND_COUNT = 175;

struct ANIM_EVENT_KIND {
  uint32_t flags;
  ANIM_EVENT_HANDLER handler;
};

// Rows 0..174 by event id. The class flags are those the event sweep tests
// (bit 1 is the tail-skippable class 2). Ids whose reaction does nothing
// have Anim_IgnoreEvent; the player reactions are the handlers of
// gameplay/players and the behaviour modules' of gameplay/behavior
// (clip_events.h), the others those of the multi-actor, ball and rules
// modules.
struct ANIM_EVENT_KIND_ROWS {
  ANIM_EVENT_KIND rows[ANIM_EVENT_KIND_COUNT];
};
extern const ANIM_EVENT_KIND_ROWS ANIM_EVENT_KIND_TABLE;
void Anim_IgnoreEvent(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
// The row of an id; null outside 0..174.
const ANIM_EVENT_KIND* Anim_GetEventKind(int32_t id);

// The side values clip event 98 picks by its first argument (a clip names
// the value itself, so the table is the identity over the values it may
// name), and the mirror a mirrored clip maps its side argument through:
// sides 0 and 1 swap, any other side stays.
constexpr int32_t ANIM_SIDE_VALUE_COUNT = 8;
extern const int32_t ANIM_SIDE_VALUE_TABLE[ANIM_SIDE_VALUE_COUNT];
extern const int32_t ANIM_SIDE_MIRROR_TABLE[2];

ANIM_EVENT* Anim_GetEventList(const ANIM_CLIP* clip);
ANIM_EVENT* Anim_GetLastEvent(const ANIM_CLIP* clip);
ANIM_EVENT* Anim_NextEvent(const ANIM_EVENT* event);
ANIM_EVENT* Anim_PrevEvent(const ANIM_CLIP* clip, const ANIM_EVENT* event);
ANIM_EVENT* Anim_FindEvent(const ANIM_CLIP* clip, int32_t id);
ANIM_EVENT* Anim_FindLastEvent(const ANIM_CLIP* clip, int32_t id);
ANIM_EVENT* Anim_FindNextEvent(int32_t id, const ANIM_EVENT* event);
// Times compare strictly: an event exactly at t is neither after nor before.
ANIM_EVENT* Anim_FindEventAfterTime(const ANIM_CLIP* clip, float t);
ANIM_EVENT* Anim_FindEventBeforeTime(const ANIM_CLIP* clip, float t);
ANIM_EVENT* Anim_FindIdAfterTime(const ANIM_CLIP* clip, int32_t id, float t);
ANIM_EVENT* Anim_FindIdBeforeTime(const ANIM_CLIP* clip, int32_t id, float t);
// The first event's time, or -3.4028235e38 without one.
float Anim_GetEventTime(const ANIM_CLIP* clip, int32_t id);

// ---------------------------------------------------------- named channels

int32_t Anim_GetNamedChannelCount(const ANIM_CLIP* clip);
int32_t Anim_HasNamedChannel(const ANIM_CLIP* clip, uint32_t name_hash);
// Index of the first channel of that name, -1 when none.
int32_t Anim_FindNamedChannel(const ANIM_CLIP* clip, uint32_t name_hash);
const ANIM_NAMED_CHANNEL* Anim_GetNamedChannelEntry(const ANIM_CLIP* clip, int32_t channel);

// ----------------------------------------------------------------- lookups

// What the lookups need of the online layer and the loading service;
// unset, no online game runs and nothing is loading.
struct ANIM_CLIP_SERVICES {
  int32_t (*online_game_in_progress)();
  int32_t (*package_loading)();  // 1 while a package load is under way
};
void Anim_SetClipServices(const ANIM_CLIP_SERVICES* services);
const ANIM_CLIP_SERVICES& Anim_GetClipServices();

// (context name hash or 0 for any, clip name hash) -> the loaded data or null.
ANIM_CLIP* Anim_FindClip(uint32_t context_hash, uint32_t name_hash);
ANIM_MULTI_CLIP* Anim_FindMultiClip(uint32_t context_hash, uint32_t name_hash);
// As the finds, but during an online game a missing clip is asked for again
// after each engine update pass while a package is still loading (a clip
// that no load brings is null, as outside an online game, and so is one
// still missing when the engine quits); what is found gets the in-use bit
// of word C.
ANIM_CLIP* Anim_RequireClip(uint32_t context_hash, uint32_t name_hash);
ANIM_MULTI_CLIP* Anim_RequireMultiClip(uint32_t context_hash, uint32_t name_hash);
int32_t Anim_HasClip(uint32_t context_hash, uint32_t name_hash);
int32_t Anim_HasMultiActorAnim(uint32_t context_hash, uint32_t name_hash);

// ------------------------------------------------------------------ fix-up

// 1 when the single-actor record at data, with size bytes of its item's data
// (see the file comment), may be converted as it stands (stored or already bound: see the
// file comment); an alias passes only its own header words here.
int32_t Anim_CheckClip(const void* data, uint64_t size);
// 1 when the multi-actor record and every clip it names may be converted.
int32_t Anim_CheckMultiClip(const void* data, uint64_t size);
// 1 when alias may borrow the data of source: the same layout words.
int32_t Anim_CheckAliasLayout(const ANIM_CLIP* source, const ANIM_CLIP* alias);

// Conversions of checked records, 0 for null. Fix-up converts the link
// word, the five data words, the K curve pointers and every event's payload
// word (0 stays 0); unfix is its exact reverse.
int32_t Anim_FixUpRecord(ANIM_CLIP* record);
int32_t Anim_UnfixRecord(ANIM_CLIP* record);
int32_t Anim_FixUpMultiRecord(ANIM_MULTI_CLIP* record);
void Anim_CopyAliasData(ANIM_CLIP* source, ANIM_CLIP* alias);
void Anim_CopyMultiAliasData(ANIM_MULTI_CLIP* alias, ANIM_MULTI_CLIP* source);
// The item's data of kind 0xbb05a9c1 for the item of both hashes in the
// package, with the bytes up to the next item's data in its block (or the
// block's end); null when missing.
void* Anim_FindItemDataInContext(uint32_t name_hash, KZPACKAGE_HEADER* header, uint32_t type_hash,
                                 uint32_t* out_size);

class ANM_RESOURCE_SINGLE_ACTOR_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_SINGLE_ACTOR_HANDLER() : KZRESOURCEHANDLER(ANM_SINGLE_ACTOR_RESOURCE_TYPE) {}
  // 0 when the item has no clip data or the record (or its source) is refused.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // 1 when the record is back in its stored form (or was never bound); 0,
  // writing nothing, when a bound-looking record no longer checks.
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER() : KZRESOURCEHANDLER(ANM_MULTIPLE_ACTOR_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class ANM_RESOURCE_POSE_TABLE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  ANM_RESOURCE_POSE_TABLE_HANDLER() : KZRESOURCEHANDLER(ANM_POSE_TABLE_RESOURCE_TYPE) {}
  // 1 when the item has data of the animation kind.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// The pose table's Unbind keeps the engine's default (1): its bind writes
// nothing.

ANM_RESOURCE_SINGLE_ACTOR_HANDLER& Anim_GetSingleActorHandler();
ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER& Anim_GetMultipleActorHandler();
ANM_RESOURCE_POSE_TABLE_HANDLER& Anim_GetPoseTableHandler();
// Start-up: appends single, multiple and pose table, in that order, just
// before the list's sentinel.
void Anim_RegisterClipHandlers();
