#include "presentation/overlay/sequence_screen.h"

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/practice_sequence.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/players/drills/sequence_hooks.h"
#include "gameplay/rules/practice/drill_manager.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "league/game_mode/settings/game_settings.h"

namespace sequence_screen_local {
constexpr int32_t kPracticePlayType = 3;
constexpr int32_t kLessonOption = 6;

// The lesson: the court reset and the players standing; the mentor's
// demonstration (the sequence steps the screen 5.5 s in) and his
// explanation (the sequence sets the advance flag 5.5 s in); the user's run
// of the play until it is answered; the play learned; the second run, which
// the sequence continues once a player is free; the drill until its result;
// the results (advance flag again); the end.
constexpr OVERLAY_SEQUENCE_ROW kRows[OVERLAY_SEQUENCE_STATES] = {
    {OVERLAY_ENTER_NOTHING, 0, OVERLAY_LEAVE_NEVER, 0.0f},
    {OVERLAY_ENTER_STATE, 1, OVERLAY_LEAVE_AT_ONCE, 0.0f},
    {OVERLAY_ENTER_STATE_TWO, 2, OVERLAY_LEAVE_AT_ONCE, 0.0f},
    {OVERLAY_ENTER_STATE, 8, OVERLAY_LEAVE_ON_STEP, 0.0f},
    {OVERLAY_ENTER_STATE, 7, OVERLAY_LEAVE_ON_ADVANCE, 0.0f},
    {OVERLAY_ENTER_STATE, 3, OVERLAY_LEAVE_ON_ANSWER, 0.0f},
    {OVERLAY_ENTER_NOTHING, 0, OVERLAY_LEAVE_AFTER_TIME, 2.0f},
    {OVERLAY_ENTER_STATE_TWO, 2, OVERLAY_LEAVE_AT_ONCE, 0.0f},
    {OVERLAY_ENTER_STATE, 4, OVERLAY_LEAVE_ON_STEP, 0.0f},
    {OVERLAY_ENTER_DRILL, 6, OVERLAY_LEAVE_ON_RESULT, 0.0f},
    {OVERLAY_ENTER_STATE, 9, OVERLAY_LEAVE_ON_ADVANCE, 0.0f},
    {OVERLAY_ENTER_CLOSE, 0, OVERLAY_LEAVE_NEVER, 0.0f},
};

OVERLAY_SEQUENCE_SCREEN screen = {};
int32_t chosen_lesson = 0;

void Clear() {
  screen = OVERLAY_SEQUENCE_SCREEN{};
  screen.result = -1;
}

void Close() {
  const int32_t paused = screen.paused;
  const int32_t lesson = screen.lesson;
  Clear();
  screen.paused = paused;
  screen.lesson = lesson;
}

// The row's first open play not yet taken, else its first open one.
int32_t FirstPlay(int32_t row) {
  int32_t open = -1;
  for (int32_t i = 0; i < Rules_GetPlayCount(row); ++i) {
    const RULES_PLAY_ITEM* item = Rules_GetPlayItem(row, i);
    if (Rules_IsItemNew(item)) continue;
    if (!Rules_IsItemTaken(item)) return i;
    if (open < 0) open = i;
  }
  return open < 0 ? 0 : open;
}

void Enter(const OVERLAY_SEQUENCE_ROW& row) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  switch (row.entry) {
    case OVERLAY_ENTER_STATE:
      Rules_SetPracticeSequenceState(c, row.sequence_state);
      break;
    case OVERLAY_ENTER_STATE_TWO:
      Rules_SetPracticeSequenceStateTwo();
      break;
    case OVERLAY_ENTER_DRILL:
      screen.attempts = screen.made = screen.cue_count = 0;
      screen.result = -1;
      Ball_SetPracticeSequenceState6(screen.lesson);
      break;
    case OVERLAY_ENTER_CLOSE:
      if (c->state != 0) Rules_SetPracticeSequenceState(c, 0);
      Close();
      break;
    default:
      break;
  }
}

// The user's run is answered once the sequence came back to state 3 from
// its hold in 5: a ready player was shown the step and had it in hand. The
// step record is the move-drill result of the hint's step, its group the
// one after it.
void AnswerRun() {
  const RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  if (screen.answered || c->state != 3 || c->previous_state != 5) return;
  screen.answered = 1;
  MoveDrillResult step{};
  step.group_index = screen.hint[PLAYER_HINT_GROUP] + 1;
  step.failure_code = screen.hint[PLAYER_HINT_FAILURE];
  std::memcpy(&step.required, &screen.hint[PLAYER_HINT_CONTROL], sizeof(step.required));
  int32_t record[OVERLAY_SEQUENCE_STEP_WORDS];
  static_assert(sizeof(record) == sizeof(step), "the step record is a move-drill result");
  std::memcpy(record, &step, sizeof(record));
  int32_t value = 1;
  Rules_OnSequenceOverlayStep(1, &value, record);
}
}  // namespace sequence_screen_local

namespace SQSL = sequence_screen_local;

const OVERLAY_SEQUENCE_ROW* Overlay_GetSequenceScreenRow(int32_t state) {
  return state >= 0 && state < OVERLAY_SEQUENCE_STATES ? &SQSL::kRows[state] : nullptr;
}

