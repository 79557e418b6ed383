#include "shell/main/wiring/script_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/schedule/schedule.h"
#include "engine/memory/main_heap.h"
#include "presentation/arena/arena_finals.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/replay/capture_store.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "script/bind/intro_topics.h"
#include "script/bind/layer_natives.h"
#include "script/bind/league_show_types.h"
#include "script/natives/native_call.h"
#include "script/bind/script_bind.h"
#include "gameplay/actors/team/coaching_profile.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/scorebug/era_scorebugs.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "tests/league/roster_fixture.h"
#include "presentation/replay/director_events.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_value.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "script/bind/stat_line_fields.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"
#include "tests/support/match_fixture.h"

namespace script_services_test {

// In-match team copies whose players are the match's rows, as the match
// session makes them.
TEAMDATA g_home = {};
TEAMDATA g_away = {};

class ScriptMatchValues : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (int32_t side = 0; side < 2; ++side) {
      TEAMDATA& copy = side ? g_away : g_home;
      copy = TEAMDATA{};
      for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
        copy.players[i] = &match_fixture::Rows().rows[side][static_cast<size_t>(i)];
      copy.player_count = static_cast<uint8_t>(match_fixture::kSideRows);
    }
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    teams.home_team = [] { return &g_home; };
    teams.away_team = [] { return &g_away; };
    Player_SetMatchTeams(&teams);
    Main_InstallScriptServices();
    // The roster's records: the writer's league as the roster holds it.
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.per_team = match_fixture::kSideRows;
    ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    ASSERT_EQ(RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
    ASSERT_GT(w.Count(ROSTER_TABLE_PLAYERS), 2 * match_fixture::kSideRows);
    RosterWriter_CopyMatchPlayer(&w, match_fixture::kSideRows + 3, &roster_away3_);  // plays away
    RosterWriter_CopyMatchPlayer(&w, 2 * match_fixture::kSideRows, &roster_bench_);  // not in the match
  }
  void TearDown() override {
    Script_SetGameServices(nullptr);
    MATCH_TEST::TearDown();
  }
  PLAYERDATA roster_away3_ = {};
  PLAYERDATA roster_bench_ = {};
};

TEST_F(ScriptMatchValues, APlayerValueHoldsTheRecordTheMatchUses) {
  const PLAYERDATA* in_match = &match_fixture::Rows().rows[1][3];
  ASSERT_EQ(in_match->unique_id, roster_away3_.unique_id);
  SCRIPT_VALUE v = {};
  // A roster player who plays: his in-match record.
  ASSERT_EQ(Script_SetObjectValue(&v, &roster_away3_, 138), 1);
  EXPECT_EQ(Script_GetValueObject(&v), in_match);
  // An in-match record stays itself; one who does not play is his own record.
  ASSERT_EQ(Script_SetObjectValue(&v, in_match, 138), 1);
  EXPECT_EQ(Script_GetValueObject(&v), in_match);
  ASSERT_EQ(Script_SetObjectValue(&v, &roster_bench_, 138), 1);
  EXPECT_EQ(Script_GetValueObject(&v), &roster_bench_);
  // A pair of players: both mapped.
  ASSERT_EQ(Script_SetObjectPairValue(&v, &roster_away3_, &roster_bench_, 118), 1);
  EXPECT_EQ(Script_GetValueObject(&v, 0), in_match);
  EXPECT_EQ(Script_GetValueObject(&v, 1), &roster_bench_);

  // The player type's statistics field reads the mapped record through V1's dispatch.
  Script_InitModule();
  SCRIPT_VALUE player = {};
  ASSERT_EQ(Script_SetObjectValue(&player, &roster_away3_, 138), 1);
  SCRIPT_VALUE stats = player;
  ASSERT_EQ(Script_CallMemberField(nullptr, 33, &player, 0, &stats), 1);
  EXPECT_EQ(stats.type, 133u);
  SCRIPT_VALUE line = stats;
  ASSERT_EQ(Script_CallMemberField(nullptr, 6, &stats, 0, &line), 1);
  EXPECT_EQ(line.type, 206u);
  EXPECT_EQ(line.value.line.player, in_match);

  // The player-id type answers from the match's records and teams.
  struct ID_CASE {
    uint16_t id;
    float in_match, at_home, away;
  };
  const uint16_t home_id = match_fixture::Rows().rows[0][0].unique_id;
  for (const ID_CASE& c : {ID_CASE{home_id, 1, 1, 0}, ID_CASE{roster_away3_.unique_id, 1, 0, 1},
                           ID_CASE{roster_bench_.unique_id, 0, 0, 0}}) {
    SCRIPT_VALUE id = {};
    ASSERT_EQ(Script_SetIntValue(&id, c.id, 151), 1);
    const float expected[3] = {c.in_match, c.at_home, c.away};
    for (uint32_t field = 0; field < 3; ++field) {
      SCRIPT_VALUE out = id;
      ASSERT_EQ(Script_CallMemberFieldB(nullptr, field, &id, 0, &out), 1) << c.id << " " << field;
      EXPECT_EQ(Script_GetValueNumber(&out), expected[field]) << c.id << " " << field;
      EXPECT_EQ(out.type, 1u);
    }
    SCRIPT_VALUE out = id;
    EXPECT_EQ(Script_CallMemberField(nullptr, 3, &id, 0, &out), c.in_match ? 1 : 0);
    EXPECT_EQ(out.type, 138u);
    if (c.in_match)
      EXPECT_EQ(Script_GetValueObject(&out), c.id == home_id ? &match_fixture::Rows().rows[0][0] : in_match);
  }
}

