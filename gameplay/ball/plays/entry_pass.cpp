/*
 * Moves the ball toward the player named by the current step of a possession plan, directly or
 * through a relay team-mate, and picks a screener by the same situation value. The pass routine
 * finds the holder, pushes the watcher row, checks depth and spot, then chooses whom the reaction
 * hook is told about. The watcher and the hook come from one shared table, and either may be null.
 */
#include "gameplay/ball/plays/entry_pass.h"

#include <cfloat>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/possession_situation.h"

namespace entry_pass_local {
BALL_ENTRY_PASS_SEAMS seams = {};

float SituationValue(GAME_ACTOR* reference, GAME_ACTOR* player) {
  return CourtEval_ScorePassTarget(nullptr, reference, player, 0);
}
// The step's wait: bits 21-24 of its copied entry's second word.
uint32_t StepWait(const SituationStep& s) {
  // The word is copied out because the entry is addressed as raw bytes. A word of 0x00600000 gives
  // a wait of 3.
  uint32_t w = 0;
  std::memcpy(&w, s.entry + 4, sizeof w);
  return (w >> 21) & 0xfu;
}
bool LastPasser(const GAME_BALL* ball, const GAME_ACTOR* a) {
  return a == ball->last_holder && GameTimer_GetRootSeconds() - ball->release_time < BALL_ENTRY_PASSER_MEMORY;
}
// Returns null when no team-mate qualifies, and the caller then names the target itself. With
// holder and target 500 apart, a team-mate 300 from the holder and 250 from the target passes the
// distance tests, while one 200 from the holder fails.
GAME_ACTOR* FindRelay(GAME_BALL* ball, GAME_ACTOR* handler, GAME_ACTOR* target) {
  const float apart = Player_GetDistanceTo(handler, target);
  GAME_ACTOR* best = nullptr;
  float nearest = FLT_MAX;
  for (GAME_ACTOR* m = handler->team ? handler->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == handler || m == target || LastPasser(ball, m)) continue;
    const float from_handler = Player_GetDistanceTo(handler, m), to_target = Player_GetDistanceTo(m, target);
    if (from_handler > apart || to_target > apart || from_handler < BALL_ENTRY_RELAY_LEAST) continue;
    // An equal distance does not replace the earlier find, so ties go to the first in team order.
    if (to_target >= nearest) continue;
    // The values are asked for last, once the distance tests are passed. Since they draw from the
    // game generator, reordering these tests would change the random sequence.
    if (SituationValue(handler, m) <= BALL_ENTRY_RELAY_VALUE || SituationValue(m, target) <= BALL_ENTRY_RELAY_VALUE)
      continue;
    best = m;
    nearest = to_target;
  }
  return best;
}
}  // namespace entry_pass_local

namespace EPL = entry_pass_local;

void Ball_SetEntryPassSeams(const BALL_ENTRY_PASS_SEAMS* seams) { EPL::seams = seams ? *seams : BALL_ENTRY_PASS_SEAMS{}; }
const BALL_ENTRY_PASS_SEAMS& Ball_GetEntryPassSeams() { return EPL::seams; }

GAME_ACTOR* Ball_FindBestScreener(GAME_ACTOR* player) {
  if (!player || !player->team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_value = -FLT_MAX;
  for (GAME_ACTOR* m = player->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == player) continue;
    const float v = EPL::SituationValue(player, m);
    if (v > best_value) best = m, best_value = v;
  }
  // Without a team-mate the value is still -FLT_MAX, so this one test also covers the empty case.
  return best_value < BALL_SCREENER_LEAST_VALUE ? nullptr : best;
}

int32_t Ball_PassTowardEntryPlayer(PossessionSituation* situation, TEAM_GAME_RECORD* team) {
  if (!situation || !team || situation->current_step < 0 || situation->current_step >= SITUATION_STEPS) return 0;
  const SituationStep& step = situation->steps[situation->current_step];
  GAME_ACTOR* target = step.actor;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* handler = ball ? ball->holder : nullptr;
  if (!handler || !target) return 0;
  if (handler == target) return 1;
  // The top-row test keeps repeated calls from stacking the same row. The push comes before the
  // spot check, so it stands even when that check returns 0.
  if (EPL::seams.pass_watcher && !Behavior_IsTopRow(handler, EPL::seams.pass_watcher))
    Behavior_Push(handler, EPL::seams.pass_watcher);
  const int32_t d = Actor_GetAttackDirection(team);
  // Multiplying by the attack direction makes depth grow toward the attacked basket: z of -400
  // with direction -1 is a depth of 400.
  const float depth = Actor_GetPositionOrOrigin(handler)[2] * static_cast<float>(d);
  if (depth > BALL_ENTRY_FRONT_DEPTH && EPL::StepWait(step) == 0) {
    float spot[4];
    MultiAnim_UnpackSpot(step.target, spot, d);
    if (Player_GetDistanceToPoint(target, spot) > BALL_ENTRY_SPOT_REACH) return 0;
  }
  GAME_ACTOR* relay = nullptr;
  if (Player_GetDistanceTo(handler, target) > BALL_ENTRY_RELAY_BEYOND) relay = EPL::FindRelay(ball, handler, target);
  if (EPL::seams.Ball_ReactToHandler) EPL::seams.Ball_ReactToHandler(handler, relay ? relay : target, 0);
  return 0;
}
