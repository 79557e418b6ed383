// Career data: clearing and a new career's set-up, money and item unlocks,
// the draft position, tips once per career, the save record with its
// checks, the stage walk, settings kept and restored, the team snapshot,
// the career win count and the profile upload's last games.
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_topics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace career_data_test {

using roster_fixture::ROSTER_TEST;

uint32_t Key(const char* text) { return Util_HashString(text, KZHASH_NO_LIMIT); }

// What the services saw.
struct WORLD {
  std::vector<uint32_t> boxes;
  std::vector<std::pair<uint32_t, int64_t>> fields;
  int32_t draft_room_resets = 0;
  int32_t advances = 0;
  int32_t activity = -1;
  int32_t available_feature = -1;
  // Catalog 0: {id, cost} per position.
  std::vector<std::pair<int32_t, int32_t>> catalog0;
  int32_t scores[2] = {0, 0};
  const PLAYERDATA* match_player = nullptr;
};
WORLD g_world;

CAREER_DATA_SERVICES Services() {
  CAREER_DATA_SERVICES s{};
  s.get_catalog_count = [](int32_t c) { return c == 0 ? static_cast<int32_t>(g_world.catalog0.size()) : 0; };
  s.get_catalog_item_id = [](int32_t, int32_t p) { return g_world.catalog0[p].first; };
  s.get_catalog_item_cost = [](int32_t, int32_t p) { return g_world.catalog0[p].second; };
  s.get_feature_availability = [](int32_t i) { return i == g_world.available_feature ? 0 : 1; };
  s.reset_draft_room_scene = [] { ++g_world.draft_room_resets; };
  s.advance_stage = [](void*) {
    ++g_world.advances;
    GameMode_SetCareerStage(GameMode_GetCareerStage() + 1);
  };
  s.show_message_box = [](void*, uint32_t hash) { g_world.boxes.push_back(hash); };
  s.set_activity_kind = [](int32_t kind) { g_world.activity = kind; };
  s.get_match_score = [](int32_t side) { return g_world.scores[side]; };
  s.profile.write_integer = [](void*, uint32_t name, int64_t v) { g_world.fields.emplace_back(name, v); };
  return s;
}

class CareerData : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    g_world = WORLD{};
    GameMode_SetLeagueMode(0);
    GameMode_SetNetworkGame(0);
    GameMode_SetCareerStateServices(nullptr);
    const CAREER_DATA_SERVICES s = Services();
    GameMode_SetCareerDataServices(&s);
    GameMode_ResetCareerState();
  }
  void TearDown() override {
    GameMode_SetCareerDataServices(nullptr);
    GameMode_SetCareerStateServices(nullptr);
    GameMode_ResetCareerState();
    ROSTER_TEST::TearDown();
  }
  static std::vector<uint8_t> Record() {
    std::vector<uint8_t> bytes(CAREER_DATA_SIZE);
    GameMode_WriteCareerDataRecord(bytes.data());
    return bytes;
  }
  // The career player: team 0's first player.
  static PLAYERDATA* MakeCareerPlayer() {
    PLAYERDATA* player = RosterData_GetTeam(0)->players[0].get();
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(player));
    EXPECT_EQ(GameMode_GetCareerPlayer(), player);
    return player;
  }
};

TEST_F(CareerData, ClearingSetsItsFewValues) {
  std::memset(GameMode_GetCareerData(), 0x5a, sizeof(CAREER_DATA));
  g_world.draft_room_resets = 0;
  GameMode_ClearCareerData();
  EXPECT_EQ(GameMode_GetSelectionWord(), 7);
  EXPECT_EQ(GameMode_GetGoalRecordA()->Direction, 1);
  EXPECT_EQ(GameMode_GetGoalRecordB()->Direction, 1);
  EXPECT_EQ(GameMode_GetCareerMoney(), 0);
  EXPECT_EQ(g_world.draft_room_resets, 1);
  for (int32_t id : {0, 1, 1013, 0xffff}) {
    int32_t level = 99;
    EXPECT_EQ(GameMode_LookupSnapshotLevel(id, &level), 0) << id;
    EXPECT_EQ(level, 0);
  }
}

