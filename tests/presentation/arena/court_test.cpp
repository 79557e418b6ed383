// The court over hand-built scenes: the baskets' rim events, springs and
// states, the fade's camera test and draw order, the nets' balls and the
// capture record written by a frame and played back; the stanchion digits
// and lights; the ball queue's stores, mirror and passes; the shadow
// queues, target sizes and light projections; the street venues' lights;
// the arena scoreboard's record and digits.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_ball_types.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/court/light_shadows.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/court/street_shadows.h"
#include "presentation/replay/replay_stream.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/command/writer_group.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/recorded_frame.h"
#include "tests/support/resource_registry_reset.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_node.h"
#include "tools/arena/hoop_writer.h"
#include "tools/players/player_content_writer.h"

namespace court_test {

using scene_fixture::BOUND_SCENE;

// The answers the tests steer.
struct WORLD {
  // Bit 28 lets a rim event move target A. With the flags at 0 the bend row of 330 cm/s leaves the
  // target at its starting 42.
  uint32_t venue_flags = 1u << 28;
  // -1 is outside the street kinds 3..5, so a test starts in a venue that is not a street one
  // until it sets a kind.
  int32_t venue_kind = -1;
  int32_t play_type = 0, play_variant = 0;
  float shot = 0.0f, game = 0.0f;
  int32_t boot = 0;
};
// The service lambdas capture nothing, so what they answer has to live at namespace scope. A test
// changes a field here and the next call of the service sees it, with no new install.
WORLD g_world;

void InstallWorld() {
  // The value-initialised struct leaves every service not set below null, match_active and
  // match_updating among them. The fade test relies on that for its first answer of 0 and fills
  // them in itself.
  ARENA_COURT_SERVICES s{};
  s.venue_flags = [] { return g_world.venue_flags; };
  s.venue_kind = [] { return g_world.venue_kind; };
  // Derived from the kind rather than stored, so a test that sets venue_kind to 3, 4 or 5 cannot
  // disagree with the street answer.
  s.RosterData_IsStreetVenue = [] { return static_cast<int32_t>(g_world.venue_kind >= 3 && g_world.venue_kind <= 5); };
  s.play_type = [] { return g_world.play_type; };
  s.play_variant = [] { return g_world.play_variant; };
  s.Rules_GetShotClockDisplay = [] { return g_world.shot; };
  s.game_clock = [] { return g_world.game; };
  s.boot_sequence = [] { return g_world.boot; };
  Arena_SetCourtServices(&s);
}

// A scene whose nodes are materials of the named definitions, each with a
// float4 parameter `parameter` at 0.
scene_writer::SCENE MaterialScene(const std::vector<uint32_t>& names, uint32_t parameter, float end_time = 0.0f) {
  using namespace scene_writer;
  // Each name gives one definition and one node, pushed in step, so node i uses definition i and
  // the scene keeps the order of the names.
  SCENE s;
  s.name = u"baskets";
  s.end_time = end_time;
  for (uint32_t name : names) {
    DEFINITION d;
    d.name_hash = name;
    // One float4 fills the whole block. The parameter below starts at offset 0, and the tests read
    // its floats back at byte offsets 0, 8 and 12.
    d.data_size = 16;
    PARAMETER p;
    p.name_hash = parameter;
    p.type_hash = 0x0f14fd0cu;
    p.flags = Flags(0, 1);
    p.stride = 16;
    p.value_offset = 0;
    p.format = 0x00c30204u;
    d.parameters = {p};
    s.definitions.push_back(d);
    NODE n;
    // The xor with a non-zero constant makes the node's hash differ from its definition's. A
    // lookup by material name therefore has to go through the definition, and different names
    // still give different node hashes.
    n.name_hash = name ^ 0x5a5a5a5au;
    // Taken after the push, so the index is that of the definition just added: the first name
    // gives 1 - 1 = 0.
    n.definition = static_cast<int32_t>(s.definitions.size() - 1);
    // The size has to equal the definition's data_size, since the parameter is written into these
    // bytes. They start at zero, so a value read back later was written by the code under test.
    n.data.assign(16, 0);
    s.nodes.push_back(n);
  }
  return s;
}

// Lists the materials a hoop scene needs for its clocks: the two materials of each digit slot in
// turn, then the lights. Tests that need a hoop at all use it too, as the smallest scene the
// baskets accept.
std::vector<uint32_t> ClockMaterials() {
  std::vector<uint32_t> v;
  for (const auto& slot : ARENA_CLOCK_MATERIALS) v.insert(v.end(), {slot[0], slot[1]});
  for (uint32_t light : ARENA_CLOCK_LIGHT_MATERIALS) v.push_back(light);
  return v;
}

// Base of the court tests. The arena code keeps its baskets, queues, shadows and scoreboard in
// state shared by the whole process, so each test begins from a fresh world and released baskets,
// and ends by shutting down what any of the tests may have started.
class Court : public ::testing::Test {
 protected:
  void SetUp() override {
    g_world = WORLD{};
    InstallWorld();
    Arena_ReleaseBaskets();
  }
  // Runs whatever the test used, so one that stopped at a failed ASSERT does not pass its state
  // on. The services go last, which leaves them installed while the rest is released.
  void TearDown() override {
    Arena_ReleaseBaskets();
    Arena_ClearSceneModelQueue();
    Arena_ReleaseLightShadows();
    Arena_EndStreetShadows();
    Arena_ScoreboardEnd();
    Arena_SetScoreboardSources(nullptr);
    Arena_SetCourtServices(nullptr);
  }
  // Returns a reference to the live state, not a copy: what a test reads through it changes with
  // the next update or release.
  static const ARENA_BASKET_SIDE& Side(int32_t s) { return Arena_GetBasketState().sides[s]; }
};

// The shipped game data's package of the hoop, nets, indicators and
// street shadow, loaded in its context with the scene and cloth handlers.
struct SHIPPED_GAME_DATA {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1024 * 1024);
  // Declared after the files, heap and work memory, so it is destroyed before them. The package's
  // resources are gone before the memory they were loaded into.
  KZSTATICCONTEXT context;
  // Returns 0 when the items or the package cannot be built, else the loader's answer; callers
  // assert 1. The registry is reset first and both handlers registered before the load, because
  // the package holds scenes and cloths that need their handlers by then.
  int32_t Load() {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    PlayerModel_RegisterClothHandler();
    std::vector<PLAYER_CONTENT_ITEM> items;
    std::vector<uint8_t> bytes;
    if (!HoopWriter_HoopItems(&items) || !PlayerContentWriter_BuildPackage(items, &bytes)) return 0;
    files.Add("gamedata.iff", bytes);
    return package_test::LoadPackage(&context, ARENA_INDICATOR_CONTEXT, "gamedata.iff", &heap, &work);
  }
  // The order is the reverse of Load: the context is unloaded while its handlers are still
  // registered, then the cloth handler is unlinked, and the registry is reset last.
  ~SHIPPED_GAME_DATA() {
    context.Unload();
    PlayerModel_GetClothHandler()->Unlink();
    test_support::ResetResourceRegistry();
  }
};

// ------------------------------------------------------------ baskets

TEST_F(Court, RimEventsSetTheTargetsFromTheBallsSpeedInCentimetresASecond) {
  // For a bend (event 3) target A is (v - 130) x 0.005, held to 0..1, times 91 plus 9, cut to an
  // integer. 230 gives 0.5 x 91 + 9 = 54.5, so 54; 330 gives 100 and 900 is held there; 50 is held
  // to 9. Target B is fixed by the event: 910 for a bend, 1092 for a hang (event 4), 0 for the
  // reset (event 5). The state follows as 1, 2 and 0.
  struct ROW {
    int32_t event;
    float v;
    uint32_t venue;
    int32_t want_a, want_b, want_state, answer;
  };
  // Side 1 starts every row from target A 42 in state 0.
  const ROW rows[] = {
      {3, 130.0f, 1u << 28, 9, 910, 1, 1},    {3, 230.0f, 1u << 28, 54, 910, 1, 1},
      {3, 330.0f, 1u << 28, 100, 910, 1, 1},  {3, 900.0f, 1u << 28, 100, 910, 1, 1},
      {3, 50.0f, 1u << 28, 9, 910, 1, 1},     {3, 330.0f, 0u, 42, 910, 1, 1},
      {4, 330.0f, 1u << 28, 272, 1092, 2, 1},  // 330 x 0.0030303 is just below 1 {4, 0.0f, 0u, 42, 1092, 2, 1},
      {5, 500.0f, 1u << 28, 0, 0, 0, 1},
  };
  for (const ROW& r : rows) {
    Arena_ReleaseBaskets();
    // 42 is a value no event produces, so it tells "left alone" from "set to 0" and from the
    // lowest bend of 9.
    const_cast<ARENA_BASKET_SIDE&>(Side(1)).target_a = 42;
    g_world.venue_flags = r.venue;
    EXPECT_EQ(Arena_OnRimEvent(r.event, 1, &r.v), r.answer) << r.event << " " << r.v;
    EXPECT_EQ(Side(1).target_a, r.want_a) << r.event << " " << r.v;
    EXPECT_EQ(Side(1).target_b, r.want_b) << r.event << " " << r.v;
    EXPECT_EQ(Arena_GetRimState(1), r.want_state);
    EXPECT_EQ(Arena_GetRimState(-1), 0) << "direction -1 is the other side";
  }
  // A hang ignores a bend; the reset always takes.
  const float fast = 400.0f;
  // Side 0 is still at rest here, since the rows above drive side 1. The hang puts it in state 2,
  // and the refused bend must leave target B at 1092 instead of lowering it to 910.
  Arena_OnRimEvent(4, -1, &fast);
  EXPECT_EQ(Arena_OnRimEvent(3, -1, &fast), 0);
  EXPECT_EQ(Arena_GetRimState(-1), 2);
  EXPECT_EQ(Side(0).target_b, 1092);
  EXPECT_EQ(Arena_OnRimEvent(5, -1, &fast), 1);
  EXPECT_EQ(Arena_GetRimState(-1), 0);
  EXPECT_EQ(Side(0).target_a, 0);
  // The reset also stops the spring. With velocity left over, a side in state 0 would go on
  // swinging past its zero target.
  EXPECT_EQ(Side(0).spring_a.velocity, 0.0f);
  // The ball seam reads the speed of the velocity.
  const float velocity[4] = {0.0f, -180.0f, 240.0f, 0.0f};  // 300 cm/s
  // Side 1 is free to bend because the last row reset it. The length of (0, -180, 240) is 300, so
  // target A becomes 170 x 0.005 x 91 + 9 = 86.35, cut to 86.
  Arena_OnRimHit(3, 1, velocity);
  EXPECT_EQ(Side(1).target_a, static_cast<int32_t>((300.0f - 130.0f) * 0.005f * 91.0f + 9.0f));
}

