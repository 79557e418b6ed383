#include "presentation/replay/reel_export.h"

#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"

int32_t Replay_CanExportReelVideo() { return Replay_GetReelOutputDuration() > REEL_VIDEO_LIMIT ? 0 : 1; }

void Replay_StartExportPlayback() {
  ReelMakerSession& s = Replay_GetReelMaker();
  s.page = REEL_PAGE_EXPORTING;
  Replay_SetPlayhead(0.0f);
  s.playing = 1;
  s.selected_event = -1;
}

int32_t Replay_ExportStep() {
  ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page != REEL_PAGE_EXPORTING) return 0;
  const float step = s.speed * Replay_GetExportFrameTime();
  if (step != 0.0f) Replay_AdvancePlayhead(step);
  if (s.playhead >= s.reel_length) {
    s.help_index = 0;
    s.flags &= ~REEL_FLAG_EXPORT_ASK;
    if (s.playing) Replay_TogglePlay();
    s.playing = 0;
    Replay_ReturnToTimeline(1);
    return 0;
  }
  return 1;
}
