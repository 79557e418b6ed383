/*
 * Picks the four clips and the meter value for a player and keeps them in one file-level cache.
 * The getters go through Current, which compares the record pointer and style byte with the cached
 * ones and calls CourtEval_ChooseAnimationSet on a mismatch; that reads the installed tables and
 * ends in Store. With a single slot, asking for two players in turn chooses again at each switch,
 * and a weighted routine may then come out different. Installing tables clears the cache, because
 * the match test does not look at them.
 */
#include "gameplay/courteval/contests/animation_sets.h"

#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace animation_sets_local {

// The default clip set's free-throw set: its one-shot weight shift as the
// routine (the routine state moves on when its clip ends, so a looping clip
// would hold the shooter there) and its one free-throw clip (the release at
// its event 19) as set, meter and shot, for either hand.
COURTEVAL_ANIMATION_SET_TABLES DefaultTables() {
  // Zeroing leaves own_set null and the other seven weights at 0, so the weighted pick skips them
  // and lands on entry 0.
  COURTEVAL_ANIMATION_SET_TABLES t{};
  t.weighted[0] = {1.0f, 0.0f, {ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_SHIFT}};
  for (auto& row : t.style_rows) row[0] = row[1] = ANIM_CLIP_SHOT_FREE_THROW;
  t.defaults[0] = t.defaults[1] = ANIM_CLIP_SHOT_FREE_THROW;
  return t;
}

COURTEVAL_ANIMATION_SET_TABLES tables = DefaultTables();
COURTEVAL_ANIMATION_SET_CACHE cache;

float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

int32_t Hand(const PLAYERDATA* record) { return RosterRecord_GetHandedness(record) ? 1 : 0; }

// The cache, chosen again for the record when it no longer holds its set;
// null for a null record.
COURTEVAL_ANIMATION_SET_CACHE* Current(const PLAYERDATA* record) {
  if (!record) return nullptr;
  if (!cache.IsCurrent(record)) CourtEval_ChooseAnimationSet(record, nullptr);
  return &cache;
}

ANIM_CLIP* Entry(const PLAYERDATA* record, int32_t i) {
  COURTEVAL_ANIMATION_SET_CACHE* c = Current(record);
  return c ? Anim_GetRefAnimation(&c->refs[i]) : nullptr;
}

}  // namespace animation_sets_local

namespace asl = animation_sets_local;

void CourtEval_SetAnimationSetTables(const COURTEVAL_ANIMATION_SET_TABLES* tables) {
  asl::tables = tables ? *tables : asl::DefaultTables();
  asl::cache.Clear();
}
const COURTEVAL_ANIMATION_SET_TABLES& CourtEval_GetAnimationSetTables() { return asl::tables; }

int32_t COURTEVAL_ANIMATION_SET_CACHE::IsCurrent(const PLAYERDATA* r) const {
  return r && r == record && CourtEval_GetStyleByte(r) == style ? 1 : 0;
}

void COURTEVAL_ANIMATION_SET_CACHE::Store(const PLAYERDATA* r, const ANIM_REF chosen[COURTEVAL_SET_REFERENCES],
                                          const int32_t own[2], float v) {
  record = r;
  style = CourtEval_GetStyleByte(r);
  for (int32_t i = 0; i < COURTEVAL_SET_REFERENCES; ++i) refs[i] = chosen[i];
  own_first = own[0];
  own_pair = own[1];
  value = v;
}

void COURTEVAL_ANIMATION_SET_CACHE::Clear() { *this = COURTEVAL_ANIMATION_SET_CACHE{}; }

// With a first word of 0x1230 the shift gives 0x123 and the mask 0x23, which is 35, so the set
// uses style row 5.
uint32_t CourtEval_GetStyleByte(const PLAYERDATA* record) { return record ? (record->styles[0] >> 4) & 0xFFu : 0u; }

// One pass gives the right odds without summing the weights first. With weights 1 and 3, entry 0
// is taken at 1/1, then entry 1 replaces it at 3/4, which leaves entry 0 a chance of 1/4. A draw
// is spent on each positive weight, so the table's contents decide how far the game's random
// sequence moves.
int32_t CourtEval_PickWeightedEntry(const COURTEVAL_WEIGHTED_ENTRY* entries, int32_t count) {
  int32_t pick = 0;
  float sum = 0.0f;
  for (int32_t i = 0; entries && i < count; ++i) {
    if (!(entries[i].weight > 0.0f)) continue;
    sum += entries[i].weight;
    if (asl::RandomFloat() < entries[i].weight / sum) pick = i;
  }
  return pick;
}

void CourtEval_ChooseAnimationSet(const PLAYERDATA* record, GAME_ACTOR*) {
  if (!record) return;
  const int32_t hand = asl::Hand(record);
  uint32_t own[3] = {0, 0, 0};
  if (asl::tables.own_set) asl::tables.own_set(record, hand, own);
  ANIM_REF refs[COURTEVAL_SET_REFERENCES] = {};
  // The pair counts only when both names exist: a player with own[1] but no own[2] gets both from
  // the style row, so the two clips never come from different sources.
  const int32_t present[2] = {Anim_IsNamedHash(own[0]), Anim_IsNamedHash(own[1]) && Anim_IsNamedHash(own[2])};
  float value = 0.0f;
  if (present[0]) {
    refs[0].name_hash = own[0];
  } else {
    const COURTEVAL_WEIGHTED_ENTRY& e =
        asl::tables.weighted[CourtEval_PickWeightedEntry(asl::tables.weighted, COURTEVAL_WEIGHTED_ENTRIES)];
    refs[0].name_hash = e.names[hand];
    value = e.value;
  }
  const uint32_t* row = asl::tables.style_rows[CourtEval_GetStyleByte(record) % COURTEVAL_STYLE_ROWS];
  refs[1].name_hash = present[1] ? own[1] : row[0];
  refs[2].name_hash = present[1] ? own[2] : row[1];
  refs[3].name_hash = asl::tables.defaults[hand];
  for (ANIM_REF& r : refs)
    if (Anim_IsNamedHash(r.name_hash)) Anim_ResolveNameHash(&r);
  asl::cache.Store(record, refs, present, value);
}

ANIM_CLIP* CourtEval_GetAnimationSetEntry0(const PLAYERDATA* record) { return asl::Entry(record, 0); }
ANIM_CLIP* CourtEval_GetAnimationSetEntry1(const PLAYERDATA* record) { return asl::Entry(record, 1); }
ANIM_CLIP* CourtEval_GetAnimationSetEntry2(const PLAYERDATA* record) { return asl::Entry(record, 2); }
ANIM_CLIP* CourtEval_GetAnimationSetEntry3(const PLAYERDATA* record) { return asl::Entry(record, 3); }
float CourtEval_GetAnimationSetValue(const PLAYERDATA* record) {
  const COURTEVAL_ANIMATION_SET_CACHE* c = asl::Current(record);
  return c ? c->value : 0.0f;
}
const COURTEVAL_ANIMATION_SET_CACHE& CourtEval_GetAnimationSetCache() { return asl::cache; }
void CourtEval_ResetAnimationSetCache() { asl::cache.Clear(); }
