// The ball side of a ball gather: the gatherer's update (hands, root and
// the move he chains the caught ball into), his taking the ball his gather
// state tracks at the animation's catch event (21), or, when the animation
// ends with that ball still free, at its finish; then the pending or
// requested move follows. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr float BALL_CATCH_CONTACT_EXPIRY = 10.0f;  // s the hand contact mark lasts
constexpr float BALL_CATCH_CHAIN_DELAY = 0.1f;      // s after the pickup, at least two frames
constexpr float BALL_CATCH_BOUNDS_MARGIN = -15.24f;  // cm: the feet may stand this far out
constexpr float BALL_CATCH_NUDGE_SPEED = 152.4f;     // cm/s back toward the court
constexpr uint32_t BALL_CATCH_AI_BOUNDS_BIT = 0x2u;   // the AI word's out-of-bounds bit

// Moves the actor by the offset (x, z in cm) in the floor plane.
void Ball_NudgeActor(GAME_ACTOR* actor, const float offset[2]);

// The gatherer's update (the gather state, category 0x22): the hand mark
// expires after 10 s; the hands reach for the ball and the root slides onto
// the planned contact. As the ball's holder: a requested move is kept as
// the pending one (53 too); in live play under the rule of word 0 bit 1 a
// holder marked out of bounds whose feet stand beyond the lines by more
// than the margin is moved back by the excess (at most 152.4 cm/s); until
// the catch is chained, the pending move applies, else, once 0.1 s (two
// frames at least) have passed since the pickup, the catch is chained and
// the team AI's follow-up tried. Not holding: a pass on its way to another
// receiver ends the gather (back to free movement). Always 0.
int32_t Ball_UpdateCatchB(GAME_ACTOR* actor);
// Event 21 of the gather state (category 0x22): the tracked ball, when
// nobody holds it and nobody has held it since the gather began, is
// caught by the actor (Ball_CatchByActor).
void Anim_Event21Category22(GAME_ACTOR* actor);
// The gatherer's finish: a tracked ball still free is taken as at event
// 21; the team AI is told (players); a holder of the current ball in live
// play whose pending move applies stops there; otherwise the pending pair
// is cleared and the requested move follows.
void Ball_FinishCatchB(GAME_ACTOR* actor, const ANIM_CLIP* ended);
