/*
 * Runs one k-means grouping at a time in a single static job that the functions here share.
 * TeamAI_StartPointClustering fills it, then TeamAI_RunPointClustering alternates between giving
 * points to their nearest cluster and moving the centres until no centre moves. Clusters are found
 * by label rather than by array position, because the final sort by count reorders them. The actor
 * queries convert a position to the points' whole feet before comparing it with a cluster.
 */
#include "gameplay/teamai/geometry/point_clustering.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace point_clustering_local {

TEAMAI_CLUSTER_JOB job = {};

// A label that matches nothing falls back to the first cluster, so the result is never null.
// Unseeded clusters carry label 0 from the clear, but in seed order the search meets the seeded
// one first.
TEAMAI_CLUSTER* FindLabel(int32_t label) {
  for (TEAMAI_CLUSTER& c : job.clusters)
    if (c.label == label) return &c;
  return &job.clusters[0];
}

float Distance(int32_t x, int32_t z, const TEAMAI_CLUSTER& c) {
  const float dx = static_cast<float>(x - c.centre_x), dz = static_cast<float>(z - c.centre_z);
  return Util_Sqrt(dx * dx + dz * dz);
}

// 2.5 gives 3 and -2.5 gives -3; the cast alone would drop the fraction.
int32_t RoundHalfAway(float v) { return static_cast<int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f); }

// Puts the largest count first; equal counts are not swapped and keep their order.
int32_t CountGreater(const void* later, const void* earlier) {
  return static_cast<const TEAMAI_CLUSTER*>(later)->count > static_cast<const TEAMAI_CLUSTER*>(earlier)->count ? 1
                                                                                                                 : 0;
}

// The actor's position in whole feet in the frame of the team on offence.
void ActorFeet(const GAME_ACTOR* actor, int32_t* x, int32_t* z) {
  // The factor 0.0328084 turns centimetres into feet: 304.8 with direction 1 gives 10. An actor
  // without physics counts as standing at (0, 0).
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float* p = actor && actor->physics ? actor->physics->position : nullptr;
  *x = p ? static_cast<int8_t>(RoundHalfAway(p[0] * d * 0.0328084f)) : 0;
  *z = p ? static_cast<int8_t>(RoundHalfAway(p[2] * d * 0.0328084f)) : 0;
}

}  // namespace point_clustering_local

namespace PCL = point_clustering_local;

TEAMAI_CLUSTER_JOB* TeamAI_GetClusterJob() { return &PCL::job; }

void TeamAI_StartPointClustering(void* owner, int32_t k, int32_t limit, TEAMAI_CLUSTER_GATHER gather,
                                 TEAMAI_CLUSTER_SEED seed, TEAMAI_CLUSTER_FINISH finish) {
  TEAMAI_CLUSTER_JOB& j = PCL::job;
  // The clear also zeroes the point labels, so a gather call-back that writes only x and z starts
  // its points in cluster 0.
  j = TEAMAI_CLUSTER_JOB{};
  j.owner = owner;
  // The job holds nine clusters and 160 points, whatever the caller asks or reports.
  j.k = k < 0 ? 0 : (k > TEAMAI_MAX_CLUSTERS ? TEAMAI_MAX_CLUSTERS : k);
  j.iteration_limit = limit;
  j.gather = gather;
  j.seed = seed;
  j.finish = finish;
  // With no points the first round of a run settles at once, and the finish call-back still runs,
  // with 0 non-empty clusters.
  if (!gather || !seed) return;
  // Points come before seeds, so the seed call-back can read them through TeamAI_GetClusterJob
  // when choosing its centres.
  const int32_t n = gather(owner, j.points, TEAMAI_MAX_CLUSTER_POINTS);
  j.n = n < 0 ? 0 : (n > TEAMAI_MAX_CLUSTER_POINTS ? TEAMAI_MAX_CLUSTER_POINTS : n);
  seed(owner, j.clusters, j.k);
}

void TeamAI_AssignNearestCluster(TEAMAI_CLUSTER_POINT* p) {
  if (!p) return;
  // Starting from the point's own cluster means that a tie keeps the label. Otherwise a point
  // midway between two centres could change sides for no gain.
  float best = PCL::Distance(p->x, p->z, *PCL::FindLabel(p->label));
  for (int32_t i = 0; i < PCL::job.k; ++i) {
    const TEAMAI_CLUSTER& c = PCL::job.clusters[i];
    const float d = PCL::Distance(p->x, p->z, c);
    if (d < best) {
      best = d;
      p->label = c.label;
    }
  }
}

