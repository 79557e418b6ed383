// The small court and situation tests that choosers and AI routines ask
// before they offer an animation (is a defender close, is the court open,
// does a run leave the court, may a player take the ball or start a pair
// move), the placement test that scores candidate reach animations against
// a plan, the reads of a clip's animation list and side events, the catch
// side and the facing tables an actor turns with, and the placements of the
// starters and the bench at game start. Nothing here keeps state of its own
// but the cached court zones (court_side_zones.h), the installed catch-side
// and seated facing tables and the walk-off tables with their reset; the
// facing, catch-side and walk-off rows are the package's and come with
// animation content (the default clip set), which does not ship yet.
//
// Questions whose owners are the rules, the player AI, the ball physics, the
// team records, the set plays, the presentation and its arena, or animation
// pieces no routine gives yet (the reach and stance tests), go through a
// services table; a null entry answers as a world without that code (no recent
// possession change, no six-second timer, nobody reaches the ball, nobody in
// a stance, no mascot, no focus player, no team nodes, no tracked ball
// prediction). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;
struct GAME_BALL;

struct ANIM_SITUATION_SERVICES {
  // Seconds since the last change of possession; null: none happened.
  float (*Rules_GetSecondsSincePossessionChange)();
  // 1 while the rules' six-second timer runs (bits 1 and 2 of its flags clear).
  int32_t (*Rules_IsSixSecondTimerRunning)();
  int32_t (*Anim_CanReachBall)(const GAME_BALL* ball);
  int32_t (*Anim_IsRecentSwitch)(const GAME_ACTOR* actor);
  // Whether q's spot (its assignment's position) is clear of the actor
  // within the angle.
  int32_t (*Player_IsSpotClearOf)(const GAME_ACTOR* q, const GAME_ACTOR* actor, const float spot[4], int32_t angle);
  // 1 when the actor holds the inside position.
  int32_t (*Anim_HoldsInsidePosition)(const GAME_ACTOR* actor);
  int32_t (*Arena_IsSpecialVenue)();
  // The presentation's variant B (0 without a presentation).
  int32_t (*Presentation_GetVariantB)();
  // 1 with the player's planned spot of the active set-play table when the
  // player is one of its five; 0 otherwise.
  int32_t (*SetPlay_GetPlannedSpot)(const GAME_ACTOR* player, float out[4]);
  // The rules' restart point (1, or 0 without one) and their recorded
  // situation players 0..2 (null: none).
  int32_t (*Rules_GetRestartPoint)(float out[4]);
  GAME_ACTOR* (*Rules_GetSituationPlayer)(int32_t index);
  // The stance tests of a receiver or a pair starter (the stance state and
  // its further query); null: nobody stands in a stance.
  int32_t (*Anim_PassesStanceTest)(const GAME_ACTOR* actor);
  int32_t (*Anim_PassesStanceQuery)(const GAME_ACTOR* actor);
  // The global animation hold; null: clear.
  int32_t (*Anim_IsGlobalHoldSet)();
  // The mascot's current mode and its change; null: no mascot (mode 0,
  // nothing to set).
  int32_t (*Arena_GetMascotMode)();
  void (*Arena_SetMascotMode)(int32_t mode);
  // The team's focus player (0 first team record, 1 second); null: none.
  GAME_ACTOR* (*Rules_GetFocusPlayer)(int32_t index);
  int32_t (*Anim_GetSetSpotOffset)(float out[4]);
  // Advances the tracked ball prediction one frame step and gives its
  // height; null: no prediction is tracked. The park moves its position
  // off the court.
  int32_t (*Ball_StepTrackedPrediction)(float* out_height);
  void (*Ball_ParkTrackedPrediction)(const float position[4]);
  int32_t (*Ball_IsPredictionHeld)();
  // The nodes of the team's node list; null: none.
  const struct ANIM_TEAM_NODE* (*Team_GetNodes)(const struct TEAM_GAME_RECORD* team, int32_t* count);
};
// Null: every entry null.
void Anim_SetSituationServices(const ANIM_SITUATION_SERVICES* services);
ANIM_SITUATION_SERVICES Anim_GetSituationServices();  // the table in use

// The plan a reach search fills: the best candidate so far and the count of
// the accepted ones. The caller sets best_length and clears the count and
// flag before a search.
struct ANIM_REACH_ROW;
struct ANIM_CANDIDATE_PLAN {
  float point[4];
  float second_point[4];
  float target[4];
  const ANIM_REACH_ROW* row;
  float ratio;
  float time;
  float best_length;
  float best_planar_length;
  float height_adjust;
  int32_t facing;  // 16-bit angle
  int32_t accepted_count;
  int32_t accepted;
  int32_t mirror;
};

