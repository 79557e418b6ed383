/*
 * Times a drill's steps and judges the user's play against them, with all progress held in one
 * shared tracker record. Player_FindDrillStepAt turns elapsed time into a step, and
 * Player_EvaluateDrillGroup samples the controls, collects achieved bits over repeated calls and
 * reports pending, failed, advanced or last passed. Player_FinishDrillAttempt then restarts the
 * attempt or switches the drill off. Event latches, hand-overs, the interaction code and the play
 * state are stored between evaluations and read by the next one.
 */
#include "gameplay/players/drills/move_drill_tracker.h"

#include <algorithm>
#include <cmath>

#include "engine/input/user_input.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_windows.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "league/game_mode/settings/game_settings.h"

namespace move_drill_tracker_local {

// Player_GetMoveDrillTracker hands out a writable pointer to this record, so the prompt code also
// changes it.
MoveDrillTracker tracker{};
// A code of 0 means nothing to judge yet: it never counts as a wrong interaction.
int32_t interaction_code = 0;
int32_t play_state = 0;

constexpr uint32_t kLocomotionStateId = 0x01000000u;
constexpr float kFarDistance = 304.8f;
constexpr float kCloseDistance = 152.4f;
// Any one of these bits holds off the too-close and incomplete-move failures.
constexpr uint32_t kLocomotionFreeFlags = 0x01u | 0x08u | 0x10u | 0x40u;
constexpr float kDefaultLeadTime = 2.0f;
constexpr float kDefaultHoldTime1 = 0.2f;
constexpr float kDefaultHoldTime2 = 0.3f;
constexpr float kStickDeadZone = 0.1f;
// Maps a quarter turn of angular error to a deviation of 1.0, so 8192 units count as 0.5.
constexpr float kQuarterTurnScale = 1.0f / 16384.0f;
// About 44 degrees either way; the comparison is strict.
constexpr int32_t kPromptAngleTolerance = 8011;
// A move word exactly equal to one of these is rejected even when it shares bits with the wanted
// mask. For example, 0x7f fails a wanted mask of 0x1.
constexpr uint32_t kNoMoveMasks[] = {0x7fu, 0x78u, 0xf80u, 0x1f000u};

// Precondition bits of a sequence tested on the actor's flag word A: every
// bit of all_set set, every bit of all_clear clear, and one of any_set set
// when any_set is not 0. `never` bits cannot pass.
struct PRECONDITION_ROW {
  uint32_t mask_bit;
  uint32_t all_set;
  uint32_t all_clear;
  uint32_t any_set;
  int32_t never;
};
// Rows whose mask bit is absent are skipped, and all the others must pass. For example, mask 0x2
// needs flag 0x40 set and flag 0x20 clear.
constexpr PRECONDITION_ROW kPreconditions[] = {
    {0x8000u, 0, 0, 0, 1},
    {0x1u, 0, 0x200000u, 0, 0},
    {0x2u, 0x40u, 0x20u, 0, 0},
    {0x4u, 0, 0x20u | 0x200000u, 0, 0},
    {0x20u, 0x400000u, 0, 0, 0},
    {0x40u, 0x800000u, 0, 0, 0},
    {0x80u, 0, 0, 0x800000u | 0x400000u, 0},
};

// A null actor gives -1, which matches none of the categories tested here.
int32_t Category(const GAME_ACTOR* actor) { return actor ? Anim_GetStateCategory(actor) : -1; }
const ANIM_STATE* State(const GAME_ACTOR* actor) { return actor ? actor->anim_state : nullptr; }
// Tests one exact state id, which is a separate question from category 0x01. The evaluation uses
// both.
bool IsLocomotionState(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = State(actor);
  return s && s->desc && s->desc->id == kLocomotionStateId;
}
bool IsMoveCategory(int32_t c) { return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27; }
bool LocomotionFlagsFree(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = State(actor);
  return s && (s->locomotion_mode_flags & kLocomotionFreeFlags) != 0;
}
const ACTOR_CONTROLLER* Controller(const GAME_ACTOR* actor) { return actor ? actor->controller : nullptr; }
int32_t UserSlot(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = Controller(actor);
  return c ? c->user_slot : -1;
}
// Wraps to -32768..32767, so a difference of two angles becomes the short way round: 59000 turns
// into -6536.
int32_t Angle16(int32_t a) { return static_cast<int16_t>(a); }

// Called once an action has been judged, so that the same action can't also count for a later
// evaluation. A kind of -1 means none.
void ResetActionLatches() {
  tracker.last_action_kind = -1;
  tracker.latched_action_a = 0;
  tracker.latched_action_b = 0;
}

bool IsRunning() { return tracker.mode == MOVE_DRILL_MODE_FIXED || tracker.mode == MOVE_DRILL_MODE_FREE; }

// Returns the larger of the magnitude gap and the scaled angle gap. Magnitudes 1.0 and 0.9 with
// angles 8192 apart give 0.5. The angle counts only when both sticks are outside the dead zone,
// since a resting stick has no useful direction.
float StickDeviation(float m_current, int32_t a_current, float m_required, int32_t a_required, int32_t magnitude_only) {
  float d = std::fabs(m_current - m_required);
  if (!magnitude_only && m_current > kStickDeadZone && m_required > kStickDeadZone) {
    const float angle = static_cast<float>(std::abs(Angle16(a_current - a_required))) * kQuarterTurnScale;
    d = std::max(d, angle);
  }
  return d;
}

// The yes-or-no counterpart of StickDeviation, used for prompt display. Two resting sticks match
// whatever their angles.
bool StickMatches(float m_current, int32_t a_current, float m_required, int32_t a_required) {
  const bool magnitude = std::fabs(m_current - m_required) <= kStickDeadZone;
  if (m_current > kStickDeadZone && m_required > kStickDeadZone)
    return magnitude && std::abs(Angle16(a_current - a_required)) < kPromptAngleTolerance;
  return magnitude;
}

// Turns along the shorter arc. From 30000 to -30000 the difference wraps to 5536, so halfway adds
// 2768 and the result wraps to -32768. If only one side has any magnitude, its angle is used
// unchanged.
void BlendStick(float m_from, int32_t a_from, float m_to, int32_t a_to, float f, float* m_out, int32_t* a_out) {
  if (m_from > 0.0f && m_to > 0.0f) {
    const int32_t d = Angle16(a_to - a_from);
    int32_t step = static_cast<int32_t>(f * static_cast<float>(d));
    // The min and max let the clamp work for turns in either direction.
    step = std::clamp(step, std::min(d, 0), std::max(d, 0));
    *a_out = Angle16(a_from + step);
  } else if (m_to > 0.0f) {
    *a_out = a_to;
  } else if (m_from > 0.0f) {
    *a_out = a_from;
  } else {
    *a_out = 0;
  }
  const float m = m_from + (m_to - m_from) * f;
  *m_out = std::clamp(m, std::min(m_from, m_to), std::max(m_from, m_to));
}

// The base angle of the first player with a user; 0 (angles unchanged) without one.
int32_t PromptBaseAngle() {
  // The first player with a user decides the view for every prompt, whichever actor the prompt is
  // for.
  for (GAME_ACTOR* p = Actor_GetKindHead(ACTOR_KIND_PLAYER); p; p = Actor_GetNextOfKind(p)) {
    const int32_t u = UserSlot(p);
    if (u != -1) return Presentation_GetSlotBaseWord(u);
  }
  return 0;
}

// Subtracts the kind of base angle that Player_CaptureControlSnapshot adds, turning the required
// angles back into stick directions for display. Matching must use the unshifted angles.
void CopyRelative(DrillPromptMatch* output, const ControlSnapshot* required) {
  output->required = *required;
  const int32_t base = PromptBaseAngle();
  output->required.stick1_angle = Angle16(required->stick1_angle - base);
  output->required.stick2_angle = Angle16(required->stick2_angle - base);
}

int32_t RequiredCount(const ControlSnapshot* s) { return std::clamp(s->action_count, 0, 3); }

bool TeammateInCategory4c(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* team = actor->team;
  if (!team) return false;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != actor && Anim_GetStateCategory(p) == 0x4c) return true;
  return false;
}

