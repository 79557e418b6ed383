/*
 * Runs a tutorial drill as a small state machine and keeps its cues. Start, NextStep, FailAttempt
 * and PassAttempt move the state, step and times and report each move through the virtual
 * Operation, where a derived drill puts its behaviour. Timed cues lower objective counters when a
 * failed attempt ages them, and scored items supply the points of a pass attempt. The overlay
 * callbacks and the lesson table are file-wide state.
 */
#include "gameplay/gametype/tutorial_drills.h"

#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/drill_manager.h"
#include "gameplay/rules/lesson_drills.h"

namespace tutorial_drills_local {
GAMETYPE_DRILL_CUE_SERVICES services = {};
TUTORIAL_MODE_BASE_DRILL_MANAGER* lessons[GAMETYPE_LESSONS] = {};

int32_t StateWord(const GAME_ACTOR* a) {
  // A missing link gives -1, the value ResetWords stores, so a trainee without a state adds no cue
  // after a start.
  return a && a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id) : -1;
}
}  // namespace tutorial_drills_local

namespace TDL = tutorial_drills_local;

void GameType_SetDrillCueServices(const GAMETYPE_DRILL_CUE_SERVICES* services) {
  // The callbacks are copied, so the caller's struct may go away; null empties them and the cue
  // functions then skip the overlay.
  TDL::services = services ? *services : GAMETYPE_DRILL_CUE_SERVICES{};
}

void GameType_ClearDrillCues(GAMETYPE_DRILL_CUE_RECORD* record) {
  if (!record) return;
  *record = GAMETYPE_DRILL_CUE_RECORD{};
  if (TDL::services.Overlay_HideElement) TDL::services.Overlay_HideElement(GAMETYPE_DRILL_CUE_ELEMENT);
}
void GameType_AgeDrillCues(GAMETYPE_DRILL_CUE_RECORD* record) {
  if (!record) return;
  for (int32_t i = 0; i < record->timed_count && i < GAMETYPE_DRILL_CUES; ++i) {
    GAMETYPE_DRILL_OBJECTIVE* o = record->timed[i].objective;
    if (!o) continue;
    // The extra 1 makes an entry of amount 0 count too. A counter of 5 with amount 2 drops to 2; a
    // counter of 1 stops at 0.
    o->counter -= record->timed[i].amount + 1;
    if (o->counter < 0) o->counter = 0;
  }
}
int32_t GameType_AddDrillCue(GAMETYPE_DRILL_CUE_RECORD* record, const GAMETYPE_DRILL_SCORED_ITEM* item) {
  if (!record || !item || record->item_count >= GAMETYPE_DRILL_SCORED_ITEMS) return 0;
  // The record keeps the pointer, so the item must outlive it: GameType_GetDrillCuePoints reads
  // the points later.
  record->items[record->item_count++] = item;
  if (TDL::services.Overlay_ShowDrillCue)
    TDL::services.Overlay_ShowDrillCue(GAMETYPE_DRILL_CUE_ELEMENT, item->text_hash, item->zero, item->points);
  return 1;
}
void GameType_AddTimedDrillCue(GAMETYPE_DRILL_CUE_RECORD* record, GAMETYPE_DRILL_OBJECTIVE* objective,
                               int32_t amount, float time) {
  if (!record || record->timed_count >= GAMETYPE_DRILL_CUES) return;
  record->timed[record->timed_count++] = GAMETYPE_DRILL_CUE{objective, amount, time};
}
float GameType_GetDrillCuePoints(const GAMETYPE_DRILL_CUE_RECORD* record) {
  float sum = 0.0f;
  for (int32_t i = 0; record && i < record->item_count; ++i) sum += record->items[i]->points;
  return sum;
}

int32_t TUTORIAL_MODE_BASE_DRILL_MANAGER::Operation(int32_t, intptr_t, intptr_t, intptr_t) { return 0; }

