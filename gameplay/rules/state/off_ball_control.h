// Three small mechanisms of the rules: the record a launched pass leaves
// (its passer and catcher, the forward passer, the situation bits handed to
// the trackers), the temporary hand-over of a user's control from his ball
// holder to a team-mate (off-ball control, one at a time), and the
// behaviour rows that drive computer players in the practice drills.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr float RULES_PASS_VALUE_NOT_GIVEN = -10.0f;
constexpr float RULES_FORWARD_PASS_MIN_GAP = 304.8f;
constexpr float RULES_PASS_CHANNEL_REACH = 182.88f;
constexpr int32_t RULES_PASS_CHANNEL = 36;
constexpr uint32_t RULES_PASS_FORWARD = 1u << 0;
constexpr uint32_t RULES_PASS_KIND4 = 1u << 1;

struct RULES_PASS_RECORD {
  GAME_ACTOR* passer;
  int32_t passer_flag;  // the passer's state: flag 0x40 clear or 0x20 set
  GAME_ACTOR* catcher;
  GAME_ACTOR* forward_passer;
};
RULES_PASS_RECORD* Rules_GetPassRecord();

// The catch-ready animation test; null: no animation is catch-ready.
struct RULES_PASS_LAUNCH_SERVICES {
  int32_t (*Anim_IsCatchReady)(const GAME_ACTOR* receiver);
};
void Rules_SetPassLaunchServices(const RULES_PASS_LAUNCH_SERVICES* services);
const RULES_PASS_LAUNCH_SERVICES& Rules_GetPassLaunchServices();

// 0 without both players; 1 otherwise.
int32_t Rules_OnPassLaunched(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, float value);

struct RULES_OFF_BALL_CONTROL {
  int32_t active;
  GAME_ACTOR* holder;
  GAME_ACTOR* teammate;
  int32_t user_slot;  // -1 none
};
const RULES_OFF_BALL_CONTROL* Rules_GetOffBallControl();
// 1 while a user's control is handed to a team-mate; the team-mate who
// took it (null while none is handed over).
int32_t Rules_IsControlHandedOver();
GAME_ACTOR* Rules_GetControlTakeoverActor();
void Rules_ResetOffBallControl();
// The holder has a controlling user whose player is not busy, the
// team-mate has none, live play.
int32_t Rules_CanHandOverControl(const GAME_ACTOR* holder, const GAME_ACTOR* teammate);
int32_t Rules_BeginOffBallControl(GAME_ACTOR* holder, GAME_ACTOR* teammate);
int32_t Rules_EndOffBallControl();
// Per frame: ends a swap whose conditions no longer hold.
void Rules_UpdateOffBallControl();

// The drill behaviours' results.
constexpr int32_t RULES_DRILL_ROW_CONTINUE = 0;
constexpr int32_t RULES_DRILL_ROW_DONE = 2;
constexpr int32_t RULES_DRILL_ROW_ARRIVED = 3;
constexpr int32_t RULES_DRILL_KIND_SCREEN_AND_ROLL = 16;
constexpr int32_t RULES_DRILL_KIND_AROUND_THE_WORLD = 17;
constexpr int32_t RULES_DRILL_KIND_SIGN_OUT = 18;
constexpr int32_t RULES_DRILL_SPOTS = 5;
constexpr int32_t RULES_DRILL_SPOT_FULL = 3;

// The drill rows read the current drill record (GameType_GetDrillRecord):
// its first word the kind, words 8..12 the five spot counters; the
// AROUND_THE_WORLD phase is 0 until its pass-out names a receiver.
constexpr float RULES_DRILL_ARRIVE = 15.24f;
constexpr float RULES_DRILL_RETURN_SHIFT = 601.98f;
constexpr float RULES_DRILL_RETURN_ARRIVE = 30.48f;
constexpr float RULES_DRILL_LINE_Z = 1183.0049f;
constexpr int32_t RULES_DRILL_TURN_LIMIT = 10923;
// The move-to-spot and return rows' record.
struct RULES_DRILL_SPOT_PARAMS {
  float point[4];
  float deadline;  // game time
};
// The receive row's record: the receiver and the pass result.
struct RULES_DRILL_RECEIVE_PARAMS {
  BEHAVIOR_ACTOR_REF receiver;
  int32_t pass_result;
};
constexpr int32_t RULES_DRILL_ACTION_CAUGHT = 42;
constexpr int32_t RULES_DRILL_ACTION_MISSED = 43;
constexpr int32_t RULES_DRILL_ACTION_LINED_UP = 1;

