#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/game_state/team_focus.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/ratings/rating_getters.h"
#include "gameplay/players/ratings/rating_terms.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace player_rating_test {

using match_fixture::MATCH_TEST;

// A started match with neutral settings, a mid-period clock and the game
// under way.
class RATING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    GameMode_ResetSliders();
    GameMode_SetScaleLevel(0, 0, 0);
    GameMode_SetPlayType(0);
    GameType_SetDrillRunning(0);
    Start();
    match_fixture::SetClock(1, 600.0f);
    Player_SetGameFlags(0, 1);
  }
  void TearDown() override {
    GameMode_ResetSliders();
    GameMode_SetScaleLevel(0, 0, 0);
    GameMode_SetPlayType(0);
    GameType_SetDrillRunning(0);
    MATCH_TEST::TearDown();
  }
  static PLAYER_GAME_STATE* State(TEAM_GAME_RECORD* team, int32_t slot) {
    return Player_GetActorGameState(Slot(team, slot));
  }
  static void Clear(PLAYER_GAME_STATE* s) {
    for (int32_t& c : s->rating_cache) c = -1;
  }
  static float& Slider(int32_t slider, int32_t side) { return GameMode_GetSliderBlock()->values[slider][side]; }
};

TEST_F(MATCH_TEST, RatingsReadTheirSourcesAndClampOnlyInAGame) {
  Start();
  PLAYER_GAME_STATE* s = Player_GetActorGameState(Slot(Home(), 1));
  ASSERT_NE(s, nullptr);
  const PLAYERDATA* row = s->player;
  EXPECT_EQ(Player_GetRating(s, 4), RosterRecord_GetRating(row, 5)) << "index 4 reads rating 5";
  EXPECT_EQ(Player_GetRating(s, 10), Player_GetRating(s, 11)) << "both read rating 14";
  EXPECT_EQ(Player_GetRating(s, 10), RosterRecord_GetRating(row, 14));
  EXPECT_EQ(Player_GetRating(s, 30), RosterRecord_GetAttribute(row, 1)) << "attribute 58";
  EXPECT_EQ(Player_GetRating(s, 21), 0) << "no source, outside a game";
  EXPECT_EQ(s->rating_cache[21], -1) << "nothing cached outside a game";
  Player_SetGameFlags(1, 0);
  EXPECT_EQ(Player_GetRating(s, 21), 25) << "the low bound while the game starts";
  EXPECT_EQ(s->rating_cache[21], 25);
  s->rating_cache[30] = 0;
  EXPECT_EQ(Player_GetRating(s, 30), 0) << "a cached 0 is valid";
  for (int32_t i = 0; i < PLAYER_RATINGS; ++i) {
    int32_t low = 0, high = 0;
    Player_GetRatingRange(i, &low, &high);
    const int32_t r = Player_GetRating(s, i);
    EXPECT_GE(r, low) << i;
    EXPECT_LE(r, high) << i;
  }
  for (int32_t bad : {-1, 68, 1000}) EXPECT_EQ(Player_GetRating(s, bad), 0) << bad;
  EXPECT_EQ(Player_GetRating(nullptr, 3), 0);
}

TEST_F(MATCH_TEST, GameStatesAreReachedThroughTheRowWord) {
  Start();
  EXPECT_EQ(Player_GetUsedStateCount(), 2 * match_fixture::kSideRows);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(Slot(Away(), 2));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->actor, Slot(Away(), 2));
  EXPECT_EQ(s->game_flags & PLAYER_GAME_ON_COURT, PLAYER_GAME_ON_COURT);
  EXPECT_EQ(s, &Player_GetGameStates()[match_fixture::kSideRows + 1]);
  // A row word that names no record names none.
  PLAYERDATA stray = *s->player;
  EXPECT_EQ(Player_GetGameState(&stray), nullptr) << "the record belongs to another row";
  stray.reference48 = KZPTR32<uint8_t>::FromOffset(stray.reference48.offset + 4);
  EXPECT_EQ(Player_GetGameState(&stray), nullptr);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  PLAYER_GAME_STATE* b = Player_GetActorGameState(bench);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->game_flags & PLAYER_GAME_ON_COURT, 0u);
}

