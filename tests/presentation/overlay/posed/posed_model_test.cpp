// The posed model's set-up from its descriptor and source, its updates'
// time steps and its animation blend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "presentation/arena/court/scene_model_queue.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/overlay/posed/posed_model.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"

namespace posed_model_test {
namespace {

// The posed model's code runs against fake services that write what they are asked into one global
// record, which SetUp clears before each test. Loader and registry lookups answer from that
// record's fields, so a test chooses the source of a model's parts by setting them. Submitted
// poses leave their time steps, and view and effect calls leave names in a trace whose order can
// be compared. The drawing tests also use the real arena queue and command writer, and so restore
// the global state they change.
struct World {
  int32_t match = 0, loader_kind = 0;
  uint32_t loader_flags = 0;
  int32_t source_word = 0, registered = 0, parts[3] = {};
  std::vector<float> steps;
  std::vector<std::string> trace;
  POSED_FRAME_HOOK hooks[2] = {};
};
World world;

// The hooks only leave a mark, so a hook that runs during the view set-up would show up in the
// trace.
void HookA() { world.trace.push_back("hook A"); }
void HookB() { world.trace.push_back("hook B"); }

// The view set-up's and the render effects' entries, each noting its call.
void TraceFrameServices(POSED_MODEL_SERVICES* s) {
  s->Main_GetFrameHookA = [] { return world.trace.push_back("get A"), world.hooks[0]; };
  s->Main_GetFrameHookB = [] { return world.trace.push_back("get B"), world.hooks[1]; };
  // Tells the expected hook, a different one and a null apart, so the trace shows whether each
  // hook went back to its own place.
  s->Main_SetFrameHookA = [](POSED_FRAME_HOOK h) {
    world.trace.push_back(h == &HookA ? "set A" : h ? "set A other" : "clear A");
    world.hooks[0] = h;
  };
  s->Main_SetFrameHookB = [](POSED_FRAME_HOOK h) {
    world.trace.push_back(h == &HookB ? "set B" : h ? "set B other" : "clear B");
    world.hooks[1] = h;
  };
  // The shell's set-up runs the hooks; while they are held off it runs none.
  s->Main_FlipViewBuffers = [] { world.trace.push_back("flip"); };
  // Runs whichever hooks are installed at that moment, so holding them off has a visible effect.
  s->Main_PrepareFrameView = [](int32_t mode) {
    world.trace.push_back("prepare " + std::to_string(mode));
    for (POSED_FRAME_HOOK h : world.hooks)
      if (h) h();
  };
  s->Main_ApplyViewParameters = [] { world.trace.push_back("apply"); };
  s->Gfx_SetUpRenderEffects = [] { world.trace.push_back("effects set-up"); };
  s->Gfx_ClearEffectCounter = [] { world.trace.push_back("clear counter"); };
}

class PosedModel : public ::testing::Test {
 public:
  void SetUp() override {
    world = World{};
    POSED_MODEL_SERVICES s;
    s.Main_GetActiveMatch = [] { return world.match; };
    s.Main_GetRawFrameTime = [] { return 1.0f / 60.0f; };
    // Kind 0 means no loader. Otherwise all three parts and the flags are filled in for any kind,
    // and which of them to keep is left to the code under test.
    s.PlayerModel_GetLoader = [](const void*, int32_t* kind, void** parts, uint32_t* flags) -> const void* {
      if (!world.loader_kind) return nullptr;
      *kind = world.loader_kind;
      for (int32_t i = 0; i < 3; ++i) parts[i] = &world.parts[i];
      *flags = world.loader_flags;
      return &world.loader_kind;
    };
    s.PlayerModel_FindBySource = [](const void*) -> const void* { return world.registered ? &world.registered : nullptr; };
    // Gives the address of the third part as the first, which the loader never does, so a test can
    // tell which of the two supplied it.
    s.PlayerModel_GetParts = [](const void*, void** parts) { parts[0] = &world.parts[2]; };
    // Only the time step is noted; nothing is posed.
    s.PlayerModel_SubmitPose = [](const POSED_MODEL*, int32_t request, float dt) {
      EXPECT_EQ(request, POSED_MODEL_POSE_REQUEST);
      world.steps.push_back(dt);
    };
    TraceFrameServices(&s);
    Overlay_SetPosedModelServices(&s);
  }
  void TearDown() override { Overlay_SetPosedModelServices(nullptr); }
  POSED_MODEL_DESCRIPTOR descriptor{{0, 0, 1, 0}, {10, 0, 20, 1}, 2.5f, -90.0f, {7, 8}};
  POSED_MODEL record{};
};

TEST_F(PosedModel, TheDescriptorGivesSpotHeadingAndWordsAndANullSourceFails) {
  EXPECT_EQ(Overlay_InitPosedModel(nullptr, &descriptor, &record, 0, 0), 0);
  const struct {
    float degrees;
    // A full turn is 65536 units: -90 / 360 * 65536 = -16384. 359.9 degrees gives 65517.8, which
    // is rounded to 65518, not cut off. Values are not wrapped, so -90 stays negative and 180
    // gives 32768.
    int32_t heading;
  } headings[] = {{-90.0f, -16384}, {359.9f, 65518}, {0.0f, 0}, {180.0f, 32768}};
  for (const auto& h : headings) {
    descriptor.heading_degrees = h.degrees;
    ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, POSED_MODEL_DESCRIPTOR_FLAG, 42), 1);
    EXPECT_EQ(record.heading, h.heading) << h.degrees;
  }
  EXPECT_EQ(record.position[2], 20.0f);
  EXPECT_EQ(record.value, 2.5f);
  // The far value does not come from the descriptor; it starts at the largest float.
  EXPECT_EQ(record.far_value, FLT_MAX);
  EXPECT_EQ(record.words[1], 8);
  EXPECT_EQ(record.orientation[2], 1.0f);
  EXPECT_EQ(record.descriptor_flag, 1);
  EXPECT_EQ(record.caller_value, 42);
  // The elapsed time starts at the full blend length, so a fresh record has no blend left to run.
  EXPECT_EQ(record.blend_elapsed, POSED_MODEL_BLEND);
}

