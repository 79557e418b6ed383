// The clipboard's coaching panels over a started match: match-ups with
// their swap and instruction cycles, inbounding picks and the plan the
// rules keep, coach settings and options, and the strategy menus' writes.
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/inbound_plan.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "tests/support/match_fixture.h"

namespace clipboard_coaching_test {

// Presses the clipboard's panels and strategy menus as controller 0, the home side's coach, over a
// started match, then checks both the panel state and the game records that a press should reach.
// Frame time, the blocked flag and the instruction words come from the globals here through a
// replaced service table, while the line-ups, coach settings and inbound plan are the game's own.
// The fixture saves the services, settings and options before it changes them, starts the
// clipboard once they are ready, and stops it before putting them back.
int32_t g_words[2][12][6];
// Seconds per frame as the panels see them. A coach setting's step depends on it: 1 at 60 frames a
// second, 3 at 30.
float g_frame_time = 1.0f / 60.0f;
int32_t g_blocked = 0;

class COACHING : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // These globals outlive a test, so words or a blocked flag left by the previous one are
    // cleared first.
    std::memset(g_words, 0, sizeof(g_words));
    g_frame_time = 1.0f / 60.0f;
    g_blocked = 0;
    saved_ = Overlay_GetClipboardServices();
    saved_settings_ = *GameType_GetCoachSettings();
    saved_options_ = *GameType_GetCoachOptions();
    OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
    s = OVERLAY_CLIPBOARD_SERVICES{};
    s.Online_IsControllerSlotFree = [](int32_t c) { return c == 0 ? 1 : 0; };
    s.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    s.Main_GetFrameTime = [] { return g_frame_time; };
    s.Overlay_IsPresentationBlocked = [] { return g_blocked; };
    // Words are found by side, then by the player's game slot, 0 to 11. Anything outside those
    // ranges gets null instead of a neighbour's words.
    s.Main_GetGamePlayerExtra = [](int32_t side, int32_t k) -> int32_t* {
      return side >= 0 && side < 2 && k >= 0 && k < 12 ? g_words[side][k] : nullptr;
    };
    // A fixed time, so the time-out does not run down during a test.
    s.Rules_GetTimeoutTimeLeft = [] { return 30.0f; };
    // This has to follow the clearing of the table above, which would wipe the rules calls again.
    Overlay_FillClipboardRulesCalls(&s);
    Rules_ClearInboundPlan();
    GameMode_SetUserSide(0, 1);  // controller 0 coaches the home side
    // Started only now, with the services filled and controller 0 on the home side.
    Overlay_StartCoachsClipboard();
    Overlay_UpdateClipboard(0.0f);
  }
  void TearDown() override {
    // Stopped while the fixture's services are still installed; the saved table returns further
    // down.
    Overlay_StopCoachsClipboard();
    Rules_ClearInboundPlan();
    // Drops the substitution that the swap test queues, so it does not reach later matches.
    Home()->control->request_count = 0;
    *GameType_GetCoachSettings() = saved_settings_;
    *GameType_GetCoachOptions() = saved_options_;
    Overlay_GetClipboardServices() = saved_;
    MATCH_TEST::TearDown();
  }
  // The cast is unchecked, so T must be the type that the slot really holds: 2 is match-ups, 6 and
  // 7 are the two sides' coach settings, 8 is coach options and 12 is inbounding.
  template <typename T>
  static T* Panel(int32_t slot) {
    return static_cast<T*>(Overlay_GetClipboardPanel(slot));
  }
  // Court slots count from 1 and panel rows from 0, so panel row 2 is court slot 3.
  static PLAYERDATA* Row(TEAM_GAME_RECORD* team, int32_t court_slot) { return Actor_GetPlayerRow(Slot(team, court_slot)); }
  // The away opponent's instruction words as the home side gives them.
  static int32_t* Against(const PLAYERDATA* opponent) { return g_words[1][Player_GetGamePlayerSlot(opponent)]; }
  OVERLAY_CLIPBOARD_SERVICES saved_;
  CoachSettings saved_settings_;
  CoachOptions saved_options_;
};