// The slider offsets put the value after the terms exactly where the case
// wants it: index 7 (low bound 0) adds slider 4, index 26 (low bound 25)
// slider 2; both lose 10 for a computer team at scale level 0.
TEST_F(RATING_TEST, TheValueIsMadeWholeHalfAwayFromZeroThenClamped) {
  PLAYER_GAME_STATE* s = State(Home(), 1);
  ASSERT_NE(s, nullptr);
  const float base7 = static_cast<float>(Player_GetBaseRating(s->player, 7));
  const float base26 = static_cast<float>(Player_GetBaseRating(s->player, 26));
  struct CASE {
    int32_t index, slider;
    float base, after_terms;
    int32_t expected;
  } cases[] = {
      {7, 4, base7, -0.5f, 0},      // -1, raised to the low bound 0
      {26, 2, base26, -0.5f, 25},   // -1, raised to 25
      {7, 4, base7, 40.5f, 41},     // halves go up
      {7, 4, base7, 40.49f, 40},
      {26, 2, base26, 98.5f, 99},   // 99 is the top
      {26, 2, base26, 150.0f, 99},
  };
  for (const CASE& c : cases) {
    Clear(s);
    Slider(c.slider, 0) = c.after_terms - c.base + 10.0f;
    EXPECT_EQ(Player_GetRating(s, c.index), c.expected) << c.index << " at " << c.after_terms;
    Slider(c.slider, 0) = 0.0f;
  }
}

TEST_F(RATING_TEST, CachedRatingsStayUntilClearedAndTheRefreshFillsEverySlot) {
  PLAYER_GAME_STATE* s = State(Home(), 2);
  ASSERT_NE(s, nullptr);
  Clear(s);
  Player_RefreshRatingCache(s);
  for (int32_t i = 0; i < PLAYER_RATINGS; ++i)
    EXPECT_EQ(s->rating_cache[i] >= 0, i != 21 && i != 23) << "entry " << i;
  const int32_t r7 = s->rating_cache[7];
  Slider(4, 0) = 30.0f;
  EXPECT_EQ(Player_GetRating(s, 7), r7) << "the cache holds until the entry is cleared";
  s->rating_cache[7] = -1;
  EXPECT_NE(Player_GetRating(s, 7), r7);
  s->rating_cache[5] = 0;
  EXPECT_EQ(Player_GetRating05(s), 0) << "a cached 0 is not recomputed";
  EXPECT_EQ(Player_RatingGetterTable[21], nullptr);
  EXPECT_EQ(Player_RatingGetterTable[23](s), Player_GetRating(s, 22)) << "slot 23 reads index 22";
  EXPECT_EQ(s->rating_cache[23], -1) << "slot 23 does not fill entry 23";
  EXPECT_EQ(Player_RatingGetterTable[35](s), Player_GetRating(s, 35));
  for (int32_t k = 0; k < PLAYER_RATING_GETTER_SLOTS; ++k)
    if (k != 21 && k != 23) {
      EXPECT_EQ(Player_RatingGetterTable[k](s), Player_GetRating(s, k)) << k;
    }
  for (int32_t p = 1; p <= PLAYER_LEVEL_GETTER_SLOTS; ++p)
    EXPECT_EQ(Player_GetLevelGetter(p)(s), Player_GetRating(s, 43 + p)) << p;
  EXPECT_EQ(Player_GetLevelGetter(0), nullptr);
  EXPECT_EQ(Player_GetLevelGetter(13), nullptr);
}

