// Court-point clustering: a k-means grouping of court points given in whole
// feet, for the shot and rules code that gathers the points from its own
// records. The caller supplies the points and the first centres through
// call-backs, runs the grouping (over several frames when the iteration
// limit is small) and reads back each cluster's centre, count, share and
// spread. There is one job at a time, in one static record; starting a job
// discards the last one. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAMAI_CLUSTER_POINT {
  int8_t x;  // feet
  int8_t z;
  uint8_t label;
};
static_assert(sizeof(TEAMAI_CLUSTER_POINT) == 3, "three bytes");

struct TEAMAI_CLUSTER {
  int8_t centre_x;  // feet
  int8_t centre_z;
  uint8_t label_copy;  // written with the centre
  uint8_t label;       // set by the seed call-back; clusters are found by it
  uint16_t count;
  uint8_t spare[2];
  float share;  // count / number of points
  float spread_x;  // feet
  float spread_z;
};
static_assert(sizeof(TEAMAI_CLUSTER) == 20, "twenty bytes");

constexpr int32_t TEAMAI_MAX_CLUSTERS = 9;
constexpr int32_t TEAMAI_MAX_CLUSTER_POINTS = 160;

// Writes up to capacity points; the count written.
using TEAMAI_CLUSTER_GATHER = int32_t (*)(void* owner, TEAMAI_CLUSTER_POINT* points, int32_t capacity);
// Writes the first k clusters' centres and labels 0..k-1.
using TEAMAI_CLUSTER_SEED = void (*)(void* owner, TEAMAI_CLUSTER* clusters, int32_t k);
using TEAMAI_CLUSTER_FINISH = void (*)(void* owner, TEAMAI_CLUSTER* clusters, int32_t non_empty);

struct TEAMAI_CLUSTER_JOB {
  void* owner;
  int32_t k;
  TEAMAI_CLUSTER clusters[TEAMAI_MAX_CLUSTERS];
  int32_t n;
  TEAMAI_CLUSTER_POINT points[TEAMAI_MAX_CLUSTER_POINTS];
  int32_t iteration_limit;
  TEAMAI_CLUSTER_GATHER gather;
  TEAMAI_CLUSTER_SEED seed;
  TEAMAI_CLUSTER_FINISH finish;
};

TEAMAI_CLUSTER_JOB* TeamAI_GetClusterJob();

// Clears the job and stores its set-up (k clamped to 0..9); with both the
// gather and the seed call-back, gathers the points (their count clamped to
// 0..160) and seeds the first k clusters.
void TeamAI_StartPointClustering(void* owner, int32_t k, int32_t iteration_limit, TEAMAI_CLUSTER_GATHER gather,
                                 TEAMAI_CLUSTER_SEED seed, TEAMAI_CLUSTER_FINISH finish);
// Up to the iteration limit of assign-and-update rounds: 1 when the grouping
// settled and the results are written (clusters sorted by count, shares,
// spreads, the finish call-back); 0 when the limit came first (a later call
// goes on from where this one stopped).
int32_t TeamAI_RunPointClustering();
// The point takes the label of the first of the k clusters strictly nearer
// than its own.
void TeamAI_AssignNearestCluster(TEAMAI_CLUSTER_POINT* point);
// 1 when any centre moved.
int32_t TeamAI_UpdateClusterCentres();
void TeamAI_ComputeClusterSpread(int32_t label);
// The actor in cluster coordinates (the offence's frame, whole feet).
float TeamAI_DistanceToCluster(const GAME_ACTOR* actor, const TEAMAI_CLUSTER* cluster);
// 1 when the actor lies inside the cluster's box of spread x scale, edges included.
int32_t TeamAI_IsActorInClusterBox(const TEAMAI_CLUSTER* cluster, const GAME_ACTOR* actor, float scale);