// The ball response most rows share, outside the local two-ball variant:
// a ball at rest, rolling or loose (states 0, 2, 7, and 8 with the flag)
// is chased; a shot in flight or over (3, 4) gets the stop-and-face (0, 1,
// face flag). 1 when it acted.
int32_t Rules_DrillBallResponse(GAME_ACTOR* player, int32_t chase_dead_ball, int32_t face_flag);
// Each row: 0 continue, 2 done, 3 arrived. On a stack a done row leaves,
// and a behaviour it pushed runs in its place.
int32_t Rules_UpdateDrillMoveToSpot(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateDrillReturnToSpot(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateDrillReceiveBall(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateDrillLineUp(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateDrillRebound(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateAroundTheWorldDefender(GAME_ACTOR* player, void* record);
// SIGN_OUT's defender: in its phase 0, and not while the drill blocks its
// input, as AROUND_THE_WORLD's, with the closeout (the drill
// contest guard) pushed beneath the pass-out, the move buttons 0x37 cleared
// for a computer or busy player; in the make-up possession (phase 2) a
// holder keeps the ball 2 s.
constexpr int32_t RULES_SIGN_OUT_MAKE_UP_PHASE = 2;
constexpr float RULES_SIGN_OUT_MAKE_UP_HOLD = 2.0f;
constexpr uint32_t RULES_SIGN_OUT_MOVE_BITS = 0x37u;
int32_t Rules_UpdateSignOutDefender(GAME_ACTOR* player, void* record);
// The check-ball wait (the holder shoots near the basket, under state
// flag 0x40, or when a running drill's defender of his is more than a
// quarter turn off his way to the basket), the attack on the basket (record: its deadline in
// RULES_DRILL_SPOT_PARAMS) and the delayed start (record: its start time).
int32_t Rules_UpdateDrillCheckBallWait(GAME_ACTOR* player, void* record);
int32_t Rules_UpdateDrillAttack(GAME_ACTOR* player, void* record);
struct RULES_DRILL_START_PARAMS {
  float start_time;  // game time
};
constexpr float RULES_DRILL_CHECK_SHOT_RANGE = 152.4f;
constexpr int32_t RULES_DRILL_CHECK_GUARD_ANGLE = 0x4000;
constexpr float RULES_DRILL_START_NEAR = 228.6f;
constexpr float RULES_DRILL_ISOLATION_CHANCE = 0.3f;
int32_t Rules_UpdateDrillRandomStart(GAME_ACTOR* player, void* record);
// A course drill's station defender: its station, point, side (+1 faces
// +z, -1 the other way), attacker and mode.
struct RULES_DRILL_STATION_PARAMS {
  float point[4];
  int32_t station;
  int32_t side;
  BEHAVIOR_ACTOR_REF attacker;
  int32_t mode;
};
constexpr float RULES_DRILL_STATION_REACH = 304.8f;
constexpr float RULES_DRILL_STATION_BAND = 152.4f;
int32_t Rules_UpdateDrillCourseStation(GAME_ACTOR* player, void* record);
extern const BEHAVIOR_DESC Rules_DrillMoveToSpot;
extern const BEHAVIOR_DESC Rules_DrillReturnToSpot;
extern const BEHAVIOR_DESC Rules_DrillReceiveBall;
extern const BEHAVIOR_DESC Rules_DrillLineUp;
extern const BEHAVIOR_DESC Rules_DrillRebound;
extern const BEHAVIOR_DESC Rules_AroundTheWorldDefender;
extern const BEHAVIOR_DESC Rules_DrillCheckBallWait;
extern const BEHAVIOR_DESC Rules_DrillAttack;
extern const BEHAVIOR_DESC Rules_DrillRandomStart;
extern const BEHAVIOR_DESC Rules_DrillCourseStation;
extern const BEHAVIOR_DESC Rules_SignOutDefender;
