#include "gameplay/anim/choice/locomotion_rows.h"

#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/ball/dribble_entries.h"

namespace locomotion_rows_local {

// The cells the rows name, one per clip.
enum CELL : int32_t {
  IDLE, WALK, JOG, RUN, TURN_L90, TURN_R90, TURN_L180, TURN_R180,
  DRIBBLE_IDLE, DRIBBLE_WALK, DRIBBLE_RUN, SHUFFLE_L, SHUFFLE_R, SHUFFLE_BACK, CELLS
};
ANIM_REF cells[CELLS] = {
    {ANIM_CLIP_IDLE, {}},         {ANIM_CLIP_WALK, {}},         {ANIM_CLIP_JOG, {}},
    {ANIM_CLIP_RUN, {}},          {ANIM_CLIP_TURN_L90, {}},     {ANIM_CLIP_TURN_R90, {}},
    {ANIM_CLIP_TURN_L180, {}},    {ANIM_CLIP_TURN_R180, {}},    {ANIM_CLIP_DRIBBLE_IDLE, {}},
    {ANIM_CLIP_DRIBBLE_WALK, {}}, {ANIM_CLIP_DRIBBLE_RUN, {}},  {ANIM_CLIP_SHUFFLE_L, {}},
    {ANIM_CLIP_SHUFFLE_R, {}},    {ANIM_CLIP_SHUFFLE_BACK, {}},
};

constexpr int32_t kTurnIn = ANIM_CHOICE_TURN_CLIP;  // the entry's clip, turning towards the stick
constexpr int32_t kPlain = 0;                       // the entry's clip, the facing kept
constexpr int32_t kEighth = 8192;                   // 45 degrees
constexpr int32_t kSixteenth = 4096;

// {kind, cell, from, to, centre, turn rate}
constexpr ANIM_CHOICE Entry(int32_t kind, CELL cell, int32_t from, int32_t to, int32_t centre,
                                  int32_t turn_rate) {
  return {kind, &cells[cell], from, to, centre, {turn_rate, 0}, nullptr, nullptr,
          turn_rate ? Anim_ChoiceTurnRate : nullptr};
}
constexpr ANIM_CHOICE Circle(int32_t kind, CELL cell, int32_t turn_rate) {
  return Entry(kind, cell, -32768, 32768, 0, turn_rate);
}

// Standing: the idle over the eighth either side of the facing, turning the
// rest of the way itself; further round the turn on the spot whose turn is
// nearest (the clip turns the actor, its facing read from the root).
const ANIM_CHOICE kStand[] = {
    Entry(kTurnIn, TURN_R180, -32768, -24576, -32768, 0),
    Entry(kTurnIn, TURN_R90, -24576, -kSixteenth, -16384, 0),
    Entry(kTurnIn, IDLE, -kSixteenth, kSixteenth, 0, 16384),
    Entry(kTurnIn, TURN_L90, kSixteenth, 24576, 16384, 0),
    Entry(kTurnIn, TURN_L180, 24576, 32768, 32768, 0),
};
const ANIM_CHOICE kWalk[] = {Circle(kTurnIn, WALK, 49152)};
const ANIM_CHOICE kJog[] = {Circle(kTurnIn, JOG, 40960)};
const ANIM_CHOICE kRun[] = {Circle(kTurnIn, RUN, 32768)};
const ANIM_CHOICE_BAND kLocomotionRows[] = {
    {0, 0.0f, 0.1f, kStand, 5, 2},
    {0, 0.1f, 0.55f, kWalk, 1},
    {0, 0.55f, 0.8f, kJog, 1},
    {0, 0.8f, 1.0f, kRun, 1},
};

const ANIM_CHOICE kDribbleStand[] = {Circle(kTurnIn, DRIBBLE_IDLE, 16384)};
const ANIM_CHOICE kDribbleWalk[] = {Circle(kTurnIn, DRIBBLE_WALK, 49152)};
const ANIM_CHOICE kDribbleRun[] = {Circle(kTurnIn, DRIBBLE_RUN, 32768)};
const ANIM_CHOICE_BAND kDribbleRows[] = {
    {0, 0.0f, 0.1f, kDribbleStand, 1},
    {0, 0.1f, 0.55f, kDribbleWalk, 1},
    {0, 0.55f, 1.0f, kDribbleRun, 1},
};

// The slides keep the facing: the stick's angle to it picks the slide.
const ANIM_CHOICE kDefenceStand[] = {Circle(kPlain, IDLE, 0)};
const ANIM_CHOICE kDefenceMove[] = {
    Entry(kPlain, SHUFFLE_BACK, -32768, -24576, -32768, 0),
    Entry(kPlain, SHUFFLE_R, -24576, -kEighth, -16384, 0),
    Entry(kTurnIn, JOG, -kEighth, kEighth, 0, 40960),
    Entry(kPlain, SHUFFLE_L, kEighth, 24576, 16384, 0),
    Entry(kPlain, SHUFFLE_BACK, 24576, 32768, 32768, 0),
};
const ANIM_CHOICE_BAND kDefenceRows[] = {
    {0, 0.0f, 0.1f, kDefenceStand, 1},
    {0, 0.1f, 1.0f, kDefenceMove, 5, 2},
};

}  // namespace locomotion_rows_local
namespace LRL = locomotion_rows_local;

const ANIM_CHOICE_TABLE Anim_KindChoiceTableA = {LRL::kLocomotionRows, 1, 0, {nullptr, nullptr}, 4};
const ANIM_CHOICE_TABLE Anim_DribbleChoiceTable = {LRL::kDribbleRows, 1, 0, {nullptr, nullptr}, 3};
const ANIM_CHOICE_TABLE Anim_DefenceChoiceTable = {LRL::kDefenceRows, 1, 0, {nullptr, nullptr}, 2};

float Anim_ChoiceTurnRate(GAME_ACTOR*, const ANIM_CHOICE_BAND*, const ANIM_CHOICE* entry, const ANIM_CLIP*) {
  return entry ? static_cast<float>(entry->words[0]) : 0.0f;
}

int32_t Anim_IsLocomotionTable(const ANIM_CHOICE_TABLE* table) {
  return table && (table == &Anim_KindChoiceTableA || table == &Anim_DribbleChoiceTable ||
                   table == &Anim_DefenceChoiceTable)
             ? 1
             : 0;
}

void Anim_ForgetLocomotionClips() {
  for (ANIM_REF& c : LRL::cells) c.animation = {};
  Anim_ForgetDribbleClips();
}
