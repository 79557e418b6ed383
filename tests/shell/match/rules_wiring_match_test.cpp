// A default match through the program's frame step with the shell's rules
// wiring: a change of possession starts the new offence's possession clock,
// a rotation sends the help defender at the ball once the ball defender is
// beaten and a team-mate rotates behind him until the possession ends, the
// multi-actor matchup tables fill as the game is played and the last
// game's shot chart comes from its shot outcomes; a half-court holder
// clearing the ball posts the cleared event.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/team_record_book.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "gameplay/actors/core/actor_controller.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/court_turn.h"

namespace rules_wiring_match_test {

using default_match::DEFAULT_MATCH;

class RULES_WIRING_MATCH : public match_fixture::GAME_START_TEST {};

bool Held(const TEAM_GAME_RECORD* team) {
  return (Rules_GetTeamStatsOf(team)->possession_timer.timerFlags & GAMETIMER_HELD) != 0;
}

// Every change of the offence in the first minutes: the new offence's
// possession clock runs from the change on, the new defence's is held, and
// the offence's gain of the ball is stamped with the change's time.
TEST_F(RULES_WIRING_MATCH, AChangeOfPossessionStartsTheNewOffencesPossessionClock) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(3);
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* offence = r->offence;
  int32_t changes = 0;
  for (int32_t f = 0; f < 4 * 60 * 60 && changes < 4; ++f) {
    DEFAULT_MATCH::Step();
    if (r->offence == offence || !r->offence || !r->defence) continue;
    offence = r->offence;
    ++changes;
    SCOPED_TRACE(changes);
    EXPECT_FALSE(Held(r->offence)) << "the new offence's clock runs";
    EXPECT_TRUE(Held(r->defence)) << "the new defence's clock is held";
    EXPECT_GT(Rules_GetTeamStatsOf(r->offence)->time_mark, 0.0f);
    EXPECT_EQ(Rules_GetTeamStatsOf(r->defence)->time_mark, 0.0f);
  }
  ASSERT_GE(changes, 2) << "the ball changes hands in the first minutes";
  // Time of possession adds up on both sides.
  EXPECT_GT(Rules_GetTeamStatsOf(Player_GetTeamGameRecord(0))->possession_timer.value, 0.0f);
  EXPECT_GT(Rules_GetTeamStatsOf(Player_GetTeamGameRecord(1))->possession_timer.value, 0.0f);
}

// A handler driving from the top of the key past his own defender, who
// trails him: once the help goes at the handler, the helper (not the
// beaten defender) runs the help-on-ball row and closes on the ball.
TEST_F(RULES_WIRING_MATCH, TheHelpDefenderRotatesToTheBallAfterABeatenDefender) {
  DEFAULT_MATCH match;
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();
  const float men[5][2] = {{0.0f, 800.0f}, {-500.0f, 800.0f}, {500.0f, 800.0f}, {-650.0f, 1150.0f}, {650.0f, 1150.0f}};
  for (int32_t s = 1; s <= 5; ++s) {
    Place(Slot(Home(), s), men[s - 1][0], men[s - 1][1]);
    Place(Slot(Away(), s), 0.8f * men[s - 1][0], men[s - 1][1] + 120.0f);
  }
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* beaten = Slot(Away(), 1);
  Place(beaten, 0.0f, 620.0f);  // behind the handler, away from the basket
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
  const float saved = GameMode_GetSliderBlock()->values[51][1];
  GameMode_GetSliderBlock()->values[51][1] = 1.0f;
  const COURTEVAL_SPOT_SERVICES spots = *CourtEval_GetSpotServices();
  COURTEVAL_SPOT_SERVICES danger = spots;
  danger.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR* p) { return p ? 0.9f : 0.0f; };
  CourtEval_SetSpotServices(&danger);
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  GAME_ACTOR* helper = nullptr;
  float start = 0.0f, closest = 0.0f;
  for (int32_t f = 0; f < 240; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (Ball_GetCurrentBall()->holder != handler) break;
    if (!helper && c->primary_help && Behavior_IsTopMarkOpponentCurve(c->primary_help)) {
      helper = c->primary_help;
      start = closest = Player_GetDistanceTo(helper, handler);
    }
    if (helper) closest = std::fmin(closest, Player_GetDistanceTo(helper, handler));
  }
  CourtEval_SetSpotServices(&spots);
  GameMode_GetSliderBlock()->values[51][1] = saved;
  ASSERT_NE(helper, nullptr) << "a helper runs the help on the ball";
  EXPECT_NE(helper, beaten);
  EXPECT_LT(closest, start - 50.0f) << "the helper closes on the handler";
}

