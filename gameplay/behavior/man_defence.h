// The man-to-man guard behaviour a computer defender runs on top of his
// stack while his side defends (BEHAVIOR_GUARD_MAN's update): each frame
// it asks court evaluation for his spot against his man, moves him through
// the guard movement controller, then adjusts single fields of his control
// state by the spot's flags and his man's motion (speed caps, the screen
// fight, the sprint after a beaten man, the face-up stance, the turn to the
// spot while the man stands). Without a spot from court evaluation he
// stands (stick 0). Off defence the entry pops, except in a throw-in under
// the inbound rule. Parameter words: 0 the out distance, 4 the closing-out
// flag, 5 the handler-stuck flag, 6 the turn-to-spot flag, 7 the side sign
// of the spot off the line to the basket.
//
// The camera names no focus actor, so the run-back of the focused defender
// after a dead ball does not happen; the stance offset of an assist lock has
// no style tables, so it moves no spot. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_GUARD_MAN_OUT_DISTANCE = 0;
constexpr int32_t BEHAVIOR_GUARD_MAN_CLOSING = 4;
constexpr int32_t BEHAVIOR_GUARD_MAN_STUCK = 5;
constexpr int32_t BEHAVIOR_GUARD_MAN_TURN = 6;
constexpr int32_t BEHAVIOR_GUARD_MAN_SIDE = 7;

int32_t Behavior_UpdateGuardMan(GAME_ACTOR* defender, void* params);
// The man spot in three steps: the pick-up level at the defence's scheme
// value, the guard context, the guard spot. 0 without a spot.
int32_t Behavior_ComputeManSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The rules' inbound-side test: in play type 4 (or 3 with option 2) or
// under rule bit 17 of word 2, 1 when the inbounding team attacks toward
// the inbound spot's end.
int32_t Behavior_IsInboundSideRule();
