// The objective record of a tutorial lesson's attempt: the moves awarded
// (up to eight rows, each paying at most its most-awards value), up to
// four score modifiers, the award and modifier tables and the attempt's
// score. Times are the gameplay timer's root clock. The pop-ups go to the
// training-camp overlay element and the lock groups are the flow's, both
// through the services below (null: no pop-ups, no group locked).
// Main thread only.
#pragma once
#include <cstdint>

struct TutorialAwardRow {
  uint32_t text;
  uint32_t key;
  int32_t points;
  int32_t most_awards;
  int32_t lock_group;  // -1 none
  // A run-time word of the table (0 at a lesson's start); the attempts'
  // entries, which keep their rows read-only, age it.
  mutable int32_t counter;
};

enum TutorialModifierKind : int32_t { TUTORIAL_MODIFIER_ADD = 0, TUTORIAL_MODIFIER_MULTIPLY = 1 };
struct TutorialModifier {
  uint32_t text;
  int32_t kind;
  float value;
};

enum TutorialModifierId : int32_t {
  TUTORIAL_MOD_OPEN_SHOT,
  TUTORIAL_MOD_MADE_BASKET,
  TUTORIAL_MOD_DEFENSIVE_STOP,
  TUTORIAL_MOD_BLOCKED_SHOT,
  TUTORIAL_MOD_STEAL,
  TUTORIAL_MOD_DEFLECTION,
  TUTORIAL_MOD_TEAM_ACTION,
  TUTORIAL_MOD_SCREEN_FIRST,
  TUTORIAL_MOD_SCREEN_SECOND,
  TUTORIAL_MOD_TRAINEE_REACTION,
  TUTORIAL_MOD_OTHER_COLLISION,
  TUTORIAL_MOD_CONTACT_MOVE,
  TUTORIAL_MOD_COUNT,
};
const TutorialModifier* Tutorial_GetModifier(int32_t id);  // null outside

// The award tables; a key without a row gives null.
enum TutorialAwardTable : int32_t {
  TUTORIAL_AWARDS_CONTROL_MOVE,
  TUTORIAL_AWARDS_SHOT_FLAG,     // first row sharing a bit with the key
  TUTORIAL_AWARDS_SPECIAL_SHOT,
  TUTORIAL_AWARDS_MOVE,
  TUTORIAL_AWARDS_ACTION_KEY,
  TUTORIAL_AWARDS_OFFENCE_CATEGORY,
  TUTORIAL_AWARDS_OTHER_CATEGORY,
  TUTORIAL_AWARDS_MASKED_ACTION,  // first row sharing a bit with the key
  TUTORIAL_AWARDS_PLAYER_ACTION,
};
const TutorialAwardRow* Tutorial_FindAwardRow(int32_t table, uint32_t key);
// Every table's counter word back to 0 (a lesson's start).
void Tutorial_ClearAwardCounters();

struct TUTORIAL_OBJECTIVE_SERVICES {
  // The training-camp overlay's pop-up (text id, kind, value).
  void (*Overlay_PostTrainingPopup)(uint32_t text, int32_t kind, float value);
  void (*Overlay_ClearTrainingPopups)();
  // 1 while the flow keeps the lock group locked.
  int32_t (*Rules_IsTutorialGroupLocked)(int32_t group);
};
void Tutorial_SetObjectiveServices(const TUTORIAL_OBJECTIVE_SERVICES* services);
const TUTORIAL_OBJECTIVE_SERVICES* Tutorial_GetObjectiveServices();

constexpr int32_t TUTORIAL_OBJECTIVE_ENTRIES = 8;
constexpr int32_t TUTORIAL_OBJECTIVE_MODIFIERS = 4;

struct TutorialObjectiveRecord {
  struct Entry {
    const TutorialAwardRow* row;
    int32_t count;
    float time;
  };
  Entry entries[TUTORIAL_OBJECTIVE_ENTRIES];
  int32_t entry_count;
  const TutorialModifier* modifiers[TUTORIAL_OBJECTIVE_MODIFIERS];
  int32_t modifier_count;
  int32_t bonus;
  int32_t penalty;

  // 1 when the row counts (a locked row counts without paying; a repeat
  // pays nothing once its most-awards value is reached); 0 for null and
  // for a new row while eight are held.
  int32_t Award(const TutorialAwardRow* row);
  // Bonus times the multipliers plus the penalty; a bare success scores 1.
  int32_t Score() const;
  // The time of the last entry; 0 without one.
  float LastEntryTime() const;

 private:
  // The pop-up and the points of a paying award.
  int32_t Pay(const TutorialAwardRow* row);
};

// Every field of the record zero; the overlay's pop-ups cleared. Null does
// nothing.
void GameType_ClearDrillCues(TutorialObjectiveRecord* cues);
// Adds the modifier and pops it up: 1, or 0 (dropped, no pop-up) for null
// and while four are held.
int32_t GameType_AddDrillCue(TutorialObjectiveRecord* cues, const TutorialModifier* modifier);

// The record's aging on a missed pass: each entry lowers its row's counter
// by the entry's count plus one, not below 0. Null does nothing.
void GameType_AgeDrillCues(const TutorialObjectiveRecord* cues);