// The limits a search hands in.
struct ANIM_PLACEMENT_LIMITS {
  int32_t max_turn;  // 16-bit angle units
  int32_t unused[2];
  float limit[4];
  int32_t unused2[2];
  int32_t height_adjust;
};
static_assert(offsetof(ANIM_PLACEMENT_LIMITS, limit) == 12 && offsetof(ANIM_PLACEMENT_LIMITS, height_adjust) == 36,
              "the limits are read by word");

constexpr uint8_t ANIM_REACH_PREFER_LOWER = 1u << 5;

struct ANIM_REACH_ROW {
  uint8_t flags;  // bit 5: prefer lower points
  float offset[3];
  float duration;
  int32_t angle;  // 16-bit
  int32_t height_rule;
  float scale;
  float height_factor;
};

// 1 when the plan's best was replaced; *accepted receives whether the
// candidate was accepted.
int32_t Anim_TestCandidatePlacement(const float offset[4], ANIM_CANDIDATE_PLAN* plan, const ANIM_REACH_ROW* row,
                                    const ANIM_PLACEMENT_LIMITS* limits, float time, float ratio, int32_t lower,
                                    int32_t ready, int32_t* accepted, int32_t strict);
// 1 when the plan was updated with this row's target for the point.
int32_t Anim_PlaceCandidate(int32_t target_angle, ANIM_CANDIDATE_PLAN* plan, const ANIM_REACH_ROW* row,
                            const ANIM_PLACEMENT_LIMITS* limits, const GAME_ACTOR* actor, const float point[4],
                            float time, int32_t facing, int32_t ready, int32_t mirror, int32_t strict);

// How hard a defender closes out on the point: 0.4 close, up to 0.9 far.
float Anim_GetCloseOutWeight(const GAME_ACTOR* actor, const float point[4]);
// 1 when the ball runs loose toward an open court for this player.
int32_t Anim_IsOpenCourt(const GAME_ACTOR* actor, const GAME_BALL* ball);
// 1 when a run from p along v (cm/s) reaches a cached side zone's far edge
// within reach seconds.
int32_t Anim_IsRunIntoSideZone(int32_t facing, const float p[4], const float v[4], float reach);
// The trigger of the sideline run-off for a user-driven player.
int32_t Anim_RunReachesSidelineZone(const GAME_ACTOR* actor);
// The stick scale near the sideline: 1 inside the central box, else at
// most 0.5 near the point.
float Anim_GetStickScaleNearSideline(const GAME_ACTOR* actor, const float point[4], float value);
int32_t Anim_RollByMode(const GAME_ACTOR* actor);
// Turn-rate callback of choice entries.
int32_t Anim_GetReboundTurnAngle(const void* entry, const GAME_ACTOR* actor);
// Game state 10 with the current ball a shot in flight (state 3 or 4).
int32_t Anim_IsBallInShotPhase();

void Anim_PlaceStartingFive();
void Anim_PlaceBench();

struct ANIM_CLIP;
struct ANIM_EVENT;
struct ANIM_LAYER;
// The clip's event 19; else its first event of id 29 or 30; else event 31;
// null without any.
const ANIM_EVENT* Anim_FindTimingEvent(const ANIM_CLIP* clip);
// 0 without a timing event or with a rate of 0 or less; else 1 with the
// event's id and the time still to go (event time / rate - current time,
// at least 0).
int32_t Anim_GetEventOffset(const ANIM_LAYER* holder, int32_t* kind, float* time);
// Or-s the side bit (8 or 16, 0 for a two-sided finish) into both outputs.
void Anim_GetSideFlags(const GAME_ACTOR* actor, uint32_t* a, uint32_t* b);
// 2 when foot A (joint 8) lies further along the planar velocity than foot
// B (joint 4), else 3.
int32_t Anim_GetLeadingFoot(const GAME_ACTOR* actor);
// Flag bits 22 and 23 first, then the state's locked foot, then the leading foot.
int32_t Anim_GetStepFoot(const GAME_ACTOR* actor);