// Without a team or control record the phase is 0, which never satisfies the team-play test.
int32_t TeamPhase(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* team = actor->team;
  return team && team->control ? team->control->phase : 0;
}

}  // namespace move_drill_tracker_local

MoveDrillTracker* Player_GetMoveDrillTracker() { return &move_drill_tracker_local::tracker; }

// Also resets the two values kept outside the record. The on_end callback is dropped without being
// called.
void Player_ClearMoveDrillTracker() {
  using namespace move_drill_tracker_local;
  tracker = MoveDrillTracker{};
  interaction_code = 0;
  play_state = 0;
}

void Player_SetDrillInteractionCode(int32_t code) { move_drill_tracker_local::interaction_code = code; }
int32_t Player_GetDrillInteractionCode() { return move_drill_tracker_local::interaction_code; }
void Player_SetDrillPlayState(int32_t word) { move_drill_tracker_local::play_state = word; }
int32_t Player_GetDrillPlayState() { return move_drill_tracker_local::play_state; }

const MoveDrillGroup* Player_GetDrillGroup(const MoveDrillSequence* sequence, int32_t index, int32_t* last) {
  if (last) *last = 0;
  if (!sequence || !sequence->groups || index < 0) return nullptr;
  // The list ends with a null entry. Walking up to the index stops an index beyond the end from
  // reading past it.
  for (int32_t i = 0; i < index; ++i)
    if (!sequence->groups[i]) return nullptr;
  const MoveDrillGroup* group = sequence->groups[index];
  // With three groups, index 2 sees the null at entry 3 and sets last to 1. Index 3 returns null
  // and leaves last at 0.
  if (group && last) *last = sequence->groups[index + 1] ? 0 : 1;
  return group;
}

