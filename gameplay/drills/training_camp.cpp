#include "gameplay/drills/training_camp.h"

#include <initializer_list>

#include "engine/hash/name_hash.h"

namespace training_camp_local {

// The camp's made-up lessons: a title and up to four moves each.
struct DRILL {
  const char16_t* title;
  const char16_t* items[TRAINING_CAMP_MAX_ITEMS];
};
constexpr DRILL kDrills[TRAINING_CAMP_DRILLS] = {
    {u"Ball handling", {u"Triple threat", u"Crossover", u"Between the legs"}},
    {u"Shooting", {u"Jump shot", u"Pull-up", u"Step-back"}},
    {u"Finishing", {u"Layup", u"Euro step"}},
    {u"Post play", {u"Back down", u"Drop step", u"Hook shot"}},
    {u"Passing", {u"Chest pass", u"Bounce pass"}},
    {u"Off the ball", {u"Cut to the basket", u"Come off a screen"}},
    {u"Fast break", {u"Outlet", u"Fill the lane"}},
    {u"Defence", {u"Stay in front", u"Contest the shot"}},
    {u"Rebounding", {u"Box out"}},
};

// The text ids: hashes of names of ours.
uint32_t Id(const char* kind, int32_t drill, int32_t item) {
  char name[40] = "CAMP_";
  int32_t n = 5;
  for (const char* c = kind; *c && n < 30; ++c) name[n++] = *c;
  name[n++] = '_';
  name[n++] = static_cast<char>('0' + drill);
  if (item >= 0) {
    name[n++] = '_';
    name[n++] = static_cast<char>('0' + item);
  }
  name[n] = 0;
  return Util_HashString(name, KZHASH_NO_LIMIT);
}

int32_t Count(int32_t drill) {
  if (drill < 0 || drill >= TRAINING_CAMP_DRILLS) return 0;
  int32_t n = 0;
  while (n < TRAINING_CAMP_MAX_ITEMS && kDrills[drill].items[n]) ++n;
  return n;
}
bool Valid(int32_t drill, int32_t item) { return item >= 0 && item < Count(drill); }

uint32_t flags[TRAINING_CAMP_DRILLS][TRAINING_CAMP_MAX_ITEMS] = {};
TRAINING_CAMP_DRIVER driver = {};
TRAINING_CAMP_DRIVER before_free_play = {};
// Each item's two lines: its tip, and a retry line after a failed try.
TRAINING_CAMP_COACH_LINE lines[TRAINING_CAMP_DRILLS][TRAINING_CAMP_MAX_ITEMS][2] = {};
bool lines_made = false;

void Drive(int32_t phase, int32_t drill, int32_t item) { driver = {phase, drill, item}; }

}  // namespace training_camp_local

namespace TCL = training_camp_local;

int32_t TrainingCamp_GetItemCount(int32_t drill) { return TCL::Count(drill); }
int32_t TrainingCamp_IsItemDone(int32_t drill, int32_t item) {
  return TCL::Valid(drill, item) && (TCL::flags[drill][item] & TRAINING_CAMP_ITEM_DONE) ? 1 : 0;
}
int32_t TrainingCamp_GetDoneCount(int32_t drill) {
  int32_t n = 0;
  for (int32_t i = 0, c = TCL::Count(drill); i < c; ++i) n += TrainingCamp_IsItemDone(drill, i);
  return n;
}
int32_t TrainingCamp_GetCoachLines(int32_t drill, int32_t item, const TRAINING_CAMP_COACH_LINE** lines) {
  if (!TCL::Valid(drill, item) || !lines) return 0;
  if (!TCL::lines_made) {
    for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d)
      for (int32_t i = 0; i < TRAINING_CAMP_MAX_ITEMS; ++i) {
        TCL::lines[d][i][0] = {TCL::Id("TIP", d, i), 0};
        TCL::lines[d][i][1] = {TCL::Id("RETRY", d, i), 1};
      }
    TCL::lines_made = true;
  }
  *lines = TCL::lines[drill][item];
  return 2;
}
uint32_t TrainingCamp_GetTitleText(int32_t drill) { return TCL::Count(drill) ? TCL::Id("TITLE", drill, -1) : 0; }
uint32_t TrainingCamp_GetItemNameText(int32_t drill, int32_t item) {
  return TCL::Valid(drill, item) ? TCL::Id("ITEM", drill, item) : 0;
}
// The record requires every item of the drill done.
int32_t TrainingCamp_IsRequirementMet(int32_t drill) {
  return TCL::Count(drill) && TrainingCamp_GetDoneCount(drill) >= TCL::Count(drill) ? 1 : 0;
}
uint32_t TrainingCamp_GetRecordText(int32_t drill) { return TCL::Count(drill) ? TCL::Id("RECORD", drill, -1) : 0; }
void TrainingCamp_ResetProgress(int32_t drill) {
  if (drill < 0 || drill >= TRAINING_CAMP_DRILLS) return;
  for (uint32_t& f : TCL::flags[drill]) f = 0;
}

const char16_t* TrainingCamp_GetDefaultText(int32_t index, uint32_t* id) {
  // Per drill: its title, its record's text, then per item its name, tip
  // and retry line.
  static char16_t buffer[96];
  for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d) {
    const int32_t texts = 2 + 3 * TCL::Count(d);
    if (index >= texts) {
      index -= texts;
      continue;
    }
    const auto make = [](const char16_t* a, const char16_t* b, const char16_t* c) {
      int32_t n = 0;
      for (const char16_t* part : {a, b, c})
        for (const char16_t* p = part; p && *p && n < 95; ++p) buffer[n++] = *p;
      buffer[n] = 0;
      return buffer;
    };
    const TCL::DRILL& drill = TCL::kDrills[d];
    if (index == 0) return *id = TCL::Id("TITLE", d, -1), drill.title;
    if (index == 1) return *id = TCL::Id("RECORD", d, -1), make(u"Finish every move of ", drill.title, u".");
    const int32_t item = (index - 2) / 3, which = (index - 2) % 3;
    if (which == 0) return *id = TCL::Id("ITEM", d, item), drill.items[item];
    if (which == 1) return *id = TCL::Id("TIP", d, item), make(u"Watch the ", drill.items[item], u", then try it.");
    return *id = TCL::Id("RETRY", d, item), make(u"Not quite. Try the ", drill.items[item], u" again.");
  }
  return nullptr;
}

const TRAINING_CAMP_DRIVER& TrainingCamp_GetDriver() { return TCL::driver; }
void TrainingCamp_SetUpItem(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_SET_UP, drill, item); }
void TrainingCamp_ShowInstructions(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_INSTRUCTIONS, drill, item); }
void TrainingCamp_Demonstrate(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_DEMONSTRATION, drill, item); }
void TrainingCamp_StartPractice(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_PRACTICE, drill, item); }
void TrainingCamp_ScoreItem(int32_t drill, int32_t item) {
  TCL::Drive(TRAINING_CAMP_SCORED, drill, item);
  if (TCL::Valid(drill, item)) TCL::flags[drill][item] |= TRAINING_CAMP_ITEM_DONE;
}
void TrainingCamp_EnterFreePlay(int32_t drill) {
  TCL::before_free_play = TCL::driver;
  TCL::Drive(TRAINING_CAMP_FREE_PLAY, drill, -1);
}
void TrainingCamp_Resume() { TCL::driver = TCL::before_free_play; }
