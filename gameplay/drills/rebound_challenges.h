// The rebounding challenge kinds: GRAB_REBOUND (a team-mate shoots, the
// trainee fights one opponent for the rebound, inside in stage 0 and
// outside in stage 1) and TWO_MAN_REBOUND_POST (the rebound's winner passes
// out, gets the ball back and plays one-on-one in the post). Its phase
// words are a typed view of the drill scratch block. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// What the kinds ask of the player AI and the ball; a null entry does
// nothing and a null query answers 0.
struct REBOUND_CHALLENGE_SERVICES {
  void (*Behavior_PushChallengeBehavior)(GAME_ACTOR* actor, int32_t kind, int32_t role, GAME_ACTOR* target);
  void (*Behavior_PushPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*Behavior_HasPassPending)(const GAME_ACTOR* actor);
  void (*Player_PushMoveToCourtPoint)(GAME_ACTOR* actor, const float point[4]);
  // The outlet's pass back after a random wait, and a wait that ends
  // early once he holds the ball.
  void (*Behavior_PushDelayedPass)(GAME_ACTOR* actor, GAME_ACTOR* target);
  void (*Behavior_PushWait)(GAME_ACTOR* actor, float seconds);
  void (*CourtEval_SetMatchup)(GAME_ACTOR* defender, GAME_ACTOR* attacker);
  // The ball's third touch word (0: clear).
  int32_t (*Ball_GetThirdTouchWord)(const GAME_BALL* ball);
};
void GameType_SetReboundChallengeServices(const REBOUND_CHALLENGE_SERVICES* services);
const REBOUND_CHALLENGE_SERVICES& GameType_GetReboundChallengeServices();

void GameType_InstallGrabReboundChallenge();
void GameType_InstallTwoManReboundChallenge();

void GameType_StartGrabReboundAttempt();
void GameType_OnGrabRebound(GAME_ACTOR* rebounder);
// GRAB_REBOUND's formation of the record's stage (side 0 offence, 1
// defence); null outside stages 0 and 1.
const DrillFormationTable* GameType_GetGrabReboundFormation(int32_t side);

void GameType_StartTwoManAttempt();
void GameType_OnTwoManRebound(GAME_ACTOR* rebounder);
void GameType_UpdateTwoManFrame(float dt);
void GameType_OnTwoManSteal(GAME_ACTOR* stealer, GAME_ACTOR* other);
void GameType_OnTwoManMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_GetTwoManPhase();
GAME_ACTOR* GameType_GetTwoManAttacker();
