// The venue around the court over hand-built scenes: the arena scene's
// set-up and release, its clocks, the "Sd" keyframe written by the update
// and applied back, the light level and the venue colour; part visibility
// per pass, camera windows and section culling (against a brute-force point
// test); the locator rows, their queries and the fly cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/resource/resource_parameters.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "presentation/arena/venue/venue_services.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/recorded_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/model/model.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "ui/scene/arena_spot.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "presentation/flow/flow_handlers.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "tools/arena/stadium_writer.h"
#include "tools/package/texture_record.h"
#include "tools/players/player_content_writer.h"

namespace arena_venue_test {

using scene_fixture::BOUND_SCENE;
using scene_fixture::WINDOW_BLOCK;

// Parts, their names and section data laid out in one window block, then
// handed to a bound scene's header.
struct PARTS {
  // All that a test lays out must fit in these 65536 bytes. The parts, names, tables and section
  // lists share the block because the scene stores offsets made by Window_ToOffset, not plain
  // pointers.
  WINDOW_BLOCK block{1u << 16};
  uint32_t used = 0;
  GFX_SCENE_PART* parts = nullptr;
  int32_t count = 0;

  // Hands out the next stretch of the block, with the start rounded up to a multiple of 16: with
  // used at 20, the next piece starts at 32. Nothing is given back singly and no constructor runs,
  // so the callers fill in the fields they rely on.
  template <typename T>
  T* Take(uint32_t bytes) {
    used = (used + 15u) & ~15u;
    T* p = reinterpret_cast<T*>(block.bytes + used);
    used += bytes;
    return p;
  }
  // The part array is taken first and in one piece, so parts[i] can be indexed and handed to the
  // scene as one offset. The names follow behind it in the same block, since each part keeps a
  // pointer to its text and the caller's strings may be temporaries.
  explicit PARTS(const std::vector<std::u16string>& names) {
    count = static_cast<int32_t>(names.size());
    parts = Take<GFX_SCENE_PART>(static_cast<uint32_t>(sizeof(GFX_SCENE_PART) * names.size()));
    for (int32_t i = 0; i < count; ++i) {
      // Two bytes a character, with one more character for the ending zero: "bowl" takes 10 bytes.
      // The hash below is computed from this copied text, so name and hash agree until Sections
      // replaces the hash.
      auto* text = Take<char16_t>(static_cast<uint32_t>(2 * (names[i].size() + 1)));
      std::memcpy(text, names[i].c_str(), 2 * (names[i].size() + 1));
      parts[i].name = text;
      parts[i].name_hash = scene_fixture::H(text);
    }
  }
  // Detached again before the scene unbinds (the parts are not its data).
  GFX_SCENE_INSTANCE* owner = nullptr;
  // Overwrites the scene header's part offset and count. Tests that check the part classes call
  // this before Start, because the set-up works out class_flags from the parts it finds in the
  // scene.
  void AttachTo(GFX_SCENE_INSTANCE* scene) {
    owner = scene;
    scene->parts = Window_ToOffset(parts);
    scene->part_count = count;
  }
  // Locals are destroyed in reverse order, so a PARTS declared after its BOUND_SCENE runs this
  // while the scene header still exists. Declare it in that order, or the writes go to a header
  // that has already gone. A PARTS that was never attached does nothing here.
  ~PARTS() {
    if (owner) owner->parts = 0, owner->part_count = 0;
  }
  // A float parameter table on part i.
  void Window(int32_t i, const std::vector<std::pair<uint32_t, float>>& rows) {
    // A 16-byte head, then 32 bytes a row: two rows take 80 bytes. Each row is cleared before it
    // is filled, so the float's four bytes are followed by zeros and not by whatever the block
    // held.
    auto* t = Take<KZPARAMETER_TABLE>(static_cast<uint32_t>(16 + 32 * rows.size()));
    t->count = static_cast<uint32_t>(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      std::memset(&t->rows[k], 0, sizeof(KZPARAMETER_ROW));
      std::memcpy(t->rows[k].value, &rows[k].second, 4);
      t->rows[k].key = rows[k].first;
    }
    parts[i].parameter_table = Window_ToOffset(t);
  }
  // n sections on part i; section k is a box of side 100 at x = 1000 k.
  ARENA_SECTION_LIST* Sections(int32_t i, int32_t n) {
    // The list is a 16-byte head followed directly by n section records. The count is stored as
    // given, even above the number the arena culls, which lets a test hand over 14 sections and
    // watch the last one.
    auto* list = Take<ARENA_SECTION_LIST>(static_cast<uint32_t>(16 + sizeof(ARENA_SECTION) * n));
    list->count = n;
    for (int32_t k = 0; k < n; ++k) {
      ARENA_SECTION& s = list->sections[k];
      std::memset(&s, 0, sizeof(s));
      s.name_hash = 0x5EC70000u + static_cast<uint32_t>(k);
      s.point_count = 8;
      // The three low bits of c pick the signs of x, y and z, so the eight values give the eight
      // corners. For k = 2 and c = 5 the corner is (2050, -50, 50). The fourth component is 1, as
      // for a point.
      for (int c = 0; c < 8; ++c) {
        s.points[c][0] = 1000.0f * k + ((c & 1) ? 50.0f : -50.0f);
        s.points[c][1] = (c & 2) ? 50.0f : -50.0f;
        s.points[c][2] = (c & 4) ? 50.0f : -50.0f;
        s.points[c][3] = 1.0f;
      }
    }
    parts[i].section_data = Window_ToOffset(list);
    // Replaces the hash that the constructor took from the part's name. The section list is looked
    // up by this fixed hash, so a part given to Sections can carry any name in the constructor.
    parts[i].name_hash = ARENA_SECTION_PART;
    // One 32-bit word with a bit for each section: bit k is section k. Four bytes are therefore
    // enough for up to 32 sections.
    parts[i].switch_words = Take<uint32_t>(4);
    return list;
  }
};

// Every locator carries the same name, so the hash is what tells them apart. Only x and z are set;
// the height keeps the item's default.
scene_writer::ITEM Locator(uint32_t hash, float x, float z) {
  scene_writer::ITEM item{u"locator", hash};
  item.position[0] = x;
  item.position[2] = z;
  return item;
}

// The venue-colour material: a node of the definition 0x88BDDBF4 with a
// float4 parameter 0x5A0B1F97 at 0.
scene_writer::SCENE ColourScene() {
  using namespace scene_writer;
  SCENE s;
  s.name = u"bowl";
  // The start is 1 and not 0, so a clock that begins at the scene's start can be told from one
  // that was merely cleared. The scene is 4 long, the length by which the loop time wraps.
  s.start_time = 1.0f;
  s.end_time = 5.0f;
  DEFINITION d;
  d.name_hash = ARENA_VENUE_COLOUR_MATERIAL;
  // The definition's 16 bytes hold one float4. The node's data below must be the same size,
  // because the parameter is read from and written to that data at offset 0. It starts as zeros,
  // so the colour is black until a test sets it.
  d.data_size = 16;
  PARAMETER colour;
  colour.name_hash = ARENA_VENUE_COLOUR_PARAMETER;
  colour.type_hash = 0x0f14fd0cu;
  colour.flags = Flags(0, 1);
  colour.stride = 16;
  colour.value_offset = 0;
  colour.format = 0x00c30204u;
  d.parameters = {colour};
  s.definitions.push_back(d);
  NODE n;
  n.name_hash = 0x0C010001u;
  n.definition = 0;
  n.data.assign(16, 0);
  s.nodes.push_back(n);
  return s;
}

// Arena state, stadium detail and current venue are global, so this fixture saves what it changes
// and puts it back. Each test starts with a cleared venue record, stadium detail off, no scene
// services and an arena that is not ready; the test then builds its scenes and calls Start.
class ArenaVenue : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_detail_ = GameMode_GetStadiumDetailLevel();
    kept_venue_ = GameMode_GetVenue();
    // With detail off the light level stays at 1 whatever is set. A test that needs another level
    // switches detail on itself, and TearDown restores the kept value.
    GameMode_SetStadiumDetailLevel(0);
    std::memset(&venue_, 0, sizeof(venue_));
    GameMode_SetVenue(&venue_);
    Arena_InitVenue();
    Arena_SetSceneServices(nullptr);
  }
  // Arena_EndScene runs here even if the test has already ended its scene or never set one up, so
  // it must bear being called again. The kept venue has to go back because the current one points
  // at venue_, which dies with the fixture.
  void TearDown() override {
    Arena_EndScene();
    Arena_SetSceneServices(nullptr);
    GameMode_SetVenue(kept_venue_);
    GameMode_SetStadiumDetailLevel(kept_detail_);
  }
  // Sets the arena up from scenes the test built, without looking anything up in a package as
  // Arena_StartScene does. A scene left out is passed as null, and the set-up has to manage with
  // the main scene alone.
  void Start(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* alternate = nullptr, GFX_SCENE_INSTANCE* fly = nullptr,
             GFX_SCENE_INSTANCE* marker = nullptr) {
    ARENA_SCENES scenes{};
    scenes.main = main;
    scenes.alternate = alternate;
    scenes.fly_camera = fly;
    scenes.marker = marker;
    Arena_SetUpScene(scenes);
  }
  STADIUMDATA venue_{};
  int32_t kept_detail_ = 0;
  STADIUMDATA* kept_venue_ = nullptr;
};

