// Choice tables and chained play. A locomotion-like state names no single
// clip: it points at a choice table whose rows are chosen by speed and
// whose entries, within a row, by the angle between the requested
// direction and the actor's facing. The chosen entry gives the clip, its
// rate, optionally a neighbour to mix with, and how the facing follows.
//
// Tables are constant data; each row knows its entry count and each table
// its row count, and every walk stops at a row's first and last entry and
// at a table's first and last row, so a table that does not bracket every
// speed and angle still gives an entry of its own. A row names one of its
// entries, from which the angle walks start in both directions. The clip
// cells the entries point at are resolved on first use. A table is
// expected to end with a row whose high speed is 1.0 and rows whose
// entries span -32768 to 32768.
//
// The actor core's questions about a current choice stay answered as for
// an actor without a timed target. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct ANIM_CHOICE_BAND;
struct ANIM_CHOICE;

// Rate (clip seconds per second) or turn rate (angle units per second) of
// an entry's clip.
typedef float (*ANIM_CHOICE_FN)(GAME_ACTOR* actor, const ANIM_CHOICE_BAND* row, const ANIM_CHOICE* entry,
                                const ANIM_CLIP* clip);

// Entry kinds.
constexpr int32_t ANIM_CHOICE_TURN = 1;            // turn in place, chained clip first
constexpr int32_t ANIM_CHOICE_TURN_CLIP = 2;       // turn in place with the entry's clip
constexpr int32_t ANIM_CHOICE_SWITCH = 3;          // switch to the entry's state
constexpr int32_t ANIM_CHOICE_FACE = 4;            // face the direction
constexpr int32_t ANIM_CHOICE_FACE_MIX = 5;        // face it and mix with the neighbour by angle
constexpr int32_t ANIM_CHOICE_TURN_START = 6;      // as 1, after a transition try
constexpr int32_t ANIM_CHOICE_TURN_CLIP_START = 7; // as 2, after a turn-transition try
constexpr int32_t ANIM_CHOICE_SWITCH_START = 8;    // as 3, after a transition try

constexpr int32_t ANIM_ONE_DEGREE = 182;
// stateFlags bits read and written here besides the move lock (bit 0,
// anim_state.h).
constexpr uint32_t ANIM_STATE_RESELECTED = 1u << 2;  // cleared by every re-selection

struct ANIM_CHOICE {
  int32_t kind;
  ANIM_REF* ref;  // the clip cell; null or a none hash: no clip
  int32_t min_angle;
  int32_t max_angle;
  int32_t center_angle;  // the facing target is the input direction minus it
  int32_t words[2];      // the choosers' words
  const ANIM_STATE_DESC* state_desc;  // kinds 3 and 8
  ANIM_CHOICE_FN rate_fn;             // null: 1.0
  ANIM_CHOICE_FN turn_fn;             // null: 0
};

struct ANIM_CHOICE_BAND {
  int32_t kind;  // 1: the row's clip keeps playing without re-pointing the move spring
  float low_speed;
  float high_speed;
  const ANIM_CHOICE* entries;  // ascending by angle
  int32_t entry_count;
  // The entry the row names: where every walk from the row starts, and the
  // entry that mixes into the next faster row.
  int32_t first = 0;
};

// Value callbacks that choosers read from a table.
typedef float (*ANIM_CHOICE_VALUE_FN)(GAME_ACTOR* actor, const void* record);

struct ANIM_CHOICE_TABLE {
  const ANIM_CHOICE_BAND* rows;  // ascending by speed
  int32_t kind;                 // 1: rows are chosen by the state's speed
  int32_t stride_word;          // nonzero: entering locomotion starts a stride
  ANIM_CHOICE_VALUE_FN values[2];
  int32_t row_count;
};

// The clip of an entry, resolved on first use; null for none.
const ANIM_CLIP* Anim_GetChoiceClip(const ANIM_CHOICE* entry);

// Speed and direction of the actor's locomotion: an on-court player's
// controller sticks, otherwise the state's speed and move angle; 0 and 0
// without either.
void Anim_GetLocomotionInput(float* out_magnitude, int32_t* out_angle, const GAME_ACTOR* actor);

