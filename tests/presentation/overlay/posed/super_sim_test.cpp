// The career super-sim screen over a simulation the test steps: the prompt
// and auto-sim, entering, stepping every 0.6 s (a message does not stop
// it), the end and the accept that leaves, the clock and quarter texts, the
// status phases, the shot markers and the database's side keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/overlay/posed/super_sim.h"
#include "engine/memory/window.h"
#include "render/scene/scene_records.h"
#include "render/view/view.h"
#include "tests/support/bound_texts.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/localize/localize_writer.h"
#include "ui/scene/ui_element.h"

namespace super_sim_test {

// The simulation, input and game state that the services below report, together with a log of what
// the screen asked for. Prompt, menu, simulation and marker calls share one log, so a test can
// check their order against each other.
struct WORLD {
  int32_t auto_sim = 0;
  int32_t state_code = 8;
  uint32_t pressed = 0;
  int32_t steps_left = 3;  // steps before the simulation ends
  int32_t steps = 0;
  int32_t pause = 0;
  float minutes_left = 7.5f;
  int32_t quarter = 2;
  std::vector<std::string> log;
  std::vector<OVERLAY_SUPERSIM_EVENT> events;
  std::vector<std::pair<float, float>> markers;
  // Stays at -1 until the screen hands its game time to the director.
  float elapsed = -1.0f;
  // The scorebug's key before the screen opens. It differs from the 1 the screen sets, so a test
  // can see that the old key is given back.
  int32_t key = 3;
  int32_t scene_active = 0;
  int32_t scene_passes = 0;
  int32_t dof_during_scene = -1;
};
WORLD* g = nullptr;
// Made-up addresses that serve as identities: the tests compare these pointers and never read
// through them.
const TEAMDATA* const kHome = reinterpret_cast<const TEAMDATA*>(0x1000);
const TEAMDATA* const kAway = reinterpret_cast<const TEAMDATA*>(0x2000);

class SUPER_SIM : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world_;
    OVERLAY_SUPERSIM_SERVICES s;
    s.GameMode_IsCareer = [] { return 1; };
    s.Main_IsStartingMatch = [] { return 1; };
    s.GameMode_IsAutoSimOn = [] { return g->auto_sim; };
    s.Main_IsMatchLive = [] { return 1; };
    s.GameType_GetStateCode = [] { return g->state_code; };
    // Only slot 3 reports the pressed buttons, so input read from another slot would have no
    // effect.
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 3 ? g->pressed : 0u; };
    s.Overlay_PlayPrompt = [](uint32_t e) { g->log.push_back(e == "Show"_kzhash ? "show" : "hide"); };
    s.VelkoMenu_PushScreen = [](uint32_t screen) {
      EXPECT_EQ(screen, OVERLAY_SUPERSIM_SCREEN);
      g->log.push_back("push");
    };
    s.VelkoMenu_PopScreen = [] { g->log.push_back("pop"); };
    s.Overlay_GetScorebugKey = [] { return g->key; };
    s.Overlay_SetScorebugKey = [](int32_t k) { g->key = k; };
    s.LiveSim_Start = [](const void*, const PLAYERDATA*) { return g->log.push_back("sim"), 1; };
    // Counts the step and answers 1 while more remain. From 3 the answers are 1, 1, 0, so the
    // third step ends the simulation; from 0 the count drops to -1 and the very first step ends
    // it.
    s.LiveSim_Step = [] { return ++g->steps, --g->steps_left > 0 ? 1 : 0; };
    s.LiveSim_End = [] { g->log.push_back("end"); };
    s.LiveSim_GetPause = [] { return g->pause; };
    s.LiveSim_GetMinutesLeft = [] { return g->minutes_left; };
    s.LiveSim_GetQuarter = [] { return g->quarter; };
    s.Rules_GetQuarterMinutes = [] { return 12.0f; };
    s.Director_AddElapsedGameTime = [](float seconds) { g->elapsed = seconds; };
    s.LiveSim_GetEventCount = [] { return static_cast<int32_t>(g->events.size()); };
    // The comma operator copies the event out first and then returns 1.
    s.LiveSim_GetEvent = [](int32_t i, OVERLAY_SUPERSIM_EVENT* out) { return *out = g->events[i], 1; };
    s.LiveSim_GetTeam = [](int32_t which) { return which == 0 ? kHome : kAway; };
    s.GameMode_GetHomeTeam = [] { return kHome; };
    s.Overlay_DrawSuperSimMarker = [](int32_t made, float h, float v) {
      g->markers.push_back({h, v});
      g->log.push_back(made ? "made" : "missed");
    };
    s.Camera_IsSceneActive = [] { return g->scene_active; };
    s.Camera_RenderScene = [](void (*draw)()) {
      // Notes the depth of field setting before drawing, because the screen puts it back
      // afterwards and it could not be seen from outside.
      g->dof_during_scene = Arena_IsDofEnabled();
      draw();
    };
    s.Camera_DrawScenePass = [](const GFX_VIEW*) { ++g->scene_passes; };
    s.Main_DrawMatchBehindScreen = [] { g->log.push_back("match behind"); };
    UiTest_EnsureUiHeap();
    // The services have to be in place before the start, which may already use them. Each test of
    // this fixture then begins with the screen started and requested.
    Overlay_SetSuperSimServices(&s);
    Overlay_StartSuperSim();
    Overlay_RequestSuperSim(1);
  }
  void TearDown() override {
    // The end still calls services that reach the world through g, so it comes before both are
    // cleared.
    Overlay_EndSuperSim();
    Overlay_SetSuperSimServices(nullptr);
    g = nullptr;
  }
  // Accepted and entered: the screen attached.
  void Enter() {
    // The button is held for one update and released for the next: the first takes the wish to
    // enter, the second starts the simulation and pushes the screen. No page runs here, so the
    // screen is then attached by hand.
    world_.pressed = 0x20u;
    Overlay_UpdateSuperSim(1.0f / 60.0f);
    world_.pressed = 0;
    Overlay_UpdateSuperSim(1.0f / 60.0f);
    Overlay_AttachSuperSimScreen();
  }
  WORLD world_;
};

