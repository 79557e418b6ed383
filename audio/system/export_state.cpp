#include "audio/system/export_state.h"

#include "audio/sound/voice.h"
#include "audio/voice/voice_engine.h"

namespace export_state_local {
int32_t state = 0;
}  // namespace export_state_local

int32_t Audio_GetExportState() { return export_state_local::state; }
void Audio_SetExportState(int32_t state) { export_state_local::state = state; }

void Audio_StepExportState() {
  int32_t& state = export_state_local::state;
  switch (state) {
    case 5:
      Audio_ServiceVoices();
      state = 3;
      return;
    case 6:
      state = 4;
      return;
    case 7:
      Audio_UpdateSounds(0.0f);
      state = 0;
      return;
    default:
      return;
  }
}
