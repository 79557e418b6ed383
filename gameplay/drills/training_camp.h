// The training camp's drills and its gameplay driver, at the least the
// camp's overlay asks: nine drills (lessons) of a few items (moves) each,
// every item with its name, a done flag and its coach lines; each drill's
// title, its record (the items it requires done and its text); and the
// driver's own state machine, which the overlay steps through an item
// (set up, instructions, demonstration, practice, scoring) and free play.
// Scoring an item marks it done. Each item has a list of inputs (buttons
// of the pad's pressed mask) which, during practice, the user's presses
// work through; the drill keeps that input progress. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t TRAINING_CAMP_DRILLS = 9;
constexpr int32_t TRAINING_CAMP_MAX_ITEMS = 4;
constexpr uint32_t TRAINING_CAMP_ITEM_DONE = 0x2u;  // bit 1 of an item's flags

struct TRAINING_CAMP_COACH_LINE {
  uint32_t text;
  int32_t retry;
};

// 0 for a drill outside 0..8.
int32_t TrainingCamp_GetItemCount(int32_t drill);
int32_t TrainingCamp_IsItemDone(int32_t drill, int32_t item);
int32_t TrainingCamp_GetDoneCount(int32_t drill);
// The item's coach lines and their count (0 none).
int32_t TrainingCamp_GetCoachLines(int32_t drill, int32_t item, const TRAINING_CAMP_COACH_LINE** lines);
uint32_t TrainingCamp_GetTitleText(int32_t drill);
uint32_t TrainingCamp_GetItemNameText(int32_t drill, int32_t item);
// The drill record: met once the items it requires are done; its text.
int32_t TrainingCamp_IsRequirementMet(int32_t drill);
uint32_t TrainingCamp_GetRecordText(int32_t drill);
void TrainingCamp_ResetProgress(int32_t drill);
// The default spellings of the camp's texts (the default text package's),
// by index over every text id the camp names; null past the last.
const char16_t* TrainingCamp_GetDefaultText(int32_t index, uint32_t* id);

enum TrainingCampPhase : int32_t {
  TRAINING_CAMP_IDLE = 0,
  TRAINING_CAMP_SET_UP,
  TRAINING_CAMP_INSTRUCTIONS,
  TRAINING_CAMP_DEMONSTRATION,
  TRAINING_CAMP_PRACTICE,
  TRAINING_CAMP_SCORED,
  TRAINING_CAMP_FREE_PLAY,
};
struct TRAINING_CAMP_DRIVER {
  int32_t phase;
  int32_t drill;
  int32_t item;
};
const TRAINING_CAMP_DRIVER& TrainingCamp_GetDriver();
void TrainingCamp_SetUpItem(int32_t drill, int32_t item);
void TrainingCamp_ShowInstructions(int32_t drill, int32_t item);
void TrainingCamp_Demonstrate(int32_t drill, int32_t item);
void TrainingCamp_StartPractice(int32_t drill, int32_t item);
void TrainingCamp_ScoreItem(int32_t drill, int32_t item);
void TrainingCamp_EnterFreePlay(int32_t drill);
// Back to the item the driver had before free play.
void TrainingCamp_Resume();

// ------------------------------------------------------------ inputs

constexpr int32_t TRAINING_CAMP_MAX_INPUTS = 4;
constexpr float TRAINING_CAMP_PROGRESS_SHOWN = 2.0f;  // seconds a finished try is shown
// The item's inputs in order: each one's pressed-mask bits and text; the
// count (0 for none or outside the drills).
int32_t TrainingCamp_GetItemInputs(int32_t drill, int32_t item, const uint32_t** buttons, const uint32_t** texts);
// Input progress of a try: the index of the next input to perform (-1
// none), the item the try finished (-1 none) and its success mark.
struct TRAINING_CAMP_INPUT_PROGRESS {
  int32_t next;
  int32_t finished;
  int32_t success;
};
// A slot's presses during practice: the next input moves the try on, and
// the last one finishes it with success; another of the camp's inputs
// finishes it without. Nothing outside practice.
void TrainingCamp_MatchInput(uint32_t pressed);
// The drill's clock, which ages a finished try.
void TrainingCamp_Tick(float dt);
// The newer of the two records, the try in progress and the last finished
// one, the finished one only while it is less than 2 s old.
TRAINING_CAMP_INPUT_PROGRESS Rules_GetTutorialInputProgress();

// ------------------------------------------------------------ roles

// The camp's role bits by primary position (0..4 point guard to centre;
// 0 for another); the role mask of the player an item is shown on and of
// the drill's main actor.
uint32_t TrainingCamp_GetPositionRole(int32_t position);
uint32_t TrainingCamp_GetItemRoleMask(int32_t drill, int32_t item);
uint32_t TrainingCamp_GetMainRoleMask(int32_t drill);
