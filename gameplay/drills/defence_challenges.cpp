/*
 * Runs five drills in which the trainee, role 0, defends. The install function of a kind registers
 * a matchup reset handler, which hands out the ball, the behaviours and the guard, and a frame
 * handler, which runs the common challenge update first and then looks for the kind's own ending.
 * STEAL also listens for passes, ball changes and deflections, because its result depends on their
 * sequence. A frame handler that scores an ending also sets attempt_over in the shared hook state.
 * STEAL and DENY_POSITION carry progress between callbacks in the one drill scratch block, so
 * their words have meaning only while that kind is running.
 */
#include "gameplay/drills/defence_challenges.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/fouls/free_throw_awards.h"

namespace defence_challenges_local {

// Held by value and empty until the setter runs, so a call through an entry is preceded by a test
// of that entry.
DEFENCE_CHALLENGE_SERVICES services = {};

// The typed views of the drill scratch block.
struct STEAL_SCRATCH {
  // The receiver of the last reported pass; null until a pass is seen in this attempt.
  GAME_ACTOR* target;
  int32_t pick;  // 0 or 1
  // Set to 1 by the trainee's deflection and held until the frame handler can score it.
  int32_t deflection;
};
struct DENY_SCRATCH {
  int32_t unused;
  // The lowest grade reached in this attempt; lower is closer to the target.
  int32_t best_grade;
  // 1 from the attempt's start until its ending is scored, which keeps the clock from starting
  // again in between.
  int32_t armed;
  int32_t clock_started;  // this kind started the clock
};
// Both views lie over the same words, so writing through one overwrites the other. A field added
// to either must still fit the block.
static_assert(sizeof(STEAL_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
static_assert(sizeof(DENY_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
STEAL_SCRATCH& Steal() { return *static_cast<STEAL_SCRATCH*>(CourtEval_GetDrillScratch()); }
DENY_SCRATCH& Deny() { return *static_cast<DENY_SCRATCH*>(CourtEval_GetDrillScratch()); }

// Takes the two floor coordinates; slots 1 and 3 are the same for all the spots.
#define P(x, z) {x, 5.0f, z, 1.0f}
// The first index is the attempt's pick. Pick 1 mirrors pick 0 by negating x, and the defence
// table below must be mirrored the same way. With pick 0 the defender stands at z 944.88, which is
// 91.44 short of the second offence spot on the same x of 502.92.
constexpr float kStealOff[2][2][4] = {{P(-381.0f, 548.64f), P(502.92f, 1036.32f)},
                                      {P(381.0f, 548.64f), P(-502.92f, 1036.32f)}};
constexpr float kStealDef[2][1][4] = {{P(502.92f, 944.88f)}, {P(-502.92f, 944.88f)}};
#undef P
constexpr DrillFormationTable kStealOffTables[2] = {{2, 1, {0, 0}, kStealOff[0]}, {2, 1, {0, 0}, kStealOff[1]}};
constexpr DrillFormationTable kStealDefTables[2] = {{1, 1, {0, 0}, kStealDef[0]}, {1, 1, {0, 0}, kStealDef[1]}};

GAME_ACTOR* Role(int32_t kind, int32_t role) { return GameType_GetChallengeRoleActor(kind, role); }
void Behaviour(GAME_ACTOR* a, int32_t kind, int32_t role, GAME_ACTOR* target = nullptr) {
  if (a && services.Behavior_PushChallengeBehavior) services.Behavior_PushChallengeBehavior(a, kind, role, target);
}
// The two steps have separate conditions: the control state needs only a trainee with a team,
// while the matchup needs both players and the service. A missing attacker therefore still changes
// the team's control state.
void Guard(GAME_ACTOR* trainee, GAME_ACTOR* attacker) {
  if (trainee && trainee->team) CourtEval_ChangeControlState(trainee->team, 1, 0, 1);
  if (trainee && attacker && services.CourtEval_SetMatchup) services.CourtEval_SetMatchup(trainee, attacker);
}
// The cast to unsigned keeps the callers' masks and remainders from giving a negative role or
// pick.
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
// Measured on the floor plane; the height in slot 1 is ignored.
float Distance(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
ChallengeHookState& H() { return *GameType_GetChallengeHookState(); }

// The STEAL time-out: the passers held the ball for the whole clock.
void StealTimeout() { GameType_ScoreChallengeAttemptEvent(4, 0); }

// The target's distance of the DENY_POSITION opponent.
float TargetDistance(const GAME_ACTOR* opponent) {
  // A missing opponent, physics or target point gives a distance so large that it falls in the
  // worst grade, 3, and so can never improve best_grade.
  float target[4];
  if (!opponent || !opponent->physics || !GameType_GetChallengeTargetPoint(GameType_GetDrillRecord(), target))
    return 1e30f;
  return Distance(opponent->physics->position, target);
}

}  // namespace defence_challenges_local

namespace DCL = defence_challenges_local;

void GameType_SetDefenceChallengeServices(const DEFENCE_CHALLENGE_SERVICES* services) {
  // The table is copied, so the caller's struct need not outlive the call. Null goes back to the
  // empty table, which turns the optional calls into no-ops.
  DCL::services = services ? *services : DEFENCE_CHALLENGE_SERVICES{};
}

const DEFENCE_CHALLENGE_SERVICES& GameType_GetDefenceChallengeServices() { return DCL::services; }

// ---- STEAL ----

void GameType_StartStealAttempt() {
  // The common start comes first, then the ball, the guard and the behaviours. The scratch words
  // are written last and in full, so no target or deflection of the previous attempt is carried
  // over.
  GameType_StartChallengeAttempt();
  if (DCL::services.Camera_RequestDrillSetUp) DCL::services.Camera_RequestDrillSetUp(CHALLENGE_KIND_STEAL);
  GAME_ACTOR* passer = DCL::Role(CHALLENGE_KIND_STEAL, 2);
  GAME_ACTOR* receiver = DCL::Role(CHALLENGE_KIND_STEAL, 9);
  GameType_GiveBallToActor(passer);
  DCL::Guard(DCL::Role(CHALLENGE_KIND_STEAL, 0), receiver);
  GameType_SetActorDrillBehavior(DCL::Role(CHALLENGE_KIND_STEAL, 0), CHALLENGE_KIND_STEAL, nullptr);
  DCL::Behaviour(passer, CHALLENGE_KIND_STEAL, 2, receiver);
  DCL::Behaviour(receiver, CHALLENGE_KIND_STEAL, 9);
  DCL::STEAL_SCRATCH& s = DCL::Steal();
  s.pick = static_cast<int32_t>(DCL::Draw() & 1u);
  s.target = nullptr;
  s.deflection = 0;
}

const DrillFormationTable* GameType_GetStealFormation(int32_t side) {
  // Offence and defence read the same pick, which keeps the two sides on matching mirror images.
  // The mask holds the index to 0 or 1 whatever the scratch word contains.
  const int32_t pick = DCL::Steal().pick & 1;
  return side == 0 ? &DCL::kStealOffTables[pick] : &DCL::kStealDefTables[pick];
}

void GameType_OnStealPass(GAME_ACTOR*, GAME_ACTOR* receiver) { DCL::Steal().target = receiver; }

// Scores a pass that reached its man. It counts only if the receiver is the one recorded by
// GameType_OnStealPass and no deflection is waiting; a deflected ball is left to the frame
// handler.
void GameType_OnStealBallGiven(GAME_BALL* ball, GAME_ACTOR* receiver) {
  DCL::STEAL_SCRATCH& s = DCL::Steal();
  if (!receiver || receiver != s.target || s.deflection || DCL::Blocked()) return;
  int32_t event = 22;
  // This is the receiver's nearest opponent, whoever that is, and not necessarily the trainee in
  // role 0.
  GAME_ACTOR* q = Player_FindNearestOpponent(receiver, nullptr);
  const GAME_ACTOR* from = ball ? ball->last_holder : nullptr;
  // The event becomes 21 when the opponent is near the receiver and also roughly in the direction
  // the ball came from. An opponent 150 away with an angle gap of 5000 gives 21; at 250 away, or
  // with a gap of 9102 or more, it stays 22. If an actor or its physics is missing it stays 22
  // too.
  if (q && q->physics && receiver->physics && from && from->physics) {
    const float* at = receiver->physics->position;
    const int32_t a = player_geometry_inline::AngleGap(player_geometry_inline::AngleTo(at, q->physics->position),
                                                       player_geometry_inline::AngleTo(at, from->physics->position));
    if (DCL::Distance(at, q->physics->position) < 213.36f && a < 9102) event = 21;
  }
  GameType_ScoreChallengeAttemptEvent(event, 0);
  DCL::H().attempt_over = 1;
  // Clearing the target stops a second ball event from scoring the same pass. The pick goes back
  // to 0 as well, until the next start draws a new one.
  s = DCL::STEAL_SCRATCH{};
}

void GameType_OnStealDeflection(GAME_ACTOR* player) {
  // Deflections by other players are ignored. The score is not given here but in
  // GameType_UpdateStealFrame, which waits for the trainee's animation.
  if (player && player == DCL::Role(CHALLENGE_KIND_STEAL, 0)) DCL::Steal().deflection = 1;
}

void GameType_UpdateStealFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  DCL::STEAL_SCRATCH& s = DCL::Steal();
  // While a deflection waits, the ball state test below is skipped, so a ball knocked loose by the
  // trainee is not scored as event 21 first.
  if (s.deflection) {
    GAME_ACTOR* trainee = DCL::Role(CHALLENGE_KIND_STEAL, 0);
    // Event 9 is held back as long as the trainee's animation is in category 0x29 or input is
    // blocked. The flag stays set meanwhile, so the test is repeated on the next frame.
    if (trainee && Anim_GetStateCategory(trainee) != 0x29 && !DCL::Blocked()) {
      GameType_ScoreChallengeAttemptEvent(9, 0);
      DCL::H().attempt_over = 1;
      s.deflection = 0;
    }
    return;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // With no deflection waiting, a ball in a state other than 1, 5 or 6 ends the attempt with event
  // 21.
  if (ball && ball->state != 1 && ball->state != 5 && ball->state != 6 && !DCL::Blocked()) {
    GameType_ScoreChallengeAttemptEvent(21, 0);
    DCL::H().attempt_over = 1;
  }
}

void GameType_InstallStealChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, &DCL::StealTimeout);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartStealAttempt);
  CourtEval_SetDrillPassHook(&GameType_OnStealPass);
  CourtEval_SetDrillBallEventHook(&GameType_OnStealBallGiven);
  // The hook also passes the ball, which the deflection handler does not need, so the lambda drops
  // it.
  CourtEval_SetDrillShotOutcomeHook([](GAME_BALL*, GAME_ACTOR* player) { GameType_OnStealDeflection(player); });
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateStealFrame);
  CourtEval_SetDrillStealHook(nullptr);
}

// ---- CHALLENGE_SHOT and DEFENSE ----

namespace defence_challenges_local {
// Leaves one player of an inclusive role range active and switches the others off. If chosen is
// null, the players found in the range are all switched off, since a found actor never equals
// null.
void ActivateOnly(int32_t kind, int32_t first_role, int32_t last_role, GAME_ACTOR* chosen) {
  for (int32_t role = first_role; role <= last_role; ++role) {
    GAME_ACTOR* a = Role(kind, role);
    if (a && services.Behavior_SetAiActive) services.Behavior_SetAiActive(a, a == chosen ? 1 : 0);
  }
}
}  // namespace defence_challenges_local

void GameType_StartChallengeShotAttempt() {
  GameType_StartChallengeAttempt();
  // The mask gives 0 to 3, so the shooter is one of roles 2 to 5, the same range that ActivateOnly
  // covers. A draw of 7 gives 3 and so role 5.
  const int32_t role = static_cast<int32_t>(DCL::Draw() & 3u) + 2;
  GAME_ACTOR* shooter = DCL::Role(CHALLENGE_KIND_CHALLENGE_SHOT, role);
  DCL::ActivateOnly(CHALLENGE_KIND_CHALLENGE_SHOT, 2, 5, shooter);
  GameType_GiveBallToActor(shooter);
  DCL::Behaviour(shooter, CHALLENGE_KIND_CHALLENGE_SHOT, role);
  GAME_ACTOR* trainee = DCL::Role(CHALLENGE_KIND_CHALLENGE_SHOT, 0);
  DCL::Guard(trainee, shooter);
  DCL::Behaviour(trainee, CHALLENGE_KIND_CHALLENGE_SHOT, 0, shooter);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_CHALLENGE_SHOT, nullptr);
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x40u;
}

