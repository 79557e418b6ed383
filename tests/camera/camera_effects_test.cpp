// The framing and effect stages: the clamper's limits and arena rows, the
// frame tracking's blend range, the handheld motion, the focus pulls and
// the shake.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/stages/color_effects.h"
#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace camera_effects_test {

// Runs single camera stages directly on a freshly reset camera, without advancing a whole camera.
// The venue and the services are global, so both are put back after each test.
class CameraEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_venue = GameMode_GetVenue();
    // A zeroed venue has 0 in word48, the number the arena clamp looks up; a test that wants an
    // arena's limits sets it itself.
    std::memset(&stadium, 0, sizeof stadium);
    GameMode_SetVenue(&stadium);
    camera = std::make_unique<CAMERA_OBJECT>();
    Camera_ResetObject(camera.get());
  }
  void TearDown() override {
    // The global venue points into this fixture, so it has to be restored before the fixture is
    // destroyed.
    GameMode_SetVenue(kept_venue);
    Camera_SetServices(nullptr);
  }
  // Builds a stage's input, with roll and all unnamed fields zero. The tests copy it to the output
  // before Update, so whatever differs afterwards is the stage's own doing.
  CAMERA_STATE State(KZVECTOR4 eye, KZVECTOR4 focus, float focal) {
    CAMERA_STATE s{};
    s.camera = camera.get();
    s.eye = eye;
    s.focus = focus;
    s.focal_length = focal;
    return s;
  }
  STADIUMDATA stadium{};
  STADIUMDATA* kept_venue = nullptr;
  std::unique_ptr<CAMERA_OBJECT> camera;
};

TEST_F(CameraEffects, TheArenaClampScanUsesTheLastMatchingRowOrTheFirstWithoutPresets) {
  // Both 729 rows fit preset 5, and the later one wins. A preset_count of 0 marks the open row,
  // which has no list of presets and so fits any.
  EXPECT_EQ(Camera_FindArenaClamp(729, 5)->preset_count, 0) << "729's open row follows its preset-5 row";
  EXPECT_EQ(Camera_FindArenaClamp(729, 1)->y_max, 790.0f);
  EXPECT_EQ(Camera_FindArenaClamp(602, 7)->x_min, -1200.0f);
  // Arena 602 has no open row to fall back on, so a preset missing from its lists gives null.
  EXPECT_EQ(Camera_FindArenaClamp(602, 1), nullptr);
  EXPECT_EQ(Camera_FindArenaClamp(604, 8)->z_max, 1750.0f);
  EXPECT_EQ(Camera_FindArenaClamp(611, 9)->z_max, 1670.0f);
  int32_t count = 0;
  Camera_GetArenaClampRows(&count);
  EXPECT_EQ(count, 12);

  // The same lookup through the stage: word48 picks arena 729. The eye comes in at y 900 and z
  // -2500 and leaves at the limits 790 and -2300, while x, already inside, is untouched.
  stadium.word48 = 729;
  camera->position.source = CAMERA_POSITION_POINT;
  camera->position.gameplay.preset = 5;
  CAMERA_STATE in = State({0, 900, -2500, 1}, {0, 100, 0, 1}, 40), out = in;
  camera->clamper.Update(&in, &out, 0.016f);
  EXPECT_EQ(out.eye.y, 790.0f);
  EXPECT_EQ(out.eye.z, -2300.0f);
  EXPECT_EQ(out.eye.x, 0.0f);
}

TEST_F(CameraEffects, TheClamperKeepsThirtyMillimetresExceptAtPreset26AndRaisesPreset5) {
  struct CASE {
    int32_t source, preset;
    float focal, want_focal, eye_y, want_eye_y;
  };
  // The second and third rows show that preset 26 lifts the 30 mm floor whatever the position
  // source, so the clamper goes by the stored preset number there. In the fourth row the gameplay
  // camera at preset 5 has its eye raised from 100 to 350, and the last row passes through
  // unchanged.
  const CASE cases[] = {
      {CAMERA_POSITION_POINT, 0, 20, 30, 100, 100},
      {CAMERA_POSITION_POINT, 26, 20, 20, 100, 100},
      {CAMERA_POSITION_GAMEPLAY, 26, 20, 20, 100, 100},
      {CAMERA_POSITION_GAMEPLAY, 5, 20, 30, 100, 350},
      {CAMERA_POSITION_GAMEPLAY, 3, 45, 45, 100, 100},
  };
  for (const CASE& c : cases) {
    camera->position.source = c.source;
    camera->position.gameplay.preset = c.preset;
    CAMERA_STATE in = State({0, c.eye_y, -900, 1}, {0, 100, 0, 1}, c.focal), out = in;
    camera->clamper.Update(&in, &out, 0.016f);
    EXPECT_EQ(out.focal_length, c.want_focal) << c.source << "/" << c.preset;
    EXPECT_EQ(out.eye.y, c.want_eye_y) << c.source << "/" << c.preset;
  }
}

