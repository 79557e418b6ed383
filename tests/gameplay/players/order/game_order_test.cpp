/*
 * Runs a match through its start, frame steps and end, and checks both the order of the steps and
 * the state they leave. A trace hook reports step names, Hear appends them to g_heard, and tests
 * compare that list with a literal one, so a traced step that is added, dropped or moved shows up
 * here. The services answer from file-scope variables that tests change between frames. Game
 * globals, hooks and settings outlive a test, so TearDown puts them back. The final test plays one
 * seeded match twice and compares the results byte by byte.
 */
#include "gameplay/players/order/game_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/flow/ball_end.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/rules/state/rules_game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/records/teams/team_data.h"
#include "tests/support/match_fixture.h"

namespace game_order_test {

using match_fixture::MATCH_TEST;

// Step names in the order they were reported. It keeps growing until cleared, so a test that
// checks several calls in a row empties it before each one.
std::vector<std::string> g_heard;
void Hear(const char* name) { g_heard.emplace_back(name); }

// These three sit at file scope because the services are lambdas without captures, which can reach
// only statics and globals. The hold starts at -1, so a release that came through is told apart
// from none at all.
int32_t g_released_hold = -1;
int32_t g_dialog = 0;
int32_t g_text_entry = 0;

// Only player_count is filled in by this file. The bench sizes are worked out from it.
TEAMDATA g_home_team{};
TEAMDATA g_away_team{};

// A game type that differs from the base only in the kind it reports. The counts test uses it to
// show that kind 2 drops the dunk contest from 31 balls back to 10.
class KIND_TWO final : public GAMETYPE_BASE {
 public:
  int32_t GetKind() const override { return 2; }
};

class GameOrderTest : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // The copy is taken after the base setup and before the test touches the speed, so TearDown
    // restores exactly what the test found.
    saved_settings_ = GameMode_Settings();
    g_heard.clear();
    g_released_hold = -1;
    g_dialog = g_text_entry = 0;
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    teams.home_team = [] { return &g_home_team; };
    teams.away_team = [] { return &g_away_team; };
    Player_SetMatchTeams(&teams);
    SetTeamSizes(12, 12);
    GameType_SetRuleWord(4, 5);  // five a side
    // Value-initialised, so the services not named below stay null or zero rather than holding
    // stray values.
    GAME_ORDER_SERVICES s{};
    s.has_dialog_object = [] { return g_dialog; };
    s.is_text_entry_open = [] { return g_text_entry; };
    s.release_capture = [](int32_t reason) { g_released_hold = reason; };
    Player_SetGameOrderServices(&s);
  }
  // The hooks and services go first, so the base teardown at the end no longer reports into
  // g_heard or asks this file's lambdas.
  void TearDown() override {
    Player_SetGameOrderTrace(nullptr);
    Ball_SetEndGameplayTrace(nullptr);
    Player_SetGameOrderServices(nullptr);
    *Player_GetGameOrderGlobals() = GAME_ORDER_GLOBALS{};
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetPlayVariant(0);
    // The counts test makes its game type objects on its own stack. They are gone by now, so the
    // current pointer must be dropped before anything reads through it.
    GameType_SetCurrent(nullptr);
    // The speed steps of 0.05 do not add back to the value they left: the
    // whole record goes back as it was, so later tests play at its speed.
    GameMode_Settings() = saved_settings_;
    MATCH_TEST::TearDown();
  }
  GAME_SETTINGS saved_settings_{};
  // The field is a byte, so 255 is the largest size that can be set; a larger one would wrap
  // round.
  static void SetTeamSizes(int32_t home, int32_t away) {
    g_home_team.player_count = static_cast<uint8_t>(home);
    g_away_team.player_count = static_cast<uint8_t>(away);
  }
  // The setting moves in steps of 0.05.
  static void SetSpeed(float speed) {
    // The tolerance of 0.01 is smaller than half a step, so rounding left over from repeated
    // additions does not cause one step too many. From 0.5 down to 0.0 takes ten steps. A step
    // function that returns zero also ends its loop, so a speed out of reach cannot hang the test.
    while (GameMode_GetGameSpeed() < speed - 0.01f && GameMode_StepUpGameSpeed()) {
    }
    while (GameMode_GetGameSpeed() > speed + 0.01f && GameMode_StepDownGameSpeed()) {
    }
  }
  // Walks the list of all actors rather than one kind's pool; each match adds 1, as the comparison
  // yields 0 or 1.
  static int32_t CountKind(int32_t kind) {
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) n += a->kind == kind;
    return n;
  }
};

