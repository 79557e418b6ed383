/*
 * Puts the recorder, the capture holds and the reel maker back to their cleared state, and
 * separately registers the audio raw-data handler.
 */
#include "presentation/replay/replay_init.h"

#include "audio/system/response_resources.h"
#include "engine/resource/resource_registry.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_recorder.h"

void Replay_InitState() {
  Replay_ClearRecorder();
  Replay_ClearCaptureHolds();
  Replay_ResetReelMaker();
}
void Replay_RegisterRawDataHandler() { Util_RegisterResourceHandler(Audio_GetRawDataHandler()); }
