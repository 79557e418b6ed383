// The training camp's drills and its gameplay driver, at the least the
// camp's overlay asks: nine drills (lessons) of a few items (moves) each,
// every item with its name, a done flag and its coach lines; each drill's
// title, its record (the items it requires done and its text); and the
// driver's own state machine, which the overlay steps through an item
// (set up, instructions, demonstration, practice, scoring) and free play.
// Scoring an item marks it done. Main thread only.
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