// ---- match-ups

TEST_F(COACHING, TheInstructionColumnsCycleDownFromTheirTopAndWrap) {
  auto* panel = Panel<CoachsClipboardPanel_Matchups>(2);
  panel->Engage(0);
  ASSERT_EQ(panel->column, 0);
  panel->RowForward(0);
  panel->RowForward(0);  // row 2: the away player at court slot 3
  // Points into the global words, so it follows each press without being fetched again.
  int32_t* words = Against(Row(Away(), 3));
  const struct {
    int32_t column, word;
    std::vector<int32_t> seen;
  } cases[] = {{1, 2, {4, 3, 2, 1, 0, 4}}, {2, 0, {3, 2, 1, 0, 3}}};
  // Column 1 drives word 2, whose top is 4, and column 2 drives word 0, whose top is 3. The words
  // start at 0, the bottom, so the first press wraps to the top: 0, 4, 3, 2, 1, 0, 4.
  for (const auto& c : cases) {
    panel->column = c.column;
    for (int32_t expected : c.seen) {
      panel->Accept(0);
      EXPECT_EQ(words[c.word], expected) << "column " << c.column;
    }
  }
  EXPECT_EQ(Against(Row(Away(), 2))[2], 0) << "only the highlighted opponent's words";
  EXPECT_EQ(g_words[0][Player_GetGamePlayerSlot(Row(Home(), 3))][2], 0) << "the opponent's record, not the defender's";
  panel->column = 2;
  panel->ColumnForward(0);
  EXPECT_EQ(panel->column, 2) << "three columns";
  // Column 2 needs only two steps back to reach 0; the third shows that the first column holds and
  // does not wrap.
  panel->ColumnBack(0), panel->ColumnBack(0), panel->ColumnBack(0);
  EXPECT_EQ(panel->column, 0);
  // Controller 5 did not engage this panel, so its press is refused with 0.
  EXPECT_EQ(panel->ColumnBack(5), 0) << "not the owner";
}

TEST_F(COACHING, ASwapTakesTwoRowsTheSameRowTwiceCancelsAndAQueuedSubstituteIsShownAsDefender) {
  auto* panel = Panel<CoachsClipboardPanel_Matchups>(2);
  panel->Engage(0);
  // In a pair, entry 0 is the home defender and entry 1 the away opponent.
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(panel->pairs[i][1], Row(Away(), i + 1));
    EXPECT_EQ(panel->pairs[i][0], Row(Home(), i + 1)) << "court slot against court slot";
  }
  panel->SetRow(1);
  // Engaging leaves the panel in column 0, where accept picks rows for a swap instead of cycling a
  // word.
  panel->Accept(0);
  EXPECT_EQ(panel->first_pick, 1);
  panel->Accept(0);
  EXPECT_EQ(panel->first_pick, -1) << "the same row again cancels";
  // Both players are kept before the swap, because Row reads the court as it stands at the call.
  PLAYERDATA* second = Row(Home(), 2);
  PLAYERDATA* fourth = Row(Home(), 4);
  panel->Accept(0);
  panel->SetRow(3);
  panel->Accept(0);
  EXPECT_EQ(panel->first_pick, -1);
  EXPECT_EQ(panel->pairs[1][0], fourth) << "the defenders of rows 1 and 3 swapped";
  EXPECT_EQ(panel->pairs[3][0], second);
  // The swap reaches the court slots themselves and not just the panel's pairs.
  EXPECT_EQ(Row(Home(), 2), fourth);

  // Row 5 is the first one after the five on court, so this is a bench player.
  PLAYERDATA* bench = Overlay_GetLineupPlayer(5, 0);
  ASSERT_NE(bench, nullptr);
  TeamCoachRecord* pending = Home()->control;
  pending->request_count = 1;
  // Requests are placed by court slot less one, not in order of arrival: with a count of 1, index
  // 2 still means slot 3.
  pending->requested[2] = bench;
  // The request was written directly into the record, so the pairs have to be rebuilt before they
  // can show it.
  Overlay_RefreshMatchups(panel, 0);
  EXPECT_EQ(panel->pairs[2][0], bench) << "the substitute queued for court slot 3";
  PLAYERDATA* d = nullptr;
  PLAYERDATA* o = nullptr;
  ASSERT_EQ(Overlay_GetSideMatchupPair(0, 2, &d, &o), 1);
  EXPECT_EQ(d, bench);
  EXPECT_EQ(o, Row(Away(), 3));
  EXPECT_EQ(Overlay_GetSideMatchupPair(0, 5, &d, &o), 0);
  EXPECT_EQ(Overlay_GetLineupPlayer(2, 0), bench) << "the lineup shows the queued substitute too";
}