// The same drive played on to the possession's end: once the helper has
// left his man a team-mate rotates to cover for him (the help rotation on
// top of his stack), every rotation is over by the end of the possession,
// and a few frames on nobody of either side is left in the row.
TEST_F(RULES_WIRING_MATCH, TheRotationBehindTheHelperEndsWithThePossession) {
  DEFAULT_MATCH match;
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();
  // The handler on the right wing; the helper inside below the ball, his
  // man high on the left; a team-mate and his man on the left wing, the
  // fifth pair back in the other half.
  const float men[5][2] = {{450.0f, 800.0f}, {-300.0f, 500.0f}, {-550.0f, 950.0f}, {650.0f, 1150.0f}, {0.0f, -300.0f}};
  const float defenders[5][2] = {{450.0f, 620.0f}, {150.0f, 650.0f}, {-500.0f, 900.0f}, {560.0f, 1180.0f}, {0.0f, -200.0f}};
  for (int32_t s = 1; s <= 5; ++s) {
    Place(Slot(Home(), s), men[s - 1][0], men[s - 1][1]);
    Place(Slot(Away(), s), defenders[s - 1][0], defenders[s - 1][1]);
  }
  GAME_ACTOR* handler = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  const float saved = GameMode_GetSliderBlock()->values[51][1];
  GameMode_GetSliderBlock()->values[51][1] = 1.0f;
  const COURTEVAL_SPOT_SERVICES spots = *CourtEval_GetSpotServices();
  COURTEVAL_SPOT_SERVICES danger = spots;
  danger.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR* p) { return p ? 0.9f : 0.0f; };
  CourtEval_SetSpotServices(&danger);
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  auto rotating = [](TEAM_GAME_RECORD* team, bool anywhere) {
    int32_t n = 0;
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
      n += (anywhere ? Behavior_FindEntry(p, &BEHAVIOR_HELP_ROTATE) != nullptr : Behavior_IsTopMarkMatchedOpponent(p) != 0) ? 1 : 0;
    return n;
  };
  bool helped = false, rotated = false;
  int32_t f = 0;
  for (; f < 30 * 60; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || Rules_GetState()->offence != Home()) break;
    helped = helped || (c->primary_help && Behavior_IsTopMarkOpponentCurve(c->primary_help));
    rotated = rotated || (helped && rotating(Away(), false) > 0);
  }
  CourtEval_SetSpotServices(&spots);
  GameMode_GetSliderBlock()->values[51][1] = saved;
  ASSERT_LT(f, 30 * 60) << "the possession ends";
  ASSERT_TRUE(helped) << "a helper goes at the handler";
  EXPECT_TRUE(rotated) << "a team-mate rotates behind him";
  for (int32_t k = 0; k < 5; ++k) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(rotating(Away(), true), 0) << "no rotation outlives the possession";
  EXPECT_EQ(rotating(Home(), true), 0);
}

// Each side's table lists its in-match players from the game start; a few
// minutes of play credit the scorers' made field goals and points.
TEST_F(RULES_WIRING_MATCH, TheMatchupTableFillsDuringAGame) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(8);
  for (int32_t side = 0; side < 2; ++side) {
    const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
    ASSERT_GT(t->count, 4) << "side " << side;
    EXPECT_EQ(t->players[0], Actor_GetPlayerRow(Player_GetTeamGameRecord(side)->first_player));
  }
  for (int32_t f = 0; f < 5 * 60 * 60; ++f) DEFAULT_MATCH::Step();
  int32_t made = 0, points = 0;
  for (int32_t side = 0; side < 2; ++side) {
    const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
    for (int32_t i = 0; i < t->count; ++i) {
      made += t->own[i][10];
      points += t->own[i][35];
    }
  }
  ASSERT_GT(made, 0) << "made field goals are counted";
  EXPECT_GE(points, 2 * made) << "each counts two or three points";
  int32_t own = -1, opponent = -1;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  EXPECT_EQ(MultiAnim_GetMatchupValues(0, Actor_GetPlayerRow(home->first_player), &own, &opponent, 1), 1);
}

// The home side's last game, recorded after a few minutes of play into a
// valid book: its chart holds the home side's field-goal tries, some made.
TEST_F(RULES_WIRING_MATCH, TheLastGamesShotChartComesFromTheGamesShotOutcomes) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 4 * 60 * 60; ++f) DEFAULT_MATCH::Step();
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  auto history = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(history.get(), 0, sizeof(TEAM_HISTORY_RECORD));
  for (RULES_HEAD_TO_HEAD& row : history->book.head_to_head) row.opponent_id = -1;
  history->size_word = RULES_HISTORY_BYTES;
  history->book.valid = 1;
  Rules_GetHistoryLink(home)->record = history.get();
  Rules_RecordLastGame(home);
  Rules_GetHistoryLink(home)->record = nullptr;
  const RULES_LAST_GAME& g = history->book.last_game;
  ASSERT_GT(g.chart_count, 0u) << "the home side's tries are charted";
  int32_t made = 0;
  for (uint32_t i = 0; i < g.chart_count; ++i) made += g.chart[i] & 1u;
  EXPECT_GT(made, 0);
  EXPECT_LT(static_cast<uint32_t>(made), g.chart_count) << "and some missed";
}

