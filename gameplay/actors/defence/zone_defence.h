// Where each defender of a zone stands and whom it picks up. A defender's
// zone spot is a weighted blend of court spots (the court-zone table) named
// by one of ten zone formation tables, chosen by the defence's team control
// state and read by the region weights of the court-area classification;
// a formation is mirrored left to right by its slot remap and the spot
// pairs 10..40 / 41..71, and the whole court turns with the attack
// direction. The coverage of each attacker by each defender's spot ellipse
// feeds an assignment of the free defenders to the free attackers, which
// posts switch requests through the reaction pool.
//
// The formation tables are data of the game that the project does not
// ship: they start empty (every entry names no spot) and a table is set
// whole through Actor_SetZoneFormation. The assignment search walks every
// pairing with Actor_ForEachCombination, scored by Actor_ScoreAssignment.
//
// The defender records and their tail are the side's coverage block
// (help_defence.h), one record per court slot 1..5. No draws. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/team/team_tendencies.h"

struct TEAM_CONTROL_RECORD;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t ACTOR_ZONE_FORMATIONS = 10;
constexpr int32_t ACTOR_ZONE_ROWS = 5;       // region slots 0..4; slots 5..7 read rows 2..4 mirrored
constexpr int32_t ACTOR_ZONE_REGIONS = 8;
constexpr int32_t ACTOR_ZONE_DEFENDERS = 5;
constexpr int32_t ACTOR_ZONE_NO_SPOT = 72;   // an entry id of 72 or more names no spot
constexpr float ACTOR_ZONE_MIN_WEIGHT = 0.05f;
constexpr float ACTOR_NO_COVERAGE = 3.4028235e38f;

struct ACTOR_ZONE_ENTRY {
  int32_t spot;    // court spot 0..71; 72 or more none
  uint32_t flags;  // or-ed into the record's flags for its current region
};
struct ACTOR_ZONE_FORMATION {
  ACTOR_ZONE_ENTRY rows[ACTOR_ZONE_ROWS][ACTOR_ZONE_DEFENDERS];  // by region row and defender index
  int32_t remap[ACTOR_ZONE_DEFENDERS];                          // defender index when mirrored
};
static_assert(sizeof(ACTOR_ZONE_FORMATION) == 220, "25 entries and the remap");

// Copies the table into formation 0..9; null empties it. 0 for an index
// outside 0..9 or a remap entry outside 0..4 (nothing changes).
int32_t Actor_SetZoneFormation(int32_t index, const ACTOR_ZONE_FORMATION* table);
void Actor_ClearZoneFormations();
// The formation of a team control state: 2 A, 3 B, 4 C, 5 D, 6 E, 7 F,
// 8 G, 9 A, 10 E, 11..16 A, 17 H, every other state A (A..H are 0..7).
int32_t Actor_GetZoneFormationIndex(int32_t control_state);
// The spot id of a court spot seen from the other side (10..40 <-> 41..71);
// other ids unchanged.
int32_t Actor_MirrorZoneSpot(int32_t spot);

// Blends the record's zone values toward the spots of its regions; the
// last spot id read (73 without a defender index).
int32_t Actor_BlendZoneSpot(int32_t control_state, COURTEVAL_ZONE_SLOT* record);
void Actor_SetDefenderTarget(GAME_ACTOR* defender, GAME_ACTOR* attacker);
GAME_ACTOR* Actor_GetDefenderOf(GAME_ACTOR* attacker);
// The team's players by rating 65 (+100 below primary position 3), best
// first, equal scores in team order; the number copied.
int32_t Actor_PickTopRated(const TEAM_GAME_RECORD* team, GAME_ACTOR** out, int32_t count);
void Actor_ResetDefenderRecords(DEFENCE_COVERAGE* records, TEAM_CONTROL_RECORD* control);
void Actor_InitDefenderRecords(TEAM_CONTROL_RECORD* control, int32_t zone_kind);

// The coverage of attacker a (0..4, offence order) by record r: the ellipse
// value 1 - w (0 beyond the ellipse) and w; {0, 3.4028235e38} for a record
// that did not count.
struct ACTOR_ZONE_COVERAGE_CELL {
  float coverage;
  float w;
};
void Actor_ComputeZoneCoverage(TEAM_GAME_RECORD* offence, DEFENCE_COVERAGE* records, int32_t zone_switch);
const ACTOR_ZONE_COVERAGE_CELL* Actor_GetZoneCoverageCell(int32_t attacker, int32_t record);

// The assignment search scores pairings with Actor_ScoreAssignment on an
// ACTOR_ASSIGNMENT_RECORD (actor_operations.h): its rows are the free
// defenders, or the free attackers when the defenders outnumber them (the
// smaller side picks from the larger), each in team order. A test may
// install another scorer; null restores Actor_ScoreAssignment.
void Actor_SetZoneAssignmentScorer(ACTOR_COMBINATION_CALLBACK scorer);
// The zone coverage update around the ball handler: the number of new
// pairs handled.
int32_t Actor_UpdateZoneCoverage(DEFENCE_COVERAGE* records);
// The switch list: every switch request posted, up to 100 (cleared with
// the records).
struct ACTOR_ZONE_SWITCH {
  GAME_ACTOR* defender;
  GAME_ACTOR* attacker;
};
constexpr int32_t ACTOR_ZONE_SWITCH_LIST = 100;
int32_t Actor_GetZoneSwitchCount();
const ACTOR_ZONE_SWITCH* Actor_GetZoneSwitch(int32_t n);
// Module reset (game start): formations kept, everything else cleared.
void Actor_ResetZoneDefence();

// The inbound references of the team: the key actor (the preset one, else
// the team's first player) and its defender, and two points on the long
// axis toward the basket it attacks (far 609.6, near 426.72; 731.52 and
// 487.68 in play type 6). Null and zero before the first set-up.
void Actor_SetupInboundReferences(TEAM_GAME_RECORD* team, GAME_ACTOR* preset);
GAME_ACTOR* Actor_GetInboundReference(int32_t n);              // 0 the key actor, 1 its defender
void Actor_GetInboundReferencePoint(int32_t n, float out[4]);  // 0 far, 1 near
void Actor_ClearInboundReferences();

// Skips the key reference actor in game state 8.
GAME_ACTOR* Actor_FindNearestFreeTeammate(const GAME_ACTOR* actor);
GAME_ACTOR* Actor_FindHelpDefender(const GAME_ACTOR* actor);
void Actor_UpdateScreenSwitchTimers(TEAM_GAME_RECORD* team, float frame_time);
float Actor_GetScreenSwitchTimer(const GAME_ACTOR* actor);
int32_t Actor_IsInHelpPosition(const GAME_ACTOR* candidate, const GAME_ACTOR* actor);
float Actor_GetHelpWeight(const GAME_ACTOR* actor, const GAME_ACTOR* candidate);
