#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace schedule_test {

using roster_fixture::ROSTER_TEST;

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};

// Day 1 is 1 November 2011; later days run on into the next months.
uint32_t At(int32_t day, int32_t hour, int32_t minute) {
  uint32_t date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, minute);
  return date;
}
uint32_t Slot(uint32_t key) { return key & 31u; }
uint32_t Minute(uint32_t key) { return key & ~31u; }

class Schedule : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    GameMode_SetLeagueMode(0);
    static const bool started = [] {
      RosterData_InitScheduleModule();
      return true;
    }();
    (void)started;
    RosterData_ClearSchedule(nullptr);
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    // Un-reserves and re-makes the working copy.
    RosterData_FreeSchedule(RosterData_GetWorkingSchedule());
    s = RosterData_AllocSchedule(nullptr, kSmall);
    ASSERT_NE(s, nullptr);
    RosterData_SetSchedule(s);
  }
  void TearDown() override {
    RosterData_FreeSchedule(s);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* Team(int32_t i) { return RosterData_GetTeam(i); }
  SCHEDULE_GAME* Game(uint32_t date, int32_t home, int32_t away) {
    SCHEDULE_GAME* g = RosterData_InsertGame(s, date);
    RosterData_SetGameTeam0(g, Team(home));
    RosterData_SetGameTeam1(g, Team(away));
    RosterData_SetGameKind(g, 2);
    return g;
  }
  static void Final(SCHEDULE_GAME* g, int32_t home, int32_t away, int32_t overtimes = 0) {
    RosterData_SetGamePeriodScore(g, 0, 0, home);
    RosterData_SetGamePeriodScore(g, 1, 0, away);
    RosterData_SetGameOvertimes(g, overtimes);
    RosterData_MarkGamePlayed(g, 1);
  }
  std::vector<uint32_t> Keys() const {
    std::vector<uint32_t> keys;
    for (int32_t i = 0; i < s->list.count; ++i) keys.push_back(s->list.games[i].key);
    return keys;
  }
  SCHEDULE* s = nullptr;
};

TEST_F(Schedule, KeysOfOneMinuteTakeSubSlotsInOrder) {
  const uint32_t later = RosterData_InsertGame(s, At(3, 19, 31))->key;
  EXPECT_EQ(Slot(later), 1u);
  uint32_t keys[3];
  for (uint32_t& k : keys) k = RosterData_InsertGame(s, At(3, 19, 30))->key;
  EXPECT_EQ(Slot(keys[0]), 1u);
  EXPECT_EQ(Slot(keys[1]), 2u);
  EXPECT_EQ(Slot(keys[2]), 3u);
  EXPECT_EQ(Keys(), (std::vector<uint32_t>{keys[0], keys[1], keys[2], later}));

  // Fill 19:30 to sub-slot 31: the next game of 19:30 goes behind the 19:31 game.
  for (int32_t i = 3; i < 31; ++i) RosterData_InsertGame(s, At(3, 19, 30));
  EXPECT_EQ(Slot(s->list.games[30].key), 31u);
  const uint32_t spill = RosterData_InsertGame(s, At(3, 19, 30))->key;
  EXPECT_EQ(Minute(spill), At(3, 19, 31));
  EXPECT_EQ(Slot(spill), 2u);
  EXPECT_EQ(s->list.games[32].key, spill);
  const std::vector<uint32_t> keys_now = Keys();
  EXPECT_TRUE(std::is_sorted(keys_now.begin(), keys_now.end()));
}

TEST_F(Schedule, InsertRefusals) {
  SCHEDULE_GAME* first = RosterData_InsertGame(s, At(1, 12, 0));
  ASSERT_EQ(first, &s->list.games[0]);
  EXPECT_EQ(first->key, At(1, 12, 0) + 1);
  EXPECT_EQ(first->listed_date, first->key);
  EXPECT_EQ(RosterData_GetGameTeam0(first), nullptr);
  EXPECT_EQ(RosterData_InsertGame(s, 0), nullptr);
  EXPECT_EQ(RosterData_InsertGame(s, RosterData_MakeDate(2011, 1, 30, 12, 0)), nullptr);  // 30 February
  s->list.count = SCHEDULE_MAX_GAMES;
  EXPECT_EQ(RosterData_InsertGame(s, At(2, 12, 0)), nullptr);
  s->list.count = 1;
  RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_InsertGame(s, At(2, 12, 0)), nullptr);
  EXPECT_EQ(RosterData_RemoveGameAt(s, 0), 0);
  RosterData_PopWriteLock();
  EXPECT_EQ(s->list.count, 1);
}

