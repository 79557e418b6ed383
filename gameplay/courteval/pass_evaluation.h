// Court evaluation's pass evaluation: for a passer, a receiver and a flag
// mask it fills a 384-byte record of candidate entries and picks one. The
// evaluation itself comes with court evaluation; until it is handed in
// (CourtEval_SetPassEvaluator) the record is cleared with no chosen entry
// and no flag set. A chosen index outside the entries names none.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t COURTEVAL_PASS_CUT = 1u << 0;         // record flag: the receiver cuts
constexpr uint32_t COURTEVAL_PASS_ENTRY_OPEN = 1u << 0;  // entry flag
constexpr int32_t COURTEVAL_PASS_ENTRIES = 22;
constexpr int32_t COURTEVAL_NO_ENTRY = -1;

struct COURTEVAL_PASS_ENTRY {
  int32_t kind;
  uint32_t flags;
  float openness;  // larger is more open
  float value;
};
struct COURTEVAL_PASS_EVALUATION {
  int32_t chosen;  // entry index, COURTEVAL_NO_ENTRY none
  uint32_t flags;
  int32_t count;
  int32_t word;
  float point[4];  // the evaluated point
  COURTEVAL_PASS_ENTRY entries[COURTEVAL_PASS_ENTRIES];
};
static_assert(sizeof(COURTEVAL_PASS_EVALUATION) == 384, "the pass evaluation record is 384 bytes");

using COURTEVAL_PASS_EVALUATOR = void (*)(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer,
                                          GAME_ACTOR* receiver, uint32_t mask);
// Null restores the evaluation that chooses nothing.
void CourtEval_SetPassEvaluator(COURTEVAL_PASS_EVALUATOR evaluator);
void CourtEval_BuildSituationFlags(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                   uint32_t mask);
// The chosen entry; null when none is chosen or the index is outside the
// entries.
const COURTEVAL_PASS_ENTRY* CourtEval_GetChosenPassEntry(const COURTEVAL_PASS_EVALUATION* record);
