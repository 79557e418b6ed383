// The bracket screen: navigation over the games and team slots, the
// pointer, filling from the league's playoffs and the rows' callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "league/game_mode/season/brackets.h"
#include "engine/font/text.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/roster/roster_writer.h"
#include "tools/ui/layout_writer.h"
#include "tools/package/package_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/bracket_screen.h"
#include "ui/text/front_end/logo_slots.h"

namespace bracket_screen_test {

// Per frame, the presses of controllers 0 and 1.
std::vector<std::pair<uint32_t, uint32_t>> g_frames;
// Index of the frame being played. It is global, like the two lists beside it, because the service
// callbacks are plain function pointers and their lambdas can capture nothing.
size_t g_frame = 0;
std::vector<uint32_t> g_sounds;

constexpr uint32_t kLeft = 0x04000000u, kRight = 0x08000000u, kUp = 0x01000000u, kDown = 0x02000000u;

// Runs a node row's callback on a node as the framework would.
void Row(void (*callback)(const MENU_ELEMENT_CONTEXT*), GFX_SCENE_NODE* node, BRACKET_ROW_PARAMETER parameter) {
  // Only the parameter and the node are filled in; the last field, the text object, stays null
  // because the rows run through here act on nodes. The parameter is passed by address and lives
  // just for this call.
  const MENU_ELEMENT_CONTEXT context{&parameter, nullptr, node, nullptr, nullptr, nullptr};
  callback(&context);
}

// Base for the bracket tests: it scripts controller input through g_frames and records the menu
// sounds in g_sounds, so a test can state where the cursor ends and what was heard.
class BRACKET : public ::testing::Test {
 protected:
  void SetUp() override {
    GAMETEXT_BRACKET_SERVICES s{};
    s.Online_GetInputPressed = [](int32_t slot, int32_t) -> uint32_t {
      // Once the script has run out there are no presses, so an update made outside Press sees
      // idle controllers.
      if (g_frame >= g_frames.size()) return 0u;
      return slot == 0 ? g_frames[g_frame].first : slot == 1 ? g_frames[g_frame].second : 0u;
    };
    GameText_SetBracketServices(&s);
    // Static, so the table outlives SetUp and stays valid until TearDown clears the pointer.
    static const MENU_SOUND_SERVICES sounds = {[](uint32_t hash) { g_sounds.push_back(hash); }};
    VelkoMenu_SetSoundServices(&sounds);
    VelkoMenu_SetSoundsEnabled(1);
    g_sounds.clear();
  }
  void TearDown() override {
    GameText_BracketShutdown();
    GameText_SetBracketServices(nullptr);
    VelkoMenu_SetSoundServices(nullptr);
    g_frames.clear();
  }
  // Runs one update per frame of presses.
  void Press(const std::vector<std::pair<uint32_t, uint32_t>>& frames) {
    // Sounds are cleared on every call, so counts cover the latest Press alone. Use one call with
    // several frames when their sounds have to be counted together.
    g_frames = frames;
    g_sounds.clear();
    // The loop counter is also what the input callback reads, so each update sees its own frame,
    // and after the loop the index lies past the end and gives no presses.
    for (g_frame = 0; g_frame < g_frames.size(); ++g_frame) GameText_BracketUpdate(nullptr);
  }
  int32_t Count(uint32_t sound) const {
    int32_t n = 0;
    for (uint32_t s : g_sounds) n += s == sound;
    return n;
  }
};

// The navigation edge cases: type, mode, present games, start, presses and
// where the cursor ends with which sounds.
TEST_F(BRACKET, PressesMoveOnlyToPresentGames) {
  struct ROW {
    // A start of -1 keeps the game that init chose. The last four values are the expected game,
    // the expected side, the number of moves heard and the number of side changes heard.
    const char* what;
    int32_t type, mode;
    std::vector<int32_t> present;
    int32_t start, side;
    std::vector<std::pair<uint32_t, uint32_t>> frames;
    int32_t game, end_side, moves, side_sounds;
  };
  // Sixteen teams need fifteen games: 0 is the final, and 7 to 14 are the first round.
  const std::vector<int32_t> all16 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // For type 0 a right press goes to the game being fed, so 9 leads to 4 and then 1; two
  // controllers pressing right in one frame make both steps but one sound. In mode 1 a vertical
  // press first changes the side within a game: from 8 on side 1, up gives side 0, and the next up
  // enters 7 at side 1.
  const ROW rows[] = {
      {"type 0 starts on 7: up finds no range", 0, 0, all16, -1, 0, {{kUp, 0}}, 7, 0, 0, 0},
      {"down: the first present of 8..10", 0, 0, {7, 9, 10}, -1, 0, {{kDown, 0}}, 9, 0, 1, 0},
      {"left on 7: games 15, 16 are never present", 0, 0, all16, -1, 0, {{kLeft, 0}}, 7, 0, 0, 0},
      {"8 right to 3, left back to 8 by the link", 0, 0, all16, 8, 0, {{kRight, 0}, {kLeft, 0}}, 8, 0, 2, 0},
      {"3 absent: right from 8 stays", 0, 0, {7, 8, 9, 10}, 8, 0, {{kRight, 0}}, 8, 0, 0, 0},
      {"type 3 mode 1: up on side 1 turns the side", 3, 1, all16, 8, 1, {{kUp, 0}}, 8, 0, 0, 1},
      {"a second up moves to 7 on side 1", 3, 1, all16, 8, 1, {{kUp, 0}, {kUp, 0}}, 7, 1, 1, 1},
      {"type 3: right goes across to 12", 3, 0, all16, 8, 0, {{kRight, 0}}, 12, 0, 1, 0},
      {"type 3: the final has no row", 3, 0, all16, 0, 0, {{kLeft, 0}, {kRight, 0}}, 0, 0, 0, 0},
      {"two controllers in one frame: two moves, one sound", 0, 0, all16, 9, 0, {{kRight, kRight}}, 1, 0, 1, 0},
      {"present 2 is not 1: no move", 0, 0, {7, 8, 9, 10}, 7, 0, {{kDown, 0}}, 8, 0, 1, 0},
      {"type 1 starts on 3; down to 4, right to 1", 1, 0, {0, 1, 2, 3, 4, 5, 6}, -1, 0, {{kDown, 0}, {kRight, 0}}, 1,
       0, 2, 0},
      {"type 2: left from 1 is beyond the games", 2, 0, {0, 1, 2}, -1, 0, {{kLeft, 0}}, 1, 0, 0, 0},
  };
  for (const ROW& r : rows) {
    // Init runs for every row, so presence, cursor and links from one row do not reach the next.
    GameText_BracketInit(r.type, r.mode);
    for (int32_t g : r.present) GameText_BracketSetGamePresent(g, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The row is picked by its description, and rewording that text would silently drop the
    // special value for game 9.
    if (std::string(r.what).rfind("present 2", 0) == 0) GameText_BracketSetGamePresent(9, 2);
    if (r.start >= 0) GameText_BracketSetCurrentGame(r.start);
    // Press clears the recorded sounds when the row's own frames start, so the sound of this
    // preparing press is not counted.
    if (r.side == 1) Press({{kDown, 0}});  // mode 1 turns to side 1 in place
    Press(r.frames);
    EXPECT_EQ(GameText_BracketGetCurrentGame(), r.game) << r.what;
    EXPECT_EQ(GameText_BracketGetCurrentSide(), r.end_side) << r.what;
    // UI sound 0 is the move sound's hash too: count both together.
    EXPECT_EQ(static_cast<int32_t>(g_sounds.size()), r.moves + r.side_sounds) << r.what;
    EXPECT_EQ(Count(GAMETEXT_BRACKET_MOVE_SOUND), r.moves + r.side_sounds) << r.what;
  }
}

TEST_F(BRACKET, GameNumbersOutsideTheRecordsAreIgnored) {
  GameText_BracketInit(0, 0);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 7);
  TEAMDATA* fake = reinterpret_cast<TEAMDATA*>(0x10);
  // One below the first record, one past the last (66) and a number far outside: setters have to
  // ignore them and getters give zero or null.
  for (int32_t g : {-1, 67, 1000}) {
    GameText_BracketSetTeamA(g, fake);
    GameText_BracketSetSideFlag(g, 0, 5);
    EXPECT_EQ(GameText_BracketGetSideFlag(g, 0), 0u) << g;
    EXPECT_EQ(GameText_BracketGetGame(g), nullptr) << g;
  }
  GameText_BracketSetSideFlag(66, 1, 9);
  EXPECT_EQ(GameText_BracketGetSideFlag(66, 1), 9u) << "the last record is kept";
  // Record 15 exists, but type 0 uses games 0 to 14, so the request to mark it present has no
  // effect.
  GameText_BracketSetGamePresent(15, 1);
  EXPECT_EQ(GameText_BracketGetGame(15)->present, 0) << "past the type's games";
  // The cursor itself accepts a number without a record, so the team lookup and the navigation
  // have to cope with it: the lookup gives null and the presses leave the cursor at 80.
  GameText_BracketSetCurrentGame(80);
  EXPECT_EQ(GameText_BracketGetCurrentTeam(), nullptr);
  Press({{kLeft, kDown}});
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 80) << "no row, no move, nothing read past the records";
  GameText_BracketInit(0, 0);
  EXPECT_EQ(GameText_BracketGetGame(66)->side_flags[1], 0u) << "init clears";
  // -1 means no remembered way back. That link is what lets left return from 3 to 8 after a right
  // press, so one left over from an earlier bracket would steer the cursor wrongly.
  EXPECT_EQ(GameText_BracketGetGame(3)->back_left, -1);
}

