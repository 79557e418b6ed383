// The data panels' call sites against their recorded order, the hint
// elements' arming, the UI routers' rows, and the join prompt over the
// registry's own elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "tests/support/game_type_fixture.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_element.h"

namespace data_panels_test {

// Runs the data panels' entry points and compares what they did with expected lists: g_trace
// receives row names through the panels' trace hook, g_calls receives entries from stubbed calls.
// The call and service tables are reached by reference and changed in place, so the fixture copies
// them before each test and writes them back afterwards. Each test runs on a freshly initialised
// overlay manager, and the join prompt tests extend the same fixture with controller slots of
// their own. Elements are real ones in the manager's layers, so shutting it down and starting it
// again is part of what is tested.
std::vector<std::string> g_trace;
std::vector<std::string> g_calls;

class DATA_PANELS : public ::testing::Test {
 protected:
  void SetUp() override {
    game_type_fixture::Install();
    // Copies, not references: the getters hand out the live tables that the tests overwrite, and
    // TearDown assigns these copies back through the same getters.
    saved_calls_ = Overlay_GetDataPanelCalls();
    saved_services_ = Overlay_GetPanelServices();
    saved_league_ = GameMode_GetLeagueMode();
    had_schedule_ = RosterData_HasSchedule();
    g_trace.clear();
    g_calls.clear();
    Overlay_Init(Overlay_GetManager(), 0, 0);
  }
  void TearDown() override {
    // Unhooked first, so that the shutdown below does not add rows to the trace.
    Overlay_SetDataPanelTrace(nullptr);
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetDataPanelCalls() = saved_calls_;
    Overlay_GetPanelServices() = saved_services_;
    GameMode_SetLeagueMode(saved_league_);
    // Entering a career installs the league schedule; leaving it unloads none.
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    game_type_fixture::Remove();
  }
  static void Trace(const char* site, const char* row) { g_trace.push_back(std::string(site) + ": " + row); }
  OVERLAY_DATA_PANEL_CALLS saved_calls_;
  OVERLAY_PANEL_SERVICES saved_services_;
  int32_t saved_league_ = 0;
  int32_t had_schedule_ = 0;
};

TEST_F(DATA_PANELS, EachCallSiteRunsItsPanelsInItsRecordedOrder) {
  const struct {
    // A plain function pointer. Sites without parameters go in directly, while those that take a
    // time step are wrapped in lambdas that capture nothing, which convert to the same type.
    void (*run)();
    std::vector<std::string> rows;
  } sites[] = {
      {&Overlay_ResetDataPanelComponents,
       {"clock glow", "career objective tracker", "user-role watch", "controller hints", "team notices",
        "dynamic goals", "highlight-reel watch", "drills-challenge hud", "play-call card", "knockout card"}},
      {[] { Overlay_UpdateDataPanelComponents(0.1f); },
       {"career objective tracker", "user-role watch", "controller hints", "clock glow", "dynamic goals",
        "highlight-reel watch", "drills-challenge hud", "play-call card", "knockout card"}},
      {&Overlay_ShutdownDataPanelComponents,
       {"knockout card", "play-call card", "drills-challenge hud", "highlight-reel watch", "dynamic goals",
        "team notices", "user-role watch", "career objective tracker", "clock glow hook"}},
      {&Overlay_StartDataPanels,
       {"score-change state", "super-sim", "promo", "career-update cut-in", "career-stat cut-in", "join prompt",
        "upcoming-schedule card", "hint elements", "tutorial overlay"}},
      {&Overlay_EndDataPanels,
       {"tutorial overlay", "upcoming-schedule card", "join prompt", "career cut-ins", "promo", "super-sim"}},
      {[] { Overlay_UpdateDataPanels(0.1f); },
       {"super-sim", "promo", "career-update cut-in", "career-stat cut-in", "join prompt", "upcoming-schedule card",
        "all-star capture", "tutorial overlay"}},
      {&Overlay_DrawDataPanels, {"promo"}},
      {&Overlay_StartMatchDataPanels,
       {"player spotlight", "substitution panel", "counters", "player-ring model", "rating indicator"}},
      {&Overlay_EndMatchDataPanels, {"player spotlight", "substitution panel", "player rings", "rating indicator"}},
      {[] { Overlay_UpdateMatchDataPanels(0.1f); },
       {"player spotlight", "spotlight active", "substitution panel", "player rings", "rating sequencer"}},
      {&Overlay_DrawMatchDataPanels, {"player spotlight", "join prompt"}},
      {&Overlay_DrawWorldDataPanels, {"player rings"}},
  };
  Overlay_SetDataPanelTrace([](const char*, const char* row) { g_trace.push_back(row); });
  // The sites run in table order on one overlay, so each start comes before its updates, draws and
  // end. The trace is cleared per site, which ties every list to a single call.
  for (const auto& site : sites) {
    g_trace.clear();
    site.run();
    EXPECT_EQ(g_trace, site.rows) << site.rows.front();
  }
}

TEST_F(DATA_PANELS, OutsideCareerModeTheSuperSimIsNeverStartedUpdatedOrEnded) {
  OVERLAY_DATA_PANEL_CALLS& c = Overlay_GetDataPanelCalls();
  c.Overlay_StartSuperSim = [] { g_calls.push_back("start"); };
  c.Overlay_UpdateSuperSim = [](float) { g_calls.push_back("update"); };
  c.Overlay_EndSuperSim = [] { g_calls.push_back("end"); };
  // Serves as a control: it is expected once in every mode, which shows that the start really ran
  // when the super-sim calls are absent.
  c.Overlay_ResetPromo = [] { g_calls.push_back("promo"); };
  for (int32_t mode : {0, 1, 2, 4}) {
    GameMode_SetLeagueMode(mode);
    g_calls.clear();
    Overlay_StartDataPanels();
    Overlay_UpdateDataPanels(0.1f);
    Overlay_EndDataPanels();
    EXPECT_EQ(g_calls, std::vector<std::string>{"promo"}) << mode;
  }
  // Mode 3 is the career mode. Entering it may install a league schedule, which TearDown frees if
  // there was none before.
  GameMode_SetLeagueMode(3);
  g_calls.clear();
  Overlay_StartDataPanels();
  Overlay_UpdateDataPanels(0.1f);
  Overlay_EndDataPanels();
  // The super-sim starts before the promo is reset, and the promo is reset only by the start, not
  // by the update or the end.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"start", "promo", "update", "end"}));
}

// At namespace scope because the stub that returns its address captures nothing.
RULES_HINT_TABLE g_hints;
uint32_t g_records[3];

TEST_F(DATA_PANELS, HintElementsAreMadeOncePerArmingOfTheHintTable) {
  // Stops the manager the fixture started, so the next initialisation is the first one to see the
  // armed table.
  Overlay_Shutdown(Overlay_GetManager());
  g_hints = RULES_HINT_TABLE{};
  g_hints.present = 1;
  // Only category 4 has records, which is enough to show that they are cleared along with the
  // counters.
  g_hints.records[4] = g_records;
  g_hints.record_counts[4] = 3;
  // Fills the counters with 7 and sets two bits in each record, so both a clearing and the lack of
  // one can be seen afterwards.
  auto dirty = [] {
    for (int32_t c = 0; c < DATA_PANEL_HINT_CATEGORIES; ++c) g_hints.counters[c] = g_hints.first_user_counts[c] = 7;
    for (uint32_t& r : g_records) r = 0x3u;
  };
  dirty();
  Overlay_GetDataPanelCalls().Rules_GetHintTable = [] { return &g_hints; };
  Overlay_ArmDataPanelHints();
  // Walks every layer's list and counts the elements whose name is one of the hint hashes.
  // Duplicates count as well, so making them twice would give 6 instead of 3.
  auto count = [] {
    int32_t n = 0;
    for (int32_t l = 0; l < OVERLAY_LAYERS; ++l)
      for (OVERLAY_ELEMENT* e = Overlay_GetManager()->layers[l]; e; e = e->next)
        for (uint32_t h : DATA_PANEL_HINT_ELEMENTS) n += e->name_hash == h;
    return n;
  };
  // Initialising the manager is enough to make the armed elements; no separate start is needed.
  Overlay_Init(Overlay_GetManager(), 0, 0);
  ASSERT_EQ(count(), 3);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), DATA_PANEL_HINT_ELEMENTS[0], nullptr);
  // A new hint is hidden, but neither hides itself nor runs out, so it stays available until
  // something shows it.
  EXPECT_EQ(e->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL), 0u);
  EXPECT_EQ(e->display_time_left, OVERLAY_FOREVER);
  for (int32_t c = 0; c < DATA_PANEL_HINT_CATEGORIES; ++c) EXPECT_EQ(g_hints.counters[c] + g_hints.first_user_counts[c], 0);
  // 0x3 with bit 0 cleared is 0x2.
  for (uint32_t r : g_records) EXPECT_EQ(r, 0x2u) << "bit 0 cleared, the others kept";

  // The overlay system starts again (a second match): no new elements and
  // the counters the rules kept stay.
  dirty();
  Overlay_Shutdown(Overlay_GetManager());
  Overlay_Init(Overlay_GetManager(), 0, 0);
  // An explicit start makes nothing either, because the first initialisation used up the arming.
  Overlay_StartDataPanels();
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(g_hints.counters[0], 7);
  // Armed again: made once more.
  Overlay_ArmDataPanelHints();
  Overlay_StartDataPanels();
  // The second start in a row must add nothing: the first one consumed the arming, so the count
  // stays at 3 and does not become 6.
  Overlay_StartDataPanels();
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(g_hints.counters[0], 0);
  // A table reporting itself absent makes nothing.
  Overlay_Shutdown(Overlay_GetManager());
  g_hints.present = 0;
  Overlay_ArmDataPanelHints();
  Overlay_Init(Overlay_GetManager(), 0, 0);
  EXPECT_EQ(count(), 0);
}

