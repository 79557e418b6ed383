// The presentation hub: which overlay packages a match loads and releases
// (twice harmless, the replay's wipes alone, the historic branch kept to
// the release), the slab overlay's script events, the replay indicator
// shown once and hidden once, the gates, and the scene-part colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/scene_parts.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"

namespace presentation_hub_test {

// What the replaced services answer and what they were asked. The integers are the answers, and
// calls records the requests in order, so a whole load or release can be compared as one list.
struct WORLD {
  std::vector<std::string> calls;
  int32_t replay = 0, league_mode = 0, play_type = 0, file_exists = 0;
  int32_t reel_playing = 0, sequence = 0, fading = 0, replay_type = 0, living = 0;
};
// The service lambdas capture nothing and read the running test's world through this pointer. It
// is valid from SetUp to TearDown.
WORLD* g = nullptr;

// Cuts each UTF-16 unit down to one char, which is enough for the plain file names used here. A
// null path gives an empty string.
std::string Narrow(const char16_t* path) {
  std::string s;
  for (; path && *path; ++path) s += static_cast<char>(*path);
  return s;
}

class PresentationHub : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world_;
    saved_ = Overlay_GetHubServices();
    // Filled from a new table and not from the saved one, so the services assigned below record a
    // request and load nothing.
    OVERLAY_HUB_SERVICES s;
    s.GameMode_AcquireSharedResource = [](uint32_t, const char16_t* path, int32_t, int32_t priority,
                                          void (*)(int32_t, SHARED_RESOURCE_ENTRY*)) {
      // The priority is written only when it is not zero: logos_small.iff at 9 becomes "acquire
      // logos_small.iff @9", while overlay_static.iff at 0 has no suffix.
      g->calls.push_back("acquire " + Narrow(path) + (priority ? " @" + std::to_string(priority) : ""));
      return 1;
    };
    s.GameMode_ReleaseSharedResource = [](uint32_t key) { g->calls.push_back("release " + KeyName(key)); };
    s.Overlay_LoadScorebugPackage = [](uint32_t) { g->calls.push_back("scorebug"); };
    s.Overlay_LoadAsyncPackage = [](uint32_t, const char16_t* path, int32_t priority) {
      g->calls.push_back("async " + Narrow(path) + " @" + std::to_string(priority));
      return 1;
    };
    s.Overlay_UnloadAsyncPackage = [](uint32_t) { g->calls.push_back("unload portrait"); };
    s.FrontEndPage_LoadLegendsPortraits = [](int32_t priority) {
      g->calls.push_back("legends portraits @" + std::to_string(priority));
    };
    s.FrontEndPage_UnloadLegendsPortraits = [] { g->calls.push_back("unload legends portraits"); };
    s.Replay_HasCaptureList = [] { return g->replay; };
    s.GameMode_GetLeagueMode = [] { return g->league_mode; };
    s.GameMode_GetPlayType = [] { return g->play_type; };
    s.KZFILE_Exists = [](const char16_t*) { return g->file_exists; };
    s.Replay_IsReelPlaying = [] { return g->reel_playing; };
    s.Overlay_IsPresentationSequenceActive = [] { return g->sequence; };
    s.Main_IsScreenFadeRunning = [] { return g->fading; };
    s.Camera_GetReplayType = [] { return g->replay_type; };
    s.GameMode_IsLivingSeasonGame = [] { return g->living; };
    Overlay_GetHubServices() = s;
    Overlay_Init(Overlay_GetManager(), 0, 0);
  }
  void TearDown() override {
    // The release comes first because it calls the recording services, which write through g.
    // Tests that loaded nothing, or released already, pass through it unharmed.
    Overlay_ReleaseMatchPackages();
    Overlay_ClearReplayLogoFlag();
    Overlay_GetHubServices() = saved_;
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    g = nullptr;
  }
  // Turns a package key into a label so the expected lists can be read as text. An unlisted key
  // becomes "?", which matches no expected entry and fails the comparison.
  static std::string KeyName(uint32_t key) {
    const std::pair<uint32_t, const char*> keys[] = {
        {OVERLAY_PACKAGE_OVERLAYS, "OVERLAYS"},          {OVERLAY_PACKAGE_SCOREBUG, "SCOREBUG"},
        {OVERLAY_PACKAGE_SIGNATURES, "SIGNATURES"},      {OVERLAY_PACKAGE_WIPES, "wipes"},
        {OVERLAY_PACKAGE_VELKO_STATIC, "velko static"},  {OVERLAY_PACKAGE_SMALL_LOGOS, "small logos"},
        {OVERLAY_PACKAGE_HISTORIC_VELKO, "historic velko"}, {OVERLAY_PACKAGE_HISTORIC_STATIC, "historic static"},
        {OVERLAY_PACKAGE_HISTORIC_LOADED, "historic loaded"}};
    for (const auto& [k, name] : keys)
      if (k == key) return name;
    return "?";
  }
  // The calls of one load and then one release.
  std::vector<std::string> LoadThenRelease(std::vector<std::string>* released) {
    // The record is emptied before each half so the two lists do not mix. The release also ends
    // the load, without which the next case's load would do nothing.
    world_.calls.clear();
    Overlay_LoadMatchPackages();
    std::vector<std::string> loaded = world_.calls;
    world_.calls.clear();
    Overlay_ReleaseMatchPackages();
    *released = world_.calls;
    return loaded;
  }
  WORLD world_;
  OVERLAY_HUB_SERVICES saved_;
};