// The binding set's text rows: the game items' four texts print the empty
// text; the two franchise labels print their texts only in an online
// franchise of league mode 1, and leave the text alone otherwise.
TEST_F(BRACKET, TextRowsEmptyTheGameTextsAndLabelAnOnlineFranchise) {
  // Records instead of drawing. Ids and literal strings go to separate lists, so a test can tell a
  // printed text id from a printed string, and an empty string from no print.
  struct PRINTS final : KZTEXT {
    std::vector<uint32_t> ids;
    std::vector<std::u16string> strings;
    void PrintTextArgs(uint32_t id, FORMAT_ARGUMENT_LIST**) override { ids.push_back(id); }
    void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST**) override { strings.push_back(format); }
  };
  const VELKO_LAYOUT_BINDINGS* b = GameText_BracketGetBindings();
  // Runs the bound rows that match both the item and the part, as drawing would. No matching row
  // also gives empty lists, so an expectation of nothing printed means little unless another call
  // shows that the row exists.
  const auto run = [&](uint32_t item, uint32_t part) {
    PRINTS text;
    for (int32_t i = 0; i < b->text_count; ++i) {
      if (b->texts[i].item_hash != item || b->texts[i].part_hash != part) continue;
      const MENU_ELEMENT_CONTEXT c{b->texts[i].parameter, nullptr, nullptr, nullptr, nullptr, &text};
      b->texts[i].callback(&c);
    }
    return std::make_pair(text.ids, text.strings);
  };
  using IDS = std::vector<uint32_t>;
  using STRINGS = std::vector<std::u16string>;
  // The first and last game items are checked. The expected list holds one empty string, so each
  // part has to print exactly once; a row that printed nothing would fail.
  for (int32_t g : {0, 14})
    for (uint32_t part : {GAMETEXT_BRACKET_UPPER_TEXT, GAMETEXT_BRACKET_LOWER_TEXT, 0x3F33B2A9u, 0x93377DD7u})
      EXPECT_EQ(run(GAMETEXT_BRACKET_GAME_ITEMS[g], part).second, STRINGS{u""}) << g;
  constexpr uint32_t kLabels = 0xF0572DECu;
  // League mode and online franchise are global; both are kept here and put back at the end,
  // before the local used as the franchise pointer goes out of scope.
  const int32_t kept_mode = GameMode_GetLeagueMode();
  void* const kept_franchise = GameMode_GetOnlineFranchise();
  // Its address serves as a non-null franchise pointer, which is enough for the labels to print.
  int32_t connection = 0;
  GameMode_SetLeagueMode(1);
  GameMode_SetOnlineFranchise(nullptr);
  EXPECT_EQ(run(kLabels, 0xF1E00395u).first, IDS{}) << "no online franchise";
  GameMode_SetOnlineFranchise(&connection);
  EXPECT_EQ(run(kLabels, 0xF1E00395u).first, IDS{0xD7D1F6D6u});
  EXPECT_EQ(run(kLabels, 0x86E73303u).first, IDS{0xA6740CC7u});
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(run(kLabels, 0x86E73303u).first, IDS{}) << "another league mode";
  GameMode_SetOnlineFranchise(kept_franchise);
  GameMode_SetLeagueMode(kept_mode);
}