TEST_F(PosedModel, InAMatchTheLoadersKindGivesThePartsOutsideTheRegistryDoes) {
  world.match = 1;
  const struct {
    int32_t kind;
    uint32_t flags;
    int32_t result, loader_flag;
    bool parts;
  } cases[] = {{1, 0x10, 1, 1, true}, {2, 0, 1, 0, true}, {15, 0x10, 1, 0, false}, {7, 0, 0, 0, false}};
  for (const auto& c : cases) {
    // Cleared each round so that parts from the previous kind cannot pass for this one's.
    record = POSED_MODEL{};
    world.loader_kind = c.kind;
    world.loader_flags = c.flags;
    EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), c.result) << c.kind;
    if (!c.result) continue;
    EXPECT_EQ(record.source, &world);
    EXPECT_EQ(record.loader_flag, c.loader_flag) << c.kind;
    EXPECT_EQ(record.parts[1], c.parts ? &world.parts[1] : nullptr) << c.kind;
  }
  world.match = 0;
  // The loader's kind is still the refused 7 here, so success shows that it has no say outside a
  // match.
  EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.source, nullptr) << "no registered model of that source";
  world.registered = 1;
  // Set by hand to show that the set-up outside a match clears it.
  record.loader_flag = 1;
  EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.source, &world.registered);
  EXPECT_EQ(record.parts[0], &world.parts[2]);
  EXPECT_EQ(record.loader_flag, 0);
}

TEST_F(PosedModel, TheFirstUpdateStepsAQuarterSecondUnlessAskedNotTo) {
  POSED_MODEL pair[2] = {};
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &pair[0], 0, 0), 1);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &pair[1], POSED_MODEL_NO_FIRST_STEP, 0), 1);
  Overlay_UpdatePosedModels(2, pair);
  Overlay_UpdatePosedModel(&pair[0]);
  // The pair's first update gives 0.25 for the first model and a plain frame for the second. The
  // third step is the first model's again, now a plain frame because its long step is used up.
  EXPECT_EQ(world.steps, (std::vector<float>{0.25f, 1.0f / 60.0f, 1.0f / 60.0f}));
}

TEST_F(PosedModel, AnAnimationBlendsOnlyFromOneThatPlaysAndInitKeepsItOnlyWhenAsked) {
  // The addresses serve only as two distinct identities; there are no clips behind them.
  const auto* a = reinterpret_cast<const ANIM_CLIP*>(&world.parts[0]);
  const auto* b = reinterpret_cast<const ANIM_CLIP*>(&world.parts[1]);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  Overlay_SetPosedModelAnimation(&record, a, 0, 0.0f, 0.0f, 1.0f, 1);
  EXPECT_EQ(record.blend_active, 0) << "nothing played before";
  Overlay_SetPosedModelAnimation(&record, b, 1, 0.5f, 2.0f, 1.5f, 1);
  EXPECT_EQ(record.blend_active, 0) << "a held frame (mode 0, end at start) is not blended from";
  // The channel before this one runs from 0.5 to 2.0, so it counts as playing. It becomes the
  // previous channel at time 0.5, as no update has moved it on.
  Overlay_SetPosedModelAnimation(&record, a, 0, 0.0f, 1.0f, 1.0f, 1);
  EXPECT_EQ(record.blend_active, 1);
  EXPECT_EQ(record.blend_elapsed, 0.0f);
  EXPECT_EQ(record.previous.animation, b);
  EXPECT_EQ(record.previous.time, 0.5f);
  EXPECT_EQ(record.current.animation, a);
  Overlay_SetPosedModelAnimation(&record, b, 0, 0.0f, 1.0f, 1.0f, 0);
  EXPECT_EQ(record.previous.animation, b) << "no blend asked: the previous channel stays";

  // Keeping the animation keeps only the current channel; the previous one and any blend are
  // dropped.
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, POSED_MODEL_KEEP_ANIMATION, 0), 1);
  EXPECT_EQ(record.current.animation, b);
  EXPECT_EQ(record.previous.animation, nullptr);
  EXPECT_EQ(record.blend_active, 0);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.current.animation, nullptr);
}