// The flag that selects a state-driven lead sits in the stick 2 word, while the hold flags sit in
// the stick 1 word. A state-driven time can change as the actor's animation changes, so don't
// cache the result.
float Player_GetDrillStepLeadTime(const MoveDrillStep* step, const GAME_ACTOR* actor) {
  using namespace move_drill_tracker_local;
  if (!(step->stick2_word & MOVE_DRILL_STEP_LEAD_FROM_STATE)) return step->lead_time;
  const ANIM_STATE* s = State(actor);
  // The later of the two window ends is used, so the lead covers both windows.
  if (IsMoveCategory(Category(actor)) && Anim_MoveWords(s)->move_windows)
    return std::max(Anim_MoveWords(s)->move_window_ends[0], Anim_MoveWords(s)->move_window_ends[1]);
  return kDefaultLeadTime;
}

float Player_GetDrillStepHoldTime(const MoveDrillStep* step, const GAME_ACTOR* actor) {
  using namespace move_drill_tracker_local;
  ANIM_MOVE_WINDOW w{};
  // The result is half of the window's midpoint: start 0.4 and end 0.8 give 0.3. This flag wins if
  // both hold flags are set.
  if (step->stick1_word & MOVE_DRILL_STEP_HOLD_WINDOW1)
    return Anim_GetMoveWindow(actor, 1, &w) ? (w.start + w.end) * 0.25f : kDefaultHoldTime1;
  if (step->stick1_word & MOVE_DRILL_STEP_HOLD_WINDOW2)
    return Anim_GetMoveWindow(actor, 2, &w) ? (w.start + w.marked_time) * 0.25f : kDefaultHoldTime2;
  return step->hold_time;
}

// Adds lead and hold for each step from first_step to last_step inclusive, stopping early at a
// null entry. Unusable input gives 0.
float Player_SumDrillGroupTime(const MoveDrillGroup* group, const GAME_ACTOR* actor,
                               const MoveDrillSequence* sequence) {
  if (!group || !sequence || !sequence->steps || group->first_step < 0) return 0.0f;
  float total = 0.0f;
  for (int32_t i = 0; i < group->first_step; ++i)
    if (!sequence->steps[i]) return 0.0f;
  for (int32_t i = group->first_step; i <= group->last_step; ++i) {
    const MoveDrillStep* step = sequence->steps[i];
    if (!step) break;
    total += Player_GetDrillStepLeadTime(step, actor) + Player_GetDrillStepHoldTime(step, actor);
  }
  return total;
}

// Walks the steps, adding up lead plus hold until the elapsed time is covered. The window's first
// time is relative to base_time, but lead_end is absolute. With base 10, steps of 1 + 0.5 and 2 +
// 0.5, and current time 12, the second step is active: it starts at 1.5 and its lead ends at 13.5.
int32_t Player_FindDrillStepAt(int32_t mode, int32_t group_index, const GAME_ACTOR* actor,
                               const MoveDrillSequence* sequence, float base_time, float current_time,
                               MoveDrillStepWindow* window) {
  if (!sequence || !sequence->steps || base_time > current_time) return 0;
  if (mode == MOVE_DRILL_MODE_FIXED && group_index < 0) return 0;
  const MoveDrillStep* const* steps = sequence->steps;
  const float t = std::max(current_time - base_time, 0.0f);

  int32_t first = 0;
  int32_t last = -1;  // no bound in free choice
  if (mode == MOVE_DRILL_MODE_FIXED) {
    const MoveDrillGroup* group = Player_GetDrillGroup(sequence, group_index, nullptr);
    if (!group || group->first_step < 0 || group->last_step < 0) return 0;
    // Proves that the null-terminated list reaches first_step before the loop below starts there.
    for (int32_t i = 0; i < group->first_step; ++i)
      if (!steps[i]) return 0;
    first = group->first_step;
    last = group->last_step;
  }

  // The answer at a group's end: its last step, in lead, with no times.
  auto answer_at_end = [&](int32_t index) -> int32_t {
    // Checking every entry up to the index makes it valid to read the entry after it.
    for (int32_t i = 0; i <= index; ++i)
      if (!steps[i]) return 0;
    *window = MoveDrillStepWindow{index, 0.0f, 0.0f, 1, steps[index + 1] ? 0 : 1};
    return 1;
  };
  // A one-step group needs no timing, because its step stays active for as long as the group does.
  if (mode == MOVE_DRILL_MODE_FIXED && (first == last || first > last)) return answer_at_end(last);

  float earlier = 0.0f;
  for (int32_t i = first; steps[i]; ++i) {
    if (last >= 0 && i > last) break;
    const float lead = Player_GetDrillStepLeadTime(steps[i], actor);
    const float hold = Player_GetDrillStepHoldTime(steps[i], actor);
    // The boundary instant belongs to the earlier step.
    if (earlier + lead + hold >= t) {
      *window = MoveDrillStepWindow{i, earlier, base_time + earlier + lead, earlier + lead >= t ? 1 : 0,
                                    steps[i + 1] ? 0 : 1};
      return 1;
    }
    earlier += lead + hold;
  }
  // A fixed group that runs out of time keeps prompting its last step. In free choice, running out
  // means no step is active.
  if (mode == MOVE_DRILL_MODE_FIXED) return answer_at_end(last);
  return 0;
}

