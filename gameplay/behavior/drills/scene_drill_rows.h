// The behaviours that tutorial drills push on their players as hooks, and
// the scripted movements of arena actors in scenes: the timed pass of a
// drill, the holder's start and timed wait, the steer to a point, the
// pass-on of a ball, the guard band, the walk to the drill table's spot,
// the rebound spot, the walk along an
// arena path, the scene slot that waits for the slot builder and the gather
// of a group, with the scene slot set-up of a whole team, the two scene
// starts and the gather's start.
//
// The drill hooks run only for the actor who matters (the current ball
// holder) and stay (0) for every other. Arena paths come through the court
// queries (court_queries.h); the scene slots are the multi-actor code's
// and the gather groups are the multi-actor code's
// (gameplay/multianim/scenes/scene_tables.h), which builds none yet, so no actor
// gets a slot and no group gathers. Draws come from the
// game generator. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

extern const BEHAVIOR_DESC BEHAVIOR_DRILL_PASS_TIMER;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_HANDLER_START;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_HANDLER_WAIT;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_GO_TO_TABLE_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_REBOUND_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_STEER_TO_POINT;
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_BALL_PASS_ON;
extern const BEHAVIOR_DESC BEHAVIOR_FOLLOW_PATH;
extern const BEHAVIOR_DESC BEHAVIOR_SCENE_SLOT;
extern const BEHAVIOR_DESC BEHAVIOR_GROUP_GATHER;

constexpr int32_t BEHAVIOR_SCENE_SLOTS = 12;
// The drill kind that may hold a timed pass back.
constexpr int32_t BEHAVIOR_DRILL_HOLD_BACK_KIND = 7;

// ------------------------------------------------- parameter views

struct BEHAVIOR_PASS_TIMER_PARAMS {  // DRILL_PASS_TIMER
  int32_t words0[8];
  float pass_time;       // word 8: the next pass (above 0)
  float hold_back_time;  // word 9: drill kind 7 holds the pass back until then
  int32_t words10[2];
  int32_t needs_ball;    // word 12: without the ball the hook ends
  BEHAVIOR_ACTOR_REF target;  // word 13: else the drill partner
};
struct BEHAVIOR_HANDLER_WAIT_PARAMS {  // DRILL_HANDLER_WAIT
  int32_t words0[8];
  float next_time;  // word 8
};
struct BEHAVIOR_REBOUND_SPOT_PARAMS {  // DRILL_REBOUND_SPOT
  int32_t word0;
  int32_t go_under;  // word 1: with the ball held by another, go under the basket
};
// The handler start drives from within 304.8 cm of the basket.
constexpr float BEHAVIOR_DRILL_DRIVE_REACH = 304.8f;
constexpr uint32_t BEHAVIOR_DRILL_START_FLAG = 0x40u;  // in ANIM_STATE flag word A: start the action
// The table spot's walk, and its run round a spot the actor has passed.
constexpr float BEHAVIOR_TABLE_SPOT_SPEED = 0.635f;
constexpr float BEHAVIOR_TABLE_SPOT_PASSED = 91.44f;
constexpr float BEHAVIOR_TABLE_SPOT_SHIFT = 152.4f;
// The rebound spot: the reach (the wider one from a band percent of 31),
// the start range and the points it goes to.
constexpr float BEHAVIOR_REBOUND_REACH = 548.64f;
constexpr float BEHAVIOR_REBOUND_WIDE_REACH = 670.56f;
constexpr int32_t BEHAVIOR_REBOUND_WIDE_PERCENT = 31;
constexpr float BEHAVIOR_REBOUND_START = 518.16f;
constexpr float BEHAVIOR_REBOUND_SPOT_DISTANCE = 640.08f;
constexpr float BEHAVIOR_REBOUND_LINE_Z = 1091.565f;
constexpr float BEHAVIOR_REBOUND_UNDER_Z = 426.72f;

