/*
 * Runs timed control drills on one player. Player_StartDrillAttempt looks a sequence up in the
 * registered tables, arms the shared tracker and then picks the order: fixed order judges the
 * player against the active step, free order hands the step's control out to drive the player. The
 * frame update, the window queries and the step check all work on that tracker and measure time
 * from its step_start. A DrillSession holds the practice state beside it; a state change runs the
 * old state's exit before the new state's entry, and leaving state 3 or 4 also stops the tracker.
 */
#include "gameplay/players/drills/drill_flow.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/drills/drill_prompts.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"

namespace drill_flow_local {

PLAYER_DRILL_SERVICES services{};
// Holds only pointers to the callers' rows, so a registered array must stay alive until its table
// is replaced or cleared.
DrillSequenceTable tables[DRILL_SEQUENCE_TABLES] = {};
DrillSession session{};

// A stick matches as the drill prompt shows it: the magnitude within 0.1
// and, when both sticks are pushed past 0.1, the angle within 8011.
constexpr float kStickMagnitudeSlack = 0.1f;
// StickMatches wraps angles at 16 bits, so a full turn is 65536 units and this slack is about 44
// degrees to either side.
constexpr int32_t kStickAngleSlack = 8011;

// The one clock for step_start, the step windows and state_time; a time taken from another clock
// could not be compared with them.
float Now() { return GameTimer_GetRootSeconds(); }

// Drops the attempt without going through Finish. The callbacks and step times stay in the
// tracker, so the mode has to be tested before they are used.
void TrackerOff(MoveDrillTracker* t) {
  t->mode = MOVE_DRILL_MODE_OFF;
  t->sequence = nullptr;
  t->actor = nullptr;
}

// An armed tracker does not count as running: it has no step_start of its own yet.
bool Running(const MoveDrillTracker* t) {
  return t->mode == MOVE_DRILL_MODE_FIXED || t->mode == MOVE_DRILL_MODE_FREE;
}

void Finish(MoveDrillResult* result, int32_t success) { Player_FinishDrillAttempt(result, success); }

// The hand the sequence wants the ball in before the first step.
void PrepareHand(GAME_ACTOR* actor, uint32_t flags) {
  // The three preparations exclude each other and the lowest flag bit wins. The first two work on
  // the actor and run even without an animation state; the hand choice below needs one.
  ANIM_STATE* s = actor->anim_state;
  if (flags & DRILL_ARM_MARK_ONCE)
    Anim_MarkOnce(actor);
  else if (flags & DRILL_ARM_END_BUSY) {
    if (services.Anim_EndBusy) services.Anim_EndBusy(actor);
  } else if ((flags & DRILL_ARM_CLEAR_MOVE_BITS) && s)
    s->flag_word1 &= ~ANIM_MOVE_BITS;
  if (!s) return;
  if (flags & DRILL_ARM_FIRST_HAND)
    Anim_SetFirstHand(s);
  else if (flags & DRILL_ARM_SECOND_HAND)
    Anim_SetSecondHand(s);
  else if (flags & DRILL_ARM_CLEAR_HANDS)
    s->flag_word1 &= ~(ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT);
}

// The step of the index; null past the list's first null entry.
const MoveDrillStep* StepAt(const MoveDrillSequence* sequence, int32_t index) {
  // The list ends at a null entry and carries no count, so it is walked from the front. With steps
  // {A, B, null}, index 3 stops at entry 2 and the memory behind the list is never read.
  if (!sequence->steps || index < 0) return nullptr;
  for (int32_t i = 0; i < index; ++i)
    if (!sequence->steps[i]) return nullptr;
  return sequence->steps[index];
}

bool StickMatches(float current_magnitude, int32_t current_angle, float required_magnitude, int32_t required_angle,
                  bool magnitude_only) {
  // A magnitude difference of exactly the slack still passes, while an angle difference of exactly
  // kStickAngleSlack fails.
  if (std::fabs(current_magnitude - required_magnitude) > kStickMagnitudeSlack) return false;
  // A stick near its centre has no meaningful direction, so its angle is ignored when either
  // magnitude is within the slack.
  if (magnitude_only || current_magnitude <= kStickMagnitudeSlack || required_magnitude <= kStickMagnitudeSlack)
    return true;
  // The cast to 16 bits takes the short way round the circle: current 65000 against required 500
  // gives 64500, which wraps to -1036 and matches, where the plain difference would fail.
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(current_angle - required_angle));
  return std::abs(d) < kStickAngleSlack;
}

