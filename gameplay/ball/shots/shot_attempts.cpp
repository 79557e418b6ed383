/*
 * Turns a shot attempt into matchup credits and one shared tracked record. Ball_RecordShotAttempt
 * fills that record, Ball_UpdateTrackedAttempt later drops only its lane shooter, and the reset
 * clears it whole. The undo uses the same counter function as the credits, so the opponent's
 * mirrored row follows.
 */
#include "gameplay/ball/shots/shot_attempts.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/stats/shot_ramps.h"
#include "league/game_mode/settings/game_settings.h"

namespace shot_attempts_local {
constexpr uint32_t kThree = 0x400u;
BALL_TRACKED_ATTEMPT tracked = {};
}  // namespace shot_attempts_local

namespace SATL = shot_attempts_local;

BALL_TRACKED_ATTEMPT* Ball_GetTrackedAttempt() { return &SATL::tracked; }
void Ball_ResetTrackedAttempt() { SATL::tracked = BALL_TRACKED_ATTEMPT{}; }

int32_t Ball_RecordShotAttempt(GAME_BALL* ball, GAME_ACTOR* shooter, float value) {
  if (!ball || !shooter || !shooter->physics || MultiAnim_AreMatchupHooksOff()) return 0;
  // No game flag of kind 1 is kept: a shot is a free throw, a three or a two.
  const int32_t kind = Anim_GetStateCategory(shooter) == 0x2f ? 0 : (ball->flags & SATL::kThree) ? 3 : 2;
  // Credit and tracking are separate tests, so an attempt may pass both, one or neither. A free
  // throw, kind 0, gets neither but still updates the shooters below.
  if (Rules_GetSituationRamp(kind, value) > 0.0f) {
    if (kind == 2) Ball_AddMatchupCounter(shooter, 33, 1);
    if (kind == 3) Ball_AddMatchupCounter(shooter, 31, 1);
  }
  if (Rules_GetShotSelectionStrength(kind, value, Rules_GetDistanceToBasket(shooter)) > 0.0f && (kind == 2 || kind == 3)) {
    SATL::tracked.kind = kind;
    SATL::tracked.shooter = shooter;
  }
  const int32_t in_lane = Rules_IsPointInLane(shooter->physics->position, 0.0f) ? 1 : 0;
  // A shot from outside the lane leaves an earlier lane shooter in place.
  if (in_lane) SATL::tracked.lane_shooter = shooter;
  SATL::tracked.last_shooter = shooter;
  return in_lane;
}

void Ball_UpdateTrackedAttempt() {
  if (!SATL::tracked.lane_shooter) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  // The fixed 8 is none of the states excepted below, so in variant 2 a live game drops the lane
  // shooter at the next update.
  const int32_t state = GameMode_IsLocalVariant2() ? 8 : ball->state;
  if (state == 3 && !(ball->flags & RULES_BALL_SHOT_COUNTS)) {
    SATL::tracked.lane_shooter = nullptr;
    return;
  }
  const int32_t game = GameType_GetCurrentStateId();
  if ((game == GAME_STATE_LIVE || game == 18) && state != 3 && state != 7 && state != 9)
    SATL::tracked.lane_shooter = nullptr;
}

void Ball_UndoEventCounters(int32_t kind, int32_t sub_kind, GAME_ACTOR* player) {
  if (kind != 2 || !player || MultiAnim_AreMatchupHooksOff()) return;
  // Other sub-kinds map to -1 and change nothing.
  const int32_t counter = sub_kind == 3 ? 8 : sub_kind == 0 ? 4 : sub_kind == 1 ? 3 : -1;
  if (counter >= 0) Ball_AddMatchupCounter(player, counter, -1);
}