TEST_F(SUPER_SIM, WithAutoSimThePromptNeverShowsAndTheScreenOpensAsSoonAsItMayBeOffered) {
  world_.auto_sim = 1;
  // With state 3 nothing may happen, not even a log entry. State 10 offers the screen, as does the
  // 8 that the world starts with.
  world_.state_code = 3;  // not a state that offers it
  Overlay_UpdateSuperSim(0.1f);
  EXPECT_TRUE(world_.log.empty());
  world_.state_code = 10;
  Overlay_UpdateSuperSim(0.1f);
  // Entering takes two updates: this one just sets the wish, and the next starts the simulation
  // and pushes the screen.
  EXPECT_EQ(Overlay_GetSuperSimState().want_enter, 1);
  Overlay_UpdateSuperSim(0.1f);
  EXPECT_EQ(world_.log, (std::vector<std::string>{"sim", "push"})) << "never a Show";
  EXPECT_EQ(Overlay_GetSuperSimState().step_state, 1) << "the status phase of auto-sim";
  EXPECT_EQ(world_.key, 1) << "the scorebug's key 1 while it runs";
}

TEST_F(SUPER_SIM, WithoutAutoSimThePromptShowsHidesWithTheRequestAndTheButtonBegins) {
  Overlay_UpdateSuperSim(0.1f);
  EXPECT_EQ(Overlay_IsSuperSimPromptShown(), 1);
  Overlay_SetSuperSimHold(1);
  Overlay_RequestSuperSim(0);
  Overlay_UpdateSuperSim(0.1f);
  EXPECT_EQ(Overlay_IsSuperSimPromptShown(), 0);
  Overlay_SetSuperSimHold(0);
  Overlay_RequestSuperSim(1);
  Overlay_UpdateSuperSim(0.1f);
  ASSERT_EQ(Overlay_IsSuperSimPromptShown(), 1);
  Enter();
  // The first hide comes from the withdrawn request, the second from the button. The prompt is
  // gone before the simulation starts, and the simulation runs before the screen is pushed.
  EXPECT_EQ(world_.log, (std::vector<std::string>{"show", "hide", "show", "hide", "sim", "push"}));
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 1);
}

