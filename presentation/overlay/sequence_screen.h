// The practice overlay's lesson screen: the step machine of a coached
// practice lesson (play type 3, option 6). Each screen state enters one
// state of the practice sequence and waits for what ends it: at once, a
// shown time, the advance flag the sequence sets, the sequence's own step
// of the screen, the answer of the user's run of the play, or the result
// of the lesson's drill. The rows are a table (Overlay_GetSequenceScreenRow).
// No screen is drawn: the state, the hint of the step to show, the drill's
// time left, attempts, scored items and result are kept for a drawer to
// come. Times are game time. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t OVERLAY_SEQUENCE_HINT_WORDS = 13;
constexpr int32_t OVERLAY_SEQUENCE_STEP_WORDS = 18;  // the 72-byte step record
constexpr int32_t OVERLAY_DRILL_CUES = 4;
constexpr int32_t OVERLAY_DRILL_CUE_ELEMENT = 8;
constexpr int32_t OVERLAY_SEQUENCE_STATES = 12;

// The screen states of a lesson.
enum : int32_t {
  OVERLAY_SEQUENCE_CLOSED = 0,
  OVERLAY_SEQUENCE_COURT_RESET = 1,
  OVERLAY_SEQUENCE_STAND = 2,
  OVERLAY_SEQUENCE_DEMONSTRATION = 3,
  OVERLAY_SEQUENCE_EXPLANATION = 4,
  OVERLAY_SEQUENCE_USER_RUN = 5,
  OVERLAY_SEQUENCE_LEARNED = 6,
  OVERLAY_SEQUENCE_STAND_AGAIN = 7,
  OVERLAY_SEQUENCE_SECOND_RUN = 8,
  OVERLAY_SEQUENCE_DRILL = 9,
  OVERLAY_SEQUENCE_RESULTS = 10,
  OVERLAY_SEQUENCE_FINISHED = 11,
};

// What a row does on entry and what ends it.
enum OverlaySequenceEntry : int32_t {
  OVERLAY_ENTER_NOTHING,
  OVERLAY_ENTER_STATE,      // the sequence state of the row
  OVERLAY_ENTER_STATE_TWO,  // the players stand (Rules_SetPracticeSequenceStateTwo)
  OVERLAY_ENTER_DRILL,      // the lesson's drill (Ball_SetPracticeSequenceState6)
  OVERLAY_ENTER_CLOSE,      // the sequence back to 0, the screen closed
};
enum OverlaySequenceLeave : int32_t {
  OVERLAY_LEAVE_AT_ONCE,
  OVERLAY_LEAVE_AFTER_TIME,
  OVERLAY_LEAVE_ON_ADVANCE,  // the advance flag
  OVERLAY_LEAVE_ON_STEP,     // only the sequence's step of the screen
  OVERLAY_LEAVE_ON_ANSWER,   // the user's run answered and finished
  OVERLAY_LEAVE_ON_RESULT,   // the drill's result shown
  OVERLAY_LEAVE_NEVER,
};
struct OVERLAY_SEQUENCE_ROW {
  OverlaySequenceEntry entry;
  int32_t sequence_state;
  OverlaySequenceLeave leave;
  float seconds;  // OVERLAY_LEAVE_AFTER_TIME
};
// The row of a screen state, null outside 0..OVERLAY_SEQUENCE_STATES - 1.
const OVERLAY_SEQUENCE_ROW* Overlay_GetSequenceScreenRow(int32_t state);

struct OVERLAY_DRILL_CUE {
  uint32_t text_hash;
  int32_t value;
  float points;
};
struct OVERLAY_SEQUENCE_SCREEN {
  int32_t state;
  int32_t advance;  // the screen moves on at its next update
  int32_t paused;
  int32_t entered;     // the state's entry has run
  float entry_time;    // game time of the entry
  int32_t lesson;      // the play-list row and drill of the lesson
  int32_t answered;    // the user's run was answered and waits for its finish
  int32_t hint[OVERLAY_SEQUENCE_HINT_WORDS];
  float drill_time_left;
  int32_t attempts;
  int32_t made;
  int32_t result;  // -1 none yet, 0 failed, 1 passed
  int32_t cue_count;
  OVERLAY_DRILL_CUE cues[OVERLAY_DRILL_CUES];
};
OVERLAY_SEQUENCE_SCREEN* Overlay_GetSequenceScreen();
// Closed, lesson 0, no result.
void Overlay_ResetSequenceScreen();

// The lesson a practice start chose (0..8; others read 0), kept for the
// next opening.
void Overlay_SetSequenceLesson(int32_t lesson);
// The game type's overlay of the match start: in play type 3 option 6 the
// lesson screen opens on a fresh practice sequence, its row the chosen
// lesson and its play the row's first open one not yet taken (the first
// open one when all are taken). Any other match opens nothing.
void Overlay_StartGameTypeOverlay();
// Per frame: runs the state's entry once, keeps the hint and the drill's
// time left, and leaves the state by its row.
void Overlay_UpdateGameTypeOverlay(float seconds);
// The match end: an open lesson's sequence goes back to state 0 (its drill
// cleared) and the screen closes.
void Overlay_EndGameTypeOverlay();

// The screen's step: the next state (its entry at the next update), the
// advance flag spent. A closed screen opens.
void Overlay_StepSequence();
// The step, only in screen state 8.
void Overlay_ContinueSequence();
// The advance flag, only in screen state 10.
void Overlay_EndSequence();
// The advance flag, only in screen states 4 and 5.
void Overlay_ShowSequenceResult();
// The step at once.
void Overlay_RestartSequence();
int32_t Overlay_IsSequencePaused();
// The practice sequence's answer to the screen's step callback: an answer
// ends the user's run; none lets the run be answered again.
void Overlay_FinishSequenceStep(int32_t answer, int32_t value);

// The practice's notices: one drill attempt, the lesson drill's result
// (the drill screen moves on) and a scored item shown on the drill cue
// element (element 8; at most four until the drill clears them).
void Overlay_OnDrillAttempt(int32_t made);
void Overlay_OnDrillResult(int32_t passed);
void Overlay_ShowDrillCue(int32_t element, uint32_t text_hash, int32_t value, float points);
void Overlay_ClearDrillCues();