TEST_F(CareerData, NewCareerSetUp) {
  g_world.available_feature = 2;
  g_world.catalog0 = {{10, 0}, {20, 300}};
  GameMode_SetQuarterMinutes(3);
  GameMode_SetLocalOptionA(0);
  GameMode_GetCareerData()->CareerMoney = 77;
  PLAYERDATA* player = MakeCareerPlayer();
  player->word320 &= 0x003fffffu;
  player->word324 &= 0xffff0000u;
  player->styles[0] &= ~0xcu;
  const uint32_t high320 = player->word320, high324 = player->word324;
  GameMode_GetCareerTopicState()->highest_points = 44;
  GameMode_InitCareerData(nullptr);
  // The topic state starts again from its template.
  EXPECT_EQ(GameMode_GetCareerTopicState()->highest_points, 0);
  EXPECT_EQ(GameMode_GetCareerTopicState()->scene_value, 50);
  // The career player's fourteen 2-bit fields read 1, nothing else changed.
  EXPECT_EQ(player->word320, high320 | 0x55400000u);
  EXPECT_EQ(player->word324, high324 | 0x5555u);
  EXPECT_EQ((player->styles[0] >> 2) & 3u, 1u);
  const CAREER_DATA* d = GameMode_GetCareerData();
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 5);
  EXPECT_EQ(GameMode_GetLocalOptionA(), 1);
  EXPECT_EQ(d->CareerRating, 50);
  EXPECT_EQ(d->DraftPosition, 25);
  EXPECT_EQ(d->CareerMoney, 0);
  EXPECT_EQ(d->PointPriceBase, 1000.0f);
  EXPECT_EQ(d->CareerFlags[CAREER_FLAG_PUBLISHED_RATING], 50);
  EXPECT_EQ(d->CareerFlags[CAREER_FLAG_CREATE_PLAYER], 1);
  for (int32_t i = CAREER_FLAG_DRAFT_TEAMS; i < CAREER_FLAG_COUNT; ++i) EXPECT_EQ(d->CareerFlags[i], -1) << i;
  // Only the available feature is owned; the second table is not there.
  for (int32_t i = 0; i < CAREER_FEATURES_FIRST + CAREER_FEATURES_SECOND; ++i)
    EXPECT_EQ(d->CareerFlags[i], i == 2 ? 1 : 0) << i;
  for (int32_t team : d->GameTeamHistory) EXPECT_EQ(team, -1);
  EXPECT_EQ(d->CatalogUnlocked0[0], 1);  // the free item's flag
  EXPECT_EQ(d->CatalogUnlocked0[1], 0);
  EXPECT_EQ(g_world.activity, 3);
}

TEST_F(CareerData, ItemsUnlockOnlyAtACost) {
  g_world.catalog0 = {{10, 0}, {20, 300}};
  const CAREER_ITEM free_item{0, 10, 0};
  const CAREER_ITEM paid{0, 20, 300};
  GameMode_AddCareerMoney(100);
  // A free item never reads unlocked, even with its flag set.
  GameMode_GetCareerData()->CatalogUnlocked0[0] = 1;
  EXPECT_EQ(GameMode_IsItemUnlocked(&free_item), 0);
  GameMode_UnlockItem(&free_item);
  EXPECT_EQ(GameMode_GetCareerMoney(), 100);

  EXPECT_EQ(GameMode_FindSignatureItem(&paid), 1);
  EXPECT_EQ(GameMode_IsItemUnlocked(&paid), 0);
  GameMode_UnlockItem(&paid);
  EXPECT_EQ(GameMode_IsItemUnlocked(&paid), 1);
  EXPECT_EQ(GameMode_GetCareerMoney(), -200);
  EXPECT_EQ(GameMode_GetCareerMoneyTotal(), 100);

  // Kind 16 looks in catalog 17, which is empty here.
  const CAREER_ITEM shoe{16, 20, 300};
  EXPECT_EQ(GameMode_FindSignatureItem(&shoe), 0);
  GameMode_UnlockItem(&shoe);
  EXPECT_EQ(GameMode_GetCareerData()->CatalogUnlocked17[0], 1);
  // A kind without a catalog has nothing to unlock and costs nothing.
  const CAREER_ITEM other{5, 20, 300};
  GameMode_UnlockItem(&other);
  EXPECT_EQ(GameMode_GetCareerMoney(), -500);
  EXPECT_EQ(GameMode_IsItemUnlocked(&other), 0);
}

