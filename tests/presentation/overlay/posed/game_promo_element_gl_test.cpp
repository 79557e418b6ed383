// The game promo's element calls over the shipped resident overlay package
// on the OpenGL device (EGL surfaceless; skips without a 3.3 core
// context): each kind's layout comes up on the top layer, shown invisible;
// its commands make it visible and call the end at their segments' end;
// the late node starts over when shown; the marker scene's two markers and
// the viewport rectangle are found; the nodes drawn apart stay out of the
// overlay pass and keep their visibility; a removed element's handle
// answers as none.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/game_promo_element.h"
#include "render/effects/fullscreen_effects.h"
#include "tests/presentation/overlay/overlay_gl_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/overlay_writer.h"
#include "tools/overlay/promo_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace game_promo_element_gl_test {

namespace {

int32_t ended_count = 0;
void Ended() { ++ended_count; }

class PromoElementGl : public overlay_gl_fixture::OVERLAY_GL_TEST {
 protected:
  PromoElementGl() {
    width = 640;  // half the canvas
    height = 360;
  }
  void SetUp() override {
    std::vector<uint8_t> package, table;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&package), 1);
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    SetUpOverlays("overlay_loaded.iff", package, table);
    ended_count = 0;
  }
  void Step(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) Overlay_Update(Overlay_GetManager(), &process, process.frame_seconds, 0);
  }
  // The kind's element shown and stepped until its layout is ready.
  int32_t ShowReady(int32_t kind) {
    const int32_t handle = Promo_ShowElement(kind);
    for (int32_t i = 0; i < 5 && !Promo_IsElementReady(handle); ++i) Step();
    return handle;
  }
  // Seconds of updates until the test holds (at most 12 s); -1 never.
  template <typename F>
  float SecondsUntil(F test) {
    for (int32_t i = 1; i <= 720; ++i) {
      Step();
      if (test()) return static_cast<float>(i) * process.frame_seconds;
    }
    return -1.0f;
  }
};

constexpr uint32_t kBackground = 0xFF808080u;

}  // namespace

TEST_F(PromoElementGl, EachKindComesUpInvisibleOnTheTopLayerAndItsCommandsShowItAndEndAtTheirSegments) {
  if (!device) GTEST_SKIP();
  struct CASE {
    int32_t kind;
    float visible_at, ended_at;  // seconds after the commands are queued
  };
  // Kind 0: a 1 s lead, its start (0.5 s), the loop held 8 s, its end
  // (0.5 s); kind 1: its one play of 7 s, visible from the start.
  const float frame = 1.0f / 60.0f;
  for (const CASE c : {CASE{0, 1.0f, 10.0f}, CASE{1, 0.0f, 7.0f}}) {
    SCOPED_TRACE(c.kind);
    ended_count = 0;
    const int32_t handle = ShowReady(c.kind);
    OVERLAY_ELEMENT* e = Promo_GetElement(handle);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Promo_IsElementReady(handle), 1);
    int32_t layer = -1;
    EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), Overlay_GetPromoKind(c.kind).scene, &layer), e);
    EXPECT_EQ(layer, OVERLAY_PROMO_LAYER);
    EXPECT_EQ(e->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDE_ALL), 0u) << "invisible, kept by a hide of all";
    EXPECT_EQ(e->anchor, static_cast<int32_t>(Overlay_GetPromoKind(c.kind).anchor_kind));
    Overlay_HideAll(Overlay_GetManager(), 0);
    Step(3);
    EXPECT_EQ(Promo_GetElement(handle), e) << "not hidden with the others, nor by its own end";

    Promo_QueueCommands(handle, c.kind, &Ended);
    const float visible = SecondsUntil([&] { return (e->flags & OVERLAY_FLAG_VISIBLE) != 0; });
    EXPECT_NEAR(visible, c.visible_at, 4 * frame);
    const float ended = SecondsUntil([] { return ended_count > 0; });
    EXPECT_NEAR(visible + ended, c.ended_at, 10 * frame) << "the end at its segment's end";
    Step(30);
    EXPECT_EQ(ended_count, 1) << "once";

    Promo_RemoveElement(handle);
    EXPECT_EQ(Promo_GetElement(handle), nullptr);
    EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), Overlay_GetPromoKind(c.kind).scene, nullptr), nullptr);
    EXPECT_EQ(Promo_IsElementReady(handle), 0) << "a removed handle answers as none";
    Promo_SetElementVisible(handle, 1);
    Promo_RemoveElement(handle);
  }
}

TEST_F(PromoElementGl, TheLateNodeStartsOverWhenShownAndAnUnknownNodeIsLeftAlone) {
  if (!device) GTEST_SKIP();
  const int32_t handle = ShowReady(0);
  OVERLAY_ELEMENT* e = Promo_GetElement(handle);
  ASSERT_NE(e, nullptr);
  MENU_SCENE_ITEM* late = VelkoMenu_FindItem(e->layout, Overlay_GetPromoKind(0).late_node);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u) << "out of the overlay pass until its time";
  VelkoMenu_SetItemTime(late, 1.25f);
  Promo_SetNodeVisible(handle, Overlay_GetPromoKind(0).late_node, 1);
  EXPECT_NE(late->flags & MENU_ITEM_VISIBLE, 0u);
  EXPECT_FLOAT_EQ(late->time, std::min(late->range_start, late->range_end)) << "its time starts over";
  VelkoMenu_SetItemTime(late, 1.25f);
  Promo_SetNodeVisible(handle, Overlay_GetPromoKind(0).late_node, 1);
  EXPECT_FLOAT_EQ(late->time, 1.25f) << "already shown: left running";
  Promo_SetNodeVisible(handle, Overlay_GetPromoKind(0).late_node, 0);
  EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u);
  Promo_SetNodeVisible(handle, 0x12345678u, 1);  // no such node
  Promo_RemoveElement(handle);
}

