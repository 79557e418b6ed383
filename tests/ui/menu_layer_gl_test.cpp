// Menu layers drawn on the OpenGL device (EGL surfaceless) and read back:
// the main-menu layout as a layer on the screen (its backdrop, its buttons
// with the highlighted one held in its loop, its legend), then the same
// layout drawn into a render-target slot by the frame's render-target pass
// (the frame callback) and shown as a texture by a second layout, from
// the slot's colour texture and, resolved, from its resolve texture. The
// frames match references in tests/ui/data/ within 2 per channel
// (KZ_WRITE_REFERENCE=1 writes them). Skips without an OpenGL 3.3 core context.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/command/module_data.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/gui_view.h"

namespace menu_layer_gl_test {

using gl_draw_fixture::kSize;
using namespace layout_writer;

constexpr uint32_t kContext = "MENU_LAYER_GL_TEST"_kzhash;
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }
const uint32_t kSlotKey = H("MENU_SLOT");

// Binary PPM: "P6", width, height, 255, then RGB bytes.
int ReadPpm(const std::string& path, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  rgb->assign(static_cast<size_t>(kSize) * kSize * 3, 0);
  const size_t got = header == 3 && w == static_cast<int>(kSize) && h == static_cast<int>(kSize) && max == 255
                         ? std::fread(rgb->data(), 1, rgb->size(), f)
                         : 0;
  std::fclose(f);
  return got == rgb->size();
}
void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%u %u\n255\n", kSize, kSize);
  for (uint32_t p : pixels) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}
void ExpectReference(const char* name, const std::vector<uint32_t>& pixels) {
  const std::string path = std::string(KZ_SOURCE_DIR) + "/tests/ui/data/" + name;
  if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(path, pixels);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(ReadPpm(path, &reference)) << path;
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) {
      const int got = (pixels[i] >> (16 - 8 * c)) & 255;
      ASSERT_NEAR(got, reference[i * 3 + c], 2) << name << " pixel " << i % kSize << ", " << i / kSize;
    }
}

// Every element of the main menu draws a rectangle at its place: the
// backdrop the whole canvas, a button red (white while its highlight holds
// between its marks), the legend a green strip.
void DrawElement(const MENU_DRAW_CALL* call) {
  const uint32_t name = call->element->name_hash;
  const float* at = call->offset;
  if (name == H("BACKDROP")) {
    GameText_FillRect(0xFF2040A0u, -320.0f, -240.0f, -1.0f, 640.0f, 480.0f);
  } else if (name == H("BUTTON1") || name == H("BUTTON2") || name == H("BUTTON3")) {
    const auto* item = reinterpret_cast<const MENU_SCENE_ITEM*>(call->element);
    const uint32_t colour = VelkoMenu_GetItemPhase(item) == 1 ? 0xFFFFFFFFu : 0xFFE02020u;
    GameText_FillRect(colour, at[0] - 100.0f, at[1] - 20.0f, -2.0f, 200.0f, 40.0f);
  } else if (name == H("LEGEND")) {
    GameText_FillRect(0xFF20C040u, -320.0f, -240.0f, -2.0f, 640.0f, 40.0f);
  }
}
// The panel of the second layout: the slot's texture over the left half.
void DrawPanel(const MENU_DRAW_CALL*) {
  GFX_TEXTURE* texture = VelkoMenu_GetSlotTexture(VelkoMenu_FindTextureSlot(kSlotKey));
  ASSERT_NE(texture, nullptr);
  const GFX_PLAIN_VERTEX v[4] = {{-320, 240, -1, 0xFFFFFFFFu, 0, 0},
                                 {0, 240, -1, 0xFFFFFFFFu, 1, 0},
                                 {-320, -240, -1, 0xFFFFFFFFu, 0, 1},
                                 {0, -240, -1, 0xFFFFFFFFu, 1, 1}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, texture, nullptr);
}
// The same panel showing the slot's resolve texture.
void DrawResolvedPanel(const MENU_DRAW_CALL*) {
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(kSlotKey);
  ASSERT_NE(slot, nullptr);
  const GFX_PLAIN_VERTEX v[4] = {{-320, 240, -1, 0xFFFFFFFFu, 0, 0},
                                 {0, 240, -1, 0xFFFFFFFFu, 1, 0},
                                 {-320, -240, -1, 0xFFFFFFFFu, 0, 1},
                                 {0, -240, -1, 0xFFFFFFFFu, 1, 1}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, slot->resolve, nullptr);
}
const VELKO_DRAW_BINDING kMenuDraws[] = {{0, &DrawElement, nullptr}};
const VELKO_LAYOUT_BINDINGS kMenuBindings = {nullptr, 0, nullptr, 0, kMenuDraws, 1};
const VELKO_DRAW_BINDING kPanelDraws[] = {{H("PANEL"), &DrawPanel, nullptr}};
const VELKO_LAYOUT_BINDINGS kPanelBindings = {nullptr, 0, nullptr, 0, kPanelDraws, 1};
const VELKO_DRAW_BINDING kResolvedPanelDraws[] = {{H("PANEL"), &DrawResolvedPanel, nullptr}};
const VELKO_LAYOUT_BINDINGS kResolvedPanelBindings = {nullptr, 0, nullptr, 0, kResolvedPanelDraws, 1};

