#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "render/device/headless_device.h"
#include "render/resource/texture.h"
#include "render/scene/scene_module.h"
#include "render/scene/materials/texture_slot.h"
#include "tests/render/scene/scene_fixture.h"

namespace {

using scene_fixture::BOUND_SCENE;
using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

using scene_fixture::FloatAt;

// A slot "Diffuse" publishing ENABLE (8), WIDTH (0), HEIGHT (4) and FACES
// (12); its binding at 16, its sampler states at 36; only state 6 (the
// minification filter) may be set.
scene_writer::SCENE SlotScene(int nodes) {
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = H(u"slotted");
  d.data_size = 96;
  const char16_t* names[4] = {u"Diffuse_WIDTH", u"Diffuse_HEIGHT", u"Diffuse_ENABLE", u"Diffuse_FACES"};
  for (int i = 0; i < 4; ++i) {
    scene_writer::PARAMETER p;
    p.name_hash = H(names[i]);
    p.value_offset = static_cast<uint16_t>(4 * i);
    d.parameters.push_back(p);
  }
  // The slot's minification filter as a parameter (class 4, state 6).
  scene_writer::PARAMETER filter;
  filter.name_hash = H(u"DiffuseFilter");
  filter.type_hash = 0x96b58c11u;
  filter.flags = scene_writer::Flags(2, 4);
  filter.index = 6;
  filter.value_offset = 16;
  d.parameters.push_back(filter);
  scene_writer::SLOT slot;
  slot.name_hash = H(u"Diffuse");
  slot.derived_mask = 0x1 | 0x2 | 0x4 | 0x10;
  slot.binding_offset = 16;
  slot.sampler_offset = 36;
  slot.settable = 0x40;
  d.slots.push_back(slot);
  s.definitions.push_back(d);
  for (int i = 0; i < nodes; ++i) {
    scene_writer::NODE n;
    n.name_hash = H(u"node") + static_cast<uint32_t>(i);
    n.definition = 0;
    // The no-texture values binding publishes are the stored defaults.
    n.data.assign(96, 0);
    const float one = 1.0f;
    for (uint32_t o : {0u, 4u, 12u}) std::memcpy(n.data.data() + o, &one, 4);
    s.nodes.push_back(n);
  }
  return s;
}

struct WINDOW_TEXTURES {
  WINDOW_BLOCK block{4 * sizeof(GFX_TEXTURE)};
  GFX_TEXTURE* Make(int i, uint16_t w, uint16_t h, uint8_t kind) {
    auto* t = reinterpret_cast<GFX_TEXTURE*>(block.bytes + i * sizeof(GFX_TEXTURE));
    Gfx_InitTextureWithFormat(t, kind, 21, w, h, 1, 1, 1, nullptr, nullptr, 1, 0, 0);
    for (uint32_t k = 0; k < GFX_SAMPLER_STATE_COUNT; ++k) t->sampler.values[k] = 100 + k;
    return t;
  }
};

TEST(TextureSlots, BindingPublishesSizesAndFacesAndNullPublishesOnes) {
  BOUND_SCENE s(SlotScene(1));
  ASSERT_EQ(s.bound, 1);
  WINDOW_TEXTURES textures;
  GFX_TEXTURE* plain = textures.Make(0, 256, 128, 2);
  GFX_TEXTURE* cube = textures.Make(1, 64, 64, 3);
  GFX_SCENE_NODE* n = s.Node(0);
  struct CASE {
    GFX_TEXTURE* texture;
    float width, height, enable, faces;
  };
  for (const CASE& c : {CASE{plain, 256, 128, 1, 1}, CASE{nullptr, 1, 1, 0, 1}, CASE{cube, 64, 64, 1, 6}}) {
    EXPECT_EQ(Gfx_SetSceneTexture(n, H(u"Diffuse"), c.texture), 1);
    EXPECT_EQ(FloatAt(n, 0), c.width);
    EXPECT_EQ(FloatAt(n, 4), c.height);
    EXPECT_EQ(FloatAt(n, 8), c.enable);
    EXPECT_EQ(FloatAt(n, 12), c.faces);
  }
  // The binding sits in the texture's list of users.
  auto* binding = reinterpret_cast<GFX_TEXTURE_BINDING*>(n->data.get() + 16);
  EXPECT_EQ(cube->users[0], Window_ToOffset(binding));
  EXPECT_EQ(binding->texture.get(), cube);
  // The same texture again publishes nothing.
  const float stale = 7.0f;
  std::memcpy(n->data.get(), &stale, 4);
  Gfx_SetSceneTexture(n, H(u"Diffuse"), cube);
  EXPECT_EQ(FloatAt(n, 0), 7.0f);
  // A missing slot and a texture outside the window bind nothing.
  EXPECT_EQ(Gfx_SetSceneTexture(n, H(u"Missing"), plain), 0);
  GFX_TEXTURE outside{};
  EXPECT_EQ(Gfx_SetSceneTexture(n, H(u"Diffuse"), &outside), 0);
  EXPECT_EQ(binding->texture.get(), cube);
  Gfx_SetSceneTexture(n, H(u"Diffuse"), nullptr);
}

// A package's scene binds on the loading thread while the main thread sets
// a texture on its own node: each publishes the sizes through its own
// node's definition. The package's definition keeps width and height the
// other way round, so a size published through it lands on the wrong word.
TEST(TextureSlots, APackageBindingOnTheLoadingThreadLeavesTheMainThreadsPublishingItsOwn) {
  BOUND_SCENE own(SlotScene(1));
  ASSERT_EQ(own.bound, 1);
  scene_writer::SCENE swapped = SlotScene(1);
  std::swap(swapped.definitions[0].parameters[0].value_offset, swapped.definitions[0].parameters[1].value_offset);
  WINDOW_BLOCK package(scene_writer::SceneWriter_Build(swapped));
  WINDOW_TEXTURES textures;
  GFX_TEXTURE* plain = textures.Make(0, 256, 128, 2);
  constexpr int kRounds = 300;
  int package_bound = 0;
  std::thread loader([&] {
    for (int i = 0; i < kRounds; ++i) {
      package_bound += Gfx_BindSceneData(package.Scene(), package.size, nullptr, nullptr);
      Gfx_UnbindSceneData(package.Scene(), nullptr);
    }
  });
  GFX_SCENE_NODE* n = own.Node(0);
  int wrong = 0;
  for (int i = 0; i < kRounds; ++i) {
    GFX_TEXTURE* t = i & 1 ? nullptr : plain;
    ASSERT_EQ(Gfx_SetSceneTexture(n, H(u"Diffuse"), t), 1);
    wrong += FloatAt(n, 0) != (t ? 256.0f : 1.0f) || FloatAt(n, 4) != (t ? 128.0f : 1.0f);
  }
  loader.join();
  EXPECT_EQ(package_bound, kRounds);
  EXPECT_EQ(wrong, 0);
  Gfx_SetSceneTexture(n, H(u"Diffuse"), nullptr);
}

TEST(TextureSlots, AReleasedTextureLeavesTheNodesThatBoundItNamingNone) {
  BOUND_SCENE s(SlotScene(2));
  ASSERT_EQ(s.bound, 1);
  WINDOW_TEXTURES textures;
  GFX_TEXTURE* t = textures.Make(0, 256, 128, 2);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Gfx_SetSceneTexture(s.Node(i), H(u"Diffuse"), t), 1);
  ASSERT_EQ(FloatAt(s.Node(1), 8), 1.0f);
  Gfx_DetachTextureBindings(t);
  for (int i = 0; i < 2; ++i) {
    auto* binding = reinterpret_cast<GFX_TEXTURE_BINDING*>(s.Node(i)->data.get() + 16);
    EXPECT_EQ(binding->texture.get(), nullptr) << i;
    EXPECT_NE(binding->slot.get(), nullptr) << "the slot stays";
    EXPECT_EQ(FloatAt(s.Node(i), 8), 0.0f) << "no texture published";
    EXPECT_EQ(FloatAt(s.Node(i), 0), 1.0f);
  }
  EXPECT_EQ(t->users[0], Window_ToOffset(t->users)) << "no user left";
  // The slot binds again.
  EXPECT_EQ(Gfx_SetSceneTexture(s.Node(0), H(u"Diffuse"), t), 1);
  EXPECT_EQ(FloatAt(s.Node(0), 8), 1.0f);
  Gfx_SetSceneTexture(s.Node(0), H(u"Diffuse"), nullptr);
}