// In fixed mode the answer is the tracker's own index, since groups advance by achievement. In
// free mode it is derived from elapsed time.
int32_t Player_FindDrillGroupAt() {
  using namespace move_drill_tracker_local;
  if (!IsRunning() || !tracker.actor || !tracker.sequence) return -1;
  const float now = GameTimer_GetRootSeconds();
  if (now < tracker.step_start) return -1;
  if (tracker.mode == MOVE_DRILL_MODE_FIXED) return tracker.group_index;
  MoveDrillStepWindow w{};
  if (!Player_FindDrillStepAt(MOVE_DRILL_MODE_FREE, -1, tracker.actor, tracker.sequence, tracker.step_start, now, &w))
    return -1;
  const MoveDrillGroup* const* groups = tracker.sequence->groups;
  if (!groups || !groups[0]) return -1;
  // Steps ahead of the first group count towards it.
  if (w.step_index < groups[0]->first_step) return 0;
  // Relies on groups being ordered by last_step. With last steps 1 and 4, step 3 belongs to group
  // 1; a step in a gap goes to the following group.
  for (int32_t g = 0; groups[g]; ++g)
    if (groups[g]->last_step >= w.step_index) return g;
  return -1;
}

float Player_GetDrillControlDeviation(const ControlSnapshot* current, const ControlSnapshot* required,
                                      int32_t magnitude_only1, int32_t magnitude_only2) {
  using namespace move_drill_tracker_local;
  const float d1 = StickDeviation(current->stick1_magnitude, current->stick1_angle, required->stick1_magnitude,
                                  required->stick1_angle, magnitude_only1);
  const float d2 = StickDeviation(current->stick2_magnitude, current->stick2_angle, required->stick2_magnitude,
                                  required->stick2_angle, magnitude_only2);
  // The worse stick decides. The cap matters because an opposite direction scores 2.0 before
  // clamping.
  return std::clamp(std::max(d1, d2), 0.0f, 1.0f);
}

// Adds the user's base angle so that the sticks can be compared with required directions. An actor
// without a user gets an empty snapshot.
void Player_CaptureControlSnapshot(const GAME_ACTOR* actor, ControlSnapshot* out) {
  *out = ControlSnapshot{};
  const int32_t u = move_drill_tracker_local::UserSlot(actor);
  if (u == -1) return;
  const int32_t base = Presentation_GetSlotBaseWord(u);
  out->stick1_magnitude = Controller_GetUserStickMagnitude(u, 0);
  out->stick1_angle = move_drill_tracker_local::Angle16(Controller_GetUserStickAngle(u, 0) + base);
  out->stick2_magnitude = Controller_GetUserStickMagnitude(u, 1);
  out->stick2_angle = move_drill_tracker_local::Angle16(Controller_GetUserStickAngle(u, 1) + base);
  // At most three held inputs are kept, lowest bit first. With 8, 9, 10 and 12 held, 12 is left
  // out.
  for (int32_t bit = 8; bit <= 15 && out->action_count < 3; ++bit)
    if (Controller_IsInputHeld(u, bit)) out->actions[out->action_count++] = bit;
}

// Returns the share of required actions not held: one held out of two gives 0.5, and nothing
// required with nothing held gives 0.
float Player_CompareSnapshotActions(const ControlSnapshot* current, const ControlSnapshot* required,
                                    int32_t* all_required) {
  using namespace move_drill_tracker_local;
  const int32_t n = RequiredCount(required);
  int32_t matches = 0;
  int32_t extras = 0;
  for (int32_t i = 0; i < RequiredCount(current); ++i) {
    bool found = false;
    for (int32_t j = 0; j < n && !found; ++j) found = current->actions[i] == required->actions[j];
    found ? ++matches : ++extras;
  }
  // One unrequired action outweighs any matches and scores 1.0. all_required is cleared only in
  // this case, so a 1 there does not mean that everything is held.
  if (extras > 0) {
    if (all_required) *all_required = 0;
    return 1.0f;
  }
  if (all_required) *all_required = 1;
  return n == 0 ? 0.0f : static_cast<float>(n - matches) / static_cast<float>(n);
}

