// The directional choice of a pass's throw: over a table of pass records,
// the record whose own turn is closest to the turn the passer needs, then
// the one releasing earliest, then a random one among equals (none in
// strict mode: the first). Each record is tried as it is and, when its
// second animation resolved, mirrored. When nothing fits the requirement
// bits are dropped step by step (the low relaxation, then the relaxation
// tables) and the choice runs again. The throws of the pass-throw state,
// of an ordinary pass and of an inbound pass choose over the static throw
// tables (pass_static_records.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/passes/pass_strategy.h"

struct GAME_ACTOR;
struct MOVE_DECISION;

// The any-player key of a record (the word after its mask).
constexpr uint32_t PASS_ANY_PLAYER_KEY = 0x378AC303u;
// Low mask bit 5: the minimum rating is compared as a float against the
// passer's modified rating.
constexpr uint64_t PASS_MASK_FLOAT_RATING = 1ull << 5;

// The record's key: the name hash of the only player allowed.
inline uint32_t MultiAnim_PassRecordKey(const PASS_ANIM_RECORD* r) { return r ? r->words_38[0] : 0u; }

// 1 when (flags & mask) equals values in both words and the record's angle
// window (relative to its pass direction with mask bit 36; equal ends the
// whole circle) holds the angle (degrees).
int32_t MultiAnim_DirectionalRecordMatches(const PASS_ANIM_RECORD* record, int32_t angle, uint64_t flags,
                                           uint64_t values);
// |r - t| for the record's end-heading switch r (degrees); for r = +-180 the
// smaller of that and |r + t|.
int32_t MultiAnim_TurnDifference(const PASS_ANIM_RECORD* record, int32_t turn);

// The arguments of one choice. angle and turn are 16-bit angles, distance
// cm, rating the passer's rating 10, key his name hash.
struct PASS_DIRECTIONAL_QUERY {
  GAME_ACTOR* actor;  // may be null
  const PASS_ANIM_RECORD* records;
  int32_t count;
  int32_t rating;
  int32_t angle;
  float distance;
  int32_t turn;
  uint32_t key;
  uint64_t flags;
  uint64_t values;
};
// 1 when a record was chosen into choice (cleared first).
int32_t MultiAnim_ChooseDirectional(const PASS_DIRECTIONAL_QUERY* query, PASS_CHOICE* choice);
// The choice with the low five flag bits set to 0x1E (bits 3 and 4 both
// set; refused when bit 1 is set too) or else 0x1B. The flags and values
// used are written to used (may be null).
int32_t MultiAnim_ChooseDirectionalRelaxLow(const PASS_DIRECTIONAL_QUERY* query, PASS_CHOICE* choice,
                                            PASS_SITUATION* used);
// Drops the value-bit steps, then the mask-bit steps, one at a time while
// they are set (the reductions accumulate), choosing again after each; the
// first success ends it.
int32_t MultiAnim_ChooseDirectionalRelaxTables(const PASS_DIRECTIONAL_QUERY* query, PASS_CHOICE* choice,
                                               PASS_SITUATION* used);

// The throw of a pass over a list of records, aimed from the decision's
// origin at its target relative to the heading, the situation the fallback
// situation of the pair: the choice, the low relaxation, the tables, and
// when all fail the list's first record unmirrored (0 only for an empty
// list). A chosen record without an end-heading switch whose mask has bit 1,
// or bit 6 without bit 20, turns the choice by heading - its end heading
// (negated mirrored).
int32_t MultiAnim_ChooseThrowAnimation(PASS_CHOICE* choice, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                       const MOVE_DECISION* decision, int32_t heading,
                                       const PASS_ANIM_RECORD* records, int32_t count);
// The pass-throw state's throw at target: throw table A alone with bit 6 of
// the block's flag word, else table B then A; the ball hand's bit as the
// flag. Falls back to the first record of the first table tried.
int32_t MultiAnim_ChoosePassThrow(PASS_CHOICE* choice, GAME_ACTOR* passer, const float target[4],
                                  uint32_t block_flags, int32_t turn);
// The inbound throw from the throw position at target; no fall-back.
int32_t MultiAnim_ChooseInboundThrow(PASS_CHOICE* choice, GAME_ACTOR* passer, const float target[4],
                                     const float throw_position[4], int32_t turn);
