// The drills-challenge HUD over a drill the test plays through its
// services: the package wait that ends on a failed or missing load, the
// medal levels, the introduction phases, the colour table and the
// knockout card's queue.
#include <gtest/gtest.h>

#include <vector>

#include "engine/hash/name_hash.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/overlay_elements.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/panel_services.h"

namespace drills_hud_test {

// Plays a drill from a few globals and checks how the HUD reacts to it. The fixture fills the
// HUD's service table with lambdas that capture nothing, so they can reach a test's values just
// through these globals. A test sets them, calls the HUD's start or an update, then reads the
// HUD's state or the globals the HUD changed through the services. The service table, the overlay
// manager and the league settings outlive a test, so whatever a test changes there is put back at
// its end or in TearDown.
int32_t g_phase = 0;
int32_t g_status = DRILLS_LOADING;
int32_t g_steps = 0;
int32_t g_steps_to = 0;  // the status after that many steps
int32_t g_final = DRILLS_LOADED;
// What the package request returns: 0 stands for a package that is not there.
int32_t g_request = 1;
int32_t g_mode = 0;
int32_t g_timed = 0;
float g_value = 0.0f;
float g_speed = 60.0f;
int32_t g_option = 1;
// Stand for the medal textures by address alone. Slots 1 to 3 match the medal levels, and the fake
// lookup does not hand out slot 0.
int32_t g_medal[4];

// gtest builds a new fixture object for each test, but the globals above keep their values between
// tests, so SetUp sets them again before it installs the services.
class DRILLS_HUD : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Overlay_GetDrillsHudServices();
    g_phase = 0;
    g_status = DRILLS_LOADING;
    g_steps = 0;
    g_steps_to = 2;
    g_final = DRILLS_LOADED;
    g_request = 1;
    g_mode = 0;
    g_timed = 0;
    g_value = 0.0f;
    g_speed = 60.0f;
    DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
    // Starting from a fresh table means a test sees just the services assigned below and those it
    // adds itself.
    s = DRILLS_HUD_SERVICES{};
    s.CourtEval_IsDrillRunning = [] { return 1; };
    s.CourtEval_GetDrillPhase = [] { return g_phase; };
    s.CourtEval_AdvanceDrill = [] { ++g_phase; };
    s.CourtEval_GetDrillPlayerSpeed = [] { return g_speed; };
    s.CourtEval_SetDrillPlayerSpeed = [](float v) { g_speed = v; };
    s.CourtEval_GetDrillScoringMode = [] { return g_mode; };
    // Thresholds are 10, 20 and 30 for levels 1, 2 and 3 in whatever mode, so a value of 25 passes
    // two of them.
    s.CourtEval_GetDrillThreshold = [](int32_t, int32_t level) { return 10.0f * static_cast<float>(level); };
    s.CourtEval_IsDrillTimed = [] { return g_timed; };
    s.CourtEval_GetDrillTime = [] { return g_value; };
    s.CourtEval_GetDrillScore = [] { return g_value; };
    // Levels 1 to 3 give names 101 to 103, which Resource_Find below turns back into a g_medal
    // slot by subtracting 100.
    s.CourtEval_GetMedalTextureName = [](int32_t level) { return static_cast<uint32_t>(100 + level); };
    s.Loader_RequestPackage = [](const char16_t*, uint32_t) { return g_request; };
    s.Loader_GetStatus = [](uint32_t) { return g_status; };
    // The load makes progress just when it is stepped. With g_steps_to at 2, the first step leaves
    // the status at loading and the second sets g_final.
    s.Loader_Step = [] {
      if (++g_steps >= g_steps_to) g_status = g_final;
      return 1;
    };
    // Nothing is found until the status is loaded, so medals looked up before the wait is over
    // would come back null.
    s.Resource_Find = [](uint32_t, uint32_t name, uint32_t) -> void* {
      if (g_status != DRILLS_LOADED) return nullptr;
      return name >= 101 && name <= 103 ? static_cast<void*>(&g_medal[name - 100]) : nullptr;
    };
  }
  // The HUD ends while the fakes are still installed, so any service it calls on the way out is a
  // fake one; the saved table goes back after that.
  void TearDown() override {
    Overlay_EndDrillsChallengeHud();
    Overlay_GetDrillsHudServices() = saved_;
  }
  DRILLS_HUD_SERVICES saved_;
};

