// The historic-roster contests' overlays over a game type, ladder, camera
// and elements of the test's own: which contests start an introduction,
// its players ordered as the camera sees them, its tokens; the winner
// card's hold; the ladder recap's states and times, its rung scores (an
// index outside the fourteen is ignored) and its tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/records/player_data.h"
#include "presentation/hud/league_materials.h"
#include "presentation/overlay/panels/legends_overlays.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"

namespace legends_overlays_test {

// Runs the overlays against a table of service callbacks that read one global record and append
// requests to its text log, so a test sets plain fields, calls overlay functions and counts log
// lines. The callbacks capture nothing, which is why the state they share is global. The fixture
// resets the record and installs the table before a test, then ends what still runs and detaches
// the table. The last two tests add portrait and rung callbacks, then send material and event
// requests through the UI system to the overlays' listeners, using a one-node scene and a value
// database.
struct WORLD {
  int32_t contest = LEGENDS_CONTEST_LADDER, per_side = 2, exists = 1, rung_count = 0;
  int32_t current_rung = 2, total_rungs = 6, team_size = 2, scores[2] = {11, 7};
  float x[3] = {100.0f, -100.0f, 0.0f};  // the players' x, all at z 500; the camera at the origin facing +z
  PLAYERDATA players[3] = {};
  int32_t loaded = 0, values = 0, exists_element = 1, idle = 0;
  std::vector<std::string> log;
};
WORLD w;

// Turns a hash into decimal text. The callbacks and the expected lines both use it, so log entries
// can be compared as plain strings.
std::string H(uint32_t v) { return std::to_string(v); }

// The callbacks read the record when they are called, not when the table is built, so a test can
// change a field halfway through and the next service call sees it.
LEGENDS_SERVICES Services() {
  LEGENDS_SERVICES s;
  s.GameType_GetLegendsContest = [] { return w.contest; };
  s.GameType_GetPlayersPerSide = [] { return w.per_side; };
  s.GameType_GetRungCount = [] { return w.rung_count; };
  s.GameType_Exists = [] { return w.exists; };
  s.Game_GetSideScore = [](int32_t side) { return w.scores[side]; };
  // Ids are one-based: 1 to 3 give players[0] to players[2], and 0 or a larger id gives null.
  s.Overlay_GetSubjectPlayer = [](int32_t id) -> const PLAYERDATA* {
    return id >= 1 && id <= 3 ? &w.players[id - 1] : nullptr;
  };
  s.Ladder_GetCurrentRung = [] { return w.current_rung; };
  s.Ladder_GetTotalRungs = [] { return w.total_rungs; };
  s.Ladder_GetTeamSize = [] { return w.team_size; };
  s.Camera_GetHeading = [] { return 0; };
  s.Camera_GetPosition = [](float* x, float* z) {
    *x = *z = 0.0f;
    return 1;
  };
  // The index comes from pointer subtraction, so p has to point into w.players. With z at 500, an
  // x of 100 lies about 11 degrees off the camera's axis.
  s.Player_GetModelPosition = [](const PLAYERDATA* p, float* x, float* z) {
    *x = w.x[p - w.players];
    *z = 500.0f;
    return 1;
  };
  s.Cache_Load = [](const char* file, uint32_t) { w.log.push_back(std::string("load ") + file); };
  s.Cache_Release = [](uint32_t key) { w.log.push_back("release " + H(key)); };
  s.Cache_IsLoaded = [](uint32_t) { return w.loaded; };
  s.Element_Show = [](uint32_t name) {
    w.log.push_back("show " + H(name));
    return 1;
  };
  s.Element_Exists = [](uint32_t) { return w.exists_element; };
  s.Element_IsSceneIdle = [](uint32_t) { return w.idle; };
  s.Element_HasValues = [](uint32_t) { return w.values; };
  s.Element_SendEvent = [](uint32_t name, uint32_t event) { w.log.push_back("event " + H(name) + " " + H(event)); };
  // Logs the time in whole tenths of a second, so a hold of 6.0 reads "hold 60" and no float text
  // has to be matched.
  s.Element_QueueHoldAndHide = [](uint32_t, float seconds, uint32_t) {
    w.log.push_back("hold " + std::to_string(static_cast<int>(seconds * 10)));
  };
  s.Element_Remove = [](uint32_t name) { w.log.push_back("remove " + H(name)); };
  s.Overlay_SetScorebugHold = [](uint32_t hold) { w.log.push_back("scorebug hold " + H(hold)); };
  return s;
}

struct Legends : ::testing::Test {
  void SetUp() override {
    // The reset also empties the log and drops the flags, so a test starts with no package loaded,
    // no scene values and a scene that is not idle.
    w = WORLD{};
    const LEGENDS_SERVICES s = Services();
    Overlay_SetLegendsServices(&s);
  }
  void TearDown() override {
    // The overlays end before the table is detached, so a service call made on their way out still
    // finds the callbacks.
    Overlay_EndLegendsIntro();
    Overlay_EndLegendsWinner();
    Overlay_DetachLadderHandlers();
    Overlay_ClearLadderRungScores();
    Overlay_SetLegendsServices(nullptr);
  }
  // Compares whole lines: "show 12" is not counted for "show 123".
  static int32_t Count(const std::string& line) {
    int32_t n = 0;
    for (const std::string& l : w.log) n += l == line;
    return n;
  }
};

// The contest picks the kind. A ladder also depends on its players per side: two give kind 1,
// three give kind 2 and four start nothing, while twenty-one and horse start with a per-side count
// of 0.
TEST_F(Legends, AnIntroStartsForItsContestsOnlyAndOrdersItsPlayersLeftToRight) {
  struct CASE {
    int32_t contest, per_side, kind;
  } cases[] = {
      {LEGENDS_CONTEST_LADDER, 2, 1}, {LEGENDS_CONTEST_LADDER, 3, 2}, {LEGENDS_CONTEST_LADDER, 4, 0},
      {LEGENDS_CONTEST_TWENTY_ONE, 0, 3}, {LEGENDS_CONTEST_HORSE, 0, 4}, {LEGENDS_CONTEST_NONE, 2, 0},
  };
  for (const CASE& c : cases) {
    w.contest = c.contest;
    w.per_side = c.per_side;
    const bool started = Overlay_StartLegendsIntro(1, 2, 3) != nullptr;
    EXPECT_EQ(started, c.kind != 0) << c.contest << " " << c.per_side;
    EXPECT_EQ(Overlay_GetLegendsIntro().kind, c.kind);
    // Needed between cases: a start is refused while an intro is active, so a leftover one would
    // make the next case fail.
    Overlay_EndLegendsIntro();
  }
  // Without a first player nothing starts; a zero id ends the list.
  w.contest = LEGENDS_CONTEST_HORSE;
  EXPECT_EQ(Overlay_StartLegendsIntro(0, 1, 2), nullptr);
  ASSERT_NE(Overlay_StartLegendsIntro(1, 2, 0), nullptr);
  EXPECT_EQ(Overlay_GetLegendsIntro().count, 2);
  Overlay_EndLegendsIntro();

  // Three players: x 100, -100, 0 in front of the camera read right, left,
  // middle; ordered by the signed angle, smallest first.
  w.log.clear();
  ASSERT_NE(Overlay_StartLegendsIntro(1, 2, 3), nullptr);
  EXPECT_EQ(Overlay_StartLegendsIntro(3, 2, 1), nullptr) << "a second intro is ignored";
  // The test reports the load itself, with 1 for success. The order of the players and the single
  // show of the scene are checked after this call.
  Overlay_OnLegendsIntroLoaded(1);
  // Bound by reference so that the later checks of i.active follow the live state from 1 to 0.
  const LEGENDS_INTRO_STATE& i = Overlay_GetLegendsIntro();
  // Ids 1, 2 and 3 sit at about 11, -11 and 0 degrees, so smallest first gives id 2, id 3, id 1,
  // which are players[1], players[2] and players[0].
  const PLAYERDATA* expected[3] = {&w.players[1], &w.players[2], &w.players[0]};
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(i.players[k], expected[k]) << k;
  // The scene table is indexed by the intro's kind, 4 for the horse contest.
  EXPECT_EQ(Count("show " + H(LEGENDS_INTRO_SCENES[4])), 1);
  // The close sends out; the intro ends once the scene is idle.
  Overlay_CloseLegendsIntro();
  EXPECT_EQ(Count("event " + H(LEGENDS_INTRO_SCENES[4]) + " " + H(LEGENDS_EVENT_OUT)), 1);
  // The scene is not idle yet, so the close has only sent its event and the intro must stay
  // active.
  Overlay_UpdateLegendsIntro(0.1f);
  EXPECT_EQ(i.active, 1);
  w.idle = 1;
  Overlay_UpdateLegendsIntro(0.1f);
  EXPECT_EQ(i.active, 0);
  // The log was cleared just before this intro started, so releases from the earlier starts do not
  // add to the count.
  EXPECT_EQ(Count("release " + H(LEGENDS_INTRO_KEY)), 1);
  // A failed load clears the intro.
  ASSERT_NE(Overlay_StartLegendsIntro(1, 0, 0), nullptr);
  Overlay_OnLegendsIntroLoaded(0);
  EXPECT_EQ(i.active, 0);
}

TEST_F(Legends, TheWinnerCardRunsOutAfterItsSixSecondHold) {
  Overlay_StartLegendsWinner(0);
  EXPECT_EQ(Overlay_GetLegendsWinner().state, 0) << "no winner, no card";
  w.contest = LEGENDS_CONTEST_TWENTY_ONE;
  Overlay_StartLegendsWinner(2);
  // The card index goes with the contest: 0 for twenty-one here, 1 for horse at the end of the
  // test.
  EXPECT_EQ(Overlay_GetLegendsWinnerCard(), 0);
  EXPECT_EQ(Overlay_IsLegendsWinnerUp(), 1);
  Overlay_UpdateLegendsWinner(0.1f);
  EXPECT_EQ(Overlay_GetLegendsWinner().state, 1) << "waits for the scene's values";
  w.values = 1;
  Overlay_UpdateLegendsWinner(0.1f);
  EXPECT_EQ(Overlay_GetLegendsWinner().state, 2);
  EXPECT_EQ(Count("hold 60"), 1);
  EXPECT_EQ(Count("event " + H(LEGENDS_WINNER_ELEMENT) + " " + H(LEGENDS_WINNER_EVENTS[0])), 1);
  // Nothing has ended the card at this point. Taking the element away is enough for it to count as
  // no longer up.
  w.exists_element = 0;
  EXPECT_EQ(Overlay_IsLegendsWinnerUp(), 0);
  w.contest = LEGENDS_CONTEST_HORSE;
  Overlay_StartLegendsWinner(1);
  EXPECT_EQ(Overlay_GetLegendsWinnerCard(), 1);
}

// The time steps fall just short of a limit and then just past it. State 1 waits for the package,
// 2 holds before the scroll, 3 is the scroll, 4 waits for a close and 5 is the exit, after which
// the recap is inactive.
TEST_F(Legends, TheLadderRecapStepsThroughItsStatesAndKeepsFourteenRungScores) {
  constexpr uint32_t kElement = 0x1234u;
  // Not a ladder battle: nothing starts.
  w.contest = LEGENDS_CONTEST_HORSE;
  Overlay_StartLadderRecap(0, kElement);
  EXPECT_EQ(Overlay_GetLadderRecap().active, 0);
  w.contest = LEGENDS_CONTEST_LADDER;
  Overlay_StartLadderRecap(0, kElement);
  const LEGENDS_LADDER_STATE& l = Overlay_GetLadderRecap();
  ASSERT_EQ(l.active, 1);
  // The current rung is zero-based, so rung 2 counts as 3 rungs. The scroll then starts from 3 - 6
  // + 13 = 10.
  EXPECT_EQ(l.rungs, 3);
  EXPECT_EQ(l.scroll, 3 - 6 + 13);
  EXPECT_EQ(l.scores[2][0], 11) << "the game's score kept on its rung";
  EXPECT_EQ(l.scores[2][1], 7);
  EXPECT_EQ(Count("scorebug hold 1"), 1);
  Overlay_StartLadderRecap(1, 0x999u);
  EXPECT_EQ(l.element, kElement) << "a second start is ignored";
  // 1: waits for the package.
  Overlay_UpdateLadderRecap(1.0f);
  EXPECT_EQ(l.state, 1);
  w.loaded = 1;
  Overlay_UpdateLadderRecap(0.016f);
  EXPECT_EQ(l.state, 2);
  // 2: the scroll after 3.0 s with rungs still to come; 3: 0.62 s.
  Overlay_UpdateLadderRecap(2.9f);
  EXPECT_EQ(l.state, 2);
  Overlay_UpdateLadderRecap(0.2f);
  EXPECT_EQ(l.state, 3);
  EXPECT_EQ(Count("event " + H(kElement) + " " + H(LEGENDS_EVENT_RUNG_SCROLL)), 1);
  Overlay_UpdateLadderRecap(0.7f);
  EXPECT_EQ(l.state, 4);
  Overlay_UpdateLadderRecap(10.0f);
  EXPECT_EQ(l.state, 4) << "waits for its close";
  Overlay_CloseLadderRecap();
  EXPECT_EQ(l.state, 5);
  // The two steps bracket the exit between 1.9 s and 2.1 s. The recap stays active until then, and
  // the release and the dropped scorebug hold are checked once it has ended.
  Overlay_UpdateLadderRecap(1.9f);
  EXPECT_EQ(l.active, 1);
  Overlay_UpdateLadderRecap(0.2f);
  EXPECT_EQ(l.active, 0);
  EXPECT_EQ(Count("scorebug hold 0"), 1);
  EXPECT_EQ(Count("release " + H(LEGENDS_RECAP_KEY)), 1);

  // One rung: 3.5 s before its scroll step (and none to come on a
  // one-rung ladder).
  w.current_rung = 0;
  w.total_rungs = 1;
  Overlay_StartLadderRecap(1, kElement);
  // The loaded flag is still 1 from the first recap, so one short update is enough to reach state
  // 2.
  Overlay_UpdateLadderRecap(0.016f);
  ASSERT_EQ(l.state, 2);
  // 3.2 s would already have scrolled the longer ladder. Staying in state 2 proves the longer
  // wait, and the next step brings the total to 3.6 s, past 3.5 s.
  Overlay_UpdateLadderRecap(3.2f);
  EXPECT_EQ(l.state, 2);
  Overlay_UpdateLadderRecap(0.4f);
  EXPECT_EQ(l.state, 3);
  Overlay_DetachLadderHandlers();
  EXPECT_EQ(l.active, 0) << "detaching ends an active recap";

  // The rung table: fourteen rows; any other index is ignored.
  struct CASE {
    int32_t rung;
    bool kept;
  } cases[] = {{0, true}, {13, true}, {14, false}, {-1, false}, {1000, false}};
  for (const CASE& c : cases) {
    // Clearing before each case keeps a pair written by an earlier case from being counted again.
    Overlay_ClearLadderRungScores();
    Overlay_SetLadderRungScore(c.rung, 5, 9);
    int32_t written = 0;
    // Scans the whole table instead of the requested row, so an index that wrongly wrapped or
    // clamped into another row would be noticed too.
    for (const auto& pair : l.scores) written += pair[0] == 5 && pair[1] == 9;
    EXPECT_EQ(written, c.kept ? 1 : 0) << c.rung;
  }
}

int g_portrait;  // its address stands for the winner's portrait
// While 0, the portrait lookup answers null. It lies outside the record that the fixture resets,
// so the tests that raise it set it back to 0 at their end.
int32_t g_portrait_arrived = 0;
// The player most recently looked up, recorded even when the answer is null. Setting it to null
// before a request rules out a match left by the previous one.
const PLAYERDATA* g_portrait_of = nullptr;

// One bound material node and a value database for the requesting elements.
scene_writer::SCENE OneNode() {
  scene_writer::SCENE scene;
  scene.definitions.push_back(scene_writer::DEFINITION{});
  scene.definitions[0].name_hash = 0x700u;
  scene.definitions[0].data_size = 16;
  scene_writer::NODE n;
  n.name_hash = 0x701u;
  n.definition = 0;
  // Zero bytes, as many as the definition's data_size declares. The node's definition number 0 is
  // the index of the one definition pushed above.
  n.data.assign(16, 0);
  scene.nodes.push_back(n);
  return scene;
}
struct MATERIAL_RIG {
  scene_fixture::BOUND_SCENE bound{OneNode()};
  // Has to be declared before the database: members are initialized in declaration order, and the
  // next initializer allocates from this heap.
  KZHEAPINTERFACE* heap = UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE* values =
      new (heap->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__)) KZUIDYNAMICDATABASE();
  // The database was built with placement new in heap memory, so its destructor is called by hand
  // and the block then goes back to the same heap.
  ~MATERIAL_RIG() {
    values->~KZUIDYNAMICDATABASE();
    heap->Free(values, 0x7E57, __LINE__);
  }
  // Makes a requesting element with only a name and a database. Elements from one rig share its
  // database, so a value stored through one is seen through the next.
  KZUIELEMENT Element(uint32_t name) const {
    KZUIELEMENT e{};
    e.name = name;
    e.database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
    return e;
  }
};
LEGENDS_SERVICES PortraitServices() {
  LEGENDS_SERVICES s = Services();
  s.Overlay_FindPortrait = [](const PLAYERDATA* p) {
    g_portrait_of = p;
    return g_portrait_arrived ? reinterpret_cast<GFX_TEXTURE*>(&g_portrait) : nullptr;
  };
  return s;
}

