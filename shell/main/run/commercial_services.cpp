#include "shell/main/run/commercial_services.h"

#include "camera/core/camera_system.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "shell/match/game_loader.h"
#include "shell/timed/screen_fade.h"

void Main_InstallShoeCommercialServices() {
  ARENA_COMMERCIAL_SERVICES s = Arena_GetShoeCommercialDefaultServices();
  s.GameLoader_GetStylePackage = &GameLoader_GetUniformStylePackage;
  s.GameLoader_GetVariantPackage = &GameLoader_GetUniformVariantPackage;
  // One camera set; no kind is asked of it (the set keeps 0).
  s.camera_start = [] { Camera_InitOneSet(0); };
  s.camera_update = [](float dt, float replay_dt) { Camera_Update(dt, replay_dt); };
  s.camera_end = &Camera_Shutdown;
  s.Main_StartScreenFade = [](int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(0, mode, colour, seconds, nullptr, 0);
  };
  Arena_SetShoeCommercialServices(&s);
}
