#include "gameplay/drills/offence_challenges.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"

namespace offence_challenges_local {

OFFENCE_CHALLENGE_SERVICES services = {};

// PASSING's typed view of the drill scratch block.
struct PASSING_SCRATCH {
  GAME_ACTOR* target;
  int32_t pick;
};
static_assert(sizeof(PASSING_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
PASSING_SCRATCH& Passing() { return *static_cast<PASSING_SCRATCH*>(CourtEval_GetDrillScratch()); }

#define P(x, z) {x, 5.0f, z, 1.0f}
constexpr float kPassOff[2][2][4] = {{P(0.0f, 182.88f), P(457.2f, 914.4f)}, {P(0.0f, 182.88f), P(-457.2f, 914.4f)}};
constexpr float kPassDef[2][1][4] = {{P(457.2f, 853.44f)}, {P(-457.2f, 853.44f)}};
#undef P
constexpr DrillFormationTable kPassOffTables[2] = {{2, 1, {0, 0}, kPassOff[0]}, {2, 1, {0, 0}, kPassOff[1]}};
constexpr DrillFormationTable kPassDefTables[2] = {{1, 1, {0, 0}, kPassDef[0]}, {1, 1, {0, 0}, kPassDef[1]}};

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Uniform() { return Util_RandomBitsToFloat(Draw()); }
GAME_ACTOR* Role(int32_t kind, int32_t role) { return GameType_GetChallengeRoleActor(kind, role); }
void Behaviour(GAME_ACTOR* a, int32_t kind, int32_t role, GAME_ACTOR* target = nullptr) {
  if (a && services.Behavior_PushChallengeBehavior) services.Behavior_PushChallengeBehavior(a, kind, role, target);
}
void Matchup(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  if (defender && attacker && services.CourtEval_SetMatchup) services.CourtEval_SetMatchup(defender, attacker);
}
void DefenceControl() {
  if (TEAM_GAME_RECORD* d = Rules_GetState()->defence) CourtEval_ChangeControlState(d, 1, 0, 1);
}
bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
ChallengeHookState& H() { return *GameType_GetChallengeHookState(); }
// The miss scorer: ATTACK_BASKET's and POST_OFFENSE's time-out.
void Miss() { GameType_ScoreChallengeAttemptEvent(3, 0); }

// ATTACK_BASKET's requested finish code: {2, 3, 4, 6} for a dunker, else {2, 3, 4}.
void DrawFinish(ChallengeRecord* r) {
  if ((*r)[CHALLENGE_WORD_VARIANT]) {
    const int32_t v = static_cast<int32_t>(Draw() & 3u);
    (*r)[8] = v == 3 ? 6 : v + 2;
  } else {
    (*r)[8] = static_cast<int32_t>(Draw() % 3u) + 2;
  }
}

}  // namespace offence_challenges_local

namespace OCL = offence_challenges_local;

void GameType_SetOffenceChallengeServices(const OFFENCE_CHALLENGE_SERVICES* services) {
  OCL::services = services ? *services : OFFENCE_CHALLENGE_SERVICES{};
}

const OFFENCE_CHALLENGE_SERVICES& GameType_GetOffenceChallengeServices() { return OCL::services; }

// ---- PASSING ----

void GameType_StartPassingAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* partner = OCL::Role(CHALLENGE_KIND_PASSING, 9);
  GAME_ACTOR* defender = OCL::Role(CHALLENGE_KIND_PASSING, 7);
  OCL::Behaviour(partner, CHALLENGE_KIND_PASSING, 9);
  if (defender && defender->team) CourtEval_ChangeControlState(defender->team, 1, 0, 1);
  OCL::Matchup(defender, partner);
  OCL::Behaviour(defender, CHALLENGE_KIND_PASSING, 7, partner);
  GAME_ACTOR* trainee = OCL::Role(CHALLENGE_KIND_PASSING, 0);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_PASSING, partner);
  GameType_GiveBallToActor(trainee);
  OCL::Passing().target = partner;
  OCL::Passing().pick = static_cast<int32_t>(OCL::Draw() & 1u);
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0xcu;
}