TEST_F(Schedule, RemovalAndIndexUpkeep) {
  for (int32_t d = 1; d <= 5; ++d) Game(At(d, 19, 0), 0, 1);
  RosterData_SetCurrentGame(s, &s->list.games[3]);
  s->first_unplayed = 2;
  const uint32_t current = s->list.games[3].key;

  EXPECT_EQ(RosterData_RemoveGame(s, &s->list.games[0]), 0);
  EXPECT_EQ(RosterData_RemoveGameByDate(s, At(9, 19, 0)), 0);
  EXPECT_EQ(s->list.count, 5);
  EXPECT_EQ(RosterData_RemoveGame(s, &s->list.games[1]), 1);
  EXPECT_EQ(RosterData_GetCurrentScheduledGame()->key, current);
  EXPECT_EQ(s->first_unplayed, 1);
  EXPECT_EQ(RosterData_RemoveGameAt(s, 0), 1);
  EXPECT_EQ(RosterData_GetCurrentScheduledGame()->key, current);
  EXPECT_EQ(s->list.count, 3);
  EXPECT_EQ(s->list.games[3].key, 0u);  // cleared behind the count
  EXPECT_EQ(RosterData_RemoveGameAt(s, 3), 0);

  // An earlier insert moves the current game up with it.
  RosterData_InsertGame(s, At(1, 10, 0));
  EXPECT_EQ(RosterData_GetCurrentScheduledGame()->key, current);
}

TEST_F(Schedule, RandomInsertsAndRemovalsKeepKeysUniqueAndOrdered) {
  std::mt19937 rng(7);
  std::vector<uint32_t> model;
  for (int32_t step = 0; step < 3000; ++step) {
    if (model.size() > 40 && rng() % 3 == 0) {
      const int32_t i = static_cast<int32_t>(rng() % model.size());
      ASSERT_EQ(RosterData_RemoveGameEntry(&s->list, i), 1);
      model.erase(model.begin() + i);
    } else {
      // Few distinct minutes, so that minutes fill up and spill over.
      const uint32_t date = At(1 + static_cast<int32_t>(rng() % 3), 19, static_cast<int32_t>(rng() % 3));
      SCHEDULE_GAME* g = RosterData_InsertGameAtDate(&s->list, date);
      if (model.size() == SCHEDULE_MAX_GAMES) {
        ASSERT_EQ(g, nullptr);
        continue;
      }
      ASSERT_NE(g, nullptr);
      EXPECT_GE(Minute(g->key), Minute(date));
      EXPECT_NE(Slot(g->key), 0u);
      model.insert(std::lower_bound(model.begin(), model.end(), g->key), g->key);
    }
    ASSERT_EQ(Keys(), model) << "step " << step;
    ASSERT_TRUE(std::adjacent_find(model.begin(), model.end()) == model.end());
  }
  for (uint32_t probe : {model.front(), model.back(), model.front() - 1, model.back() + 1, At(2, 19, 1)}) {
    const int32_t expected = static_cast<int32_t>(std::lower_bound(model.begin(), model.end(), probe) - model.begin());
    EXPECT_EQ(RosterData_FindGameIndexForDate(&s->list, probe), expected);
  }
}

