// A roster snapshot of two teams, their players, uniforms and venue: the
// header's tables name its own rows, the teams' players point at the
// copies, their names are copies in the snapshot's own pool, nothing else
// of the installed roster is named, and the saved form comes back byte for
// byte (names included, wherever it lies); a damaged one is refused untouched.
#include "league/roster/roster_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace roster_snapshot_test {

class SNAPSHOT : public roster_fixture::ROSTER_TEST {};

uint32_t Word(const ROSTERDATA* s, int32_t word) {
  uint32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(s) + 4 * word, 4);
  return v;
}

TEST_F(SNAPSHOT, TheTablesNameItsOwnRowsAndTheSavedFormRoundTrips) {
  LoadDefault();
  const TEAMDATA* home = RosterData_GetTeam(0);
  const TEAMDATA* away = RosterData_GetTeam(1);
  ASSERT_NE(home, nullptr);
  const UNIFORMDATA* hu = RosterData_GetDefaultTeamUniform(0, home);
  const UNIFORMDATA* au = RosterData_GetDefaultTeamUniform(1, away);
  const STADIUMDATA* venue = RosterData_GetStadium(0);
  const uint32_t size = RosterData_GetSnapshotSize(home, away, hu, au, venue);
  EXPECT_EQ(size % 4, 0u);
  EXPECT_LE(size, RosterData_GetLargestSnapshotSize());
  uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(64 * 1024, 1));
  ASSERT_NE(memory, nullptr);
  ROSTERDATA* s = RosterData_BuildSnapshot(home, away, hu, au, venue, memory);
  ASSERT_EQ(s, reinterpret_cast<ROSTERDATA*>(memory));

  const TEAMDATA* teams = reinterpret_cast<const TEAMDATA*>(Window_FromOffset(Word(s, 31)));
  ASSERT_NE(teams, nullptr);
  EXPECT_EQ(teams[0].team_id, home->team_id);
  EXPECT_EQ(teams[1].team_id, away->team_id);
  const auto inside = [&](const void* p) {
    return static_cast<const uint8_t*>(p) >= memory && static_cast<const uint8_t*>(p) < memory + size;
  };
  ASSERT_TRUE(home->name);
  EXPECT_TRUE(inside(teams[0].name.get())) << "the team's name is the snapshot's own";
  EXPECT_EQ(std::u16string(teams[0].name.get()), std::u16string(home->name.get()));
  int32_t players = 0;
  for (int32_t side = 0; side < 2; ++side)
    for (const KZPTR32<PLAYERDATA>& p : teams[side].players)
      if (p) {
        const uint8_t* at = reinterpret_cast<const uint8_t*>(p.get());
        EXPECT_GE(at, memory);
        EXPECT_LT(at, memory + size) << "a player of the snapshot";
        ASSERT_TRUE(p->last_name);
        EXPECT_TRUE(inside(p->last_name.get()));
        EXPECT_FALSE(p->team) << "the installed roster's team is not named";
        ++players;
      }
  EXPECT_EQ(players, s->header.tables[ROSTER_TABLE_PLAYERS].count);
  EXPECT_GT(players, 10);
  EXPECT_EQ(Word(s, 72), hu && au ? 2u : 0u);
  EXPECT_EQ(s->header.tables[ROSTER_TABLE_STADIUMS].count, venue ? 1 : 0);

  const std::vector<uint8_t> live(memory, memory + size);
  ASSERT_EQ(RosterData_UnfixSnapshot(s), 1);
  const std::vector<uint8_t> saved(memory, memory + size);
  EXPECT_NE(saved, live);
  // Moved elsewhere in the window, it fixes there.
  uint8_t* moved = memory + 32 * 1024;
  std::memcpy(moved, saved.data(), size);
  ASSERT_EQ(RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(moved), size), 1);
  const auto* moved_teams = reinterpret_cast<const TEAMDATA*>(Window_FromOffset(Word(reinterpret_cast<ROSTERDATA*>(moved), 31)));
  const PLAYERDATA* first = moved_teams[1].players[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_GE(reinterpret_cast<const uint8_t*>(first->first_name.get()), moved);
  EXPECT_EQ(std::u16string(first->first_name.get()), std::u16string(away->players[0]->first_name.get()))
      << "a loaded snapshot keeps its players' names";
  ASSERT_EQ(RosterData_FixSnapshot(s, size), 1);
  EXPECT_EQ(std::vector<uint8_t>(memory, memory + size), live);

  // A team's player slot pointing past the players: refused, nothing written.
  std::memcpy(moved, saved.data(), size);
  const uint32_t teams_field = 124;
  uint32_t rel;
  std::memcpy(&rel, moved + teams_field, 4);
  const uint32_t first_slot = teams_field + rel - 1;
  const uint32_t bad = 0x40000;
  std::memcpy(moved + first_slot, &bad, 4);
  const std::vector<uint8_t> damaged(moved, moved + size);
  EXPECT_EQ(RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(moved), size), 0);
  EXPECT_EQ(std::vector<uint8_t>(moved, moved + size), damaged);
  EXPECT_EQ(RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(moved), 100), 0);
  // The teams' table one byte off its word: its rows would be read
  // misaligned in place, so it is refused too.
  std::memcpy(moved, saved.data(), size);
  const uint32_t shifted = rel + 1;
  std::memcpy(moved + teams_field, &shifted, 4);
  EXPECT_EQ(RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(moved), size), 0);
  // A player's name outside the pool, a player naming a team, and a pool
  // whose last text has lost its end: each refused untouched.
  const uint32_t player_row = 496 + 2 * 764;
  const auto put = [&](uint32_t at, uint32_t value, uint32_t bytes) { std::memcpy(moved + at, &value, bytes); };
  const std::function<void()> damage[] = {
      [&] { put(player_row + 0, 4, 4); },
      [&] { put(player_row + 20, 600, 4); },
      [&] {
        uint32_t pool_end;
        std::memcpy(&pool_end, moved + 488, 4);
        put(488 + pool_end - 1 - 2, u'A', 2);
      }};
  for (size_t i = 0; i < std::size(damage); ++i) {
    std::memcpy(moved, saved.data(), size);
    damage[i]();
    const std::vector<uint8_t> before(moved, moved + size);
    EXPECT_EQ(RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(moved), size), 0) << i;
    EXPECT_EQ(std::vector<uint8_t>(moved, moved + size), before) << i;
  }
  Window_FreePages(memory, 64 * 1024);
}

}  // namespace roster_snapshot_test
