// The presentation telemetry's online entries: the online configuration's
// values, the signed-in user, the content upload, and whether a match runs.
#pragma once

void Main_InstallTelemetryServices();