// ------------------------------------------------------------- the scene

TEST_F(ArenaVenue, TheSetUpMakesTheArenaReadyAndTheEndPutsBackTheInitialImage) {
  venue_.word48 = 613u | (4u << 22);  // the special venue, of a lights-and-glare kind
  scene_writer::SCENE w = ColourScene();
  w.items3.push_back(Locator(0xFA60A502u, 900.0f, -500.0f));
  w.items3.push_back(Locator(ARENA_CENTRE_LOCATOR, 0.0f, 0.0f));
  BOUND_SCENE main(w);
  ASSERT_TRUE(main.bound);
  PARTS parts({u"bowl", u"helicopter_a", u"_stadium:floodlight_on_reflection", u"sections"});
  // The fourth part becomes the section part, so the set-up should count two sections. The other
  // three names are there to be classified: one plain, one helicopter, and one that belongs to
  // several classes at once.
  parts.Sections(3, 2);
  parts.AttachTo(main.block.Scene());

  Start(main.block.Scene());
  const ArenaSceneState& s = Arena_GetSceneState();
  EXPECT_EQ(Arena_IsReady(), 1);
  EXPECT_EQ(Replay_FindChannel(ARENA_SCENE_CHANNEL_TAG), &Arena_GetSceneState().channel);
  // Both clocks begin at the scene's start time, 1, rather than at 0. Later tests count from this
  // value: an update of 0.25 gives 1.25.
  EXPECT_FLOAT_EQ(s.elapsed_time, 1.0f);
  EXPECT_FLOAT_EQ(s.loop_time, 1.0f);
  EXPECT_EQ(s.helicopter_shown, 1);
  EXPECT_EQ(s.lights_and_glare, 1);
  EXPECT_EQ(Arena_IsSpecialVenue(), 1);
  EXPECT_EQ(s.section_count, 2);
  EXPECT_NE(s.venue_colour_material, nullptr);
  EXPECT_EQ(parts.parts[1].class_flags, ARENA_PART_HELICOPTER);
  // One name can earn several classes. This one is a reflection and a lit floodlight, and it also
  // belongs to the floodlight pass, so two different passes can show it.
  EXPECT_EQ(parts.parts[2].class_flags, ARENA_PART_REFLECTION | ARENA_PART_FLOODLIGHT_ON | ARENA_PART_FLOODLIGHT_PASS);
  float spot[4];
  EXPECT_EQ(Arena_CountRow0(), 1);
  ASSERT_EQ(Arena_GetRow0Spot(0, spot), 1);
  EXPECT_FLOAT_EQ(spot[0], 900.0f);
  EXPECT_FLOAT_EQ(spot[3], 1.0f);
  ASSERT_NE(Arena_GetCentreLocator(), nullptr);

  Arena_EndScene();
  // The comparison covers the whole structure byte by byte, any padding included. The end must
  // therefore put the initial image back as a block; resetting the fields one at a time could
  // leave a difference.
  EXPECT_EQ(std::memcmp(&Arena_GetSceneState(), &Arena_GetInitialSceneState(), sizeof(ArenaSceneState)), 0);
  EXPECT_EQ(Replay_FindChannel(ARENA_SCENE_CHANNEL_TAG), nullptr);
  // Every query answers 0 again; row 2 clears its output first.
  float out[4] = {7, 7, 7, 7};
  EXPECT_EQ(Arena_CountRow0(), 0);
  EXPECT_EQ(Arena_GetRow0Spot(0, out), 0);
  // A failed row 0 query leaves the caller's array alone, so the 7 survives. Row 2 behaves
  // differently, as the next check shows: its four values become 0 although it also returns 0.
  EXPECT_FLOAT_EQ(out[0], 7.0f);
  EXPECT_EQ(Arena_GetRow2Spot(0, out), 0);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(Arena_GetCentreLocator(), nullptr);
  EXPECT_EQ(Arena_GetFlyCameraCount(), 0);
  EXPECT_EQ(Arena_IsSpecialVenue(), 0);
  EXPECT_EQ(Arena_GetBenchMarkerCount(0), 0);
}

// A match start over one that never ended (a second set-up, or the venue's
// module start over a set-up arena) finds the arena's channels still
// linked: the replay channels' list stays whole, so a channel linked after
// them is found, and the set-up arena is ready again.
TEST_F(ArenaVenue, AStartOverAnUnendedMatchLeavesTheChannelListWhole) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  for (const bool module_start : {false, true}) {
    SCOPED_TRACE(module_start ? "module start" : "second set-up");
    Start(main.block.Scene());
    Arena_BeginLightCapture();
    if (module_start) Arena_InitVenue();
    else Start(main.block.Scene());
    // The capture begun before the restart was never ended, so its channel may still be in the
    // list when it is begun again. The light clip must be found afterwards in both rounds,
    // although after a module start the scene channel is not.
    Arena_BeginLightCapture();
    REPLAY_CHANNEL other{};
    other.id = 0x7A7Au;
    ASSERT_EQ(Replay_LinkChannel(&other, 0), 1);
    EXPECT_EQ(Replay_FindChannel(other.id), &other);
    EXPECT_EQ(Arena_IsReady(), module_start ? 0 : 1);
    EXPECT_EQ(Replay_FindChannel(ARENA_SCENE_CHANNEL_TAG), module_start ? nullptr : &Arena_GetSceneState().channel);
    EXPECT_EQ(Replay_FindChannel(ARENA_LIGHT_CLIP_ID), &Arena_GetClockState().light_clip);
    // The extra channel is a local of this round and the list holds a pointer to it, so it must be
    // unlinked before the round ends. Otherwise the next round would walk into a dead object.
    Replay_UnlinkChannel(&other);
    Arena_EndLightCapture();
    Arena_EndScene();
    EXPECT_EQ(Replay_FindChannel(ARENA_LIGHT_CLIP_ID), nullptr);
  }
}

TEST_F(ArenaVenue, BeforeTheSetUpTheUpdateAndTheDrawDoNothing) {
  // The service is a plain function pointer, so the lambda can capture nothing. A static counter
  // is still within its reach, and at 0 afterwards it proves that neither call got as far as
  // asking for the view.
  static int32_t asked = 0;
  ARENA_SCENE_SERVICES sv;
  sv.PlayerModel_GetOverrideView = []() -> const GFX_VIEW* { return ++asked, nullptr; };
  Arena_SetSceneServices(&sv);
  Arena_FadeLightLevel(0.0f, 1.0f);
  Arena_UpdateScene(0.5f);
  // The null view is deliberate input: the draw has to return before it uses a view at all,
  // because the arena is not ready.
  Arena_DrawPass(1, nullptr);
  EXPECT_FLOAT_EQ(Arena_GetSceneState().elapsed_time, 0.0f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 1.0f);
  EXPECT_EQ(asked, 0);
}