TEST_F(Schedule, ScoresWinnersAndRecords) {
  SCHEDULE_GAME* g = Game(At(1, 19, 0), 0, 1);
  const int32_t periods[5] = {30, 25, 20, 28, 12};
  for (int32_t p = 0; p < 5; ++p) RosterData_SetGamePeriodScore(g, 0, p, periods[p]);
  RosterData_SetGamePeriodScore(g, 0, 5, 40);
  EXPECT_EQ(RosterData_GetGameScore(g, 0), 115);
  EXPECT_EQ(RosterData_GetGamePeriodScore(g, 0, 5), 0);
  EXPECT_EQ(RosterData_GetGameWinner(g), Team(0));
  EXPECT_EQ(RosterData_GetGameLoser(g), Team(1));

  // 100:100, with and without overtime.
  RosterData_ClearGameScores(g);
  Final(g, 100, 100);
  SCHEDULE_GAME* ot = Game(At(2, 19, 0), 1, 0);
  Final(ot, 100, 100, 1);
  EXPECT_EQ(RosterData_GetGameWinner(g), nullptr);
  EXPECT_EQ(RosterData_GetGameLoser(g), nullptr);
  SCHEDULE_GAME* won = Game(At(3, 19, 0), 1, 0);
  Final(won, 90, 99);
  Game(At(4, 19, 0), 0, 1);  // not final: the walk stops here
  Final(Game(At(5, 19, 0), 0, 1), 120, 1);

  int32_t w = -1, l = -1, otl = -1;
  RosterData_GetTeamRecordInRange(&s->list, Team(0), 0, ~0u, &w, &l, &otl);
  EXPECT_EQ((std::vector<int32_t>{w, l, otl}), (std::vector<int32_t>{1, 1, 1}));
  RosterData_GetTeamRecordInRange(&s->list, Team(0), 0, ~0u, &w, &l, nullptr);
  EXPECT_EQ((std::vector<int32_t>{w, l}), (std::vector<int32_t>{1, 2}));
  RosterData_GetTeamRecordInRange(&s->list, Team(0), 0, ot->key, &w, &l, nullptr);
  EXPECT_EQ((std::vector<int32_t>{w, l}), (std::vector<int32_t>{0, 2}));

  RosterData_ResetGameResult(won);
  EXPECT_EQ(RosterData_IsGamePlayed(won), 0);
  EXPECT_EQ(RosterData_GetGameScore(won, 1), 99);
}

TEST_F(Schedule, HeadToHead) {
  SCHEDULE_GAME* kind1 = Game(At(1, 19, 0), 0, 1);
  RosterData_SetGameKind(kind1, 1);
  SCHEDULE_GAME* a = Game(At(2, 19, 0), 0, 1);
  SCHEDULE_GAME* other = Game(At(3, 19, 0), 0, 2);
  SCHEDULE_GAME* b = Game(At(4, 19, 0), 1, 0);
  int32_t aw = 5, bw = 7;
  EXPECT_EQ(RosterData_GetHeadToHead(&s->list, Team(0), Team(1), &aw, &bw), 1);
  EXPECT_EQ(aw, 5);
  EXPECT_EQ(bw, 7);

  Final(a, 100, 90);
  Final(other, 80, 90);
  Final(b, 110, 90);
  EXPECT_EQ(RosterData_GetHeadToHead(&s->list, Team(0), Team(1), &aw, &bw), 0);
  EXPECT_EQ(aw, 6);
  EXPECT_EQ(bw, 8);
  EXPECT_EQ(RosterData_CountMeetings(Team(0), Team(1)), 3);
}