TEST_F(COACHING, TheLineupIsTheCourtInSlotOrderThenTheBenchThenNothing) {
  for (int32_t row = 0; row < 5; ++row) EXPECT_EQ(Overlay_GetLineupPlayer(row, 1), Row(Away(), row + 1));
  int32_t rows = 5;
  // The line-up has no stored length here; the first null row ends it.
  while (Overlay_GetLineupPlayer(rows, 1)) {
    const PLAYERDATA* p = Overlay_GetLineupPlayer(rows, 1);
    for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_NE(p, Row(Away(), slot)) << "row " << rows;
    ++rows;
  }
  EXPECT_EQ(rows, 12) << "five on court and seven on the bench";
  EXPECT_EQ(Overlay_GetLineupPlayer(-1, 1), nullptr);
  // Mind the argument order: this call takes the side first and the row second, while
  // Overlay_GetLineupPlayer takes the row first.
  EXPECT_EQ(Overlay_GetCourtPlayer(1, 4), Row(Away(), 5));
  EXPECT_EQ(Overlay_GetCourtPlayer(0, 5), nullptr);
}

// ---- inbounding

TEST_F(COACHING, AnInboundPickTwiceClearsAnotherRowReplacesAndTheCloseHandsTheRulesTheirPlayKind) {
  auto* panel = Panel<CoachsClipboardPanel_Inbounding>(12);
  EXPECT_EQ(panel->column, -1);
  EXPECT_EQ(panel->spare, -1);
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  panel->Engage(0);
  panel->SetRow(2);
  panel->Accept(0);
  EXPECT_EQ(Overlay_GetInboundPick(0, 0), 2);
  EXPECT_EQ(Overlay_IsInboundPick(0, 2, 0), 1);
  panel->Accept(0);
  EXPECT_EQ(Overlay_GetInboundPick(0, 0), -1) << "the same row again clears";
  panel->Accept(0);
  panel->SetRow(4);
  panel->Accept(0);
  EXPECT_EQ(Overlay_GetInboundPick(0, 0), 4) << "another row replaces";
  // Column 0 keeps its row 4 while the next columns are filled; the plan counts as incomplete
  // until column 2 has its play as well.
  panel->ColumnForward(0);
  panel->SetRow(1);
  panel->Accept(0);
  EXPECT_EQ(Overlay_IsInboundPlanIncomplete(), 1) << "no play yet";
  panel->ColumnForward(0), panel->ColumnForward(0);
  EXPECT_EQ(panel->column, 2);
  panel->SetRow(3);
  panel->Accept(0);
  EXPECT_EQ(Overlay_IsInboundPlanIncomplete(), 0);
  EXPECT_EQ(Overlay_GetInboundPick(0, 3), -1);
  EXPECT_EQ(Overlay_GetInboundPick(1, 0), -1) << "the away panel has none";
  // Closing is what turns the picks into the rules' plan. It also empties them and moves the panel
  // back to column 0.
  Overlay_CloseClipboard();
  const RULES_INBOUND_PLAN* plan = Rules_GetInboundPlan();
  ASSERT_NE(plan, nullptr);
  // Rows become court slots by adding 1: row 1 of column 1 is receiver slot 2, and row 4 of column
  // 0 is inbounder slot 5.
  EXPECT_EQ(plan->receiver_slot, 2);
  EXPECT_EQ(plan->inbounder_slot, 5);
  EXPECT_EQ(plan->play_kind, 12) << "play row 3";
  EXPECT_EQ(panel->picks[0], -1);
  EXPECT_EQ(panel->column, 0);

  // The table is shifted by one because the loop starts at row -1, no pick. Both that and row 5,
  // past the last play, give kind 6.
  const int32_t kinds[] = {6, 6, 9, 10, 12, 11, 6};
  for (int32_t row = -1; row <= 5; ++row) EXPECT_EQ(Rules_GetInboundPlayKind(row), kinds[row + 1]) << row;
}