TEST_F(CareerData, DraftPositionStaysWithinFiveAndTwentyFive) {
  const int32_t cases[][2] = {{3, 5}, {30, 25}, {12, 12}, {5, 5}, {24, 24}, {25, 25}, {-4, 5}};
  for (const auto& c : cases) {
    GameMode_SetDraftPosition(c[0]);
    EXPECT_EQ(GameMode_GetDraftPosition(), c[1]) << c[0];
  }
}

TEST_F(CareerData, EachTipOnceAndMarksSurviveSaveAndLoad) {
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 1), 1);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 1), 0);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 0), 1);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 9), 1);  // not one of the seven: no mark
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 9), 1);
  const std::vector<uint32_t> shown = {0x7aa447e0u, 0xe3dfb858u, 0xe3dfb858u, 0xe3dfb858u};
  EXPECT_EQ(g_world.boxes, shown);

  const std::vector<uint8_t> saved = Record();
  GameMode_ClearCareerData();
  ASSERT_EQ(GameMode_ReadCareerDataRecord(saved.data()), 1);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 1), 0);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 0), 0);

  // Following the pre-built player, tip 3 is not shown but still spent;
  // tip 2 shows anyway.
  GameMode_SetPrebuiltFlag(1);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 3), 0);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 2), 1);
  GameMode_SetPrebuiltFlag(0);
  EXPECT_EQ(GameMode_ShowCareerTip(nullptr, 3), 0);
  EXPECT_EQ(g_world.boxes.back(), 0xc180d491u);
  EXPECT_EQ(GameMode_GetTipsShown(), 0x0fu);
}

TEST_F(CareerData, RecordRoundTripsAndRefusesBadCounts) {
  CAREER_DATA* d = GameMode_GetCareerData();
  for (size_t i = 0; i < sizeof(CAREER_DATA); ++i) reinterpret_cast<uint8_t*>(d)[i] = static_cast<uint8_t>(i * 7);
  d->RecordedGames = 20;
  d->GoalHistoryCount = 0;
  d->TargetStage = 5;
  d->CreateSession = 0;
  d->SelectionWord = 13;
  d->GoalRecordA = {21, 1.5f, 0.25f, 2, 1};
  d->GoalRecordB = {0, 4.0f, 9.0f, 0, 0};
  d->ExpectedMinutes = 127;
  const std::vector<uint8_t> saved = Record();
  GameMode_ClearCareerData();
  ASSERT_EQ(GameMode_ReadCareerDataRecord(saved.data()), 1);
  EXPECT_EQ(Record(), saved);

  // The session handle belongs to the run that wrote it.
  d->CreateSession = 1234;
  std::vector<uint8_t> with_session = Record();
  ASSERT_EQ(GameMode_ReadCareerDataRecord(with_session.data()), 1);
  EXPECT_EQ(GameMode_GetCreateSession(), 0);

  struct BAD {
    size_t offset;
    int32_t value;
  };
  const BAD bad[] = {{offsetof(CAREER_DATA, RecordedGames), 21},
                     {offsetof(CAREER_DATA, RecordedGames), -1},
                     {offsetof(CAREER_DATA, GoalHistoryCount), 21},
                     {offsetof(CAREER_DATA, TargetStage), 6},
                     {offsetof(CAREER_DATA, TargetStage), -1},
                     {offsetof(CAREER_DATA, SelectionWord), 6},
                     {offsetof(CAREER_DATA, SelectionWord), 14},
                     {offsetof(CAREER_DATA, GoalRecordA) + offsetof(CAREER_GOAL_RECORD, Kind), 22},
                     {offsetof(CAREER_DATA, GoalRecordB) + offsetof(CAREER_GOAL_RECORD, Kind), -1},
                     {offsetof(CAREER_DATA, GoalRecordA) + offsetof(CAREER_GOAL_RECORD, Status), 3},
                     {offsetof(CAREER_DATA, GoalRecordB) + offsetof(CAREER_GOAL_RECORD, Direction), 2},
                     {offsetof(CAREER_DATA, GoalRecordB) + offsetof(CAREER_GOAL_RECORD, Target), 0x7fc00000},
                     {offsetof(CAREER_DATA, GoalRecordA) + offsetof(CAREER_GOAL_RECORD, Value), 0x7f800000},
                     {offsetof(CAREER_DATA, ExpectedMinutes), 128}};
  for (const BAD& b : bad) {
    std::vector<uint8_t> broken = saved;
    std::memcpy(broken.data() + b.offset, &b.value, 4);
    GameMode_SetCareerMoney(4321);
    const std::vector<uint8_t> before = Record();
    EXPECT_EQ(GameMode_ValidateCareerDataRecord(broken.data()), 0) << b.offset;
    EXPECT_EQ(GameMode_ReadCareerDataRecord(broken.data()), 0) << b.offset;
    EXPECT_EQ(Record(), before) << b.offset;
  }
}

