#include "league/game_mode/season/historic_matchups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "tools/historic/historic_story_writer.h"

namespace historic_matchups_test {

// A profile: its fifteen challenge bits.
struct PROFILE {
  uint32_t bits = 0;
  int32_t songs = 0;
};

struct WORLD {
  PROFILE profile;
  bool has_profile = true;
  int32_t scores[2] = {0, 0};
  int32_t feats = 0;
  std::vector<int32_t> textures, usage;
};
WORLD* g_world = nullptr;

void* Profile(int32_t) { return g_world->has_profile ? &g_world->profile : nullptr; }
int32_t TestBit(void* p, int32_t bit) { return (static_cast<PROFILE*>(p)->bits >> bit) & 1; }
void SetBit(void* p, int32_t bit, int32_t v) {
  uint32_t& bits = static_cast<PROFILE*>(p)->bits;
  bits = v ? bits | (1u << bit) : bits & ~(1u << bit);
}
int32_t CountBits(void* p) { return __builtin_popcount(static_cast<PROFILE*>(p)->bits); }
void Song(void* p) { ++static_cast<PROFILE*>(p)->songs; }
void Textures(int32_t i) { g_world->textures.push_back(i); }
void Usage(int32_t kind) { g_world->usage.push_back(kind); }
void Feat() { ++g_world->feats; }
int32_t Score(int32_t side) { return g_world->scores[side]; }

const GAMEMODE_HISTORIC_SERVICES kServices = {Profile, TestBit, SetBit, CountBits, Song, Textures,
                                              Usage,   Feat,    Score};

struct Historic : roster_fixture::ROSTER_TEST {
  WORLD world;
  void SetUp() override {
    roster_fixture::ROSTER_TEST::SetUp();
    g_world = &world;
    GameMode_SetHistoricServices(&kServices);
    GameMode_SetHistoricGameIndex(0);
    GameMode_SetPlayType(0);
  }
  void TearDown() override {
    GameMode_SetHistoricServices(nullptr);
    GameMode_ClearHistoricStories();
    GameMode_SetHistoricStarted(0);
    GameMode_SetPlayType(0);
    GameMode_SetHistoricGameIndex(0);
    for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i)
      for (int32_t k = 0; k < 2; ++k) GameMode_SetUnlockFlag(GameMode_GetChallengeRewardUnlock(i, k), 0);
    g_world = nullptr;
  }
};

TEST_F(Historic, ErasFollowDecadeAndPartOfIt) {
  // Rows 10 (1965), 2 (1986), 7 and 13 (1971), 14 (1998), 5 (1972), 8 (1989), 1 (1991).
  const int32_t cases[][2] = {{10, 1}, {2, 7}, {7, 3}, {13, 3}, {14, 11}, {5, 3}, {8, 8}, {1, 9}};
  for (const auto& c : cases) EXPECT_EQ(GameMode_GetHistoricEra(c[0]), c[1]) << c[0];
  EXPECT_EQ(GameMode_GetHistoricEra(15), HISTORIC_ERA_OTHER);
}

TEST_F(Historic, YearTestsHoldOnlyWhileAHistoricGameIsPlayed) {
  GameMode_SetHistoricGameIndex(10);  // 1965
  for (int32_t type = 0; type <= 7; ++type) {
    GameMode_SetPlayType(type);
    EXPECT_FALSE(GameMode_IsHistoricYearUpTo1965()) << type;
    EXPECT_FALSE(GameMode_IsHistoricYearUpTo2002()) << type;
  }
  GameMode_SetPlayType(HISTORIC_PLAY_TYPE);
  EXPECT_TRUE(GameMode_IsHistoricYearUpTo1965());
  EXPECT_TRUE(GameMode_IsHistoricYearUpTo1972());
  EXPECT_FALSE(GameMode_IsHistoricYearFrom1979());
  GameMode_SetHistoricGameIndex(14);  // 1998
  EXPECT_TRUE(GameMode_IsHistoricYearFrom1979());
  EXPECT_TRUE(GameMode_IsHistoricYearUpTo1998());
  EXPECT_FALSE(GameMode_IsHistoricYearUpTo1993());
  EXPECT_EQ(GameMode_GetHistoricEraYear(), 1998);
  GameMode_SetPlayType(3);
  EXPECT_EQ(GameMode_GetHistoricEraYear(), 0);
}