// In the missing row the loader would reach the loaded status if it were stepped, so finding no
// medals shows that a request of 0 ends the wait at once. In the last row the status stays at
// loading, so just the 0 returned by the step can end the wait.
TEST_F(DRILLS_HUD, TheLoadWaitEndsWhenThePackageIsMissingFailsOrTheLoaderStops) {
  const struct {
    const char* name;
    int32_t request, final_status, step_result;
    bool medals;
  } cases[] = {
      {"loaded", 1, DRILLS_LOADED, 1, true},
      {"missing", 0, DRILLS_LOADED, 1, false},
      {"failed", 1, DRILLS_LOAD_FAILED, 1, false},
      {"loader stops", 1, DRILLS_LOADING, 0, false},
  };
  for (const auto& c : cases) {
    // The previous row left the HUD started; ending it makes the next start request and wait for
    // the package again.
    Overlay_EndDrillsChallengeHud();
    g_status = DRILLS_LOADING;
    g_steps = 0;
    g_steps_to = 3;
    g_final = c.final_status;
    g_request = c.request;
    // This replacement stays in the table for the rest of the loop, so a row with step result 0
    // has to come last.
    if (!c.step_result) Overlay_GetDrillsHudServices().Loader_Step = [] { return 0; };
    Overlay_StartDrillsChallengeHud();
    EXPECT_EQ(Overlay_IsDrillsHudLoaded(), 1) << c.name << ": the HUD runs either way";
    EXPECT_EQ(Overlay_HasDrillMedalTextures() != 0, c.medals) << c.name;
  }
}

TEST_F(DRILLS_HUD, TheMedalLevelIsOneAboveForScoreDrillsAndNeverAboveThree) {
  Overlay_StartDrillsChallengeHud();
  ASSERT_EQ(Overlay_HasDrillMedalTextures(), 1);
  // An untimed score in mode 0 earns the medal one above its level: 15 passes 10, so level 1 and
  // medal 2, while 35 passes all three and stays at medal 3. A timed drill takes the level itself
  // but at least 1, so 25 gives medal 2 and 5 gives medal 1. Mode 1 stays at level 0 even with 35
  // and shows medal 1; mode 2 shows none.
  const struct {
    int32_t mode, timed;
    float value;
    int32_t level;
    int32_t medal;  // 0 none
  } rows[] = {{0, 0, 5.0f, 0, 1},  {0, 0, 15.0f, 1, 2}, {0, 0, 35.0f, 3, 3}, {3, 0, 25.0f, 2, 3},
              {0, 1, 25.0f, 2, 2}, {0, 1, 5.0f, 0, 1},  {1, 0, 35.0f, 0, 1}, {2, 0, 35.0f, 0, 0}};
  for (const auto& r : rows) {
    g_mode = r.mode;
    g_timed = r.timed;
    // The time and score services both return g_value, so the texture lookup, which takes no
    // argument, works on the same value as the level call below whichever one it reads.
    g_value = r.value;
    EXPECT_EQ(Overlay_GetDrillMedalLevel(r.value), r.level) << r.mode << " " << r.value;
    void* expected = r.medal ? static_cast<void*>(&g_medal[r.medal]) : nullptr;
    EXPECT_EQ(Overlay_GetDrillMedalTexture(), expected) << r.mode << " " << r.timed << " " << r.value;
  }
}

TEST_F(DRILLS_HUD, ThePhasesWaitSixUpdatesAndRestoreTheSpeedWithoutAModel) {
  g_status = DRILLS_LOAD_FAILED;  // no package: no introduction model
  g_request = 0;
  Overlay_StartDrillsChallengeHud();
  // Starts just before the introduction: the phase 2 update lowers the speed and moves on to the
  // wait in phase 3.
  g_phase = 2;
  Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
  EXPECT_EQ(g_phase, 3);
  EXPECT_EQ(g_speed, DRILLS_INTRO_SPEED);
  int32_t updates = 0;
  // The limit of 20 turns a phase that never moves on into a failed count instead of an endless
  // loop.
  while (g_phase == 3 && updates < 20) {
    Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
    ++updates;
  }
  EXPECT_EQ(updates, DRILLS_INTRO_WAIT_FRAMES);
  // With no model there is no animation to wait for, so a single update restores the speed and
  // leaves phase 4.
  Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
  EXPECT_EQ(g_speed, 60.0f) << "restored with no model";
  EXPECT_EQ(g_phase, 5);
  Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
  EXPECT_EQ(g_phase, 6);
  Overlay_StartDrillFeedbackRing(2);
  EXPECT_EQ(Overlay_GetDrillRingState(), 1);
  Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
  EXPECT_EQ(Overlay_GetDrillRingState(), 1) << "no ring model: it does not play";
}

