// The passing and one-on-one offence challenge kinds: PASSING, ATTACK_BASKET
// and POST_OFFENSE. Their words are typed views of the drill scratch block
// and words of the record. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;
struct GAME_BALL;

// What the kinds ask of the player AI, the pass code and the animation
// layer; a null entry does nothing, a null test answers 1 for the pass
// (the partner can receive) and 0 for the post move.
struct OFFENCE_CHALLENGE_SERVICES {
  void (*Behavior_PushChallengeBehavior)(GAME_ACTOR* actor, int32_t kind, int32_t role, GAME_ACTOR* target);
  void (*CourtEval_SetMatchup)(GAME_ACTOR* defender, GAME_ACTOR* attacker);
  int32_t (*MultiAnim_CanReceivePass)(const GAME_ACTOR* passer, const GAME_ACTOR* receiver);
  int32_t (*Anim_HasBegunPostMove)(const GAME_ACTOR* actor);
};
void GameType_SetOffenceChallengeServices(const OFFENCE_CHALLENGE_SERVICES* services);
const OFFENCE_CHALLENGE_SERVICES& GameType_GetOffenceChallengeServices();

void GameType_InstallPassingChallenge();
void GameType_InstallAttackBasketChallenge();
void GameType_InstallPostOffenseChallenge();

void GameType_StartPassingAttempt();
void GameType_OnPassingBallGiven(GAME_BALL* ball, GAME_ACTOR* receiver);
void GameType_OnPassingDeflection(GAME_ACTOR* player);
GAME_ACTOR* GameType_ChoosePassingReceiver(GAME_ACTOR* passer, GAME_ACTOR* receiver);
const DrillFormationTable* GameType_GetPassingFormation(int32_t side);

void GameType_StartAttackBasketAttempt();
void GameType_OnAttackBasketShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest);
void GameType_OnAttackBasketMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_OnAttackBasketShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter);

void GameType_StartPostOffenseAttempt();
void GameType_UpdatePostOffenseFrame(float dt);
void GameType_OnPostOffenseMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_OnPostOffenseShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter);
