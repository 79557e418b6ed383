#include "gameplay/actors/stick_gestures.h"

void Actor_ClearStickGestures() {}
