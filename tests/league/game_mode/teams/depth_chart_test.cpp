/*
 * Drives the depth-chart code over the default roster: the misfit score, the candidate search and
 * sort, the filling of lineup levels, and the arranging of the team's player list. Tests shape a
 * handful of player records, list them on team 0 with an empty chart, call one or more GameMode_
 * functions, and read the result back through the fixture's helpers. League mode, the depth
 * services, the write locks and the candidate record live outside the test object, so the fixture
 * resets the first three around the tests. Tests that expect no change compare the raw bytes of
 * the whole team record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace depth_chart_test {

// Shapes use positions 0 to 4, so 5 lies just past the last one. The misfit cases show 6 being
// read as none as well.
constexpr int32_t kNone = 5;           // no secondary position
constexpr int32_t kUnplayable = 3;     // an injury type a player cannot play with

// The fields a test sets on a player, in the order the brace lists below rely on: position,
// secondary position, overall, injury type (0 is healthy).
struct PLAYER_SHAPE {
  int32_t position;
  int32_t secondary;
  int32_t overall;
  int32_t injury;
};

// Works on team 0 of the default roster. Player records are shared between calls to Roster, so a
// pointer from an earlier call refers to a record that the next call may have reshaped.
class DepthChart : public roster_fixture::ROSTER_TEST {
 protected:
  // The default roster has to be loaded before the team is looked up. Mode and services are set
  // here as well as in TearDown, so a test starts from mode 0 without services whatever ran
  // earlier.
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    GameMode_SetDepthServices(nullptr);
    team = RosterData_GetTeam(0);
  }
  // Services usually point at a test's local object, which is gone by now, so the pointer is
  // dropped here before another test can call through it. Clearing the locks covers a test that
  // left one pushed.
  void TearDown() override {
    GameMode_SetDepthServices(nullptr);
    GameMode_SetLeagueMode(0);
    RosterData_ClearWriteLocks();
  }
  // Overwrites the six fields the tests depend on and leaves the rest of the record as it was. The
  // stale mark is cleared along with the overall, so that the number just stored counts as
  // current.
  static void Shape(PLAYERDATA* p, const PLAYER_SHAPE& s) {
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, s.position);
    RosterRecord_StoreField(p, PLAYERDATA_SECONDARY_POSITION, s.secondary);
    RosterRecord_StoreField(p, PLAYERDATA_OVERALL, s.overall);
    RosterRecord_StoreField(p, PLAYERDATA_OVERALL_STALE, 0);
    RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, s.injury);
    // Type and days must agree: a nonzero injury type gets 30 days, a healthy player 0.
    p->injury_days = static_cast<uint16_t>(s.injury ? 30 : 0);
  }
  // Lists fresh players shaped as given, with an empty chart.
  std::vector<PLAYERDATA*> Roster(const std::vector<PLAYER_SHAPE>& shapes) {
    // Player i of the shapes is record 100 + i, so indices into the returned vector stay valid as
    // names for the players even after the team's own list has been reordered.
    std::vector<PLAYERDATA*> out;
    for (size_t i = 0; i < shapes.size(); ++i) {
      PLAYERDATA* p = RosterData_GetPlayer(static_cast<int32_t>(100 + i));
      Shape(p, shapes[i]);
      out.push_back(p);
    }
    // The default team's list, starters and chart are emptied in full first; otherwise old players
    // would remain behind the new count and in the lineup slots.
    for (auto& p : team->players) p = nullptr;
    for (auto& p : team->starters) p = nullptr;
    for (auto& p : team->depth_chart) p = nullptr;
    for (size_t i = 0; i < out.size(); ++i) team->players[i] = out[i];
    team->player_count = static_cast<uint8_t>(out.size());
    return out;
  }
  // Copies the list in its present order, up to player_count. Tests sort the copy when they care
  // about who is listed and not about where.
  std::vector<PLAYERDATA*> List() const {
    std::vector<PLAYERDATA*> out;
    for (int32_t i = 0; i < team->player_count; ++i) out.push_back(team->players[i].get());
    return out;
  }
  // Level 0 is the starting five; the higher levels come from the chart. An unfilled slot shows up
  // as null.
  std::vector<PLAYERDATA*> Level(int32_t level) const {
    std::vector<PLAYERDATA*> out;
    for (int32_t k = 0; k < 5; ++k) out.push_back(GameMode_GetLineupEntry(team, level, k));
    return out;
  }
  // Returns the first index at which the player is listed, or -1 when he is not listed.
  int32_t ListSlot(const PLAYERDATA* p) const {
    for (int32_t i = 0; i < team->player_count; ++i)
      if (team->players[i].get() == p) return i;
    return -1;
  }
  // Reads the record left by the last arranging call, so it must be asked before another call
  // replaces it. Order entries may be null and are skipped; -999 lies well away from the values
  // expected here, -100 and 150, so a missing player cannot pass for one of them.
  static float CandidateValue(const PLAYERDATA* p) {
    const DEPTH_CHART_CANDIDATES* c = GameMode_GetDepthChartCandidates();
    for (int32_t i = 0; i < c->count; ++i)
      if (c->order[i] && c->order[i]->player == p) return c->order[i]->value;
    return -999.0f;
  }
  TEAMDATA* team = nullptr;
};

// Five positions, with the overall falling down the list.
std::vector<PLAYER_SHAPE> Positions(std::initializer_list<int32_t> positions, int32_t injury_at = -1) {
  // Nine positions give overalls 90, 87, 84 and so on down to 66. The default injury_at of -1
  // matches no index, so everyone is healthy.
  std::vector<PLAYER_SHAPE> out;
  int32_t i = 0;
  for (int32_t p : positions) {
    out.push_back({p, kNone, 90 - 3 * i, i == injury_at ? kUnplayable : 0});
    ++i;
  }
  return out;
}

// With a usable secondary position the misfit is 0.6 of the primary distance plus 0.4 of the
// secondary one: 39 + 22 = 61 for the second case, 6 + 8 = 14 for the third. A matching primary
// position yields -0.1, slightly better than no misfit at all.
TEST_F(DepthChart, MisfitReadsTheDistanceTable) {
  struct CASE {
    int32_t slot, position, secondary;
    float misfit;
  } cases[] = {
      {0, 4, kNone, 65.0f},                      // a centre at point guard
      {0, 4, 3, 0.6f * 65.0f + 0.4f * 55.0f},    // ... with a secondary position
      {1, 2, 0, 0.6f * 10.0f + 0.4f * 20.0f},
      {2, 2, 0, -0.1f},                          // the primary position ignores the secondary
      {3, 1, 6, 50.0f},                          // secondary 6 is none
      {0, 7, kNone, 65.0f},                      // position 7 reads 4
      {4, 4, kNone, -0.1f},
  };
  PLAYERDATA* p = RosterData_GetPlayer(100);
  for (const CASE& c : cases) {
    Shape(p, {c.position, c.secondary, 70, 0});
    EXPECT_FLOAT_EQ(GameMode_GetLineupMisfit(c.slot, p), c.misfit) << c.slot << " " << c.position;
  }
  // A position's distance to a slot is the same in either direction, so an edit to one half of the
  // table has to be mirrored in the other.
  for (int32_t s = 0; s < 5; ++s)
    for (int32_t q = 0; q < 5; ++q)
      EXPECT_EQ(DEPTH_CHART_POSITION_DISTANCE[s][q], DEPTH_CHART_POSITION_DISTANCE[q][s]);
}

// A candidate scores value minus misfit. The search needs a starter who plays the position and has
// a usable value; after that the whole list competes, including entries ahead of the starter, as
// e[0] does in the second case with 120 - 65 = 55 against 50.1.
TEST_F(DepthChart, BestCandidateStartsAtAFittingPlayerThenTakesTheBestFit) {
  std::vector<PLAYERDATA*> p =
      Roster({{4, kNone, 70, 0}, {1, 0, 70, 0}, {0, kNone, 70, 0}, {3, kNone, 70, 0}, {0, kNone, 70, 0}});
  // Equal values let the misfit decide, and e[3] is the exception: its negative value keeps the
  // one player at position 3 from starting a search. The null at the end of the list must be
  // tolerated.
  DEPTH_CHART_ENTRY e[5] = {{p[0], 50.0f}, {p[1], 50.0f}, {p[2], 50.0f}, {p[3], -1.0f}, {p[4], 50.0f}};
  DEPTH_CHART_ENTRY* list[6] = {&e[0], &e[1], &e[2], &e[3], &e[4], nullptr};
  struct CASE {
    int32_t secondary_allowed, position;
    float centre_value;
    const DEPTH_CHART_ENTRY* best;
  } cases[] = {
      {1, 0, 50.0f, &e[2]},    // 50.1 beats the guard's 50 - 11.96; e[4] ties and comes later
      {0, 0, 120.0f, &e[0]},   // once started, any player may win: the centre's 120 - 65
      {1, 2, 50.0f, nullptr},  // nobody plays position 2 at all
      {0, 3, 50.0f, nullptr},  // the only forward has a negative value
      {1, 3, 120.0f, nullptr},
  };
  for (const CASE& c : cases) {
    // Only the centre's value varies between cases. In the last one 120 still finds nobody, since
    // a high value from another position does not open the search.
    e[0].value = c.centre_value;
    EXPECT_EQ(GameMode_FindBestCandidate(c.secondary_allowed, c.position, list, 6), c.best) << c.position;
  }
  e[0].value = 50.0f;
  // Puts e[4] ahead of e[2]. Both score 50.1, so a later candidate has to be strictly better to
  // replace the one held.
  std::swap(list[2], list[4]);
  EXPECT_EQ(GameMode_FindBestCandidate(1, 0, list, 6), &e[4]) << "the first of equal fit keeps it";
  EXPECT_EQ(GameMode_FindBestCandidate(1, 0, nullptr, 6), nullptr);
}

// The function rearranges the array in place and keeps the same five players. In the first five
// the centre at slot 0 and the guard at slot 4 trade places, and the other three already fit.
TEST_F(DepthChart, ImproveLineupFitSwapsAndStopsWithoutAnExchange) {
  std::vector<PLAYERDATA*> p = Roster({{4, kNone, 70, 0},
                                       {1, kNone, 70, 0},
                                       {2, kNone, 70, 0},
                                       {3, kNone, 70, 0},
                                       {0, kNone, 70, 0},
                                       {2, kNone, 70, 0},
                                       {2, 1, 70, 0},
                                       {4, kNone, 70, 0},
                                       {2, 0, 70, 0},
                                       {2, 4, 70, 0}});
  PLAYERDATA* five[5] = {p[0], p[1], p[2], p[3], p[4]};
  GameMode_ImproveLineupFit(five);
  EXPECT_EQ(std::vector<PLAYERDATA*>(five, five + 5), (std::vector<PLAYERDATA*>{p[4], p[1], p[2], p[3], p[0]}));

  // Every slot keeps a positive misfit and no swap passes the test after
  // the first: the handled set would circle for ever.
  PLAYERDATA* stuck[5] = {p[5], p[6], p[7], p[8], p[9]};
  // The one change is between slots 0 and 3: p[8], whose secondary position is 0, comes into slot
  // 0. That this call returns at all is part of the check.
  GameMode_ImproveLineupFit(stuck);
  EXPECT_EQ(std::vector<PLAYERDATA*>(stuck, stuck + 5), (std::vector<PLAYERDATA*>{p[8], p[6], p[7], p[5], p[9]}));

  // Slots 0 and 4 hold the same pair that was swapped above, so it is the null in slot 1 that
  // prevents the exchange.
  PLAYERDATA* partial[5] = {p[0], nullptr, p[2], p[3], p[4]};
  GameMode_ImproveLineupFit(partial);
  EXPECT_EQ(partial[0], p[0]) << "an incomplete five is left alone";
}

TEST_F(DepthChart, SortPutsHighestFirstAndNullsLast) {
  // Values alone decide the order, so the entries need no players. The two entries of value 1.0
  // are there to expose how ties come out.
  DEPTH_CHART_ENTRY e[4] = {{nullptr, 1.0f}, {nullptr, 3.0f}, {nullptr, 1.0f}, {nullptr, 2.0f}};
  DEPTH_CHART_ENTRY* list[6] = {&e[0], nullptr, &e[1], &e[2], nullptr, &e[3]};
  // The sort is not stable: e[0] stands first in the input yet ends behind e[2]. Replacing it with
  // a stable sort would change this order and could change who wins a tie later.
  GameMode_SortCandidates(list, 6);
  // The exchange sort's own order among equals: e[2] before e[0].
  const DEPTH_CHART_ENTRY* want[6] = {&e[1], &e[3], &e[2], &e[0], nullptr, nullptr};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(list[i], want[i]) << i;
}

TEST_F(DepthChart, FiveAvailablePlayersFillEveryLevel) {
  // The five positions arrive out of order, so the starters can match slots 0 to 4 only if the
  // fill places players by position and then moves them to the head of the list.
  std::vector<PLAYERDATA*> p = Roster(Positions({3, 0, 4, 1, 2}));
  ASSERT_EQ(GameMode_FillDepthChart(team, 1, 1), 1);
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(RosterRecord_ReadField(GameMode_GetLineupEntry(team, 0, k), PLAYERDATA_POSITION), k);
    EXPECT_EQ(team->players[k].get(), team->starters[k].get()) << "starters lead the list";
  }
  // With exactly five players a level without holes or repeats must hold them all. Both sides are
  // sorted by pointer because the slot order within higher levels is not the point here.
  std::vector<PLAYERDATA*> all = p;
  std::sort(all.begin(), all.end());
  for (int32_t level = 0; level < DEPTH_CHART_LEVELS; ++level) {
    std::vector<PLAYERDATA*> got = Level(level);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, all) << "level " << level;
  }
  EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240);
}

TEST_F(DepthChart, TooSmallTeamsAreLeftAlone) {
  Roster(Positions({0, 1, 2, 3}));
  // Copied as raw bytes, padding included, so memcmp sees a write anywhere in the record. The copy
  // is used for comparing and is not read as a team.
  TEAMDATA before;
  std::memcpy(&before, team, sizeof(before));
  EXPECT_EQ(GameMode_FillDepthChart(team, 1, 1), 0);
  EXPECT_EQ(GameMode_ArrangeRoster(team, 1, nullptr, 0), 0);
  EXPECT_EQ(GameMode_RebuildLineupLevel(team, 0, 1, nullptr, 0.0f), 0);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0);
  // Seven players are enough for a fill, which accepts five, but the ensure still refuses them,
  // returns 0 and writes nothing.
  Roster(Positions({0, 1, 2, 3, 4, 0, 1}));
  std::memcpy(&before, team, sizeof(before));
  EXPECT_EQ(GameMode_EnsureDepthChart(team, 1), 0);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0);
  EXPECT_EQ(GameMode_FillDepthChart(nullptr, 1, 1), 0);
  EXPECT_EQ(GameMode_EnsureDepthChart(nullptr, 0), 0);
}

// Existing entries are respected even when they fit badly; a fill without rebuild touches holes
// alone.
TEST_F(DepthChart, ACompleteLevelIsKeptWithoutRebuild) {
  std::vector<PLAYERDATA*> p = Roster(Positions({0, 1, 2, 3, 4, 0, 1, 2, 3}));
  // An odd but complete level 2, and a level 3 with one hole.
  const int32_t odd[5] = {8, 0, 6, 2, 4};
  for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, 2, k, p[odd[k]]);
  for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, 3, k, k == 1 ? nullptr : p[odd[k]]);
  // Candidates must be set up for the team and then evaluated before a level can be filled. The
  // evaluation is given one more than the level: 3 here for level 2, and 4 below for level 3.
  GameMode_SetUpCandidates(team);
  GameMode_EvaluateCandidates(3, nullptr, 0.0f);
  // Setting the entries may have marked the team modified, so the mark is cleared before the
  // snapshot; a needless write of the mark by the fill then shows as a difference.
  RosterRecord_StoreField(team, TEAMDATA_MODIFIED, 0);
  TEAMDATA before;
  std::memcpy(&before, team, sizeof(before));
  EXPECT_EQ(GameMode_FillLineupLevel(team, 2, 0), 1);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0) << "not even the modified mark";

  GameMode_EvaluateCandidates(4, nullptr, 0.0f);
  EXPECT_EQ(GameMode_FillLineupLevel(team, 3, 0), 1);
  std::vector<PLAYERDATA*> level = Level(3);
  for (int32_t k : {0, 2, 3, 4}) EXPECT_EQ(level[k], p[odd[k]]);
  ASSERT_NE(level[1], nullptr);
  EXPECT_EQ(std::count(level.begin(), level.end(), level[1]), 1) << "the hole takes someone not in the level";

  // All six levels complete: the ensure keeps every byte.
  for (int32_t l = 1; l < DEPTH_CHART_LEVELS; ++l)
    for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, l, k, p[k]);
  RosterRecord_StoreField(team, TEAMDATA_MODIFIED, 0);
  std::memcpy(&before, team, sizeof(before));
  EXPECT_EQ(GameMode_EnsureDepthChart(team, 0), 1);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0);
}

// A saved lineup completed on a copy of the team: lineup i is level i - 1;
// the hole takes someone not in the lineup, the team itself keeps every
// byte, and the candidate record keeps no pointer to the copy.
TEST_F(DepthChart, FillLineupCompletesALineupOfACopyAndLeavesTheTeamAlone) {
  std::vector<PLAYERDATA*> p = Roster(Positions({0, 1, 2, 3, 4, 0, 1, 2, 3}));
  const int32_t saved[5] = {8, 0, 6, 2, 4};
  for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, 3, k, k == 2 ? nullptr : p[saved[k]]);
  TEAMDATA before;
  std::memcpy(&before, team, sizeof(before));
  // A copy made by the type itself, not by memcpy, because the calls below use it as a real team.
  TEAMDATA copy = *team;
  EXPECT_EQ(GameMode_FillLineup(&copy, 4), 1);
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0) << "the team is not the copy";
  for (int32_t k : {0, 1, 3, 4}) EXPECT_EQ(GameMode_GetLineupEntry(&copy, 3, k), p[saved[k]]);
  PLAYERDATA* filled = GameMode_GetLineupEntry(&copy, 3, 2);
  ASSERT_NE(filled, nullptr);
  for (int32_t k : {0, 1, 3, 4}) EXPECT_NE(filled, p[saved[k]]);
  // The candidate record outlives this test while the copy is a local, so a pointer left behind
  // would dangle. The count drops to 0 with it.
  EXPECT_EQ(GameMode_GetDepthChartCandidates()->team, nullptr);
  EXPECT_EQ(GameMode_GetDepthChartCandidates()->count, 0);
  // Lineup 1 is the starting five; 0 and 8 are no lineups.
  for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(&copy, 0, k, nullptr);
  EXPECT_EQ(GameMode_FillLineup(&copy, 1), 1);
  for (int32_t k = 0; k < 5; ++k) EXPECT_NE(GameMode_GetLineupEntry(&copy, 0, k), nullptr) << k;
  EXPECT_EQ(GameMode_FillLineup(&copy, 0), 0);
  EXPECT_EQ(GameMode_FillLineup(&copy, 8), 0);
  copy.player_count = 4;
  EXPECT_EQ(GameMode_FillLineup(&copy, 2), 0) << "under five players";
}

TEST_F(DepthChart, UnavailablePlayersLeaveEveryLevelAndListLast) {
  std::vector<PLAYER_SHAPE> shapes = Positions({0, 1, 2, 3, 4, 0, 1, 2, 3});
  // p[4] is the sole centre, so with him out a level can be filled only by playing someone out of
  // position.
  shapes[0].injury = kUnplayable;
  shapes[4].injury = kUnplayable;
  std::vector<PLAYERDATA*> p = Roster(shapes);
  // Each level starts complete but holds both unavailable players. The fill runs with rebuild and
  // clear at 0, so being complete does not protect a level from having them replaced.
  for (int32_t l = 0; l < DEPTH_CHART_LEVELS; ++l)
    for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, l, k, p[k]);
  ASSERT_EQ(GameMode_FillDepthChart(team, 0, 0), 1);
  for (int32_t l = 0; l < DEPTH_CHART_LEVELS; ++l)
    for (PLAYERDATA* entry : Level(l)) {
      EXPECT_NE(entry, p[0]) << "level " << l;
      EXPECT_NE(entry, p[4]) << "level " << l;
      EXPECT_NE(entry, nullptr) << "level " << l;
    }
  EXPECT_EQ(team->player_count, 9);
  // Seven available players take indices 0 to 6; the two unavailable ones follow in the order they
  // had before.
  EXPECT_EQ(team->players[7].get(), p[0]);
  EXPECT_EQ(team->players[8].get(), p[4]);
  EXPECT_EQ(RosterRecord_ReadField(p[0], PLAYERDATA_MINUTES), 0);
}

TEST_F(DepthChart, CareerPlayerSlotDecidesValueAndPlace) {
  // The career cases run in league mode 3, and the player in question is handed to the arranging
  // call together with the slot asked for.
  GameMode_SetLeagueMode(3);
  // Slot 0 is valued at 150 and starts despite an overall of 40. Later slots get -100, which keeps
  // him out of the five, and map to list index slot + 4: 3 gives 7, while 7 gives 11 and is cut to
  // 8, the last of nine.
  struct CASE {
    int32_t slot;
    int32_t injured;
    float value;
    int32_t list_slot;  // -1: one of the starters (0..4)
  } cases[] = {
      {0, 0, 150.0f, -1},
      {3, 0, -100.0f, 7},
      {7, 0, -100.0f, 8},  // 7 + 4 is past the list: the last slot
      {1, 1, -100.0f, 8},  // sitting out: the last slot whatever was asked
  };
  for (const CASE& c : cases) {
    std::vector<PLAYER_SHAPE> shapes = Positions({0, 1, 2, 3, 4, 0, 1, 2, 3});
    shapes[6].overall = 40;  // the career player: the weakest of the team
    shapes[6].injury = c.injured ? kUnplayable : 0;
    // The roster is rebuilt for each case, since the previous one has reordered the list and
    // filled the chart.
    std::vector<PLAYERDATA*> p = Roster(shapes);
    ASSERT_EQ(GameMode_ArrangeRoster(team, 0, p[6], c.slot), 1);
    const std::vector<PLAYERDATA*> five = Level(0);
    const bool starts = std::count(five.begin(), five.end(), p[6]) == 1;
    if (!c.injured) {
      EXPECT_FLOAT_EQ(CandidateValue(p[6]), c.value) << "slot " << c.slot;
    }
    if (c.list_slot < 0) {
      EXPECT_TRUE(starts);
      EXPECT_LT(ListSlot(p[6]), 5);
    } else {
      EXPECT_FALSE(starts) << "slot " << c.slot;
      EXPECT_EQ(ListSlot(p[6]), c.list_slot) << "slot " << c.slot;
    }
    std::vector<PLAYERDATA*> got = List(), want = p;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "the list keeps its players";
  }
}

TEST_F(DepthChart, RolesAreAssignedThroughTheServices) {
  // The service is a plain function pointer, so its lambda cannot capture and counts through a
  // static. A static survives a repeated run of the test, hence the reset that follows.
  static int32_t calls;
  calls = 0;
  GAMEMODE_DEPTH_SERVICES services{};
  services.assign_player_roles = [](TEAMDATA*) { ++calls; };
  GameMode_SetDepthServices(&services);
  Roster(Positions({0, 1, 2, 3, 4, 0}));
  GameMode_SetUserTeamFlag(team, 0);
  GameMode_FillDepthChart(team, 0, 0);
  EXPECT_EQ(calls, 1);
  // This fill adds two calls, 1 + 2 = 3. The same rebuild for a user's team below adds a single
  // one, reaching 4.
  GameMode_FillDepthChart(team, 1, 0);
  EXPECT_EQ(calls, 3) << "a rebuild assigns them again for a team the user does not run";
  GameMode_SetUserTeamFlag(team, 1);
  ASSERT_TRUE(GameMode_IsUserTeam(team));
  GameMode_FillDepthChart(team, 1, 0);
  EXPECT_EQ(calls, 4);
  // TearDown does not touch this flag, so the test puts it back itself.
  GameMode_SetUserTeamFlag(team, 0);
}

TEST_F(DepthChart, AWriteLockedRosterKeepsItsTeam) {
  // An empty chart and an unavailable player at the head of the list would give an unlocked fill
  // plenty to change.
  std::vector<PLAYERDATA*> p = Roster(Positions({4, 3, 2, 1, 0, 0, 1}, 0));
  TEAMDATA before;
  std::memcpy(&before, team, sizeof(before));
  RosterData_PushWriteLock(1);
  // Under the lock the fill still reports 1, so its result does not tell a caller that the team
  // was written.
  EXPECT_EQ(GameMode_FillDepthChart(team, 1, 1), 1);
  EXPECT_EQ(GameMode_EnsureDepthChart(team, 1), 0);
  RosterData_PopWriteLock();
  EXPECT_EQ(std::memcmp(&before, team, sizeof(before)), 0);
}

// Seeded random rosters, some with damaged position bytes and charts left
// over from earlier lists.
TEST_F(DepthChart, RandomRostersKeepTheirInvariants) {
  // A fixed seed makes a failing round repeatable. The generator's sequence is fixed by the
  // standard but std::shuffle's use of it is not, so round numbers may differ between standard
  // libraries.
  std::mt19937 rng(20261217u);
  for (int32_t round = 0; round < 300; ++round) {
    // 5 to 20 players: fewer than five would make the fill return 0. Positions run from 0 to 7, of
    // which 5 to 7 are the damaged ones, and about one player in six cannot play.
    const int32_t n = 5 + static_cast<int32_t>(rng() % 16);
    std::vector<PLAYER_SHAPE> shapes;
    for (int32_t i = 0; i < n; ++i)
      shapes.push_back({static_cast<int32_t>(rng() % 8), static_cast<int32_t>(rng() % 8),
                       40 + static_cast<int32_t>(rng() % 60), rng() % 6 == 0 ? kUnplayable : 0});
    std::vector<PLAYERDATA*> p = Roster(shapes);
    // A leftover five, now and then a whole one that may name a player twice.
    const bool whole = rng() % 4 == 0;
    // Starters are drawn independently, so one player may fill two slots and the fill has to
    // remove the repeat.
    for (auto& entry : team->starters)
      if (whole || rng() % 2) entry = p[rng() % n];
    for (int32_t l = 1; l < DEPTH_CHART_LEVELS; ++l) {
      // Drawing from a shuffled copy keeps a level free of repeats; about a quarter of its slots
      // are left empty.
      std::vector<PLAYERDATA*> pick = p;
      std::shuffle(pick.begin(), pick.end(), rng);
      for (int32_t k = 0; k < 5; ++k) GameMode_SetLineupEntry(team, l, k, rng() % 4 ? pick[k] : nullptr);
    }
    const int32_t rebuild = static_cast<int32_t>(rng() % 2), clear = static_cast<int32_t>(rng() % 2);
    ASSERT_EQ(GameMode_FillDepthChart(team, rebuild, clear), 1);

    // Checked before the early exit below, because no player may be lost or doubled in the list
    // however few are available.
    std::vector<PLAYERDATA*> got = List(), want = p;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got, want) << "round " << round;
    int32_t available = 0;
    for (PLAYERDATA* q : p) available += GameMode_IsPlayerAvailable(q);
    // Five different available players cannot be found here, so the promises about complete levels
    // do not apply to this round.
    if (available < 5) continue;
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(team->players[k].get(), team->starters[k].get()) << "round " << round;
    for (int32_t l = 0; l < DEPTH_CHART_LEVELS; ++l) {
      std::vector<PLAYERDATA*> level = Level(l);
      for (int32_t k = 0; k < 5; ++k) {
        ASSERT_NE(level[k], nullptr) << "round " << round << " level " << l;
        EXPECT_GE(ListSlot(level[k]), 0);
        EXPECT_TRUE(GameMode_IsPlayerAvailable(level[k])) << "round " << round << " level " << l;
        EXPECT_EQ(std::count(level.begin(), level.end(), level[k]), 1) << "round " << round << " level " << l;
      }
    }
    // Available players come before the unavailable ones.
    bool seen_unavailable = false;
    for (PLAYERDATA* q : List()) {
      if (!GameMode_IsPlayerAvailable(q)) seen_unavailable = true;
      else EXPECT_FALSE(seen_unavailable) << "round " << round;
    }
  }
}

}  // namespace depth_chart_test