TEST_F(SUPER_SIM, AMessageKeepsTheStepsGoingAndTheAcceptAfterTheEndLeaves) {
  Enter();
  // The first step after 1 s, then every 0.6 s (1.3 s with a pause).
  for (int32_t f = 0; f < 59; ++f) Overlay_UpdateSuperSim(1.0f / 60.0f);
  EXPECT_EQ(world_.steps, 0);
  // Two more frames' time brings the total to 1.017 s, and the first step runs.
  Overlay_UpdateSuperSim(2.0f / 60.0f);
  EXPECT_EQ(world_.steps, 1);
  // The timer is set to a full 0.6 s; the 0.017 s by which the step came late are not taken off.
  EXPECT_FLOAT_EQ(Overlay_GetSuperSimState().step_timer, 0.6f);
  world_.pause = 1;
  Overlay_SetSuperSimMessage(0x111u, 0x222u);
  EXPECT_EQ(Overlay_GetSuperSimState().screen_state, 2);
  Overlay_UpdateSuperSim(0.61f);
  EXPECT_EQ(world_.steps, 2) << "the message does not stop the stepping";
  // The pause is read at the step, so the step just made already waits the longer time: 0.6 + 0.7
  // = 1.3 s.
  EXPECT_FLOAT_EQ(Overlay_GetSuperSimState().step_timer, 0.6f + 0.70000005f);
  EXPECT_EQ(Overlay_OnSuperSimGameEvent(OVERLAY_SUPERSIM_ACCEPT, OVERLAY_SUPERSIM_SCREEN), 1);
  EXPECT_EQ(Overlay_GetSuperSimState().screen_state, 1) << "the accept only resumes";
  EXPECT_EQ(world_.steps, 2);
  // The accept before the end runs the simulation out.
  EXPECT_EQ(Overlay_OnSuperSimGameEvent(OVERLAY_SUPERSIM_ACCEPT, OVERLAY_SUPERSIM_SCREEN), 1);
  // Two of the three steps were made by the timer, so running the simulation out takes one more,
  // and the step state becomes 4.
  EXPECT_EQ(Overlay_GetSuperSimState().step_state, 4);
  EXPECT_EQ(world_.steps, 3);
  // After the end: leave, the game time handed on, the screen popped.
  EXPECT_EQ(Overlay_OnSuperSimGameEvent(0x1234u, OVERLAY_SUPERSIM_SCREEN), 0);
  EXPECT_EQ(Overlay_OnSuperSimGameEvent(OVERLAY_SUPERSIM_ACCEPT, 0x1234u), 0);
  EXPECT_EQ(Overlay_OnSuperSimGameEvent(OVERLAY_SUPERSIM_ACCEPT, OVERLAY_SUPERSIM_SCREEN), 1);
  // Quarter 2 counts as two full quarters played, plus what has gone of the current one: 24 + (12
  // - 7.5) = 28.5 minutes, handed on as 1710 seconds.
  EXPECT_FLOAT_EQ(world_.elapsed, (2.0f * 12.0f + 12.0f - 7.5f) * 60.0f);
  EXPECT_EQ(world_.log.back(), "pop");
  EXPECT_EQ(world_.key, 3) << "the scorebug's key given back";
  EXPECT_EQ(Overlay_GetSuperSimState().screen_state, 0);
}