// The main menu again with a render-target key, a square target and a
// clear request first; and the layout that shows its slot.
int AddTestLayouts(PACKAGE_DESCRIPTION* d) {
  LAYOUT target;
  for (const NAMED_LAYOUT& l : LayoutWriter_FrontEndLayouts())
    if (l.name == u"mainmenu") target = l.layout;
  target.target_key = kSlotKey;
  target.aspect_width = target.aspect_height = 1.0f;
  ITEM clear;
  clear.kind = MENU_ITEM_CALLBACK;
  clear.mode = 0;
  target.items.insert(target.items.begin(), clear);
  LAYOUT show;
  show.items.push_back(Scene(H("PANEL"), u"mm_legend", 1, 0.0f, 0.5f));
  const std::vector<NAMED_LAYOUT> extra = {{u"mainmenu_target", target}, {u"showslot", show}};
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  for (const NAMED_LAYOUT& l : extra) {
    while (b.data.size() % 16) b.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = H(l.name.c_str());
    item.type_hash = LAYOUT_RESOURCE_TYPE;
    item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    item.offsets[block] = static_cast<uint32_t>(b.data.size());
    d->items.push_back(item);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    b.data.insert(b.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(b);
  return 1;
}

class MenuLayerGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    kept_display = m->display_settings;
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(kSize);
    m->display_settings.wide = 0;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(LayoutWriter_AddFrontEnd(&d), 1);
    AddTestLayouts(&d);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("layers.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "layers.iff", &heap, &work), 1);
    process.frame_seconds = 1.0f / 60.0f;
    process.tag = MENU_PROCESS_TAG_LIVE;
    Gfx_InitDeviceState(nullptr, nullptr);
  }
  void TearDown() override {
    if (device) {
      VelkoMenu_ClearAnimatedLayouts();
      // The test's frames are replayed in place: no frame holds the targets
      // (the shader the panel drew with lets go of its texture first).
      if (MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(kSlotKey))
        for (GFX_TEXTURE* t : {slot->colour, slot->depth, slot->resolve})
          if (t) {
            Gfx_DetachTextureBindings(t);
            t->last_use = 0;
          }
      VelkoMenu_ReleaseDynamicTextures();
      Gfx_ReleaseDeviceState();
      context.Unload();
      test_support::ResetResourceRegistry();
      m->display_settings = kept_display;
    }
    GL_DRAW_TEST::TearDown();
  }
  MENU_LAYOUT* Bound(const char16_t* name, const VELKO_LAYOUT_BINDINGS* bindings) {
    auto* l = static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, kContext, H(name), LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
    EXPECT_NE(l, nullptr);
    VelkoMenu_BindLayoutElements(l, bindings, 1, kContext);
    return l;
  }
  // The highlight played on the second button and held in its loop.
  void Highlight(MENU_LAYOUT* menu) {
    VelkoMenu_PlayItemSegmentByHash(menu, H("BUTTON2"), H("HIGHLIGHT_ON"));
    for (int i = 0; i < 15; ++i) VelkoMenu_SyncItemClock(menu, &process);
    ASSERT_EQ(VelkoMenu_GetItemPhaseByHash(menu, H("BUTTON2")), 1);
    ASSERT_EQ(VelkoMenu_GetItemPhaseByHash(menu, H("BUTTON1")), 0) << "the others still play in";
  }
  GFX_DISPLAY_MODE kept_display{};
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  MENU_PROCESS process = {};
};

TEST_F(MenuLayerGl, TheMainMenuDrawnAsALayerMatchesItsReference) {
  MENU_LAYOUT* menu = Bound(u"mainmenu", &kMenuBindings);
  ASSERT_NE(menu, nullptr);
  Highlight(menu);
  NewFrame(0xFF000000u);
  VelkoMenu_DrawLayer(menu, &process, nullptr);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[16 * kSize + 16], 0xFFFFFFFFu, "the highlighted middle button");
  ExpectNear(p[20 * kSize + 16], 0xFFE02020u, "the button below it");
  ExpectNear(p[16 * kSize + 2], 0xFF2040A0u, "the backdrop beside them");
  ExpectNear(p[31 * kSize + 16], 0xFF20C040u, "the legend along the bottom");
  ExpectReference("menu_layer_screen.ppm", p);
}