TEST_F(BRACKET, FirstRoundPlacement) {
  // The columns are the number of first-round games, the index within a half, whether it is the
  // upper half, and the expected game.
  struct ROW {
    int32_t t, i, upper, game;
  };
  // With t first-round games the round starts at game t - 1, and the lower half starts t / 2
  // later: t = 8 gives 7 to 10 above and 11 to 14 below, and t = 4 puts the lower half's first
  // game at 5. Order within a half is not sequential, as index 1 of the upper half is game 10. A
  // count of 16 or an index of 9 is out of range and gives 0.
  const ROW rows[] = {{8, 0, 1, 7}, {8, 3, 0, 12}, {8, 1, 1, 10}, {8, 2, 0, 13}, {4, 1, 1, 4},
                      {4, 0, 0, 5}, {2, 0, 0, 2}, {2, 0, 1, 1}, {16, 0, 1, 0}, {8, 9, 1, 0}};
  for (const ROW& r : rows) EXPECT_EQ(GameText_BracketFirstRoundGame(r.t, r.i, r.upper), r.game) << r.t << "/" << r.i;
}

// Adds a loaded roster to the scripted input, for tests that need real team records.
class BRACKET_LEAGUE : public BRACKET {
 protected:
  void SetUp() override {
    BRACKET::SetUp();
    RosterData_Init();
    // The saved form is a temporary that lives until the end of this statement, so its bytes are
    // valid throughout the load. A failed load stops the test before its body runs.
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
  }
  void TearDown() override {
    // The screen is shut down first, because its games hold pointers to teams in the roster that
    // is initialised again below.
    BRACKET::TearDown();
    GameMode_ResetBrackets();
    RosterData_Init();
  }
};