// The introduction model runs 0.1 s (six updates); a pause that lasts into
// it keeps the drill player at 25 until it lifts, or until the attempt
// resumes in phase 5 when it held through the whole introduction.
int32_t g_paused = 0;
// Its address serves as the introduction model.
int32_t g_intro = 0;
TEST_F(DRILLS_HUD, APauseHoldsTheIntroductionSpeedUntilItLiftsOrTheAttemptResumes) {
  DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  s.CourtEval_IsDrillPaused = [] { return g_paused; };
  s.CourtEval_SetDrillPaused = [](int32_t p) { g_paused = p; };
  // Replaces the fixture's lookup: the introduction model is found whatever the load status, and
  // the medals are not.
  s.Resource_Find = [](uint32_t, uint32_t name, uint32_t) -> void* {
    return name == DRILLS_INTRO_MODEL ? static_cast<void*>(&g_intro) : nullptr;
  };
  s.Model_GetAnimationLength = [](void*) { return 0.1f; };
  Overlay_StartDrillsChallengeHud();
  const struct {
    const char* name;
    int32_t pause_updates;  // updates of phase 4 before the pause lifts; -1 never
    int32_t restored_in;    // the phase whose update restores the speed
  } cases[] = {{"no pause", 0, 4}, {"lifts in the introduction", 3, 4}, {"held through it", -1, 5}};
  for (const auto& c : cases) {
    // The HUD is started once for the three cases; going back to phase 2 makes its update lower
    // the speed and run the introduction again.
    g_phase = 2;
    g_speed = 60.0f;
    g_paused = c.pause_updates != 0;
    int32_t phase4_updates = 0, restored_in = -1;
    for (int32_t i = 0; i < 40 && g_phase < 6; ++i) {
      // The counter is compared before it is raised, so 3 lifts the pause ahead of the fourth
      // phase 4 update. It starts at 0 and so never equals -1, which leaves the pause on.
      if (g_phase == 4 && phase4_updates++ == c.pause_updates) g_paused = 0;
      // The update may advance g_phase, so the phase it ran in is kept first.
      const int32_t phase = g_phase;
      Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
      // The first pass has already run the phase 2 update, which lowers the speed, so the starting
      // 60 is not taken for a restored one.
      if (restored_in < 0 && g_speed == 60.0f) restored_in = phase;
      if (restored_in < 0 && phase >= 3) EXPECT_EQ(g_speed, DRILLS_INTRO_SPEED) << c.name << " phase " << phase;
    }
    EXPECT_EQ(g_phase, 6) << c.name;
    EXPECT_EQ(restored_in, c.restored_in) << c.name;
    // When the pause is held throughout, the test does not clear g_paused, so the HUD itself must
    // have done so through CourtEval_SetDrillPaused.
    EXPECT_EQ(g_paused, 0) << c.name << ": the attempt starts unpaused";
    EXPECT_GE(phase4_updates, 6) << c.name << ": the introduction plays its length";
  }
}

// Bisection misses an entry that is out of hash order, so looking up each of these names also
// checks the order of the table. A colour of 0 means not found.
TEST(DRILLS_COLOURS, TheSortedTableFindsEveryMaterialByBisection) {
  const char* names[] = {"drill_intro_face", "drill_intro_rim",  "drill_intro_glow", "drill_intro_text",
                         "drill_intro_back", "drill_ring_inner", "drill_ring_outer", "drill_ring_spark",
                         "drill_ring_trail", "drill_ring_core",  "drill_card_band",  "drill_card_edge",
                         "drill_card_star",  "drill_card_shade", "drill_card_line"};
  for (const char* n : names) EXPECT_NE(Overlay_FindDrillMaterialColour(Util_HashNameConst(n)), 0u) << n;
  EXPECT_EQ(Overlay_FindDrillMaterialColour(Util_HashNameConst("not_a_material")), 0u);
  // 0 is the smallest possible key, so this search runs off the low end of the table.
  EXPECT_EQ(Overlay_FindDrillMaterialColour(0u), 0u);
}