TEST_F(ArenaVenue, TheLoopTimeWrapsInsideTheSceneAndAStepLongerThanTheSceneClamps) {
  struct ROW {
    float start, end, at, dt;
    int looping;
    float want;
    int past;
  };
  // The scene is 4 long. 4.5 + 1 is 5.5, and one length back gives 1.5. 4.5 + 9 is 13.5, and one
  // length back still leaves 9.5, past the end, so the result is held at 5. 1.5 - 1 is 0.5, below
  // the start, and one length forward gives 4.5. The last column is the return value, 1 only when
  // the step ran past the end.
  const ROW rows[] = {
      {1.0f, 5.0f, 4.5f, 1.0f, 1, 1.5f, 1},    // one length back
      {1.0f, 5.0f, 4.5f, 9.0f, 1, 5.0f, 1},    // longer than the scene: clamped
      {1.0f, 5.0f, 1.5f, -1.0f, 1, 4.5f, 0},   // backward wrap
      {1.0f, 5.0f, 4.5f, 1.0f, 0, 5.0f, 1},    // not looping: clamped
      {1.0f, 5.0f, 2.0f, 0.5f, 1, 2.5f, 0},
  };
  BOUND_SCENE scene(ColourScene());
  ASSERT_TRUE(scene.bound);
  for (const ROW& r : rows) {
    GFX_SCENE_INSTANCE* s = scene.block.Scene();
    s->start_time = r.start;
    s->end_time = r.end;
    // One scene serves all rows, so the looping bit is set or cleared for each. Without the
    // clearing branch the fourth row would still loop and give 1.5 instead of 5.
    s->flags = r.looping ? (s->flags | GFX_INSTANCE_LOOPING) : (s->flags & ~GFX_INSTANCE_LOOPING);
    float t = r.at;
    EXPECT_EQ(Arena_AdvanceSceneTime(s, &t, r.dt), r.past) << r.at << " + " << r.dt;
    EXPECT_NEAR(t, r.want, 1e-5f) << r.at << " + " << r.dt;
  }
}

TEST_F(ArenaVenue, TheUpdateWritesTheKeyframeAndItsPlaybackAppliesItBackByteForByte) {
  BOUND_SCENE main(ColourScene());
  BOUND_SCENE alternate(ColourScene());
  ASSERT_TRUE(main.bound && alternate.bound);
  PARTS parts({u"drink_cart_1", u"replay_monitor_1", u"seats"});
  parts.AttachTo(main.block.Scene());
  Start(main.block.Scene(), alternate.block.Scene());
  ARENA_SPOT_RECORD spot{};
  spot.focus[0] = 12.0f;
  spot.position[1] = 600.0f;
  spot.colour = 0xFF336699u;
  spot.intensity = 3.0f;
  spot.angles[0] = 1820;
  spot.angles[1] = 910;
  // Both ends of the blend are the same record, so the weight does not matter and the lighting
  // simply takes over this spot. It gives the keyframe lighting bytes that are not all zero.
  GameText_BlendArenaSpot(spot, spot, 0.0f);

  recorded_frame::RECORDED_FRAMES recorder;
  // The setters come before the recorded update because the update is what switches the parts and
  // writes the state into the keyframe.
  Arena_SetCartShown(1);
  Arena_SetAltTextureState(1);
  ASSERT_EQ(recorder.Begin(), 1);
  Arena_UpdateScene(0.25f);
  ASSERT_EQ(recorder.End(), 1);
  const recorded_frame::RECORD first = recorded_frame::RECORDED_FRAMES::Find(ARENA_SCENE_CHANNEL_TAG);
  ASSERT_EQ(first.length, 60u);
  alignas(4) uint8_t sd[60];
  // A private copy of the recorded bytes. It is the reference for the last comparison, so a second
  // recording must not be able to change it. The byte array is aligned to 4 because the record
  // holds floats and integers.
  std::memcpy(sd, first.payload, sizeof sd);
  ARENA_SCENE_KEYFRAME k;
  std::memcpy(&k, sd, sizeof k);
  // All three clocks began at 1 and moved by the same 0.25. The alternate scene was built with the
  // same start time, so its clock agrees with the others.
  EXPECT_FLOAT_EQ(k.elapsed_time, 1.25f);
  EXPECT_FLOAT_EQ(k.loop_time, 1.25f);
  EXPECT_FLOAT_EQ(k.alternate_time, 1.25f);
  EXPECT_EQ(k.alternate_texture_state, 1);
  EXPECT_EQ(k.shown, 1);
  EXPECT_EQ(k.padding[0], 0);  // the stream clears what no field writes
  ARENA_SPOT_RECORD recorded;
  GameText_GetArenaSpot(&recorded);
  EXPECT_EQ(std::memcmp(k.lighting, &recorded, sizeof recorded), 0);
  // The cart toggle switched the cart part on and the monitor part off.
  EXPECT_FALSE(parts.parts[0].class_flags & ARENA_PART_SWITCHED_OFF);
  EXPECT_TRUE(parts.parts[1].class_flags & ARENA_PART_SWITCHED_OFF);
  EXPECT_EQ(Arena_GetSceneState().flag_word & (ARENA_FLAG_CART_SHOWN | ARENA_FLAG_MONITOR_SHOWN),
            ARENA_FLAG_CART_SHOWN);

  // Move on, then play the first frame back: the next record is the first's bytes.
  Arena_SetCartShown(0);
  Arena_SetAltTextureState(0);
  // Five steps of 0.3 carry the elapsed time from 1.25 to 2.75, and the toggles and the spot are
  // changed as well. Whatever matches the first record afterwards can then have come only from the
  // playback.
  for (int i = 0; i < 5; ++i) Arena_UpdateScene(0.3f);
  GameText_BlendArenaSpot(ARENA_SPOT_RECORD{}, ARENA_SPOT_RECORD{}, 0.0f);
  // The same sample is given twice, so blending halfway between them changes nothing. The update
  // that follows uses a step of 0: it writes a new record without moving the clocks, which makes a
  // byte-for-byte match possible.
  ASSERT_EQ(Arena_ApplyReplaySample(sd, 60, sd, 60, 0.5f), 1);
  ASSERT_EQ(recorder.Begin(), 1);
  Arena_UpdateScene(0.0f);
  ASSERT_EQ(recorder.End(), 1);
  const recorded_frame::RECORD again = recorded_frame::RECORDED_FRAMES::Find(ARENA_SCENE_CHANNEL_TAG);
  ASSERT_EQ(again.length, 60u);
  EXPECT_EQ(std::memcmp(again.payload, sd, 60), 0);

  // A record shorter than the keyframe is ignored.
  const float before = Arena_GetSceneState().loop_time;
  // 59 is one byte short of the keyframe. Either sample being too short is enough to refuse the
  // pair, and the loop time checked below shows that a refusal leaves the state as it was.
  EXPECT_EQ(Arena_ApplyReplaySample(sd, 59, sd, 60, 0.5f), 0);
  EXPECT_EQ(Arena_ApplyReplaySample(sd, 60, sd, 20, 0.5f), 0);
  EXPECT_FLOAT_EQ(Arena_GetSceneState().loop_time, before);
}

TEST_F(ArenaVenue, PlaybackAcrossALoopWrapKeepsTheFirstSampleAndCloseSamplesBlend) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  Start(main.block.Scene());
  ARENA_SCENE_KEYFRAME a{}, b{};
  // The elapsed times lie 0.05 apart and are blended: halfway is 10.025. The loop times lie 3.9
  // apart because of the wrap; blending them would give 3.0, a moment far from both samples, so
  // the first one's 4.95 is kept. The ramp time comes out as the second sample's 2.0 and not as
  // 1.5.
  a.elapsed_time = 10.0f, b.elapsed_time = 10.05f;
  a.loop_time = 4.95f, b.loop_time = 1.05f;  // wrapped between the samples
  a.ramp_time = 1.0f, b.ramp_time = 2.0f;
  uint8_t ra[60], rb[60];
  std::memcpy(ra, &a, 60);
  std::memcpy(rb, &b, 60);
  ASSERT_EQ(Arena_ApplyReplaySample(ra, 60, rb, 60, 0.5f), 1);
  const ArenaSceneState& s = Arena_GetSceneState();
  EXPECT_FLOAT_EQ(s.loop_time, 4.95f);
  EXPECT_NEAR(s.elapsed_time, 10.025f, 1e-4f);
  EXPECT_FLOAT_EQ(s.ramp_time, 2.0f);
}

