#include "presentation/overlay/sequence_screen.h"

namespace sequence_screen_local {
OVERLAY_SEQUENCE_SCREEN screen = {};
}  // namespace sequence_screen_local

namespace SSL = sequence_screen_local;

OVERLAY_SEQUENCE_SCREEN* Overlay_GetSequenceScreen() { return &SSL::screen; }
void Overlay_ResetSequenceScreen() { SSL::screen = OVERLAY_SEQUENCE_SCREEN{}; }

void Overlay_StepSequence() {
  ++SSL::screen.state;
  SSL::screen.advance = 0;
}
void Overlay_ContinueSequence() {
  if (SSL::screen.state == 8) Overlay_StepSequence();
}
void Overlay_EndSequence() {
  if (SSL::screen.state == 10) SSL::screen.advance = 1;
}
void Overlay_ShowSequenceResult() {
  if (SSL::screen.state == 4 || SSL::screen.state == 5) SSL::screen.advance = 1;
}
void Overlay_RestartSequence() { Overlay_StepSequence(); }
int32_t Overlay_IsSequencePaused() { return SSL::screen.paused; }
