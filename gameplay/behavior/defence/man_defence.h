// The man-to-man guard behaviour a computer defender runs on top of his
// stack while his side defends (BEHAVIOR_GUARD_MAN's update): each frame
// it asks court evaluation for his spot against his man, moves him through
// the guard movement controller, then adjusts single fields of his control
// state by the spot's flags and his man's motion (speed caps, the screen
// fight, the sprint after a beaten man, the face-up stance, the turn to the
// spot while the man stands). Without a spot from court evaluation he
// stands (stick 0). Each frame he also decides on and times his jump at
// an opponent's shot (Behavior_ContestShot). Off defence the entry pops,
// except in a throw-in under the inbound rule. Parameter words: 0 the out
// distance, 4 the closing-out flag, 5 the handler-stuck flag, 6 the
// turn-to-spot flag, 7 the side sign of the spot off the line to the
// basket, 8 and 9 the jump at a shot: its start time and the pending jump
// (shot_contest.h).
//
// Outside live play, while nobody holds the ball, the defender the camera
// focuses whose heading record carries bit 4 runs back toward his
// assignment (button 0x20, magnitude 1.0) instead of guarding; without a
// camera there is no focus actor. The stance offset of an assist lock has
// no style tables, so it moves no spot. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/defence/defence_word_types.h"

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

int32_t Behavior_UpdateGuardMan(GAME_ACTOR* defender, void* params);
// The man spot in three steps: the pick-up level at the defence's scheme
// value, the guard context, the guard spot. 0 without a spot.
int32_t Behavior_ComputeManSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The step-out beside a screen (BEHAVIOR_STEP_OUT's update): only in live
// play; it holds the defender still for its first 0.25 s, then steps him
// 91.44 cm off the line to the screen partner (away from the target's own
// defender) or, with the slot's side choice, to his man spot against the
// target (the step follows him, so it never arrives; a standing target
// stops it); it ends once finished, once his side has the ball or nobody
// holds it, or when the target is neither the ball handler nor the slot's
// man. The partner is the helping partner of the marking routines. Words:
// 0-3 the target's point at the push, 4 the out distance, 6 the target, 7
// the with-reset flag, 8 finished, 9 the start time, 10 started.
int32_t Behavior_UpdateStepOut(GAME_ACTOR* defender, void* params);
constexpr float BEHAVIOR_STEP_OUT_DELAY = 0.25f;
constexpr float BEHAVIOR_STEP_OUT_DISTANCE = 91.44f;

// The short guard of a ball handler's way (BEHAVIOR_SHORT_GUARD's update):
// until its end time, and from its start time on only while the second
// actor still stands in the target's way (the ball check), the defender
// guards the double-team spot at the spread (word 7) while the target holds
// the ball, else the help-and-deny spot with the deny bit, tight. It ends
// then, and at once in a double team. Words: 0 the out distance, 1 the
// target, 2 the second actor, 5 the end time, 6 the start time, 7 the
// spread. Without a spot the defender stands.
int32_t Behavior_UpdateShortGuard(GAME_ACTOR* defender, void* params);

// The rules' inbound-side test: in play type 4 (or 3 with option 2) or
// under rule bit 17 of word 2, 1 when the inbounding team attacks toward
// the inbound spot's end.
int32_t Behavior_IsInboundSideRule();
