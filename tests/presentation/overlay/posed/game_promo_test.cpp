// The game promo over services the test answers: requests for another game
// ignored, the states from the request to the close (0 s for kind 0, 1 s
// for kind 1), the late node and the players after their times, kept and
// released assets, the layout choice's constraints, and a kind-0 promo of
// a fixture match's current game that reaches its showing state in the
// match's frames and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "gameplay/players/order/game_order.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/posed/allstar_capture.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_services.h"
#include "render/view/view.h"
#include "tests/support/match_fixture.h"

namespace game_promo_test {

struct WORLD {
  int32_t loaded = 1;
  int32_t element_ready = 1;
  std::vector<std::string> log;
  // The end callback handed over with the element's commands. It is only stored, so the promo
  // stays in its show until a test calls it or finishes the promo another way.
  void (*ended)() = nullptr;
  int32_t late_visible = 0;
  int32_t positions[2] = {3, 3};
  RANDOM_GENERATOR random;
  std::vector<std::string> drawn;
  // Lies above the screen's top edge at -1 on purpose, so the view test can see the top being held
  // there.
  float node_top = -3.0f;
};
// Must point at a live WORLD whenever the promo may call a service, since the lambdas read through
// it without a check.
WORLD* g = nullptr;
// Made-up addresses that serve only as identities: the lambdas compare them, and nothing may read
// through them.
const TEAMDATA* const kTeams[2] = {reinterpret_cast<const TEAMDATA*>(0x100), reinterpret_cast<const TEAMDATA*>(0x200)};
// Real records, because a height is set in them; a player's side is told by which of the two
// addresses it is.
PLAYERDATA g_players[2];

// The table the tests start from. A test that needs other answers changes entries in its own copy
// and installs that with Overlay_SetPromoServices.
OVERLAY_PROMO_SERVICES Services() {
  OVERLAY_PROMO_SERVICES s;
  s.Game_GetTeam = [](const void*, int32_t side) { return kTeams[side]; };
  s.Team_GetPresentationPlayer = [](const TEAMDATA* t) -> const PLAYERDATA* {
    // Whatever is not the home team counts as the away team, so an unknown or null team would also
    // get the second player.
    return t == kTeams[0] ? &g_players[0] : &g_players[1];
  };
  s.Player_GetPrimaryPosition = [](const PLAYERDATA* p) { return g->positions[p == &g_players[0] ? 0 : 1]; };
  s.Promo_RequestSide = [](int32_t side, const TEAMDATA*, const PLAYERDATA*) {
    g->log.push_back("request " + std::to_string(side));
  };
  s.Promo_ReleaseSide = [](int32_t side) { g->log.push_back("release " + std::to_string(side)); };
  s.Promo_AcquireAnimations = [] { g->log.push_back("animations"); };
  s.Promo_ReleaseAnimations = [] { g->log.push_back("release animations"); };
  // One answer for both sides: setting loaded to 0 keeps the promo in its loading state for as
  // long as a test wants.
  s.Promo_AreAssetsLoaded = [](int32_t, const PROMO_LAYOUT*) { return g->loaded; };
  s.Online_ConsumeSyncPoint = [](int32_t p) { g->log.push_back("consume " + std::to_string(p)); };
  s.Online_SignalSyncPoint = [](int32_t p) { g->log.push_back("signal " + std::to_string(p)); };
  // Logs the call and then returns 7 as the element's handle; the other element lambdas here
  // ignore the handle they get.
  s.Promo_ShowElement = [](int32_t) { return g->log.push_back("show"), 7; };
  s.Promo_IsElementReady = [](int32_t) { return g->element_ready; };
  s.Promo_QueueCommands = [](int32_t, int32_t, void (*ended)()) { g->ended = ended; };
  s.Promo_SetNodeVisible = [](int32_t, uint32_t node, int32_t visible) {
    // Only kind 0's late node is followed; changes to other nodes leave no trace.
    if (node == Overlay_GetPromoKind(0).late_node) g->late_visible = visible;
  };
  s.Promo_RemoveElement = [](int32_t) { g->log.push_back("remove"); };
  s.Rules_RaiseGameEvent = [](int32_t e) { g->log.push_back("event " + std::to_string(e)); };
  // Drawn from a generator with a fixed seed, so the layouts picked are the same in each run.
  s.random = [] { return g->random.Next(); };
  s.Promo_CreateModels = [] { g->log.push_back("models made"); };
  s.Promo_ReleaseModels = [] { g->log.push_back("models ended"); };
  s.Promo_DrawSide = [](int32_t side, const OVERLAY_SHOWCASE_MODEL*) { g->drawn.push_back("side " + std::to_string(side)); };
  s.Promo_DrawElementNodes = [](int32_t, const uint32_t nodes[2]) {
    // Records which of the two node places are filled, not the ids: a pair with just a first node
    // gives "nodes 10", an empty pair "nodes 00".
    g->drawn.push_back("nodes " + std::to_string(nodes[0] ? 1 : 0) + std::to_string(nodes[1] ? 1 : 0));
  };
  s.Gfx_ClearTextView = [] { g->drawn.push_back("clear text"); };
  s.Promo_GetNodeRectangle = [](int32_t, uint32_t node, GFX_VIEW_BOX* r) {
    // Only kind 1's viewport node has a rectangle. For another node the answer is 0 and r is left
    // as it was.
    if (node != Overlay_GetPromoKind(1).viewport_node) return 0;
    *r = GFX_VIEW_BOX{{10.0f, g->node_top, 0.0f, 0.0f}, {200.0f, 100.0f, 1.0f, 0.0f}};
    return 1;
  };
  return s;
}

class GAME_PROMO : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world_;
    world_.random.Seed(2027);
    // Both records are cleared and get the same height, so the two sides differ only in address
    // and in the positions a test sets.
    g_players[0] = g_players[1] = PLAYERDATA{};
    g_players[0].height_cm = g_players[1].height_cm = 200.0f;
    const OVERLAY_PROMO_SERVICES s = Services();
    Overlay_SetPromoServices(&s);
    Overlay_ResetGamePromo();
  }
  void TearDown() override {
    // The stop comes first because it can call the release services, which write to g->log; the
    // table and g must still be in place then.
    Overlay_StopGamePromo();
    Overlay_SetPromoServices(nullptr);
    g = nullptr;
  }
  // Steps the promo in 0.1 s frames until it is in the state and returns the number of updates
  // made, 0 if it was there already. A result equal to limit counts as not reached, which is why
  // callers assert that it is less.
  int32_t RunTo(int32_t state, int32_t limit = 100) {
    int32_t f = 0;
    for (; f < limit && Overlay_GetGamePromo().state != state; ++f) Overlay_UpdateGamePromo(0.1f);
    return f;
  }
  WORLD world_;
  // Only their addresses matter: each stands for a different game.
  int game_a_ = 0, game_b_ = 0;
};

