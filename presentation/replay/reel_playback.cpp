/*
 * Moves a playhead through a reel of clips and keeps the current clip's stream, camera, speed,
 * sounds and overlays in step with it. Each frame Replay_TimelineStep turns triggers and play
 * state into a signed step, and Replay_AdvancePlayhead moves by it and passes the stretch covered
 * to Replay_ApplyEventsInWindow. Jumps use Replay_SetPlayhead, which rebuilds state from the
 * events before the target. Fade, caption and overlay state is recomputed from the playhead, while
 * camera, speed, pause, span and sound events act as they are crossed. Everything works on one
 * shared session whose event array must stay sorted by time.
 */
#include "presentation/replay/reel_playback.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/loading/loading_thread.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_stream.h"

namespace reel_playback_local {

// The start time that marks a voice slot as free. It lies far above any reel time, so one
// comparison finds a free slot. Replay_ResetReelMaker writes the same value as a literal, so the
// two must change together.
constexpr float kFree = 1e30f;
ReelMakerSession& S() { return Replay_GetReelMaker(); }
const REEL_MAKER_SERVICES& V() { return Replay_GetReelMakerServices(); }
void Sound(uint32_t id) {
  if (V().Ui_PlaySound) V().Ui_PlaySound(id);
}
REPLAY_STREAM* Clip() {
  ReelMakerSession& s = S();
  return s.current_clip >= 0 && s.current_clip < s.clip_count ? s.save.clips[s.current_clip].stream.get() : nullptr;
}
void StepClip(float seconds) {
  if (REPLAY_STREAM* c = Clip()) Replay_Step(c, seconds);
}
void RefreshStates() {
  Replay_UpdateFadeEvent();
  Replay_UpdateGraphicEvent();
  Replay_UpdateOverlayEvents();
}
// The newest event of a kind at or before t; -1 none.
int32_t NewestAtOrBefore(int32_t kind, float t) {
  const ReelMakerSession& s = S();
  // Scanning from the end relies on the array being sorted by time. With fades at 2 s and 5 s and
  // t = 4, the one at 2 s is found; of two events at the same time the higher index wins.
  for (int32_t i = s.save.event_count - 1; i >= 0; --i)
    if (s.save.events[i].type == kind && s.save.events[i].time <= t) return i;
  return -1;
}
// The five overlay styles' elements, wherever the reel showed them.
void HideReelOverlays() {
  for (uint32_t name : REEL_OVERLAY_STYLE_ELEMENTS) Overlay_Hide(Overlay_GetManager(), name);
}
// The position is in seconds within the current clip, not reel time. Span arithmetic can land
// slightly before 0 or past the clip's length, so it is clamped here.
void SeekClipTo(float position) {
  ReelMakerSession& s = S();
  if (s.current_clip < 0 || s.current_clip >= s.clip_count) return;
  const ReelClipEntry& c = s.save.clips[s.current_clip];
  Replay_ApplySeekSpeed(c.stream.get(), std::clamp(position, 0.0f, c.length));
}

}  // namespace reel_playback_local

namespace REELPB = reel_playback_local;

// Seeks in this code go through here so that the player records are resynchronised after the
// stream has moved. Calling Replay_Seek directly would leave that step out.
void Replay_ApplySeekSpeed(REPLAY_STREAM* stream, float seconds) {
  if (!stream) return;
  Replay_Seek(stream, seconds);
  if (REELPB::V().Player_ResyncReplayRecords) REELPB::V().Player_ResyncReplayRecords(0.1f);
}

void Replay_TogglePlay() {
  ReelMakerSession& s = REELPB::S();
  // At the end of the reel the toggle is ignored; the playhead has to move back before play can
  // start.
  if (!(s.playhead < s.reel_length)) return;
  s.playing = !s.playing;
  if (s.playing) {
    Replay_ResumeReelSounds();
    REELPB::Sound(0x7519AA89u);
  } else {
    Replay_PauseReelSounds();
    REELPB::Sound(0xEC1BEBA2u);
  }
}

