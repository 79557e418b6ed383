#include "shell/main/run/audio_services.h"

#include "audio/system/audio_services.h"
#include "online/session/online_frame.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"

void Main_InstallAudioServices() {
  // The table is kept by address, so it lives as long as the program.
  static AUDIO_SERVICES services = {};
  services.Main_GetActiveMatch = Main_GetActiveMatch;
  services.Main_IsScreenFadeActive = Main_IsScreenFadeActive;
  services.Main_GetScreenFadeProgress = Main_GetScreenFadeProgress;
  services.Main_GetScreenFadeHold = Main_GetScreenFadeHold;
  // The fade's time plus hold.
  services.Main_GetScreenFadeLength = Main_GetScreenFadeDuration;
  services.Main_MapAudioLevel = Main_GetWindowVolumeScale;
  services.Main_IsMatchUpdating = Main_IsMatchUpdating;
  services.Online_SignalSyncPoint = Online_SignalSyncPoint;
  services.Online_IsSyncPointReached = Online_IsSyncPointReached;
  services.Online_ConsumeSyncPoint = Online_ConsumeSyncPoint;
  Audio_SetServices(&services);
}