// ---- coach settings and options

TEST_F(COACHING, OnePressOrReleaseMovesASettingByTheWholeStepAndTheEndsHold) {
  auto* panel = Panel<CoachsClipboardPanel_CoachSettings>(6);
  panel->Engage(0);
  panel->SetRow(5);  // block setting 6
  // A release moves the setting just as a press does. Results stop at the ends: at 30 frames a
  // second 99 plus 3 holds at 100, and 1 less 3 holds at 0.
  const struct {
    float fps;
    int32_t from;
    bool raise, released;
    int32_t to;
  } cases[] = {
      {60.0f, 50, true, false, 51},  {60.0f, 50, true, true, 51},  {60.0f, 50, false, false, 49},
      {60.0f, 50, false, true, 49},  {30.0f, 50, true, false, 53}, {30.0f, 50, false, true, 47},
      {30.0f, 99, true, false, 100}, {60.0f, 100, true, true, 100}, {30.0f, 1, false, false, 0},
      {60.0f, 0, false, true, 0},
  };
  for (const auto& c : cases) {
    g_frame_time = 1.0f / c.fps;
    GameType_SetCoachSetting(0, 6, c.from);
    if (c.raise) c.released ? panel->ColumnForwardReleased(0) : panel->ColumnForward(0);
    else c.released ? panel->ColumnBackReleased(0) : panel->ColumnBack(0);
    EXPECT_EQ(GameType_GetCoachSetting(0, 6), c.to) << c.fps << " fps from " << c.from;
    // The panel's row and the setting's index differ: row 5 reads setting 6.
    EXPECT_EQ(Overlay_GetCoachSetting(0, 5), static_cast<float>(c.to));
  }
  EXPECT_EQ(GameType_GetCoachSetting(1, 6), 0) << "the other side untouched";
  EXPECT_EQ(Overlay_GetCoachSetting(0, 6), 0.0f);
  EXPECT_EQ(Overlay_GetCoachSetting(2, 0), 0.0f);
}

TEST_F(COACHING, AnOpenSnapshotsBothSidesAndAChangeShowsOnItsSideOnly) {
  GameType_SetCoachSetting(0, 2, 40);
  GameType_SetCoachSetting(1, 2, 70);
  Overlay_OpenClipboard(0, CLIPBOARD_TIMEOUT_SHORT, 0, 0);
  EXPECT_EQ(Overlay_HaveSideCoachSettingsChanged(0), 0);
  // One array holds both sides, six rows each, so the away side's row 2 is at 6 + 2.
  EXPECT_EQ(Panel<CoachsClipboardPanel_CoachSettings>(7)->snapshot[6 + 2], 70.0f);
  auto* panel = Panel<CoachsClipboardPanel_CoachSettings>(6);
  panel->Engage(0);
  panel->SetRow(2);
  panel->ColumnForward(0);
  EXPECT_EQ(Overlay_HaveSideCoachSettingsChanged(0), 1);
  EXPECT_EQ(Overlay_HaveSideCoachSettingsChanged(1), 0);
  panel->ColumnBack(0);
  // The answer comes from comparing with the values taken at the open, so 40 to 41 and back to 40
  // counts as unchanged.
  EXPECT_EQ(Overlay_HaveSideCoachSettingsChanged(0), 0) << "back where it was";
  Overlay_SetControllerCoachSetting(0, 2, 300.0f);
  EXPECT_EQ(GameType_GetCoachSetting(0, 2), 100) << "the setter stores 100 for more";
}