// The step check: both sticks match, every required action is held and
// none besides.
int32_t StepMatches(const MoveDrillSequence* sequence, const MoveDrillStepWindow& window, MoveDrillResult* result) {
  // Both snapshots in the result must be filled before the call; the step itself is read only for
  // its two magnitude-only bits. Without a step the angles are compared as well.
  bool magnitude_only1 = false, magnitude_only2 = false;
  if (const MoveDrillStep* step = StepAt(sequence, window.step_index)) {
    magnitude_only1 = (step->stick1_word & MOVE_DRILL_STEP_MAGNITUDE_ONLY) != 0;
    magnitude_only2 = (step->stick2_word & MOVE_DRILL_STEP_MAGNITUDE_ONLY) != 0;
  }
  const ControlSnapshot& c = result->current;
  const ControlSnapshot& r = result->required;
  if (!StickMatches(c.stick1_magnitude, c.stick1_angle, r.stick1_magnitude, r.stick1_angle, magnitude_only1) ||
      !StickMatches(c.stick2_magnitude, c.stick2_angle, r.stick2_magnitude, r.stick2_angle, magnitude_only2))
    return 0;
  int32_t all = 0;
  const float missing = Player_CompareSnapshotActions(&c, &r, &all);
  return missing <= 0.0f && all ? 1 : 0;
}

// The required control of the window's step.
void StepSnapshot(GAME_ACTOR* actor, const MoveDrillSequence* sequence, const MoveDrillStepWindow& window,
                  ControlSnapshot* out) {
  *out = ControlSnapshot{};
  // An index without a step leaves the cleared snapshot: sticks centred and no actions.
  if (const MoveDrillStep* step = StepAt(sequence, window.step_index)) Player_BuildDrillStepSnapshot(actor, step, out);
}

// The sequence is looked up first, so a refused request leaves the session untouched and the old
// state's exit does not run. The exit runs while drill->state still names the old state, and the
// entry operation comes last, when state and state_time are already new. Without that operation
// the result is 0 although the state has changed, so 0 alone does not prove a refusal.
int32_t EnterState(DrillSession* drill, int32_t state, int32_t table, int32_t row) {
  if (!drill || !Player_GetDrillSequence(table, row)) return 0;
  drill->table_index = table;
  drill->entry_words[0] = drill->entry_words[1] = 0;
  drill->row = row;
  Player_ExitDrillState(drill, drill->state, state);
  const int32_t previous = drill->state;
  drill->previous_state = previous;
  drill->state_time = Now();
  drill->state = state;
  return services.Rules_EnterDrillState ? services.Rules_EnterDrillState(drill, state, previous) : 0;
}

// Transition without a sequence (the start and the end).
void Transition(DrillSession* drill, int32_t state) {
  // Table, row and entry words keep the values of the last sequence state, since no row belongs to
  // this change.
  Player_ExitDrillState(drill, drill->state, state);
  const int32_t previous = drill->state;
  drill->previous_state = previous;
  drill->state_time = Now();
  drill->state = state;
  if (services.Rules_EnterDrillState) services.Rules_EnterDrillState(drill, state, previous);
}

}  // namespace drill_flow_local

namespace DFL = drill_flow_local;

void Player_SetDrillServices(const PLAYER_DRILL_SERVICES* services) {
  DFL::services = services ? *services : PLAYER_DRILL_SERVICES{};
}
const PLAYER_DRILL_SERVICES& Player_GetDrillServices() { return DFL::services; }

void Player_SetDrillSequenceTable(int32_t table, const MoveDrillSequence* const* rows, int32_t count) {
  if (table < 0 || table >= DRILL_SEQUENCE_TABLES) return;
  // Null rows force the count to 0, which lets Player_GetDrillSequence test the count alone before
  // it reads a row.
  DFL::tables[table] = {rows, rows && count > 0 ? count : 0};
}

const MoveDrillSequence* Player_GetDrillSequence(int32_t table, int32_t row) {
  if (table < 0 || table >= DRILL_SEQUENCE_TABLES || row < 0) return nullptr;
  const DrillSequenceTable& t = DFL::tables[table];
  return row < t.count ? t.rows[row] : nullptr;
}

void Player_ClearDrillSequenceTables() {
  // A sequence already fetched stays in the session and the tracker; clearing the tables does not
  // stop a running attempt.
  for (DrillSequenceTable& t : DFL::tables) t = DrillSequenceTable{};
}

DrillSession* Player_GetDrillSession() { return &DFL::session; }

// ------------------------------------------------- tracker flow

