#include "gameplay/courteval/presentation/situation_id.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace situation_id_local {
COURTEVAL_SITUATION_SERVICES services{};
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
// 0 for the first team record, 1 for the second, -1 for neither.
int32_t Side(const TEAM_GAME_RECORD* t) {
  if (!t) return -1;
  if (t == Player_GetTeamGameRecord(0)) return 0;
  return t == Player_GetTeamGameRecord(1) ? 1 : -1;
}
// By side (first / second): made, missed, neither.
int32_t ByShot(int32_t side, const int32_t (&first)[3], const int32_t (&second)[3]) {
  const int32_t(&row)[3] = side == 1 ? second : first;
  if (Ask(services.last_shot_made)) return row[0];
  return Ask(services.last_shot_missed) ? row[1] : row[2];
}
}  // namespace situation_id_local

namespace SIL = situation_id_local;

void CourtEval_SetSituationServices(const COURTEVAL_SITUATION_SERVICES* services) {
  SIL::services = services ? *services : COURTEVAL_SITUATION_SERVICES{};
}
const COURTEVAL_SITUATION_SERVICES& CourtEval_GetSituationServices() { return SIL::services; }

int32_t CourtEval_GetSituationId() {
  int32_t w = SIL::Ask(SIL::services.situation_word);
  const int32_t state = GameType_GetCurrentStateId();
  const RULES_STATE* r = Rules_GetState();
  if (state == GAME_STATE_LIVE && (w == 0 || w == 1 || w == 7)) {
    const int32_t side = SIL::Side(r->offence);
    if (side >= 0) w = side == 0 ? 2 : 3;
  }
  if (state == 14 || SIL::Ask(SIL::services.free_throw_state)) {
    const GAME_ACTOR* shooter = r->last_shooter;
    return SIL::ByShot(SIL::Side(shooter ? shooter->team : nullptr), {10, 9, 8}, {12, 13, 11});
  }
  if (w == 5) return SIL::ByShot(SIL::Side(r->offence), {16, 15, 14}, {18, 19, 17});
  if (SIL::Ask(SIL::services.last_shot_made)) return 4;
  if (SIL::Ask(SIL::services.last_shot_missed)) return 5;
  if (w == 6) return SIL::Ask(SIL::services.replay_has_unflagged_kind11) ? 20 : 21;
  if (SIL::Ask(SIL::services.third_test)) return 20;
  return w == 2 || w == 3 ? w : 0;
}