TEST_F(CareerData, StageRisesToTargetAndStopsAtFive) {
  GameMode_SetCareerStage(0);
  GameMode_SetTargetStage(3);
  GameMode_RaiseStageToTarget(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 3);
  EXPECT_EQ(g_world.advances, 3);
  GameMode_SetTargetStage(9);
  GameMode_RaiseStageToTarget(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 5);
  EXPECT_EQ(g_world.advances, 5);
}

TEST_F(CareerData, MatchSettingsSavedAndRestoredOnce) {
  GameMode_SetQuarterMinutes(7);
  GameMode_SetDifficulty(3);
  GameMode_SetLocalOptionA(0);
  GameMode_SaveMatchSettings();
  EXPECT_EQ(GameMode_GetCareerData()->SavedMatchSettings.Saved, 1);
  GameMode_SetQuarterMinutes(2);
  GameMode_SetDifficulty(1);
  GameMode_SetLocalOptionA(1);
  GameMode_RestoreMatchSettings();
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 7);
  EXPECT_EQ(GameMode_GetDifficulty(), 3);
  EXPECT_EQ(GameMode_GetLocalOptionA(), 0);
  EXPECT_EQ(GameMode_GetCareerData()->SavedMatchSettings.Saved, 0);
  GameMode_SetQuarterMinutes(2);
  GameMode_RestoreMatchSettings();
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 2);
}

TEST_F(CareerData, InterestDropsByFiftyNotBelowZero) {
  CONTRACT_OFFER offer{};
  offer.slot = 4;
  GameMode_SetTeamInterest(4, 70);
  GameMode_LowerTeamInterest(&offer);
  EXPECT_EQ(GameMode_GetTeamInterest(4), 20);
  GameMode_LowerTeamInterest(&offer);
  EXPECT_EQ(GameMode_GetTeamInterest(4), 0);
  offer.slot = 255;  // no team
  GameMode_LowerTeamInterest(&offer);
}

TEST_F(CareerData, SnapshotOfTheCareerPlayersTeam) {
  const PLAYERDATA* player = MakeCareerPlayer();
  const TEAMDATA* team = player->team.get();
  ASSERT_GE(team->player_count, 2);
  const PLAYERDATA* mate = team->players[1].get();
  GameMode_CaptureTeamSnapshot();
  int32_t level = -1;
  ASSERT_EQ(GameMode_LookupSnapshotLevel(mate->unique_id, &level), 1);
  EXPECT_EQ(level, RosterRecord_ReadField(mate, {52, 17, 7, 0}));
  const CAREER_SNAPSHOT_PAIR* pairs = GameMode_GetCareerData()->TeamSnapshot;
  for (int32_t k = team->player_count; k < CAREER_SNAPSHOT_PAIRS; ++k) EXPECT_EQ(pairs[k].PlayerId, -1) << k;
  GameMode_ResetTeamSnapshot();
  EXPECT_EQ(GameMode_LookupSnapshotLevel(mate->unique_id, &level), 0);
}

