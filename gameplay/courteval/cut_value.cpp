#include "gameplay/courteval/cut_value.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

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

int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit) {
  if (!actor || !point || !actor->physics || !actor->anim_player) return 0;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  const int32_t to_point = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const int16_t diff = static_cast<int16_t>(static_cast<uint16_t>(actor->anim_player->heading - to_point));
  return std::abs(static_cast<int32_t>(diff)) <= limit ? 1 : 0;
}
