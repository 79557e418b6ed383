// The closeout challenge kinds: AROUND_THE_WORLD and SIGN_OUT. The trainee
// passes out from under the basket to one of five spot players by the
// spot's button and closes out on him. The spot props' lamps and the
// button icons do not ship: the lamp states are kept, nothing is drawn.
// Their words are typed views of the drill scratch block. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_kinds.h"

struct GAME_ACTOR;
struct GAME_BALL;

// What the kinds ask of the input layer, the player AI and the ball; a
// null entry does nothing and a null query answers 0.
struct CLOSEOUT_CHALLENGE_SERVICES {
  // The pressed-this-frame word of the user slot.
  uint32_t (*Online_GetInputPressed)(int32_t user_slot);
  void (*Behavior_PushPass)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // The receiver's step in, holding moves (count) and shot; SIGN_OUT's
  // delayed attack after the seconds.
  void (*Behavior_PushSpotShot)(GAME_ACTOR* receiver, int32_t holding_moves, float step);
  void (*Behavior_PushDelayedAttack)(GAME_ACTOR* receiver, float seconds);
  void (*CourtEval_SetMatchup)(GAME_ACTOR* defender, GAME_ACTOR* attacker);
  int32_t (*Ball_GetThirdTouchWord)(const GAME_BALL* ball);
  void (*Overlay_PlayDrillBanner)(int32_t banner);
};
void GameType_SetCloseoutChallengeServices(const CLOSEOUT_CHALLENGE_SERVICES* services);
const CLOSEOUT_CHALLENGE_SERVICES& GameType_GetCloseoutChallengeServices();

void GameType_InstallAroundTheWorldChallenge();
void GameType_InstallSignOutChallenge();

// The court position a pressed word passes to (the first matching row of
// the button table); -1 for none.
int32_t GameType_GetPassButtonPosition(uint32_t pressed);
// A spot prop's lamps: lamp j (0..2) lit below the spot's counter.
int32_t GameType_IsCloseoutLampLit(int32_t spot, int32_t lamp);
// 1 while the spot's button icon shows (its counter below 3).
int32_t GameType_IsCloseoutButtonShown(int32_t spot);

void GameType_StartAroundTheWorldAttempt();
void GameType_UpdateAroundTheWorldFrame(float dt);
void GameType_OnAroundTheWorldRebound(GAME_ACTOR* rebounder);
void GameType_OnAroundTheWorldSteal(GAME_ACTOR* stealer, GAME_ACTOR* other);
void GameType_OnAroundTheWorldBlock(GAME_BALL* ball, GAME_ACTOR* blocker);
int32_t GameType_FilterAroundTheWorldCandidate(GAME_ACTOR* candidate, int32_t verdict);
GAME_ACTOR* GameType_GetCloseoutReceiver();

void GameType_StartSignOutAttempt();
void GameType_UpdateSignOutFrame(float dt);
void GameType_OnSignOutStop(int32_t event);  // steal 19, block 20, miss 3, time-out 28
void GameType_OnSignOutMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_GetSignOutPhase();
// The start formation of a side (0 offence, 1 defence): phases 0 and 1 one
// table each; in phase 2 the make-up possession's, its defence chosen by
// the guard's slot (any other slot: the phase-1 table).
const DrillFormationTable* GameType_GetSignOutFormation(int32_t side);
// A placed position's heading: the offence faces the focus in phase 2 and
// the court centre before; the defence the other way round.
int32_t GameType_GetSignOutHeading(int32_t side, const float from[4], const float focus[4]);
