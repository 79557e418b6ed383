// Collision world sweeps against a naive sweep of the same world, the two
// alternated in one benchmark. The world: three registered shape sets of 40
// boxes each over the court, the arena's 4 floor boxes and 2 circle
// obstacles. Every pass sweeps the same player-sized queries (radius 30 cm,
// a step of up to 150 cm) once in solid and once in flat mode. The naive
// side tests every primitive of every shape and every obstacle with the same
// elementary tests, without the bounding-box rejection.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision_sweep.h"
#include "gameplay/actors/collision_world.h"
#include "gameplay/players/resource_fixups.h"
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

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the reference (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "%d sweeps a pass, %d and %d hits", kQueries * 2, hits_world, hits_naive);
  bench_ratio::PrintRatio(reporter, "world sweeps (flat, solid) vs every primitive, no box rejection",
                          "BM_WorldSweep", "world", "naive", bench_ratio::RATIO_TIME, "<= 0.3", note);
  benchmark::Shutdown();
  return 0;
}