TEST_F(BRACKET_LEAGUE, FillingTakesEachSeriesKnownSides) {
  GameMode_ResetBrackets();
  GAMEMODE_BRACKET* b = GameMode_GetBracket(0);
  // This is the bracket's team count: with 16, filling covers series 0 to 14, that is up to size -
  // 2.
  b->value4064 = 16;
  // The word keeps team slot A in the eight bits from bit 2 and slot B in the eight from bit 10;
  // 0xFF means that the side is not known yet. Every series starts with both unknown.
  for (GAMEMODE_BRACKET_SERIES& s : b->series) s.word0 = (0xFFu << 2) | (0xFFu << 10);
  b->series[5].word0 = (2u << 2) | (0xFFu << 10);                          // slot A only
  b->series[7].word0 = (3u << 2) | (4u << 10) | (2u << 26) | (1u << 29);  // both, 2-1
  GameText_BracketInit(0, 0);
  // Set before filling, to show that an unknown side in the series does not erase a team already
  // there.
  GameText_BracketSetTeamB(5, RosterData_GetTeamBySlotOrNull(9));
  GameText_BracketFillFromPlayoffs(0);
  const BRACKET_GAME* g5 = GameText_BracketGetGame(5);
  EXPECT_EQ(g5->team_a, RosterData_GetTeamBySlotOrNull(2));
  EXPECT_EQ(g5->team_b, RosterData_GetTeamBySlotOrNull(9)) << "an unknown side keeps its team";
  EXPECT_EQ(g5->present, 1);
  EXPECT_EQ(GameText_BracketGetGame(7)->team_b, RosterData_GetTeamBySlotOrNull(4));
  EXPECT_EQ(GameText_BracketGetGame(14)->present, 1) << "every series up to size - 2";
  EXPECT_EQ(GameText_BracketGetGame(15)->present, 0);
  GameText_BracketSetCurrentGame(7);
  Press({{kDown, 0}});
  // Returns the cursor to game 7 after the press moved it, so the current team is that game's side
  // 0, slot 3.
  GameText_BracketSetCurrentGame(7);
  EXPECT_EQ(GameText_BracketGetCurrentTeam(), RosterData_GetTeamBySlotOrNull(3));
}