TEST_F(Court, TheSpringsSettleAStiffBendWithoutBlowingUpAtAnyFrameStep) {
  for (float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 30.0f}) {
    // Starts at 1092, the size of a hang's target B, with target 0 and no velocity. It has to come
    // to rest within four seconds at each of the three frame steps.
    ARENA_ANGLE_SPRING a{0, 1092.0f, 0.0f, 4000.0f, 50.0f};
    float peak = 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(4.0f / dt); ++i) {
      Arena_StepAngleSpring(&a, dt);
      // The absolute value counts a swing through zero to the other side as well, so an
      // oscillation that grows in either direction breaks the bound of 1093.
      peak = std::fmax(peak, std::fabs(a.current));
    }
    EXPECT_LE(peak, 1092.0f + 1.0f) << dt;
    EXPECT_LT(std::fabs(a.current), 1.0f) << dt;
    // The soft spring too, and across the 16-bit wrap: from 65000 the short
    // way to 0 is up.
    ARENA_ANGLE_SPRING b{0, -536.0f, 0.0f, 600.0f, 8.0f};
    // -536 is 65000 - 65536, the same angle in 16 bits. The soft spring settles more slowly, so it
    // gets eight seconds instead of four and may still be up to 20 units off.
    for (int32_t i = 0; i < static_cast<int32_t>(8.0f / dt); ++i) Arena_StepAngleSpring(&b, dt);
    EXPECT_LT(std::fabs(b.current), 20.0f) << dt;
  }
}

TEST_F(Court, ABendRunsATenthOfASecondAHangSevenAndBothSettleBackToZero) {
  // The end time of 4 seconds is what the wrapped scene time is checked against at the end of the
  // first run, after ten seconds of updates.
  BOUND_SCENE hoop(MaterialScene(ClockMaterials(), ARENA_CLOCK_TRANSFORM_PARAMETER, 4.0f));
  ASSERT_TRUE(hoop.bound);
  Arena_SetUpBaskets(hoop.block.Scene(), nullptr, 1);
  ASSERT_EQ(Arena_GetBasketState().active, 1);
  const float v = 330.0f;
  Arena_OnRimEvent(3, 1, &v);
  int32_t frames_in_state1 = 0;
  int32_t peak_b = 0;
  // 600 updates of 1/60 are ten seconds, long enough for the bend to run out and for both springs
  // of side 1 to die down.
  for (int32_t i = 0; i < 600; ++i) {
    Arena_UpdateBaskets(1.0f / 60.0f);
    frames_in_state1 += Arena_GetRimState(1) == 1;
    // The value is cut to an integer, so a peak of exactly 910 means spring B reached its target
    // and overshot it by less than one unit.
    peak_b = std::max(peak_b, static_cast<int32_t>(Side(1).spring_b.current));
  }
  // A tenth of a second is six updates of 1/60. The two extra allow for the update that starts the
  // state and the one that notices its end.
  EXPECT_GE(frames_in_state1, 6);
  EXPECT_LE(frames_in_state1, 8);
  EXPECT_EQ(peak_b, 910);
  EXPECT_LT(std::fabs(Side(1).spring_a.current), 2.0f);
  EXPECT_LT(std::fabs(Side(1).spring_b.current), 2.0f);
  EXPECT_EQ(Side(0).state, 0);
  EXPECT_EQ(Side(0).spring_b.current, 0.0f) << "the other side never moved";
  // The scene's time wraps inside its length.
  EXPECT_GE(Arena_GetBasketState().scene_time, 0.0f);
  EXPECT_LE(Arena_GetBasketState().scene_time, 4.0f);

  Arena_OnRimEvent(4, -1, &v);
  int32_t hang = 0;
  // Stops as soon as the hang is over. The limit of 600 keeps a hang that never ends from looping
  // for ever, and it then fails the check for 420.
  for (int32_t i = 0; i < 600 && Arena_GetRimState(-1) == 2; ++i, ++hang) Arena_UpdateBaskets(1.0f / 60.0f);
  EXPECT_NEAR(hang, 7 * 60, 2);
}

TEST_F(Court, TheCameraBetweenTheSidelinesAndPastTheGlassIsBehindABasket) {
  struct ROW {
    float x, z;
    int32_t behind0, behind1;
  };
  // Side 0 stands at -z and side 1 at +z. An x of 761 still counts as between the sidelines and
  // 800 does not. The z test is strict: 1310.64 itself is not behind the glass, while 1311 is.
  const ROW rows[] = {{0, -1400, 1, 0}, {0, 1400, 0, 1}, {800, -1400, 0, 0}, {-800, 1400, 0, 0},
                      {761, 1311, 0, 1}, {0, 1310.64f, 0, 0}, {0, 0, 0, 0}};
  for (const ROW& r : rows) {
    EXPECT_EQ(Arena_IsCameraBehindBasket(0, r.x, r.z), r.behind0) << r.x << " " << r.z;
    EXPECT_EQ(Arena_IsCameraBehindBasket(1, r.x, r.z), r.behind1) << r.x << " " << r.z;
  }
}

TEST_F(Court, TheBasketFrameFollowsTheSwingingBoneOrTheDefaultPlaceOfEachSide) {
  // Without a hoop scene each side has its default frame; the animation
  // code's flag set is +z.
  for (int32_t side : {0, 1}) {
    KZMATRIX m;
    // Row 3 of the matrix holds the place, and m[0][0] of 1 shows that the default frame is not
    // turned about the height for either side.
    Arena_GetBasketTransform(side, &m);
    EXPECT_FLOAT_EQ(m.m[3][1], ARENA_BASKET_Y);
    EXPECT_FLOAT_EQ(m.m[3][2], side ? ARENA_BASKET_Z : -ARENA_BASKET_Z);
    EXPECT_FLOAT_EQ(m.m[0][0], 1.0f);
    KZMATRIX flag;
    Arena_GetBasketMatrix(side, &flag);
    // A comparison of bytes, stricter than one of floats: even 0 against -0 would fail. Passing
    // the side as the flag works because side 1 is the +z one.
    EXPECT_EQ(std::memcmp(&flag, &m, sizeof m), 0);
  }
}