TEST_F(SUPER_SIM, ASimulationThatCannotStartEndsOnItsFirstStep) {
  world_.steps_left = 0;
  world_.quarter = 1;
  world_.minutes_left = 0.0f;
  Enter();
  // 70 frames make 1.17 s, past the first step at 1 s and short of a second one at 1.6 s.
  for (int32_t f = 0; f < 70; ++f) Overlay_UpdateSuperSim(1.0f / 60.0f);
  EXPECT_EQ(world_.steps, 1);
  EXPECT_EQ(Overlay_GetSuperSimState().step_state, 4);
  EXPECT_EQ(Overlay_GetSuperSimState().stop, 1) << "the first quarter with no time left";
  EXPECT_EQ(Overlay_GetSuperSimStatusText(), 0x8253a7a3u);
}

TEST(SuperSimTexts, TheClockTheQuarterAndTheStatusPhasesTakeTheirForms) {
  // Under a minute the two values are seconds and tenths: 0.755 min is 45.3 s, so 45 and 3. From
  // exactly 1.0 on they are minutes and whole seconds, cut and not rounded: 11.99 min leaves 59.4
  // s, so 11 and 59.
  struct CLOCK {
    float minutes;
    uint32_t text;
    int32_t a, b;
  } clocks[] = {{0.5f, 0x1aa7f33au, 30, 0}, {0.755f, 0x1aa7f33au, 45, 3}, {0.0f, 0x1aa7f33au, 0, 0},
                {1.0f, 0xb21dddb4u, 1, 0},  {5.25f, 0xb21dddb4u, 5, 15}, {11.99f, 0xb21dddb4u, 11, 59}};
  for (const CLOCK& c : clocks) {
    const OVERLAY_SUPERSIM_TEXT t = Overlay_FormatSuperSimClock(c.minutes);
    EXPECT_EQ(t.text, c.text) << c.minutes;
    EXPECT_EQ(t.values[0], c.a) << c.minutes;
    EXPECT_EQ(t.values[1], c.b) << c.minutes;
  }
  const OVERLAY_SUPERSIM_TEXT overtime = Overlay_FormatSuperSimQuarter(6, 0);
  EXPECT_EQ(overtime.text, 0x24e1030cu);
  // Quarter 6 puts the number 3 into the overtime text, while quarter 4 has a text of its own.
  EXPECT_EQ(overtime.values[0], 3);
  EXPECT_EQ(Overlay_FormatSuperSimQuarter(0, 0).text, 0x6aed7bcau);
  EXPECT_EQ(Overlay_FormatSuperSimQuarter(4, 0).text, 0x4502e3bfu);
  EXPECT_EQ(Overlay_FormatSuperSimQuarter(2, 1).text, 0xdb4b3e69u);

  // Markers: the court's corners clamp, the far end is widened by the
  // depth factor.
  float h = 0.0f, v = 0.0f;
  Overlay_PlaceSuperSimMarker(-762.0f, -1432.56f, OVERLAY_SUPERSIM_MARKER_SCALE, &h, &v);
  EXPECT_FLOAT_EQ(v, -19.0f);
  // The width is scaled about -2.5, the middle between the edges -215 and 210. The edge is
  // therefore moved to the middle, scaled, and moved back.
  EXPECT_NEAR(h, OVERLAY_SUPERSIM_MARKER_SCALE * (-215.0f + 2.5f) - 2.5f, 1e-3f);
  // The depth of 5000 lies far past the court and is clamped to 93. There the scale has no effect,
  // so the right edge stays at 210.
  Overlay_PlaceSuperSimMarker(762.0f, 5000.0f, OVERLAY_SUPERSIM_MARKER_SCALE, &h, &v);
  EXPECT_FLOAT_EQ(v, 93.0f);
  EXPECT_FLOAT_EQ(h, 210.0f) << "the near side keeps its width";
}

