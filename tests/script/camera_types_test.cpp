// The broadcast camera as the rules read it, over the running camera system
// with the director's shot camera: a shot without a camera, the focus
// targets and their headings, the motion sectors, the position modes, the
// presets (the camera sites, evaluated once a frame) in both registries and
// the context ids' position, distance and view. Where the camera cannot
// place an object, a recording double of the subject services stands in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"
#include "camera/sites/site_choice.h"
#include "script/bind/camera_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/support/director_services.h"

namespace camera_types_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
};
SCRIPT_VALUE Holding(uint32_t type, const void* object) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, 0, object);
  return v;
}
SCRIPT_VALUE Number(uint32_t type, float n) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueNumber(&v, 0, n);
  return v;
}
READ Read(const SCRIPT_VALUE& object, uint32_t field, bool v2 = false) {
  READ r;
  r.ok = v2 ? Script_CallMemberFieldB(nullptr, field, &object, 0, &r.out)
            : Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}
float N(const READ& r) { return Script_GetValueNumber(&r.out); }
const void* Obj(const READ& r) { return Script_GetValueObject(&r.out); }
std::vector<float> Vec(const READ& r) {
  float f[4];
  Script_GetValueVector(&r.out, f);
  return {f[0], f[1], f[2], f[3]};
}
int32_t Units(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0)); }

// The recording double: the objects asked about and what it answers.
int marker = 0;
std::vector<const void*> asked;
int32_t heading_answer = 0;

class CameraTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    CAMERA_SERVICES s = director_services::WithDirector();
    // Subject 1 (context id 23) names the marker object.
    s.Overlay_ResolveSubject = [](int32_t subject) -> const CAMERA_GAME_OBJECT* {
      return subject == 1 ? reinterpret_cast<const CAMERA_GAME_OBJECT*>(&marker) : nullptr;
    };
    services_ = s;
    Camera_SetServices(&services_);
    Camera_Init(2, 7);
    // The first shot the director starts takes the current camera.
    Camera_PushShot(1);
    asked.clear();
    SCRIPT_SUBJECT_SERVICES subjects;
    subjects.Overlay_GetSubjectHeading = [](const void* o, int32_t* angle) {
      asked.push_back(o);
      *angle = heading_answer;
    };
    subjects.Overlay_GetSubjectJointPosition = [](const void* o, int32_t joint, float out[4]) {
      asked.push_back(o);
      const float p[4] = {100.0f, static_cast<float>(joint), 300.0f, 1.0f};
      for (int i = 0; i < 4; ++i) out[i] = p[i];
    };
    subjects.Overlay_GetSubjectFacing = [](const void* o, float out[4]) {
      asked.push_back(o);
      out[0] = 0.0f, out[1] = 0.0f, out[2] = -1.0f, out[3] = 0.0f;
    };
    Script_SetSubjectServices(&subjects);
  }
  void TearDown() override {
    Script_SetSubjectServices(nullptr);
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  static CAMERA_OBJECT* Active() { return Camera_GetCurrentCamera(); }
  static SCRIPT_VALUE Root() {
    SCRIPT_VALUE root{};
    EXPECT_EQ(Script_CallGlobalFunction(nullptr, 57, 0, &root), 1);
    EXPECT_EQ(root.type, SCRIPT_CAMERA_ROOT);
    return root;
  }
  CAMERA_SERVICES services_{};
};