TEST_F(DATA_PANELS, TheUiRouterHandlesItsRowsAndLeavesEveryOtherEventUnhandled) {
  OVERLAY_DATA_PANEL_CALLS& c = Overlay_GetDataPanelCalls();
  // The goals' services are not among the tables the fixture saves, so this test keeps and
  // restores them itself.
  const DYNAMIC_GOALS_SERVICES saved_goals = Overlay_GetDynamicGoalsServices();
  // Records the scorebug kind and the selection, so "bug 1/0" means kind 1 with selection 0.
  c.Overlay_PassScorebugUiEvent = [](int32_t kind, uint32_t, uint32_t, int32_t sel) {
    g_calls.push_back("bug " + std::to_string(kind) + "/" + std::to_string(sel));
  };
  KZUIELEMENT goals{};
  goals.name = 0x528E802Cu;
  KZUIELEMENT other{};
  other.name = 0x12345678u;
  GameType_SetRuleWord(5, 1);  // the main-game scorebug: key 1 up
  Overlay_StartScorebug();
  // The rows that expect a scorebug call need this one to exist; the kinds that were not started
  // give the unhandled rows.
  ASSERT_NE(Overlay_GetScorebugOfKind(1), nullptr);
  const struct {
    uint32_t event, value;
    KZUIELEMENT* element;
    int32_t handled;
    // Null means that the row must not reach the scorebug, whether or not it is handled.
    const char* call;
  } rows[] = {
      {0x41B24087u, 0x049B34B5u, &goals, 1, nullptr},  // the goals advance to their introduction
      {0x41B24087u, 0x920C269Fu, &goals, 1, nullptr},  // its replay (no screen attached)
      {0x41B24087u, 0x049B34B5u, &other, 0, nullptr},
      {0x41B24087u, 0x11111111u, &goals, 0, nullptr},
      {0x78A5BCEBu, 0x1DEFF905u, nullptr, 1, nullptr},  // an idle knockout card is not refilled
      {0x78A5BCEBu, 0xFC8ABA65u, nullptr, 1, nullptr},
      {0x78A5BCEBu, 0x141AD814u, nullptr, 0, nullptr},
      {0xC93CFBB7u, 0x141AD814u, nullptr, 1, nullptr},  // the rating's snapshots and shift
      {0xC93CFBB7u, 0x1DEFF905u, nullptr, 1, nullptr},
      {0xC93CFBB7u, 0x2A663FDAu, nullptr, 1, nullptr},
      {0xC93CFBB7u, 0x22222222u, nullptr, 0, nullptr},
      {0x8715EC39u, 0x3BAF4078u, nullptr, 1, "bug 1/0"},
      {0x8715EC39u, 0xF967D740u, nullptr, 1, "bug 1/0"},
      {0x8715EC39u, 0x141AD814u, nullptr, 0, nullptr},
      {0x49B86E72u, 0x141AD814u, nullptr, 0, nullptr},  // no key-8 scorebug
      {0x9FED786Fu, 0x141AD814u, nullptr, 0, nullptr},  // no key-6 scorebug
      {0xD36C17C0u, 0x1DEFF905u, nullptr, 0, nullptr},  // no key-12 scorebug
      {0x33333333u, 0x141AD814u, &goals, 0, nullptr},
  };
  // The rows run in order and share state, so the first one moves the goals on and the later ones
  // meet them already moved.
  for (const auto& r : rows) {
    g_calls.clear();
    // The event picks the group of rows and the value picks the action. The goals' rows also need
    // the right element: the same event and value with another element give 0.
    EXPECT_EQ(Overlay_RouteDataPanelUiEvent(r.event, r.value, r.element), r.handled) << std::hex << r.event << " " << r.value;
    EXPECT_EQ(g_calls, r.call ? std::vector<std::string>{r.call} : std::vector<std::string>{}) << std::hex << r.event;
  }
  // Only the first row advanced the goals; the replay and the refused rows left the step where it
  // was.
  EXPECT_EQ(Overlay_GetDynamicGoalsStep(), 1);
  // The goals are still running after the first row, so they are ended before their services are
  // put back.
  Overlay_EndDynamicGoals();
  Overlay_GetDynamicGoalsServices() = saved_goals;
}