// ------------------------------------------------- recorded traces

TEST_F(GameOrderTest, GameStartRunsItsStepsInOrder) {
  // Installed before the start, so that the start's own steps are heard. The frame tests install
  // it after the start for the opposite reason.
  Player_SetGameOrderTrace(&Hear);
  Player_StartGame(1);
  // The comparison is on the whole vector, so names, order and length must all agree. The numbers
  // in the comments group the steps; a new traced step has to be added here at its place, and the
  // size sum further down may need to follow.
  const std::vector<std::string> expected = {
      // 1 - 4
      "game flags", "Anim_BuildSignaturePackages", "Anim_RepairPlayerSignatureStyles", "Util_FindResource",
      "CourtEval_ResetModuleState", "ScriptBind_ClearActorMarks", "GameTimer_ResetTree", "GameType_ResetStates",
      // 5 - 7
      "actor count row", "GameType_AdjustCensus", "ball count overrides", "bench limits",
      // 8
      "Actor_ClearActorList", "Player_AllocatePlayerActors", "Player_AllocateBenchActors", "Arena_HaveSidelineStaff",
      "Actor_AllocateCoaches", "Actor_AllocateSecondCoaches", "Actor_AllocateReferees", "Actor_AllocateCheerleaders",
      "Actor_AllocateMascots", "Actor_AllocateCameraOperators", "Actor_AllocateMopBoys", "Actor_AllocateBallBoys",
      "GameType_BuildSpectators", "GameType_BuildAnnouncers", "Actor_AllocateExtraActors",
      "Actor_AllocateSpectators", "Player_BindTeams",
      // 9, 10
      "Ball_AllocateBalls", "Player_AllocateLooseObjects", "Player_AllocateSingleObject", "Actor_ResetExtraBlocks",
      "GameType_InitSideLimits",
      // 11
      "CourtEval_SetCourtExtents", "Player_InitCourtAreas", "Player_InitCourtZones", "Rules_ResetState",
      "Rules_SetupTeamSideRecords", "multi-actor pairing reference", "Actor_StartCollisionWorld", "Actor_StartControl",
      // 12 - 15
      "per-actor playback records", "Player_InitOtherAnimPlayers", "Player_InitMopBoyAnimPlayers",
      "Player_InitSpectatorAnimPlayers", "Player_InitScriptRecords", "Ball_ResetObjectState", "Anim_InitGameplay",
      "Actor_AttachCollisionBodies", "contact-pass frame counter",
      // 16 - 19
      "Actor_UpdateCourtEndPoints", "Behavior_StartGame", "MultiAnim_ResetState", "MultiAnim_ResetForCourtMode",
      "MultiAnim_ResetGameState",
      "Player_ResetGameState", "GameType_BuildShotZoneMap", "Rules_InitPeriodFlags", "Rules_ResetPlayerChannels", "Actor_ResetOffenceModule",
      "DirectorEventHistory", "Overlay_InitFloorIndicators", "Actor_ResetIntensity",
      // 20
      "Player_InitReplayModelSlots", "TeamAI_ResetTimers", "TeamAI_ResetState", "Player_ResetInjuryRecord",
      "Behavior_ResolveResources", "Ball_PlaceActorsAtGameStart", "GameType_HideSpotlessAnnouncers",
      "GameType_SeatAndStartSpectators", "Player_ResetEventHookState",
      // 21, 22
      "bench-animation start flag", "TeamAI_StartBenchAnimations", "Anim_StartSecondCoachAnimations",
      "coach-animation flag", "Anim_StartCoachAnimations", "Anim_StartCheerleaders", "Anim_StartMascots",
      "Anim_ResolveCameraOperatorAnimations", "Anim_StartMopBoyIdle", "Anim_StartSpectatorIdle",
      "Anim_StartIdleActorsAtRandomPhase", "Rules_ResetPlayerRecords",
      // 23 - 26
      "Behavior_SetInitialPose, Player_StopNamedScript", "Ball_PostAnimationPass", "Ball_EvaluateActorPoses",
      "Ball_StepObjectListA", "Ball_StepObjectListB", "Ball_StepObjectListC", "game type reset",
      "GameType_ApplyLocalOption", "MoveDrillTracker",
      // 27 runs in play type 3 only; 28 - 37
      "free user slots", "GameType_StartContestMatch", "CourtEval_InitDrillClock", "press-break state",
      "Rules_ResetTuning", "Behavior_ResetTeamState", "TeamAI_ResetZoneTable", "game counter, raw times",
      "Ball_StartPlayType7", "DrinkPropState", "ball hold record", "Player_ResetOffBallCalls",
      "rules four-word record", "Player_InitUserGameSummary", "game started"};
  EXPECT_EQ(g_heard, expected);
  EXPECT_EQ(Player_IsGameStarted(), 1);
  EXPECT_EQ(Player_IsGameStarting(), 0);

  // Without allocation the pools, the binding, the side limits and the
  // intensity stay as they are; play type 3 picks its practice.
  g_heard.clear();
  // The trace is still installed, so this second start is heard as well. It reuses the actors the
  // first one allocated, which is why the start with allocation has to come first.
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(3);
  Player_StartGame(0);
  for (const char* skipped : {"Actor_ClearActorList", "Player_AllocatePlayerActors", "Player_BindTeams",
                              "GameType_InitSideLimits", "Actor_ResetIntensity"})
    EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), skipped), 0) << skipped;
  // The 19 are the 17 steps from Actor_ClearActorList to Player_BindTeams, plus
  // GameType_InitSideLimits and Actor_ResetIntensity. The 1 is the practice step that only play
  // type 3 runs.
  EXPECT_EQ(g_heard.size(), expected.size() - 19 + 1);
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "Anim_StartPracticeOption3"), 1);
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "MultiAnim_StartPractice"), 0);
}