// A game item's nodes: presence and colour with the colour parameter, the
// game and slot highlights, the marker.
scene_writer::SCENE BoxScene() {
  // Builds the smallest scene the callbacks can work on: one definition with a single colour
  // parameter, shared by four nodes. The stride, the definition's data size and each node's data
  // all have to be 16 bytes, room for four floats.
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x300u;
  d.data_size = 16;
  scene_writer::PARAMETER p;
  p.name_hash = GAMETEXT_BRACKET_COLOUR_PARAMETER;
  p.type_hash = 0x0f14fd0cu;
  p.flags = scene_writer::Flags(0, 1);
  p.stride = 16;
  p.format = 0x00c30204u;
  d.parameters.push_back(p);
  s.definitions.push_back(d);
  for (int32_t i = 0; i < 4; ++i) {
    scene_writer::NODE n;
    n.name_hash = 0x400u + static_cast<uint32_t>(i);
    n.definition = 0;
    n.data.assign(16, 0);
    s.nodes.push_back(n);
  }
  return s;
}

TEST_F(BRACKET_LEAGUE, CallbacksShowTeamsColoursHighlightsAndMarkers) {
  scene_fixture::BOUND_SCENE s(BoxScene());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(0);
  TEAMDATA* team = RosterData_GetTeamBySlotOrNull(1);
  ASSERT_NE(team, nullptr);
  GameText_BracketInit(3, 1);
  GameText_BracketSetTeamA(9, team);
  // A shown node has every pass bit set; hiding it clears the mask.
  const auto shown = [&] { return node->pass_mask == 0xFFFFFFFFu; };

  // The parameter reads as kind, game, side. Kind 0 shows a node when the team is present, 1 also
  // colours it, 2 is the logo, 3 the marker, and 4 stays hidden.
  Row(&GameText_BracketSlotCallback, node, {0, 9, 0});
  EXPECT_TRUE(shown()) << "a team is present";
  Row(&GameText_BracketSlotCallback, node, {0, 9, 1});
  EXPECT_FALSE(shown()) << "no team on side 1";

  Row(&GameText_BracketSlotCallback, node, {1, 9, 0});
  EXPECT_TRUE(shown());
  GFX_PARAMETER_HANDLE h{};
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_BRACKET_COLOUR_PARAMETER, &h));
  float v[4] = {};
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, v, 4));
  // The colour word holds alpha in the top byte, then red, green and blue. The colour channels go
  // through the sRGB table while alpha is just divided by 255, so a channel of 0x80 becomes about
  // 0.216, not 0.502.
  const uint32_t c = RosterRecord_GetTeamColor(team);
  const float* linear = Gfx_SrgbToLinearTable();
  EXPECT_FLOAT_EQ(v[0], linear[(c >> 16) & 0xFF]);
  EXPECT_FLOAT_EQ(v[1], linear[(c >> 8) & 0xFF]);
  EXPECT_FLOAT_EQ(v[2], linear[c & 0xFF]);
  EXPECT_FLOAT_EQ(v[3], static_cast<float>(c >> 24) / 255.0f);
  EXPECT_NEAR(linear[0x80], 0.2158605f, 1e-6f) << "0xFF808080's channels";
  Row(&GameText_BracketSlotCallback, node, {1, 9, 1});
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, v, 4));
  EXPECT_FALSE(shown());
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(v[3], 1.0f) << "no team: black, opaque";

  Row(&GameText_BracketSlotCallback, node, {3, 9, 0});
  EXPECT_FALSE(shown()) << "type 3: the marker follows the side flag";
  GameText_BracketSetSideFlag(9, 0, 1);
  Row(&GameText_BracketSlotCallback, node, {3, 9, 0});
  EXPECT_TRUE(shown());
  Row(&GameText_BracketSlotCallback, node, {4, 9, 0});
  EXPECT_FALSE(shown()) << "kind 4 always hidden";
  // A mask that is neither shown nor hidden, so the check can tell a node left alone from one that
  // was set to either state.
  node->pass_mask = 0x1234u;
  Row(&GameText_BracketSlotCallback, node, {2, 9, 0});
  EXPECT_EQ(node->pass_mask, 0x1234u) << "no playoff team slot leaves the logo node";
  Row(&GameText_BracketSlotCallback, node, {2, 9, 1});
  EXPECT_FALSE(shown()) << "no team hides it";

  // Highlights: mode 1 lights the slot, never the game box.
  GameText_BracketSetCurrentGame(4);
  Row(&GameText_BracketHighlightCallback, node, {0, 4, 0});
  EXPECT_FALSE(shown()) << "game 4's box in mode 1";
  Row(&GameText_BracketHighlightCallback, node, {1, 4, 0});
  EXPECT_TRUE(shown());
  Row(&GameText_BracketHighlightCallback, node, {1, 4, 1});
  EXPECT_FALSE(shown()) << "the other side";
  // Init also clears the teams and the cursor, so the cursor is set again here and the team again
  // before the marker checks.
  GameText_BracketInit(0, 0);
  GameText_BracketSetCurrentGame(4);
  Row(&GameText_BracketHighlightCallback, node, {0, 4, 0});
  EXPECT_TRUE(shown()) << "mode 0 lights the game box";
  Row(&GameText_BracketHighlightCallback, node, {1, 4, 0});
  EXPECT_FALSE(shown());

  // Types 0-2: the marker shows on a user's team.
  GameText_BracketSetTeamA(9, team);
  GameMode_SetUserTeamFlag(team, 1);
  Row(&GameText_BracketSlotCallback, node, {3, 9, 0});
  EXPECT_TRUE(shown()) << "a user's team";
  // The flag belongs to global state, so clearing it both tests the hidden case and leaves nothing
  // behind for later tests.
  GameMode_SetUserTeamFlag(team, 0);
  Row(&GameText_BracketSlotCallback, node, {3, 9, 0});
  EXPECT_FALSE(shown()) << "no user's team";
}

