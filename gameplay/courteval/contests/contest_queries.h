// The contests' court queries: the three-point contest's five rack spots
// with the placement of its rack models and the marker model, the two
// contest clocks, the entrant tables with their scores, leader and next
// entrant, the hand-over of control to an entrant and his device, his
// start spot, and the contest record's clear; the player-for-mode swap of
// contest kind 6.
//
// Rack i (0..4) stands at the angle a = i x 7828 - 15656 around the
// attacked basket (0, 1274.445), 803.14795 cm from it, x clamped to
// +-749.808. What the contest code, the arena, the statistics, the front
// end and the online layer answer comes through COURTEVAL_CONTEST_SERVICES;
// without an entry the world is empty: no model is placed (their sizes
// read 0), no contest kind has a row (no clock ends), nobody has points,
// no device list exists, the arena has no entrant spots and no fixed spot
// is given. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

constexpr int32_t COURTEVAL_RACK_SPOTS = 5;
constexpr int32_t COURTEVAL_CONTEST_ENTRANTS = 4;
constexpr int32_t COURTEVAL_ENTRANT_TABLES = 2;
constexpr int32_t COURTEVAL_CONTEST_USERS = 10;
constexpr int32_t COURTEVAL_ENTRANT_STAT = 55;  // points
constexpr int32_t COURTEVAL_BALL_GROUPS = 9;
constexpr int32_t COURTEVAL_BALL_GROUP_SLOTS = 4;
// The arena element that holds slot i of a group: entry i mod 4.
constexpr int32_t COURTEVAL_BALL_SLOT_ELEMENTS[COURTEVAL_BALL_GROUP_SLOTS] = {1, 2, 3, 4};
constexpr float COURTEVAL_LOW_BALL_HEIGHT = 91.44f;
constexpr uint32_t COURTEVAL_BALL_ON_RACK_FLAG = 0x20000u;
constexpr uint32_t COURTEVAL_BALL_MARKER_FLAG = 0x1000u;
constexpr uint32_t COURTEVAL_ENTRANT_CONTROL_BIT = 0x100000u;

// A contest kind's clock row: the total that ends the contest, and past
// the extra limit (with the flag) a skip may end it.
struct COURTEVAL_CONTEST_KIND_ROW {
  float limit;
  int32_t extra_flag;
  float extra_limit;
};

struct COURTEVAL_CONTEST_CLOCK {
  int32_t kind;
  float total;
};

struct COURTEVAL_CONTEST_ENTRANT {
  PLAYERDATA* player;  // null: the entry is free
  int32_t device;      // -1 none
  int32_t baseline;    // points before the contest
  int32_t done;
};

struct COURTEVAL_CONTEST_RECORD {
  float rack_spots[COURTEVAL_RACK_SPOTS][4];  // (x, 0, z, 1)
  float marker[4];                            // the further model's translation
  float marker_side[4];                       // the point beside it
  COURTEVAL_CONTEST_CLOCK clocks[2];
  COURTEVAL_CONTEST_ENTRANT entrants[COURTEVAL_ENTRANT_TABLES][COURTEVAL_CONTEST_ENTRANTS];
  GAME_ACTOR* current_entrant;
  GAME_BALL* current_ball;
  float entrant_value;  // the current entrant's contest value
  int32_t initialised;  // the once-per-contest set-up ran
  // The placement of each ball group's four slots (row-vector matrices);
  // the rack placement sets groups 0..4 to the rack models' frames, the
  // game type any other it uses.
  float ball_groups[COURTEVAL_BALL_GROUPS][4][4];
  int32_t ball_group_set[COURTEVAL_BALL_GROUPS];
};