void Player_ArmMoveDrill(GAME_ACTOR* actor, const MoveDrillSequence* sequence, MoveDrillAdvanceFn on_advance,
                         MoveDrillEndFn on_end) {
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  // Comes before the sequence test, so arming with a missing sequence still stops this actor's
  // attempt. An attempt running on another actor survives a refused arming but is overwritten by
  // an accepted one.
  if (DFL::Running(t) && t->actor == actor) DFL::TrackerOff(t);
  if (!sequence || !sequence->groups) return;
  *t = MoveDrillTracker{};
  t->actor = actor;
  t->sequence = sequence;
  t->on_advance = on_advance;
  t->on_end = on_end;
  t->mode = MOVE_DRILL_MODE_ARMED;
  t->ball_latch = t->ball_latch_set = 0;
  t->last_action_kind = -1;
  t->latched_action_a = t->latched_action_b = 0;
  // Each accepted arming draws from the shared game generator, so adding or removing an arming
  // shifts the numbers later callers get.
  t->coin_flip = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) < 0.5f ? 1 : 0;
  t->captured_facing = actor ? Anim_GetActorFacing(actor) : 0;
  t->facing_captured = 0;
  t->handed_over = 0;
  t->step_point[0] = t->step_point[1] = t->step_point[2] = 0.0f;
  t->step_point[3] = 1.0f;
  t->step_facing = 0;
  // No step has been reached yet; StepAt answers null for a negative index.
  t->step_index = -1;
  t->step_words[0] = t->step_words[1] = 0;
  // The hand is prepared only for a player who has the ball at this moment; one who gets it later
  // keeps the hand state he has.
  if (actor && Rules_ActorHasBall(actor)) DFL::PrepareHand(actor, sequence->flags);
}

void Player_UpdateMoveDrill() {
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  if (!DFL::Running(t) || !t->actor) return;
  // Without a sequence there is nothing to judge, so the tracker is turned off and no result is
  // reported.
  if (!t->sequence) {
    DFL::TrackerOff(t);
    return;
  }
  MoveDrillResult result{};
  GAME_ACTOR* actor = t->actor;
  const MoveDrillSequence* sequence = t->sequence;
  const float now = DFL::Now();
  MoveDrillStepWindow window{};
  if (t->mode == MOVE_DRILL_MODE_FIXED) {
    // Set before the first test so that each failure below reports the group it happened in.
    result.group_index = t->group_index;
    if (!Player_CanContinueDrill(sequence, actor)) {
      DFL::Finish(&result, 0);
      return;
    }
    int32_t last = 0;
    const MoveDrillGroup* group = Player_GetDrillGroup(sequence, t->group_index, &last);
    if (!group) {
      DFL::Finish(&result, 0);
      return;
    }
    if (!Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FIXED, &window, now, actor, sequence, t->step_start,
                                   t->group_index, &result.required)) {
      // Of the failures found directly in this function, only the missed window gets a code here;
      // the two above leave it at zero.
      result.failure_code = MOVE_DRILL_FAIL_MISSED_WINDOW;
      DFL::Finish(&result, 0);
      return;
    }
    const int32_t r =
        Player_EvaluateDrillGroup(actor, sequence, group, &result.required, last, &result, window.step_index);
    // Both outcomes keep the attempt alive for the next frame. Of the rest, only
    // MOVE_DRILL_LAST_PASSED ends it as a success.
    if (r == MOVE_DRILL_PENDING || r == MOVE_DRILL_ADVANCED) return;
    DFL::Finish(&result, r == MOVE_DRILL_LAST_PASSED ? 1 : 0);
    return;
  }
  if (!Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &window, now, actor, sequence, t->step_start, -1,
                                 &result.required)) {
    // In free order the end of the windows is the only way this function finishes the attempt, and
    // it counts as no success.
    DFL::Finish(&result, 0);
    return;
  }
  const int32_t g = Player_FindDrillGroupAt();
  // The callback fires only when the group changes, not each frame. The new index is stored first,
  // so a callback that reads the tracker sees the group it is told about.
  if (g >= 0 && g != t->group_index) {
    t->group_index = g;
    result.group_index = g;
    if (t->on_advance) t->on_advance(g, &result);
  }
}

int32_t Player_IsInMoveDrillWindow(const GAME_ACTOR* actor) {
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  if (t->mode != MOVE_DRILL_MODE_FREE || !actor || t->actor != actor) return 0;
  MoveDrillStepWindow window{};
  if (Player_FindDrillStepAt(MOVE_DRILL_MODE_FREE, -1, actor, t->sequence, t->step_start, DFL::Now(), &window))
    return 1;
  // This query changes state: the attempt is dropped without Finish, and a Player_UpdateMoveDrill
  // that follows finds nothing running and returns at once.
  DFL::TrackerOff(t);
  return 0;
}

