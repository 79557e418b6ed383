// Render requests on the headless pipeline: fitted to the back buffer,
// rendered one a frame in list order, and redrawn every 16 frames unless
// their texture is static.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "presentation/overlay/render_requests.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "tests/support/pipeline_fixture.h"

namespace render_requests_test {

std::vector<int32_t> drawn, set_up, completed;
void SetUpPicture(void* user) { set_up.push_back(*static_cast<int32_t*>(user)); }
// What each draw saw as the current view: its eye, its forward axis and
// whether it draws into the request's own texture.
struct SEEN {
  KZVECTOR4 eye, forward;
  int32_t into_target;
};
std::vector<SEEN> seen;
void Draw(void* user, OVERLAY_RENDER_REQUEST* r) {
  drawn.push_back(*static_cast<int32_t*>(user));
  alignas(16) GFX_VIEW v;
  SEEN s{};
  if (Gfx_CopyCurrentView(&v)) {
    v.GetOrientation(&s.eye, &s.forward, nullptr, nullptr);
    s.into_target = v.target == r->target;
  }
  seen.push_back(s);
}
void Done(void* user) { completed.push_back(*static_cast<int32_t*>(user)); }

class RenderRequests : public pipeline_fixture::LOCKSTEP_PIPELINE_TEST {
 protected:
  void SetUp() override {
    LOCKSTEP_PIPELINE_TEST::SetUp();
    Gfx_SetBackBufferSize(1280, 720);
    drawn.clear();
    seen.clear();
    set_up.clear();
    completed.clear();
    Overlay_InitRenderCallback();
  }
  void TearDown() override {
    Overlay_ShutdownRenderRequests();
    LOCKSTEP_PIPELINE_TEST::TearDown();
  }
  // The main loop's step, then the frame whose callback renders.
  void Tick() {
    Overlay_SelectRenderRequest();
    Frame();
  }
  int32_t one = 1, two = 2;
};

TEST_F(RenderRequests, AWideRequestIsFittedToTheBackBufferAndANullDrawIsRefused) {
  ASSERT_EQ(Gfx_GetBackBuffer()->width, 1280);
  OVERLAY_RENDER_REQUEST r;
  EXPECT_EQ(Overlay_RequestRender(&r, &SetUpPicture, 2048, 512, nullptr, &Done, 0, 0, nullptr, &one, 0, 0), 0);
  EXPECT_EQ(Overlay_GetRenderTexture(&r), nullptr);
  ASSERT_EQ(Overlay_RequestRender(&r, &SetUpPicture, 2048, 512, &Draw, &Done, 0, 0, nullptr, &one, 0, 0), 1);
  EXPECT_FLOAT_EQ(r.width, 1280.0f);
  EXPECT_FLOAT_EQ(r.height, 320.0f);
  ASSERT_NE(Overlay_GetRenderTexture(&r), nullptr);
  EXPECT_EQ(Overlay_GetRenderTexture(&r)->width, 1280);
  EXPECT_EQ(Overlay_GetRenderTexture(&r)->height, 320);
  // A tall one is fitted by its height; the exact-size flag keeps the size.
  OVERLAY_RENDER_REQUEST tall, exact;
  ASSERT_EQ(Overlay_RequestRender(&tall, nullptr, 400, 1440, &Draw, nullptr, 1, 0, nullptr, &two, 0, 0), 1);
  EXPECT_FLOAT_EQ(tall.width, 200.0f);
  EXPECT_FLOAT_EQ(tall.height, 720.0f);
  ASSERT_EQ(Overlay_RequestRender(&exact, nullptr, 300, 100, &Draw, nullptr, 0, 0, nullptr, &two, 1, 0), 1);
  EXPECT_EQ(Overlay_GetRenderTexture(&exact)->width, 300);
  Overlay_CancelRender(&r);
  EXPECT_EQ(Overlay_GetRenderTexture(&r), nullptr);
  EXPECT_EQ(r.next, &r);
  Overlay_CancelRender(&tall);
  Overlay_CancelRender(&exact);
}

TEST_F(RenderRequests, TwoRequestsRenderOnTwoFramesInListOrder) {
  OVERLAY_RENDER_REQUEST a, b;
  ASSERT_EQ(Overlay_RequestRender(&a, &SetUpPicture, 256, 128, &Draw, &Done, 0, 0, nullptr, &one, 0, 0), 1);
  ASSERT_EQ(Overlay_RequestRender(&b, &SetUpPicture, 256, 128, &Draw, &Done, 0, 1, nullptr, &two, 0, 0), 1);
  Tick();
  EXPECT_EQ(set_up, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(drawn, (std::vector<int32_t>{1}));
  EXPECT_EQ(a.state, OVERLAY_RENDER_RENDERED);
  EXPECT_EQ(b.state, OVERLAY_RENDER_WAITING);
  Tick();
  EXPECT_EQ(drawn, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(completed, (std::vector<int32_t>{1}));
  // Each drew through its own view, from (0, 130, 410) toward (0, 140, 0).
  const float length = std::sqrt(10.0f * 10.0f + 410.0f * 410.0f);
  ASSERT_EQ(seen.size(), 2u);
  for (const SEEN& v : seen) {
    EXPECT_EQ(v.into_target, 1);
    EXPECT_NEAR(v.eye.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.eye.y, 130.0f, 1e-3f);
    EXPECT_NEAR(v.eye.z, 410.0f, 1e-3f);
    EXPECT_NEAR(v.forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.forward.y, 10.0f / length, 1e-4f);
    EXPECT_NEAR(v.forward.z, -410.0f / length, 1e-4f);
  }
  Tick();
  EXPECT_EQ(completed, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(a.state, OVERLAY_RENDER_DONE_STATE);
  Overlay_CancelRender(&a);
  Overlay_CancelRender(&b);
}

TEST_F(RenderRequests, ADonePictureIsRedrawnEverySixteenFramesUnlessItsTextureIsStatic) {
  OVERLAY_RENDER_REQUEST live, still;
  ASSERT_EQ(Overlay_RequestRender(&live, nullptr, 64, 64, &Draw, &Done, 0, 0, nullptr, &one, 0, 0), 1);
  ASSERT_EQ(Overlay_RequestRender(&still, nullptr, 64, 64, &Draw, &Done, 0, 0, nullptr, &two, 0, 0), 1);
  still.static_texture = 1;
  for (int i = 0; i < 4 + 16 * 3; ++i) Tick();
  int32_t lives = 0, stills = 0;
  for (int32_t d : drawn) (d == 1 ? lives : stills) += 1;
  EXPECT_EQ(stills, 1);
  EXPECT_EQ(lives, 3);  // drawn at frame 1, then renewed after 16 done frames, twice
  // A renewal draws a static one again.
  ASSERT_EQ(Overlay_RenewRender(&still), 1);
  Tick();
  Tick();
  EXPECT_EQ(drawn.back(), 2);
  Overlay_CancelRender(&live);
  Overlay_CancelRender(&still);
}

}  // namespace render_requests_test
