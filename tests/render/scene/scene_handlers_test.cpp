// Scenes and fonts bound from packages through their resource handlers.
#include <gtest/gtest.h>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/text/pipe.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_module.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace scene_handlers_test {

using namespace package_test;

// The resource registry is shared by the whole process, so each test starts from a reset registry
// with just these two handlers added. The work vector is scratch space handed to the package
// loader.
struct SCENE_HANDLERS : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
  }
  void TearDown() override {
    // Unloading comes before the handlers are unlinked, so that a package left loaded by a failed
    // assertion still has its handlers while it is unloaded.
    Util_UnloadContextByHash(Hash("scenes.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_GetFontResourceHandler()->Unlink();
  }
};

TEST_F(SCENE_HANDLERS, ASceneAndAFontBindFromAPackageAndUnbindWithIt) {
  const std::vector<uint8_t> scene = scene_writer::SceneWriter_Build(scene_fixture::SharedScene(1));
  // The font has the same contents as the scene and differs only in its name, so the item type
  // alone decides which handler takes it.
  scene_writer::SCENE f = scene_fixture::SharedScene(1);
  f.name = u"font";
  const std::vector<uint8_t> font = scene_writer::SceneWriter_Build(f);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data = scene;
  // Rounds the scene up to a multiple of 16, for example 100 bytes to 112, so that the font placed
  // after it starts on a 16-byte boundary within the block.
  b.data.resize((b.data.size() + 15) & ~size_t{15});
  const uint32_t font_at = static_cast<uint32_t>(b.data.size());
  b.data.insert(b.data.end(), font.begin(), font.end());
  d.blocks = {b};
  d.items = {Item(Hash("court"), GFX_SCENE_RESOURCE_TYPE, {0}), Item(Hash("digits"), GFX_FONT_RESOURCE_TYPE, {font_at})};
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("scenes.iff", file);
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  // Definitions registered elsewhere may already be counted, so the checks compare against this
  // starting value instead of fixed totals.
  const uint32_t definitions_before = module->definition_count;
  ASSERT_EQ(LoadPackage(&context, Hash("scenes.iff"), "scenes.iff", &heap, &work), 1);
  EXPECT_EQ(module->definition_count, definitions_before + 2) << "both items bound: their definitions registered";
  auto* bound = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, Hash("scenes.iff"), Hash("court"), GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(bound, nullptr);
  EXPECT_NE(bound->Definitions()[0].flags & GFX_DEFINITION_BOUND, 0);
  // Binding has turned the node's stored reference into a pointer to the definition inside the
  // same scene.
  EXPECT_EQ(bound->Nodes()[0].definition.get(), bound->Definitions());

  // The listing of what the handler holds: this scene has no textures.
  char16_t text[64] = {};
  KZSTRINGBUFFER pipe(text, 64);
  RESOURCE_ITEM* item = Util_FindResourceItem(Hash("scenes.iff"), Hash("court"), GFX_SCENE_RESOURCE_TYPE, nullptr);
  ASSERT_NE(item, nullptr);
  Gfx_GetSceneResourceHandler()->Notify(&pipe, nullptr, 0, 0, item, context.header);
  EXPECT_EQ(pipe.Length(), 0);

  // The bound scene and item pointers belong to the package, so they must not be used after this
  // call.
  EXPECT_EQ(Util_UnloadContextByHash(Hash("scenes.iff")), 1);
  EXPECT_EQ(module->definition_count, definitions_before) << "unbound with the package";
}

TEST(SCENE_HANDLER_CALLS, BindAloneRefusesAndTheTranslatorAddsTheTemporaryBase) {
  EXPECT_EQ(Gfx_GetSceneResourceHandler()->Bind(nullptr, nullptr), 0);
  EXPECT_EQ(Gfx_GetFontResourceHandler()->Bind(nullptr, nullptr), 0);
  EXPECT_EQ(Gfx_GetSceneResourceHandler()->BindWithCallback(nullptr, nullptr, nullptr, nullptr, nullptr), 0)
      << "no scene record";
  uint8_t temporary[64];
  // A lambda can become a plain function pointer only if it captures nothing. Static locals need
  // no capture, so the translator can record its arguments in them.
  static uint8_t* seen = nullptr;
  static void* seen_table = nullptr;
  KZRESOURCE_ADDRESS_TRANSLATOR translator = [](void* address, void* table, uint32_t*) -> void* {
    seen = static_cast<uint8_t*>(address);
    seen_table = table;
    // The extra byte marks an address that went through the translator: offset 40 comes back as
    // 41.
    return static_cast<uint8_t*>(address) + 1;
  };
  int table = 0;
  const struct {
    KZRESOURCE_ADDRESS_TRANSLATOR translator;
    uint8_t* temporary;
    uintptr_t expected;
  } cases[] = {
      {nullptr, nullptr, 40},  // no temporary block: the plain offset
      {nullptr, temporary, reinterpret_cast<uintptr_t>(temporary + 40)},
      {translator, temporary, reinterpret_cast<uintptr_t>(temporary + 41)},
  };
  for (const auto& c : cases) {
    // The fields are the translator, its table, the temporary block and that block's size, which
    // is 0 when there is no block.
    GFX_SCENE_BINDING_RECORD record{c.translator, &table, c.temporary, c.temporary ? 64u : 0u};
    EXPECT_EQ(reinterpret_cast<uintptr_t>(Gfx_SceneDataCallback(40, &record, nullptr)), c.expected);
  }
  // The translator received base plus 40, so the temporary base is added before translation, not
  // after it.
  EXPECT_EQ(seen, temporary + 40);
  EXPECT_EQ(seen_table, &table);
}

}  // namespace scene_handlers_test
