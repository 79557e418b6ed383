/*
 * Clears the caller's record, lets the installed evaluator fill it, and reads the chosen entry
 * back through a bounds check.
 */
#include "gameplay/courteval/pass_evaluation.h"

namespace pass_evaluation_local {
COURTEVAL_PASS_EVALUATOR evaluator = nullptr;
}  // namespace pass_evaluation_local

void CourtEval_SetPassEvaluator(COURTEVAL_PASS_EVALUATOR evaluator) { pass_evaluation_local::evaluator = evaluator; }

void CourtEval_BuildSituationFlags(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                   uint32_t mask) {
  if (!record) return;
  *record = COURTEVAL_PASS_EVALUATION{};
  // Index 0 is a real entry, so the zeroed record alone would name it as chosen; this must come
  // before the evaluator runs.
  record->chosen = COURTEVAL_NO_ENTRY;
  if (pass_evaluation_local::evaluator) pass_evaluation_local::evaluator(record, passer, receiver, mask);
}

const COURTEVAL_PASS_ENTRY* CourtEval_GetChosenPassEntry(const COURTEVAL_PASS_EVALUATION* record) {
  if (!record || record->chosen < 0 || record->chosen >= COURTEVAL_PASS_ENTRIES) return nullptr;
  return &record->entries[record->chosen];
}
