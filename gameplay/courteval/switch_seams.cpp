/*
 * Forwards the two switch requests to whatever entries are installed; a null player or an unset
 * entry makes the call do nothing, so control stays put.
 */
#include "gameplay/courteval/switch_seams.h"

namespace switch_seams_local {
COURTEVAL_SWITCH_SEAMS seams = {};
}

namespace SSL = switch_seams_local;

void CourtEval_SetSwitchSeams(const COURTEVAL_SWITCH_SEAMS* seams) {
  SSL::seams = seams ? *seams : COURTEVAL_SWITCH_SEAMS{};
}

void CourtEval_SwitchByBallKind(GAME_ACTOR* player) {
  if (player && SSL::seams.switch_by_ball_kind) SSL::seams.switch_by_ball_kind(player);
}
void CourtEval_SwitchToBest(GAME_ACTOR* player) {
  if (player && SSL::seams.switch_to_best) SSL::seams.switch_to_best(player);
}
