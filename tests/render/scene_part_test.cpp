// Scene parts over stored scene data: binding and its undo, the model by
// name, the joint world matrices, culling against a view, drawing and
// switches; and data that must be refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/model/model.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace scene_part_test {

namespace {

// Scene data in the address window, laid out as a scene package stores it:
// two models, then parts, then what they point at. Stored pointers are
// self-relative.
class SCENE_DATA {
 public:
  // Everything the scene holds lives in this one granule, and the destructor frees it. The takes
  // together must stay within KZWINDOW_GRANULE bytes.
  SCENE_DATA() { base = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1)); }
  ~SCENE_DATA() { Window_FreePages(base, KZWINDOW_GRANULE); }
  // A copy would free the same pages a second time, so copying is ruled out.
  SCENE_DATA(const SCENE_DATA&) = delete;
  SCENE_DATA& operator=(const SCENE_DATA&) = delete;

  // Rounds the used count up to the alignment, hands out the bytes there and moves the count past
  // them. With 34 bytes used and an alignment of 16 the block starts at (34 + 15) / 16 * 16 = 48.
  // The bytes are not cleared here, so callers that need zeros clear them.
  uint8_t* Take(uint32_t bytes, uint32_t alignment = 16) {
    used = (used + alignment - 1) / alignment * alignment;
    uint8_t* p = base + used;
    used += bytes;
    return p;
  }
  // The terminator is stored too: u"body" takes (4 + 1) * 2 = 10 bytes. Two-byte alignment is
  // enough for text, and the next take rounds up again for its own block.
  uint8_t* Text(const std::u16string& text) {
    uint8_t* p = Take(static_cast<uint32_t>((text.size() + 1) * 2), 2);
    std::memcpy(p, text.c_str(), (text.size() + 1) * 2);
    return p;
  }
  // Stores the distance from the field itself plus one, so that 0 is left to mean null and a field
  // pointing at itself holds 1. A field at offset 0x10 with its target at 0x40 holds 0x31. A
  // target before the field wraps around as an unsigned value. The field must already be at its
  // final place, since moving it would change what it points at.
  static void Ref(void* field, const void* target) {
    const uint32_t v = target ? static_cast<uint32_t>(static_cast<const uint8_t*>(target) -
                                                      static_cast<const uint8_t*>(field) + 1)
                              : 0;
    std::memcpy(field, &v, 4);
  }
  // The end of the data as the bind calls are told it. It grows with each take, so a block taken
  // last ends exactly at this size.
  uint32_t Size() const { return used; }

  uint8_t* base;
  uint32_t used = 0;
};

constexpr uint32_t kKeyA = 0xA0, kKeyB = 0xB0, kKeyC = 0xC0;

// Model 0 "body": three joints in a chain, three switch entries over words
// 0 and 2; model 1 "ball" without joints or groups.
struct SCENE {
  SCENE_DATA data;
  GFX_MODEL* models;
  std::vector<GFX_SCENE_PART*> parts;