void GameType_StartDefenseAttempt() {
  GameType_StartChallengeAttempt();
  // The remainder gives 0 to 2, so the handler is one of roles 2 to 4. Role 5 is never chosen, but
  // it is in the range below and so is switched off on each start.
  const int32_t role = static_cast<int32_t>(DCL::Draw() % 3u) + 2;
  GAME_ACTOR* handler = DCL::Role(CHALLENGE_KIND_DEFENSE, role);
  DCL::ActivateOnly(CHALLENGE_KIND_DEFENSE, 2, 5, handler);
  GameType_GiveBallToActor(handler);
  DCL::Behaviour(handler, CHALLENGE_KIND_DEFENSE, role);
  DCL::Guard(DCL::Role(CHALLENGE_KIND_DEFENSE, 0), handler);
  GameType_SetActorDrillBehavior(DCL::Role(CHALLENGE_KIND_DEFENSE, 0), CHALLENGE_KIND_DEFENSE, nullptr);
}

// Serves both CHALLENGE_SHOT and DEFENSE, so it may not rely on the roles of either kind; it works
// from the current ball and its holder.
void GameType_UpdateShotDefenceFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  // This branch asks for an immediate stop without scoring an event or setting attempt_over, and
  // it does not look at whether input is blocked.
  if (GAME_ACTOR* holder = ball->holder; holder && holder->physics && Actor_GetCourtSlot(holder) >= 1 &&
                                         !Player_MeasureFeetOutOfBounds(holder, -30.48f, nullptr, nullptr))
    GameType_RequestChallengePlayStop(0.0f);
  if (ball->state == 7 && !DCL::Blocked()) {
    GameType_ScoreChallengeAttemptEvent(19, 0);
    DCL::H().attempt_over = 1;
    GameType_RequestChallengePlayStop(1.0f);
  }
}

