#include "presentation/overlay/telemetry.h"

int32_t Overlay_IsTelemetryRecording() { return 0; }
uint8_t* Overlay_GetTelemetryCounter() { return nullptr; }
