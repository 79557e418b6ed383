// The per-frame animation pass over the on-court players. A fixed prelude
// of ball-contest and team updates (which may start catches, chases and
// interceptions) runs first; then every on-court player is stepped once,
// from the ball holder (or the list head) along the on-court list and
// round to the head: foot flags and contacts, the shot-queue hand-over,
// the per-actor step, and the timers and flags that the AI and the rules
// read. The gameplay step runs it before the all-actor pass (actor_pass.h).
//
// A shot move requested while the shot-queue window is open (events 47 to
// 46 of the playing clip) is held as the queued move and requested again
// through the controller in the first frame in which the window is closed
// and the state is unlocked; a queued 18 is never requested again.
// Both passes report their steps to the pass trace (actor_pass.h).
// Main thread only, deterministic.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;
struct GAME_BALL;

// The pass release that the pass code arms: once the game time is past the
// release time + 0.25 s (- 0.25 s when early), a ball still in flight to the
// recorded receiver is let loose.
struct PendingPassRelease {
  int32_t armed;
  float release_time;
  int32_t early;
  GAME_BALL* ball;
  GAME_ACTOR* receiver;
};
PendingPassRelease* Anim_GetPendingPassRelease();

constexpr float ANIM_PASS_RELEASE_DELAY = 0.25f;
constexpr float ANIM_STANDING_SPEED = 45.72f;        // cm/s
constexpr float ANIM_STANDING_CLIP_SPEED = 91.44f;   // cm/s, a standing clip while locked
constexpr float ANIM_EXPOSED_ZONE_HALF_LENGTH = 1341.12f;
constexpr float ANIM_EXPOSED_ZONE_HALF_WIDTH = 670.56f;
constexpr float ANIM_DECAY_COUNTER_HOLD = 3.0f;      // seconds
constexpr uint32_t ANIM_AI_EXPOSED_HANDLER = 1u << 9;  // of the collision body's flag word: not pushed

// The prelude, then each on-court player once.
void Anim_StepPlayers();
// The presentation's reduced frame: the on-court pass, then the all-actor pass.
void Anim_StepAllForPresentation();
// The first player of the walk: the current ball's holder when it is an
// on-court player (outside the local variant 2), else the list head.
GAME_ACTOR* Anim_GetFirstSteppedPlayer();
// A requested move 17 or 19-41 becomes the queued move with its argument;
// 18 turns a queued 17 or 20-41 into 19 and gives it 18's argument; other
// moves are ignored.
void Anim_QueueShotMove(GAME_ACTOR* actor, const ACTOR_CONTROLLER* controller);

