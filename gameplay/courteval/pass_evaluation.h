// Court-position evaluation of a pass: the 384-byte pass-evaluation record
// that a passer fills for one receiver (its chosen entry, that entry's
// kind, open bit and openness, larger is more open, and the evaluated
// point of the pass), a cutter's cut value, and whether an actor faces a
// point. Court evaluation does not evaluate passes yet: a filled record has
// no chosen entry (index -1) and a cut value is 0. Its own code, or a
// test, installs the evaluation as a table; null restores the world
// without it. The facing test is plain geometry. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_PASS_ENTRIES = 22;
constexpr uint32_t COURTEVAL_PASS_ENTRY_OPEN = 1u << 0;
constexpr uint32_t COURTEVAL_MASK_PASS = 0x20100u;
constexpr uint32_t COURTEVAL_MASK_PASS_CUT = 0x20104u;

struct COURTEVAL_PASS_ENTRY {
  int32_t kind;
  uint32_t flags;  // COURTEVAL_PASS_ENTRY_OPEN
  float openness;
  int32_t word;
};
static_assert(sizeof(COURTEVAL_PASS_ENTRY) == 16, "entries are four words");

struct COURTEVAL_PASS_EVAL {
  int32_t chosen;  // index of the chosen entry; -1 none
  int32_t count;
  int32_t cut_flag;  // with mask 0x20104
  int32_t word;
  float point[4];  // the evaluated point of the pass
  COURTEVAL_PASS_ENTRY entries[COURTEVAL_PASS_ENTRIES];
};
static_assert(sizeof(COURTEVAL_PASS_EVAL) == 384, "the pass-evaluation record is 384 bytes");

struct COURTEVAL_PASS_EVALUATION {
  // Fills a cleared record (chosen -1) for the pair under the mask.
  void (*build)(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* receiver, uint32_t mask);
  float (*cut_value)(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* cutter);
};
// The table is copied; either entry may be null.
void CourtEval_SetPassEvaluation(const COURTEVAL_PASS_EVALUATION* evaluation);

void CourtEval_BuildSituationFlags(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                   uint32_t mask);
// The record's chosen entry; null when there is none or its index lies
// outside the record.
const COURTEVAL_PASS_ENTRY* CourtEval_GetChosenPassEntry(const COURTEVAL_PASS_EVAL* record);
// Fills the record for (passer, cutter) and gives the cutter's cut value.
float CourtEval_GetCutValue(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* cutter, int32_t flag);
// 1 when the actor's heading lies within the limit (16-bit angle units) of
// the planar direction to the point; 0 for an actor without records.
int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit);
// The opposing player whose matchup entry (the opposing team's table by
// court slot) is this actor; null none.
GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor);