// Call repeatedly while a group is active. Achieved bits persist between calls, so conditions may
// be met at different moments. Failures return as soon as they are found, so a call that meets the
// last condition can still fail on a later test.
int32_t Player_EvaluateDrillGroup(GAME_ACTOR* actor, const MoveDrillSequence* sequence, const MoveDrillGroup* group,
                                  const ControlSnapshot* required, int32_t last_group, MoveDrillResult* result,
                                  int32_t active_step) {
  using namespace move_drill_tracker_local;
  if (!actor || !group || !required || !result) return MOVE_DRILL_PENDING;
  MoveDrillTracker& k = tracker;
  const uint32_t c = group->conditions;
  auto fail = [&](int32_t code) {
    result->failure_code = code;
    return MOVE_DRILL_FAILED;
  };
  auto achieve = [&](uint32_t bit) { k.achieved_bits |= bit; };

  const float now = GameTimer_GetRootSeconds();
  const float elapsed = now - k.step_start;
  const float total = Player_SumDrillGroupTime(group, actor, sequence);
  Player_CaptureControlSnapshot(actor, &result->current);
  const ControlSnapshot* current = &result->current;

  const ANIM_STATE* state = State(actor);
  const int32_t category = Category(actor);
  const ACTOR_CONTROLLER* controller = Controller(actor);
  const uint32_t buttons = controller ? controller->buttons : 0;
  const int32_t requested = controller ? controller->requested_move : 0;

  // Stick deviation.
  if (c & (MOVE_DRILL_BIT_STEADY | MOVE_DRILL_BIT_DEVIATION)) {
    const MoveDrillStep* step = nullptr;
    if (sequence && sequence->steps && active_step >= 0) step = sequence->steps[active_step];
    const int32_t only1 = step && (step->stick1_word & MOVE_DRILL_STEP_MAGNITUDE_ONLY) ? 1 : 0;
    const int32_t only2 = step && (step->stick2_word & MOVE_DRILL_STEP_MAGNITUDE_ONLY) ? 1 : 0;
    // Accumulates seconds weighted by error: 0.1 s at deviation 0.5 adds 0.05.
    k.deviation_time += GameTimer_GetLastStep() * Player_GetDrillControlDeviation(current, required, only1, only2);
    // Error postpones success. With a total of 2 s and 0.4 s of accumulated deviation, the bit is
    // achieved after 2.4 s.
    if ((c & MOVE_DRILL_BIT_STEADY) && elapsed - k.deviation_time >= total) achieve(MOVE_DRILL_BIT_STEADY);
    if ((c & MOVE_DRILL_BIT_DEVIATION) && k.deviation_time >= total) return fail(MOVE_DRILL_FAIL_DEVIATION);
  }

  // Distance travelled in locomotion.
  if (category == 0x01) {
    const float d = actor->physics ? actor->physics->move_distance : 0.0f;
    // Distances between the two limits neither achieve nor fail anything.
    if ((c & MOVE_DRILL_BIT_FAR) && d >= kFarDistance) achieve(MOVE_DRILL_BIT_FAR);
    if ((c & MOVE_DRILL_BIT_TOO_CLOSE) && d <= kCloseDistance && !LocomotionFlagsFree(actor))
      return fail(MOVE_DRILL_FAIL_TOO_CLOSE);
  }

  // The one state branch of the group.
  if (c & (MOVE_DRILL_BIT_KIND | MOVE_DRILL_BIT_WRONG_KIND)) {
    if (category != 0x01) return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    const bool locomotion = IsLocomotionState(actor);
    if (!locomotion) {
      // Kinds 14 and 19 stand only while the exact locomotion state lasts. Outside it they are
      // stored as 13 and 18, and the change stays in the tracker.
      if (k.last_action_kind == 14) k.last_action_kind = 13;
      if (k.last_action_kind == 19) k.last_action_kind = 18;
    }
    const int32_t kind = k.last_action_kind;
    if ((c & MOVE_DRILL_BIT_KIND) && kind == group->value_b) {
      achieve(MOVE_DRILL_BIT_KIND);
      ResetActionLatches();
    } else if (c & MOVE_DRILL_BIT_WRONG_KIND) {
      if (!locomotion && kind > 0 && kind != group->value_b) {
        ResetActionLatches();
        // Achieved bits are cleared on advance and restart, so one wrong kind is forgiven per
        // group.
        if ((c & MOVE_DRILL_BIT_FORGIVE_KIND) && !(k.achieved_bits & MOVE_DRILL_BIT_FORGIVE_KIND)) {
          achieve(MOVE_DRILL_BIT_FORGIVE_KIND);
        } else {
          return fail(MOVE_DRILL_FAIL_WRONG_KIND);
        }
      } else if (locomotion && kind >= 0 && kind != 3 && kind != group->value_b) {
        ResetActionLatches();
        return fail(MOVE_DRILL_FAIL_WRONG_KIND);
      }
    }
  } else if (c & (MOVE_DRILL_BIT_MASK | MOVE_DRILL_BIT_WRONG_MASK)) {
    if (category == 0x16 || category == 0x17) {
      const uint32_t word = Anim_MoveWords(state)->move_mask_word;
      bool match = (word & static_cast<uint32_t>(group->value_b)) != 0;
      for (uint32_t excluded : kNoMoveMasks) match = match && word != excluded;
      if ((c & MOVE_DRILL_BIT_MASK) && match) achieve(MOVE_DRILL_BIT_MASK);
      if ((c & MOVE_DRILL_BIT_WRONG_MASK) && !match) return fail(MOVE_DRILL_FAIL_WRONG_MASK);
    } else if (!IsLocomotionState(actor)) {
      return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    }
  } else if (c & (MOVE_DRILL_BIT_SELECTOR | MOVE_DRILL_BIT_WRONG_SELECTOR)) {
    if (category == 0x27) {
      const int32_t selector = Anim_MoveWords(state)->selector_words[0];
      // Selector 5 alone is ambiguous here and counts only if the second word is 5 too.
      const bool match = selector == group->value_b && (selector != 5 || Anim_MoveWords(state)->selector_words[1] == 5);
      if ((c & MOVE_DRILL_BIT_SELECTOR) && match) achieve(MOVE_DRILL_BIT_SELECTOR);
      if ((c & MOVE_DRILL_BIT_WRONG_SELECTOR) && !match) return fail(MOVE_DRILL_FAIL_WRONG_SELECTOR);
    } else if (!IsLocomotionState(actor)) {
      return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    }
  } else if (c & (MOVE_DRILL_BIT_INTERACTION | MOVE_DRILL_BIT_WRONG_INTERACTION)) {
    if (!state || !Anim_IsInCategory24Or25(state)) return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    const int32_t code = interaction_code;
    if ((c & MOVE_DRILL_BIT_INTERACTION) && code == group->value_b) achieve(MOVE_DRILL_BIT_INTERACTION);
    // value_a is an accepted interaction that earns nothing; only value_b achieves the bit.
    if ((c & MOVE_DRILL_BIT_WRONG_INTERACTION) && code != 0 && code != group->value_a && code != group->value_b)
      return fail(MOVE_DRILL_FAIL_WRONG_INTERACTION);
  } else if (c & MOVE_DRILL_BIT_LATCHED) {
    // The latch is consumed before the state check, so an action is credited even if the actor has
    // since left the expected categories.
    const int32_t latch = group->value_b == 4 ? k.latched_action_b : k.latched_action_a;
    if (latch) {
      achieve(MOVE_DRILL_BIT_LATCHED);
      ResetActionLatches();
    }
    if (!state || !Anim_IsInCategory24Or25(state)) return fail(MOVE_DRILL_FAIL_WRONG_STATE);
  } else if (c & MOVE_DRILL_BIT_CONTACT) {
    if (!MultiAnim_TestActorStateCategory(category) || category == 0x30) return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    if (state->contact_word != 0) achieve(MOVE_DRILL_BIT_CONTACT);
  } else if (c & MOVE_DRILL_BIT_REQUESTED_MOVE) {
    // No request yet is not an error; the group waits.
    if (requested != 0) {
      if (requested != group->value_b) return fail(MOVE_DRILL_FAIL_WRONG_ACTION);
      achieve(MOVE_DRILL_BIT_REQUESTED_MOVE);
    }
  } else {
    // value_a is a permitted state and value_b the goal. The failure applies only when both are
    // set, so a 0 in either one switches it off.
    if (group->value_a != 0 && group->value_a != category && group->value_b != 0 && group->value_b != category)
      return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    if ((c & MOVE_DRILL_BIT_CATEGORY) && group->value_b != 0 && group->value_b == category)
      achieve(MOVE_DRILL_BIT_CATEGORY);
  }

  // Tested for every group, whatever its conditions ask for.
  if (k.latched_fail_bits & (1u << 30)) return fail(MOVE_DRILL_FAIL_LATCHED);

  // Held actions.
  int32_t all_required = 1;
  const float v = Player_CompareSnapshotActions(current, required, &all_required);
  if ((c & MOVE_DRILL_BIT_ACTIONS_HELD) && v <= 0.0f) achieve(MOVE_DRILL_BIT_ACTIONS_HELD);
  // Fails only at a full miss; a partly held set stays pending. The failure code is 0 when an
  // extra action was held and 1 when none of the required ones were.
  if ((c & MOVE_DRILL_BIT_ACTIONS_MISSING) && v >= 1.0f) return fail(all_required);

  if ((c & MOVE_DRILL_BIT_HANDED_OVER) && k.handed_over) achieve(MOVE_DRILL_BIT_HANDED_OVER);

  const bool flag20 = state && Anim_IsStateFlag20Set(state);
  if ((c & MOVE_DRILL_BIT_FLAG20_SET) && flag20) return fail(MOVE_DRILL_FAIL_FLAG_SET);
  if ((c & MOVE_DRILL_BIT_FLAG20_CLEAR) && !flag20) return fail(MOVE_DRILL_FAIL_FLAG_CLEAR);

  // The ball.
  if (c & MOVE_DRILL_BIT_BALL) {
    const bool holds = Rules_ActorHasBall(actor) != 0;
    if (holds && (category == 0x30 || !MultiAnim_TestActorStateCategory(category)))
      return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    const int32_t ball_state = Rules_GetBallState();
    // These three ball states satisfy the condition. In any other state the actor must still have
    // the ball and be in a move category, and the bit is not yet achieved.
    if (ball_state == 3 || ball_state == 4 || ball_state == 9) {
      achieve(MOVE_DRILL_BIT_BALL);
    } else {
      if (!holds) return fail(MOVE_DRILL_FAIL_NO_BALL);
      if (!IsMoveCategory(category)) return fail(MOVE_DRILL_FAIL_WRONG_STATE);
    }
  }

  // Compares wanted and achieved bits within the achievable set. A group that asks for no
  // achievable bit is complete on its first call without a failure.
  const bool complete = ((c ^ k.achieved_bits) & MOVE_DRILL_ACHIEVABLE_BITS) == 0;

  if ((c & MOVE_DRILL_BIT_LOCOMOTION_DONE) && category == 0x01 && !complete && !LocomotionFlagsFree(actor))
    return fail(MOVE_DRILL_FAIL_INCOMPLETE_MOVE);
  if ((c & MOVE_DRILL_BIT_NO_BUTTONS) && (buttons & (0xc0u | 0x2000u))) return fail(MOVE_DRILL_FAIL_WRONG_ACTION);
  // Category 0x1f or a requested move from 1 to 16 stands in for the button.
  if ((c & MOVE_DRILL_BIT_BUTTON_40) && !(buttons & 0x40u) && category != 0x1f && !(requested >= 1 && requested <= 16))
    return fail(MOVE_DRILL_FAIL_MISSING_SUPPORT);
  // A group that asks for team play with the button up must pass through other signs: a teammate
  // in category 0x4c, phase 3 or 4, or request 48. The two tests in the else branch are then
  // skipped.
  if ((c & MOVE_DRILL_BIT_TEAM_PLAY) && !(buttons & 0x2000u)) {
    const int32_t phase = TeamPhase(actor);
    if (!TeammateInCategory4c(actor) && phase != 3 && phase != 4 && requested != 48)
      return fail(MOVE_DRILL_FAIL_MISSING_SUPPORT);
  } else {
    if ((c & MOVE_DRILL_BIT_BUTTON_80) && !(buttons & 0x80u) && !k.handed_over)
      return fail(MOVE_DRILL_FAIL_MISSING_SUPPORT);
    if ((c & MOVE_DRILL_BIT_PLAY_STATE) && !(buttons & 0x2000u) && play_state != 3)
      return fail(MOVE_DRILL_FAIL_MISSING_SUPPORT);
  }

  if (!complete) return MOVE_DRILL_PENDING;
  // Returns before the resets, leaving the progress in place for Player_FinishDrillAttempt.
  if (last_group) return MOVE_DRILL_LAST_PASSED;
  k.group_index += 1;
  k.deviation_time = 0.0f;
  // The next group's time starts from zero here, so overtime in this group isn't carried forward.
  k.step_start = now;
  k.achieved_bits = 0;
  k.latched_fail_bits = 0;
  result->group_index = k.group_index;
  // Runs after the tracker has moved on, so the callback sees the new group's state.
  if (k.on_advance) k.on_advance(k.group_index, result);
  return MOVE_DRILL_ADVANCED;
}

