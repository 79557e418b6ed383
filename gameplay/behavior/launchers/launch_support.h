// What every behaviour launcher shares: the push with its presence rule and
// the null-safe writes into the new entry's 32-bit parameter words, plus the
// control writes the launchers' rows name (assist marks).
//
// Presence rules: none (always pushes), unless top, unless present (the
// topmost entry of the row, searched from the top down), refresh if present
// (the found entry is handed back for the caller to rewrite), replace top (a
// top of the same row is popped first unless the top is pinned) and clear
// first. A launch pushes under a pinned top unless it asks for the plain
// push. A push onto a full stack lands in the shared scratch entry, whose
// words are written without effect. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct GAME_BALL;

enum BEHAVIOR_PRESENCE : int32_t {
  BEHAVIOR_PRESENCE_NONE = 0,
  BEHAVIOR_PRESENCE_UNLESS_TOP = 1,
  BEHAVIOR_PRESENCE_UNLESS_PRESENT = 2,
  BEHAVIOR_PRESENCE_REFRESH = 3,
  BEHAVIOR_PRESENCE_REPLACE_TOP = 4,
  BEHAVIOR_PRESENCE_CLEAR_FIRST = 5,
};

constexpr float BEHAVIOR_NO_TIME = 3.4028235e38f;   // FLT_MAX in a time word: no end time
constexpr float BEHAVIOR_NOT_SET = -3.4028235e38f;  // -FLT_MAX: not yet set

// The entry the launch gives and whether it was found on the stack (then
// nothing was pushed). A null entry: no actor, row or stack.
struct BEHAVIOR_LAUNCH {
  BEHAVIOR_ENTRY* entry;
  int32_t found;
};
BEHAVIOR_LAUNCH Behavior_Launch(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, int32_t presence, int32_t plain = 0);
// 1 when the entry lies on the actor's stack (a dropped push's scratch
// entry does not).
int32_t Behavior_IsEntryOnStack(const GAME_ACTOR* actor, const BEHAVIOR_ENTRY* entry);

// Writes into an entry's words; nothing for a null entry.
uint32_t* Behavior_EntryWords(BEHAVIOR_ENTRY* entry);
void Behavior_PutWord(BEHAVIOR_ENTRY* entry, int32_t word, int32_t value);
void Behavior_PutFloat(BEHAVIOR_ENTRY* entry, int32_t word, float value);
void Behavior_PutActor(BEHAVIOR_ENTRY* entry, int32_t word, const GAME_ACTOR* actor);
void Behavior_PutBall(BEHAVIOR_ENTRY* entry, int32_t word, const GAME_BALL* ball);
void Behavior_PutPoint(BEHAVIOR_ENTRY* entry, int32_t word, const float point[4]);
void Behavior_PutVector(BEHAVIOR_ENTRY* entry, int32_t word, float x, float y, float z, float w);
void Behavior_PutZeros(BEHAVIOR_ENTRY* entry, int32_t first, int32_t last);

// The gameplay time and the game generator's draws.
float Behavior_LaunchNow();
float Behavior_LaunchRandom();
uint32_t Behavior_LaunchDraw();

// What the launchers ask of the layers above gameplay: the arena's venue
// markers (marker n of the home or away side's eight-marker group, the
// single reference marker) and the notice to the game loader's item. The
// shell fills the table; a null entry answers as a venue without markers
// and a loader without that item.
struct BEHAVIOR_LAUNCH_SERVICES {
  int32_t (*Arena_GetHomeGroupMarker)(int32_t index, float out[4]);
  int32_t (*Arena_GetAwayGroupMarker)(int32_t index, float out[4]);
  int32_t (*Arena_GetReferenceMarker)(float out[4]);
  void (*Loader_NotifyItem)(int32_t item);
};
// The table is copied; null restores the world without those layers.
void Behavior_SetLaunchServices(const BEHAVIOR_LAUNCH_SERVICES* services);
const BEHAVIOR_LAUNCH_SERVICES& Behavior_GetLaunchServices();
// 1 and the marker; 0 without one.
int32_t Behavior_GetTeamGroupMarker(int32_t home, int32_t index, float out[4]);
int32_t Behavior_GetReferenceMarker(float out[4]);
void Behavior_NotifyLoaderItem(int32_t item);
// The game start's reset of the launchers' module records: the inbound
// role slots, the ball-return reference, the run-the-floor flag, the press
// mode and the set spots.
void Behavior_ResetLaunchState();

// The press mode of the behaviour module (2 lets a cut keep live play's
// rule in game state 8); 0 until the press code sets it.
int32_t Behavior_GetPressMode();
void Behavior_SetPressMode(int32_t mode);

// Assist mark n: bit n of the controller's assist word set, then its
// buttons and stick magnitude 0.
void Behavior_SetAssistMark(GAME_ACTOR* actor, int32_t bit);
// The attack direction of the actor's team, +1 without a team record.
int32_t Behavior_GetTeamDirection(const GAME_ACTOR* actor);
// The basket the actor's team attacks, and the planar distance and the
// heading to it.
void Behavior_GetOwnBasket(const GAME_ACTOR* actor, float out[4]);
float Behavior_GetDistanceToOwnBasket(const GAME_ACTOR* actor);
int32_t Behavior_GetAngleToOwnBasket(const GAME_ACTOR* actor);
// The actor's team is the rules' offence (defence).
int32_t Behavior_IsOnOffence(const GAME_ACTOR* actor);
int32_t Behavior_IsOnDefence(const GAME_ACTOR* actor);
// 1 when the actor's attachment list holds a ball.
int32_t Behavior_ActorHoldsBall(const GAME_ACTOR* actor);