// The frame record: a ball new to the net this frame is not put in until the
// next; the capture record written by a recorded frame plays back the
// clocks, the angles and the nets' balls.
TEST_F(Court, ANetTakesTheNearestBallFromItsSecondFrameAndTheCaptureRecordPlaysBack) {
  BOUND_SCENE hoop(MaterialScene(ClockMaterials(), ARENA_CLOCK_TRANSFORM_PARAMETER, 4.0f));
  ASSERT_TRUE(hoop.bound);
  recorded_frame::RECORDED_FRAMES frames;
  // The other tests that hand over a hoop scene pass 1 as the last argument. This one passes 0,
  // and the clip is then found as a replay channel, which the recording below needs.
  Arena_SetUpBaskets(hoop.block.Scene(), nullptr, 0);
  ASSERT_EQ(Arena_GetBasketState().active, 1);
  ASSERT_EQ(Replay_FindChannel(ARENA_BASKET_CLIP_ID), &Arena_GetBasketState().clip);
  g_world.game = 95.0f;
  g_world.shot = 14.0f;
  // Near the basket of side 1 at +z, so the checks read index 1 of the record's ball fields.
  const float at[4] = {10.0f, 300.0f, 1270.0f, 1.0f};
  Arena_SetNetBallOverride(at, 1.0f);
  const float v = 330.0f;
  Arena_OnRimEvent(3, 1, &v);
  // Three frames are the fewest that show the ball's delay and still leave a clearly risen angle
  // between the first and the last record.
  ARENA_BASKET_CAPTURE records[3];
  for (ARENA_BASKET_CAPTURE& r : records) {
    // The update has to run between Begin and End to put its record into the frame. The record is
    // looked up after End, and its length is asserted before the copy so that memcpy never reads
    // past the payload.
    ASSERT_EQ(frames.Begin(), 1);
    Arena_UpdateBaskets(1.0f / 60.0f);
    ASSERT_EQ(frames.End(), 1);
    const recorded_frame::RECORD rec = recorded_frame::RECORDED_FRAMES::Find(ARENA_BASKET_CLIP_ID);
    ASSERT_EQ(rec.length, sizeof(ARENA_BASKET_CAPTURE));
    std::memcpy(&r, rec.payload, sizeof r);
  }
  // The first record holds the ball of the frame before (none yet), the
  // second the override's.
  EXPECT_EQ(records[0].ball_scale[1], 0.0f);
  EXPECT_FLOAT_EQ(records[1].ball_z[1], 1270.0f);
  EXPECT_FLOAT_EQ(records[1].ball_scale[1], 1.0f);
  EXPECT_FLOAT_EQ(records[2].shot_clock, 14.0f);
  EXPECT_FLOAT_EQ(records[2].game_clock, 95.0f);
  // Spring B of side 1 is on its way from 0 to 910, so its angle grows from record to record. The
  // two records therefore differ, which the blend below depends on.
  EXPECT_GT(records[2].angle_b[1], records[0].angle_b[1]);
  EXPECT_EQ(records[2].angle_b[0], 0);
  // Three updates of 1/60 from a scene time of 0 give 0.05, well before the wrap at 4 seconds.
  EXPECT_NEAR(records[2].scene_time, 3.0f / 60.0f, 1e-5f);

  // Played back half-way between the first and the last record.
  Arena_ApplyBasketReplayFrame(0.5f, &records[0], &records[2], 0.5f);
  // Integer halving can lose half a unit, hence the tolerance of one unit on the angle.
  const int32_t mid = (records[0].angle_b[1] + records[2].angle_b[1]) / 2;
  EXPECT_NEAR(Side(1).spring_b.current, static_cast<float>(mid), 1.0f);
  EXPECT_NEAR(Arena_GetBasketState().scene_time, (records[0].scene_time + records[2].scene_time) / 2, 1e-5f);
  // A played-back frame leaves both flags raised, for the springs and scene and for the nets.
  EXPECT_EQ(Arena_GetBasketState().reset_pending, 1);
  EXPECT_EQ(Arena_GetBasketState().net_reset, 1);
  // The clocks of record A: 1:35 on the game clock, 14 on the shot clock.
  const ARENA_CLOCK_STATE& c = Arena_GetClockState();
  // 95 seconds is 1:35, so slot 0 is blank, slot 1 shows the minute 1, and slots 2 and 3 show 3
  // and 5. The digit's u is the third float of the record, byte 8 of the parameter, and both
  // materials of the slot must carry it.
  float u, vv;
  Arena_GetDigitCell(1, &u, &vv);
  EXPECT_FLOAT_EQ(c.slots[1].record[2], u);
  EXPECT_FLOAT_EQ(scene_fixture::FloatAt(c.slots[1].materials[0], 8), u);
  EXPECT_FLOAT_EQ(scene_fixture::FloatAt(c.slots[1].materials[1], 8), u);
  // A short record of a damaged stream changes nothing.
  const float before = Side(1).spring_b.current;
  Arena_GetBasketState().clip.apply.pair(nullptr, &records[2], 60, &records[2], 60, 0.0f);
  EXPECT_EQ(Side(1).spring_b.current, before);
  // The same record for both ends and a blend of 0 give its own angle back. At 68 bytes the record
  // is taken, at 60 it was refused.
  Arena_GetBasketState().clip.apply.pair(nullptr, &records[2], 68, &records[2], 68, 0.0f);
  EXPECT_NEAR(Side(1).spring_b.current, static_cast<float>(records[2].angle_b[1]), 1.0f);
  Arena_ReleaseBaskets();
  EXPECT_EQ(Replay_FindChannel(ARENA_BASKET_CLIP_ID), nullptr);
}

// The shipped nets hang their cloth from the rims: each side finds its
// net's cloth, a ball held in the home net from its second frame gives the
// cloths' spheres the ball's radius, and the solved net stays outside the
// ball (its bottom ring is narrower) and hangs below its rim.
TEST_F(Court, TheShippedNetsClothCatchesABallBelowTheRim) {
  SHIPPED_GAME_DATA data;
  ASSERT_EQ(data.Load(), 1);
  const int32_t processor = -1;
  const UTIL_LIST_ENTRY entry{&processor, nullptr};
  UTIL_COUNTED_LIST workers = {-1, 1, &entry};
  // The threads have to run before the baskets create their cloths and must outlast them: the test
  // releases the baskets first and stops the threads as its last step.
  ASSERT_EQ(PlayerModel_StartClothThreads(1, &workers), 1);

  Arena_InitBaskets(0);
  ASSERT_EQ(Arena_GetBasketState().active, 1);
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_EQ(Side(side).has_net, 1) << side;
    ASSERT_NE(Side(side).net_cloth, nullptr) << side;
  }
  // The ball low in the home net, where its bottom ring is narrower than
  // the ball.
  KZMATRIX frame;
  Arena_GetBasketTransform(0, &frame);
  // Measured from the basket's height, so the ball's centre is 20 cm under it. The same number
  // places the ball in the cloth's own space further down.
  const float below = -20.0f;
  const float ball[4] = {frame.m[3][0], frame.m[3][1] + below, frame.m[3][2], 1.0f};
  Arena_SetNetBallOverride(ball, 1.0f);
  // Update, then draw, inside a begun frame. Forty frames give the net time to settle round the
  // ball, which enters from the second frame on.
  for (int32_t f = 0; f < 40; ++f) {
    Gfx_BeginFrame();
    Arena_UpdateBaskets(1.0f / 60.0f);
    Arena_DrawBaskets(2);
    Gfx_EndFrame();
  }
  const CLOTH_INSTANCE* net = Side(0).net_instance;
  ASSERT_NE(net, nullptr);
  ASSERT_NE(Side(1).net_instance, nullptr);
  // The cloth steps at least once a frame, and 39 allows for the first frame to pass without a
  // step.
  EXPECT_GE(PlayerModel_GetSceneCloth(Side(0).net_cloth)->steps, 39);
  EXPECT_FLOAT_EQ(net->capsules.get()[0].radius[0], ARENA_NET_BALL_RADIUS);
  EXPECT_FLOAT_EQ(Side(1).net_instance->capsules.get()[0].radius[0], ARENA_NET_BALL_RADIUS) << "both nets take the override";
  // Simulation space is the basket's frame less its place.
  const uint32_t n = Cloth_ParticleCount(net->counts), pinned = Cloth_PinnedCount(net->state);
  const float* x = net->positions.get();
  // Each particle takes four floats and the pinned ones come first. 4 x pinned - 3 is the y of the
  // last pinned particle: with 12 pinned it is 45 = 4 x 11 + 1. That is the height of the rim the
  // net hangs from.
  const float top = x[4 * pinned - 3];
  float nearest = 1e9f, lowest = 1e9f;
  // Starts after the pinned particles, because those stay on the rim and say nothing about how the
  // solver moved the net.
  for (uint32_t i = pinned; i < n; ++i) {
    // The simulation space has its origin at the basket, so the ball's centre is (0, -20, 0) there
    // and just y needs the offset.
    const float d = std::sqrt(x[4 * i] * x[4 * i] + (x[4 * i + 1] - below) * (x[4 * i + 1] - below) + x[4 * i + 2] * x[4 * i + 2]);
    nearest = std::min(nearest, d);
    lowest = std::min(lowest, x[4 * i + 1]);
    // std::min keeps its first argument when the second is NaN, so a broken particle would go
    // unseen in nearest and lowest. This check catches it.
    ASSERT_TRUE(std::isfinite(d)) << i;
  }
  // Particles may sink up to 1 cm into the ball; deeper means the collision sphere did not hold
  // the net off.
  EXPECT_GT(nearest, ARENA_NET_BALL_RADIUS - 1.0f) << "the net goes round the ball";
  EXPECT_LT(lowest, top - 35.0f) << "the net hangs below its rim";
  // Copied out first, since the side's own pointer belongs to the state that the release clears.
  // The lookup after the release needs it as a key.
  const CLOTH_RESOURCE* cloth = Side(0).net_cloth;
  Arena_ReleaseBaskets();
  EXPECT_EQ(PlayerModel_GetSceneCloth(cloth), nullptr) << "the release frees the instances";
  PlayerModel_StopClothThreads();
}

