// Glows and glare over made-up locators: the walk that stops at the 40th
// glow, the name order, the property digit's sprite sizes (0 draws 0, a sun
// of 0 draws 3000, no digit draws 0), the on-screen test and the sky
// glare's texture span against a hand computation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/venue_glows.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"

namespace venue_glows_test {

using scene_fixture::BOUND_SCENE;
using scene_fixture::WINDOW_BLOCK;

struct SPRITE {
  const ARENA_GLOW_SPRITE* kind;
  float position[3];
  float size;
};
std::vector<SPRITE>& Sprites() {
  static std::vector<SPRITE> s;
  return s;
}

class VenueGlows : public ::testing::Test {
 protected:
  void SetUp() override {
    Sprites().clear();
    ARENA_GLOW_SERVICES s;
    s.Gfx_DrawSprite = [](const ARENA_GLOW_SPRITE* kind, const float p[4], float size, uint32_t) {
      Sprites().push_back(SPRITE{kind, {p[0], p[1], p[2]}, size});
    };
    Arena_SetGlowServices(&s);
  }
  void TearDown() override {
    Arena_EndGlows();
    Arena_SetGlowServices(nullptr);
  }
  // Property texts in window memory, one per locator.
  void Properties(GFX_SCENE_INSTANCE* scene, const std::vector<std::u16string>& texts) {
    auto* items = Gfx_ScenePtr<ARENA_LOCATOR>(scene->items3);
    uint32_t at = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      auto* p = reinterpret_cast<char16_t*>(texts_.bytes + at);
      std::memcpy(p, texts[i].c_str(), 2 * (texts[i].size() + 1));
      at += static_cast<uint32_t>(2 * (texts[i].size() + 1) + 2) & ~3u;
      items[i].property = p;
    }
  }
  WINDOW_BLOCK texts_{4096};
};

scene_writer::ITEM Item(const std::u16string& name, float x, float y, float z) {
  scene_writer::ITEM item{name, 0};
  item.position[0] = x, item.position[1] = y, item.position[2] = z;
  return item;
}

TEST_F(VenueGlows, TheWalkStopsAtTheFortiethGlowAndSortsThemByName) {
  scene_writer::SCENE w;
  for (int i = 44; i >= 0; --i) {
    std::u16string name = u"light_glow_";
    name.push_back(static_cast<char16_t>(u'A' + i / 10));
    name.push_back(static_cast<char16_t>(u'0' + i % 10));
    w.items3.push_back(Item(name, 0, 0, 0));
    if (i == 20) w.items3.push_back(Item(u"moon_early", 0, 0, 0));
  }
  w.items3.push_back(Item(u"sun_late", 0, 0, 0));  // after the 40th glow: not examined
  BOUND_SCENE scene(w);
  ASSERT_TRUE(scene.bound);
  Arena_StartGlows(scene.block.Scene());
  const ARENA_GLOW_STATE& s = Arena_GetGlowState();
  EXPECT_EQ(s.active, 1);
  ASSERT_EQ(s.glow_count, 40);
  ASSERT_NE(s.sun_locator, nullptr);
  EXPECT_EQ(std::u16string(s.sun_locator->name.get()), u"moon_early");
  for (int i = 1; i < 40; ++i)
    EXPECT_LT(std::u16string(s.glows[i - 1]->name.get()), std::u16string(s.glows[i]->name.get()));
  // The names walked were 44 down to 5 (in list order): the smallest kept is 5.
  EXPECT_EQ(std::u16string(s.glows[0]->name.get()), u"light_glow_A5");
}

TEST_F(VenueGlows, ThePropertyDigitSizesTheSpritesAndTheSunOfZeroIsThreeThousand) {
  scene_writer::SCENE w;
  w.items3.push_back(Item(u"glow_a", 0, 500, -3000));
  w.items3.push_back(Item(u"glow_b", 100, 500, -3000));
  w.items3.push_back(Item(u"glow_c", -100, 500, -3000));
  w.items3.push_back(Item(u"glow_behind", 0, 500, 3000));
  w.items3.push_back(Item(u"the_sun", 0, 2000, -9000));
  BOUND_SCENE scene(w);
  ASSERT_TRUE(scene.bound);
  Properties(scene.block.Scene(), {u"3", u"0", u"x9", u"5", u"0"});
  // World positions as the venue's resolution places them.
  auto* items = Gfx_ScenePtr<ARENA_LOCATOR>(scene->items3);
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k < 3; ++k) items[i].world[k] = items[i].transform.m[3][k];
    items[i].world[3] = 1.0f;
  }
  Arena_StartGlows(scene.block.Scene());
  // The sun is drawn with a texture only; give it one for the test.
  const_cast<ARENA_GLOW_STATE&>(Arena_GetGlowState()).sun.texture = reinterpret_cast<GFX_TEXTURE*>(texts_.bytes);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 500.0f, 0.0f, 1.0f}, at{0.0f, 500.0f, -100.0f, 1.0f};
  view.LookAt(&eye, &at);
  GFX_VIEW* kept = Gfx_GetCurrentView();
  Gfx_SetView(&view);
  Arena_DrawGlare();
  Arena_DrawGlowSprites();
  Gfx_SetView(kept);
  ASSERT_EQ(Sprites().size(), 4u);  // the sun, then three glows in front (not the one behind)
  EXPECT_FLOAT_EQ(Sprites()[0].size, 3000.0f);
  EXPECT_FLOAT_EQ(Sprites()[1].size, 300.0f);
  EXPECT_FLOAT_EQ(Sprites()[2].size, 0.0f);
  EXPECT_FLOAT_EQ(Sprites()[3].size, 0.0f);  // no digit: size 0
  // Looking down -z: the sprite sits 20 up and 40 toward the eye (d.z = -1).
  EXPECT_NEAR(Sprites()[1].position[1], 520.0f, 1e-3f);
  EXPECT_NEAR(Sprites()[1].position[2], -3000.0f + 40.0f, 1e-3f);
  EXPECT_EQ(Arena_GetGlowState().cursor, 4);
}

TEST_F(VenueGlows, TheSkyGlareScrollsWithHeadingAndPitch) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f}, at{100.0f, 100.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &at);
  float uv[4];
  Arena_ComputeSkyGlare(&view, uv);
  // d = (0.7071, 0.7071, 0): h = atan2(-0.7071, 0) = -16384, e = atan2(0.7071, 0.7071) = 8192.
  view.UpdateProjection();
  const float F = 2.0f * std::atan(1.0f / view.projection.m[0][0]) * 65536.0f / 6.2831853f;
  const float V = 2.0f * std::atan(1.0f / view.projection.m[1][1]) * 65536.0f / 6.2831853f;
  const float u0 = static_cast<float>(static_cast<uint16_t>(static_cast<int32_t>(-16384.0f - F / 2))) / 16384.0f;
  EXPECT_NEAR(uv[0], u0, 1e-3f);
  EXPECT_NEAR(uv[1] - uv[0], F / 16384.0f, 1e-4f);
  EXPECT_NEAR(uv[2], (8192.0f - 6372.0f - V / 2) * 0.00007324397f, 1e-3f);
  EXPECT_NEAR(uv[3] - uv[2], V * 0.00007324397f, 1e-5f);
}

}  // namespace venue_glows_test