TEST_F(GameOrderTest, GameStartSetsUpThePlayTypesBallsAndEveryActorTakesTheHead) {
  // Ten balls for play types 0, 1, 2 and 8, one for the others.
  for (const int32_t play_type : {0, 6}) {
    SCOPED_TRACE(play_type);
    GameMode_SetPlayType(play_type);
    Player_StartGame(1);
    std::vector<GAME_BALL*> balls;
    // The limit of 64 ends the walk if the ball list should ever loop back on itself; the size
    // check below then fails instead of the test hanging.
    for (GAME_BALL* b = Ball_GetFirstBall(); b && balls.size() < 64; b = b->next) balls.push_back(b);
    // This has to be an ASSERT: front() on an empty vector is undefined, and the lines below use
    // it.
    ASSERT_EQ(balls.size(), play_type == 0 ? 10u : 1u);
    // The head of the list carries the highest index: 9 with ten balls, 0 with a single one.
    EXPECT_EQ(balls.front()->index, static_cast<int32_t>(balls.size()) - 1);
    EXPECT_EQ(Ball_GetCurrentBall(), balls.front());
    for (const GAME_BALL* b : balls) {
      ASSERT_NE(b->kinematic, nullptr) << "the physics reset gave every ball its state";
      EXPECT_FLOAT_EQ(b->kinematic->position[1], BALL_REST_HEIGHT);
      EXPECT_EQ(b->kinematic->orientation[0], 1.0f);
    }
    // Without this check an empty actor list would let the loop below pass without testing
    // anything.
    ASSERT_NE(Actor_GetFirstActor(), nullptr);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) ASSERT_EQ(a->tracked_ball, balls.front());
  }
}

// The tail shared by running and paused frames. The frame test appends these 12 names to both of
// its expected lists, so a step that must also run while paused belongs here.
const std::vector<std::string> kEveryFrame = {
    "CourtEval_StepFootSounds", "CourtEval_StepDrill", "MultiAnim_UpdatePairing", "Rules_RunPracticeHook",
    "MultiAnim_UpdatePressBreakCamera", "Rules_UpdateClockEvents", "Behavior_UpdateFlowFlags",
    "multi-actor countdown",   "Rules_UpdateOffBallControl", "GameMode_EvaluateGameGoals",
    "Player_UpdateDrinkPropRequest", "CourtEval_KeepSnapshot"};

