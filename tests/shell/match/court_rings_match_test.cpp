// The court's floor rings in a default match over the shipped ring and
// arrow: with computer players only nothing is marked; a user's ball
// holder in live play has his nearest team-mates ringed in his colour, at
// their feet, with the chevrons of their distance; in a dead ball a user
// defender with a zone gets the arrow toward its centre and the attacker
// inside it his ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/pass_values.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/hud/hud_components.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/hoop_writer.h"

namespace court_rings_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class COURT_RINGS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    GameMode_ResetUserSetups();
  }
  void TearDown() override {
    Arena_ClearCourtIndicators();
    GameMode_ResetUserSetups();
    if (loaded) context.Unload();
    if (loaded) Gfx_GetSceneResourceHandler()->Unlink();
    if (loaded) PlayerModel_GetClothHandler()->Unlink();
    GAME_START_TEST::TearDown();
  }
  // The shipped ring and arrow, loaded through the match's own files.
  void LoadIndicators(DEFAULT_MATCH* match) {
    std::vector<PLAYER_CONTENT_ITEM> items;
    std::vector<uint8_t> bytes;
    ASSERT_EQ(HoopWriter_HoopItems(&items), 1);
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &bytes), 1);
    // The hoop's net is a cloth item: without its handler the package
    // does not load (earlier tests in the process may have left one).
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    PlayerModel_RegisterClothHandler();
    match->clips.files.Add("gamedata.iff", bytes);
    loaded = 1;
    ASSERT_EQ(package_test::LoadPackage(&context, ARENA_INDICATOR_CONTEXT, "gamedata.iff", &heap, &work), 1);
  }
  // One match frame of the rings: the game's step, their update and draw.
  static void Frame() {
    DEFAULT_MATCH::Step();
    Arena_UpdateCourtIndicators(1.0f / 60.0f);
    Arena_DrawCourtIndicators();
  }
  static void Feet(const GAME_ACTOR* a, float out[2]) {
    const float* f = a->pose[ANIM_JOINT_FOOT_A].m[3];
    const float* g = a->pose[ANIM_JOINT_FOOT_B].m[3];
    out[0] = (f[0] + g[0]) * 0.5f;
    out[1] = (f[2] + g[2]) * 0.5f;
  }
  static int32_t SlotOf(const GAME_ACTOR* a) {
    for (int32_t slot = 0; slot < 10; ++slot)
      if (Arena_GetIndicatorPlayer(slot) == a) return slot;
    return -1;
  }
  static void GiveToUser(GAME_ACTOR* a, int32_t user) {
    GameMode_SetUserSide(user, a->team == Player_GetTeamRecord(0) ? 1 : 2);
    Actor_AssignToUser(a, user);
  }
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1024 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

