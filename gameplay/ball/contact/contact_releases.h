// The ball releases of contact, dunk and scripted moments that the player
// event handlers (events 29 to 32 and 102) and the contact callbacks call:
// a ball knocked loose by a contact, the bump and holder-contact starts,
// the drops on contact, the contact and category-0x50 shots and dunk, and
// the tip on a warm-up contact. A knock posts a team event from a pool of
// 30 that the game start empties. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// Knock-loose speeds by kind (cm/s; the vertical one up when positive).
struct BALL_KNOCK_SPEED {
  float horizontal;
  float vertical;
};
extern BALL_KNOCK_SPEED BALL_KNOCK_SPEEDS[3];
constexpr int32_t BALL_TEAM_EVENT_POOL = 30;
constexpr int32_t BALL_KNOCK_TEAM_EVENT = 24;

void Ball_KnockLoose(GAME_ACTOR* holder, GAME_ACTOR* knocker, GAME_BALL* ball, int32_t kind);
GAME_ACTOR* Ball_GetLastKnocker();
// The pending team events posted (0..30); the game start resets it.
int32_t Ball_GetPendingTeamEvents();
void Ball_ResetTeamEventPool();
void Ball_BumpToward(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t with_ball, int32_t refuse);
int32_t Ball_StartHolderContact(GAME_ACTOR* holder, GAME_ACTOR* other, int32_t x);
void Ball_DropLoose(GAME_ACTOR* actor);
void Ball_DropShotOnContact(GAME_ACTOR* actor);
void Ball_ReleaseContactShot(GAME_ACTOR* actor, int32_t is_event_30);
void Ball_ReleaseCategory50ShotKind2(GAME_ACTOR* actor, int32_t is_event_30);
void Ball_ReleaseCategory50Dunk(GAME_ACTOR* actor);
void Ball_KnockLooseByContact(GAME_ACTOR* holder, GAME_ACTOR* knocker, GAME_BALL* ball, uint32_t contact_flags);
// 0 the tip was done, 2 the contact does not count.
int32_t Ball_TipOnContact(GAME_ACTOR* actor, GAME_BALL* ball, const void* contact, int32_t hand, int32_t joint);