TEST_F(CameraEffects, AtTheEndSitesTheFocusStaysThirtyInFrontAlongZ) {
  Camera_SetPositionSite(&camera->position, 12, camera.get(), 0);
  // The focus starts 10 in front of the eye, at -1320 against -1330, and is pushed to -1330 + 30 =
  // -1300. Site 13 is the mirror image, where in front means a smaller z: 1330 - 30 = 1300.
  CAMERA_STATE in = State({0, 550, -1330, 1}, {0, 100, -1320, 1}, 40), out = in;
  camera->clamper.Update(&in, &out, 0.016f);
  EXPECT_EQ(out.focus.z, -1300.0f);
  Camera_SetPositionSite(&camera->position, 13, camera.get(), 0);
  in = State({0, 550, 1330, 1}, {0, 100, 1320, 1}, 40), out = in;
  camera->clamper.Update(&in, &out, 0.016f);
  EXPECT_EQ(out.focus.z, 1300.0f);
  // 1330 in front of the eye is more than the 30 required, so the focus must not be pulled back to
  // 1300.
  in.focus.z = 0.0f, out = in;
  camera->clamper.Update(&in, &out, 0.016f);
  EXPECT_EQ(out.focus.z, 0.0f) << "already in front";
}

TEST_F(CameraEffects, HandheldPresetOneIsStillAndPresetZeroDriftsTheLookAtOnly) {
  CAMERA_HANDHELD_EFFECT& h = camera->handheld_effect;
  Camera_SetHandheldPreset(&h, 1);
  CAMERA_STATE in = State({0, 300, 1500, 1}, {0, 100, 0, 1}, 40);
  for (int32_t i = 0; i < 120; ++i) {
    CAMERA_STATE out = in;
    h.Update(&in, &out, 1.0f / 60.0f);
    // A byte comparison, so even a rounding error in the focus counts as movement.
    ASSERT_EQ(std::memcmp(&out.focus, &in.focus, sizeof in.focus), 0) << i;
    ASSERT_EQ(out.roll, 0);
  }
  Camera_SetHandheldPreset(&h, 0);
  // Ends the fade into the new preset at once. Otherwise the first second would mix in the noise
  // held from preset 1 and blur what is measured.
  h.transition_remaining = 0.0f;
  h.time = 0.0f;
  // Frame width at the focus: 36 mm times the eye's distance over the focal length. The distance
  // is about 1513, so W is about 1362 and the bound about 14.2 on each axis.
  const float W = 36.0f * std::sqrt(200.0f * 200.0f + 1500.0f * 1500.0f) / 40.0f;
  const float bound = 0.01f * W * (1.0f + 0.04f);  // two octaves of amplitude 1 and 0.04
  float moved = 0.0f;
  for (int32_t i = 0; i < 600; ++i) {
    CAMERA_STATE out = in;
    h.Update(&in, &out, 1.0f / 60.0f);
    ASSERT_EQ(std::memcmp(&out.eye, &in.eye, sizeof in.eye), 0) << "the eye stays";
    ASSERT_EQ(out.roll, 0);
    const float d = std::fabs(out.focus.x - in.focus.x) + std::fabs(out.focus.y - in.focus.y);
    ASSERT_LE(std::fabs(out.focus.x - in.focus.x), bound) << i;
    ASSERT_LE(std::fabs(out.focus.y - in.focus.y), bound) << i;
    moved = std::fmax(moved, d);
  }
  // At least about 0.7 units, x and y added, at some step within the ten seconds.
  EXPECT_GT(moved, 0.05f * bound) << "a drift, not stillness";
}