TEST_F(ScriptMatchValues, TheEventReferenceGlobalFallsBackOnTheNewestEvent) {
  Replay_ResetHistory();
  DIRECTOR_EVENT made = {};
  made.id = 3;
  ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
  DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  ASSERT_NE(newest, nullptr);
  Script_InitModule();
  // A game event's context has no node: the history's newest event.
  SCRIPT_EVENT context = {3, 0, 0, nullptr, 0.0f, 0};
  SCRIPT_VALUE out = {};
  ASSERT_EQ(Script_CallGlobalFunction(&context, 48, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), newest);
  EXPECT_EQ(out.type, 552u);
  // A director event's own node wins.
  DIRECTOR_EVENT other = {};
  context.node = &other;
  ASSERT_EQ(Script_CallGlobalFunctionB(&context, 49, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), &other);
  EXPECT_EQ(out.type, 561u);
  // Its views pass the node on; its stamps are those of now, whatever the node.
  SCRIPT_VALUE ref = out;
  ASSERT_EQ(Script_CallMemberFieldB(&context, 1, &ref, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), &other);
  EXPECT_EQ(out.type, 553u);
  Replay_SetEventClock(431.5f);
  ASSERT_EQ(Script_CallMemberFieldB(&context, 4, &ref, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 431.5f);
  EXPECT_EQ(out.type, 0u);
  ref.type = DIRECTOR_EVENT_REF;  // the V1 numbering
  ASSERT_EQ(Script_CallMemberField(&context, 5, &ref, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), Replay_GetElapsedTime());
  Replay_ClearHistory();
}

// The rule layer's gameplay hold counts only while the match screen does
// not hold the match (the pause menu and the screens over it).
TEST_F(ScriptMatchValues, TheGameplayHoldStopsCountingWhileTheMatchIsHeld) {
  MATCH_SERVICES match = Match_EmptyWorld();
  Match_SetServices(&match);
  ScriptBind_BeginGameplayHold();
  ScriptBind_UpdateRules(0.5f);
  EXPECT_FLOAT_EQ(ScriptBind_GetGameplayHoldTime(), 0.5f);
  Main_HoldMatch();
  ScriptBind_UpdateRules(0.5f);
  EXPECT_FLOAT_EQ(ScriptBind_GetGameplayHoldTime(), 0.5f);
  Main_ReleaseMatchHold();
  ScriptBind_UpdateRules(0.25f);
  EXPECT_FLOAT_EQ(ScriptBind_GetGameplayHoldTime(), 0.75f);
  ScriptBind_EndGameplayHold();
  Match_SetServices(nullptr);
}

// A side's coaching profile counts as set when a lean leaves 0 by more
// than a millionth, its matchups when either word is nonzero; each then
// queues its changed event.
TEST_F(ScriptMatchValues, TheCoachingProfileAndMatchupsRaiseTheirEventsOnceSet) {
  ScriptBind_DiscardEventQueue();
  Player_ResetCoachingProfiles();
  const auto queued = [] {
    std::vector<uint32_t> kinds;
    for (int32_t i = 0; i < ScriptBind_GetQueuedEventCount(); ++i) kinds.push_back(ScriptBind_GetQueuedEvents()[i].kind);
    ScriptBind_DiscardEventQueue();
    return kinds;
  };
  ScriptBind_RaiseCoachProfileChanged();
  ScriptBind_RaiseCoachMatchupsChanged();
  EXPECT_TRUE(queued().empty()) << "neutral coaching raises nothing";
  Player_GetCoachingProfile(1)->leans[6] = 0.0000005f;
  ScriptBind_RaiseCoachProfileChanged();
  EXPECT_TRUE(queued().empty()) << "within a millionth of neutral";
  Player_GetCoachingProfile(1)->leans[6] = -0.01f;
  Player_GetCoachingProfile(0)->matchups[1] = 3;
  ScriptBind_RaiseCoachProfileChanged();
  ScriptBind_RaiseCoachMatchupsChanged();
  EXPECT_EQ(queued(), (std::vector<uint32_t>{DIRECTOR_EVENT_COACH_PROFILE_CHANGED,
                                             DIRECTOR_EVENT_COACH_PLAYER_MATCHUPS_CHANGED}));
  Player_ResetCoachingProfiles();
}

// The intro topics and the side lookups read the league through the
// shell: the venue's and the teams' arena ids, the current game's kind and
// phase, the teams' earlier games, and the game a side's lookup mode names.
class ScriptLeagueReads : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    current_ = StartCurrentGame(&schedule_);
    ASSERT_NE(current_, nullptr);
    Main_InstallScriptServices();
    home_ = GameMode_GetHomeTeam();
    away_ = GameMode_GetAwayTeam();
  }
  void TearDown() override {
    ScriptBind_ResetRuleLayer();
    Script_SetGameServices(nullptr);
    GameMode_SetVenue(nullptr);
    RosterData_SetCurrentGame(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  SCHEDULE_GAME* Game(int32_t month, int32_t day, TEAMDATA* a, TEAMDATA* b) {
    SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, month, day, 19, 30));
    EXPECT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, a);
    RosterData_SetGameTeam1(game, b);
    return game;
  }
  SCHEDULE* schedule_ = nullptr;
  SCHEDULE_GAME* current_ = nullptr;
  TEAMDATA* home_ = nullptr;
  TEAMDATA* away_ = nullptr;
};