TEST_F(Court, TheFadeNeedsItsGatesAndTheSideFartherFromTheCameraDrawsFirst) {
  BOUND_SCENE hoop(MaterialScene(ClockMaterials(), ARENA_CLOCK_TRANSFORM_PARAMETER, 4.0f));
  ASSERT_TRUE(hoop.bound);
  Arena_SetUpBaskets(hoop.block.Scene(), nullptr, 1);
  // Without a match no fade is allowed.
  EXPECT_EQ(Arena_IsBasketFadeAllowed(), 0);
  // Starts from the installed services, so the answers steered through g_world stay in place. Each
  // change to this copy takes effect with the next Arena_SetCourtServices.
  ARENA_COURT_SERVICES s = Arena_GetCourtServices();
  s.match_active = [] { return 1; };
  s.gameplay_camera_active = [] { return 1; };
  Arena_SetCourtServices(&s);
  EXPECT_EQ(Arena_IsBasketFadeAllowed(), 1);
  g_world.play_type = 4;
  g_world.play_variant = 1;
  EXPECT_EQ(Arena_IsBasketFadeAllowed(), 0) << "the contest's variant 1";
  g_world.play_type = 0;
  s.match_updating = [] { return 1; };
  Arena_SetCourtServices(&s);
  EXPECT_EQ(Arena_IsBasketFadeAllowed(), 0) << "inside the update only with the presentation's flag";
  s.match_updating = nullptr;
  Arena_SetCourtServices(&s);

  // The camera behind side 0's glass: side 1 (farther) draws first, side 0
  // fades a step each reflection pass and then draws its backboard twice.
  scene_fixture::WINDOW_BLOCK parts(8 * sizeof(GFX_SCENE_PART));
  ASSERT_NE(parts.bytes, nullptr);
  auto* p = reinterpret_cast<GFX_SCENE_PART*>(parts.bytes);
  // Eight parts, four for each side: i = 5 is part 1 of side 1. The baskets look their parts up by
  // these tags.
  for (int32_t i = 0; i < 8; ++i) p[i].name_hash = ARENA_BASKET_PART_TAGS[i / 4][i % 4];
  // A scene refers to its parts by window offset, not by pointer, which is why they sit in a block
  // of that memory and not in a plain array.
  hoop->parts = Window_ToOffset(parts.bytes);
  hoop->part_count = 8;
  // Set up a second time, because the first call saw a scene without parts and so had nothing to
  // draw.
  Arena_SetUpBaskets(hoop.block.Scene(), nullptr, 1);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  // z of -1400 with x of 0 is past the glass of side 0 by the camera test, and side 1 is then the
  // farther one.
  const KZVECTOR4 eye{0.0f, 300.0f, -1400.0f, 1.0f}, at{0.0f, 300.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &at);
  Gfx_SetView(&view);
  const auto draws = [] {
    std::vector<int32_t> v;
    const ARENA_BASKET_STATE& b = Arena_GetBasketState();
    // Packs a draw as side, part and technique digits: 134 is side 1, part 3, technique 4, and 10
    // is side 0, part 1, technique 0.
    for (int32_t i = 0; i < b.draw_count; ++i) v.push_back(b.draws[i].side * 100 + b.draws[i].part * 10 + b.draws[i].technique);
    return v;
  };
  // The frame update empties the draw list and the passes append to it. Passes without an update
  // between them therefore add up, as the seven draws below do.
  Arena_UpdateBasketsFrame(0.0f);
  Arena_DrawBaskets(2);
  // Side 1 comes first with 110 and 134. Side 0 has not begun to fade yet, so its part 0 is not in
  // the list.
  EXPECT_EQ(draws(), (std::vector<int32_t>{110, 134, 10}));
  Arena_UpdateBasketsFrame(0.0f);
  Arena_DrawBaskets(0);
  EXPECT_EQ(draws(), (std::vector<int32_t>{123, 23}));
  // One reflection pass takes 0.075 off the full 1.0. Side 1, with the camera in front of it,
  // stays at 1.
  EXPECT_FLOAT_EQ(Side(0).fade, 0.925f);
  EXPECT_FLOAT_EQ(Side(1).fade, 1.0f);
  Arena_DrawBaskets(2);
  // The first two entries are left from the reflection pass. Now that side 0 is partly faded, its
  // part 0 appears as 1 and 2, once for each of the techniques 1 and 2, ahead of its part 1.
  EXPECT_EQ(draws(), (std::vector<int32_t>{123, 23, 110, 134, 1, 2, 10}));
  // Ten more passes are enough to bring the fade down to its target, and it must rest exactly
  // there and not run below it.
  for (int32_t i = 0; i < 10; ++i) Arena_DrawBaskets(0);
  EXPECT_FLOAT_EQ(Side(0).fade, ARENA_BASKET_FADE_TARGET);
  // The view is a local of this test, so the renderer must stop pointing at it before it goes out
  // of scope.
  Gfx_SetView(nullptr);
  // The parts block is declared after the scene and so is destroyed before it. Clearing the offset
  // and count keeps the scene from naming parts that are gone.
  hoop->parts = 0;
  hoop->part_count = 0;
}

// ------------------------------------------------------------ stanchion clocks

TEST_F(Court, TheStanchionDigitsShowTheCeilingsOfTheClocks) {
  // Slots 0..3 are the game clock and 4 and 5 the shot clock, both rounded up, so 4.2 shows 5.
  // From 60 seconds on the game clock reads minutes and seconds: 725 is 12:05. Below that it reads
  // tenths, so 59.95 becomes 600 tenths and shows 60.0. The greatest float is held at 66:40, which
  // is 4000 seconds. A shot clock above the game clock is blank.
  struct ROW {
    float shot, game;
    int32_t digits[6];  // slots 0..5; 10 blank
    float separator;
  };
  // These are v coordinates of the separator's texture cell: 0.0625 is 16 / 256.
  const float colon = 0.0f, point = 0.0625f;
  const ROW rows[] = {
      {5.0f, 59.95f, {6, 0, 0, 10, 10, 5}, point},    // ceil(599.5) = 600
      {5.0f, 60.0f, {10, 1, 0, 0, 10, 5}, colon},     // 1:00
      {24.0f, 10.0f, {1, 0, 0, 10, 10, 10}, point},   // the shot clock above the game clock: blank
      {4.2f, 300.0f, {10, 5, 0, 0, 10, 5}, colon},
      {14.0f, 725.0f, {1, 2, 0, 5, 1, 4}, colon},
      {3.0f, 0.0f, {10, 0, 0, 10, 10, 10}, point},    // no game clock: no shot clock
      {24.0f, 3.4e38f, {6, 6, 4, 0, 2, 4}, colon},   // a street game's clockless greatest float: held
  };
  BOUND_SCENE hoop(MaterialScene(ClockMaterials(), ARENA_CLOCK_TRANSFORM_PARAMETER));
  ASSERT_TRUE(hoop.bound);
  // Binding finds the slot materials in the scene. The state taken next is a reference, so one
  // binding serves all the rows.
  Arena_BindStanchionClocks(hoop.block.Scene());
  const ARENA_CLOCK_STATE& c = Arena_GetClockState();
  for (const ROW& r : rows) {
    Arena_ShowClockDigits(r.shot, r.game);
    for (int32_t slot = 0; slot < 6; ++slot) {
      float u, v;
      Arena_GetDigitCell(r.digits[slot], &u, &v);
      EXPECT_FLOAT_EQ(c.slots[slot].record[2], u) << r.shot << " " << r.game << " slot " << slot;
      EXPECT_FLOAT_EQ(c.slots[slot].record[3], v) << r.shot << " " << r.game << " slot " << slot;
      // The record must also reach the material itself: v is its fourth float, at byte 12.
      EXPECT_FLOAT_EQ(scene_fixture::FloatAt(c.slots[slot].materials[1], 12), v) << "slot " << slot;
    }
    EXPECT_FLOAT_EQ(c.slots[6].record[3], r.separator) << r.game;
  }
  // Cells: digit 7 at (192, 85), the blank at (128, 170).
  float u, v;
  // Both cells fit a sheet with four cells a row, each 64 wide and 85 high. Digit 7 is column 3 of
  // row 1, giving (192, 85), and the blank, 10, is column 2 of row 2, giving (128, 170).
  Arena_GetDigitCell(7, &u, &v);
  EXPECT_FLOAT_EQ(u, 192.0f / 256.0f);
  EXPECT_FLOAT_EQ(v, 85.0f / 256.0f);
  Arena_GetDigitCell(ARENA_CLOCK_BLANK, &u, &v);
  EXPECT_FLOAT_EQ(u, 0.5f);
  EXPECT_FLOAT_EQ(v, 170.0f / 256.0f);
  // The boot sequence blanks everything and shows two points.
  g_world.boot = 1;
  Arena_ShowClockDigits(10.0f, 300.0f);
  // Slot 7 is the second separator, so this checks the other of the two points. Slot 0 is blank
  // although 300 seconds would show digits without the boot sequence.
  EXPECT_FLOAT_EQ(c.slots[7].record[3], point);
  EXPECT_FLOAT_EQ(c.slots[0].record[3], 170.0f / 256.0f);
}

TEST_F(Court, TheLightsFlashWhileTheirTimersRunAndTheUpdateWritesTheRecord) {
  BOUND_SCENE hoop(MaterialScene(ClockMaterials(), ARENA_CLOCK_TRANSFORM_PARAMETER));
  ASSERT_TRUE(hoop.bound);
  Arena_BindStanchionClocks(hoop.block.Scene());
  g_world.shot = 0.0f;
  g_world.game = 200.0f;
  Arena_StartShotClockLight(1);
  // The layout is the shot and game clocks as two floats in bytes 0..7, then the two light flags
  // as integers in bytes 8..15.
  uint8_t record[16] = {};
  int32_t lit = 0;
  // 180 updates are three seconds, a second longer than the light burns, so the run sees it go out
  // as well.
  for (int32_t i = 0; i < 180; ++i) {
    Arena_UpdateStanchionClocks(1.0f / 60.0f, record);
    int32_t flags[2];
    std::memcpy(flags, record + 8, 8);
    lit += flags[0];
    EXPECT_EQ(flags[1], 0);
    // The light is switched by its material's pass mask, all passes or none, and it has to agree
    // with the recorded flag on every frame.
    EXPECT_EQ(Arena_GetClockState().lights[0]->pass_mask, flags[0] ? 0xffffffffu : 0u);
  }
  // Two seconds at 60 updates a second are 120 lit frames, give or take the one on which the timer
  // ends.
  EXPECT_NEAR(lit, 120, 1);
  float values[2];
  std::memcpy(values, record, 8);
  EXPECT_FLOAT_EQ(values[1], 200.0f);
  // The contests show no clocks (and so write zeros).
  g_world.play_type = 4;
  EXPECT_EQ(Arena_AreStanchionClocksShown(), 0);
  g_world.play_type = 3;
  EXPECT_EQ(Arena_AreStanchionClocksShown(), 0);
}

// ------------------------------------------------------------ ball queue

TEST_F(Court, TheQueueTakesTenBallsOrOneHundredAndFifteenInARackContest) {
  KZMATRIX m{};
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  // Null scenes are enough here: queueing counts places and needs no model to draw. The call also
  // resets the stores for the current play type.
  Arena_SetUpBallModels(nullptr, nullptr);
  // The balls alternate between models 0 and 1, so the ten places are shared by both models and
  // not given to each.
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Arena_QueueBall(&m, i & 1), 1);
  EXPECT_EQ(Arena_QueueBall(&m, 0), 0) << "the eleventh";
  EXPECT_EQ(Arena_QueueBall(&m, 2), 0);
  EXPECT_EQ(Arena_QueueBall(nullptr, 0), 0);
  EXPECT_EQ(Arena_GetBallQueue().models[0].single_use, 0) << "a second ball of the model";
  // The mirrored balls are the last use of the queue in a frame, so drawing them empties it.
  Arena_DrawMirroredBalls();
  EXPECT_EQ(Arena_GetBallQueue().count, 0);

  // The play type has to be set before the set-up, because it is the set-up that provides the
  // larger store.
  g_world.play_type = 5;
  g_world.play_variant = 2;
  Arena_SetUpBallModels(nullptr, nullptr);
  ASSERT_NE(Arena_GetBallQueue().extended, nullptr);
  EXPECT_EQ(Arena_GetBallQueue().models[0].single_use, 1);
  EXPECT_EQ(Arena_QueueBall(&m, 0), 1);
  EXPECT_EQ(Arena_GetBallQueue().models[0].single_use, 1) << "the first ball keeps the single use";
  // Starts at 1 for the ball queued just above. The loop then runs until the queue refuses, so the
  // total is the full capacity.
  int32_t queued = 1;
  while (Arena_QueueBall(&m, 0)) ++queued;
  EXPECT_EQ(queued, 115);
  Arena_ResetBallQueue();
  EXPECT_EQ(Arena_GetBallQueue().count + Arena_GetBallQueue().extended_count, 0);
}

