#include "shell/main/run/audio_services.h"

#include "audio/system/audio_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"

void Main_InstallAudioServices() {
  static const AUDIO_SERVICES services = {
      .Main_GetActiveMatch = Main_GetActiveMatch,
      .Main_IsScreenFadeActive = Main_IsScreenFadeActive,
      .Main_GetScreenFadeProgress = Main_GetScreenFadeProgress,
      .Main_GetScreenFadeHold = Main_GetScreenFadeHold,
      // The fade's time plus hold.
      .Main_GetScreenFadeLength = Main_GetScreenFadeDuration,
      .Main_MapAudioLevel = Main_GetWindowVolumeScale,
      .Main_IsMatchUpdating = Main_IsMatchUpdating,
  };
  Audio_SetServices(&services);
}
