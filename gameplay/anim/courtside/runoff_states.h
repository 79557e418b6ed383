// What a user-driven player does when a hard run meets the edge of the
// court: a stop with a hand at the far edge of a side zone, a run off over
// the sideline (hands on the court-side box, or lifted over it, when level
// with it), a run into court-side actors, and a two-actor clip with a
// standing court-side actor. Each start picks a row of its constant table
// by direction, places the clip so that it ends at the right spot (a timed
// offset or a path the update walks) and locks the state for the clip's
// length; the default finish hands the actor back to its requested move.
//
// The row tables are the constant rows; their derived fields are filled at
// game start by the contact-event resolver, through the module tables'
// state event slots 0..10. Court frame: x across (sidelines at +-762), z
// along; 16-bit angles, 0 along +z, 0x4000 along +x. Row pointers take two
// words of a parameter block, so the run-off words after the row sit one
// word later than a 32-bit layout would put them.
//
// The shared playback, the crowd member search and the special venue
// belong to other modules and come through a services table; a null entry
// answers as a world without them: nothing played (a pair that cannot play
// starts nothing), no crowd present, an ordinary venue. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/anim_tables.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTIANIM_PLAYBACK_START;

constexpr uint32_t CONTACT_ROW_BALL_RIGHT = 1u << 4;
constexpr uint32_t CONTACT_ROW_BALL_LEFT = 1u << 5;
constexpr uint32_t CONTACT_ROW_SIDE_PLUS = 1u << 17;   // the partner point moves by +side offset
constexpr uint32_t CONTACT_ROW_SIDE_MINUS = 1u << 18;  // by -side offset
constexpr uint32_t CONTACT_ROW_OWN_FACING = 1u << 19;  // the need is taken from the player's facing
constexpr float ANIM_SIDE_ZONE_CORNER_INSET = 45.72f;
constexpr float ANIM_COURTSIDE_PAIR_REACH = 100.0f;
constexpr uint32_t ANIM_CROWD_REACTION_HASH = 0xc04e2a89u;

// ------------------------------------------------------------ tables

enum ANIM_COURTSIDE_TABLE : int32_t {
  SIDE_ZONE_STOP_ROWS_RUN_TABLE,
  SIDE_ZONE_STOP_ROWS_CONTACT_TABLE,
  RUN_OFF_ROWS_OPEN_TABLE,
  RUN_OFF_ROWS_BOX_TABLE,
  COURTSIDE_COLLISION_ROWS_TABLE,
  COURTSIDE_COLLISION_ROWS_K14_TABLE,
  COURTSIDE_ROWS_K14_STANDING_TABLE,
  COURTSIDE_PAIR_ROWS_K2_TABLE,
  COURTSIDE_PAIR_ROWS_K11_TABLE,
  COURTSIDE_PAIR_ROWS_K12_TABLE,
  COURTSIDE_PAIR_ROWS_OTHER_TABLE,
  ANIM_COURTSIDE_TABLES
};
extern CONTACT_EVENT_ROW SIDE_ZONE_STOP_ROWS_RUN[4];
extern CONTACT_EVENT_ROW SIDE_ZONE_STOP_ROWS_CONTACT[5];
extern CONTACT_EVENT_ROW RUN_OFF_ROWS_OPEN[4];
extern CONTACT_EVENT_ROW RUN_OFF_ROWS_BOX[13];
extern CONTACT_EVENT_ROW COURTSIDE_COLLISION_ROWS[9];
extern CONTACT_EVENT_ROW COURTSIDE_COLLISION_ROWS_K14[11];
extern CONTACT_EVENT_ROW COURTSIDE_ROWS_K14_STANDING[2];
extern CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K2[4];
extern CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K11[13];
extern CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K12[6];
extern CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_OTHER[7];
// A table by its index, with its count.
CONTACT_EVENT_ROW* Anim_GetCourtsideTable(int32_t table, int32_t* count);
// Fills the module tables' state event slots 0..10 with the eleven tables,
// in the order the resolver walks them (the side-zone contact rows first,
// the K14 standing rows last; the pair rows of other kinds are a table of
// their own, not a view into the K11 rows).
struct ANIM_CONTACT_EVENT_TABLE;
void Anim_InstallCourtsideEventTables(ANIM_CONTACT_EVENT_TABLE* slots, int32_t count);

// ------------------------------------------------------------ parameter views

