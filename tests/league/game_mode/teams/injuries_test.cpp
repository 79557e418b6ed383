#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/season/league_event_handlers.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace injuries_test {

// What the services saw.
struct CALLS {
  int32_t prompt_flag = 1;
  std::vector<int32_t> prompt_set;  // slot of each clear
  int32_t dialog_result = 0;
  std::vector<std::vector<int32_t>> dialogs;  // the result codes shown
  std::vector<uint32_t> titles;
  std::vector<std::pair<TEAMDATA*, int32_t>> fills;
  int32_t cancel = 0;
  int32_t cancel_set = 0;
  int32_t pushed = -1;
  int32_t roster_menu = 0;
  int32_t shared_word = 0;
  int32_t active_match = 0;
  int32_t follow_up = 1;
  int32_t pick = 0;
  std::vector<int32_t> career_events;
  std::vector<PLAYERDATA*> out_of_match;
  struct STEP {
    PLAYERDATA* player;
    TEAMDATA* team;
    int32_t in_season;
  };
  std::vector<STEP> steps;
  TEAMDATA* user_team = nullptr;
};
CALLS calls;
int32_t match_marker = 0;

GAMEMODE_INJURY_SERVICES Recorder() {
  GAMEMODE_INJURY_SERVICES s = {};
  s.pick_random_injury_type = [] { return calls.pick; };
  s.get_shared_word = [] { return calls.shared_word; };
  s.set_shared_word = [](int32_t v) { calls.shared_word = v; };
  s.open_dialog = [](void*, uint32_t title, const GAMEMODE_DIALOG_OPTION* options, PLAYERDATA*, TEAMDATA*) {
    std::vector<int32_t> codes;
    for (const GAMEMODE_DIALOG_OPTION* o = options; o->text || o->result; ++o) codes.push_back(o->result);
    calls.dialogs.push_back(codes);
    calls.titles.push_back(title);
    return calls.dialog_result;
  };
  s.push_team_menu = [](void*, int32_t franchise) { calls.pushed = franchise; };
  s.request_roster_menu = [](int32_t v) { calls.roster_menu = v; };
  s.get_injury_prompt_flag = [](int32_t) { return calls.prompt_flag; };
  s.set_injury_prompt_flag = [](int32_t v, int32_t slot) {
    calls.prompt_flag = v;
    calls.prompt_set.push_back(slot);
  };
  s.set_user_team = [](TEAMDATA* t) { calls.user_team = t; };
  s.is_cancel_requested = [] { return calls.cancel; };
  s.set_cancel_flag = [](int32_t v) { calls.cancel_set = v; };
  s.run_player_daily_step = [](PLAYERDATA* p, TEAMDATA* t, int32_t in_season, LEAGUE_DATE, void*) {
    calls.steps.push_back({p, t, in_season});
  };
  s.get_active_match = []() -> void* { return calls.active_match ? &match_marker : nullptr; };
  s.is_out_of_match = [](const PLAYERDATA* p) {
    for (PLAYERDATA* q : calls.out_of_match)
      if (q == p) return 1;
    return 0;
  };
  s.career_post_event = [](LEAGUE_DATE, int32_t code) { calls.career_events.push_back(code); };
  s.has_injury_follow_up = [](const PLAYERDATA*) { return calls.follow_up; };
  s.fill_depth_chart = [](TEAMDATA* t, int32_t flag, int32_t) { calls.fills.push_back({t, flag}); };
  return s;
}

// 1 November 2011 plus days.
LEAGUE_DATE Day(int32_t days) { return RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), days); }

constexpr SCHEDULE_CAPACITIES kSmall = {16, 4, 4, 1, 1};
int32_t online_connection = 0;

