#include <gtest/gtest.h>

#include <vector>

#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace box_lines_test {

using roster_fixture::ROSTER_TEST;

// A statistics engine that answers every stat with its own id and records
// the box-score context it was handed.
struct FAKE_ENGINE {
  const void* game = nullptr;
  const void* store = nullptr;
  const void* line = nullptr;
  const void* seen_line = nullptr;
  const void* seen_game = nullptr;
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
};
FAKE_ENGINE engine;

float PlayerValue(const PLAYERDATA*, int32_t id, int32_t scope, int32_t) {
  if (scope == 15) engine.seen_line = engine.line;
  return static_cast<float>(id);
}
float TeamValue(const TEAMDATA*, int32_t id, int32_t scope, int32_t) {
  if (scope == 15) engine.seen_game = engine.game;
  return static_cast<float>(id) + 0.5f;
}
int32_t IsDerived(int32_t id) { return id >= 107 && id <= 203; }
void SetContext(const void* g, const void* s, const void* l) {
  engine.game = g;
  engine.store = s;
  engine.line = l;
}
TEAMDATA* Home() { return engine.home; }
TEAMDATA* Away() { return engine.away; }

class BoxLines : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    engine = {};
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    s = RosterData_AllocSchedule(nullptr, {4, 2, 2, 0, 0});  // 60 lines
    ASSERT_NE(s, nullptr);
    RosterData_ClearSchedule(nullptr);
    RosterData_SetSchedule(s);
    game = RosterData_InsertGame(s, RosterData_MakeDate(2011, 10, 2, 19, 30));
    RosterData_SetGameTeam0(game, RosterData_GetTeam(0));
    RosterData_SetGameTeam1(game, RosterData_GetTeam(1));
  }
  void TearDown() override {
    RosterData_SetScheduleServices(nullptr);
    RosterData_FreeSchedule(s);
    ROSTER_TEST::TearDown();
  }
  void UseFakeEngine() {
    SCHEDULE_SERVICES services = {};
    services.get_player_value = PlayerValue;
    services.get_team_value = TeamValue;
    services.is_derived = IsDerived;
    services.set_box_score_context = SetContext;
    services.get_home_game_team = Home;
    services.get_away_game_team = Away;
    RosterData_SetScheduleServices(&services);
  }
  BOX_LINE* Line(int32_t side, int32_t i) { return RosterData_GetGameLine(&game->lines, &s->lines, side, i); }
  SCHEDULE* s = nullptr;
  SCHEDULE_GAME* game = nullptr;
};

TEST_F(BoxLines, StoredAndComputedStats) {
  BOX_LINE line = {};
  struct CASE {
    int32_t id;
    float stored;
    float reads;
  };
  const CASE cases[] = {
      {174, 70, 63}, {97, -5, -5}, {97, 200, -56}, {4, 127, 127}, {4, 130, 127}, {17, 9, 7},
      {19, 15.9f, 15}, {71, 3, 1}, {3, 64, 63}, {13, 33, 31}, {55, 40, 0}, {200, 5, 0},
  };
  for (const CASE& c : cases) {
    line = {};
    RosterData_SetBoxLineStat(&line, c.id, c.stored);
    EXPECT_EQ(RosterData_GetBoxLineStat(&line, c.id), c.reads) << c.id << " " << c.stored;
    EXPECT_EQ(line.words[0] >> 31, 0u) << c.id;
  }

  line = {};
  RosterData_SetBoxLineStat(&line, 1, 6);
  RosterData_SetBoxLineStat(&line, 3, 10);
  RosterData_SetBoxLineStat(&line, 7, 2);
  RosterData_SetBoxLineStat(&line, 13, 4);
  RosterData_SetBoxLineStat(&line, 14, 5);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 55), 28.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 69), 28.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 70), 0.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 108), 9.0f);
  RosterData_SetBoxLineStat(&line, 71, 1);
  RosterData_SetBoxLineStat(&line, 174, 12);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 69), 0.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 70), 1.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 72), 12.0f);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 1), 6.0f);  // neighbours untouched

  RosterData_PushWriteLock(1);
  RosterData_SetBoxLineStat(&line, 1, 9);
  RosterData_PopWriteLock();
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 1), 6.0f);

  // A derived stat comes from the engine with the line as its context.
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 150), 0.0f);
  UseFakeEngine();
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 150), 150.0f);
  EXPECT_EQ(engine.seen_line, &line);
  EXPECT_EQ(engine.line, nullptr);
  EXPECT_EQ(RosterData_GetBoxLineStat(&line, 90), 0.0f);
}