TEST_F(DRILLS_HUD, TheKnockoutQueueHoldsFourEliminations) {
  // The override and the drill block's index are shared with other tests, so both are saved here
  // and restored at the end.
  const int32_t saved_override = GameMode_IsOverrideEnabled();
  DRILL_OPTION_BLOCK* block = CourtEval_GetDrillBlock();
  const int32_t saved_index = block->index;
  GameMode_SetOverrideEnabled(1);
  block->index = 0;
  Overlay_StartKnockoutCard();
  EXPECT_EQ(Overlay_IsKnockoutCardStarted(), 0) << "option word 0";
  block->index = 1;
  Overlay_StartKnockoutCard();
  ASSERT_EQ(Overlay_IsKnockoutCardStarted(), 1);
  for (int32_t i = 0; i < KNOCKOUT_QUEUE; ++i) EXPECT_EQ(Overlay_QueueKnockoutElimination(1u + i, 0u), 1);
  // 9 differs from the queued 1 to 4, so it is refused for lack of room and not as a duplicate.
  EXPECT_EQ(Overlay_QueueKnockoutElimination(9u, 0u), 0) << "full";
  EXPECT_EQ(Overlay_CountKnockoutEliminations(), KNOCKOUT_QUEUE);
  Overlay_EndKnockoutCard();
  EXPECT_EQ(Overlay_IsKnockoutCardStarted(), 0);
  GameMode_SetOverrideEnabled(saved_override);
  block->index = saved_index;
}

}  // namespace drills_hud_test

