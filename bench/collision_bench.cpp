// Collision world sweeps against a naive sweep of the same world, the two
// alternated in one benchmark. The world: three registered shape sets of 40
// boxes each over the court, the arena's 4 floor boxes and 2 circle
// obstacles. Every pass sweeps the same player-sized queries (radius 30 cm,
// a step of up to 150 cm) once in solid and once in flat mode. The naive
// side tests every primitive of every shape and every obstacle with the same
// elementary tests, without the bounding-box rejection.
//
// Steering: every player of a full match steers toward a point on the floor
// through the arena's world (two circles, four boxes), against the actor
// look-ahead written plainly in double: a loop that tests every other actor
// in turn, the quarter turn by std::atan2 and the contact by the quadratic,
// without the world sweep. Also reported: the same loop without the quarter
// turn (no atan2), which the steering's own sweep of the world outweighs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "bench/bench_actors.h"
#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/actor_steering.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/collision/collision_sweep.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "tools/collision/shape_set_writer.h"

namespace {

constexpr int kSets = 3;
constexpr int kShapesPerSet = 40;
constexpr int kQueries = 256;

struct BENCH_WORLD {
  void* pages[kSets] = {};
  uint64_t sizes[kSets] = {};
  KZMATRIX owners[kSets] = {};
  std::vector<COLLISION_SWEEP_QUERY> queries;