// The main pass draws each ball of a rack with the bone block the
// reflection pass built for it; a lone ball, a queue changed between the
// passes and another frame build their own.
TEST_F(Court, TheMainPassTakesTheReflectionBlocksOfARackInItsFrameOnly) {
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  std::vector<uint8_t> bytes, work(256 * 1024);
  ASSERT_EQ(HoopWriter_BuildBallPackage(&bytes, 1), 1);  // the regular ball
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  files.Add(HOOP_WRITER_BALL_FILES[1].name, bytes);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, ARENA_BALL_PACKAGES[0], HOOP_WRITER_BALL_FILES[1].name, &heap, &work), 1);
  Arena_LoadBallModels();
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Gfx_TestDeviceCapability(), 1) << "the reflection pass draws";
  // The bone blocks the palette uploads of [from, w->cur) name.
  const auto blocks = [w](const uint8_t* from) {
    std::vector<const void*> out;
    // A command is a 4-byte word followed by its payload, so the walk steps by 4 plus the
    // payload's size. The payload of a four-argument callback begins with the function pointer,
    // and the bone block is the argument right after it.
    for (const uint8_t* at = from; at < w->cur; at += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(at)))
      if (Gfx_CommandKind(Gfx_ReadCommandWord(at)) == GFX_CMD_CALLBACK4 &&
          Gfx_ReadCommandPointer(at + 4) == reinterpret_cast<const void*>(&Gfx_UploadPalette))
        out.push_back(Gfx_ReadCommandPointer(at + 4 + GFX_CMD_POINTER_BYTES));
    return out;
  };
  // Three identity matrices at x of 0, 30 and 60, so each ball needs a bone block of its own.
  KZMATRIX rack[3] = {};
  for (int32_t i = 0; i < 3; ++i) {
    for (int32_t k = 0; k < 4; ++k) rack[i].m[k][k] = 1.0f;
    rack[i].m[3][0] = 30.0f * static_cast<float>(i);
  }
  // The first case is the one that may reuse blocks. Each of the others breaks one condition: more
  // than one ball, an unchanged queue, the same frame.
  enum { kRack, kLone, kQueueChanged, kNewFrame };
  for (int32_t c : {kRack, kLone, kQueueChanged, kNewFrame}) {
    SCOPED_TRACE(c);
    // Every case starts the command stream again, so what an earlier case wrote does not use up
    // the buffer.
    Gfx_RewindCommandWriter(w);
    const int32_t n = c == kLone ? 1 : 3;
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(Arena_QueueBall(&rack[i], 0), 1);
    const uint8_t* from = w->cur;
    Arena_DrawQueuedBalls(0);
    const std::vector<const void*> reflected = blocks(from);
    ASSERT_EQ(reflected.size(), static_cast<size_t>(n));
    // The same three balls at the same places are queued again. The contents match the reflection
    // pass, yet the blocks must not be reused, so the check cannot rest on comparing matrices.
    if (c == kQueueChanged) {
      Arena_ResetBallQueue();
      for (int32_t i = 0; i < n; ++i) ASSERT_EQ(Arena_QueueBall(&rack[i], 0), 1);
    }
    if (c == kNewFrame) {
      // A stamp one higher makes this another frame to the queue. The 256 bytes carved below shift
      // the addresses, as otherwise a newly built block could land on the old address and look
      // like a reused one.
      Gfx_ResetCommandBuffer(w->owner, w->frame_stamp + 1);
      w = Gfx_GetCommandWriter();
      // The frame's blocks then land elsewhere than the old frame's.
      ASSERT_NE(Gfx_CarveCommandMemory(w, 256, 16), nullptr);
    }
    from = w->cur;
    Arena_DrawQueuedBalls(1);
    const std::vector<const void*> main = blocks(from);
    ASSERT_EQ(main.size(), static_cast<size_t>(n));
    // Equal addresses mean that the main pass took the reflection's block. That is expected for
    // each ball of the rack case and for no ball of the others.
    for (size_t i = 0; i < main.size(); ++i) EXPECT_EQ(main[i] == reflected[i], c == kRack) << i;
    Arena_ResetBallQueue();
  }
  Arena_ClearSceneModelQueue();
  // The frame is done, as the replaying thread marks it: the unload waits
  // for the frames that drew the ball.
  std::atomic_ref<uint32_t>(w->owner->frame_number).store(0);
  context.Unload();
  test_support::ResetResourceRegistry();
}

// Each of the six shipped ball packages, loaded in the match loader's ball
// context (and the alternate model's for "ababall.iff"), gives the ball
// models their scene, parts and shadow caster; a "_lo" form is the smaller.
TEST_F(Court, EveryShippedBallPackageSetsUpTheBallModelAndItsShadow) {
  std::vector<size_t> sizes;
  for (int32_t f = 0; f < HOOP_WRITER_BALL_FILE_COUNT; ++f) {
    const HOOP_WRITER_BALL_FILE& file = HOOP_WRITER_BALL_FILES[f];
    SCOPED_TRACE(file.name);
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> bytes;
    ASSERT_EQ(HoopWriter_BuildBallPackage(&bytes, f), 1);
    sizes.push_back(bytes.size());
    package_test::PACKAGE_FILES files;
    package_test::TEST_HEAP heap;
    std::vector<uint8_t> work(256 * 1024);
    files.Add(file.name, bytes);
    // Files 0 and 3 belong to the alternate model, 1, and the other four to the regular model, 0.
    // The context is picked by the same number.
    const int32_t model = f % 3 == 0 ? 1 : 0;
    KZSTATICCONTEXT context;
    ASSERT_EQ(package_test::LoadPackage(&context, ARENA_BALL_PACKAGES[model], file.name, &heap, &work), 1);
    Arena_LoadBallModels();
    const ARENA_BALL_MODEL& m = Arena_GetBallQueue().models[model];
    EXPECT_NE(m.scene, nullptr);
    EXPECT_NE(m.main_part, nullptr);
    EXPECT_NE(m.shadow_caster, nullptr);
    // The other context is empty, so its model must have no scene, not even one kept from the file
    // loaded in the round before.
    EXPECT_EQ(Arena_GetBallQueue().models[1 - model].scene, nullptr);
    // The models point into the loaded package, so they are cleared before the context is
    // unloaded.
    Arena_SetUpBallModels(nullptr, nullptr);
    context.Unload();
  }
  // The files are in two runs of three, the full forms and then the small ones, so file f + 3 is
  // the small form of file f.
  for (int32_t f = 0; f < 3; ++f) EXPECT_LT(sizes[static_cast<size_t>(f + 3)], sizes[static_cast<size_t>(f)]) << f;
  test_support::ResetResourceRegistry();
}

// The shipped game data's ring and arrow: found in their context with the
// scene's time as the fade, each chevron material, and the arrow's alpha;
// beside them the street venues' shadow model, found in a street venue
// only.
TEST_F(Court, TheShippedRingArrowAndStreetShadowAreFound) {
  SHIPPED_GAME_DATA data;
  ASSERT_EQ(data.Load(), 1);
  Arena_InitCourtIndicators();
  const ARENA_INDICATOR_STATE& s = Arena_GetIndicatorState();
  ASSERT_NE(s.ring, nullptr);
  ASSERT_NE(s.arrow, nullptr);
  // The fade runs over the scene's own length of one second, and its middle, where a shown ring
  // rests, is half of that.
  EXPECT_FLOAT_EQ(s.end - s.start, 1.0f);
  EXPECT_FLOAT_EQ(s.middle, 0.5f);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_NE(Arena_FindSceneMaterial(s.ring, ARENA_RING_CHEVRONS[k]), nullptr) << k;
    GFX_SCENE_NODE* chevron = Arena_FindSceneMaterial(s.arrow, ARENA_ARROW_CHEVRONS[k]);
    ASSERT_NE(chevron, nullptr) << k;
    GFX_PARAMETER_HANDLE h{};
    EXPECT_TRUE(Gfx_FindSceneParameter(chevron, ARENA_ARROW_ALPHA_PARAMETER, &h)) << k;
  }
  // The shadow model is in the loaded package all along. Changing just the venue kind shows that
  // the answer depends on the venue and not on what is loaded.
  for (int32_t kind : {3, 4, 5}) {
    g_world.venue_kind = kind;
    GFX_SCENE_INSTANCE* shadow = Arena_GetStreetShadowModel(0);
    ASSERT_NE(shadow, nullptr) << kind;
    EXPECT_EQ(shadow->part_count, 1);
  }
  g_world.venue_kind = 0;
  EXPECT_EQ(Arena_GetStreetShadowModel(0), nullptr);
  Arena_ClearCourtIndicators();
}