TEST_F(CameraTypes, AShotWithoutACameraHasACameraValueWithNoFields) {
  ASSERT_NE(Camera_GetShotCamera(), nullptr);
  READ camera = Read(Root(), 0);
  ASSERT_EQ(camera.ok, 1);
  EXPECT_EQ(camera.out.type, SCRIPT_CAMERA);
  EXPECT_EQ(Script_GetValueObject(&camera.out), Active());
  Active()->time = 2.5f;
  EXPECT_EQ(N(Read(camera.out, 0)), 2.5f);

  Camera_GetTopShot()->camera = nullptr;
  camera = Read(Root(), 0);
  EXPECT_EQ(camera.ok, 1) << "the root's camera succeeds null";
  EXPECT_EQ(Script_GetValueObject(&camera.out), nullptr);
  for (uint32_t field : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 10u, 13u, 14u, 15u}) EXPECT_EQ(Read(camera.out, field).ok, 0) << field;
  const SCRIPT_VALUE views[] = {Holding(SCRIPT_CAMERA_POSITION, nullptr), Holding(SCRIPT_CAMERA_LENS, nullptr),
                                Holding(SCRIPT_CAMERA_FOCUS_BLEND, nullptr), Holding(SCRIPT_CAMERA_LENS_BLEND, nullptr)};
  for (const SCRIPT_VALUE& v : views) EXPECT_EQ(Read(v, 0).ok, 0) << v.type;
  // V2's global 58 is the same root, its camera typed 680.
  SCRIPT_VALUE root_v2{};
  ASSERT_EQ(Script_CallGlobalFunctionB(nullptr, 58, 0, &root_v2), 1);
  EXPECT_EQ(root_v2.type, Script_MapTypeToV2(SCRIPT_CAMERA_ROOT));
  EXPECT_EQ(Read(root_v2, 0, true).out.type, Script_MapTypeToV2(SCRIPT_CAMERA));
  // The root's other two fields: the preset namespace and the retype.
  EXPECT_EQ(Read(Root(), 1).out.type, SCRIPT_CAMERA_PRESET_ENUM);
  EXPECT_EQ(Read(Root(), 2).out.type, SCRIPT_TYPE_CONTEXT_OBJECTS);
}

TEST_F(CameraTypes, FocusTargetsExistUpToTheCountAndTheirHeadingsReadInDegrees) {
  CAMERA_OBJECT* c = Active();
  const SCRIPT_VALUE camera = Holding(SCRIPT_CAMERA, c);
  c->focus.target_count = 1;
  READ first = Read(camera, 4);
  ASSERT_EQ(first.ok, 1);
  EXPECT_EQ(first.out.type, SCRIPT_CAMERA_FOCUS_TARGET);
  EXPECT_EQ(Script_GetValueObject(&first.out), &c->focus.targets[0]);
  EXPECT_EQ(Read(camera, 5).ok, 0);
  EXPECT_EQ(Read(camera, 6).ok, 0);
  c->focus.target_count = 3;
  EXPECT_EQ(Obj(Read(camera, 6)), &c->focus.targets[2]);
  EXPECT_EQ(N(Read(camera, 1)), 3.0f);

  // An object's heading of -90 degrees: unreduced on the target, 0-360 on
  // the camera; each read asks the overlays about the target's object.
  CAMERA_FOCUS_TARGET& t = c->focus.targets[0];
  t.kind = 23;
  t.object = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&marker);
  t.point = {1.0f, 2.0f, 3.0f, 1.0f};
  heading_answer = -16384;
  EXPECT_EQ(N(Read(first.out, 3)), -90.0f);
  EXPECT_EQ(N(Read(camera, 10)), 270.0f);
  EXPECT_EQ(asked, (std::vector<const void*>{&marker, &marker}));
  EXPECT_EQ(N(Read(first.out, 0)), 23.0f);
  EXPECT_EQ(Vec(Read(first.out, 1)), (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f}));
  EXPECT_EQ(Obj(Read(first.out, 4)), &marker);
  // Without an object the heading is the context id's (none resolves: 0)
  // and the object field is missing.
  t.object = nullptr;
  t.kind = 9;
  EXPECT_EQ(N(Read(first.out, 3)), 0.0f);
  EXPECT_EQ(Read(first.out, 4).ok, 0);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(CameraTypes, TheMotionSectorOfEveryHeadingAndTheCamerasOwnMotion) {
  const struct {
    float length, degrees;
    int32_t sector;
  } cases[] = {{60.96f, 90.0f, 0}, {61.0f, 0.0f, 1},    {61.0f, 350.0f, 1},  {61.0f, 45.0f, 1},  {61.0f, 46.0f, 2},
               {61.0f, 135.0f, 2}, {61.0f, 136.0f, 4},  {61.0f, 180.0f, 4},  {61.0f, 225.0f, 3}, {61.0f, 270.0f, 3},
               {61.0f, -90.0f, 3}, {61.0f, 314.0f, 3},  {61.0f, 315.0f, 1}};
  for (const auto& k : cases)
    EXPECT_EQ(ScriptBind_FocusMotionSector(k.length, Units(k.degrees)), k.sector) << k.length << " " << k.degrees;
  EXPECT_EQ(Units(350.0f), 63716);

  // The camera's field 2 in both registries: the focus moves away from the
  // eye (heading 0 in the view), then sideways, then too slowly.
  CAMERA_OBJECT* c = Active();
  c->focus.output_point = {0.0f, 0.0f, 0.0f, 1.0f};
  c->position.gameplay.eye = {0.0f, 0.0f, -1000.0f, 1.0f};
  const SCRIPT_VALUE camera = Holding(SCRIPT_CAMERA, c);
  c->focus.output_velocity = {0.0f, 0.0f, 200.0f, 0.0f};
  EXPECT_EQ(N(Read(camera, 2)), 1.0f);
  EXPECT_EQ(N(Read(Holding(Script_MapTypeToV2(SCRIPT_CAMERA), c), 2, true)), 1.0f);
  c->focus.output_velocity = {200.0f, 0.0f, 0.0f, 0.0f};
  const int32_t sideways = N(Read(camera, 2));
  EXPECT_TRUE(sideways == 2 || sideways == 3) << sideways;
  c->focus.output_velocity = {0.0f, 0.0f, 60.0f, 0.0f};
  EXPECT_EQ(N(Read(camera, 2)), 0.0f);
  EXPECT_EQ(Vec(Read(camera, 9)), (std::vector<float>{0.0f, 0.0f, 60.0f, 0.0f}));
}