TEST_F(SUPER_SIM, TheStatusCyclesEveryTwoSecondsMarkersFollowTheShotsAndTheDatabaseNamesTheSide) {
  Enter();
  const uint32_t first = Overlay_GetSuperSimStatusText();
  EXPECT_EQ(first, 0x46ede36au) << "phase 0";
  std::vector<uint32_t> seen;
  for (int32_t k = 0; k < 4; ++k) {
    // 125 frames are 2.08 s, a little over one phase, so each round ends in the next phase.
    for (int32_t f = 0; f < 125; ++f) Overlay_UpdateSuperSim(1.0f / 60.0f);
    // The first round makes two steps, at 1.0 and 1.6 s, which leaves one of the three. Without
    // this refill the step at 2.2 s would end the simulation and the status would stop cycling.
    world_.steps_left = 100;
    seen.push_back(Overlay_GetSuperSimStatusText());
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x10951a55u, 0x46ede36au, 0x10951a55u, 0x46ede36au})) << "0 -> 2 -> 0";

  world_.events = {{0, 1, 0, 0, 0.0f, 0.0f}, {1, 1, 0, 1, 100.0f, 200.0f}, {1, 1, 0, 3, 0.0f, 0.0f},
                   {1, 1, 4, 0, 0.0f, 0.0f}, {0, 2, 0, 0, 0.0f, 0.0f},     {0, 1, 0, 4, 0.0f, 0.0f}};
  // Clears the entries that Enter left, so the log holds nothing but markers.
  world_.log.clear();
  EXPECT_EQ(Overlay_OnSuperSimElement(OVERLAY_SUPERSIM_COURT_ELEMENT, OVERLAY_SUPERSIM_SCREEN, 0.0f), 1);
  // Six events give three markers, so the court element passes over events that are not to be
  // shown.
  EXPECT_EQ(world_.log, (std::vector<std::string>{"made", "missed", "missed"}));
  EXPECT_EQ(Overlay_OnSuperSimElement(OVERLAY_SUPERSIM_COURT_ELEMENT, 0x1u, 0.0f), 0);

  SUPERSIM_UIDB& db = Overlay_GetSuperSimDatabase();
  // Starts at -1, which is neither answer, so a lookup that wrote nothing would be noticed.
  UI_VALUE value = UI_VALUE::Int(-1);
  EXPECT_EQ(db.Lookup(OVERLAY_SUPERSIM_HOME_KEY, &value), 1);
  EXPECT_EQ(value.payload, 1u) << "the last event is the home team's";
  // Team 1 is the away side, so the home key turns to 0 and the away key to 1: the values are yes
  // or no flags, not team numbers.
  world_.events.back().team = 1;
  EXPECT_EQ(db.Lookup(OVERLAY_SUPERSIM_HOME_KEY, &value), 1);
  EXPECT_EQ(value.payload, 0u);
  EXPECT_EQ(db.Lookup(OVERLAY_SUPERSIM_AWAY_KEY, &value), 1);
  EXPECT_EQ(value.payload, 1u);
  world_.events.clear();
  // The 7 has to survive the lookup, which shows that the value is left alone when there are no
  // events.
  value = UI_VALUE::Int(7);
  EXPECT_EQ(db.Lookup(OVERLAY_SUPERSIM_HOME_KEY, &value), 1) << "no events: success, nothing answered";
  EXPECT_EQ(value.payload, 7u);
  EXPECT_EQ(db.KeyAt(0), OVERLAY_SUPERSIM_AWAY_KEY);
  EXPECT_EQ(db.KeyAt(1), OVERLAY_SUPERSIM_HOME_KEY);
  // A key of 0 marks the end of the list.
  EXPECT_EQ(db.KeyAt(2), 0u);
}

}  // namespace super_sim_test