TEST_F(ArenaVenue, TheLightLevelFadesWithinItsTargetAndStaysFullWithoutStadiumDetail) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  Start(main.block.Scene());
  // Stadium detail off: the level stays 1.
  Arena_SetLightLevel(0.25f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 1.0f);
  GameMode_SetStadiumDetailLevel(1);
  Arena_SetLightLevel(0.25f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 0.25f);
  // The swap returns the level that was in force and sets the new one in a single call, so a
  // caller can restore the old level later.
  EXPECT_FLOAT_EQ(Arena_SwapLightLevel(0.75f), 0.25f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 0.75f);
  // A fade under 0.01 s moves at 1 per second, up to its target.
  Arena_FadeLightLevel(0.25f, 0.005f);
  EXPECT_FLOAT_EQ(Arena_GetSceneState().light_rate, 1.0f);
  // The rate is +1 although the target lies below the level. 0.75 + 0.1 is 0.85, which is then
  // held inside 0..0.25, so a very short fade downwards arrives in its first update.
  Arena_UpdateScene(0.1f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 0.25f);  // clamped to 0..target
  // A timed fade down.
  Arena_SetLightLevel(1.0f);
  // From 1 to 0.5 in 2 seconds is a quarter a second downwards: 0.75 after the first second. Five
  // more seconds would carry the level to -0.5, so the update has to stop at the target.
  Arena_FadeLightLevel(0.5f, 2.0f);
  Arena_UpdateScene(1.0f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 0.75f);
  Arena_UpdateScene(5.0f);
  EXPECT_FLOAT_EQ(Arena_GetLightLevel(), 0.5f);
}

TEST_F(ArenaVenue, TheVenueColourIsWhiteUnderTheOverrideReadOnceAfterSetUpAndAgainOnlyWhenAsked) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) GTEST_SKIP() << "no command writer";
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  GFX_SCENE_NODE* material = main.Node(0);
  ASSERT_NE(Gfx_SetSceneFloat4Parameter(material, ARENA_VENUE_COLOUR_PARAMETER, 1.0f, -0.5f, 0.25f, 1.0f), 0);
  GameMode_SetStadiumDetailLevel(1);
  // Static so that the lambda, which must turn into a plain function pointer, can read it, and so
  // that the test can switch the override between applications.
  static int32_t override_on = 1;
  ARENA_SCENE_SERVICES sv;
  sv.Gfx_IsFullScreenOverrideActive = [] { return override_on; };
  Arena_SetSceneServices(&sv);
  Start(main.block.Scene());
  Arena_SetLightLevel(0.5f);
  // Reads vertex register 24 back from the command writer. The checks therefore see what the
  // shaders would be given, not what the scene state remembers.
  const auto written = [w] {
    float c[4] = {};
    Gfx_GetVertexConstants(w, 24, c, 1);
    return std::vector<float>(c, c + 4);
  };
  // Under the override the register is plain white, fourth component included, although the light
  // level is already 0.5. The pending read of the material stays pending, so the first application
  // without the override still finds the real colour.
  Arena_ApplyVenueColour(0, nullptr);
  EXPECT_EQ(written(), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(Arena_GetSceneState().colour_refresh, 1);  // not read under the override
  override_on = 0;
  Arena_ApplyVenueColour(0, nullptr);
  EXPECT_EQ(written(), (std::vector<float>{1, 0, 0.25f, 0.5f}));  // negative components become 0
  // Later applications reuse the colour unless bit 2 asks again.
  ASSERT_NE(Gfx_SetSceneFloat4Parameter(material, ARENA_VENUE_COLOUR_PARAMETER, 0.0f, 1.0f, 0.0f, 1.0f), 0);
  Arena_ApplyVenueColour(0, nullptr);
  EXPECT_EQ(written(), (std::vector<float>{1, 0, 0.25f, 0.5f}));
  // 4 is bit 2. The material was turned green before the previous application, which still wrote
  // the old colour; only this call reads it again. The fourth component remains the light level,
  // 0.5.
  Arena_ApplyVenueColour(4, nullptr);
  EXPECT_EQ(written(), (std::vector<float>{0, 1, 0, 0.5f}));
  // The variable outlives the test, so it goes back to its starting value. A repeated run in the
  // same process would otherwise begin without the override and fail its first check.
  override_on = 1;
}

TEST_F(ArenaVenue, TheVenueServicesAnswerFromTheRigTheScenesAndTheDevice) {
  // No light rig loaded: lighting mode, set-up and flash are off.
  if (!GameText_HasArenaLightRig()) {
    EXPECT_EQ(Arena_GetVenueLightingMode(), 0);
    EXPECT_EQ(Arena_GetVenueLightSetup(), 0);
    EXPECT_EQ(Arena_GetVenueLightFlash(), 0);
  }
  EXPECT_EQ(Arena_IsSceneOnlyMode(), 0);
  // The mode is given as 5 but answered as 1: any number other than 0 counts as on. It is put back
  // to 0 because this setting is shared with the other tests.
  Arena_SetSceneOnlyMode(5);
  EXPECT_EQ(Arena_IsSceneOnlyMode(), 1);
  Arena_SetSceneOnlyMode(0);
  EXPECT_EQ(Arena_GetFallbackTexture(0), Gfx_GetFallbackTexture0());
  EXPECT_EQ(Arena_GetFallbackTexture(1), Gfx_GetFallbackTexture1());
  EXPECT_EQ(Arena_GetFallbackTexture(2), nullptr);
  EXPECT_FLOAT_EQ(Arena_GetStandHeight(), 1350.0f);
  // The venue light binding writes the light show's registers for the
  // venue-lit draws: the ambient register among them.
  if (GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter()) {
    const float cleared[4] = {0, 0, 0, 0};
    // The register is cleared first, so the values read back below can come only from the binding
    // and not from an earlier draw.
    Gfx_SetVertexConstant(w, 223, cleared, 0);
    Arena_BindVenueLightTextures();
    float ambient[4] = {};
    ASSERT_TRUE(Gfx_GetVertexConstants(w, 223, ambient, 1));
    EXPECT_EQ(std::vector<float>(ambient, ambient + 4), (std::vector<float>{0, 0, 0, 1500}));
  }
  // The shader vector: (0, 0, 0, 1) once the main scene is drawn.
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  Start(main.block.Scene());
  Arena_DrawPass(1, nullptr);
  EXPECT_EQ(std::vector<float>(Arena_GetLightVector(), Arena_GetLightVector() + 4), (std::vector<float>{0, 0, 0, 1}));
}

// ------------------------------------------------------ part visibility

TEST_F(ArenaVenue, EachPassShowsItsOwnPartsAndTheFloodlightsPickTheirState) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  PARTS parts({u"seats", u"floor_reflection", u"bowl_shadow", u"_stadium:floodlight_on_reflection",
               u"_stadium:floodlight_on_a", u"floodlight_off_a", u"helicopter_a", u"drink_cart"});
  parts.AttachTo(main.block.Scene());
  Start(main.block.Scene());
  Arena_SetCartShown(0);
  // The cart setter alone does not touch the parts; this update, with a step of 0, carries the
  // switch over to them. That is why the last letter is '0' in every row below.
  Arena_UpdateScene(0.0f);  // the cart is switched off
  struct ROW {
    uint32_t bits;
    int32_t floodlights;
    const char* shown;  // one letter a part, '1' shown
  };
  // The letters follow the order of the part names. In the plain pass with floodlights on, only
  // the seats and the helicopter show. With them off, the sixth part, the unlit floodlight, joins
  // them, and both lit floodlight parts vanish from the reflection and floodlight passes. The part
  // that is both reflection and floodlight shows in either of those passes while the lights are
  // on.
  const ROW rows[] = {
      {0, 1, "10000010"},
      {ARENA_PASS_REFLECTION, 1, "01010000"},
      {ARENA_PASS_SHADOW, 1, "00100000"},
      {ARENA_PASS_FLOODLIGHT, 1, "00011000"},
      {0, 0, "10000110"},
      {ARENA_PASS_REFLECTION, 0, "01000000"},
      {ARENA_PASS_FLOODLIGHT, 0, "00000000"},
  };
  for (const ROW& r : rows) {
    Arena_SetFloodlightsOn(r.floodlights);
    // Sets the hidden flag afresh for every part, in both directions. The rows can therefore run
    // one after another on the same parts without carrying over what an earlier pass hid.
    Arena_ApplyPartVisibility(main.block.Scene(), r.bits);
    std::string got;
    for (int32_t i = 0; i < parts.count; ++i) got += (parts.parts[i].flags & GFX_PART_HIDDEN) ? '0' : '1';
    EXPECT_EQ(got, r.shown) << "pass " << r.bits << " floodlights " << r.floodlights;
  }
  // The helicopter hidden; the live-only part waits for a live match.
  Arena_SetFloodlightsOn(1);
  Arena_HideHelicopter();
  // Turns the seats into the live-only part after the set-up has run. The change still takes
  // effect, so this rule is decided from the hash at the time of the call and not from a class
  // stored at the set-up.
  parts.parts[0].name_hash = ARENA_PART_MATCH_LIVE_ONLY;
  Arena_ApplyPartVisibility(main.block.Scene(), 0);
  EXPECT_TRUE(parts.parts[0].flags & GFX_PART_HIDDEN);
  EXPECT_TRUE(parts.parts[6].flags & GFX_PART_HIDDEN);
  ARENA_SCENE_SERVICES sv;
  sv.Camera_IsMatchLive = [] { return 1; };
  Arena_SetSceneServices(&sv);
  Arena_ApplyPartVisibility(main.block.Scene(), 0);
  EXPECT_FALSE(parts.parts[0].flags & GFX_PART_HIDDEN);
}