TEST_F(GameOrderTest, FrameStepRunsItsStepsInOrder) {
  Player_StartGame(1);
  // Installed only now, so g_heard holds the steps of one frame and none of the start's.
  Player_SetGameOrderTrace(&Hear);
  Player_StepGameFrame(1.0f / 60.0f);
  std::vector<std::string> expected = {
      // 1 - 5
      "raw frame time", "VelkoMenu_HasDialogObject", "GameText_IsTextEntryOpen", "frame clamp", "gameplay freeze",
      "Player_SyncParkedActors",
      // 6.1 - 6.8
      "GameMode_GetGameSpeed", "TeamAI_EvalCurve3", "Player_ApplySpeedRamp", "game speed", "GameTimer_StepRoot",
      "Player_AdvanceAppearanceClocks", "Player_UpdateFlyingSweat", "Player_CaptureFrame",
      "MultiAnim_SavePreviousPhysicsStates", "Player_ClearPlayerAnimScratch", "Player_UpdateBenchColumns",
      "Player_StepRatingCacheRefresh", "GameType_StepContests", "GameType_StepControlExtras", "TeamAI_UpdateHumanControl",
      // 6.9 - 6.13
      "Actor_UpdateStickGestures", "Actor_ClearNonPlayerInput", "TeamAI_ProcessSwitchRequests",
      "MultiAnim_UpdateOffenceRequests", "Actor_UpdateRumble", "Player_UpdateMoveDrill", "Actor_RunGameStateFrame",
      "TeamAI_StepSituationPass", "Overlay_UpdateTimers", "MultiAnim_UpdatePlayerStates", "Actor_UpdateAllControl",
      "Anim_LatchButtons", "Actor_CancelComputerMovesInOneOnOne", "GameType_UpdateDrillProps",
      // 6.14 - 6.24
      "Anim_StepPlayers", "Anim_StepAllActors", "Ball_ApplyActorTeleports", "Player_AdvancePlayerAnimations",
      "Behavior_AdvanceBenchAnimations", "Player_AdvanceOtherActorAnimations", "Ball_StepPlayerPoses",
      "Actor_StepPlayerContacts", "Ball_UpdateAll", "Player_SettleOutOfPlayBalls", "Player_CaptureBalls",
      "Rules_StepFatigue", "Player_StepEnergy", "Ball_RecordActorVelocities", "GameType_Update",
      "Rules_UpdateTimers", "TeamAI_StepGaze", "TeamAI_StepActorPresentation",
      // 6.25 - 6.32: no ball asks the arena for a capture
      "Player_ClearStateScratch", "Player_UpdateHandlerCandidate", "Player_UpdateInjuryStoppage",
      "CourtEval_UpdateOneOnOneSpacing", "CourtEval_UpdateTendencyRecord", "Replay_AdvanceHistoryClocks",
      "Arena_CaptureLightValues", "GameType_UpdateDrills",
      "Presentation_SetFreeUserSlots", "Player_UpdateOffBallCalls"};
  expected.insert(expected.end(), kEveryFrame.begin(), kEveryFrame.end());
  EXPECT_EQ(g_heard, expected);

  // A paused frame keeps only the every-frame steps; a ball asking for a
  // capture brings the arena in.
  g_heard.clear();
  // A frame time of zero is what makes this frame a paused one. It runs the first six steps, skips
  // the whole of group 6 and goes on with the shared tail, 18 names in all.
  Player_StepGameFrame(0.0f);
  std::vector<std::string> paused = {"raw frame time",   "VelkoMenu_HasDialogObject", "GameText_IsTextEntryOpen",
                                     "frame clamp",      "gameplay freeze",           "Player_SyncParkedActors"};
  paused.insert(paused.end(), kEveryFrame.begin(), kEveryFrame.end());
  EXPECT_EQ(g_heard, paused);

  g_heard.clear();
  // The request is made on the current ball, and the next frame must answer it with exactly one
  // capture.
  Ball_SetCaptureFlag(Ball_GetCurrentBall(), 1);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "Arena_CaptureBallState"), 1);
  // Not in the dunk contest.
  g_heard.clear();
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "Arena_CaptureBallState"), 0);
}

TEST_F(GameOrderTest, HoldsReturnAfterTheRawTimesMoved) {
  Player_StartGame(1);
  Player_SetGameOrderTrace(&Hear);
  GAME_ORDER_GLOBALS* g = Player_GetGameOrderGlobals();
  // The root timer's reading before any held frame; the end of the test compares against it to
  // show that holds keep game time still.
  const float root = GameTimer_GetRootSeconds();
  g_dialog = 1;
  Player_StepGameFrame(0.25f);
  // An open dialog ends the frame right after the question is asked, so text entry is not even
  // looked at. The raw times were updated one step earlier and therefore still move.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"raw frame time", "VelkoMenu_HasDialogObject"}));
  EXPECT_FLOAT_EQ(g->elapsed_raw_time, 0.25f);
  EXPECT_FLOAT_EQ(g->last_raw_frame_time, 0.25f);

  g_heard.clear();
  // The dialog has to be closed first, because the frame only asks about text entry once the
  // dialog check has let it through.
  g_dialog = 0;
  g_text_entry = 1;
  Player_StepGameFrame(0.5f);
  EXPECT_EQ(g_heard,
            (std::vector<std::string>{"raw frame time", "VelkoMenu_HasDialogObject", "GameText_IsTextEntryOpen"}));
  // Raw time adds up across held frames: 0.25 + 0.5 = 0.75. The last raw frame time is replaced
  // instead and reads 0.5.
  EXPECT_FLOAT_EQ(g->elapsed_raw_time, 0.75f);
  EXPECT_FLOAT_EQ(g->last_raw_frame_time, 0.5f);
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), root);
}