TEST_F(DATA_PANELS, ElementEventsDrawTheSuperSimAndTheShowcasesSecondPass) {
  OVERLAY_DATA_PANEL_CALLS& c = Overlay_GetDataPanelCalls();
  c.Overlay_DrawSuperSimCourt = [] { g_calls.push_back("court"); };
  c.Overlay_DrawSuperSimModels = [] { g_calls.push_back("models"); };
  // The super-sim events count only when they come from the element with this name; the same event
  // from the other element is refused below.
  KZUIELEMENT screen{};
  screen.name = 0x289662E0u;
  KZUIELEMENT other{};
  other.name = 0x1u;
  EXPECT_EQ(Overlay_OnDataPanelElementEvent(0x3D9AE4EEu, &screen), 1);
  EXPECT_EQ(Overlay_OnDataPanelElementEvent(0x5805AF13u, &screen), 1);
  EXPECT_EQ(Overlay_OnDataPanelElementEvent(0x3D9AE4EEu, &other), 0);
  EXPECT_EQ(Overlay_OnDataPanelElementEvent(0x93F09C5Cu, &other), 0) << "no value on the element";
  EXPECT_EQ(Overlay_OnDataPanelElementEvent(0x3D9AE4EEu, nullptr), 0);
  // Exactly two entries: the refused events, including the one with no element, drew nothing.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"court", "models"}));
}

