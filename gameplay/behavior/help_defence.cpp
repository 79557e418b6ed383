/*
 * Moves a defender who leaves his normal marking, either to a spot shared between a target and his
 * own man or towards a target he helps against. Each update checks first whether the behaviour
 * should end, then has a guard spot computed, passes it to Behavior_TrackGuardSpot and adjusts the
 * controller afterwards. Progress between updates lives in the words of the parameter block, such
 * as the mode and the first-approach word, so a change must be written back there to last.
 */
#include "gameplay/behavior/help_defence.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_queries.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/behavior/guard_movement.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/help_entries.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/behavior/team_decisions.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/slot_states.h"

#include <cmath>

namespace help_defence_local {

// Modes of the help rotation, handed on to CourtEval_ComputeSplitSpot. Once the end time has
// passed, 1 can become 4 and 6 can become 7; 7 allows the switch back to his own man.
constexpr int32_t kHandOnMode = 7;
constexpr int32_t kWaitMode = 6;
constexpr int32_t kFirstMode = 1, kFirstNext = 4;
constexpr int32_t kDoubleTeamMode = 3;  // the help record's mode
constexpr int32_t kHelpOnBallKind = 1;
constexpr float kHelpReach = 243.84f;
constexpr float kTargetDeep = 609.6f;
constexpr float kBehindTarget = 91.44f;
constexpr float kHurryFar = 243.84f, kHurryFirst = 91.44f;
constexpr float kTargetShare = 0.85f;
constexpr uint32_t kButtonSprint = 0x1u;
constexpr int32_t kChargeMove = 115;

// Callers must have checked physics beforehand; there is no null test here.
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// After the first phase the help stays while the defender's help entry
// still names the target, he is the primary help defender, the target is
// not his own man, and he is near the target or the target is near the
// basket or the defender is not behind the target's facing.
bool HelpStillHolds(GAME_ACTOR* d, GAME_ACTOR* target) {
  const COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(d);
  if (!e || e->help_target != target || e->help_flag != kHelpOnBallKind) return false;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(d->team);
  if (!control || control->primary_help != d || Actor_GetOpponent(d) == target) return false;
  const float* t = Pos(target);
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(target->team)) * ACTOR_BASKET_Z;
  // Either distance alone makes it far, so the help holds outright only when both are small. A
  // defender 200 from a target who is 700 from the basket still has to pass the facing test below.
  const bool far = Planar(Pos(d), t) > kHelpReach || std::hypot(t[0], basket_z - t[2]) > kTargetDeep;
  if (!far || !target->anim_player) return true;
  // The offset projected on the target's heading: positive in front of him, negative behind. A
  // defender 60 behind gives -60 and keeps helping; one 120 behind gives -120, below -91.44, and
  // stops.
  const float ahead = (Pos(d)[0] - t[0]) * target->anim_player->sin_heading +
                      (Pos(d)[2] - t[2]) * target->anim_player->cos_heading;
  return ahead >= -kBehindTarget;
}

// Called next to each assignment switch, so the defender's slot record names the same opponent as
// the new assignment. Without a slot record nothing is written.
void Track(GAME_ACTOR* d, GAME_ACTOR* opponent) {
  if (COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))) rec->tracked_opponent = opponent;
}

}  // namespace help_defence_local

namespace HLPL = help_defence_local;

int32_t Behavior_UpdateHelpRotate(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_TARGET)));
  GAME_ACTOR* own = Actor_GetOpponent(d);
  int32_t mode = Behavior_GetWord(params, BEHAVIOR_HELP_ROTATE_MODE);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // Tested before the hand-on, so a target who holds the ball is taken over whatever the mode.
  if (target && ball && ball->holder == target) {
    CourtEval_SwitchAssignment(d, target, 1);
    HLPL::Track(d, target);
    return BEHAVIOR_POP;
  }
  // This reads the mode as stored by an earlier update, so a change to 7 further down takes effect
  // here on the next run at the earliest.
  if (own && own == Actor_GetBallHandler() && mode == HLPL::kHandOnMode) {
    CourtEval_SwitchAssignment(d, own, 0);
    HLPL::Track(d, own);
    return BEHAVIOR_POP;
  }
  // The end time isn't moved on, so these tests repeat on every later update. Mode 6 therefore
  // waits as long as it takes for the target to be ready, while 4 and 7 have no further step.
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, BEHAVIOR_HELP_ROTATE_END)) {
    if (mode == HLPL::kFirstMode && !(target && Behavior_GetMarkTarget(target) == HLPL::kWaitMode))
      mode = HLPL::kFirstNext;
    else if (mode == HLPL::kWaitMode && target && CourtEval_IsDefenderReady(target))
      mode = HLPL::kHandOnMode;
    Behavior_SetWord(params, BEHAVIOR_HELP_ROTATE_MODE, mode);
  }
  COURTEVAL_GUARD_SPOT spot{};
  if (!CourtEval_ComputeSplitSpot(&spot, d, target, own, mode)) {
    d->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_POP;
  }
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), 0);
  // Set after the tracking call, so full stick is what stands when the update returns.
  if (spot.flags & GUARD_SPOT_CLOSE_MODE) d->controller->stick_magnitude = 1.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHelpOnBall(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_POP;
  if (GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || TeamAI_GetHelpRecord()->mode == HLPL::kDoubleTeamMode)
    return BEHAVIOR_POP;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_TARGET)));
  if (!target || !target->physics) return BEHAVIOR_POP;
  // Until the first phase ends the help conditions aren't tested at all; from then on they must
  // hold on every update.
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, BEHAVIOR_HELP_ON_BALL_FIRST_END) &&
      !HLPL::HelpStillHolds(d, target))
    return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  const float factor = CourtEval_GetHelpSpreadFactor(CourtEval_GetBallHandlerThreat(target));
  // The cast drops the fraction: a spread word of 5 with a factor of 0.5 gives 2.
  const int32_t spread =
      static_cast<int32_t>(static_cast<float>(Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_SPREAD)) * factor);
  COURTEVAL_GUARD_SPOT spot{};
  // Without a spot he stands still but keeps the behaviour and tries again next update, unlike the
  // rotation, which ends.
  if (!CourtEval_ComputeDoubleTeamSpot(&spot, d, target, spread)) {
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  const bool first = Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH) != 0;
  const float to_spot = HLPL::Planar(HLPL::Pos(d), spot.point);
  // The first approach hurries until he is within 91.44 of the spot; later ones only beyond
  // 243.84, so small shifts of the spot don't set him running again.
  const bool hurry = to_spot > (first ? HLPL::kHurryFirst : HLPL::kHurryFar);
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), hurry ? 1 : 0);
  if (hurry) {
    // He stops sprinting once he is clearly closer to the spot than the target is. With the target
    // 200 away the limit is 170: at 160 he drops the sprint and the first approach is over, at 180
    // he sprints on.
    if (HLPL::kTargetShare * HLPL::Planar(HLPL::Pos(target), spot.point) >= to_spot) {
      c->buttons &= ~HLPL::kButtonSprint;
      Behavior_SetWord(params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH, 0);
    } else {
      c->buttons |= HLPL::kButtonSprint;
    }
  }
  // The move is requested on top of this update's steering, not in place of it.
  if (Behavior_GetWord(params, BEHAVIOR_HELP_ON_BALL_AGGRESSIVE) && Behavior_IsChargeCourse(target, d, 0))
    Behavior_WriteRequestedMove(c, HLPL::kChargeMove);
  return BEHAVIOR_STAY;
}