  BENCH_WORLD() {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(-700.0f, 700.0f), z(-1300.0f, 1300.0f), size(20.0f, 120.0f);
    Actor_StartCollisionWorld();
    for (int s = 0; s < kSets; ++s) {
      SHAPE_SET_DESCRIPTION d;
      for (int i = 0; i < kShapesPerSet; ++i) {
        const float cx = x(random), cz = z(random), w = size(random), h = size(random);
        const KZVECTOR4 lo{cx - w * 0.5f, 0.0f, cz - w * 0.5f, 1.0f}, hi{cx + w * 0.5f, h, cz + w * 0.5f, 1.0f};
        d.shapes.push_back(ShapeSetWriter_Box(static_cast<uint32_t>(i % 6), lo, hi));
      }
      std::vector<uint8_t> bytes;
      ShapeSetWriter_Build(d, &bytes);
      sizes[s] = bytes.size();
      pages[s] = Window_AllocPages(sizes[s], 1);
      std::memcpy(pages[s], bytes.data(), bytes.size());
      if (!Actor_CheckShapeSet(pages[s], bytes.size())) std::abort();
      Player_FixUpCollisionShapes(static_cast<COLLISION_SHAPE_SET*>(pages[s]));
      for (int k = 0; k < 4; ++k) owners[s].m[k][k] = 1.0f;
      owners[s].m[3][1] = static_cast<float>(s);  // three distinct owners
      Actor_RegisterShapeSet(static_cast<COLLISION_SHAPE_SET*>(pages[s]), &owners[s]);
    }
    const KZVECTOR4 c0{-200.0f, 0.0f, 300.0f, 1.0f}, c1{250.0f, 0.0f, -400.0f, 1.0f};
    Actor_AddCircleObstacle(&c0, 60.0f);
    Actor_AddCircleObstacle(&c1, 45.0f);
    std::uniform_real_distribution<float> step(-150.0f, 150.0f);
    for (int i = 0; i < kQueries; ++i) {
      COLLISION_SWEEP_QUERY q{};
      q.kind_mask = 0xFFFF;
      q.radius = 30.0f;
      q.start = {x(random), 50.0f, z(random), 1.0f};
      q.motion = {step(random), 0.0f, step(random), 0.0f};
      queries.push_back(q);
    }
  }
  ~BENCH_WORLD() {
    Actor_ClearCollisionWorld();
    for (int s = 0; s < kSets; ++s) Window_FreePages(pages[s], sizes[s]);
  }
};

// Every primitive of every shape and every obstacle, nearest hit kept.
int NaiveSweep(const COLLISION_SWEEP_QUERY* q, COLLISION_SWEEP_RESULT* r) {
  r->t = 1.0f;
  r->hit_kind = COLLISION_HIT_NONE;
  const int flat = q->mode == COLLISION_MODE_FLAT;
  COLLISION_SET_CURSOR cursor;
  for (int more = Actor_FirstShapeSet(&cursor); more; more = Actor_NextShapeSet(&cursor)) {
    COLLISION_SWEEP_QUERY local;
    Actor_QueryToLocal(cursor.owner, &local, q);
    const COLLISION_SHAPE* shapes = cursor.set->shapes.get();
    for (uint32_t i = 0; i < cursor.set->count; ++i) {
      const COLLISION_SHAPE* s = &shapes[i];
      COLLISION_SWEEP_RESULT lr = *r;
      int hit = 0;
      if (flat) {
        hit = Actor_ResolveCircleInPolygon(&local, s, &lr);
        const COLLISION_FLAT_VERTEX* v = s->flat_vertices.get();
        const uint32_t n = s->flat_vertex_count;
        for (uint32_t k = 0; !hit && k < n; ++k)
          hit |= Actor_TestFlatEdge(&v[(k + 1) % n].point, &v[k].point, &lr, &local);
        for (uint32_t k = 0; !hit && k < n; ++k) hit |= Actor_SweepCircleVertex(&lr, &v[k].point, &local);
      } else {
        hit = Actor_SweepShapeSet(&local, s, &lr);
      }
      if (!hit) continue;
      lr.hit_kind = COLLISION_HIT_SHAPE;
      lr.hit.shape.shape = s;
      Actor_ResultToWorld(r, &lr, cursor.owner);
    }
  }
  if (flat) {
    for (int32_t i = 0; i < COLLISION_CIRCLE_COUNT; ++i)
      if (Actor_GetCircleObstacle(i)->active && Actor_SweepCircleObstacle(q, Actor_GetCircleObstacle(i), r))
        r->hit_kind = COLLISION_HIT_CIRCLE;
    for (int32_t i = 0; i < COLLISION_BOX_COUNT; ++i)
      if (Actor_GetBoxObstacle(i)->active && Actor_SweepBoxObstacle(r, q, Actor_GetBoxObstacle(i)))
        r->hit_kind = COLLISION_HIT_BOX;
  }
  return r->hit_kind != COLLISION_HIT_NONE;
}

int hits_world = 0, hits_naive = 0;

void BM_WorldSweep(benchmark::State& state) {
  BENCH_WORLD world;
  auto pass = [&world](int naive) {
    int hits = 0;
    for (COLLISION_SWEEP_QUERY q : world.queries) {
      for (uint32_t mode : {COLLISION_MODE_SOLID, COLLISION_MODE_FLAT}) {
        q.mode = mode;
        COLLISION_SWEEP_RESULT r;
        hits += naive ? NaiveSweep(&q, &r) : Actor_SweepCollisionWorld(&q, 0, &r);
      }
    }
    benchmark::DoNotOptimize(hits);
    (naive ? hits_naive : hits_world) = hits;
  };
  bench_ratio::Alternate(state, {{"world", [&pass] { pass(0); }}, {"naive", [&pass] { pass(1); }}});
}
BENCHMARK(BM_WorldSweep);

constexpr int kSteerRounds = 32;  // steers of every player per pass

// A full match: players spread over the floor and running, every other
// actor standing round the court.
std::vector<GAME_ACTOR*> SteerMatch() {
  bench_actors::FillEveryPool();
  Anim_InitGameplay();
  Actor_StartCollisionWorld();
  const KZVECTOR4 c0{-200.0f, 0.0f, 300.0f, 1.0f}, c1{250.0f, 0.0f, -400.0f, 1.0f};
  Actor_AddCircleObstacle(&c0, 60.0f);
  Actor_AddCircleObstacle(&c1, 45.0f);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> court_x(-700.0f, 700.0f), court_z(-1350.0f, 1350.0f), run(-400.0f, 400.0f);
  std::uniform_real_distribution<float> side_x(800.0f, 1000.0f), any_z(-1600.0f, 1600.0f);
  // Each actor's body with its radius, as the match start gives them.
  static COLLISION_BODY bodies[128];
  int32_t used = 0;
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->scale == 0.0f) a->scale = a->base_scale = 1.0f;
    if (used < 128) {
      bodies[used] = COLLISION_BODY{};
      a->body = &bodies[used++];
      Actor_RefreshCollisionRadius(a);
    }
    float* p = a->physics->position;
    if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_REFEREE) {
      p[0] = court_x(random);
      p[2] = court_z(random);
      a->physics->velocity[0] = run(random);
      a->physics->velocity[2] = run(random);
    } else {
      p[0] = (random() & 1 ? 1.0f : -1.0f) * side_x(random);
      p[2] = any_z(random);
    }
    a->pose[15].m[3][0] = p[0] + 10.0f;
    a->pose[15].m[3][1] = 150.0f;
    a->pose[15].m[3][2] = p[2];
    if (a->kind == ACTOR_KIND_PLAYER) players.push_back(a);
  }
  return players;
}

