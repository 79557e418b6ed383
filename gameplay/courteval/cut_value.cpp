#include "gameplay/courteval/cut_value.h"

namespace cut_value_local {
COURTEVAL_CUT_EVALUATOR evaluator = nullptr;
}  // namespace cut_value_local

void CourtEval_SetCutEvaluator(COURTEVAL_CUT_EVALUATOR evaluator) { cut_value_local::evaluator = evaluator; }

float CourtEval_GetCutValue(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer, GAME_ACTOR* cutter, int32_t) {
  COURTEVAL_PASS_EVALUATION scratch;
  if (!record) record = &scratch;
  *record = COURTEVAL_PASS_EVALUATION{};
  record->chosen = COURTEVAL_NO_ENTRY;
  if (!passer || !cutter || !cut_value_local::evaluator) return 0.0f;
  return cut_value_local::evaluator(record, passer, cutter);
}
