// A player's animation set and the cache that keeps the last one chosen:
// four animation references (his free-throw routine, set, meter and shot
// clips, in that order) and the meter value, chosen for one roster record
// at a time and chosen again when the record or its style byte (bits 4-11
// of its first style word) changes.
//
// By the record's handedness: the first reference comes from the player's
// own set when it names one, else from a weighted pick over the eight
// weighted entries; the second and third from his own set, else from the
// ten-row table by the style byte mod 10; the fourth is the default of his
// hand. The value is the weighted entry's (0 when his own set gave the
// first). The tables are data the game types install; until one does (and
// after it takes them back) the default clip set's free-throw set serves:
// its standing idle as the routine, its free-throw clip as set, meter and
// shot. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;
struct PLAYERDATA;

constexpr int32_t COURTEVAL_WEIGHTED_ENTRIES = 8;
constexpr int32_t COURTEVAL_STYLE_ROWS = 10;
constexpr int32_t COURTEVAL_SET_REFERENCES = 4;

// names[h]: the clip for handedness h (0 right, 1 left).
struct COURTEVAL_WEIGHTED_ENTRY {
  float weight;
  float value;
  uint32_t names[2];
};

struct COURTEVAL_ANIMATION_SET_TABLES {
  COURTEVAL_WEIGHTED_ENTRY weighted[COURTEVAL_WEIGHTED_ENTRIES];
  uint32_t style_rows[COURTEVAL_STYLE_ROWS][2];  // the second and third references
  uint32_t defaults[2];                          // the fourth, by handedness
  // The player's own set for his hand: names of the first three
  // references (0 where he has none).
  void (*own_set)(const PLAYERDATA* player, int32_t handedness, uint32_t names[3]);
};
// The tables are copied; null restores the default clip set's.
void CourtEval_SetAnimationSetTables(const COURTEVAL_ANIMATION_SET_TABLES* tables);
const COURTEVAL_ANIMATION_SET_TABLES& CourtEval_GetAnimationSetTables();

class COURTEVAL_ANIMATION_SET_CACHE {
 public:
  // 1 when the cache holds the record's set at its present style byte.
  int32_t IsCurrent(const PLAYERDATA* record) const;
  void Store(const PLAYERDATA* record, const ANIM_REF refs[COURTEVAL_SET_REFERENCES], const int32_t own[2],
             float value);
  void Clear();

  const PLAYERDATA* record = nullptr;
  uint32_t style = 0;
  ANIM_REF refs[COURTEVAL_SET_REFERENCES] = {};
  int32_t own_first = 0;  // the first reference came from his own set
  int32_t own_pair = 0;   // so did the second and third
  float value = 0.0f;
};

// The style byte of a record (bits 4-11 of its first style word).
uint32_t CourtEval_GetStyleByte(const PLAYERDATA* record);
// A weighted pick over the entries: entry i replaces the pick when a draw
// is below its weight over the running sum. 0 when no entry weighs.
int32_t CourtEval_PickWeightedEntry(const COURTEVAL_WEIGHTED_ENTRY* entries, int32_t count);
// Chooses the record's set into the cache (the actor is not read).
void CourtEval_ChooseAnimationSet(const PLAYERDATA* record, GAME_ACTOR* actor);
// The cached references and value, chosen again first when the record or
// its style byte changed. Null (0) for a null record and a reference
// that names nothing loaded.
ANIM_CLIP* CourtEval_GetAnimationSetEntry0(const PLAYERDATA* record);
ANIM_CLIP* CourtEval_GetAnimationSetEntry1(const PLAYERDATA* record);
ANIM_CLIP* CourtEval_GetAnimationSetEntry2(const PLAYERDATA* record);
ANIM_CLIP* CourtEval_GetAnimationSetEntry3(const PLAYERDATA* record);
float CourtEval_GetAnimationSetValue(const PLAYERDATA* record);
const COURTEVAL_ANIMATION_SET_CACHE& CourtEval_GetAnimationSetCache();
void CourtEval_ResetAnimationSetCache();
