// KNOCKOUT: five players of the trainee's team in a line, each with a ball
// while he waits; the front player shoots, the next chases him, a long
// basket by the chaser knocks the first shooter out. Its words are the
// typed view of the drill scratch block. The knockout prop does not ship:
// its colour is chosen, nothing is drawn. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t KNOCKOUT_PLAYERS = 5;
constexpr uint32_t KNOCKOUT_LONG_SHOT = 0x200u;
constexpr float KNOCKOUT_LONG_DISTANCE = 457.2f;
constexpr uint32_t KNOCKOUT_PROP_COLOUR = 0xC0C08080u;
constexpr uint32_t KNOCKOUT_PROP_WARNING = 0xFFFF8080u;

// What KNOCKOUT asks of the player AI, the overlays and the camera; a null
// entry does nothing.
struct KNOCKOUT_SERVICES {
  void (*Behavior_PushJoinLine)(GAME_ACTOR* actor);
  void (*Behavior_PushKnockoutShooter)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t first, int32_t second);
  void (*Behavior_PushWalkOff)(GAME_ACTOR* actor, const float point[4]);
  void (*Behavior_PushHandBall)(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t flag);
  void (*Overlay_PlayDrillBanner)(int32_t banner);
  void (*Overlay_PostKnockoutStatus)(int32_t left, int32_t knocked_out);
  void (*Camera_RequestSetup)(int32_t setup);
};
void GameType_SetKnockoutServices(const KNOCKOUT_SERVICES* services);
const KNOCKOUT_SERVICES& GameType_GetKnockoutServices();

void GameType_InstallKnockoutChallenge();
void GameType_StartKnockoutAttempt();
void GameType_StartNextKnockoutShooter();
void GameType_OnKnockoutShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter);
void GameType_OnKnockoutShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest);
void GameType_OnKnockoutMadeBasket(GAME_BALL* ball, GAME_ACTOR* scorer);
int32_t GameType_IsKnockoutOver();
void GameType_UpdateKnockoutFrame(float dt);
uint32_t GameType_GetKnockoutPropColour();

// Players ahead of the player in the line (the line's length for one not
// in it); 0 unless drill option 1 runs.
int32_t GameType_GetKnockoutLinePlace(const GAME_ACTOR* player);
// Writes first shooter, chaser, the line front to back, then the players
// knocked out; the players left (0: nothing written).
int32_t GameType_GetKnockoutOrder(GAME_ACTOR* out[KNOCKOUT_PLAYERS]);
int32_t GameType_GetKnockoutPlayersLeft();
// The entries' players in line order from the front (tests and overlays).
int32_t GameType_GetKnockoutLine(GAME_ACTOR* out[KNOCKOUT_PLAYERS]);
GAME_ACTOR* GameType_GetKnockoutFirstShooter();
GAME_ACTOR* GameType_GetKnockoutChaser();
