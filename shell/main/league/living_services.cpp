#include "shell/main/league/living_services.h"

#include "engine/time/timer.h"
#include "league/game_mode/season/living_season.h"
#include "modes/franchise/living_import.h"
#include "online/sync/living_downloads.h"

void Main_InstallLivingServices() {
  GAMEMODE_LIVING_SERVICES living = {};
  living.is_sync_running = Online_IsLivingSyncRunning;
  living.start_sync = Online_StartLivingSync;
  living.get_download_version = Online_GetDownloadedVersion;
  living.is_service_reachable = Online_IsServiceReachable;
  living.is_download_complete = Online_IsDownloadComplete;
  living.take_cancel_press = Online_TakeCancelPress;
  living.import_living_data = Franchise_ImportLivingSeason;
  living.apply_live_feed = Online_ApplyLiveFeed;
  // The import's time slices are measured on the engine timer.
  living.now_seconds = [] {
    return Util_TimerFrequency ? static_cast<double>(Util_ReadTimer()) / static_cast<double>(Util_TimerFrequency)
                               : 0.0;
  };
  GameMode_SetLivingServices(&living);
}
