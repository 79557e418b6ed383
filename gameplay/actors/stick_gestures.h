// The ten per-user stick gesture records as match start clears them. The
// records and their matching come with the gesture code; until then there
// is nothing to clear.
#pragma once

void Actor_ClearStickGestures();
