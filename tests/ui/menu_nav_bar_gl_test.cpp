// A cascade level whose layout names the icon bar, drawn by its process's
// frame draw on the OpenGL device (EGL surfaceless) and read back: the bar
// is drawn with the level, its current item's icon lit; the down event
// lights the next one; a finished transition draws no bar. Skips without an
// OpenGL 3.3 core context.
#include <vector>

#include "engine/resource/static_context.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/nav_bar_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/navigation.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_scene.h"

namespace menu_nav_bar_gl_test {

using gl_draw_fixture::kSize;
constexpr uint32_t kContext = "MENU_NAV_BAR_GL_TEST"_kzhash;
// Both colours carry a full top byte because IconPixel forces that byte to 0xFF before they are
// compared.
constexpr uint32_t kLit = 0xFFE8B020u, kUnlit = 0xFF2A3440u;
const MENU_DEFINITION kRoot = {.name_hash = 0x4E4AB0F0u, .hook = &VelkoMenu_StandardScreenHook};

class MenuNavBarGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  // The base SetUp leaves device null when there is no usable context, so the rest is skipped
  // here; TearDown tests the same pointer so that it undoes only a set-up that was attempted.
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    kept_display = m->display_settings;
    // A square target of kSize pixels a side is what IconPixel's scaling relies on.
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(kSize);
    m->display_settings.wide = 0;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    const std::vector<uint8_t> bytes = nav_bar_fixture::Package();
    ASSERT_FALSE(bytes.empty());
    files.Add("nav_bar.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "nav_bar.iff", &heap, &work), 1);
    Gfx_InitDeviceState(nullptr, nullptr);
    kept = VelkoMenu_GetProcessServices();
    // Start from the installed table and replace just four callbacks, so the others keep working.
    // The table is a member because its address is installed, and it has to outlive the process.
    services = *kept;
    services.bind_scene = &VelkoMenu_BindTopScene;
    services.unbind_scene = &VelkoMenu_UnbindTopScene;
    services.advance_scene = &VelkoMenu_AdvanceTopScene;
    services.draw_menu_layer = &VelkoMenu_DrawMenuLayer;
    VelkoMenu_SetProcessServices(&services);
    nav_bar_fixture::Prepare();
    id = VelkoMenu_CreateProcess(0x4E4AB0F1u, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
  }
  // The process goes first, while the services it was created with are still installed; the
  // package and the registry go after the things that point into them.
  void TearDown() override {
    if (device) {
      VelkoMenu_DestroyProcess(id);
      VelkoMenu_SetProcessServices(kept);
      VelkoMenu_SetNavigationListener(nullptr);
      *VelkoMenu_GetNavState() = {};
      int32_t n = 0;
      // The template rows outlive the test, so their layout pointers are cleared before the
      // package memory is unloaded. The loop tests n before lowering it: n of 9 gives nine rows, 0
      // gives none.
      for (MENU_NAV_TEMPLATE* t = VelkoMenu_GetNavTemplates(&n); n-- > 0; ++t) t->layout = nullptr;
      VelkoMenu_ClearAnimatedLayouts();
      Gfx_ReleaseDeviceState();
      context.Unload();
      test_support::ResetResourceRegistry();
      m->display_settings = kept_display;
    }
    GL_DRAW_TEST::TearDown();
  }
  // Each call moves the menu on by one sixtieth of a second before drawing, so two calls in a row
  // do not show the same moment. The frame is cleared to opaque black, the colour the tests take
  // as nothing drawn.
  std::vector<uint32_t> Drawn() {
    VelkoMenu_UpdateProcess(id, 1.0f / 60.0f);
    NewFrame(0xFF000000u);
    VelkoMenu_DrawProcess(id);
    return ReplayAndRead();
  }
  // The pixel at the middle of an icon.
  static uint32_t IconPixel(const std::vector<uint32_t>& p, int32_t icon) {
    float x = 0, y = 0;
    nav_bar_fixture::IconCentre(icon, &x, &y);
    // Menu space is 640 by 480 with its origin in the middle and y upwards, while image rows run
    // downwards. The point (-160, 120) gives 160/640 and 120/480, so a quarter of kSize both ways.
    const int32_t px = static_cast<int32_t>((x + 320.0f) / 640.0f * kSize);
    const int32_t py = static_cast<int32_t>((240.0f - y) / 480.0f * kSize);
    // The sample lies six columns left of the mapped centre, and the OR takes alpha out of the
    // comparison.
    return p[static_cast<size_t>(py) * kSize + static_cast<size_t>(px) - 6] | 0xFF000000u;
  }
  GFX_DISPLAY_MODE kept_display{};
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  // Written as a copy because a member initialiser takes no parentheses, and braces would mean a
  // list holding one element instead of 65536 bytes.
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  const MENU_PROCESS_SERVICES* kept = nullptr;
  MENU_PROCESS_SERVICES services{};
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(MenuNavBarGl, TheLevelsIconBarIsDrawnWithItsCurrentItemLitAndDownLightsTheNext) {
  VelkoMenu_BeginTransition(process, &nav_bar_fixture::kCascade, nullptr);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &nav_bar_fixture::kCascade);
  ASSERT_NE(VelkoMenu_GetNavState()->layout, nullptr) << "the level's layout names the icon bar";
  std::vector<uint32_t> p = Drawn();
  ExpectNear(IconPixel(p, 0), kLit, "the current item's icon");
  ExpectNear(IconPixel(p, 1), kUnlit, "the second icon");
  ExpectNear(IconPixel(p, 2), kUnlit, "the third icon");
  // Compared exactly, since an untouched pixel still has the clear colour.
  EXPECT_EQ(IconPixel(p, 3), 0xFF000000u) << "no fourth item: no fourth icon";

  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  p = Drawn();
  ExpectNear(IconPixel(p, 0), kUnlit, "left");
  ExpectNear(IconPixel(p, 1), kLit, "the highlight moved down");

  VelkoMenu_FinishTransition(process);
  // ASSERT stops at the first wrong pixel instead of reporting thousands.
  for (uint32_t px : Drawn()) ASSERT_EQ(px | 0xFF000000u, 0xFF000000u) << "the cascade closed: no bar";
}

}  // namespace menu_nav_bar_gl_test
