/*
 * Runs two rebounding drills by installing hooks that the drill block calls when an attempt
 * starts, on each frame and on ball events. The first drill has no state of its own: a rebound is
 * turned straight into a score event. The second keeps a small phase machine in the drill scratch
 * block: 0 waits for the rebound, 1 covers the pass out and back, 2 is the one-on-one. The attempt
 * start resets that state, the rebound handler moves it to 1 and the frame update to 2, and the
 * other handlers test it before they score. Calls to the player AI go through a service table
 * whose entries may be null.
 */
#include "gameplay/drills/rebound_challenges.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/stat_hooks.h"

namespace rebound_challenges_local {

REBOUND_CHALLENGE_SERVICES services = {};

// TWO_MAN_REBOUND_POST's typed view of the drill scratch block.
struct TWO_MAN_SCRATCH {
  // 0 until the trainee or the post player rebounds, 1 until the attacker holds the ball with no
  // pass pending, 2 from then on.
  int32_t phase;
  // Attacker and defender are null in phase 0; the rebound assigns them, so either of them may be
  // the trainee.
  GAME_ACTOR* attacker;
  GAME_ACTOR* defender;
  // Set by the shooter hook and read at the release; the attempt start clears it.
  int32_t move_shot;
};
// The scratch block is plain words cast to this struct, so a field added here must still fit.
static_assert(sizeof(TWO_MAN_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
TWO_MAN_SCRATCH& Two() { return *static_cast<TWO_MAN_SCRATCH*>(CourtEval_GetDrillScratch()); }

#define P(x, z) {x, 5.0f, z, 1.0f}
// Stage 0 puts the defender at z 975.36, between the two offence spots at 640.08 and 1066.8. Stage
// 1 exchanges the last two: the second offence spot is 975.36 and the defender's 1066.8.
constexpr float kStage0Off[][4] = {P(0.0f, 640.08f), P(0.0f, 1066.8f)};
constexpr float kStage1Off[][4] = {P(0.0f, 640.08f), P(0.0f, 975.36f)};
constexpr float kStage0Def[][4] = {P(0.0f, 975.36f)};
constexpr float kStage1Def[][4] = {P(0.0f, 1066.8f)};
// Written for positive x and z; the rebound handler mirrors a copy to the side in play.
constexpr float kPostSpots[2][4] = {P(228.6f, 1158.24f), P(228.6f, 1051.56f)};
#undef P
// The first number is the row count of the point array and must change with it.
constexpr DrillFormationTable kOff[2] = {{2, 1, {0, 0}, kStage0Off}, {2, 1, {0, 0}, kStage1Off}};
constexpr DrillFormationTable kDef[2] = {{1, 1, {0, 0}, kStage0Def}, {1, 1, {0, 0}, kStage1Def}};

GAME_ACTOR* Role(int32_t kind, int32_t role) { return GameType_GetChallengeRoleActor(kind, role); }
void Behaviour(GAME_ACTOR* a, int32_t kind, int32_t role, GAME_ACTOR* target = nullptr) {
  if (a && services.Behavior_PushChallengeBehavior) services.Behavior_PushChallengeBehavior(a, kind, role, target);
}
bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
void Score(int32_t event, uint32_t flags) { GameType_ScoreChallengeAttemptEvent(event, flags); }
// Besides setting the flag, it wipes the stick and buttons already stored in the controller. Flags
// are only added, so two locks on one actor add up.
void Lock(GAME_ACTOR* a, uint32_t flag) {
  if (!a || !a->controller) return;
  a->controller->assist_flags |= flag;
  a->controller->stick_magnitude = 0.0f;
  a->controller->buttons = 0;
}
GAME_ACTOR* Trainee() { return Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 0); }
// 0x100 names the trainee, 0x40 anyone else.
uint32_t TraineeFlags(const GAME_ACTOR* a) { return a && a == Trainee() ? 0x100u : 0x40u; }
// An attacker without a team leaves the rules state as it was.
void SetPossession(GAME_ACTOR* attacker) {
  if (!attacker || !attacker->team) return;
  RULES_STATE* r = Rules_GetState();
  r->offence = attacker->team;
  r->defence = attacker->team->opponent;
}
float X(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position[0] : 0.0f; }
// Zero counts as positive: 0 and 5 match, 0 and -5 do not. An actor without physics reads as x 0
// and so falls on the positive side.
bool SameSign(float a, float b) { return (a < 0.0f) == (b < 0.0f); }

}  // namespace rebound_challenges_local

namespace RCL = rebound_challenges_local;

// The table is copied, so the caller's struct need not outlive the call; null puts back an empty
// table.
void GameType_SetReboundChallengeServices(const REBOUND_CHALLENGE_SERVICES* services) {
  RCL::services = services ? *services : REBOUND_CHALLENGE_SERVICES{};
}

const REBOUND_CHALLENGE_SERVICES& GameType_GetReboundChallengeServices() { return RCL::services; }

// ---- GRAB_REBOUND ----

const DrillFormationTable* GameType_GetGrabReboundFormation(int32_t side) {
  const int32_t stage = GameType_GetChallengeCurrentStage(GameType_GetDrillRecord());
  if (stage < 0 || stage > 1) return nullptr;
  return side == 0 ? &RCL::kOff[stage] : &RCL::kDef[stage];
}

void GameType_StartGrabReboundAttempt() {
  GameType_StartChallengeAttempt();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball) ball->flags &= ~(0x10000u | 0x800000u);
  GAME_ACTOR* trainee = RCL::Role(CHALLENGE_KIND_GRAB_REBOUND, 0);
  // Given first: it clears the flag word the control bits go into.
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_GRAB_REBOUND, nullptr);
  // The 0x4 and 0x80 bits in this mask are temporary: the frame hook takes them off once the ball
  // is in state 3, which leaves 0x3601.
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x3685u;
  GAME_ACTOR* mate = RCL::Role(CHALLENGE_KIND_GRAB_REBOUND, 2);
  RCL::Behaviour(mate, CHALLENGE_KIND_GRAB_REBOUND, 2);
  RCL::Behaviour(RCL::Role(CHALLENGE_KIND_GRAB_REBOUND, 7), CHALLENGE_KIND_GRAB_REBOUND, 7);
  GameType_GiveBallToActor(mate);
}

