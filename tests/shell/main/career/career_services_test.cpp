#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/career/career_record_ops.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_topics.h"
#include "modes/career/career_scenes.h"
#include "script/bind/career_hints.h"
#include "shell/main/career/career_services.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "stats/value/stat_by_scope.h"
#include "stats/ranking/leader_tables.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/signature_writer.h"

namespace career_services_test {

// The sections held above the league travel in the block at their offsets.
TEST(CareerServices, InstalledSectionsSaveAndLoadThroughTheBlock) {
  Main_InstallCareerServices();
  std::vector<uint8_t> tables(CAREER_SCENE_TABLES_SIZE, 0), room(CAREER_DRAFT_ROOM_SIZE, 0),
      values(sizeof(SCRIPT_HINT_STATE), 0);
  tables[20003] = 0x31;
  room[5] = 0x32;
  values[203] = 0x33;
  Career_ReadSceneTables(tables.data());
  Career_ReadDraftRoomScene(room.data());
  ScriptBind_LoadHintState(values.data());
  GameMode_SetAccomplishmentCounter(3, 0x34);
  GameMode_ResetCareerTopicState();
  GameMode_GetCareerTopicState()->win_streak = 0x35;
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_SCENES] + 20003], 0x31);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_DRAFT_ROOM] + 5], 0x32);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_SCRIPT] + 203], 0x33);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_ACCOMPLISHMENTS] +
                  offsetof(ACCOMPLISHMENT_STATE, counters) + 12],
            0x34);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_TOPICS] + offsetof(CAREER_TOPIC_STATE, win_streak)], 0x35);

  Career_ClearSceneTables();
  Career_ResetDraftRoomScene();
  ScriptBind_ClearHintChannels();
  // The career start's reset is the accomplishments' own.
  GameMode_GetCareerStateServices().reset_accomplishments();
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(3), 0);
  GameMode_ResetCareerTopicState();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(3), 0x34);
  EXPECT_EQ(GameMode_GetCareerTopicState()->win_streak, 0x35);
  std::vector<uint8_t> again(block.size());
  GameMode_WriteCareerSave(again.data());
  EXPECT_EQ(again, block);

  GameMode_SetCareerStateServices(nullptr);
  GameMode_SetAccomplishmentServices(nullptr);
  GameMode_SetTopicServices(nullptr);
  GameMode_SetCareerPostGameServices(nullptr);
  GameMode_ResetAccomplishments();
  GameMode_ResetCareerTopicState();
  for (int32_t s = 1; s < CAREER_SECTION_COUNT; ++s) GameMode_SetCareerSaveSection(s, nullptr);
  Career_ClearSceneTables();
  Career_ResetDraftRoomScene();
  ScriptBind_ClearHintChannels();
}

// A career action taken in a drill counts only while the game type's drill
// runs.
TEST(CareerServices, ADrillActionCountsWhileTheGameTypesDrillRuns) {
  Main_InstallCareerServices();
  const int32_t before = GameMode_GetActionCount();
  EXPECT_EQ(GameMode_TakeActionInDrill(nullptr), 0);
  GameType_SetDrillRunning(1);
  EXPECT_EQ(GameMode_TakeActionInDrill(nullptr), 1);
  GameType_SetDrillRunning(0);
  EXPECT_EQ(GameMode_GetActionCount(), before + 1);
  GameMode_SetActionCount(before);
  GameMode_SetActionsLeft(GameMode_GetActionsLeft() + 1);
  GameMode_SetCareerRecordServices(nullptr);
}