int32_t Player_TestDrillPreconditions(const GAME_ACTOR* actor, uint32_t mask) {
  using namespace move_drill_tracker_local;
  const ANIM_STATE* s = State(actor);
  // Without an animation state all flags read as clear. Rows that only need clear bits still pass,
  // while rows that need a set bit fail.
  const uint32_t f = s ? s->flag_word1 : 0;
  for (const PRECONDITION_ROW& row : kPreconditions) {
    if (!(mask & row.mask_bit)) continue;
    if (row.never) return 0;
    if ((f & row.all_set) != row.all_set || (f & row.all_clear) != 0) return 0;
    if (row.any_set && !(f & row.any_set)) return 0;
  }
  return 1;
}

// Sequences without the stop flag can always continue. With it, the ball must be held by someone
// other than this actor; a loose or missing ball also stops the drill.
int32_t Player_CanContinueDrill(const MoveDrillSequence* sequence, const GAME_ACTOR* actor) {
  if (!sequence || !(sequence->flags & MOVE_DRILL_STOP_ON_BALL)) return 1;
  if (GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder) return 0;
  return ball->holder == actor ? 0 : 1;
}

// A success value other than 0 or 1 asks for no restart by itself.
int32_t Player_FinishDrillAttempt(MoveDrillResult* result, int32_t success) {
  using namespace move_drill_tracker_local;
  MoveDrillTracker& k = tracker;
  const uint32_t flags = k.sequence ? k.sequence->flags : 0;
  int32_t restart = 0;
  if (success == 1) {
    restart = (flags & MOVE_DRILL_RESTART_ON_SUCCESS) ? 1 : 0;
  } else if (success == 0) {
    // A failure in the first group asks for a restart even without the flag.
    restart = (flags & MOVE_DRILL_RESTART_ON_FAILURE) || k.group_index < 1 ? 1 : 0;
  }
  if (k.mode == MOVE_DRILL_MODE_FIXED) {
    // Free mode never asks for a restart, and fixed mode only if the actor still meets the
    // sequence's preconditions.
    if (restart && !Player_TestDrillPreconditions(k.actor, flags)) restart = 0;
  } else {
    restart = 0;
  }
  int32_t answer = 0;
  // The callback runs before any reset, so it can still read how far the attempt got. It receives
  // restart by pointer and has the last word, even over the preconditions.
  if (k.on_end) answer = k.on_end(success, &restart, result);
  if (restart) {
    k.deviation_time = 0.0f;
    k.group_index = 0;
    k.achieved_bits = 0;
    k.latched_fail_bits = 0;
    k.step_start = GameTimer_GetRootSeconds();
  } else {
    // The callbacks and the remaining fields stay as they were; only clearing the tracker removes
    // them.
    k.mode = MOVE_DRILL_MODE_OFF;
    k.sequence = nullptr;
    k.actor = nullptr;
  }
  return answer;
}