// A promoted game's sides are its teams with their presentation players,
// a missing one replaced by the team's default; without a game the sides
// are teams 17 and 10 with their default players.
TEST_F(GAME_PROMO, TheSidesArePresentationPlayersOfTheGameElseTheDefaultPlayersOfTeamsSeventeenAndTen) {
  // Static, because the lambdas below capture nothing and still have to reach them.
  static PLAYERDATA defaults[2];
  static const TEAMDATA* const stand_ins[2] = {reinterpret_cast<const TEAMDATA*>(0x1700),
                                               reinterpret_cast<const TEAMDATA*>(0x1000)};
  OVERLAY_PROMO_SERVICES s = Services();
  s.Team_FindById = [](int32_t id) { return id == 17 ? stand_ins[0] : id == 10 ? stand_ins[1] : nullptr; };
  s.Team_GetDefaultPlayer = [](const TEAMDATA* t) -> const PLAYERDATA* {
    return t == kTeams[0] || t == stand_ins[0] ? &defaults[0] : &defaults[1];
  };
  s.Team_GetPresentationPlayer = [](const TEAMDATA* t) -> const PLAYERDATA* {
    return t == kTeams[0] ? &g_players[0] : nullptr;  // the away team has none
  };
  Overlay_SetPromoServices(&s);
  Overlay_RequestGamePromo(&game_a_, 0);
  Overlay_UpdateGamePromo(0.1f);
  // A reference to the promo's one state, so the checks after the second request read the new
  // sides through it.
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  EXPECT_EQ(promo.sides[0].team, kTeams[0]);
  EXPECT_EQ(promo.sides[0].player, &g_players[0]) << "the home team's presentation player";
  EXPECT_EQ(promo.sides[1].player, &defaults[1]) << "none: the away team's default";
  // Without the stop the next request would be for another game while one is running, and so be
  // ignored.
  Overlay_StopGamePromo();
  Overlay_RequestGamePromo(nullptr, 0);
  Overlay_UpdateGamePromo(0.1f);
  EXPECT_EQ(promo.sides[0].team, stand_ins[0]);
  EXPECT_EQ(promo.sides[1].team, stand_ins[1]);
  EXPECT_EQ(promo.sides[0].player, &defaults[0]) << "without a game: the first players";
  EXPECT_EQ(promo.sides[1].player, &defaults[1]);
}

