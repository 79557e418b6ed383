// Three small mechanisms of the rules: the record a launched pass leaves
// (its passer and catcher, the forward passer, the situation bits handed to
// the trackers), the temporary hand-over of a user's control from his ball
// holder to a team-mate (off-ball control, one at a time), and the
// behaviour rows that drive computer players in the practice drills.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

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

// 0 without both players; 1 otherwise.
int32_t Rules_OnPassLaunched(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, float value);

struct RULES_OFF_BALL_CONTROL {
  int32_t active;
  GAME_ACTOR* holder;
  GAME_ACTOR* teammate;
  int32_t user_slot;  // -1 none
};
const RULES_OFF_BALL_CONTROL* Rules_GetOffBallControl();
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

// The drill's kind, phase and per-spot counters as the drill rows read them
// (the first word of the drill record, its phase word and words 8..12);
// the drill code sets it; none is kind 0.
struct RULES_DRILL_ROW_RECORD {
  int32_t kind;
  int32_t phase;
  int32_t spot_counters[RULES_DRILL_SPOTS];
};
void Rules_SetDrillRowRecord(const RULES_DRILL_ROW_RECORD* record);
// The pass-to-player behaviour the row pushes: its target in the first
// parameter word.
extern const BEHAVIOR_DESC Rules_DrillPassToPlayer;
int32_t Rules_UpdateAroundTheWorldDefender(GAME_ACTOR* player, void* record);