void GameType_InstallChallengeShotChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartChallengeShotAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateShotDefenceFrame);
}
void GameType_InstallDefenseChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartDefenseAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateShotDefenceFrame);
}

// ---- POST_DEFENSE ----

void GameType_StartPostDefenseAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* passer = DCL::Role(CHALLENGE_KIND_POST_DEFENSE, 1);
  GameType_GiveBallToActor(passer);
  DCL::Behaviour(passer, CHALLENGE_KIND_POST_DEFENSE, 1);
  GAME_ACTOR* post = DCL::Role(CHALLENGE_KIND_POST_DEFENSE, 2);
  DCL::Behaviour(post, CHALLENGE_KIND_POST_DEFENSE, 2);
  GAME_ACTOR* trainee = DCL::Role(CHALLENGE_KIND_POST_DEFENSE, 0);
  DCL::Guard(trainee, post);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_POST_DEFENSE, nullptr);
  // The frame handler later uses bit 0x4 as the sign that these two bits are still set, so they
  // must be set and cleared together.
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x800u | 0x4u;
  DCL::Behaviour(trainee, CHALLENGE_KIND_POST_DEFENSE, 0, post);
}

void GameType_UpdatePostDefenseFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* trainee = DCL::Role(CHALLENGE_KIND_POST_DEFENSE, 0);
  GAME_ACTOR* post = DCL::Role(CHALLENGE_KIND_POST_DEFENSE, 2);
  // Once the post player has the ball, the trainee's assist bits and pushed behaviours are taken
  // away. Clearing 0x4 makes the condition false from then on, so the stack is cleared once per
  // attempt and not on each frame.
  if (ball && post && ball->holder == post && trainee && trainee->controller &&
      (trainee->controller->assist_flags & 0x4u)) {
    trainee->controller->assist_flags &= ~(0x800u | 0x4u);
    Behavior_ClearStack(trainee);
  }
  if (ball && ball->state == 7 && !DCL::Blocked()) {
    GameType_ScoreChallengeAttemptEvent(19, 0);
    DCL::H().attempt_over = 1;
    GameType_RequestChallengePlayStop(1.0f);
  }
}

