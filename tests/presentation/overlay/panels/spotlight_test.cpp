// The player spotlight in a fixture match: the native picks the user's
// starter, the card comes in, the phases run 1 s and 6 s, the draw lights
// the player and scales the scene's time, and without its scene it ends
// after 3 s; the card's rating bars are the adjusted ratings clamped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/spotlight.h"
#include "tests/support/match_fixture.h"

namespace spotlight_test {

// Steps the spotlight at 60 frames a second and watches it through service lambdas that write what
// they receive into globals. A frame is an update followed by a draw, since the lighting and the
// scene time are seen through the draw. Starting takes two steps: the spotlight is armed, then
// started on the user's player, and a start without arming is refused.
constexpr float kDt = 1.0f / 60.0f;
// The lambdas capture nothing, so what they record has to live outside the fixture. SetUp resets
// the records, or one test's values would reach the next.
int32_t g_scene = 1, g_resource = 0, g_lit = 0, g_marked = 0;
std::vector<float> g_scales, g_times;

class SPOTLIGHT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_ = Overlay_GetPanelServices();
    g_scene = 1;
    g_lit = g_marked = 0;
    g_scales.clear();
    g_times.clear();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    s.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    // g_scene decides whether the scene is found: the address of g_resource serves as a found
    // resource, null as a missing one.
    s.VelkoMenu_FindUiResource = [](uint32_t, uint32_t) -> void* { return g_scene ? &g_resource : nullptr; };
    // Counts as lit when the fade equals SPOTLIGHT_FADE; a call with another fade clears it.
    s.Camera_SetSpotlight = [](const PLAYERDATA*, float fade) { g_lit = fade == SPOTLIGHT_FADE; };
    s.Camera_RestoreSpotlight = [] { g_lit = 0; };
    s.Actor_MarkPlayer = [](const PLAYERDATA*, uint32_t flag, int32_t on) { g_marked = on && flag == 0x10u; };
    s.Overlay_DrawSpotlightScene = [](void*, float time, float, float, float) { g_times.push_back(time); };
    s.Overlay_ScaleModelNode = [](uint32_t, uint32_t, float scale) { g_scales.push_back(scale); };
    TEAM_GAME_RECORD* offence = StartLivePossession(11);
    user_player_ = Slot(offence, 2);
    Actor_AssignToUser(user_player_, 0);
    Overlay_Init(Overlay_GetManager(), 0, 0);
  }
  void TearDown() override {
    // The spotlight ends before the manager shuts down, and the service table goes back after
    // both, so calls made while closing still reach the lambdas.
    Overlay_EndPlayerSpotlight();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetPanelServices() = saved_;
    GAME_START_TEST::TearDown();
  }
  static void Frame() {
    Overlay_UpdatePlayerSpotlight(kDt);
    Overlay_DrawPlayerSpotlight();
  }
  GAME_ACTOR* user_player_ = nullptr;
  OVERLAY_PANEL_SERVICES saved_;
};

TEST_F(SPOTLIGHT, TheUsersStarterIsLitForOneAndSixSecondsThenItEnds) {
  Overlay_StartPlayerSpotlight();
  EXPECT_EQ(Overlay_StartSpotlightOnUser(), 0) << "the rules' word 5 bit 2 is clear";
  Overlay_ArmPlayerSpotlight(1);
  ASSERT_EQ(Overlay_StartSpotlightOnUser(), 1);
  EXPECT_EQ(Overlay_GetSpotlightPlayer(), Actor_GetPlayerRow(user_player_));
  EXPECT_EQ(Overlay_GetSpotlightUserSlot(), 0);
  EXPECT_EQ(Overlay_IsPlayerSpotlightActive(), 1);
  // Gets an entry when the phase changes, not one a frame, so the run can be compared as a short
  // list.
  std::vector<int32_t> phases{0};
  int32_t frames = 0;
  // The limit of 900 frames, 15 s, keeps a spotlight that does not end from hanging the test.
  while (Overlay_IsPlayerSpotlightActive() && frames < 900) {
    Frame();
    ++frames;
    if (Overlay_GetSpotlightPhase() != phases.back()) phases.push_back(Overlay_GetSpotlightPhase());
    if (frames == 30) {
      EXPECT_EQ(g_lit, 1);
      EXPECT_EQ(g_marked, 1);
      EXPECT_NE(Overlay_FindElement(Overlay_GetManager(), SPOTLIGHT_CARD, nullptr), nullptr);
    }
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  EXPECT_NEAR(frames, 7 * 60, 3) << "1 s, then 6 s";
  EXPECT_EQ(g_lit, 0) << "the camera's settings restored";
  EXPECT_EQ(g_marked, 0);
  ASSERT_FALSE(g_times.empty());
  // 30 frames are 0.5 s, so about 0.7 is expected. One frame adds 1.4 / 60, roughly 0.023, so the
  // tolerance covers about two frames.
  EXPECT_NEAR(g_times[30], 1.4f * 30 * kDt, 0.05f) << "phase 1: 1.4 x its time";
  EXPECT_FLOAT_EQ(g_times.back(), 1.4f) << "phase 2 holds 1.4";
}

TEST_F(SPOTLIGHT, WithoutItsSceneItEndsAfterThreeSeconds) {
  // Cleared before the start, so the scene is missing for the whole run; the next SetUp sets it to
  // 1 again.
  g_scene = 0;
  Overlay_ArmPlayerSpotlight(1);
  ASSERT_EQ(Overlay_StartSpotlightOnUser(), 1);
  int32_t frames = 0;
  while (Overlay_IsPlayerSpotlightActive() && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 180, 2);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), SPOTLIGHT_CARD, nullptr), nullptr) << "no card without it";
}

TEST_F(SPOTLIGHT, TheCardsBarsAreTheAdjustedRatingsClampedToTwentyFiveAndNinetyNine) {
  // The bars take the row passed in and need no running spotlight. A scale is the rating over 100,
  // so the limits 25 and 99 become 0.25 and 0.99.
  Overlay_SetSpotlightRatingBars(Actor_GetPlayerRow(user_player_));
  ASSERT_EQ(g_scales.size(), 6u);
  for (float s : g_scales) {
    EXPECT_GE(s, 0.25f);
    EXPECT_LE(s, 0.99f);
  }
  EXPECT_EQ(Overlay_SetSpotlightUserColour(), SPOTLIGHT_NO_USER_COLOUR) << "no spotlight, no user";
  // The names print what the picked player's row holds.
  char16_t out[64];
  KZSTRINGBUFFER empty(out, 64);
  Overlay_PrintSpotlightName(&empty);
  EXPECT_EQ(empty.Length(), 0u) << "nobody picked";
  Overlay_ArmPlayerSpotlight(1);
  ASSERT_EQ(Overlay_StartSpotlightOnUser(), 1);
  const PLAYERDATA* p = Actor_GetPlayerRow(user_player_);
  // The small league's rows carry no stored names: nothing printed then.
  const char16_t* name = p->last_name.get();
  KZSTRINGBUFFER last(out, 64);
  Overlay_PrintSpotlightName2(&last);
  // A null last_name is compared as an empty string, and the buffer is read by its length.
  EXPECT_EQ(std::u16string(last.WideBuffer(), last.Length()), std::u16string(name ? name : u""));
}

}  // namespace spotlight_test
