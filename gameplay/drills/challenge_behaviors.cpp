/*
 * Turns challenge kinds and roles into entries on the players' behaviour stacks. The installer
 * fills the service tables of the challenge families with these functions, and the families then
 * call them to hand out guards, passes, shots and matchups. GameType_SetActorDrillBehavior decides
 * first whether a user or the computer drives the player; for the computer it chooses the
 * behaviour by code. Because a stack runs its last push first, sequences here are pushed in
 * reverse of the order in which they are played.
 */
#include "gameplay/drills/challenge_behaviors.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/defence_challenges.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/drills/offence_challenges.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/drills/shooting_challenges.h"
#include "gameplay/drills/team_play_challenges.h"
#include "gameplay/gametype/drills/drill_record.h"

namespace challenge_behaviors_local {

CHALLENGE_BEHAVIOR_SERVICES services = {};

// The lane kind the transition gives the actor's court slot.
int32_t FastBreakRole(const GAME_ACTOR* a) {
  // The coordinator's slots are indexed by court slot, so an actor outside 1..5 must not reach the
  // array; he gets lane kind 0.
  const int32_t slot = Actor_GetCourtSlot(a);
  return slot >= 1 && slot <= 5 ? Actor_GetTransitionCoordinator()->slots[slot].lane_kind : 0;
}

bool TeamHasBall(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder && ball->holder->team == a->team;
}

void ReturnToPosition(GAME_ACTOR* a, const float point[4]) {
  if (services.Behavior_ReturnToPosition) services.Behavior_ReturnToPosition(a, point);
}

// PASSING's partner keeps within this of the passer; the post player's spot.
constexpr float kPartnerDistance = 853.44f;
constexpr float kPostX = 228.6f;
constexpr float kPostZ = 1158.24f;

void PushFastBreakLane(GAME_ACTOR* a, int32_t role) {
  // A lane run already on the stack is left as it is, with its old kind: a new role does not
  // overwrite it. When the push yields no entry, nothing is written.
  if (Behavior_FindEntry(a, &Behavior_RunLane)) return;
  if (BEHAVIOR_ENTRY* e = Behavior_Push(a, &Behavior_RunLane))
    reinterpret_cast<BEHAVIOR_LANE_PARAMS*>(e->params)->kind = role;
}

}  // namespace challenge_behaviors_local
namespace CBL = challenge_behaviors_local;

void GameType_SetChallengeBehaviorServices(const CHALLENGE_BEHAVIOR_SERVICES* services) {
  CBL::services = services ? *services : CHALLENGE_BEHAVIOR_SERVICES{};
}
const CHALLENGE_BEHAVIOR_SERVICES& GameType_GetChallengeBehaviorServices() { return CBL::services; }