TEST_F(GAME_PROMO, ARequestForAnotherGameIsIgnoredAndTheSameOneOnlyRearmsGo) {
  Overlay_RequestGamePromo(&game_a_, 0);
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_REQUESTED);
  EXPECT_EQ(Overlay_GetGamePromo().go, 1);
  // Takes the promo from requested to loading, so the later requests meet one that is already
  // running.
  Overlay_UpdateGamePromo(0.1f);
  Overlay_RequestGamePromo(&game_b_, 0);
  EXPECT_EQ(Overlay_GetGamePromo().game, &game_a_) << "another game while running";
  Overlay_RequestGamePromo(&game_a_, 1);
  EXPECT_EQ(Overlay_GetGamePromo().kind, 0) << "another kind of the same game";
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_LOADING);
  Overlay_RequestGamePromo(&game_a_, 0);
  // A restart would show as PROMO_REQUESTED here.
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_LOADING) << "the same request only re-arms go";
}

TEST_F(GAME_PROMO, KindZeroClosesAtOnceKindOneFadesForASecondAndBothRaiseTheirEvent) {
  struct CASE {
    int32_t kind;
    // Updates of 0.1 s spent closing: kind 0's 0 s are over in the first one, kind 1's 1 s takes 1
    // / 0.1 = 10.
    int32_t closing_frames;
  } cases[] = {{0, 1}, {1, 10}};
  for (const CASE& c : cases) {
    // Each kind's order is checked by first occurrence, so entries of the kind before must be
    // gone.
    world_.log.clear();
    Overlay_RequestGamePromo(&game_a_, c.kind);
    ASSERT_LT(RunTo(PROMO_SHOWING), 100);
    ASSERT_NE(world_.ended, nullptr);
    Overlay_UpdateGamePromo(0.1f);
    world_.ended();  // the element's last command ends
    // The callback changes the state itself; no update is needed in between.
    EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_CLOSING);
    int32_t frames = 0;
    while (Overlay_GetGamePromo().state == PROMO_CLOSING && frames < 100) Overlay_UpdateGamePromo(0.1f), ++frames;
    EXPECT_EQ(frames, c.closing_frames) << "kind " << c.kind;
    EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_IDLE);
    // The event is the last call of the close, after any releases.
    EXPECT_EQ(world_.log.back(), "event 222");
    // The draw models are made with the players and ended before the close.
    const auto at = [&](const char* entry) { return std::find(world_.log.begin(), world_.log.end(), entry) - world_.log.begin(); };
    // An entry that is missing gets the log's size as its place. If "models ended" were never
    // logged this line would still pass, but the next one would fail, so the two belong together.
    EXPECT_LT(at("models made"), at("models ended")) << "kind " << c.kind;
    EXPECT_LT(at("models ended"), at("event 222")) << "kind " << c.kind;
  }
  EXPECT_EQ(Overlay_GetGamePromo().shown_count, 2);
}