// Users sit on controller slots 0 and 1, this machine's own: the rings
// take their players as users'. Slot 8 holds nobody offline, so its player
// stays the computer's to the rings.
TEST_F(COURT_RINGS_MATCH, AUsersHolderRingsHisNearestTeamMatesAndAUserDefenderGetsTheArrowToHisZone) {
  DEFAULT_MATCH match;
  LoadIndicators(&match);
  GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(h, nullptr);
  Arena_InitCourtIndicators();
  const ARENA_INDICATOR_STATE& s = Arena_GetIndicatorState();
  ASSERT_NE(s.ring, nullptr);
  ASSERT_NE(s.arrow, nullptr);
  for (int32_t f = 0; f < 30; ++f) {
    Frame();
    ASSERT_EQ(s.rings_drawn + s.arrows_drawn, 0) << "computer players only, frame " << f;
  }

  GiveToUser(h, 8);
  EXPECT_EQ(Arena_IsUserControlled(h), 0) << "an empty slot is nobody's";
  GameMode_SetUserSide(8, 0);
  GiveToUser(h, 0);
  ASSERT_EQ(Arena_IsUserControlled(h), 1);
  int32_t ringed = 0;
  for (int32_t f = 0; f < 120; ++f) {
    Frame();
    if (Ball_GetCurrentBall()->holder != h || GameType_GetCurrentStateId() != GAME_STATE_LIVE || !s.rings_drawn)
      continue;
    ++ringed;
    float values[2];
    GAME_ACTOR* players[2];
    float extras[2];
    ASSERT_EQ(Rules_GetPassValues(h, values, players, extras, 2), 1);
    // Each option's entry is paired with the holder in his colour; the
    // last ring drawn (the highest slot) stands at its player's feet and
    // shows the chevrons of his distance to the holder.
    int32_t last = -1;
    for (GAME_ACTOR* p : players) {
      if (!p) continue;
      const int32_t slot = SlotOf(p);
      ASSERT_GE(slot, 0);
      const ARENA_INDICATOR_ENTRY& e = s.entries[0][slot];
      EXPECT_NE(e.state, 0) << f;
      EXPECT_EQ(e.paired, h);
      EXPECT_EQ(e.colour, Presentation_GetPlayerHudColourGrey(h, 255));
      last = std::max(last, slot);
    }
    ASSERT_GE(last, 0);
    GAME_ACTOR* p = Arena_GetIndicatorPlayer(last);
    float at[2], from[2];
    Feet(p, at);
    Feet(h, from);
    const auto* part = reinterpret_cast<const GFX_SCENE_PART*>(s.ring->Parts());
    EXPECT_FLOAT_EQ(part->local.m[3][0], at[0]) << f;
    EXPECT_FLOAT_EQ(part->local.m[3][1], 2.0f) << "lifted over the floor";
    EXPECT_FLOAT_EQ(part->local.m[3][2], at[1]) << f;
    const int32_t band = Arena_GetIndicatorBand(std::hypot(from[0] - at[0], from[1] - at[1]));
    EXPECT_EQ(s.last_band, band);
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_EQ(Arena_FindSceneMaterial(s.ring, ARENA_RING_CHEVRONS[k])->pass_mask, k < band ? 0u : 0xffffffffu);
  }
  EXPECT_GT(ringed, 60) << "live frames with the user holding the ball";

  // A dead ball: the first defender is a user's, his matchup record holds a
  // zone round a point 300 cm from him, and an attacker stands inside it.
  Actor_AssignToUser(h, -1);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  GAME_ACTOR* d = defence->first_player;
  GiveToUser(d, 1);
  COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(d);
  ASSERT_NE(r, nullptr);
  const float* dp = d->physics->position;
  r->spot_id = 10;
  r->centre_x = dp[0] + 300.0f, r->centre_z = dp[2];
  // A record never blended toward a spot has no extent: no zone, no arrow.
  r->half_width = 0.0f, r->half_depth = 0.0f;
  Arena_DrawCourtIndicators();
  EXPECT_EQ(s.arrows_drawn, 0);
  r->half_width = 200.0f, r->half_depth = 150.0f;
  GAME_ACTOR* a = Rules_GetState()->offence->first_player;
  a->physics->position[0] = r->centre_x + 20.0f, a->physics->position[2] = r->centre_z;
  for (GAME_ACTOR* m = Actor_GetNextTeammate(a); m; m = Actor_GetNextTeammate(m))
    m->physics->position[0] = r->centre_x + 1000.0f;  // every team-mate outside the zone
  Arena_UpdateCourtIndicators(1.0f / 60.0f);
  Arena_DrawCourtIndicators();
  EXPECT_EQ(s.arrows_drawn, 1);
  EXPECT_EQ(s.last_band, 1) << "the defender stands 300 cm from his zone's centre";
  const ARENA_INDICATOR_ENTRY& zone_ring = s.entries[1][SlotOf(a)];
  EXPECT_EQ(zone_ring.state, 1);
  EXPECT_EQ(zone_ring.paired, d);
  EXPECT_EQ(s.rings_drawn, 1);
  // The arrow sits at the defender's feet.
  float feet[2];
  Feet(d, feet);
  const auto* arrow_part = reinterpret_cast<const GFX_SCENE_PART*>(s.arrow->Parts());
  EXPECT_FLOAT_EQ(arrow_part->local.m[3][0], feet[0]);
  EXPECT_FLOAT_EQ(arrow_part->local.m[3][2], feet[1]);
  // The same defender in live play has no zone to mark.
  GameType_SetState(GAME_STATE_LIVE);
  Arena_DrawCourtIndicators();
  EXPECT_EQ(s.arrows_drawn, 0);
}

}  // namespace
}  // namespace court_rings_match_test
