/*
 * Follows a table of timed music beats against a running clock and turns the beats that come due
 * into listener calls, game events and a fading screen flash. All state sits in one shared block:
 * the table, the clock's start, the listener slots and the scheduled beats. Tracking has to be
 * begun before the per-update step does anything, and the clock is started separately once a table
 * is set. The update fires what is due and then fades the flash, which the draw call reads.
 */
#include "presentation/teaser/beat_tracker.h"

#include <cmath>

#include "engine/time/timer.h"
#include "render/command/render_targets.h"
#include "render/scene/materials/default_shader.h"
#include "render/view/view.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_primitives.h"

namespace beat_tracker_local {

BEAT_TRACKER block;
BEAT_SERVICES services;
GFX_VIEW flash_view;
MUSIC_SCREEN_BEAT_LISTENER match_listener;
constexpr float kNever = 3.4028235e38f;

// Seconds from the installed timer service, or from the engine timer scaled by its tick length
// when that entry is empty.
double Now() {
  if (services.Util_ReadTimerSeconds) return services.Util_ReadTimerSeconds();
  return static_cast<double>(Util_ReadTimer()) * static_cast<double>(Util_SecondsPerTick);
}
void Raise(int32_t event) {
  if (services.ScriptBind_RaiseGameEvent) services.ScriptBind_RaiseGameEvent(event);
}

}  // namespace beat_tracker_local

namespace BTL = beat_tracker_local;

const BEAT_TRACKER& Presentation_GetBeatTracker() { return BTL::block; }
void Presentation_SetBeatServices(const BEAT_SERVICES* s) { BTL::services = s ? *s : BEAT_SERVICES{}; }
const BEAT_SERVICES& Presentation_GetBeatServices() { return BTL::services; }

void MUSIC_SCREEN_BEAT_LISTENER::OnBeat(int32_t) {
  BTL::block.flash = 0.9f;
  BTL::Raise(DIRECTOR_EVENT_MUSIC_BEAT_ID);
}
void MUSIC_SCREEN_BEAT_LISTENER::OnScheduledBeat(int32_t) {
  BTL::block.flash = 0.9f;
  BTL::Raise(DIRECTOR_EVENT_SCHEDULED_MUSIC_BEAT_ID);
}

void Presentation_BeginBeatTracking() {
  // The table survives: it is the music's, installed before or after.
  const BEAT_ENTRY* table = BTL::block.table;
  const int32_t count = BTL::block.table_count;
  // The reset also empties the listener slots, so the match listener is registered after it, and
  // listeners added earlier must register again.
  BTL::block = BEAT_TRACKER{};
  BTL::block.table = table;
  BTL::block.table_count = count;
  VelkoMenu_SetupUiView(&BTL::flash_view);
  BTL::block.enabled = 1;
  Presentation_RegisterBeatListener(&BTL::match_listener);
}

void Presentation_EndBeatTracking() {
  Presentation_UnregisterBeatListener(&BTL::match_listener);
  Presentation_StopBeatTracker();
  const BEAT_ENTRY* table = BTL::block.table;
  const int32_t count = BTL::block.table_count;
  BTL::block = BEAT_TRACKER{};
  BTL::block.table = table;
  BTL::block.table_count = count;
}

// Keeps the pointer, not a copy, so the array must outlive its use here. A count of zero or less
// stores a null table, which the start call refuses.
void Presentation_SetBeatTable(const BEAT_ENTRY* table, int32_t count) {
  BTL::block.table = count > 0 ? table : nullptr;
  BTL::block.table_count = table ? count : 0;
}

// Takes the first empty slot; with none left the request is dropped silently. A listener
// registered twice is called twice a beat, and unregistering clears both slots.
void Presentation_RegisterBeatListener(BEAT_LISTENER* l) {
  if (!l) return;
  for (BEAT_LISTENER*& slot : BTL::block.listeners)
    if (!slot) {
      slot = l;
      ++BTL::block.listener_count;
      return;
    }
}
void Presentation_UnregisterBeatListener(BEAT_LISTENER* l) {
  for (BEAT_LISTENER*& slot : BTL::block.listeners)
    if (l && slot == l) {
      slot = nullptr;
      --BTL::block.listener_count;
    }
}

void Presentation_StartBeatTracker() {
  BEAT_TRACKER& t = BTL::block;
  // A second start while running leaves the clock and the position alone.
  if (t.running || !t.table) return;
  t.next = 0;
  t.start = BTL::Now();
  t.running = 1;
  t.scheduled_count = 0;
}

void Presentation_StopBeatTracker() {
  BEAT_TRACKER& t = BTL::block;
  t.next = 0;
  t.start = 0.0;
  t.running = 0;
  t.scheduled_count = 0;
}

float Presentation_GetBeatElapsed() {
  // A zero start marks a stopped clock.
  if (BTL::block.start == 0.0) return BTL::kNever;
  return static_cast<float>(BTL::Now() - BTL::block.start);
}

