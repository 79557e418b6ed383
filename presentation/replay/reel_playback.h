// Reel playback: the playhead moving through reel time with the current
// clip's stream stepped along (forward or backward, at the speed in effect,
// holding at pauses, jumping inside spans), the events met on the way, the
// three sound voices, and the fade, caption and overlay states the preview
// draws. The export advances it by 1/24 s a frame. Main thread only.
#pragma once
#include <cstdint>

struct REPLAY_STREAM;
struct OVERLAY_ELEMENT;

void Replay_ApplySeekSpeed(REPLAY_STREAM* stream, float seconds);
void Replay_TimelineStep(float frame_time, float right_trigger, float left_trigger, uint32_t pressed);
void Replay_TogglePlay();
void Replay_AdvancePlayhead(float seconds);
void Replay_SetPlayhead(float seconds);
void Replay_StartReelPlayback();
void Replay_ApplyEventAt(int32_t index, float window_start, int32_t direction);
void Replay_ApplyEventsInWindow(float start, float length);
void Replay_JumpToEvent(uint32_t buttons);
void Replay_PlayReelSound(int32_t index, float window_start, int32_t direction);
void Replay_PlaySoundInSlot(int32_t sound, int32_t slot, float time);
// The sound picker's row played in slot 0 (only while it edits a sound).
void Replay_PreviewPickerSound(int32_t row);
void Replay_StopReelSounds();
void Replay_PauseReelSounds();
void Replay_ResumeReelSounds();
void Replay_ReleaseSoundVoice(int32_t voice);
void Replay_UpdateFadeEvent();
void Replay_UpdateGraphicEvent();
// The overlay state: the newest overlay event's style element shown while
// the time since the event is below the element's length, its scene items
// put at that time (the registry's clock held for it), else hidden.
void Replay_UpdateOverlayEvents();
// The per-frame update of the reel's own overlay records while the reel
// maker holds the match (whose frame does not update the overlays): the
// shown one resolves, its scene staying at reel time; the hidden ones are
// recycled. The match's overlays are left as they are.
void Replay_UpdateReelOverlays(float dt);
// Every record of the reel's elements let go, before their package goes.
void Replay_ReleaseReelOverlays();
// The registry's record of the element the reel shows, or null.
OVERLAY_ELEMENT* Replay_GetShownReelOverlay();