// Replay viewing is decided first: its row also has league mode 4, play type 6 and the file
// present, yet loads just the wipes. Then league mode 4 takes the historic branch, where play type
// 6 gets the legends packages and play type 2 depends on the file. The other rows differ only in
// the static overlay package, which play type 4 changes.
TEST_F(PresentationHub, EachBranchLoadsItsPackagesInOrderAndTheReleaseTakesTheLoadsBranch) {
  struct CASE {
    const char* what;
    int32_t replay, league_mode, play_type, file_exists;
    std::vector<std::string> loaded, released;
  };
  // The exact reverse of the load order, with the wipes first and the scorebug last.
  const std::vector<std::string> normal_release = {"release wipes",        "unload portrait",     "release SIGNATURES",
                                                   "release small logos",  "release velko static", "release OVERLAYS",
                                                   "release SCOREBUG"};
  // One list serves the three historic rows. The release names the whole branch's packages even
  // when the load acquired only the scorebug.
  const std::vector<std::string> historic_release = {"release historic velko", "release historic static",
                                                     "release historic loaded", "unload legends portraits",
                                                     "release SCOREBUG"};
  const CASE cases[] = {
      {"a season game", 0, 0, 0, 0,
       {"scorebug", "acquire overlay_static.iff", "acquire velkooverlaysstatic.iff", "acquire logos_small.iff @9",
        "acquire signatures.iff @2", "async portrait.iff @10", "acquire overlay_wipes_static.iff"},
       normal_release},
      {"a street game", 0, 0, 4, 0,
       {"scorebug", "acquire overlay_street_static.iff", "acquire velkooverlaysstatic.iff",
        "acquire logos_small.iff @9", "acquire signatures.iff @2", "async portrait.iff @10",
        "acquire overlay_wipes_static.iff"},
       normal_release},
      {"a street play type in league mode 3", 0, 3, 5, 0,
       {"scorebug", "acquire overlay_static.iff", "acquire velkooverlaysstatic.iff", "acquire logos_small.iff @9",
        "acquire signatures.iff @2", "async portrait.iff @10", "acquire overlay_wipes_static.iff"},
       normal_release},
      {"replay viewing", 1, 4, 6, 1, {"acquire overlay_wipes_static.iff"}, {"release wipes"}},
      {"a historic league, play type 6", 0, 4, 6, 0,
       {"scorebug", "legends portraits @39", "acquire legends_overlays_velko.iff", "acquire overlay_legends_static.iff",
        "acquire overlay_loaded_legends.iff"},
       historic_release},
      {"a historic league with the all-star file", 0, 4, 2, 1,
       {"scorebug", "acquire velkooverlaysdlcallstar.iff"}, historic_release},
      {"a historic league without it", 0, 4, 2, 0, {"scorebug"}, historic_release},
  };
  for (const CASE& c : cases) {
    world_.replay = c.replay;
    world_.league_mode = c.league_mode;
    world_.play_type = c.play_type;
    world_.file_exists = c.file_exists;
    std::vector<std::string> released;
    EXPECT_EQ(LoadThenRelease(&released), c.loaded) << c.what;
    EXPECT_EQ(released, c.released) << c.what;
  }
  // The league changes before the release: the release keeps the load's branch.
  world_.league_mode = 4;
  world_.play_type = 6;
  world_.calls.clear();
  Overlay_LoadMatchPackages();
  // Mode 0 would select the season list if the release asked for the league again. Getting the
  // historic list shows that the branch was stored at the load.
  world_.league_mode = 0;
  world_.calls.clear();
  Overlay_ReleaseMatchPackages();
  EXPECT_EQ(world_.calls, historic_release);
}

