// The registry's component objects as the program runs them: each kind's
// static object, null for a kind not built yet.
#pragma once
#include "presentation/hud/hud_components.h"

HUD_COMPONENT_OBJECTS Presentation_DefaultHudComponentObjects();