class Injuries : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
    calls = CALLS{};
    const GAMEMODE_INJURY_SERVICES s = Recorder();
    GameMode_SetInjuryServices(&s);
    GameMode_SetLeagueMode(1);
    GameMode_SetLeagueDate(Day(0));
    GameMode_ClearLeagueEvents();
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_SetSeasonPhase(13);
    team = RosterData_GetTeam(4);
    player = team->players[2].get();
    RosterRecord_StoreField(player, PLAYERDATA_OVERALL, 70);
  }
  void TearDown() override {
    GameMode_SetInjuryServices(nullptr);
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueMode(0);
    RosterData_FreeSchedule(schedule);
    schedule = nullptr;
  }
  static void Injure(PLAYERDATA* p, int32_t type, int32_t days) {
    RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, type);
    p->injury_days = static_cast<uint16_t>(days);
  }
  static int32_t Type(const PLAYERDATA* p) { return RosterRecord_ReadField(p, PLAYERDATA_INJURY_TYPE); }
  static std::vector<LEAGUE_EVENT> Events(int32_t type) {
    std::vector<LEAGUE_EVENT> out;
    for (int32_t i = 0; i < GameMode_GetLeagueEventCount(); ++i)
      if (GameMode_GetLeagueEvent(i)->action.type == type) out.push_back(*GameMode_GetLeagueEvent(i));
    return out;
  }
  static void Online(int32_t season_setting) {
    GameMode_SetOnlineFranchise(&online_connection);
    GameMode_SetSeasonLengthSetting(season_setting);
  }
  SCHEDULE* schedule = nullptr;
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
};

// ------------------------------------------------------------ the table

TEST(InjuryTypes, TableRowsAndBounds) {
  struct ROW {
    int32_t type, group, shortest, longest, flag, playable, pickable, weight, career;
  };
  const ROW rows[] = {{0, 2, 0, 0, 0, 1, 1, 0, 0},         {3, 1, 280, 315, 1, 0, 1, 2, 1},
                      {20, 2, 7, 21, 1, 0, 1, 35, 13},     {25, 2, 28, 42, 1, 0, 1, 3, 22},
                      {47, 1, 240, 300, 0, 0, 1, 0, 0},    {66, 2, 1, 52, 0, 0, 0, 0, 0},
                      {79, 2, 14, 56, 1, 0, 1, 5, 0}};
  for (const ROW& r : rows) {
    const INJURY_TYPE_ROW* t = GameMode_GetInjuryTypeRow(r.type);
    EXPECT_EQ(t->group, r.group) << r.type;
    EXPECT_EQ(t->shortest_days, r.shortest) << r.type;
    EXPECT_EQ(t->longest_days, r.longest) << r.type;
    EXPECT_EQ(t->flag, r.flag) << r.type;
    EXPECT_EQ(t->playable, r.playable) << r.type;
    EXPECT_EQ(t->pickable, r.pickable) << r.type;
    EXPECT_EQ(t->pick_weight, r.weight) << r.type;
    EXPECT_EQ(t->career_parameter, r.career) << r.type;
  }
  for (const INJURY_TYPE_ROW& t : INJURY_TYPE_TABLE) {
    EXPECT_EQ(t.online_shortest_days, 1);
    EXPECT_EQ(t.online_longest_days, 5);
    EXPECT_LE(t.shortest_days, t.longest_days);
  }
  EXPECT_EQ(GameMode_GetInjuryTypeRow(80), &INJURY_TYPE_TABLE[0]);
  EXPECT_EQ(GameMode_GetInjuryTypeRow(-1), &INJURY_TYPE_TABLE[0]);
}

// ------------------------------------------------------------ availability

TEST_F(Injuries, AvailabilityByTypeDaysModeAndMatchMark) {
  struct CASE {
    int32_t mode, type, days, out_of_match, available;
    const char* what;
  };
  const CASE cases[] = {
      {1, 0, 0, 0, 1, "healthy"},
      {1, 1, 5, 0, 1, "a playable injury"},
      {1, 5, 5, 0, 0, "an injury that keeps him out"},
      {1, 5, 0, 0, 1, "days 0 heal in a franchise"},
      {3, 5, 0, 0, 1, "days 0 heal in a career"},
      {0, 5, 0, 0, 0, "days 0 keep the type outside franchise and career"},
      {1, 0, 0, 1, 0, "marked out of the match"},
      {0, 200, 9, 0, 1, "a type byte past the table reads as none"},
  };
  for (const CASE& c : cases) {
    GameMode_SetLeagueMode(c.mode);
    Injure(player, c.type, c.days);
    calls.out_of_match.clear();
    if (c.out_of_match) calls.out_of_match.push_back(player);
    EXPECT_EQ(GameMode_IsPlayerAvailable(player), c.available) << c.what;
  }
  EXPECT_EQ(GameMode_IsPlayerAvailable(nullptr), 0);
}