TEST_F(DATA_PANELS, MaterialRequestsTestTheTeamAndAskTheKeySevenScorebugForItsTexture) {
  GFX_SCENE_NODE node{};
  // A marker value. The resolver writes all ones when the team test fails, so a 7 that survives
  // means the mask was not touched.
  node.pass_mask = 7u;
  // The result is 0 although the node's mask was changed, so the return value alone doesn't tell
  // whether the request had an effect.
  EXPECT_EQ(Overlay_ResolveDataPanelMaterial(&node, 0x41718C72u, 0x139CB02Fu), 0) << "not handled";
  EXPECT_EQ(node.pass_mask, 0xFFFFFFFFu) << "no team among the subjects";
  node.pass_mask = 7u;
  EXPECT_EQ(Overlay_ResolveDataPanelMaterial(&node, 0x41718C72u, 0x125EDA18u), 0);
  EXPECT_EQ(node.pass_mask, 7u) << "the other request's sampler";
  EXPECT_EQ(Overlay_ResolveDataPanelMaterial(&node, 0xACA2C37Bu, 0xE5B0E83Fu), 0);
  EXPECT_EQ(node.pass_mask, 0xFFFFFFFFu);
  // Static so that the lambda below can reach it without a capture, and cleared because a static
  // keeps its contents if the test is run again in the same process.
  static std::vector<int32_t> asked;
  asked.clear();
  Overlay_GetDataPanelCalls().Overlay_GetScorebugTexture = [](int32_t kind, int32_t index) -> GFX_TEXTURE* {
    // Packs both arguments into one number: 71 is kind 7 with texture index 1.
    asked.push_back(kind * 10 + index);
    return nullptr;
  };
  const uint32_t samplers[] = {0x2E414F0Fu, 0x59467F99u, 0xB7481EB5u, 0xC04F2E23u, 0x1u};
  // The request counts as handled whatever the sampler. The fifth one matches no texture, so
  // nothing is asked for it, which is why five requests leave four entries.
  for (uint32_t sampler : samplers) EXPECT_EQ(Overlay_ResolveDataPanelMaterial(&node, 0xD393965Du, sampler), 1);
  EXPECT_EQ(asked, (std::vector<int32_t>{71, 70, 72, 73})) << "samplers map to 1, 0, 2, 3";
  EXPECT_EQ(Overlay_ResolveDataPanelMaterial(&node, 0x12345u, 0x2E414F0Fu), 0);
  EXPECT_EQ(Overlay_ResolveDataPanelMaterial(nullptr, 0xD393965Du, 0x2E414F0Fu), 0);
}