void Presentation_StepBeatTracker() {
  BEAT_TRACKER& t = BTL::block;
  if (!t.enabled || !t.running) return;
  const float now = Presentation_GetBeatElapsed();
  for (int32_t i = 0; i < t.scheduled_count;) {
    if (t.scheduled[i].time > now) {
      ++i;
      continue;
    }
    // Copied out and removed before the call, so the listener can schedule further beats without
    // disturbing this entry. The index stays put because the next entry has moved into it.
    BEAT_SCHEDULED due = t.scheduled[i];
    for (int32_t k = i + 1; k < t.scheduled_count; ++k) t.scheduled[k - 1] = t.scheduled[k];
    --t.scheduled_count;
    if (due.listener) due.listener->OnScheduledBeat(0);
  }
  // At most one table beat fires a call: with beats at 1.0 and 1.1 and a clock at 1.2, the second
  // waits for the next step.
  if (t.table && t.next < t.table_count && t.table[t.next].time <= now) {
    ++t.next;
    // The new index's value; past the end there is none.
    const int32_t value = t.next < t.table_count ? t.table[t.next].value : 0;
    for (BEAT_LISTENER* l : t.listeners)
      if (l) l->OnBeat(value);
    if (t.next >= t.table_count) t.running = 0;
  }
}

int32_t Presentation_UpdateBeats(float) {
  Presentation_StepBeatTracker();
  BEAT_TRACKER& t = BTL::block;
  if (t.running) {
    // The fade goes by calls, not by time. A beat's 0.9 is already 0.81 after its own update and
    // snaps to zero on the 21st.
    t.flash *= 0.9f;
    if (t.flash < 0.1f) t.flash = 0.0f;
  }
  return t.running;
}

float Presentation_GetTimeToNextBeat() {
  const BEAT_TRACKER& t = BTL::block;
  if (!t.table || t.next >= t.table_count) return BTL::kNever;
  return t.table[t.next].time - Presentation_GetBeatElapsed();
}

void Presentation_ScheduleBeatEvents(BEAT_LISTENER* listener, int32_t note_kind, float offset, int32_t upward,
                                     int32_t count) {
  BEAT_TRACKER& t = BTL::block;
  if (!t.running || t.scheduled_count >= BEAT_MAX_SCHEDULED) return;
  const int32_t n = note_kind == 0 ? 1 : note_kind == 1 ? 2 : 4;
  // Grid steps per second at 120 beats a minute: 2, 4 or 8. With note kind 1, elapsed 3.1 and no
  // offset, the position is 12.4; rounding up gives 13, so beats land at 3.25, 3.5 and on.
  // Rounding down gives 3.0, already past, which fires on the next step.
  const double m = n * 120.0 / 60.0;
  const double at = (static_cast<double>(Presentation_GetBeatElapsed()) + offset) * m;
  const double o = upward == 1 ? std::ceil(at) : std::floor(at);
  // The table never holds more than ten: the rest of the request is dropped.
  for (int32_t i = 0; i < count && t.scheduled_count < BEAT_MAX_SCHEDULED; ++i)
    t.scheduled[t.scheduled_count++] = {listener, 0, static_cast<float>((o + i) / m)};
}

void Presentation_DrawBeatFlash() {
  const BEAT_TRACKER& t = BTL::block;
  if (!t.running) return;
  // The flash level becomes the alpha byte above a fixed colour: 0.9 gives 229.
  const uint32_t colour = static_cast<uint32_t>(t.flash * 255.0f) << 24 | 0x8fbfffu;
  const GFX_VIEW& v = BTL::flash_view;
  const float x0 = v.clip_box.first[0] + 50.0f, y0 = v.clip_box.first[1] + 50.0f;
  const float x1 = v.clip_box.second[0] - 50.0f, y1 = v.clip_box.second[1] - 50.0f;
  const GFX_PLAIN_VERTEX q[4] = {
      {x0, y0, 0.0f, colour, 0.0f, 0.0f}, {x1, y0, 0.0f, colour, 1.0f, 0.0f},
      {x1, y1, 0.0f, colour, 1.0f, 1.0f}, {x0, y1, 0.0f, colour, 0.0f, 1.0f}};
  GFX_VIEW saved;
  const int32_t had = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(&BTL::flash_view);
  UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, q, 4, nullptr, nullptr);
  if (had) Gfx_SetView(&saved);
}

void Presentation_ScriptStartBeats(int32_t index, float value) {
  if (BTL::services.Audio_SetMusicParameter) BTL::services.Audio_SetMusicParameter(index, value);
  Presentation_StartBeatTracker();
}
void Presentation_ScriptStopBeats() {
  Presentation_StopBeatTracker();
  if (BTL::services.Audio_FadeOutMusic) BTL::services.Audio_FadeOutMusic(1.0f);
}
void Presentation_ScriptScheduleBeats(int32_t note_kind, float offset, int32_t upward, int32_t count) {
  if (note_kind > 2 || upward > 1) return;
  Presentation_ScheduleBeatEvents(&BTL::match_listener, note_kind, offset, upward, count);
}
void Presentation_ScriptTimeToNextBeat(void* value) {
  // The running test matters: on a stopped clock the elapsed time is the huge sentinel, and the
  // difference would be meaningless.
  if (BTL::block.running && BTL::services.Script_SetFloatValue)
    BTL::services.Script_SetFloatValue(value, Presentation_GetTimeToNextBeat());
}