// ------------------------------------------------------------ online durations

TEST_F(Injuries, OnlineFranchiseScalesDays) {
  struct CASE {
    int32_t online, setting, days, scaled;
  };
  const CASE cases[] = {
      {1, 3, 20, 9},   // 20 x 82 / 175 = 9.37
      {1, 3, 2, 2},    // 2 days or fewer stay
      {1, 0, 3, 2},    // 14 games: factor 1/7, at least 2
      {1, 0, 21, 3},   // 21 / 7
      {1, 1, 10, 2},   // 10 x 29 / 175 = 1.66
      {1, 2, 30, 10},  // 30 x 58 / 175 = 9.94
      {1, 3, 30, 14},  // 14.06
      {0, 3, 20, 20},  // no online franchise
  };
  for (const CASE& c : cases) {
    GameMode_SetOnlineFranchise(c.online ? &online_connection : nullptr);
    GameMode_SetSeasonLengthSetting(c.setting);
    EXPECT_EQ(GameMode_ScaleInjuryDays(c.days), c.scaled) << c.days << " days, setting " << c.setting;
  }
  Online(3);
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameMode_ScaleInjuryDays(20), 20) << "only league mode 1 scales";
}

TEST_F(Injuries, StoredDaysAreScaledOnlyWithNews) {
  Online(3);
  GameMode_SetPlayerInjury(player, 5, 20, 1);
  EXPECT_EQ(player->injury_days, 9);
  GameMode_SetPlayerInjury(player, 5, 20, 0);
  EXPECT_EQ(player->injury_days, 20);
}

// ------------------------------------------------------------ giving and healing

TEST_F(Injuries, HealingAndBadInput) {
  Injure(player, 5, 10);
  GameMode_SetPlayerInjury(player, 5, 0, 0);
  EXPECT_EQ(Type(player), 0) << "0 days heal in a franchise";
  GameMode_SetLeagueMode(0);
  Injure(player, 5, 10);
  GameMode_SetPlayerInjury(player, 0, 10, 0);
  EXPECT_EQ(player->injury_days, 0) << "type 0 clears the days elsewhere";

  Injure(player, 5, 10);
  GameMode_SetPlayerInjury(player, 80, 10, 1);
  GameMode_SetPlayerInjury(player, -1, 10, 1);
  GameMode_SetPlayerInjury(player, 6, -3, 1);
  EXPECT_EQ(Type(player), 5);
  EXPECT_EQ(player->injury_days, 10);
  GameMode_SetPlayerInjury(nullptr, 5, 10, 1);

  RosterData_PushWriteLock(1);
  GameMode_SetPlayerInjury(player, 6, 30, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(Type(player), 5) << "a locked roster keeps its rows";
}

TEST_F(Injuries, NewsInjuryStoresDatesAndQueuesFollowUp) {
  const LEAGUE_DATE today = Day(0);
  GameMode_SetPlayerInjury(player, 5, 20, 1);
  EXPECT_EQ(Type(player), 5);
  EXPECT_EQ(player->injury_days, 20);
  EXPECT_EQ(static_cast<LEAGUE_DATE>(player->value60), today);
  EXPECT_EQ(static_cast<LEAGUE_DATE>(player->value64), RosterData_AddDays(today, 20));
  const std::vector<LEAGUE_EVENT> follow = Events(26);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].action.parameter, player->unique_id);
  const int32_t later = RosterData_DaysBetween(today, follow[0].date);
  EXPECT_GE(later, 3);
  EXPECT_LE(later, 5);
}

