// The career cut-ins and the upcoming-schedule card over elements, menus,
// ranks, camera and schedule of the test's own: each cut-in's states with
// its menu pushed once and the holds kept, the tracked stats' thresholds,
// the card's visibility by the camera shot and the halftime sequence, and
// the opponent's logo of each row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "league/records/player_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/element_handler.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace career_cut_ins_test {

// Drives the cut-ins and the schedule card one update at a time against stub services, with no
// real element, menu or camera behind them. A test sets inputs in the one global w, calls the
// panel's functions, then reads the effects back from w, because the stub lambdas capture nothing
// and share state only there. Services() builds the table and the fixture installs it after
// clearing w, so each test starts from the defaults. The later tests arm the card, load its logos
// and attach its handler in that order, since each stage is checked for doing nothing before the
// one it depends on.
struct WORLD {
  // The defaults let an element be made but leave it neither ready nor idle, so a cut-in that
  // waits on either stays put until the test raises the flag. The fields that start at -1 hold a
  // value no test expects, which tells "never called" from a real 0.
  int32_t can_show = 1, ready = 0, idle = 0, exists = 0, halftime = 0, preset = 0, style = 0, active = 0;
  int32_t pushes = 0, pushed_stat = -1, pops = 0, input_hold = 0, visible = -1, anchor = -1, placeholder = 0;
  int32_t scorebug_steps = 0;
  // Starts at 7 rather than 0 or 1, so that taking the hold (1) and restoring the earlier value
  // (7) can be told apart.
  uint32_t scorebug_hold = 7;
  std::map<int32_t, int32_t> ranks;
  std::map<uint32_t, uint32_t> texts;  // parameter: text id
  std::vector<std::string> log;
  std::string bound;
  PLAYERDATA player = {};
};
WORLD w;
int kTeams[3];  // user 0, others 1 and 2; the addresses stand for teams

// Returns a fresh table by value, so a test can add or replace entries before installing it.
// Entries not assigned here keep the defaults of CAREER_CUT_IN_SERVICES.
CAREER_CUT_IN_SERVICES Services() {
  CAREER_CUT_IN_SERVICES s;
  // The element exists only when the show succeeds, so the return value and Element_Exists agree.
  // Only Element_Remove clears w.exists again, and the tests rely on that to prove a removal.
  s.Element_Show = [](uint32_t) {
    if (w.can_show) w.exists = 1;
    return w.can_show;
  };
  s.Element_IsReady = [](uint32_t) { return w.ready; };
  s.Element_IsSceneIdle = [](uint32_t) { return w.idle; };
  s.Element_Exists = [](uint32_t) { return w.exists; };
  s.Element_Remove = [](uint32_t) { w.exists = 0; };
  // The "event " prefix keeps element events apart from sound names, which go into the same log
  // unprefixed. The hash is written in decimal.
  s.Element_SendEvent = [](uint32_t, uint32_t e) { w.log.push_back("event " + std::to_string(e)); };
  s.Element_SetVisible = [](uint32_t, int32_t v) { w.visible = v; };
  s.Element_SetText = [](uint32_t, uint32_t parameter, uint32_t text) { w.texts[parameter] = text; };
  s.Element_SetAnchor = [](uint32_t, int32_t k) { w.anchor = k; };
  // Only the placeholder switch is recorded; other integer values sent to the element are dropped.
  s.Element_SetIntValue = [](uint32_t, uint32_t value, int32_t v) {
    if (value == SCHEDULE_PLACEHOLDER_VALUE) w.placeholder = v;
  };
  // The enter hook runs inside the push, so by the time the cut-in's update returns its menu has
  // already been entered. Popping mirrors this with the exit hook.
  s.Menu_PushCutIn = [](int32_t stat) {
    ++w.pushes;
    w.pushed_stat = stat;
    Overlay_EnterCareerCutInMenu();
  };
  s.Menu_PopCutIn = [] {
    ++w.pops;
    Overlay_ExitCareerCutInMenu();
  };
  s.Overlay_GetScorebugHold = [] { return w.scorebug_hold; };
  s.Overlay_SetScorebugHold = [](uint32_t h) { w.scorebug_hold = h; };
  s.Input_GetHold = [] { return w.input_hold; };
  s.Input_SetHold = [](int32_t h) { w.input_hold = h; };
  s.Audio_PlayNamed = [](const char* name, int32_t) { w.log.push_back(name); };
  s.Career_GetPlayer = []() -> const PLAYERDATA* { return &w.player; };
  // The count test comes first because operator[] would insert an entry for each stat that is
  // merely asked about. A stat missing from the map reads as rank 0.
  s.Stats_GetLeagueRank = [](const PLAYERDATA*, int32_t stat) { return w.ranks.count(stat) ? w.ranks[stat] : 0; };
  // The scene is found at once, which leaves the logo package as the one thing the card waits for
  // in these tests.
  s.Overlay_FindCardScene = [] { return 1; };
  s.Presentation_IsHalftimeSequence = [] { return w.halftime; };
  s.Camera_IsPresetShot = [] { return w.preset; };
  s.Camera_GetGameplayStyle = [] { return w.style; };
  s.Camera_IsGameplayActive = [] { return w.active; };
  s.GameMode_GetUserTeam = []() -> const TEAMDATA* { return reinterpret_cast<const TEAMDATA*>(&kTeams[0]); };
  // Row 1 the user at home, row 2 away, row 3 none.
  s.Career_GetUpcomingGame = [](int32_t n, const TEAMDATA** home, const TEAMDATA** away) {
    // For a missing game the two output pointers are left unwritten, so a caller must look at the
    // return value before using them.
    if (n > 1) return 0;
    *home = reinterpret_cast<const TEAMDATA*>(&kTeams[n == 0 ? 0 : 2]);
    *away = reinterpret_cast<const TEAMDATA*>(&kTeams[n == 0 ? 1 : 0]);
    return 1;
  };
  // The pointers are never read through. A team's number is its distance from kTeams, so the
  // address of kTeams[2] gives id 2 and logo number 42.
  s.Team_GetId = [](const TEAMDATA* t) { return static_cast<int32_t>(reinterpret_cast<const int*>(t) - kTeams); };
  s.Team_GetLogoNumber = [](const TEAMDATA* t) {
    return 40 + static_cast<int32_t>(reinterpret_cast<const int*>(t) - kTeams);
  };
  s.Gfx_BindLogo = [](void*, const char* name) {
    w.bound = name;
    return 1;
  };
  return s;
}