TEST_F(COACHING, OptionZeroWaitsWhilePresentationIsBlockedTheOthersStepEitherWay) {
  auto* panel = Panel<CoachsClipboardPanel_CoachOptions>(8);
  panel->Engage(0);
  // The option words do not follow the row order. Row 0 is word 21 for the home side, and word 22
  // beside it is the away side's.
  const int32_t word_of[6] = {21, 0, 16, 14, 10, 12};
  for (int32_t row = 0; row < 6; ++row) {
    panel->SetRow(row);
    // Each option has two values and wraps both ways. Row 0 ignores the blocked press and so runs
    // 0, 1, 0, 1 through the four presses, while the other rows run 1, 0, 1, 0.
    g_blocked = 1;
    panel->ColumnForward(0);
    EXPECT_EQ(GameType_GetCoachOptions()->words[word_of[row]], row == 0 ? 0 : 1) << "row " << row << " blocked";
    g_blocked = 0;
    panel->ColumnForward(0);
    EXPECT_EQ(Overlay_GetCoachOption(0, row), row == 0 ? 1 : 0) << "row " << row;
    panel->ColumnBack(0);
    EXPECT_EQ(Overlay_GetCoachOption(0, row), row == 0 ? 0 : 1) << "row " << row << " back from 0";
    panel->ColumnBack(0);
    EXPECT_EQ(Overlay_GetCoachOption(0, row), row == 0 ? 1 : 0) << "row " << row << " back from 1";
  }
  EXPECT_EQ(GameType_GetCoachOptions()->words[22], 0) << "side 1's option 0 untouched";
  EXPECT_EQ(GameType_GetCoachOptionWord(0, 6), nullptr);
}

// ---- strategies

TEST_F(COACHING, EachDefensiveChoiceWritesItsInstructionWordsAndChoiceFourOnlyClears) {
  // Wraps the array so that the lambda below can return it by value.
  struct WORDS {
    int32_t w[5];
  };
  // The expected words of an opponent by choice from its field 1 (at least
  // 7), primary position (0..4) and overall fraction (at least 0.8).
  auto expected = [](int32_t choice, bool high, int32_t position, bool star) {
    // Starts from zeros: a choice whose condition fails, and choice 4, still expect all five words
    // to be cleared.
    WORDS e{};
    switch (choice) {
      case 0:
        if (high) e = {{3, 4, 0, 1, 3}};
        break;
      // For example, an opponent at position 3 whose field 1 is 8 gets 0, 0, 2, 2, 2.
      case 1: e = {{position <= 2 ? 1 : 0, 0, 2, 2, high ? 2 : 1}}; break;
      case 2:
        if (star) e = {{3, 4, 4, 1, 3}};
        break;
      case 3: e = {{star ? 3 : 2, star ? 3 : 2, position >= 3 ? 2 : 3, 1, 3}}; break;
      default: break;
    }
    return e;
  };
  Overlay_OpenQuickMenu(QUICK_MENU_DEFENSIVE_STRATEGY, 0);
  // The menu entries are not in choice order: choice 2 is entry 3, choice 3 is entry 2 and choice
  // 4 is entry 6.
  const int32_t entries[5] = {0, 1, 3, 2, 6};  // choices 0..4
  for (int32_t choice : {0, 1, 2, 3, 4, 2, 4}) {
    // No choice writes a 9, so a word that was skipped can be told from one that was set to 0.
    for (auto& slot : g_words[1])
      for (int32_t& w : slot) w = 9;
    ASSERT_EQ(Overlay_OnDefensiveStrategyEntry(entries[choice], 0, 0), 1);
    // The strategy is kept as the choice plus 1, which leaves 0 for none; choice 4 goes back to
    // that 0.
    EXPECT_EQ(Overlay_GetDefensiveStrategy(0), choice < 4 ? choice + 1 : 0);
    int32_t opponents = 0;
    for (PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p), ++opponents) {
      const WORDS e = expected(choice, RosterRecord_GetFieldByIndex(p, 1) >= 7,
                               RosterRecord_ReadField(p, PLAYERDATA_POSITION),
                               RosterRecord_GetOverallFraction(p) >= 0.8f);
      for (int32_t w = 0; w < 5; ++w) EXPECT_EQ(Against(p)[w], e.w[w]) << "choice " << choice << " w" << w;
      EXPECT_EQ(Against(p)[5], 9) << "the match-up word is not an instruction";
    }
    EXPECT_EQ(opponents, 12);
  }
  for (int32_t entry : {4, 5, 7}) EXPECT_EQ(Overlay_OnDefensiveStrategyEntry(entry, 0, 0), 0) << entry;
  EXPECT_EQ(g_words[0][0][0], 0) << "the home side's own records untouched";
}

