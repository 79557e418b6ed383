// What a computer ball handler runs once he must do one thing: the action
// and finishing-action behaviours that hold the stick on a heading by
// situation kind and request the chosen move until the animation takes it
// (the first looking for a pass or a hand-off meanwhile), the hand-off
// behaviour, the plan of a new holder who carries the scripted behaviour
// and the quick pass to the nearest open team-mate. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/actions/open_side_search.h"
#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct HANDLER_TURN_ROW {
  int32_t move;
  int32_t heading_offset;
  float magnitude;
  uint32_t end_flag;  // the dribble entry's kind class bit that ends the turn
};
constexpr int32_t HANDLER_TURN_ROW_COUNT = 3;
extern const HANDLER_TURN_ROW HANDLER_TURN_ROWS[HANDLER_TURN_ROW_COUNT];
extern const BALL_SEARCH_RECORD HANDLER_OPEN_SIDE_SEARCH;

extern const BEHAVIOR_DESC BEHAVIOR_HANDLER_ACTION;
extern const BEHAVIOR_DESC BEHAVIOR_FINISH_ACTION;
extern const BEHAVIOR_DESC BEHAVIOR_HAND_OFF;
// The two fast-break rows. The side runs a fast break while its team-AI
// record kind is 3; its leader is the side's player who runs the lead row
// (no fast-break record names one yet); the lead row's words are its
// dribble-attack record. The lane row's lane point is its
// words 4-7; on arrival it ends (no lane table names a next lane).
struct BEHAVIOR_FAST_BREAK_LANE_PARAMS {
  int32_t w0_3[4];
  float lane[4];  // 4-7
};
extern const BEHAVIOR_DESC BEHAVIOR_FAST_BREAK_LEAD;
extern const BEHAVIOR_DESC BEHAVIOR_FAST_BREAK_LANE;
int32_t Behavior_UpdateFastBreakLead(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFastBreakLane(GAME_ACTOR* actor, void* params);
GAME_ACTOR* Behavior_GetFastBreakLeader(const GAME_ACTOR* actor);
// 1 when the player's own planar distance to his lane point is the largest
// of his side's players (squared; the earlier in the side's order wins a
// tie); else 0. A player's lane point is the point of his lane row while
// his side runs a fast break; without one it is his own position.
int32_t Behavior_IsFarthestFromLane(const GAME_ACTOR* player);
// 1 when the lane ends: the runner no more than 304.8 into his attacking
// direction with a computer leader level with him or behind.
int32_t Behavior_CheckLaneTrailer(GAME_ACTOR* runner, GAME_ACTOR* leader);

// The one-frame decision of a new ball holder: a hand-off to a team-mate
// running at him (0.4 chance, then the pass-allowed chance by rating 34 and
// an even draw of one or two hand-offs), else the option choice, else the
// play's end.
extern const BEHAVIOR_DESC BEHAVIOR_HANDLE_BALL;
int32_t Behavior_UpdateHandleBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHandlerAction(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFinishAction(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHandOff(GAME_ACTOR* actor, void* params);

struct BEHAVIOR_HAND_OFF_PARAMS {
  int32_t count;     // 0: hand-offs so far
  int32_t wanted;    // 1
  int32_t pass_allowed;  // 2
  float give_up;     // 3
  int32_t in_hand_off;  // 4: set while the hand-off animation runs
};
// Pushes the hand-off (the stack's hand-off time stamped now); null when
// the push fails.
BEHAVIOR_ENTRY* Behavior_PushHandOff(GAME_ACTOR* actor, int32_t pass_allowed, int32_t wanted, float give_up);
// The time of the actor's last hand-off push; a large negative value
// before the first.
float Behavior_GetHandOffTime(const GAME_ACTOR* actor);

// A handler holding in one of the synchronised ball animations (categories
// 10, 22, 23, 38, 39, 48) whose state id does not have high byte 0x30.
int32_t Behavior_IsInHoldingState(const GAME_ACTOR* actor);
// e = clamp((rating 15 / 99 - 0.45) x 2, 0, 1), moved by the post edge
// over his matched defender through {(0, 0), (5, 0.6), (20, 0.95)}.
float Behavior_GetPostUpChance(const GAME_ACTOR* holder);
void Behavior_ChooseScriptedHolderPlan(GAME_ACTOR* holder);
// Non-zero when a pass behaviour is on the player's stack afterwards.
int32_t Behavior_PassToNearestMate(GAME_ACTOR* player);