// Under the half-court rule set a holder whose opponent alone may take the
// ball clears it beyond the arc; in play type 3 with option 2 the user's
// holder clears it anywhere, a computer's inside the arc does not. A clear
// posts the cleared event for the holder.
TEST_F(RULES_WIRING_MATCH, AHalfCourtHolderClearingTheBallPostsTheClearedEvent) {
  DEFAULT_MATCH match;
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();
  const uint32_t words[2] = {GameType_GetRuleWord(0), GameType_GetRuleWord(2)};
  GameType_SetRuleWord(0, words[0] | (1u << 27));
  GameType_SetRuleWord(2, (words[1] | (1u << 5)) & ~(1u << 10));
  GAME_ACTOR* holder = Slot(Home(), 1);
  const int32_t user = holder->controller->user_slot;
  const int32_t play_type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  struct CASE {
    const char* what;
    int32_t play_type, option, user_slot;
    float z;
    bool cleared;
  } cases[] = {
      {"beyond the arc", 1, 0, -1, 0.0f, true},
      {"inside the arc", 1, 0, -1, 1150.0f, false},
      {"the user's holder inside the arc", 3, 2, 0, 1150.0f, true},
      {"a computer's holder inside the arc", 3, 2, -1, 1150.0f, false},
  };
  for (const CASE& k : cases) {
    GameMode_SetPlayType(k.play_type);
    GameMode_SetPlayTypeOption(k.option);
    holder->controller->user_slot = k.user_slot;
    Place(holder, 0.0f, static_cast<float>(Actor_GetAttackDirection(Home())) * k.z);
    Player_StepGameFrame(1.0f / 60.0f);  // the pose follows: the arc test reads the feet
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    Rules_GetState()->ball_take_only_player = Slot(Away(), 1);
    Rules_UpdateBallClearing();
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_BALL_CLEARED);
    EXPECT_EQ(e != nullptr, k.cleared) << k.what;
    EXPECT_EQ(Rules_GetState()->ball_take_only_player == nullptr, k.cleared) << k.what;
    if (e && e->part[1]) {
      uint32_t word = 0;
      std::memcpy(&word, e->part[1], sizeof word);
      EXPECT_EQ(word, Presentation_WindowWord(Actor_GetPlayerRow(holder))) << k.what;
    }
  }
  holder->controller->user_slot = user;
  GameMode_SetPlayType(play_type);
  GameMode_SetPlayTypeOption(option);
  GameType_SetRuleWord(0, words[0]);
  GameType_SetRuleWord(2, words[1]);
}

// In a street game's live play under the clearing rule, a holder who may
// not keep the ball he holds shows the overlay's clear-the-ball indicator
// for the offence's attack direction; another play type, the rule off, a
// holder the rule spares and a dead ball show nothing.
TEST_F(RULES_WIRING_MATCH, AStreetGameHolderWhoMustClearTheBallShowsTheIndicator) {
  static std::vector<int32_t> shown;
  shown.clear();
  DEFAULT_MATCH match;
  StartLiveGame(5);
  const RULES_THROW_IN_SERVICES installed = Rules_GetThrowInServices();
  RULES_THROW_IN_SERVICES s = installed;
  s.Overlay_ShowClearBallIndicator = [](int32_t direction) { shown.push_back(direction); };
  Rules_SetThrowInServices(&s);
  const uint32_t words[2] = {GameType_GetRuleWord(0), GameType_GetRuleWord(2)};
  const int32_t play_type = GameMode_GetPlayType();
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  struct CASE {
    const char* what;
    int32_t play_type;
    bool rule, spared, live, started, shown;
  } cases[] = {
      {"a street game", 6, true, false, true, true, true},
      {"another play type", 1, true, false, true, true, false},
      {"the clearing rule off", 6, false, false, true, true, false},
      {"the holder may take it", 6, true, true, true, true, false},
      {"a dead ball", 6, true, false, false, true, false},
      {"the game type not started", 6, true, false, true, false, false},
  };
  const int32_t started = GameType_IsStarted();
  for (const CASE& k : cases) {
    shown.clear();
    GameMode_SetPlayType(k.play_type);
    GameType_SetRuleWord(0, words[0] | (1u << 27));
    GameType_SetRuleWord(2, k.rule ? (words[1] | (1u << 5)) & ~(1u << 10) : words[1] & ~(1u << 5));
    GameType_SetState(k.live ? GAME_STATE_LIVE : 8);
    GameType_SetStarted(k.started ? 1 : 0);
    Rules_GetState()->ball_take_only_player = k.spared ? holder : Slot(Away(), 1);
    Rules_UpdateClearBallIndicator();
    EXPECT_EQ(shown, k.shown ? std::vector<int32_t>{Actor_GetAttackDirection(Home())} : std::vector<int32_t>{})
        << k.what;
  }
  GameType_SetState(GAME_STATE_LIVE);
  GameType_SetStarted(started);
  GameMode_SetPlayType(play_type);
  GameType_SetRuleWord(0, words[0]);
  GameType_SetRuleWord(2, words[1]);
  Rules_SetThrowInServices(&installed);
}

}  // namespace rules_wiring_match_test