void TUTORIAL_MODE_BASE_DRILL_MANAGER::ResetWords() {
  state = GAMETYPE_DRILL_IDLE;
  step = 0;
  trainee = nullptr;
  trainee_state_word = -1;
  passer = receiver = nullptr;
  cues = GAMETYPE_DRILL_CUE_RECORD{};
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::Start() {
  ResetWords();
  // The reset operation runs before the trainee is looked up, so a handler sees a null trainee and
  // the idle state here.
  Operation(GAMETYPE_DRILL_OP_RESET, 0, 0, 0);
  trainee = Actor_FindFirstHumanPlayer();
  state = GAMETYPE_DRILL_RUNNING;
  start_time = step_time = GameTimer_GetRootSeconds();
  Operation(GAMETYPE_DRILL_OP_LEAVE_STEP, step, 0, 0);
  Operation(GAMETYPE_DRILL_OP_ENTER_STEP, step, 0, 0);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::FailAttempt() {
  Rules_CountDrillAttempt(attempts, 0, 0);
  if (state == GAMETYPE_DRILL_RUNNING) {
    // The end operation runs while the state still reads running and end_time is still the old
    // one.
    Operation(GAMETYPE_DRILL_OP_END, GAMETYPE_DRILL_FAILED, 0, 0);
    state = GAMETYPE_DRILL_FAILED;
    end_time = GameTimer_GetRootSeconds();
  }
  // Ageing must come before the clear, which empties the timed entries that ageing reads.
  GameType_AgeDrillCues(&cues);
  GameType_ClearDrillCues(&cues);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::NextStep() {
  Operation(GAMETYPE_DRILL_OP_LEAVE_STEP, step, 0, 0);
  // The leave operation gets the old step number and the enter operation the new one, with
  // step_time already stamped.
  ++step;
  step_time = GameTimer_GetRootSeconds();
  Operation(GAMETYPE_DRILL_OP_ENTER_STEP, step, 0, 0);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::TrackTraineeState() {
  const int32_t word = TDL::StateWord(trainee);
  if (word == trainee_state_word) return;
  trainee_state_word = word;
  // Amount 0 means this change takes 1 off the trainee's counter when the cues are aged.
  GameType_AddTimedDrillCue(&cues, &trainee_objective, 0, GameTimer_GetRootSeconds());
}

int32_t TUTORIALMODE_DRILL_PASSING::Operation(int32_t op, intptr_t a, intptr_t b, intptr_t) {
  if (op == GAMETYPE_DRILL_OP_PASS_CAUGHT) {
    Rules_OnDrillPassCaught(this, reinterpret_cast<GAME_ACTOR*>(a));
    return 1;
  }
  // With either actor null the operation is not handled and falls through to 0.
  if (op == GAMETYPE_DRILL_OP_ACTION21 && a && b) {
    passer = reinterpret_cast<GAME_ACTOR*>(a);
    receiver = reinterpret_cast<GAME_ACTOR*>(b);
    return 1;
  }
  return 0;
}
void TUTORIALMODE_DRILL_PASSING::PassAttempt(int32_t made) {
  // The points are cut to a whole number, so 2.75 counts as 2. The attempt is counted even when
  // the drill is not running.
  Rules_CountDrillAttempt(attempts, static_cast<int32_t>(GameType_GetDrillCuePoints(&cues)), made);
  if (state != GAMETYPE_DRILL_RUNNING) return;
  Operation(GAMETYPE_DRILL_OP_END, GAMETYPE_DRILL_PASSED, 0, 0);
  state = GAMETYPE_DRILL_PASSED;
  end_time = GameTimer_GetRootSeconds();
}

TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_DrillByLesson(int32_t lesson) {
  return lesson >= 0 && lesson < GAMETYPE_LESSONS ? TDL::lessons[lesson] : nullptr;
}
void GameType_SetLessonDrill(int32_t lesson, TUTORIAL_MODE_BASE_DRILL_MANAGER* drill) {
  if (lesson >= 0 && lesson < GAMETYPE_LESSONS) TDL::lessons[lesson] = drill;
}
void GameType_ClearLessonDrills() {
  for (TUTORIAL_MODE_BASE_DRILL_MANAGER*& d : TDL::lessons) d = nullptr;
}