TEST_F(CameraTypes, PositionFieldsReadTheirModesAndMinusOneOutsideThem) {
  CAMERA_OBJECT* c = Active();
  c->position.site_record.site = 7;
  c->position.gameplay.preset = 5;
  c->position.gameplay.kind = 2;
  const struct {
    int32_t source;
    float preset, a, b;
  } cases[] = {{4, 7, -1, -1}, {3, -1, 5, 2}, {0, -1, -1, -1}, {6, -1, -1, -1}};
  for (const auto& k : cases) {
    c->position.source = k.source;
    const SCRIPT_VALUE position = Read(Holding(SCRIPT_CAMERA, c), 3).out;
    ASSERT_EQ(position.type, SCRIPT_CAMERA_POSITION);
    EXPECT_EQ(N(Read(position, 0)), k.preset) << k.source;
    EXPECT_EQ(N(Read(position, 1)), static_cast<float>(k.source));
    EXPECT_EQ(N(Read(position, 2)), k.a) << k.source;
    EXPECT_EQ(N(Read(position, 3)), k.b) << k.source;
  }
  // The lens view is missing while the lens runs the gameplay source.
  c->lens.source = 3;
  EXPECT_EQ(Read(Holding(SCRIPT_CAMERA, c), 14).ok, 0);
  c->lens.source = 0;
  EXPECT_EQ(Read(Holding(SCRIPT_CAMERA, c), 14).out.type, SCRIPT_CAMERA_LENS);
  EXPECT_EQ(Read(Holding(SCRIPT_CAMERA, c), 15).out.type, SCRIPT_CAMERA_LENS_BLEND);

  // The lens: the active camera's output framing and focal length, any
  // other camera's lens stage; the blends' states.
  CAMERA_OBJECT* other = &Camera_GetSet(1)->cameras[2];
  ASSERT_NE(other, c);
  for (CAMERA_OBJECT* k : {c, other}) {
    k->lens.source = 0, k->lens.frame_width = 123.0f, k->lens.focal_length = 77.0f, k->lens.preset = 4;
    k->pipeline.running.focus = {0.0f, 0.0f, 0.0f, 1.0f};
    k->pipeline.running.eye = {0.0f, 0.0f, -1000.0f, 1.0f};
    k->pipeline.running.focal_length = 40.0f;
    k->lens_blend.active = k == other;
    k->focus_blend.active = k == c;
  }
  const SCRIPT_VALUE lens = Read(Holding(SCRIPT_CAMERA, c), 14).out, other_lens = Read(Holding(SCRIPT_CAMERA, other), 14).out;
  EXPECT_FLOAT_EQ(N(Read(lens, 0)), 1000.0f * 36.0f / 40.0f);
  EXPECT_EQ(N(Read(lens, 1)), 40.0f);
  EXPECT_EQ(N(Read(other_lens, 0)), 123.0f);
  EXPECT_EQ(N(Read(other_lens, 1)), 77.0f);
  EXPECT_EQ(N(Read(other_lens, 2)), 4.0f);
  EXPECT_EQ(N(Read(Read(Holding(SCRIPT_CAMERA, c), 7).out, 0)), 1.0f);
  EXPECT_EQ(N(Read(Read(Holding(SCRIPT_CAMERA, c), 15).out, 0)), 0.0f);
  EXPECT_EQ(N(Read(Read(Holding(SCRIPT_CAMERA, other), 15).out, 0)), 1.0f);
}

