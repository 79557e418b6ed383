// A season game's break promo in the program's own game: with the week's
// games around the league on the schedule, the first quarter break (period
// 2) sets up the promo of the match's first promo game as it begins, its
// commercial asks for it under the promo's menu, the promo shows that
// game's two teams with their best starters, reaches its show, closes and
// hands the break back; the next break's promo record is the list's next
// game.
#include <gtest/gtest.h>

#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/posed/game_promo.h"
#include "shell/main/run/main_run.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_screen.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/menu/menu_process.h"

namespace season_promo_game_test {

struct SEEN {
  const SCHEDULE_GAME* upcoming[3] = {};
  const void* promoted = nullptr;  // the game of the first promo
  int32_t period = 0;              // as it was set up
  int32_t kind = -1;
  int32_t top_state = 0;
  int32_t showing_under_menu = 0;  // frames of the show with its menu on top
  const TEAMDATA* teams[2] = {};
  const PLAYERDATA* players[2] = {};
  int32_t closed = 0;
  int32_t closed_menu_popped = 0;
  const void* next_record = nullptr;
  int32_t after_close = 0;
};

void Frame(int64_t, void* context) {
  SEEN& s = *static_cast<SEEN*>(context);
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  if (s.closed) {
    if (++s.after_close == 30) {
      s.closed_menu_popped = VelkoMenu_GetCurrentMenu(Main_GetMainProcess()) == &MATCH_SCREEN;
      s.next_record = Overlay_GetCurrentPromoRecord();
    }
    return;
  }
  if (promo.state != PROMO_IDLE && !s.promoted) {
    s.promoted = promo.game;
    s.period = Rules_GetState()->period;
    s.kind = promo.kind;
  }
  if (promo.state > s.top_state) s.top_state = promo.state;
  if (promo.state == PROMO_SHOWING) {
    s.showing_under_menu += VelkoMenu_GetCurrentMenu(Main_GetMainProcess()) == Main_GetGamePromoMenu();
    for (int32_t side = 0; side < 2; ++side) {
      s.teams[side] = promo.sides[side].team;
      s.players[side] = promo.sides[side].player;
    }
  }
  if (s.top_state >= PROMO_SHOWING && promo.state == PROMO_IDLE) s.closed = 1;
}
int32_t Stop(void* context) { return static_cast<SEEN*>(context)->after_close >= 30 ? 1 : 0; }

class SEASON_PROMO_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(SEASON_PROMO_GAME, TheFirstBreaksPromoShowsTheFirstPromoGamesTeamsAndHandsTheBreakBack) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {40, 4, 4, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  const int32_t kept_mode = GameMode_GetLeagueMode();
  GameMode_SetLeagueMode(1);
  struct NO_SEASON_AFTER {
    SCHEDULE* season;
    int32_t mode;
    ~NO_SEASON_AFTER() {
      GameMode_SetLeagueMode(mode);
      RosterData_ClearSchedule(nullptr);
      RosterData_FreeSchedule(season);
    }
  } no_season_after{season, kept_mode};
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 2, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, RosterData_GetTeam(options.home));
  RosterData_SetGameTeam1(game, RosterData_GetTeam(options.away));
  // The week's other games, one a day between other league teams.
  SEEN seen;
  for (int32_t i = 0; i < 3; ++i) {
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 3 + i, 19, 30));
    ASSERT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(2 + 2 * i));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(3 + 2 * i));
    seen.upcoming[i] = g;
  }
  options.frame = &Frame;
  options.stop = &Stop;
  options.context = &seen;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // stopped once the promo has closed
  ASSERT_EQ(result.scheduled, 1);
  ASSERT_NE(seen.promoted, nullptr) << "a promo at a break: " << result.reason;
  EXPECT_EQ(seen.period, 2) << "the first quarter break";
  EXPECT_EQ(seen.kind, 1);
  const auto* promoted = static_cast<const SCHEDULE_GAME*>(seen.promoted);
  EXPECT_TRUE(promoted == seen.upcoming[0] || promoted == seen.upcoming[1] || promoted == seen.upcoming[2])
      << "one of the week's games";
  EXPECT_EQ(seen.top_state, PROMO_CLOSING);
  EXPECT_GT(seen.showing_under_menu, 0) << "shown under its menu";
  // Its two sides: the promoted game's home and away teams and their best
  // starters.
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = RosterData_GetGameTeam(promoted, side);
    EXPECT_EQ(seen.teams[side], team) << side;
    ASSERT_NE(seen.players[side], nullptr) << side;
    EXPECT_EQ(seen.players[side], Team_GetPresentationPlayer(team)) << side;
  }
  EXPECT_EQ(seen.closed, 1) << "closed: " << result.reason;
  EXPECT_EQ(seen.closed_menu_popped, 1) << "its menu gone, the match screen back";
  EXPECT_NE(seen.next_record, nullptr) << "a game for the next break";
  EXPECT_NE(seen.next_record, seen.promoted);
}

}  // namespace season_promo_game_test
