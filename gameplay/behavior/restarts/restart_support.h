// What the restart, throw-in, tip-off and live-play routines of the
// behaviour modules share: the gameplay time and step, the game
// generator's draws, the attack direction of a side, the referee of an
// index, the control writes they make and planar geometry. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

namespace restart_support {

float Now();
float Step();
int32_t State();  // the current game state
uint32_t Draw();
float Random();   // one draw in [0, 1)
// The side's attack direction: +1 or -1; 0 without a side record.
int32_t RawDirection(const TEAM_GAME_RECORD* team);
// As above, +1 without one.
int32_t Direction(const TEAM_GAME_RECORD* team);
// The referee (kind 3) of that index (1..3) in the referee list; null none.
GAME_ACTOR* Referee(int32_t index);
GAME_ACTOR* FirstReferee();
// (x, 0, z, 1).
void Point(float out[4], float x, float z);
// The actor's planar position (x, 0, z, 1) and the distance and heading
// from it to a point.
void Position(const GAME_ACTOR* actor, float out[4]);
float Distance(const GAME_ACTOR* actor, const float point[4]);
int32_t HeadingTo(const GAME_ACTOR* actor, const float point[4]);
int32_t HeadingBetween(const float from[4], const float to[4]);
// |a - b| as a signed 16-bit difference.
int32_t AngleGap(int32_t a, int32_t b);
int32_t Facing(const GAME_ACTOR* actor);
// Control writes: nothing for an actor without a controller.
void SetStick(GAME_ACTOR* actor, float magnitude);
void SetStickAngle(GAME_ACTOR* actor, int32_t angle);
void SetButtons(GAME_ACTOR* actor, uint32_t bits, int32_t on);
void RequestMove(GAME_ACTOR* actor, int32_t move);
// The assist bits set, then buttons and magnitude 0.
void MarkAssist(GAME_ACTOR* actor, uint32_t bits);
// ANIM_STATE flag word A bits set or cleared.
void SetAnimFlags(GAME_ACTOR* actor, uint32_t bits, int32_t on);
int32_t IsLocked(const GAME_ACTOR* actor);
void Unlock(GAME_ACTOR* actor);
// The current ball's holder (null none or in the local variant 2 mode).
GAME_ACTOR* CurrentHolder();

}  // namespace restart_support
