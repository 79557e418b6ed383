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
struct TeamCoachRecord;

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

// What the transition asks of the layers above gameplay. Without a table
// no side is coached: every coaching option word reads 0 (clear).
struct ACTOR_TRANSITION_SERVICES {
  // Side 0 or 1: 1 when that side's second coaching option word is 0.
  int32_t (*is_option_word_clear)(int32_t side);
  // The side's coaching choice on the overlay's clipboard; 0 none.
  int32_t (*side_coaching_choice)(int32_t side);
};
int32_t Actor_GetSideCoachingChoice(int32_t side);
// 1 when the side's second coaching option word is 0 (also without the
// services).
int32_t Actor_IsCoachOptionWordClear(int32_t side);
// The table is copied; null restores the world without coaching.
void Actor_SetTransitionServices(const ACTOR_TRANSITION_SERVICES* services);
const ACTOR_TRANSITION_SERVICES& Actor_GetTransitionServices();

// ------------------------------------------------- coordinator record

// The team's aggressiveness 0..1 (0 without a team): its setting before
// period 4, then by its late-game plan.
float Actor_GetTransitionAggressiveness(const TEAM_GAME_RECORD* team);

// ------------------------------------------------- possession phases

// The phase-change gate: writes the phase only when no drill turns it off
// and no started game type keeps it; leaving phase 2 runs the phase-end
// hook first. phase_time is stamped either way. 1 when written.
int32_t Actor_SetPossessionPhase(TeamCoachRecord* record, int32_t phase);
// Game time of the last phase-end hook.
float Actor_GetPhaseHookStamp();

// ------------------------------------------------- lanes

void Actor_ReassignLane(GAME_ACTOR* player);
void Actor_AssignLanes(TEAM_GAME_RECORD* team);
void Actor_RefreshLanes(TEAM_GAME_RECORD* team);

// ------------------------------------------------- the runners' tests

// 1 for a player of the offence whose court slot runs a lane (left,
// middle or right) and who is among the leading attackers that form the
// break (his slot's order below the break kind); else 0.
int32_t Actor_HasActiveRole(const GAME_ACTOR* actor);
// 1 when the player may run the break now: an on-court player of the
// offence with a court slot, not out of play (actor flag bits 0 and 1, as
// the break classification counts him), whose slot holds no lock (the
// outlet lock brings him back toward the ball first); else 0.
int32_t Actor_MayRunFastBreak(const GAME_ACTOR* player);

// ------------------------------------------------- starts

void Actor_StartTransition(TEAM_GAME_RECORD* team);
void Actor_StartTransitionAfterRebound(GAME_ACTOR* rebounder);
void Actor_StartTransitionAfterSteal(GAME_ACTOR* ball_handler);
// The actor core's update of a defensive rebounder (the rules' rebound
// credit): in live play the other side's early offence ends and his side
// breaks with him as the rebounder.
void Actor_OnDefensiveRebound(GAME_ACTOR* rebounder);
// The holders of the formation spots by spot index (0..5), recorded when
// the spot behaviours are pushed; a catch by the fourth ends the backcourt
// advance, the last two are not advance spots.
constexpr int32_t TRANSITION_SPOT_HOLDERS = 6;
GAME_ACTOR** Actor_GetAdvanceSpotHolders();
int32_t Actor_GetLastCatchIndex();  // 0..3, 4 none of them
void Actor_OnAdvanceCatch(GAME_ACTOR* passer, GAME_ACTOR* catcher);
void Actor_EndBackcourtAdvance(TEAM_GAME_RECORD* team);

// 1 while the coordinator keeps running; 0 once it ended (the half court
// has then been entered with no play).
int32_t Actor_UpdateTransition(TEAM_GAME_RECORD* team);

// ------------------------------------------------- half court

// 0 and nothing changed for a play not valid in the current game state
// (an inbound play outside the throw-in, a set play in it, a row past the
// table, a kind other than 1 and 3).
int32_t Actor_StartHalfCourtPhase(uint32_t play, int32_t value);
void Actor_CheckHalfCourtTimeouts(TeamCoachRecord* record);
void Actor_EndEarlyOffencePhases();