struct CareerCutIns : ::testing::Test {
  void SetUp() override {
    w = WORLD{};
    const CAREER_CUT_IN_SERVICES s = Services();
    Overlay_SetCareerCutInServices(&s);
    Overlay_InitCareerCutIns();
  }
  // The card is disarmed while the stub services are still installed, because removing its element
  // goes through Element_Remove. Clearing the services first would leave nothing to remove it
  // with.
  void TearDown() override {
    Overlay_ResetCareerCutIns();
    Overlay_DisarmScheduleCard();
    Overlay_SetCareerCutInServices(nullptr);
  }
};

TEST_F(CareerCutIns, TheUpdateCutInPushesItsMenuOnceHoldsTheMatchAndLeavesOnContinue) {
  // A reference to the live state, so each later check sees what the last update did.
  const CAREER_CUT_IN& c = Overlay_GetCareerUpdateCutIn();
  Overlay_StartCareerUpdateCutIn();
  Overlay_StartCareerUpdateCutIn();  // a second go before the menu is pushed
  EXPECT_EQ(c.state, 1);
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  EXPECT_EQ(c.state, 1) << "waits for its element";
  w.ready = 1;
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  // Two updates take the state from 1 through 2 to 3. This third one is extra and must change
  // nothing, which is what makes the single push below meaningful.
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  EXPECT_EQ(c.state, 3);
  EXPECT_EQ(w.pushes, 1);
  EXPECT_EQ(w.pushed_stat, 0) << "the career-update cut-in's menu";
  // The 7 found at the start has been replaced by the cut-in's own hold; the old value has to be
  // remembered, as it is expected back once the cut-in has left.
  EXPECT_EQ(w.scorebug_hold, 1u);
  EXPECT_EQ(w.input_hold, 1);
  Overlay_ContinueCareerUpdateCutIn();
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  EXPECT_EQ(c.state, 4);
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  EXPECT_EQ(c.state, 4) << "until the scene is idle";
  // Leaving ends only when the outgoing scene reports idle. The next update then takes state 4 to
  // 0, pops the menu once and gives back both holds.
  w.idle = 1;
  Overlay_UpdateCareerUpdateCutIn(0.1f);
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(w.pops, 1);
  EXPECT_EQ(w.scorebug_hold, 7u) << "restored";
  EXPECT_EQ(w.input_hold, 0);
  const std::vector<std::string> sounds = {"Ambient: Career Update Intro", "Ambient: Career Stat Away"};
  std::vector<std::string> heard;
  // rfind with position 0 can match only at the start of the string, so this is a prefix test. It
  // checks the order of the sounds without fixing which element events lie between them.
  for (const std::string& l : w.log)
    if (l.rfind("Ambient", 0) == 0) heard.push_back(l);
  EXPECT_EQ(heard, sounds);
  // An element that cannot be made leaves the cut-in idle.
  w.can_show = 0;
  // With the show refused, the start must leave no request pending either, or a later update could
  // act on a cut-in that has no element.
  Overlay_StartCareerUpdateCutIn();
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(c.request, 0);
}