TEST_F(Historic, TableRowsAndSpecialMatchups) {
  EXPECT_EQ(GameMode_GetMatchupHomeTeamId(3), 575);
  EXPECT_EQ(GameMode_GetMatchupAwayTeamId(3), 576);
  EXPECT_EQ(GameMode_GetMatchupFeaturedPlayerId(3), 766);
  EXPECT_EQ(GameMode_GetMatchupYear(3), 1985);
  EXPECT_EQ(GameMode_GetHistoricMatchup(14)->columns[13], 1183);
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    GameMode_SetHistoricGameIndex(i);
    EXPECT_EQ(GameMode_IsSpecialHistoricMatchup(), i == 5 || i == 7 || i == 10) << i;
  }
  EXPECT_EQ(GameMode_GetHistoricFeaturedPlayerId(), 1800);
}

TEST_F(Historic, AnIndexAbove14IsRefused) {
  GameMode_SetHistoricGameIndex(4);
  EXPECT_EQ(GameMode_SetHistoricGameIndex(15), 0);
  EXPECT_EQ(GameMode_SetUpHistoricMatchup(15), 0);
  EXPECT_EQ(GameMode_SetUpHistoricMatchup(-1), 0);
  EXPECT_EQ(GameMode_GetHistoricGameIndex(), 4);
  EXPECT_FALSE(GameMode_IsHistoricStarted());
  EXPECT_EQ(GameMode_GetMatchupYear(15), 0);
  EXPECT_EQ(GameMode_GetHistoricMatchup(15), nullptr);
  EXPECT_EQ(GameMode_GetHistoricTextureFile(15), nullptr);
  EXPECT_FALSE(GameMode_IsChallengeDone(&world.profile, 15));
}

TEST_F(Historic, SetUpWithoutTheTeamsStartsButLoadsNothing) {
  EXPECT_EQ(GameMode_SetUpHistoricMatchup(6), 1);
  EXPECT_EQ(GameMode_GetHistoricGameIndex(), 6);
  EXPECT_TRUE(GameMode_IsHistoricStarted());
  EXPECT_TRUE(world.textures.empty()) << "no roster: neither team is found";
  EXPECT_TRUE(world.usage.empty());
}

TEST_F(Historic, OnlyAWinOfTheFeaturedSideMarksTheChallenge) {
  // Without a roster the featured player is not found: his side is home.
  GameMode_SetHistoricGameIndex(3);
  const struct {
    int32_t home, away;
    uint32_t bits;
  } cases[] = {{80, 90, 0}, {85, 85, 0}, {91, 90, 1u << 3}};
  for (const auto& c : cases) {
    world.profile = {};
    world.scores[0] = c.home;
    world.scores[1] = c.away;
    GameMode_SetUpHistoricMatchup(3);
    GameMode_CheckHistoricGameResult(nullptr, nullptr);
    EXPECT_EQ(world.profile.bits, c.bits) << c.home << "-" << c.away;
    EXPECT_EQ(world.profile.songs, c.bits ? 1 : 0);
    EXPECT_FALSE(GameMode_IsHistoricStarted());
  }
  EXPECT_EQ(world.feats, 0);
  world.profile.bits = 0x7FFF & ~(1u << 3);
  GameMode_CheckHistoricGameResult(nullptr, nullptr);
  EXPECT_EQ(world.feats, 1) << "the fifteenth done challenge posts the feat";
  // No profile: nothing at all, the game stays started.
  world.has_profile = false;
  GameMode_SetUpHistoricMatchup(3);
  GameMode_CheckHistoricGameResult(nullptr, nullptr);
  EXPECT_TRUE(GameMode_IsHistoricStarted());
}

TEST_F(Historic, TheFeaturedPlayersTeamDecidesWhichSideMustWin) {
  // Matchup 3: home 575, away 576, featured 766, put on the away team.
  LoadDefault();
  PLAYERDATA* featured = nullptr;
  for (int32_t i = 0; i < RosterData_GetPlayerCount() && !featured; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (p->team.get() && p->team.get() != RosterData_GetTeam(0)) featured = p;
  }
  ASSERT_NE(featured, nullptr);
  featured->unique_id = 766;
  featured->team.get()->team_id = 576;
  RosterData_GetTeam(0)->team_id = 575;
  ASSERT_EQ(GameMode_SetUpHistoricMatchup(3), 1);
  EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_GetTeam(0));
  EXPECT_EQ(GameMode_GetAwayTeam(), featured->team.get());
  EXPECT_EQ(world.textures, std::vector<int32_t>{3});
  EXPECT_EQ(world.usage, std::vector<int32_t>{HISTORIC_USAGE_KIND});

  world.scores[0] = 100;
  world.scores[1] = 90;
  GameMode_CheckHistoricGameResult(nullptr, nullptr);
  EXPECT_EQ(world.profile.bits, 0u) << "the home side won: not the featured player's";
  world.scores[0] = 89;
  GameMode_CheckHistoricGameResult(nullptr, nullptr);
  EXPECT_EQ(world.profile.bits, 1u << 3);
}