void GameType_SetActorDrillBehavior(GAME_ACTOR* actor, int32_t code, GAME_ACTOR* argument) {
  if (!actor || !actor->controller || !GameType_IsChallengeKind(code)) return;
  ACTOR_CONTROLLER* c = actor->controller;
  // Taken before the flags are cleared below. Outside stage 0, a computer-driven player of
  // POST_DEFENSE thus stays computer-driven, while other kinds start with no assist flags.
  const uint32_t kept = code == CHALLENGE_KIND_POST_DEFENSE ? c->assist_flags & CHALLENGE_CONTROL_COMPUTER : 0u;
  c->assist_flags = 0;
  if (GameType_GetChallengeStage() != 0) {
    c->assist_flags = kept;
    if (GameType_GetChallengeMode() == CHALLENGE_MODE_TURNS)
      Actor_AssignToUser(actor, GameType_GetChallengeParticipantUser(GameType_GetChallengeParticipant()));
    return;
  }
  // From here the player is in stage 0 and belongs to the computer. The requested move and its
  // argument are dropped so that a move left from before does not play under the new behaviour.
  c->assist_flags |= CHALLENGE_CONTROL_COMPUTER;
  c->requested_move = 0;
  c->move_arg = 0;
  switch (code) {
    // These two kinds get no behaviour: the player is computer-driven with an empty request.
    case CHALLENGE_KIND_INVALID:
    case CHALLENGE_KIND_FREE_THROW:
      return;
    case CHALLENGE_KIND_DENY_POSITION: {
      // The target point is asked for only when the running record is of this kind as well; with
      // another record, or none, the return goes to the zero point.
      float point[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      const ChallengeRecord* r = GameType_GetDrillRecord();
      if (r && (*r)[CHALLENGE_WORD_KIND] == CHALLENGE_KIND_DENY_POSITION) GameType_GetChallengeTargetPoint(r, point);
      CBL::ReturnToPosition(actor, point);
      return;
    }
    case CHALLENGE_KIND_KNOCKOUT:
      c->assist_flags |= CHALLENGE_CONTROL_COMPUTER;
      if (actor->anim_state) actor->anim_state->flag_word1 |= CHALLENGE_ANIM_DRILL_DRIVEN;
      break;
    case CHALLENGE_KIND_FASTBREAK:
      // The side with the ball runs its transition lanes; with no holder, or one from the other
      // team, the player goes back to his own spot, which the null point selects.
      if (CBL::TeamHasBall(actor)) CBL::PushFastBreakLane(actor, CBL::FastBreakRole(actor));
      else CBL::ReturnToPosition(actor, nullptr);
      return;
    default:
      break;
  }
  // Reached by the kinds that broke out of the switch; those handled completely above have
  // returned, so they do not get a second behaviour.
  if (CBL::services.Behavior_PushDrillBehavior) CBL::services.Behavior_PushDrillBehavior(actor, code, argument);
}

void GameType_ReturnToCourtPosition(GAME_ACTOR* actor, const float point[4]) {
  if (actor) CBL::ReturnToPosition(actor, point);
}

void GameType_RequestChallengePass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  GameType_PushChallengePass(passer, receiver);
}

