// The move-drill tracker: one static record that follows one user-driven
// player through one move sequence at a time. A sequence is a list of
// timed steps (a stick requirement and up to three held actions each)
// grouped into groups that also set conditions on the player's animation
// state, on the ball and on what the player did. The drill update asks
// which step the elapsed time falls in, evaluates the current group with
// Player_EvaluateDrillGroup and advances, completes or fails the attempt;
// Player_FinishDrillAttempt then restarts it or switches the tracker off.
//
// Mode 0 off, 1 armed (waiting), 2 fixed order (groups in sequence), 3
// free choice (any group). The game start clears the record whole
// (Player_ClearMoveDrillTracker). Several words (the last action kind, the
// two latches, the failure latches, the shared interaction code and
// play-state word) are written by other modules; only their use is fixed
// here. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// A step: word 0 and word 1 are the direction words of stick 1 and 2 and
// carry the step's flag bits; then up to three game-action ids.
struct MoveDrillStep {
  uint32_t stick1_word;  // bit 4 stick 1 by magnitude only; bit 19/20 hold time from move window 1/2
  uint32_t stick2_word;  // bit 4 stick 2 by magnitude only; bit 22 lead time from the current animation
  int32_t action_count;  // at most 3 are read
  int32_t actions[3];    // game-action ids
  float lead_time;
  float hold_time;
};
static_assert(sizeof(MoveDrillStep) == 32, "a step is eight words");

// firstStep..lastStep are inclusive indices into the sequence's steps.
struct MoveDrillGroup {
  int32_t first_step;
  int32_t last_step;
  uint32_t conditions;  // MOVE_DRILL_BIT_* below
  int32_t value_a;      // a state category, action kind, side or mask, by the conditions
  int32_t value_b;
};
static_assert(sizeof(MoveDrillGroup) == 20, "a group is five words");

// Constant drill data; both lists end with a null entry.
struct MoveDrillSequence {
  const MoveDrillStep* const* steps;
  const MoveDrillGroup* const* groups;
  uint32_t flags;  // preconditions (bits 0-2, 5-7, 15); bit 3/4 restart after a success/failure; bit 14 stop on holding the ball
};

constexpr uint32_t MOVE_DRILL_RESTART_ON_SUCCESS = 1u << 3;
constexpr uint32_t MOVE_DRILL_RESTART_ON_FAILURE = 1u << 4;
constexpr uint32_t MOVE_DRILL_STOP_ON_BALL = 1u << 14;
constexpr uint32_t MOVE_DRILL_STEP_MAGNITUDE_ONLY = 1u << 4;
constexpr uint32_t MOVE_DRILL_STEP_HOLD_WINDOW1 = 1u << 19;
constexpr uint32_t MOVE_DRILL_STEP_HOLD_WINDOW2 = 1u << 20;
constexpr uint32_t MOVE_DRILL_STEP_LEAD_FROM_STATE = 1u << 22;

// Stick 1 and 2 as magnitude and 16-bit angle, then the held action bits.
struct ControlSnapshot {
  float stick1_magnitude;
  int32_t stick1_angle;
  float stick2_magnitude;
  int32_t stick2_angle;
  int32_t action_count;  // 0..3
  int32_t actions[3];    // action bit numbers
};
static_assert(sizeof(ControlSnapshot) == 32, "a snapshot is eight words");

struct MoveDrillResult {
  int32_t group_index;   // in and out
  int32_t failure_code;  // MOVE_DRILL_FAIL_*
  ControlSnapshot required;
  ControlSnapshot current;
};
static_assert(sizeof(MoveDrillResult) == 72, "the result record");

// The required snapshot with its stick angles relative to the user's input
// base angle, then whether each stick and each required action matches.
struct DrillPromptMatch {
  ControlSnapshot required;
  int32_t stick1_match;
  int32_t stick2_match;
  int32_t action_match[3];
};
static_assert(sizeof(DrillPromptMatch) == 52, "the prompt match");

// A row of the prompt table: the inputs that show one prompt.
struct DrillPromptRow {
  int32_t count;
  const int32_t* inputs;
};

// The active step of a time, as Player_FindDrillStepAt gives it.
struct MoveDrillStepWindow {
  int32_t step_index;
  float earlier_total;  // lead plus hold time of the steps before, from the base
  float lead_end;       // absolute: base + earlier total + the step's lead time
  int32_t in_lead;      // 1 while the time is within the step's lead time
  int32_t last_step;    // 1 when no step follows in the list
};

using MoveDrillAdvanceFn = void (*)(int32_t group_index, MoveDrillResult* result);
// May change *restart; its result is Player_FinishDrillAttempt's.
using MoveDrillEndFn = int32_t (*)(int32_t success, int32_t* restart, MoveDrillResult* result);

