// The animation moments that knock a ball out of a player's hands or keep
// it in play: the slap at another player's ball, the bat of the actor's own
// ball, the strip from a holder fouled while shooting, the save of a ball
// leaving the court, and the knock of the nearest held ball loose. Each
// sets the ball's new velocity and lets the frame step fly it. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_EVENT;
struct ANIM_CLIP;

constexpr float BALL_SLAP_SPEED = 304.8f;       // cm/s
constexpr float BALL_SLAP_SOFT_SPEED = 152.4f;  // a slapper more than 20 heavier
constexpr float BALL_BAT_CAP_0X37 = 914.4f;
constexpr float BALL_BAT_CAP = 1828.8f;

void Ball_SlapAway(GAME_ACTOR* actor);
void Ball_BatAway(GAME_ACTOR* actor);
// The holder of a category-0x38 animation: the defender's foul draw, then
// the ball loose. (A ball taken from its holder in the game-state frame is
// Ball_ReleaseFromHolder into state 7.)
void Ball_StripFromHolder(GAME_ACTOR* holder);
void Ball_SaveFromOutOfBounds(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_KnockNearestBallLoose(GAME_ACTOR* actor);