OVERLAY_SEQUENCE_SCREEN* Overlay_GetSequenceScreen() { return &SQSL::screen; }
void Overlay_ResetSequenceScreen() { SQSL::Clear(); }

void Overlay_SetSequenceLesson(int32_t lesson) {
  SQSL::chosen_lesson = lesson >= 0 && lesson < RULES_PLAY_ROWS ? lesson : 0;
}

void Overlay_StartGameTypeOverlay() {
  if (GameMode_GetPlayType() != SQSL::kPracticePlayType || GameMode_GetPlayTypeOption() != SQSL::kLessonOption) return;
  SQSL::Clear();
  Rules_ResetPracticeSequence();
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->lesson = c->row = SQSL::chosen_lesson;
  c->item_index = SQSL::FirstPlay(c->row);
  SQSL::screen.lesson = SQSL::chosen_lesson;
  SQSL::screen.state = OVERLAY_SEQUENCE_COURT_RESET;
}

void Overlay_UpdateGameTypeOverlay(float) {
  OVERLAY_SEQUENCE_SCREEN& s = SQSL::screen;
  const OVERLAY_SEQUENCE_ROW* row = Overlay_GetSequenceScreenRow(s.state);
  if (!row || s.state == OVERLAY_SEQUENCE_CLOSED) return;
  const float now = GameTimer_GetRootSeconds();
  if (!s.entered) {
    s.entered = 1;
    s.entry_time = now;
    s.answered = 0;
    SQSL::Enter(*row);
    if (s.state == OVERLAY_SEQUENCE_CLOSED) return;
  }
  Rules_GetSequenceHint(s.hint, OVERLAY_SEQUENCE_HINT_WORDS);
  s.drill_time_left = Rules_GetDrillTimeLeft();
  const RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  // A run that lost its ball handler dropped the sequence to 0: the lesson
  // starts its court again.
  if ((row->leave == OVERLAY_LEAVE_ON_ANSWER || row->leave == OVERLAY_LEAVE_ON_STEP) && c->state == 0) {
    s.state = OVERLAY_SEQUENCE_COURT_RESET;
    s.entered = 0;
    return;
  }
  switch (row->leave) {
    case OVERLAY_LEAVE_AT_ONCE:
      Overlay_StepSequence();
      break;
    case OVERLAY_LEAVE_AFTER_TIME:
      if (now - s.entry_time >= row->seconds) Overlay_StepSequence();
      break;
    case OVERLAY_LEAVE_ON_ADVANCE:
      if (s.advance) Overlay_StepSequence();
      break;
    case OVERLAY_LEAVE_ON_ANSWER:
      SQSL::AnswerRun();
      break;
    case OVERLAY_LEAVE_ON_RESULT:
      if (s.result >= 0) Overlay_StepSequence();
      break;
    default:
      break;
  }
}

void Overlay_EndGameTypeOverlay() {
  if (SQSL::screen.state == OVERLAY_SEQUENCE_CLOSED) return;
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  if (c->state != 0) Rules_SetPracticeSequenceState(c, 0);
  SQSL::Close();
}

void Overlay_StepSequence() {
  if (SQSL::screen.state + 1 < OVERLAY_SEQUENCE_STATES) ++SQSL::screen.state;
  SQSL::screen.advance = 0;
  SQSL::screen.entered = 0;
}
void Overlay_ContinueSequence() {
  if (SQSL::screen.state == 8) Overlay_StepSequence();
}
void Overlay_EndSequence() {
  if (SQSL::screen.state == 10) SQSL::screen.advance = 1;
}
void Overlay_ShowSequenceResult() {
  if (SQSL::screen.state == 4 || SQSL::screen.state == 5) SQSL::screen.advance = 1;
}
void Overlay_RestartSequence() { Overlay_StepSequence(); }
int32_t Overlay_IsSequencePaused() { return SQSL::screen.paused; }

void Overlay_FinishSequenceStep(int32_t answer, int32_t) {
  OVERLAY_SEQUENCE_SCREEN& s = SQSL::screen;
  const OVERLAY_SEQUENCE_ROW* row = Overlay_GetSequenceScreenRow(s.state);
  if (!row || row->leave != OVERLAY_LEAVE_ON_ANSWER || !s.answered) return;
  if (answer != 0) Overlay_StepSequence();
  else s.answered = 0;
}

void Overlay_OnDrillAttempt(int32_t made) {
  ++SQSL::screen.attempts;
  if (made) ++SQSL::screen.made;
}
void Overlay_OnDrillResult(int32_t passed) { SQSL::screen.result = passed ? 1 : 0; }
void Overlay_ShowDrillCue(int32_t element, uint32_t text_hash, int32_t value, float points) {
  OVERLAY_SEQUENCE_SCREEN& s = SQSL::screen;
  if (element != OVERLAY_DRILL_CUE_ELEMENT || s.cue_count >= OVERLAY_DRILL_CUES) return;
  s.cues[s.cue_count++] = OVERLAY_DRILL_CUE{text_hash, value, points};
}
void Overlay_ClearDrillCues() { SQSL::screen.cue_count = 0; }