// packages_loaded is the guard in both directions: the first load sets it, the release clears it,
// and a repeated call finds the work done and makes no service call.
TEST_F(PresentationHub, LoadingWhileLoadedAndReleasingWhileNotLoadedDoNothing) {
  Overlay_LoadMatchPackages();
  EXPECT_EQ(Overlay_GetHubState().packages_loaded, 1);
  // Drops the first load's calls, so an empty list speaks for the second load alone.
  world_.calls.clear();
  Overlay_LoadMatchPackages();
  EXPECT_TRUE(world_.calls.empty());
  Overlay_ReleaseMatchPackages();
  world_.calls.clear();
  Overlay_ReleaseMatchPackages();
  EXPECT_TRUE(world_.calls.empty());
  EXPECT_EQ(Overlay_GetHubState().packages_loaded, 0);
}

// The kind-3 commands queued on an element, by event hash.
std::vector<uint32_t> SceneEvents(const char* element) {
  std::vector<uint32_t> out;
  const OVERLAY_ELEMENT* e =
      Overlay_FindElement(Overlay_GetManager(), Util_HashString(element, KZHASH_NO_LIMIT), nullptr);
  // An element that is not there leaves the list empty, just as one without events does. That is
  // why the tests assert that Overlay_Show succeeded before comparing events.
  for (const OVERLAY_COMMAND* c = e ? e->first_command : nullptr; c; c = c->next)
    if (c->kind == OVERLAY_COMMAND_EVENT) out.push_back(c->argument1);
  return out;
}

// Conference 1 sends the eastern event, 2 the western, and 3 neither. The today event depends on
// the living-season game alone and follows the conference event, so row two expects both in that
// order.
TEST_F(PresentationHub, TheSlabOverlaySendsItsConferenceAndTheLeagueTodayEventsOnlyWhenUp) {
  struct CASE {
    int32_t conference, living;
    std::vector<uint32_t> events;
  };
  const CASE cases[] = {
      {1, 0, {"SetupEastern"_kzhash}},
      {2, 1, {"SetupWestern"_kzhash, "SetupKAVToday"_kzhash}},
      {3, 1, {"SetupKAVToday"_kzhash}},  // no conference event, still the league's today
      {3, 0, {}},
  };
  Overlay_ScriptSetupSlabOverlay(1);  // not up: nothing happens
  for (const CASE& c : cases) {
    // A fresh manager for each row, so events queued for the row before are not counted again.
    Overlay_Init(Overlay_GetManager(), 0, 0);
    ASSERT_NE(Overlay_Show(Overlay_GetManager(), "SlabOverlay"_kzhash, 0), nullptr);
    world_.living = c.living;
    Overlay_ScriptSetupSlabOverlay(c.conference);
    EXPECT_EQ(SceneEvents("SlabOverlay"), c.events) << c.conference;
  }
  // The last row left living at 0, so the first tombstone call below runs outside a living-season
  // game.
  ASSERT_NE(Overlay_Show(Overlay_GetManager(), "TombstoneOverlay"_kzhash, 0), nullptr);
  Overlay_ScriptShowTombstone();
  EXPECT_TRUE(SceneEvents("TombstoneOverlay").empty()) << "outside a living-season game";
  world_.living = 1;
  Overlay_ScriptShowTombstone();
  EXPECT_EQ(SceneEvents("TombstoneOverlay"), std::vector<uint32_t>{"ShowKAVToday"_kzhash});
}

// Counts the hide commands queued on an element, which tells one hide from a repeated one. A
// missing element counts as 0.
int32_t Hides(uint32_t hash) {
  int32_t n = 0;
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
  for (const OVERLAY_COMMAND* c = e ? e->first_command : nullptr; c; c = c->next)
    n += c->kind == OVERLAY_COMMAND_HIDE ? 1 : 0;
  return n;
}