// A texture unloaded before the scenes that bind it, before the texture
// module has installed its services: the bindings still leave with it, so
// nothing the scene does afterwards reaches the texture's freed record.
TEST(TextureSlots, ATextureUnloadedBeforeItsScenesLeavesNoBindingBehindEvenWithoutTheModule) {
  const GFX_TEXTURE_MODULE_SERVICES* kept = Gfx_GetTextureModuleServices();
  Gfx_SetTextureModuleServices(nullptr);
  {
    BOUND_SCENE s(SlotScene(2));
    ASSERT_EQ(s.bound, 1);
    WINDOW_TEXTURES textures;
    GFX_TEXTURE* t = textures.Make(0, 64, 32, 2);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Gfx_SetSceneTexture(s.Node(i), H(u"Diffuse"), t), 1);
    for (void (*unload)(GFX_TEXTURE*) : {+[](GFX_TEXTURE* x) { Gfx_UnloadTexture(x, nullptr); }, &Gfx_ReleaseTexture}) {
      unload(t);
      for (int i = 0; i < 2; ++i) {
        auto* binding = reinterpret_cast<GFX_TEXTURE_BINDING*>(s.Node(i)->data.get() + 16);
        EXPECT_EQ(binding->texture.get(), nullptr) << i;
        EXPECT_EQ(binding->next.get(), binding) << "out of the freed record's list";
        EXPECT_EQ(FloatAt(s.Node(i), 8), 0.0f) << "no texture published";
      }
      // The record's memory is reused; the nodes let go of their slots and
      // bind again without touching it.
      std::memset(static_cast<void*>(t), 0xCD, sizeof(GFX_TEXTURE));
      std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE));
      for (int i = 0; i < 2; ++i) Gfx_SetSceneTexture(s.Node(i), H(u"Diffuse"), nullptr);
      EXPECT_EQ(std::memcmp(before.data(), t, sizeof(GFX_TEXTURE)), 0);
      t = textures.Make(0, 64, 32, 2);
      for (int i = 0; i < 2; ++i) ASSERT_EQ(Gfx_SetSceneTexture(s.Node(i), H(u"Diffuse"), t), 1);
    }
    for (int i = 0; i < 2; ++i) Gfx_SetSceneTexture(s.Node(i), H(u"Diffuse"), nullptr);
  }
  Gfx_SetTextureModuleServices(kept);
}

