// The candidate searches that the starters of turns, approach moves, named
// reactions and recorded spots ask before they play anything: each measures
// how well a row's recorded geometry fits the actor as he stands now and
// returns the best row, or none. A search never switches a state, plays a
// clip or moves an actor; the in-use marks of the named reactions are the
// one thing kept here, and only their starter and exit write them.
//
// Angles are 16-bit (65536 a turn, 0 along +z, 0x4000 along +x),
// differences signed 16-bit; distances planar. The event-mark, approach and
// bump rows are the reference tables' (resolved at game start), the screen
// rows the module tables', the contact rows the first record list of the
// body-up graph; the facing pairs and the named reaction rows are tables of
// their own, filled by the data loader from animation content (the default
// clip set) and empty until then. Ties go to the
// first row unless a search says otherwise. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct ANIM_EVENT_ROW;
struct ANIM_TWO_REF_ROW;
struct ANIM_DIRECTION_ROW;
struct ANIM_SCREEN_ROW;
struct ANIM_CONTACT_CANDIDATE;
struct ANIM_MULTI_CLIP;
struct ANIM_CHOICE;
struct ANIM_GRAPH_NODE;

// ------------------------------------------------------------ placement fit

// Where a partner stands seen from a position and facing: local x across,
// local z ahead, and his root-motion facing minus the facing.
struct MULTI_ANIM_PARTNER_QUERY {
  float x, z;
  int32_t heading;
};
void MultiAnim_MakePartnerQuery(MULTI_ANIM_PARTNER_QUERY* out, const float position[4], int32_t facing,
                                const GAME_ACTOR* partner);
// How far a participant's recorded offset (times scale) and heading lie from
// the query: (dx^2 + dz^2) w_d^2 + (dheading w_a)^2. Above time 0 the
// offset and heading are first carried by the two participants' root
// motion from 0 to the time, seen from the first participant then. The
// largest float for a missing animation or participant.
float MultiAnim_PartnerFitCost(const MULTI_ANIM_PARTNER_QUERY* query, const ANIM_MULTI_CLIP* animation,
                               int32_t participant, float time, float scale, float distance_weight,
                               float angle_weight);
constexpr float ANIM_PAIR_DISTANCE_WEIGHT = 0.0164042f;  // half of feet per cm

// ------------------------------------------------------------ pair searches

// A row of the body-up graph's first record list: the node whose first
// word is the two-actor animation, the range of the run-to-basket angle
// it serves and its kind value.
struct ANIM_CONTACT_GRAPH_ROW {
  KZPTR32<ANIM_GRAPH_NODE> entry;
  int32_t low_angle;
  int32_t high_angle;
  int32_t kind_value;
};
static_assert(sizeof(ANIM_CONTACT_GRAPH_ROW) == 16, "16-byte rows");
// The rows beyond this many are never searched (a candidate is kept per row
// so that a pair can hold on to the one it plays).
constexpr int32_t ANIM_CONTACT_GRAPH_MAX_ROWS = 256;

// The contact row whose partner placement fits best (cost below 1.0) among
// those whose angle range holds the run direction against the basket
// direction (negated when mirrored). The candidate's `mirrored` is the row's
// own animation (played mirrored), `animation` its counterpart. With
// use_event the placement is measured at the animation's event 38.
const ANIM_CONTACT_CANDIDATE* Anim_FindContactCandidate(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t facing,
                                                        int32_t mirror, int32_t use_event);
// The same over a given graph (the body-up graph's data, or null).
const ANIM_CONTACT_CANDIDATE* Anim_FindContactCandidateIn(const void* graph, GAME_ACTOR* actor, GAME_ACTOR* partner,
                                                          int32_t facing, int32_t mirror, int32_t use_event);

// The screen row the mover and the other fit best in the frame of angle:
// the other within the row's partner offset, headings within 50 degrees,
// bearing within the row's tolerance, the offset error under 60.96 cm.
const ANIM_SCREEN_ROW* Anim_FindScreenCandidate(int32_t angle, GAME_ACTOR* other, GAME_ACTOR* mover, int32_t mirror,
                                                int32_t need_inside);

// The twelve facing pair cells (a two-actor animation each), named by the
// data loader; and the one whose partner placement fits best under 5.0.
constexpr int32_t ANIM_FACING_PAIR_ROWS = 12;
ANIM_REF* Anim_GetFacingPairRows();
ANIM_MULTI_CLIP* Anim_FindFacingPairCandidate(GAME_ACTOR* actor, GAME_ACTOR* partner);

// The bump row whose point (distance along physics heading + direction)
// lies nearest the other, when nearer than 60.96 cm; else null.
const ANIM_DIRECTION_ROW* Anim_FindBumpCandidate(const GAME_ACTOR* actor, const GAME_ACTOR* other);

// The entry whose range holds the angle with the target nearest it (first
// on ties); a range with low = high holds every angle. The list ends with a
// null entry; null when none.
const ANIM_CHOICE* Anim_PickChoiceByAngle(int32_t angle, const ANIM_CHOICE* const* list);

// 1 when the actor (button 2 not held) is within 1371.6 cm of his own
// attack basket and seen from the offence's basket within 45 degrees of a.
int32_t Anim_IsNearBasketFacing(const GAME_ACTOR* actor, int32_t angle);
// Lists for the basket approach: pairs of (mirrored, plain) lists.
struct ANIM_BASKET_APPROACH_LISTS {
  const ANIM_CHOICE* const* near_lists[2];
  const ANIM_CHOICE* const* far_lists[2];
};
// None inside 548.64 cm of the basket; near and facing: the near list by
// the basket direction less b (out_near 1); beyond 670.56 cm: the far list
// by a - b (out_near 0); none between.
const ANIM_CHOICE* Anim_PickBasketApproachChoice(int32_t angle_a, const GAME_ACTOR* actor,
                                                       const ANIM_BASKET_APPROACH_LISTS* lists, int32_t angle_b,
                                                       int32_t mirror, int32_t* out_near);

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
const ANIM_PAIR_SEARCH_SERVICES& Anim_GetPairSearchServices();

// The spot beside the class-3 box at the actor's z (clamped to +-152.4)
// on x 609.6, with a heading within 15 degrees of +x; with the spot row's
// sixth word set the x moves 60.96 cm beside the box. 0 when no box exists.
int32_t Anim_GetSideSpot(const GAME_ACTOR* actor, const int32_t* spot_row, float out_point[4], int32_t* out_heading);
