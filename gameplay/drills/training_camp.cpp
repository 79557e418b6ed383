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

// The camp's inputs: a pad button's pressed bits (the confirm, back and
// face buttons, then the shoulders) and its text.
struct INPUT {
  uint32_t button;
  const char* name;
  const char16_t* text;
};
constexpr INPUT kInputs[] = {
    {0x1u, "CAMP_INPUT_A", u"Press A"},         {0x2u, "CAMP_INPUT_B", u"Press B"},
    {0x4u, "CAMP_INPUT_X", u"Press X"},         {0x8u, "CAMP_INPUT_Y", u"Press Y"},
    {0x400u, "CAMP_INPUT_LEFT", u"Tap left shoulder"}, {0x800u, "CAMP_INPUT_RIGHT", u"Tap right shoulder"},
};
constexpr int32_t kInputKinds = static_cast<int32_t>(sizeof kInputs / sizeof kInputs[0]);
// Each move's inputs, as 1-based places in kInputs (0 ends the list).
constexpr int8_t kMoveInputs[TRAINING_CAMP_DRILLS][TRAINING_CAMP_MAX_ITEMS][TRAINING_CAMP_MAX_INPUTS] = {
    {{6}, {6, 3}, {6, 3, 3}},
    {{3}, {5, 3}, {5, 2, 3}},
    {{5, 3}, {5, 2, 3}},
    {{5}, {5, 2}, {5, 4, 3}},
    {{1}, {2, 1}},
    {{6, 5}, {6, 2}},
    {{1}, {6, 1}},
    {{2}, {4}},
    {{4}},
};
// Role bits by primary position, and each move's and drill's roles.
constexpr uint32_t kPositionRoles[5] = {0x1u, 0x2u, 0x4u, 0x8u, 0x10u};
constexpr uint32_t kGuards = 0x3u, kWings = 0x6u, kBigs = 0x18u, kAnyone = 0x1Fu;
constexpr uint32_t kMainRoles[TRAINING_CAMP_DRILLS] = {kGuards, kWings, kWings, kBigs, kGuards,
                                                       kWings, kGuards, kAnyone, kBigs};

struct TRY {
  TRAINING_CAMP_INPUT_PROGRESS progress{-1, -1, 0};
  float at = -1.0f;  // drill clock when it finished; -1 never
};
TRY live, finished;
float clock = 0.0f;
uint32_t input_buttons[TRAINING_CAMP_DRILLS][TRAINING_CAMP_MAX_ITEMS][TRAINING_CAMP_MAX_INPUTS] = {};
uint32_t input_texts[TRAINING_CAMP_DRILLS][TRAINING_CAMP_MAX_ITEMS][TRAINING_CAMP_MAX_INPUTS] = {};
bool inputs_made = false;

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
  for (const TCL::INPUT& input : TCL::kInputs)
    if (index-- == 0) return *id = Util_HashString(input.name, KZHASH_NO_LIMIT), input.text;
  return nullptr;
}

const TRAINING_CAMP_DRIVER& TrainingCamp_GetDriver() { return TCL::driver; }
void TrainingCamp_SetUpItem(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_SET_UP, drill, item); }
void TrainingCamp_ShowInstructions(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_INSTRUCTIONS, drill, item); }
void TrainingCamp_Demonstrate(int32_t drill, int32_t item) { TCL::Drive(TRAINING_CAMP_DEMONSTRATION, drill, item); }
void TrainingCamp_StartPractice(int32_t drill, int32_t item) {
  TCL::Drive(TRAINING_CAMP_PRACTICE, drill, item);
  TCL::live.progress = {TrainingCamp_GetItemInputs(drill, item, nullptr, nullptr) ? 0 : -1, -1, 0};
}
void TrainingCamp_ScoreItem(int32_t drill, int32_t item) {
  TCL::Drive(TRAINING_CAMP_SCORED, drill, item);
  if (TCL::Valid(drill, item)) TCL::flags[drill][item] |= TRAINING_CAMP_ITEM_DONE;
}
void TrainingCamp_EnterFreePlay(int32_t drill) {
  TCL::before_free_play = TCL::driver;
  TCL::Drive(TRAINING_CAMP_FREE_PLAY, drill, -1);
}
void TrainingCamp_Resume() { TCL::driver = TCL::before_free_play; }

int32_t TrainingCamp_GetItemInputs(int32_t drill, int32_t item, const uint32_t** buttons, const uint32_t** texts) {
  if (!TCL::Valid(drill, item)) return 0;
  if (!TCL::inputs_made) {
    for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d)
      for (int32_t i = 0; i < TRAINING_CAMP_MAX_ITEMS; ++i)
        for (int32_t k = 0; k < TRAINING_CAMP_MAX_INPUTS; ++k) {
          const int32_t place = TCL::kMoveInputs[d][i][k];
          if (place < 1 || place > TCL::kInputKinds) continue;
          TCL::input_buttons[d][i][k] = TCL::kInputs[place - 1].button;
          TCL::input_texts[d][i][k] = Util_HashString(TCL::kInputs[place - 1].name, KZHASH_NO_LIMIT);
        }
    TCL::inputs_made = true;
  }
  int32_t n = 0;
  while (n < TRAINING_CAMP_MAX_INPUTS && TCL::kMoveInputs[drill][item][n]) ++n;
  if (buttons) *buttons = TCL::input_buttons[drill][item];
  if (texts) *texts = TCL::input_texts[drill][item];
  return n;
}

void TrainingCamp_MatchInput(uint32_t pressed) {
  const TRAINING_CAMP_DRIVER& d = TCL::driver;
  const uint32_t* buttons = nullptr;
  const int32_t count = d.phase == TRAINING_CAMP_PRACTICE ? TrainingCamp_GetItemInputs(d.drill, d.item, &buttons, nullptr) : 0;
  TRAINING_CAMP_INPUT_PROGRESS& p = TCL::live.progress;
  if (!count || p.next < 0 || p.next >= count) return;
  uint32_t camp = 0;
  for (const TCL::INPUT& input : TCL::kInputs) camp |= input.button;
  if (!(pressed & camp)) return;
  const bool hit = (pressed & buttons[p.next]) != 0;
  if (hit && ++p.next < count) return;
  // The try is over: shown for a while, and a new one begins.
  TCL::finished.progress = {-1, d.item, hit ? 1 : 0};
  TCL::finished.at = TCL::clock;
  p = {0, -1, 0};
}

void TrainingCamp_Tick(float dt) {
  if (dt > 0.0f) TCL::clock += dt;
}

TRAINING_CAMP_INPUT_PROGRESS Rules_GetTutorialInputProgress() {
  const TCL::TRY& f = TCL::finished;
  if (f.at >= 0.0f && TCL::clock - f.at < TRAINING_CAMP_PROGRESS_SHOWN) return f.progress;
  return TCL::live.progress;
}

uint32_t TrainingCamp_GetPositionRole(int32_t position) {
  return position >= 0 && position < 5 ? TCL::kPositionRoles[position] : 0;
}
// Every move is shown on the drill's main actor.
uint32_t TrainingCamp_GetItemRoleMask(int32_t drill, int32_t item) {
  return TCL::Valid(drill, item) ? TCL::kMainRoles[drill] : 0;
}
uint32_t TrainingCamp_GetMainRoleMask(int32_t drill) {
  return drill >= 0 && drill < TRAINING_CAMP_DRILLS ? TCL::kMainRoles[drill] : 0;
}