int32_t Player_IsScriptTarget(const GAME_ACTOR* actor) {
  const MoveDrillTracker* t = Player_GetMoveDrillTracker();
  // Fixed order answers 0, as there the user's own control is what gets judged.
  return actor && t->mode == MOVE_DRILL_MODE_FREE && t->actor == actor ? 1 : 0;
}

int32_t Player_GetScriptedStick(const GAME_ACTOR* actor, USER_SCRIPTED_STICK* out) {
  // On a result of 0 the output is left unwritten, so the caller must not read it.
  if (!out || !Player_IsScriptTarget(actor)) return 0;
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  MoveDrillStepWindow window{};
  ControlSnapshot required{};
  if (!Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &window, DFL::Now(), t->actor, t->sequence, t->step_start, -1,
                                 &required)) {
    DFL::TrackerOff(t);
    return 0;
  }
  *out = USER_SCRIPTED_STICK{{required.stick1_magnitude, required.stick2_magnitude},
                             {required.stick1_angle, required.stick2_angle},
                             required.action_count,
                             {required.actions[0], required.actions[1], required.actions[2]}};
  return 1;
}

int32_t Player_CheckMoveDrillStep(int32_t fixed_order, GAME_ACTOR* actor, const MoveDrillSequence* sequence,
                                  const MoveDrillStepWindow* window, MoveDrillResult* result) {
  if (!actor || !sequence || !result) return 0;
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  const float now = DFL::Now();
  MoveDrillStepWindow found{};
  // The order comes from the argument and not from the tracker's mode, but step_start and the
  // fixed group are the tracker's. The caller's sequence should therefore be the one being
  // tracked.
  if (fixed_order) {
    result->group_index = t->group_index;
    if (window) {
      // With a given window the caller must have filled result->current; only the required side is
      // built here. An index without a step is refused, since its empty snapshot would match a
      // player who does nothing.
      if (!DFL::StepAt(sequence, window->step_index)) return 0;
      DFL::StepSnapshot(actor, sequence, *window, &result->required);
      return DFL::StepMatches(sequence, *window, result);
    }
    if (!Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FIXED, &found, now, actor, sequence, t->step_start,
                                   t->group_index, &result->required))
      return 0;
    Player_CaptureControlSnapshot(actor, &result->current);
    return DFL::StepMatches(sequence, found, result);
  }
  // Free order ignores the window argument and looks the active step up itself. The group is
  // written only after a step is found, whereas fixed order writes it before any test.
  if (!Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &found, now, actor, sequence, t->step_start, -1,
                                 &result->required))
    return 0;
  result->group_index = Player_FindDrillGroupAt();
  Player_CaptureControlSnapshot(actor, &result->current);
  return DFL::StepMatches(sequence, found, result);
}

void Player_StartDrillAttempt(DrillSession* drill, GAME_ACTOR* actor, int32_t table, int32_t row,
                              int32_t free_order) {
  if (!drill || !actor) return;
  // The finished attempt's words move to last_attempt before they are cleared; the -1 must be set
  // after this loop or it would be wiped.
  for (int32_t i = 0; i < DRILL_ATTEMPT_WORDS; ++i) {
    drill->last_attempt[i] = drill->attempt[i];
    drill->attempt[i] = 0;
  }
  drill->attempt[0] = -1;
  // An unknown row gives null here. The words have been moved by then, and Player_ArmMoveDrill
  // refuses the sequence below.
  drill->sequence = Player_GetDrillSequence(table, row);
  drill->free_order_bit = drill->sequence && (drill->sequence->flags & DRILL_FREE_ORDER_BIT) ? 1 : 0;
  drill->attempt_flag = 0;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    // Clears the control left from before the attempt. The change callback runs while move_arg and
    // the stick still hold their old values.
    c->requested_move = 0;
    if (c->on_move_changed) c->on_move_changed(c, 0);
    c->move_arg = 0;
    c->stick_angle = 0;
    c->stick_magnitude = 0.0f;
  }
  if (DFL::services.Arena_ResetDrillPrompt) DFL::services.Arena_ResetDrillPrompt();
  Player_ArmMoveDrill(actor, drill->sequence, DFL::services.Rules_OnDrillAdvance, DFL::services.Rules_OnDrillEnd);
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  // Arming may have been refused. If this actor's earlier attempt was running it is off by now,
  // and nothing is started.
  if (t->mode != MOVE_DRILL_MODE_ARMED) return;
  // The argument alone picks the mode; the sequence's own free-order flag is only recorded in
  // free_order_bit.
  t->mode = free_order ? MOVE_DRILL_MODE_FREE : MOVE_DRILL_MODE_FIXED;
  t->step_start = DFL::Now();
  t->group_index = 0;
  t->deviation_time = 0.0f;
}