// The update is meant to be called again and again, so it must act on changes only.
// indicator_shown remembers that the show was made: five updates in a replay give one element, and
// five after it give one hide.
TEST_F(PresentationHub, TheReplayIndicatorIsShownOncePerReplayAndHiddenOnceAfter) {
  Overlay_UpdateReplayIndicator(0.1f);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), OVERLAY_REPLAY_INDICATOR, nullptr), nullptr);
  world_.reel_playing = 1;
  for (int32_t i = 0; i < 5; ++i) Overlay_UpdateReplayIndicator(0.1f);
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), OVERLAY_REPLAY_INDICATOR, nullptr);
  ASSERT_NE(e, nullptr) << "the generic indicator";
  // The element has no time limit and no automatic hide, because a replay's length is not known
  // when it starts. It therefore stays until the update queues the hide.
  EXPECT_EQ(e->display_time_left, OVERLAY_DISPLAY_FOREVER);
  EXPECT_EQ(e->flags & OVERLAY_FLAG_AUTO_HIDE, 0u);
  EXPECT_EQ(Overlay_GetHubState().indicator_shown, 1);
  world_.reel_playing = 0;
  for (int32_t i = 0; i < 5; ++i) Overlay_UpdateReplayIndicator(0.1f);
  EXPECT_EQ(Hides(OVERLAY_REPLAY_INDICATOR), 1);
  EXPECT_EQ(Overlay_GetHubState().indicator_shown, 0);

  // Replay type 11 shows variant A, and the hide goes to it.
  world_.replay_type = 11;
  world_.reel_playing = 1;
  Overlay_UpdateReplayIndicator(0.1f);
  EXPECT_NE(Overlay_FindElement(Overlay_GetManager(), OVERLAY_REPLAY_VARIANT_A, nullptr), nullptr);
  world_.reel_playing = 0;
  Overlay_UpdateReplayIndicator(0.1f);
  // The first replay's hide is still queued on the generic element, so its count has to stay at 1;
  // a 2 would mean that this hide went to the wrong element.
  EXPECT_EQ(Hides(OVERLAY_REPLAY_VARIANT_A), 1);
  EXPECT_EQ(Hides(OVERLAY_REPLAY_INDICATOR), 1) << "the generic one was not asked again";

  // A visible blocking element keeps the indicator off.
  OVERLAY_ELEMENT* blocker = Overlay_Show(Overlay_GetManager(), OVERLAY_REPLAY_BLOCKER_A, 0);
  ASSERT_NE(blocker, nullptr);
  // The gate asks for a blocker that is visible, not merely present, so the test sets the flag
  // itself.
  blocker->flags |= OVERLAY_FLAG_VISIBLE;
  EXPECT_EQ(Overlay_CanShowReplayIndicator(), 0);
}

// Each row holds sequence, fade and expected answer. Either condition alone lets the match update
// run; only both together hold it back.
TEST_F(PresentationHub, TheMatchUpdateWaitsOnlyForASequenceUnderTheFade) {
  const int32_t cases[][3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
  for (const auto& c : cases) {
    world_.sequence = c[0];
    world_.fading = c[1];
    EXPECT_EQ(Overlay_IsMatchUpdateAllowed(), c[2]) << c[0] << c[1];
  }
}

// A part 0x501 whose material has the colour parameter at 48.
scene_writer::SCENE ColouredPart() {
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x500u;
  d.data_size = 96;
  scene_writer::PARAMETER colour;
  colour.name_hash = OVERLAY_PART_COLOUR_PARAMETER;
  colour.type_hash = 0x0f14fd0cu;
  colour.flags = scene_writer::Flags(0, 1);
  colour.stride = 16;
  // With a stride of 16 for four floats the colour takes bytes 48 to 63, which lies inside the 96
  // bytes of the definition and of the node's data.
  colour.value_offset = 48;
  colour.format = 0x00c30204u;
  d.parameters.push_back(colour);
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x501u;
  n.definition = 0;
  n.data.assign(96, 0);
  s.nodes.push_back(n);
  return s;
}

// The colour word is read as alpha, red, green, blue from the top byte down, and is stored as red,
// green, blue, alpha fractions. 0x80FF0000 becomes 1, 0, 0 and 128 / 255, about 0.502.
TEST(ScenePartColour, AlphaAndRedSetTheColourParameterAsFractionsAndShowThePart) {
  scene_fixture::BOUND_SCENE scene(ColouredPart());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* part = scene.Node(0);
  // The part starts hidden in two ways, by flag bit 0 and by an empty pass mask, so the checks
  // below show that enabling it undoes both.
  part->flags |= 1u;
  part->pass_mask = 0;
  Overlay_SetScenePartColour(scene.block.Scene(), 0x501u, 0x80FF0000u, 1);
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(part, OVERLAY_PART_COLOUR_PARAMETER, &h));
  float rgba[4] = {};
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, rgba, 4));
  EXPECT_FLOAT_EQ(rgba[0], 1.0f);
  EXPECT_FLOAT_EQ(rgba[1], 0.0f);
  EXPECT_FLOAT_EQ(rgba[2], 0.0f);
  EXPECT_FLOAT_EQ(rgba[3], 128.0f / 255.0f);
  EXPECT_EQ(part->pass_mask, 0xFFFFFFFFu);
  EXPECT_EQ(part->flags & 1u, 0u);
  // With the last argument 0 the pass mask is emptied, whatever the colour says.
  Overlay_SetScenePartColour(scene.block.Scene(), 0x501u, 0xFF00FF00u, 0);
  EXPECT_EQ(part->pass_mask, 0u) << "disabled";
  Overlay_SetScenePartEnabled(scene.block.Scene(), 0x777u, 1);  // no such part: nothing changes
  EXPECT_EQ(part->pass_mask, 0u);
}

}  // namespace presentation_hub_test
