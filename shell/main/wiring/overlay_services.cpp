#include "shell/main/wiring/overlay_services.h"

#include "frontend/pages/ingame_pages.h"
#include "net/config/online_config.h"
#include "online/input/controller_slots.h"
#include "online/upload/online_upload.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/telemetry.h"
#include "shell/match/match_screen.h"

void Main_InstallOverlayServices() {
  OVERLAY_GATE_SERVICES& gate = Overlay_GetGateServices();
  gate.FrontEndPage_IsPresentationOff = &FrontEndPage_IsPresentationOff;
  gate.Online_IsControllerSlotFree = &Online_IsControllerSlotFree;
  gate.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  OVERLAY_TELEMETRY_SERVICES& telemetry = Overlay_GetTelemetryServices();
  telemetry.Tangler_GetServiceValue = &Tangler_GetConfigValue;
  telemetry.Online_GetSignedInUserId = &Online_GetSignedInUserId;
  telemetry.Online_UploadContent = &Online_UploadContent;
  telemetry.Main_IsMatchRunning = &Main_IsMatchRunning;
}