// The news of an injury reaches the league feed by its kind; the
// follow-up event posts the player's update by his unique id.
TEST_F(Injuries, InjuryNewsIsPostedThroughTheLeagueNews) {
  GameMode_ClearNewsFeeds();
  const auto has = [](int32_t category, uint32_t kind) {
    for (int32_t i = 0; i < GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED); ++i) {
      const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, i);
      if (item->category == category && item->kind == kind) return true;
    }
    return false;
  };
  GameMode_SetPlayerInjury(player, 2, 20, 1);  // playable: day-to-day
  EXPECT_TRUE(has(5, NEWS_KIND_INJURED));
  GameMode_SetPlayerInjury(player, 5, 25, 1);
  EXPECT_TRUE(has(4, NEWS_KIND_INJURED));
  RosterData_InsertGame(schedule, Day(10));  // the season ends before he is back
  GameMode_SetPlayerInjury(player, 8, 30, 1);
  EXPECT_TRUE(has(4, NEWS_KIND_OUT_FOR_SEASON));
  const int32_t before = GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED);
  GameMode_SetPlayerInjury(player, 8, 30, 1);
  EXPECT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), before) << "an unchanged injury is no news";

  const LEAGUE_EVENT_HANDLER follow_up = GameMode_GetLeagueEventHandler(26);
  ASSERT_NE(follow_up, nullptr);
  EXPECT_EQ(follow_up(Day(3), player->unique_id, nullptr), 1);
  EXPECT_TRUE(has(3, NEWS_KIND_INJURY_FOLLOW_UP));
  GameMode_ClearNewsFeeds();
  EXPECT_EQ(follow_up(Day(3), 0xFFFF, nullptr), 1);
  EXPECT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 0) << "no player has that id";
}

TEST_F(Injuries, OnlyNewOrLongerInjuriesFollowUp) {
  struct STEP {
    int32_t type, days, overall, follow_ups;
    const char* what;
  };
  // Each step starts from the previous one's injury.
  const STEP steps[] = {
      {5, 20, 70, 1, "a new injury"},
      {5, 20, 70, 1, "unchanged: nothing more"},
      {5, 15, 70, 1, "shorter, same type: nothing more"},
      {5, 25, 70, 2, "longer"},
      {6, 5, 70, 2, "a new type of 5 days: no news"},
      {8, 10, 70, 3, "10 days of a rated player"},
      {18, 10, 0, 3, "10 days of an unrated player"},
      {24, 20, 0, 4, "20 days of anyone"},
      {2, 20, 70, 4, "a playable injury is day-to-day news"},
  };
  for (const STEP& s : steps) {
    RosterRecord_StoreField(player, PLAYERDATA_OVERALL, s.overall);
    GameMode_SetPlayerInjury(player, s.type, s.days, 1);
    EXPECT_EQ(static_cast<int32_t>(Events(26).size()), s.follow_ups) << s.what;
  }
  calls.follow_up = 0;
  GameMode_SetPlayerInjury(player, 9, 300, 1);
  EXPECT_EQ(Events(26).size(), 4u) << "no entry in the follow-up table";
}

TEST_F(Injuries, NewsDecision) {
  RosterData_InsertGame(schedule, Day(10));  // the last game of the season
  struct CASE {
    int32_t type, days, overall, phase;
    GAMEMODE_INJURY_NEWS news;
  };
  const CASE cases[] = {
      {5, 5, 70, 13, GAMEMODE_INJURY_NEWS_NONE},
      {5, 7, 70, 13, GAMEMODE_INJURY_NEWS_NONE},
      {5, 8, 70, 12, GAMEMODE_INJURY_NEWS_INJURED},
      {5, 10, 0, 12, GAMEMODE_INJURY_NEWS_NONE},
      {5, 14, 0, 12, GAMEMODE_INJURY_NEWS_INJURED},
      {1, 14, 0, 13, GAMEMODE_INJURY_NEWS_DAY_TO_DAY},
      {5, 10, 70, 13, GAMEMODE_INJURY_NEWS_INJURED},          // back with a day to spare
      {5, 11, 70, 13, GAMEMODE_INJURY_NEWS_OUT_FOR_SEASON},   // past the last game
      {5, 20, 70, 12, GAMEMODE_INJURY_NEWS_INJURED},          // outside the regular season
      {0, 20, 70, 13, GAMEMODE_INJURY_NEWS_NONE},
  };
  for (const CASE& c : cases) {
    RosterRecord_StoreField(player, PLAYERDATA_OVERALL, c.overall);
    GameMode_SetSeasonPhase(c.phase);
    EXPECT_EQ(GameMode_GetInjuryNews(player, c.type, c.days), c.news)
        << "type " << c.type << ", " << c.days << " days, overall " << c.overall << ", phase " << c.phase;
  }
}

