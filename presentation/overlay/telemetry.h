// Presentation telemetry as the behaviour start-up counts into it: no
// telemetry record buffer exists, so nothing records and there is no
// counter block. Main thread only.
#pragma once
#include <cstdint>

int32_t Overlay_IsTelemetryRecording();
// The counter block while recording; null otherwise.
uint8_t* Overlay_GetTelemetryCounter();