void GameType_InstallPostDefenseChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartPostDefenseAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdatePostDefenseFrame);
}

// ---- DENY_POSITION ----

int32_t GameType_GetDenyGrade(float d) {
  // The limits are exclusive: 60.95 gives 0, but exactly 60.96 gives 1. A distance of 150 gives 2,
  // and 182.88 or more gives 3.
  if (d < 60.96f) return 0;
  if (d < 121.92f) return 1;
  if (d < 182.88f) return 2;
  return 3;
}
int32_t GameType_GetDenyBestGrade() { return DCL::Deny().best_grade; }

void GameType_StartDenyPositionAttempt() {
  GameType_StartChallengeAttempt();
  ChallengeRecord* r = GameType_GetDrillRecord();
  // A fresh target: the record's reset draws it.
  const int32_t score = (*r)[CHALLENGE_WORD_SCORE];
  // The copy has to be taken before the reset. Afterwards words 8 to 11 keep what the reset wrote
  // and the other words are put back, so the drill's progress survives the new target.
  ChallengeRecord kept = *r;
  GameType_ResetChallengeRecord(r, CHALLENGE_KIND_DENY_POSITION);
  for (int32_t w = 0; w < CHALLENGE_RECORD_WORDS; ++w)
    if (w < 8 || w > 11) (*r)[w] = kept[w];
  (*r)[CHALLENGE_WORD_SCORE] = score;
  GAME_ACTOR* opponent = DCL::Role(CHALLENGE_KIND_DENY_POSITION, 2);
  GameType_GiveBallToActor(opponent);
  DCL::Behaviour(opponent, CHALLENGE_KIND_DENY_POSITION, 2);
  GAME_ACTOR* trainee = DCL::Role(CHALLENGE_KIND_DENY_POSITION, 0);
  DCL::Guard(trainee, opponent);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_DENY_POSITION, nullptr);
  DCL::DENY_SCRATCH& s = DCL::Deny();
  // An armed attempt with a stopped clock is what makes the next frame start the clock.
  // clock_started is left alone here because it spans the attempts of the drill.
  s.armed = 1;
  DCL::H().clock_running = 0;
  s.best_grade = 3;
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x140u;
}