TEST_F(BRACKET, MaterialRowsNameTheLogosByWhetherThePlayoffScreenHoldsARecord) {
  scene_fixture::BOUND_SCENE s(BoxScene());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(0);
  GameText_ResetSlots();
  struct ROW {
    // For material rows the same parameter reads differently: its first value is the logo slot to
    // fill and its third says which logo, with the middle one unused in these cases.
    int32_t slot, index;
    uint32_t name, context;
  };
  const ROW without[] = {{28, 0, 0x9656B864u, 0x8615D6F2u},
                         {29, 1, 0x231F7E04u, 0x8615D6F2u},
                         {30, 2, 0x6411AA49u, 0xFC86B181u},
                         {31, 3, 0xEDB8931Bu, 0x6800C2FFu}};
  for (const ROW& r : without) {
    Row(&GameText_BracketMaterialCallback, node, {r.slot, 0, r.index});
    EXPECT_EQ(GameText_GetLogoSlot(r.slot)->references[0].name, r.name) << r.index;
    EXPECT_EQ(GameText_GetLogoSlot(r.slot)->references[0].context, r.context) << r.index;
  }
  // Static, because the service lambda captures nothing and can still return its address. The
  // value does not matter, only that the pointer is neither null nor -1.
  static int32_t record = 0;
  GAMETEXT_BRACKET_SERVICES services{};
  services.FrontEnd_GetPlayoffRecord = []() -> const void* { return &record; };
  GameText_SetBracketServices(&services);
  Row(&GameText_BracketMaterialCallback, node, {30, 0, 2});
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].name, 0x8D5A5F59u) << "the playoffs' logo";
  // With a record held, index 2 switches to another logo, while index 0 empties its slot and hides
  // the node.
  Row(&GameText_BracketMaterialCallback, node, {28, 0, 0});
  EXPECT_EQ(GameText_GetLogoSlot(28)->references[0].name, 0u) << "any other index resets its slot";
  EXPECT_EQ(node->pass_mask, 0u) << "and shows nothing";
  services.FrontEnd_GetPlayoffRecord = []() -> const void* { return reinterpret_cast<const void*>(-1); };
  GameText_SetBracketServices(&services);
  Row(&GameText_BracketMaterialCallback, node, {28, 0, 0});
  EXPECT_EQ(GameText_GetLogoSlot(28)->references[0].name, 0x9656B864u) << "-1 is no record";
  GameText_ResetSlots();
}