TEST_F(Injuries, ReturnDateComesFromTheService) {
  LEAGUE_QUERY_SERVICES s = {};
  s.get_injury_return_date = [](LEAGUE_DATE date, int32_t days, const TEAMDATA*) {
    return date + static_cast<LEAGUE_DATE>(days);
  };
  GameMode_SetLeagueQueryServices(&s);
  Online(3);
  GameMode_SetPlayerInjury(player, 5, 20, 1);
  GameMode_SetLeagueQueryServices(nullptr);
  EXPECT_EQ(static_cast<LEAGUE_DATE>(player->value64), Day(0) + 9u) << "from the stored (scaled) days";
}

// ------------------------------------------------------------ dialog

TEST(InjuryDialog, FourOptionListsAndTitles) {
  const std::vector<int32_t> expected[GAMEMODE_INJURY_DIALOG_CASES] = {{0, 2, 1, 3}, {2, 1, 3}, {0, 4, 1}, {4, 1}};
  const int32_t playable[] = {1, 0, 1, 0};
  const int32_t forced[] = {0, 0, 1, 1};
  for (int32_t c = 0; c < GAMEMODE_INJURY_DIALOG_CASES; ++c) {
    ASSERT_EQ(GameMode_GetInjuryDialogCase(playable[c], forced[c]), c);
    std::vector<int32_t> codes;
    const GAMEMODE_DIALOG_OPTION* o = GameMode_GetInjuryDialogOptions(c);
    for (; o->text || o->result; ++o) {
      EXPECT_NE(o->text, 0u);
      codes.push_back(o->result);
    }
    EXPECT_EQ(codes, expected[c]) << "case " << c;
  }
  EXPECT_EQ(GameMode_GetInjuryDialogOptions(4), nullptr);
  EXPECT_NE(GameMode_GetInjuryDialogTitle(1), GameMode_GetInjuryDialogTitle(0));
}

TEST_F(Injuries, ClearedPromptFlagRefillsWithoutDialog) {
  calls.prompt_flag = 0;
  Injure(player, 5, 10);
  EXPECT_EQ(GameMode_ShowInjuryDialog(player, team, nullptr, 0), 0);
  EXPECT_TRUE(calls.dialogs.empty());
  ASSERT_EQ(calls.fills.size(), 1u);
  EXPECT_EQ(calls.fills[0], std::make_pair(team, 1));
}

TEST_F(Injuries, DialogResults) {
  struct CASE {
    int32_t type, forced, match, chosen, returned;
    std::vector<int32_t> shown;
    std::vector<int32_t> fill_flags;  // flags of the depth-chart fills, in order
    int32_t cancel_set, pushed, prompt_cleared, roster_menu;
  };
  const CASE cases[] = {
      {1, 0, 0, 0, 0, {0, 2, 1, 3}, {}, 0, -1, 0, 0},
      {1, 0, 0, 1, 0, {0, 2, 1, 3}, {1}, 0, -1, 0, 0},
      {1, 1, 0, 1, 1, {0, 4, 1}, {}, 0, -1, 0, 0},
      {1, 0, 1, 1, 1, {0, 4, 1}, {}, 0, -1, 0, 0},  // a running match forces
      {5, 0, 0, 2, 0, {2, 1, 3}, {0}, 1, 1, 0, 0},
      {5, 0, 0, 3, 0, {2, 1, 3}, {0, 1}, 0, -1, 1, 0},
      {5, 1, 0, 4, 0, {4, 1}, {0}, 0, -1, 0, 1},
      {5, 0, 0, 9, 0, {2, 1, 3}, {0}, 0, -1, 0, 0},  // an unknown answer does nothing
  };
  GameMode_SetTeamSlot(7, team);
  for (const CASE& c : cases) {
    calls = CALLS{};
    calls.shared_word = 5;
    calls.dialog_result = c.chosen;
    calls.active_match = c.match;
    GameMode_SetCalendarStopRequest(0);
    Injure(player, c.type, 20);
    EXPECT_EQ(GameMode_ShowInjuryDialog(player, team, nullptr, c.forced), c.returned) << c.chosen;
    ASSERT_EQ(calls.dialogs.size(), 1u);
    EXPECT_EQ(calls.dialogs[0], c.shown) << c.chosen;
    EXPECT_EQ(calls.titles[0], GameMode_GetInjuryDialogTitle(c.type == 1));
    std::vector<int32_t> flags;
    for (const auto& f : calls.fills) flags.push_back(f.second);
    EXPECT_EQ(flags, c.fill_flags) << c.chosen;
    EXPECT_EQ(calls.cancel_set, c.cancel_set) << c.chosen;
    EXPECT_EQ(GameMode_IsCalendarStopRequested(), c.cancel_set) << c.chosen;
    EXPECT_EQ(calls.pushed, c.pushed) << c.chosen;
    EXPECT_EQ(calls.prompt_set, c.prompt_cleared ? std::vector<int32_t>{7} : std::vector<int32_t>{}) << c.chosen;
    EXPECT_EQ(calls.roster_menu, c.roster_menu) << c.chosen;
    EXPECT_EQ(calls.shared_word, 0);
    EXPECT_EQ(calls.user_team, team);
  }
}