TEST_F(ArenaVenue, ACameraWindowWithOnlyALargestXHidesOnlyPastThatX) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  PARTS parts({u"screen_a", u"screen_b"});
  parts.Window(0, {{ARENA_WINDOW_LARGEST_X, 100.0f}});
  parts.Window(1, {{ARENA_WINDOW_SMALLEST_X, -100.0f}, {ARENA_WINDOW_LARGEST_Z, 50.0f}});
  parts.AttachTo(main.block.Scene());
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  GFX_VIEW* kept = Gfx_GetCurrentView();
  struct ROW {
    float x, z;
    int hidden0, hidden1;
  };
  // Each row is an eye position. x = 150 is past the first part's limit of 100; z = 9000 is past
  // the second's limit of 50, and x = -150 is below its smallest x. The last row sits exactly on
  // two limits and hides nothing, so the limits themselves count as inside.
  const ROW rows[] = {{50, -9000, 0, 0}, {150, -9000, 1, 0}, {150, 9000, 1, 1}, {-150, 0, 0, 1}, {100, 50, 0, 0}};
  for (const ROW& r : rows) {
    const KZVECTOR4 eye{r.x, 200.0f, r.z, 1.0f}, at{0.0f, 0.0f, 0.0f, 1.0f};
    view.LookAt(&eye, &at);
    // The bounds cull is given no view and takes the eye from the current one, so the view must be
    // made current after it is aimed. It is a local here, which is why the kept view goes back at
    // the end.
    Gfx_SetView(&view);
    // This must come first: it shows again what the previous row's bounds cull hid. After the
    // fourth row hides the second part, the fifth expects it to be visible.
    Arena_ApplyPartVisibility(main.block.Scene(), 0);
    Arena_CullPartsByBounds(main.block.Scene());
    EXPECT_EQ((parts.parts[0].flags & GFX_PART_HIDDEN) != 0, r.hidden0 != 0) << r.x << ", " << r.z;
    EXPECT_EQ((parts.parts[1].flags & GFX_PART_HIDDEN) != 0, r.hidden1 != 0) << r.x << ", " << r.z;
  }
  Gfx_SetView(kept);
}

TEST_F(ArenaVenue, OfFourteenSectionsOnlyThirteenAreCulledAndTheRestKeepTheirBits) {
  BOUND_SCENE main(ColourScene());
  ASSERT_TRUE(main.bound);
  PARTS parts({u"sections"});
  parts.Sections(0, 14);
  parts.AttachTo(main.block.Scene());
  parts.parts[0].switch_words.get()[0] = 1u << 13;  // section 13's bit, which no cull touches
  Start(main.block.Scene());
  // The scene's list says 14, but the arena takes on 13. The last section has a bit in the word
  // and no entry in the arena's own table.
  EXPECT_EQ(Arena_GetSceneState().section_count, 13);
  // Looking down -z from x = 0: only section 0 (at the origin) is in view.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 0.0f, 500.0f, 1.0f}, at{0.0f, 0.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &at);
  Arena_CullSections(main.block.Scene(), &view);
  // Section 0 is in view and gets its bit, sections 1 to 12 are out of view, and bit 13 is still
  // set: 0x2001. Section 13 lies at x = 13000, far outside this view, so its bit would be cleared
  // if the cull reached it.
  EXPECT_EQ(parts.parts[0].switch_words.get()[0], (1u << 0) | (1u << 13));
}

// A view looking from a random eye at a random point, and random boxes: a
// box that the separating tests cull holds no point inside the frustum,
// and the frustum's corners lie on its planes.
TEST_F(ArenaVenue, SectionCullingNeverCullsABoxThatAPointTestFindsInView) {
  // The fixed seed gives the same sequence in each run, so a trial number in a failure message can
  // be found again.
  std::mt19937 rng(20270103u);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int culled = 0, visible = 0;
  for (int trial = 0; trial < 200; ++trial) {
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{u(rng) * 1000.0f, u(rng) * 300.0f, u(rng) * 1000.0f, 1.0f};
    const KZVECTOR4 at{u(rng) * 200.0f, u(rng) * 50.0f, u(rng) * 200.0f, 1.0f};
    view.LookAt(&eye, &at);
    float planes[6][4], corners[8][4];
    Arena_BuildSectionFrustum(planes, corners, &view);
    for (const auto& c : corners) {
      // The allowed distance grows with the coordinates because the rounding error of the plane
      // sum does: for a corner at (1000, 0, 0) it is about 0.1. A corner of the frustum is where
      // three planes meet, hence at least three hits.
      const float size = 1.0f + std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]);
      int on = 0;
      for (const auto& p : planes) on += std::fabs(p[0] * c[0] + p[1] * c[1] + p[2] * c[2] + p[3]) < 1e-4f * size;
      EXPECT_GE(on, 3);
    }
    ARENA_SECTION box{};
    const float cx = u(rng) * 1500.0f, cy = u(rng) * 300.0f, cz = u(rng) * 1500.0f, half = 20.0f + 200.0f * std::fabs(u(rng));
    box.point_count = 8;
    box.plane_count = 6;
    for (int c = 0; c < 8; ++c) {
      box.points[c][0] = cx + ((c & 1) ? half : -half);
      box.points[c][1] = cy + ((c & 2) ? half : -half);
      box.points[c][2] = cz + ((c & 4) ? half : -half);
      box.points[c][3] = 1.0f;
    }
    // The six faces point outwards: the sum is 0 on the face, negative inside the box and positive
    // outside. For the first face, x = cx + half gives 0 and x = cx gives -half.
    const float faces[6][4] = {{1, 0, 0, -(cx + half)}, {-1, 0, 0, cx - half}, {0, 1, 0, -(cy + half)},
                               {0, -1, 0, cy - half},   {0, 0, 1, -(cz + half)}, {0, 0, -1, cz - half}};
    std::memcpy(box.planes, faces, sizeof faces);
    // Two separating tests: the box's corners against the view's planes, then the view's corners
    // against the box's faces. A result of 0 or more means some plane has all the points on its
    // outer side. A box can lie outside the view without either test finding such a plane, so the
    // check below runs in one direction only.
    const int32_t outside_planes = Arena_HullOutsidePlanes(&box.points[0][0], 8, 4, &planes[0][0], 6, 4);
    const int32_t outside_box = Arena_HullOutsidePlanes(&corners[0][0], 8, 4, &box.planes[0][0], 6, 4);
    const bool cull = outside_planes >= 0 || outside_box >= 0;
    // Brute force: a grid of points through the box.
    bool seen = false;
    // Brings the combined matrix up to date after LookAt; the loops below read it directly.
    view.UpdateViewProjection();
    for (int i = 0; i <= 8 && !seen; ++i)
      for (int j = 0; j <= 8 && !seen; ++j)
        for (int k = 0; k <= 8 && !seen; ++k) {
          // Nine steps an axis, 729 points at most. i = 0 gives cx - half, 4 gives cx and 8 gives
          // cx + half, so the box's faces and corners are sampled too.
          const float p[4] = {cx - half + half * i / 4.0f, cy - half + half * j / 4.0f, cz - half + half * k / 4.0f, 1};
          float clip[4] = {};
          for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) clip[c] += p[r] * view.view_projection.m[r][c];
          // In view means in front of the eye, within the sides, and between depth 0 and w. The
          // comparisons are strict, so a point exactly on the border does not count as seen and
          // cannot fail a box over rounding.
          seen = clip[3] > 0 && std::fabs(clip[0]) < clip[3] && std::fabs(clip[1]) < clip[3] && clip[2] > 0 &&
                 clip[2] < clip[3];
        }
    // Only a culled box with a visible point is an error. An unseen box that was kept costs some
    // drawing, and the grid can also step over a thin overlap.
    if (seen) EXPECT_FALSE(cull) << "trial " << trial;
    (cull ? culled : visible) += 1;
  }
  // Both answers came up.
  EXPECT_GT(culled, 10);
  // Without these two counts a cull that never fired, or random boxes that all fell outside the
  // view, would let the test pass without checking anything.
  EXPECT_GT(visible, 10);
}