// The menu's frame: the match's updates in order after the cut-in, and the
// overlay update, which runs the data panels' cut-in rows again, steps
// neither the cut-in nor the scorebug a second time.
TEST_F(CareerCutIns, TheMenuFrameRunsTheMatchUpdatesAndStepsTheCutInAndScorebugOnce) {
  CAREER_CUT_IN_SERVICES s = Services();
  // Counted instead of logged, so that the order checked further down holds only the four updates
  // that follow.
  s.Overlay_UpdateScorebug = [](float) { ++w.scorebug_steps; };
  s.Camera_Update = [](float) { w.log.push_back("camera"); };
  s.Rules_UpdateSystem = [](float) { w.log.push_back("rules"); };
  s.Audio_UpdatePublicAddress = [](float) { w.log.push_back("public address"); };
  // Stands for the overlay update that also owns the cut-in rows. Called from inside the menu's
  // frame, these two updates must do nothing: a second step would take the state from 1 to 3 in
  // one frame, where 2 is expected.
  s.Overlay_Update = [](float dt) {
    w.log.push_back("overlays");
    Overlay_UpdateCareerUpdateCutIn(dt);
    Overlay_UpdateCareerStatCutIn(dt);
  };
  Overlay_SetCareerCutInServices(&s);
  const CAREER_CUT_IN& c = Overlay_GetCareerUpdateCutIn();
  w.ready = 1;
  Overlay_StartCareerUpdateCutIn();
  Overlay_UpdateCareerUpdateCutInMenu(0.1f);
  EXPECT_EQ(c.state, 2) << "one step a frame";
  EXPECT_EQ(w.scorebug_steps, 1);
  // Drops the first frame's entries so that the order is read from exactly one frame.
  w.log.clear();
  Overlay_UpdateCareerUpdateCutInMenu(0.1f);
  EXPECT_EQ(c.state, 3);
  EXPECT_EQ(w.pushes, 1);
  EXPECT_EQ(w.scorebug_steps, 2);
  std::vector<std::string> frame;
  for (const std::string& l : w.log)
    if (l.rfind("event", 0) != 0 && l.rfind("Ambient", 0) != 0) frame.push_back(l);
  EXPECT_EQ(frame, (std::vector<std::string>{"camera", "rules", "public address", "overlays"}));
  // Outside the menu's frame the overlay update steps the cut-in.
  Overlay_ContinueCareerUpdateCutIn();
  // The same stub called on its own does step the cut-in, from 3 to 4, so the block on a second
  // step lasts only as long as the menu's frame.
  s.Overlay_Update(0.1f);
  EXPECT_EQ(c.state, 4);
}