TEST_F(CameraEffects, ANewHandheldPresetFadesInOverOneSecondFromTheHeldNoise) {
  CAMERA_HANDHELD_EFFECT& h = camera->handheld_effect;
  Camera_SetHandheldPreset(&h, 7);
  h.transition_remaining = 0.0f;
  h.time = 5.0f;
  CAMERA_STATE in = State({0, 300, 1500, 1}, {0, 100, 0, 1}, 40), out = in;
  h.Update(&in, &out, 0.1f);
  // An update outside a transition stores its noise here, and the next change of preset fades from
  // that value. It must not be zero, or the checks below would prove nothing.
  const KZVECTOR4 held = h.held_noise;
  ASSERT_NE(held.x, 0.0f);
  Camera_SetHandheldPreset(&h, 1);
  out = in;
  h.Update(&in, &out, 0.25f);
  EXPECT_FLOAT_EQ(h.transition_remaining, 0.75f);
  EXPECT_EQ(h.held_noise.x, held.x) << "held through the transition";
  EXPECT_NE(out.focus.x, in.focus.x) << "the first step still shows the held noise";
  // Quarter seconds are exact in binary, so four steps bring the remaining time to exactly 0.
  for (int32_t i = 0; i < 3; ++i) h.Update(&in, &out, 0.25f);
  EXPECT_EQ(h.transition_remaining, 0.0f);
  // Starts again from the input, so that no offset left in the output by the fade is taken for
  // preset 1's.
  out = in;
  h.Update(&in, &out, 0.25f);
  EXPECT_EQ(out.focus.x, in.focus.x) << "preset 1 once the second is over";
}

TEST_F(CameraEffects, AnOvershootPullSwingsFromMinus75ToPlus5PercentAndSettles) {
  CAMERA_DEPTH_OF_FIELD& dof = camera->depth_of_field;
  const KZVECTOR4 eye{0, 100, 1000, 1}, focus{0, 100, 0, 1};
  Camera_SetPositionPoint(&camera->position, &eye, camera.get());
  Camera_SetFocusPoint(&camera->focus, &focus);
  dof.enabled = 1;
  // A pull of two seconds at full strength; the final 1 asks for the overshoot, which is kind 2.
  Camera_StartFocusPull(&dof, 2.0f, 1.0f, 1);
  ASSERT_EQ(dof.pull_kind, 2);
  CAMERA_STATE in = State(eye, focus, 40), out = in;
  // A tiny first step shows the value practically at time 0. The next one is shortened by the same
  // amount, so that it lands on half time, 1.0 s.
  dof.Update(&in, &out, 1e-4f);
  EXPECT_NEAR(dof.focus_distance, 1000.0f, 1e-3f);
  // The offset carries a base of 75 while the pull runs, taken off here to leave the swing: -75 %
  // of the distance 1000 is -750, and +5 % is 50. At 1.5 s half of that is left, 25. At the end
  // the base goes as well.
  EXPECT_NEAR(dof.focus_offset - 75.0f, -750.0f, 0.1f) << "-75 % at the start";
  dof.Update(&in, &out, 1.0f - 1e-4f);
  EXPECT_NEAR(dof.focus_offset - 75.0f, 50.0f, 0.1f) << "+5 % at half time";
  dof.Update(&in, &out, 0.5f);
  EXPECT_NEAR(dof.focus_offset - 75.0f, 25.0f, 0.1f);
  dof.Update(&in, &out, 0.5f);
  EXPECT_EQ(dof.focus_offset, 0.0f) << "0 at the end";
  EXPECT_EQ(dof.pull_kind, 0);

  CAMERA_SERVICES s = Camera_EmptyServices();
  // Supplies the base of 10 that the last check adds.
  s.Arena_GetDepthOfFieldBase = [] { return 10.0f; };
  Camera_SetServices(&s);
  Camera_StartFocusPullOut(&dof, 1.0f, 2.0f);
  dof.Update(&in, &out, 0.5f);
  // Half of 75 % of 1000 is 375. Unclamped, the strength of 2 would give 750.
  EXPECT_NEAR(dof.focus_offset, 10.0f + 375.0f, 0.1f) << "kind 3 halfway; the strength above 1 is clamped";
}

