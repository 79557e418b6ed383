// Tapered-capsule collision of cloth particles.
#include <gtest/gtest.h>

#include <cmath>

#include "render/playermodel/cloth/cloth_collision.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"

namespace cloth_collision_test {
namespace {

using cloth_fixture::WINDOW_BLOCK;

TEST(CLOTH_CAPSULE_POINT, TheAxisPointFollowsTheTaperAndClampsToTheEnds) {
  const float root15 = std::sqrt(15.0f);
  const float tapered_tau = 2.0f - 3.0f / root15;
  const struct {
    float e1[4], r0, r1, q[4];
    float tau, radius;
    const char* what;
  } cases[] = {
      {{0, 4, 0, 1}, 1, 1, {2, 1, 0, 1}, 1, 1, "cylinder: the plain projection"},
      {{0, 4, 0, 1}, 1, 1, {0.5f, -3, 0, 1}, 0, 1, "beyond end 0"},
      {{0, 4, 0, 1}, 1, 1, {0, 9, 0, 1}, 4, 1, "beyond end 1"},
      {{0, 4, 0, 1}, 2, 1, {3, 2, 0, 1}, tapered_tau, 2.0f - tapered_tau / 4.0f, "tapered: moved toward the wide end"},
      {{0, 2, 0, 1}, 5, 1, {3, 1, 0, 1}, 1, 3, "one end sphere holds the other: plain projection"},
      {{0, 0, 0, 1}, 1.5f, 3, {3, 4, 0, 1}, 0, 1.5f, "coincident ends: a sphere of r0"},
  };
  const float e0[4] = {0, 0, 0, 1};
  for (const auto& c : cases) {
    const CLOTH_AXIS_POINT a = PlayerModel_ClosestClothAxisPoint(e0, c.e1, c.r0, c.r1, c.q);
    EXPECT_NEAR(a.point[1], c.tau, 1e-5f) << c.what;
    EXPECT_EQ(a.point[0], 0.0f) << c.what;
    EXPECT_NEAR(a.radius, c.radius, 1e-5f) << c.what;
  }
}

// One capsule from particle 0 at the origin to particle 1 four up, radius 1.
struct CAPSULE_CLOTH {
  WINDOW_BLOCK window;
  CLOTH_INSTANCE* in = nullptr;
  explicit CAPSULE_CLOTH(std::vector<cloth_writer::ENTRY> pinned, std::vector<cloth_writer::ENTRY> free) {
    cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
    cloth_writer::CAPSULE cap;
    cap.radius[0] = cap.radius[1] = 1.0f;
    cap.pinned = std::move(pinned);
    cap.free = std::move(free);
    g.capsules.push_back(cap);
    in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
    Set(0, 0, 0, 0);
    Set(1, 0, 4, 0);
  }
  float* At(int i) { return in->positions.get() + 4 * i; }
  void Set(int i, float x, float y, float z, float w = 1.0f) {
    float* p = At(i);
    p[0] = x, p[1] = y, p[2] = z, p[3] = w;
  }
};

TEST(CLOTH_COLLISION, PinnedParticlesInsideArePushedRadiallyOntoTheSurface) {
  for (int sse2 = 0; sse2 < 2; ++sse2) {
    CAPSULE_CLOTH c({{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}}, {});
    c.Set(2, 0.5f, 1, 0);
    c.Set(3, 3, 2, 0, 0.0f);  // outside: only w changes
    c.Set(4, 0, 2, 0);        // on the axis: stays at its axis point
    c.Set(5, 0.3f, 4.4f, 0);  // past end 1: out of the end's half sphere
    c.Set(6, 0.6f, 2, 0.8f);  // exactly on the surface: left alone
    (sse2 ? PlayerModel_CollideClothPinnedSse2 : PlayerModel_CollideClothPinned)(c.in, c.in->positions.get());
    EXPECT_NEAR(c.At(2)[0], 1.0f, 1e-5f);
    EXPECT_EQ(c.At(2)[1], 1.0f);
    EXPECT_EQ(c.At(3)[0], 3.0f);
    EXPECT_EQ(c.At(3)[3], 1.0f);
    EXPECT_EQ(c.At(4)[0], 0.0f);
    EXPECT_EQ(c.At(4)[1], 2.0f);
    EXPECT_NEAR(c.At(5)[0], 0.6f, 1e-5f) << "on the line from the end through the old place";
    EXPECT_NEAR(c.At(5)[1], 4.8f, 1e-5f);
    EXPECT_NEAR(c.At(6)[0], 0.6f, 1e-6f);
    EXPECT_EQ(c.At(0)[1], 0.0f) << "the ends are not in the list";
  }
}

TEST(CLOTH_COLLISION, FreeParticlesBehindTheReferencesTangentPlaneMoveOntoIt) {
  for (int sse2 = 0; sse2 < 2; ++sse2) {
    CAPSULE_CLOTH c({}, {{8, 9, 10}, {11, 12, 13}});
    c.Set(8, 2, 1, 0);          // reference outside: plane x = 1
    c.Set(9, 0.5f, 1, 3, 0.0f);  // behind it though outside the capsule
    c.Set(10, 1.5f, 1, 0, 0.0f);  // in front: only w changes
    c.Set(11, 0, 2, 0);          // reference on the axis: the entry is skipped
    c.Set(12, 0.2f, 2, 0, 0.0f);
    c.Set(13, 0.1f, 2, 0.1f, 0.0f);
    (sse2 ? PlayerModel_CollideClothFreeSse2 : PlayerModel_CollideClothFree)(c.in);
    EXPECT_NEAR(c.At(9)[0], 1.0f, 1e-5f);
    EXPECT_EQ(c.At(9)[2], 3.0f);
    EXPECT_EQ(c.At(9)[3], 1.0f);
    EXPECT_EQ(c.At(10)[0], 1.5f);
    EXPECT_EQ(c.At(10)[3], 1.0f);
    EXPECT_EQ(c.At(8)[0], 2.0f) << "the reference is read, not moved";
    EXPECT_EQ(c.At(12)[0], 0.2f);
    EXPECT_EQ(c.At(12)[3], 0.0f) << "skipped whole";
  }
}

}  // namespace
}  // namespace cloth_collision_test