TEST_F(BoxLines, ReservationsWrapToTheFrontAndRefuseLinesInUse) {
  // Lines must lie in the address window: a store over the schedule's first 30.
  BOX_LINE* buffer = s->lines.lines.get();
  BOX_LINE_STORE store;
  RosterData_InitBoxLineStore(&store, buffer, 30);
  EXPECT_EQ(RosterData_ReserveBoxLines(&store, 31), -1);
  EXPECT_EQ(RosterData_ReserveBoxLines(&store, 20), 0);
  EXPECT_EQ(RosterData_ReserveBoxLines(&store, 5), 20);
  EXPECT_EQ(store.next, 25);
  EXPECT_EQ(RosterData_ReserveBoxLines(&store, 5), -1);  // 25 + 5 is not below 30; line 0 is in use
  EXPECT_EQ(store.next, 25);
  // Starts again at the front even where the run would just fit.
  RosterData_ClearBoxLineStore(&store);
  store.next = 25;
  EXPECT_EQ(RosterData_ReserveBoxLines(&store, 5), 0);
  EXPECT_EQ(RosterData_IsBoxLineInUse(&buffer[4]), 1);
  EXPECT_EQ(RosterData_IsBoxLineInUse(&buffer[25]), 0);
}

TEST_F(BoxLines, GameBlocksSidesAndBestLines) {
  RosterData_SetGamePeriodScore(game, 0, 0, 30);
  RosterData_SetGamePeriodScore(game, 1, 4, 12);
  EXPECT_EQ(RosterData_GetGameSideStat(&game->lines, &s->lines, game, 0, 55), 0.0f);  // no lines yet
  EXPECT_EQ(Line(0, 0), nullptr);

  ASSERT_EQ(RosterData_AllocGameLines(&game->lines, 2, 3), 1);
  EXPECT_EQ(RosterData_AllocGameLines(&game->lines, 1, 1), 0);
  EXPECT_EQ(Line(1, 0), Line(0, 0) + 2);
  EXPECT_EQ(Line(0, 2), nullptr);
  EXPECT_EQ(RosterData_GetGameLineAt(&game->lines, &s->lines, 4), Line(1, 2));
  EXPECT_EQ(RosterData_GetGameLineAt(&game->lines, &s->lines, 5), nullptr);

  const PLAYERDATA* p0 = RosterData_GetTeam(0)->players[0].get();
  const PLAYERDATA* p1 = RosterData_GetTeam(0)->players[1].get();
  RosterData_SetBoxLinePlayer(Line(0, 0), p0);
  RosterData_SetBoxLinePlayer(Line(0, 1), p1);
  for (int32_t i = 0; i < 2; ++i) RosterData_SetBoxLineStat(Line(0, i), 3, 10);  // 20 points each
  RosterData_SetBoxLineStat(Line(1, 1), 3, 4);
  RosterData_SetBoxLineStat(Line(1, 2), 3, 6);

  PLAYERDATA* best = nullptr;
  float value = 0;
  EXPECT_EQ(RosterData_GetBestLineOfSide(game, 0, 55, &best, &value), Line(0, 0));
  EXPECT_EQ(best, p0);
  EXPECT_EQ(value, 20.0f);
  EXPECT_EQ(RosterData_GetBestLineOfSide(game, 1, 55, &best, &value), Line(1, 2));
  EXPECT_EQ(best, nullptr);  // no player on that line
  EXPECT_EQ(RosterData_GetBestLine(game, 3, nullptr, &value), Line(0, 0));

  // Team values: points from the entry, counts summed over the side.
  EXPECT_EQ(RosterData_GetGameSideStat(game, 0, 55), 30.0f);
  EXPECT_EQ(RosterData_GetGameSideStat(game, 0, 76), 12.0f);
  EXPECT_EQ(RosterData_GetGameSideStat(game, 1, 3), 10.0f);
  EXPECT_EQ(RosterData_GetGameSideStat(game, 0, 74), 1.0f);
  EXPECT_EQ(RosterData_GetGameSideStat(game, 1, 75), 1.0f);
  EXPECT_EQ(RosterData_GetTeamGameStat(game, RosterData_GetTeam(1), 70), 1.0f);
  EXPECT_EQ(RosterData_GetTeamGameStat(game, RosterData_GetTeam(2), 70), 0.0f);
  EXPECT_EQ(RosterData_GetPlayerGameValue(game, p1, 3), 10.0f);
  EXPECT_EQ(RosterData_GetPlayerGameValue(game, p1, 74), 1.0f);
  EXPECT_EQ(RosterData_GetPlayerGameValue(game, p1, 75), 0.0f);
  EXPECT_EQ(RosterData_PlayerHasGameLine(game, p1), 1);
  EXPECT_EQ(RosterData_GetPlayerSeasonHigh(p1, 55), 20.0f);
  EXPECT_EQ(RosterData_GetTeamSeasonHigh(s, RosterData_GetTeam(1), 3), 10.0f);
  UseFakeEngine();
  EXPECT_EQ(RosterData_GetGameSideStat(game, 0, 120), 120.5f);
  EXPECT_EQ(engine.seen_game, game);
  EXPECT_EQ(engine.game, nullptr);

  // Copies: onto a game with lines nothing changes; onto a fresh one, the same lines.
  SCHEDULE_GAME* other = RosterData_InsertGame(s, RosterData_MakeDate(2011, 10, 3, 19, 30));
  ASSERT_EQ(RosterData_AllocGameLines(&other->lines, 1, 0), 1);
  const GAME_LINE_BLOCK before = other->lines;
  RosterData_CopyGameLines(other, &s->lines, game, &s->lines);
  EXPECT_EQ(other->lines.first, before.first);
  EXPECT_EQ(other->lines.home_count, 1);
  RosterData_ClearLineBlock(&other->lines);
  RosterData_CopyGameLines(other, &s->lines, game, &s->lines);
  EXPECT_EQ(RosterData_GetGameLineAt(&other->lines, &s->lines, 4)->words[1],
            RosterData_GetGameLineAt(&game->lines, &s->lines, 4)->words[1]);
  EXPECT_NE(other->lines.first, game->lines.first);
}