TEST_F(CameraEffects, ShakeMovesOnlyTheLookAtAndLeavesTheMatchGeneratorAlone) {
  CAMERA_SHAKE& shake = camera->shake;
  Camera_StartShake(&shake, 0, 10.0f, 0.05f);
  Util_GetGameRandomGenerator().Seed(99);
  // A twin with the same seed. If the shake drew a single number from the game's generator, the
  // two would be out of step at the final check.
  RANDOM_GENERATOR expected;
  expected.Seed(99);
  const CAMERA_STATE in = State({0, 100, 1000, 1}, {0, 100, 0, 1}, 36);
  // The largest jolt: distance 1000 times strength 10 times 0.005 is 50, and each jolt along x
  // lies between 25 and 50.
  const float d = 1000.0f * 10.0f * 0.005f;
  int32_t moved = 0;
  for (int32_t i = 0; i < 6; ++i) {
    CAMERA_STATE copy = in, out = in;
    shake.Update(&copy, &out, 0.016f);
    EXPECT_EQ(std::memcmp(&out.eye, &in.eye, sizeof in.eye), 0);
    const float dx = std::fabs(out.focus.x - in.focus.x);
    if (dx != 0.0f) {
      ++moved;
      EXPECT_GE(dx, d * 0.5f - 1e-3f);
      EXPECT_LE(dx, d + 1e-3f);
    }
  }
  // The time left goes 0.05, 0.034, 0.018, 0.002, so four updates begin with some left and the
  // fifth finds none.
  EXPECT_EQ(moved, 4) << "0.05 s of 0.016 s steps: four jolts, then still";
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), expected.Next()) << "the match sequence is untouched";
}

TEST_F(CameraEffects, FrameTrackingNeverBlendsIntoPresetSeven) {
  CAMERA_FOCUS& f = camera->focus;
  static const int32_t object = 1;
  // An int's address serves as a followed target that is merely not null; there is no game object
  // behind it to read.
  f.targets[0].object = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&object);
  // The 0 here and the -1 below are markers: a blend that wrote to either field would show.
  f.spring.stiffness = 0.0f;
  f.lead = -1.0f;
  const CAMERA_STATE in = State({0, 100, 1500, 1}, {0, 100, 0, 1}, 1.0f);
  CAMERA_STATE out = in;
  camera->frame_tracking.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.016f);
  EXPECT_EQ(f.lead, -1.0f) << "below preset 7's focal length nothing changes";
  EXPECT_EQ(f.spring.stiffness, 0.0f);
  // Taken away again so that nothing after this test finds the made-up object.
  f.targets[0].object = nullptr;
}

TEST_F(CameraEffects, TheFrameOffsetSnapsOnACutSpringsOtherwiseAndSkipsTheGameplayCamera) {
  const KZVECTOR4 eye{0, 100, 1000, 1}, focus{0, 100, 0, 1};
  Camera_SetPositionPoint(&camera->position, &eye, camera.get());
  CAMERA_FRAME_OFFSET& fo = camera->frame_offset;
  fo.Reset();
  // With manual set, the stage uses offset as given, in fractions of the frame width: 0.1 of 1000
  // is 100. The first update after Reset snaps there.
  fo.manual = 1;
  fo.offset[0] = 0.1f;
  const CAMERA_STATE in = State(eye, focus, 36);  // frame width 1000
  CAMERA_STATE out = in;
  fo.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.016f);
  EXPECT_NEAR(std::fabs(out.focus.x), 100.0f, 1e-3f) << "snapped to a tenth of the frame width";
  const float first = out.focus.x;
  fo.offset[0] = 0.2f;
  out = in;
  // One step without a cut must land strictly between the old 100 and the new 200. The magnitudes
  // are compared because the side is not at issue, and the sign check below makes sure it stays
  // the same.
  fo.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.016f);
  EXPECT_GT(std::fabs(out.focus.x), 100.0f);
  EXPECT_LT(std::fabs(out.focus.x), 200.0f) << "springs toward the new offset";
  EXPECT_EQ(std::signbit(out.focus.x), std::signbit(first));
  fo.Cut();
  out = in;
  fo.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.016f);
  EXPECT_NEAR(std::fabs(out.focus.x), 200.0f, 1e-3f) << "a cut snaps";
  // Changing the source to the gameplay camera is enough to silence the stage, although manual and
  // the offset are still set.
  Camera_SetPositionGameplay(&camera->position, 1, camera.get());
  out = in;
  fo.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.016f);
  EXPECT_EQ(out.focus.x, in.focus.x) << "nothing with the gameplay camera";
}

