// The current play data: the set plays as 44-byte play records sorted by
// key, each with its five start spots and its play words, bound from the
// play-data resource by PLAYDATARESOURCEHANDLER, and the 32-bit play handle
// that names one of them.
//
// The resource is outside input. Bind checks all of it (the record array,
// every play's words walked step by step from the first word and from every
// branch target, within the item) and refuses a bad item, keeping the
// current play data. The self-relative fields stay as loaded: every read
// resolves them, so the bytes are unchanged after bind and unbind and a
// rebind works. Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct GAME_ACTOR;

constexpr int32_t PLAY_SLOTS = 5;
constexpr uint32_t PLAYDATA_RESOURCE_TYPE = 0x3EB91A56u;
// An item of this name hash is checked and bound but never becomes the
// current play data.
constexpr uint32_t PLAYDATA_PRIVATE_NAME = 0xEA733EAFu;

struct PLAY_RECORD {
  uint32_t key;  // play books store this value
  uint32_t unused4;
  // Bits 0-2 the first featured slot, 3-5 the second, 6-8 the starting
  // ball handler's (5 none), 9-10 the variant, 11-15 the category.
  uint32_t flags;
  uint32_t unused12;
  int16_t spots[PLAY_SLOTS][2];  // start spots {x, z}, centimetres of the play frame
  uint32_t words;                // self-relative: the first play word; 0 none
  uint32_t slot_mask;            // bit i: the play uses slot i
};
static_assert(sizeof(PLAY_RECORD) == 44, "play records are 44 bytes");

struct PLAY_DATA {
  int32_t count;
  uint32_t records;  // self-relative: the first of count records; 0 none
};
static_assert(sizeof(PLAY_DATA) == 8, "play-data header");

// Flag-word fields.
constexpr uint32_t PLAY_FLAGS_VARIANT = 3u << 9;
inline int32_t Ball_PlayFirstSlot(const PLAY_RECORD* r) { return static_cast<int32_t>(r->flags & 7u); }
inline int32_t Ball_PlaySecondSlot(const PLAY_RECORD* r) { return static_cast<int32_t>((r->flags >> 3) & 7u); }
inline int32_t Ball_PlayHandlerSlot(const PLAY_RECORD* r) { return static_cast<int32_t>((r->flags >> 6) & 7u); }
inline int32_t Ball_PlayVariant(const PLAY_RECORD* r) { return static_cast<int32_t>((r->flags >> 9) & 3u); }
// The category, read as a signed 5-bit field.
inline int32_t Ball_PlayCategory(const PLAY_RECORD* r) {
  return static_cast<int32_t>(static_cast<uint32_t>(r->flags) << 16) >> 27;
}

// Play handles: bits 0-3 the kind (signed; 1 a play of the play data),
// 4-19 the record index, 20-22 / 23-25 the first / second featured court
// slot, 26-28 a further court slot.
constexpr int32_t PLAY_HANDLE_DATA = 1;
inline int32_t Ball_PlayHandleKind(uint32_t h) { return static_cast<int32_t>(h << 28) >> 28; }
inline uint32_t Ball_PlayHandleIndex(uint32_t h) { return (h >> 4) & 0xFFFFu; }
inline uint32_t Ball_MakePlayHandle(uint32_t index) {
  return (index & 0xFFFFu) << 4 | static_cast<uint32_t>(PLAY_HANDLE_DATA);
}
// The handle with the 3-bit court-slot field at bit `shift` replaced.
inline uint32_t Ball_SetPlayHandleSlot(uint32_t h, int32_t shift, int32_t slot) {
  return (h & ~(7u << shift)) | (static_cast<uint32_t>(slot) & 7u) << shift;
}
// The record of a kind-1 handle; null for another kind or past the data.
const PLAY_RECORD* Ball_ResolvePlayHandle(uint32_t handle);

// 1 when the bytes (at least 4-aligned, inside the window) hold a sound
// play-data resource; else 0 with the reason kept as the play data's last
// error.
int32_t Ball_CheckPlayData(const void* data, uint64_t size);
// Checks and makes the bytes the current play data; null clears it. 0
// (the current data kept) for bytes the check refuses.
int32_t Ball_SetPlayData(const void* data, uint64_t size);
const PLAY_DATA* Ball_GetPlayData();
const char* Ball_GetPlayDataError();

// The record at the index, or null past the current data.
const PLAY_RECORD* Ball_GetPlayRecord(uint32_t index);
int32_t Ball_GetPlayRecordCount();
// The first play word of the record; null without words.
const uint32_t* Ball_GetPlayWords(const PLAY_RECORD* record);
// The index of the record with the key (binary search), -1 none; key 0
// names none.
int32_t Ball_FindPlayIndex(uint32_t key);
// The handle of the play at the play-book slot (0..49) of the team's play
// book (the play book whose id is the team key); 0 when the key is 0 or not
// in the play data.
uint32_t Ball_FindPlayBookPlay(int32_t team_key, int32_t slot);

// 1 when the bytes at that window offset lie wholly inside the current
// play data: the play words that behaviours follow (path points, screen
// records) are read only then.
int32_t Ball_IsInPlayTable(uint32_t offset, uint32_t bytes);

// 1 without a record, or when the record's slot mask has the slot (0..4).
int32_t Ball_PlayUsesRole(const PLAY_RECORD* play, int32_t role);

// The set plays' crowd cue for a shot of the kind in the court region (1 or
// 2), by whether shooter and passer are one slot; 0 when none is found. No
// cue table is loaded with the plays: none is found.
int32_t Ball_FindShotCue(int32_t region, int32_t kind, int32_t same_slot);

class PLAYDATARESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  PLAYDATARESOURCEHANDLER() : KZRESOURCEHANDLER(PLAYDATA_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
PLAYDATARESOURCEHANDLER& Ball_GetPlayDataHandler();
void Ball_RegisterPlayDataHandler();
