#include "gameplay/courteval/defence/zone_formations.h"

#include "gameplay/actors/defence/zone_defence.h"

namespace zone_formations_local {
// Made-up rows. Court spots: 0 free-throw line, 2 lane, 3 top of the key,
// 5 low lane, 13/44 elbows, 14/45 blocks, 15/46 lane sides, 16/47 high
// wings, 19/50 low wings, 41 right wing, 43 right corner (left / right).
constexpr uint32_t G = 0x100u;  // a guard: no deeper than the ball
constexpr uint32_t B = 0x80u;   // the back line: sag to the ball's line
// Rows by ball region: 0 wing, 1 corner, 2 top, 3 elbow, 4 low post.
constexpr ACTOR_ZONE_FORMATION kShapes[COURTEVAL_ZONE_SHAPES] = {
    // Two over three: left and right guard, left and right forward, centre.
    {{{{13, G}, {41, G}, {14, B}, {50, B}, {46, B}},
      {{0, G}, {44, G}, {14, B}, {43, B}, {45, B}},
      {{16, G}, {47, G}, {19, B}, {50, B}, {2, B}},
      {{13, G}, {44, G}, {19, B}, {50, B}, {0, B}},
      {{15, G}, {46, G}, {14, B}, {50, B}, {45, B}}},
     {1, 0, 3, 2, 4}},
    // Three over two: point, left and right wing, left and right back.
    {{{{44, G}, {13, G}, {41, G}, {15, B}, {50, B}},
      {{0, G}, {15, G}, {44, G}, {14, B}, {43, B}},
      {{3, G}, {16, G}, {47, G}, {14, B}, {45, B}},
      {{0, G}, {16, G}, {44, G}, {14, B}, {45, B}},
      {{44, G}, {13, G}, {46, G}, {14, B}, {45, B}}},
     {0, 2, 1, 4, 3}},
    // One-three-one: top, left wing, middle, right wing, baseline.
    {{{{47, G}, {13, G}, {0, B}, {41, G}, {50, B}},
      {{44, G}, {15, G}, {46, B}, {50, G}, {43, B}},
      {{3, G}, {16, G}, {0, B}, {47, G}, {5, B}},
      {{47, G}, {13, G}, {44, B}, {41, G}, {5, B}},
      {{44, G}, {15, G}, {46, B}, {50, G}, {45, B}}},
     {0, 3, 2, 1, 4}},
};
// Formations A..G by shape.
constexpr int32_t kShapeOfFormation[7] = {0, 1, 2, 0, 1, 2, 0};
}  // namespace zone_formations_local

namespace ZFL = zone_formations_local;

const ACTOR_ZONE_FORMATION* CourtEval_GetZoneShape(int32_t shape) {
  return shape >= 0 && shape < COURTEVAL_ZONE_SHAPES ? &ZFL::kShapes[shape] : nullptr;
}

void CourtEval_InstallZoneFormations() {
  for (int32_t f = 0; f < 7; ++f) Actor_SetZoneFormation(f, &ZFL::kShapes[ZFL::kShapeOfFormation[f]]);
}