TEST_F(GameOrderTest, CaptureReleaseIsHandledInAFrozenFrame) {
  Player_StartGame(1);
  GAME_ORDER_GLOBALS* g = Player_GetGameOrderGlobals();
  // Both fields are written directly, so the frame begins frozen and with a release waiting.
  g->gameplay_frozen = 1;
  g->capture_release_pending = 1;
  const float root = GameTimer_GetRootSeconds();
  Player_SetGameOrderTrace(&Hear);
  Player_StepGameFrame(1.0f / 30.0f);
  ASSERT_FALSE(g_heard.empty());
  // The release comes after the every-frame steps, as the last thing in the frame. The two counts
  // below show that the freeze stopped the timer but not that shared tail.
  EXPECT_EQ(g_heard.back(), "Replay_ReleaseCapture");
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "GameTimer_StepRoot"), 0);
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "CourtEval_StepDrill"), 1);
  EXPECT_EQ(g_released_hold, GAME_CAPTURE_HOLD);
  // The request is used up by the frame that handles it, so a following frame would not release
  // again.
  EXPECT_EQ(g->capture_release_pending, 0);
  EXPECT_FLOAT_EQ(GameTimer_GetRootSeconds(), root);
}

TEST_F(GameOrderTest, AnyNonZeroValueFreezesTheFrameUntilClearedOrTheNextStart) {
  Player_StartGame(1);
  const struct {
    int32_t value, frozen;
  } kCases[] = {{1, 1}, {0x8000, 1}, {-1, 1}, {0, 0}};
  for (const auto& c : kCases) {
    Player_SetGameplayFrozen(c.value);
    EXPECT_EQ(Player_IsGameplayFrozen(), c.frozen) << c.value;
    const float before = GameTimer_GetRootSeconds();
    Player_StepGameFrame(1.0f / 30.0f);
    // The root timer has to advance exactly when the frame is not frozen; a frozen frame must
    // leave it at the same reading.
    EXPECT_EQ(GameTimer_GetRootSeconds() > before, c.frozen == 0) << c.value;
  }
  // Frozen again on purpose, so the check after the restart shows that the start itself lifts the
  // freeze.
  Player_SetGameplayFrozen(1);
  Player_StartGame(1);
  EXPECT_EQ(Player_IsGameplayFrozen(), 0);
}

// ------------------------------------------------- clamp and speed

TEST_F(GameOrderTest, ALongFrameMovesTheRootByTheClampedScaledTime) {
  Player_StartGame(1);
  // Each row is handed a frame of 0.2 seconds, far longer than any of the moved values. Measured
  // against setting 0.5, setting 0 moves 0.03 / 0.05 = 0.6 times as far and setting 1 moves 1.2
  // times as far.
  const struct {
    float setting, moved;
  } kCases[] = {{0.5f, 0.05f}, {0.0f, 0.03f}, {1.0f, 0.06f}};
  for (const auto& c : kCases) {
    SetSpeed(c.setting);
    // Confirms that the stepping really reached the setting; otherwise the moved time below would
    // be judged against the wrong row.
    ASSERT_NEAR(GameMode_GetGameSpeed(), c.setting, 1e-6f);
    const float before = GameTimer_GetRootSeconds();
    Player_StepGameFrame(0.2f);
    EXPECT_NEAR(GameTimer_GetRootSeconds() - before, c.moved, 1e-6f) << "setting " << c.setting;
    EXPECT_NEAR(GameTimer_GetLastStep(), c.moved, 1e-6f);
    EXPECT_FLOAT_EQ(Player_GetLastFrameTime(), 0.2f) << "the raw time is the frame's as handed in";
  }
}

// ------------------------------------------------- counts

