// The all-star capture's ten portraits and its stop for good, and the
// greatest-players screen's package references and material answers.
#include <gtest/gtest.h>

#include <map>
#include <new>
#include <vector>

#include "league/records/player_data.h"
#include "presentation/overlay/posed/allstar_capture.h"
#include "render/scene/scene_records.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_element.h"

namespace allstar_capture_test {

// Tests the all-star portrait capture and the greatest-players screen against services that log
// each call in a WORLD. The capture is advanced by repeated updates: it draws a player, requests
// him, waits until loading is idle, captures his portrait and releases him, and stops after ten.
// The screen's handler is attached and detached to follow its package references, and then its
// material answers are checked, first directly and then through the listener. The services reach
// the current fixture's WORLD through the global pointer g, which is set before they are
// installed.
struct WORLD {
  PLAYERDATA rows[30][11] = {};
  std::vector<int32_t> captured;
  std::vector<const PLAYERDATA*> requested, released;
  // Acquires minus releases for each package key, so 0 means that everything taken was given back.
  std::map<uint32_t, int32_t> references;
  int32_t loaded = 0;
  int32_t idle = 1;
  // Counts the draws, which makes them predictable: the sixth player gets 10 and 11, so 10 % 30
  // picks team 10 and 11 % 11 picks slot 0.
  uint32_t next = 0;
};
WORLD* g = nullptr;
// A made-up address that the tests compare but do not read through.
GFX_TEXTURE* const kTexture = reinterpret_cast<GFX_TEXTURE*>(0x40);

class ALLSTAR : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &world_;
    OVERLAY_ALLSTAR_SERVICES s;
    s.Roster_GetTeamPlayer = [](int32_t team, int32_t slot) -> const PLAYERDATA* { return &g->rows[team][slot]; };
    s.AllStar_RequestPlayer = [](const PLAYERDATA* p) { g->requested.push_back(p); };
    s.AllStar_ReleasePlayer = [](const PLAYERDATA* p) { g->released.push_back(p); };
    s.Loading_IsIdle = [] { return g->idle; };
    s.Overlay_RequestPortraitSlotCapture = [](int32_t index, int32_t size, void (*pose)(int32_t)) {
      EXPECT_EQ(size, 256);
      // ASSERT_NE leaves by a plain return, which compiles here because the lambda returns void.
      // It also keeps a null pose from being called.
      ASSERT_NE(pose, nullptr);
      pose(index);
      g->captured.push_back(index);
    };
    // Reports each capture as finished at once, so loading is the one wait a test can hold open.
    s.Overlay_IsPortraitSlotCaptureDone = [](int32_t) { return 1; };
    s.random = [](uint32_t range) { return g->next++ % range; };
    s.Cache_Acquire = [](uint32_t key, const char*) { ++g->references[key]; };
    s.Cache_Release = [](uint32_t key) { --g->references[key]; };
    s.Cache_IsLoaded = [](uint32_t) { return g->loaded; };
    // Knows a single texture name; another name gets null, which is how the missing-texture cases
    // come about.
    s.Cache_FindTexture = [](uint32_t, uint32_t name) { return name == 0x65aae8e3u ? kTexture : nullptr; };
    Overlay_SetAllStarServices(&s);
    Overlay_ResetAllStarCapture();
  }
  void TearDown() override {
    // The services go first, because their lambdas read through g.
    Overlay_SetAllStarServices(nullptr);
    g = nullptr;
  }
  WORLD world_;
};