TEST_F(Court, ABallIsMirroredInTheGlassOfItsEndOnlyWhenTheCameraIsOnItsSide) {
  struct ROW {
    float z, camera;
    int32_t mirrored;
    float want;
  };
  // The glass is at 1310.64, so a mirrored z is 2 x 1310.64 - z: 1400 gives 1221.28 and 1000 gives
  // 1621.28. Ball and camera must be on the same side of the glass; with the ball at 1400 a camera
  // at 1000 sees no mirror image. At the other end the signs turn round.
  const ROW rows[] = {{1400.0f, 1500.0f, 1, 1221.28f}, {1400.0f, 1000.0f, 0, 0},  {1000.0f, 1000.0f, 1, 1621.28f},
                      {-1400.0f, -1500.0f, 1, -1221.28f}, {-1400.0f, 1500.0f, 0, 0}, {0.0f, 1500.0f, 0, 0},
                      {0.0f, -1500.0f, 0, 0}};
  for (const ROW& r : rows) {
    KZMATRIX m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][2] = r.z;
    KZMATRIX out;
    ASSERT_EQ(Arena_MirrorBallMatrix(&m, r.camera, &out), r.mirrored) << r.z << " " << r.camera;
    // The rest reads the mirrored matrix, which a ball without a mirror image does not have.
    if (!r.mirrored) continue;
    EXPECT_NEAR(out.m[3][2], r.want, 1e-2f);
    // A mirror in a plane of constant z flips the z axis and leaves x as it was.
    EXPECT_FLOAT_EQ(out.m[2][2], -1.0f);
    EXPECT_FLOAT_EQ(out.m[0][0], 1.0f);
  }
}

// ------------------------------------------------------------ shadows

TEST_F(Court, ShadowTexturesAreAThirdRoundedUpToEightAndDisabledQueuesRefuse) {
  // 1280 / 3 is 426.67, and the next multiple of 8 is 432. 720 / 3 is exactly 240 and stays. 8 / 3
  // goes up to the smallest side, 8.
  EXPECT_EQ(Arena_ShadowTextureSide(1280), 432u);
  EXPECT_EQ(Arena_ShadowTextureSide(720), 240u);
  EXPECT_EQ(Arena_ShadowTextureSide(8), 8u);
  KZMATRIX m{};
  GFX_SCENE_INSTANCE* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(&m);  // never read while disabled
  EXPECT_EQ(Arena_QueueShadowCaster(scene, &m), 0);
  // A negative intensity is refused and must leave the shadows off.
  EXPECT_EQ(Arena_EnableLightShadows(1, -0.5f), 0);
  EXPECT_EQ(Arena_GetShadowState().enabled, 0);
  const float lights[1][4] = {{0.0f, 1.0f, 0.0f, 0.0f}};
  // With the shadows off the render call has to return without a draw, although it is given a
  // proper light.
  Arena_RenderLightShadows(0, 1, lights, 1);
  EXPECT_EQ(Arena_GetShadowState().channel_draws[0], 0);

  // Enabled with 0 as the first argument, there is no target, yet the caster queue already works.
  ASSERT_EQ(Arena_EnableLightShadows(0, 0.5f), 1);
  EXPECT_EQ(Arena_GetShadowTargetCount(), 0);
  for (int32_t i = 0; i < ARENA_SHADOW_CASTERS; ++i) EXPECT_EQ(Arena_QueueShadowCaster(scene, &m), 1);
  EXPECT_EQ(Arena_QueueShadowCaster(scene, &m), 0) << "the 81st";
  EXPECT_EQ(Arena_QueueShadowCaster(nullptr, &m), 0);
  // The queued pointers are the address of a matrix and not real scenes, so they are dropped
  // before anything could draw them.
  Arena_ClearShadowQueues();
  EXPECT_EQ(Arena_GetShadowState().caster_count, 0);
  // An index beyond the targets must not stick: with none at hand the selection falls back to 0.
  Arena_SelectShadowTarget(2);
  EXPECT_EQ(Arena_GetShadowTargetIndex(), 0);
}

TEST_F(Court, ALightIsProjectedAlongItsHeightAndALightWithoutHeightCastsNothing) {
  float p[4], l;
  const float slanted[4] = {2.0f, 4.0f, -1.0f, 0.0f};
  ASSERT_EQ(Arena_ProjectShadowLight(slanted, p, &l), 1);
  // The light is divided by its height: (2, 4, -1) / 4 = (0.5, 1, -0.25). The second result is the
  // length of that vector, the square root of 1.3125.
  EXPECT_FLOAT_EQ(p[0], 0.5f);
  EXPECT_FLOAT_EQ(p[1], 1.0f);
  EXPECT_FLOAT_EQ(p[2], -0.25f);
  EXPECT_FLOAT_EQ(l, std::sqrt(0.25f + 1.0f + 0.0625f));
  // Dividing by this height would give ten million, so a height this near to zero counts as none
  // and the light is refused.
  const float flat[4] = {1.0f, 1e-7f, 0.0f, 0.0f};
  EXPECT_EQ(Arena_ProjectShadowLight(flat, p, &l), 0);
}

TEST_F(Court, StreetVenuesGetTheirFourDirectionsAndIntensityAndOthersNothing) {
  g_world.venue_kind = 3;
  Arena_StartStreetShadows();
  // The reference stays good across the starts and ends below, so the later venues are read
  // through the same name.
  const ARENA_STREET_SHADOWS& s = Arena_GetStreetShadows();
  EXPECT_EQ(s.direction_count, 4);
  EXPECT_FLOAT_EQ(s.intensity, 0.5f);
  // Kind 3 uses one direction four times, 45 degrees between +x and up: 0.7071 is the square root
  // of a half.
  for (const auto& d : s.directions) {
    EXPECT_NEAR(d[0], 0.70710677f, 1e-6f);
    EXPECT_NEAR(d[1], 0.70710677f, 1e-6f);
    EXPECT_EQ(d[2], 0.0f);
  }
  EXPECT_EQ(Arena_GetShadowState().enabled, 1);
  Arena_EndStreetShadows();
  EXPECT_EQ(Arena_GetShadowState().enabled, 0);

  for (int32_t kind : {4, 5}) {
    g_world.venue_kind = kind;
    Arena_StartStreetShadows();
    EXPECT_FLOAT_EQ(s.intensity, 0.1f);
    // Kinds 4 and 5 light the court from four corners. Each direction is (±1, 2, ±1) divided by
    // its length, the square root of 6: 1 / 2.4495 = 0.4082 and 2 / 2.4495 = 0.8165. The table
    // gives the signs of x and z in the order the code stores them.
    const float signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.directions[i][0], signs[i][0] * 0.40824829f, 1e-6f);
      EXPECT_NEAR(s.directions[i][1], 0.81649658f, 1e-6f);
      EXPECT_NEAR(s.directions[i][2], signs[i][1] * 0.40824829f, 1e-6f);
    }
    Arena_EndStreetShadows();
  }
  // Includes 2 and 6, the neighbours of the street range, so a range check that is off by one
  // shows here.
  for (int32_t kind : {-1, 0, 2, 6, 7}) {
    g_world.venue_kind = kind;
    EXPECT_EQ(Arena_StartStreetShadows(), 0) << kind;
    EXPECT_EQ(s.direction_count, 1);
    EXPECT_EQ(Arena_GetShadowState().enabled, 0);
    EXPECT_EQ(Arena_GetStreetShadowModel(0), nullptr);
    Arena_EndStreetShadows();
  }
}

// ------------------------------------------------------------ scoreboard

struct BOARD {
  int32_t home = 0, away = 0, period = 1, fouls[2] = {0, 0}, timeouts[2] = {0, 0}, commercial = 0;
  float clock = 0.0f;
};
// Read by the scoreboard's source lambdas, which capture nothing. Each test assigns a fresh BOARD
// first, since the fixture does not reset it.
BOARD g_board;

void InstallBoard() {
  ARENA_SCOREBOARD_SOURCES s{};
  s.home_score = [] { return g_board.home; };
  s.away_score = [] { return g_board.away; };
  s.period = [] { return g_board.period; };
  s.clock = [] { return g_board.clock; };
  s.team_fouls = [](int32_t side) { return g_board.fouls[side]; };
  s.timeouts_left = [](int32_t side) { return g_board.timeouts[side]; };
  s.shoe_commercial = [] { return g_board.commercial; };
  // Each value depends on the player so that mixed-up channels show: player 4 of side 1 has number
  // 10 + 4 + 3 = 17, 4 fouls and 16 points.
  s.player = [](int32_t side, int32_t k, int32_t* number, int32_t* fouls, int32_t* points) {
    *number = 10 * side + k + 3;
    *fouls = k;
    *points = 12 + k;
    return 1;
  };
  Arena_SetScoreboardSources(&s);
}

// Reads digits by channel number; the value 10 is a blank. The numbers used below are 0..19 for
// player numbers, 20..29 for their fouls, 30..49 for their points, 50..53 for team fouls, 54 for
// the period, 55..58 for the clock, 59..61 for the home score and 62..64 for the away score.
std::vector<float> Channels(std::initializer_list<int32_t> list) {
  std::vector<float> v;
  for (int32_t c : list) v.push_back(Arena_GetScoreboardState().values[c]);
  return v;
}