TEST_F(PromoElementGl, TheMarkerSceneHoldsBothMarkersAndTheViewportIsItsRectangle) {
  if (!device) GTEST_SKIP();
  // The markers are found under the promo's own element.
  OVERLAY_PROMO_SERVICES services;
  services.Promo_ShowElement = &Promo_ShowElement;
  Overlay_SetPromoServices(&services);
  Overlay_ResetGamePromo();
  Overlay_SetGamePromo(nullptr, 1);
  Overlay_ShowGamePromoElement();
  const int32_t handle = Overlay_GetGamePromo().element;
  for (int32_t i = 0; i < 5 && !Promo_IsElementReady(handle); ++i) Step();
  ASSERT_EQ(Promo_IsElementReady(handle), 1);
  const PROMO_KIND& kind = Overlay_GetPromoKind(1);
  float at[3] = {};
  int32_t angle = -1;
  ASSERT_EQ(Promo_FindMarker(kind.marker_scene, "playermarkerShape0"_kzhash, at, &angle), 1);
  EXPECT_FLOAT_EQ(at[0], promo_writer::kMarkerSpacing);
  EXPECT_EQ(angle, 0x8000) << "facing back toward the viewer";
  ASSERT_EQ(Promo_FindMarker(kind.marker_scene, "playermarkerShape1"_kzhash, at, &angle), 1);
  EXPECT_FLOAT_EQ(at[0], -promo_writer::kMarkerSpacing);
  EXPECT_EQ(Promo_FindMarker(kind.marker_scene, "playermarkerShape2"_kzhash, at, &angle), 0);
  EXPECT_EQ(Promo_FindMarker(0x12345678u, "playermarkerShape0"_kzhash, at, &angle), 0);

  // The viewport: the rectangle's share of the canvas (1280 x 720, y up)
  // in back-buffer pixels from the top left.
  GFX_VIEW_BOX box{};
  ASSERT_EQ(Promo_GetNodeRectangle(handle, kind.viewport_node, &box), 1);
  const float w = static_cast<float>(Gfx_GetBackBufferWidth()), h = static_cast<float>(Gfx_GetBackBufferHeight());
  const float* r = promo_writer::kViewport;
  EXPECT_NEAR(box.first[0], (r[0] + 640.0f) / 1280.0f * w, 0.5f);
  EXPECT_NEAR(box.first[1], (360.0f - r[1]) / 720.0f * h, 0.5f);
  EXPECT_NEAR(box.second[0], (r[0] + r[2] + 640.0f) / 1280.0f * w, 0.5f);
  EXPECT_NEAR(box.second[1], (360.0f - r[1] + r[3]) / 720.0f * h, 0.5f);
  EXPECT_EQ(Promo_GetNodeRectangle(handle, kind.marker_scene, &box), 0) << "a scene node has no rectangle";
  ASSERT_EQ(Promo_GetElementRectangle(handle, &box), 1);
  EXPECT_NEAR(box.second[0] - box.first[0], promo_writer::kMarkerBox[2] / 1280.0f * w, 0.5f);
  Promo_RemoveElement(handle);
  EXPECT_EQ(Promo_FindMarker(kind.marker_scene, "playermarkerShape0"_kzhash, at, &angle), 0);
  Overlay_StopGamePromo();
  Overlay_SetPromoServices(nullptr);
}

// The pixels of nodes drawn apart are read back in the program's frames
// (GAME_PROMO_FRAME): here the layout's own visibility is what is kept.
TEST_F(PromoElementGl, TheNodesDrawnApartAreHiddenFromTheOverlayPassAndKeepTheirVisibility) {
  if (!device) GTEST_SKIP();
  const int32_t handle = ShowReady(1);
  OVERLAY_ELEMENT* e = Promo_GetElement(handle);
  ASSERT_NE(e, nullptr);
  const PROMO_KIND& kind = Overlay_GetPromoKind(1);
  MENU_SCENE_ITEM* markers = VelkoMenu_FindItem(e->layout, kind.marker_scene);
  MENU_SCENE_ITEM* first = VelkoMenu_FindItem(e->layout, kind.phase_nodes[1][1]);
  MENU_SCENE_ITEM* second = VelkoMenu_FindItem(e->layout, kind.phase_nodes[2][0]);
  ASSERT_TRUE(markers && first && second);
  EXPECT_NE(markers->flags & MENU_ITEM_VISIBLE, 0u) << "the phase-0 node in the pass";
  EXPECT_EQ(first->flags & MENU_ITEM_VISIBLE, 0u) << "the phase-1 node drawn apart only";
  EXPECT_EQ(second->flags & MENU_ITEM_VISIBLE, 0u) << "the phase-2 node drawn apart only";
  Promo_SetElementVisible(handle, 1);
  const uint32_t pair[2] = {kind.phase_nodes[1][0], kind.phase_nodes[1][1]};
  NewFrame(kBackground);
  Promo_DrawElementNodes(handle, pair);
  ReplayAndRead();
  EXPECT_NE(markers->flags & MENU_ITEM_VISIBLE, 0u);
  EXPECT_EQ(first->flags & MENU_ITEM_VISIBLE, 0u) << "put back";
  EXPECT_EQ(second->flags & MENU_ITEM_VISIBLE, 0u);
  Promo_RemoveElement(handle);
}

}  // namespace game_promo_element_gl_test