TEST_F(ALLSTAR, TenPortraitsAreCapturedOneAfterAnotherAndThenTheCaptureStopsForGood) {
  for (int32_t f = 0; f < 10; ++f) Overlay_UpdateAllStarCapture(0.1f);
  EXPECT_TRUE(world_.requested.empty()) << "idle while the enable word is 0";
  Overlay_SetAllStarCaptureEnabled(1);
  // Holding the loading service busy stops the capture at its first player, so the batch can be
  // looked at while it has one.
  world_.idle = 0;
  Overlay_UpdateAllStarCapture(0.1f);
  Overlay_UpdateAllStarCapture(0.1f);
  EXPECT_EQ(Overlay_GetAllStarCapture().capture_state, ALLSTAR_LOADING) << "waits for the loading service";
  ALLSTAR_VOTING_ITERATOR walk;
  ASSERT_NE(walk.First(), nullptr);
  EXPECT_EQ(walk.current->roster_row, world_.requested[0]) << "the batch walks the one capture player";
  EXPECT_EQ(walk.Next(), nullptr);
  world_.idle = 1;
  // A fixed number of updates, more than ten portraits need, so a capture that got stuck fails the
  // checks below instead of hanging.
  for (int32_t f = 0; f < 100; ++f) Overlay_UpdateAllStarCapture(0.1f);
  EXPECT_EQ(world_.captured, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(world_.requested.size(), 10u);
  EXPECT_EQ(world_.released, world_.requested) << "each player released after his capture";
  EXPECT_EQ(Overlay_GetAllStarCapture().capture_index, 10);
  EXPECT_EQ(Overlay_GetAllStarCapture().done, 1);
  // Two draws per player: team 0..29, then slot 0..10.
  EXPECT_EQ(world_.requested[0], &world_.rows[0][1]);
  EXPECT_EQ(world_.requested[1], &world_.rows[2][3]);
  // Enabling again does not restart a finished capture; the count of requests stays at ten.
  Overlay_SetAllStarCaptureEnabled(1);
  for (int32_t f = 0; f < 10; ++f) Overlay_UpdateAllStarCapture(0.1f);
  EXPECT_EQ(world_.requested.size(), 10u) << "whatever the enable word";
}

TEST_F(ALLSTAR, TheGreatestPlayersScreenHoldsItsPackageBetweenAttachAndDetachAndBindsItsSamplers) {
  EXPECT_EQ(Overlay_GreatestPlayersHandles(0x66299a99u), 1);
  EXPECT_EQ(Overlay_GreatestPlayersHandles(0x1u), 0);
  const uint32_t key = Overlay_GetGreatestPlayer(0).key;
  // The page finds the screen's handler; its attach adds the material
  // listener and takes a reference, each detach gives one back.
  GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER& handler = Overlay_GetGreatestPlayersHandler();
  UI_RegisterElementHandler(&handler);
  ASSERT_EQ(UI_FindElementHandler(OVERLAY_GREATEST_PLAYERS_SCREEN), &handler);
  handler.Attach(nullptr);
  handler.Attach(nullptr);
  EXPECT_EQ(world_.references[key], 2) << "two attaches, two references";
  EXPECT_TRUE(Overlay_GetGreatestPlayersMaterials().IsLinked());
  // References are counted but the listener is not: the first detach unlinks it although one
  // reference is still held.
  handler.Detach(nullptr);
  EXPECT_EQ(world_.references[key], 1);
  EXPECT_FALSE(Overlay_GetGreatestPlayersMaterials().IsLinked());
  handler.Detach(nullptr);
  EXPECT_EQ(world_.references[key], 0);
  UI_UnregisterElementHandler(&handler);

  // The first four values are the input and the rest the expected outcome. A loading value of 1
  // asks for the placeholder, 0 says the texture was found, and -1 goes with the cases that have
  // neither.
  struct CASE {
    uint32_t sampler;
    int32_t request, element, loaded;
    int32_t answer;
    GFX_TEXTURE* texture;
    uint32_t result;
    int32_t loading;
  } cases[] = {
      {0x12345678u, 1, 1, 1, 0, nullptr, 0u, -1},          // not one of the four samplers
      {0x46a08ca2u, 0, 1, 1, 1, nullptr, 0u, -1},          // no request
      {0x46a08ca2u, 1, 1, 0, 1, nullptr, 0u, 1},           // still loading: the placeholder
      {0x46a08ca2u, 1, 1, 1, 1, kTexture, 0xFFFFFFFFu, 0},  // found and bound
      {0x5cdbe1e3u, 1, 1, 1, 0, nullptr, 0u, -1},          // missing from the package
  };
  for (const CASE& c : cases) {
    world_.loaded = c.loaded;
    // A new binding for each case, so nothing from the case before can pass as this one's result.
    OVERLAY_GREATEST_BINDING b{};
    EXPECT_EQ(Overlay_ResolveGreatestPlayersMaterial(c.sampler, c.request, c.element, &b), c.answer) << c.sampler;
    EXPECT_EQ(b.texture, c.texture);
    EXPECT_EQ(b.result, c.result);
    EXPECT_EQ(b.loading_value, c.loading);
  }
  EXPECT_EQ(Overlay_GreatestPlayersTextureName(0xf1ddafc5u), 0xa27eb620u);

  // Through the listener: a node of the screen loading shows its placeholder
  // on the element; a node whose texture is missing draws nothing.
  auto* element = static_cast<KZUIELEMENT*>(UiTest_EnsureUiHeap()->Alloc(sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
  *element = KZUIELEMENT{};
  void* block = UiTest_EnsureUiHeap()->Alloc(sizeof(KZUIELEMENTVALUEDATABASE), 16, 4, 0x7E57, __LINE__);
  // The heap gives raw memory, so the database is constructed in place. That is why it also needs
  // the explicit destructor call before its block is freed.
  auto* values = new (block) KZUIELEMENTVALUEDATABASE();
  element->database = values;
  GFX_SCENE_NODE node{};
  // Starts with all bits set so that the 0 expected later must have been written by the handler.
  node.pass_mask = 0xFFFFFFFFu;
  world_.loaded = 0;
  EXPECT_EQ(Overlay_GetGreatestPlayersMaterials().HandleMaterial(&node, 0x46a08ca2u, element, nullptr), 1);
  int32_t loading = -1;
  EXPECT_EQ(KZUIDATABASE::GetInt(UiElement_Database(element), OVERLAY_GREATEST_PLAYERS_LOADING, &loading), 1);
  EXPECT_EQ(loading, 1);
  EXPECT_EQ(node.pass_mask, 0u);
  world_.loaded = 1;
  // Set again because the placeholder case has just cleared it, and the missing texture must be
  // seen to clear it by itself.
  node.pass_mask = 0xFFFFFFFFu;
  EXPECT_EQ(Overlay_GetGreatestPlayersMaterials().HandleMaterial(&node, 0x5cdbe1e3u, element, nullptr), 0);
  EXPECT_EQ(node.pass_mask, 0u);
  EXPECT_EQ(Overlay_GetGreatestPlayersMaterials().HandleMaterial(&node, 0x12345678u, element, nullptr), 0);
  // The values are cleared while the database is still alive, then it is destroyed and freed, and
  // the element pointing to it goes last.
  values->Clear();
  values->~KZUIELEMENTVALUEDATABASE();
  UiTest_EnsureUiHeap()->Free(block, 0x7E57, __LINE__);
  UiTest_EnsureUiHeap()->Free(element, 0x7E57, __LINE__);
}

}  // namespace allstar_capture_test