void Replay_TimelineStep(float dt, float right_trigger, float left_trigger, uint32_t pressed) {
  ReelMakerSession& s = REELPB::S();
  s.letterbox = std::clamp(s.letterbox + (s.ui_hidden ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
  const float forward = Replay_GetScrubSpeed(right_trigger);
  // The left trigger counts only while the right one gives zero, so holding both scrubs forward. A
  // scrub also ends play and drops a running pause, so letting go leaves the reel stopped.
  const float backward = forward == 0.0f ? -Replay_GetScrubSpeed(left_trigger) : 0.0f;
  float f = 0.0f;
  if (forward != 0.0f || backward != 0.0f) {
    f = dt * (forward != 0.0f ? forward : backward);
    if (s.playing) Replay_StopReelSounds();
    s.playing = 0;
    s.pause_remaining = 0.0f;
  } else if (s.playing) {
    f = dt * s.speed;
  } else {
    s.pause_remaining = 0.0f;
    REELPB::StepClip(0.0f);
  }
  // With a mark open the step may not leave the current clip. For a clip starting at 4 s with
  // length 6 and the playhead at 9.5, at is 5.5 and the step is held between -5.5 and 0.5.
  if (s.timeline.flags & (REEL_MARKING | REEL_AWAITING)) {
    const ReelClipEntry& c = s.save.clips[s.current_clip];
    const float at = s.playhead - c.start;
    f = std::clamp(f, -at, c.length - at);
  }
  // free_camera_seen is last frame's state, stored at the end of Replay_ReelMakerFrame. It lets
  // the reel camera be put back on the first step after the free camera goes off.
  if (s.flags & REEL_FLAG_FREE_CAMERA) Replay_ShowClipPlayers(dt);
  else if (s.free_camera_seen) Replay_ApplyReelCamera(0);
  // Choices 3 to 30 map to broadcast cameras 0 to 27, the same 28 whose sides the screen saves on
  // opening and restores on closing. Choice 5 with side 1 sets camera 2 to side 1.
  if (s.pause_remaining <= 0.0f && s.camera_choice >= 3 && s.camera_choice <= 30 && REELPB::V().Camera_SetBroadcastSide)
    REELPB::V().Camera_SetBroadcastSide(s.camera_choice - 3, s.side >= 1 ? 1 : 0);
  if (f != 0.0f) Replay_AdvancePlayhead(f);
  Replay_UpdateReelOverlays(dt);
  if (s.flags & REEL_FLAG_PHOTO_MASK) return;
  if (pressed & 8u) {
    VelkoMenu_ReelCancelMark(&s.timeline);
    if (s.flags & REEL_FLAG_FREE_CAMERA) return;
  }
  if (pressed & (1u << 6 | 1u << 7)) Replay_JumpToEvent(pressed);
  if (pressed & (1u << 5)) {
    s.ui_hidden = !s.ui_hidden;
    Replay_ReturnToTimeline(0);
  }
  if (pressed & 1u) {
    if (s.letterbox == 0.0f) Replay_ReturnToTimeline(0);
    Replay_StopReelSounds();
    VelkoMenu_ReelClearTimelineMarks(&s.timeline);
    Replay_TogglePlay();
  }
  if ((pressed & (1u << 4)) && !s.ui_hidden) Replay_DeleteAtPlayhead();
  if (pressed & (1u << 14)) Replay_StartPhoto();
}

// Takes a signed step in reel seconds. Pauses and the reel's limits shorten it first, then the
// playhead moves, and only then are the clip, its stream and the events brought up to the new
// place.
void Replay_AdvancePlayhead(float x) {
  ReelMakerSession& s = REELPB::S();
  if (s.clip_count < 1) return;
  if (s.playing && s.pause_remaining > 0.0f) {
    // A pause counts down in frame time whatever the speed: the step was
    // frame time x speed.
    if (x <= s.pause_remaining) {
      s.pause_remaining -= x / s.speed;
      REELPB::StepClip(0.0f);
      return;
    }
    x -= s.pause_remaining;
    s.pause_remaining = 0.0f;
  }
  if (x < 0.0f) {
    x = std::max(x, -s.playhead);
  } else {
    // A reel playing at its end rewinds to 0 and stops. A forward scrub there changes nothing.
    if (s.playhead >= s.reel_length) {
      if (s.playing) {
        Replay_SetPlayhead(0.0f);
        Replay_StopReelSounds();
        Replay_UpdateOverlayEvents();
        s.playing = 0;
      }
      return;
    }
    x = std::min(x, s.reel_length - s.playhead);
    // A playing step is cut at the first pause ahead so the playhead lands exactly on it: from
    // 4.98 with a step of 0.04 and a pause at 5.00, x becomes 0.02. The comparison with the
    // playhead is strict, otherwise a pause just served would cut the next step to zero and hold
    // the reel for good.
    if (s.playing)
      for (int32_t i = 0; i < s.save.event_count; ++i) {
        const ReelEditEvent& e = s.save.events[i];
        if (e.type == REEL_KIND_PAUSE && e.time > s.playhead && e.time <= s.playhead + x) {
          x = e.time - s.playhead;
          break;
        }
      }
  }
  s.playhead += x;
  s.selected_event = -1;
  const ReelClipEntry& c = s.save.clips[s.current_clip];
  // How far the playhead has gone past the clip's edge. For a clip covering 4 s to 10 s, a
  // playhead of 10.03 gives 0.03, which becomes the position in the next clip.
  float over = 0.0f;
  if (x < 0.0f && s.playhead < c.start) over = c.start - s.playhead;
  else if (x > 0.0f && s.playhead > c.start + c.length) over = s.playhead - (c.start + c.length);
  // A forward overshoot below a tenth of the step counts as none. With a step of 0.04 and 0.003
  // over, the current clip is stepped once more and the change of clip waits for the next step.
  if (std::fabs(over) < 0.1f * x) over = 0.0f;
  REELPB::RefreshStates();
  if (over <= 0.0f) {
    // In a reversed span the stream runs against reel time, hence the changed sign. The stream
    // steps before the events are applied, because a span event seeks to a position already worked
    // out for the new playhead and a later step would shift it.
    REELPB::StepClip(s.reverse ? -x : x);
    Replay_ApplyEventsInWindow(s.playhead - x, x);
  } else if (x > 0.0f) {
    if (s.current_clip + 1 < s.clip_count) {
      s.current_clip += 1;
      s.reverse = 0;
      const ReelClipEntry& n = s.save.clips[s.current_clip];
      Replay_ApplySeekSpeed(n.stream.get(), over);
      Replay_ApplyEventsInWindow(n.start, over);
    }
  } else if (s.current_clip > 0) {
    s.current_clip -= 1;
    s.reverse = 0;
    const ReelClipEntry& p = s.save.clips[s.current_clip];
    // The previous clip is entered from its end: going 0.03 s back into a clip of 6 s seeks to
    // 5.97, and its events are then walked backwards from its end.
    Replay_ApplySeekSpeed(p.stream.get(), p.length - over);
    Replay_ApplyEventsInWindow(p.start + p.length, -over);
  }
}

// Places the playhead at t without applying the events passed over. Fade, caption and overlay
// state is cleared rather than rebuilt, so a caller that needs it at once must run the update
// methods afterwards, as Replay_JumpToEvent does for overlays.
void Replay_SetPlayhead(float t) {
  ReelMakerSession& s = REELPB::S();
  REELPB::HideReelOverlays();
  s.overlay_style = -1;
  s.overlay_time = 0.0f;
  s.fade_total = s.fade_remaining = 0.0f;
  s.caption_total = s.caption_remaining = 0.0f;
  Replay_StopReelSounds();
  if (s.clip_count < 1) return;
  // At or past the end of the reel no clip contains t, so the last one is kept and later sought to
  // its full length.
  int32_t n = s.clip_count - 1;
  if (t < s.reel_length)
    for (int32_t i = 0; i < s.clip_count; ++i)
      if (s.save.clips[i].start <= t && t < Replay_GetClipEndTime(i)) {
        n = i;
        break;
      }
  // With a mark open a target in another clip is refused, and the current clip and playhead stay
  // as they were.
  if ((s.timeline.flags & (REEL_MARKING | REEL_AWAITING)) && n != s.current_clip) return;
  s.current_clip = n;
  const ReelClipEntry& c = s.save.clips[n];
  s.playhead = t;
  float position = t >= s.reel_length ? c.length : t - c.start;
  s.reverse = 0;
  // Finds a span start in this clip that has no end at or before t. A backward span starting at
  // reel time 10 with slot_a 4 and t = 11.5 gives 4 - 1.5 = 2.5 s in the clip, with reverse set.
  if (t != c.start) {
    int32_t span = -1;
    for (int32_t i = 0; i < s.save.event_count; ++i) {
      const ReelEditEvent& e = s.save.events[i];
      if (e.time < c.start || e.time > t) continue;
      if (e.type == REEL_KIND_SPAN_START) span = i;
      else if (e.type == REEL_KIND_SPAN_END) span = -1;
    }
    if (span >= 0) {
      const ReelEditEvent& e = s.save.events[span];
      const bool back = e.flags & 1u;
      position = std::clamp(e.slot_a.f + (t - e.time) * (back ? -1.0f : 1.0f), 0.0f, c.length);
      s.reverse = back;
    }
  }
  Replay_ApplySeekSpeed(c.stream.get(), position);
  const int32_t camera = REELPB::NewestAtOrBefore(REEL_KIND_CAMERA, t);
  const int32_t speed = REELPB::NewestAtOrBefore(REEL_KIND_SPEED, t);
  if (camera >= 0) Replay_ApplyCameraEvent(camera, 1);
  if (speed >= 0) s.speed = s.save.events[speed].slot_a.f;
  if (camera < 0 && speed < 0) {
    Replay_SetDefaultCamera();
    s.speed = 1.0f;
  }
  Replay_ApplyReelCamera(0);
}

void Replay_StartReelPlayback() {
  ReelMakerSession& s = REELPB::S();
  s.playhead = 0.0f;
  s.selected_event = -1;
  s.current_clip = 0;
  if (s.clip_count > 0) Replay_ApplySeekSpeed(s.save.clips[0].stream.get(), 0.0f);
  s.in_mark = s.out_mark = -1.0f;
  s.speed = 1.0f;
  s.help_index = 11;
  s.playing = 0;
  s.reverse = 0;
  s.pause_remaining = 0.0f;
  Replay_SetDefaultCamera();
  Replay_ApplyReelCamera(1);
}

namespace reel_playback_local {
// Seeks for a span edge that was just crossed. slot_a is the clip position to take when crossing
// forward and slot_b when crossing backward; the distance already travelled past the edge is added
// on. For a backward span ending at 12 with slot_b 2.5, scrubbing back to 11.9 gives 2.5 + 0.1 =
// 2.6.
void SpanSeek(const ReelEditEvent& e, int32_t forward) {
  ReelMakerSession& s = S();
  const float p = s.playhead, T = e.time;
  float position;
  if (e.type == REEL_KIND_SPAN_START) {
    if (forward) {
      s.reverse = e.flags & 1u;
      position = e.slot_a.f + (p - T) * (s.reverse ? -1.0f : 1.0f);
    } else {
      // A span starting exactly where the next clip starts belongs to that clip, so walking back
      // from the boundary must not seek the current one. The forward test below does the same for
      // an end at this clip's start.
      if (s.current_clip + 1 < s.clip_count && T == s.save.clips[s.current_clip + 1].start) return;
      s.reverse = 0;
      position = e.slot_b.f + (p - T);
    }
  } else if (forward) {
    if (T == s.save.clips[s.current_clip].start) return;
    s.reverse = 0;
    position = e.slot_a.f + (p - T);
  } else {
    s.reverse = e.flags & 1u;
    position = e.slot_b.f - (T - p) * (s.reverse ? -1.0f : 1.0f);
  }
  SeekClipTo(position);
}
}  // namespace reel_playback_local

// Fade, caption and overlay events fall to the default because RefreshStates derives them from the
// playhead. For a speed event slot_a holds the speed after it and slot_b the speed before it, so
// crossing backward restores the old one.
void Replay_ApplyEventAt(int32_t i, float a, int32_t d) {
  ReelMakerSession& s = REELPB::S();
  ReelEditEvent* e = Replay_GetEvent(i);
  if (!e) return;
  switch (e->type) {
    case REEL_KIND_CAMERA: Replay_ApplyCameraEvent(i, d); break;
    case REEL_KIND_SPAN_START:
    case REEL_KIND_SPAN_END: REELPB::SpanSeek(*e, d >= 0); break;
    case REEL_KIND_SPEED: s.speed = d >= 0 ? e->slot_a.f : e->slot_b.f; break;
    case REEL_KIND_PAUSE:
      if (d >= 0) {
        // A playing step stops on the pause, so the next window starts at the same time and meets
        // it again. The test keeps it from being armed twice, while a pause at time 0 still counts
        // since no earlier window could have reached it.
        if (!(e->time == a && a != 0.0f)) s.pause_remaining = e->slot_a.f;
      } else {
        s.pause_remaining = 0.0f;
      }
      break;
    case REEL_KIND_SOUND: Replay_PlayReelSound(i, a, d); break;
    default: break;
  }
}

// Applies events in the order they are met, forward for b >= 0 and backward otherwise. Both ends
// are inclusive, so an event lying exactly on the playhead appears in two successive windows.
// Events at the reel's end are left out going forward, and those at time 0 going backward.
void Replay_ApplyEventsInWindow(float a, float b) {
  ReelMakerSession& s = REELPB::S();
  if (b >= 0.0f) {
    for (int32_t i = 0; i < s.save.event_count; ++i) {
      const float t = s.save.events[i].time;
      if (t < a) continue;
      if (t > a + b || !(t < s.reel_length)) break;
      Replay_ApplyEventAt(i, a, 1);
    }
  } else {
    for (int32_t i = s.save.event_count - 1; i >= 0; --i) {
      const float t = s.save.events[i].time;
      if (t > a) continue;
      if (t < a + b || !(t > 0.0f)) break;
      Replay_ApplyEventAt(i, a, -1);
    }
  }
}

void Replay_JumpToEvent(uint32_t buttons) {
  ReelMakerSession& s = REELPB::S();
  if (s.flags & REEL_FLAG_FREE_CAMERA || s.clip_count < 1) return;
  s.playing = 0;
  const ReelClipEntry& c = s.save.clips[s.current_clip];
  float target;
  const int32_t n = s.save.event_count;
  if (buttons & (1u << 6)) {
    // Going back aims at the clip's start, or at the previous clip's start when already there. An
    // event between that point and the playhead is nearer and replaces it below.
    target = s.playhead == c.start && s.current_clip > 0 ? s.save.clips[s.current_clip - 1].start : c.start;
    if (n > 0) {
      // With an event selected, the step goes by index rather than by time, so events sharing one
      // time can be selected in turn while the playhead stays put.
      int32_t i = s.selected_event >= 0 ? s.selected_event - 1 : -1;
      if (s.selected_event < 0)
        for (int32_t k = n - 1; k >= 0; --k)
          if (s.save.events[k].time <= s.playhead) {
            i = k;
            break;
          }
      s.selected_event = i;
      if (i >= 0 && s.save.events[i].time > target && s.save.events[i].time <= s.playhead) target = s.save.events[i].time;
    }
  } else {
    target = Replay_GetClipEndTime(s.current_clip);
    int32_t i = -1;
    if (n > 0) {
      if (s.selected_event >= 0) i = s.selected_event + 1 < n ? s.selected_event + 1 : -1;
      else
        for (int32_t k = 0; k < n; ++k)
          if (s.save.events[k].time > s.playhead) {
            i = k;
            break;
          }
    }
    s.selected_event = i;
    if (i >= 0 && s.save.events[i].time < target && s.save.events[i].time >= s.playhead) target = s.save.events[i].time;
  }
  // When a clip edge was nearer than the event, the selection is dropped so that a selected event
  // is one at the target.
  if (s.selected_event >= 0 && s.save.events[s.selected_event].time != target) s.selected_event = -1;
  s.help_fade = 1.75f;
  if (target != s.playhead) {
    const int32_t kept = s.selected_event;
    Replay_SetPlayhead(target);
    s.selected_event = kept;
    Replay_UpdateOverlayEvents();
  }
}

void Replay_PlayReelSound(int32_t i, float a, int32_t d) {
  ReelMakerSession& s = REELPB::S();
  const ReelEditEvent* e = Replay_GetEvent(i);
  // Sounds start in forward play and stay silent while scrubbing. As with pauses, an event on the
  // window's start was met by the window before, except at time 0.
  if (!e || !s.playing || d <= 0 || (e->time == a && a != 0.0f)) return;
  if (e->slot_a.i < 0 || e->slot_a.i >= REEL_SOUND_COUNT) return;
  int32_t slot = -1;
  for (int32_t k = 0; k < 3 && slot < 0; ++k)
    if (s.voices[k].start >= REELPB::kFree) slot = k;
  // With no slot free, the voice that started earliest in reel time gives way: for starts 3, 1 and
  // 2, slot 1 is reused.
  if (slot < 0) {
    slot = 0;
    for (int32_t k = 1; k < 3; ++k)
      if (s.voices[k].start < s.voices[slot].start) slot = k;
  }
  Replay_PlaySoundInSlot(e->slot_a.i, slot, e->time);
}

void Replay_PlaySoundInSlot(int32_t sound, int32_t slot, float time) {
  ReelMakerSession& s = REELPB::S();
  if (slot < 0 || slot > 2) return;
  REEL_SOUND_VOICE& v = s.voices[slot];
  if (v.voice && REELPB::V().Audio_StopVoice) REELPB::V().Audio_StopVoice(v.voice);
  // The slot is marked free before the new sound starts, so it no longer carries the stopped
  // voice's number.
  v = {0, REELPB::kFree};
  const uint32_t name = Replay_GetReelSoundName(sound);
  const int32_t voice = REELPB::V().Audio_StartSound ? REELPB::V().Audio_StartSound(name, &Replay_ReleaseSoundVoice) : 0;
  v = {voice, time};
}

void Replay_PreviewPickerSound(int32_t row) {
  const ReelEditEvent* e = Replay_GetPickerEvent();
  if (!e || e->type != REEL_KIND_SOUND) return;
  Replay_PlaySoundInSlot(row, 0, REELPB::S().playhead);
}

void Replay_StopReelSounds() {
  ReelMakerSession& s = REELPB::S();
  for (REEL_SOUND_VOICE& v : s.voices) {
    if (v.voice && REELPB::V().Audio_StopVoice) REELPB::V().Audio_StopVoice(v.voice);
    v = {0, REELPB::kFree};
  }
}
void Replay_PauseReelSounds() {
  for (REEL_SOUND_VOICE& v : REELPB::S().voices)
    if (v.voice && REELPB::V().Audio_PauseVoice) REELPB::V().Audio_PauseVoice(v.voice, 1);
}
void Replay_ResumeReelSounds() {
  for (REEL_SOUND_VOICE& v : REELPB::S().voices)
    if (v.voice && REELPB::V().Audio_PauseVoice) REELPB::V().Audio_PauseVoice(v.voice, 0);
}
// Handed to Audio_StartSound as the release callback. Number 0 is ignored because it stands for no
// voice and would match idle slots.
void Replay_ReleaseSoundVoice(int32_t voice) {
  for (REEL_SOUND_VOICE& v : REELPB::S().voices)
    if (v.voice == voice && voice) v = {0, REELPB::kFree};
}

void Replay_UpdateFadeEvent() {
  ReelMakerSession& s = REELPB::S();
  const int32_t i = REELPB::NewestAtOrBefore(REEL_KIND_FADE, s.playhead);
  if (i < 0) {
    s.fade_total = s.fade_remaining = 0.0f;
    return;
  }
  const ReelEditEvent& e = s.save.events[i];
  s.fade_total = e.slot_a.f;
  // Not clamped: a fade of 1.5 s at 6.0 has 1.1 left at 6.4 and -0.5 at 8.0.
  s.fade_remaining = s.fade_total - (s.playhead - e.time);
  s.fade_colour = static_cast<uint32_t>(e.slot_b.i);
}

void Replay_UpdateGraphicEvent() {
  ReelMakerSession& s = REELPB::S();
  const int32_t i = REELPB::NewestAtOrBefore(REEL_KIND_CAPTION, s.playhead);
  if (i < 0) {
    s.caption_total = s.caption_remaining = 0.0f;
    return;
  }
  const ReelEditEvent& e = s.save.events[i];
  s.caption_total = e.slot_a.f;
  s.caption_remaining = s.caption_total - (s.playhead - e.time);
  s.caption_style = e.slot_b.i;
  s.caption_x = e.vector_a[0];
  s.caption_y = e.vector_a[1];
  s.caption_scale = e.vector_a[2];
}

namespace reel_playback_local {
// Each registry record of the five style elements, wherever it is; the
// visit may remove it.
template <typename VISIT>
void ForReelRecords(OVERLAY_MANAGER* m, VISIT visit) {
  for (OVERLAY_ELEMENT* layer : m->layers)
    for (OVERLAY_ELEMENT *e = layer, *next = nullptr; e; e = next) {
      // The next link is read before the visit, since a visit that removes the record would leave
      // nothing valid to follow.
      next = e->next;
      if (std::find(std::begin(REEL_OVERLAY_STYLE_ELEMENTS), std::end(REEL_OVERLAY_STYLE_ELEMENTS), e->name_hash) !=
          std::end(REEL_OVERLAY_STYLE_ELEMENTS))
        visit(e);
    }
}
}  // namespace reel_playback_local

void Replay_UpdateReelOverlays(float dt) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  if (!m->active) return;
  // Only the reel's records: the held match's own overlays stay as they are.
  REELPB::ForReelRecords(m, [m, dt](OVERLAY_ELEMENT* e) {
    Overlay_SetCurrentElement(e);
    Overlay_UpdateElement(e, nullptr, dt);
    if (e->flags & OVERLAY_FLAG_HIDDEN) Overlay_RemoveElement(m, e);
  });
  Overlay_SetCurrentElement(nullptr);
  // Resolved this frame, it stands at reel time at once.
  Overlay_SetElementTime(Replay_GetShownReelOverlay(), REELPB::S().overlay_time);
}

void Replay_ReleaseReelOverlays() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  REELPB::ForReelRecords(m, [m](OVERLAY_ELEMENT* e) { Overlay_RemoveElement(m, e); });
  ReelMakerSession& s = REELPB::S();
  // With no style set, Replay_GetShownReelOverlay returns null and stops naming a removed record.
  s.overlay_style = -1;
  s.overlay_time = 0.0f;
}

