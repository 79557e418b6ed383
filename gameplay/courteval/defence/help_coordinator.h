// The help-defence coordinator's tables and measures: the nine help regions
// of the half court (with a per-region row so that their borders have
// hysteresis), the pattern lists that say which region helps which, the
// neighbour choices of a region two defenders chose at once, the help pool
// and the process-wide help values. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// {side split x, inner half-width, depth 1, depth 2, depth 3} in cm, by the
// defender's current region 0..9.
struct HELP_REGION_ROW {
  float split, inner_half_width, depth1, depth2, depth3;
};
constexpr int32_t HELP_REGIONS = 10;
extern const HELP_REGION_ROW HELP_REGION_TABLE[HELP_REGIONS];

// {ball region, help region 1, 2, 3, extra}. Lists A and B are pairs
// {ball region, help region} in order of preference; list C holds rotation
// chains {0, region, region, region, region mask}. All-zero entries
// separate the lists.
struct HELP_PATTERN {
  int32_t ball_region, help1, help2, help3, extra;
};
constexpr int32_t HELP_PATTERNS = 133;
extern const HELP_PATTERN HELP_PATTERN_TABLE[HELP_PATTERNS];

// Per region: four first-choice neighbours and four second choices, by
// direction (0 and 1 along the court's depth, 2 and 3 across).
struct HELP_NEIGHBOURS {
  int8_t first[4], second[4];
};
extern const HELP_NEIGHBOURS HELP_NEIGHBOUR_TABLE[HELP_REGIONS];

// A pattern list: its first entry and one past its last.
struct HELP_PATTERN_LIST {
  int32_t begin, end;
};
// A pool's candidate record.
struct HELP_CANDIDATES {
  GAME_ACTOR* ball_defender;
  GAME_ACTOR* candidates[3];
};
struct HELP_POOL {
  HELP_CANDIDATES primary, secondary;
  GAME_ACTOR* last_choice[3];
  HELP_PATTERN_LIST lists[3];  // A, B, C
  GAME_ACTOR* remembered;      // the first primary candidate at the last refresh
};

// The pool with its lists found by their separators; the help side -1.
void CourtEval_ResetHelpPool();
const HELP_POOL* CourtEval_GetHelpPool();

// The process-wide help values kept between frames.
struct HELP_VALUES {
  GAME_ACTOR* last_ball_handler;
  int32_t help_side;    // +1 or -1: the side of the court help comes from
  int32_t ball_region;  // the ball handler's help region
  GAME_ACTOR* help_target;
  uint32_t region_mask;  // bit r: some defender holds region r
  float next_help_refresh;
};
HELP_VALUES* CourtEval_GetHelpValues();
// Each value by itself, as the rest of the defence reads it: the ball
// handler seen last frame, the help side, the ball handler's region, the
// ball handler help was last sent at, the held-region mask and the time of
// the next refresh of the remembered pool candidate.
GAME_ACTOR* CourtEval_LastBallHandler();
int32_t CourtEval_HelpSide();
int32_t CourtEval_BallRegion();
GAME_ACTOR* CourtEval_HelpTarget();
uint32_t CourtEval_RegionMask();
float CourtEval_NextHelpRefresh();
// Game start: the values zeroed, then the pool reset.
void CourtEval_ResetHelpValues();

// The help region 0..9 of a court point for a defender in the current
// region (its row of the region table); 0 outside live play or deeper than
// 152.4 into the back court.
int32_t CourtEval_GetHelpRegion(const float spot[4], int32_t current_region);
// Two defenders chose one region: one of them moves to a free neighbour
// (the earlier by the direction between them, the later when the earlier
// cannot and was not first in the order). The positions are the two
// defenders' court points; returns the free mask without the region given
// away. regions[0] and regions[1] are the earlier's and the later's.
uint32_t CourtEval_ResolveRegionClash(const float earlier[4], const float later[4], int32_t earlier_is_first,
                                      uint32_t free_mask, int32_t regions[2]);
// -1, +1 or 0: the side of the court the offence crowds, by the sign of the
// count of its players beyond ±91.44 of the centre line (the excluded one
// not counted).
int32_t CourtEval_GetCrowdSide(const GAME_ACTOR* excluded);
// Where each defender slot 1..5 (index slot - 1) of the handler's
// opponents meets the handler's drive to the basket at danger u, and the
// cost of getting there; a slot without a defender keeps its entries.
void CourtEval_GetDriveCosts(const GAME_ACTOR* handler, float u, float spots[5][4], float costs[5]);

// Every defender slot's help weight, its valid flag and help-on-drive, and
// the team's primary and secondary help defenders with their stamps and
// the help-active flag, cleared; nothing for a null team.
void CourtEval_ClearHelpRecords(TEAM_GAME_RECORD* team);
// The defender's help spot and region against the handler (positions 0.05 s
// ahead): toward his own man by how near that man is to the basket (all
// the way within 731.52, none from 914.4) unless the offence's play state
// is 2; his own spot without a man. The region is the ball's for the
// handler's own defender, else the region of the spot from his current
// region's row (row 0 when the handler just changed).
int32_t CourtEval_GetHelpSpot(GAME_ACTOR* defender, GAME_ACTOR* handler, int32_t changed, float spot[4]);