TEST_F(GameOrderTest, CountsFollowThePlayTypeTheTeamsAndTheOverrides) {
  // The first line of numbers is the input, the second the counts expected from it. kind_two
  // selects the game type object, not a number passed on.
  struct CASE {
    const char* what;
    int32_t play_type, option, variant, home_size, away_size, kind_two;
    int32_t home_court, home_bench, away_court, away_bench, balls;
  };
  // With five a side, a bench is the team size less 5, held between 0 and 7: 12 gives 7, 9 gives
  // 4, 3 gives 0 and 255 gives 7 again. The court count stays 5 even for the team of 3. Dunk
  // contest, play type 4 variant 1 and practice option 6 have no benches, whatever the team size.
  const CASE kCases[] = {
      {"five a side, teams of 12", 0, 0, 0, 12, 12, 0, 5, 7, 5, 7, 10},
      {"a team of 9", 0, 0, 0, 9, 12, 0, 5, 4, 5, 7, 10},
      {"a team smaller than its five", 0, 0, 0, 3, 12, 0, 5, 0, 5, 7, 10},
      {"practice option 3: benches from the rosters", 3, 3, 0, 20, 20, 0, 5, 7, 5, 7, 1},
      {"practice option 0", 3, 0, 0, 12, 12, 0, 5, 7, 5, 7, 5},
      {"practice option 6: no benches", 3, 6, 0, 12, 12, 0, 5, 0, 5, 0, 1},
      {"dunk contest", 4, 0, 2, 12, 12, 0, 5, 0, 5, 0, 31},
      {"dunk contest, game type kind 2", 4, 0, 2, 12, 12, 1, 5, 0, 5, 0, 10},
      {"play type 4 variant 1", 4, 0, 1, 12, 12, 0, 5, 0, 5, 0, 25},
      {"a row claiming 255 players", 7, 0, 0, 255, 255, 0, 5, 7, 5, 7, 1},
  };
  KIND_TWO kind_two;
  GAMETYPE_NORMAL normal(game_type_fixture::TestRules());
  for (const CASE& c : kCases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayTypeOption(c.option);
    GameMode_SetPlayVariant(c.variant);
    // The two classes are unrelated apart from their base, so one branch needs the cast to give
    // the conditional expression a common pointer type.
    GameType_SetCurrent(c.kind_two ? static_cast<GAMETYPE_BASE*>(&kind_two) : &normal);
    SetTeamSizes(c.home_size, c.away_size);
    // Made afresh for each row, so a count that is not written shows as 0 instead of the previous
    // row's value.
    GAME_ACTOR_COUNTS n{};
    Player_BuildActorCounts(&n);
    EXPECT_EQ(n.count[GAME_COUNT_HOME_COURT], c.home_court) << c.what;
    EXPECT_EQ(n.count[GAME_COUNT_HOME_BENCH], c.home_bench) << c.what;
    EXPECT_EQ(n.count[GAME_COUNT_AWAY_COURT], c.away_court) << c.what;
    EXPECT_EQ(n.count[GAME_COUNT_AWAY_BENCH], c.away_bench) << c.what;
    EXPECT_EQ(n.count[GAME_COUNT_BALLS], c.balls) << c.what;
  }

  // More players per side than the pool holds: the away side gets the rest.
  GameMode_SetPlayType(0);
  // Eight a side asks for 16 players, but the pool holds 10: home takes 8 and away is left with 2.
  // The benches follow from those cut counts: home 12 - 8 = 4, away 12 - 2 = 10, which is then
  // limited to 7.
  GameType_SetCurrent(&normal);
  GameType_SetRuleWord(4, 8);
  SetTeamSizes(12, 12);
  GAME_ACTOR_COUNTS n{};
  Player_BuildActorCounts(&n);
  EXPECT_EQ(n.count[GAME_COUNT_HOME_COURT], 8);
  EXPECT_EQ(n.count[GAME_COUNT_AWAY_COURT], 2);
  EXPECT_EQ(n.count[GAME_COUNT_HOME_BENCH], 4);
  EXPECT_EQ(n.count[GAME_COUNT_AWAY_BENCH], 7);
}

TEST_F(GameOrderTest, SideContactWordsLastOneFrameUnlessTheClipHoldsThem) {
  Player_StartGame(1);
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->anim_state && a->anim_player) players.push_back(a);
  // Two players are needed, one whose clip holds the words and one whose clip does not.
  ASSERT_GE(players.size(), 2u);
  for (GAME_ACTOR* a : players) a->anim_state->side_contact[0] = 3, a->anim_state->side_contact[1] = 5;
  // Bit 30 of the clip word is the hold. It is set for the first player only, so the same call
  // must keep his two words and clear those of the second.
  players[0]->anim_player->clip_word |= 1u << 30;
  Player_ClearStateScratch();
  EXPECT_EQ(players[0]->anim_state->side_contact[0], 3);
  EXPECT_EQ(players[0]->anim_state->side_contact[1], 5);
  EXPECT_EQ(players[1]->anim_state->side_contact[0], 0);
  EXPECT_EQ(players[1]->anim_state->side_contact[1], 0);
}