struct ANIM_TIMED_OFFSET_WORDS {
  float dx, dz;      // words 0, 1
  float progress;    // word 2
  float start_time;  // word 3
  float end_time;    // word 4: the contact time
};
static_assert(sizeof(ANIM_TIMED_OFFSET_WORDS) == 20, "five words");
struct ANIM_RUN_OFF_WORDS {
  int32_t box;                   // word 0: hands on the box
  float box_height;              // word 1
  CONTACT_EVENT_ROW* row;        // words 2, 3
  float dx, dz, progress;        // words 4..6
  float start_time, end_time;    // words 7, 8
};
static_assert(offsetof(ANIM_RUN_OFF_WORDS, row) == 8 && offsetof(ANIM_RUN_OFF_WORDS, dx) == 16 &&
                  sizeof(ANIM_RUN_OFF_WORDS) == 40,
              "run-off words");
// The collision entry block as the scan passes it.
struct ANIM_COURTSIDE_CANDIDATE {
  GAME_ACTOR* actor;
  int32_t flag;  // 1: the actor stands (seat state 0 or 7, or a standing crowd member)
};
struct ANIM_COURTSIDE_ENTRY_BLOCK {
  int32_t count;
  ANIM_COURTSIDE_CANDIDATE candidates[2];
};
static_assert(offsetof(ANIM_COURTSIDE_ENTRY_BLOCK, candidates) == 8 && sizeof(ANIM_COURTSIDE_ENTRY_BLOCK) == 40,
              "entry block");

// ------------------------------------------------------------ services

struct ANIM_RUNOFF_SERVICES {
  int32_t (*MultiAnim_StartPlayback)(MULTIANIM_PLAYBACK_START* start);
  int32_t (*Arena_IsSpecialVenue)();
  int32_t (*Crowd_IsPresent)();
  // Up to max crowd members along the segment within the radius.
  int32_t (*Crowd_FindMembersOnPath)(void** out, int32_t kind, const float start[4], const float end[4], float radius,
                                     int32_t max);
  int32_t (*Crowd_IsMemberBusy)(const void* member);
  GAME_ACTOR* (*Crowd_GetMemberReaction)(const void* member, uint32_t hash);
  int32_t (*Crowd_IsMemberStanding)(const void* member);
};
void Anim_SetRunoffServices(const ANIM_RUNOFF_SERVICES* services);
const ANIM_RUNOFF_SERVICES& Anim_GetRunoffServices();

// ------------------------------------------------------------ states

extern const ANIM_STATE_DESC ANIM_STATE_SIDE_ZONE_STOP;
extern const ANIM_STATE_DESC ANIM_STATE_SIDELINE_RUN_OFF;
extern const ANIM_STATE_DESC ANIM_STATE_COURTSIDE_COLLISION;
extern const ANIM_STATE_DESC ANIM_STATE_COURTSIDE_PAIR;

// Updates of the timed-offset states: past clip time word 3 (and playing
// forward) the actor moves along (word 0, word 1) with progress word 2,
// linear over word 3 .. word 4. Always 0.
int32_t Anim_UpdateTimedOffset(GAME_ACTOR* actor);
// The run-off's height offset of a hand-plant row (the row in the run-off
// words, the height in word 1) over its lift and plant times.
void Anim_ApplyRowHeightProfile(GAME_ACTOR* actor);

// 1 when the stop clip started: the zone nearest the actor, the velocity
// heading clamped between the zone's inset corners, the row variant whose
// travel best matches the wanted turn within 30 degrees of the wanted
// direction.
int32_t Anim_StartSideZoneStop(GAME_ACTOR* actor, CONTACT_EVENT_ROW* rows, int32_t count);
void Anim_EnterSidelineRunOff(GAME_ACTOR* actor);
int32_t Anim_UpdateSidelineRunOff(GAME_ACTOR* actor);
void Anim_ExitSidelineRunOff(GAME_ACTOR* actor);
void Anim_EnterCourtsideCollision(GAME_ACTOR* actor);
void Anim_ExitCourtsideCollision(GAME_ACTOR* actor);
// The court-side actors the player's run is about to meet (at most two).
int32_t Anim_FindCourtsideCandidates(GAME_ACTOR* player, GAME_ACTOR** actors, int32_t* flags);
// The pair row whose spot lies nearest the player, when within 100 cm.
CONTACT_EVENT_ROW* Anim_PickCourtsidePairRow(GAME_ACTOR* c, GAME_ACTOR* player, int32_t* mirrored);
int32_t Anim_StartCourtsidePair(GAME_ACTOR* player, GAME_ACTOR* c);
// The farther of the two hands (joints 14 and 20) from the clip's origin at
// the time, less the root, times the model scale (x, y, z).
void Anim_GetFartherHandOffset(float out[3], const GAME_ACTOR* actor, float time, const ANIM_CLIP* clip);
void Anim_ReachHandToBox(GAME_ACTOR* actor, int32_t joint, int32_t channel);