// The help coordinator's asks of code not in the program; a null entry
// answers as that world does: nobody has scored in this game (the per-game
// counter 0), no two players' ways overlap (0), nobody is a hot scorer,
// the game type does not ask for the range tightness and the side's
// defensive pressure setting is 0 (of 0..100).
struct COURTEVAL_HELP_SERVICES {
  int32_t (*Player_GetGameCounter)(const GAME_ACTOR* player);
  float (*Rules_GetOverlap)(const GAME_ACTOR* a, const GAME_ACTOR* b);
  int32_t (*Player_IsHotScorer)(const GAME_ACTOR* player);
  int32_t (*GameType_UsesRangeTightness)();
  float (*GameMode_GetDefensivePressure)(int32_t side);
};
// The table is copied; null restores the empty world.
void CourtEval_SetHelpServices(const COURTEVAL_HELP_SERVICES* services);
const COURTEVAL_HELP_SERVICES& CourtEval_GetHelpServices();

// 0..1: the player's rating 65 and per-game counter, less by the
// defender's rating 66 (none without a defender).
float CourtEval_GetStarFactor(GAME_ACTOR* player, GAME_ACTOR* defender);
// The side help comes from and the ball's region, in live play only (else
// no help target, side -1, region 0): the side turns when the reference x
// (the handler's, moved toward his ball arm near the middle) passes 45.72
// beyond the centre; it keeps its sign while the handler is deep in the
// back court.
void CourtEval_UpdateHelpSide();
// 1 when the defender may be given a help region: not the secondary help
// defender; anybody without a man; else a man whose coach setting is
// below 4.
int32_t CourtEval_CanHelp(GAME_ACTOR* defender);
// Chooses the help candidates from the pool's pattern list: the secondary
// the cheapest single listed region's holder, the primary the cheapest
// rotation chain from the ball region whose regions are all held. Regions
// come from the team's help records, costs by court slot. Non-zero when a
// candidate was found.
int32_t CourtEval_ChooseHelpRotation(TEAM_GAME_RECORD* team, uint32_t mask, const float costs[5],
                                     HELP_CANDIDATES* out, int32_t secondary);
// 1 only for the middle pool candidate on the side the handler overloads
// far out (|x| at least 289.56, the same side as the candidate's man)
// against a ball holder of matchup setting 3 or 4 running across.
int32_t CourtEval_IsOverloadSide(GAME_ACTOR* candidate, GAME_ACTOR* opponent);
// 1 when the cover defender may take over the man: in the lane, helping
// already, or far from his man's line.
int32_t CourtEval_IsHelpReady(GAME_ACTOR* defender, GAME_ACTOR* opponent);
// 1 when the help defender is off court or his man, in 304.8 and out of
// the lane, is nearer the basket than he is.
int32_t CourtEval_IsHelpBeaten(GAME_ACTOR* defender);
// The coordinator, once a frame for the defending team: help regions and
// spots for every defender, the two help defenders kept, per-defender help
// weights against the handler's drive and, when the handler is dangerous
// enough for the team's help setting, the primary help sent at him.
void CourtEval_UpdateHelpDefence(TEAM_GAME_RECORD* team);

// How tightly the defender guards the man, 0..1: the base tightness faded
// to nothing from 28 to 33 ft from the basket and up to 1 inside 15 ft (from
// 22 ft in); against a ball holder raised by the defender's ratings 14 and
// 25 against the holder's rating 8 (1 against a frozen or busy holder, and
// for a trapper while the trap closes). An installed spot entry answers
// first.
float CourtEval_GetGuardTightness(GAME_ACTOR* defender, GAME_ACTOR* opponent);
// 1 in a drill of kind 11; a frozen or busy man gets the scale (0.5 in a
// scheduled game of kind 1 or 2, else 1); else by the coach's matchup
// setting for him: 1 gives 0, 2 a fifth of the automatic value plus 0.4,
// 3 and 4 the scale, others the automatic value, each times the scale.
float CourtEval_GetBaseTightness(GAME_ACTOR* defender, GAME_ACTOR* opponent);
// 0..1: the man's rating 3, late in a close game with a good shooter, a hot
// scorer (or, when the game type asks, his range rating), the shot clock
// running down, the defender's ratings 12, 42 and 27 and the team's
// pressure setting.
float CourtEval_GetAutoTightness(GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The help pull on the defender's spot Q toward his help spot: his rating
// 25 times his help weight (less 0.25 against a hot scorer), scaled by the
// share of the way to the help spot he may go (213.36 for a primary pool
// candidate not level with the ball, else 60.96, beyond 30.48); 0 without
// a valid weight or within 30.48.
float CourtEval_GetSpotLag(GAME_ACTOR* defender, const float point[4]);