int32_t TeamAI_UpdateClusterCentres() {
  TEAMAI_CLUSTER_JOB& j = PCL::job;
  if (j.n == 0) return 0;
  // Old centres are stored by array position but compared by label, so labels must equal positions
  // here, as they do from seeding until the sort.
  int8_t before[TEAMAI_MAX_CLUSTERS][2];
  for (int32_t i = 0; i < j.k; ++i) {
    before[i][0] = j.clusters[i].centre_x;
    before[i][1] = j.clusters[i].centre_z;
    j.clusters[i].count = 0;
  }
  int32_t moved = 0;
  for (int32_t label = 0; label < j.k; ++label) {
    int32_t sx = 0, sz = 0, count = 0;
    for (int32_t p = 0; p < j.n; ++p) {
      if (j.points[p].label != label) continue;
      sx += j.points[p].x;
      sz += j.points[p].z;
      ++count;
    }
    // A cluster that lost its points keeps its old centre, with the count of 0 set above, and can
    // win points back in a later round.
    if (count == 0) continue;
    TEAMAI_CLUSTER* c = PCL::FindLabel(label);
    // Integer division truncates toward zero: a sum of 17 over 3 points gives 5, and -17 gives -5.
    // Centres are whole feet, so a shift within the same foot counts as no move.
    c->centre_x = static_cast<int8_t>(sx / count);
    c->centre_z = static_cast<int8_t>(sz / count);
    c->label_copy = static_cast<uint8_t>(label);
    c->count = static_cast<uint16_t>(count);
    if (c->centre_x != before[label][0] || c->centre_z != before[label][1]) moved = 1;
  }
  return moved;
}

// The spread is the sample standard deviation per axis, rounded to whole feet and at least 2. Two
// points at x 0 and 6 have mean 3 and squares summing to 18; 18 / 1 has root 4.24, so spread_x is
// 4. The cluster's count must be current from TeamAI_UpdateClusterCentres.
void TeamAI_ComputeClusterSpread(int32_t label) {
  TEAMAI_CLUSTER_JOB& j = PCL::job;
  TEAMAI_CLUSTER* c = PCL::FindLabel(label);
  c->spread_x = c->spread_z = 2.0f;
  const int32_t m = c->count;
  // One point would make the divisor m - 1 zero, so the minimum of 2 stands.
  if (m <= 1) return;
  float sx = 0.0f, sz = 0.0f;
  for (int32_t p = 0; p < j.n; ++p)
    if (j.points[p].label == label) sx += j.points[p].x, sz += j.points[p].z;
  const float mx = sx / static_cast<float>(m), mz = sz / static_cast<float>(m);
  float vx = 0.0f, vz = 0.0f;
  for (int32_t p = 0; p < j.n; ++p)
    if (j.points[p].label == label) {
      vx += (j.points[p].x - mx) * (j.points[p].x - mx);
      vz += (j.points[p].z - mz) * (j.points[p].z - mz);
    }
  const float ex = static_cast<float>(PCL::RoundHalfAway(Util_Sqrt(vx / static_cast<float>(m - 1))));
  const float ez = static_cast<float>(PCL::RoundHalfAway(Util_Sqrt(vz / static_cast<float>(m - 1))));
  c->spread_x = ex > 2.0f ? ex : 2.0f;
  c->spread_z = ez > 2.0f ? ez : 2.0f;
}

int32_t TeamAI_RunPointClustering() {
  TEAMAI_CLUSTER_JOB& j = PCL::job;
  bool settled = false;
  // Labels and centres stay in the job between calls, so a limit of 1 spreads the work at one
  // round per call. A limit of 0 or less never settles.
  for (int32_t round = 0; round < j.iteration_limit && !settled; ++round) {
    for (int32_t p = 0; p < j.n; ++p) TeamAI_AssignNearestCluster(&j.points[p]);
    settled = TeamAI_UpdateClusterCentres() == 0;
  }
  if (!settled) return 0;
  // All nine clusters are sorted, not just k, which brings the non-empty ones to the front, where
  // the spread loop and the finish call-back expect them.
  TeamAI_SortRecords(j.clusters, TEAMAI_MAX_CLUSTERS, static_cast<int32_t>(sizeof(TEAMAI_CLUSTER)), PCL::CountGreater);
  int32_t non_empty = 0;
  for (const TEAMAI_CLUSTER& c : j.clusters) non_empty += c.count != 0;
  if (j.n > 0)
    for (TEAMAI_CLUSTER& c : j.clusters) c.share = static_cast<float>(c.count) / static_cast<float>(j.n);
  for (int32_t i = 0; i < non_empty; ++i) TeamAI_ComputeClusterSpread(j.clusters[i].label);
  if (j.finish) j.finish(j.owner, j.clusters, non_empty);
  return 1;
}

float TeamAI_DistanceToCluster(const GAME_ACTOR* actor, const TEAMAI_CLUSTER* c) {
  if (!c) return 0.0f;
  int32_t x = 0, z = 0;
  PCL::ActorFeet(actor, &x, &z);
  return PCL::Distance(x, z, *c);
}

int32_t TeamAI_IsActorInClusterBox(const TEAMAI_CLUSTER* c, const GAME_ACTOR* actor, float scale) {
  if (!c) return 0;
  int32_t x = 0, z = 0;
  PCL::ActorFeet(actor, &x, &z);
  // The edges are ordered first, so a negative scale gives the same box as a positive one. Centre
  // 10, spread 2 and scale 1 accept 8 to 12.
  auto inside = [](float v, float centre, float spread, float k) {
    const float a = centre - spread * k, b = centre + spread * k;
    return (a < b ? a : b) <= v && v <= (a < b ? b : a);
  };
  return inside(static_cast<float>(x), c->centre_x, c->spread_x, scale) &&
                 inside(static_cast<float>(z), c->centre_z, c->spread_z, scale)
             ? 1
             : 0;
}
