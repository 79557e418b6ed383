/*
 * Runs the training camp tutorial as a machine of numbered steps kept in one shared state.
 * Overlay_UpdateTutorial drives it every update: a pending request, live intro panels, a step's
 * timer or a controller press each lead to Overlay_AdvanceTutorialStep, which picks the next step
 * and tells the driver and panels what to do. An item normally goes through steps 4, 6, 7, 8, 11
 * and 10, with 9 between repeated practice; a drill ends with free play in step 12. Outside code
 * reports results through small request functions that mostly set flags for the next update. The
 * services come from Overlay_SetTutorialServices.
 */
#include "presentation/overlay/panels/training_camp_tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/hash/name_hash.h"
#include "gameplay/drills/training_camp.h"
#include "ui/text/tokens/text_args.h"
#include "presentation/service_calls.h"

namespace training_camp_tutorial_local {

// While active is set, step has to stay within 1..15, because the update indexes kSteps with step
// - 1.
TUTORIAL_STATE state = {};
TUTORIAL_SERVICES services;

// The steps: confirm after (s, -1 none), advance by itself after (s, -1
// never).
constexpr TUTORIAL_STEP_ROW kSteps[TUTORIAL_STEPS] = {
    {-1.0f, -1.0f},  // 1 intro: advances once its panels are live
    {2.0f, -1.0f},   // 2
    {2.0f, -1.0f},   // 3 drill choice
    {0.75f, -1.0f},  // 4
    {0.75f, -1.0f},  // 5 drill finished
    {-1.0f, 4.0f},   // 6
    {0.75f, -1.0f},  // 7
    {0.75f, -1.0f},  // 8 demonstration
    {0.75f, 4.0f},   // 9
    {0.75f, -1.0f},  // 10 result
    {-1.0f, -1.0f},  // 11 practice
    {-1.0f, -1.0f},  // 12 free play
    {-1.0f, 3.0f},   // 13
    {0.0f, -1.0f},   // 14: confirm closes the stored menu
    {2.0f, -1.0f},   // 15 camp finished
};

// The coach's fixed and random lines.
constexpr uint32_t kFirstText = "TUTORIAL_COACH_WELCOME"_kzhash;
constexpr uint32_t kBackText = "TUTORIAL_COACH_PAUSED"_kzhash;
// One of three is drawn at random, as with the free play lines below.
constexpr uint32_t kPastEndTexts[3] = {"TUTORIAL_COACH_LESSON_DONE_1"_kzhash, "TUTORIAL_COACH_LESSON_DONE_2"_kzhash,
                                       "TUTORIAL_COACH_LESSON_DONE_3"_kzhash};
constexpr uint32_t kCompleteTexts[3] = {"TUTORIAL_COACH_FREE_PLAY_1"_kzhash, "TUTORIAL_COACH_FREE_PLAY_2"_kzhash,
                                        "TUTORIAL_COACH_FREE_PLAY_3"_kzhash};
constexpr uint32_t kSideTexts[2] = {"TUTORIAL_SIDE_SELECT"_kzhash, "TUTORIAL_SIDE_START"_kzhash};
constexpr uint32_t kDrillTableDone = "TUTORIAL_DRILLS_ALL_DONE"_kzhash;
constexpr uint32_t kDrillTableOpen = "TUTORIAL_DRILLS_CHOOSE"_kzhash;

using service_calls::Ask;
using service_calls::Run;
const TUTORIAL_SERVICES& S() { return services; }

// A negative count is taken as no items.
int32_t Count(int32_t drill) { return std::max(0, Ask(S().Drill_GetItemCount, drill)); }
int32_t DoneCount(int32_t drill) {
  int32_t n = 0;
  for (int32_t i = 0, c = Count(drill); i < c; ++i) n += Ask(S().Drill_IsItemDone, drill, i) ? 1 : 0;
  return n;
}
// The item may go past the last one, which stands for the drill's free play stage: with four
// items, 0 to 3 are within and 4 is past the end.
bool WithinDrill() { return state.item < Count(state.drill); }

// Remembers a single step back, which is what the back button in step 14 returns to, and restarts
// the clock that the table's delays are measured on.
void SetStep(int32_t step) {
  state.previous_step = state.step;
  state.step = step;
  state.time_in_step = 0.0f;
}

// Gives 0..n-1, and 0 for n of 0 without dividing.
uint32_t Random(uint32_t n) { return n ? Ask(S().Util_NextRandom) % n : 0; }

// Retires the current coach line: a bubble on screen gets its cue, and a line still waiting to be
// shown is dropped.
void BubbleCue() {
  if (state.bubble_shown) {
    Run(S().Panel_SendItemEvent, TUTORIAL_BUBBLE_ITEM, TUTORIAL_EVENT_BUBBLE_CUE);
    state.bubble_shown = 0;
  } else {
    state.coach_text_pending = 0;
  }
}

// Step 12 from steps 5 and 8: free play with the drill's banner and the
// scorebug.
void EnterFreePlay() {
  Run(S().Driver_EnterFreePlay, state.drill);
  SetStep(12);
  Overlay_ShowDrillBanner();
  Run(S().Scorebug_Show, 1);
}

// Advances only when the step allows confirming and has been up long enough. A step with -1
// ignores the press.
void Confirmed(int32_t slot) {
  const TUTORIAL_STEP_ROW& row = kSteps[state.step - 1];
  // Confirm here closes the menu and leaves the step as it is; the pointer is dropped so it isn't
  // kept after the close.
  if (state.step == 14) {
    Run(S().Panel_CloseMenu, state.menu_to_close);
    state.menu_to_close = nullptr;
    return;
  }
  (void)slot;
  if (row.confirm_after >= 0.0f && state.time_in_step >= row.confirm_after) Overlay_AdvanceTutorialStep();
}

}  // namespace training_camp_tutorial_local

