// The defence challenge kinds: STEAL, CHALLENGE_SHOT, DEFENSE,
// POST_DEFENSE and DENY_POSITION. The trainee defends; each attempt ends at
// its first scored event or its clock. Their words are typed views of the
// drill scratch block. DENY_POSITION's target marker does not ship: its
// window is kept, nothing is drawn. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;
struct GAME_BALL;

// What the kinds ask of the player AI and court evaluation; a null entry
// does nothing.
struct DEFENCE_CHALLENGE_SERVICES {
  // The kind's behaviour for a role's player (a pass, get-open, shot,
  // close-out, entry pass, post-up, fronting, reach-the-point behaviour).
  void (*Behavior_PushChallengeBehavior)(GAME_ACTOR* actor, int32_t kind, int32_t role, GAME_ACTOR* target);
  void (*CourtEval_SetMatchup)(GAME_ACTOR* defender, GAME_ACTOR* attacker);
  // The AI-active bit of the player's AI record.
  void (*Behavior_SetAiActive)(GAME_ACTOR* actor, int32_t active);
  void (*Camera_RequestDrillSetUp)(int32_t kind);
};
void GameType_SetDefenceChallengeServices(const DEFENCE_CHALLENGE_SERVICES* services);
const DEFENCE_CHALLENGE_SERVICES& GameType_GetDefenceChallengeServices();

void GameType_InstallStealChallenge();
void GameType_InstallChallengeShotChallenge();
void GameType_InstallDefenseChallenge();
void GameType_InstallPostDefenseChallenge();
void GameType_InstallDenyPositionChallenge();

void GameType_StartStealAttempt();
void GameType_OnStealPass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void GameType_OnStealBallGiven(GAME_BALL* ball, GAME_ACTOR* receiver);
void GameType_OnStealDeflection(GAME_ACTOR* player);
void GameType_UpdateStealFrame(float dt);
// STEAL's formations by the attempt's pick (side 0 offence, 1 defence).
const DrillFormationTable* GameType_GetStealFormation(int32_t side);

void GameType_StartChallengeShotAttempt();
void GameType_StartDefenseAttempt();
void GameType_UpdateShotDefenceFrame(float dt);
void GameType_StartPostDefenseAttempt();
void GameType_UpdatePostDefenseFrame(float dt);

// DENY_POSITION: the distance grade of a distance to the target (0..3).
int32_t GameType_GetDenyGrade(float distance);
void GameType_StartDenyPositionAttempt();
void GameType_UpdateDenyPositionFrame(float dt);
int32_t GameType_GetDenyBestGrade();