  SCENE() {
    // The models are the first take and so start at the data's base. The refusal case that stores
    // base + 8 as a model relies on this: it lands inside model 0 but not on the start of a model.
    models = reinterpret_cast<GFX_MODEL*>(data.Take(2 * sizeof(GFX_MODEL)));
    std::memset(models, 0, 2 * sizeof(GFX_MODEL));
    SCENE_DATA::Ref(&models[0].name, data.Text(u"body"));
    SCENE_DATA::Ref(&models[1].name, data.Text(u"ball"));
    models[0].bounding_radius = 1.0f;
    models[1].bounding_radius = 2.0f;
    auto* groups = reinterpret_cast<GFX_MODEL_GROUP*>(data.Take(3 * sizeof(GFX_MODEL_GROUP)));
    // The last two values are the index of the switch word and the mask of the bits the entry owns
    // in it. A and B share word 0 with separate masks, C has word 2, and word 1 belongs to no
    // entry, so a stray write to it can be noticed.
    groups[0] = GFX_MODEL_GROUP{kKeyA, {}, 0, 0, 0x1};
    groups[1] = GFX_MODEL_GROUP{kKeyB, {}, 0, 0, 0x6};
    groups[2] = GFX_MODEL_GROUP{kKeyC, {}, 0, 2, 0x80};
    SCENE_DATA::Ref(&groups[0].name, data.Text(u"a"));
    models[0].group_count = 3;
    SCENE_DATA::Ref(&models[0].groups, groups);
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(data.Take(3 * sizeof(GFX_MODEL_JOINT)));
    std::memset(joints, 0, 3 * sizeof(GFX_MODEL_JOINT));
    // The offsets lie on different axes, so a summed position shows which joints went into it.
    const float offsets[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (int16_t j = 0; j < 3; ++j) {
      std::memcpy(joints[j].parent_offset, offsets[j], sizeof(offsets[j]));
      // Gives the parents -1, 0 and 1: joint 0 is the root and the others hang from the joint
      // before them.
      joints[j].parent = static_cast<int16_t>(j - 1);
    }
    SCENE_DATA::Ref(&joints[2].name, data.Text(u"hand"));
    models[0].joint_count = 3;
    SCENE_DATA::Ref(&models[0].joints, joints);
  }

  // A part placing the named model with every pointer set; stored model
  // pointer at the same model, as a tool writes it.
  GFX_SCENE_PART* Part(const char16_t* model_name, int model_index) {
    auto* part = reinterpret_cast<GFX_SCENE_PART*>(data.Take(sizeof(GFX_SCENE_PART)));
    std::memset(part, 0, sizeof(*part));
    for (int i = 0; i < 4; ++i) part->local.m[i][i] = 1.0f;
    SCENE_DATA::Ref(&part->name, data.Text(u"part"));
    if (model_name) SCENE_DATA::Ref(&part->model_name, data.Text(model_name));
    if (model_index >= 0) SCENE_DATA::Ref(&part->model, &models[model_index]);
    part->radius_scale = 1.0f;
    // Three matrices, one for each joint of "body", the model with the most joints.
    SCENE_DATA::Ref(&part->world_matrices, data.Take(3 * sizeof(KZMATRIX)));
    SCENE_DATA::Ref(&part->drawing_record, data.Take(16));
    SCENE_DATA::Ref(&part->parameter_values, data.Take(16));
    // Three words, because the highest word index among the groups is 2.
    uint32_t* words = reinterpret_cast<uint32_t*>(data.Take(3 * 4));
    words[0] = words[1] = words[2] = 0;
    SCENE_DATA::Ref(&part->switch_words, words);
    parts.push_back(part);
    return part;
  }

  // Stops at the first model that is refused. The tests here bind the models before they fix up
  // any part, as parts look their model up among them.
  int BindModels() {
    return Gfx_BindModel(&models[0], nullptr, nullptr, data.base, data.Size()) &&
           Gfx_BindModel(&models[1], nullptr, nullptr, data.base, data.Size());
  }
  // A count of 0 stands for a scene without models, even though the array is still passed.
  int FixUp(GFX_SCENE_PART* part, int32_t count = 2) {
    return Gfx_FixUpScenePart(part, models, count, data.base, data.Size());
  }
};

TEST(ScenePart, FixUpThenUndoGivesTheStoredBytesBackAndZeroStaysZero) {
  SCENE s;
  // Name and stored pointer both choose model 1, so the byte comparison at the end does not depend
  // on which of them was used.
  GFX_SCENE_PART* full = s.Part(u"ball", 1);
  GFX_SCENE_PART* empty = reinterpret_cast<GFX_SCENE_PART*>(s.data.Take(sizeof(GFX_SCENE_PART)));
  std::memset(empty, 0, sizeof(*empty));
  ASSERT_EQ(s.BindModels(), 1);
  // Taken after the models are bound and before the parts are fixed up, so the comparison covers
  // the parts' own round trip alone.
  uint8_t stored[2][sizeof(GFX_SCENE_PART)];
  std::memcpy(stored[0], full, sizeof(stored[0]));
  std::memcpy(stored[1], empty, sizeof(stored[1]));

  // The target has to be worked out before the fix-up, while the field still holds its
  // self-relative value.
  const uint8_t* matrices = Util_SelfRelativeTarget(&full->world_matrices, full->world_matrices.offset);
  ASSERT_EQ(s.FixUp(full), 1);
  EXPECT_EQ(full->model.get(), &s.models[1]);
  EXPECT_EQ(std::u16string(full->name.get()), u"part");
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(full->world_matrices.get()), matrices);
  ASSERT_EQ(s.FixUp(empty, 0), 1);
  // Words 16 to 31 are bytes 64 to 127 of the part. A null reference must stay 0 there and not
  // turn into an address made from its field's position.
  for (uint32_t word = 16; word < 32; ++word) EXPECT_EQ(reinterpret_cast<uint32_t*>(empty)[word], 0u) << word;