// ---------------------------------------------------------------- join prompt

uint32_t g_pressed[JOIN_PROMPT_SLOTS];
int32_t g_local[JOIN_PROMPT_SLOTS];  // slots of this machine
std::vector<int32_t> g_joined;

// Puts the prompt on stub controllers. The per-slot arrays are globals that the services index, so
// a test presses a button or changes a slot's owner by writing to them.
class JOIN_PROMPT : public DATA_PANELS {
 protected:
  void SetUp() override {
    DATA_PANELS::SetUp();
    for (int32_t i = 0; i < JOIN_PROMPT_SLOTS; ++i) {
      g_pressed[i] = 0;
      g_local[i] = 1;
    }
    g_local[0] = 0;  // another machine's controller
    g_joined.clear();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s.Online_GetInputPressed = [](int32_t slot) { return g_pressed[slot]; };
    s.Online_IsControllerSlotFree = [](int32_t slot) { return g_local[slot]; };
    s.Online_JoinSlot = [](int32_t slot) { g_joined.push_back(slot); };
    s.VelkoMenu_UpdateSceneElements = [](uint32_t element, uint32_t event) {
      // The bool prints as "1" when the event went to the prompt's element and "0" otherwise. Any
      // event other than the in event reads as " out".
      g_calls.push_back(std::to_string(element == JOIN_PROMPT_ELEMENT) + (event == JOIN_PROMPT_IN_EVENT ? " in" : " out"));
    };
    // Bit 3 of rule word 6 allows the prompt. It has to be set before the start, which leaves the
    // prompt inactive when the word is 0.
    GameType_SetRuleWord(6, 1u << 3);
    Overlay_StartJoinPrompt();
    // A notice card on screen, which a prompt hides.
    card_ = Overlay_Show(Overlay_GetManager(), OVERLAY_NOTICE_HOME, 1);
    // Set by hand so that the card counts as on screen from the outset, without waiting for an
    // overlay update.
    card_->flags |= OVERLAY_FLAG_VISIBLE;
  }
  // Runs one frame of a sixtieth of a second. The button is down for that frame only, so each call
  // with a slot is a new press, and a call without one just lets time pass.
  static void Frame(int32_t slot = -1, uint32_t pressed = JOIN_PROMPT_CONFIRM) {
    if (slot >= 0) g_pressed[slot] = pressed;
    Overlay_UpdateJoinPrompt(1.0f / 60.0f);
    if (slot >= 0) g_pressed[slot] = 0;
  }
  bool CardShown() const { return (card_->flags & OVERLAY_FLAG_VISIBLE) != 0; }
  OVERLAY_ELEMENT* card_ = nullptr;
};