// ---------------------------------------------------------------- locators

TEST_F(ArenaVenue, TheMirroredLayoutTradesTheBenchRowsAndReversesTheCoaches) {
  scene_writer::SCENE w = ColourScene();
  w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[0].names[0], 900.0f, -500.0f));
  w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[1].names[0], 900.0f, 500.0f));
  // The coaches' row is searched in the alternate scene only; the bench
  // rows also in the main scene.
  scene_writer::SCENE a = ColourScene();
  a.items3.push_back(Locator(ARENA_LOCATOR_TABLE[3].names[0], 850.0f, -760.0f));
  a.items3.push_back(Locator(ARENA_LOCATOR_TABLE[3].names[1], 850.0f, 760.0f));
  w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[3].names[0], 1.0f, 1.0f));  // not searched here
  BOUND_SCENE main(w), alternate(a);
  ASSERT_TRUE(main.bound && alternate.bound);
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    // Bit 29 of the venue word asks for the mirrored layout. The same two scenes are set up again
    // with the bit changed, so any difference in the answers comes from the layout and not from
    // the locators.
    venue_.word48 = mirrored ? 1u << 29 : 0u;
    Start(main.block.Scene(), alternate.block.Scene());
    float home[4], away[4], coach[4];
    uint32_t flags = 0;
    ASSERT_EQ(Arena_GetRow0Spot(0, home), 1);
    ASSERT_EQ(Arena_GetRow1Spot(0, away), 1);
    ASSERT_EQ(Arena_GetRow3Spot(0, coach, &flags), 1);
    EXPECT_FLOAT_EQ(home[2], mirrored ? 500.0f : -500.0f);
    EXPECT_FLOAT_EQ(away[2], mirrored ? -500.0f : 500.0f);
    // The bench rows swap as wholes, while the coaches' row is turned round within itself: entry 0
    // answers with the second locator, z = 760 instead of -760.
    EXPECT_FLOAT_EQ(coach[2], mirrored ? 760.0f : -760.0f);
    // Gameplay's bench seats and coach spots follow the rows.
    float seat[3];
    Arena_GetBenchMarker(0, 0, seat);
    EXPECT_FLOAT_EQ(seat[2], home[2]);
    float spot[4];
    int32_t heading = -1;
    // Marker kind 4 is answered from the coaches' row, so it follows the mirroring as well. Kind 6
    // has nothing to answer from in these scenes and returns 0.
    ASSERT_EQ(Arena_GetVenueMarker(4, 0, spot, &heading), 1);
    EXPECT_FLOAT_EQ(spot[2], coach[2]);
    EXPECT_EQ(Arena_GetVenueMarker(6, 0, spot, &heading), 0);
    Arena_EndScene();
  }
}

TEST_F(ArenaVenue, APartlyResolvedRowCountsToItsFirstGapAndRowsFourteenFallBackOnlyWhenEmpty) {
  scene_writer::SCENE w = ColourScene();
  // Entries 0, 1 and 3 exist and 2 is missing. The count stops at the gap and says 2, yet entry 3
  // can still be asked for by its number. A caller that loops up to the count never reaches it.
  for (int i : {0, 1, 3}) w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[0].names[i], 900.0f, -100.0f * i));
  scene_writer::SCENE a = ColourScene();
  for (int i = 0; i < 3; ++i) a.items3.push_back(Locator(ARENA_LOCATOR_TABLE[12].names[i], 10.0f * i, 0.0f));
  a.items3.push_back(Locator(ARENA_LOCATOR_TABLE[15].names[0], -5.0f, 0.0f));
  BOUND_SCENE main(w), alternate(a);
  ASSERT_TRUE(main.bound && alternate.bound);
  Start(main.block.Scene(), alternate.block.Scene());
  EXPECT_EQ(Arena_CountRow0(), 2);
  EXPECT_EQ(Arena_GetBenchMarkerCount(0), 2);
  EXPECT_EQ(Arena_GetSeatMarkerCount(0), 2);
  float p[4];
  EXPECT_EQ(Arena_GetRow0Spot(3, p), 1);  // present past the gap
  EXPECT_EQ(Arena_GetRow0Spot(2, p), 0);
  EXPECT_EQ(Arena_GetRow0Spot(14, p), 0);
  // Row 14 is empty: side 3 answers from row 12. Row 15 has its first
  // entry: side 0 answers from it and a missing entry is 0.
  ASSERT_EQ(Arena_GetRow14Spot(3, 2, p), 1);
  EXPECT_FLOAT_EQ(p[0], 20.0f);
  ASSERT_EQ(Arena_GetRow14Spot(0, 0, p), 1);
  EXPECT_FLOAT_EQ(p[0], -5.0f);
  EXPECT_EQ(Arena_GetRow14Spot(0, 1, p), 0);
  EXPECT_EQ(Arena_GetRow14Spot(3, 8, p), 0);
  int32_t heading = 0;
  // Row 12 has three entries here, so the last one is entry 2, the same point that was asked for
  // by number above.
  ASSERT_EQ(Arena_GetLastRow14Spot(3, p, &heading), 1);
  EXPECT_FLOAT_EQ(p[0], 20.0f);
  EXPECT_EQ(heading, 16384);
}

TEST_F(ArenaVenue, FlyCamerasSelectAndSetTheViewAndMarkersAnswerTheirPositions) {
  scene_writer::SCENE fly = ColourScene();
  // Eight cameras go in but the arena counts six, so the usable numbers are 0 to 5. Asking for 6
  // is refused although the scene has such a camera, and the refusal leaves no fly camera active.
  for (int i = 0; i < 8; ++i) {
    scene_writer::ITEM c{u"camera", 0xCA000000u + static_cast<uint32_t>(i)};
    c.position[0] = 100.0f * i;
    c.position[1] = 300.0f;
    fly.cameras.push_back(c);
  }
  fly.items3.push_back(Locator(ARENA_FLY_CAMERA_TARGET, 0.0f, 250.0f));
  scene_writer::SCENE markers = ColourScene();
  scene_writer::ITEM m{u"marker", 0x3A000001u};
  m.position[0] = 42.0f;
  m.position[2] = -7.0f;
  markers.items2.push_back(m);
  BOUND_SCENE main(ColourScene()), fly_scene(fly), marker_scene(markers);
  ASSERT_TRUE(main.bound && fly_scene.bound && marker_scene.bound);
  // Before the set-up: nothing.
  EXPECT_EQ(Arena_SelectFlyCamera(0), 0);
  Start(main.block.Scene(), nullptr, fly_scene.block.Scene(), marker_scene.block.Scene());
  EXPECT_EQ(Arena_GetFlyCameraCount(), 6);
  EXPECT_EQ(Arena_SelectFlyCamera(6), 0);
  EXPECT_EQ(Arena_IsFlyCameraActive(), 0);
  ASSERT_EQ(Arena_SelectFlyCamera(2), 1);
  EXPECT_EQ(Arena_IsFlyCameraActive(), 1);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  // Copies the selected camera into the view. Camera 2 stands at x = 200, which tells it from its
  // neighbours at 100 and 300.
  Arena_ApplyFlyCameraView(&view);
  KZVECTOR4 position{}, forward{};
  view.GetOrientation(&position, &forward, nullptr, nullptr);
  EXPECT_FLOAT_EQ(position.x, 200.0f);
  EXPECT_FLOAT_EQ(position.y, 300.0f);
  EXPECT_NEAR(forward.z, -1.0f, 1e-6f);  // the camera's third axis is +z: it looks down -z
  float out[4];
  ASSERT_EQ(Arena_GetFlyCameraTarget(out), 1);
  EXPECT_FLOAT_EQ(out[2], 250.0f);
  // Markers are found by their hash in the marker scene. They are stored in items2, while the
  // locators of the other scenes go into items3.
  ASSERT_EQ(Arena_GetMarkerPosition(0x3A000001u, out), 1);
  EXPECT_FLOAT_EQ(out[0], 42.0f);
  EXPECT_FLOAT_EQ(out[2], -7.0f);
  EXPECT_EQ(Arena_GetMarkerPosition(0x3A000002u, out), 0);
}

