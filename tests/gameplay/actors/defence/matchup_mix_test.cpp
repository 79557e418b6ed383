#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/matchup_mix.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace matchup_mix_test {
namespace {

using match_fixture::GAME_START_TEST;

class MatchupMix : public GAME_START_TEST {};

// The three mixes of a player in a started game, by the weights of height
// rating, weight (0..99), ratings 41 and 27 and the post rating (15 on
// offence, 19 on defence).
TEST_F(MatchupMix, TheThreeMixesWeighSizeAndRatings) {
  StartLiveGame(5);
  GAME_ACTOR* a = Slot(Home(), 5);
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(s, nullptr);
  const float h = static_cast<float>(GameMode_HeightToRating(row->height_cm));
  const float w = static_cast<float>(GameMode_ScaleTo99(static_cast<float>(static_cast<int32_t>(row->weight_lb))));
  auto R = [s](int32_t i) { return static_cast<float>(Player_GetRating(s, i)); };
  struct CASE {
    int32_t kind, offence;
    float wh, ww, w41, w27, wr;
  } cases[] = {
      {0, 1, 0.3f, 0.15f, 0.1f, 0.1f, 0.35f},  {1, 1, 0.15f, 0.15f, 0.4f, 0.0f, 0.3f},
      {2, 1, 0.05f, 0.05f, 0.05f, 0.45f, 0.4f}, {0, 0, 0.3f, 0.15f, 0.1f, 0.1f, 0.35f},
      {2, 0, 0.05f, 0.05f, 0.05f, 0.45f, 0.4f},
  };
  for (const CASE& c : cases) {
    const float r = R(c.offence ? 15 : 19);
    EXPECT_NEAR(Actor_GetMatchupMix(a, c.kind, c.offence), c.wh * h + c.ww * w + c.w41 * R(41) + c.w27 * R(27) + c.wr * r,
                1e-3f)
        << c.kind << " " << c.offence;
  }
  EXPECT_EQ(Actor_GetMatchupMix(a, 3, 1), 0.0f);
  EXPECT_EQ(Actor_GetMatchupMix(a, -1, 1), 0.0f);
  EXPECT_EQ(Actor_GetMatchupMix(nullptr, 0, 1), 0.0f);
}

}  // namespace
}  // namespace matchup_mix_test