TEST_F(JOIN_PROMPT, ASecondConfirmWithinHalfASecondIsIgnoredAndOtherSlotsWait) {
  Frame(2);
  ASSERT_EQ(Overlay_IsJoinPromptUp(2), 1);
  EXPECT_EQ(Overlay_IsAnyJoinPromptUp(), 1);
  EXPECT_FALSE(CardShown()) << "a prompt of this machine's slot hides the notices";
  ASSERT_NE(Overlay_FindElement(Overlay_GetManager(), JOIN_PROMPT_ELEMENT, nullptr), nullptr);
  for (int32_t f = 0; f < 20; ++f) Frame(2);  // a third of a second
  EXPECT_EQ(Overlay_IsJoinPromptUp(2), 1) << "confirm within 0.5 s";
  Frame(3);
  EXPECT_EQ(Overlay_IsJoinPromptUp(3), 0) << "later slots wait while the prompt is fresh";
  // With the 20 presses and slot 3's try, this makes 31 frames since the prompt came up, or about
  // 0.517 s, just past the half second.
  for (int32_t f = 0; f < 10; ++f) Frame();
  Frame(2);
  EXPECT_EQ(Overlay_IsJoinPromptUp(2), 0) << "past 0.5 s the confirm takes it down";
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(Overlay_IsAnyJoinPromptUp(), 0);
  Frame(3);
  EXPECT_EQ(Overlay_IsJoinPromptUp(3), 1);
  // The join button takes it down and hands the slot over, once past the hold.
  for (int32_t f = 0; f < 31; ++f) Frame();
  // 31 idle frames have again passed the hold. Unlike confirm, this button also passes the slot to
  // the join service, exactly once.
  Frame(3, JOIN_PROMPT_JOIN_BUTTON);
  EXPECT_EQ(Overlay_IsJoinPromptUp(3), 0);
  EXPECT_EQ(g_joined, std::vector<int32_t>{3});
}

TEST_F(JOIN_PROMPT, APromptOfAnotherMachinesControllerLeavesTheScorebugLayoutAndTheNotices) {
  Frame(0);
  EXPECT_EQ(Overlay_IsJoinPromptUp(0), 1);
  EXPECT_TRUE(CardShown());
  // The prompt is up for its own slot, yet the question about any prompt says no, because slot 0
  // is marked as not local. Callers that lay out the screen must use the right one of the two.
  EXPECT_EQ(Overlay_IsAnyJoinPromptUp(), 0) << "only this machine's slots count";
  g_calls.clear();
  Overlay_DrawJoinPrompt();
  EXPECT_TRUE(g_calls.empty()) << "nothing to draw";
  // The slot becomes local while its prompt is up. The next draw sends both events, so ownership
  // is looked up at draw time and not remembered from when the prompt appeared.
  g_local[0] = 1;
  Overlay_DrawJoinPrompt();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1 in", "1 out"}));
}

TEST_F(JOIN_PROMPT, WithoutTheRulesBitOrPastSlotNineThereIsNoPrompt) {
  // Slots run from 0 to 9; a number on either side of that range gives 0 and must not be used as
  // an index.
  EXPECT_EQ(Overlay_IsJoinPromptUp(10), 0);
  EXPECT_EQ(Overlay_IsJoinPromptUp(-1), 0);
  Overlay_ShowJoinPrompt(10);  // ignored
  // Stopping must also keep later presses from raising a prompt, even though the rules bit is
  // still set.
  Overlay_StopJoinPrompt();
  Frame(2);
  EXPECT_EQ(Overlay_IsJoinPromptUp(2), 0) << "stopped";
  GameType_SetRuleWord(6, 0);
  Overlay_StartJoinPrompt();
  // Starting again without the bit leaves the prompt inactive, so the confirm that follows is
  // ignored.
  EXPECT_EQ(Overlay_IsJoinPromptActive(), 0);
  Frame(2);
  EXPECT_EQ(Overlay_IsJoinPromptUp(2), 0);
}

}  // namespace data_panels_test