void GameType_UpdateDenyPositionFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  ChallengeHookState& h = DCL::H();
  if (h.end_shown) return;
  DCL::DENY_SCRATCH& s = DCL::Deny();
  GAME_ACTOR* opponent = DCL::Role(CHALLENGE_KIND_DENY_POSITION, 2);
  const int32_t grade = GameType_GetDenyGrade(DCL::TargetDistance(opponent));
  // Only an improvement is stored, so an opponent who gets close and is pushed away again still
  // counts with the closest grade.
  if (grade < s.best_grade) s.best_grade = grade;
  ChallengeRecord* r = GameType_GetDrillRecord();
  const float limit = GameType_GetChallengeAttemptClock(CHALLENGE_KIND_DENY_POSITION);
  // The clock is started in the other branch, so the first frame of an attempt scores nothing. A
  // grade 0 reached on that frame is stored and scored on the next one.
  if (h.clock_running) {
    bool ended = false;
    // Grades 1 to 3 wait for the clock to run out and then award the full limit. Here best_grade
    // is above 0, so events 25, 24 and 23 are the ones this lookup can give.
    if (s.best_grade > 0) {
      if (h.clock.value <= 0.0f) {
        GameType_AwardDenyValue(r, std::floor(limit));
        h.clock.value = 0.0f;
        GameTimer_Hold(&h.clock);
        static constexpr int32_t kEvents[4] = {26, 25, 24, 23};
        GameType_ScoreChallengeEvent(r, kEvents[s.best_grade], 0);
        ended = true;
      }
    } else {
      // The target was reached, so the award is the whole seconds held until then: with a limit of
      // 10 and 6.4 left, 3.6 is floored to 3. The test against zero keeps a clock above the limit
      // from giving a negative award.
      const float passed = limit - h.clock.value;
      GameType_AwardDenyValue(r, std::floor(passed > 0.0f ? passed : 0.0f));
      GameType_ScoreChallengeEvent(r, 26, 0);
      ended = true;
    }
    if (ended) {
      h.attempt_over = 1;
      GameTimer_Hold(&h.clock);
      h.clock_running = 0;
      if (!(*r)[CHALLENGE_WORD_DONE]) GameType_RequestChallengePlayStop(1.0f);
      // Without this the stopped clock would be started again on the next frame.
      s.armed = 0;
    }
  } else if (s.armed && !GameType_AreChallengeRecordsDone()) {
    h.clock_running = 1;
    // The clock is set up once per drill. Later attempts just refill it with the limit, and the
    // release below lets it run after the hold that ended the previous attempt.
    if (!s.clock_started) {
      GameType_StartChallengeClock(4, limit);
      s.clock_started = 1;
    } else {
      h.clock.value = limit;
    }
    GameTimer_Release(&h.clock);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && opponent && ball->holder == opponent && opponent->anim_state) opponent->anim_state->flag_word1 &= ~0x40u;
}

void GameType_InstallDenyPositionChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartDenyPositionAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateDenyPositionFrame);
  CourtEval_SetDrillEndHook([] {
    GameType_EndChallengeDrill();
    // Clears clock_started along with the rest, so that the next run of the drill sets up its
    // clock anew.
    DCL::Deny() = DCL::DENY_SCRATCH{};
  });
}