TEST_F(Legends, TheWinnerCardsPortraitShowsOnceItHasArrivedWhileTheCardIsUp) {
  const LEGENDS_SERVICES s = PortraitServices();
  Overlay_SetLegendsServices(&s);
  MATERIAL_RIG rig;
  ASSERT_EQ(rig.bound.bound, 1);
  GFX_SCENE_NODE* node = rig.bound.Node(0);
  KZUIDYNAMICDATABASE* values = rig.values;
  KZUIELEMENT portrait = rig.Element(LEGENDS_WINNER_PORTRAIT);
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  ASSERT_NE(ui, nullptr);

  EXPECT_FALSE(Overlay_GetLegendsWinnerHandler()->IsLinked()) << "no card up";
  Overlay_StartLegendsWinner(2);
  ASSERT_TRUE(Overlay_GetLegendsWinnerHandler()->IsLinked());
  int32_t missing = 0;
  // The listener claims the request even without a portrait: it hides the node and leaves a mark
  // in the element's values. The same request is sent again after the arrival and must undo both.
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(ui, node, 0, nullptr, &portrait), 1);
  EXPECT_EQ(node->pass_mask, 0u) << "hidden until the portrait arrives";
  EXPECT_TRUE(KZUIDATABASE::GetInt(values, LEAGUE_MATERIAL_MISSING, &missing));
  EXPECT_EQ(missing, 1);
  g_portrait_arrived = 1;
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(ui, node, 0, nullptr, &portrait), 1);
  EXPECT_EQ(node->pass_mask, 0xFFFFFFFFu);
  EXPECT_FALSE(KZUIDATABASE::GetInt(values, LEAGUE_MATERIAL_MISSING, &missing)) << "the missing mark removed";
  // Another element's material is not the card's.
  portrait.name = 0x1234u;
  // Calls the listener directly, so the 0 is its own answer and does not depend on other handlers
  // in the dispatch.
  EXPECT_EQ(Overlay_GetLegendsWinnerHandler()->HandleMaterial(node, 0, nullptr, &portrait), 0);
  Overlay_EndLegendsWinner();
  EXPECT_FALSE(Overlay_GetLegendsWinnerHandler()->IsLinked());
  g_portrait_arrived = 0;
}

