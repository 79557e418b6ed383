// Each on-court team's tendency block: where the team's remembered
// possessions put the ball, grouped by k-means into spot clusters, with
// per-cluster statistics the computer players draw from and a transition
// table between clusters. The block reads the team's linked history
// (rules/history/team_history.h): the shot, drive and screen spot lists for the grid
// cells, the tally ring for the team's own spots and the on-ball handler
// ring for the whole-team summary.
//
// It is rebuilt at game start and refined one engine run per frame for the
// offence only. The clustering engine (teamai/geometry/point_clustering.h) keeps one
// job for everyone: a block whose clustering was displaced by another job
// (the other team's after a change of possession, or any other user of the
// engine) starts that clustering again when its team next advances, so a
// block never finishes on samples it did not gather. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/rules/history/cluster_stats.h"
#include "gameplay/teamai/geometry/point_clustering.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PossessionSituation;

constexpr int32_t BALL_TENDENCY_LAYERS = 3;
constexpr int32_t BALL_TENDENCY_CATEGORIES = 7;
constexpr int32_t BALL_TENDENCY_KINDS = 5;
constexpr int32_t BALL_TENDENCY_CLUSTERS = 6;
constexpr int32_t BALL_TEAM_CLUSTERS = 5;

// Cell and own-spot words: bits 0-3 the state, bits 4-7 the clusters found.
constexpr int32_t BALL_CLUSTER_NOT_STARTED = 0;
constexpr int32_t BALL_CLUSTER_RUNNING = 1;
constexpr int32_t BALL_CLUSTER_FINISHED = 2;

struct BALL_TENDENCY_CELL {
  TEAMAI_CLUSTER clusters[BALL_TENDENCY_CLUSTERS];
  RULES_CLUSTER_STATS stats[BALL_TENDENCY_CLUSTERS];
  int32_t word;
};

struct BALL_TENDENCY_BLOCK {
  BALL_TENDENCY_CELL grid[BALL_TENDENCY_LAYERS][BALL_TENDENCY_CATEGORIES][BALL_TENDENCY_KINDS];
  int32_t team_cluster_count;
  TEAMAI_CLUSTER team_clusters[BALL_TEAM_CLUSTERS];
  int32_t own_word;
  TEAMAI_CLUSTER own_clusters[BALL_TENDENCY_CLUSTERS];
  RULES_CLUSTER_STATS own_stats[BALL_TENDENCY_CLUSTERS];
  // Row: cluster of an entry's second spot; column: of its first spot.
  float transitions[BALL_TENDENCY_CLUSTERS][BALL_TENDENCY_CLUSTERS];
  // By the entry's 2-bit type (entries 3..5 of the flag-15 shares are 1).
  float type_counts[4];
  float flag15_shares[6];
  float flag18_shares[6];
  // Entries counted for their first spot's cluster (flag bit 17 clear).
  float first_spot_counts[BALL_TENDENCY_CLUSTERS];
  float ratios[3];
  int32_t done;
  int32_t cell_category;
  int32_t cell_kind;
  int32_t cell_layer;
};

// Team 0's block for the home team record, team 1's for any other.
BALL_TENDENCY_BLOCK* Ball_GetTendencyBlock(const TEAM_GAME_RECORD* team);
int32_t Ball_GetClusterState(int32_t word);
int32_t Ball_GetClusterCount(int32_t word);

// Game start: zeroes the team's block; with a linked history, runs the
// whole-team summary to the end.
void Ball_RebuildTeamTendencies(TEAM_GAME_RECORD* team);
// Once a frame for the offence when its history is of the applied kind:
// at most one engine run (own spots first, then the 105 grid cells).
void Ball_UpdateTeamTendencies(TEAM_GAME_RECORD* team);
// 1 once the own-spot clusters are finished; 0 while they run, including
// the call that finishes them.
int32_t Ball_ClusterOwnSpots(BALL_TENDENCY_BLOCK* block);

// The grid cells' engine call-backs (owner: the team record); both follow
// the block's current cell kind.
int32_t Ball_GatherTendencySamples(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER_POINT* samples, int32_t limit);
void Ball_FinishTendencyCell(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER* clusters, int32_t count);
// The own-spot clusters' finisher: per-cluster statistics, transitions and
// the type shares from the tally ring.
void Ball_SummariseOwnSpots(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER* clusters, int32_t count);

// The own-spot cluster nearest to a spot in feet (attack frame) whose id is
// not excluded (-1: none); -1 and an infinite distance when none.
int32_t Ball_FindNearestSpotCluster(const BALL_TENDENCY_BLOCK* block, const int8_t spot[2], int32_t excluded_id,
                                    float* out_distance);
// The nearest own-spot cluster of the actor's team to his position; 0 (outs
// untouched) when his team has none.
int32_t Ball_FindActorSpotCluster(const GAME_ACTOR* actor, int32_t* out_index, float* out_distance);
// Where the actor's nearest own-spot cluster sends him: his own position
// while he stands inside that cluster's box (one spread each way), else the
// cluster's centre in court centimetres (feet x 30.48 x his team's attack
// direction, height 0). 0 (out untouched) when his team has no cluster.
int32_t Ball_FindNearestTeamCluster(const GAME_ACTOR* actor, float out[4]);
// The own-spot clusters' centroids for the scouting block's seam
// (multianim_seams.h `Ball_GetOwnSpotClusters`); their count.
int32_t Ball_GetOwnSpotCentroids(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]);
// Draws from channel 0 (clamped to 1..5) and channel 1 (0..4) of the actor's
// nearest own-spot cluster; the low bound when there is none.
float Ball_DrawSpotValue0(const GAME_ACTOR* actor);
float Ball_DrawSpotValue1(const GAME_ACTOR* actor);
// The index-th (0..5) flag-18 share of the team's block. With use_holder
// and a live holder the answer is the holder's per-type table, which is not
// kept (its list is not in the history): 0.
float Ball_GetTeamTendencyValue(const TEAM_GAME_RECORD* team, int32_t index, int32_t use_holder);

// 0 unless the team plays from its history, the local variant 2 does not
// hold and an on-court player holds the ball; then the possession-situation
// builder's answer for the team (A) or for the target (B, C).
int32_t Ball_TestTeamSituationA(TEAM_GAME_RECORD* team, PossessionSituation* record, int32_t at_least_one_move);
int32_t Ball_TestTeamSituationB(TEAM_GAME_RECORD* team, PossessionSituation* record, GAME_ACTOR* target);
int32_t Ball_TestTeamSituationC(TEAM_GAME_RECORD* team, PossessionSituation* record, GAME_ACTOR* target);