TEST_F(Court, TheScoreboardShowsClampedScoresBlanksAndTheClockInMinutesAndSeconds) {
  g_board = BOARD{};
  InstallBoard();
  Arena_ScoreboardStart(1);
  g_board.clock = 3.4e38f;  // a street game's clock: held to 99:59
  Arena_ScoreboardUpdate();
  EXPECT_EQ(Channels({55, 56, 57, 58}), (std::vector<float>{9, 9, 5, 9}));
  // Three digits are all there is, so 1234 is held at 999. The away score of 7 gets blanks, not
  // zeros, in front.
  g_board.home = 1234;
  g_board.away = 7;
  // 605 seconds are 10 x 60 + 5. The fraction is dropped here, while the stanchion clocks round
  // up.
  g_board.clock = 605.9f;  // 10:05
  g_board.period = 6;
  g_board.fouls[1] = 4;
  Arena_ScoreboardUpdate();
  EXPECT_EQ(Channels({59, 60, 61}), (std::vector<float>{9, 9, 9}));
  EXPECT_EQ(Channels({62, 63, 64}), (std::vector<float>{10, 10, 7}));
  EXPECT_EQ(Channels({55, 56, 57, 58}), (std::vector<float>{1, 0, 0, 5}));
  EXPECT_EQ(Channels({54}), (std::vector<float>{4})) << "overtime shows 4";
  // Two digits for each side: the home side's 0 still shows as blank, 0 outside the contests, and
  // the away side's 4 as blank, 4.
  EXPECT_EQ(Channels({50, 51, 52, 53}), (std::vector<float>{10, 0, 10, 4}));
  EXPECT_EQ(Channels({0, 1, 20, 30, 31}), (std::vector<float>{10, 3, 0, 1, 2}));
  // The last player of side 1: number 17 in channels 18 and 19, 4 fouls in 29, and 16 points in 48
  // and 49.
  EXPECT_EQ(Channels({18, 19, 29, 48, 49}), (std::vector<float>{1, 7, 4, 1, 6}));

  // The contests blank the team groups: 0 shows nothing, 7 shows blank,
  // blank, 7; the clock and players never blank.
  g_world.play_type = 4;
  g_board.home = 0;
  Arena_ScoreboardUpdate();
  EXPECT_EQ(Channels({59, 60, 61}), (std::vector<float>{10, 10, 10}));
  EXPECT_EQ(Channels({62, 63, 64}), (std::vector<float>{10, 10, 7}));
  EXPECT_EQ(Channels({58}), (std::vector<float>{0}));

  // The shoe commercial: every team value 0, every player 0..4 / 4 / 44.
  g_world.play_type = 0;
  g_board.commercial = 1;
  ARENA_SCOREBOARD_RECORD r;
  // Builds the record directly, without an update, so the values are seen before they are split
  // into digits.
  Arena_ScoreboardBuild(&r);
  EXPECT_EQ(r.word0, 0u);
  EXPECT_EQ(r.team_fouls[0] + r.team_fouls[1] + r.timeouts[0] + r.timeouts[1], 0);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t k = 0; k < 5; ++k) {
      EXPECT_EQ(r.players[side][k].number, k);
      EXPECT_EQ(r.players[side][k].fouls, 4);
      EXPECT_EQ(r.players[side][k].points, 44);
    }
  // The word holds the first value in bits 0..13, the second from bit 14, the third from bit 28
  // and the last in bit 31. With 5, 9, 2 and 1 no field touches its neighbour.
  EXPECT_EQ(Arena_PackScoreboardWord(5, 9, 2, 1), 5u | 9u << 14 | 2u << 28 | 1u << 31);
}

TEST_F(Court, TheScoreboardRecordsItsStateEachFrameAndAShortRecordIsNotShown) {
  g_board = BOARD{};
  InstallBoard();
  recorded_frame::RECORDED_FRAMES frames;
  Arena_ScoreboardStart(0);
  const uint16_t id = Replay_ChannelId('S', 'b');
  ASSERT_EQ(Replay_FindChannel(id), &Arena_GetScoreboardState().channel);
  g_board.home = 21;
  g_board.clock = 30.0f;
  ASSERT_EQ(frames.Begin(), 1);
  // The record is written by the update, so the update has to run inside the begun frame.
  Arena_ScoreboardUpdate();
  ASSERT_EQ(frames.End(), 1);
  const recorded_frame::RECORD rec = recorded_frame::RECORDED_FRAMES::Find(id);
  ASSERT_EQ(rec.length, sizeof(ARENA_SCOREBOARD_RECORD));
  ARENA_SCOREBOARD_RECORD saved;
  std::memcpy(&saved, rec.payload, sizeof saved);
  // The low 14 bits of the word are the home score.
  EXPECT_EQ(saved.word0 & 0x3fffu, 21u);
  // Played back after the score moved on, the board shows 21 again.
  g_board.home = 40;
  // Puts 40 on the board first, so the 21 checked next can have come from the applied record
  // alone.
  Arena_ScoreboardUpdate();
  Arena_GetScoreboardState().channel.apply.state(nullptr, &saved, sizeof saved, 0.0f);
  EXPECT_EQ(Channels({59, 60, 61}), (std::vector<float>{10, 2, 1}));
  Arena_GetScoreboardState().channel.apply.state(nullptr, &saved, 40, 0.0f);
  EXPECT_EQ(Channels({59, 60, 61}), (std::vector<float>{10, 2, 1}));
  Arena_ScoreboardEnd();
  EXPECT_EQ(Replay_FindChannel(id), nullptr);
}

// ------------------------------------------------------------ court rings

// Ten stand-in players: slots 0..4 attack, 5..9 defend. The player of slot
// 1 and the defender of slot 5 are users; slot 1 has slot 2 as its first
// pass option; slot 5's zone is a 200 x 100 ellipse round (0, 0, 500).
struct RINGS {
  // The players are addresses and nothing more: 16 zero bytes each, with all their properties
  // answered by the services from the slot number. P and Slot undo each other, since slot i starts
  // at byte 16 x i.
  alignas(16) uint8_t bytes[10][16] = {};
  float at[10][4] = {};
  // The distance of each player to his assignment, used to choose between two attackers in one
  // zone.
  float assignment[10] = {};
  // 4 is one of the game states in which the indicators are shown.
  int32_t state = 4;
  GAME_ACTOR* P(int32_t slot) { return reinterpret_cast<GAME_ACTOR*>(bytes[slot]); }
  int32_t Slot(const GAME_ACTOR* a) const {
    return static_cast<int32_t>((reinterpret_cast<const uint8_t*>(a) - &bytes[0][0]) / 16);
  }
};
RINGS* g_rings = nullptr;

// Keeps a pointer to the caller's object, which must live as long as the services are installed.
// The fixture passes its own member and takes the services away in TearDown.
void InstallRings(RINGS* r) {
  g_rings = r;
  ARENA_INDICATOR_SERVICES s{};
  // The slots asked for count from 1 and those of RINGS from 0: team 1, slot 1 is 5 + 1 - 1 = 5.
  s.player_by_slot = [](int32_t team, int32_t slot) { return g_rings->P(team * 5 + slot - 1); };
  s.is_offence = [](const GAME_ACTOR* a) { return static_cast<int32_t>(g_rings->Slot(a) < 5); };
  s.is_defence = [](const GAME_ACTOR* a) { return static_cast<int32_t>(g_rings->Slot(a) >= 5); };
  s.CourtEval_IsPlayStopped = [](const GAME_ACTOR* a) { return static_cast<int32_t>(g_rings->Slot(a) >= 5); };
  s.first_team_mate = [](const GAME_ACTOR* a) { return g_rings->P(g_rings->Slot(a) < 5 ? 0 : 5); };
  // Ends the walk at the edge of a team, so slot 4 does not go on to the defender in slot 5.
  s.next_team_mate = [](const GAME_ACTOR* a) {
    const int32_t n = g_rings->Slot(a) + 1;
    return n == 5 || n == 10 ? nullptr : g_rings->P(n);
  };
  s.first_opponent = [](const GAME_ACTOR* a) { return g_rings->P(g_rings->Slot(a) < 5 ? 5 : 0); };
  // One option for the player of slot 1, so just index 0 of each array is filled and the count
  // returned is 1.
  s.Rules_GetPassValues = [](const GAME_ACTOR* q, float values[2], GAME_ACTOR* players[2], float extras[2]) {
    if (g_rings->Slot(q) != 1) return 0;
    values[0] = 0.8f, players[0] = g_rings->P(2), extras[0] = 1.0f;
    return 1;
  };
  // Slot 1 has controller 1 and slot 5 controller 0; -1 marks the others as having none.
  s.controller_id = [](const GAME_ACTOR* a) {
    const int32_t slot = g_rings->Slot(a);
    return slot == 1 ? 1 : slot == 5 ? 0 : -1;
  };
  s.is_controller_slot_free = [](int32_t id) { return static_cast<int32_t>(id == 0 || id == 1); };
  s.GameMode_GetControllerUser = [](int32_t id) { return id + 1; };
  s.Presentation_GetPlayerColour = [](const GAME_ACTOR*) { return 0x00ff8000u; };
  s.zone = [](const GAME_ACTOR* d, float centre[4], float extents[4], int32_t* size) {
    if (g_rings->Slot(d) != 5) return 0;
    centre[0] = 0.0f, centre[1] = 0.0f, centre[2] = 500.0f;
    extents[0] = 200.0f, extents[1] = 0.0f, extents[2] = 100.0f;
    *size = 10;
    return 1;
  };
  s.position = [](const GAME_ACTOR* a, float out[4]) { std::memcpy(out, g_rings->at[g_rings->Slot(a)], 16); };
  s.feet = [](const GAME_ACTOR* a, float out[4]) { std::memcpy(out, g_rings->at[g_rings->Slot(a)], 16); };
  s.distance_to_assignment = [](const GAME_ACTOR* a) { return g_rings->assignment[g_rings->Slot(a)]; };
  s.game_type_state = [] { return g_rings->state; };
  Arena_SetIndicatorServices(&s);
}

class CourtRings : public Court {
 protected:
  void SetUp() override {
    Court::SetUp();
    // The players stand in a row along x, 100 cm apart from 1000 to 1900, all far outside the zone
    // round (0, 0, 500). A test moves in the ones it needs.
    for (int32_t i = 0; i < 10; ++i) rings_.at[i][0] = 1000.0f + 100.0f * i, rings_.at[i][3] = 1.0f;
    InstallRings(&rings_);
  }
  void TearDown() override {
    // The indicators are cleared while the services and rings_ still exist, and the base class
    // runs last.
    Arena_ClearCourtIndicators();
    Arena_SetIndicatorServices(nullptr);
    Court::TearDown();
  }
  RINGS rings_;
};