TEST_F(RATING_TEST, TenAndElevenStartFromOneRatingAndDifferByTheirRows) {
  PLAYER_GAME_STATE* s = State(Home(), 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Player_GetBaseRating(s->player, 10), Player_GetBaseRating(s->player, 11));
  // Only index 11 has a computer level row (-10 at scale level 0).
  const int32_t base = Player_GetBaseRating(s->player, 10);
  EXPECT_EQ(Player_GetRating(s, 10), base);
  EXPECT_EQ(Player_GetRating(s, 11), std::max(base - 10, 25));
}

// The terms in their order, each seeing the value the earlier ones left.
TEST_F(RATING_TEST, TheTermsApplyInTheirOrderInSinglePrecision) {
  PLAYER_GAME_STATE* s = State(Home(), 4);
  ASSERT_NE(s, nullptr);
  GameType_SetRuleWord(2, 1u << 4);  // fatigue on
  match_fixture::SetClock(4, 100.0f);
  s->energy = 0.4f;
  s->form_level = 4;
  s->injury_type = 0;
  s->injury_state = 3;
  Slider(3, 0) = 7.0f;  // index 9's offset
  for (int32_t index : {0, 9, 12, 26, 44}) {
    Clear(s);
    float v = static_cast<float>(Player_GetBaseRating(s->player, index));
    GameType_ApplyRatingModifiers(&v, index, 0, 0, 1);
    v += Player_GetEnergyRatingTerm(0.4f, v, index);
    v += GameType_GetCrunchTerm(s, index);
    v += Rules_GetFormRatingModifier(s, index, v);
    v += Player_GetPlayTypeRatingBonus(index, v);
    v += CourtEval_GetTeamFocusRatingTerm(s, index, v);
    v *= Player_GetInjuryRatingFactor(0, s, index);
    int32_t low = 0, high = 0;
    Player_GetRatingRange(index, &low, &high);
    const int32_t expected = std::clamp(static_cast<int32_t>(v >= 0 ? v + 0.5f : v - 0.5f), low, high);
    EXPECT_EQ(Player_GetRating(s, index), expected) << index;
  }
}

TEST_F(RATING_TEST, TheAwaySideBitPicksTheAwayRecordAndAUserTeamIsNotComputer) {
  PLAYER_GAME_STATE* s = State(Away(), 1);
  ASSERT_NE(s, nullptr);
  const int32_t base = Player_GetBaseRating(s->player, 7);
  Slider(4, 0) = 20.0f;
  Slider(4, 1) = -20.0f;
  // Neither team has a user: home is side 0, away side 1.
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 7), std::clamp(base - 10 + 20, 0, 99)) << "without the bit: home";
  s->player->word116 |= 0x800u;
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 7), std::clamp(base - 10 - 20, 0, 99)) << "the away record";
  Away()->control->flags |= 1u;  // a user's player on the team: no computer level, and the user's sliders
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 7), std::clamp(base + 20, 0, 99));
  Away()->control->flags &= ~1u;
  s->player->word116 &= ~0x800u;
}

TEST_F(RATING_TEST, DrillRatingSevenIsZeroedAtThirtyFiveAndRaisedAbove) {
  PLAYER_GAME_STATE* s = State(Home(), 1);
  ASSERT_NE(s, nullptr);
  GameMode_SetScaleLevel(0, 0, 2);  // computer level +5 on index 7
  GameType_SetDrillRunning(1);
  const float base = static_cast<float>(Player_GetBaseRating(s->player, 7));
  Slider(4, 0) = 35.0f - base - 5.0f;
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 7), 0);
  Slider(4, 0) = 36.0f - base - 5.0f;
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 7), 51);
}