  EXPECT_EQ(Gfx_UnfixScenePart(full), 1);
  EXPECT_EQ(Gfx_UnfixScenePart(empty), 1);
  EXPECT_EQ(std::memcmp(full, stored[0], sizeof(stored[0])), 0);
  EXPECT_EQ(std::memcmp(empty, stored[1], sizeof(stored[1])), 0);
}

TEST(ScenePart, ModelIsBoundByNameAndAnUnknownNameLeavesNone) {
  SCENE s;
  GFX_SCENE_PART* by_name = s.Part(u"body", 1);  // the name wins over the stored pointer
  // The stored pointer is a good one to "ball", so a fix-up that fell back on it would be noticed.
  GFX_SCENE_PART* unknown = s.Part(u"nobody", 1);
  GFX_SCENE_PART* by_pointer = s.Part(nullptr, 1);
  ASSERT_EQ(s.BindModels(), 1);
  ASSERT_EQ(s.FixUp(by_name), 1);
  ASSERT_EQ(s.FixUp(unknown), 1);
  ASSERT_EQ(s.FixUp(by_pointer), 1);
  EXPECT_EQ(by_name->model.get(), &s.models[0]);
  EXPECT_EQ(by_pointer->model.get(), &s.models[1]);
  // No stale stored value: the part has no model, draws nothing and has no
  // switch entries.
  EXPECT_EQ(unknown->model.offset, 0u);
  EXPECT_EQ(Gfx_DrawScenePart(unknown), 0);
  EXPECT_EQ(Gfx_FindScenePartSwitch(unknown, kKeyA), nullptr);
  EXPECT_NE(Gfx_FindScenePartSwitch(by_name, kKeyA), nullptr);
  EXPECT_EQ(Gfx_FindScenePartSwitch(by_name, 0x1234), nullptr);
}

TEST(ScenePart, RefusedDataIsLeftAsStored) {
  struct CASE {
    const char* what;
    // Runs on a part that is otherwise good, after the models are bound and before the bytes are
    // saved for comparison.
    void (*spoil)(SCENE& s, GFX_SCENE_PART* part);
    int32_t model_count;
  } cases[] = {
      {"name outside", [](SCENE&, GFX_SCENE_PART* p) { p->name.offset = 0x7FFF0000; }, 2},
      {"name before the data", [](SCENE& s, GFX_SCENE_PART* p) { SCENE_DATA::Ref(&p->name, s.data.base - 2); }, 2},
      {"model name without terminator",
       [](SCENE& s, GFX_SCENE_PART* p) {
         // Taken last, so the text ends exactly where the data does. Its two characters are both
         // nonzero, and the search for a terminator has to stop at the data's end.
         uint8_t* end = s.data.Take(4, 2);
         std::memset(end, 'x', 4);
         SCENE_DATA::Ref(&p->model_name, end);
       },
       2},
      {"world matrices past the end",
       [](SCENE& s, GFX_SCENE_PART* p) { SCENE_DATA::Ref(&p->world_matrices, s.data.base + s.data.Size() - 64); }, 2},
      {"drawing record outside", [](SCENE&, GFX_SCENE_PART* p) { p->drawing_record.offset = 0x80000001u; }, 2},
      {"parameters misaligned",
       [](SCENE&, GFX_SCENE_PART* p) { p->parameter_values.offset += 1; }, 2},
      {"switch words past the end",
       [](SCENE& s, GFX_SCENE_PART* p) { SCENE_DATA::Ref(&p->switch_words, s.data.base + s.data.Size() - 4); }, 2},
      {"world matrices over the part",
       [](SCENE&, GFX_SCENE_PART* p) { SCENE_DATA::Ref(&p->world_matrices, p); }, 2},
      {"switch words over the model",
       [](SCENE& s, GFX_SCENE_PART* p) { SCENE_DATA::Ref(&p->switch_words, &s.models[0].joints); }, 2},
      {"stored model that is no scene model",
       [](SCENE& s, GFX_SCENE_PART* p) {
         // Without a model name the stored pointer is what counts, so it is the pointer that gets
         // checked.
         p->model_name.offset = 0;
         SCENE_DATA::Ref(&p->model, s.data.base + 8);
       },
       2},
      {"stored model without scene models", [](SCENE&, GFX_SCENE_PART* p) { p->model_name.offset = 0; }, 0},
  };
  // Each case builds its own scene, so one case's damage cannot cause the next one's refusal.
  for (const CASE& c : cases) {
    SCENE s;
    GFX_SCENE_PART* part = s.Part(u"body", 0);
    ASSERT_EQ(s.BindModels(), 1);
    c.spoil(s, part);
    uint8_t before[sizeof(GFX_SCENE_PART)];
    std::memcpy(before, part, sizeof(before));
    EXPECT_EQ(s.FixUp(part, c.model_count), 0) << c.what;
    EXPECT_EQ(std::memcmp(before, part, sizeof(before)), 0) << c.what;
  }
  // A part that does not lie inside its data is refused too.
  SCENE s;
  GFX_SCENE_PART* part = s.Part(u"body", 0);
  ASSERT_EQ(s.BindModels(), 1);
  // The size given ends 64 bytes into the part, so the part starts inside the data but runs past
  // its end.
  EXPECT_EQ(Gfx_FixUpScenePart(part, s.models, 2, s.data.base, static_cast<uint32_t>(
                                   reinterpret_cast<uint8_t*>(part) - s.data.base + 64)), 0);
}

