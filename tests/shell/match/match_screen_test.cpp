/*
 * Drives the match screen through start, restart in place, end, update, draw and pause, and checks
 * which steps and service calls ran and in what order. The fixture installs a services table built
 * on the empty world, whose replaced entries read the globals below, so a test steers the match by
 * setting a global. Two step tracers and one call tracer append to shared logs, and the tests
 * compare these logs with the step lists or with literal call names. A test usually clears the
 * logs just before the action it measures, because a match start fills them too. Ending the match
 * in teardown has to come before the tracers and the services are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/spectator_models.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/arena_writer.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "render/playermodel/play_cache.h"
#include "render/view/view.h"
#include "ui/menu/menu_process.h"

namespace match_screen_test {

// Filled by both the match step tracer and the frame step tracer, so start, end and update steps
// share one sequence.
std::vector<std::string> g_steps;
// Service calls as text with their arguments, such as "Arena_CreateMopBoys(2)"; a call without
// arguments is its bare name.
std::vector<std::string> g_calls;
// These integers are what the replaced services answer. SetUp returns them to 0, so a test sets
// just the ones it needs.
int32_t g_play_type = 0;
int32_t g_variant2 = 0;
int32_t g_option_a = 0;
int32_t g_option_c = 0;
int32_t g_changed = 0;
int32_t g_league_mode = 0;
int32_t g_holding = 0;
// Index and value of each setting handed to set_match_setting, in call order.
std::vector<std::pair<int32_t, int32_t>> g_written;
// Answer to any backdrop lookup, whatever hash is asked for; null stands for a match without a
// backdrop.
MATCH_BACKDROP_SCENE* g_backdrop = nullptr;

// The lambdas capture nothing and read the globals when called, so changing a global takes effect
// without installing the table again. Entries not replaced here keep the empty world's behaviour.
MATCH_SERVICES Services() {
  MATCH_SERVICES w = Match_EmptyWorld();
  w.play_type = [] { return g_play_type; };
  w.is_local_variant2 = [] { return g_variant2; };
  // Only the letters 'A' and 'C' can be switched on; another letter reads as 0.
  w.local_option = [](int32_t letter) { return letter == 'A' ? g_option_a : letter == 'C' ? g_option_c : 0; };
  w.is_settings_changed = [] { return g_changed; };
  // Each setting's value reveals its index: setting 7 reads 17, so a write-back to the wrong index
  // shows up in g_written.
  w.match_setting = [](int32_t i) { return 10 + i; };
  w.set_match_setting = [](int32_t i, int32_t v) { g_written.emplace_back(i, v); };
  w.league_mode = [] { return g_league_mode; };
  w.is_dynamic_goals_holding = [] { return g_holding; };
  w.find_backdrop = [](uint32_t) { return g_backdrop; };
  return w;
}

// Gives each test empty logs, neutral answers and its own menu process with no match running. The
// services table is a member, so it outlives the calls made through it, and a test can edit an
// entry and install the table again.
class MatchScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    g_steps.clear();
    g_calls.clear();
    g_written.clear();
    g_play_type = g_variant2 = g_option_a = g_option_c = g_changed = g_league_mode = g_holding = 0;
    g_backdrop = nullptr;
    services = Services();
    Match_SetServices(&services);
    Match_SetTrace([](const char* name) { g_calls.emplace_back(name); });
    Main_SetMatchStepTrace([](const char* step) { g_steps.emplace_back(step); });
    Main_SetMatchFrameStepTrace([](const char* step) { g_steps.emplace_back(step); });
    // Creation returns an id, which is looked up to get the process itself; teardown turns the
    // process back into its id to destroy it.
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    // Half a second is exact in binary, so a step given the frame time is logged as "(0.5)" and
    // five frames add up to exactly 2.5 s.
    process->frame_seconds = 0.5f;
  }
  // The match is ended first, while its services, tracers and process still exist. This also works
  // for tests that have already ended their match or never started one, since ending without a
  // match does nothing.
  void TearDown() override {
    Main_EndMatch();
    GameType_DestroyCurrent();  // a restart installs the normal game
    Main_SetMatchStepTrace(nullptr);
    Main_SetMatchFrameStepTrace(nullptr);
    Match_SetTrace(nullptr);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  }
  // Empties the two logs only. g_written and the answers stay, so a test can clear in the middle
  // of a match without changing its setup.
  void Clear() {
    g_steps.clear();
    g_calls.clear();
  }
  // Compares the whole text, arguments included: "Ball_EndGameplay" would not match a logged
  // "Ball_EndGameplay(1)".
  bool Heard(const std::string& call) const { return std::count(g_calls.begin(), g_calls.end(), call) > 0; }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

// Builds the expected step log from the program's own list. The skipped numbers count from 1, so
// {2, 8} leaves out steps[1] and steps[7]. Inserting a step into a list therefore shifts the
// numbers the tests pass here.
template <class STATE>
std::vector<std::string> Names(MAIN_STEP_LIST<STATE> list, std::vector<int32_t> skipped) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.count; ++i)
    if (std::find(skipped.begin(), skipped.end(), i + 1) == skipped.end()) names.emplace_back(list.steps[i].name);
  return names;
}

TEST_F(MatchScreen, StartAndTheRestartInPlaceWithoutModelSlots) {
  Main_StartMatch(1);
  // The empty world: no tutorial (23) and no historic look (36).
  EXPECT_EQ(g_steps, Names(Main_GetMatchStartSteps(), {23, 36}));
  EXPECT_EQ(Main_GetActiveMatch(), 1);
  EXPECT_EQ(Main_IsMatchRunning(), 1);
  EXPECT_EQ(Main_IsStartingMatch(), 0);
  EXPECT_EQ(Main_GetMatchState(), 5);
  EXPECT_TRUE(Main_GetWorldClip().linked && Main_GetEffectClip().linked);
  Clear();
  // The restart runs the end list and then the start list in one go. Step 2 of each list is left
  // out here, although a full start and a full end do run it.
  Main_RestartMatchInPlace(0);
  const std::vector<std::string> end = Names(Main_GetMatchEndSteps(), {2, 8});
  std::vector<std::string> expected = end;
  for (const std::string& s : Names(Main_GetMatchStartSteps(), {2, 23, 36})) expected.push_back(s);
  EXPECT_EQ(g_steps, expected);
  EXPECT_TRUE(Heard("ScriptBind_RaiseGameEvent(152)"));
  EXPECT_EQ(g_written.size(), 8u);  // the eight settings written back
}

// The match start gives slots 0 and 1 of the play cache the two teams'
// playbooks (the team ids), or the shared playbook in play types 4 to 6; a
// slot's groups resolve through the playbook table.
TEST_F(MatchScreen, TheMatchStartAssignsThePlaybookSlots) {
  // The fake resolver packs the playbook above a low digit of 1 and ignores the group: playbook 17
  // gives 17 * 16 + 1 = 273. The result shows which playbook a slot was using.
  PLAYCACHE_SERVICES cache{
      [](int32_t playbook, int32_t) -> uint32_t { return static_cast<uint32_t>(playbook) << 4 | 1u; }, nullptr};
  PlayCache_SetServices(&cache);
  PlayCache_Init();
  // The team records outlive the test, so their ids are kept here and put back at the end.
  const uint16_t saved[2] = {Main_GetHomeGameTeam()->team_id, Main_GetAwayGameTeam()->team_id};
  Main_GetHomeGameTeam()->team_id = 11;
  Main_GetAwayGameTeam()->team_id = 17;
  struct Case {
    // Play types 3 and 7 are the neighbours of the range 4 to 6 and pin both of its ends; 30 is
    // the shared playbook.
    int32_t play_type, home, away;
  } cases[] = {{0, 11, 17}, {3, 11, 17}, {4, 30, 30}, {5, 30, 30}, {6, 30, 30}, {7, 11, 17}};
  for (const Case& c : cases) {
    g_play_type = c.play_type;
    Main_StartMatch(1);
    EXPECT_EQ(PlayCache_GetSlotPlaybook(0), c.home) << c.play_type;
    EXPECT_EQ(PlayCache_GetSlotPlaybook(1), c.away) << c.play_type;
    EXPECT_EQ(PlayCache_GetSlotPlay(1, 0, 10, 3), static_cast<uint32_t>(c.away) << 4 | 1u) << c.play_type;
    // This entry is 19 whichever playbook slot 0 holds. The resolver would give 177 for playbook
    // 11 or 481 for 30, so the value does not come from it.
    EXPECT_EQ(PlayCache_GetSlotPlay(0, 0, 0, 0), 19u);
    Main_EndMatch();
  }
  Main_GetHomeGameTeam()->team_id = saved[0];
  Main_GetAwayGameTeam()->team_id = saved[1];
  // The table is a local of this test, so the cache is detached from it and set up again before it
  // goes out of scope.
  PlayCache_SetServices(nullptr);
  PlayCache_Init();
}

TEST_F(MatchScreen, EndOrderAndEndingWithoutAMatch) {
  // With no match running, ending must leave both logs empty.
  Main_EndMatch();
  EXPECT_TRUE(g_steps.empty());
  EXPECT_TRUE(g_calls.empty());
  Main_StartMatch(1);
  // Marks the overlay hook as registered, so that the end has something to take off.
  Main_GetLoadingOverlayHook() = MATCH_OVERLAY_HOOK{1, 0};
  Clear();
  Main_EndMatch();
  EXPECT_EQ(g_steps, Names(Main_GetMatchEndSteps(), {8}));
  EXPECT_EQ(Main_GetActiveMatch(), 0);
  EXPECT_EQ(Main_IsMatchRunning(), 0);
  EXPECT_FALSE(Main_GetWorldClip().linked || Main_GetEffectClip().linked);
  EXPECT_EQ(Main_GetLoadingOverlayHook().registered, 0);
}

// The arena's model kinds in the start's and the end's order, and built
// between them (unready without their content).
TEST_F(MatchScreen, TheStartCreatesTheArenaModelKindsInOrderAndTheEndReleasesThem) {
  // Keeps, in call order, the calls that begin with one of the given names, so the arguments need
  // not be known. None of the names passed in is the beginning of another in its list, so a call
  // is kept at most once.
  const auto kinds = [](const std::vector<std::string>& calls, const std::vector<std::string>& of) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      for (const std::string& k : of)
        if (c.rfind(k, 0) == 0) out.push_back(c);
    return out;
  };
  const std::vector<std::string> creates = {"Arena_ActivatePlayerTweakables", "Arena_LoadBallModels",
                                            "Arena_CreateReferees", "Arena_CreateCrowd", "Arena_CreateCheerleaders",
                                            "Arena_CreateMascot", "Camera_CreateCameraOperators", "Arena_CreateMopBoys",
                                            "Arena_CreateBallBoys", "Arena_ResetAnnouncers"};
  Clear();
  Main_StartMatch(1);
  const std::vector<std::string> started = kinds(g_calls, creates);
  // Nine is the first three calls plus the last six checked below. The assertion stops the test
  // before the iterator arithmetic could leave the vector.
  ASSERT_GE(started.size(), 9u);
  const std::vector<std::string> want = {"Arena_ActivatePlayerTweakables", "Arena_LoadBallModels", "Arena_CreateReferees"};
  EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 3), want);
  const std::vector<std::string> tail = {"Arena_CreateCheerleaders(10)", "Arena_CreateMascot",
                                         "Camera_CreateCameraOperators(20)", "Arena_CreateMopBoys(2)",
                                         "Arena_CreateBallBoys(1)", "Arena_ResetAnnouncers"};
  EXPECT_EQ(std::vector<std::string>(started.end() - 6, started.end()), tail);
  EXPECT_NE(Arena_GetReferee(3), nullptr) << "built, unready without their scenes";
  EXPECT_EQ(Arena_GetReferee(3)->IsReady(), 0);
  EXPECT_EQ(Arena_GetMopBoyCount(), 2);
  EXPECT_EQ(Arena_GetBallBoyCount(), 1);
  EXPECT_NE(Arena_GetMascot(), nullptr);
  Clear();
  Main_EndMatch();
  // The release order mirrors the creation: ball boys, mop boys and mascot go in reverse, and the
  // referees, made before them, go last.
  const std::vector<std::string> ended =
      kinds(g_calls, {"Arena_DestroyBallBoys", "Arena_DestroyMopBoys", "Arena_DestroyMascot", "Arena_DestroyReferees"});
  EXPECT_EQ(ended, (std::vector<std::string>{"Arena_DestroyBallBoys", "Arena_DestroyMopBoys", "Arena_DestroyMascot",
                                             "Arena_DestroyReferees"}));
  EXPECT_EQ(Arena_GetReferee(1), nullptr);
  EXPECT_EQ(Arena_GetMopBoyCount(), 0);
  EXPECT_EQ(Arena_GetBallBoyCount(), 0);
  EXPECT_EQ(Arena_GetMascot(), nullptr);
}

// A historic-roster game (play type 6) on the people's content: the match
// start builds the ten cheerleaders and the 24 spectators through its named
// rows, the end frees both blocks; another play type builds no spectators.
TEST_F(MatchScreen, AHistoricGamesStartBuildsTwentyFourSpectatorsAndTheDanceTeamAndTheEndFreesThem) {
  using namespace package_test;
  // The registry starts empty, and both handlers are registered before the package is loaded. At
  // the end the package is unloaded while they are still linked.
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  std::vector<PLAYER_CONTENT_ITEM> items;
  ASSERT_EQ(arena_writer::ArenaWriter_CheerleaderItems(&items), 1);
  ASSERT_EQ(arena_writer::ArenaWriter_SpectatorItems(&items), 1);
  std::vector<uint8_t> file;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
  PACKAGE_FILES files;
  // The files, heap, work buffer and context are locals that back the loaded package, so they have
  // to live until it is unloaded at the end of the test.
  files.Add("people.iff", file);
  TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 20);
  KZSTATICCONTEXT context;
  ASSERT_EQ(LoadPackage(&context, Hash("people.iff"), "people.iff", &heap, &work), 1);
  // Type 6 runs first, so the pass with type 1 also shows that no spectators were left over from
  // the match before.
  for (int32_t play_type : {6, 1}) {
    g_play_type = play_type;
    Clear();
    Main_StartMatch(1);
    EXPECT_EQ(Heard("Arena_CreateOldSchoolActors(24)"), play_type == 6) << play_type;
    EXPECT_EQ(Arena_GetSpectatorCount(), play_type == 6 ? 24 : 0) << play_type;
    EXPECT_EQ(Arena_GetCheerleaderCount(), 10) << play_type;
    for (int32_t u = 0; u < Arena_GetSpectatorCount(); ++u) {
      // Outfits repeat after 10 and bodies after 9, so spectator 23 gets outfit 3 and body 5.
      // Those cycles coincide only after 90, which gives the 24 spectators different pairs.
      EXPECT_EQ(Arena_GetSpectator(u)->outfit, u % 10);
      EXPECT_EQ(Arena_GetSpectator(u)->body, u % 9);
    }
    Main_EndMatch();
    // The end makes this call for play type 1 as well, where no spectators were created.
    EXPECT_TRUE(Heard("Arena_DestroyOldSchoolActors"));
    EXPECT_EQ(Arena_GetSpectatorCount(), 0) << "released";
    EXPECT_EQ(Arena_GetCheerleaderCount(), 0) << "released";
  }
  Util_UnloadContextByHash(Hash("people.iff"));
  Gfx_GetSceneResourceHandler()->Unlink();
  Gfx_GetTextureResourceHandler()->Unlink();
}

TEST_F(MatchScreen, MusicContextsAndCameras) {
  struct CASE {
    int32_t play_type, variant2, music, cameras;
  };
  // The first two rows differ only in the variant: play type 4 gets music 7 and two cameras with
  // it, music 6 and one camera without it.
  const CASE cases[] = {{4, 1, 7, 2}, {4, 0, 6, 1}, {5, 0, 6, 1}, {3, 0, 5, 1}, {0, 0, 3, 1}, {7, 0, 3, 1}};
  for (const CASE& c : cases) {
    g_play_type = c.play_type;
    g_variant2 = c.variant2;
    Clear();
    Main_StartMatch(1);
    EXPECT_TRUE(Heard("Audio_SetMusicContext(" + std::to_string(c.music) + ")")) << c.play_type;
    EXPECT_TRUE(Heard("Camera_CreateGameplayCameras(" + std::to_string(c.cameras) + ")")) << c.play_type;
    Main_EndMatch();
  }
}

// Option C is asked for by its letter: set, the start leaves the crowd's
// animation and the crowd alone.
TEST_F(MatchScreen, OptionCKeepsTheCrowdAnimation) {
  Main_StartMatch(1);
  EXPECT_TRUE(Heard("Arena_ResetCrowdAnimation"));
  Main_EndMatch();
  g_option_c = 1;
  Clear();
  Main_StartMatch(1);
  EXPECT_FALSE(Heard("Arena_ResetCrowdAnimation"));
}

TEST_F(MatchScreen, OptionAWritesTheSettingsBackOnlyWhenUnchanged) {
  // With option A set, a changed-settings flag of 1 suppresses the write-back. The same start and
  // end with the flag at 0 writes eight settings.
  g_option_a = 1;
  g_changed = 1;
  Main_StartMatch(1);
  Main_EndMatch();
  EXPECT_TRUE(g_written.empty());
  g_changed = 0;
  Main_StartMatch(1);
  Main_EndMatch();
  ASSERT_EQ(g_written.size(), 8u);
  // The last write is index 7 with 10 + 7 = 17, the value match_setting reports for that index.
  EXPECT_EQ(g_written[7], std::make_pair(7, 17));
}

TEST_F(MatchScreen, BackdropWithoutPartsPicksNoPart) {
  // A scene with no parts and no durations. The start must still attach it and set its lowest flag
  // bit, but leave the last part at -1.
  MATCH_BACKDROP_SCENE scene{0, nullptr, 0, 0.0f, 0};
  g_backdrop = &scene;
  Main_StartMatch(1);
  EXPECT_EQ(Main_GetMatchBackdrop().scene, &scene);
  EXPECT_EQ(Main_GetMatchBackdrop().duration, 0.0f);
  EXPECT_EQ(Main_GetMatchBackdrop().last_part, -1);
  EXPECT_TRUE(scene.flags & 1);
  Main_UpdateMatchBackdrop(process);  // no part to choose: no modulo 0
  EXPECT_EQ(Main_GetMatchBackdrop().duration, 0.0f);

  const float one[1] = {2.0f};
  MATCH_BACKDROP_SCENE single{1, one, 0, 0.0f, 0};
  // Set before the next start, because the start is what looks the backdrop up.
  g_backdrop = &single;
  Main_EndMatch();
  Main_StartMatch(1);
  EXPECT_EQ(Main_GetMatchBackdrop().duration, 2.0f);
  for (int32_t i = 0; i < 5; ++i) Main_UpdateMatchBackdrop(process);  // 2.5 s: the part ran out
  EXPECT_EQ(Main_GetMatchBackdrop().part, 0);
  // Five frames make 2.5 s against a part of 2.0 s. The 0.5 s left over is carried into the next
  // run, which is part 0 again as there is no other.
  EXPECT_FLOAT_EQ(single.time, 0.5f);
}

TEST_F(MatchScreen, StateFourRestarts) {
  Main_StartMatch(1);
  g_league_mode = 4;  // the update acts on a finished match
  // State 4 with league mode 4 makes the next update end and start the match again, which brings
  // the state back to 5.
  Main_SetMatchState(4);
  Clear();
  Main_OnMatchScreenUpdate(process);
  EXPECT_TRUE(Heard("GameMode_AcquireSharedCache"));
  EXPECT_TRUE(Heard("Ball_EndGameplay(1)"));
  EXPECT_TRUE(Heard("Player_StartGame(1)"));
  EXPECT_EQ(Main_GetMatchState(), 5);
  EXPECT_EQ(Main_GetActiveMatch(), 1);
}

// Entering the match screen without a game type installs a normal game with
// the default rules and starts it; the game start puts it in state 1, the
// end saves its snapshot and leaving the screen destroys it. A game type
// already current is kept.
TEST_F(MatchScreen, TheMatchRunsUnderOneGameTypeFromEntryToExit) {
  ASSERT_EQ(GameType_GetCurrent(), nullptr);
  Main_OnMatchScreenEnter(process);
  ASSERT_NE(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(GameType_GetCurrentKind(), 4);
  EXPECT_EQ(GameType_IsStarted(), 1);
  EXPECT_EQ(GameType_GetRuleWord(0), 0xFDFFFFFFu);
  EXPECT_EQ(GameType_GetRuleWord(4), 5u);
  EXPECT_TRUE(Heard("Player_StartGame(1)"));
  EXPECT_EQ(GameType_GetCurrentStateId(), 1) << "the game flow's first row runs next";
  // Moves away from state 1, which the start had set, so the snapshot can show that it holds the
  // state at the moment of the end.
  GameType_SetState(10);
  Main_EndMatch();
  uint8_t saved[GAMETYPE_SNAPSHOT_SIZE];
  GameType_ExportSnapshot(saved);
  int32_t id = 0;
  // The state id sits at byte 32 of the snapshot and is copied out, because a byte buffer promises
  // no alignment for an int32_t.
  std::memcpy(&id, saved + 32, sizeof id);
  EXPECT_EQ(id, 10) << "the end saved the state the match was in";
  Main_OnMatchScreenExit(process);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(GameType_IsStarted(), 0);

  GAMETYPE_REPLAY replay;
  GameType_SetCurrent(&replay);
  Main_OnMatchScreenEnter(process);
  EXPECT_EQ(GameType_GetCurrent(), &replay);
  // The replay game type lives on the stack. It is taken out here so that the teardown, which
  // destroys the current game type, does not reach it.
  GameType_SetCurrent(nullptr);
}

// A saved document's playback starts its match with no recorder of its own
// (the viewing puts the document into the recorder's slot); the capture
// store is still made.
TEST_F(MatchScreen, ADocumentsPlaybackCreatesNoRecorder) {
  // Counts by the start of the text, so the recorder's arguments do not matter.
  const auto recorders = [] {
    return std::count_if(g_calls.begin(), g_calls.end(),
                         [](const std::string& c) { return c.rfind("Replay_CreateRecorder", 0) == 0; });
  };
  for (int32_t playback : {0, 1}) {
    Clear();
    Main_SetDocumentPlayback(playback);
    Main_StartReplayCapture();
    EXPECT_EQ(recorders(), playback ? 0 : 1) << playback;
    EXPECT_TRUE(std::any_of(g_calls.begin(), g_calls.end(),
                            [](const std::string& c) { return c.rfind("Replay_CreateCaptureStore", 0) == 0; }));
  }
  // The flag is not part of the fixture's reset, so the test turns it off itself.
  Main_SetDocumentPlayback(0);
  EXPECT_EQ(Main_IsDocumentPlayback(), 0);
}

// The expected values fit half the argument plus 0x10000, with a ceiling of 0x420000. For 0x220000
// that is 0x110000 + 0x10000 = 0x120000; for 0x10000000 the ceiling applies.
TEST_F(MatchScreen, ReplayBudgetNeverWraps) {
  EXPECT_EQ(Main_GetReplayBudget(0x10000), 0x18000u);
  EXPECT_EQ(Main_GetReplayBudget(0), 0x10000u);
  EXPECT_EQ(Main_GetReplayBudget(0x220000), 0x120000u);
  EXPECT_EQ(Main_GetReplayBudget(0x10000000), 0x420000u);
}

// Holds are counted: after two holds, one release still leaves the match held. The two holds
// together suspend the team AI once.
TEST_F(MatchScreen, HoldsCountAndTheScreenRoutesItsEvents) {
  Main_HoldMatch();
  Main_HoldMatch();
  EXPECT_TRUE(Main_IsMatchHeld());
  Main_ReleaseMatchHold();
  EXPECT_TRUE(Main_IsMatchHeld());
  Main_ReleaseMatchHold();
  EXPECT_FALSE(Main_IsMatchHeld());
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "TeamAI_SuspendMatch"), 1);
  EXPECT_EQ(MATCH_SCREEN.name_hash, 0xb4d37b22u);
  std::vector<int32_t> events;
  // The event table has no length; an entry with event 0 ends it.
  for (const MENU_EVENT* e = MATCH_SCREEN.events; e->event; ++e) events.push_back(e->event);
  EXPECT_EQ(events, (std::vector<int32_t>{1, 2, 3, 5, 6, 7}));
}

TEST_F(MatchScreen, PauseOwnerAndAbsentControllers) {
  // Users are present in slots 2 and 5 only, which makes 2 the lowest.
  services.user_side = [](int32_t slot) { return slot == 2 || slot == 5 ? 1 : 0; };
  services.is_pause_requested = [] { return 1; };
  Match_SetServices(&services);
  Main_HandleMatchPause(process);
  EXPECT_TRUE(g_calls.empty());  // no match
  Main_StartMatch(1);
  Clear();
  process->event_controller = 7;  // not a present user: the lowest one pauses
  Main_HandleMatchPause(process);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"VelkoMenu_SetOwnerSlot(2)", "FrontEndPage_OpenPauseMenu"}));
  services.is_pause_requested = [] { return 0; };
  // No pause is requested now, but slot 5 no longer holds input. Its absence alone opens the
  // pause, with slot 5 as the owner.
  services.is_input_held = [](int32_t slot) { return slot == 5 ? 0 : 1; };
  Match_SetServices(&services);
  Clear();
  Main_HandleMatchPause(process);
  // Without this check, size() - 2 would wrap around on a log of fewer than two calls.
  ASSERT_GE(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[g_calls.size() - 2], "VelkoMenu_SetOwnerSlot(5)");
}

TEST_F(MatchScreen, NextMenuAfterAMatch) {
  Main_ChooseNextMenu(process);
  EXPECT_TRUE(Heard("VelkoMenu_PushMenu(0x7967495d)"));
  // Two queued autosaves lead to a different menu from the one chosen above.
  services.autosave_queue_count = [] { return 2; };
  Match_SetServices(&services);
  Clear();
  Main_ChooseNextMenu(process);
  EXPECT_TRUE(Heard("VelkoMenu_PushMenu(0x89126e1e)"));
}

// ---- the match frame ---------------------------------------------------

TEST_F(MatchScreen, MatchFrameOrder) {
  Main_StartMatch(1);
  Clear();
  Main_UpdateMatch(process);
  // With the neutral answers, steps 2, 3, 7 and 14 of the update list do not run.
  EXPECT_EQ(g_steps, Names(Main_GetMatchUpdateSteps(), {2, 3, 7, 14}));
  EXPECT_TRUE(Heard("Replay_BeginRecordedFrame(0.5)"));
  EXPECT_TRUE(Heard("Replay_EndRecordedFrame"));
  EXPECT_TRUE(Heard("Player_StepGameFrame(0.5)"));
  // The rules update is given 0, although the frame lasts 0.5 s.
  EXPECT_TRUE(Heard("ScriptBind_UpdateRules(0)"));
}

TEST_F(MatchScreen, HoldingGoalsOverlayGivesEveryStepTimeZero) {
  Main_StartMatch(1);
  // While the goals overlay holds the match, the overlay alone gets the real frame time and the
  // other timed steps get 0.
  g_holding = 1;
  Clear();
  Main_UpdateMatch(process);
  EXPECT_TRUE(Heard("Overlay_UpdateDynamicGoals(0.5)"));
  int32_t timed = 0;
  for (const std::string& call : g_calls) {
    if (call.rfind("Overlay_UpdateDynamicGoals", 0) == 0 || call.find("(0.5)") == std::string::npos) continue;
    // Reports each call that still received the real time and carries on, so one run lists them
    // all.
    ADD_FAILURE() << call;
  }
  for (const std::string& call : g_calls) timed += call.find("(0)") != std::string::npos;
  // Shows that the frame's steps did run with zero; the loop above would also pass on an empty
  // log.
  EXPECT_GT(timed, 40);
  // No frame is recorded during the hold: recording is neither begun with a zero time nor ended,
  // and the replay step is missing from the log.
  EXPECT_FALSE(Heard("Replay_EndRecordedFrame"));
  EXPECT_FALSE(Heard("Replay_BeginRecordedFrame(0)"));
  EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "8 replay tick"), 0);
}

TEST_F(MatchScreen, OverlayHookGoesOnTheTwentiethFrame) {
  Main_StartMatch(1);
  Main_GetLoadingOverlayHook() = MATCH_OVERLAY_HOOK{1, 0};
  // Draws 19 times. The hook must survive these and come off with the one draw after the loop.
  for (int32_t frame = 1; frame < 20; ++frame) Main_OnMatchScreenDraw();
  EXPECT_EQ(Main_GetLoadingOverlayHook().registered, 1);
  EXPECT_FALSE(Heard("Gfx_RemoveFrameHook"));
  Main_OnMatchScreenDraw();
  EXPECT_EQ(Main_GetLoadingOverlayHook().registered, 0);
  EXPECT_TRUE(Heard("Gfx_RemoveFrameHook"));
}

// The draw event keeps the view its world pass is drawn through as the
// match view, and gives the frame back the view that was current before.
TEST_F(MatchScreen, TheDrawKeepsTheMatchViewAndPutsTheCurrentViewBack) {
  Main_StartMatch(1);
  // Blanks the kept view first, so the values checked below must come from this draw.
  Main_SetMatchView(GFX_VIEW{});
  GFX_VIEW screen;
  // The screen view has perspective 0 and the world's view has 1, and this tells the two apart
  // below.
  Gfx_InitScreenView(&screen, nullptr);
  Gfx_SetView(&screen);
  Main_OnMatchScreenDraw();
  EXPECT_EQ(Main_GetMatchView().perspective, 1);
  EXPECT_GT(Main_GetMatchView().viewport_box.second[0], 0.0f) << "the back buffer's viewport";
  const GFX_VIEW* current = Gfx_GetCurrentView();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->perspective, 0) << "the screen view is current again";
  // The screen view is a local of this test and must not stay current after it.
  Gfx_SetView(nullptr);
}

TEST_F(MatchScreen, DrawEventAndBothClips) {
  Main_OnMatchScreenDraw();
  EXPECT_TRUE(g_calls.empty());  // nothing without a match
  Main_StartMatch(1);
  Clear();
  Main_OnMatchScreenDraw();
  MATCH_CAPTURE_CLIP& world = Main_GetWorldClip();
  MATCH_CAPTURE_CLIP& effect = Main_GetEffectClip();
  ASSERT_EQ(world.kind, 0x3152u);
  ASSERT_EQ(effect.kind, 0x3252u);
  // The log is cut at two marks: up to draw_end it holds the draw event, up to world_end the world
  // clip, and the rest is the effect clip.
  const size_t draw_end = g_calls.size();
  world.draw(&world);
  const size_t world_end = g_calls.size();
  effect.draw(&effect);
  const std::vector<std::string> draw(g_calls.begin(), g_calls.begin() + static_cast<long>(draw_end));
  EXPECT_EQ(draw.front(), "Main_DrawVenueTexture");
  EXPECT_EQ(draw.back(), "Gfx_DrawScreenTransition");
  // Position of the first call with that name. A name that was not called yields the size of the
  // log, so it fails as the earlier one of a pair.
  const auto at = [&](const std::string& name) {
    return std::find(draw.begin(), draw.end(), name) - draw.begin();
  };
  EXPECT_LT(at("Player_PrepareDraw"), at("Rules_DrawTimerDisplays"));
  // The gameplay markers (play art, contest prompts and meters, the HORSE
  // aim) are drawn in the world pass.
  EXPECT_LT(at("Player_DrawGameplayMarkers"), at("Arena_DrawLateSceneModels"));
  EXPECT_LT(at("Main_DrawCaptureWorld"), at("Gfx_DrawEffectSystem"));
  EXPECT_LT(at("Arena_DrawCrowdScoreDisplay"), at("Gfx_DrawScreenTransition"));
  EXPECT_EQ(g_calls[draw_end], "Main_SaveEffectTargets");
  EXPECT_EQ(g_calls[world_end - 1], "Arena_DrawLateSceneModels");
  EXPECT_EQ(std::vector<std::string>(g_calls.begin() + static_cast<long>(world_end), g_calls.end()),
            (std::vector<std::string>{"Gfx_ApplyFullScreenEffects", "Gfx_DrawFullScreenLook"}));
  EXPECT_EQ(Main_IsCapturingWorld(), 0);
}

// A contest's world pass hands the racks' palettes on (apply, then submit)
// before its draws; other games' passes don't.
TEST_F(MatchScreen, AContestsDrawStepsTheRackPalettes) {
  Main_StartMatch(1);
  for (int32_t type : {0, 4}) {
    g_play_type = type;
    Clear();
    Main_OnMatchScreenDraw();
    const auto at = [&](const std::string& name) { return std::find(g_calls.begin(), g_calls.end(), name) - g_calls.begin(); };
    // The position that at() gives for a call that was not made.
    const auto none = static_cast<long>(g_calls.size());
    if (type == 0) {
      EXPECT_EQ(at("GameType_StepRackStage(0)"), none);
      continue;
    }
    EXPECT_LT(at("GameType_StepRackStage(0)"), at("GameType_StepRackStage(1)"));
    EXPECT_LT(at("GameType_StepRackStage(1)"), at("Player_DrawGameplayMarkers"));
  }
}

TEST_F(MatchScreen, TransitionCaptureOnlyClearsOrCopies) {
  // With detail level 0 and a transition pending, each clip's draw is reduced to a single call:
  // the world clip clears the model counters and the effect clip copies the look surface.
  services.detail_level = [] { return 0; };
  services.is_transition_pending = [] { return 1; };
  Match_SetServices(&services);
  Main_StartMatch(1);
  Clear();
  Main_GetWorldClip().draw(&Main_GetWorldClip());
  Main_GetEffectClip().draw(&Main_GetEffectClip());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Arena_ClearSceneModelCounters", "Gfx_CopyLookSurface"}));
}

}  // namespace match_screen_test
