// The game promo in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), over the shipped data set: a promo asked
// for in the match loads its two sides' players and its poses from
// "animations_promo_crawl.iff", shows its element (the shipped card's
// layout) whose nodes are drawn, reaches its show, and closes on its
// element's end releasing what it loaded; the posed players stand drawn in
// its frames.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/clip/anim_multi_clip.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/game_promo_element.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace game_promo_frame_test {

// Pixels alike in both frames drawn with something and unlike the frame
// between without it.
int32_t CountDrawn(const std::vector<uint32_t>& with_a, const std::vector<uint32_t>& without,
                   const std::vector<uint32_t>& with_b) {
  if (with_a.size() != without.size() || with_b.size() != without.size()) return -1;
  int32_t n = 0;
  for (size_t i = 0; i < without.size(); ++i) n += with_a[i] == with_b[i] && with_a[i] != without[i];
  return n;
}

class GAME_PROMO_FRAME : public program_window::PROGRAM_WINDOW {};

TEST_F(GAME_PROMO_FRAME, APromoInTheMatchLoadsItsSidesAndPosesReachesItsShowAndClosesOnItsFinish) {
  ToTitle();
  VelkoMenu_SetEventController(process, 0);
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "the match loaded";
  // The match's shared player scenes ("gamedata.iff") come in a few frames
  // after its screen: the promo's models are made over them.
  for (int32_t f = 0; f < 600 && !Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u); ++f) Frame();
  ASSERT_NE(Util_FindContext(&Util_GetResourceRegistry().contexts, 0x3df16510u), nullptr);
  Frames(10);

  // No promoted game: the sides are teams 17 and 10.
  ASSERT_NE(RosterData_FindTeamById(17, nullptr), nullptr);
  ASSERT_NE(RosterData_FindTeamById(10, nullptr), nullptr);
  ASSERT_EQ(Overlay_IsGamePromoIdle(), 1);
  Overlay_RequestGamePromo(nullptr, 0);
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  int32_t frames = 0, loading_frames = 0;
  while (frames < 1200 && !Overlay_IsGamePromoShowing()) {
    Frame();
    loading_frames += promo.state == PROMO_LOADING;
    ++frames;
  }
  ASSERT_EQ(promo.state, PROMO_SHOWING) << "the show reached, stuck in state " << promo.state;
  EXPECT_GT(loading_frames, 0) << "it waited for its loads";
  ASSERT_GE(promo.layout, 0);
  EXPECT_EQ(promo.sides[0].team, RosterData_FindTeamById(17, nullptr));
  EXPECT_EQ(promo.sides[1].team, RosterData_FindTeamById(10, nullptr));
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_NE(promo.sides[side].player, nullptr);
    EXPECT_NE(promo.sides[side].record.loader, nullptr) << "side " << side << " dressed by its loader";
    const uint32_t pose = Overlay_GetPromoLayout(promo.layout).placements[side].animation;
    const auto* group = static_cast<const ANIM_MULTI_CLIP*>(
        Util_FindResource(ANIM_CLIP_DATA_KIND, 0, pose, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
    ASSERT_NE(group, nullptr) << "the layout's pose in the promo's package";
    EXPECT_EQ(promo.sides[side].model.primary.animation, Anim_GetMultiClipActorClip(group, 0));
  }
  Frames(30);
  EXPECT_EQ(promo.state, PROMO_SHOWING);

  // Once the players animate both sides have their draw models, posed.
  for (int32_t f = 0; f < 600 && !promo.animating; ++f) Frame();
  ASSERT_EQ(promo.animating, 1) << "the players animate";
  Frames(5);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_NE(promo.sides[side].record.draw_node, nullptr) << "side " << side << " has its draw model";
    EXPECT_EQ(promo.sides[side].model.valid, 1) << "side " << side << " posed";
  }
  // Their pixels: in both frames with the sides' draw, and not in the one
  // between without it.
  const OVERLAY_PROMO_SERVICES drawing = Overlay_GetPromoServices();
  const std::vector<uint32_t> with_a = ReadFrame();
  OVERLAY_PROMO_SERVICES undrawn = drawing;
  undrawn.Promo_DrawSide = nullptr;
  Overlay_SetPromoServices(&undrawn);
  const std::vector<uint32_t> without = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  const std::vector<uint32_t> with_b = ReadFrame();
  EXPECT_GT(CountDrawn(with_a, without, with_b), 200) << "the posed players' pixels";

  // The element: the card's layout, shown on the top layer once its start
  // plays, its nodes drawn in the overlay pass; the late banner comes at
  // the layout's time.
  OVERLAY_ELEMENT* card = Promo_GetElement(promo.element);
  ASSERT_NE(card, nullptr) << "the element shown";
  EXPECT_EQ(card->name_hash, Overlay_GetPromoKind(0).scene);
  ASSERT_NE(card->layout, nullptr) << "its layout found in the shipped overlays";
  int32_t layer = -1;
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), card->name_hash, &layer), card);
  EXPECT_EQ(layer, OVERLAY_PROMO_LAYER);
  EXPECT_EQ(Promo_AreLogosHeld(), 1) << "the large logos asked for";
  for (int32_t f = 0; f < 600 && !(card->flags & OVERLAY_FLAG_VISIBLE); ++f) Frame();
  ASSERT_NE(card->flags & OVERLAY_FLAG_VISIBLE, 0u) << "its start made it visible";
  const std::vector<uint32_t> card_a = ReadFrame();
  Promo_SetElementVisible(promo.element, 0);
  const std::vector<uint32_t> no_card = ReadFrame();
  Promo_SetElementVisible(promo.element, 1);
  const std::vector<uint32_t> card_b = ReadFrame();
  ASSERT_EQ(promo.state, PROMO_SHOWING);
  EXPECT_GT(CountDrawn(card_a, no_card, card_b), 2000) << "the card's nodes' pixels";
  const MENU_SCENE_ITEM* late = VelkoMenu_FindItem(card->layout, Overlay_GetPromoKind(0).late_node);
  ASSERT_NE(late, nullptr);
  const float late_time = Overlay_GetPromoLayout(promo.layout).late_time;
  // A node drawn apart between the players: the late banner, still out of
  // the overlay pass, drawn by the element's node draw in its frames only.
  ASSERT_LT(promo.timer, late_time - 0.2f);
  OVERLAY_PROMO_SERVICES apart = drawing;
  apart.Promo_DrawElementNodes = [](int32_t element, const uint32_t*) {
    const uint32_t banner[2] = {Overlay_GetPromoKind(0).late_node, 0u};
    Promo_DrawElementNodes(element, banner);
  };
  Overlay_SetPromoServices(&apart);
  const std::vector<uint32_t> apart_a = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  const std::vector<uint32_t> no_apart = ReadFrame();
  Overlay_SetPromoServices(&apart);
  const std::vector<uint32_t> apart_b = ReadFrame();
  Overlay_SetPromoServices(&drawing);
  EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u) << "put back out of the pass";
  EXPECT_GT(CountDrawn(apart_a, no_apart, apart_b), 2000) << "the banner's pixels drawn apart";
  for (int32_t f = 0; f < 900 && promo.timer < late_time; ++f) {
    EXPECT_EQ(late->flags & MENU_ITEM_VISIBLE, 0u) << "the late node hidden before its time";
    Frame();
  }
  Frames(2);
  EXPECT_NE(late->flags & MENU_ITEM_VISIBLE, 0u) << "the late node shown after " << late_time << " s";

  // Its end closes the promo by itself (kind 0 closes at once).
  for (int32_t f = 0; f < 1800 && !Overlay_IsGamePromoIdle(); ++f) Frame();
  EXPECT_EQ(Overlay_IsGamePromoIdle(), 1) << "closed on its element's end";
  EXPECT_EQ(promo.shown_count, 1);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), Overlay_GetPromoKind(0).scene, nullptr), nullptr)
      << "the element removed";
  EXPECT_EQ(Promo_AreLogosHeld(), 0) << "the logos given back";
  EXPECT_EQ(promo.sides[0].record.loader, nullptr) << "released";
  EXPECT_EQ(promo.sides[1].record.loader, nullptr);
  EXPECT_EQ(promo.sides[0].record.draw_node, nullptr) << "the draw models ended";
  EXPECT_EQ(promo.sides[1].record.draw_node, nullptr);
}

}  // namespace game_promo_frame_test
