// The stoppage behaviours: the wander of an actor placed beside the court
// (BEHAVIOR_OFF_COURT_WANDER) with the placement that puts him there, and
// the timed hold of a dead ball (BEHAVIOR_HOLD_BALL_TIMED) and the meeting
// of two actors that ends in their paired state (BEHAVIOR_PAIRED_MEETING). Inside the court less its margin he walks out to the side at
// full stick; outside he stands, counting his idle timer of 2 to 5 s down.
// The animation layer has no idle action for him to play when it runs out,
// so it only draws the next one. Parameter word 0 is the timer. Draws come
// from the game generator. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_OFF_COURT_WANDER;
constexpr uint32_t BEHAVIOR_OFF_COURT_CONTROL_FLAG = 0x800u;

int32_t Behavior_UpdateOffCourtWander(GAME_ACTOR* actor, void* params);
// Nothing when the wander is on the actor's stack. Otherwise his controller
// flag 0x800 is set, his buttons, stick and animation flag words cleared;
// with the place flag he is put at x = +-(121.92 + 640.08 u), z = d x
// (853.44 + 421.005 u) (draws: u, the sign, u), turned toward (0, 0, d x
// 489.585) and back in his default animation. Then his stack is cleared
// and the wander pushed.
void Actor_PlaceOffCourt(GAME_ACTOR* actor, int32_t place);

// The timed hold of a dead ball before the toss (BEHAVIOR_HOLD_BALL_TIMED's
// update): only in game state 7 while the ball is not tossed (state 6),
// else it pops. The stick is 0 every frame. While the actor holds a ball
// and his hold names a target, the first such frame sets the release time
// 3 s ahead (word 0, word 1 the started mark) and sets the release up; once
// that time has passed he releases the ball toward the target.
extern const BEHAVIOR_DESC BEHAVIOR_HOLD_BALL_TIMED;
int32_t Behavior_UpdateHoldBallTimed(GAME_ACTOR* actor, void* params);
constexpr float BEHAVIOR_HOLD_BALL_TIME = 3.0f;

// The walk of an actor to a meeting during a stoppage
// (BEHAVIOR_PAIRED_MEETING's update). Words: 0 the phase, 1 a countdown
// (s), 2 the started mark, 3 the paired state's animation, 4-7 the meeting
// point. Phase 0 counts word 1 down; at 0 he looks at the meeting (gaze
// mode 3) and phase 1 walks him at 0.7 to 152.4 cm short of the point in
// x, phase 2 at 0.5 onto it (tolerance 15.24 both); phase 3 starts the
// paired state once he is free (no move lock), once. Any user's confirm
// (game action 0 down) skips to phase 3. It pops only without an actor.
extern const BEHAVIOR_DESC BEHAVIOR_PAIRED_MEETING;
int32_t Behavior_UpdatePairedMeeting(GAME_ACTOR* actor, void* params);
constexpr int32_t BEHAVIOR_MEETING_PHASE = 0;
constexpr int32_t BEHAVIOR_MEETING_COUNTDOWN = 1;
constexpr int32_t BEHAVIOR_MEETING_STARTED = 2;
constexpr int32_t BEHAVIOR_MEETING_STATE = 3;
constexpr int32_t BEHAVIOR_MEETING_POINT = 4;

// The referee's wait with the ball at a throw-in (BEHAVIOR_INBOUND_WAIT's
// update): only in game state 14 (or while the throw-in hook is pending)
// with a thrower-in named, else it pops. His watch button and stick are
// cleared and his stack stands (bit 0). With the ball held outside the
// local variant and no hold (the hold global outside state 0x11, a team's
// hold word, the thrower-in holding it), he walks to his throw-in spot
// (word 1 the arrived mark) and any other holder hands the ball to him;
// once he stands there with it, play is not held and the thrower-in is free
// and ready, word 0 counts the wait: below 30 s he waits while any player
// still has a run value; then he hands the ball to the thrower-in and the
// pending throw-in hook is cleared. A ball in flight or passed only sends
// him to his spot; any other ball is chased by the player nearest to where
// it will be 2.5 s ahead.
extern const BEHAVIOR_DESC BEHAVIOR_INBOUND_WAIT;
int32_t Behavior_UpdateInboundWait(GAME_ACTOR* referee, void* params);
constexpr float BEHAVIOR_INBOUND_LONGEST_WAIT = 30.0f;

// The ball's delivery to the throw-in after a made basket
// (BEHAVIOR_REFEREE_BALL_DELIVERY's update): only in game state 8. Words
// 0-3 the inbound spot, 4 the facing, 5 the hand-over made, 6 the next
// teleport time, 7 the handing mark. Until he hands, once the teleport time
// has passed the play transition starts and he is moved onto the spot (his
// move spring reset, a player marked moved) with the next teleport 30 s
// ahead; he walks there at the speed of his motion class around the
// sideline players, and arriving starts the handing. Handing, more than
// 182.88 cm off the spot ends it; else he watches (button 0x20) along the
// facing. With the ball in the throw-in's phase 2 he raises game event 196
// and hands it to the thrower-in; without it the holder hands it to him,
// until his own hand-over is made.
extern const BEHAVIOR_DESC BEHAVIOR_REFEREE_BALL_DELIVERY;
int32_t Behavior_UpdateRefereeBallDelivery(GAME_ACTOR* actor, void* params);
