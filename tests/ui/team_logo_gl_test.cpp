// A team's logo drawn on the OpenGL device (EGL surfaceless) from the
// small logo package the writer makes, and read back: the disc in the
// team's colours fills the 30 x 30 quad, its corners clear; a team without
// a logo draws nothing. Skips without an OpenGL 3.3 core context.
#include <cstring>
#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "league/records/teams/team_data.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/view/view.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/logo_writer.h"
#include "ui/text/game_text_front_end.h"

namespace team_logo_gl_test {

using gl_draw_fixture::kSize;

struct TEAMS_IN_WINDOW {
  TEAMDATA owls{}, nobody{};
  char16_t owls_name[16] = u"Harbor Owls";
  char16_t nobody_name[16] = u"Nobody";
};

class TeamLogoGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(logo_writer::LogoWriter_BuildPackage(16, {{u"Harbor Owls", kPrimary, kSecondary}}, &bytes), 1);
    files.Add("logos_small.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, GAMETEXT_LOGO_KIND_SMALL, "logos_small.iff", &heap, &work), 1);
    memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(memory, nullptr);
    std::memset(memory, 0, KZWINDOW_GRANULE);
    teams = new (memory) TEAMS_IN_WINDOW();
    teams->owls.name = teams->owls_name;
    teams->nobody.name = teams->nobody_name;
    Gfx_InitDeviceState(nullptr, nullptr);
    // No device thread makes the logo's texture here.
    logo = GameText_FindTeamLogoTextureAlt(&teams->owls);
    ASSERT_NE(logo, nullptr);
    Gfx_CreateGpuObjectNow(&logo->device);
    Gfx_CreateDeviceTexture(logo);
  }
  void TearDown() override {
    if (device) {
      GFX_MATERIAL_DESC none{};
      Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_2D), &none);
      if (logo) logo->last_use = 0;  // the frames are replayed in place
      Gfx_ReleaseDeviceState();
      context.Unload();
      test_support::ResetResourceRegistry();
      if (memory) Window_FreePages(memory, KZWINDOW_GRANULE);
    }
    GL_DRAW_TEST::TearDown();
  }
  std::vector<uint32_t> Frame(const TEAMDATA* team) {
    NewFrame(0xFF000000u);
    GFX_VIEW screen;
    Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
    Gfx_SetView(&screen);
    GameText_DrawTeamLogo(team, 1.0f, -4.5f);  // the quad covers (1, 1) to (31, 31)
    std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    return p;
  }
  static constexpr uint32_t kPrimary = 0xFF2040A0u, kSecondary = 0xFFE0E0E0u;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  void* memory = nullptr;
  TEAMS_IN_WINDOW* teams = nullptr;
  GFX_TEXTURE* logo = nullptr;
};

TEST_F(TeamLogoGl, TheLogoFillsItsQuadInTheTeamsColoursAndATeamWithoutOneDrawsNothing) {
  const std::vector<uint32_t> p = Frame(&teams->owls);
  ExpectNear(p[16 * kSize + 16], kPrimary, "the disc's centre");
  ExpectNear(p[16 * kSize + 2], kSecondary, "its ring");
  ExpectNear(p[2 * kSize + 2], 0xFF000000u, "a clear corner of the quad");
  ExpectNear(p[0], 0xFF000000u, "outside the quad");
  int32_t lit = 0;
  for (uint32_t px : Frame(&teams->nobody)) lit += (px & 0xFFFFFFu) != 0;
  EXPECT_EQ(lit, 0) << "no logo in the package";
}

}  // namespace team_logo_gl_test