namespace drills_hud_test {

// One word of button bits per input slot: 1u is confirm and 2u opens the drills menu.
uint32_t g_pressed[10];
int32_t g_user_mode = 1, g_menus = 0, g_tip = 0, g_bound = -1, g_challenge = 1;

TEST_F(DRILLS_HUD, AChallengeAdvancesOnItsUsersConfirmAndTheTipShowsOutsideCareer) {
  for (uint32_t& p : g_pressed) p = 0;
  g_menus = g_tip = g_challenge = 0;
  g_user_mode = 1;
  g_bound = -1;
  OVERLAY_PANEL_SERVICES saved_panels = Overlay_GetPanelServices();
  Overlay_GetPanelServices() = OVERLAY_PANEL_SERVICES{};
  Overlay_GetPanelServices().Online_GetInputPressed = [](int32_t slot) { return g_pressed[slot]; };
  Overlay_GetPanelServices().Online_IsAnyConfirmPressed = [] {
    for (uint32_t p : g_pressed)
      if (p & 1u) return 1;
    return 0;
  };
  DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  s.CourtEval_IsChallengeActive = [] { return g_challenge; };
  s.CourtEval_GetDrillUserMode = [] { return g_user_mode; };
  s.CourtEval_GetDrillUserSlot = [] { return 2; };
  s.CourtEval_AllowsDrillMenu = [] { return 1; };
  s.CourtEval_IsShowingTip = [] { return g_tip; };
  s.GameText_BindDrillPlayer = [](int32_t slot) { g_bound = slot; };
  s.VelkoMenu_PushDrillsMenu = [] { ++g_menus; };
  Overlay_Init(Overlay_GetManager(), 0, 0);
  Overlay_StartDrillsChallengeHud();
  g_phase = 6;
  g_challenge = 1;
  // In user mode 1 just the drill's own slot, 2, counts: confirm on slot 0 is ignored, and so is
  // the menu button on slot 2. In user mode 0 a confirm from another slot, here 5, advances the
  // drill.
  const struct {
    int32_t user_mode, slot;
    uint32_t buttons;
    int32_t advanced;
  } presses[] = {{1, 0, 1u, 0}, {1, 2, 2u, 0}, {1, 2, 1u, 1}, {0, 5, 1u, 1}};
  for (const auto& p : presses) {
    g_user_mode = p.user_mode;
    g_phase = 6;
    g_pressed[p.slot] = p.buttons;
    Overlay_UpdateDrillInput();
    // Released before the next row, since a confirm left down would satisfy the any-slot check in
    // user mode 0.
    g_pressed[p.slot] = 0;
    EXPECT_EQ(g_phase - 6, p.advanced) << "mode " << p.user_mode << " slot " << p.slot;
  }
  // Outside a challenge, phase 6: button bit 1 opens the drills menu.
  g_challenge = 0;
  g_phase = 6;
  // User mode is still 0 from the last row, so slot 4 is heard although the drill's user is on
  // slot 2. Confirm opens nothing here.
  g_pressed[4] = 1u;
  Overlay_UpdateDrillInput();
  EXPECT_EQ(g_menus, 0);
  g_pressed[4] = 2u;
  Overlay_UpdateDrillInput();
  EXPECT_EQ(g_menus, 1);
  EXPECT_EQ(g_phase, 6) << "the menu does not advance the drill";
  g_pressed[4] = 0;
  // The tip: shown while the drill shows it, its player bound in mode 2.
  g_user_mode = 2;
  g_tip = 1;
  Overlay_UpdateDrillTip();
  const OVERLAY_ELEMENT* tip = Overlay_FindElement(Overlay_GetManager(), DRILLS_TIP_ELEMENT, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->flags & OVERLAY_FLAG_VISIBLE);
  // The player bound is 0, not the user slot 2 that the service reports.
  EXPECT_EQ(g_bound, 0);
  g_tip = 0;
  Overlay_UpdateDrillTip();
  EXPECT_EQ(Overlay_IsDrillTipShown(), 0);
  const int32_t league = GameMode_GetLeagueMode();
  // Switching to league mode 3 can install a schedule, so this records whether one was there and
  // the test frees just one it brought in.
  const int32_t had_schedule = RosterData_HasSchedule();
  GameMode_SetLeagueMode(3);
  g_tip = 1;
  Overlay_UpdateDrillTip();
  EXPECT_EQ(Overlay_IsDrillTipShown(), 0) << "no tip in career";
  GameMode_SetLeagueMode(league);
  if (!had_schedule && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
  Overlay_EndDrillsChallengeHud();
  Overlay_Shutdown(Overlay_GetManager());
  Overlay_GetPanelServices() = saved_panels;
}

// The challenge card (the score card's element) comes up with the start's
// title in phase 0, again with the phases' title when the phase moves on,
// and goes in the phases that end it or when the challenge ends.
TEST_F(DRILLS_HUD, TheChallengeCardTitlesThePhaseAndGoesWithTheChallenge) {
  DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  g_challenge = 1;
  s.CourtEval_IsChallengeActive = [] { return g_challenge; };
  Overlay_Init(Overlay_GetManager(), 0, 0);
  Overlay_StartDrillsChallengeHud();
  // Gives -1 when the card is absent or hidden and 0 when it has no title parameter, so a card
  // without a title is not mistaken for a missing one.
  const auto title = []() -> int64_t {
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), DRILLS_SCORE_CARD, nullptr);
    if (!e || (e->flags & OVERLAY_FLAG_HIDDEN)) return -1;
    const OVERLAY_PARAMETER* p = Overlay_FindParameter(e->parameters, "TITLE"_kzhash);
    return p ? static_cast<int64_t>(p->words[0]) : 0;
  };
  // The rows run in order on one HUD. Phase 8 removes the card, phase 1 brings it back, and the
  // last row keeps phase 1 but ends the challenge, so the card goes for that reason alone.
  const struct {
    int32_t phase, challenge, kind;
    int64_t title;  // -1: no card
  } steps[] = {{0, 1, 1, DRILLS_CHALLENGE_TITLE}, {1, 1, 2, DRILLS_CHALLENGE_PHASE_TITLE},
               {6, 1, 2, DRILLS_CHALLENGE_PHASE_TITLE}, {8, 1, 0, -1}, {1, 1, 2, DRILLS_CHALLENGE_PHASE_TITLE},
               {1, 0, 0, -1}};
  for (const auto& st : steps) {
    g_phase = st.phase;
    g_challenge = st.challenge;
    Overlay_UpdateDrillChallengeCard();
    EXPECT_EQ(Overlay_GetDrillChallengeCardKind(), st.kind) << "phase " << st.phase;
    EXPECT_EQ(title(), st.title) << "phase " << st.phase << " challenge " << st.challenge;
  }
  Overlay_EndDrillsChallengeHud();
  Overlay_Shutdown(Overlay_GetManager());
}

}  // namespace drills_hud_test