TEST_F(CareerCutIns, TheStatCutInTakesTheBestQualifyingRankAndAThresholdOfZeroAdmitsNone) {
  struct CASE {
    // Stat id to league rank.
    std::map<int32_t, int32_t> ranks;
    int32_t best_stat;  // -1 none
  } cases[] = {
      {{{4, 1}}, -1},                   // stat 4's threshold is 0
      {{{3, 20}}, 3},                   // at the threshold
      {{{3, 21}, {6, 11}}, -1},         // just above each
      {{{3, 5}, {7, 2}, {11, 2}}, 7},   // smallest rank, the first on ties
      {{{6, 0}, {8, 10}}, 8},           // rank 0 is no rank
  };
  // The cases share one cut-in without a reset between them, so each ranking must replace the last
  // result. The third case checks this: it expects none straight after stat 3 was the best.
  for (const CASE& c : cases) {
    w.ranks = c.ranks;
    Overlay_RankCareerStats();
    const CAREER_STAT_CUT_IN& s = Overlay_GetCareerStatCutIn();
    // best is an index into CAREER_STAT_IDS, negative when no stat qualifies, so it is turned into
    // a stat id before the comparison and never used as an index when negative.
    EXPECT_EQ(s.best < 0 ? -1 : CAREER_STAT_IDS[s.best], c.best_stat);
    // Passing -1 asks whether any stat is shown at all; a stat id asks about that one, and an id
    // that isn't tracked, such as 99, gives 0.
    EXPECT_EQ(Overlay_IsCareerStatShown(-1), c.best_stat >= 0 ? 1 : 0);
    if (c.best_stat >= 0) EXPECT_EQ(Overlay_IsCareerStatShown(c.best_stat), 1);
    EXPECT_EQ(Overlay_IsCareerStatShown(99), 0);
  }
  // Its states: shown with its texts, the menu on go, out on continue.
  w.ranks = {{7, 3}};
  Overlay_StartCareerStatCutIn();
  const CAREER_CUT_IN& c = Overlay_GetCareerStatCutIn().base;
  Overlay_UpdateCareerStatCutIn(0.1f);
  // Reading through operator[] gives 0 for a parameter that was never set, so a missing text fails
  // the comparison instead of throwing.
  EXPECT_EQ(w.texts["TITLE"_kzhash], CAREER_TITLE_TEXTS[0]);
  // The stat's label is the overlay text's id, not its index.
  EXPECT_EQ(w.texts[CAREER_STAT_TEXT_PARAMETER], Overlay_GetPresentationText(CAREER_STAT_OVERLAY_TEXT));
  EXPECT_NE(w.texts[CAREER_STAT_TEXT_PARAMETER], static_cast<uint32_t>(CAREER_STAT_OVERLAY_TEXT));
  // w.ready and w.idle stay 0 through this whole test. Unlike the update cut-in, this one reaches
  // state 3, and later state 0, without waiting on either.
  for (int32_t k = 0; k < 2; ++k) Overlay_UpdateCareerStatCutIn(0.1f);
  EXPECT_EQ(c.state, 3);
  EXPECT_EQ(w.pushes, 1);
  EXPECT_EQ(w.pushed_stat, 1) << "the career-stat cut-in's menu";
  Overlay_ContinueCareerStatCutIn();
  Overlay_UpdateCareerStatCutIn(0.1f);
  Overlay_UpdateCareerStatCutIn(0.1f);
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(w.pops, 1);
  // Leaving also takes the element down, not just the menu.
  EXPECT_EQ(w.exists, 0);
}

TEST_F(CareerCutIns, TheScheduleCardShowsOnItsShotsOutsideTheHalftimeSequenceWithEachRowsOpponent) {
  Overlay_ArmScheduleCard();
  Overlay_UpdateUpcomingScheduleCard(0.1f);
  EXPECT_EQ(Overlay_GetScheduleCard().shown, 0) << "waits for the logo package";
  // Reports the logo package as loaded; the next update may then show the card.
  Overlay_OnUpcomingLogosLoaded(1);
  Overlay_UpdateUpcomingScheduleCard(0.1f);
  ASSERT_EQ(Overlay_GetScheduleCard().shown, 1);
  struct CASE {
    int32_t halftime, preset, style, active, visible;
  } cases[] = {
      {0, 1, 0, 0, 1}, {1, 1, 0, 0, 0}, {0, 0, 7, 1, 1}, {1, 0, 7, 1, 0}, {0, 0, 7, 0, 0}, {0, 0, 3, 1, 0},
  };
  // The rows amount to: visible when the halftime sequence is off and either the preset shot is
  // on, or the gameplay style is 7 with gameplay active. Style 7 without active play, or style 3
  // with it, hides the card.
  for (const CASE& c : cases) {
    w.halftime = c.halftime;
    w.preset = c.preset;
    w.style = c.style;
    w.active = c.active;
    Overlay_UpdateUpcomingScheduleCard(0.1f);
    EXPECT_EQ(w.visible, c.visible) << c.halftime << c.preset << c.style << c.active;
    EXPECT_EQ(w.anchor, 7);
  }
  // The rows: the opponent is the home team unless that is the user's.
  EXPECT_EQ(Overlay_GetScheduleCardRow(SCHEDULE_ROW_NAMES[1]), 2);
  // Rows count from 1, which leaves 0 free to mean that the name belongs to no row.
  EXPECT_EQ(Overlay_GetScheduleCardRow(0x1234u), 0);
  // In row 1 the user's team is at home, so the opponent is the away team: 40 + 1, padded to three
  // digits, gives "logo041". In row 2 the home team is not the user's, so it is taken: 40 + 2
  // gives "logo042".
  EXPECT_EQ(Overlay_BindUpcomingLogo(1, nullptr), 1);
  EXPECT_EQ(w.bound, "logo041");
  EXPECT_EQ(Overlay_BindUpcomingLogo(2, nullptr), 1);
  EXPECT_EQ(w.bound, "logo042");
  EXPECT_EQ(w.placeholder, 0);
  EXPECT_EQ(Overlay_BindUpcomingLogo(3, nullptr), 0) << "no third game";
  // A row without a game binds no logo and turns the placeholder on instead; the check before it
  // shows that real logos had left it off.
  EXPECT_EQ(w.placeholder, 1);
  EXPECT_EQ(Overlay_OnScheduleCardEvent(0x42u), 1);
  Overlay_DisarmScheduleCard();
  EXPECT_EQ(w.exists, 0);
  Overlay_DetachScheduleCardScreen();
}