TEST_F(Schedule, TeamWalksAndRanges) {
  SCHEDULE_GAME* g1 = Game(At(1, 19, 0), 0, 1);
  Game(At(1, 19, 0), 2, 3);
  SCHEDULE_GAME* g3 = Game(At(2, 19, 0), 1, 0);
  SCHEDULE_GAME* g4 = Game(At(3, 19, 0), 0, 2);
  const uint32_t k1 = g1->key, k3 = g3->key, k4 = g4->key;
  TEAMDATA* t0 = Team(0);
  EXPECT_EQ(RosterData_GetFirstGameOfTeam(t0)->key, k1);
  EXPECT_EQ(RosterData_GetNextGameOfTeamAfterDate(t0, k1)->key, k3);
  EXPECT_EQ(RosterData_GetLastGameOfTeamBefore(t0, k4)->key, k3);
  EXPECT_EQ(RosterData_GetLastGameOfTeamBefore(t0, ~0u)->key, k4);
  EXPECT_EQ(RosterData_GetPreviousMeetingBefore(t0, Team(1), k4)->key, k3);
  EXPECT_EQ(RosterData_GetPreviousMeetingBefore(t0, t0, k4), nullptr);
  EXPECT_EQ(RosterData_GetNextGameOfTeam(g1, t0)->key, k3);
  EXPECT_EQ(RosterData_GetPreviousGameOfTeam(g1, t0), nullptr);
  EXPECT_EQ(RosterData_GetPreviousMeeting(g4, t0, Team(2)), nullptr);
  EXPECT_EQ(RosterData_GetTeamGameAfter(&s->list, g1, 1, t0)->key, k4);
  EXPECT_EQ(RosterData_GetTeamGameAfterDate(k1, 0, nullptr), &s->list.games[1]);
  EXPECT_EQ(RosterData_FindTeamGameOfDay(At(1, 0, 0), Team(3)), &s->list.games[1]);
  EXPECT_EQ(RosterData_CountGamesOfDay(At(1, 8, 0)), 2);
  EXPECT_EQ(RosterData_CountGamesInRange(At(1, 0, 0), At(3, 0, 0), 0, t0), 2);
  EXPECT_EQ(RosterData_GetGameOfDay(At(1, 0, 0), 2), nullptr);
  EXPECT_EQ(RosterData_GetGameOpponent(g3, t0), Team(1));

  // The open period: 14 days with setting 3, its first game counts.
  RosterData_SetOpenPeriod(s, At(1, 21, 45) | 3);
  EXPECT_EQ(s->open_first, At(1, 0, 0) | 3);
  EXPECT_EQ(RosterData_IsInOpenPeriod(s, At(14, 23, 59)), 1);
  EXPECT_EQ(RosterData_IsInOpenPeriod(s, At(15, 0, 0)), 0);
  EXPECT_EQ(RosterData_CountTeamGamesInOpenPeriod(s, t0), 3);
  EXPECT_EQ(RosterData_GetGameInOpenPeriod(s, t0, 0)->key, k1);
  EXPECT_EQ(RosterData_GetGameInOpenPeriod(s, nullptr, 3)->key, k4);
}

TEST_F(Schedule, FallbackAndFirstEventGame) {
  SCHEDULE_GAME* g = Game(At(1, 19, 0), 0, 1);
  EXPECT_EQ(RosterData_GetFirstEvent1GameDate(&s->list), 0u);
  SCHEDULE_GAME* e = Game(At(2, 19, 0), 2, 3);
  RosterData_SetGameEvent(e, 1);
  EXPECT_EQ(RosterData_GetFirstEvent1GameDate(&s->list), e->key);
  EXPECT_EQ(s->list.event1_index, 1);
  RosterData_InsertGame(s, At(1, 10, 0));  // moves it: the stale cache is not trusted
  EXPECT_EQ(RosterData_GetFirstEvent1GameDate(&s->list), s->list.games[2].key);

  RosterData_ClearSchedule(nullptr);
  SCHEDULE_GAME fallback = {};
  RosterData_SetCurrentGame(&fallback);
  EXPECT_EQ(RosterData_GetCurrentScheduledGame(), &fallback);
  EXPECT_EQ(RosterData_GetGameCount(), 0);
  EXPECT_EQ(RosterData_GetFirstScheduledGame(), nullptr);
  EXPECT_EQ(RosterData_FindGameIndexForDate(g->key), -1);
  RosterData_SetSchedule(s);
  EXPECT_EQ(RosterData_GetCurrentScheduledGame(), &s->list.games[0]);
}