namespace TCT = training_camp_tutorial_local;

void Overlay_SetTutorialServices(const TUTORIAL_SERVICES* services) {
  // Null puts back a table with no services set.
  TCT::services = services ? *services : TUTORIAL_SERVICES{};
}
const TUTORIAL_SERVICES& Overlay_GetTutorialServices() { return TCT::services; }
TUTORIAL_STATE* Overlay_GetTutorialState() { return &TCT::state; }

// Steps count from 1, the table from 0; outside 1..15 the result is null.
const TUTORIAL_STEP_ROW* Overlay_GetTutorialStepRow(int32_t step) {
  return step >= 1 && step <= TUTORIAL_STEPS ? &TCT::kSteps[step - 1] : nullptr;
}

void Overlay_StartTutorialIfTrainingCamp(int32_t roster_has_camp_team) {
  if (roster_has_camp_team && TCT::Ask(TCT::S().GameMode_IsTrainingCamp)) Overlay_StartTutorial();
}

void Overlay_StartTutorial() {
  TCT::state = TUTORIAL_STATE{};
  for (uint32_t panel : {TUTORIAL_INTRO_PANEL, TUTORIAL_PROMPT_PANEL, TUTORIAL_COACH_PANEL})
    TCT::Run(TCT::S().Panel_Show, panel, 1);
  for (int32_t d = 0; d < TUTORIAL_DRILLS; ++d) TCT::Run(TCT::S().Drill_ResetProgress, d);
  // The zeroed state has step 0, which has no row in kSteps, so the step is set before active lets
  // the update run.
  TCT::state.step = 1;
  TCT::state.previous_step = 1;
  TCT::state.last_text_index = -1;
  TCT::state.active = 1;
}

void Overlay_EndTutorial() {
  if (!TCT::state.active) return;
  for (uint32_t panel : {TUTORIAL_INTRO_PANEL, TUTORIAL_PROMPT_PANEL, TUTORIAL_COACH_PANEL})
    TCT::Run(TCT::S().Panel_Show, panel, 0);
  TCT::state = TUTORIAL_STATE{};
}

// Needs all items done and the drill's own requirement met. A drill without items is never
// complete, so it also keeps the whole set from counting as complete.
int32_t Overlay_IsTutorialDrillComplete(int32_t drill) {
  const int32_t n = TCT::Count(drill);
  return n > 0 && TCT::DoneCount(drill) >= n && TCT::Ask(TCT::S().Drill_IsRequirementMet, drill) ? 1 : 0;
}