// The shipped stadium and its low-detail form, loaded as the match loader
// loads them with the ad package: each starts the arena over its bowl with
// the fly cameras and the figure set's scene, the camera's marker points
// where the writer put them; only the full form has the floor reflection.
// The panels bind an ad package's two ads, and over the low detail's bowl
// every panel's visible half holds the first ad's blocks, the other dark.
constexpr uint32_t kAdContext = 0x82F9F723u;

// Ads 2 and 3 (0 and 1 wait on the league's checks), each two panels wide.
int AdPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  for (int32_t ad = 2; ad < 4; ++ad) {
    PLAYER_CONTENT_ITEM item;
    item.name_hash = ARENA_LED_AD_TEXTURES[ad];
    item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
    // The texture spans two panels. The record and the pixels are both made from this width, so
    // they must stay in step. The two ads get different colours, so the wrong one on a panel would
    // be noticed.
    const uint32_t width = 2 * STADIUM_WRITER_PANEL_WIDTH;
    item.record = TextureRecord_StoredBytes(ARENA_LED_DXT1, width, STADIUM_WRITER_AD_HEIGHT, 1, item.name_hash);
    item.pixels = StadiumWriter_SolidDxt1(width, STADIUM_WRITER_AD_HEIGHT, ad == 2 ? 0xF88000u : 0x2040F8u);
    items.push_back(item);
  }
  return PlayerContentWriter_BuildPackage(items, out);
}

TEST_F(ArenaVenue, TheShippedStadiumAndItsLowDetailFormStartTheArena) {
  for (int low = 0; low < 2; ++low) {
    SCOPED_TRACE(low ? "s729_lo.iff" : "s729.iff");
    // The detail level is set to match the package: 1 for the full form, 0 for the low one. The
    // registry is then emptied so that each round registers its handlers once on clean ground.
    GameMode_SetStadiumDetailLevel(low ? 0 : 1);
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    Presentation_RegisterGlobalLightingHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(StadiumWriter_BuildPackage(low, &bytes), 1);
    package_test::PACKAGE_FILES files;
    package_test::TEST_HEAP heap;
    std::vector<uint8_t> work(1024 * 1024);
    files.Add("stadium.iff", bytes);
    std::vector<uint8_t> ads;
    ASSERT_EQ(AdPackage(&ads), 1);
    files.Add("ads.iff", ads);
    KZSTATICCONTEXT context, ad_context;
    ASSERT_EQ(package_test::LoadPackage(&context, ARENA_PACKAGE_CONTEXT, "stadium.iff", &heap, &work), 1);
    ASSERT_EQ(package_test::LoadPackage(&ad_context, kAdContext, "ads.iff", &heap, &work), 1);
    ARENA_LED_SERVICES led{};
    // The panels learn from this service which context holds the ads; any other item answers 0. It
    // has to be in place before Arena_BindLedPanels, which looks for the two ad textures there.
    led.GameLoader_GetItemContext = [](int32_t item) { return item == ARENA_LED_AD_ITEM ? kAdContext : 0u; };
    Arena_SetLedServices(&led);
    ASSERT_EQ(Arena_BindLedPanels(), 1);
    EXPECT_EQ(Arena_GetLedState().count, 2);
    ARENA_SCENE_SERVICES scene{};
    // The test never calls the scoreboard's bind itself. It is handed over as a service before the
    // scene starts, and the part count of 1 checked further down shows that it was reached.
    scene.Arena_ScoreboardBind = &Arena_ScoreboardBind;
    Arena_SetSceneServices(&scene);
    Arena_ScoreboardStart(1);
    Arena_StartScene();
    const ArenaSceneState& s = Arena_GetSceneState();
    EXPECT_EQ(Arena_IsReady(), 1);
    ASSERT_NE(s.main_scene, nullptr);
    EXPECT_NE(s.alternate_scene, nullptr);
    EXPECT_NE(s.venue_colour_material, nullptr);
    EXPECT_EQ(Arena_GetFlyCameraCount(), STADIUM_WRITER_FLY_CAMERAS);
    // Gathers the classes of all parts into one word. If the reflection bit is missing there, not
    // a single part of the low form is a reflection.
    uint32_t classes = 0;
    const auto* parts = Gfx_ScenePtr<GFX_SCENE_PART>(s.main_scene->parts);
    for (int32_t i = 0; i < s.main_scene->part_count; ++i) classes |= parts[i].class_flags;
    EXPECT_EQ(s.main_scene->part_count, static_cast<int32_t>(StadiumWriter_PartNames(low).size()));
    EXPECT_EQ((classes & ARENA_PART_REFLECTION) != 0, !low);
    for (int32_t n = 0; n < ARENA_LOCATOR_TABLE[2].count; ++n) {
      float p[4];
      ASSERT_EQ(Arena_GetRow2Spot(n, p), 1) << n;
      EXPECT_FLOAT_EQ(p[0], StadiumWriter_MarkerPoint(n)[0]);
      EXPECT_FLOAT_EQ(p[1], STADIUM_WRITER_MARKER_HEIGHT);
    }
    // Both benches' seats, and the crowd sections: 14 stored, the first 13
    // culled. From the centre looking toward +x only the four sections of
    // that sideline's stand are in view; the 14th keeps its stored bit.
    EXPECT_EQ(Arena_GetBenchMarkerCount(0), 14);
    EXPECT_EQ(Arena_GetBenchMarkerCount(1), 14);
    float seat[3];
    Arena_GetBenchMarker(1, 13, seat);
    EXPECT_FLOAT_EQ(seat[2], StadiumWriter_BenchSeat(1, 13)[2]);
    GFX_SCENE_PART* section_part = nullptr;
    const ARENA_SECTION_LIST* sections = Arena_GetSectionList(s.main_scene, &section_part);
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->count, STADIUM_WRITER_SECTIONS);
    EXPECT_EQ(s.section_count, ARENA_SECTIONS);
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{0.0f, 1500.0f, 0.0f, 1.0f}, at{1000.0f, 1500.0f, 0.0f, 1.0f};
    view.LookAt(&eye, &at);
    Arena_CullSections(s.main_scene, &view);
    // The mask keeps the 14 section bits. 0xF0 is sections 4 to 7, and bit 13 is the stored one:
    // together 0x20F0.
    EXPECT_EQ(section_part->switch_words.get()[0] & 0x3FFFu, 0xF0u | (1u << 13));
    const ARENA_SCOREBOARD_STATE& board = Arena_GetScoreboardState();
    ASSERT_EQ(board.part_count, 1);
    EXPECT_EQ(board.channel_counts[0], ARENA_SCOREBOARD_CHANNELS);
    ARENA_SCOREBOARD_RECORD record{};
    record.word0 = Arena_PackScoreboardWord(21, 7, 2, 0);
    record.clock = 605.0f;
    Arena_ScoreboardShow(&record);
    const auto* digits = reinterpret_cast<const float*>(board.parts[0]->parameter_values.get());
    // The number 2 comes first, then 605 seconds as 10:05 in the digits 1, 0, 0, 5. The scores
    // follow in three places each: 21 as blank, 2, 1 and 7 as blank, blank, 7. The value 10 means
    // a blank.
    EXPECT_EQ(std::vector<float>(digits + 54, digits + 65), (std::vector<float>{2, 1, 0, 0, 5, 10, 2, 1, 10, 10, 7}));
    // Each digit lights its segments on the board's face (what the part's
    // draw shows), a blank none: 2 lights a, b, d, e, g; 7 lights a, b, c.
    ASSERT_NE(board.segments[0], nullptr);
    // Each channel owns seven switches, starting at channel * 7, and bit k stands for segment k.
    // Channel 54 shows a 2: bits 0, 1, 3, 4 and 6, which is 0x5b.
    const auto lit = [&](int32_t channel) {
      uint32_t mask = 0;
      for (int32_t k = 0; k < ARENA_SCOREBOARD_SEGMENTS; ++k)
        mask |= static_cast<uint32_t>(Gfx_IsScenePartSwitchOn(board.parts[0], &board.segments[0][channel * 7 + k])) << k;
      return mask;
    };
    EXPECT_EQ(lit(54), 0x5bu);
    EXPECT_EQ(lit(58), 0x6du);
    EXPECT_EQ(lit(59), 0u);
    EXPECT_EQ(lit(64), 0x07u);
    EXPECT_EQ(lit(56), 0x3fu);
    // Only the second score changes, from 7 to 8. All seven segments must now be lit, so a new
    // value has to reach the switches too and not just the stored digits.
    record.word0 = Arena_PackScoreboardWord(21, 8, 2, 0);
    Arena_ScoreboardShow(&record);
    EXPECT_EQ(lit(64), 0x7fu) << "the changed digit's segments follow";
    Arena_ScoreboardEnd();
    const ARENA_LED_STATE& panels = Arena_GetLedState();
    // The condition low keeps the loop from running at all in the full form's round.
    for (int32_t i = 0; low && i < ARENA_LED_SLOTS; ++i) {
      const GFX_TEXTURE* map = panels.slots[i].pixelmap;
      const GFX_TEXTURE* ad = Arena_FindAdTexture(panels.list[panels.position]);
      ASSERT_TRUE(panels.slots[i].node && map && ad) << i;
      // Half 0 is the pixelmap's upper block rows: the ad's; half 1 dark.
      const uint32_t row = (map->width / 4u) * 8u, half = row * (map->height / 8u);
      const int32_t shown = panels.current;
      EXPECT_EQ(std::memcmp(map->data.get() + half * shown, ad->data.get(), 8), 0) << i;
      EXPECT_EQ(map->data.get()[half * (1 - shown)], 0) << i;
    }
    // The arena ends before the packages are unloaded, because its state points at scenes and
    // textures inside them. The panel services go back to null since the structure is a local of
    // this round.
    Arena_EndScene();
    Arena_SetLedServices(nullptr);
    ad_context.Unload();
    context.Unload();
  }
  test_support::ResetResourceRegistry();
}