// Turns the rebound into one event by stage, by whether a user controls the rebounder, and by the
// ball's third touch word.
void GameType_OnGrabRebound(GAME_ACTOR* rebounder) {
  if (!rebounder || RCL::Blocked()) return;
  const int32_t s = GameType_GetChallengeCurrentStage(GameType_GetDrillRecord());
  // Any user-controlled player passes this test, not just the one in the trainee role.
  const bool user = rebounder->controller && rebounder->controller->user_slot >= 0;
  int32_t event;
  if (!user) {
    event = s == 0 ? 11 : 14;
  } else {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const bool third = ball && RCL::services.Ball_GetThirdTouchWord && RCL::services.Ball_GetThirdTouchWord(ball);
    // In stage 1 a user's rebound with the touch word set gives 16, and 15 with it clear. Without
    // the touch service the word counts as clear.
    event = s == 0 ? (third ? 13 : 12) : s == 1 ? (third ? 16 : 15) : 18;
  }
  RCL::Score(event, 0);
}

void GameType_InstallGrabReboundChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartGrabReboundAttempt);
  CourtEval_SetDrillReboundHook(&GameType_OnGrabRebound);
  CourtEval_SetDrillFoulHook(&GameType_OnChallengeFoul);
  // A missed shot scores nothing by itself here; the rebound that follows decides the attempt.
  CourtEval_SetDrillShotEndedHook(nullptr);
  // The shared challenge update has to be called from this hook, since the hook is what runs each
  // frame.
  CourtEval_SetDrillPerFrameHook([](float dt) {
    GameType_UpdateChallengeFrame(dt);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* trainee = RCL::Role(CHALLENGE_KIND_GRAB_REBOUND, 0);
    if (ball && ball->state == 3 && trainee && trainee->controller) trainee->controller->assist_flags &= ~(0x4u | 0x80u);
  });
}

// ---- TWO_MAN_REBOUND_POST ----

int32_t GameType_GetTwoManPhase() { return RCL::Two().phase; }
GAME_ACTOR* GameType_GetTwoManAttacker() { return RCL::Two().attacker; }

// One of two shooters gets the ball, the trainee and the post player get their behaviours, and the
// phase state and clock are put back to their waiting state.
void GameType_StartTwoManAttempt() {
  GameType_StartChallengeAttempt();
  GAME_BALL* ball = Ball_GetCurrentBall();
  // A leftover 0x10000 bit would make the frame update end the new attempt at once.
  if (ball) ball->flags &= ~(0x10000u | 0x800000u);
  // The low random bit chooses between roles 3 and 4.
  const int32_t b = static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u);
  GAME_ACTOR* shooter = RCL::Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 3 + b);
  GameType_GiveBallToActor(shooter);
  RCL::Behaviour(shooter, CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 3 + b);
  RCL::Behaviour(RCL::Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 2), CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 2);
  GameType_SetActorDrillBehavior(RCL::Trainee(), CHALLENGE_KIND_TWO_MAN_REBOUND_POST, nullptr);
  // Without this reset the phase of the last attempt would make the rebound handler ignore the new
  // rebound.
  RCL::Two() = RCL::TWO_MAN_SCRATCH{};
  CourtEval_SetDrillFlags(0x8u);
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  // The clock stays held through phases 0 and 1; the frame update releases it when phase 2 begins.
  if (h.clock_started) GameTimer_Hold(&h.clock);
}