struct MoveDrillTracker {
  GAME_ACTOR* actor;                  // null when off
  const MoveDrillSequence* sequence;  // null when off
  MoveDrillAdvanceFn on_advance;
  MoveDrillEndFn on_end;
  float step_start;  // gameplay time the attempt or the current group started
  int32_t mode;      // MOVE_DRILL_MODE_*
  int32_t group_index;
  float deviation_time;  // seconds of stick deviation in the current group
  int32_t ball_latch;    // fixed by the first step query that needs it
  int32_t ball_latch_set;
  int32_t last_action_kind;  // -1 none
  int32_t latched_action_a;  // set by Player_LatchDrillEvent
  int32_t latched_action_b;
  int32_t coin_flip;  // 0 or 1, drawn at arming
  int32_t captured_facing;
  int32_t facing_captured;
  int32_t handed_over;  // 1 once tracking moved to another player
  int32_t window_words[3];  // the drill update's step-window check
  uint32_t achieved_bits;
  uint32_t latched_fail_bits;  // bit 30 fails the group with code 19
  float step_point[4];  // the tracked player's position when the current step became active
  int32_t step_facing;
  int32_t step_index;  // the step step_point and step_facing were taken for; -1 none
  int32_t step_words[2];
};

constexpr int32_t MOVE_DRILL_MODE_OFF = 0;
constexpr int32_t MOVE_DRILL_MODE_ARMED = 1;
constexpr int32_t MOVE_DRILL_MODE_FIXED = 2;
constexpr int32_t MOVE_DRILL_MODE_FREE = 3;

// Group condition bits.
constexpr uint32_t MOVE_DRILL_BIT_ACTIONS_HELD = 1u << 0;
constexpr uint32_t MOVE_DRILL_BIT_ACTIONS_MISSING = 1u << 1;
constexpr uint32_t MOVE_DRILL_BIT_STEADY = 1u << 2;
constexpr uint32_t MOVE_DRILL_BIT_DEVIATION = 1u << 3;
constexpr uint32_t MOVE_DRILL_BIT_KIND = 1u << 4;
constexpr uint32_t MOVE_DRILL_BIT_WRONG_KIND = 1u << 5;
constexpr uint32_t MOVE_DRILL_BIT_MASK = 1u << 6;
constexpr uint32_t MOVE_DRILL_BIT_WRONG_MASK = 1u << 7;
constexpr uint32_t MOVE_DRILL_BIT_SELECTOR = 1u << 8;
constexpr uint32_t MOVE_DRILL_BIT_WRONG_SELECTOR = 1u << 9;
constexpr uint32_t MOVE_DRILL_BIT_FORGIVE_KIND = 1u << 10;
constexpr uint32_t MOVE_DRILL_BIT_INTERACTION = 1u << 11;
constexpr uint32_t MOVE_DRILL_BIT_WRONG_INTERACTION = 1u << 12;
constexpr uint32_t MOVE_DRILL_BIT_FAR = 1u << 13;
constexpr uint32_t MOVE_DRILL_BIT_TOO_CLOSE = 1u << 14;
constexpr uint32_t MOVE_DRILL_BIT_FLAG20_SET = 1u << 15;
constexpr uint32_t MOVE_DRILL_BIT_FLAG20_CLEAR = 1u << 16;
constexpr uint32_t MOVE_DRILL_BIT_HANDED_OVER = 1u << 17;
constexpr uint32_t MOVE_DRILL_BIT_CATEGORY = 1u << 18;
constexpr uint32_t MOVE_DRILL_BIT_CONTACT = 1u << 19;
constexpr uint32_t MOVE_DRILL_BIT_BALL = 1u << 20;
constexpr uint32_t MOVE_DRILL_BIT_LOCOMOTION_DONE = 1u << 21;
constexpr uint32_t MOVE_DRILL_BIT_NO_BUTTONS = 1u << 22;
constexpr uint32_t MOVE_DRILL_BIT_BUTTON_40 = 1u << 23;
constexpr uint32_t MOVE_DRILL_BIT_TEAM_PLAY = 1u << 24;
constexpr uint32_t MOVE_DRILL_BIT_BUTTON_80 = 1u << 25;
constexpr uint32_t MOVE_DRILL_BIT_PLAY_STATE = 1u << 26;
constexpr uint32_t MOVE_DRILL_BIT_REQUESTED_MOVE = 1u << 27;
constexpr uint32_t MOVE_DRILL_BIT_LATCHED = 1u << 28;
// The bits a group must have achieved to be complete.
constexpr uint32_t MOVE_DRILL_ACHIEVABLE_BITS = 0x381e2955u;