TEST_F(GAME_PROMO, PlayersAndTheLateNodeComeAfterTheirTimesAndAnEarlyFinishSkipsThem) {
  Overlay_RequestGamePromo(&game_a_, 0);
  ASSERT_LT(RunTo(PROMO_SHOWING), 100);
  const PROMO_LAYOUT& layout = Overlay_GetPromoLayout(Overlay_GetGamePromo().layout);
  int32_t animating_at = -1, late_at = -1;
  // 60 frames are 6 s of show. The end callback is not called meanwhile, so the promo stays open
  // for both times to come.
  for (int32_t f = 1; f <= 60; ++f) {
    Overlay_UpdateGamePromo(0.1f);
    if (animating_at < 0 && Overlay_GetGamePromo().animating) animating_at = f;
    if (late_at < 0 && world_.late_visible) late_at = f;
  }
  // In the first frame whose timer reaches the time (0.1 s frames).
  EXPECT_GE(animating_at * 0.1f, layout.players_start - 1e-3f);
  // The upper bound is one frame later than the time itself: a start at 2.45 s would be seen in
  // frame 25, at 2.5 s, inside 2.45 to 2.55. The extra 1e-3 absorbs the rounding of added 0.1 s
  // steps.
  EXPECT_LE(animating_at * 0.1f, layout.players_start + 0.1f + 1e-3f);
  EXPECT_GE(late_at * 0.1f, layout.late_time - 1e-3f);
  EXPECT_LE(late_at * 0.1f, layout.late_time + 0.1f + 1e-3f);
  EXPECT_EQ(Overlay_IsGamePromoSideDrawn(0), 1);
  Overlay_StopGamePromo();

  // Finished before either time: neither appears.
  Overlay_RequestGamePromo(&game_a_, 0);
  ASSERT_LT(RunTo(PROMO_SHOWING), 100);
  // Fetched again because the new request may have picked another layout.
  const PROMO_LAYOUT& second = Overlay_GetPromoLayout(Overlay_GetGamePromo().layout);
  // The finish comes right after the show begins, so the late time has to lie clearly beyond it
  // for the check to mean something.
  ASSERT_GT(second.late_time, 0.2f);
  world_.late_visible = 0;
  Overlay_FinishGamePromo();
  // A step of no length lets the promo act on the finish without bringing either time closer.
  Overlay_UpdateGamePromo(0.0f);
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_CLOSING);
  EXPECT_EQ(world_.late_visible, 0);
  // A layout whose players start at 0 has them animating from the outset, so only a later start
  // can be skipped.
  EXPECT_EQ(Overlay_GetGamePromo().animating, second.players_start <= 0.0f ? 1 : 0);
}

TEST_F(GAME_PROMO, KeptAssetsStayForTheNextPromoAndAMissingAssetHoldsTheLoadButNotTheRelease) {
  Overlay_SetGamePromo(&game_a_, 0);  // a flow state's promo keeps its assets
  Overlay_RequestGamePromo(&game_a_, 0);
  ASSERT_LT(RunTo(PROMO_SHOWING), 100);
  Overlay_FinishGamePromo();
  RunTo(PROMO_IDLE);
  // rfind with position 0 matches only at the start of the line, so this rules out released sides
  // and released animations alike.
  for (const std::string& line : world_.log) EXPECT_EQ(line.rfind("release", 0), std::string::npos) << line;
  Overlay_OnGamePromoFlowEnd();
  EXPECT_NE(std::find(world_.log.begin(), world_.log.end(), "release 0"), world_.log.end());
  EXPECT_NE(std::find(world_.log.begin(), world_.log.end(), "release animations"), world_.log.end());
  EXPECT_EQ(Overlay_GetGamePromo().keep_assets, 0);
  // The overlay system's end gives kept assets back too and clears the
  // promo.
  world_.log.clear();
  // Set alone, with no request after it, is enough to bring the promo through its load to
  // PROMO_READY.
  Overlay_SetGamePromo(&game_a_, 0);
  ASSERT_LT(RunTo(PROMO_READY), 100);
  Overlay_EndGamePromo();
  EXPECT_NE(std::find(world_.log.begin(), world_.log.end(), "release 1"), world_.log.end());
  EXPECT_NE(std::find(world_.log.begin(), world_.log.end(), "release animations"), world_.log.end());
  EXPECT_EQ(Overlay_GetGamePromo().initialised, 0);
  // The end has left the promo uninitialised, so it is reset before the rest of the test uses it
  // again.
  Overlay_ResetGamePromo();

  // A missing asset: the promo stays loading; the stop releases the sides.
  world_.log.clear();
  world_.loaded = 0;
  Overlay_RequestGamePromo(&game_a_, 0);
  // All 30 updates are used up without reaching the state that follows the load.
  EXPECT_EQ(RunTo(PROMO_SYNCING, 30), 30);
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_LOADING);
  Overlay_StopGamePromo();
  EXPECT_EQ(Overlay_GetGamePromo().state, PROMO_IDLE);
  EXPECT_NE(std::find(world_.log.begin(), world_.log.end(), "release 1"), world_.log.end());
  // Being the last entry, the signal comes after the releases.
  EXPECT_EQ(world_.log.back().rfind("signal 0", 0), 0u) << "the sync point given back";
}