TEST_F(COACHING, OffensiveChoicesSetTheStrategyChoiceThreeCrashesTheBoardAndChoiceFourRestoresTheGroup) {
  GameType_SetCoachSetting(0, 3, 20);
  GameType_SetCoachSetting(0, 0, 30);
  GameType_SetCoachSetting(0, 4, 40);
  Overlay_StopQuickMenus();
  // The snapshot is taken at this start, so the restart must come after the three settings above,
  // or choice 4 would bring back older values.
  Overlay_StartQuickMenus();  // the strategy snapshot
  ASSERT_EQ(Overlay_OnOffensiveStrategyEntry(2, 0, 0), 1);  // choice 3
  EXPECT_EQ(Overlay_GetOffensiveStrategy(0), 4);
  EXPECT_EQ(GameType_GetCoachSetting(0, 4), 100);
  // Choice 3 did not write this 77, yet choice 4 replaces it with 30: the restore covers the whole
  // group, not just what the choice changed.
  GameType_SetCoachSetting(0, 0, 77);
  GameType_SetCoachSetting(0, 1, 66);  // not in the offensive group
  ASSERT_EQ(Overlay_OnOffensiveStrategyEntry(6, 0, 0), 1);  // choice 4
  EXPECT_EQ(Overlay_GetOffensiveStrategy(0), 0);
  EXPECT_EQ(GameType_GetCoachSetting(0, 3), 20);
  EXPECT_EQ(GameType_GetCoachSetting(0, 0), 30);
  EXPECT_EQ(GameType_GetCoachSetting(0, 4), 40);
  EXPECT_EQ(GameType_GetCoachSetting(0, 1), 66);
  ASSERT_EQ(Overlay_OnOffensiveStrategyEntry(1, 0, 0), 1);
  EXPECT_EQ(Overlay_GetOffensiveStrategy(0), 2);
  // A snapshot float keeps its low byte and is clamped to 0..100.
  float* snap = Overlay_GetQuickMenuBlock()->settings_snapshot;
  // The cut to a byte comes before the clamp: 300 is 256 plus 44 and stores 44, while 251 (from
  // -5) and 150 are above 100 and store 100. The panel's setter differs, as it turns 300 into 100.
  snap[6 + 3] = 300.0f;   // side 1, defensive group: setting 1
  snap[6 + 4] = -5.0f;    // block byte 7
  snap[6 + 5] = 150.0f;
  Overlay_RestoreSettingsGroup(0, 1);
  EXPECT_EQ(GameType_GetCoachSetting(1, 1), 44) << "300 keeps its low byte";
  EXPECT_EQ(GameType_GetCoachSetting(1, 7), 100) << "-5's low byte is 251";
  EXPECT_EQ(GameType_GetCoachSetting(1, 2), 100);
}

}  // namespace clipboard_coaching_test