TEST_F(Schedule, BuildFromSourceEntries) {
  Team(4)->word496 = (Team(4)->word496 & 0x03FFFFFFu) | (6u << 26);
  Team(5)->word496 = (Team(5)->word496 & 0x03FFFFFFu) | (7u << 26);
  const SCHEDULE_SOURCE_GAME sources[] = {
      {At(1, 19, 0) | 1, 0, 1, 0, 0},    {At(1, 19, 0) | 2, 2, 3, 0x20, 0},  {At(2, 19, 0) | 1, 4, 5, 0, 0},
      {At(3, 19, 0) | 1, 5, 4, 0x08, 0}, {At(4, 19, 0) | 1, 0, 1, 0x48, 0}, {0, 0, 1, 0, 0},
      {At(5, 19, 0) | 1, 0, 1, 0, 0},
  };
  RosterData_BuildSchedule(s, sources, 7);
  ASSERT_EQ(s->list.count, 5);  // the invalid date ends the build
  struct EXPECTED {
    int32_t kind, event;
  };
  const EXPECTED expected[5] = {{2, 0}, {1, 0}, {2, 1}, {3, 1}, {3, 3}};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(RosterData_GetGameKind(&s->list.games[i]), expected[i].kind) << i;
    EXPECT_EQ(RosterData_GetGameEvent(&s->list.games[i]), expected[i].event) << i;
    EXPECT_EQ(RosterData_GetGameTeam0(&s->list.games[i]), Team(sources[i].slot0)) << i;
  }
  EXPECT_EQ(s->current_key, sources[0].date);
  EXPECT_EQ(RosterData_IsGameValid(&s->list.games[0]), 1);

  std::vector<SCHEDULE_SOURCE_GAME> many(SCHEDULE_MAX_GAMES + 1, sources[0]);
  RosterData_BuildSchedule(s, many.data(), static_cast<int32_t>(many.size()));
  EXPECT_EQ(s->list.count, 0);

  const SCHEDULE_SOURCE_GAME one = {At(1, 19, 0), 6, 7, 0x08, 0};
  SCHEDULE_GAME* g = RosterData_InsertGameFromSource(s, &one);
  EXPECT_EQ(g->key, At(1, 19, 0) + 1);
  EXPECT_EQ(g->listed_date, At(1, 19, 0));
  EXPECT_EQ(RosterData_IsGameKind3(g), 1);
  SCHEDULE_GAME* copy = RosterData_InsertGameCopy(s, g);
  EXPECT_EQ(copy->key, At(1, 19, 0) + 2);
  EXPECT_EQ(RosterData_GetGameTeam1(copy), Team(7));
}