// The actor look-ahead written plainly in double: every other actor tested
// in turn, the quarter turn by std::atan2, the contact by the quadratic.
// Without `heading_test` the quarter turn is left out: a bare contact loop.
double NaiveActorContact(const GAME_ACTOR* mover, const KZVECTOR4& target, uint16_t mask, int heading_test) {
  const float* m = mover->physics->position;
  const double ox = target.x - m[0], oz = target.z - m[2], dist = std::sqrt(ox * ox + oz * oz);
  const double vx = mover->physics->velocity[0], vz = mover->physics->velocity[2];
  const double current = std::sqrt(vx * vx + vz * vz), asked = 300.0;
  const double speed = asked > current || vx * ox + vz * oz < 0.0 ? asked : current;
  const double lx = ox / dist * speed, lz = oz / dist * speed;
  const double own = mover->body ? mover->body->radius : Actor_GetCollisionRadius(mover);
  const double turns = 65536.0 / (2.0 * 3.14159265358979323846);
  const double heading = std::atan2(ox, oz) * turns;
  double best = 3.4028235e38;
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == mover || (o->flags & ACTOR_FLAG_SKIP)) continue;
    const float* q = o->physics->position;
    const int kind = std::fabs(q[0]) > 762.0f || std::fabs(q[2]) > 1432.56f ? 10 : 9;
    if (!((mask >> kind) & 1u)) continue;
    if (heading_test) {
      double gap = std::fmod(std::fabs(std::atan2(q[0] - m[0], q[2] - m[2]) * turns - heading), 65536.0);
      if (gap > 32768.0) gap = 65536.0 - gap;
      if (gap >= 16385.0) continue;
    }
    const float* j = o->pose[15].m[3];
    const double px = j[0] + 0.35 * (q[0] - j[0]) - m[0], pz = j[2] + 0.35 * (q[2] - j[2]) - m[2];
    const double wx = o->physics->velocity[0] - lx, wz = o->physics->velocity[2] - lz;
    const double reach = own + (o->body ? o->body->radius : Actor_GetCollisionRadius(o));
    const double a = wx * wx + wz * wz, b = 2.0 * (px * wx + pz * wz), c = px * px + pz * pz - reach * reach;
    const double disc = b * b - 4.0 * a * c;
    if (c < 0.0 || a == 0.0 || disc < 0.0) continue;
    const double root = std::sqrt(disc), t0 = (-b - root) / (2.0 * a), t1 = (-b + root) / (2.0 * a);
    const double t = t0 > 0.0 ? t0 : t1;
    if (t > 0.0 && t * speed < 182.88 && t * speed < best) best = t * speed;
  }
  return best;
}

int steer_avoided = 0;

void BM_Steering(benchmark::State& state) {
  const std::vector<GAME_ACTOR*> players = SteerMatch();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> x(-700.0f, 700.0f), z(-1350.0f, 1350.0f);
  std::vector<KZVECTOR4> targets;
  for (size_t i = 0; i < kSteerRounds * players.size(); ++i) targets.push_back({x(random), 0.0f, z(random), 1.0f});
  // A player's body mask (shape kinds 1..6, the circles) with both actor
  // kinds and the boxes.
  const uint16_t mask = 0xFE | STEER_MASK_ACTOR_INSIDE | STEER_MASK_ACTOR_OUTSIDE | COLLISION_MASK_BOXES;
  auto steer = [&] {
    int avoided = 0;
    size_t k = 0;
    for (int r = 0; r < kSteerRounds; ++r)
      for (GAME_ACTOR* p : players) {
        ACTOR_STEER_OUTPUT out;
        avoided += Actor_SteerAroundObstacles(p, &targets[k++], mask, 1.0f, &out, 0, 0);
      }
    benchmark::DoNotOptimize(avoided);
    steer_avoided = avoided;
  };
  auto naive = [&](int heading_test) {
    double sum = 0.0;
    size_t k = 0;
    for (int r = 0; r < kSteerRounds; ++r)
      for (GAME_ACTOR* p : players) sum += NaiveActorContact(p, targets[k++], mask, heading_test);
    benchmark::DoNotOptimize(sum);
  };
  bench_ratio::Alternate(state, {{"steer", steer}, {"naive", [&] { naive(1); }}, {"bare", [&] { naive(0); }}});
  Actor_ClearCollisionWorld();
}
BENCHMARK(BM_Steering);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the reference (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "%d sweeps a pass, %d and %d hits", kQueries * 2, hits_world, hits_naive);
  bench_ratio::PrintRatio(reporter, "world sweeps (flat, solid) vs every primitive, no box rejection",
                          "BM_WorldSweep", "world", "naive", bench_ratio::RATIO_TIME, "<= 0.3", note);
  std::snprintf(note, sizeof note, "%d steers a pass, %d avoided", kSteerRounds * ACTOR_PLAYER_POOL, steer_avoided);
  bench_ratio::PrintRatio(reporter, "steering ten players vs every actor in double", "BM_Steering", "steer",
                          "naive", bench_ratio::RATIO_TIME, "<= 1.0", note);
  bench_ratio::PrintRatio(reporter, "steering vs the same loop without the quarter-turn test", "BM_Steering", "steer",
                          "bare", bench_ratio::RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
