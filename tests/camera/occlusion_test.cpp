// The occlusion tests on stand-in game objects: a subject at centre court,
// the eye down the court, and actors placed between them or beside the line
// of sight; the hull growth; the frame position of points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/core/camera_math.h"
#include "camera/core/camera_services.h"
#include "camera/core/occlusion.h"
#include "camera/stages/focus_stages.h"

namespace occlusion_test {

// A standing figure: its body points stand at heights above its root.
struct FIGURE {
  KZVECTOR4 root;
  int32_t hidden;
};
std::vector<FIGURE*> actors;
uint64_t sweeps = 0;

const FIGURE* Of(const CAMERA_GAME_OBJECT* o) { return reinterpret_cast<const FIGURE*>(o); }
const CAMERA_GAME_OBJECT* As(const FIGURE* f) { return reinterpret_cast<const CAMERA_GAME_OBJECT*>(f); }

float Height(int32_t point) {
  switch (point) {
    case 0: return 100.0f;   // pelvis
    case 1: return 140.0f;   // chest
    case 2: return 175.0f;   // head
    case 5: case 6: return 50.0f;  // knees
    default: return 5.0f;    // feet (9, 10)
  }
}
float Across(int32_t point) { return point == 5 || point == 9 ? -12.0f : (point == 6 || point == 10 ? 12.0f : 0.0f); }

CAMERA_SERVICES Figures() {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Overlay_GetObjectPoint = [](const CAMERA_GAME_OBJECT* o, int32_t point, KZVECTOR4* out) {
    const KZVECTOR4& r = Of(o)->root;
    *out = {r.x + Across(point), r.y + Height(point), r.z, 1.0f};
  };
  s.Overlay_GetFirstActorObject = []() -> const CAMERA_GAME_OBJECT* {
    return actors.empty() ? nullptr : As(actors[0]);
  };
  s.Overlay_GetNextActorObject = [](const CAMERA_GAME_OBJECT* o) -> const CAMERA_GAME_OBJECT* {
    for (size_t i = 0; i + 1 < actors.size(); ++i)
      if (As(actors[i]) == o) return As(actors[i + 1]);
    return nullptr;
  };
  s.Overlay_GetObjectFlags = [](const CAMERA_GAME_OBJECT* o) -> uint32_t { return Of(o)->hidden ? 1u : 0u; };
  s.Overlay_GetObjectClass = [](const CAMERA_GAME_OBJECT*) { return 0; };
  return s;
}

class Occlusion : public ::testing::Test {
 protected:
  void SetUp() override {
    kept = Camera_GetServices();
    const CAMERA_SERVICES s = Figures();
    Camera_SetServices(&s);
    actors = {&subject};
    focus.targets[0].kind = 1205;
    focus.targets[0].object = As(&subject);
    focus.occlusion_margin = 1.0f;
  }
  void TearDown() override {
    actors.clear();
    Camera_SetServices(&kept);
  }
  CAMERA_SERVICES kept{};
  FIGURE subject{{0.0f, 0.0f, 0.0f, 1.0f}, 0};
  CAMERA_FOCUS focus;
  const KZVECTOR4 eye{0.0f, 160.0f, 1200.0f, 1.0f};
};

TEST_F(Occlusion, ADefenderBetweenEyeAndSubjectCoversItAndOneBesideHimDoesNot) {
  struct CASE {
    const char* name;
    KZVECTOR4 at;
    int32_t hidden;
    uint32_t mask;
    int32_t covered;
  } cases[] = {
      {"between, half way", {0.0f, 0.0f, 600.0f, 1.0f}, 0, 1u, 1},
      {"between, near the subject", {5.0f, 0.0f, 150.0f, 1.0f}, 0, 1u, 1},
      {"beside the line", {250.0f, 0.0f, 600.0f, 1.0f}, 0, 1u, 0},
      {"behind the subject", {0.0f, 0.0f, -300.0f, 1.0f}, 0, 1u, 0},
      {"between but hidden", {0.0f, 0.0f, 600.0f, 1.0f}, 1, 1u, 0},
      {"between, class not in the mask", {0.0f, 0.0f, 600.0f, 1.0f}, 0, 2u, 0},
  };
  for (const CASE& c : cases) {
    FIGURE other{c.at, c.hidden};
    actors = {&subject, &other};
    EXPECT_EQ(Camera_IsSubjectOccluded(&focus, &eye, 1, c.mask), c.covered) << c.name;
    EXPECT_EQ(Camera_IsObjectOccluded(focus.targets[0].object, &eye, 1, c.mask), c.covered) << c.name << ", as an object";
  }
  EXPECT_EQ(Camera_IsObjectOccluded(nullptr, &eye, 1, ~0u), 0) << "no object";
  actors = {&subject};
  EXPECT_EQ(Camera_IsSubjectOccluded(&focus, &eye, 3, ~0u), 0) << "no other actor";
}

TEST_F(Occlusion, SceneryIsSweptFromTheEyeToTheSubjectsChest) {
  CAMERA_SERVICES s = Camera_GetServices();
  s.Actor_SweepTest = [](const KZVECTOR4* from, const KZVECTOR4* to, float radius, uint32_t mask) {
    ++sweeps;
    return from->z == 1200.0f && to->y == 140.0f && radius == 15.24f && mask == 34u ? 1 : 0;
  };
  Camera_SetServices(&s);
  sweeps = 0;
  EXPECT_EQ(Camera_IsSubjectOccluded(&focus, &eye, 1, 1u), 1);
  EXPECT_EQ(sweeps, 1u);
  CAMERA_FOCUS none;
  EXPECT_EQ(Camera_IsSubjectOccluded(&none, &eye, 1, 1u), 0) << "no subject";
}

TEST(OcclusionHull, GrowingMovesEachCornerOutAlongBothEdgesAndMargin0LeavesIt) {
  float square[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
  float kept[8];
  std::copy(square, square + 8, kept);
  Camera_GrowPolygon(square, 4, 0.0f);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(square[i], kept[i]);
  Camera_GrowPolygon(square, 4, 0.5f);
  const float grown[8] = {-0.5f, -0.5f, 1.5f, -0.5f, 1.5f, 1.5f, -0.5f, 1.5f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(square[i], grown[i], 1e-6f) << i;
}

}  // namespace occlusion_test