TEST_F(CameraTypes, NamingAPresetEvaluatesItsSiteOnceAFrameAndV2NamesFourteenMore) {
  const SCRIPT_VALUE presets = Read(Root(), 1).out;
  ASSERT_FALSE(Camera_GetSiteEval(10)->computed);
  READ ten = Read(presets, 10);
  ASSERT_EQ(ten.ok, 1);
  EXPECT_EQ(ten.out.type, SCRIPT_CAMERA_PRESET_ID);
  EXPECT_EQ(N(ten), 10.0f);
  ASSERT_TRUE(Camera_GetSiteEval(10)->computed);
  const KZVECTOR4 eye = Camera_GetSiteEyePoint(10);
  // Moving the shot camera does not rebuild the preset within the frame.
  Active()->focus.output_point = {500.0f, 0.0f, 500.0f, 1.0f};
  Active()->focus.targets[0].point = {500.0f, 0.0f, 500.0f, 1.0f};
  const float distance = Camera_GetSiteDistance(10);
  EXPECT_EQ(N(Read(presets, 10)), 10.0f);
  EXPECT_EQ(Camera_GetSiteDistance(10), distance);
  EXPECT_EQ(Vec(Read(ten.out, 6)), (std::vector<float>{eye.x, eye.y, eye.z, 1.0f}));
  EXPECT_EQ(N(Read(ten.out, 2)), distance);
  EXPECT_EQ(N(Read(ten.out, 1)), static_cast<float>(Camera_IsSiteOccluded(10)));
  EXPECT_EQ(N(Read(ten.out, 4)), static_cast<float>(Camera_GetSiteElevation(10)) * SCRIPT_ANGLE16_TO_DEGREES);
  // The active camera already standing at the site may not cut to it.
  Active()->position.source = 4;
  Active()->position.site_record.site = 10;
  EXPECT_EQ(N(Read(ten.out, 0)), 0.0f);
  EXPECT_EQ(Read(Number(SCRIPT_CAMERA_PRESET_ID, 48.0f), 2).ok, 0) << "no site 48";

  // V1 names 0-33, V2 0-47 (its 47 typed with V2's preset id).
  EXPECT_EQ(N(Read(presets, 33)), 33.0f);
  EXPECT_EQ(Read(presets, 34).ok, 0);
  SCRIPT_VALUE presets_v2{};
  presets_v2.type = Script_MapTypeToV2(SCRIPT_CAMERA_PRESET_ENUM);
  READ last = Read(presets_v2, 47, true);
  ASSERT_EQ(last.ok, 1);
  EXPECT_EQ(N(last), 47.0f);
  EXPECT_EQ(last.out.type, Script_MapTypeToV2(SCRIPT_CAMERA_PRESET_ID));
  EXPECT_TRUE(Camera_GetSiteEval(47)->computed);
  EXPECT_EQ(Read(presets_v2, 48, true).ok, 0);
}