TEST_F(Schedule, SavedBlockRoundTripsAndBadBlocksAreRefused) {
  Final(Game(At(1, 19, 0), 0, 1), 99, 98);
  SCHEDULE_GAME* g = Game(At(2, 19, 0), 2, 3);
  ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &s->lines, 2, 3), 1);
  RosterData_SetBoxLineStat(RosterData_GetGameLine(&g->lines, &s->lines, 1, 2), 3, 9.0f);
  RosterData_SetOpenPeriod(s, At(1, 0, 0));
  const uint32_t size = RosterData_GetScheduleByteSize();
  EXPECT_EQ(size, RosterData_GetScheduleSize(kSmall));
  std::vector<uint8_t> saved(size);
  ASSERT_EQ(RosterData_SaveSchedule(saved.data()), size);
  // Self-relative in the saved block: the line array follows the two season arrays.
  uint32_t rel;
  std::memcpy(&rel, saved.data() + offsetof(SCHEDULE, lines) + 8, 4);
  EXPECT_EQ(rel, SCHEDULE_FIXED_SIZE + 12 * 32 - (offsetof(SCHEDULE, lines) + 8) + 1);

  RosterData_BuildSchedule(s, nullptr, 0);
  ASSERT_EQ(RosterData_LoadSchedule(saved.data(), size), 1);
  std::vector<uint8_t> again(size);
  RosterData_SaveSchedule(again.data());
  EXPECT_EQ(again, saved);
  EXPECT_EQ(RosterData_GetBoxLineStat(RosterData_GetGameLine(&s->list.games[1].lines, &s->lines, 1, 2), 3), 9.0f);

  struct DAMAGE {
    const char* what;
    size_t offset;
    uint32_t value;
  };
  const size_t game1_lines = offsetof(SCHEDULE, list) + sizeof(SCHEDULE_GAME) + offsetof(SCHEDULE_GAME, lines);
  const DAMAGE damages[] = {
      {"size word", offsetof(SCHEDULE, size), size + 4},
      {"line array pointer", offsetof(SCHEDULE, lines) + 8, rel + 12},
      {"season player pointer", offsetof(SCHEDULE, season) + offsetof(SEASON_LINE_STORE, player_lines), 0},
      {"split team pointer", offsetof(SCHEDULE, splits) + offsetof(SPLIT_STORE, team_blocks), 1},
      {"game count", offsetof(SCHEDULE, list) + offsetof(SCHEDULE_GAME_LIST, count), SCHEDULE_MAX_GAMES + 1},
      {"current index", offsetof(SCHEDULE, current_index), SCHEDULE_MAX_GAMES + 1},
      {"first unplayed", offsetof(SCHEDULE, first_unplayed), 0xFFFFFFFFu},
      {"line capacity", offsetof(SCHEDULE, lines) + 4, 4 * 30 + 1},
      {"next line", offsetof(SCHEDULE, lines), 4 * 30 + 1},
      {"line block", game1_lines, 118 | (2u << 16) | (1u << 24)},
      {"scoreboard count", offsetof(SCHEDULE, scoreboard) + offsetof(SCOREBOARD, count), 16},
      {"player lines in use", offsetof(SCHEDULE, season), 9},
      {"team index", offsetof(SCHEDULE, season) + offsetof(SEASON_LINE_STORE, team_index), 4},
      {"player splits in use", offsetof(SCHEDULE, splits), 2},
      {"candidates", offsetof(SCHEDULE, candidate_count), 451},
  };
  for (const DAMAGE& d : damages) {
    std::vector<uint8_t> bad = saved;
    std::memcpy(bad.data() + d.offset, &d.value, 4);
    RosterData_SetGameOvertimes(&s->list.games[0], 3);
    std::vector<uint8_t> before(size);
    RosterData_SaveSchedule(before.data());
    EXPECT_EQ(RosterData_LoadSchedule(bad.data(), size), 0) << d.what;
    RosterData_SaveSchedule(again.data());
    EXPECT_EQ(again, before) << d.what;
  }
  EXPECT_EQ(RosterData_LoadSchedule(saved.data(), size - 1), 0);
  // A block of other capacities (the working copy's) does not fit.
  std::vector<uint8_t> other(RosterData_GetScheduleSize(SCHEDULE_DEFAULT_CAPACITIES));
  RosterData_ClearSchedule(nullptr);
  RosterData_SetSchedule(RosterData_GetWorkingSchedule());
  RosterData_SaveSchedule(other.data());
  RosterData_ClearSchedule(nullptr);
  RosterData_SetSchedule(s);
  EXPECT_EQ(RosterData_LoadSchedule(other.data(), static_cast<uint32_t>(other.size())), 0);
}