TEST_F(ScriptLeagueReads, TheIntroConditionsAndTheSideLookupsSeeTheLeague) {
  ASSERT_NE(home_->arena.get(), nullptr);
  ASSERT_NE(away_->arena.get(), nullptr);
  ASSERT_NE(RosterData_GetStadiumVenueId(home_->arena.get()), RosterData_GetStadiumVenueId(away_->arena.get()));
  EXPECT_EQ(ScriptBind_IsHomeAtHome(), 0) << "no venue";
  GameMode_SetVenue(away_->arena.get());
  EXPECT_EQ(ScriptBind_IsHomeAtHome(), 0);
  GameMode_SetVenue(home_->arena.get());
  EXPECT_EQ(ScriptBind_IsHomeAtHome(), 1);

  // Each team needs a game before the current one (a game inserted before
  // it moves it: it is made current again).
  const uint32_t today = RosterData_GetGameDate(current_);
  const auto insert = [&](int32_t day, TEAMDATA* a, TEAMDATA* b) {
    Game(day > 0 ? 10 : 9, day > 0 ? day : 30 + day, a, b);
    current_ = RosterData_FindTeamGameOfDay(today, home_);
    ASSERT_NE(current_, nullptr);
    RosterData_SetCurrentGame(current_);
  };
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(15), 0);
  insert(1, home_, RosterData_GetTeam(2));
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(15), 0) << "the away team has none";
  insert(0, RosterData_GetTeam(3), away_);
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(15), 1);
  const SCHEDULE_GAME* earlier = RosterData_GetPreviousGameOfTeam(current_, home_);
  ASSERT_NE(earlier, nullptr);

  // A kind-1 or a phase-2 game holds condition 25 (with teams whose
  // statistic 70 does not).
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(25), 0);
  RosterData_SetGameKind(current_, 1);
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(25), 1);
  RosterData_SetGameKind(current_, 2);
  RosterData_SetGameEvent(current_, 2);
  EXPECT_EQ(ScriptBind_EvaluateIntroCondition(25), 1);
  RosterData_SetGameEvent(current_, 0);

  // The side lookups (the presentation's subjects that set a side's mode
  // have no values yet: the shell's entry is asked as the lookup asks it):
  // 1 the club's game of the day, 2 its next game after the date, 3 the
  // day's game against the other match team, 4 none yet.
  const uint32_t before = RosterData_GetGameDate(earlier);
  const auto lookup = [&](int32_t mode, uint32_t date) {
    return Script_GetGameServices().find_team_game(mode, date, home_, away_);
  };
  EXPECT_EQ(lookup(1, today), current_);
  EXPECT_EQ(lookup(1, before), earlier);
  EXPECT_EQ(lookup(2, before), current_);
  EXPECT_EQ(lookup(3, today), current_);
  EXPECT_EQ(lookup(3, before), nullptr) << "that day's game is against another team";
  EXPECT_EQ(lookup(4, today), nullptr);
}

}  // namespace script_services_test

