// The drill challenges' court layout: the dribbling course with its gates
// and finishing regions, the two course-defender spots, the twenty
// shooting regions around the attacked basket (0, 1274.445) with their
// inside test and searches, the spot tables of the drill behaviours, the
// course advance and the course props. Court centimetres, x across and z
// along the court; arc angles in degrees around the basket (-90 points to
// mid-court). The tables are rebuilt at every session reset. The props'
// art does not ship, so placed props are counted and nothing is drawn.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/drills/challenge_session.h"

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float DRILL_BASKET_Z = 1274.445f;

struct CourseRegion {
  int32_t kind;  // 1 gate, 2 shooting region, 3 finishing region
  int32_t orientation;
  int32_t side;
  float point[4];
};
struct DefenderSpot {
  float point[4];
  int32_t heading;  // 16-bit angle units
};

constexpr int32_t COURT_REGION_EDGES = 5;
constexpr int32_t COURT_REGIONS = 20;
struct CourtRegionEdge {
  int32_t kind;     // 0 arc, 1 segment
  float values[4];  // segment x1, z1, x2, z2; arc start, end, radius
};
struct CourtRegion {
  CourtRegionEdge edges[COURT_REGION_EDGES];
  int32_t edge_count;
  int32_t enabled;
  int32_t region_class;  // 1 near the basket, 2 mid-range, 3 beyond the arc
  int32_t owner;         // SHOOTING: 1 the trainee, -1 the team-mate, 0 free
  int32_t flip;
};
struct CourtRegionTable {
  CourtRegion regions[COURT_REGIONS];
  int32_t count;
};

void GameType_FillCourseRegions();
int32_t GameType_GetCourseRegionCount();
int32_t GameType_GetCourseRegionKind(int32_t index);
int32_t GameType_GetCourseRegionOrientation(int32_t index);
int32_t GameType_GetCourseRegionSide(int32_t index);
int32_t GameType_GetCourseRegionPoint(int32_t index, float out[4]);
int32_t GameType_GetDefenderSpot(int32_t index, float out[4]);
// Passing the record's current region: the next one (a lap after the
// last), 50 points for a gate with its line; any other index does nothing.
void GameType_AdvanceCourseRegion(ChallengeRecord* record, int32_t index);
// The gates once after the props scratch is cleared, and one course
// defender per DRIBBLE_COURSE attempt used, at most 2.
void GameType_PlaceCourseProps();
void GameType_ClearCourseProps();
int32_t GameType_GetPlacedGateCount();
int32_t GameType_GetPlacedDefenderCount();

void GameType_BuildCourtRegions();
CourtRegionTable* GameType_GetCourtRegions();
int32_t GameType_GetCourtRegionCount(const CourtRegionTable* table);
CourtRegion* GameType_GetCourtRegionAt(CourtRegionTable* table, int32_t index);
int32_t GameType_GetCourtRegionOwner(const CourtRegion* region);
// The sum of the owner words (SHOOTING's region bonus).
int32_t GameType_SumCourtRegionOwners(const CourtRegionTable* table);
int32_t GameType_IsPointInCourtRegion(const CourtRegion* region, float x, float z);
// The region of a shot's point; a two-point shot in a class-3 region walks
// 7.62 cm inward until it is not; -1 when none holds it.
int32_t GameType_FindShotCourtRegion(const CourtRegionTable* table, int32_t three_point, float x, float z);
// The region of the class nearest the point along the line through the
// basket (2.54 cm steps, at most 50); -1 when none.
int32_t GameType_FindCourtRegion(const CourtRegionTable* table, int32_t region_class, float x, float z);

// The director history's shot events as the release-point search reads
// them: the position of the newest event of the kind (6 shot initiated, 2
// shoot) of that shooter and ball; 0 without one (null: no history).
struct COURT_LAYOUT_SERVICES {
  int32_t (*Replay_FindShotEvent)(int32_t kind, const GAME_ACTOR* shooter, const GAME_BALL* ball, float out[4]);
};
void GameType_SetCourtLayoutServices(const COURT_LAYOUT_SERVICES* services);
const COURT_LAYOUT_SERVICES& GameType_GetCourtLayoutServices();
// The release point of a shot: the newest shot-initiated event when its
// point lies on a spot 0..4 of the class, else the newest shoot event; 0
// without either.
int32_t GameType_FindShotReleasePoint(const GAME_ACTOR* shooter, const GAME_BALL* ball, int32_t region_class,
                                      float out[4]);

// The two spot tests against the attacked basket: mid-range (inside the
// arc, every body point at least 421.64 away) and short range (inside the
// arc, not mid-range, every point more than 137.16 away); 0 for null.
int32_t GameType_IsActorInMidRange(const GAME_ACTOR* actor);
int32_t GameType_IsActorInShortRange(const GAME_ACTOR* actor);

int32_t GameType_GetCentreLinePoint(int32_t index, float out[4]);
int32_t GameType_GetStageSpot(int32_t stage, int32_t spot, float out[4]);
// The point and its facing angle in degrees (null: not wanted).
int32_t GameType_GetStationSpot(int32_t index, float out[4], float* facing = nullptr);