namespace super_sim_test {

// The screen's root and a child element, in the window as loaded trees are.
struct SCREEN {
  KZUIELEMENT* root;
  KZUIELEMENT* child;
  SCREEN() {
    // Both elements come from one block, so the destructor frees them together through root, which
    // is the start of the block.
    auto* e = static_cast<KZUIELEMENT*>(UiTest_EnsureUiHeap()->Alloc(2 * sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
    std::memset(e, 0, 2 * sizeof(KZUIELEMENT));
    root = &e[0];
    child = &e[1];
    root->name = OVERLAY_SUPERSIM_SCREEN;
    child->name = 0x1234u;
    // The parent link is stored as a window offset, not a pointer, which is why the elements are
    // taken from the UI heap and not from the stack.
    child->parent = Window_ToOffset(root);
  }
  ~SCREEN() { UiTest_EnsureUiHeap()->Free(root, 0x7E57, __LINE__); }
};

TEST_F(SUPER_SIM, WhileStartedTheScreensHandlersRunItAndTheEndTakesThemAllAway) {
  // The fixture's SetUp has already started the screen, so its handlers must be registered before
  // any page is attached.
  ELEMENT_HANDLER* handler = UI_FindElementHandler(OVERLAY_SUPERSIM_SCREEN);
  ASSERT_EQ(handler, &Overlay_GetSuperSimElementHandler());
  EXPECT_TRUE(Overlay_GetSuperSimElementCallbacks().IsLinked());
  EXPECT_TRUE(Overlay_GetSuperSimGameEvents().IsLinked());
  EXPECT_TRUE(Overlay_GetSuperSimMaterials().IsLinked());
  EXPECT_TRUE(Overlay_GetSuperSimParameters().IsLinked());
  UI_VALUE listed{};
  ASSERT_EQ(VelkoMenu_GetGlobalDatabase()->Lookup(OVERLAY_SUPERSIM_DATABASE, &listed), 1);
  EXPECT_EQ(UI_VALUE::ToDatabase(&listed, nullptr), &Overlay_GetSuperSimDatabase());

  // The page attaches the screen: its root marked, the screen running, the
  // match drawn behind it.
  SCREEN screen;
  world_.pressed = 0x20u;
  Overlay_UpdateSuperSim(1.0f / 60.0f);
  world_.pressed = 0;
  Overlay_UpdateSuperSim(1.0f / 60.0f);
  // Does through the handler what Enter does by a direct call, so the element root takes part as
  // well.
  handler->Attach(screen.root);
  EXPECT_EQ(screen.root->flags & 0x7, 0x7);
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 1);
  EXPECT_EQ(handler->DrawBehind(), 0);
  EXPECT_EQ(world_.log.back(), "match behind");

  // The live scene: drawn with depth of field off (and back on after), the
  // camera's depths halved.
  Arena_SetDofEnabled(1);
  world_.scene_active = 1;
  // The callback gets the child, and the screen it belongs to is found through its parent.
  EXPECT_EQ(Overlay_GetSuperSimElementCallbacks().HandleCallback(OVERLAY_SUPERSIM_SCENE_ELEMENT, screen.child), 1);
  EXPECT_EQ(world_.dof_during_scene, 0);
  EXPECT_EQ(Arena_IsDofEnabled(), 1);
  EXPECT_EQ(world_.scene_passes, 1);
  GFX_VIEW whole, halved;
  Overlay_GetSuperSimView(&whole, 0);
  Overlay_GetSuperSimView(&halved, 1);
  EXPECT_FLOAT_EQ(halved.clip_box.first[2], whole.clip_box.first[2] * 0.5f);
  EXPECT_FLOAT_EQ(halved.clip_box.second[2], whole.clip_box.second[2] * 0.5f);
  KZVECTOR4 eye, forward, up;
  halved.GetOrientation(&eye, &forward, &up, nullptr);
  EXPECT_FLOAT_EQ(eye.y, 2550.0f);
  EXPECT_FLOAT_EQ(forward.y, -1.0f) << "straight down on the court";
  // The view looks straight down the y axis, so y cannot serve as its up direction and x takes its
  // place.
  EXPECT_FLOAT_EQ(up.x, 1.0f);
  // This setting is global, so it is put back for the tests that follow.
  Arena_SetDofEnabled(0);
  // Elements of other screens are not the screen's.
  SCREEN other;
  // The two children have the same name; what sets this screen apart is the name of its root.
  other.root->name = 0x4321u;
  EXPECT_EQ(Overlay_GetSuperSimElementCallbacks().HandleCallback(OVERLAY_SUPERSIM_COURT_ELEMENT, other.child), 0);
  // The last argument carries the address of the element the event came from.
  EXPECT_EQ(Overlay_GetSuperSimGameEvents().HandleEvent(OVERLAY_SUPERSIM_ACCEPT, 0, 0,
                                                        reinterpret_cast<uintptr_t>(other.root)),
            0);
  // The accept on the screen's button runs the simulation out.
  EXPECT_EQ(Overlay_GetSuperSimGameEvents().HandleEvent(OVERLAY_SUPERSIM_ACCEPT, 0, 0,
                                                        reinterpret_cast<uintptr_t>(screen.child)),
            1);
  EXPECT_EQ(Overlay_GetSuperSimState().step_state, 4);

  // The live scene's material: without a rendered texture it draws nothing.
  GFX_SCENE_NODE node{};
  node.name_hash = OVERLAY_SUPERSIM_MATERIAL;
  // All passes are on at first, so the 0 afterwards must come from the handler. It answers 1
  // because the material is its own, even though nothing is drawn.
  node.pass_mask = 0xFFFFFFFFu;
  EXPECT_EQ(Overlay_GetSuperSimMaterials().HandleMaterial(&node, 0, screen.root, nullptr), 1);
  EXPECT_EQ(node.pass_mask, 0u);
  node.name_hash = 0x5555u;
  EXPECT_EQ(Overlay_GetSuperSimMaterials().HandleMaterial(&node, 0, screen.root, nullptr), 0);

  handler->Detach(screen.root);
  EXPECT_EQ(Overlay_IsSuperSimRunning(), 0);
  // The fixture's TearDown ends the screen once more, so ending it twice has to be harmless.
  Overlay_EndSuperSim();
  EXPECT_EQ(UI_FindElementHandler(OVERLAY_SUPERSIM_SCREEN), nullptr);
  EXPECT_FALSE(Overlay_GetSuperSimElementCallbacks().IsLinked());
  EXPECT_FALSE(Overlay_GetSuperSimGameEvents().IsLinked());
  EXPECT_FALSE(Overlay_GetSuperSimMaterials().IsLinked());
  EXPECT_FALSE(Overlay_GetSuperSimParameters().IsLinked());
  EXPECT_EQ(VelkoMenu_GetGlobalDatabase()->Lookup(OVERLAY_SUPERSIM_DATABASE, &listed), 0);
}

// The screen's "CLOCK" token through its expander: seconds and tenths
// under a minute, minutes and seconds from one on.
TEST_F(SUPER_SIM, TheClockTokenWritesTheSimulatedTimeLeftInItsTwoForms) {
  // Binds simple patterns to the two clock texts, so the result can be read as plain characters.
  bound_texts::BOUND_TEXTS texts({{0x1aa7f33au, u"{0}.{1}"}, {0xb21dddb4u, u"{0}:{1}"}});
  struct CASE {
    float minutes;
    std::u16string reads;
  } cases[] = {{7.5f, u"7:30"}, {0.25f, u"15.0"}, {0.505f, u"30.3"}};
  for (const CASE& c : cases) {
    // The token asks the simulation for its time directly; the screen does not have to be entered
    // for that.
    world_.minutes_left = c.minutes;
    char16_t out[32];
    KZSTRINGBUFFER pipe(out, 32);
    // The cursor stands on the token's name with the closing brace still ahead, and goes in by
    // address so that the expander can move it.
    const char16_t* cursor = u"CLOCK}";
    Overlay_GetSuperSimParameters().Expand(nullptr, &pipe, &cursor);
    // The string is built from the buffer and its length, so it does not depend on an end mark.
    EXPECT_EQ(std::u16string(pipe.WideBuffer(), pipe.Length()), c.reads) << c.minutes;
  }
}

}  // namespace super_sim_test
