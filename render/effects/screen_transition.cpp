#include "render/effects/screen_transition.h"

namespace screen_transition_local {
int32_t armed = 0;
}  // namespace screen_transition_local

void Gfx_ResetScreenTransition() { screen_transition_local::armed = 1; }
void Gfx_ReleaseScreenTransition() { screen_transition_local::armed = 0; }
int32_t Gfx_IsScreenTransitionArmed() { return screen_transition_local::armed; }
