#include "presentation/replay/highlight_reel.h"

namespace highlight_reel_local {
HIGHLIGHT_REEL_DVD_MENU dvd_menu_reel = {};
}

// No director-event history: there is no clip to gather.
void HIGHLIGHT_REEL_DVD_MENU::Prepare(MENU_PROCESS*, int32_t, int32_t) { clip_count = 0; }

HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel() { return &highlight_reel_local::dvd_menu_reel; }

void Replay_StartReel(const void*, const TEAMDATA*, const PLAYERDATA*, int32_t, int32_t, int32_t, int32_t) {}

void Replay_SetReelCallback(HIGHLIGHT_REEL* reel, REPLAY_REEL_CALLBACK callback) {
  if (reel) reel->callback = callback;
}

void Replay_PlayQueuedClips(HIGHLIGHT_REEL*) {}

void Replay_UpdateReel() {}

PLAYERDATA* Replay_GetDvdMenuPlayer() { return nullptr; }