// The entry of the row for a relative angle, walking from start (the row's
// named entry when null): down while below minAngle, up while above
// maxAngle. Null for a row without entries.
const ANIM_CHOICE* Anim_FindChoiceEntry(const ANIM_CHOICE_BAND* row, const ANIM_CHOICE* start,
                                              int32_t rel);

void Anim_SelectBySpeedAndAngle(GAME_ACTOR* actor, const ANIM_CHOICE_TABLE* table);
void Anim_ReselectBySpeedAndAngle(GAME_ACTOR* actor);
// Keeps the spring's magnitude (clamped to 0..1) as the speed, points the
// current vector along the angle and stops the spring.
void Anim_RepointMoveSpring(ANIM_STATE* state, int32_t angle);
// The spring at rest on a speed fraction (clamped to 0..1) along the
// heading: target and current vector both.
void Anim_SetMoveSpring(ANIM_STATE* state, float fraction, int32_t heading);
// The entry to mix with: outputs start as null, 1.0 and 0. Two kind-5
// entries with one centre angle mix with weight 0.
void Anim_FindBlendPartner(GAME_ACTOR* actor, ANIM_STATE* state, const ANIM_CLIP** out_clip, float* out_rate,
                           float* out_weight);
// Start times that continue the phase of what plays.
void Anim_MatchLayerTimes(GAME_ACTOR* actor, const ANIM_CLIP* clip, const ANIM_CLIP* partner, float* out_time,
                          float* out_partner_time);
// 1 when the entry's kind took over (a transition started, or a switch).
int32_t Anim_ApplyChoiceKind(GAME_ACTOR* actor, const ANIM_CHOICE* entry, const ANIM_CHOICE_BAND* row,
                             const ANIM_CLIP** clip, ANIM_STATE* state, int32_t* out_flag);
// Re-selects and plays the selection; nonzero when a kind took over.
int32_t Anim_PlaySelectedChoice(GAME_ACTOR* actor);
// Re-selects and sets the entry's clip directly, without a blend-in.
void Anim_PlayLocomotionChoice(GAME_ACTOR* actor);
// The end of a clip the state played: the chained clip plays the selected
// choice, any other runs the state's finish.
void Anim_FinishState(ANIM_STATE* state, GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The players' end callback: a looping clip only rewinds its layer.
void Anim_OnAnimationEnd(GAME_ACTOR* actor, const ANIM_CLIP* clip);

// The timed target of a choice: the time the target is reached at, the
// choice's rate and the time it has run.
struct ANIM_TIMED_TARGET {
  float target_time;
  float rate;
  float elapsed;
};

// Three questions the actor core asks of the current choice. The choice
// records (the choice table's rows and entries) carry no timed target, no
// variant word and no closing factor, and the choosers have no rule for
// them: no choice has a timed target (null), its variant is 0 and its
// closing factor 0.
const ANIM_TIMED_TARGET* Anim_GetTimedChoiceTarget(const GAME_ACTOR* actor);
int32_t Anim_GetChoiceVariant(const GAME_ACTOR* actor);
float Anim_GetClosingFactor(const GAME_ACTOR* actor, const float point[4]);
// The point the actor's root motion on that layer (0 A, 1 B) reaches after
// the time (real seconds): the layer's clip played on from its time at its
// rate, not past either end, in the frame of the animation player's heading
// and the actor's scale (Anim_ApplyRootMotion). Its position (x, y, z, 1)
// while no clip plays on the layer; the origin without a physics record.
void Anim_SampleRootMotionAhead(float out[4], const GAME_ACTOR* actor, int32_t layer, float time);

// The actor kinds' initial choice tables (the attach table's A to I). Table
// A, the locomotion table of players, bench players and the other
// standard-skeleton kinds, names the default clip set's clips
// (locomotion_rows.h); its rows end at speeds 0.1, 0.55, 0.8 and 1.0. The
// others hold one row with one entry over the whole circle and no clip: the
// court-side actors' idles, dances and camera work are not in that set.
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableA;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableB;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableC;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableD;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableE;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableF;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableG;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableH;
extern const ANIM_CHOICE_TABLE Anim_KindChoiceTableI;