namespace script_services_test {

// The program's services and natives tables in a started match: the
// feature-scene natives clear the arena's shared word (no feature scene is
// built, so nothing is shown), the prop mode has no arena props to change
// and raises nothing, an award candidate's team is his in-match side, and
// type 9's row 2 reads 0 with no active overlay element.
TEST_F(ScriptMatchValues, TheStageNativesAndAwardRowsOverTheProgramsServices) {
  ScriptBind_InstallRuleNatives();
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* a = Script_GetNativesTable(1, &rows);
  Arena_SetDofEnabled(5);
  reinterpret_cast<void (*)()>(a[1457].native)();
  EXPECT_EQ(Arena_IsDofEnabled(), 0);
  Arena_SetDofEnabled(6);
  reinterpret_cast<void (*)(uint8_t)>(a[1456].native)(0);
  EXPECT_EQ(Arena_IsDofEnabled(), 0);
  ScriptBind_DiscardEventQueue();
  reinterpret_cast<void (*)(uint8_t)>(a[1427].native)(6);
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 0) << "no arena props: no mode, no event";

  static const PLAYERDATA* candidate = nullptr;
  candidate = &match_fixture::Rows().rows[1][2];
  SCRIPT_LEAGUE_SHOW_SERVICES show = ScriptBind_GetLeagueShowServices();
  show.Award_GetCandidate = [](int32_t i) -> const void* { return i == 0 ? candidate : nullptr; };
  ScriptBind_SetLeagueShowServices(&show);
  SCRIPT_VALUE self{}, out{};
  self.type = SCRIPT_TYPE_AWARD_CANDIDATE;
  ASSERT_EQ(Script_CallMemberField(nullptr, 2, &self, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), Player_GetAwayGameTeam()) << "his in-match side";
  show.Award_GetCandidate = nullptr;
  ScriptBind_SetLeagueShowServices(&show);