int32_t Overlay_AreAllTutorialDrillsComplete() {
  for (int32_t d = 0; d < TUTORIAL_DRILLS; ++d)
    if (!Overlay_IsTutorialDrillComplete(d)) return 0;
  return 1;
}

// Takes the first drill with something left to do. If nothing in the loop matches, drill and item
// stay as they were.
void Overlay_ChooseNextDrill() {
  TUTORIAL_STATE& t = TCT::state;
  if (Overlay_AreAllTutorialDrillsComplete()) {
    t.drill = 0;
    t.item = 0;
    return;
  }
  for (int32_t d = 0; d < TUTORIAL_DRILLS; ++d) {
    const int32_t done = TCT::DoneCount(d);
    if (done < TCT::Count(d)) {
      t.drill = d;
      // The number done serves as the index of the next item, which presumes they are done in
      // order: with two done, item 2 is next.
      t.item = done;
      return;
    }
    if (!TCT::Ask(TCT::S().Drill_IsRequirementMet, d)) {
      t.drill = d;
      // All items are done but the requirement isn't met. The index lies past the end, so step 3
      // leads to step 5 and free play, not to another item.
      t.item = done + 1;
      return;
    }
  }
}

// Returns 0 when there is nothing to say. The step's fixed lines come first, then the random ones
// for a finished drill, and last the item's own lines from the service.
uint32_t Overlay_ChooseCoachText(int32_t item) {
  TUTORIAL_STATE& t = TCT::state;
  switch (t.step) {
    case 4: return TCT::kFirstText;
    case 5: return TCT::Ask(TCT::S().Drill_GetRecordText, t.drill);
    case 14: return TCT::kBackText;
    default: break;
  }
  if (t.step == 10 && item >= TCT::Count(t.drill)) return TCT::kPastEndTexts[TCT::Random(3)];
  if (t.step == 9 && Overlay_IsTutorialDrillComplete(t.drill)) return TCT::kCompleteTexts[TCT::Random(3)];
  const TUTORIAL_COACH_LINE* lines = nullptr;
  const int32_t n = TCT::Ask(TCT::S().Drill_GetCoachLines, t.drill, item, &lines);
  if (n <= 0 || !lines) return 0;
  // With a result pending, only lines flagged retry are used, drawn at random.
  if (t.result_pending) {
    int32_t retries = 0;
    for (int32_t i = 0; i < n; ++i) retries += lines[i].retry ? 1 : 0;
    if (!retries) return 0;
    int32_t pick = static_cast<int32_t>(TCT::Random(static_cast<uint32_t>(retries)));
    for (int32_t i = 0; i < n; ++i)
      if (lines[i].retry && pick-- == 0) return lines[i].text;
    return 0;
  }
  // The next line without the retry flag after the last one shown.
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t i = ((t.last_text_index < 0 ? -1 : t.last_text_index) + k) % n;
    if (!lines[i].retry) {
      t.last_text_index = i;
      return lines[i].text;
    }
  }
  return 0;
}

// Call it after the step is set, since the choice depends on it. The line isn't shown here; the
// update shows it once the scorebug and prompt panel allow it.
void Overlay_SetTutorialCoachText() {
  TUTORIAL_STATE& t = TCT::state;
  t.coach_text = Overlay_ChooseCoachText(t.item);
  // The lines of steps 4, 5 and 14 are written without an item name; the others get it as an
  // argument.
  t.coach_text_has_subject = t.step != 4 && t.step != 5 && t.step != 14 && t.coach_text != 0;
  t.coach_text_pending = 1;
}

void Overlay_ShowDrillBanner() {
  const uint32_t title = TCT::Ask(TCT::S().Drill_GetTitleText, TCT::state.drill);
  TCT::Run(TCT::S().Panel_ShowText, title, title, 5);
}

