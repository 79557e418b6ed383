#include "shell/main/run/commercial_services.h"

#include "camera/core/camera_system.h"
#include "camera/sites/site_choice.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "shell/match/game_loader.h"
#include "shell/timed/screen_fade.h"

namespace commercial_services_local {
// The view the scene's draw replaced, put back at its end.
GFX_VIEW saved_view;
int32_t had_view = 0;
}  // namespace commercial_services_local

void Main_InstallShoeCommercialServices() {
  namespace L = commercial_services_local;
  ARENA_COMMERCIAL_SERVICES s = Arena_GetShoeCommercialDefaultServices();
  s.GameLoader_GetStylePackage = &GameLoader_GetUniformStylePackage;
  s.GameLoader_GetVariantPackage = &GameLoader_GetUniformVariantPackage;
  // One camera set; no kind is asked of it (the set keeps 0).
  s.camera_start = [] { Camera_InitOneSet(0); };
  s.camera_update = [](float dt, float replay_dt) { Camera_Update(dt, replay_dt); };
  s.camera_end = &Camera_Shutdown;
  // The scene is seen as a match is: through the current camera, without
  // one through the back buffer's default perspective view.
  s.view_begin = [] {
    L::had_view = Gfx_CopyCurrentView(&L::saved_view);
    if (Camera_GetCurrentView()) {
      Gfx_SetView(Camera_GetRenderView());
      return;
    }
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    Gfx_SetView(&view);
  };
  s.view_end = [] {
    Gfx_SetView(L::had_view ? &L::saved_view : nullptr);
    L::had_view = 0;
  };
  s.Main_StartScreenFade = [](int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(0, mode, colour, seconds, nullptr, 0);
  };
  Arena_SetShoeCommercialServices(&s);
}
