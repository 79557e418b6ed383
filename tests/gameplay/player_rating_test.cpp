/*
 * These tests check how a rating index is turned into a value from the roster row, when that value
 * is clamped and cached, and how a row leads to its game state. Both work on a started match. The
 * first turns the game flag on halfway, so the reads before that call and those after it follow
 * different rules and cannot be reordered.
 */
#include <gtest/gtest.h>

#include "gameplay/players/game_state.h"
#include "gameplay/players/player_rating.h"
#include "league/records/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace player_rating_test {

using match_fixture::MATCH_TEST;

TEST_F(MATCH_TEST, RatingsReadTheirSourcesAndClampOnlyInAGame) {
  Start();
  PLAYER_GAME_STATE* s = Player_GetActorGameState(Slot(Home(), 1));
  ASSERT_NE(s, nullptr);
  const PLAYERDATA* row = s->player;
  EXPECT_EQ(Player_GetRating(s, 4), RosterRecord_GetRating(row, 5)) << "index 4 reads rating 5";
  EXPECT_EQ(Player_GetRating(s, 10), Player_GetRating(s, 11)) << "both read rating 14";
  EXPECT_EQ(Player_GetRating(s, 30), RosterRecord_GetAttribute(row, 1)) << "attribute 58";
  EXPECT_EQ(Player_GetRating(s, 21), 0) << "no source, outside a game";
  EXPECT_EQ(s->rating_cache[21], -1) << "nothing cached outside a game";
  Player_SetGameFlags(0, 1);
  EXPECT_EQ(Player_GetRating(s, 21), 25) << "the low bound during a game";
  EXPECT_EQ(s->rating_cache[21], 25);
  // Index 21 showed -1 as the empty mark, so a stored 0 has to be returned as it is instead of
  // being read again from attribute 58.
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
  // Home states fill entries 0 to kSideRows - 1 and slots count from 1, so away slot 2 is entry
  // kSideRows + 1.
  EXPECT_EQ(s, &Player_GetGameStates()[match_fixture::kSideRows + 1]);
  // A row word that names no record names none.
  PLAYERDATA stray = *s->player;
  // The copy carries the same reference word but lives at another address, so the lookup has to
  // compare the record's own row with the one asked about.
  EXPECT_EQ(Player_GetGameState(&stray), nullptr) << "the record belongs to another row";
  stray.reference48 = KZPTR32<uint8_t>::FromOffset(stray.reference48.offset + 4);
  EXPECT_EQ(Player_GetGameState(&stray), nullptr);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  PLAYER_GAME_STATE* b = Player_GetActorGameState(bench);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->game_flags & PLAYER_GAME_ON_COURT, 0u);
}

}  // namespace player_rating_test