TEST_F(BRACKET, ThePointerPicksGamesAndFirstRoundSides) {
  MENU_PROCESS process{};
  // Names the controller whose pointer record the handlers read, which is why the test fills
  // pointers[0].
  process.pointer_controller = 0;
  MENU_POINTER_RECORD& p = process.pointers[0];
  // The hit rectangle's item and text part.
  MENU_ITEM element{};
  GFX_SCENE_TEXT text{};
  p.hovered_element = &element;
  p.hovered_item = &text;
  text.interface_word = GAMETEXT_BRACKET_UPPER_TEXT;  // the part's id names it, not its first word
  p.moved = 1;
  GameText_BracketInit(3, 1);
  // Mode 1 accepts only first-round games, so hovering game 3 changes neither the game nor the
  // side, even though the lower text would mean side 1.
  element.name_hash = GAMETEXT_BRACKET_GAME_ITEMS[3];
  text.part_id = GAMETEXT_BRACKET_LOWER_TEXT;
  GameText_BracketOnPointerOver(&process);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 7) << "game 3 is not in the first round";
  EXPECT_EQ(GameText_BracketGetCurrentSide(), 0);
  element.name_hash = GAMETEXT_BRACKET_GAME_ITEMS[9];
  GameText_BracketOnPointerOver(&process);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 9);
  EXPECT_EQ(GameText_BracketGetCurrentSide(), 1);
  text.part_id = GAMETEXT_BRACKET_UPPER_TEXT;
  p.moved = 0;
  GameText_BracketOnPointerOver(&process);
  EXPECT_EQ(GameText_BracketGetCurrentSide(), 1) << "no activity, nothing happens";
  p.moved = 1;
  element.name_hash = 0x12345678u;
  GameText_BracketOnPointerOver(&process);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 9) << "another item keeps the game";
  EXPECT_EQ(GameText_BracketGetCurrentSide(), 0) << "and takes the side in it";
  // Selecting game 3 in mode 1 sends nothing (the process would hear event 12).
  element.name_hash = GAMETEXT_BRACKET_GAME_ITEMS[3];
  // An arbitrary event number; finding it unchanged shows that the selection sent no event.
  process.current_event = -7;
  GameText_BracketOnPointerSelect(&process);
  EXPECT_EQ(process.current_event, -7);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 9);
  GameText_BracketInit(0, 0);
  element.name_hash = GAMETEXT_BRACKET_GAME_ITEMS[3];
  GameText_BracketOnPointerOver(&process);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 3) << "mode 0 takes any game";
}

// The front end's package holds the three bracket layouts: a bracket set up
// from the league's seeded playoffs finds its layout, shows the present
// games' boxes and teams, and the pad moves the lit box.
class BRACKET_PACKAGE : public BRACKET_LEAGUE {
 protected:
  // The order matters: the registry is emptied, then the scene and layout handlers are registered,
  // and then the package is loaded, since its resources need their handlers. The menu process
  // comes last and is what Draw passes along.
  void SetUp() override {
    BRACKET_LEAGUE::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, "VELKO_BRACKET_TEST"_kzhash, "VelkoFrontend.iff", &heap, &work), 1);
    static const MENU_DEFINITION kMenu = {.name_hash = "BRACKET_MENU"_kzhash};
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess("BRACKET_MENU"_kzhash, &kMenu));
    ASSERT_NE(process, nullptr);
  }
  // Takes things down in reverse: the screen lets go of its layout before the package that holds
  // it is unloaded. The process is checked for null because a failed assertion in SetUp can end it
  // early. The base class shuts the screen down a second time, so shutdown has to tolerate being
  // repeated.
  void TearDown() override {
    GameText_BracketShutdown();
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    context.Unload();
    test_support::ResetResourceRegistry();
    BRACKET_LEAGUE::TearDown();
  }
  // Gives null when the item, its scene or the named node does not exist. The layout is asked for
  // on every call, so the result follows whichever bracket was set up last.
  GFX_SCENE_NODE* Node(int32_t game, uint32_t name) {
    MENU_SCENE_ITEM* item = VelkoMenu_FindItem(GameText_BracketGetLayout(), GAMETEXT_BRACKET_GAME_ITEMS[game]);
    GFX_SCENE_INSTANCE* scene = item ? VelkoMenu_GetItemScene(item) : nullptr;
    if (!scene) return nullptr;
    for (int32_t i = 0; i < scene->node_count; ++i)
      if (scene->Nodes()[i].name_hash == name) return scene->Nodes() + i;
    return nullptr;
  }
  bool Shown(int32_t game, uint32_t name) {
    GFX_SCENE_NODE* n = Node(game, name);
    // Without this check a node that does not exist would count as hidden, and an EXPECT_FALSE on
    // the result would pass for the wrong reason.
    EXPECT_NE(n, nullptr) << game;
    return n && n->pass_mask == 0xFFFFFFFFu;
  }
  // The framework runs the layout's rows while it draws it.
  void Draw() { VelkoMenu_DrawLayer(GameText_BracketGetLayout(), process, nullptr); }
  // The files, heap and work buffer are declared before the context, so C++ destroys them after
  // it.
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  MENU_PROCESS* process = nullptr;
};