TEST_F(Injuries, OutInjuryLeavesTheDepthChartBeforeAsking) {
  team->depth_chart[6] = team->players[2];
  team->starters[2] = team->players[2];
  Injure(player, 5, 20);
  GameMode_ShowInjuryDialog(player, team, nullptr, 0);
  EXPECT_FALSE(team->depth_chart[6]) << "out of the depth chart";
  EXPECT_EQ(team->starters[2].get(), player) << "the starting five is the fill's to change";
}

// ------------------------------------------------------------ random injuries

TEST_F(Injuries, TrainerFactorByGrade) {
  COACHDATA* trainer = RosterData_GetTeamStaff(team, 3, 0);
  ASSERT_NE(trainer, nullptr);
  const float factors[8] = {1.1f, 1.0f, 0.9f, 0.75f, 0.5f, 0.0f, 0.0f, 0.0f};  // 6 and 7 are damaged grades
  for (int32_t grade = 0; grade < 8; ++grade) {
    RosterRecord_StoreField(trainer, RECORD_FIELD{132, 6, 3, 0}, grade);
    EXPECT_FLOAT_EQ(GameMode_GetTrainerFactor(team), factors[grade]) << grade;
  }
  RosterRecord_StoreField(trainer, COACHDATA_ROLE, 1);
  EXPECT_FLOAT_EQ(GameMode_GetTrainerFactor(team), 1.1f) << "no trainer reads grade 0";
}

TEST_F(Injuries, BaseChanceCurve) {
  const struct {
    int32_t rating;
    float chance;
  } points[] = {{25, 0.01f}, {50, 0.005f}, {65, 0.00325f}, {80, 0.0015f}, {90, 0.001f}, {99, 0.00055f}};
  for (const auto& p : points) {
    RosterRecord_SetRating(player, 27, p.rating);
    EXPECT_NEAR(GameMode_GetBaseInjuryChance(player), p.chance, 1e-6f) << p.rating;
  }
}

class RandomInjuries : public Injuries {
 protected:
  void SetUp() override {
    Injuries::SetUp();
    for (int32_t i = 0; i < team->player_count; ++i) Injure(team->players[i].get(), 0, 0);
    GameMode_SetRuleSwitch6(1);
    GameMode_SetSideSlider39(10.0f);  // chance 1 before the trainer
    RosterRecord_StoreField(RosterData_GetTeamStaff(team, 3, 0), RECORD_FIELD{132, 6, 3, 0}, 1);
    calls.pick = 5;
  }
  void TearDown() override {
    GameMode_SetSideSlider39(0.0f);
    Injuries::TearDown();
  }
  static uint64_t Peek() {
    RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
    return copy.Next();
  }
};