const DrillFormationTable* GameType_GetPassingFormation(int32_t side) {
  const int32_t pick = OCL::Passing().pick & 1;
  return side == 0 ? &OCL::kPassOffTables[pick] : &OCL::kPassDefTables[pick];
}

void GameType_OnPassingBallGiven(GAME_BALL*, GAME_ACTOR* receiver) {
  OCL::PASSING_SCRATCH& s = OCL::Passing();
  if (!receiver || receiver != s.target || OCL::Blocked()) return;
  int32_t event = 6;
  GAME_ACTOR* q = Player_FindNearestOpponent(receiver, nullptr);
  if (q && q->physics && receiver->physics) {
    const float dx = q->physics->position[0] - receiver->physics->position[0];
    const float dz = q->physics->position[2] - receiver->physics->position[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    if (Anim_GetStateCategory(q) == 0x2d) event = 5;
    else event = d < 91.44f ? 8 : d < 182.88f ? 7 : 6;
  }
  GameType_ScoreChallengeAttemptEvent(event, 0);
  s = OCL::PASSING_SCRATCH{};
}

void GameType_OnPassingDeflection(GAME_ACTOR* player) {
  if (!player || player != OCL::Role(CHALLENGE_KIND_PASSING, 7) || OCL::Blocked()) return;
  GameType_ScoreChallengeAttemptEvent(9, 0);
  OCL::H().attempt_over = 1;
}

GAME_ACTOR* GameType_ChoosePassingReceiver(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!passer || passer != OCL::Role(CHALLENGE_KIND_PASSING, 0)) return receiver;
  GAME_ACTOR* partner = OCL::Role(CHALLENGE_KIND_PASSING, 9);
  if (!partner) return nullptr;
  if (OCL::services.MultiAnim_CanReceivePass && !OCL::services.MultiAnim_CanReceivePass(passer, partner)) return nullptr;
  return partner;
}

void GameType_InstallPassingChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartPassingAttempt);
  CourtEval_SetDrillBallEventHook(&GameType_OnPassingBallGiven);
  CourtEval_SetDrillShotOutcomeHook([](GAME_BALL*, GAME_ACTOR* player) { GameType_OnPassingDeflection(player); });
  CourtEval_SetDrillAnimationPairHook(&GameType_ChoosePassingReceiver);
  CourtEval_SetDrillStealHook(nullptr);
}

// ---- ATTACK_BASKET ----

void GameType_StartAttackBasketAttempt() {
  GameType_StartChallengeAttempt();
  OCL::DefenceControl();
  ChallengeRecord* r = GameType_GetDrillRecord();
  GAME_ACTOR* trainee = OCL::Role(CHALLENGE_KIND_ATTACK_BASKET, 0);
  // The dunk test's space part alone: where he stands, without a draw.
  (*r)[CHALLENGE_WORD_VARIANT] = trainee && CourtEval_TestDunk(trainee, 0, nullptr) ? 1 : 0;
  OCL::DrawFinish(r);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_ATTACK_BASKET, nullptr);
  GameType_GiveBallToActor(trainee);
  GAME_ACTOR* second = OCL::Role(CHALLENGE_KIND_ATTACK_BASKET, 8);
  GAME_ACTOR* first = OCL::Role(CHALLENGE_KIND_ATTACK_BASKET, 7);
  OCL::Behaviour(first, CHALLENGE_KIND_ATTACK_BASKET, 7, trainee);
  OCL::Matchup(first, trainee);
  if (first && first->physics) first->physics->position[0] += OCL::Uniform() * 182.88f - 91.44f;
  OCL::Behaviour(second, CHALLENGE_KIND_ATTACK_BASKET, 8, trainee);
  OCL::Matchup(second, trainee);
}

void GameType_OnAttackBasketShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest) {
  GameType_OnChallengeShotReleased(shooter, ball, timing, contest);
  ChallengeRecord* r = GameType_GetDrillRecord();
  if ((*r)[8] != 0) (*r)[8] = 0;
}

