// Controller vibration as match start resets it. The effects, their
// two-motor records and the per-frame update come with the vibration code;
// until then there is nothing to reset.
#pragma once

void Actor_ResetRumble();
