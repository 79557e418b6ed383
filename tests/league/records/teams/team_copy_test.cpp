#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "tests/league/copy_roster_fixture.h"
#include "league/records/teams/team_copy.h"
#include "league/roster/extracts.h"
#include "league/roster/index_map.h"

namespace team_copy_test {

using copy_roster_fixture::COPY_ROSTER;

class TeamCopy : public COPY_ROSTER {
 protected:
  void SetUp() override {
    COPY_ROSTER::SetUp();
    RosterData_InitIndexMap(&map_);
  }
  void TearDown() override {
    RosterData_FreeIndexMap(&map_);
    COPY_ROSTER::TearDown();
  }
  static TEAMDATA* Team(int32_t i) { return Row<TEAMDATA>(ROSTER_TABLE_TEAMS, i); }
  static PLAYERDATA* ExtractPlayer(int32_t i) { return Row<PLAYERDATA>(Extract(), ROSTER_TABLE_PLAYERS, i); }
  static TEAMDATA* ExtractTeam() { return Row<TEAMDATA>(Extract(), ROSTER_TABLE_TEAMS, 0); }
  // The copies translate through the map outside a build too.
  static void UseMap() {
    static const ROSTERDATA_COPY_SERVICES services = {RosterData_MapTranslate, RosterData_MapIndexOf};
    RosterData_SetCopyServices(&services);
  }
  static uint32_t Word(const void* record, uint32_t offset) {
    uint32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(record) + offset, 4);
    return w;
  }
  ROSTER_INDEX_MAP map_;
};

TEST_F(TeamCopy, FieldsAsTheyStandAndReferencesIntoTheNewBlob) {
  TEAMDATA* source = Team(0);
  auto* bytes = reinterpret_cast<uint8_t*>(source);
  uint32_t seed = 3;
  auto scramble = [&](uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) bytes[i] = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  };
  for (auto [from, to] : {std::pair{96u, 112u}, {116u, 144u}, {156u, 164u}, {200u, 208u}, {356u, 372u}, {376u, 380u},
                          {480u, 484u}, {488u, 760u}})
    scramble(from, to);
  source->word756 &= ~(1u << 22);
  source->word760 = 0xFFFFFFFFu;
  RosterData_MapAddTeam(&map_, source);
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map_, nullptr), 1);
  const TEAMDATA* copy = ExtractTeam();

  for (uint32_t offset : {96u, 100u, 104u, 108u, 116u, 120u, 124u, 128u, 132u, 136u, 140u, 156u, 160u, 200u, 204u,
                          356u, 360u, 364u, 368u, 376u, 480u, 488u}) EXPECT_EQ(Word(copy, offset), Word(source, offset)) << offset;
  for (uint32_t offset = 492; offset < 756; offset += 4) EXPECT_EQ(Word(copy, offset), Word(source, offset)) << offset;
  EXPECT_EQ(copy->word756, source->word756 | (1u << 22)) << "copied, then marked";
  EXPECT_EQ(copy->word760, 1u) << "bit 0 only: the other bits stay the destination's";

  // Players, starter and depth chart position for position (list order 1, 0, 2).
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(copy->players[i].get(), ExtractPlayer(i));
  EXPECT_EQ(copy->players[3].get(), nullptr);
  EXPECT_EQ(copy->starters[0].get(), ExtractPlayer(1));
  EXPECT_EQ(copy->depth_chart[0].get(), ExtractPlayer(2));
  EXPECT_EQ(std::u16string(copy->abbreviation.get()), u"TM");
}

TEST_F(TeamCopy, UnselectedRecordsBecomeNullAndUnselectedStatRowsMinusOne) {
  map_.entries[ROSTER_TABLE_PLAYERS].capacity = 1;     // only the first list player
  map_.entries[ROSTER_TABLE_TEAM_STATS].capacity = 1;  // only slot 0's row
  RosterData_MapAddTeam(&map_, Team(0));
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map_, nullptr), 1);
  const TEAMDATA* copy = ExtractTeam();
  EXPECT_EQ(copy->players[0].get(), ExtractPlayer(0));
  EXPECT_EQ(copy->players[1].get(), nullptr);
  EXPECT_EQ(copy->players[2].get(), nullptr);
  EXPECT_EQ(copy->starters[0].get(), nullptr);
  EXPECT_EQ(copy->depth_chart[0].get(), nullptr);
  EXPECT_EQ(copy->player_count, 3) << "the count byte is copied as it stands";
  EXPECT_EQ(copy->stat_slots[0], 0);
  EXPECT_EQ(copy->stat_slots[1], -1);
  EXPECT_EQ(copy->stat_slots[2], -1) << "its row was not collected";
  map_.entries[ROSTER_TABLE_PLAYERS].capacity = copy_roster_fixture::kPlayers;
}

TEST_F(TeamCopy, SuppressedMarkingKeepsTheSourceMark) {
  RosterData_MapAddTeam(&map_, Team(0));
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map_, nullptr), 1);
  UseMap();
  TEAMDATA* copy = ExtractTeam();
  RosterRecord_SetTeamMarkSuppressed(1);
  for (uint32_t mark : {0u, 1u}) {
    Team(0)->word756 = (Team(0)->word756 & ~(1u << 22)) | (mark << 22);
    copy->word756 ^= 1u << 22;
    RosterRecord_CopyTeamToNewRoster(copy, Team(0), &map_, Extract());
    EXPECT_EQ((copy->word756 >> 22) & 1u, mark);
  }
}

TEST_F(TeamCopy, AFullTextAreaGivesSixNullTextsAndKeepsTheCursor) {
  TEAMDATA* source = Team(0);
  for (KZPTR32<char16_t>* t : {&source->text88, &source->text92, &source->text372, &source->text380}) *t = source->name.get();
  RosterData_MapAddTeam(&map_, source);
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map_, nullptr), 1);
  UseMap();
  ROSTERDATA* e = Extract();
  TEAMDATA* copy = ExtractTeam();
  EXPECT_EQ(std::u16string(copy->text380.get()), u"First Team");
  e->header.pool_next = e->header.pool_end.get();
  RosterRecord_CopyTeamToNewRoster(copy, source, &map_, e);
  for (const KZPTR32<char16_t>* t : {&copy->name, &copy->abbreviation, &copy->text88, &copy->text92, &copy->text372,
                                     &copy->text380})
    EXPECT_EQ(t->get(), nullptr);
  EXPECT_EQ(e->header.pool_next.get(), e->header.pool_end.get());
  EXPECT_EQ(copy->players[0].get(), ExtractPlayer(0)) << "the copy goes on past the texts";
}

TEST_F(TeamCopy, ALockedInstalledDestinationOrAMissingArgumentChangesNothing) {
  UseMap();
  TEAMDATA* destination = Team(1);
  const TEAMDATA before = *destination;
  RosterData_PushWriteLock(1);
  RosterRecord_CopyTeamToNewRoster(destination, Team(0), &map_, RosterData_GetInstalled());
  EXPECT_EQ(std::memcmp(destination, &before, sizeof before), 0);
  RosterData_PopWriteLock();
  RosterRecord_CopyTeamToNewRoster(destination, Team(0), nullptr, RosterData_GetInstalled());
  RosterRecord_CopyTeamToNewRoster(destination, nullptr, &map_, RosterData_GetInstalled());
  EXPECT_EQ(std::memcmp(destination, &before, sizeof before), 0);
}

}  // namespace team_copy_test