void GameType_OnAttackBasketMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter) {
  GameType_OnChallengeMadeBasket(ball, shooter);
  ChallengeRecord* r = GameType_GetDrillRecord();
  (*r)[9] = static_cast<int32_t>(OCL::Draw() % 5u);
  OCL::DrawFinish(r);
}

int32_t GameType_OnAttackBasketShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) {
  GameType_OnChallengeShotMissed(ball, shooter);
  ChallengeRecord* r = GameType_GetDrillRecord();
  (*r)[9] = static_cast<int32_t>(OCL::Draw() % 5u);
  OCL::DrawFinish(r);
  return 0;
}

void GameType_InstallAttackBasketChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, &OCL::Miss);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartAttackBasketAttempt);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnAttackBasketShotReleased);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnAttackBasketMadeBasket);
  CourtEval_SetDrillShotEndedHook(&GameType_OnAttackBasketShotMissed);
  CourtEval_SetDrillFoulHook([](GAME_ACTOR*, GAME_ACTOR*) { GameType_OnAttackBasketMadeBasket(Ball_GetCurrentBall(), nullptr); });
  CourtEval_SetDrillShotReleaseHook(nullptr);
}

// ---- POST_OFFENSE ----

void GameType_StartPostOffenseAttempt() {
  GameType_StartChallengeAttempt();
  OCL::DefenceControl();
  GAME_ACTOR* passer = OCL::Role(CHALLENGE_KIND_POST_OFFENSE, 1);
  GameType_GiveBallToActor(passer);
  OCL::Behaviour(passer, CHALLENGE_KIND_POST_OFFENSE, 1);
  GAME_ACTOR* trainee = OCL::Role(CHALLENGE_KIND_POST_OFFENSE, 0);
  GAME_ACTOR* defender = OCL::Role(CHALLENGE_KIND_POST_OFFENSE, 7);
  OCL::Matchup(defender, trainee);
  OCL::Behaviour(defender, CHALLENGE_KIND_POST_OFFENSE, 7, trainee);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_POST_OFFENSE, nullptr);
  ChallengeHookState& h = OCL::H();
  if (h.clock_started) GameTimer_Hold(&h.clock);
}

void GameType_UpdatePostOffenseFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  ChallengeHookState& h = OCL::H();
  GAME_ACTOR* trainee = OCL::Role(CHALLENGE_KIND_POST_OFFENSE, 0);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!trainee || !ball) return;
  const bool holds = ball->holder == trainee;
  if (trainee->controller) {
    if (holds) {
      trainee->controller->assist_flags &= ~0x4u;
      if (GameType_GetChallengeStage() != 0) trainee->controller->assist_flags &= ~0x800u;
    } else {
      trainee->controller->assist_flags |= 0x800u;
    }
  }
  const bool done = GameType_AreChallengeRecordsDone() != 0;
  if (h.clock_started) {
    // The attempt clock runs only while the trainee has the ball.
    if (holds && !done) GameTimer_Release(&h.clock);
    else if (ball->holder) GameTimer_Hold(&h.clock);
    if (done) {
      GameTimer_Hold(&h.clock);
      h.clock.value = 0.0f;
    }
  }
  const int32_t category = Anim_GetStateCategory(trainee);
  const bool post_move = OCL::services.Anim_HasBegunPostMove && OCL::services.Anim_HasBegunPostMove(trainee);
  if (holds && category != 0x24 && category != 0x25 && post_move && !OCL::Blocked() && h.clock.value > 3.0f)
    h.clock.value = 3.0f;
}

void GameType_OnPostOffenseMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter) {
  GameType_OnChallengeMadeBasket(ball, shooter);
  (*GameType_GetDrillRecord())[8] = 5;
}

int32_t GameType_OnPostOffenseShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) {
  GameType_OnChallengeShotMissed(ball, shooter);
  (*GameType_GetDrillRecord())[8] = 5;
  return 0;
}

void GameType_InstallPostOffenseChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, &OCL::Miss);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartPostOffenseAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdatePostOffenseFrame);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnPostOffenseMadeBasket);
  CourtEval_SetDrillShotEndedHook(&GameType_OnPostOffenseShotMissed);
}