TEST_F(CareerCutIns, TheUpcomingScheduleScreensHandlerIsFoundWhileArmedAndServesItsListenersWhileAttached) {
  // Checked before arming, so that finding the handler below can be put down to arming alone.
  EXPECT_EQ(UI_FindElementHandler(SCHEDULE_CARD_SCREEN), nullptr);
  Overlay_ArmScheduleCard();
  UPCOMING_SCHEDULE_HANDLER* h = Overlay_GetUpcomingScheduleHandler();
  ASSERT_EQ(UI_FindElementHandler(SCHEDULE_CARD_SCREEN), h);
  EXPECT_EQ(UI_FindElementHandler(0x1234u), nullptr);
  EXPECT_EQ(h->DrawBehind(), 0);
  EXPECT_EQ(h->Option(), 1);

  // Attached: the UI runtime's game events and material requests reach it.
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  ASSERT_NE(ui, nullptr);
  h->Attach(nullptr);
  // The handler is two listeners in one object, each with its own link. The casts pick which base
  // is asked, and attaching must link both.
  EXPECT_TRUE(static_cast<KZUIGAMEEVENTHANDLER*>(h)->IsLinked());
  EXPECT_TRUE(static_cast<KZUIMATERIALCALLBACKHANDLER*>(h)->IsLinked());
  // Leaves the log empty, so the size check below counts only what the refresh event causes.
  w.log.clear();
  EXPECT_EQ(UI_SYSTEM::DispatchGameEvent(ui, SCHEDULE_REFRESH_EVENT, 0, 0, 0), 1);
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0], "event " + std::to_string("Hide"_kzhash));

  KZHEAPINTERFACE* heap = UiTest_EnsureUiHeap();
  // Built by placement new in memory from the UI heap, so nothing destroys it automatically: the
  // test's end runs the destructor by hand and then frees the block with the same tag.
  auto* values = new (heap->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__)) KZUIDYNAMICDATABASE();
  KZUIELEMENT row{};
  row.database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
  const UI_VALUE second = UI_VALUE::Hash(SCHEDULE_ROW_NAMES[1]);
  values->SetValue("Team"_kzhash, &second);
  // The request arrives with only a sampler and the row element. The handler reads the element's
  // "Team" value, matches it to the second row name and binds that row's logo.
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(ui, nullptr, SCHEDULE_LOGO_SAMPLER, nullptr, &row), 1);
  EXPECT_EQ(w.bound, "logo042");
  // Returning 0 declines the request. A wrong sampler is declined even though the row is valid,
  // and below a right sampler is declined because the "Team" value names no row.
  EXPECT_EQ(h->HandleMaterial(nullptr, 0x1u, nullptr, &row), 0) << "another request";
  const UI_VALUE other = UI_VALUE::Hash(0x1234u);
  values->SetValue("Team"_kzhash, &other);
  EXPECT_EQ(h->HandleMaterial(nullptr, SCHEDULE_LOGO_SAMPLER, nullptr, &row), 0) << "not a row";

  // Detached: neither listener is left behind; disarmed, nobody finds it.
  h->Detach(nullptr);
  EXPECT_FALSE(static_cast<KZUIGAMEEVENTHANDLER*>(h)->IsLinked());
  EXPECT_FALSE(static_cast<KZUIMATERIALCALLBACKHANDLER*>(h)->IsLinked());
  Overlay_DisarmScheduleCard();
  EXPECT_EQ(UI_FindElementHandler(SCHEDULE_CARD_SCREEN), nullptr);
  // The destructor has to run before the free, while the memory is still owned.
  values->~KZUIDYNAMICDATABASE();
  heap->Free(values, 0x7E57, __LINE__);
}

}  // namespace career_cut_ins_test