// Only a game of two of the league's own teams outside a special event may
// have its promo.
TEST_F(GAME_PROMO, APromoStartsOnlyForTwoLeagueTeamsOutsideASpecialEvent) {
  static TEAMDATA teams[2];
  teams[0] = teams[1] = TEAMDATA{};
  OVERLAY_PROMO_SERVICES s = Services();
  s.Game_GetTeam = [](const void*, int32_t side) -> const TEAMDATA* { return &teams[side]; };
  // The real checks go into the table here, so the test covers their reading of the team and game
  // records.
  s.Team_IsExcluded = &Overlay_IsPromoTeamExcluded;
  s.Game_IsExcluded = &Overlay_IsPromoGameExcluded;
  Overlay_SetPromoServices(&s);
  struct CASE {
    uint32_t away_kind;
    uint8_t event;
    int32_t can;
  } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {25, 0, 0}, {4, 0, 0}, {0, 3, 0}};
  for (const CASE& c : cases) {
    // The kind sits in the top six bits of the word: 25 << 26 is 0x64000000. The home team's word
    // stays 0 throughout, so only the away team can rule a game out by its kind.
    teams[1].word496 = c.away_kind << 26;
    SCHEDULE_GAME game{};
    // The event starts at bit 2, so event 3 is stored as 12. The assert below confirms this
    // packing with the game's own reader before the result is judged.
    game.flags = static_cast<uint8_t>(c.event << 2);
    ASSERT_EQ(RosterData_GetGameEvent(&game), c.event);
    EXPECT_EQ(Overlay_CanStartGamePromo(&game), c.can) << "kind " << c.away_kind << " event " << int(c.event);
  }
  EXPECT_EQ(Overlay_CanStartGamePromo(nullptr), 0);
}

TEST_F(GAME_PROMO, TheLayoutFitsTheConstraintsByPrimaryPositionAndPicksEvenly) {
  struct CASE {
    int32_t home, away;
    std::vector<int32_t> allowed;
  } cases[] = {{3, 3, {0, 1, 2, 3}}, {0, 1, {2, 3, 4, 5, 6}}, {2, 2, {0, 1, 2, 3, 4, 5, 6}}, {0, 4, {2, 3}}};
  for (const CASE& c : cases) {
    world_.positions[0] = c.home;
    world_.positions[1] = c.away;
    std::vector<int32_t> seen;
    // 40 picks for at most seven fitting layouts; with the fixed seed the outcome does not vary
    // from run to run.
    for (int32_t k = 0; k < 40; ++k) {
      const int32_t l = Overlay_PickGamePromoLayout(0, &g_players[0], &g_players[1]);
      ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), l), c.allowed.end()) << c.home << c.away << " " << l;
      if (std::find(seen.begin(), seen.end(), l) == seen.end()) seen.push_back(l);
    }
    // Each pick was already found in the allowed list and seen holds no duplicates, so equal sizes
    // mean equal sets.
    EXPECT_EQ(seen.size(), c.allowed.size()) << "every fitting layout comes up";
  }
  // Kind 1 has its own layout, taken here with the positions of the last case still set.
  EXPECT_EQ(Overlay_PickGamePromoLayout(1, &g_players[0], &g_players[1]), 7);
}