TEST_F(CourtRings, ChevronsFollowTheDistanceBandsAndTheRingTakesThePairedColour) {
  std::vector<uint32_t> names(std::begin(ARENA_RING_CHEVRONS), std::end(ARENA_RING_CHEVRONS));
  BOUND_SCENE ring(MaterialScene(names, 0x7e0000e1u, 2.0f));
  ASSERT_TRUE(ring.bound);
  // The distances are in centimetres at multiples of 30.48, one foot: 20, 10 and 5 feet are still
  // in bands 0, 1 and 2. Chevron k is shown when k is at least the band, so band 1 hides the first
  // and band 3 hides them all.
  struct ROW {
    float distance;
    int32_t band;
    int32_t shown[3];
  };
  const ROW rows[] = {{609.6f, 0, {1, 1, 1}}, {304.8f, 1, {0, 1, 1}}, {152.4f, 2, {0, 0, 1}}, {0.0f, 3, {0, 0, 0}},
                      {457.2f, 1, {0, 1, 1}}, {228.6f, 2, {0, 0, 1}}};
  for (const ROW& r : rows) {
    EXPECT_EQ(Arena_GetIndicatorBand(r.distance), r.band) << r.distance;
    const float p[4] = {0, 0, 0, 1}, scale[4] = {1, 1, 1, 1};
    Arena_DrawIndicatorRing(ring.block.Scene(), p, 0, scale, 0xff00ff00u, r.band, 0.5f, 1.0f, 0.0f);
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_EQ(Arena_FindSceneMaterial(ring.block.Scene(), ARENA_RING_CHEVRONS[k])->pass_mask,
                r.shown[k] ? 0xffffffffu : 0u)
          << r.distance << " chevron " << k;
  }
  // The alpha curves: c > 0 ramps over 0.1..0.5, else over 0.2..0.8.
  EXPECT_FLOAT_EQ(Arena_PickIndicatorCurve(0.3f, 1.0f), 0.5f);
  // The input below the ramp's start is held at 0. The one before is (0.3 - 0.1) / 0.4 = 0.5.
  EXPECT_FLOAT_EQ(Arena_PickIndicatorCurve(0.05f, 1.0f), 0.0f);
  // The other ramp: (0.5 - 0.2) / 0.6 = 0.5, and 1.0, beyond its end at 0.8, is held at 1.
  EXPECT_FLOAT_EQ(Arena_PickIndicatorCurve(0.5f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(Arena_PickIndicatorCurve(1.0f, 0.0f), 1.0f);
}

TEST_F(CourtRings, APassOptionFadesInOverHalfTheRingsAnimationAndIsDrawnUntilItFadesOut) {
  std::vector<uint32_t> names(std::begin(ARENA_RING_CHEVRONS), std::end(ARENA_RING_CHEVRONS));
  BOUND_SCENE ring(MaterialScene(names, 0x7e0000e1u, 2.0f));
  ASSERT_TRUE(ring.bound);
  Arena_SetUpCourtIndicators(ring.block.Scene(), nullptr);
  const ARENA_INDICATOR_STATE& s = Arena_GetIndicatorState();
  // Counts the updates of the fade-in. The loop below also stops at 100, so a fade that never ends
  // fails the check for 15 instead of hanging.
  int32_t frames = 0;
  Arena_UpdateCourtIndicators(1.0f / 60.0f);  // found: state 1 at the start
  // Entries go by team and slot from 0, so [0][2] is the receiver, while the paired player is the
  // passer in slot 1.
  ASSERT_EQ(s.entries[0][2].state, 1);
  EXPECT_EQ(s.entries[0][2].paired, rings_.P(1));
  // The player's colour comes without alpha, 0x00ff8000, and is stored with full alpha.
  EXPECT_EQ(s.entries[0][2].colour, 0xffff8000u);
  EXPECT_EQ(s.entries[0][3].state, 0) << "no option names slot 3";
  while (s.entries[0][2].state == 1 && frames < 100) Arena_UpdateCourtIndicators(1.0f / 60.0f), ++frames;
  // (M - S) / (4 / 60) = 1 / (1 / 15) = 15 frames.
  EXPECT_NEAR(frames, 15, 1);
  // The fade-in stops at the middle of the 2 second animation and holds there as long as the
  // option lasts.
  EXPECT_FLOAT_EQ(s.entries[0][2].time, 1.0f);
  Arena_DrawCourtIndicators();
  EXPECT_EQ(s.rings_drawn, 1);
  // Slots 1 and 2 stand at x of 1100 and 1200. 100 cm is still band 2, so the step to band 3 lies
  // below that.
  EXPECT_EQ(s.last_band, 2) << "the passer stands 100 cm away";
  // The option gone, it fades out to the end and then stays off.
  rings_.state = 4;
  // Without a pass value service no option can be found, while the players and the attacking side
  // stay known. The entry therefore fades out and is not simply dropped.
  ARENA_INDICATOR_SERVICES none{};
  none.player_by_slot = [](int32_t team, int32_t slot) { return g_rings->P(team * 5 + slot - 1); };
  none.is_offence = [](const GAME_ACTOR* a) { return static_cast<int32_t>(g_rings->Slot(a) < 5); };
  Arena_SetIndicatorServices(&none);
  Arena_UpdateCourtIndicators(1.0f / 60.0f);
  EXPECT_EQ(s.entries[0][2].state, 3);
  // From the middle at 1.0 the rest of the animation takes another 15 updates at 4 / 60 each, so
  // 20 see it through. The time then returns to the start for the next option.
  for (int32_t i = 0; i < 20; ++i) Arena_UpdateCourtIndicators(1.0f / 60.0f);
  EXPECT_EQ(s.entries[0][2].state, 0);
  EXPECT_FLOAT_EQ(s.entries[0][2].time, 0.0f);
}

TEST_F(CourtRings, NothingIsDrawnInTheGameStatesTheTableTurnsOff) {
  for (int32_t state = 0; state <= 20; ++state) {
    // The service reads the state through g_rings, so this reaches the check without a new
    // install.
    rings_.state = state;
    const bool off = state == 0 || state == 3 || state == 9 || state == 11 || state == 12 || state == 13 ||
                     state == 14 || state == 17 || state == 18;
    EXPECT_EQ(Arena_AreCourtIndicatorsShown(), off ? 0 : 1) << state;
  }
}

TEST_F(CourtRings, AZoneRingGoesToTheNearestAttackerAndTheArrowNeedsDistanceFromTheZonePoint) {
  // In the ellipse's measure (50 / 200)² + (20 / 100)² is about 0.10, below 1 and so inside.
  rings_.at[2][0] = 50.0f, rings_.at[2][2] = 520.0f;  // inside slot 5's zone
  rings_.assignment[2] = 30.0f;
  uint32_t colour = 0;
  GAME_ACTOR* paired = nullptr;
  float x = 0, c = 0;
  EXPECT_EQ(Arena_FindZoneOpponent(rings_.P(2), &colour, &paired, &x, &c), 1);
  EXPECT_EQ(paired, rings_.P(5));
  EXPECT_FLOAT_EQ(x, 1.0f);
  // A team-mate inside the same zone nearer to his assignment takes it.
  rings_.at[3][0] = -60.0f, rings_.at[3][2] = 480.0f;
  // At (-60, 480) slot 3 is inside as well, with about 0.13. His 10 cm beat the 30 cm of slot 2,
  // so what decides is the distance to the assignment and not the place in the zone.
  rings_.assignment[3] = 10.0f;
  EXPECT_EQ(Arena_FindZoneOpponent(rings_.P(2), &colour, &paired, &x, &c), 0);
  // At 40 against 30 the zone goes back to slot 2, though slot 3 has not moved.
  rings_.assignment[3] = 40.0f;
  EXPECT_EQ(Arena_FindZoneOpponent(rings_.P(2), &colour, &paired, &x, &c), 1);
  // 500 / 200 squared is already 6.25, far outside the ellipse.
  rings_.at[2][0] = 500.0f;  // outside
  EXPECT_EQ(Arena_FindZoneOpponent(rings_.P(2), &colour, &paired, &x, &c), 0);

  std::vector<uint32_t> names(std::begin(ARENA_ARROW_CHEVRONS), std::end(ARENA_ARROW_CHEVRONS));
  BOUND_SCENE arrow(MaterialScene(names, ARENA_ARROW_ALPHA_PARAMETER, 1.0f));
  ASSERT_TRUE(arrow.bound);
  // With an arrow scene alone, the ring's absence must not keep the arrow from being drawn.
  Arena_SetUpCourtIndicators(nullptr, arrow.block.Scene());
  rings_.at[5][0] = 0.0f, rings_.at[5][2] = 500.0f;  // on the zone point
  Arena_DrawCourtIndicators();
  EXPECT_EQ(Arena_GetIndicatorState().arrows_drawn, 0);
  // 300 cm from the zone point is enough for the arrow and falls in band 1, between the tested
  // 304.8 and 228.6.
  rings_.at[5][0] = 300.0f;
  Arena_DrawCourtIndicators();
  EXPECT_EQ(Arena_GetIndicatorState().arrows_drawn, 1);
  EXPECT_EQ(Arena_GetIndicatorState().last_band, 1);
  // The alpha is the first float of the material's data, which started at 0, so the 1.0 was
  // written by the draw.
  EXPECT_FLOAT_EQ(scene_fixture::FloatAt(Arena_FindSceneMaterial(arrow.block.Scene(), ARENA_ARROW_CHEVRONS[0]), 0), 1.0f);
}

}  // namespace court_test