struct COURTEVAL_CONTEST_SERVICES {
  // The game type: the contest's set-up and end, its kind rows.
  void (*GameType_SetUpContest)();
  void (*GameType_EndContest)();
  const COURTEVAL_CONTEST_KIND_ROW* (*GameType_GetContestKindRow)(int32_t kind);
  // Contest kind 6 refreshes its record through the animation layer.
  void (*Anim_RefreshContestKind)(int32_t kind);
  // The player-state skip test and a user's skip press this frame.
  int32_t (*Player_IsContestSkipHeld)();
  int32_t (*Online_GetSkipPressed)(int32_t user);
  // The arena's rack model: its two dimensions m1 and m2; the marker
  // model's depth and width; a model placed (0..4 racks, 5 the marker).
  void (*Arena_GetRackModelSize)(float* m1, float* m2);
  void (*Arena_GetMarkerModelSize)(float* depth, float* width);
  void (*Arena_PlaceContestModel)(int32_t model, const float point[4], int32_t heading);
  // Statistic id of the player in scope 0.
  int32_t (*StatScope)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  // The contest value the next entrant gets (a curve of a rating).
  float (*Player_GetContestValue)(GAME_ACTOR* actor);
  // The front end's device list; 1 when the device was added.
  int32_t (*FrontEndPage_AddDeviceToList)(int32_t device);
  // The arena's entrant spots (their count; point and heading k); the
  // fixed spot of a slot; the height raise of an actor's model value.
  int32_t (*Arena_GetEntrantSpotCount)();
  int32_t (*Arena_GetEntrantPathPoint)(int32_t k, float out[4], int32_t* heading);
  int32_t (*GameType_GetFixedEntrantSpot)(int32_t slot, float out[4], int32_t* heading);
  float (*Player_GetModelHeightRaise)(GAME_ACTOR* actor);
  // The contest kind 6 substitute of a player (null: himself).
  PLAYERDATA* (*Anim_GetSubstitutePlayer)(PLAYERDATA* player);
  // The multi-actor layer's test that the entrant stands in his staged
  // state (contest kind 6's drift to the rack).
  int32_t (*MultiAnim_IsEntrantStaged)(GAME_ACTOR* actor);
  // The arena element list: 1 with the point of the element of that id.
  int32_t (*Arena_FindElementPoint)(int32_t element, float out[4]);
  // The game type's contest ball list (linked through the balls' next).
  GAME_BALL* (*GameType_GetContestBalls)();
  // The actor core's collision test of a ball against the marker model,
  // and the rules' settle of a free ball.
  int32_t (*Actor_TestMarkerCollision)(const GAME_BALL* ball);
  void (*Rules_SettleBall)(GAME_BALL* ball);
};
// The table is copied; null restores the empty world.
void CourtEval_SetContestServices(const COURTEVAL_CONTEST_SERVICES* services);
const COURTEVAL_CONTEST_SERVICES& CourtEval_GetContestServices();

COURTEVAL_CONTEST_RECORD* CourtEval_GetContestRecord();

// The five rack spots, the rack models and the marker model with its side
// point.
void CourtEval_PlaceContestRacks();
// In play type 4 variant 1, once per contest: the record cleared, the
// contest set-up, the racks placed.
void CourtEval_InitContestOnce();
void CourtEval_GetMarkerPoint(float out[4]);

// The spot of ball slot i: group i / 4, the element of entry i mod 4 in
// the arena's list, moved by the group's placement. 0 for a group past 8,
// one not placed, or an element the arena does not list.
int32_t CourtEval_GetContestBallSpot(int32_t slot, float out[4]);
// Every contest ball without a holder and with a spot (its number the
// slot) is put there, drawn at 0.01 x the spot, racked flags cleared and
// 0x20000 set, its timer the largest float, turned at random.
void CourtEval_ResetContestBalls();

// The first and second clock: dt added; the contest ends at the kind's
// limit, or past the extra limit (extra flag) while the skip test holds or
// a user presses skip. In contest kind 6 the second also draws a staged
// current entrant within 152.4 cm of the current ball's rack (ball number
// / 5) a quarter of the way to it. Before that the low balls go back into
// play (below).
void CourtEval_AdvanceContestClock(float dt);
void CourtEval_AdvanceContestClock2(float dt);
// Every contest ball at most 91.44 cm high that meets the marker model
// leaves its holder (a free one is settled) and gets flag 0x1000.
void CourtEval_ReturnLowContestBalls();
// The marker model's least collision from the court geometry: once the
// racks are placed, a ball whose floor point lies within the marker's
// footprint (its width across, its depth either side of its placement),
// grown by the ball's radius. The sizes are the arena's (none: a point).
int32_t CourtEval_IsBallOnMarker(const GAME_BALL* ball);

// Statistic 55 less the baseline; 0 for a player not entered.
int32_t CourtEval_GetEntrantScore(int32_t table, const PLAYERDATA* player);
// The highest scorer of the entries not done; null with none or a tie for
// the highest.
PLAYERDATA* CourtEval_FindContestLeader(int32_t table);
// The highest score of table 0's entries; -1 with none.
int32_t CourtEval_GetBestContestScore();
// The listed player actor of the leader, else the first listed actor.
GAME_ACTOR* CourtEval_FindLeaderActor();
// From the player after the current entrant (or the first), the first one
// entered and not done; he becomes the current entrant with his contest
// value. Null when none is left (the current entrant stays).
GAME_ACTOR* CourtEval_FindNextEntrant();
// The current entrant's user (his entry's device): the actor he controls
// gets control bit 0x100000 and hands his control over to the entrant
// (the bit goes with it), and the user takes the entrant's team side (1
// home, 2 away). Nothing without an entrant or a device.
void CourtEval_HandControlToEntrant();
// Adds the entry's device to the front end's list when it has one and no
// other entry of its table does; 1 when added.
int32_t CourtEval_QueueEntrantDevice(int32_t table, int32_t entrant);
// 2 with the slot's fixed spot when the arena has fewer spots than there
// are entrants; else 1 with the arena point of slot - 1, raised by the
// actor's model height raise. 0 when neither gives one.
int32_t CourtEval_GetEntrantStartSpot(GAME_ACTOR* actor, float out[4], int32_t* heading);
void CourtEval_ClearContestRecords();
// In contest kind 6 the player the kind substitutes for him.
PLAYERDATA* CourtEval_GetPlayerForMode(PLAYERDATA* player);
