// A menu with a layout drawn by its process's frame draw on the OpenGL
// device (EGL surfaceless) and read back: bound when pushed, its elements
// drawn by the screen's draw rows through the draw events, its highlight
// moved by the down event and held after the process's frame updates, and
// nothing of it drawn once popped. Skips without an OpenGL 3.3 core context.
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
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
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/text/gui_view.h"

namespace menu_process_gl_test {

using gl_draw_fixture::kSize;

// Builds a front-end layout package in memory, loads it, installs the real scene and layer
// functions as process services, then runs one process through push, down and pop with a pixel
// readback between steps. Activation attaches the draw rows to the layout, so each process draw
// reaches the element callback, which picks a colour from the item's phase. The down event only
// starts a segment; the process updates that follow move its time and so change the colour. The
// services and the package must be in place before the process is created.
constexpr uint32_t kContext = "MENU_PROCESS_GL_TEST"_kzhash;
// The narrow overload hashes element and segment names, the wide one layout names.
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// The backdrop fills the canvas, a button is a red bar (white while its
// highlight holds between its marks).
void DrawElement(const MENU_DRAW_CALL* call) {
  const uint32_t name = call->element->name_hash;
  const float* at = call->offset;
  if (name == H("BACKDROP")) {
    GameText_FillRect(0xFF2040A0u, -320.0f, -240.0f, -1.0f, 640.0f, 480.0f);
  } else if (name == H("BUTTON1") || name == H("BUTTON2") || name == H("BUTTON3")) {
    // The cast waits until the name has matched a button, so an element of another kind is not
    // read as a scene item.
    const auto* item = reinterpret_cast<const MENU_SCENE_ITEM*>(call->element);
    // Only phase 1 gives white; a button whose highlight has not reached its first mark, or has
    // finished, is red.
    const uint32_t colour = VelkoMenu_GetItemPhase(item) == 1 ? 0xFFFFFFFFu : 0xFFE02020u;
    GameText_FillRect(colour, at[0] - 100.0f, at[1] - 20.0f, -2.0f, 200.0f, 40.0f);
  }
}
// One row keyed 0 serves the backdrop and the buttons alike, which is why DrawElement tells them
// apart by name.
const VELKO_DRAW_BINDING kDraws[] = {{0, &DrawElement, nullptr}};
// The last number is the length of kDraws and has to grow with it.
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0, kDraws, 1};

void Activated(MENU_PROCESS* process) {
  // The scene is null for a menu without a bound layout, and then there is nothing to attach the
  // rows to.
  if (void* scene = VelkoMenu_GetMenuScene(process)) VelkoMenu_BindLayoutElements(scene, &kBindings, 0, 0);
}
void Down(MENU_PROCESS* process) {
  VelkoMenu_PlayItemSegmentByHash(static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process)), H("BUTTON2"),
                                  H("HIGHLIGHT_ON"));
}
// The zero row ends the table, since the definition carries no event count; new events go before
// it.
constexpr MENU_EVENT kEvents[] = {
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&Activated>}, {MENU_EVENT_DOWN, MENU_CALLS<&Down>}, {0, nullptr}};
const MENU_DEFINITION kRoot = {.name_hash = 1, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kMain = {
    .name_hash = 2, .events = kEvents, .hook = &VelkoMenu_StandardScreenHook, .layout_hash = H(u"mainmenu")};

class MenuProcessGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    // Without a device nothing below is set up, and TearDown makes the same test so that it undoes
    // only what was done.
    if (!device) return;
    kept_display = m->display_settings;
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(kSize);
    m->display_settings.wide = 0;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("process_layers.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "process_layers.iff", &heap, &work), 1);
    Gfx_InitDeviceState(nullptr, nullptr);
    kept = VelkoMenu_GetProcessServices();
    // Starts from a copy of the current services, so those not replaced here keep working.
    services = *kept;
    services.bind_scene = &VelkoMenu_BindTopScene;
    services.unbind_scene = &VelkoMenu_UnbindTopScene;
    services.advance_scene = &VelkoMenu_AdvanceTopScene;
    services.draw_menu_layer = &VelkoMenu_DrawMenuLayer;
    VelkoMenu_SetProcessServices(&services);
    id = VelkoMenu_CreateProcess(0x61E00001u, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
  }
  void TearDown() override {
    if (device) {
      // The process goes first, while the scene services it uses are still installed, and the
      // package is unloaded only after the animated layouts, which live in it, are cleared.
      VelkoMenu_DestroyProcess(id);
      VelkoMenu_SetProcessServices(kept);
      VelkoMenu_ClearAnimatedLayouts();
      Gfx_ReleaseDeviceState();
      context.Unload();
      test_support::ResetResourceRegistry();
      m->display_settings = kept_display;
    }
    GL_DRAW_TEST::TearDown();
  }
  std::vector<uint32_t> Drawn() {
    NewFrame(0xFF000000u);
    VelkoMenu_DrawProcess(id);
    return ReplayAndRead();
  }
  GFX_DISPLAY_MODE kept_display{};
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  const MENU_PROCESS_SERVICES* kept = nullptr;
  // Installed by address, so it has to stay alive until TearDown puts the kept services back.
  MENU_PROCESS_SERVICES services{};
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(MenuProcessGl, ThePushedLayoutMenuIsDrawnByTheProcessMovedByDownAndGoneOncePopped) {
  // The OR ignores alpha: 0x00000000 passes as black, while the backdrop's 0xFF2040A0 would fail.
  for (uint32_t px : Drawn()) ASSERT_EQ(px | 0xFF000000u, 0xFF000000u) << "the root has no layout";
  VelkoMenu_PushMenu(process, &kMain);
  std::vector<uint32_t> p = Drawn();
  ExpectNear(p[16 * kSize + 2], 0xFF2040A0u, "the backdrop");
  ExpectNear(p[16 * kSize + 16], 0xFFE02020u, "the middle button, not highlighted");

  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  // Fifteen updates of 1/60 s bring the segment to 0.25 s, long enough to enter the highlight's
  // held part.
  for (int i = 0; i < 15; ++i) VelkoMenu_UpdateProcess(id, 1.0f / 60.0f);
  p = Drawn();
  ExpectNear(p[16 * kSize + 16], 0xFFFFFFFFu, "the highlight holds on the middle button");
  // Still red, which shows that the segment was played on BUTTON2 alone.
  ExpectNear(p[20 * kSize + 16], 0xFFE02020u, "the button below it");

  VelkoMenu_PopMenu(process);
  for (uint32_t px : Drawn()) ASSERT_EQ(px | 0xFF000000u, 0xFF000000u) << "popped: nothing of it drawn";
}

}  // namespace menu_process_gl_test
