// The shooting challenge kinds' hooks. FREE_THROW: twenty free throws
// through the game's free-throw machinery, scored by the common made and
// missed scorers. SHOOTING: a spot-claiming duel between the trainee and a
// team-mate on the twenty court regions, owners 1 (trainee), -1 (team-mate)
// or 0; the marker props do not ship, so their states are kept and their
// colours chosen but nothing is drawn. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The installer of FREE_THROW's drill option.
void GameType_InstallFreeThrowChallenge();
// FREE_THROW's attempt start: the common start, the trainee on the line
// with the ball.
void GameType_StartFreeThrowAttempt();

// What SHOOTING asks of the player AI: the shooter's move allows a shot
// bonus, and its shot-move bits (null: no bonus); the team-mate's shooting
// behaviour (null: none).
struct SHOOTING_CHALLENGE_SERVICES {
  int32_t (*Behavior_AllowsShotBonus)(const GAME_ACTOR* shooter);
  uint32_t (*Behavior_GetShotMoveBits)(const GAME_ACTOR* shooter);
  void (*Behavior_PushShooting)(GAME_ACTOR* actor);
};
void GameType_SetShootingChallengeServices(const SHOOTING_CHALLENGE_SERVICES* services);
const SHOOTING_CHALLENGE_SERVICES& GameType_GetShootingChallengeServices();

void GameType_InstallShootingChallenge();
void GameType_StartShootingAttempt();
void GameType_OnShootingShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter);
void GameType_OnShootingShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest);
void GameType_OnShootingMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter);
int32_t GameType_OnShootingShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter);
void GameType_UpdateShootingFrame(float dt);
// A spot's marker state 0..11 (8 outside play) and its colour in the mode.
int32_t GameType_GetShootingMarkerState(int32_t spot);
uint32_t GameType_GetShootingMarkerColour(int32_t state, int32_t versus);
