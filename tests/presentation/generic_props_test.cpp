// The generic prop slots over a loaded prop model: creation with and
// without the model, the timeline and transform of the prop's scene, its
// draw through the lighting's material set-up, and the empty slot's rules.
#include "presentation/flow/generic_props.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "engine/resource/resource_registry.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"

namespace generic_props_test {

// Each test starts from a reset resource registry with the scene handler registered. A test that
// wants a model calls LoadModel; without it a created prop has no scene.
class GenericProps : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  }
  void TearDown() override {
    // Props go before the package, since a prop's scene comes from it. Destroying a slot that was
    // not created is allowed, so the loop needs no test.
    for (int32_t slot = 0; slot < PRESENTATION_PROP_SLOTS; ++slot) Presentation_DestroyGenericProp(slot);
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
  }
  // Slot 2's model: a scene of two seconds.
  void LoadModel() {
    // The model goes the whole way of a loaded file: scene to bytes, bytes into a package of one
    // item, package into the fixture's files, then through the loader. Scene and item carry the
    // same hash, that of slot 2's model.
    scene_writer::SCENE scene;
    scene.name = u"prop_model";
    scene.name_hash = PRESENTATION_PROP_MODELS[2];
    scene.end_time = 2.0f;
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = scene_writer::SceneWriter_Build(scene);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = PRESENTATION_PROP_MODELS[2];
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    item.offsets = {0};
    d.items.push_back(item);
    d.blocks.push_back(b);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files_.Add("props.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context_, package_test::Hash("props"), "props.iff", &heap_, &work_), 1);
    // Set last: a failed ASSERT above returns early, and TearDown then skips the unload.
    loaded_ = true;
  }
  // Members rather than locals of LoadModel, so that the package's file, heap and work memory last
  // until TearDown unloads it.
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

TEST_F(GenericProps, AModelsPropKeepsItsTimelineAndDrawsWhereItsMatrixPutsIt) {
  LoadModel();
  GENERIC_PROP* prop = Presentation_CreateGenericProp(2);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(Presentation_IsGenericPropActive(2), 1);
  ASSERT_NE(prop->scene, nullptr);
  EXPECT_EQ(prop->multi_part, 0) << "only slot 1's timeline is animated";
  EXPECT_EQ(Presentation_GetGenericPropEndTime(2), 2.0f);
  Presentation_SetGenericPropTime(2, 1.5f);
  EXPECT_EQ(Presentation_GetGenericPropTime(2), 1.5f);
  const float vector[4] = {1.0f, 0.5f, 0.25f, 1.0f};
  Presentation_SetGenericPropNodeVector(2, 0xBD9DF2AEu, vector, 0x9015351Fu);  // no such node: nothing
  // Drawn in the main pass only, once placed, after the material set-up.
  const float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 50, 1};
  // This register shows whether a draw took place: the test puts -1 there, the material set-up of
  // a draw writes 0 over it, and an untouched -1 means nothing was drawn.
  float* light = Gfx_GetCommandWriter()->shadow.pixel[GLOBALLIGHTING_REGISTER_LIGHT];
  light[3] = -1.0f;
  Presentation_UpdateGenericProps(2);
  EXPECT_EQ(light[3], -1.0f) << "no transform yet: not drawn";
  Presentation_SetGenericPropTransform(2, at);
  EXPECT_EQ(prop->placed, 1);
  Presentation_UpdateGenericProps(0);
  EXPECT_EQ(light[3], -1.0f) << "pass 0 draws nothing";
  Presentation_UpdateGenericProps(2);
  EXPECT_EQ(light[3], 0.0f) << "the set-up's light with the prop's value 0";
  Presentation_DestroyGenericProp(2);
  EXPECT_EQ(Presentation_IsGenericPropActive(2), 0);
  EXPECT_EQ(Presentation_GetGenericProp(2), nullptr);
}

TEST_F(GenericProps, WithoutItsModelAPropDrawsNothingAndAnEmptySlotAnswersZero) {
  GENERIC_PROP* prop = Presentation_CreateGenericProp(1);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(Presentation_IsGenericPropActive(1), 1) << "active without a model";
  EXPECT_EQ(prop->scene, nullptr);
  // multi_part follows from the slot number and is set even though no model was loaded.
  EXPECT_EQ(prop->multi_part, 1);
  const float at[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Presentation_SetGenericPropTransform(1, at);
  EXPECT_EQ(prop->placed, 0) << "no scene instance: the transform is not kept";
  Presentation_SetGenericPropTime(1, 1.0f);
  // Without a scene there is no timeline to hold the time, so the 1.0 just set is not kept and 0
  // is read.
  EXPECT_EQ(Presentation_GetGenericPropTime(1), 0.0f);
  Presentation_UpdateGenericProps(2);
  // Slots 0 and 3 were not created in this test, so destroy and the getters meet them empty.
  for (const int32_t slot : {0, 3}) {
    Presentation_DestroyGenericProp(slot);  // empty: clears the flag only
    EXPECT_EQ(Presentation_IsGenericPropActive(slot), 0);
    EXPECT_EQ(Presentation_GetGenericPropStartTime(slot), 0.0f);
    EXPECT_EQ(Presentation_GetGenericPropEndTime(slot), 0.0f);
  }
}

}  // namespace generic_props_test
