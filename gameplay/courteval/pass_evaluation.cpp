#include "gameplay/courteval/pass_evaluation.h"

#include <cstdlib>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/players/team_game_record.h"

namespace pass_evaluation_local {
COURTEVAL_PASS_EVALUATION evaluation = {};

void Clear(COURTEVAL_PASS_EVAL* record) {
  std::memset(static_cast<void*>(record), 0, sizeof(*record));
  record->chosen = -1;
}
}  // namespace pass_evaluation_local

namespace PEL = pass_evaluation_local;

void CourtEval_SetPassEvaluation(const COURTEVAL_PASS_EVALUATION* evaluation) {
  PEL::evaluation = evaluation ? *evaluation : COURTEVAL_PASS_EVALUATION{};
}

void CourtEval_BuildSituationFlags(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                   uint32_t mask) {
  if (!record) return;
  PEL::Clear(record);
  if (passer && receiver && PEL::evaluation.build) PEL::evaluation.build(record, passer, receiver, mask);
}

const COURTEVAL_PASS_ENTRY* CourtEval_GetChosenPassEntry(const COURTEVAL_PASS_EVAL* record) {
  if (!record || record->chosen < 0 || record->chosen >= COURTEVAL_PASS_ENTRIES) return nullptr;
  return &record->entries[record->chosen];
}

float CourtEval_GetCutValue(COURTEVAL_PASS_EVAL* record, GAME_ACTOR* passer, GAME_ACTOR* cutter, int32_t) {
  COURTEVAL_PASS_EVAL scratch;
  if (!record) record = &scratch;
  PEL::Clear(record);
  if (!passer || !cutter || !PEL::evaluation.cut_value) return 0.0f;
  return PEL::evaluation.cut_value(record, passer, cutter);
}

int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit) {
  if (!actor || !point || !actor->physics || !actor->anim_player) return 0;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  const int32_t to_point = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const int16_t diff = static_cast<int16_t>((actor->anim_player->heading - to_point) & 0xFFFF);
  return std::abs(static_cast<int32_t>(diff)) <= limit ? 1 : 0;
}

GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  TEAM_GAME_RECORD* other = actor->team->opponent;
  const COURTEVAL_TEAM_CONTROL* control = CourtEval_GetTeamControl(other);
  if (!control) return nullptr;
  for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (slot >= 1 && slot < COURTEVAL_MATCHUP_SLOTS && control->matchups[slot] == actor) return p;
  }
  return nullptr;
}