OVERLAY_ELEMENT* Replay_GetShownReelOverlay() {
  const int32_t style = REELPB::S().overlay_style;
  if (style < 0 || style >= REEL_OVERLAY_STYLE_COUNT) return nullptr;
  return Overlay_FindShownElement(Overlay_GetManager(), REEL_OVERLAY_STYLE_ELEMENTS[style]);
}

void Replay_UpdateOverlayEvents() {
  ReelMakerSession& s = REELPB::S();
  const int32_t i = REELPB::NewestAtOrBefore(REEL_KIND_OVERLAY, s.playhead);
  const int32_t style = i < 0 ? -1 : s.save.events[i].slot_a.i;
  // The style rows carry durations, not rates: the element plays at rate 1
  // in reel time, so a seek, a scrub or a pause moves or holds it.
  const float time = i < 0 ? 0.0f : s.playhead - s.save.events[i].time;
  // An overlay event may carry style -1, which hides whatever an earlier event showed. The range
  // test comes first so that the length is asked for a valid style.
  if (style < 0 || style >= REEL_OVERLAY_STYLE_COUNT || time >= Replay_GetOverlayStyleLength(style)) {
    REELPB::HideReelOverlays();
    s.overlay_style = -1;
    s.overlay_time = 0.0f;
    return;
  }
  const ReelEditEvent& e = s.save.events[i];
  OVERLAY_MANAGER* m = Overlay_GetManager();
  const uint32_t name = REEL_OVERLAY_STYLE_ELEMENTS[style];
  // While the loader is busy nothing is shown, but the style and time are still recorded and a
  // later call tries again. Standing exactly on the event shows it anew, so the same style used
  // twice in a row is refilled for its new subject.
  if (Loading_GetService().IsIdle() && (!Overlay_FindShownElement(m, name) || s.playhead == e.time)) {
    REELPB::HideReelOverlays();
    OVERLAY_ELEMENT* shown = Overlay_Show(m, name, 0);
    // Its clock is the playhead's: the registry's own stays held.
    Overlay_SetElementDimmed(shown, 1);
    if (shown && REELPB::V().FrontEnd_FillOverlayStyle)
      REELPB::V().FrontEnd_FillOverlayStyle(shown, style, Replay_GetOverlaySubject(e.int_value));
  }
  s.overlay_style = style;
  s.overlay_time = time;
  Overlay_SetElementTime(Overlay_FindShownElement(m, name), time);
}
