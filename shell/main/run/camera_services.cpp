#include "shell/main/run/camera_services.h"

#include "camera/core/camera_services.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/arena_shared_word.h"
#include "shell/config/config.h"
#include "render/playermodel/draw_mode.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "ui/menu/menu_process.h"

void Main_InstallCameraServices() {
  // The view zoom and aspect, the overlay objects and point cache, and the
  // replay capture's camera clip have no functions yet: their entries stay
  // null and the camera answers as in a world without them (the zoom is
  // the view's horizontal scale, no object resolves, nothing is captured).
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.PlayerModel_GetDrawMode = PlayerModel_GetDrawMode;
  s.PlayerModel_SetDrawMode = PlayerModel_SetDrawMode;
  s.Arena_SetCrowdCameraCutTime = Arena_SetCrowdCameraCutTime;
  s.Arena_SetSharedDistance = Arena_SetSharedDistance;
  s.Main_IsMatchUpdating = Main_IsMatchUpdating;
  s.Main_GetConfigValue = Main_GetConfigValue;
  s.Online_GetInputAxis = Online_GetInputAxis;
  s.Online_IsGameInProgress = Online_IsGameInProgress;
  s.Main_GetActiveMatch = Main_GetActiveMatch;
  s.Main_IsStartingMatch = Main_IsStartingMatch;
  s.Main_IsNoControllerActive = Main_IsNoControllerActive;
  s.Online_IsControllerSlotFree = Online_IsControllerSlotFree;
  s.Main_GetFirstGamePlayer = Main_GetFirstGamePlayer;
  s.Main_GetNextGamePlayer = Main_GetNextGamePlayer;
  // The gameplay camera takes its presets' wide-screen records on a wide display.
  s.VelkoMenu_IsWidescreen = [] { return VelkoMenu_IsWideDisplay() ? 1 : 0; };
  Camera_SetServices(&s);
}