// Casts attacker and defender from the rebound's winner, then sets up the pass out and the return
// pass.
void GameType_OnTwoManRebound(GAME_ACTOR* rebounder) {
  RCL::TWO_MAN_SCRATCH& s = RCL::Two();
  // The phase test lets just the first rebound of an attempt through.
  if (RCL::Blocked() || s.phase != 0 || !rebounder) return;
  GAME_ACTOR* trainee = RCL::Trainee();
  GAME_ACTOR* post = RCL::Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 2);
  if (rebounder == trainee) {
    s.attacker = trainee;
    s.defender = post;
  } else if (rebounder == post) {
    s.attacker = post;
    s.defender = trainee;
  } else {
    // A rebound by anyone else ends the attempt with the phase still 0 and no event scored.
    GameType_GetChallengeHookState()->attempt_over = 1;
    return;
  }
  s.phase = 1;
  CourtEval_ClearDrillFlags(0x8u);
  if (rebounder == trainee) GameType_AwardChallengeFlat(GameType_GetDrillRecord(), CHALLENGE_FLAT_TWO_MAN_FIRST, 0);
  // Done before the offence direction is read for the post spot below.
  RCL::SetPossession(s.attacker);
  RCL::Lock(s.attacker, 0x2000u);
  GAME_ACTOR* first = RCL::Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 3);
  GAME_ACTOR* second = RCL::Role(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 4);
  // The outlet is the first shooter on the attacker's side of x = 0. If neither is, the nearer one
  // is taken: with the attacker at 50 and the shooters at -100 and -300, the distances 150 and 350
  // choose the first. A lone shooter on the wrong side is not used, and then no pass is made.
  const float ax = RCL::X(s.attacker);
  GAME_ACTOR* outlet = nullptr;
  if (first && RCL::SameSign(RCL::X(first), ax)) outlet = first;
  else if (second && RCL::SameSign(RCL::X(second), ax)) outlet = second;
  else if (first && second) outlet = std::fabs(RCL::X(first) - ax) < std::fabs(RCL::X(second) - ax) ? first : second;
  // With the outlet at negative x and an offence direction of -1, the spot (228.6, 1158.24)
  // becomes (-228.6, -1158.24).
  if (s.attacker == trainee && outlet) {
    float spot[4];
    const int32_t i = Util_RandomIntInRange(0, 1);
    for (int32_t k = 0; k < 4; ++k) spot[k] = RCL::kPostSpots[i][k];
    if (RCL::X(outlet) < 0.0f) spot[0] = -spot[0];
    spot[2] *= static_cast<float>(Rules_GetOffenceDirection());
    RCL::Lock(trainee, 0x400000u);
    if (RCL::services.Player_PushMoveToCourtPoint) RCL::services.Player_PushMoveToCourtPoint(trainee, spot);
  }
  if (outlet && RCL::services.Behavior_PushPass) RCL::services.Behavior_PushPass(s.attacker, outlet);
  if (outlet) {
    // The stack must be emptied before the two pushes, or they would be lost with it. The wait
    // goes on last and so lies above the return pass.
    Behavior_ClearStack(outlet);
    if (RCL::services.Behavior_PushDelayedPass) RCL::services.Behavior_PushDelayedPass(outlet, s.attacker);
    if (RCL::services.Behavior_PushWait) RCL::services.Behavior_PushWait(outlet, 5.0f);
  }
  if (s.defender && s.defender->team) CourtEval_ChangeControlState(s.defender->team, 1, 0, 1);
  RCL::Lock(s.defender, 0x400000u);
  if (RCL::services.CourtEval_SetMatchup) RCL::services.CourtEval_SetMatchup(s.defender, s.attacker);
}