TEST_F(BoxLines, ABlockPastTheStoreReadsAsNoLines) {
  game->lines = {58, 2, 1};  // 61 > 60 lines
  EXPECT_EQ(Line(0, 0), nullptr);
  EXPECT_EQ(RosterData_GetGameLineAt(&game->lines, &s->lines, 2), nullptr);
  EXPECT_EQ(RosterData_FindPlayerLine(&game->lines, RosterData_GetTeam(0)->players[0].get()), nullptr);
  EXPECT_EQ(RosterData_GetGameSideStat(game, 0, 3), 0.0f);
  game->lines = {57, 2, 1};
  EXPECT_NE(RosterData_GetGameLineAt(&game->lines, &s->lines, 2), nullptr);
}

TEST_F(BoxLines, FillingFromTheMatch) {
  // Without the match's team copies nothing is reserved or written.
  UseFakeEngine();
  RosterData_FillGameLinesFromMatch(&game->lines, &s->lines, game);
  EXPECT_EQ(RosterData_GameHasTally(game), 0);
  EXPECT_EQ(s->lines.next, 0);

  engine.home = RosterData_GetTeam(0);
  engine.away = RosterData_GetTeam(1);
  RosterData_FillGameLinesFromMatch(&game->lines, &s->lines, game);
  const int32_t home = RosterRecord_GetActiveRosterCount(RosterData_GetTeam(0));
  ASSERT_GT(home, 0);
  EXPECT_EQ(game->lines.home_count, home);
  EXPECT_EQ(game->lines.away_count, RosterRecord_GetActiveRosterCount(RosterData_GetTeam(1)));
  for (int32_t j = 0; j < home; ++j)
    EXPECT_EQ(RosterData_GetBoxLinePlayer(Line(0, j)), RosterData_GetTeam(0)->players[j].get()) << j;
  EXPECT_EQ(RosterData_GetBoxLinePlayer(Line(1, 0)), RosterData_GetTeam(1)->players[0].get());
  // Every stat is the engine's value (its id), clamped to its field.
  struct CASE {
    int32_t id;
    float reads;
  };
  for (const CASE& c : {CASE{71, 1}, CASE{174, 63}, CASE{97, 97}, CASE{3, 3}, CASE{4, 4}, CASE{7, 7}, CASE{8, 8},
                        CASE{18, 18}, CASE{1, 1}, CASE{2, 2}, CASE{15, 15}, CASE{16, 16}, CASE{14, 14},
                        CASE{13, 13}, CASE{17, 7}, CASE{19, 15}})
    EXPECT_EQ(RosterData_GetBoxLineStat(Line(1, 0), c.id), c.reads) << c.id;
  EXPECT_EQ(RosterData_IsBoxLineInUse(Line(1, 0)), 1);
}

}  // namespace box_lines_test