  self.type = 9;
  ASSERT_EQ(Script_CallMemberField(nullptr, 2, &self, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  Script_ResetNativeRows();
}


// Layer row 21 hands its float to the shoe commercial while it runs: the
// running group's playback speed (the ball's time scale with it).
TEST_F(ScriptMatchValues, TheCommercialRowSetsItsSpeedOnlyWhileItRuns) {
  ScriptBind_InstallRuleNatives();
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* a = Script_GetNativesTable(1, &rows);
  ASSERT_GT(rows, 21u);
  const auto row21 = reinterpret_cast<void (*)(float)>(a[21].native);
  // Nothing around the commercial: no loads, no clips, no menus.
  const ARENA_COMMERCIAL_SERVICES none{};
  Arena_BuildShoeCommercialStatics();
  Arena_SetShoeCommercialServices(&none);
  const float before = Arena_GetShoeCommercial().ball.time_scale;
  row21(0.25f);
  EXPECT_EQ(Arena_GetShoeCommercial().ball.time_scale, before) << "not running: nothing";
  Arena_ShoeCommercialStart(nullptr, 1, 1, u"S");
  ASSERT_TRUE(Arena_ShoeCommercialIsActive());
  Arena_ShoeCommercialUpdate(1.0f / 60.0f);
  ASSERT_EQ(Arena_ShoeCommercialGetGroupId(), Arena_GetShoeCommercialGroupTable()[0].id);
  row21(0.25f);
  EXPECT_EQ(Arena_GetShoeCommercial().ball.time_scale, 0.25f);
  Arena_ShoeCommercialEnd(nullptr);
  EXPECT_FALSE(Arena_ShoeCommercialIsActive());
  Arena_SetShoeCommercialServices(nullptr);
  Script_ResetNativeRows();
}

// Row 1848 of the rules' natives posts the sixties scorebug's notification
// (look index, seconds) while that kind runs, and reaches no other kind;
// row 1855's three 16-bit arguments take the street popup.
TEST_F(ScriptMatchValues, TheSixtiesRowPostsItsNotificationOnlyWhileThatKindRuns) {
  ScriptBind_InstallRuleNatives();
  Main_InstallScriptServices();
  const SCRIPT_NATIVE_ROW* a = Script_GetNativesTable(1, nullptr);
  ASSERT_NE(a[1848].native, nullptr);
  EXPECT_NE(a[1855].native, nullptr) << "bound only where the row's class takes the popup's arguments";
  const auto post = reinterpret_cast<void (*)(uint16_t, float)>(a[1848].native);
  const uint32_t kept = GameType_GetRuleWord(SCOREBUG_RULE_WORD);
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, SCOREBUG_KIND_MAIN_GAME);
  Overlay_StartScorebug();
  post(2, 0.75f);
  EXPECT_EQ(Overlay_GetSixties(), nullptr);
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 9);
  Overlay_StartScorebug();
  SCOREBUG_SIXTIES* sixties = Overlay_GetSixties();
  ASSERT_NE(sixties, nullptr);
  post(2, 0.75f);
  EXPECT_EQ(sixties->pending_look, 2);
  EXPECT_EQ(sixties->pending_duration, 0.75f);
  Overlay_StopScorebug();
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, kept);
  Script_ResetNativeRows();
}

}  // namespace script_services_test

namespace script_services_test {

// Rows 1439 and 1440 of the rules' natives lend the replay capture buffer
// to the arena's end-of-game resources and take it back.
TEST_F(ScriptMatchValues, TheCaptureBufferRowsLendTheBufferToTheArenaAndTakeItBack) {
  ScriptBind_InstallRuleNatives();
  Main_InstallScriptServices();
  const SCRIPT_NATIVE_ROW* a = Script_GetNativesTable(1, nullptr);
  ASSERT_NE(a[1439].native, nullptr);
  ASSERT_NE(a[1440].native, nullptr);
  constexpr uint32_t kBytes = 64 * 1024;
  auto* buffer = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(kBytes, 16, 4, 0x7E57, __LINE__));
  ASSERT_NE(buffer, nullptr);
  Replay_AttachCaptureStore(buffer, kBytes);
  reinterpret_cast<void (*)()>(a[1439].native)();
  EXPECT_EQ(Arena_IsEndResourceHeld(), 1);
  EXPECT_EQ(Replay_GetCaptureStore().linked, 0);
  reinterpret_cast<void (*)()>(a[1440].native)();
  EXPECT_EQ(Arena_IsEndResourceHeld(), 0);
  EXPECT_EQ(Replay_GetCaptureStore().linked, 1);
  Replay_AttachCaptureStore(nullptr, 0);
  Main_GetMainHeap()->Free(buffer, 0x7E57, __LINE__);
  Script_ResetNativeRows();
}

}  // namespace script_services_test