TEST_F(PosedModel, TheViewSetUpRunsWithTheFrameHooksHeldOffThenPutsThemBackAndSetsUpTheEffects) {
  world.hooks[0] = &HookA;
  world.hooks[1] = &HookB;
  Overlay_PreparePosedModelView();
  // Both hooks are read before either is cleared. No "hook A" or "hook B" appears, which shows
  // that the prepare step ran without them, and they are back before the effects are set up.
  EXPECT_EQ(world.trace, (std::vector<std::string>{"get A", "get B", "clear A", "clear B", "flip", "prepare 0", "apply",
                                                   "set A", "set B", "effects set-up"}));
  EXPECT_EQ(world.hooks[0], &HookA);
  EXPECT_EQ(world.hooks[1], &HookB);
}

TEST_F(PosedModel, TheDrawIsUnlitByTheVenueKeepsTheRenderModeAndEmptiesTheQueueAndCounterOnlyWhenAsked) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) GTEST_SKIP() << "no command writer";
  // A lit arena: the venue colour the draw's own venue step writes is its
  // white at half the light.
  const int32_t detail = GameMode_GetStadiumDetailLevel();
  GameMode_SetStadiumDetailLevel(1);
  Arena_SetUpScene(ARENA_SCENES{});
  Arena_SetLightLevel(0.5f);
  // Differs from white in each component, so the white read back can only have been written by the
  // draw.
  const float venue[4] = {0.25f, 0.5f, 0.75f, 0.5f};
  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  const struct {
    int32_t queue, reset;
    int32_t left;
    bool cleared;
  } cases[] = {{0, 0, 1, false}, {1, 0, 0, false}, {0, 1, 1, true}, {1, 1, 0, true}};
  for (const auto& c : cases) {
    // Drops a model left by a round that did not empty the queue, so each round starts with
    // exactly one.
    Arena_EndSceneQueue();
    world.trace.clear();
    Gfx_SetVertexConstant(writer, 24, venue, 0);
    Gfx_SetPixelConstant(writer, 24, venue, 0);
    ASSERT_EQ(Arena_QueueSceneModel(&identity, 0x1234u), 1);
    const int32_t mode = Arena_GetRenderMode();
    Overlay_DrawPosedModels(0, c.queue, 0, c.reset);
    float vertex[4] = {};
    Gfx_GetVertexConstants(writer, 24, vertex, 1);
    EXPECT_EQ(std::vector<float>(vertex, vertex + 4), (std::vector<float>{1, 1, 1, 1}));
    const float* pixel = writer->shadow.pixel[24];
    EXPECT_EQ(std::vector<float>(pixel, pixel + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(Arena_GetRenderMode(), mode);
    EXPECT_EQ(Arena_GetSceneQueueCount(), c.left) << c.queue;
    // Compares two truth values: the trace must be exactly one counter clear when that was asked
    // for, and anything else when it was not.
    EXPECT_EQ(world.trace == std::vector<std::string>{"clear counter"}, c.cleared) << c.reset;
  }
  Arena_EndSceneQueue();
  Arena_EndScene();
  GameMode_SetStadiumDetailLevel(detail);
}

TEST_F(PosedModel, TheUpdateAndDrawPosesOnceSetsTheViewUpOnlyWhenAskedAndEndsWithAnEmptyQueue) {
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  for (int32_t prepare : {0, 1}) {
    world.trace.clear();
    world.steps.clear();
    // Something has to be queued, or the empty queue checked below would prove nothing.
    ASSERT_EQ(Arena_QueueSceneModel(&identity, 0x1234u), 1);
    Overlay_UpdateAndDrawPosedModel(&record, 0, prepare, 0);
    EXPECT_EQ(world.steps.size(), 1u);
    EXPECT_EQ(Arena_GetSceneQueueCount(), 0);
    // The flip is made only by the view set-up, so its presence in the trace shows whether that
    // ran.
    const bool set_up = std::find(world.trace.begin(), world.trace.end(), "flip") != world.trace.end();
    EXPECT_EQ(set_up, prepare == 1);
    // The counter is cleared last with or without the view set-up.
    EXPECT_EQ(world.trace.back(), "clear counter");
  }
}

}  // namespace
}  // namespace posed_model_test