// Counts any mode other than off, whereas IsRunning accepts only fixed and free.
int32_t Player_IsDrillActive() { return move_drill_tracker_local::tracker.mode != MOVE_DRILL_MODE_OFF ? 1 : 0; }

int32_t Player_IsDrillSequenceActor(const GAME_ACTOR* actor) {
  using namespace move_drill_tracker_local;
  return actor && actor == tracker.actor && tracker.mode == MOVE_DRILL_MODE_FIXED ? 1 : 0;
}

int32_t Player_IsDrillFreeFormActor(const GAME_ACTOR* actor) {
  using namespace move_drill_tracker_local;
  return actor && actor == tracker.actor && tracker.mode == MOVE_DRILL_MODE_FREE ? 1 : 0;
}

// Passes event_type through unchanged, so it can sit inside a caller's expression. Only types 1
// and 3 on the drill's actor set the latch.
int32_t Player_LatchDrillEvent(int32_t flag, const GAME_ACTOR* actor, int32_t event_type) {
  using namespace move_drill_tracker_local;
  if (flag && actor && actor == tracker.actor && (event_type == 1 || event_type == 3)) tracker.latched_action_a = 1;
  return event_type;
}

// Works in either direction: whichever of the two is the drill's actor passes the drill to the
// other. Setting handed_over also satisfies the button 0x80 test in Player_EvaluateDrillGroup.
void Player_HandOverDrillActor(GAME_ACTOR* a, GAME_ACTOR* b) {
  using namespace move_drill_tracker_local;
  if (!IsRunning()) return;
  auto can_take = [](const GAME_ACTOR* to) {
    // The receiver needs a user and no assist flags; otherwise the drill stays with its present
    // actor.
    const ACTOR_CONTROLLER* c = Controller(to);
    return c && c->user_slot != -1 && c->assist_flags == 0;
  };
  // The second test must be an else branch, or it would hand the drill straight back.
  if (a && tracker.actor == a && can_take(b)) {
    tracker.actor = b;
    tracker.handed_over = 1;
  } else if (b && tracker.actor == b && can_take(a)) {
    tracker.actor = a;
    tracker.handed_over = 1;
  }
}