// Only the addresses matter: they tell an opponent from the rung table apart from a player of the
// current sides.
PLAYERDATA g_rung_players[2], g_side_players[2][3];

TEST_F(Legends, TheRecapsListenersShowEachRungsOpponentAndNameTheRowsWhileAttached) {
  LEGENDS_SERVICES s = PortraitServices();
  // Answers for the zero-based rung 2 alone, which is the value 3 stored below. A lookup that is
  // off by one gets null and shows the wrong player.
  s.Ladder_GetRungPlayer = [](int32_t rung, int32_t column) -> const PLAYERDATA* {
    return rung == 2 && column < 2 ? &g_rung_players[column] : nullptr;
  };
  s.Game_GetSidePlayer = [](int32_t side, int32_t n) -> const PLAYERDATA* { return &g_side_players[side][n]; };
  Overlay_SetLegendsServices(&s);
  MATERIAL_RIG rig;
  ASSERT_EQ(rig.bound.bound, 1);
  GFX_SCENE_NODE* node = rig.bound.Node(0);
  UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
  LEGENDS_LADDER_HANDLER* h = Overlay_GetLadderHandler();
  // The listener inherits IsLinked from two handler bases, so the call has to name the base, and
  // both links are checked.
  EXPECT_FALSE(h->KZUIMATERIALCALLBACKHANDLER::IsLinked());
  Overlay_AttachLadderHandlers();
  ASSERT_TRUE(h->KZUIMATERIALCALLBACKHANDLER::IsLinked());
  ASSERT_TRUE(h->KZUIGAMEEVENTHANDLER::IsLinked());

  // Two per side: columns 1 and 2 are the side's players 0 and 1; rung 3's
  // opponents come from the rung table, the user's side stays current.
  const UI_VALUE rung3 = UI_VALUE::Int(3);
  rig.values->SetValue(LEGENDS_RUNG_VALUE, &rung3);
  g_portrait_arrived = 1;
  struct CASE {
    uint32_t element;
    const PLAYERDATA* shows;
  } cases[] = {
      {LEGENDS_PORTRAITS[1][1], &g_rung_players[0]},
      {LEGENDS_PORTRAITS[1][2], &g_rung_players[1]},
      {LEGENDS_PORTRAITS[0][2], &g_side_players[0][1]},
  };
  for (const CASE& c : cases) {
    KZUIELEMENT e = rig.Element(c.element);
    g_portrait_of = nullptr;
    EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(ui, node, 0, nullptr, &e), 1);
    EXPECT_EQ(g_portrait_of, c.shows);
    EXPECT_EQ(node->pass_mask, 0xFFFFFFFFu);
  }
  KZUIELEMENT three_only = rig.Element(LEGENDS_PORTRAITS[1][0]);
  // Claimed with 1 although nothing is shown, unlike a foreign element's request, which the winner
  // card's listener answers with 0.
  EXPECT_EQ(h->HandleMaterial(node, 0, nullptr, &three_only), 1);
  EXPECT_EQ(node->pass_mask, 0u) << "column 0 is hidden in a two-per-side ladder";

  // The row command names the column's and the rung's sub-elements.
  const UI_VALUE sub = UI_VALUE::Hash(LEGENDS_ROW_SUB_EVENT);
  KZUIELEMENT column = rig.Element(LEGENDS_COLUMN_ELEMENTS[2]);
  auto Name = [&]() {
    uint32_t v = 0;
    KZUIDATABASE::GetHash(rig.values, LEGENDS_ROW_NAME_VALUE, &v);
    return v;
  };
  // The command's value and the requesting element travel as addresses cast to integers, so both
  // locals must stay alive during the dispatch.
  EXPECT_EQ(UI_SYSTEM::DispatchGameEvent(ui, LEGENDS_ROW_COMMAND, reinterpret_cast<uintptr_t>(&sub), 0,
                                         reinterpret_cast<uintptr_t>(&column)),
            1);
  // Rung value 3 becomes index 2, and column element 2 gives the second index. The rung's own name
  // element takes index 3, after columns 0 to 2.
  EXPECT_EQ(Name(), Overlay_GetLadderRowName(2, 2));
  KZUIELEMENT rung_name = rig.Element(LEGENDS_RUNG_NAME_ELEMENT);
  EXPECT_EQ(h->HandleEvent(LEGENDS_ROW_COMMAND, reinterpret_cast<uintptr_t>(&sub), 0,
                           reinterpret_cast<uintptr_t>(&rung_name)),
            1);
  EXPECT_EQ(Name(), Overlay_GetLadderRowName(2, 3));
  // Column 0 is unused with two per side, so its row command is declined with 0, whereas its
  // portrait request above was claimed and hidden.
  KZUIELEMENT skipped = rig.Element(LEGENDS_COLUMN_ELEMENTS[0]);
  EXPECT_EQ(h->HandleEvent(LEGENDS_ROW_COMMAND, reinterpret_cast<uintptr_t>(&sub), 0,
                           reinterpret_cast<uintptr_t>(&skipped)),
            0);
  // Value 15 is index 14, one past the last row, 13. The column element is the one accepted
  // before, so only the rung can cause the refusal.
  const UI_VALUE rung15 = UI_VALUE::Int(15);
  rig.values->SetValue(LEGENDS_RUNG_VALUE, &rung15);
  EXPECT_EQ(h->HandleEvent(LEGENDS_ROW_COMMAND, reinterpret_cast<uintptr_t>(&sub), 0,
                           reinterpret_cast<uintptr_t>(&column)),
            0)
      << "a rung past the fourteen";

  Overlay_DetachLadderHandlers();
  EXPECT_FALSE(h->KZUIMATERIALCALLBACKHANDLER::IsLinked());
  EXPECT_FALSE(h->KZUIGAMEEVENTHANDLER::IsLinked());
  g_portrait_arrived = 0;
}

}  // namespace legends_overlays_test