TEST_F(CameraEffects, ASecondTargetIsHeldForOneAndAHalfSecondsAndRejoinsAfterHalfASecond) {
  const KZVECTOR4 eye{0, 100, 1000, 1}, focus{0, 100, 0, 1};
  Camera_SetPositionPoint(&camera->position, &eye, camera.get());
  CAMERA_DUAL_FOCUS_MONITOR& m = camera->dual_focus_monitor;
  m.Reset();
  camera->focus.target_count = 2;
  camera->focus.output_point = focus;
  KZVECTOR4& second = camera->focus.targets[1].point;
  const CAMERA_STATE in = State(eye, focus, 40);
  auto step = [&] {
    CAMERA_STATE out = in;
    // An eighth of a second is exact in binary, so 4 steps make exactly 0.5 s and 12 make 1.5 s,
    // with no rounding at the thresholds.
    m.Update(const_cast<CAMERA_STATE*>(&in), &out, 0.125f);
    return out;
  };
  // At 40 mm the frame is 1000 * 36 / 40 = 900 wide, 450 to each side, so 800 is well outside and
  // 100 well inside.
  second = {800, 100, 0, 1};  // far out to the side
  step();
  EXPECT_EQ(m.in_frame[1], 0) << "out from the start: the hold timer starts expired";
  second = {100, 100, 0, 1};  // back in the picture
  // Three steps reach 0.375 s; the fourth, after the loop, completes the half second.
  for (int32_t i = 0; i < 3; ++i) {
    step();
    EXPECT_EQ(m.in_frame[1], 0) << "not before 0.5 s: " << i;
  }
  step();
  EXPECT_EQ(m.in_frame[1], 1) << "rejoined at 0.5 s";
  second = {800, 100, 0, 1};
  // Eleven steps reach 1.375 s, and the twelfth, after the loop, drops the target. The eighth ends
  // the first second, hence 0.96.
  for (int32_t i = 0; i < 11; ++i) {
    const CAMERA_STATE out = step();
    ASSERT_EQ(m.in_frame[1], 1) << "held until 1.5 s: " << i;
    ASSERT_LT(out.focal_length, in.focal_length) << "widening while it sits at the edge";
    if (i == 7) EXPECT_NEAR(m.zoom_factor, 0.96f, 1e-4f) << "4 % a second";
  }
  step();
  EXPECT_EQ(m.in_frame[1], 0) << "dropped at 1.5 s";
  const float dropped_at = m.zoom_factor;
  // Eight steps are one second, enough for 4 % of growth. The five seconds after that are more
  // than the rest needs, so they test the cap at 1.
  for (int32_t i = 0; i < 8; ++i) step();
  EXPECT_NEAR(m.zoom_factor, std::fmin(dropped_at * 1.04f, 1.0f), 1e-4f) << "grows back 4 % a second";
  for (int32_t i = 0; i < 40; ++i) step();
  EXPECT_EQ(m.zoom_factor, 1.0f) << "never above 1";
}