TEST_F(BRACKET_PACKAGE, TheLeaguesPlayoffsShowInTheLayoutAndThePadMovesTheLitBox) {
  GameMode_ResetBrackets();
  GAMEMODE_BRACKET_REQUEST request = GameMode_MakeBracketRequest(0);
  request.team_count = 16;
  request.half_count = 2;
  // Gives each team slot once: half 0 gets 0 to 7 and half 1 gets 8 to 15.
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t k = 0; k < 8; ++k) request.seeds[h][k] = static_cast<uint8_t>(h * 8 + k);
  ASSERT_EQ(GameMode_FillBracket(&request), 1);

  GameText_BracketInit(0, 0);
  ASSERT_NE(GameText_BracketGetLayout(), nullptr) << "the 16-team layout is in the package";
  EXPECT_TRUE(VelkoMenu_IsLayoutBound(GameText_BracketGetLayout()));
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(GameText_BracketGetLayout()), GameText_BracketGetBindings());
  GameText_BracketFillFromPlayoffs(0);
  // One update without presses, so that the screen has run a frame before its first draw.
  Press({{0, 0}});
  Draw();
  // Node names within a game item: one presence node per side and the highlight box.
  constexpr uint32_t kPresence[2] = {0xA29C1424u, 0xE53C6EF4u}, kBox = 0xCE5972EEu;
  for (int32_t g = 7; g <= 14; ++g) {
    const BRACKET_GAME* game = GameText_BracketGetGame(g);
    ASSERT_NE(game->team_a, nullptr) << g;
    EXPECT_TRUE(Shown(g, kPresence[0])) << "first-round game " << g << " has both teams";
    EXPECT_TRUE(Shown(g, kPresence[1])) << g;
  }
  EXPECT_FALSE(Shown(3, kPresence[0])) << "the second round waits for its teams";
  EXPECT_TRUE(Shown(7, kBox)) << "the cursor's box";
  EXPECT_FALSE(Shown(8, kBox));
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(GameText_BracketGetLayout(), GAMETEXT_BRACKET_GAME_ITEMS[7]);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->flags & MENU_ITEM_VISIBLE, 0u) << "a present game's item is shown";

  // The cursor goes from 7 to 8 to 9, then right to 4. All three frames are in one call, so the
  // final count sees all three sounds.
  Press({{kDown, 0}, {kDown, 0}, {kRight, 0}});
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 4) << "down twice to 9, right to the game it feeds";
  // Press only updates the cursor; the highlight rows run while drawing, so the nodes show the new
  // state after this call.
  Draw();
  EXPECT_TRUE(Shown(4, kBox));
  EXPECT_FALSE(Shown(7, kBox));
  EXPECT_FALSE(Shown(9, kBox));
  EXPECT_EQ(Count(GAMETEXT_BRACKET_MOVE_SOUND), 3);
}

}  // namespace bracket_screen_test