TEST(TextureSlots, OnlyAllowedStatesAreSetAndSkippedCopiesBindOnlyTheTexture) {
  BOUND_SCENE s(SlotScene(2));
  ASSERT_EQ(s.bound, 1);
  WINDOW_TEXTURES textures;
  GFX_TEXTURE* t = textures.Make(0, 32, 32, 2);
  GFX_SCENE_NODE* a = s.Node(0);
  GFX_SCENE_NODE* b = s.Node(1);
  const uint32_t count = a->change_count;
  EXPECT_EQ(Gfx_SetSceneTextureMipFilter(a, H(u"Diffuse"), 2), 0);  // state 7 not allowed
  EXPECT_EQ(Gfx_SetSceneTextureMinFilter(a, H(u"Diffuse"), 3), 1);
  EXPECT_EQ(a->change_count, count + 1);
  GFX_PARAMETER_HANDLE ha, hb;
  Gfx_FindSceneTextureSlot(a, H(u"Diffuse"), &ha);
  Gfx_FindSceneTextureSlot(b, H(u"Diffuse"), &hb);
  EXPECT_EQ(Gfx_GetSlotSamplerState(ha, 6), 3u);
  EXPECT_EQ(Gfx_GetSlotSamplerState(ha, 7), 0u);
  // The same state through its sampler-state parameter, both ways.
  float filter = 0.0f;
  GFX_PARAMETER_HANDLE hf;
  Gfx_FindSceneParameter(a, H(u"DiffuseFilter"), &hf);
  Gfx_ReadParameterFloatsHandle(hf, &filter, 1);
  EXPECT_EQ(filter, 3.0f);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(a, H(u"DiffuseFilter"), 2.0f), 16);
  EXPECT_EQ(Gfx_GetSlotSamplerState(ha, 6), 2u);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(a, H(u"DiffuseFilter"), 2.0f), 0);
  Gfx_SetSceneTextureMinFilter(a, H(u"Diffuse"), 3);
  Gfx_SetSceneTexture(a, H(u"Diffuse"), t);

  Gfx_CopyTextureSlot(hb, ha, 1, 0);
  EXPECT_EQ(Gfx_GetSlotSamplerState(hb, 6), 0u);
  EXPECT_EQ(reinterpret_cast<GFX_TEXTURE_BINDING*>(b->data.get() + 16)->texture.get(), t);
  EXPECT_EQ(FloatAt(b, 0), 32.0f);
  Gfx_CopyTextureSlot(hb, ha, 0, 0);
  EXPECT_EQ(Gfx_GetSlotSamplerState(hb, 6), 3u);
  Gfx_SetSceneTexture(a, H(u"Diffuse"), nullptr);
  Gfx_SetSceneTexture(b, H(u"Diffuse"), nullptr);
}