void Player_BlendSnapshotSticks(const ControlSnapshot* from, const ControlSnapshot* to, ControlSnapshot* output,
                                float duration, float start_time) {
  // Copies are taken first because output may be the same object as from, as it is in
  // Player_GetDrillStepPrompt.
  const ControlSnapshot a = *from;
  const ControlSnapshot b = *to;
  // Without a duration the sticks stay at from, which also avoids dividing by zero.
  if (duration <= 0.0f) {
    output->stick1_magnitude = a.stick1_magnitude;
    output->stick1_angle = a.stick1_angle;
    output->stick2_magnitude = a.stick2_magnitude;
    output->stick2_angle = a.stick2_angle;
    return;
  }
  // With start 13.5, duration 0.5 and a current time of 13.75, f is 0.5. Times outside the span
  // hold at either end.
  const float f = std::clamp(GameTimer_GetRootSeconds() - start_time, 0.0f, duration) / duration;
  move_drill_tracker_local::BlendStick(a.stick1_magnitude, a.stick1_angle, b.stick1_magnitude, b.stick1_angle, f,
                                       &output->stick1_magnitude, &output->stick1_angle);
  move_drill_tracker_local::BlendStick(a.stick2_magnitude, a.stick2_angle, b.stick2_magnitude, b.stick2_angle, f,
                                       &output->stick2_magnitude, &output->stick2_angle);
}

// Returns the number of required actions. An actor without a user gives 0 and leaves output
// untouched, while a user with nothing required also gives 0 but has the stick results filled in.
int32_t Player_BuildDrillPromptMatch(const DrillPromptRow* table, int32_t row, const GAME_ACTOR* actor,
                                     const ControlSnapshot* current, const ControlSnapshot* required,
                                     DrillPromptMatch* output) {
  using namespace move_drill_tracker_local;
  const int32_t u = UserSlot(actor);
  if (u == -1) return 0;
  CopyRelative(output, required);
  output->stick1_match = StickMatches(current->stick1_magnitude, current->stick1_angle, required->stick1_magnitude,
                                      required->stick1_angle);
  output->stick2_match = StickMatches(current->stick2_magnitude, current->stick2_angle, required->stick2_magnitude,
                                      required->stick2_angle);
  const int32_t n = RequiredCount(required);
  // The row is checked only against negatives, so the caller must keep it within the table.
  const DrillPromptRow* r = table && row >= 0 ? &table[row] : nullptr;
  for (int32_t i = 0; i < 3; ++i) {
    output->action_match[i] = 0;
    if (i >= n || !r || !r->inputs) continue;
    // An action matches when one of the row's inputs is bound to it for this user. The actions
    // held in current play no part.
    for (int32_t j = 0; j < r->count && !output->action_match[i]; ++j)
      output->action_match[i] = Controller_GetSlotBinding(u, r->inputs[j]) == required->actions[i] ? 1 : 0;
  }
  return n;
}

// Fills the same output as Player_BuildDrillPromptMatch with everything shown as met, and needs no
// user. Slots beyond the required count are cleared.
int32_t Player_BuildDrillPromptAllMatched(DrillPromptMatch* output, const ControlSnapshot* required) {
  using namespace move_drill_tracker_local;
  CopyRelative(output, required);
  output->stick1_match = 1;
  output->stick2_match = 1;
  const int32_t n = RequiredCount(required);
  for (int32_t i = 0; i < 3; ++i) output->action_match[i] = i < n ? 1 : 0;
  return n;
}