// One transition per call, from the current step. In step 14 it does nothing; that step is left by
// the back button.
void Overlay_AdvanceTutorialStep() {
  TUTORIAL_STATE& t = TCT::state;
  const TUTORIAL_SERVICES& s = TCT::S();
  switch (t.step) {
    case 1:
      TCT::SetStep(2);
      TCT::Run(s.Panel_Show, TUTORIAL_INTRO_PANEL, 1);
      break;
    case 2:
    case 15: {
      // Read before SetStep changes it. Only the way in from the welcome chooses a drill; after
      // the finished step the current one is kept.
      const int32_t from = t.step;
      TCT::SetStep(3);
      TCT::Run(s.Panel_Show, TUTORIAL_INTRO_PANEL, 0);
      TCT::Run(s.Panel_Show, TUTORIAL_PROMPT_PANEL, 1);
      if (from == 2) Overlay_ChooseNextDrill();
      break;
    }
    case 3:
      // An index past the drill's last item leads to the finished-drill step instead of a lesson.
      TCT::SetStep(TCT::WithinDrill() ? 4 : 5);
      TCT::Run(s.Driver_SetUpItem, t.drill, t.item);
      TCT::Run(s.Panel_Show, TUTORIAL_PROMPT_PANEL, 0);
      Overlay_SetTutorialCoachText();
      break;
    case 4:
      TCT::SetStep(6);
      TCT::BubbleCue();
      TCT::Run(s.Panel_Show, TUTORIAL_PROMPT_PANEL, 1);
      break;
    case 5: TCT::EnterFreePlay(); break;
    case 6:
      TCT::SetStep(7);
      TCT::Run(s.Driver_ShowInstructions, t.drill, t.item);
      TCT::Run(s.Panel_Show, TUTORIAL_PROMPT_PANEL, 0);
      break;
    case 7:
      TCT::SetStep(8);
      TCT::Run(s.Driver_Demonstrate, t.drill, t.item);
      TCT::Run(s.Panel_ShowItem, TUTORIAL_COACH_ITEM, 1);
      TCT::Run(s.Panel_ShowText, TUTORIAL_TEXT_DEMONSTRATION, TUTORIAL_TEXT_DEMONSTRATION, 9);
      break;
    case 8:
      TCT::Run(s.Panel_CloseText);
      // The demonstration leads to practice of an item, or to free play when the items are used
      // up.
      if (TCT::WithinDrill()) {
        TCT::SetStep(11);
        TCT::Run(s.Driver_StartPractice, t.drill, t.item);
        TCT::Run(s.Panel_ShowItem, TUTORIAL_COACH_ITEM, 0);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_PRACTICE_MARKER, TUTORIAL_EVENT_PRACTICE_START);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_COACH_ITEM, TUTORIAL_EVENT_COACH_PRACTICE);
      } else {
        TCT::EnterFreePlay();
      }
      break;
    case 9:
      if (TCT::WithinDrill()) {
        TCT::SetStep(11);
        TCT::Run(s.Driver_StartPractice, t.drill, t.item);
      } else {
        TCT::SetStep(12);
      }
      break;
    case 10:
      TCT::Run(s.Panel_CloseText);
      if (TCT::WithinDrill()) {
        // Moves on before the completion test, so either the next item or the finished drill is
        // set up below.
        ++t.item;
        if (Overlay_IsTutorialDrillComplete(t.drill)) {
          TCT::SetStep(5);
          TCT::Run(s.Driver_SetUpItem, t.drill, 0);
        } else {
          TCT::SetStep(4);
          TCT::Run(s.Driver_SetUpItem, t.drill, t.item);
        }
        // Has to come before the new line is set: with no bubble on screen it clears the pending
        // flag, which would drop the new line too.
        TCT::BubbleCue();
        // When the result was for free play, past the last item, the drill is over: the last drill
        // leads to the finished step, the others to step 13 and the next drill.
        Overlay_SetTutorialCoachText();
      } else if (t.drill >= TUTORIAL_DRILLS - 1) {
        TCT::SetStep(15);
        TCT::Run(s.Panel_Show, TUTORIAL_INTRO_PANEL, 1);
      } else {
        TCT::SetStep(13);
        TCT::Run(s.Panel_Show, TUTORIAL_PROMPT_PANEL, 1);
      }
      break;
    case 11:
      // A request to see the demonstration wins over a pending result, and a plain advance goes to
      // step 9 before another try.
      if (t.demo_request) {
        t.demo_request = 0;
        TCT::SetStep(8);
        TCT::Run(s.Driver_Demonstrate, t.drill, t.item);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_PRACTICE_MARKER, TUTORIAL_EVENT_PRACTICE_END);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_COACH_ITEM, TUTORIAL_EVENT_COACH_RETURN);
        TCT::Run(s.Panel_ShowItem, TUTORIAL_COACH_ITEM, 1);
        TCT::Run(s.Panel_ShowText, TUTORIAL_TEXT_DEMONSTRATION, TUTORIAL_TEXT_DEMONSTRATION, 9);
      } else if (t.result_pending) {
        TCT::SetStep(10);
        TCT::Run(s.Driver_ScoreItem, t.drill, t.item);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_PRACTICE_MARKER, TUTORIAL_EVENT_PRACTICE_END);
        TCT::Run(s.Panel_SendItemEvent, TUTORIAL_COACH_ITEM, TUTORIAL_EVENT_COACH_RETURN);
        // Must run while result_pending is still set, since that selects the retry lines; the flag
        // is cleared below.
        Overlay_SetTutorialCoachText();
        TCT::Run(s.Panel_ShowText, TUTORIAL_TEXT_RESULT_A, TUTORIAL_TEXT_RESULT_B, 5);
        t.result_pending = 0;
        // Lets the next item's lines begin from the first again.
        t.last_text_index = -1;
      } else {
        TCT::SetStep(9);
        Overlay_SetTutorialCoachText();
      }
      break;
    case 12:
      TCT::Run(s.Scorebug_Show, 0);
      TCT::Run(s.Scorebug_Update);
      if (t.result_pending) {
        TCT::Run(s.Driver_Resume);
        TCT::Run(s.Driver_ScoreItem, t.drill, 0);
        TCT::SetStep(10);
      } else {
        TCT::SetStep(9);
      }
      break;
    case 13:
      // Held at the last drill, so the index stays in range.
      t.drill = std::min(t.drill + 1, TUTORIAL_DRILLS - 1);
      t.item = 0;
      TCT::SetStep(3);
      break;
    default: break;
  }
}

