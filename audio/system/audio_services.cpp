#include "audio/system/audio_services.h"

namespace audio_services_local {
const AUDIO_SERVICES kEmpty = {};
const AUDIO_SERVICES* services = &kEmpty;
}  // namespace audio_services_local

void Audio_SetServices(const AUDIO_SERVICES* services) {
  audio_services_local::services = services ? services : &audio_services_local::kEmpty;
}
const AUDIO_SERVICES& Audio_GetServices() { return *audio_services_local::services; }