TEST_F(CameraTypes, AContextIdsPlaceDistanceAndViewFromTheActiveCamera) {
  CAMERA_OBJECT* c = Active();
  c->position.source = 0;
  // Id 23 names the marker: its root joint through the overlays.
  const SCRIPT_VALUE subject = Number(SCRIPT_TYPE_CONTEXT_OBJECT, 23.0f);
  c->position.position = {100.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(N(Read(subject, 0)), 1.0f);
  EXPECT_EQ(Obj(Read(subject, 2)), &marker);
  EXPECT_EQ(Vec(Read(subject, 3)), (std::vector<float>{100.0f, 0.0f, 300.0f, 1.0f}));
  EXPECT_EQ(Vec(Read(subject, 4)), (std::vector<float>{0.0f, 0.0f, -1.0f, 0.0f}));
  READ point = Read(subject, 5);
  EXPECT_EQ(point.out.type, 169u);
  EXPECT_EQ(Vec(point), Vec(Read(subject, 3)));
  READ distance = Read(subject, 6);
  EXPECT_EQ(distance.out.type, 0u);
  EXPECT_FLOAT_EQ(N(distance), 300.0f) << "300 cm in front of the camera's position";

  // An id that names nothing: no object; its place is the camera's point
  // for the id (the basket at the far end).
  const SCRIPT_VALUE basket = Number(SCRIPT_TYPE_CONTEXT_OBJECT, 9.0f);
  EXPECT_EQ(N(Read(basket, 0)), 0.0f);
  EXPECT_EQ(Read(basket, 2).ok, 0);
  KZVECTOR4 p{}, v{};
  Camera_GetFocusKindPoint(nullptr, 9, &p, &v);
  c->position.position = {p.x, p.y, p.z - 250.0f, 1.0f};
  EXPECT_FLOAT_EQ(N(Read(basket, 6)), 250.0f);

  // In view from a site or a fixed point; never from the gameplay camera's
  // position, even for the point the camera looks at.
  for (const auto& [source, in_view] : {std::pair{0, 1.0f}, std::pair{4, 1.0f}, std::pair{3, 0.0f}}) {
    c->position.source = source;
    const READ seen = Read(basket, 1);
    EXPECT_EQ(seen.ok, 1);
    EXPECT_EQ(N(seen), in_view) << source;
  }
  // The object id is tested for line of sight from the camera's eye: the
  // camera's scenery sweep (a recording double) blocks it.
  c->position.source = 0;
  c->pipeline.running.eye = {0.0f, 150.0f, -1000.0f, 1.0f};
  EXPECT_EQ(N(Read(subject, 1)), 1.0f);
  static std::vector<float> swept_from;
  CAMERA_SERVICES s = Camera_GetServices();
  s.Actor_SweepTest = [](const KZVECTOR4* from, const KZVECTOR4*, float, uint32_t) {
    swept_from.push_back(from->z);
    return 1;
  };
  Camera_SetServices(&s);
  EXPECT_EQ(N(Read(subject, 1)), 0.0f);
  EXPECT_EQ(swept_from, std::vector<float>{-1000.0f});
  EXPECT_EQ(N(Read(basket, 1)), 1.0f) << "a point names no subject to cover";
}

TEST_F(CameraTypes, AStoredPointMeasuresToTheBasketsAndSidelinesInBothRegistries) {
  // Id 23's point (100, 0, 300) typed as a reference position, then its
  // five distances: rows 0-4 to the places of ids 7-11.
  const READ point = Read(Number(SCRIPT_TYPE_CONTEXT_OBJECT, 23.0f), 5);
  ASSERT_EQ(point.out.type, SCRIPT_TYPE_CONTEXT_DISTANCES);
  for (int32_t k = 0; k < 5; ++k) {
    KZVECTOR4 p{}, v{};
    Camera_GetFocusKindPoint(nullptr, 7 + k, &p, &v);
    const float expected = std::sqrt((100.0f - p.x) * (100.0f - p.x) + p.y * p.y +
                                     (300.0f - p.z) * (300.0f - p.z));
    for (const bool v2 : {false, true}) {
      const READ d = Read(point.out, static_cast<uint32_t>(k), v2);
      ASSERT_EQ(d.ok, 1) << k;
      EXPECT_EQ(d.out.type, v2 ? 425u : SCRIPT_TYPE_DISTANCE) << k;
      EXPECT_FLOAT_EQ(N(d), expected) << k << " " << v2;
    }
  }
  EXPECT_EQ(Read(point.out, 5).ok, 0) << "five rows";
}

}  // namespace camera_types_test
