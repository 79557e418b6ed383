#include "presentation/replay/highlight_reel.h"

#include "presentation/replay/director_action_replay.h"

namespace highlight_reel_local {
HIGHLIGHT_REEL_DVD_MENU dvd_menu_reel = {};
}

// No director-event history: there is no clip to gather.
void HIGHLIGHT_REEL_DVD_MENU::Prepare(MENU_PROCESS*, int32_t, int32_t) { clip_count = 0; }

HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel() { return &highlight_reel_local::dvd_menu_reel; }

void Replay_SetReelCallback(HIGHLIGHT_REEL* reel, REPLAY_REEL_CALLBACK callback) {
  if (reel) reel->callback = callback;
}

void Replay_PlayQueuedClips(HIGHLIGHT_REEL*) {}

void Replay_UpdateReel() {}

PLAYERDATA* Replay_GetDvdMenuPlayer() { return nullptr; }

int32_t Replay_IsReelPlaying() { return Replay_GetCurrentReel() ? 1 : 0; }

int32_t Replay_IsReelInPhase6() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  return reel && reel->phase == 6 ? 1 : 0;
}

int32_t Replay_IsReelInPhase5To7() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  return reel && reel->phase >= 5 && reel->phase <= 7 ? 1 : 0;
}

int32_t Replay_IsReelFinished() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  if (!reel) return 0;
  return (reel->current_clip == reel->clip_count - 1 && !reel->clips_pending) || reel->ended ? 1 : 0;
}

// The replay store that reels read from is not built, so it is never busy.
int32_t Replay_CanReelContinue() { return Replay_GetCurrentReel() && !Replay_IsReelFinished() ? 1 : 0; }

int32_t Replay_GetReelClipCount() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  return reel ? reel->clip_count : 0;
}

int32_t Replay_GetCurrentClipIndex() {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  if (!reel) return -1;
  int32_t i = reel->current_clip;
  if (i > reel->clip_count - 1) i = reel->clip_count - 1;
  return i < 0 ? 0 : i;
}

const REPLAY_REEL_CLIP* Replay_GetReelClip(int32_t i) {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  if (!reel || !reel->clips || i < 0 || i >= reel->clip_count) return nullptr;
  return &reel->clips[i];
}

int32_t Replay_IsClipValid(const REPLAY_REEL_CLIP* clip) { return clip && (clip->flags & 3u) ? 1 : 0; }

int32_t Replay_GetClipKind(const REPLAY_REEL_CLIP* clip) {
  return Replay_IsClipValid(clip) ? static_cast<int32_t>(clip->flags >> 16) : 0;
}

int32_t Replay_ClipHasMarker(const REPLAY_REEL_CLIP* clip, int32_t key) {
  const int32_t kind = Replay_GetClipKind(clip);
  if (!Replay_IsClipValid(clip) || kind == 23 || kind == 24) return 0;
  for (const auto& slot : clip->participants)
    if (slot.id == key) return 1;
  return 0;
}

int32_t Replay_GetClipParticipant(const REPLAY_REEL_CLIP* clip, int32_t k) {
  const int32_t kind = Replay_GetClipKind(clip);
  if (!Replay_IsClipValid(clip) || kind == 23 || kind == 24 || k < 0 || k >= REPLAY_CLIP_PARTICIPANTS) return 0;
  return clip->participants[k].id;
}

namespace highlight_reel_local {
int32_t reel_flag = 0;
HIGHLIGHT_REEL_FADE reel_fade = {};
HIGHLIGHT_REEL_NEXT reel_next = {};
}  // namespace highlight_reel_local

void Replay_SetReelFlag(int32_t value) { highlight_reel_local::reel_flag = value; }
int32_t Replay_GetReelFlag() { return highlight_reel_local::reel_flag; }
void Replay_SetReelFade(const HIGHLIGHT_REEL* reel, uint32_t colour, float out_seconds, float in_seconds) {
  if (!reel) return;
  highlight_reel_local::reel_fade = {colour, out_seconds, in_seconds, 1};
}
const HIGHLIGHT_REEL_FADE& Replay_GetReelFade() { return highlight_reel_local::reel_fade; }

void Replay_SetReelWipe(int32_t, const HIGHLIGHT_WIPE_DESCRIPTOR* wipe, const HIGHLIGHT_REEL* reel) {
  if (!reel || !wipe) return;
  highlight_reel_local::reel_next = {1, *wipe, 0, nullptr};
}
void Replay_SetReelPlayerScreen(const HIGHLIGHT_REEL* reel, int32_t kind, const PLAYERDATA* player) {
  if (!reel) return;
  highlight_reel_local::reel_next = {2, {}, kind, player};
}
const HIGHLIGHT_REEL_NEXT& Replay_GetReelNextTransition() { return highlight_reel_local::reel_next; }
void Replay_ClearReelTransitions() {
  highlight_reel_local::reel_next = {};
  highlight_reel_local::reel_fade = {};
}
