// The candidate searches that the starters of turns, approach moves, named
// reactions and recorded spots ask before they play anything: each measures
// how well a row's recorded geometry fits the actor as he stands now and
// returns the best row, or none. A search never switches a state, plays a
// clip or moves an actor; the in-use marks of the named reactions are the
// one thing kept here, and only their starter and exit write them.
//
// Angles are 16-bit (65536 a turn, 0 along +z, 0x4000 along +x),
// differences signed 16-bit; distances planar. The event-mark and approach
// rows are the reference tables' (resolved at game start); the named
// reaction rows are a table of their own, installed by the data loader and
// empty until then. Ties go to the first row unless a search says
// otherwise. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/anim_ref.h"

struct GAME_ACTOR;
struct ANIM_EVENT_ROW;
struct ANIM_TWO_REF_ROW;

// What the turn starter asks of the event-mark rows.
struct ANIM_FACING_QUERY {
  float target[4];
  int32_t kind;
  float travel;     // the wanted travel, cm at model scale 1 times the scale
  int32_t heading;  // the frame the target is measured in
  int32_t mirror;   // set: the rows' mark x is negated
};

// The event-mark row of the query's kind whose travel lies within a third
// above the wanted travel (0.75 <= wanted / travel <= 1) and whose mark
// point lies nearest the target; null when none qualifies.
const ANIM_EVENT_ROW* Anim_FindFacingEntry(const GAME_ACTOR* actor, const ANIM_FACING_QUERY* query);

// The heading from which a clip that travels t and ends turned by v reaches
// p: the direction to p corrected by the angle the travel bends the path.
// The direction to p when the correction has no solution.
int32_t Anim_GetApproachHeading(const float target[4], const GAME_ACTOR* actor, float travel, int32_t angle);

// The approach row (of the first n) whose heading toward the target lies
// nearest within 30 degrees of the actor's facing, ties drawn uniformly;
// the winner's heading goes to out_turn (0 when none). Left and alternate
// choose the side and the 15-degree bias; kinds 1 and 2 ask flag bit 0 too.
const ANIM_TWO_REF_ROW* Anim_PickApproachEntry(int32_t count, const GAME_ACTOR* actor, const ANIM_TWO_REF_ROW* rows,
                                               const float target[4], int32_t kind, int32_t left, int32_t alternate,
                                               int32_t* out_turn);

// A named reaction row: a player's own reaction (by his name hash) or a
// generic one. Flag bits 2 and 3 are the sides a mirrored offer exchanges;
// bit 8 lets several actors play the row at once.
struct ANIM_NAMED_REACTION_ROW {
  ANIM_REF ref;
  int32_t words[2];
  uint32_t flags;
  uint32_t name_hash;
};
static_assert(sizeof(ANIM_NAMED_REACTION_ROW) == 24, "flag word fifth, name hash sixth");
constexpr int32_t ANIM_NAMED_REACTION_ROWS = 19;
constexpr uint32_t ANIM_NAMED_REACTION_SHARED = 0x100u;
constexpr uint32_t ANIM_GENERIC_NAME_HASH = 0x378AC303u;

// The table and its in-use marks (one per row); installing clears the marks.
// Null (or a count of 0) leaves the table empty; at most 19 rows are kept.
void Anim_SetNamedReactionRows(ANIM_NAMED_REACTION_ROW* rows, int32_t count);
ANIM_NAMED_REACTION_ROW* Anim_GetNamedReactionRows(int32_t* count);
int32_t Anim_GetNamedReactionInUse(int32_t index);  // 0 outside the table
void Anim_SetNamedReactionInUse(int32_t index, int32_t value);

struct ANIM_NAMED_REACTION_PICK {
  ANIM_NAMED_REACTION_ROW* row;
  int32_t mirrored;
  int32_t index;
};
// Offers every row of the hash that is free or shareable twice, plain and
// with flag bits 2 and 3 exchanged; an offer fits when (flags & mask) ==
// value, and the fits form one uniform draw. 1 with out filled; 0 with out
// cleared.
int32_t Anim_PickNamedReactionRow(ANIM_NAMED_REACTION_ROW* rows, ANIM_NAMED_REACTION_PICK* out, int32_t count,
                                  uint32_t mask, uint32_t value, uint32_t name_hash);

// The first venue obstacle of a class mask (the court-side boxes): its sign
// value and its two x values. The venue's boxes belong to the actor core's
// obstacle list; a null entry answers as a venue without them.
struct ANIM_OBSTACLE_BOX {
  float sign_value;
  float x_values[2];
};
struct ANIM_PAIR_SEARCH_SERVICES {
  int32_t (*Actor_FirstObstacle)(uint32_t class_mask, ANIM_OBSTACLE_BOX* out);
};
void Anim_SetPairSearchServices(const ANIM_PAIR_SEARCH_SERVICES* services);  // null: all entries null

// The spot beside the class-3 box at the actor's z (clamped to +-152.4)
// on x 609.6, with a heading within 15 degrees of +x; with the spot row's
// sixth word set the x moves 60.96 cm beside the box. 0 when no box exists.
int32_t Anim_GetSideSpot(const GAME_ACTOR* actor, const int32_t* spot_row, float out_point[4], int32_t* out_heading);