// Failure codes; they choose the drill's feedback text.
constexpr int32_t MOVE_DRILL_FAIL_WRONG_ACTION = 0;
constexpr int32_t MOVE_DRILL_FAIL_ACTIONS_MISSING = 1;
constexpr int32_t MOVE_DRILL_FAIL_DEVIATION = 2;
constexpr int32_t MOVE_DRILL_FAIL_WRONG_KIND = 3;
constexpr int32_t MOVE_DRILL_FAIL_WRONG_MASK = 4;
constexpr int32_t MOVE_DRILL_FAIL_WRONG_SELECTOR = 5;
constexpr int32_t MOVE_DRILL_FAIL_TOO_CLOSE = 6;
constexpr int32_t MOVE_DRILL_FAIL_WRONG_INTERACTION = 9;
constexpr int32_t MOVE_DRILL_FAIL_WRONG_STATE = 10;
constexpr int32_t MOVE_DRILL_FAIL_FLAG_SET = 11;
constexpr int32_t MOVE_DRILL_FAIL_FLAG_CLEAR = 12;
constexpr int32_t MOVE_DRILL_FAIL_NO_BALL = 13;
constexpr int32_t MOVE_DRILL_FAIL_INCOMPLETE_MOVE = 17;
constexpr int32_t MOVE_DRILL_FAIL_MISSING_SUPPORT = 18;
constexpr int32_t MOVE_DRILL_FAIL_LATCHED = 19;
constexpr int32_t MOVE_DRILL_FAIL_MISSED_WINDOW = 20;  // used by the drill update

// Group evaluation results.
constexpr int32_t MOVE_DRILL_PENDING = 0;
constexpr int32_t MOVE_DRILL_ADVANCED = 1;
constexpr int32_t MOVE_DRILL_LAST_PASSED = 2;
constexpr int32_t MOVE_DRILL_FAILED = 3;

MoveDrillTracker* Player_GetMoveDrillTracker();
// Clears the whole record (mode 0, off) and the shared words below.
void Player_ClearMoveDrillTracker();

// The words other modules produce for the group conditions; 0 until set.
void Player_SetDrillInteractionCode(int32_t code);
int32_t Player_GetDrillInteractionCode();
void Player_SetDrillPlayState(int32_t word);
int32_t Player_GetDrillPlayState();

// Sequence data.
const MoveDrillGroup* Player_GetDrillGroup(const MoveDrillSequence* sequence, int32_t index, int32_t* last);
float Player_GetDrillStepLeadTime(const MoveDrillStep* step, const GAME_ACTOR* actor);
float Player_GetDrillStepHoldTime(const MoveDrillStep* step, const GAME_ACTOR* actor);
float Player_SumDrillGroupTime(const MoveDrillGroup* group, const GAME_ACTOR* actor,
                               const MoveDrillSequence* sequence);

// Step timing: the active step of current - base; 1 found, 0 none.
int32_t Player_FindDrillStepAt(int32_t mode, int32_t group_index, const GAME_ACTOR* actor,
                               const MoveDrillSequence* sequence, float base_time, float current_time,
                               MoveDrillStepWindow* window);
// The group of the tracker's current time, or -1.
int32_t Player_FindDrillGroupAt();

// Control snapshots.
float Player_GetDrillControlDeviation(const ControlSnapshot* current, const ControlSnapshot* required,
                                      int32_t magnitude_only1, int32_t magnitude_only2);
void Player_CaptureControlSnapshot(const GAME_ACTOR* actor, ControlSnapshot* out);
// 0 every required action held, 1 none (or an extra one held: *all_required 0).
float Player_CompareSnapshotActions(const ControlSnapshot* current, const ControlSnapshot* required,
                                    int32_t* all_required);

// MOVE_DRILL_PENDING, _ADVANCED, _LAST_PASSED or _FAILED (code in the result);
// pending for a null actor, group, snapshot or result.
int32_t Player_EvaluateDrillGroup(GAME_ACTOR* actor, const MoveDrillSequence* sequence, const MoveDrillGroup* group,
                                  const ControlSnapshot* required, int32_t last_group, MoveDrillResult* result,
                                  int32_t active_step);
int32_t Player_TestDrillPreconditions(const GAME_ACTOR* actor, uint32_t mask);
int32_t Player_CanContinueDrill(const MoveDrillSequence* sequence, const GAME_ACTOR* actor);
// Restarts the attempt or switches the tracker off; the end callback's result.
int32_t Player_FinishDrillAttempt(MoveDrillResult* result, int32_t success);

// Queries for other modules.
int32_t Player_IsDrillActive();
int32_t Player_IsDrillSequenceActor(const GAME_ACTOR* actor);
int32_t Player_IsDrillFreeFormActor(const GAME_ACTOR* actor);
int32_t Player_LatchDrillEvent(int32_t flag, const GAME_ACTOR* actor, int32_t event_type);
void Player_HandOverDrillActor(GAME_ACTOR* a, GAME_ACTOR* b);

// Moves the stick part of the output from `from` toward `to` over the
// duration from the start time; the actions are not written.
void Player_BlendSnapshotSticks(const ControlSnapshot* from, const ControlSnapshot* to, ControlSnapshot* output,
                                float duration, float start_time);
// Counts of required actions; nothing for an actor without a user.
int32_t Player_BuildDrillPromptMatch(const DrillPromptRow* table, int32_t row, const GAME_ACTOR* actor,
                                     const ControlSnapshot* current, const ControlSnapshot* required,
                                     DrillPromptMatch* output);
int32_t Player_BuildDrillPromptAllMatched(DrillPromptMatch* output, const ControlSnapshot* required);