void Overlay_HandleTutorialInput() {
  TUTORIAL_STATE& t = TCT::state;
  const TUTORIAL_SERVICES& s = TCT::S();
  // Ends early if the tutorial is ended by a press handled here.
  for (int32_t slot = 0; slot < TUTORIAL_CONTROLLER_SLOTS && t.active; ++slot) {
    const uint32_t pressed = TCT::Ask(s.Input_GetPressed, slot);
    if (!pressed) continue;
    // The drill works the practised move's inputs through.
    TrainingCamp_MatchInput(pressed);
    // Two users confirming in the same update advance one step only: the first press sets the step
    // time to 0, and steps that take a confirm to advance need at least 0.75 s.
    if (pressed & TUTORIAL_BUTTON_CONFIRM) TCT::Confirmed(slot);
    if ((pressed & TUTORIAL_BUTTON_BACK) && t.step == 14) {
      TCT::BubbleCue();
      // Swapped directly and not through the step's normal entry, so the driver isn't set up
      // again: a menu opened in step 11 returns to step 11 as it was. The step time then has to be
      // zeroed by hand.
      std::swap(t.step, t.previous_step);
      t.time_in_step = 0.0f;
      if (t.step == 12) Overlay_ShowDrillBanner();
    }
    if ((pressed & (TUTORIAL_BUTTON_LEFT | TUTORIAL_BUTTON_RIGHT)) && t.step == 3 &&
        Overlay_AreAllTutorialDrillsComplete()) {
      // Left adds one less than the number of drills, which after the modulo is one step back
      // without a negative index: from drill 0 it wraps to the last.
      const int32_t step = (pressed & TUTORIAL_BUTTON_LEFT) ? TUTORIAL_DRILLS - 1 : 1;
      t.drill = (t.drill + step) % TUTORIAL_DRILLS;
      t.item = 0;
    }
    if ((pressed & TUTORIAL_BUTTON_2) && t.step == 11) {
      // The flag tells the advance out of step 11 to go to the demonstration and not to the
      // try-again step.
      t.demo_request = 1;
      Overlay_AdvanceTutorialStep();
    }
    // Every press of the slot is spent, with or without effect; the
    // shoulder presses go as their consumed forms.
    uint32_t spent = pressed;
    if (pressed & 0x40000u) spent = (spent & ~0x40000u) | 0x400u;
    if (pressed & 0x80000u) spent = (spent & ~0x80000u) | 0x800u;
    TCT::Run(s.Input_Consume, slot, spent);
  }
}

