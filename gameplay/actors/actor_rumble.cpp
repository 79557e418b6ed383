#include "gameplay/actors/actor_rumble.h"

void Actor_ResetRumble() {}
