/*
 * Two levels of loading are exercised here. First a plain LOADER runs over scripted items that log
 * each call, which fixes the contract: items start one at a time in array order, and the started
 * ones are released last first. Then the game loader's real item list is queried for its
 * conditions, file names and context hashes while its services answer from a WORLD struct reached
 * through g_world. Tests that load real packages pump update functions until the loading service
 * has delivered its results. Process-wide state, such as service tables, file devices and resource
 * handlers, outlives a test, so whoever replaces it puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/file/file_handle.h"
#include "engine/file/file_system.h"
#include "engine/file/passthrough_device.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/teams/team_data.h"
#include "shell/main/run/match_screen_services.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/game_loader.h"
#include "shell/match/loader_items.h"
#include "shell/match/loader_services.h"
#include "tools/arena/hoop_writer.h"
#include "shell/match/match_services.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace game_loader_test {

// ---- the loader's order, with items that log what they are asked --------

struct CALL {
  char op;  // M must-load, S start, L status, R release
  int32_t item;
  // Defaulted equality compares op and item, so a whole log can be checked against a literal
  // vector in one expectation.
  bool operator==(const CALL&) const = default;
};

// Item with scripted answers. It writes to the shared log before it answers, so one vector shows
// the order of calls across all items. Release and LoadStatus work even if StartLoad was not
// called, which leaves the order entirely up to the loader.
struct LOG_ITEM final : LOADER::ITEM {
  LOG_ITEM(std::vector<CALL>* log, int32_t index, int must)
      : ITEM(static_cast<uint32_t>(index)), log(log), index(index), must(must) {}
  int MustLoad() override {
    log->push_back({'M', index});
    return must;
  }
  void StartLoad() override {
    log->push_back({'S', index});
    started = true;
  }
  int LoadStatus() override {
    log->push_back({'L', index});
    // With frames_left at 2 the item answers working twice and gives its result on the third call.
    // The count is used up by status calls and StartLoad does not refill it, so a second load of
    // the same item would finish on its first check.
    if (frames_left > 0) {
      --frames_left;
      return LOADER_ITEM_WORKING;
    }
    return result;
  }
  void Release() override { log->push_back({'R', index}); }
  std::vector<CALL>* log;
  int32_t index;
  int must;
  int frames_left = 0;
  int result = LOADER_ITEM_LOADED;
  bool started = false;
};

struct LoaderOrder : ::testing::Test {
  std::vector<CALL> log;
  std::vector<LOG_ITEM> storage;
  std::vector<LOADER::ITEM*> pointers;
  LOADER loader;
  // Rebuilds the item list from one flag per item. The addresses are collected in a second pass,
  // after storage has stopped growing, because a reallocation would leave earlier pointers
  // dangling. The loader works on these items until the next call, so storage must not be changed
  // in between.
  void Make(const std::vector<int>& must) {
    storage.clear();
    storage.reserve(must.size());
    for (size_t i = 0; i < must.size(); ++i) storage.emplace_back(&log, static_cast<int32_t>(i), must[i]);
    pointers.clear();
    for (LOG_ITEM& item : storage) pointers.push_back(&item);
    loader.Init(pointers.data(), static_cast<int32_t>(pointers.size()));
  }
  // Narrows the log to one item while keeping its order, so a test can state that item's life
  // without listing its neighbours' calls.
  std::vector<CALL> CallsOf(int32_t item) const {
    std::vector<CALL> out;
    for (const CALL& c : log)
      if (c.item == item) out.push_back(c);
    return out;
  }
};

TEST_F(LoaderOrder, AClearFlagCostsOnlyItsTestAndIdleUpdateIsDone) {
  Make({1, 0, 1});
  EXPECT_EQ(loader.Update(), LOADER_ITEM_LOADED) << "idle";
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(loader.Begin(), 0);
  // One working answer makes item 2 need two status checks. The first Update runs past items 0 and
  // 1 and stops at item 2, and the second finds it loaded, hence the two L entries expected below.
  storage[2].frames_left = 1;
  EXPECT_EQ(loader.Update(), LOADER_ITEM_WORKING);
  EXPECT_EQ(loader.Update(), LOADER_ITEM_LOADED);
  loader.Unload();
  // An item whose flag is clear is asked once and then left out of everything, including the
  // release, since it was not started.
  EXPECT_EQ(CallsOf(1), (std::vector<CALL>{{'M', 1}}));
  EXPECT_EQ(CallsOf(2), (std::vector<CALL>{{'M', 2}, {'S', 2}, {'L', 2}, {'L', 2}, {'R', 2}}));
  EXPECT_EQ(loader.state, LOADER_STATE_IDLE);
  EXPECT_EQ(loader.Update(), LOADER_ITEM_LOADED);
}

TEST_F(LoaderOrder, AFailedItemCountsAsDoneAfterOneFrame) {
  Make({1, 1});
  storage[0].result = LOADER_ITEM_FAILED;
  ASSERT_EQ(loader.Begin(), 0);
  // A failure ends this Update, so item 1 has not been started yet. The next Update goes on from
  // there and answers loaded for the list as a whole: the failed item does not stop the load or
  // colour the final answer.
  EXPECT_EQ(loader.Update(), LOADER_ITEM_FAILED);
  EXPECT_FALSE(storage[1].started);
  EXPECT_EQ(loader.Update(), LOADER_ITEM_LOADED);
  EXPECT_TRUE(storage[1].started);
}

TEST_F(LoaderOrder, UnloadMidLoadReleasesTheStartedItemThenTheFinishedOnesLastFirst) {
  Make({1, 0, 1, 1, 1});
  // Item 3 stays busy, so one Update finishes items 0 and 2, skips item 1, starts item 3 and
  // stops. The start index has then moved one past the check index (4 against 3), which is how the
  // loader knows that an item is started but unfinished.
  storage[3].frames_left = 5;
  ASSERT_EQ(loader.Begin(), 0);
  EXPECT_EQ(loader.Update(), LOADER_ITEM_WORKING);
  EXPECT_EQ(loader.next_to_start, 4);
  EXPECT_EQ(loader.next_to_check, 3);
  log.clear();
  loader.Unload();
  // Item 1 is absent because its flag was clear, and item 4 because it had not been started. The
  // unfinished item 3 is released without waiting for its remaining frames.
  EXPECT_EQ(log, (std::vector<CALL>{{'R', 3}, {'R', 2}, {'R', 0}}));
  EXPECT_EQ(loader.next_to_start, 0);
  EXPECT_EQ(loader.next_to_check, 0);
  log.clear();
  loader.Unload();  // idle: nothing
  EXPECT_TRUE(log.empty());
}

// A model of the order: one start at a time, in array order, each only
// after the previous item finished; releases last first.
TEST_F(LoaderOrder, RandomisedRunsMatchTheModel) {
  // The fixed seed gives the same 200 runs each time, so the run number printed on a failure is
  // enough to reproduce it.
  std::mt19937 random(18);
  for (int run = 0; run < 200; ++run) {
    int n = 1 + static_cast<int>(random() % 12);
    std::vector<int> must(n);
    for (int& m : must) m = random() % 4 != 0;
    log.clear();
    Make(must);
    for (LOG_ITEM& item : storage) {
      item.frames_left = static_cast<int>(random() % 3);
      item.result = random() % 5 == 0 ? LOADER_ITEM_FAILED : LOADER_ITEM_LOADED;
    }
    ASSERT_EQ(loader.Begin(), 0);
    // Anything from 0 to 19 frames is run, so the unload below meets loaders that have not been
    // updated, are midway or have finished.
    int frames = static_cast<int>(random() % 20);
    std::vector<int32_t> started;
    for (int f = 0; f < frames; ++f) {
      int result = loader.Update();
      ASSERT_TRUE(result >= 0 && result <= 2);
      // Loaded from Update means the whole list is done. A failed answer concerns a single item,
      // so the loop must continue after it.
      if (result == LOADER_ITEM_LOADED) break;
    }
    for (const CALL& c : log)
      if (c.op == 'S') started.push_back(c.item);
    // Starts: the must-load items in order, a prefix of them.
    std::vector<int32_t> expected;
    // The expected list is cut to the number of starts seen. With flags 1, 0, 1, 1 and two starts
    // it is 0, 2; a skipped or reordered item would differ from it.
    for (int i = 0; i < n && expected.size() < started.size(); ++i)
      if (must[i]) expected.push_back(i);
    ASSERT_EQ(started, expected) << "run " << run;
    // Only the item most recently started may be unfinished; the loader
    // checks nothing past it.
    for (const CALL& c : log)
      if (c.op == 'L') {
        // If nothing was started the bound is -1, so even a status check of item 0 would fail the
        // run.
        ASSERT_LE(c.item, started.empty() ? -1 : started.back());
      }
    log.clear();
    loader.Unload();
    std::vector<int32_t> released;
    for (const CALL& c : log) {
      ASSERT_EQ(c.op, 'R');
      released.push_back(c.item);
    }
    // The mirror includes items that failed, because they were started too: a failed load still
    // gets its release.
    std::vector<int32_t> reverse(started.rbegin(), started.rend());
    ASSERT_EQ(released, reverse) << "run " << run;
  }
}

// ---- the game loader in a world the test sets --------------------------

struct WORLD {
  int32_t play_type = 0, play_variant = 0, dunk = 0, override_on = 0, career = 0, option_b = 0;
  int32_t detail = 1, menu = 0, pregame = 0, classic = 0, home_index = 0, away_index = 0;
  int32_t drill = 0, drill_flag = 0, kind3 = 0, sm3 = 1, capture = 0, crowd_style = 0, mascot = 0;
  int32_t team_kind = 0, team_id = 0, active[2] = {0, 0};
  int32_t shared_held = 0, teaser = 0, singles = 0, multi = 0, cheer = 0, led = 0;
  std::u16string team_name = u"hawks", uniform_name = u"hawks_home", stadium = u"arena", board = u"boards",
                 led_name = u"led";
  // Word 12 is the one the tests fill: its low 11 bits carry the floor id and bits 22 to 24 the
  // arena kind.
  uint32_t venue_words[32] = {};
  // One row per side. SetUniform writes the style into word 1 and the era into word 13, and the
  // wordmark test sets a further bit of word 1.
  uint32_t uniform_words[2][17] = {};
  bool has_uniform = true, has_venue = true;
  // Raw storage stands in for the team and player rows, whose addresses serve as identities. The
  // player array is contiguous over both sides with a stride of 464 bytes, which a later test uses
  // to turn an address back into an index.
  alignas(8) uint8_t teams[2][764] = {};
  alignas(8) uint8_t players[2][12][464] = {};
};
// The service lambdas capture nothing, so they find the test's state through this pointer. They
// read it without a null check, so it has to be set for as long as they are installed.
WORLD* g_world = nullptr;

const TEAMDATA* Team(int side) { return reinterpret_cast<const TEAMDATA*>(g_world->teams[side]); }
// Any pointer other than the second team's counts as side 0, null included. A test can therefore
// supply its own home team row and still steer it through active[0].
int SideOf(const TEAMDATA* team) { return team == Team(1) ? 1 : 0; }

// Builds on the empty world, so a service not assigned here keeps its empty answer, for instance
// the crowd kind and the model counts. The lambdas read g_world when called, not when installed,
// so a test can change the world afterwards without installing them again.
GAMELOADER_SERVICES Services() {
  GAMELOADER_SERVICES s = GameLoader_EmptyWorld();
  s.play_type = [] { return g_world->play_type; };
  s.play_variant = [] { return g_world->play_variant; };
  s.is_dunk_contest = [] { return g_world->dunk; };
  s.is_override_enabled = [] { return g_world->override_on; };
  s.career_option = [] { return g_world->career; };
  s.local_option_b = [] { return g_world->option_b; };
  s.detail_level = [] { return g_world->detail; };
  s.menu_setting = [] { return g_world->menu; };
  s.pregame_environment = [] { return g_world->pregame; };
  s.classic_ball_option = [] { return g_world->classic; };
  s.home_uniform_index = [] { return g_world->home_index; };
  s.away_uniform_index = [] { return g_world->away_index; };
  s.home_team = [] { return Team(0); };
  s.away_team = [] { return Team(1); };
  s.venue = []() -> const void* { return g_world->has_venue ? g_world->venue_words : nullptr; };
  s.is_shared_resource_loaded = [](uint32_t) { return g_world->shared_held; };
  s.team_active_count = [](const TEAMDATA* t) { return g_world->active[SideOf(t)]; };
  s.team_player = [](const TEAMDATA* t, int32_t p) {
    return reinterpret_cast<const PLAYERDATA*>(g_world->players[SideOf(t)][p]);
  };
  s.team_id = [](const TEAMDATA*) { return g_world->team_id; };
  s.team_kind = [](const TEAMDATA*) { return g_world->team_kind; };
  s.team_mascot_byte = [](const TEAMDATA*) { return g_world->mascot; };
  s.team_uniform_at = [](const TEAMDATA* t, int32_t) -> const void* {
    return g_world->has_uniform ? g_world->uniform_words[SideOf(t)] : nullptr;
  };
  // This and the other name services return pointers into strings of WORLD. They stay valid until
  // that string is assigned again, which is why the helpers below copy the text at once.
  s.uniform_team_name = [](const void*) { return g_world->team_name.c_str(); };
  s.uniform_name = [](const void*) { return g_world->uniform_name.c_str(); };
  s.venue_stadium_name = [](const void*) { return g_world->stadium.c_str(); };
  s.venue_adboard_name = [](const void*) { return g_world->board.c_str(); };
  s.venue_led_name = [](const void*) { return g_world->led_name.c_str(); };
  s.is_scheduled_game_kind3 = [] { return g_world->kind3; };
  s.is_drill_running = [] { return g_world->drill; };
  // Flag 256 is the one that follows the world; any other flag reads as clear, so asking for the
  // wrong flag would show up as a wrong file name.
  s.is_drill_flag_set = [](uint32_t flag) { return flag == 256 ? g_world->drill_flag : 0; };
  s.supports_shader_model3 = [] { return g_world->sm3; };
  s.is_capture_list_running = [] { return g_world->capture; };
  s.crowd_style = [] { return g_world->crowd_style; };
  s.is_teaser_allowed = [] { return g_world->teaser; };
  s.are_pregame_singles_bound = [] { return g_world->singles; };
  s.is_pregame_multi_bound = [] { return g_world->multi; };
  s.are_cheerleader_anims_bound = [] { return g_world->cheer; };
  s.are_led_panels_bound = [] { return g_world->led; };
  return s;
}

// Widens character by character without decoding, which is right for ASCII names such as those in
// the tables below.
std::u16string W(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }
// A null name becomes visible text, so a comparison fails with a readable message instead of
// reading through null.
std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : std::u16string(u"(null)"); }

// Each test gets a fresh WORLD, but the loader is a process-wide object that is carried from test
// to test. That is why teardown returns it to idle and removes the services that refer to this
// fixture.
struct GameLoader : ::testing::Test {
  WORLD world;
  GAME_LOADER* loader = GameLoader_Get();
  // The world pointer is set before the services that read it, and the registry and loading
  // service are reset before the loader starts.
  void SetUp() override {
    g_world = &world;
    GAMELOADER_SERVICES s = Services();
    GameLoader_SetServices(&s);
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    GameLoader_Start();
    ASSERT_EQ(loader->count, GAME_LOADER_ITEM_COUNT);
  }
  // Order matters: the loader is unloaded and the outstanding loads are awaited while the services
  // and the world still exist. Clearing g_world first would make any service called during the
  // unload read through null.
  void TearDown() override {
    loader->Unload();
    Loading_GetService().WaitForAll();
    GameLoader_SetServices(nullptr);
    g_world = nullptr;
  }
  LOADER::ITEM* Item(int32_t i) { return loader->GetItem(i); }
  std::u16string File(int32_t i) { return Str(Item(i)->GetFileName()); }
  // Runs update functions until the predicate holds and yields so other threads can progress. The
  // bound turns a load that does not end into a failed expectation rather than a hang. The
  // predicate is called once more for the return value, so it must still hold when asked again,
  // and any side effect it has happens then too.
  template <class DONE>
  bool Pump(DONE done) {
    for (int i = 0; i < 2000000 && !done(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return done();
  }
  // The style goes in from bit 9 of word 1 and the era into the top two bits of word 13. Style 5
  // with era 1 gives 0xA00 and 0x40000000. Both words are overwritten, so flags not passed in are
  // cleared.
  void SetUniform(int side, uint32_t style, uint32_t era, uint32_t flags = 0) {
    world.uniform_words[side][1] = (style << 9) | flags;
    world.uniform_words[side][13] = era << 30;
  }
};

TEST_F(GameLoader, ArenaHoldsEveryItemAlignedAndTaggedByNumber) {
  EXPECT_EQ(reinterpret_cast<uintptr_t>(loader->arena) % 8, 0u);
  uint8_t* end = loader->arena + loader->arena_size;
  for (int32_t i = 0; i < GAME_LOADER_ITEM_COUNT; ++i) {
    uint8_t* at = reinterpret_cast<uint8_t*>(Item(i));
    EXPECT_TRUE(at >= loader->arena && at < end) << i;
    // The tag line equals the item's position in the list, so an item inserted or moved without
    // renumbering the rest is caught here.
    EXPECT_EQ(Item(i)->tag_line, static_cast<uint32_t>(i));
    EXPECT_EQ(Item(i)->tag_file_hash, 0x1c11e001u);
  }
  GameLoader_Start();  // once
  EXPECT_EQ(loader->count, GAME_LOADER_ITEM_COUNT);
  // Items by context hash: the first that matches.
  EXPECT_EQ(Item(13)->GetContextHash(), 0x3df16510u);
  EXPECT_EQ(File(13), u"gamedata.iff");
  EXPECT_EQ(Item(1)->GetContextHash(), 0x58a9f915u);
  EXPECT_EQ(Item(96)->GetContextHash(), 0u);
}

// The program's loader reads the team row: its player references up to the
// active count (12 at most) and its id for the team package.
TEST_F(GameLoader, TheProgramsSnapshotTakesTheTeamRowsPlayersAndItsIdNamesTheTeamPackage) {
  // The install call below replaces three process-wide service tables. They are saved first, and
  // restored as soon as the two functions under test have been copied into s.
  const MATCH_SERVICES match = Match_GetServices();
  const GAMELOADER_SERVICES before = GameLoader_GetServices();
  const FREETHROW_SERVICES free_throw = Main_GetFreeThrowServices();
  Main_InstallMatchScreenServices();
  GAMELOADER_SERVICES s = Services();
  // The program's own row readers are combined with the test's other services, so the snapshot is
  // taken from a real TEAMDATA while everything around it stays under control.
  s.team_player = GameLoader_GetServices().team_player;
  s.team_id = GameLoader_GetServices().team_id;
  // Static because the lambda that returns it captures nothing. It is null until the row is built.
  static const TEAMDATA* home = nullptr;
  s.home_team = [] { return home; };
  Match_SetServices(&match);
  Main_SetFreeThrowServices(&free_throw);
  GameLoader_SetServices(&s);

  // The rows live in the address window, as a roster's do.
  constexpr uint64_t kBytes = 64 * 1024;
  auto* block = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  ASSERT_NE(block, nullptr);
  auto* team = new (block) TEAMDATA{};
  auto* rows = reinterpret_cast<PLAYERDATA*>(block + 4096);
  for (int32_t p = 0; p < 14; ++p) team->players[p] = &rows[p];
  team->team_id = 27;
  // Position 13 can be read from the row directly, so the limit of 12 seen below belongs to the
  // loader's snapshot and not to this service.
  EXPECT_EQ(s.team_player(team, 13), &rows[13]);
  EXPECT_EQ(s.team_player(team, 20), nullptr);
  EXPECT_EQ(s.team_player(nullptr, 0), nullptr);

  home = team;
  world.active[0] = 14;  // read as 12
  ASSERT_EQ(loader->Begin(), 0);
  for (int32_t p = 0; p < 12; ++p) EXPECT_EQ(loader->sides[0].players[p], &rows[p]) << p;
  EXPECT_EQ(File(55), u"team_027.iff");
  // The snapshot holds pointers into the block, so it is dropped, and home cleared, before the
  // pages are freed.
  loader->Unload();
  home = nullptr;
  Window_FreePages(block, kBytes);
  GameLoader_SetServices(&before);
}

// Begin copies the teams, uniforms and players once, so a change in the world during a load cannot
// mix two line-ups. With 9 active players, positions 9 to 11 of side 0 are null; a count of 20
// fills all 12 places of side 1.
TEST_F(GameLoader, SnapshotOnBeginKeptByASecondBeginDroppedByUnload) {
  world.active[0] = 9;
  world.active[1] = 20;  // read as 12
  ASSERT_EQ(loader->Begin(), 0);
  EXPECT_EQ(loader->snapshot, 1);
  EXPECT_EQ(loader->sides[0].team, Team(0));
  EXPECT_EQ(loader->sides[0].uniform, world.uniform_words[0]);
  for (int p = 0; p < 12; ++p) {
    const PLAYERDATA* expected = p < 9 ? reinterpret_cast<const PLAYERDATA*>(world.players[0][p]) : nullptr;
    EXPECT_EQ(loader->sides[0].players[p], expected) << p;
    EXPECT_EQ(loader->sides[1].players[p], reinterpret_cast<const PLAYERDATA*>(world.players[1][p])) << p;
  }
  // The world changes; a second Begin answers 3 and keeps the snapshot.
  world.active[0] = 12;
  world.has_uniform = false;
  EXPECT_EQ(loader->Begin(), 3);
  EXPECT_EQ(loader->state, LOADER_STATE_LOADING);
  // The world now has 12 active players, but position 10 is still null because the refused Begin
  // took no new snapshot.
  EXPECT_EQ(loader->sides[0].players[10], nullptr);
  EXPECT_EQ(GameLoader_GetSideUniform(loader, 0), world.uniform_words[0]);
  loader->Unload();
  EXPECT_EQ(loader->snapshot, 0);
  // Without a snapshot the question goes to the world again, and that has had no uniform since the
  // change above.
  EXPECT_EQ(GameLoader_GetSideUniform(loader, 0), nullptr);
  ASSERT_EQ(loader->Begin(), 0);
  EXPECT_NE(loader->sides[0].players[10], nullptr);
  // Player items with nothing to load are done at once.
  EXPECT_EQ(Item(63 + 10)->MustLoad(), 1);
}

// No Begin is made, so each call works the index out from the services and asked_index shows which
// one was requested.
TEST_F(GameLoader, SideUniformIndexFollowsOverridePlayTypeAndCareer) {
  static int32_t asked_index;
  GAMELOADER_SERVICES s = Services();
  s.team_uniform_at = [](const TEAMDATA*, int32_t index) -> const void* {
    asked_index = index;
    return g_world->uniform_words[0];
  };
  s.is_override_enabled = [] { return g_world->override_on; };
  s.override_team = [](int32_t) { return Team(1); };
  s.override_uniform_index = [](int32_t side, const TEAMDATA*) { return 40 + side; };
  GameLoader_SetServices(&s);
  struct CASE {
    int32_t play_type, override_on, career, expected;
  } cases[] = {{0, 0, 0, 5}, {4, 0, 0, 0}, {4, 1, 0, 41}, {5, 1, 1, 5}, {1, 1, 0, 5}};
  world.away_index = 5;
  for (const CASE& c : cases) {
    world.play_type = c.play_type;
    world.override_on = c.override_on;
    world.career = c.career;
    // Resetting to -1 keeps a call that reaches no uniform service from passing on the previous
    // case's value.
    asked_index = -1;
    GameLoader_GetSideUniform(loader, 1);
    EXPECT_EQ(asked_index, c.expected) << c.play_type << " " << c.override_on << " " << c.career;
  }
}

TEST_F(GameLoader, FloorTeamAndStadiumFileNames) {
  struct CASE {
    int32_t detail, id;
    const char* file;
  } floors[] = {{1, 12, "f012.iff"},       {1, 800, "f800.iff"},   {1, 1023, "f800.iff"},
                {0, 1023, "f1023_lo.iff"}, {2, 12, "f012_lo.iff"}, {1, -5, "f-05.iff"}};
  for (const CASE& c : floors) {
    world.detail = c.detail;
    // The id is a signed 11-bit number: -5 is stored as 0x7FB and comes back as f-05. The upper
    // bits are filled with noise to show that they are masked off. Id 1023 is replaced by 800 at
    // detail 1 but used as it is at detail 0.
    world.venue_words[12] = 0xABCDE800u | (static_cast<uint32_t>(c.id) & 0x7ff);
    EXPECT_EQ(File(48), W(c.file)) << c.detail << " " << c.id;
  }
  world.detail = 1;
  EXPECT_EQ(File(49), u"arena.iff");
  world.detail = 0;
  EXPECT_EQ(File(49), u"arena_lo.iff");
  EXPECT_EQ(File(51), u"led.iff");

  // Kinds 8, 9 and 25 share package 800 whatever the team's id, while kinds 0 and 3 use the id
  // padded to three digits. Menu setting 2 adds the _lo suffix independently of that choice.
  struct TEAM_CASE {
    int32_t kind, id, menu;
    const char* file;
  } teams[] = {{0, 7, 0, "team_007.iff"},  {8, 7, 0, "team_800.iff"},     {9, 31, 0, "team_800.iff"},
               {25, 1, 0, "team_800.iff"}, {25, 1, 2, "team_800_lo.iff"}, {3, 42, 2, "team_042_lo.iff"}};
  for (const TEAM_CASE& c : teams) {
    world.team_kind = c.kind;
    world.team_id = c.id;
    world.menu = c.menu;
    EXPECT_EQ(File(55), W(c.file)) << c.kind;
  }
  EXPECT_EQ(Item(55)->GetContextHash(), 0xf2754bab);
  world.menu = 2;
  EXPECT_EQ(File(54), u"hawks_home_lo.iff");
  world.menu = 0;
  EXPECT_EQ(File(60), u"hawks_home.iff");
  EXPECT_EQ(File(52), u"hawks.iff");
  EXPECT_EQ(File(53), u"hawks_wm.iff");
  // Bit 12 is set for side 0 alone, so item 53 loses its name while item 59 keeps it: the two
  // items read different sides.
  world.uniform_words[0][1] = 0x1000;
  EXPECT_EQ(File(53), u"") << "no wordmark";
  EXPECT_EQ(File(59), u"hawks_wm.iff");
}

TEST_F(GameLoader, RosterNamesThatCouldLeaveTheFolderGiveTheEmptyPath) {
  // 64 characters is the longest name accepted; one more turns the result into the empty path.
  std::u16string longest(64, u'a');
  struct CASE {
    std::u16string name;
    bool kept;
  } cases[] = {{u"ok", true},    {longest, true}, {longest + u"a", false}, {u"DVD:x", false}, {u"../up", false},
               {u"a\\b", false}, {u"", true}};
  for (const CASE& c : cases) {
    world.stadium = world.board = world.led_name = world.team_name = world.uniform_name = c.name;
    // An empty name counts as kept and yields just the extension, whereas a refused name yields an
    // entirely empty path. Both have to be handled by the item's must-load test, as the board
    // checks at the end show.
    std::u16string expected = c.kept ? c.name + u".iff" : u"";
    EXPECT_EQ(File(49), expected);
    EXPECT_EQ(File(50), expected);
    EXPECT_EQ(File(51), expected);
    EXPECT_EQ(File(52), expected);
    EXPECT_EQ(File(54), expected);
    EXPECT_EQ(File(53), c.kept ? c.name + u"_wm.iff" : u"");
  }
  // An empty name is not a file: the board is skipped.
  world.board = u"";
  EXPECT_EQ(Item(50)->MustLoad(), 0);
  world.board = u"../x";
  EXPECT_EQ(Item(50)->MustLoad(), 0);
}

TEST_F(GameLoader, DunkContestAndPlayTypeSixChooseTheirItems) {
  auto must = [&](int32_t i) { return Item(i)->MustLoad(); };
  EXPECT_EQ(File(7), u"sfx_inside.iff");
  EXPECT_EQ(Item(7)->GetContextHash(), 0x7099eeafu);
  world.dunk = 1;
  world.play_type = 4;
  world.play_variant = 2;
  EXPECT_EQ(File(7), u"sfx_dunkcontest.iff");
  EXPECT_EQ(Item(7)->GetContextHash(), 0x6f7dd34fu);
  for (int32_t i : {52, 53, 58, 59}) EXPECT_EQ(must(i), 0) << i;
  EXPECT_EQ(must(20), 1);
  EXPECT_EQ(must(29), 1) << "ababall in play type 4";
  EXPECT_EQ(File(14), u"dunk_contest.iff");

  // Assigning a new value resets every field in place. The object keeps its address, so g_world
  // and the installed services remain valid.
  world = WORLD{};
  world.play_type = 6;
  // Play type 6 trades the two per-side shading items 35 and 37 for the whole set 38 to 47, so
  // exactly one of the two groups is wanted. Play type 0 below shows the reverse.
  for (int32_t i : {35, 37, 54, 60, 23, 24, 25, 26}) EXPECT_EQ(must(i), 0) << i;
  for (int32_t i = 38; i <= 47; ++i) EXPECT_EQ(must(i), 1) << i;
  EXPECT_EQ(File(38), u"ao_u.iff");
  EXPECT_EQ(File(47), u"ao_wishbone_retro.iff");
  EXPECT_EQ(Item(42)->GetContextHash(), 0xf0658b32u);
  for (int32_t i : {19, 22, 34, 36, 52}) EXPECT_EQ(must(i), 1) << i;
  EXPECT_EQ(File(16), u"animgraph_dribbler_dlc.iff");
  EXPECT_EQ(File(14), u"legends_gamedataextra.iff");

  world.play_type = 0;
  for (int32_t i = 38; i <= 47; ++i) EXPECT_EQ(must(i), 0) << i;
  for (int32_t i : {23, 24, 25, 26, 35, 37, 54, 60}) EXPECT_EQ(must(i), 1) << i;
  EXPECT_EQ(File(16), u"animgraph_dribbler.iff");
  world.option_b = 1;
  EXPECT_EQ(must(23), 0);
  EXPECT_EQ(must(26), 1);
}

// The program's outdoor test is the venue's arena kind (bits 22-24 of its
// word 12): kinds 3, 4 and 5 take the outside sound package; its detail
// level is the stadium detail level of the general options.
TEST_F(GameLoader, TheProgramTakesTheOutsideSoundsAtAnArenaOfKindThreeToFiveAndTheStadiumDetailLevel) {
  // Same pattern as for the team row: save the tables, install the program's services, copy out
  // the two under test and restore the rest.
  const MATCH_SERVICES match = Match_GetServices();
  const GAMELOADER_SERVICES before = GameLoader_GetServices();
  const FREETHROW_SERVICES free_throw = Main_GetFreeThrowServices();
  Main_InstallMatchScreenServices();
  GAMELOADER_SERVICES s = Services();
  s.is_outdoor_venue = GameLoader_GetServices().is_outdoor_venue;
  s.detail_level = GameLoader_GetServices().detail_level;
  Match_SetServices(&match);
  Main_SetFreeThrowServices(&free_throw);
  GameLoader_SetServices(&s);
  for (uint32_t kind = 0; kind < 8; ++kind) {
    // The neighbouring bits are ones, so a mask or shift that is off by one would change the kind.
    // Kind 5 gives 0xFF7FFFFF here.
    world.venue_words[12] = 0xFE3FFFFFu | kind << 22;  // every other bit set
    const bool outside = kind >= 3 && kind <= 5;
    EXPECT_EQ(File(7), outside ? u"sfx_outside.iff" : u"sfx_inside.iff") << kind;
    EXPECT_EQ(Item(7)->GetContextHash(), outside ? 0x3f455356u : 0x7099eeafu) << kind;
  }
  world.dunk = 1;
  world.venue_words[12] = 3u << 22;
  EXPECT_EQ(File(7), u"sfx_dunkcontest.iff") << "the dunk contest has its own sounds outdoors too";
  // The detail level is a global option outside WORLD, so it is saved here and written back at the
  // end for the tests that follow.
  const int32_t level = GameMode_GetStadiumDetailLevel();
  for (int32_t detail : {0, 1, 2}) {
    GameMode_SetStadiumDetailLevel(detail);
    EXPECT_EQ(File(49), detail == 1 ? u"arena.iff" : u"arena_lo.iff") << detail;
  }
  GameMode_SetStadiumDetailLevel(level);
  GameLoader_SetServices(&before);
}

TEST_F(GameLoader, GameDataExtraTable) {
  // The rows also fix precedence. Play type 6 wins with every other field set, and a running drill
  // beats play type 5 in a career. With the override on, type 4 falls back to the ordinary
  // package. Variant 7 is handled like variant 2, so an unlisted variant still gets a file.
  struct CASE {
    int32_t play_type, variant, override_on, career, drill, flag;
    const char* file;
  } cases[] = {
      {6, 0, 1, 1, 1, 1, "legends_gamedataextra.iff"},  {0, 0, 0, 0, 0, 0, "gamedataextra.iff"},
      {0, 0, 0, 0, 1, 0, "drillchallengegamedata.iff"}, {3, 0, 0, 0, 0, 1, "drillchallengegamedata.iff"},
      {4, 0, 0, 0, 0, 0, "streetgamedata.iff"},         {5, 1, 0, 0, 0, 0, "three_pt_shootout.iff"},
      {4, 2, 0, 0, 0, 0, "dunk_contest.iff"},           {4, 7, 0, 0, 0, 0, "dunk_contest.iff"},
      {4, 0, 1, 0, 0, 0, "gamedataextra.iff"},          {5, 0, 0, 1, 1, 0, "drillchallengegamedata.iff"},
  };
  for (const CASE& c : cases) {
    world.play_type = c.play_type;
    world.play_variant = c.variant;
    world.override_on = c.override_on;
    world.career = c.career;
    world.drill = c.drill;
    world.drill_flag = c.flag;
    EXPECT_EQ(File(14), W(c.file)) << c.play_type << " " << c.variant;
  }
}

TEST_F(GameLoader, BallTable) {
  // The scheduled kind wins over the classic option when both are set. The classic ball gives way
  // in play type 4 variant 1 but not in variant 0, nor in type 5 variant 1. Lacking shader model 3
  // adds _lo to whichever ball was chosen.
  struct CASE {
    int32_t sm3, kind3, classic, play_type, variant;
    const char* file;
  } cases[] = {{1, 0, 0, 0, 0, "kavball.iff"},     {1, 1, 1, 0, 0, "tovrball.iff"},  {1, 0, 1, 0, 0, "ababall.iff"},
               {1, 0, 1, 4, 1, "kavball.iff"},     {1, 0, 1, 4, 0, "ababall.iff"},   {0, 0, 0, 0, 0, "kavball_lo.iff"},
               {0, 1, 0, 0, 0, "tovrball_lo.iff"}, {0, 0, 1, 5, 1, "ababall_lo.iff"}};
  for (const CASE& c : cases) {
    world.sm3 = c.sm3;
    world.kind3 = c.kind3;
    world.classic = c.classic;
    world.play_type = c.play_type;
    world.play_variant = c.variant;
    EXPECT_EQ(File(28), W(c.file)) << c.file;
    // The data set's writer ships the package the rule picks.
    EXPECT_TRUE(std::any_of(std::begin(HOOP_WRITER_BALL_FILES), std::end(HOOP_WRITER_BALL_FILES),
                            [&](const HOOP_WRITER_BALL_FILE& f) { return std::string(f.name) == c.file; }))
        << c.file;
  }
}

TEST_F(GameLoader, ClothAndShadingByStyleAndEraWithTheMissingEntriesAsWithoutAUniform) {
  struct CASE {
    uint32_t style, era;
    const char* cloth;
    const char* shading;
  } cases[] = {{0, 0, "cloth_u.iff", "ao_u.iff"},       {4, 0, "cloth_wishbone.iff", "ao_wishbone.iff"},
               {1, 1, "cloth_v.iff", "ao_v_retro.iff"}, {5, 1, "classic_u.iff", "ao_u_classic.iff"},
               {3, 2, "cloth_tri.iff", "ao_tri.iff"},   {6, 2, "classic_v.iff", "ao_v_classic.iff"},
               {7, 0, "cloth_v.iff", "ao_v.iff"},       {2, 3, "cloth_vtri.iff", "ao_v.iff"},
               {7, 3, "cloth_v.iff", "ao_v.iff"}};
  for (const CASE& c : cases) {
    // Items 34 and 35 follow side 1. Side 0 stays zero, which means style 0 and era 0, so reading
    // the wrong side would give cloth_u in every row.
    SetUniform(1, c.style, c.era);
    EXPECT_EQ(File(34), W(c.cloth)) << c.style << " " << c.era;
    EXPECT_EQ(File(35), W(c.shading)) << c.style << " " << c.era;
  }
  EXPECT_EQ(Item(34)->GetContextHash(), 0x8375304eu);
  EXPECT_EQ(Item(37)->GetContextHash(), 0xc962898au);
  // With no uniform the answers are the plain v files, the same pair that style 7 gets in eras 0
  // and 3, so a combination without an entry still names a package.
  world.has_uniform = false;
  EXPECT_EQ(File(36), u"cloth_v.iff");
  EXPECT_EQ(File(37), u"ao_v.iff");
}

TEST_F(GameLoader, OtherConditionsAndNames) {
  // Each case starts from a default world and changes just the fields it names, through a plain
  // function pointer that a lambda without captures converts to.
  struct CASE {
    int32_t item;
    void (*set)(WORLD&);
    int must;
  } cases[] = {
      {5, [](WORLD& w) { w.override_on = 1; }, 1},
      {5, [](WORLD& w) { w.override_on = 1, w.career = 1; }, 0},
      {6, [](WORLD& w) { w.pregame = 0; }, 0},
      {6, [](WORLD& w) { w.pregame = 9; }, 1},
      {6, [](WORLD& w) { w.pregame = 10; }, 0},
      {21, [](WORLD& w) { w.play_type = 6; }, 0},
      {27, [](WORLD& w) { w.mascot = 4; }, 0},
      {27, [](WORLD& w) { w.mascot = 1; }, 1},
      {29, [](WORLD& w) { w.play_type = 5, w.career = 1; }, 0},
      {30, [](WORLD& w) { w.crowd_style = 1; }, 1},
      {31, [](WORLD& w) { w.crowd_style = 1; }, 0},
      {31, [](WORLD& w) { w.crowd_style = 2; }, 1},
      {10, [](WORLD&) {}, 0},                      // no crowd in the empty world
      {89, [](WORLD& w) { w.play_type = 6; }, 0},  // no models
  };
  for (const CASE& c : cases) {
    world = WORLD{};
    c.set(world);
    EXPECT_EQ(Item(c.item)->MustLoad(), c.must) << c.item;
  }
  world = WORLD{};
  world.pregame = 1;
  EXPECT_EQ(File(6), u"pg000.iff");
  // The pregame setting counts from 1 and the file number from 0, so 1 names pg000 and 9 names
  // pg008. The cases above show 0 and 10 lying outside the range and loading nothing.
  world.pregame = 9;
  EXPECT_EQ(File(6), u"pg008.iff");
  world.mascot = 0x12;
  EXPECT_EQ(File(27), u"animations_mascot_big.iff");
  world.mascot = 1;
  EXPECT_EQ(File(27), u"animations_mascot_small.iff");
}

// Holds every open until released, so a load stays in flight.
struct GATE_DEVICE final : KZPASSTHROUGHFILEDEVICE {
  using KZPASSTHROUGHFILEDEVICE::OpenForRead;
  GATE_DEVICE() { release.Create(0); }
  ~GATE_DEVICE() override { release.Close(); }
  // The wait blocks the thread that opens the file, so the load that asked for it remains in
  // flight until the test signals.
  int OpenForRead(KZFILEHANDLE* handle, const char16_t* path) override {
    release.Wait(THREAD_EVENT_INFINITE);
    return KZPASSTHROUGHFILEDEVICE::OpenForRead(handle, path);
  }
  THREAD_EVENT release;  // manual-reset
};

// Items that wait for something other code binds or holds fail once the
// loading service is idle and their load ended without it; while loads
// are in flight they wait.
TEST_F(GameLoader, NoItemWaitsForEver) {
  package_test::PACKAGE_FILES files;
  GATE_DEVICE gate;
  // The gate forwards to the package files, so they are declared first and outlive it: locals are
  // destroyed in reverse order.
  gate.SetTarget(&files.device);
  gate.SetNameHash(package_test::Hash("gate:"));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&gate));
  KZSTATICCONTEXT held;
  // This load exists to keep the service busy. Its package is not among the files, and that does
  // not matter, because the test needs it to end and not to succeed.
  ASSERT_TRUE(Loading_GetService().LoadStaticContext(&held, 0x5151, u"gate:none.iff", nullptr, nullptr, nullptr,
                                                     nullptr, 0, 0, 0, __LINE__));
  for (int32_t i : {19, 23, 24, 25}) {
    Item(i)->StartLoad();
    EXPECT_EQ(Item(i)->LoadStatus(), LOADER_ITEM_WORKING) << i;
  }
  // The completion callback is called directly with success, as if the context had loaded. The
  // item still waits, because the cheerleader animations it depends on are not bound.
  LoaderItem_OnLoaded(1, reinterpret_cast<uintptr_t>(Item(26)));
  EXPECT_EQ(Item(26)->LoadStatus(), LOADER_ITEM_WORKING);
  gate.release.Signal();
  ASSERT_TRUE(Pump([] { return Loading_GetService().IsIdle(); }));
  // The gate is a local object, so it leaves the file system's list before it is destroyed. The
  // service is idle by now, so no open is waiting in it.
  File_GetFileSystem().UnregisterDevice(&gate);
  for (int32_t i : {19, 23, 24, 25}) {
    world.shared_held = 0;
    Item(i)->StartLoad();
    EXPECT_EQ(Item(i)->LoadStatus(), LOADER_ITEM_FAILED) << i;
    world.shared_held = 1;
    // Status is worked out afresh on each call, so an item that has just failed can answer loaded
    // once its condition holds. A held shared resource satisfies items 19 and 23, while 24 and 25
    // need the teaser or their own bindings.
    EXPECT_EQ(Item(i)->LoadStatus(), i < 24 ? LOADER_ITEM_LOADED : LOADER_ITEM_FAILED) << i;
    world.teaser = 1;
    EXPECT_EQ(Item(i)->LoadStatus(), LOADER_ITEM_LOADED) << i;
    world.teaser = 0;
  }
  world.singles = 1;
  EXPECT_EQ(Item(24)->LoadStatus(), LOADER_ITEM_LOADED);
  EXPECT_EQ(Item(25)->LoadStatus(), LOADER_ITEM_FAILED);
  world.multi = 1;
  EXPECT_EQ(Item(25)->LoadStatus(), LOADER_ITEM_LOADED);

  // The asynchronous items, as if their contexts had loaded.
  for (int32_t i : {26, 50}) {
    LoaderItem_OnLoaded(1, reinterpret_cast<uintptr_t>(Item(i)));
    EXPECT_EQ(Item(i)->LoadStatus(), LOADER_ITEM_FAILED) << i;
  }
  world.cheer = 1;
  world.led = 1;
  EXPECT_EQ(Item(26)->LoadStatus(), LOADER_ITEM_LOADED);
  EXPECT_EQ(Item(50)->LoadStatus(), LOADER_ITEM_LOADED);
  // A failed callback overrides the binding: the panels are still bound, yet the item reports
  // failure.
  LoaderItem_OnLoaded(0, reinterpret_cast<uintptr_t>(Item(50)));
  EXPECT_EQ(Item(50)->LoadStatus(), LOADER_ITEM_FAILED);
}

// The whole list in the empty world: nothing exists, so every package
// fails, one frame each, and the loader still ends.
TEST_F(GameLoader, TheEmptyWorldLoadsToTheEndAndUnloads) {
  // Installing null selects the empty world, so from here on the loader no longer reads the
  // fixture's WORLD.
  GameLoader_SetServices(nullptr);
  Main_BeginMatchLoad();
  ASSERT_EQ(loader->state, LOADER_STATE_LOADING);
  int result = LOADER_ITEM_WORKING;
  int failures = 0;
  ASSERT_TRUE(Pump([&] {
    result = GameLoader_Update();
    // Each pump step runs one Update, and one Update reports at most one failure, so this counts
    // failed items. The extra call Pump makes at the end answers loaded and adds nothing.
    failures += result == LOADER_ITEM_FAILED;
    return result == LOADER_ITEM_LOADED;
  }));
  EXPECT_GT(failures, 20);
  EXPECT_EQ(loader->next_to_check, GAME_LOADER_ITEM_COUNT);
  loader->Unload();
  EXPECT_EQ(loader->state, LOADER_STATE_IDLE);
  EXPECT_EQ(GameLoader_Update(), LOADER_ITEM_LOADED);
}

// A package that exists loads into its item's context and is found there;
// the unload after the match takes it away again.
TEST_F(GameLoader, AnItemLoadsItsPackageAndUnloadTakesItAway) {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  // The handler is a stack object linked into the global registry, so it has to be unlinked before
  // the test returns, after the unload has let go of its resources.
  handler.LinkFront(&Util_GetResourceRegistry().handlers);
  KZFILE& fs = File_GetFileSystem();
  KZFILEDEVICE* previous = fs.GetDefaultDevice();
  fs.SetDefaultDevice(&files.device);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = package_test::kPermanentKind;
  b.data = package_test::Bytes(64, 7);
  d.blocks.push_back(b);
  d.items.push_back(package_test::Item(package_test::Hash("GAMEDATA_ITEM"), package_test::kType, {0}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(d, &bytes));
  // This is the sole package added, so item 13 loads while its neighbour 12 fails, and the list
  // still runs to its end.
  files.Add("gamedata.iff", bytes);

  ASSERT_EQ(loader->Begin(), 0);
  ASSERT_TRUE(Pump([&] { return loader->Update() == LOADER_ITEM_LOADED; }));
  auto* item = static_cast<LOADER_CONTEXT_ITEM*>(Item(13));
  EXPECT_EQ(item->status, LOADER_ITEM_LOADED);
  EXPECT_EQ(static_cast<LOADER_CONTEXT_ITEM*>(Item(12))->status, LOADER_ITEM_FAILED);
  // The item is looked up under item 13's context hash, which shows that the package was
  // registered in that item's context and not merely read.
  EXPECT_NE(Util_FindResourceItem(0x3df16510, package_test::Hash("GAMEDATA_ITEM"), package_test::kType, nullptr),
            nullptr);
  // Started again while loaded (as the signature module does with its
  // items): the service refuses the post, and the item stays loaded
  // instead of waiting for a callback that never comes.
  Item(13)->StartLoad();
  EXPECT_EQ(item->status, LOADER_ITEM_LOADED);
  loader->Unload();
  EXPECT_EQ(Util_FindResourceItem(0x3df16510, package_test::Hash("GAMEDATA_ITEM"), package_test::kType, nullptr),
            nullptr);
  // The next match loads it again into the same item.
  ASSERT_EQ(loader->Begin(), 0);
  ASSERT_TRUE(Pump([&] { return loader->Update() == LOADER_ITEM_LOADED; }));
  EXPECT_EQ(item->status, LOADER_ITEM_LOADED);
  EXPECT_NE(Util_FindResourceItem(0x3df16510, package_test::Hash("GAMEDATA_ITEM"), package_test::kType, nullptr),
            nullptr);
  // Unloading comes before the default device and the handler are taken away, so the context is
  // released while both are still in place.
  loader->Unload();
  fs.SetDefaultDevice(previous);
  handler.Unlink();
}

// Flattens each report to category, space and file, so that a report can be found with a single
// string comparison.
struct VISITOR final : LOADER_FILE_VISITOR {
  std::vector<std::u16string> seen;
  void Visit(const char16_t* category, const char16_t* file) override {
    seen.push_back(Str(category) + u" " + Str(file));
  }
};

TEST_F(GameLoader, ReportFilesAsksMustLoadAgainAndItemsAreFoundByContext) {
  world.dunk = 1;
  world.play_type = 4;
  world.play_variant = 2;
  VISITOR v;
  // No Begin has been made: reporting asks each item's condition against the current world and
  // does not need a load in progress.
  loader->ReportFiles(&v);
  auto has = [&](const char16_t* line) { return std::find(v.seen.begin(), v.seen.end(), line) != v.seen.end(); };
  EXPECT_TRUE(has(u"UNKNOWN animaudio.iff"));
  EXPECT_TRUE(has(u"UNKNOWN sfx_dunkcontest.iff"));
  EXPECT_TRUE(has(u"UNKNOWN animations_dunkcontest.iff"));
  EXPECT_FALSE(has(u"UNKNOWN hawks.iff")) << "no logo in the dunk contest";
  EXPECT_TRUE(has(u"UNDEFINED UNDEFINED")) << "the director's base report";
  EXPECT_EQ(v.seen.front(), u"UNDEFINED UNDEFINED");

  // StartItem and ReleaseItem reach the first item with that context.
  auto* gamedata = static_cast<LOADER_CONTEXT_ITEM*>(Item(13));
  // Works outside a match load as well. The item turns to working at once and notes the hash it
  // was started with.
  loader->StartItem(0x3df16510);
  EXPECT_EQ(gamedata->status, LOADER_ITEM_WORKING);
  EXPECT_EQ(gamedata->loaded_hash, 0x3df16510u);
  ASSERT_TRUE(Pump([&] { return gamedata->status != LOADER_ITEM_WORKING; }));
  EXPECT_EQ(gamedata->status, LOADER_ITEM_FAILED) << "no such file";
  loader->ReleaseItem(0x3df16510);
  loader->StartItem(0x12345678);  // none: nothing
  loader->StartItem(0);
}

TEST_F(GameLoader, BeginMatchLoadQueuesTheSharedAnimationsFirstAndTheReelPackageWhileCaptureIsHeld) {
  // Static so that the captureless lambdas can reach it, and therefore cleared by hand, since it
  // outlives a single run of the test.
  static std::vector<std::string> calls;
  calls.clear();
  GAMELOADER_SERVICES s = Services();
  // Both lambdas read the loader's state when they are called. It is still zero when the
  // animations are queued and nonzero for the reel package, so the two strings record on which
  // side of Begin each call fell.
  s.load_shared_animations = [] { calls.push_back(GameLoader_Get()->state ? "anims after" : "anims"); };
  s.reel_editor_holds_capture = [] { return 1; };
  s.load_reel_maker_package = [] { calls.push_back(GameLoader_Get()->state ? "reel" : "reel before"); };
  GameLoader_SetServices(&s);
  Main_BeginMatchLoad();
  EXPECT_EQ(calls, (std::vector<std::string>{"anims", "reel"}));
  // The count is planted directly, without queueing any reads, to show that clearing resets both
  // the count and the head.
  loader->read_queue.queued = 3;
  GameLoader_ClearReadQueue();
  EXPECT_EQ(loader->read_queue.queued, 0);
  EXPECT_EQ(loader->read_queue.head, nullptr);
}

TEST_F(GameLoader, PlayerItemsLoadTheirRecordsPackagesAndReleaseThem) {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  handler.LinkFront(&Util_GetResourceRegistry().handlers);
  for (const char* name : {"body.iff", "head.iff"}) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(32, 3);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(package_test::Hash(name), package_test::kType, {0}));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PackageWriter_Build(d, &bytes));
    files.Add(name, bytes);
  }
  // Contexts, results and path strings are static because the captureless lambdas use them and the
  // packages handed to the loader point at them after the service has returned.
  static KZSTATICCONTEXT contexts[2][12][2];
  static std::vector<uintptr_t> done;
  static std::vector<std::u16string> paths = {u"pkgmem:body.iff", u"pkgmem:head.iff"};
  done.clear();
  GAMELOADER_SERVICES s = Services();
  // The player's address doubles as its appearance, so the package service can work out which
  // player it was called for.
  s.player_appearance = [](const PLAYERDATA* p) -> const void* { return p; };
  s.player_packages = [](const void* appearance, GAMELOADER_PACKAGE* out, int32_t capacity) -> int32_t {
    EXPECT_GE(capacity, 2);
    const uint8_t* base = g_world->players[0][0];
    // The distance from the first row divided by the 464-byte stride gives an index that runs
    // through both sides. The first player of side 1 is index 12, and his two packages carry user
    // values 24 and 25.
    int32_t index = static_cast<int32_t>((static_cast<const uint8_t*>(appearance) - base) / 464);
    int32_t side = index / 12, position = index % 12;
    for (int32_t k = 0; k < 2; ++k)
      out[k] = {&contexts[side][position][k], 0x1000u + static_cast<uint32_t>(index * 2 + k), paths[k].c_str(),
                [](int success, uintptr_t user) {
                  // A failed load stores the complement of its user value, which cannot match any
                  // of the small numbers expected below.
                  done.push_back(success ? user : ~user);
                  return 0;
                },
                static_cast<uintptr_t>(index * 2 + k)};
    return 2;
  };
  GameLoader_SetServices(&s);
  world.active[0] = 2;
  world.active[1] = 1;
  ASSERT_EQ(loader->Begin(), 0);
  ASSERT_TRUE(Pump([&] { return loader->Update() == LOADER_ITEM_LOADED; }));
  // Completion order is not part of what is checked, so the values are sorted. Two players on side
  // 0 give 0 to 3, and one on side 1 gives 24 and 25.
  std::sort(done.begin(), done.end());
  EXPECT_EQ(done, (std::vector<uintptr_t>{0, 1, 2, 3, 24, 25}));
  EXPECT_TRUE(contexts[0][1][1].IsLinked());
  EXPECT_TRUE(contexts[1][0][0].IsLinked());
  EXPECT_FALSE(contexts[1][1][0].IsLinked());
  loader->Unload();
  EXPECT_FALSE(contexts[0][1][1].IsLinked());
  EXPECT_FALSE(contexts[1][0][0].IsLinked());
  handler.Unlink();
}

TEST_F(GameLoader, CrowdAudioQueuesItsBanksAndReleasesThemAll) {
  GAMELOADER_SERVICES s = Services();
  s.crowd_kind = [] { return 1; };
  s.crowd_bank_file = [](int32_t) -> const char16_t* { return u"idle_bank.iff"; };
  // Sets 0 and 1 have a name and later ones answer null, so the item must cope with sets that do
  // not exist.
  s.crowd_set_name = [](int32_t i) -> const char16_t* { return i < 2 ? u"cheer" : nullptr; };
  s.crowd_set_file = [](int32_t, int32_t) -> const char16_t* { return u"cheer.iff"; };
  GameLoader_SetServices(&s);
  EXPECT_EQ(Item(10)->MustLoad(), 1);
  VISITOR v;
  Item(10)->ReportFiles(&v);
  ASSERT_EQ(v.seen.size(), 25u);
  EXPECT_EQ(v.seen[0], u"CROWD_LOOPS idle_bank.iff");
  EXPECT_EQ(v.seen[1], u"cheer cheer.iff");
  Item(10)->StartLoad();
  EXPECT_EQ(Item(10)->LoadStatus(), LOADER_ITEM_WORKING);
  // The test supplies neither bank file, yet the item is expected to end as loaded: a missing bank
  // does not fail the crowd audio as a whole.
  ASSERT_TRUE(Pump([&] { return Item(10)->LoadStatus() == LOADER_ITEM_LOADED; }));
  Item(10)->Release();
}

TEST_F(GameLoader, HistoricModelsBindOnceLoadingIsIdle) {
  static std::vector<std::pair<const void*, int32_t>> slots;
  slots.clear();
  static int records[8];
  GAMELOADER_SERVICES s = Services();
  s.home_model_count = [] { return 5; };
  s.away_model_count = [] { return 5; };
  s.historic_player_count = [] { return 7; };
  s.away_match_record = [](int32_t position) -> const void* { return &records[position]; };
  s.assign_model_slot = [](const void* record, int32_t slot) { slots.push_back({record, slot}); };
  GameLoader_SetServices(&s);
  // Five models a side less seven historic players leaves three, so positions 0 to 2 are wanted
  // and position 3 is not. The model items start at 89.
  world.play_type = 6;
  EXPECT_EQ(Item(89 + 2)->MustLoad(), 1);
  EXPECT_EQ(Item(89 + 3)->MustLoad(), 0) << "5 + 5 - 7 models";
  // Binding waits for an idle loading service, so idleness is reached first and a single status
  // call is then enough.
  ASSERT_TRUE(Pump([] { return Loading_GetService().IsIdle(); }));
  Item(89 + 1)->StartLoad();
  EXPECT_EQ(Item(89 + 1)->LoadStatus(), LOADER_ITEM_LOADED);
  ASSERT_EQ(slots.size(), 1u);
  // Position 1 maps to record 1 + 7 - 5 = 3 and to model slot 1 + 5 = 6, which places it after the
  // five home models. The record values are not looked at, just their addresses.
  EXPECT_EQ(slots[0].first, &records[1 + 7 - 5]);
  EXPECT_EQ(slots[0].second, 1 + 5);
}

TEST_F(GameLoader, TheMemoryDeviceStandsInFrontOfTheDefaultDevice) {
  KZFILE& fs = File_GetFileSystem();
  package_test::PACKAGE_FILES files;
  KZFILEDEVICE* previous = fs.GetDefaultDevice();
  // A module initialisation earlier in the process may have placed the
  // device already, with other devices in front of it: it gets its target
  // and its registration back at the end, never this test's device.
  auto* placed = static_cast<KZPASSTHROUGHFILEDEVICE*>(fs.FindDevice(0xb925c138));
  KZFILEDEVICE* placed_target = placed ? placed->GetTarget() : nullptr;
  // The memory device takes over whatever is the default at that moment as its target, so the
  // test's device has to be in place before the call.
  fs.SetDefaultDevice(&files.device);
  GameLoader_InitMemoryDevice();
  KZFILEDEVICE* device = fs.GetDefaultDevice();
  ASSERT_NE(device, &files.device);
  EXPECT_EQ(fs.FindDevice(0xb925c138), device);
  EXPECT_EQ(static_cast<KZPASSTHROUGHFILEDEVICE*>(device)->GetTarget(), &files.device);
  GameLoader_InitMemoryDevice();  // again: never its own target
  EXPECT_EQ(fs.GetDefaultDevice(), device);
  EXPECT_EQ(static_cast<KZPASSTHROUGHFILEDEVICE*>(device)->GetTarget(), &files.device);
  files.Add("x.iff", {'x'});
  KZFILEHANDLE h;
  ASSERT_TRUE(fs.OpenForRead(&h, u"x.iff"));
  // The handle belongs to the target, so the device in front passes the open along and takes no
  // part in later reads.
  EXPECT_EQ(h.device, &files.device);
  h.Close();
  // The registration made here is removed first. An earlier device, if there was one, then regains
  // its target before it is registered again, so it is not reachable while it still points at this
  // test's files.
  fs.UnregisterDevice(device);
  if (placed) {
    placed->SetTarget(placed_target);
    fs.RegisterDevice(placed);
  }
  // Put back last, because the calls above work on the device list and this test's files device is
  // about to go out of scope.
  fs.SetDefaultDevice(previous);
}

}  // namespace game_loader_test