struct BEHAVIOR_STEER_POINT_PARAMS {  // STEER_TO_POINT
  int32_t words0[4];
  float point[4];  // words 4-7
};
struct BEHAVIOR_PASS_ON_PARAMS {  // DRILL_BALL_PASS_ON
  int32_t word0;
  BEHAVIOR_ACTOR_REF receiver;  // word 1
  uint32_t passed_mask;         // word 2: bit n, ball n passed on once
};
struct BEHAVIOR_FOLLOW_PATH_PARAMS {  // FOLLOW_PATH
  int32_t index;   // word 0: the path point, counting down
  int32_t sprint;  // word 1: sprint until inside the court
  int32_t words2[21];
  int32_t last;    // word 23
};
struct BEHAVIOR_SCENE_SLOT_PARAMS {  // SCENE_SLOT
  int32_t slot[24];  // words 0-23: the default slot block; word 23 the done word
  int32_t b, c, d;   // words 24-26: the scene's arguments
};
struct BEHAVIOR_GATHER_PARAMS {  // GROUP_GATHER
  float point[4];
  int32_t words4[2];
  int32_t point_flag;  // word 6
  int32_t word7;       // -1
  int32_t member;      // word 8
  int32_t value;       // word 9
  int32_t word10;
  int32_t word11;      // 2
};
static_assert(offsetof(BEHAVIOR_GATHER_PARAMS, member) == 32 && offsetof(BEHAVIOR_GATHER_PARAMS, word11) == 44,
              "gather words 8 and 11");
static_assert(offsetof(BEHAVIOR_PASS_TIMER_PARAMS, pass_time) == 32 &&
                  offsetof(BEHAVIOR_PASS_TIMER_PARAMS, target) == 52,
              "pass timer words 8 and 13");
static_assert(offsetof(BEHAVIOR_FOLLOW_PATH_PARAMS, last) == 92, "follow path word 23");
static_assert(offsetof(BEHAVIOR_SCENE_SLOT_PARAMS, b) == 96, "scene slot word 24");

// ------------------------------------------------- updates

int32_t Behavior_UpdateDrillPassTimer(GAME_ACTOR* actor, void* params);
// The holder: unless the post-up or the drive is on his stack, the
// handler's action with flag 0x40 or beyond 304.8 cm of the basket, else the
// drive.
int32_t Behavior_UpdateDrillHandlerStart(GAME_ACTOR* actor, void* params);
// The holder, each time word 8 passes: unless he stands, the handler's
// action and the ball-holding row; the next time 1 to 2.5 s ahead.
int32_t Behavior_UpdateDrillHandlerWait(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillGoToTableSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillReboundSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSteerToPoint(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateDrillBallPassOn(GAME_ACTOR* actor, void* params);
// 3 when the path has no point of the index, or once the index counts
// below 0.
int32_t Behavior_UpdateFollowPath(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSceneSlot(GAME_ACTOR* actor, void* params);
// Ends (1) for a member holding a ball or in category 0x11 or 0x44, and when
// the group is spread wider than 80 two seconds after its start; waits
// while a member is locked; steers to the member's point; the member whose
// turn it is starts the group action once the spread is at most 50 (two
// members) or 60, and ends.
int32_t Behavior_UpdateGroupGather(GAME_ACTOR* actor, void* params);

// ------------------------------------------------- pushes and starts

// The pass timer with its first pass time; target null: the drill partner.
BEHAVIOR_ENTRY* Behavior_PushDrillPassTimer(GAME_ACTOR* actor, GAME_ACTOR* target, float first_pass);
BEHAVIOR_ENTRY* Behavior_PushDrillHandlerWait(GAME_ACTOR* actor, float first_time);
BEHAVIOR_ENTRY* Behavior_PushFollowPath(GAME_ACTOR* actor, int32_t last_index, int32_t sprint);
// Puts every actor of the team's side into his slot of a scene: the
// builder's slots start their actors; every further bench actor of the
// side without a slot has his stack cleared (unless keep) and waits in a
// scene slot with the arguments b, c and d.
void Behavior_SetUpSceneSlots(int32_t mode, TEAM_GAME_RECORD* team, int32_t b, int32_t c, int32_t keep, int32_t d);
// The scene reset, then both teams' slots with (1, team, 0, 1, 1, 0), or
// (0, team, 1, 1, 1, 0) for the alternative start.
void Behavior_StartSceneForBothTeams();
void Behavior_StartSceneForBothTeamsAlt();
// Unless the actor's gather group runs already or its start test fails: the
// group is marked running (its start time now) and every member gets the
// gather with his point; in live play the play ends (Rules_EndTeamPlayState).
void Behavior_StartGroupGather(GAME_ACTOR* actor, int32_t value);