// The approach a caller checks: the aligned mark is set when the second and
// third points lie within 35 degrees of each other seen from the start and
// the third is no farther than the second.
struct ANIM_APPROACH_RECORD {
  int32_t aligned;
  int32_t points_set[2];  // the second and third points are set
  float start[4];
  float second[4];
  float third[4];
};
// Callers read the mark, not a result.
void Anim_IsApproachAligned(int32_t ready_a, int32_t ready_b, ANIM_APPROACH_RECORD* record);

struct ANIM_LISTED_POINT {
  float x, y, z, spare;
  float radius;
  int32_t key;
};
// 1 when an entry with the key lies within 11.811 + radius x factor / 2 of
// the position (three-dimensional, the bound included).
int32_t Anim_IsNearListedPoint(const float position[4], const ANIM_LISTED_POINT* entries, int32_t count, int32_t key,
                               float factor);
// At the presentations of variant B 15 to 17: near centre court in game
// state 11 before the fourth period, or in game state 17.
int32_t Anim_IsCentreRestricted(const GAME_ACTOR* actor);
// 1 when the actor is the team's player farthest from its planned spot
// (ties keep team order).
int32_t Anim_IsFarthestFromPlaySpot(const GAME_ACTOR* actor);
// The first team-mate on the actor's side of the court that screens; null none.
GAME_ACTOR* Anim_FindScreenTeammate(const GAME_ACTOR* actor);

// Catch readiness: the catch record (parameter word 35) set, the ball held
// and no hold mark; then the clip's event 14 reached, or without one the
// catch flag (word 42).
int32_t Anim_IsCatchReady(GAME_ACTOR* actor);
// As the catch readiness, and with word 38 set the clip's event 22 not yet
// passed, word 39 clear.
int32_t Anim_IsHandOffReady(GAME_ACTOR* actor);
// In game state 8: 1 near the restart point unless the first recorded
// situation player is passing from it or holds the ball in a shot-like state.
int32_t Anim_IsNearRestrictedSpot(const GAME_ACTOR* actor);

// ---------------------------------------------------------------- animation lists

// An entry of a clip's animation list: kind 0 or 1, a flag word (bit 15
// flips the side of a kind-1 entry), the frame (low 8 bits, at 60 frames a
// second) and a fifth word that a kind-1 entry needs set to count.
struct ANIM_LIST_ENTRY {
  uint8_t kind;
  uint8_t spare[3];
  uint32_t flags;
  uint32_t frame_word;
  uint32_t spare_word;
  uint32_t fifth_word;
};
static_assert(sizeof(ANIM_LIST_ENTRY) == 20, "five words");
// The list with the clip rate and duration its times are read by.
struct ANIM_LIST {
  const ANIM_LIST_ENTRY* entries;
  int32_t count;
  float rate;
  float duration;
};
// An entry's time: frame / 60 over the clip rate, at most the duration.
float Anim_GetListEntryTime(const ANIM_LIST* list, const ANIM_LIST_ENTRY* entry);
// The first kind-1 entry's time when its fifth word is set and it is not
// before time; else the first kind-0 entry's; else the clip duration.
float Anim_GetListEventTime(const ANIM_LIST* list, float time);

// What a side-event read looks at: the playing layer, its mirror flag and
// the clip's animation list.
struct ANIM_CLIP_HOLDER {
  const ANIM_LAYER* layer;
  int32_t mirror;
  ANIM_LIST list;
};
// 23, 24 or 25: the side of the last side event of the clip up to the
// decisive time (the first kind-0 entry, or a kind-1 entry not before
// time); 23 without side events.
int32_t Anim_GetSideEventAt(const ANIM_CLIP_HOLDER* holder, float time);

// ---------------------------------------------------------------- readiness

// 1 when the first actor may take the ball from the second (flag: the
// second is committed to the pass).
int32_t Anim_CanReceiveBall(GAME_ACTOR* first, int32_t flag, GAME_ACTOR* second);
int32_t Anim_CanStartPairMove(GAME_ACTOR* actor);

// A catch-side table row: the clip its pattern bits 0 and 1 come from, its
// kind (3, 7 and 24 are read) and a flag word (bits 1 to 3 the hand bits,
// bit 10 flips the mirror).
struct ANIM_CATCH_SIDE_ROW {
  ANIM_REF ref;
  int32_t kind;
  uint32_t flags;
};
struct ANIM_CATCH_SIDE_TABLE {
  const ANIM_CATCH_SIDE_ROW* rows;
  int32_t count;
};
// The installed catch-side table (empty by default); null empties it.
void Anim_SetCatchSideTable(const ANIM_CATCH_SIDE_TABLE* table);
// The row whose pattern equals the situation's, else the first row (null
// for an empty table); *mirror receives the side to play it on.
const ANIM_CATCH_SIDE_ROW* Anim_PickCatchSideRow(GAME_ACTOR* actor, int32_t hand, int32_t* mirror);

