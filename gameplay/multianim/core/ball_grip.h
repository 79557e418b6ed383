// The two-hand ball grip: while the ball holder plays an animation that
// holds the ball in both hands, both hands are pulled onto the ball's
// surface every frame. One actor at a time, the grip holder, is chosen each
// frame; the contact-hand placement leaves its hands alone. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float MULTIANIM_GRIP_RADIUS = 16.51f;
constexpr float MULTIANIM_GRIP_WEIGHT = 0.5f;

// Clears the holder, then takes the ball holder (an on-court player,
// outside the local variant) whose state flag word has both low bits and
// not 0x100000, whose player is not blending and whose clip turns 0.
void MultiAnim_SelectGripHolder();
// Both reach records of the grip holder toward the ball between its palms.
void MultiAnim_PlaceGripHands();
// Both reach records of the grip holder off, then no grip holder.
void MultiAnim_ResetGripHands();
GAME_ACTOR* MultiAnim_GetGripHolder();