TEST_F(Historic, AllDoneNeedsBit14) {
  world.profile.bits = 0x3FFF;
  EXPECT_FALSE(GameMode_AreAllChallengesDone(&world.profile));
  world.profile.bits = 0x7FFF;
  EXPECT_TRUE(GameMode_AreAllChallengesDone(&world.profile));
  EXPECT_FALSE(GameMode_AreAllChallengesDone(nullptr));
  EXPECT_FALSE(GameMode_IsChallengeDone(nullptr, 0));
}

TEST_F(Historic, DoneChallengesGrantTheirTwoUnlocksOnce) {
  world.profile.bits = (1u << 4) | (1u << 9);  // (40, 38) and (54, 56)
  EXPECT_EQ(GameMode_GrantDoneChallengeRewards(&world.profile), 1);
  for (int32_t flag : {40, 38, 54, 56}) EXPECT_TRUE(GameMode_GetUnlockFlag(flag)) << flag;
  EXPECT_FALSE(GameMode_GetUnlockFlag(39));
  EXPECT_TRUE(GameMode_AreChallengeRewardsUnlocked(4));
  EXPECT_FALSE(GameMode_AreChallengeRewardsUnlocked(2)) << "38 alone is not both of matchup 2";
  EXPECT_EQ(GameMode_GrantDoneChallengeRewards(&world.profile), 0) << "all granted already";
  EXPECT_EQ(GameMode_GrantDoneChallengeRewards(nullptr), 0);
}

TEST_F(Historic, StoryTablesComeFromTheWrittenFile) {
  EXPECT_EQ(GameMode_GetStoryFirstName(0), 0u);
  EXPECT_EQ(std::u16string(GameMode_GetHistoricTextureFile(0)), u"");
  std::vector<uint8_t> file = HistoricStoryWriter_BuildDefault();
  ASSERT_EQ(file.size(), HISTORIC_STORY_FILE_BYTES);
  ASSERT_EQ(GameMode_LoadHistoricStories(file.data(), static_cast<uint32_t>(file.size())), 1);
  HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT];
  HistoricStoryWriter_FillDefaults(rows);
  EXPECT_EQ(GameMode_GetStoryEventText(7), rows[7].story.event_text);
  EXPECT_EQ(GameMode_GetStoryNumber(7), rows[7].story.number);
  EXPECT_EQ(GameMode_GetHistoricHalftimeImage(7), rows[7].halftime_image);
  EXPECT_EQ(std::u16string(GameMode_GetHistoricTextureFile(7)), u"greatest_players_featured_player_07_textures.iff");
  EXPECT_EQ(std::u16string(GameMode_GetHistoricMovieFile(7)), u"greatest_players_featured_player_07_movie.mov");

  // Damaged files are refused whole; the stories read before stay.
  std::vector<uint8_t> bad_stem = file;
  bad_stem[8 + 3 * sizeof(HISTORIC_STORY_ROW) + 40] = '/';
  std::vector<uint8_t> bad_number = file;
  bad_number[8 + 5 * sizeof(HISTORIC_STORY_ROW) + 8] = 45;
  std::vector<uint8_t> unterminated = file;
  for (uint32_t k = 0; k < HISTORIC_STORY_STEM_BYTES; ++k) unterminated[8 + 40 + k] = 'a';
  std::vector<uint8_t> bad_magic = file;
  bad_magic[0] ^= 1;
  for (const std::vector<uint8_t>* f : {&bad_stem, &bad_number, &unterminated, &bad_magic})
    EXPECT_EQ(GameMode_LoadHistoricStories(f->data(), static_cast<uint32_t>(f->size())), 0);
  EXPECT_EQ(GameMode_LoadHistoricStories(file.data(), static_cast<uint32_t>(file.size()) - 1), 0);
  EXPECT_EQ(GameMode_LoadHistoricStories(nullptr, 0), 0);
  EXPECT_EQ(GameMode_GetStoryEventText(7), rows[7].story.event_text);
}

}  // namespace historic_matchups_test