TEST_F(GAME_PROMO, TheDrawPutsSideZeroBeforeThePhaseOneNodesAndEachSideOnlyInsideItsWindow) {
  struct CASE {
    int32_t kind;
    float at;  // seconds into the show
    std::vector<std::string> drawn;
  } cases[] = {
      {0, 3.0f, {"clear text", "side 0", "nodes 00", "side 1", "nodes 00"}},
      {1, 1.0f, {"side 0", "nodes 11", "nodes 10"}},  // the second side from 2.8 s
      {1, 3.0f, {"side 0", "nodes 11", "side 1", "nodes 10"}},
  };
  for (const CASE& c : cases) {
    // The previous case's promo is still showing and would block or swallow the new request.
    Overlay_StopGamePromo();
    world_.drawn.clear();
    Overlay_RequestGamePromo(&game_a_, c.kind);
    ASSERT_LT(RunTo(PROMO_SHOWING), 100);
    // The show has begun but no update has run in it yet, so its players are not animating.
    Overlay_DrawGamePromo();
    EXPECT_TRUE(world_.drawn.empty()) << "nothing before the players animate";
    // The kind-0 layouts start their players by 2.5 s, kind 1 at once.
    while (Overlay_GetGamePromo().timer < c.at) Overlay_UpdateGamePromo(0.1f);
    world_.drawn.clear();
    Overlay_DrawGamePromo();
    EXPECT_EQ(world_.drawn, c.drawn) << "kind " << c.kind << " at " << c.at;
  }
  // Kind 1 looks through the marker scene's rectangle, its top held at -1;
  // kind 0 through the layout's camera.
  GFX_VIEW view;
  // The loop's last case leaves a kind-1 promo showing, and this view is that promo's.
  ASSERT_EQ(Overlay_GetGamePromoView(&view), 1);
  // The node's own top is -3, so -1 can only come from the limit.
  EXPECT_FLOAT_EQ(view.viewport_box.first[1], -1.0f);
  Overlay_StopGamePromo();
  Overlay_RequestGamePromo(&game_a_, 0);
  ASSERT_LT(RunTo(PROMO_SHOWING), 100);
  ASSERT_EQ(Overlay_GetGamePromoView(&view), 1);
  const PROMO_LAYOUT& layout = Overlay_GetPromoLayout(Overlay_GetGamePromo().layout);
  KZVECTOR4 eye, forward;
  view.GetOrientation(&eye, &forward, nullptr, nullptr);
  EXPECT_FLOAT_EQ(eye.x, layout.eye[0]);
  EXPECT_FLOAT_EQ(eye.z, layout.eye[2]);
  EXPECT_LT(forward.y, 0.0f) << "down at the players";
}

// The posed players' loaders ask for their uniform's package after the
// game's: the promo's at the menu's detail level, the all-star's always in
// full; each under a context of its own slot.
TEST(PosedLoaders, ThePromosLoaderFollowsTheDetailLevelAndTheAllStarsAlwaysTakesTheFullUniform) {
  // Static so that the lambdas, which capture nothing, can write the requested paths here and read
  // the level.
  static std::vector<std::u16string> queued;
  static int32_t level = 0;
  PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
  // Notes the path and reports success without loading anything.
  s.queue_static_load = [](uint32_t, const char16_t* path, KZRESOURCECONTEXT*, LOADING_THREAD_CALLBACK,
                           uintptr_t) -> int32_t { return queued.push_back(path), 1; };
  s.reset_batch = [] {};
  s.submit_batch = [] {};
  s.is_batch_empty = []() -> int32_t { return 1; };
  s.detail_level = [] { return level; };
  // Each path is said to exist, so the name asked for depends on the detail level and not on the
  // files at hand.
  s.file_exists = [](const char16_t*) -> int32_t { return 1; };
  PlayerModel_SetPlayerServices(&s);
  auto* code = static_cast<char16_t*>(Main_GetMainHeap()->Alloc(16, 4, KZHEAP_PLACEMENT_DEFAULT, 0, 0));
  ASSERT_NE(code, nullptr);
  // Eight bytes are the three characters and their terminator at two bytes each.
  std::memcpy(code, u"uh7", 8);
  UNIFORMDATA uniform{};
  uniform.text8 = code;
  for (int32_t l : {0, 2}) {
    level = l;
    PlayerLoader_BeginBatch();
    MATCH_PLAYER p{};
    p.row.word28 = 900;
    p.uniform = &uniform;
    GAMEPROMO_PLAYERLOADER promo;
    ALLSTAR_VOTING_LOADER allstar;
    queued.clear();
    promo.RequestLoad(&p, 0);
    ASSERT_FALSE(queued.empty());
    // The uniform is requested last, so it is the back entry: level 0 gives uh7.iff and level 2
    // gives uh7_lo.iff.
    EXPECT_EQ(queued.back(), l == 2 ? u"uh7_lo.iff" : u"uh7.iff");
    // Emptied so that the next check cannot read the promo loader's path.
    queued.clear();
    allstar.RequestLoad(&p, 0);
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.back(), u"uh7.iff");
    // Both loaders hold the same player and uniform, so the difference comes from the loaders
    // themselves.
    EXPECT_NE(promo.UniformKey(), allstar.UniformKey());
    promo.Unload();
    allstar.Unload();
    PlayerLoader_EndBatch();
  }
  PlayerModel_SetPlayerServices(nullptr);
  // The uniform points at this text, so it is freed only after both loaders are unloaded and the
  // services are gone.
  Main_GetMainHeap()->Free(code, 0, 0);
}