TEST(Model, BindingRefusesJointsWhoseParentDoesNotComeFirst) {
  struct CASE {
    const char* what;
    // A parent must be -1 or a lower index than the joint's own. In {-1, 2, 0} joint 1 names joint
    // 2, which comes after it, and in {-1, 1, 1} it names itself.
    int16_t parents[3];
    int bound;
  } cases[] = {
      {"chain", {-1, 0, 1}, 1},     {"two roots", {-1, -1, 0}, 1}, {"own parent", {-1, 1, 1}, 0},
      {"later parent", {-1, 2, 0}, 0}, {"below -1", {-2, 0, 1}, 0},
  };
  for (const CASE& c : cases) {
    SCENE s;
    // The model is not bound yet, so its joints are reached through the stored self-relative
    // value.
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(
        Util_SelfRelativeTarget(&s.models[0].joints, s.models[0].joints.offset));
    for (int j = 0; j < 3; ++j) joints[j].parent = c.parents[j];
    uint8_t before[sizeof(GFX_MODEL)];
    std::memcpy(before, &s.models[0], sizeof(before));
    EXPECT_EQ(Gfx_BindModel(&s.models[0], nullptr, nullptr, s.data.base, s.data.Size()), c.bound) << c.what;
    if (!c.bound) {
      EXPECT_EQ(std::memcmp(before, &s.models[0], sizeof(before)), 0) << c.what;
    }
  }
  SCENE s;
  s.models[0].joint_count = 100000;  // more joints than the data holds
  EXPECT_EQ(Gfx_BindModel(&s.models[0], nullptr, nullptr, s.data.base, s.data.Size()), 0);
  // The good count is put back so that only the overlap below can be the reason for the refusal.
  s.models[0].joint_count = 3;
  // Each offset counts from its own field, so the groups start 8 bytes plus the gap between the
  // two fields away from the first joint.
  s.models[0].groups.offset = s.models[0].joints.offset + 8;  // groups over the joints
  EXPECT_EQ(Gfx_BindModel(&s.models[0], nullptr, nullptr, s.data.base, s.data.Size()), 0);
}

