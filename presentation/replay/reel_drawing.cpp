#include "presentation/replay/reel_drawing.h"

#include <algorithm>
#include <cmath>

#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_session.h"
#include "ui/menu/reel/reel_timeline.h"

float Replay_GetCaptionSize(float total, float remaining, int32_t configuring) {
  if (!(remaining > 0.0f && remaining <= total)) return 0.0f;
  float s = 1.62f;
  if (!configuring && total > 0.5f) {
    const float elapsed = total - remaining;
    s = std::min({s, elapsed * 16.2f, remaining * 16.2f});
  }
  return s;
}

int32_t Replay_GetFadeAlpha(float total, float remaining) {
  if (!(remaining > 0.0f && remaining < total)) return 0;
  const float u = 1.0f - remaining / total;
  const float d = 2.0f * u - 1.0f;
  const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f);
  return static_cast<int32_t>(alpha * 255.0f + 0.5f);
}

uint32_t Replay_GetPreviewFadeColour() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (s.page != REEL_PAGE_TIMELINE && s.page != REEL_PAGE_SAVING && s.page != REEL_PAGE_EXPORTING) return 0;
  const int32_t a = Replay_GetFadeAlpha(s.fade_total, s.fade_remaining);
  return a ? (s.fade_colour & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24 : 0u;
}

float Replay_GetPlayheadX(float position, float length) {
  return length > 0.0f ? 162.0f - (1.0f - position / length) * 324.0f : -162.0f;
}

float Replay_GetEventMarkerX(float time, float clip_start, float clip_length) {
  return clip_length > 0.0f ? (time - clip_start) / clip_length * 324.0f - 63.0f : -63.0f;
}

float Replay_GetClipSegmentWidth(int32_t size, int32_t buffer_size) {
  const float area = static_cast<float>(buffer_size - static_cast<int64_t>(REEL_WORKING_AREA));
  return area > 0.0f ? static_cast<float>(size) / area * 245.0f : 0.0f;
}

uint32_t Replay_GetCutSpanColour(float in, float out, int32_t out_set, int32_t fits) {
  constexpr uint32_t kYellow = 0xFFBFBF00u, kRed = 0xFFBF0000u, kGreen = 0xFF008000u;
  if (!out_set) return kYellow;
  if (out - in < 1.0f) return kRed;
  return fits ? kGreen : kRed;
}

uint32_t Replay_GetEventKindHelp() {
  const ReelMakerSession& s = Replay_GetReelMaker();
  if (const ReelEditEvent* e = Replay_GetEvent(s.selected_event)) return VelkoMenu_ReelGetEffectNameHash(e->type);
  if (s.playhead <= 0.0f) return VelkoMenu_ReelGetEffectNameHash(10);
  if (s.playhead >= s.reel_length) return VelkoMenu_ReelGetEffectNameHash(11);
  return VelkoMenu_ReelGetEffectNameHash(0);
}

int32_t Replay_UpdateGridItemHighlight(int32_t tool) {
  constexpr int32_t kCells[11] = {1, 2, 8, 6, 4, 5, 9, 3, 7, 10, 11};
  return tool >= 0 && tool <= 10 ? kCells[tool] : 0;
}

uint32_t Replay_UpdatePlayPauseText() { return Replay_GetReelMaker().playing ? 0x0110FDFFu : 0xF2712679u; }

int32_t Replay_UpdateToolHelpText(int32_t a, float t, int32_t* shows_kind) {
  auto clamp255 = [](float v) { return std::clamp(v, 0.0f, 255.0f); };
  if (t > 0.0f) {
    *shows_kind = 1;
    return static_cast<int32_t>(255.0f - clamp255((1.0f - 2.0f * t) * static_cast<float>(a)));
  }
  *shows_kind = 0;
  if (t > -1.0f) return std::max(0, static_cast<int32_t>(static_cast<float>(a) - clamp255(static_cast<float>(a) * (2.0f * t + 1.0f))));
  return a;
}
