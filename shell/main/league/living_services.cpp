#include "shell/main/league/living_services.h"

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
  GameMode_SetLivingServices(&living);
}