// Gives each test a fresh scene with one fixed-up "body" part, a headless device and a current
// view. Binding comes before fixing up, and the view is updated before it is made current.
class DrawnScenePart : public ::testing::Test {
 protected:
  void SetUp() override {
    device = Gfx_CreateHeadlessDevice();
    device->ClearDraws();
    part = s.Part(u"body", 0);
    ASSERT_EQ(s.BindModels(), 1);
    ASSERT_EQ(s.FixUp(part), 1);
    Gfx_InitPerspectiveView(&view, nullptr);  // at the origin, looking down -z
    view.Update();
    Gfx_SetView(&view);
  }
  void TearDown() override {
    // The current view is taken away before the device is destroyed and before the view member
    // itself goes.
    Gfx_SetView(nullptr);
    Gfx_DestroyHeadlessDevice();
  }
  // Identity local matrices for every joint.
  void ResetJoints() {
    // The part's world matrices are both input and output: they hold the joints' local matrices
    // going in and the world matrices coming out. They must be reset before each computation, or
    // the second would build on the first one's results.
    KZMATRIX* world = part->world_matrices.get();
    for (int j = 0; j < 3; ++j) {
      std::memset(&world[j], 0, sizeof(KZMATRIX));
      for (int i = 0; i < 4; ++i) world[j].m[i][i] = 1.0f;
    }
  }
  // Places the part's bounding sphere at (x, y, z) through its first
  // world matrix.
  void PlaceAt(float x, float y, float z) {
    // Writes the result directly, without computing the joints. Translation sits in row 3 of the
    // matrix.
    KZMATRIX* world = part->world_matrices.get();
    std::memset(world, 0, sizeof(KZMATRIX));
    for (int i = 0; i < 4; ++i) world->m[i][i] = 1.0f;
    world->m[3][0] = x;
    world->m[3][1] = y;
    world->m[3][2] = z;
  }

  SCENE s;
  GFX_SCENE_PART* part = nullptr;
  GFX_VIEW view;
  GFX_HEADLESS_DEVICE* device = nullptr;
};

