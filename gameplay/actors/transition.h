// The transition offence: when a team gains the ball in the open court its
// computer-controlled players fill lanes toward the attacked basket (left,
// middle or right lane, or one of two trailing spots) before the offence
// settles into the half court. One static coordinator holds the run; only
// the team on offence uses it at a time. The operations here also move a
// side's possession record into the coordinated early offence (phase 2)
// and the half court (phase 3).
//
// The coordinator runs (run_state 1) from a start until the end test, the
// option timer's hold, a set play or a loose ball in the backcourt ends
// it; it is reset at every start and whenever it ends. A user who holds
// the ball handler's buttons for more than 0.4 s takes over: no outlet
// behaviour is given from then on.
//
// Court units are centimetres; lane tables are written for an attack
// toward +z and multiplied by the team's attack direction. Game times are
// the root timer's seconds, 3.4028235e38 for never. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TEAM_POSSESSION_RECORD;

// Lane kinds.
constexpr int32_t TRANSITION_LANE_TRAIL = 0;  // ball-side trail
constexpr int32_t TRANSITION_LANE_LEFT = 1;
constexpr int32_t TRANSITION_LANE_MIDDLE = 2;
constexpr int32_t TRANSITION_LANE_RIGHT = 3;
constexpr int32_t TRANSITION_LANE_FIRST_TRAILER = 4;
constexpr int32_t TRANSITION_LANE_SECOND_TRAILER = 5;
constexpr int32_t TRANSITION_LANE_KINDS = 6;

// Slot lock / role state. The coordinator writes 0 and 2 (2: the player
// first comes back toward the ball for the outlet); the option lead
// writes 1 plain, 2 the lead, 3 marked.
constexpr int32_t TRANSITION_SLOT_NONE = 0;
constexpr int32_t TRANSITION_SLOT_PLAIN = 1;
constexpr int32_t TRANSITION_SLOT_OUTLET = 2;
constexpr int32_t TRANSITION_SLOT_LEAD = 2;
constexpr int32_t TRANSITION_SLOT_MARKED = 3;

// run_state.
constexpr int32_t TRANSITION_IDLE = 0;
constexpr int32_t TRANSITION_RUNNING = 1;
constexpr int32_t TRANSITION_HOLDING = 2;

constexpr int32_t TRANSITION_NO_BREAK = 7;  // option after a reset

struct TransitionSlot {
  int32_t lock;        // TRANSITION_SLOT_*
  int32_t lane_kind;   // 0..5
  int32_t pass_order;  // 0-based rank of the slot's player by distance to the attacked basket
};
static_assert(sizeof(TransitionSlot) == 12, "slot entries are three words");

struct TransitionCoordinator {
  TransitionSlot slots[6];  // by court slot 1..5; entry 0 is never read
  int32_t run_state;        // TRANSITION_IDLE, _RUNNING, _HOLDING
  int32_t option;           // break code 0..7
  GAME_ACTOR* pass_target;  // team-mate last chosen as pass target
  // Running: the option timer's deadline. Holding: the end of the hold.
  float hold_until;
  float next_option_check;     // game time of the next end test; never after each test
  float pass_target_distance;  // planar distance of pass_target to the attacked basket when chosen
  float button_hold_start;
  int32_t ordered_count;  // break kind: how many leading attackers form the break
  int32_t lane_side;      // 0 after a reset; +1 or -1 once the lane behaviour fixes it
  int32_t option_armed;   // set once the user's player crossed half court; lanes then stay
  int32_t button_held;
  int32_t user_takeover;
};

// Lane tables: the trailing kinds' target spot and the lane kinds' three
// path waypoints (x, z), z positive toward the attacked basket.
struct TRANSITION_WAYPOINT {
  float x;
  float z;
};
struct TRANSITION_LANE {
  float spot[4];                 // {x, y, z, w}: the trailer's target (kinds 4, 5)
  TRANSITION_WAYPOINT path[3];   // the lane run (kinds 0..3)
};
extern const TRANSITION_LANE Actor_TransitionLanes[TRANSITION_LANE_KINDS];

TransitionCoordinator* Actor_GetTransitionCoordinator();
