// The flow around the move-drill tracker: arming an attempt on the tracked
// player, the per-frame drill update, the two queries input and rules code
// use to test the player's control against the active step, and the
// practice drill of play type 3 with option 6, a small state machine
// whose states 2 to 9 are entered with a sequence table and row and whose
// exit actions undo what each state set up.
//
// The drill's sequences come from nine tables {rows, count}; they are
// drill content, empty until a drill fills them (Player_SetDrillSequenceTable).
// The rules code's drill (its set-up calls, the state entry operation, the
// flow's advance and end callbacks, its clean-up), the team AI's reset,
// the ball's drill set-up, the end of the multi-actor practice, the
// arena's drill prompt, the rule system's game events, the menu's user
// slot and the soundtrack are not in gameplay yet, or lie above it: they
// are named entries of a services table (tests set it; the shell fills
// what exists). A null entry does nothing; a null query answers 0 (the
// user slot query -1). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/drills/move_drill_tracker.h"

struct GAME_ACTOR;
struct USER_SCRIPTED_STICK;

constexpr int32_t DRILL_SEQUENCE_TABLES = 9;
constexpr int32_t DRILL_ATTEMPT_WORDS = 22;
constexpr int32_t DRILL_PRACTICE_OPTION = 6;
// Game events the exits of states 7, 8 and 9 raise.
constexpr int32_t DRILL_EVENT_LEFT_STATE7 = 250;
constexpr int32_t DRILL_EVENT_LEFT_STATE8 = 252;
constexpr int32_t DRILL_EVENT_LEFT_STATE9 = 254;
// Sequence flag bits of the hand preparation at arming.
constexpr uint32_t DRILL_ARM_MARK_ONCE = 1u << 0;
constexpr uint32_t DRILL_ARM_END_BUSY = 1u << 1;
constexpr uint32_t DRILL_ARM_CLEAR_MOVE_BITS = 1u << 2;
constexpr uint32_t DRILL_ARM_FIRST_HAND = 1u << 5;
constexpr uint32_t DRILL_ARM_SECOND_HAND = 1u << 6;
constexpr uint32_t DRILL_ARM_CLEAR_HANDS = 1u << 7;
constexpr uint32_t DRILL_FREE_ORDER_BIT = 1u << 9;

struct DrillSequenceTable {
  const MoveDrillSequence* const* rows;  // a row may be null
  int32_t count;
};

struct DrillSession {
  int32_t word0;
  int32_t table_index;  // 0..8
  int32_t row;
  const MoveDrillSequence* sequence;
  int32_t state;  // 0 none, 2 after the start, 3..9
  float state_time;  // gameplay time the state was entered
  int32_t state_word_a;
  int32_t state_word_b;  // state 5's exit moves it into previous_state
  int32_t previous_state;
  int32_t attempt[DRILL_ATTEMPT_WORDS];  // first word -1 when an attempt starts
  int32_t last_attempt[DRILL_ATTEMPT_WORDS];
  int32_t free_order_bit;
  int32_t entry_words[2];  // cleared whenever one of the states 3..9 is entered
  int32_t attempt_flag;
};

struct PLAYER_DRILL_SERVICES {
  // The rules code's drill.
  void (*Rules_SetUpDrillPart)(int32_t code);
  void (*Rules_SetUpDrill)(DrillSession* drill);
  int32_t (*Rules_EnterDrillState)(DrillSession* drill, int32_t state, int32_t previous);
  MoveDrillAdvanceFn Rules_OnDrillAdvance;
  MoveDrillEndFn Rules_OnDrillEnd;
  void (*Rules_CleanUpDrill)();
  void (*Rules_DrillCall)(int32_t code);
  // Team AI, ball, multi-actor animations, animation choice.
  void (*TeamAI_ResetPractice)(int32_t flag);
  void (*Ball_SetUpDrill)();
  void (*MultiAnim_EndPractice)();
  void (*Anim_EndBusy)(GAME_ACTOR* actor);
  // Above gameplay.
  void (*Arena_ResetDrillPrompt)();
  void (*ScriptBind_RaiseGameEvent)(int32_t event_id);
  int32_t (*VelkoMenu_GetFirstUserSlot)();  // -1 none
  int32_t (*Audio_GetSlotSong)(int32_t slot);
  void (*Audio_QueueSoundtrackSong)(int32_t song);
};
// The table is copied; null restores the empty world.
void Player_SetDrillServices(const PLAYER_DRILL_SERVICES* services);
const PLAYER_DRILL_SERVICES& Player_GetDrillServices();

// The table's rows; a table outside 0..8 is ignored, a negative count reads 0.
void Player_SetDrillSequenceTable(int32_t table, const MoveDrillSequence* const* rows, int32_t count);
// Row of a table; null when either is out of range.
const MoveDrillSequence* Player_GetDrillSequence(int32_t table, int32_t row);
void Player_ClearDrillSequenceTables();

DrillSession* Player_GetDrillSession();

// Turns a running attempt on the actor off, then arms the sequence (mode 1)
// unless it or its group list is missing; draws the coin flip.
void Player_ArmMoveDrill(GAME_ACTOR* actor, const MoveDrillSequence* sequence, MoveDrillAdvanceFn on_advance,
                         MoveDrillEndFn on_end);
// Per frame, in mode 2 or 3 with an actor.
void Player_UpdateMoveDrill();
// Mode 3 on the actor with an active step; an ended window turns the
// tracker off.
int32_t Player_IsInMoveDrillWindow(const GAME_ACTOR* actor);
// The free-choice attempt drives its player: the input layer takes the
// active step's required control in place of the user's. 1 while the
// tracker runs in mode 3 on this actor.
int32_t Player_IsScriptTarget(const GAME_ACTOR* actor);
// 1 with the active step's sticks and actions (the prompt of
// drill_prompts.h) while the actor is the target; 0 otherwise, and an ended
// window turns the tracker off.
int32_t Player_GetScriptedStick(const GAME_ACTOR* actor, USER_SCRIPTED_STICK* out);
// 1 when the actor's control matches the active step: every required
// action held and nothing else, each stick's magnitude within 0.1 of the
// step's and, when both are pushed past 0.1, its angle within 8011 (the
// prompt's match).
// Fixed order: the given window's step against the control in the result,
// else the active window against the control captured now. Free order: the
// active free-choice step and its group. The result receives the group,
// the required and the current control. 0 for a null actor or sequence or
// without an active step.
int32_t Player_CheckMoveDrillStep(int32_t fixed_order, GAME_ACTOR* actor, const MoveDrillSequence* sequence,
                                  const MoveDrillStepWindow* window, MoveDrillResult* result);
void Player_StartDrillAttempt(DrillSession* drill, GAME_ACTOR* actor, int32_t table, int32_t row, int32_t free_order);

void Player_StartPracticeOption6(DrillSession* drill);
void Player_EndPracticeOption6();
// 0 when refused (table above 8, row out of range or a null row), else the
// state entry operation's result.
int32_t Player_EnterDrillState3(DrillSession* drill, int32_t table, int32_t row);
int32_t Player_EnterDrillState4(DrillSession* drill, int32_t table, int32_t row);
int32_t Player_EnterDrillState7(DrillSession* drill, int32_t table, int32_t row);
int32_t Player_EnterDrillState8(DrillSession* drill, int32_t table, int32_t row);
int32_t Player_EnterDrillState9(DrillSession* drill, int32_t table, int32_t row);
void Player_ExitDrillState(DrillSession* drill, int32_t old_state, int32_t new_state);