// Moves phase 1 to 2 and watches for the events that end an attempt early.
void GameType_UpdateTwoManFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  RCL::TWO_MAN_SCRATCH& s = RCL::Two();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* trainee = RCL::Trainee();
  if (ball && (ball->flags & 0x10000u) && !(ball->flags & 0x1000u)) GameType_GetChallengeHookState()->attempt_over = 1;
  if (ball && ball->state == 3 && trainee && trainee->controller) trainee->controller->assist_flags &= ~(0x4u | 0x80u);
  if (s.phase == 1 && ball) {
    // The attacker also holds the ball just after the rebound, before he has passed. The pending
    // pass tells that moment from the return; without the service, phase 2 starts as soon as he
    // holds the ball.
    const bool pending = RCL::services.Behavior_HasPassPending && RCL::services.Behavior_HasPassPending(s.attacker);
    if (ball->holder && ball->holder == s.attacker && !pending) {
      for (GAME_ACTOR* a : {s.attacker, s.defender})
        if (a && a->controller) a->controller->assist_flags &= ~0x400000u;
      s.phase = 2;
      ChallengeHookState& h = *GameType_GetChallengeHookState();
      if (h.clock_started) GameTimer_Release(&h.clock);
    } else if (ball->holder && ball->holder == s.defender && !RCL::Blocked()) {
      // The defender got hold of the ball during the pass out or back.
      RCL::Score(10, RCL::TraineeFlags(s.defender));
    }
  }
  if (s.phase == 2 && s.attacker == trainee && trainee && trainee->controller)
    trainee->controller->assist_flags &= ~0x201u;
}

// Steals count in phase 2 alone; a ball lost in phase 1 is scored by the frame update.
void GameType_OnTwoManSteal(GAME_ACTOR* stealer, GAME_ACTOR*) {
  if (RCL::Blocked() || RCL::Two().phase != 2) return;
  RCL::Score(19, RCL::TraineeFlags(stealer));
}

void GameType_OnTwoManMadeBasket(GAME_BALL*, GAME_ACTOR* shooter) {
  if (RCL::Blocked() || RCL::Two().phase == 0) return;
  // The flags are the reverse of TraineeFlags for the shooter: the trainee's own basket carries
  // 0x40, anyone else's 0x100.
  RCL::Score(1, shooter && shooter == RCL::Trainee() ? 0x40u : 0x100u);
}

void GameType_InstallTwoManReboundChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, [] {
    if (RCL::Two().phase == 2) RCL::Score(28, RCL::TraineeFlags(RCL::Two().defender));
  });
  CourtEval_SetDrillMatchupResetHook(&GameType_StartTwoManAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateTwoManFrame);
  CourtEval_SetDrillReboundHook(&GameType_OnTwoManRebound);
  CourtEval_SetDrillStealHook(&GameType_OnTwoManSteal);
  CourtEval_SetDrillShotReleaseHook([](GAME_BALL*, GAME_ACTOR* blocker) {
    if (!RCL::Blocked()) RCL::Score(20, RCL::TraineeFlags(blocker));
  });
  CourtEval_SetDrillReleaseValuesHook([](GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest) {
    // The opening shot that creates the rebound is not judged as a challenge shot.
    if (RCL::Two().phase == 0) return;
    GameType_OnChallengeShotReleased(shooter, ball, timing, contest);
    if (shooter == RCL::Trainee() && !RCL::Blocked() && RCL::Two().move_shot)
      GameType_AwardChallengeFlat(GameType_GetDrillRecord(), CHALLENGE_FLAT_TWO_MAN_SECOND, 0);
  });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL*, GAME_ACTOR*) -> int32_t {
    // A miss is scored under the defender's flags, 0x100 when the trainee was defending.
    if (!RCL::Blocked() && RCL::Two().phase != 0) RCL::Score(3, RCL::TraineeFlags(RCL::Two().defender));
    return 0;
  });
  CourtEval_SetDrillThroughHoopHook(&GameType_OnTwoManMadeBasket);
  CourtEval_SetDrillPossessionChangeHook([](TEAM_GAME_RECORD*, TEAM_GAME_RECORD*) {
    // Passing to the outlet must not cost the attacker's team the offence, so a change during
    // phase 1 is written back unless a restart is pending.
    if (!GameType_GetChallengeHookState()->restart_pending && RCL::Two().phase == 1) RCL::SetPossession(RCL::Two().attacker);
  });
  CourtEval_SetDrillShooterHook([](GAME_BALL*, GAME_ACTOR* shooter) {
    const RULES_STAT_HOOKS& hooks = Rules_GetStatHooks();
    if (shooter && shooter == RCL::Trainee() && hooks.Stats_IsMoveShot && hooks.Stats_IsMoveShot(shooter))
      RCL::Two().move_shot = 1;
  });
  CourtEval_SetDrillPeriodHook([](int32_t phase) {
    // The shared restart runs first so that the sides written below stand: the trainee begins on
    // defence, and a rebound swaps them through SetPossession.
    GameType_OnChallengeRestart(phase);
    GAME_ACTOR* trainee = RCL::Trainee();
    if (phase != 0 || !trainee || !trainee->team) return;
    RULES_STATE* r = Rules_GetState();
    r->offence = trainee->team->opponent;
    r->defence = trainee->team;
  });
  CourtEval_SetDrillFoulHook(&GameType_OnChallengeFoul);
}