void Overlay_UpdateTutorial(float dt) {
  TUTORIAL_STATE& t = TCT::state;
  const TUTORIAL_SERVICES& s = TCT::S();
  // While the match is updating nothing runs here, so step times stand still and requests wait.
  if (!t.active || TCT::Ask(s.Main_IsMatchUpdating)) return;
  TrainingCamp_Tick(dt);
  if (t.advance_request) {
    // Cleared first, so a request made during the advance is kept for the next update.
    t.advance_request = 0;
    Overlay_AdvanceTutorialStep();
  }
  // A pending line waits until the scorebug is idle and hidden and the prompt panel isn't busy; it
  // stays pending meanwhile.
  if (t.coach_text_pending && !TCT::Ask(s.Scorebug_IsBusy) && TCT::Ask(s.Scorebug_IsHidden) &&
      !TCT::Ask(s.Panel_IsBusy, TUTORIAL_PROMPT_PANEL)) {
    TCT::Run(s.Panel_SendItemEvent, TUTORIAL_BUBBLE_ITEM, TUTORIAL_EVENT_BUBBLE_SHOW);
    t.coach_text_pending = 0;
    t.bubble_shown = 1;
  }
  // Taken after the request above, so it belongs to the step now current.
  const TUTORIAL_STEP_ROW& row = TCT::kSteps[t.step - 1];
  if (t.step == 1) {
    // Step 1 has no timer or confirm; it leaves once all three panels are live.
    if (TCT::Ask(s.Panel_IsLive, TUTORIAL_INTRO_PANEL) && TCT::Ask(s.Panel_IsLive, TUTORIAL_PROMPT_PANEL) &&
        TCT::Ask(s.Panel_IsLive, TUTORIAL_COACH_PANEL))
      Overlay_AdvanceTutorialStep();
  } else if (row.advance_after >= 0.0f && t.time_in_step >= row.advance_after) {
    Overlay_AdvanceTutorialStep();
  }
  Overlay_HandleTutorialInput();
  // Added last, so a step entered in an earlier update is tested against the time it had before
  // this one.
  t.time_in_step += dt;
}

void Overlay_RequestTutorialSetUpAdvance() {
  // Requests from other steps are ignored, so a late one can't push a step it wasn't meant for.
  if (TCT::state.step == 4 || TCT::state.step == 5) TCT::state.advance_request = 1;
}
void Overlay_RequestTutorialResultAdvance() {
  if (TCT::state.step == 10) TCT::state.advance_request = 1;
}
// Counts only in step 11 and with second at 0. A result of 0 asks for the advance to the try-again
// step; another value is stored without asking for one.
void Overlay_ReportTutorialPractice(int32_t result, int32_t second) {
  if (TCT::state.step != 11 || second != 0) return;
  TCT::state.result_pending = result;
  if (result == 0) TCT::state.advance_request = 1;
}
// Takes the result in whatever step is current, and always asks for an advance.
void Overlay_ReportTutorialResult(int32_t result) {
  TCT::state.result_pending = result;
  TCT::state.advance_request = 1;
}
void Overlay_ShowTutorialFeedback() {
  TCT::Run(TCT::S().Panel_ShowText, TUTORIAL_TEXT_FEEDBACK, TUTORIAL_TEXT_FEEDBACK, 9);
  TCT::Run(TCT::S().Scorebug_ClearFeed);
}
void Overlay_SetTutorialMenuToClose(void* menu) {
  if (!TCT::state.active) return;
  TCT::state.menu_to_close = menu;
  // A second menu during step 14 only replaces the pointer. Setting the step again would make 14
  // its own previous step and lose the way back.
  if (TCT::state.step != 14) TCT::SetStep(14);
}