TEST_F(GameOrderTest, TheStartAllocatesTheCountsAndFindsTheFreeUserSlots) {
  Player_StartGame(1);
  // Five a side with teams of 12 gives 2 x 5 players on the court and 2 x 7 on the bench.
  EXPECT_EQ(CountKind(ACTOR_KIND_PLAYER), 10);
  EXPECT_EQ(CountKind(ACTOR_KIND_BENCH), 14);
  EXPECT_EQ(CountKind(ACTOR_KIND_COACH), 0);  // the arena shows no staff
  EXPECT_EQ(CountKind(ACTOR_KIND_SPECTATOR), 20);
  EXPECT_EQ(Ball_GetBallCount(), 10);
  EXPECT_EQ(Player_GetGameActorCounts().count[GAME_COUNT_HOME_BENCH], 7);
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot1, 0);
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot2, 1);
  // The counter goes up by one with each start. TearDown clears the globals, so the count begins
  // again for every test.
  EXPECT_EQ(Player_GetGameOrderGlobals()->game_counter, 1);
  // The rules' player records give every used state its player's class.
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i)
    EXPECT_EQ(Player_GetGameStates()[i].player_type, Player_ClassifyPlayerType(Player_GetGameStates()[i].player));
  // Class 6 is what a state holds after its reset, before it has been classified. Finding at least
  // one other value shows that the loop above did not merely compare defaults.
  int32_t classified = 0;
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) classified += Player_GetGameStates()[i].player_type != 6;
  EXPECT_GT(classified, 0);
  // The rules reset opens both teams' box scores after the binding.
  EXPECT_NE(Player_GetTeamGameRecord(0)->box_score, nullptr);
  EXPECT_NE(Player_GetTeamGameRecord(1)->box_score, Player_GetTeamGameRecord(0)->box_score);

  SetTeamSizes(9, 12);
  // Sides alternate between 1 and 2, then setups 3 and 7 are put back to side 0. That makes them
  // the only free ones, and the start must report them in ascending order.
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) GameMode_SetUserSide(u, 1 + (u & 1));
  GameMode_SetUserSide(3, 0);
  GameMode_SetUserSide(7, 0);
  Player_StartGame(1);
  // The home team of 9 leaves 4 for the bench, and the away team still fills 7.
  EXPECT_EQ(CountKind(ACTOR_KIND_BENCH), 11);
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot1, 3);
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot2, 7);
  EXPECT_EQ(Player_GetGameOrderGlobals()->game_counter, 2);

  GameMode_SetUserSide(3, 2);
  GameMode_SetUserSide(7, 1);
  Player_StartGame(1);
  // With no free setup both slots read 0, the same value that slot 0 gives when it is free. A
  // reader of these fields cannot tell the two cases apart by the number alone.
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot1, 0);
  EXPECT_EQ(Player_GetGameOrderGlobals()->free_user_slot2, 0);
}

// ------------------------------------------------- the gameplay end

TEST_F(GameOrderTest, TheEndClearsTheStartAndReleasesThePools) {
  Player_StartGame(1);
  // The three values are moved away from what the end leaves behind, so the checks after the
  // second end can see that they were reset to 0, -1 and 1.
  Player_GetGameOrderGlobals()->tip_off_flag = 1;
  Rules_GetFourWordRecord()->word3 = 5;
  Ball_GetHoldRecord()->word5 = 0;
  Ball_SetEndGameplayTrace(&Hear);
  Ball_EndGameplay(0);
  EXPECT_GT(Actor_GetFirstPlayer()->scale, 0.0f);  // kept without release
  // Drops the names reported by the end without release, so the list below describes the releasing
  // one only.
  g_heard.clear();
  Ball_EndGameplay(1);
  const std::vector<std::string> expected = {
      "game flags", "rules four-word record", "ball hold record", "Player_ResetDrinkProp",
      "Player_FreeReplayModelSlots", "Player_ReleaseModelParts", "Actor_ClearCollisionWorld", "Actor_ResetRumble",
      "Actor_ClearSingleUserMode", "GameType_ClearShotZoneMap", "Actor_ReleaseSpectators", "Actor_ReleaseKind13", "GameType_ReleaseAnnouncers", "GameType_ReleaseSpectators", "Actor_ReleaseBallBoys",
      "Actor_ReleaseMopBoys", "Actor_ReleaseCameraOperators", "Actor_ReleaseMascots", "Actor_ReleaseCheerleaders",
      "Actor_ReleaseReferees", "Actor_ReleasePlayerActors", "Actor_ReleaseBenchActors", "Actor_ReleaseSecondCoaches",
      "Actor_ReleaseCoaches", "GameTimer_DetachRoot"};
  EXPECT_EQ(g_heard, expected);
  EXPECT_EQ(Player_IsGameStarted(), 0);
  EXPECT_EQ(Player_IsGameStarting(), 0);
  EXPECT_EQ(Player_GetGameOrderGlobals()->tip_off_flag, 0);
  EXPECT_EQ(Rules_GetFourWordRecord()->word3, -1);
  EXPECT_EQ(Ball_GetHoldRecord()->word5, 1);
  // A released actor's scale is 0, in contrast to the positive scale seen after the end that kept
  // the pools.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) EXPECT_EQ(a->scale, 0.0f);

  // Practice option 6 is ended last.
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(6);
  g_heard.clear();
  Ball_EndGameplay(0);
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard.back(), "Player_EndPracticeOption6");
}