void GameType_PushChallengeSpotShot(GAME_ACTOR* receiver, int32_t holding_moves, float step) {
  if (!receiver || !receiver->physics) return;
  // Run last pushed first: the step in, the holds, the shot, and the ball
  // play for whatever the shot leaves him with.
  Behavior_PushPlayBall(receiver);
  Behavior_StartShot(receiver, 0, 0);
  // A count of 0 or less pushes no hold, and the shot follows the step directly.
  for (int32_t i = 0; i < holding_moves; ++i) Behavior_PushHoldMove(receiver, 0);
  float d[4];
  Ball_VectorToBasket(receiver, d);
  const float length = std::sqrt(d[0] * d[0] + d[2] * d[2]);
  // Directly at the basket there is no direction to step in, and the division below would be by
  // zero. The shot and holds already pushed remain.
  if (length <= 0.0f) return;
  const float* p = receiver->physics->position;
  // The planar direction is scaled to unit length and then by the step: with the basket 300 across
  // and 400 along, the length is 500, and a step of 100 moves him 60 and 80.
  const float point[4] = {p[0] + d[0] / length * step, 0.0f, p[2] + d[2] / length * step, 1.0f};
  Behavior_PushDrillGoTo(receiver, point, 0x2u, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
}

void GameType_PushChallengeRoleBehavior(GAME_ACTOR* actor, int32_t kind, int32_t role, GAME_ACTOR* target) {
  if (!actor) return;
  switch (kind) {
    case CHALLENGE_KIND_PASSING:
      if (role == 7) Behavior_PushDrillGuard(actor);
      else if (role == 9) GameType_PushChallengeGetOpen(actor, CBL::kPartnerDistance);
      return;
    case CHALLENGE_KIND_POST_OFFENSE:
      // Role 0 is the trainee, so the delayed pass goes to the player being trained.
      if (role == 7) Behavior_PushDrillGuard(actor);
      else if (role == 1) GameType_PushChallengeDelayedPass(actor, GameType_GetChallengeRoleActor(kind, 0));
      return;
    case CHALLENGE_KIND_ATTACK_BASKET:
      if (role == 7) Behavior_PushDrillGuard(actor);
      else if (role == 8) Behavior_PushDrillGuardBall(actor);
      return;
    case CHALLENGE_KIND_STEAL:
      if (role == 2 && target) GameType_PushChallengePass(actor, target);
      else if (role == 9) GameType_PushChallengeGetOpen(actor, 0.0f);
      return;
    case CHALLENGE_KIND_CHALLENGE_SHOT:
      if (role >= 2 && role <= 5) Behavior_StartShot(actor, 0, 0);
      else if (role == 0) Behavior_PushDrillGuard(actor);
      return;
    case CHALLENGE_KIND_DEFENSE:
      if (role >= 2 && role <= 4) Behavior_StartHandlerAction(actor, 0, 0);
      return;
    case CHALLENGE_KIND_POST_DEFENSE:
      if (role == 1) {
        // The entry pass goes to role 2, the player posting up. Looking that role up may also
        // exchange court slots, since it is filled by the opponent nearest in size to the trainee.
        GameType_PushChallengeDelayedPass(actor, GameType_GetChallengeRoleActor(kind, 2));
      } else if (role == 2) {
        // Posts up on his side of the lane, then plays the entry pass.
        Behavior_PushPlayBall(actor);
        float v[4];
        Ball_VectorToBasket(actor, v);
        const float* p = actor->physics ? actor->physics->position : nullptr;
        if (p) {
          // The side comes from his own x, the end from the basket's z, which is his z plus the
          // vector to it. At x -50, z 900 with 500 still to go, the sum is 1400 and the spot is
          // -228.6, 1158.24; x 0 counts as the positive side.
          const float spot[4] = {p[0] < 0.0f ? -CBL::kPostX : CBL::kPostX, 0.0f,
                                 (p[2] + v[2] < 0.0f ? -1.0f : 1.0f) * CBL::kPostZ, 1.0f};
          Behavior_PushDrillGoTo(actor, spot, 0x2u, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
        }
      } else if (role == 0) {
        Behavior_PushDrillDeny(actor);
      }
      return;
    case CHALLENGE_KIND_DENY_POSITION: {
      float point[4];
      const ChallengeRecord* r = GameType_GetDrillRecord();
      // The point has no starting value, so the walk is pushed only after the lookup reports that
      // it filled it.
      if (role == 2 && r && GameType_GetChallengeTargetPoint(r, point))
        Behavior_PushDrillGoTo(actor, point, 0u, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
      return;
    }
    case CHALLENGE_KIND_GRAB_REBOUND:
      // The role may be handed out again while the drill is still on the stack; the search keeps
      // it from being stacked twice.
      if (role == 2) Behavior_PushWaitingShooter(actor);
      else if (role == 7 && !Behavior_FindEntry(actor, &BEHAVIOR_DRILL_REBOUND)) Behavior_Push(actor, &BEHAVIOR_DRILL_REBOUND);
      return;
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST:
      if (role == 3 || role == 4) Behavior_PushWaitingShooter(actor);
      else if (role == 2) Behavior_PushPostDrill(actor);
      return;
    default:
      return;
  }
}

void GameType_SetChallengeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  // With either player null the matchup table stays as it is; this call cannot be used to clear an
  // entry.
  if (defender && attacker) CourtEval_AssignOpponent(defender, attacker);
}

namespace {
int32_t ThirdTouchWord(const GAME_BALL* ball) { return ball ? ball->floor_bounces : 0; }
}  // namespace

void GameType_InstallChallengeBehaviors() {
  // This table is built from zero and replaces the earlier one whole. The family tables below are
  // instead read, altered and set back, so entries installed elsewhere survive.
  CHALLENGE_BEHAVIOR_SERVICES rows{};
  rows.Behavior_PushDrillBehavior = &GameType_PushChallengeCodeBehavior;
  rows.Behavior_ReturnToPosition = &GameType_PushChallengeCourtPosition;
  GameType_SetChallengeBehaviorServices(&rows);
  CLOSEOUT_CHALLENGE_SERVICES closeout = GameType_GetCloseoutChallengeServices();
  closeout.Behavior_PushDelayedAttack = &Behavior_PushDelayedAttack;
  closeout.Behavior_PushPass = &GameType_RequestChallengePass;
  closeout.Behavior_PushSpotShot = &GameType_PushChallengeSpotShot;
  closeout.CourtEval_SetMatchup = &GameType_SetChallengeMatchup;
  // The ball's third touch word is its count of floor bounces, the word
  // after its rim and backboard counts (all cleared when a shot starts): a
  // rebound taken off the floor grades lower.
  closeout.Ball_GetThirdTouchWord = &ThirdTouchWord;
  GameType_SetCloseoutChallengeServices(&closeout);
  OFFENCE_CHALLENGE_SERVICES offence = GameType_GetOffenceChallengeServices();
  offence.CourtEval_SetMatchup = &GameType_SetChallengeMatchup;
  offence.Behavior_PushChallengeBehavior = &GameType_PushChallengeRoleBehavior;
  GameType_SetOffenceChallengeServices(&offence);
  DEFENCE_CHALLENGE_SERVICES defence = GameType_GetDefenceChallengeServices();
  defence.CourtEval_SetMatchup = &GameType_SetChallengeMatchup;
  defence.Behavior_PushChallengeBehavior = &GameType_PushChallengeRoleBehavior;
  defence.Behavior_SetAiActive = &GameType_SetChallengeAiActive;
  GameType_SetDefenceChallengeServices(&defence);
  REBOUND_CHALLENGE_SERVICES rebound = GameType_GetReboundChallengeServices();
  rebound.CourtEval_SetMatchup = &GameType_SetChallengeMatchup;
  rebound.Behavior_PushPass = &GameType_RequestChallengePass;
  rebound.Behavior_PushChallengeBehavior = &GameType_PushChallengeRoleBehavior;
  rebound.Behavior_HasPassPending = &GameType_HasChallengePassPending;
  // The wrappers here fit calls to the entry's signature; a captureless lambda converts to the
  // plain function pointer the table holds.
  rebound.Behavior_PushDelayedPass = [](GAME_ACTOR* a, GAME_ACTOR* target) { GameType_PushChallengeDelayedPass(a, target); };
  rebound.Behavior_PushWait = [](GAME_ACTOR* a, float seconds) { GameType_PushChallengeWait(a, seconds, 1); };
  rebound.Player_PushMoveToCourtPoint = [](GAME_ACTOR* a, const float point[4]) {
    Behavior_PushDrillGoTo(a, point, 0x2u, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
  };
  rebound.Ball_GetThirdTouchWord = &ThirdTouchWord;
  GameType_SetReboundChallengeServices(&rebound);
  TEAM_PLAY_CHALLENGE_SERVICES team_play = GameType_GetTeamPlayChallengeServices();
  team_play.CourtEval_SetMatchup = &GameType_SetChallengeMatchup;
  team_play.Behavior_PushScreenAndRoll = [](GAME_ACTOR* a) { Behavior_PushScreenAndRoll(a); };
  GameType_SetTeamPlayChallengeServices(&team_play);
  KNOCKOUT_SERVICES knockout = GameType_GetKnockoutServices();
  knockout.Behavior_PushJoinLine = &Behavior_PushJoinLine;
  knockout.Behavior_PushKnockoutShooter = &Behavior_PushKnockoutShooter;
  knockout.Behavior_PushWalkOff = &Behavior_PushWalkOff;
  knockout.Behavior_PushHandBall = &GameType_PushKnockoutHandBall;
  GameType_SetKnockoutServices(&knockout);
  SHOOTING_CHALLENGE_SERVICES shooting = GameType_GetShootingChallengeServices();
  // The long shooter takes two more arguments than the entry offers; this kind passes no actor and
  // 0.
  shooting.Behavior_PushShooting = [](GAME_ACTOR* a) { GameType_PushChallengeLongShooter(a, nullptr, 0.0f); };
  GameType_SetShootingChallengeServices(&shooting);
}