void MarkStates(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE* texture) {
  uint32_t* states = Gfx_GetSamplerStates(binding);
  for (uint32_t i = 0; i < 14; ++i)
    if (!(binding->slot->settable & (1u << i))) states[i] = texture ? 1 : 0xdefa0000u + i;
}
const GFX_SCENE_SAMPLER_SERVICES kMarking{MarkStates};

TEST(TextureSlots, BindingsBeforeTheFirstStartAreParkedAndCompletedThen) {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  const uint32_t starts = m->start_count;
  m->start_count = 0;
  Gfx_SetSceneSamplerServices(&kMarking);
  {
    BOUND_SCENE s(SlotScene(1));
    ASSERT_EQ(s.bound, 1);
    auto* binding = reinterpret_cast<GFX_TEXTURE_BINDING*>(s.Node(0)->data.get() + 16);
    EXPECT_EQ(m->parked.next.get(), binding);  // no texture and no start yet
    Gfx_StartSceneModule();
    GFX_PARAMETER_HANDLE h;
    Gfx_FindSceneTextureSlot(s.Node(0), H(u"Diffuse"), &h);
    EXPECT_EQ(Gfx_GetSlotSamplerState(h, 5), 0xdefa0005u);
    EXPECT_EQ(Gfx_GetSlotSamplerState(h, 6), 0u);  // settable: left to the node
    EXPECT_EQ(m->parked.next.get(), &m->parked);
    // After the start, a binding without texture is parked no more.
    WINDOW_TEXTURES textures;
    Gfx_SetSceneTexture(s.Node(0), H(u"Diffuse"), textures.Make(0, 8, 8, 2));
    Gfx_SetSceneTexture(s.Node(0), H(u"Diffuse"), nullptr);
    EXPECT_EQ(m->parked.next.get(), &m->parked);
  }
  Gfx_SetSceneSamplerServices(nullptr);
  m->start_count = starts;
}

}  // namespace
