/*
 * Fills four entries of the telemetry's table through a reference, so they take effect at once
 * without a set call and other entries stay untouched.
 */
#include "shell/main/wiring/telemetry_services.h"

#include "net/config/online_config.h"
#include "online/upload/online_upload.h"
#include "presentation/overlay/telemetry.h"
#include "shell/match/match_screen.h"

void Main_InstallTelemetryServices() {
  OVERLAY_TELEMETRY_SERVICES& s = Overlay_GetTelemetryServices();
  s.Tangler_GetServiceValue = &Tangler_GetConfigValue;
  s.Online_GetSignedInUserId = &Online_GetSignedInUserId;
  s.Online_UploadContent = &Online_UploadContent;
  s.Main_IsMatchRunning = &Main_IsMatchRunning;
}