TEST_F(ArenaVenue, TheCameraFlashesFindTheirThreeFramesInTheSharedGameData) {
  constexpr uint32_t kGameDataContext = 0x3DF16510u;  // the match loader's item 13
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  std::vector<PLAYER_CONTENT_ITEM> items;
  ASSERT_EQ(StadiumWriter_FlashItems(&items), 1);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &bytes), 1);
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(64 * 1024);
  files.Add("gamedata.iff", bytes);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, kGameDataContext, "gamedata.iff", &heap, &work), 1);
  ARENA_FLASH_SERVICES flashes{};
  // Only item 13 has a context here. If the flashes asked for another item they would get 0 and
  // find no textures.
  flashes.GameLoader_GetItemContext = [](int32_t item) { return item == 13 ? kGameDataContext : 0u; };
  Arena_SetFlashServices(&flashes);
  Arena_StartCameraFlashes();
  for (int k = 0; k < 3; ++k) {
    const GFX_TEXTURE* t = Arena_GetFlashState().textures[k];
    ASSERT_NE(t, nullptr) << k;
    EXPECT_EQ(t->width, STADIUM_WRITER_FLASH_SIZE);
  }
  Arena_StopCameraFlashes();
  Arena_SetFlashServices(nullptr);
  context.Unload();
  test_support::ResetResourceRegistry();
}

// ------------------------------------------------------------ a match

// A started match over a venue scene with three bench seats a side: the
// arena is ready, its clocks advance with the match frames, gameplay's bench
// queries answer the venue's seats, and the end restores the initial image.
class ARENA_VENUE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The base class prepares the match first. The arena then starts from a cleared venue, and
  // gameplay's three venue queries are pointed at the arena's functions, so seats and coach spots
  // come from whatever scene the test sets up.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    kept_venue_ = GameMode_GetVenue();
    std::memset(&venue_, 0, sizeof venue_);
    GameMode_SetVenue(&venue_);
    Arena_InitVenue();
    ACTOR_VENUE_SERVICES venue{};
    venue.bench_marker_count = &Arena_GetBenchMarkerCount;
    venue.bench_marker = &Arena_GetBenchMarker;
    venue.venue_marker = &Arena_GetVenueMarker;
    Actor_SetVenueServices(&venue);
  }
  // Undoes SetUp from the top down: the arena first, then the venue pointer, which must not
  // outlive venue_, and the match last.
  void TearDown() override {
    Arena_EndScene();
    GameMode_SetVenue(kept_venue_);
    GAME_START_TEST::TearDown();
  }
  STADIUMDATA venue_{};
  STADIUMDATA* kept_venue_ = nullptr;
};

TEST_F(ARENA_VENUE_MATCH, TheMatchSeatsItsBenchesAtTheVenuesLocatorsAndItsFramesAdvanceTheArena) {
  scene_writer::SCENE w = ColourScene();
  // A long scene, so that the half second played below stays far from the wrap and the loop time
  // can be checked as a plain sum.
  w.end_time = 100.0f;
  for (int i = 0; i < 3; ++i) {
    w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[0].names[i], 1100.0f, -300.0f - 80.0f * i));
    w.items3.push_back(Locator(ARENA_LOCATOR_TABLE[1].names[i], 1100.0f, 300.0f + 80.0f * i));
  }
  BOUND_SCENE main(w);
  ASSERT_TRUE(main.bound);
  ARENA_SCENES scenes{};
  scenes.main = main.block.Scene();
  // The arena must be ready before the match starts, because the start already asks for the bench
  // seats to work out the bench centres.
  Arena_SetUpScene(scenes);
  ASSERT_EQ(Arena_IsReady(), 1);

  StartLiveGame(7);
  // The team records' bench centres are the seats' mean.
  EXPECT_FLOAT_EQ(Home()->bench_centre[0], 1100.0f);
  // The seats stand at z = -300, -380 and -460, whose mean is -380. The other side mirrors them at
  // +380.
  EXPECT_FLOAT_EQ(Home()->bench_centre[2], -380.0f);
  EXPECT_FLOAT_EQ(Away()->bench_centre[2], 380.0f);
  Player_PlaceBenchAndCoaches();
  int32_t seated = 0;
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    const int32_t side = b->team && b->team->side_index == 1 ? 1 : 0;
    const float z = b->physics->position[2];
    // Counts a bench player only if he stands at x = 1100 exactly and within his own side's range
    // of z. A player seated on the other team's bench is not counted.
    if (b->physics->position[0] == 1100.0f && (side ? z >= 300.0f && z <= 460.0f : z <= -300.0f && z >= -460.0f))
      ++seated;
  }
  EXPECT_EQ(seated, 6);  // three a side on the venue's seats, the rest on the default spots

  const float start = Arena_GetSceneState().elapsed_time;
  // Thirty frames of a sixtieth make half a second, so the loop time goes from 1 to 1.5. The game
  // step and the arena update are separate calls; if the step moved the arena's clock as well, the
  // difference would come out larger than 0.5.
  for (int i = 0; i < 30; ++i) {
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateScene(1.0f / 60.0f);
  }
  EXPECT_NEAR(Arena_GetSceneState().elapsed_time - start, 0.5f, 1e-4f);
  EXPECT_NEAR(Arena_GetSceneState().loop_time, 1.5f, 1e-4f);
  // The update also poses the scene itself: the instance's own time follows the arena's clock.
  EXPECT_NEAR(main->time, Arena_GetSceneState().elapsed_time, 1e-6f);

  Arena_EndScene();
  EXPECT_EQ(std::memcmp(&Arena_GetSceneState(), &Arena_GetInitialSceneState(), sizeof(ArenaSceneState)), 0);
  EXPECT_EQ(Arena_GetBenchMarkerCount(0), 0);
}

}  // namespace arena_venue_test