TEST_F(DrawnScenePart, WorldMatricesFollowTheJointsFromTheRoot) {
  part->local.m[3][0] = 10.0f;
  ResetJoints();
  Gfx_ComputeScenePartMatrices(part);
  const KZMATRIX* world = part->world_matrices.get();
  // The root gets the part's 10 plus its own offset of 1, which makes x = 11. Joint 1 adds 2 in y
  // and joint 2 adds 3 in z, each on top of its parent's position.
  const float expected[3][3] = {{11, 0, 0}, {11, 2, 0}, {11, 2, 3}};
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(world[j].m[3][k], expected[j][k]) << j << k;
  // Facing the camera: the root's axes are the view's (right, up negated,
  // forward); the local position stays.
  const KZVECTOR4 eye{0, 0, 0, 1}, right{1, 0, 0, 1};
  GFX_VIEW turned = view;
  turned.LookAt(&eye, &right);
  Gfx_SetView(&turned);
  part->flags |= GFX_PART_FACE_CAMERA;
  ResetJoints();
  Gfx_ComputeScenePartMatrices(part);
  EXPECT_FLOAT_EQ(world[0].m[0][2], 1.0f);  // right is +z when looking down +x
  EXPECT_FLOAT_EQ(world[0].m[2][0], 1.0f);  // forward is +x
  // The root joint's offset (1, 0, 0) runs along the turned right axis.
  EXPECT_FLOAT_EQ(world[0].m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(world[0].m[3][2], 1.0f);
}

TEST_F(DrawnScenePart, CullingHidingAndWhatTheDrawRecords) {
  struct CASE {
    const char* what;
    float z;          // the sphere's centre on the view axis; radius 1
    uint32_t flags;   // the part's
    // The view's draw flags use the same bits as a part's flags, but count for all parts drawn
    // with that view. Hiding wins over skipping the test, as the case with both shows.
    uint32_t view_flags;
    int drawn;
  } cases[] = {
      {"ahead", -100, 0, 0, 1},
      {"behind the eye", 100, 0, 0, 0},
      {"far outside, test skipped", 100, GFX_PART_SKIP_VIEW_TEST, 0, 1},
      {"far outside, the view skips", 100, 0, GFX_PART_SKIP_VIEW_TEST, 1},
      {"hidden part", -100, GFX_PART_HIDDEN, 0, 0},
      {"the view hides every part", -100, GFX_PART_SKIP_VIEW_TEST, GFX_PART_HIDDEN, 0},
      // The near plane lies at -32: 1.5 beyond it with r = 1 is within 2r.
      {"just beyond the near plane", -32 + 2.5f, 0, 0, 0},
      {"just beyond, widened", -32 + 2.5f, GFX_PART_WIDE_VIEW_TEST, 0, 1},
      {"too far beyond, widened", -32 + 3.5f, GFX_PART_WIDE_VIEW_TEST, 0, 0},
  };
  // For the near plane cases, a centre at -29.5 lies 2.5 beyond the plane, more than the radius of
  // 1, so it is culled. Widening by twice the radius raises the limit to 3: 2.5 is then drawn,
  // while 3.5, at -28.5, is still culled.
  for (const CASE& c : cases) {
    PlaceAt(0, 0, c.z);
    part->flags = c.flags;
    Gfx_GetCurrentView()->draw_flags = c.view_flags;
    // Read before the calls and compared after them: the widened test must leave the shared
    // frustum as it found it, or later parts would be culled against a moved plane.
    const float near_constant = Gfx_GetCurrentView()->frustum.group[1][3][0];
    EXPECT_EQ(Gfx_IsScenePartDrawn(part), c.drawn) << c.what;
    EXPECT_EQ(Gfx_DrawScenePart(part), c.drawn) << c.what;
    EXPECT_EQ(Gfx_GetCurrentView()->frustum.group[1][3][0], near_constant) << c.what;
  }
  Gfx_GetCurrentView()->draw_flags = 0;
  // The radius scale counts only with its flag.
  PlaceAt(0, 0, -32 + 1.5f);
  // The centre at -30.5 lies 1.5 beyond the near plane. That is outside for the model's radius of
  // 1 and inside once the scale makes it 2.
  part->radius_scale = 2.0f;
  part->flags = 0;
  EXPECT_EQ(Gfx_IsScenePartVisible(part, Gfx_GetCurrentView()), 0);
  part->flags = GFX_PART_SCALE_RADIUS;
  EXPECT_EQ(Gfx_IsScenePartVisible(part, Gfx_GetCurrentView()), 1);

  // A drawn part's model is recorded with its palette, one entry a joint.
  PlaceAt(0, 0, -100);
  part->flags = GFX_PART_SCALE_RADIUS | GFX_PART_DRAW_FLAG_2 | 0xABCD0000u;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  ASSERT_NE(writer, nullptr);
  // Cleared first, so a palette found afterwards must come from this draw.
  writer->wanted.palette = nullptr;
  ASSERT_EQ(Gfx_DrawScenePart(part), 1);
  ASSERT_NE(writer->wanted.palette, nullptr);
  EXPECT_EQ(Gfx_PaletteEntries(writer->wanted.palette->header), 3u);
  Gfx_SetWantedPalette(writer, nullptr);
}

TEST_F(DrawnScenePart, SwitchesTouchOnlyTheirOwnBits) {
  const GFX_MODEL_GROUP* a = Gfx_FindScenePartSwitch(part, kKeyA);
  const GFX_MODEL_GROUP* b = Gfx_FindScenePartSwitch(part, kKeyB);
  const GFX_MODEL_GROUP* c = Gfx_FindScenePartSwitch(part, kKeyC);
  ASSERT_TRUE(a && b && c);
  uint32_t* words = part->switch_words.get();
  // These four bits belong to no entry and must survive every change below.
  words[0] = 0xF0;
  Gfx_SetScenePartSwitch(part, b, 1);
  // B owns both bits of 0x6, and 0xF0 | 0x6 = 0xF6. A's bit next to them stays clear.
  EXPECT_EQ(words[0], 0xF6u);
  EXPECT_EQ(Gfx_IsScenePartSwitchOn(part, b), 1);
  EXPECT_EQ(Gfx_IsScenePartSwitchOn(part, a), 0);
  Gfx_SetScenePartSwitch(part, a, 1);
  Gfx_SetScenePartSwitch(part, b, 0);
  // Setting A gives 0xF7, and clearing B's 0x6 from that leaves 0xF1, with A still on.
  EXPECT_EQ(words[0], 0xF1u);
  Gfx_SetScenePartSwitch(part, c, 1);
  EXPECT_EQ(words[2], 0x80u);
  EXPECT_EQ(words[1], 0u);
  // An entry addressing a word the part's model does not have is neither
  // read nor written.
  const GFX_MODEL_GROUP stray{0, {}, 0, 3, 0x1};
  // Word 3 lies just past the part's words 0 to 2. Asking for the switch after setting it must
  // still answer off.
  Gfx_SetScenePartSwitch(part, &stray, 1);
  EXPECT_EQ(Gfx_IsScenePartSwitchOn(part, &stray), 0);
}

}  // namespace

}  // namespace scene_part_test