// ------------------------------------------------- determinism

struct SNAPSHOT {
  std::vector<uint8_t> bytes;
  void Add(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
};

SNAPSHOT RunSeededMatch(uint32_t seed, int32_t* moved) {
  // Seeding comes before the start because the start draws from this generator too, for instance
  // once per player for readiness.
  Util_GetGameRandomGenerator().Seed(seed);
  Player_StartGame(1);
  // Overlapping players in a fixed pattern, so that the contact pass has
  // work in every run.
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
    // Places the players in rows of three, 20 apart along one axis and 25 along the other: player
    // 4 goes to 20, 25. The whole part of i / 3 is taken before the cast, which keeps a row on one
    // line.
    a->physics->position[0] = static_cast<float>(i % 3) * 20.0f;
    a->physics->position[2] = static_cast<float>(i / 3) * 25.0f;
  }
  for (int32_t frame = 0; frame < 600; ++frame) Player_StepGameFrame(1.0f / 60.0f);
  *moved = 0;
  // The second walk has to count from 0 in the same list order, so that each player is compared
  // with his own starting place.
  i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    *moved += a->physics->position[0] != static_cast<float>(i % 3) * 20.0f ||
              a->physics->position[2] != static_cast<float>(i / 3) * 25.0f;
  SNAPSHOT s;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) s.Add(a->physics, sizeof(ACTOR_PHYSICS));
  // Takes the whole array, free records included. The records refer to actors and players, so the
  // runs can only match if the second start puts the same ones in the same places.
  s.Add(Player_GetGameStates(), sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
  s.Add(&Util_GetGameRandomGenerator(), sizeof(RANDOM_GENERATOR));
  // Works on a copy, so that clearing the counter for the comparison leaves the live globals
  // alone.
  GAME_ORDER_GLOBALS g = *Player_GetGameOrderGlobals();
  g.game_counter = 0;  // one per start
  s.Add(&g, sizeof g);
  const float root = GameTimer_GetRootSeconds();
  s.Add(&root, sizeof root);
  return s;
}

TEST_F(GameOrderTest, TwoSeededRunsEndByteIdentical) {
  int32_t moved_a = 0, moved_b = 0;
  const SNAPSHOT a = RunSeededMatch(1234, &moved_a);
  const SNAPSHOT b = RunSeededMatch(1234, &moved_b);
  EXPECT_GT(moved_a, 0);  // the contact pass pushed the players apart
  EXPECT_EQ(moved_a, moved_b);
  ASSERT_FALSE(a.bytes.empty());
  // Equal sizes are required before the loop below, which checks its index against a only but
  // reads from both.
  ASSERT_EQ(a.bytes.size(), b.bytes.size());
  // Ends as the index of the first byte that differs, or as the full size when none does; the
  // expectation and its message both rely on that.
  size_t first = 0;
  while (first < a.bytes.size() && a.bytes[first] == b.bytes[first]) ++first;
  EXPECT_EQ(first, a.bytes.size()) << "the runs part at byte " << first;
  // 600 frames of 1/60 second make 10 seconds. Both runs are over by now, so 10 rather than 20
  // also shows that the start cleared the time. The tolerance covers the rounding of 600
  // additions.
  EXPECT_NEAR(Player_GetGameOrderGlobals()->elapsed_raw_time, 10.0f, 1e-3f);
}

}  // namespace game_order_test