TEST_F(RandomInjuries, InjuredLimitStopsBeforeAnyDraw) {
  struct CASE {
    int32_t players, injured, rolls;
  };
  const CASE cases[] = {{15, 3, 0}, {15, 2, 1}, {14, 2, 0}, {13, 0, 1}, {12, 0, 0}, {20, 3, 0}};
  for (const CASE& c : cases) {
    team->player_count = static_cast<uint8_t>(c.players);
    for (int32_t i = 0; i < 20; ++i)
      if (PLAYERDATA* p = team->players[i].get()) Injure(p, i > 10 && i <= 10 + c.injured ? 6 : 0, i > 10 ? 30 : 0);
    const uint64_t next = Peek();
    GameMode_RollRandomInjury(player, team, nullptr);
    EXPECT_EQ(Type(player) != 0, c.rolls == 1) << c.players << " players, " << c.injured << " injured";
    if (!c.rolls) {
      EXPECT_EQ(Peek(), next) << "no draw";
    }
    Injure(player, 0, 0);
  }
}

TEST_F(RandomInjuries, SwitchTrainerAndChanceGateTheRoll) {
  GameMode_SetRuleSwitch6(0);
  GameMode_RollRandomInjury(player, team, nullptr);
  EXPECT_EQ(Type(player), 0) << "rule switch off";
  GameMode_SetRuleSwitch6(1);
  RosterRecord_StoreField(RosterData_GetTeamStaff(team, 3, 0), RECORD_FIELD{132, 6, 3, 0}, 5);
  GameMode_RollRandomInjury(player, team, nullptr);
  EXPECT_EQ(Type(player), 0) << "the best trainer prevents every injury";
  RosterRecord_StoreField(RosterData_GetTeamStaff(team, 3, 0), RECORD_FIELD{132, 6, 3, 0}, 1);
  calls.pick = 0;
  GameMode_RollRandomInjury(player, team, nullptr);
  EXPECT_EQ(Type(player), 0) << "no type picked";
}

TEST_F(RandomInjuries, SeededRollReproducesTypeAndDays) {
  // The pick draws from the same generator, between the chance and the days.
  GAMEMODE_INJURY_SERVICES s = Recorder();
  s.pick_random_injury_type = [] { return 1 + static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 79u); };
  GameMode_SetInjuryServices(&s);
  GameMode_SetSideSlider39(0.0f);
  RosterRecord_StoreField(RosterData_GetTeamStaff(team, 3, 0), RECORD_FIELD{132, 6, 3, 0}, 4);
  RosterRecord_SetRating(player, 27, 25);
  std::vector<std::pair<int32_t, int32_t>> first;
  for (int32_t run = 0; run < 2; ++run) {
    Util_GetGameRandomGenerator().Seed(1234);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int32_t n = 0; n < 3000 && got.size() < 3; ++n) {
      GameMode_RollRandomInjury(player, team, nullptr);
      if (Type(player)) got.push_back({Type(player), player->injury_days});
      Injure(player, 0, 0);
    }
    ASSERT_EQ(got.size(), 3u);
    if (run == 0) first = got;
    EXPECT_EQ(got, first);
  }

  // The draws in order: the chance, the pick, then the days.
  RANDOM_GENERATOR replay = Util_GetGameRandomGenerator();
  GameMode_SetSideSlider39(10.0f);
  GameMode_RollRandomInjury(player, team, nullptr);
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(replay.Next()));
  ASSERT_LT(u, 1.0f);
  const int32_t type = 1 + static_cast<int32_t>(static_cast<uint32_t>(replay.Next()) % 79u);
  const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(type);
  const int32_t days = row->shortest_days + static_cast<int32_t>(static_cast<uint32_t>(replay.Next()) %
                                                                static_cast<uint32_t>(row->longest_days - row->shortest_days + 1));
  EXPECT_EQ(Type(player), type);
  EXPECT_EQ(player->injury_days, days);

  Online(3);
  RosterRecord_StoreField(RosterData_GetTeamStaff(team, 3, 0), RECORD_FIELD{132, 6, 3, 0}, 1);
  for (int32_t n = 0; n < 20; ++n) {
    Injure(player, 0, 0);
    GameMode_RollRandomInjury(player, team, nullptr);
    // 1..5 days, of which 3..5 scale to 2 in an 82-game season.
    EXPECT_GE(player->injury_days, 1);
    EXPECT_LE(player->injury_days, 2);
  }
}