TEST_F(RATING_TEST, AKindZeroInjuryLeavesTheLowBound) {
  PLAYER_GAME_STATE* s = State(Home(), 2);
  ASSERT_NE(s, nullptr);
  const PLAYER_INJURY_RATING_ROW kind0 = {0.5f, 0};
  for (int32_t state : {1, 2, 3, 4}) EXPECT_EQ(Player_ComputeInjuryRatingFactor(kind0, 0.0f, state, 0), 0.0f);
  // Rating 0 of a player with injury type 0 (kind 3) in state 1 at the
  // highest slider: 1 + 2 x -0.25 = half.
  s->injury_type = 0;
  s->injury_state = 1;
  Slider(40, 0) = 1.0f;
  Clear(s);
  const float base = static_cast<float>(Player_GetBaseRating(s->player, 0));
  EXPECT_EQ(Player_GetRating(s, 0), std::max(static_cast<int32_t>(base * 0.5f + 0.5f), 25));
  Slider(40, 0) = -1.0f;
  Clear(s);
  EXPECT_EQ(Player_GetRating(s, 0), static_cast<int32_t>(base)) << "slider -1: factor 1";
}

TEST_F(RATING_TEST, ActorGettersWeighByClockControlStateAndHeight) {
  GAME_ACTOR* one = Slot(Home(), 1);
  GAME_ACTOR* two = Slot(Home(), 2);
  PLAYER_GAME_STATE* s1 = Player_GetActorGameState(one);
  PLAYER_GAME_STATE* s2 = Player_GetActorGameState(two);
  ASSERT_NE(s1, nullptr);
  ASSERT_NE(s2, nullptr);
  const float r1 = static_cast<float>(Player_GetRating(s1, 34));
  const float r2 = static_cast<float>(Player_GetRating(s2, 34));
  match_fixture::SetClock(1, 18.0f);
  ASSERT_FLOAT_EQ(Actor_GetClockTimeLeft(), 18.0f);
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(one), r1 * 0.75f);
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(two), r2);
  match_fixture::SetClock(1, 10.0f);
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(one), r1);
  Home()->control->phase = 4;
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(one), r1 * 0.5f);
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(two), r2 * 0.6f);

  const float a30 = static_cast<float>(Player_GetRating(s2, 30));
  EXPECT_FLOAT_EQ(Player_GetActorRating30Bonus(two), a30);
  Home()->control->phase = 2;
  EXPECT_FLOAT_EQ(Player_GetActorRating30Bonus(two), a30 + 25.0f);
  Home()->control->phase = 0;

  PLAYERDATA* row = Actor_GetPlayerRow(one);
  const PLAYERDATA saved = *row;
  RosterRecord_SetAttribute(row, 88 - RATING_INDEX_FIRST_ATTRIBUTE, 50);
  s1->rating_cache[35] = -1;
  const float a35 = static_cast<float>(Player_GetRating(s1, 35));
  const float r7 = static_cast<float>(Player_GetRating(s1, 7));
  ASSERT_EQ(a35, 50.0f);
  const float scaled = std::min(std::max(a35 * r7 * 0.0626959f, a35), 99.0f);
  Actor_GetPlayerRow(one)->height_cm = 205.73f;
  EXPECT_FLOAT_EQ(Player_GetActorRating35Scaled(one), scaled) << "205.73 is not taller";
  Actor_GetPlayerRow(one)->height_cm = 205.74f;
  EXPECT_FLOAT_EQ(Player_GetActorRating35Scaled(one), 99.0f);
  *row = saved;
  EXPECT_FLOAT_EQ(Player_GetActorRating34Weighted(nullptr), 0.0f);
}

TEST_F(RATING_TEST, RatingThreePercentGoesThroughBandZero) {
  PLAYER_GAME_STATE* s = State(Home(), 5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Player_GetRating3Percent(s), TeamAI_GetBandPercent(0, Player_GetRating(s, 3)));
  EXPECT_EQ(TeamAI_GetBandPercent(0, 40), 78) << "(1 + 0.55) / 2";
  EXPECT_EQ(TeamAI_GetBandPercent(0, 80), 80) << "(1 + 0.6) / 2";
}

}  // namespace player_rating_test