// Runs the promo beside a real match with live possession. It installs neither services nor g, so
// its test has to set both and clear them again.
class GAME_PROMO_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLivePossession(11);
  }
};

TEST_F(GAME_PROMO_MATCH, TheCurrentGamesPromoReachesItsShowInTheMatchFramesAndCloses) {
  WORLD world;
  world.random.Seed(11);
  g = &world;
  OVERLAY_PROMO_SERVICES s = Services();
  // The match's own teams and their first players.
  static const TEAMDATA* teams[2];
  teams[0] = &TeamRow(0);
  teams[1] = &TeamRow(1);
  s.Game_GetTeam = [](const void*, int32_t side) { return teams[side]; };
  s.Team_GetPresentationPlayer = [](const TEAMDATA* t) -> const PLAYERDATA* {
    return Actor_GetPlayerRow(Slot(t == teams[0] ? Home() : Away(), 1));
  };
  s.Player_GetPrimaryPosition = nullptr;
  Overlay_SetPromoServices(&s);
  Overlay_ResetGamePromo();
  int current_game = 0;
  Overlay_StartGamePromoForGame(&current_game);
  Overlay_RequestGamePromoForGame(&current_game);
  int32_t frames = 0, shown_at = -1;
  // Being idle ends the loop only after a show, since the promo may also be idle before it. The
  // cap of 1200 frames, 20 s, stops a promo that never shows or never closes.
  while (frames < 1200 && !(shown_at >= 0 && Overlay_IsGamePromoIdle())) {
    // Each round keeps one order: the match's frame, then the promo's update, then its draw, so
    // the draw sees that frame's state.
    Player_StepGameFrame(1.0f / 60.0f);
    Overlay_UpdateGamePromo(1.0f / 60.0f);
    Overlay_DrawGamePromo();
    // Keeps the first showing frame only; the end callback below is timed from it, 540 frames or 9
    // s later.
    if (shown_at < 0 && Overlay_IsGamePromoShowing()) shown_at = frames;
    // The element's commands run for about nine seconds.
    if (shown_at >= 0 && frames == shown_at + 540 && world.ended) world.ended();
    ++frames;
  }
  ASSERT_GE(shown_at, 0) << "state 6 reached";
  // The services answer loaded and ready at once, so only the promo's own state steps take up
  // frames.
  EXPECT_LT(shown_at, 10);
  EXPECT_EQ(Overlay_IsGamePromoIdle(), 1) << "closed";
  // The sides can still be read after the close; the checks below and the iterator's walk depend
  // on that.
  const PROMO_STATE& promo = Overlay_GetGamePromo();
  EXPECT_EQ(promo.sides[0].player, Actor_GetPlayerRow(Slot(Home(), 1)));
  EXPECT_EQ(promo.sides[1].team, teams[1]);
  EXPECT_EQ(world.log.back(), "event 222");
  EXPECT_NE(std::find(world.drawn.begin(), world.drawn.end(), "side 0"), world.drawn.end()) << "the players drawn";
  EXPECT_NE(std::find(world.log.begin(), world.log.end(), "release 0"), world.log.end()) << "assets not kept";
  // The model batch walks the two sides' records, home first.
  GAMEPROMO_ITERATOR walk;
  ASSERT_NE(walk.First(), nullptr);
  EXPECT_EQ(walk.current->roster_row, promo.sides[0].player);
  ASSERT_NE(walk.Next(), nullptr);
  EXPECT_EQ(walk.current->roster_row, promo.sides[1].player);
  // After the away side the walk ends with null.
  EXPECT_EQ(walk.Next(), nullptr);
  Overlay_SetPromoServices(nullptr);
  // world is local to this test, so g must not outlive it; the services that read g are taken out
  // first.
  g = nullptr;
}

}  // namespace game_promo_test