TEST_F(RandomInjuries, UserTeamIsAskedOthersAreRefilled) {
  GameMode_SetTeamSlot(3, team);
  GameMode_SetUserTeamFlag(team, 1);
  ASSERT_TRUE(GameMode_IsUserTeam(team));
  calls.pick = 1;
  GameMode_RollRandomInjury(player, team, nullptr);
  EXPECT_EQ(calls.dialogs.size(), 1u);
  GameMode_SetUserTeamFlag(team, 0);
  calls = CALLS{};
  calls.pick = 5;
  Injure(player, 0, 0);
  GameMode_RollRandomInjury(player, team, nullptr);
  EXPECT_TRUE(calls.dialogs.empty());
  ASSERT_EQ(calls.fills.size(), 1u);
  EXPECT_EQ(calls.fills[0], std::make_pair(team, 1));
}

// ------------------------------------------------------------ daily roster step

TEST_F(Injuries, DailyRosterStepQueuesItselfAndWalksTeams) {
  for (int32_t slot = 0; slot < 30; ++slot) GameMode_SetTeamSlot(slot, RosterData_GetTeam(slot));
  TEAMDATA* playing = RosterData_GetTeam(1);
  SCHEDULE_GAME* game = RosterData_InsertGame(schedule, Day(5));
  RosterData_SetGameTeam0(game, playing);
  RosterData_SetGameTeam1(game, RosterData_GetTeam(2));
  TEAMDATA* far = RosterData_GetTeam(3);
  game = RosterData_InsertGame(schedule, Day(25));
  RosterData_SetGameTeam0(game, far);
  RosterData_SetGameTeam1(game, RosterData_GetTeam(4));
  // A damaged count walks only the 20 entries a list holds.
  TEAMDATA* damaged = RosterData_GetTeam(6);
  damaged->player_count = 200;
  for (int32_t i = 15, k = 0; i < 20 && k < RosterData_GetPlayerListCount(); ++k)
    if (PLAYERDATA* p = RosterData_GetPlayerListEntry(k); p && !p->team) damaged->players[i++] = p;

  EXPECT_EQ(GameMode_RunDailyRosterStep(Day(0), 0, nullptr), 1);
  const std::vector<LEAGUE_EVENT> next = Events(12);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].date, RosterData_NextDay(Day(0)));

  int32_t free_agents = 0;
  for (int32_t i = 0; i < RosterData_GetPlayerListCount(); ++i)
    if (RosterData_GetPlayerListEntry(i) && !RosterData_GetPlayerListEntry(i)->team) ++free_agents;
  EXPECT_GT(free_agents, 0);
  int32_t seen_free = 0, seen_team6 = 0;
  for (const CALLS::STEP& s : calls.steps) {
    if (!s.team) {
      ++seen_free;
      EXPECT_EQ(s.in_season, 0);
      continue;
    }
    if (s.team == damaged) ++seen_team6;
    EXPECT_EQ(s.in_season, s.team == playing || s.team == RosterData_GetTeam(2)) << RosterData_GetTeamIndex(s.team);
  }
  EXPECT_EQ(seen_free, free_agents);
  EXPECT_EQ(seen_team6, 20);
  EXPECT_EQ(static_cast<int32_t>(calls.steps.size()), free_agents + 29 * 15 + 20);

  calls.steps.clear();
  GameMode_SetSeasonPhase(5);
  GameMode_RunTeamDailyStep(playing, Day(0), nullptr);
  ASSERT_EQ(calls.steps.size(), 15u);
  EXPECT_EQ(calls.steps[0].in_season, 0) << "phase 5 is not in season";

  GameMode_ClearLeagueEvents();
  calls.steps.clear();
  for (int32_t mode : {0, 4}) {
    GameMode_SetLeagueMode(mode);
    EXPECT_EQ(GameMode_RunDailyRosterStep(Day(0), 0, nullptr), 1);
  }
  EXPECT_TRUE(calls.steps.empty());
  EXPECT_TRUE(Events(12).empty());
}

}  // namespace injuries_test