// ---------------------------------------------------------------- facings

// The facing tables: the starters', the bench's, the seated ones by the
// slot word, the held-ball and free ones, the bench-idle and standing ones
// and the four rebound tables. Their rows are the package's; none ships.
enum ANIM_FACING_TABLE : int32_t {
  ANIM_FACING_STARTERS,
  ANIM_FACING_BENCH,
  ANIM_FACING_HELD_BALL,
  ANIM_FACING_FREE,
  ANIM_FACING_BENCH_IDLE,
  ANIM_FACING_STANDING,
  ANIM_FACING_REBOUND_BUTTON,
  ANIM_FACING_REBOUND_MODE5,
  ANIM_FACING_REBOUND_MODE4,
  ANIM_FACING_REBOUND_OTHER,
  ANIM_FACING_TABLES
};
constexpr int32_t ANIM_SEAT_FACING_SLOTS = 8;
struct ANIM_CHOICE_TABLE;
const ANIM_CHOICE_TABLE* Anim_GetFacingTable(int32_t which);
// The seated tables by the state's seat-facing slot word; a slot may be
// empty. Null restores the empty list.
void Anim_SetSeatFacingTables(const ANIM_CHOICE_TABLE* const tables[ANIM_SEAT_FACING_SLOTS]);
void Anim_SelectEntryFacing(GAME_ACTOR* actor);
void Anim_SelectReboundFacing(GAME_ACTOR* actor);
// Brings the mascot's mode to the actor's mode word (5, 4 or 0; the AI
// radii follow modes 4 and 0).
void Anim_SyncMascotMode(GAME_ACTOR* actor);

// The set spot of the actor's court slot and the point and facing from
// which the clip brings the actor onto it. 0 without a focus player or a
// spot (outputs untouched).
int32_t Anim_PlaceAtSetSpot(GAME_ACTOR* actor, const ANIM_CLIP* clip, float out_point[4], int32_t* out_facing);

// A node of a team's node list: its matrix (row 3 the position) and a flag
// word whose bit 0 disables it.
struct ANIM_TEAM_NODE {
  float matrix[4][4];
  uint32_t flags;
};
// 1 when an enabled node of the actor's team lies strictly within 304.8 cm
// (far) or 243.84 cm (planar) of the actor.
int32_t Anim_IsNearTeamNode(const GAME_ACTOR* actor, int32_t far);

struct ANIM_BLOCK_WORDS;
// 1 when the ball touches the blocking hand of the block's chosen row: a
// box of 11.43 x 11.43 x 2.54 cm half extents on the hand joint, its z
// axis along the hand, widened by the ball's radius.
int32_t Anim_TestHandContact(const GAME_BALL* ball, const ANIM_BLOCK_WORDS* words, const GAME_ACTOR* actor);

// ---------------------------------------------------------------- walk-off tables

// A walk-off entry: its animation, the resolve state (1 to resolve, 2
// resolved), a flag and the extents of the walk.
struct ANIM_WALK_OFF_ENTRY {
  uint32_t name_hash;
  KZPTR32<ANIM_CLIP> resource;
  int32_t state;
  int32_t spare;
  uint32_t flag;
  float extent_x;
  float extent_z;
};
static_assert(sizeof(ANIM_WALK_OFF_ENTRY) == 28, "seven words");
constexpr int32_t ANIM_WALK_OFF_ROWS = 5;
// Two side lists a row.
struct ANIM_WALK_OFF_ROW {
  ANIM_WALK_OFF_ENTRY* sides[2];
  int32_t counts[2];
};
struct ANIM_WALK_OFF_TABLES {
  ANIM_WALK_OFF_ROW rows[ANIM_WALK_OFF_ROWS];
  int32_t loaded;
  int32_t words[3];
};
// The tables (15/14, 4/4, 4/4, 5/4, 7/7 entries); no animation is named until
// animation content (the default clip set) exists.
ANIM_WALK_OFF_TABLES* Anim_GetWalkOffTables();
// Clears the loaded flag and its three words; every resolved entry (state
// 2) loses its resource and goes back to state 1.
void Anim_ResetWalkOffTables();