TEST_F(CameraEffects, TheStickDeadZoneIsPointTwoAndFullDeflectionAtOne) {
  // Deflection is rescaled from the edge of the dead zone, (0.6 - 0.2) / 0.8 = 0.5, so it grows
  // from 0 there without a jump and keeps its sign.
  const float cases[][2] = {{0.0f, 0.0f},  {0.19f, 0.0f}, {0.2f, 0.0f},  {0.6f, 0.5f},
                            {1.0f, 1.0f},  {-1.0f, -1.0f}, {-0.6f, -0.5f}, {-0.19f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(Camera_StickWithDeadZone(c[0]), c[1], 1e-6f) << c[0];
}

TEST_F(CameraEffects, TheUserOrbitsTheEyeAboutTheFocusWithinItsLimitAndBox) {
  CAMERA_SERVICES s = Camera_EmptyServices();
  // Full deflection on axis 2 of slot 2 and nothing elsewhere, so the orbit shows that the stage
  // reads the slot given in user_slot.
  s.Online_GetInputAxis = [](int32_t slot, int32_t, int32_t axis) { return slot == 2 && axis == 2 ? 1.0f : 0.0f; };
  Camera_SetServices(&s);
  const KZVECTOR4 eye{0, 100, 1000, 1}, focus{0, 100, 0, 1};
  Camera_SetPositionPoint(&camera->position, &eye, camera.get());
  CAMERA_USER_CONTROL& u = camera->user_control;
  CAMERA_STATE in = State(eye, focus, 40), out = in;
  u.Update(&in, &out, 0.016f);
  EXPECT_EQ(out.eye.x, eye.x) << "inactive with the springs at rest: nothing";
  u.active = 1;
  u.user_slot = 2;
  // Ten seconds let the stick spring settle. The output restarts from the input each time, so the
  // turn is measured from the original eye and does not add up from step to step.
  for (int32_t i = 0; i < 600; ++i) {
    out = in;
    u.Update(&in, &out, 1.0f / 60.0f);
  }
  EXPECT_NEAR(u.stick_x.position, 1.0f, 1e-3f);
  // A quarter turn on the radius of 1000 moves the eye from z 1000 to x 1000 on one side or the
  // other, at unchanged height.
  EXPECT_NEAR(std::fabs(out.eye.x), 1000.0f, 1.0f) << "a quarter turn at full stick";
  EXPECT_NEAR(out.eye.z, 0.0f, 1.0f);
  EXPECT_NEAR(out.eye.y, 100.0f, 1e-2f);
  // The orbited eye at x 1000 is beyond the limit of 500 and is brought back to it.
  u.box = {1, -500.0f, 500.0f, 0.0f, 1000.0f, -500.0f, 500.0f};
  out = in;
  u.Update(&in, &out, 1.0f / 60.0f);
  EXPECT_EQ(std::fabs(out.eye.x), 500.0f) << "kept in the clamp box";
}

}  // namespace camera_effects_test

namespace camera_effects_test {

// The colour effects: a look mode's record values reach the look, the extra
// layer blends into the layer's record over its curve and duration, the
// highlight level sets the matte level and the objects' marks, a locked
// stage is not copied, and the presentation's own look wins while it holds.
struct HIGHLIGHTS {
  // The services are functions without captures, so what they record has to be static. It is
  // shared by all the tests, and SetUp clears it.
  static inline std::vector<std::pair<const CAMERA_GAME_OBJECT*, int32_t>> marks;
  static inline std::vector<int32_t> arena;
  static inline int32_t overriding = 0, applied = 0;
  // Makes a distinct address for each positive subject, such as 0x3000 for 3, and null for the
  // others. The addresses are compared, not read through.
  static const CAMERA_GAME_OBJECT* Object(int32_t subject) {
    return subject > 0 ? reinterpret_cast<const CAMERA_GAME_OBJECT*>(uintptr_t(0x1000 * subject)) : nullptr;
  }
};

class ColorEffects : public CameraEffects {
 protected:
  void SetUp() override {
    // The base comes first because it makes the camera. Its TearDown likewise runs last.
    CameraEffects::SetUp();
    HIGHLIGHTS::marks.clear();
    HIGHLIGHTS::arena.clear();
    HIGHLIGHTS::overriding = HIGHLIGHTS::applied = 0;
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.Overlay_ResolveSubject = &HIGHLIGHTS::Object;
    s.Overlay_SetHighlightMark = [](const CAMERA_GAME_OBJECT* o, int32_t on) { HIGHLIGHTS::marks.push_back({o, on}); };
    s.Arena_SetHighlightState = [](int32_t on) { HIGHLIGHTS::arena.push_back(on); };
    s.Presentation_GetLookOverride = [] { return HIGHLIGHTS::overriding; };
    s.Presentation_ApplyLookOverride = [] { ++HIGHLIGHTS::applied; };
    Camera_SetServices(&s);
    // The look is global state, reset before and after each test so that no mode or vignette leaks
    // into another.
    Gfx_ResetLookState();
  }
  void TearDown() override {
    Gfx_ResetLookState();
    CameraEffects::TearDown();
  }
  // Runs one frame of the stage. The camera states are throwaways: the tests read the global look
  // and the recorded calls instead.
  void Step() {
    CAMERA_STATE in = State({0, 300, -900, 1}, {0, 100, 0, 1}, 40), out = in;
    camera->color_effects.Update(&in, &out, 1.0f / 60.0f);
  }
};

TEST_F(ColorEffects, AModesRecordReachesTheLookAndTheExtraLayerBlendsIn) {
  CAMERA_COLOR_EFFECTS& fx = camera->color_effects;
  fx.mode = 3;
  Gfx_SetLookValue(&fx.looks[0].look, LOOK_POSTERIZE_LEVELS, 12.0f);
  Gfx_SetLookValue(&fx.looks[0].look, LOOK_TONE_AMOUNT, 0.7f);  // another mode's value
  fx.Cut();  // the reset's own run applied the defaults already
  Step();
  EXPECT_EQ(Gfx_GetLookMode(), 3);
  EXPECT_EQ(Gfx_GetCurrentLookValue(LOOK_POSTERIZE_LEVELS), 12.0f);
  // Mode 3 takes over its own values and leaves the tone amount at its initial value, although the
  // record holds 0.7.
  EXPECT_EQ(Gfx_GetCurrentLookValue(LOOK_TONE_AMOUNT), Gfx_GetLookValue(&Gfx_GetInitialLook(), LOOK_TONE_AMOUNT));
  // Applying the look uses up the change flag, so each test calls Cut to have a later edit of the
  // record applied.
  EXPECT_EQ(fx.look_changed, 0);

  Camera_AddLookLayer(&fx, 2, 1.5f);
  EXPECT_EQ(fx.layer_count, 1);
  // The first layer's curve, 2, must survive; a second one accepted here would have stored 4.
  Camera_AddLookLayer(&fx, 4, 9.0f);
  EXPECT_EQ(fx.looks[0].transition_word, 2) << "one extra layer at a time";
  Gfx_SetLookValue(&fx.looks[1].look, LOOK_POSTERIZE_LEVELS, 40.0f);
  fx.Cut();
  Step();
  const LOOK_STATE& look = Gfx_GetLookState();
  EXPECT_EQ(look.blend_running, 1);
  EXPECT_EQ(look.curve_kind, 2);
  EXPECT_EQ(look.duration, 1.5f);
  // Slot 14 of the key's values is where the posterize levels set above end up. Key 0 is the start
  // of the blend and key 1 its end.
  EXPECT_EQ(look.keys[0].values[14], 12.0f) << "from the record";
  EXPECT_EQ(look.keys[1].values[14], 40.0f) << "to the layer's";
}

// The record's vignette reaches the look when the look changes; with an
// extra layer the values move to the layer's over its duration along its
// curve; a record without one switches off a vignette left on.
TEST_F(ColorEffects, TheVignetteReachesTheLookAndBlendsToTheLayersOverItsDuration) {
  CAMERA_COLOR_EFFECTS& fx = camera->color_effects;
  fx.mode = 1;
  fx.looks[0].vignette_enabled = 1;
  // The strength comes first, followed by the two shape values.
  fx.looks[0].vignette[0] = 0.2f, fx.looks[0].vignette[1] = 1.0f, fx.looks[0].vignette[2] = 2.0f;
  fx.Cut();
  Step();
  const LOOK_STATE& look = Gfx_GetLookState();
  EXPECT_EQ(Gfx_IsLookVignetteOn(), 1);
  EXPECT_FLOAT_EQ(look.vignette[0], 0.2f);
  EXPECT_FLOAT_EQ(look.vignette[2], 2.0f);

  Camera_AddLookLayer(&fx, 0, 1.0f);  // linear over one second
  fx.looks[1].vignette[0] = 1.0f, fx.looks[1].vignette[1] = 0.0f, fx.looks[1].vignette[2] = 4.0f;
  fx.Cut();
  // This run leaves the clock at the start of the blend, so the running times set by hand below
  // count from here: 0.5 is half of the layer's one second.
  Step();  // the change's own run starts the clock
  // The running time moves only on the current camera; this one stands alone.
  fx.running_time = 0.5f;
  Step();
  EXPECT_GT(look.vignette[0], 0.2f);
  EXPECT_LT(look.vignette[0], 1.0f) << "half way through";
  EXPECT_LT(look.vignette[1], 1.0f);
  fx.running_time = 1.0f;
  Step();
  EXPECT_FLOAT_EQ(look.vignette[0], 1.0f) << "the layer's at the end";
  EXPECT_FLOAT_EQ(look.vignette[1], 0.0f);
  EXPECT_FLOAT_EQ(look.vignette[2], 4.0f);
  // Well past the duration, the blend must hold the layer's value and not run on beyond it.
  fx.running_time = 3.0f;
  Step();
  EXPECT_FLOAT_EQ(look.vignette[0], 1.0f) << "kept between the two ends";

  fx.SetDefaults();
  fx.mode = 1;
  Step();
  EXPECT_EQ(Gfx_IsLookVignetteOn(), 0) << "the new record has none";
  // Odd input to the setters: a strength that is not a number becomes 0, and the shape values are
  // clamped, -1 up to 0 and 9 down to 5.
  Gfx_SetLookVignetteStrength(std::nanf(""));
  Gfx_SetLookVignetteShape(-1.0f, 9.0f);
  EXPECT_EQ(look.vignette[0], 0.0f);
  EXPECT_EQ(look.vignette[1], 0.0f);
  EXPECT_EQ(look.vignette[2], 5.0f);
}

TEST_F(ColorEffects, HighlightsSetTheMatteLevelAndTheMarks) {
  CAMERA_COLOR_EFFECTS& fx = camera->color_effects;
  // Eleven subjects for ten slots. The first ten fill them in order, the last is dropped, and
  // offering subject 3 again changes nothing.
  for (int32_t subject = 1; subject <= 11; ++subject) Camera_AddHighlightSubject(&fx, subject);
  Camera_AddHighlightSubject(&fx, 3);
  // Adding a subject is enough to turn on the first flag, the one the level depends on.
  EXPECT_EQ(fx.highlight_flags[0], 1);
  EXPECT_EQ(fx.highlighted[9], HIGHLIGHTS::Object(10));
  int32_t held = 0;
  for (const CAMERA_GAME_OBJECT* o : fx.highlighted) held += o == HIGHLIGHTS::Object(3);
  EXPECT_EQ(held, 1) << "no duplicates; the eleventh finds no slot";
  struct CASE {
    int32_t flags[3];
    int32_t level;
  };
  // The first flag is the gate: without it the level is 0 whatever the others say. With it, the
  // second flag gives 2, the third gives 3 and neither gives 1.
  for (const CASE& c : {CASE{{0, 1, 1}, 0}, CASE{{1, 0, 0}, 1}, CASE{{1, 1, 0}, 2}, CASE{{1, 0, 1}, 3}}) {
    std::copy(c.flags, c.flags + 3, fx.highlight_flags);
    EXPECT_EQ(Camera_GetHighlightLevel(&fx), c.level) << c.flags[0] << c.flags[1] << c.flags[2];
  }
  // The loop left the flags at 1, 0, 1; these two lines make them 1, 1, 0, which is level 2.
  fx.highlight_flags[1] = 1;
  fx.highlight_flags[2] = 0;
  fx.arena_highlight = 1;
  fx.Cut();
  Step();
  EXPECT_EQ(Gfx_GetMatteMode(), 2);
  // One mark for each filled slot, in slot order.
  ASSERT_EQ(HIGHLIGHTS::marks.size(), 10u);
  EXPECT_EQ(HIGHLIGHTS::marks[0], std::make_pair(HIGHLIGHTS::Object(1), 1));
  EXPECT_EQ(HIGHLIGHTS::arena, std::vector<int32_t>{1});
  HIGHLIGHTS::marks.clear();
  // Sends a 0 to each marked object and to the arena without waiting for an update.
  Camera_ClearHighlights(&fx);
  EXPECT_EQ(HIGHLIGHTS::marks.size(), 10u);
  EXPECT_EQ(HIGHLIGHTS::marks[9], std::make_pair(HIGHLIGHTS::Object(10), 0));
  EXPECT_EQ(fx.highlighted[0], HIGHLIGHTS::Object(1)) << "the slots keep their objects";
  EXPECT_EQ(HIGHLIGHTS::arena.back(), 0);
}

TEST_F(ColorEffects, ALockedStageIsNotCopiedAndThePresentationsLookWins) {
  CAMERA_OBJECT other;
  Camera_ResetObject(&other);
  other.color_effects.mode = 5;
  other.color_effects.highlight_flags[2] = 1;
  other.color_effects.lock = 1;
  camera->color_effects.CopyFrom(&other);
  // Still the mode from the reset: the lock on the source camera's stage stops the whole copy.
  EXPECT_EQ(camera->color_effects.mode, 0);
  other.color_effects.lock = 0;
  camera->color_effects.CopyFrom(&other);
  EXPECT_EQ(camera->color_effects.mode, 5);
  EXPECT_EQ(camera->color_effects.highlight_flags[2], 0) << "flag 3 is not copied";
  // The copy raises the change flag, so the next step applies the copied look without a Cut.
  EXPECT_EQ(camera->color_effects.look_changed, 1);

  Gfx_SetLookMode(7);
  HIGHLIGHTS::overriding = 1;
  Step();
  EXPECT_EQ(HIGHLIGHTS::applied, 1);
  EXPECT_EQ(Gfx_GetLookMode(), 7) << "the look is the presentation's";
  Step();
  EXPECT_EQ(HIGHLIGHTS::applied, 1) << "only on a change";
  // Mode 0 outside play type 4 grades nothing.
  HIGHLIGHTS::overriding = 0;
  camera->color_effects.mode = 0;
  // The steps above used up the change flag, so without this the new mode would not be applied.
  camera->color_effects.Cut();
  Step();
  EXPECT_EQ(Gfx_GetLookMode(), 0);
}

}  // namespace camera_effects_test
