// The floor rings in a fixture match: each update rings the offence's
// players that the HUD shows (never a defender), at their floor positions
// in their colours made opaque; the draw needs the ring model; the
// match's end clears them.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "presentation/overlay/panels/player_rings.h"
#include "tests/support/match_fixture.h"

namespace player_rings_test {

int g_model = 0;
struct DRAW {
  float x, z, offset_x;
  uint32_t colour, a, b;
};
std::vector<DRAW> g_draws;
const TEAM_GAME_RECORD* g_defence = nullptr;

class PLAYER_RINGS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_ = Overlay_GetPlayerRingServices();
    g_draws.clear();
    PLAYER_RING_SERVICES& s = Overlay_GetPlayerRingServices();
    s = PLAYER_RING_SERVICES{};
    s.Resource_FindModel = [](uint32_t context, uint32_t name, uint32_t) -> void* {
      return context == PLAYER_RING_CONTEXT && name == PLAYER_RING_MODEL ? &g_model : nullptr;
    };
    // The HUD shows court slots 1 and 3 of both teams.
    s.Hud_IsPlayerShown = [](const GAME_ACTOR* a) {
      const int32_t slot = Actor_GetCourtSlot(a);
      return slot == 1 || slot == 3 ? 1 : 0;
    };
    s.Overlay_GetPlayerColour = [](const GAME_ACTOR* a) { return 0x00102030u + static_cast<uint32_t>(Actor_GetCourtSlot(a)); };
    s.Model_Draw = [](void* model, const float p[3], const float o[3], uint32_t colour, uint32_t a, uint32_t b) {
      EXPECT_EQ(model, &g_model);
      g_draws.push_back({p[0], p[2], o[0], colour, a, b});
    };
    offence_ = StartLivePossession(11);
    g_defence = offence_->opponent;
  }
  void TearDown() override {
    Overlay_ClearPlayerRings();
    Overlay_GetPlayerRingServices() = saved_;
    GAME_START_TEST::TearDown();
  }
  TEAM_GAME_RECORD* offence_ = nullptr;
  PLAYER_RING_SERVICES saved_;
};

TEST_F(PLAYER_RINGS_MATCH, TheOffencesShownPlayersAreRingedWhereTheyStandInTheirColours) {
  Overlay_FindPlayerRingModel();
  Overlay_UpdatePlayerRings(1.0f / 60.0f);
  ASSERT_EQ(Overlay_CountPlayerRings(), 2) << "slots 1 and 3 of the offence only";
  for (int32_t i = 0; i < 2; ++i) {
    const PLAYER_RING* r = Overlay_GetPlayerRing(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->player->team, offence_);
    const float* p = Actor_GetPositionOrOrigin(r->player);
    EXPECT_EQ(r->position[0], p[0]);
    EXPECT_EQ(r->position[1], 0.0f) << "on the floor";
    EXPECT_EQ(r->position[2], p[2]);
    EXPECT_FLOAT_EQ(r->offset[0], p[0] * PLAYER_RING_OFFSET_SCALE);
    EXPECT_EQ(r->colour, 0xFF102030u + static_cast<uint32_t>(Actor_GetCourtSlot(r->player))) << "made opaque";
  }
  EXPECT_EQ(Overlay_GetPlayerRing(2), nullptr);
  Overlay_DrawPlayerRings();
  ASSERT_EQ(g_draws.size(), 2u);
  EXPECT_EQ(g_draws[0].a, PLAYER_RING_COLOUR_A);
  EXPECT_EQ(g_draws[0].b, PLAYER_RING_COLOUR_B);
  EXPECT_EQ(g_draws[1].colour, Overlay_GetPlayerRing(1)->colour);
  // Without the model the rings are kept but not drawn; the end clears.
  Overlay_GetPlayerRingServices().Resource_FindModel = nullptr;
  Overlay_FindPlayerRingModel();
  Overlay_UpdatePlayerRings(1.0f / 60.0f);
  EXPECT_EQ(Overlay_CountPlayerRings(), 2);
  g_draws.clear();
  Overlay_DrawPlayerRings();
  EXPECT_TRUE(g_draws.empty());
  Overlay_ClearPlayerRings();
  EXPECT_EQ(Overlay_CountPlayerRings(), 0);
}

}  // namespace player_rings_test