TEST_F(CareerData, WinsCountBySideAndScore) {
  PLAYERDATA* player = MakeCareerPlayer();
  GAMEMODE_CAREER_STATE_SERVICES state{};
  state.find_match_player_by_id = [](const PLAYERDATA*) { return const_cast<PLAYERDATA*>(g_world.match_player); };
  GameMode_SetCareerStateServices(&state);
  PLAYERDATA copy = *player;
  g_world.match_player = &copy;
  struct CASE {
    int32_t side, one, two, wins;
  };
  const CASE cases[] = {{0, 100, 90, 1}, {0, 90, 100, 0}, {1, 90, 100, 1},
                        {1, 100, 90, 0}, {2, 80, 81, 1},  {2, 80, 80, 0}};
  for (const CASE& c : cases) {
    GameMode_SetGamesWon(0);
    RosterRecord_StoreField(&copy, {116, 10, 2, 0}, c.side);
    g_world.scores[0] = c.one;
    g_world.scores[1] = c.two;
    GameMode_CountCareerWin(nullptr);
    EXPECT_EQ(GameMode_GetGamesWon(), c.wins) << c.side << " " << c.one << "-" << c.two;
  }
  g_world.match_player = nullptr;  // no in-match record: no win
  GameMode_SetGamesWon(0);
  GameMode_CountCareerWin(nullptr);
  EXPECT_EQ(GameMode_GetGamesWon(), 0);
}

// Five games of the career player's team and others: the first scheduled
// game never counts, nor an unplayed game, nor one of two other teams.
TEST_F(CareerData, ProfileWritesThePlayedTeamGamesNewestFirst) {
  PLAYERDATA* player = MakeCareerPlayer();
  TEAMDATA* own = player->team.get();
  TEAMDATA* other = RosterData_GetTeam(1);
  TEAMDATA* third = RosterData_GetTeam(2);
  SCHEDULE* s = roster_fixture::InstallFreshSchedule({8, 4, 4, 0, 0});
  ASSERT_NE(s, nullptr);
  struct GAME {
    TEAMDATA* home;
    TEAMDATA* away;
    int32_t played;
    int32_t points;
  };
  const GAME games[] = {{own, other, 1, 40},  {other, own, 1, 12}, {own, third, 0, 0},
                        {other, third, 1, 0}, {own, other, 1, 22}, {third, own, 1, 34}};
  std::vector<uint32_t> dates;
  for (int32_t i = 0; i < 6; ++i) {
    SCHEDULE_GAME* g = RosterData_InsertGame(s, RosterData_MakeDate(2011, 11, 1 + i, 19, 0));
    ASSERT_NE(g, nullptr);
    dates.push_back(RosterData_GetGameDate(g));
    RosterData_SetGameTeam0(g, games[i].home);
    RosterData_SetGameTeam1(g, games[i].away);
    RosterData_SetGamePeriodScore(g, 0, 0, 30 + i);
    RosterData_SetGamePeriodScore(g, 1, 0, 20 + i);
    if (!games[i].played) continue;
    RosterData_SetGameStatus(g, 2);
    ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &s->lines, 1, 1), 1);
    const int32_t side = games[i].home == own ? 0 : 1;
    BOX_LINE* line = RosterData_GetGameLine(&g->lines, &s->lines, side, 0);
    RosterData_SetBoxLinePlayer(line, games[i].home == own || games[i].away == own ? player : nullptr);
    RosterData_SetBoxLineStat(line, 3, static_cast<float>(games[i].points / 2));
  }
  GameMode_WriteCareerProfile(nullptr);
  RosterData_FreeSchedule(s);

  auto value_of = [](uint32_t name) -> std::vector<int64_t> {
    std::vector<int64_t> out;
    for (const auto& f : g_world.fields)
      if (f.first == name) out.push_back(f.second);
    return out;
  };
  const size_t newest[3] = {5, 4, 1};
  for (int32_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(value_of(Key(("CAREERPLAYER_LAST5_BOXSCOREDATE_" + n).c_str())), std::vector<int64_t>{dates[newest[i]]})
        << i;
    EXPECT_EQ(value_of(Key(("CAREERPLAYER_LAST5_BOXSCOREPOINTS_" + n).c_str())),
              std::vector<int64_t>{games[newest[i]].points})
        << i;
    EXPECT_EQ(value_of(Key(("CAREERPLAYER_LAST5_BOXSCOREHOMETEAMFINALSCORE_" + n).c_str())),
              std::vector<int64_t>{30 + static_cast<int64_t>(newest[i])})
        << i;
  }
  EXPECT_TRUE(value_of(Key("CAREERPLAYER_LAST5_BOXSCOREDATE_3")).empty());
  EXPECT_EQ(value_of(Key("CAREERPLAYER_LAST5_BOXSCORECOUNT")), std::vector<int64_t>{3});
}

}  // namespace career_data_test