int32_t Overlay_IsTutorialStepDrillChoice() { return TCT::state.step == 3 || TCT::state.step == 13 ? 1 : 0; }
uint32_t Overlay_GetTutorialTitle() {
  return TCT::state.step == 2 ? TUTORIAL_TITLE_WELCOME : TCT::state.step == 15 ? TUTORIAL_TITLE_FINISHED : 0;
}
uint32_t Overlay_GetTutorialSideText(int32_t start) { return TCT::state.active ? TCT::kSideTexts[start ? 1 : 0] : 0; }
uint32_t Overlay_GetTutorialDrillText() {
  if (TCT::state.step != 3) return 0;
  return Overlay_AreAllTutorialDrillsComplete() ? TCT::kDrillTableDone : TCT::kDrillTableOpen;
}
int32_t Overlay_GetTutorialDrill() { return TCT::state.drill; }
int32_t Overlay_GetTutorialItem() { return TCT::state.item; }
int32_t Overlay_IsTutorialBubbleShown() { return TCT::state.bubble_shown; }

// In free play the item is past the end, so the last item is given; -1 means the drill has none.
int32_t Overlay_GetTutorialCurrentItem() {
  const int32_t n = TCT::Count(TCT::state.drill);
  if (n <= 0) return -1;
  return std::clamp(TCT::state.item, 0, n - 1);
}

int32_t Overlay_GetTutorialItemByIndex(int32_t index) {
  if (index < 0 || index >= TUTORIAL_PAGE_ITEMS) return -1;
  const int32_t current = Overlay_GetTutorialCurrentItem();
  if (current < 0) return -1;
  // Integer division finds the start of the current item's page: if a page held 4 items, item 6
  // would give start 4, and index 1 would be item 5.
  const int32_t item = current / TUTORIAL_PAGE_ITEMS * TUTORIAL_PAGE_ITEMS + index;
  return item < TCT::Count(TCT::state.drill) ? item : -1;
}

float Overlay_GetStickKnobTravel(float deflection) {
  // Deflection up to 0.3 gives no travel; the rest is stretched by 1 / 0.7 over 8 units. So 0.65
  // gives about 4 and 1.0 gives 8.
  return std::clamp((deflection - 0.3f) * 8.0f * 1.4285715f, 0.0f, 8.0f);
}

void Overlay_GetStickKnobOffset(float deflection, int32_t angle16, float* x, float* y) {
  const float d = Overlay_GetStickKnobTravel(deflection);
  // The angle has 65536 units to a full turn, turned to radians after adding a quarter turn. Angle
  // 0 therefore puts the whole travel on y and almost none on x.
  const float a = static_cast<float>(angle16 + 16384) * 9.58738e-5f;
  if (x) *x = d * std::cos(a);
  if (y) *y = d * std::sin(a);
}

void Overlay_FormatCoachText(KZSTRINGBUFFER* pipe) {
  const TUTORIAL_STATE& t = TCT::state;
  if (!pipe || !t.coach_text) return;
  // A line without a subject is written as it is; otherwise the current item's name goes in as its
  // text argument.
  if (!t.coach_text_has_subject) {
    GameText_WriteTextId(pipe, t.coach_text);
    return;
  }
  const int32_t item = Overlay_GetTutorialCurrentItem();
  const uint32_t name = item >= 0 ? TCT::Ask(TCT::S().Drill_GetItemNameText, t.drill, item) : 0;
  GAMETEXT_ARGS().Text(name).Write(pipe, t.coach_text);
}

void Overlay_GetTutorialDrillPair(int32_t drill, int32_t* done, int32_t* total) {
  if (done) *done = TCT::DoneCount(drill);
  if (total) *total = TCT::Count(drill);
}

// Sums over all drills; either output may be null.
void Overlay_CountTutorialItems(int32_t* done, int32_t* total) {
  int32_t d = 0, t = 0;
  for (int32_t k = 0; k < TUTORIAL_DRILLS; ++k) {
    d += TCT::DoneCount(k);
    t += TCT::Count(k);
  }
  if (done) *done = d;
  if (total) *total = t;
}

uint32_t Overlay_GetTutorialDrillTitle(int32_t drill) { return TCT::Ask(TCT::S().Drill_GetTitleText, drill); }
uint32_t Overlay_GetTutorialItemName(int32_t item) {
  // Negative items give 0, so the -1 from the item lookups above can be passed straight in.
  return item >= 0 ? TCT::Ask(TCT::S().Drill_GetItemNameText, TCT::state.drill, item) : 0;
}
int32_t Overlay_IsTutorialItemDone(int32_t item) {
  return item >= 0 ? TCT::Ask(TCT::S().Drill_IsItemDone, TCT::state.drill, item) : 0;
}