TEST_F(MenuLayerGl, TheSameLayoutDrawnIntoASlotIsShownAsATextureByASecondLayout) {
  MENU_LAYOUT* target = Bound(u"mainmenu_target", &kMenuBindings);
  MENU_LAYOUT* show = Bound(u"showslot", &kPanelBindings);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(show, nullptr);
  Highlight(target);

  // Drawn as a layer, a layout with a key draws nothing on the screen.
  NewFrame(0xFF000000u);
  VelkoMenu_DrawLayer(target, &process, nullptr);
  for (uint32_t px : ReplayAndRead()) ASSERT_EQ(px | 0xFF000000u, 0xFF000000u);

  // The frame's pass draws it into its slot; the second layout shows it.
  NewFrame(0xFF000000u);
  VelkoMenu_SyncItemClock(target, &process);
  // The pass runs as the frame callback that binding the layout registered.
  Gfx_RunFrameCallbacks();
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(kSlotKey);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->width, 32);
  EXPECT_EQ(slot->height, 32);
  EXPECT_EQ(slot->render, 0) << "ended";
  // No device thread makes the targets' objects here: made before the replay.
  for (GFX_TEXTURE* t : {slot->colour, slot->depth, slot->resolve}) Gfx_CreateGpuObjectNow(&t->device);
  VelkoMenu_DrawLayer(show, &process, nullptr);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[16 * kSize + 8], 0xFFFFFFFFu, "the highlighted button, squeezed into the left half");
  ExpectNear(p[16 * kSize + 1], 0xFF2040A0u, "the backdrop beside it");
  ExpectNear(p[16 * kSize + 24], 0xFF000000u, "the right half shows nothing");
  ExpectReference("menu_layer_slot.ppm", p);
}

// Resolving the slot copies what was drawn into it into its resolve
// texture, which then shows the same picture (the layout asks for no
// resolve of its own, so the texture held nothing before).
TEST_F(MenuLayerGl, AResolvedSlotShowsItsPictureThroughItsResolveTexture) {
  MENU_LAYOUT* target = Bound(u"mainmenu_target", &kMenuBindings);
  MENU_LAYOUT* show = Bound(u"showslot", &kResolvedPanelBindings);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(target->resolve, 0u);
  Highlight(target);
  NewFrame(0xFF000000u);
  VelkoMenu_SyncItemClock(target, &process);
  Gfx_RunFrameCallbacks();
  MENU_TEXTURE_SLOT* slot = VelkoMenu_FindTextureSlot(kSlotKey);
  ASSERT_NE(slot, nullptr);
  for (GFX_TEXTURE* t : {slot->colour, slot->depth, slot->resolve}) Gfx_CreateGpuObjectNow(&t->device);
  VelkoMenu_ResolveTextureSlot(slot);
  VelkoMenu_DrawLayer(show, &process, nullptr);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[16 * kSize + 8], 0xFFFFFFFFu, "the highlighted button, from the resolve texture");
  ExpectNear(p[16 * kSize + 1], 0xFF2040A0u, "the backdrop beside it");
  ExpectNear(p[16 * kSize + 24], 0xFF000000u, "the right half shows nothing");
  ExpectReference("menu_layer_slot.ppm", p);
}

}  // namespace menu_layer_gl_test
