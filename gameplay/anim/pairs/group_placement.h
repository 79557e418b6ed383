// Putting the actors around the court back at once, at game start and
// whenever play is reset: each actor is cleared of its animation marks,
// given its resting choice table and state, then moved and turned onto its
// spot without walking there. Five placers each take every actor of one
// kind in the order of its kind list; the sixth places the members of a
// formation record at the spots the record gives.
//
// Every placement is the same step: the physics record's placed flag, the
// planar move by the difference, the move spring reset, for an on-court
// player bits 0 and 1 of the gameplay step's placement word and both of
// his moved words, no planted foot, and the turn to the heading. Placers
// that restore a default state then reset the state scratch of an actor in
// the action state, or else snap a running pose blend onto its two layers.
//
// The seated states the placers switch into belong to the bench and
// court-side state modules, handed down through the services table; a
// state the table does not name is not entered, and the actor is still
// placed. The resting choice tables are content: one row over the whole
// circle without a clip. While the bench or the table placer runs, its
// seating flag is 1, so the seated states' enters skip their walk-in.
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CHOICE_TABLE;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Seat tables of the second coaches, by seat index (the side).
constexpr int32_t ANIM_BENCH_SEAT_TABLES = 2;
extern const ANIM_CHOICE_TABLE Anim_BenchSeatTables[ANIM_BENCH_SEAT_TABLES];
// Table-side tables of the head coaches: [0] a spot with z > 0, [1] the other side.
extern const ANIM_CHOICE_TABLE Anim_TableSideTables[2];
// Seated spectators: A with a roster player, B without.
extern const ANIM_CHOICE_TABLE Anim_SequenceTableA;
extern const ANIM_CHOICE_TABLE Anim_SequenceTableB;
extern const ANIM_CHOICE_TABLE Anim_Kind6PlaceTable;
extern const ANIM_CHOICE_TABLE Anim_Kind7PlaceTable;

// 1 when the table is one of the two table-side tables.
int32_t Anim_IsTableSideTable(const ANIM_CHOICE_TABLE* table);

struct ANIM_GROUP_PLACEMENT_SERVICES {
  const ANIM_STATE_DESC* bench_seated_state;  // ANIM_STATE_BENCH_SEATED
  const ANIM_STATE_DESC* sequence_b_state;    // ANIM_STATE_SEQUENCE_B
  const ANIM_STATE_DESC* seated_clip_state;   // ANIM_STATE_SEATED_CLIP
};
// The states the placers switch into; null restores the real ones (a test
// may put its own).
void Anim_SetGroupPlacementServices(const ANIM_GROUP_PLACEMENT_SERVICES* services);

// A formation as the behaviour code builds it: count members with one row
// each. Words 1 and 3 of a row are not read here.
struct ANIM_FORMATION_ROW {
  float x;  // cm
  int32_t word1;
  float z;  // cm
  int32_t word3;
  int32_t heading;  // 16-bit angle
};
static_assert(sizeof(ANIM_FORMATION_ROW) == 20, "a formation row is five words");
struct ANIM_FORMATION {
  int32_t count;
  GAME_ACTOR* const* members;
  const ANIM_FORMATION_ROW* rows;
};

// 1 only while Anim_SeatBenchActors (Anim_PlaceTableActors) runs.
int32_t Anim_IsBenchSeating();
int32_t Anim_IsTableSeating();

// Sets the pose at once to the blend of the two clips at their times (the
// second weighted by weight_b, the layers keeping their rates) and updates
// the heading.
void Anim_SnapPoseBlend(GAME_ACTOR* actor, const ANIM_CLIP* clip_a, float time_a, const ANIM_CLIP* clip_b,
                        float time_b, float weight_b);

// Kind 5: seated on the stored spot, facing across the court. A stored
// spot that no placement wrote (w not 1), like a missing stand position
// below, leaves the actor where it is.
void Anim_SeatBenchActors();
// Kind 8, inactive ones (status bits 0 or 1) left where they are: the
// sequence state at the kind's stand position.
void Anim_PlaceSequenceActors();
// Kinds 6 and 7: their default state at the kind's stand position.
void Anim_PlaceKind6Actors();
void Anim_PlaceKind7Actors();
// Kind 4: the seated clip on the stored spot, facing across the court.
void Anim_PlaceTableActors();
// The members in order at their rows, in their default state and moving.
void Anim_PlaceFormation(const ANIM_FORMATION* formation);