// The store's catalogs are the signature slots' name lists: one item per
// display name, in order.
TEST(CareerServices, SignatureCatalogsAreTheSlotsNameLists) {
  using namespace package_test;
  Main_InstallCareerServices();
  const CAREER_ITEM none{17, 5, 0};
  EXPECT_EQ(GameMode_FindSignatureItem(&none), 0) << "no slots built: an empty catalog";

  PACKAGE_FILES files;
  TEST_HEAP heap;
  test_support::ResetResourceRegistry();
  Anim_RegisterSignatureHandler();
  std::vector<SIGNATURE_WRITER_ENTRY> entries(4);
  const uint32_t ids[4] = {3, 5, 5, 9}, names[4] = {30, 50, 50, 90};
  const int32_t orders[4] = {0, 1, 2, 3}, costs[4] = {100, 250, 999, 40};
  for (int i = 0; i < 4; ++i) {
    entries[i].id = ids[i];
    entries[i].name_hash = names[i];
    entries[i].kind = i < 3 ? 17 : 18;
    entries[i].order = orders[i];
    entries[i].unlock_value = costs[i];
    SignatureWriter_SetWord(&entries[i], Anim_GetSignaturePayloadSize(entries[i].kind) - 4, 0);
  }
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  ASSERT_TRUE(SignatureWriter_Build(entries, &b.data));
  d.blocks = {b};
  d.items.push_back(Item("SIGS"_kzhash, SIGNATURE_RESOURCE_TYPE, {0}));
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("sigs.iff", file);
  std::vector<uint8_t> work(64 * 1024);
  KZSTATICCONTEXT context;
  ASSERT_EQ(Util_LoadContext(&context, SIGNATURE_CONTEXT_HASH, Path("sigs.iff").c_str(), 0, &heap.list, nullptr,
                             work.data(), static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
            1);
  Anim_BuildSignaturePackages(&heap.heap);
  EXPECT_EQ(GameMode_FindSignatureItem(&none), 1) << "the second name of catalog 17";
  const CAREER_ITEM kind16{16, 5, 0}, last{18, 9, 0}, missing{17, 4, 0};
  EXPECT_EQ(GameMode_FindSignatureItem(&kind16), 1) << "kind 16 items are in catalog 17";
  EXPECT_EQ(GameMode_FindSignatureItem(&last), 0);
  EXPECT_EQ(GameMode_FindSignatureItem(&missing), 0);

  Anim_ReleaseSignaturePackages();
  context.Unload();
  Anim_GetSignatureHandler().Unlink();
  GameMode_SetCareerDataServices(nullptr);
}

}  // namespace career_services_test

namespace career_services_test {
namespace {

class CareerRankings : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    Main_InstallCareerServices();
    Stats_ResetLeaderTables();
  }
  void TearDown() override { Stats_ResetLeaderTables(); }
  static void Points(PLAYERDATA* player, int32_t points) {
    RosterData_SetPlayerSeasonStat(player, player->team.get(), STAT_SEASON_FIELD_TABLE[55].player, points);
  }
};

}  // namespace

// The career's rank checks finish the season ranking on demand and read the
// player's league place in it; a player who has not scored is unranked.
TEST_F(CareerRankings, RankChecksReadTheLeaguePlaceOfTheSeasonRanking) {
  constexpr int32_t kPoints = 33;
  PLAYERDATA* first = RosterData_GetTeam(2)->players[0].get();
  PLAYERDATA* second = RosterData_GetTeam(1)->players[0].get();
  PLAYERDATA* none = RosterData_GetTeam(4)->players[0].get();
  // Team 3 has played the most games; the two scorers' teams have points.
  RosterData_SetTeamSeasonStat(RosterData_GetTeam(3), 0, 10, 0, 0);
  RosterData_SetTeamSeasonStat(RosterData_GetTeam(3), 1, 5, 0, 0);
  Points(first, 120);
  Points(second, 110);
  for (int32_t t : {1, 2})
    RosterData_SetTeamSeasonStat(RosterData_GetTeam(t), STAT_SEASON_FIELD_TABLE[55].team, 1000 + t, 0, 0);
  for (const auto& [finish, rank] : {std::pair{GameMode_GetTopicServices().finish_ranking,
                                               GameMode_GetTopicServices().get_stat_rank},
                                     std::pair{GameMode_GetAccomplishmentServices().finish_ranking,
                                               GameMode_GetAccomplishmentServices().get_stat_rank}}) {
    ASSERT_TRUE(finish && rank);
    finish(kPoints);
    EXPECT_EQ(rank(kPoints, first), 1);
    EXPECT_EQ(rank(kPoints, second), 2);
    EXPECT_EQ(rank(kPoints, none), 0);
  }
}

}  // namespace career_services_test