TEST_F(Schedule, WorkingCopyPlaysAndCommitsAGame) {
  Final(Game(At(1, 19, 0), 2, 3), 80, 70);
  SCHEDULE_GAME* early = &s->list.games[0];
  ASSERT_EQ(RosterData_AllocGameLines(&early->lines, &s->lines, 1, 1), 1);
  SCHEDULE_GAME* p = Game(At(70, 19, 0), 0, 1);  // 70 days on: the old game is out of reach but shares no team
  Game(At(70, 19, 0), 4, 5);
  Game(At(71, 19, 0), 0, 2);
  s->playoff_seeds[1][3] = 9;
  const uint32_t key = p->key;
  RosterData_SetCurrentGame(s, p);

  ASSERT_EQ(RosterData_PrepareWorkingSchedule(p), 1);
  SCHEDULE* w = RosterData_GetWorkingSchedule();
  EXPECT_EQ(w->list.count, 4);
  EXPECT_EQ(w->playoff_seeds[1][3], 9u);
  EXPECT_EQ(RosterData_GameHasTally(&w->list.games[0]), 0);
  EXPECT_EQ(w->scoreboard.count, 1);  // the other game of p's day
  SCHEDULE_GAME* g = RosterData_GetWorkingCurrentGame();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->key, key);

  RosterData_InstallWorkingSchedule();
  EXPECT_EQ(RosterData_GetSchedule(), s);  // another schedule is current
  RosterData_ClearSchedule(nullptr);
  RosterData_InstallWorkingSchedule();
  EXPECT_EQ(RosterData_GetSchedule(), w);
  // The match is played on the working copy.
  Final(g, 101, 99, 2);
  ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &w->lines, 2, 2), 1);
  RosterData_SetBoxLineStat(RosterData_GetGameLine(&g->lines, &w->lines, 0, 1), 1, 7.0f);
  EXPECT_EQ(RosterData_ReleaseWorkingSchedule(), w);
  EXPECT_EQ(RosterData_GetSchedule(), nullptr);
  RosterData_SetSchedule(s);
  RosterData_CommitWorkingGame();

  SCHEDULE_GAME* d = RosterData_FindScheduledGame(&s->list, key);
  EXPECT_EQ(RosterData_IsGamePlayed(d), 1);
  EXPECT_EQ(RosterData_GetGameScore(d, 0), 101);
  EXPECT_EQ(RosterData_GetGameOvertimes(d), 2);
  EXPECT_EQ(RosterData_GetBoxLineStat(RosterData_GetGameLine(&d->lines, &s->lines, 0, 1), 1), 7.0f);
  EXPECT_EQ(RosterData_GameHasTally(&s->list.games[0]), 1);  // kept its own lines
  EXPECT_EQ(s->list.count, 4);

  // Lent out, the working copy is neither prepared nor committed.
  const SCHEDULE_CAPACITIES tiny = {1, 1, 1, 0, 0};
  SCHEDULE* lent = RosterData_ReserveWorkingSchedule(tiny);
  ASSERT_EQ(lent, w);
  EXPECT_EQ(lent->size, RosterData_GetScheduleSize(tiny));
  EXPECT_EQ(lent->splits.player_blocks.get(), nullptr);
  EXPECT_EQ(RosterData_ReserveWorkingSchedule(tiny), nullptr);
  EXPECT_EQ(RosterData_PrepareWorkingSchedule(p), 0);
  RosterData_FreeSchedule(lent);
  EXPECT_EQ(w->size, RosterData_GetScheduleSize(SCHEDULE_DEFAULT_CAPACITIES));
  EXPECT_EQ(RosterData_ReserveWorkingSchedule(SCHEDULE_DEFAULT_CAPACITIES), w);
  RosterData_FreeSchedule(w);
}

TEST_F(Schedule, MatchCopyTakesLinesOfTheTeamsAndRecentGames) {
  struct CASE {
    int32_t day, home, away, kind, copied;
  };
  // p: day 70, teams 0 and 1, kind 2.
  const CASE cases[] = {
      {1, 0, 5, 2, 1},   // long ago, but team 0's
      {1, 4, 5, 2, 0},   // long ago, other teams
      {10, 4, 5, 2, 1},  // within 62 days
      {10, 1, 5, 3, 0},  // another kind
      {71, 6, 7, 2, 1},  // later
  };
  std::vector<uint32_t> keys;
  for (const CASE& c : cases) {
    SCHEDULE_GAME* g = Game(At(c.day, 19, 0), c.home, c.away);
    RosterData_SetGameKind(g, c.kind);
    ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &s->lines, 1, 1), 1);
    keys.push_back(g->key);
  }
  SCHEDULE_GAME* p = Game(At(70, 19, 0), 0, 1);
  ASSERT_EQ(RosterData_PrepareWorkingSchedule(p), 1);
  SCHEDULE* w = RosterData_GetWorkingSchedule();
  int32_t i = 0;
  for (const CASE& c : cases) {
    const SCHEDULE_GAME* g = RosterData_FindScheduledGame(&w->list, keys[i++]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(RosterData_GameHasTally(g), c.copied) << c.day << " " << c.home;
  }
  RosterData_ReleaseWorkingSchedule();
}

}  // namespace schedule_test