// ------------------------------------------------- practice option 6

void Player_StartPracticeOption6(DrillSession* drill) {
  if (!drill) return;
  if (DFL::services.Rules_SetUpDrillPart)
    for (int32_t code : {4, 1, 4, 2, 8}) DFL::services.Rules_SetUpDrillPart(code);
  if (DFL::services.Rules_SetUpDrill) DFL::services.Rules_SetUpDrill(drill);
  MultiAnim_StartPractice(DRILL_PRACTICE_OPTION);
  if (DFL::services.Ball_SetUpDrill) DFL::services.Ball_SetUpDrill();
  // Comes last, so the entry operation for state 2 finds the rules, the multi-actor practice and
  // the ball set up. The exit of whatever state the session was in also runs only now.
  DFL::Transition(drill, 2);
}

void Player_EndPracticeOption6() {
  DrillSession* drill = &DFL::session;
  // Works on the shared session and leaves its state before the clean-up: ending from state 7, for
  // example, raises event 250 while the multi-actor practice is still in place.
  DFL::Transition(drill, 0);
  if (DFL::services.MultiAnim_EndPractice) DFL::services.MultiAnim_EndPractice();
  if (DFL::services.Rules_CleanUpDrill) DFL::services.Rules_CleanUpDrill();
  // Without a user slot, or with either audio entry null, the soundtrack is left alone.
  const int32_t slot = DFL::services.VelkoMenu_GetFirstUserSlot ? DFL::services.VelkoMenu_GetFirstUserSlot() : -1;
  if (slot >= 0 && DFL::services.Audio_QueueSoundtrackSong && DFL::services.Audio_GetSlotSong)
    DFL::services.Audio_QueueSoundtrackSong(DFL::services.Audio_GetSlotSong(slot));
}

// The five entries differ only in the state number, which decides what the entry operation is told
// and which exit actions run later.
int32_t Player_EnterDrillState3(DrillSession* drill, int32_t table, int32_t row) {
  return DFL::EnterState(drill, 3, table, row);
}
int32_t Player_EnterDrillState4(DrillSession* drill, int32_t table, int32_t row) {
  return DFL::EnterState(drill, 4, table, row);
}
int32_t Player_EnterDrillState7(DrillSession* drill, int32_t table, int32_t row) {
  return DFL::EnterState(drill, 7, table, row);
}
int32_t Player_EnterDrillState8(DrillSession* drill, int32_t table, int32_t row) {
  return DFL::EnterState(drill, 8, table, row);
}
int32_t Player_EnterDrillState9(DrillSession* drill, int32_t table, int32_t row) {
  return DFL::EnterState(drill, 9, table, row);
}

// Runs the exit actions only and leaves drill->state as it is, so a direct call followed by a
// transition would run them twice. The new state has no influence; states such as 0 and 2 have no
// exit action.
void Player_ExitDrillState(DrillSession* drill, int32_t old_state, int32_t) {
  if (!drill) return;
  switch (old_state) {
    case 3:
    case 4: {
      // Stops the tracker whichever actor it follows and without reporting a result.
      DFL::TrackerOff(Player_GetMoveDrillTracker());
      const TeamCoachRecord* home = Player_GetTeamCoachRecord(0);
      // The practice reset is skipped only when the home record exists and has its lowest flag bit
      // set; a missing record still resets.
      if (old_state == 4 && !(home && (home->flags & 1u)) && DFL::services.TeamAI_ResetPractice)
        DFL::services.TeamAI_ResetPractice(0);
      break;
    }
    case 5:
      drill->previous_state = drill->state_word_b;
      drill->state_word_b = 0;
      drill->state_word_a = 0;
      break;
    case 6:
      if (DFL::services.Rules_DrillCall) DFL::services.Rules_DrillCall(3);
      break;
    case 7:
    case 8:
    case 9:
      // Cleared before the event is raised, so code reacting to it already sees 0. Leaving state
      // 8, for example, raises 252.
      drill->state_word_a = 0;
      if (DFL::services.ScriptBind_RaiseGameEvent)
        DFL::services.ScriptBind_RaiseGameEvent(old_state == 7   ? DRILL_EVENT_LEFT_STATE7
                                                : old_state == 8 ? DRILL_EVENT_LEFT_STATE8
                                                                 : DRILL_EVENT_LEFT_STATE9);
      break;
    default:
      break;
  }
}
