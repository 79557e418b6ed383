/*
 * Drives a highlight reel through numbered phases. Start makes it the current reel in phase 1;
 * Update then waits for clips (1), leave to load (2), the first read (3) and `go` (4), runs the
 * transition in (5), plays (6) and runs the transition out (7). Replay_UpdateCurrentReel stops a
 * reel that reaches 8 (finished) or 9 (aborted). While one clip plays the store reads the next, so
 * a clip change needs an idle store. A failed step sets `abort`, which the next Update turns into
 * a forced end. Start clears hooks, transitions and clips, so set them after it.
 */
#include "presentation/replay/highlight_reel.h"

#include <algorithm>
#include <cstring>

#include "presentation/replay/clip_store.h"
#include "ui/menu/menu_process.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace highlight_reel_local {

// Any entry may be null: calls go through Ask or Run, or test the pointer first, so a reel still
// steps through its phases with an empty table.
REPLAY_REEL_SERVICES services{};
// Set by Start and cleared by Stop. The pointer does not own the reel, so a reel must be stopped
// before its storage goes away.
HIGHLIGHT_REEL* current = nullptr;

// Both abort limits are compared with phase_time, which is zeroed at Start and on entering phase 6
// but not between phases 1 and 5. The 20 seconds for `go` therefore include the time spent waiting
// for clips and loading.
constexpr float kNoClipsAbort = 2.0f;
constexpr float kNoGoAbort = 20.0f;
constexpr float kMinimumClip = 0.5f;
constexpr float kPhotoHold = 0.7f;
constexpr float kMaxPreRoll = 2.0f;
constexpr float kShortestStore = 3.0f;
constexpr uint32_t kClosingFadeColour = 0xff000000u;

const REPLAY_REEL_SERVICES& S() { return services; }
// A missing service answers 0, the same as "no".
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
void Run(void (*f)()) {
  if (f) f();
}
bool IsPhoto(const REPLAY_CAPTURE* clip) {
  return clip && Replay_IsCaptureValid(clip) && Replay_GetCaptureKind(clip) == REPLAY_CAPTURE_KIND_PHOTO;
}
// The closing fade of an early end or a jump: fade 1 in black over 1 s
// with a 0.5 s hold.
HIGHLIGHT_FADE& ClosingFade() { return Replay_GetFade(1); }
void QueueClosingFade(HIGHLIGHT_REEL* reel) {
  Replay_QueueFade(reel, kClosingFadeColour, 1.0f, 0.5f);
}
// Compares addresses: fade 1 is a shared object, so this tells whether it is the reel's
// transition, not whether it has started.
bool ClosingFadeCurrent(const HIGHLIGHT_REEL* reel) { return reel->transition == &ClosingFade(); }
// The limits of a clip end: 0 and the stream length (a photo's hold).
float LimitEnd(const HIGHLIGHT_REEL* reel, float t, const REPLAY_CAPTURE* clip) {
  // A photo's end can only be brought forward: with an end of 0.7, asking for 2.0 gives 0.7 and
  // asking for 0.4 gives 0.4, after which 0.6 still gives 0.4. The max with 0 below keeps the
  // clamp's bounds in order, which std::clamp requires.
  const float top = IsPhoto(clip) ? std::min(reel->end_time, kPhotoHold) : reel->stream_length;
  return std::clamp(t, 0.0f, std::max(top, 0.0f));
}
// A recorded frame's value holds the bits of the elapsed time it began at.
float FrameStamp(const REPLAY_FRAME* frame) {
  float stamp;
  // Copying the bytes reads the float's bits without breaking the aliasing rules; a cast of the
  // value would convert the integer instead.
  std::memcpy(&stamp, &frame->value, sizeof stamp);
  return stamp;
}
// Brings the stream to current_time, so it must follow any direct change of that field. Without a
// stream only the field changes.
void SeekAndApply(HIGHLIGHT_REEL* reel) {
  if (!reel->stream) return;
  Replay_Seek(reel->stream, reel->current_time);
  Replay_ApplyPosition(reel->stream);
}

}  // namespace highlight_reel_local

namespace HRL = highlight_reel_local;

// The table is copied, so the caller's may go away; null puts back the empty table.
void Replay_SetReelServices(const REPLAY_REEL_SERVICES* s) { HRL::services = s ? *s : REPLAY_REEL_SERVICES{}; }
const REPLAY_REEL_SERVICES& Replay_GetReelServices() { return HRL::services; }

// ---- the base operations ----

void HIGHLIGHT_REEL::Raise(int32_t event) {
  if (HRL::S().ScriptBind_RaiseGameEvent) HRL::S().ScriptBind_RaiseGameEvent(event);
}
void HIGHLIGHT_REEL::RaiseInMatch(int32_t event) {
  if (HRL::Ask(HRL::S().Main_GetActiveMatch)) Raise(event);
}
void HIGHLIGHT_REEL::StartFade() {
  if (fade_time > 0.0f && HRL::S().Gfx_StartScreenTransition) HRL::S().Gfx_StartScreenTransition(fade_time);
}
const REPLAY_CAPTURE* HIGHLIGHT_REEL::CurrentClip() const {
  // Null once current_clip equals clip_count, which is the state after the last clip has been
  // advanced past, so callers must take null.
  return current_clip >= 0 && current_clip < clip_count ? clips[current_clip] : nullptr;
}

void HIGHLIGHT_REEL::Draw() {
  const REPLAY_REEL_SERVICES& s = HRL::S();
  // With render_to_target set, the scene is drawn by Replay_DrawReelTarget instead, and only what
  // lies over it is drawn here.
  if (!render_to_target) RenderScene();
  OnDraw();
  if (s.Overlay_DrawMenus && menu_process) s.Overlay_DrawMenus(menu_process, HRL::Ask(s.Main_IsMatchUpdating));
  HRL::Run(s.VelkoMenu_UpdateUiRuntime);
  HRL::Run(s.Main_DrawScreenFade);
}

void HIGHLIGHT_REEL::RenderScene() {
  const REPLAY_REEL_SERVICES& s = HRL::S();
  if (phase == 6 && HRL::IsPhoto(CurrentClip())) HRL::Run(s.Overlay_DrawPressbookPhoto);
  else if (s.Presentation_DrawScene) s.Presentation_DrawScene(render_to_target, view_weight, view_x, view_y);
  // Drawn after the scene so that it can cover the picture while the clips change beneath it.
  if (transition && transition->IsActive()) transition->Draw();
}

void HIGHLIGHT_REEL::OnPlaybackBegin() {
  if (!HRL::Ask(HRL::S().Replay_IsDvdMenuActive)) HRL::Run(HRL::S().Overlay_CloseClipboardPanels);
  CallBeginHook();
  HRL::Run(HRL::S().Presentation_BeginReelPlayback);
  Raise(DIRECTOR_EVENT_HIGHLIGHT_REEL_START);
}

void HIGHLIGHT_REEL::OnPlaybackEnd() {
  HRL::Run(HRL::S().Presentation_EndReelPlayback);
  CallEndHook();
  RaiseInMatch(DIRECTOR_EVENT_HIGHLIGHT_REEL_END);
}

void HIGHLIGHT_REEL::PrepareClip(int32_t index) {
  // The store cannot take a new read while busy, so the reel gives up; the flag is acted on at the
  // start of the next Update.
  if (Replay_IsClipStoreBusy()) {
    abort = 1;
    return;
  }
  if (index >= 0 && index < clip_count) {
    // A play or ambient clip is looked up again so that the reel holds its
    // capture's current record; a photo stays as it is.
    const REPLAY_CAPTURE* clip = clips[index];
    if (clip && !HRL::IsPhoto(clip)) {
      const int32_t kind = Replay_GetCaptureKind(clip);
      const int32_t number = Replay_GetCaptureFileNumber(clip);
      const REPLAY_CAPTURE* fresh = kind == REPLAY_CAPTURE_KIND_AMBIENT ? Replay_FindAmbientCapture(number)
                                                                        : Replay_FindCapture(kind, number);
      // When the lookup finds nothing the old pointer is kept and loaded.
      if (fresh) clips[index] = clip = fresh;
    }
    // This only asks for the clip. Phase 3 and StepPlayback watch the store to learn when it can
    // be used.
    if (clip) Replay_LoadCaptureClip(clip, 1, 0);
  } else if (index == clip_count) {
    ReleaseCapture(1);
  }
}

void HIGHLIGHT_REEL::StartClip() {
  if (current_clip < 0 || current_clip >= clip_count) return;
  const REPLAY_CAPTURE* clip = CurrentClip();
  stream = Replay_GetClipStoreStream();
  stream_length = stream ? Replay_GetWindowLength(stream) : 0.0f;
  // Written as a negated comparison so that a length that is not a number also aborts.
  if (!stream || !(stream_length > 0.0f)) {
    abort = 1;
    return;
  }
  const bool photo = HRL::IsPhoto(clip);
  HRL::Run(HRL::S().Arena_ResetReplayRender);
  // The replay camera is entered once per reel: clip 0 of the first pass. Later clips, and clip 0
  // on a repeated pass, get the screen fade instead.
  if (current_clip == 0 && (!repeat_clip || loop_count == 0)) OnEnterReplay();
  else StartFade();
  start_time = std::max(GetClipStart(), 0.0f);
  const float end = GetClipEnd();
  // A negative end means no end of its own; the next line then cuts it to the stream's length, or
  // to the fixed hold for a photo.
  end_time = end < 0.0f ? REPLAY_REEL_OPEN_END : end;
  end_time = photo ? HRL::kPhotoHold : std::min(end_time, stream_length);
  current_time = start_time;
  HRL::SeekAndApply(this);
  // Speed is reset before OnClipStarted so that its hook can set another one. The lead-in below
  // uses the target speed the hook leaves.
  speed = target_speed = 1.0f;
  ramp_duration = ramp_elapsed = 0.0f;
  if (HRL::S().Camera_SetReplayMode) HRL::S().Camera_SetReplayMode(REPLAY_REEL_CAMERA_MODE, REPLAY_REEL_CAMERA_BLEND, 1, 1.0f);
  OnClipStarted(current_clip);
  float pre_roll = 0.0f;
  // The clip starts early so that the rest of the transition, plus half a second, plays over a
  // lead-in. A transition of 1.5 s with its middle at 0.5 gives 1.5 s: a start at 4.0 becomes 2.5
  // at speed 1, or 3.25 at speed 0.5. Transitions of 0.5 s or less add none, and 2 s is the most.
  if (transition && transition->IsActive() && transition->GetTotalTime() > 0.5f)
    pre_roll = std::min(transition->GetTotalTime() - transition->GetMiddleTime() + 0.5f, HRL::kMaxPreRoll);
  HRL::Run(HRL::S().Camera_ClearRequests);
  Raise(DIRECTOR_EVENT_HIGHLIGHT_REEL_REPLAY_START);
  if (HRL::S().Camera_UpdateDirector) HRL::S().Camera_UpdateDirector(0.0f);
  // An export keeps the clip's own range: neither the lead-in nor the minimum length is applied.
  const bool exporting = HRL::Ask(HRL::S().Replay_IsExportRunning) != 0;
  if (!exporting) start_time = std::max(start_time - target_speed * pre_roll, 0.0f);
  // Applied after the lead-in, so the lead-in cannot reach back past the clip's earliest start.
  if (HRL::S().Presentation_GetClipEarliestStart)
    start_time = std::max(start_time, HRL::S().Presentation_GetClipEarliestStart(clip));
  if (HRL::S().Presentation_GetClipLatestEnd) end_time = std::min(end_time, HRL::S().Presentation_GetClipLatestEnd(clip));
  current_time = start_time;
  HRL::SeekAndApply(this);
  if (!exporting) {
    // The stream's length wins over the minimum: in a 10 s stream a start at 9.8 gives an end of
    // 10.3, which the next line cuts to 10.
    end_time = std::max(end_time, start_time + HRL::kMinimumClip);
    end_time = std::min(end_time, photo ? HRL::kPhotoHold : stream_length);
  }
  HRL::SeekAndApply(this);
}

void HIGHLIGHT_REEL::PlayCurrentClip() {
  if (current_clip < 0 || current_clip >= clip_count) return;
  // The read asked for earlier must have completed, since StartClip takes whatever stream the
  // store holds.
  if (!IsStoreReady()) {
    abort = 1;
    return;
  }
  StartClip();
  // After the last clip this is 0 when repeating, else clip_count, for which PrepareClip loads
  // nothing. OnNextChosen may replace it; a negative choice loads nothing and leaves AdvanceClip
  // to count up by one.
  next_clip = current_clip == clip_count - 1 && repeat_clip ? 0 : current_clip + 1;
  OnNextChosen(&next_clip);
  // Asked for while the current clip starts, so that the read can be finished by the time this
  // clip ends.
  PrepareClip(next_clip);
}

// Called before the index moves, so OnClipDone sees the clip that ended. With 3 clips, repeat set
// and next_clip 0, leaving clip 2 counts a loop and goes to 0. Without repeat the index stays at
// 3, equal to clip_count, which StepPlayback takes as the end of the reel.
void HIGHLIGHT_REEL::AdvanceClip() {
  OnClipDone(current_clip);
  RaiseInMatch(DIRECTOR_EVENT_HIGHLIGHT_REEL_REPLAY_END);
  ++current_clip;
  const bool ended = current_clip == clip_count;
  if (ended && repeat_clip) ++loop_count;
  if ((!ended || repeat_clip) && next_clip >= 0) current_clip = next_clip;
}

void HIGHLIGHT_REEL::HoldCapture() {
  // When nothing is being captured no hold is taken, and capture_held stays 0 so that
  // ReleaseCapture does not release a hold this reel never had.
  if (!Replay_IsCapturing()) return;
  capture_held = 1;
  Replay_HoldCapture(REPLAY_REEL_HOLD_REASON);
}

void HIGHLIGHT_REEL::ReleaseCapture(int32_t flag) {
  // A nonzero flag keeps the hold, as when PrepareClip is asked for the index just past the last
  // clip. With 0 a second call is harmless, because capture_held has been cleared.
  if (flag) return;
  if (capture_held) Replay_ReleaseCapture(REPLAY_REEL_HOLD_REASON);
  capture_held = 0;
  capture_released = 1;
}

// Idle means the store is not working; ready means its read completed. Phase 3 waits for idle and
// then aborts if the store is not ready.
int32_t HIGHLIGHT_REEL::IsStoreIdle() { return Replay_IsClipStoreBusy() ? 0 : 1; }
int32_t HIGHLIGHT_REEL::IsStoreReady() { return Replay_IsClipReadDone(); }

void HIGHLIGHT_REEL::OnEnterReplay() { HRL::Run(HRL::S().Camera_EnterReplay); }

void HIGHLIGHT_REEL::OnReelEnd() {
  render_to_target = 0;
  HRL::Run(HRL::S().Camera_LeaveReplay);
  // The frame transition is shared, so it is ended here and unlinked from the reel; otherwise
  // phase 7 would go on to wait for it.
  HIGHLIGHT_FRAME& frame = Replay_GetFrameTransition();
  if (frame.IsActive()) {
    frame.End();
    frame.Reset();
    if (transition == &frame) transition = nullptr;
    if (next_transition == &frame) next_transition = nullptr;
  }
}

float HIGHLIGHT_REEL::GetClipStart() {
  const REPLAY_CAPTURE* clip = CurrentClip();
  return HRL::S().Presentation_GetClipStart ? HRL::S().Presentation_GetClipStart(clip) : 0.0f;
}
// Without the service the answer is -1, which StartClip reads as an open end.
float HIGHLIGHT_REEL::GetClipEnd() {
  const REPLAY_CAPTURE* clip = CurrentClip();
  return HRL::S().Presentation_GetClipEnd ? HRL::S().Presentation_GetClipEnd(clip) : -1.0f;
}

void HIGHLIGHT_REEL::OnClipStarted(int32_t) {
  if (clip_started_hook) clip_started_hook(this);
}
void HIGHLIGHT_REEL::CallBeginHook() {
  if (begin_hook) begin_hook(this);
}
void HIGHLIGHT_REEL::CallEndHook() {
  if (end_hook) end_hook(this);
}

// Refused while the reel is active, and the answer is 0 either way, so test `active` to tell.
// Hooks, gate, skip rules, transitions and clips set before this call are lost.
int32_t HIGHLIGHT_REEL::Start() {
  if (active) return 0;
  stream = nullptr;
  stream_length = 0.0f;
  capture_held = capture_released = 0;
  phase_time = 0.0f;
  loop_count = reverse = abort = go = render_to_target = 0;
  current_time = start_time = end_time = 0.0f;
  clip_started_hook = nullptr;
  proceed_gate = nullptr;
  begin_hook = end_hook = nullptr;
  view_weight = 1.0f, view_x = view_y = 0.0f;
  focus_team = skip_team = nullptr;
  skip_user = -1;
  min_skip_time = 0.0f;
  transition = next_transition = nullptr;
  menu_process = nullptr;
  menu_owned = 1;
  menu_pushed = 0;
  std::fill(std::begin(clips), std::end(clips), nullptr);
  current_clip = clip_count = 0;
  // -1 means no next clip has been chosen, so AdvanceClip would simply count up.
  next_clip = -1;
  fade_time = 0.2f;
  speed = target_speed = 1.0f;
  ramp_duration = ramp_elapsed = 0.0f;
  repeat_clip = nullptr;
  stop_pending = 0;
  active = 1;
  phase = 1;
  HRL::current = this;
  return 0;
}

// The end of phases 2 to 7 shared by Stop (and by the finish with flag 1).
void HIGHLIGHT_REEL::EndPhases(int32_t from_stop) {
  switch (phase) {
    case 5:
      // Playback has begun by phase 5, so it is ended here before falling through to release the
      // hold that phases 2 to 4 have too.
      OnPlaybackEnd();
      HRL::Run(HRL::S().Overlay_HideAll);
      [[fallthrough]];
    case 2:
    case 3:
    case 4:
      ReleaseCapture(0);
      break;
    case 6:
      // Cutting the list at this clip and dropping the repeat makes AdvanceClip leave the index
      // past the end instead of choosing another clip.
      clip_count = current_clip + 1;
      repeat_clip = nullptr;
      AdvanceClip();
      phase = 7;
      OnReelEnd();
      ReleaseCapture(0);
      OnPlaybackEnd();
      break;
    case 7:
      // The normal way out of phase 7 ends playback as it enters phase 8, and phase 8 does nothing
      // here, so a reel that finished by itself is not ended twice.
      if (from_stop) OnPlaybackEnd();
      break;
    default:
      break;
  }
}

void HIGHLIGHT_REEL::Stop() {
  if (!active) return;
  // Runs while the reel is still active and current, so the hooks it calls can reach it through
  // Replay_GetCurrentReel.
  EndPhases(1);
  phase = 0;
  active = 0;
  if (HRL::current == this) HRL::current = nullptr;
}

void HIGHLIGHT_REEL::Abort(int32_t flag) {
  // A 0 means the reel closes by itself: it stays in its phase and no abort event is raised. After
  // a 1 the phase becomes 9, for which EndPhases does nothing, so the later Stop does not repeat
  // the ending.
  if (!Replay_FinishReel(this, flag)) return;
  RaiseInMatch(DIRECTOR_EVENT_HIGHLIGHT_REEL_ABORTED);
  phase = 9;
}

void HIGHLIGHT_REEL::Skip() {
  // The current clip plays to its own end in both cases. A repeating reel stops through
  // stop_pending, since its list still has clips to go to; otherwise the list is cut after this
  // clip. On the last clip of a reel without repeat nothing changes.
  if (phase != 6) return;
  if (repeat_clip) {
    repeat_clip = nullptr;
    stop_pending = 1;
    OnLastClip();
  } else if (current_clip < clip_count - 1) {
    clip_count = current_clip + 1;
    OnLastClip();
  }
}

void HIGHLIGHT_REEL::JumpToClip(int32_t index) {
  // Only forward jumps to an existing clip are taken.
  if (index <= current_clip || index >= clip_count) return;
  if (!HRL::ClosingFadeCurrent(this)) HRL::QueueClosingFade(this);
  const float middle = transition ? transition->GetMiddleTime() : 0.0f;
  // Leaves the clip just long enough for the transition to reach its middle: at 3.0 with a middle
  // of 0.5 and speed 1, it ends at 3.5 or at its earlier end.
  end_time = std::min(end_time, current_time + middle * speed);
  // The clip right after the current one was already asked for by PlayCurrentClip, so only a
  // further one needs a read.
  if (index != current_clip + 1) PrepareClip(index);
  // One less than the target, because AdvanceClip adds one before it compares with the count.
  current_clip = index - 1;
  next_clip = index;
}

void HIGHLIGHT_REEL::StepPlayback(float dt) {
  // 1. A finished transition ends and the queued one follows.
  if (transition && transition->IsDone()) {
    Raise(DIRECTOR_EVENT_HIGHLIGHT_REEL_WIPE_END);
    transition->End();
    transition = next_transition;
    next_transition = nullptr;
  } else if (!transition && next_transition) {
    transition = next_transition;
    next_transition = nullptr;
  }
  // 2. The clip steps.
  const REPLAY_CAPTURE* clip = CurrentClip();
  bool ended = false;
  if (HRL::IsPhoto(clip)) {
    // A photo has no frames to step, so its clock is counted here and runs at real time whatever
    // the speed.
    current_time += dt;
    ended = current_time > end_time;
  } else {
    const int32_t stepped = stream ? Replay_Step(stream, speed * dt) : 0;
    const float at = stream ? Replay_GetPlayPosition(stream) : current_time;
    if (stepped && stream) Replay_ApplyPosition(stream);
    // A step that cannot advance counts as the end, so a stream that runs out before end_time does
    // not stall the reel.
    ended = !stepped || at >= end_time || (reverse && speed < 0.0f && at <= end_time);
    if (!ended) current_time = at;
  }
  // 3. The end of a clip: the next one, or the transition out.
  bool waiting = false;
  if (ended) {
    // OnLastClip runs before the transition is tested, so one it sets up is waited for below.
    if (!transition && current_clip == clip_count - 1 && !repeat_clip) OnLastClip();
    if (transition && !transition->IsCovering()) {
      current_time = stream ? Replay_GetPlayPosition(stream) : current_time;
      // The clip is not changed until the transition covers the picture. `waiting` lets step 4
      // start the transition, and the stream keeps stepping beneath it in the meantime.
      waiting = true;
    } else if (IsStoreIdle()) {
      // Reached only with an idle store. If the next clip is still being read, the clip stays
      // ended and this is tried again on the next step.
      AdvanceClip();
      if (current_clip < clip_count && !stop_pending) {
        PlayCurrentClip();
      } else {
        phase = 7;
        OnReelEnd();
        ReleaseCapture(0);
      }
    }
  }
  // 4. The transition out starts as the clip reaches its end.
  if ((current_time >= end_time || waiting) && !repeat_clip && transition && !transition->IsActive())
    transition->Start();
  // 5. Without a transition the reel fades out plainly.
  if (!transition && phase == 7) StartFade();
  // 6. The camera follows with the replay step.
  if (HRL::S().Camera_Update) HRL::S().Camera_Update(dt, std::min(dt, speed * dt));
}

void HIGHLIGHT_REEL::Update(float dt) {
  phase_time += dt;
  if (phase == 6 && HRL::Ask(HRL::S().Main_IsMatchUpdating) && HRL::S().Replay_UpdateReelScene)
    HRL::S().Replay_UpdateReelScene(dt);
  // Tested before anything else moves, so a reel whose clip failed to load does not step again.
  if (abort) {
    Abort(1);
    return;
  }
  // Updated before the phases, so that phases 5 to 7 test its state for this frame.
  if (transition && transition->IsActive()) transition->Update(dt);
  if (speed != target_speed) {
    ramp_elapsed += dt;
    // Each update moves from the speed already reached, so the ramp is not linear. From 1.0 to 0.5
    // over 1 s in steps of 0.25 s it gives 0.875, 0.6875, 0.546875, then 0.5. The clamp stops an
    // overshoot when a long frame takes ramp_elapsed past the duration.
    const float from = speed;
    const float next = ramp_duration > 0.0f ? speed + (target_speed - speed) * ramp_elapsed / ramp_duration : target_speed;
    speed = std::clamp(next, std::min(from, target_speed), std::max(from, target_speed));
    if (ramp_elapsed >= ramp_duration) speed = target_speed;
  }
  switch (phase) {
    case 1:
      // Live requests are flushed, and the store left to finish, before the clips are looked at,
      // so the 2 second limit is tested only once both are quiet.
      if (Replay_CountLiveRequests() > 0) {
        Replay_FlushLiveRequests();
        break;
      }
      if (!IsStoreIdle()) break;
      if (clip_count > 0) {
        phase = 2;
        HoldCapture();
      } else if (phase_time > HRL::kNoClipsAbort) {
        abort = 1;
      }
      break;
    case 2:
      if (IsReadyToLoad()) {
        phase = 3;
        PrepareClip(0);
      }
      break;
    case 3:
      // A null gate lets the reel through. Start clears the gate, so it must be set afterwards.
      if (IsStoreIdle() && (!proceed_gate || proceed_gate(this))) {
        if (IsStoreReady()) phase = 4;
        else abort = 1;
      }
      break;
    case 4:
      if (go) {
        phase = 5;
        OnPlaybackBegin();
        Raise(DIRECTOR_EVENT_HIGHLIGHT_REEL_WIPE_START);
        if (transition) transition->Start();
        else StartFade();
      } else if (phase_time > HRL::kNoGoAbort) {
        abort = 1;
      }
      break;
    case 5:
      // The first clip starts only when the picture is covered, or at once when no transition is
      // running.
      if (!transition || !transition->IsActive() || transition->IsCovering()) {
        phase = 6;
        // From here phase_time counts from the start of playback, which is what min_skip_time is
        // measured against.
        phase_time = 0.0f;
        PlayCurrentClip();
      }
      break;
    case 6:
      StepPlayback(dt);
      break;
    case 7:
      if (!transition || !transition->IsActive() || transition->IsDone()) {
        if (transition) transition->End();
        phase = 8;
        OnPlaybackEnd();
        // Returns before the target render below, as the reel has nothing more to show.
        return;
      }
      break;
    default:
      break;
  }
  const REPLAY_REEL_SERVICES& s = HRL::S();
  if (render_to_target && phase != 7 && s.Gfx_GetDisplaySize && s.Overlay_QueueReelTargetRender) {
    int32_t w = 0, h = 0;
    s.Gfx_GetDisplaySize(&w, &h);
    // The sizes are passed by value, so the same variables can serve as input and output.
    Replay_GetReelTargetSize(w, h, &w, &h);
    s.Overlay_QueueReelTargetRender(w, h, &Replay_DrawReelTarget);
  }
}

// Answers 1 when the reel is over now and 0 when it must go on running. The flag forces the end;
// without it phase 5 refuses and phase 6 fades out first.
int32_t Replay_FinishReel(HIGHLIGHT_REEL* reel, int32_t flag) {
  if (!reel) return 0;
  switch (reel->phase) {
    case 5:
      if (!flag) {
        // Drops a pending abort too, so the refused request does not come back on the next Update.
        reel->abort = 0;
        return 0;
      }
      reel->OnPlaybackEnd();
      HRL::Run(HRL::S().Overlay_HideAll);
      reel->ReleaseCapture(0);
      return 1;
    case 2:
    case 3:
    case 4:
      reel->ReleaseCapture(0);
      return 1;
    case 6:
      // No clip after this one will play, whether the end is forced or not.
      reel->clip_count = reel->current_clip + 1;
      if (!flag) {
        if (reel->repeat_clip) {
          reel->repeat_clip = nullptr;
          reel->stop_pending = 1;
        }
        // `reverse` also marks that the closing fade has been queued, so a second unforced request
        // does not cut the running fade and start it again.
        if (!HRL::ClosingFadeCurrent(reel) && !reel->reverse) {
          if (reel->transition) reel->transition->End();
          reel->transition = nullptr;
          HRL::QueueClosingFade(reel);
          reel->reverse = 1;
        }
        // The clip is shortened to meet the transition's middle: at 4.0 with a middle of 0.5 and
        // speed 0.5 it ends by 4.25. An earlier end stands.
        if (reel->transition)
          reel->end_time = std::min(reel->end_time, reel->current_time + reel->transition->GetMiddleTime() * reel->speed);
        reel->Raise(DIRECTOR_EVENT_HIGHLIGHT_REEL_EARLY_ABORT);
        reel->Skip();
        return 0;
      }
      reel->repeat_clip = nullptr;
      reel->AdvanceClip();
      reel->phase = 7;
      reel->OnReelEnd();
      reel->ReleaseCapture(0);
      reel->OnPlaybackEnd();
      return 1;
    case 7:
      if (flag) reel->OnPlaybackEnd();
      return 1;
    default:
      return 1;
  }
}

// ---- on a given reel ----

void Replay_SetReelClipEnd(HIGHLIGHT_REEL* reel, float t) {
  if (reel) reel->end_time = HRL::LimitEnd(reel, t, Replay_GetClampedClip(reel));
}
void Replay_ExtendReelClip(HIGHLIGHT_REEL* reel, float seconds) {
  // Can only lengthen: with a start of 2 and an end of 4, 3 seconds gives 5 and 1 second leaves 4.
  // The result is still held to the stream's length, or to a photo's hold.
  if (reel) Replay_SetReelClipEnd(reel, std::max(reel->end_time, reel->start_time + seconds));
}
void Replay_LimitReelClip(HIGHLIGHT_REEL* reel, float seconds) {
  // The counterpart of the extension: with a start of 2 and an end of 4, 1 second gives 3 and 3
  // seconds leaves 4.
  if (reel) Replay_SetReelClipEnd(reel, std::min(reel->end_time, reel->start_time + seconds));
}
void Replay_SeekReel(HIGHLIGHT_REEL* reel, float t) {
  if (!reel) return;
  reel->current_time = t;
  HRL::SeekAndApply(reel);
}
void Replay_SetReelSpeedOf(HIGHLIGHT_REEL* reel, float speed, float ramp_duration) {
  if (!reel) return;
  reel->target_speed = speed;
  reel->ramp_duration = ramp_duration;
  reel->ramp_elapsed = 0.0f;
  // A zero duration takes effect now rather than at the next Update.
  if (ramp_duration == 0.0f) reel->speed = speed;
}
int32_t Replay_GetClampedClipIndex(const HIGHLIGHT_REEL* reel) {
  if (!reel) return -1;
  // An index past the end gives the last clip. An empty reel gives 0, which is why
  // Replay_GetClampedClip tests the count first.
  return std::clamp(reel->current_clip, 0, std::max(reel->clip_count - 1, 0));
}
const REPLAY_CAPTURE* Replay_GetClampedClip(const HIGHLIGHT_REEL* reel) {
  if (!reel || reel->clip_count <= 0) return nullptr;
  return reel->clips[Replay_GetClampedClipIndex(reel)];
}
int32_t Replay_GetReelCount(const HIGHLIGHT_REEL* reel) { return reel ? reel->clip_count : 0; }
int32_t Replay_IsOnLastClip(const HIGHLIGHT_REEL* reel) {
  if (!reel) return 0;
  // stop_pending alone is enough, even if a repeat clip has been set again since.
  return (reel->current_clip >= reel->clip_count - 1 && !reel->repeat_clip) || reel->stop_pending ? 1 : 0;
}

void Replay_AddLatestClips(HIGHLIGHT_REEL* reel, int32_t n) {
  if (!reel || reel->phase == 9) return;
  const REPLAY_CAPTURE* newest = Replay_GetBestCapture();
  // The same newest capture is added n times, not the n newest ones.
  for (int32_t i = 0; i < n && newest; ++i) Replay_AddReelClip(reel, newest);
  // Phases 2 and 3 are passed over, and with them the capture hold and the first PrepareClip. The
  // store must already hold a completed read, or PlayCurrentClip aborts.
  reel->phase = 4;
  reel->go = 1;
}

int32_t Replay_AddReelClip(HIGHLIGHT_REEL* reel, const REPLAY_CAPTURE* clip) {
  if (!reel) return 0;
  // The answer is the count before the call, also when the clip is refused because the list is
  // full or the reel has reached phase 5. Compare the count afterwards to know whether it was
  // added.
  const int32_t index = reel->clip_count;
  if (reel->clip_count < REPLAY_REEL_MAX_CLIPS && reel->phase < 5) reel->clips[reel->clip_count++] = clip;
  return index;
}

void Replay_SetReelStartTime(HIGHLIGHT_REEL* reel, float t) {
  // Only possible until the clip has moved. The exact comparison works because StartClip copies
  // one time from the other.
  if (!reel || reel->current_time != reel->start_time) return;
  reel->start_time = reel->current_time = std::clamp(t, 0.0f, std::max(reel->stream_length, 0.0f));
  HRL::SeekAndApply(reel);
}

void Replay_StartReelAtStore(HIGHLIGHT_REEL* reel) {
  if (!reel) return;
  // The qualified name runs the base Start even when a derived reel overrides it.
  reel->HIGHLIGHT_REEL::Start();
  const REPLAY_STREAM* stream = Replay_GetClipStoreStream();
  if (!stream || Replay_GetWindowLength(stream) < HRL::kShortestStore) {
    // The reel is still in phase 1, so it goes straight to phase 9 and the next update of the
    // current reel stops it.
    reel->Abort(0);
    return;
  }
  if (HRL::S().Presentation_ChooseReelTransition) HRL::S().Presentation_ChooseReelTransition(reel, 2);
  if (HRL::S().Audio_PlaySound) HRL::S().Audio_PlaySound(REPLAY_REEL_START_CUE);
}

namespace highlight_reel_local {
// A stamp's time in a stream's window. Recording held by an earlier replay
// leaves a gap in the frames' stamps while elapsed time ran on, so the
// stamp is placed within the frame it fell in rather than by its distance
// from the first frame's stamp; a stamp before the window is negative.
// False without a frame.
bool StampToWindowTime(const REPLAY_STREAM* stream, float stamp, double* at) {
  const REPLAY_FRAME* first = stream ? Replay_GetWindowFirst(stream) : nullptr;
  const REPLAY_FRAME* last = stream ? Replay_GetWindowLast(stream) : nullptr;
  if (!first) return false;
  *at = FrameStamp(first) > stamp ? static_cast<double>(stamp) - FrameStamp(first) : 0.0;
  // Sums the frames before the current one. Take two half-second frames stamped 10.0 and 14.0: a
  // stamp of 14.2 gives 0.5 + 0.2 = 0.7, a stamp of 12.0, in the gap, is held to the first frame's
  // end at 0.5, and a stamp of 9.0 gives -1.0.
  int64_t ticks = 0;
  for (const REPLAY_FRAME* f = first; f; f = f == last ? nullptr : Replay_GetNextFrame(stream, f)) {
    const float value = FrameStamp(f);
    // Frames are taken to be in stamp order, so the last one that began at or before the stamp
    // decides.
    if (value > stamp) break;
    const double seconds = static_cast<double>(f->ticks) / REPLAY_TICKS_PER_SECOND;
    *at = static_cast<double>(ticks) / REPLAY_TICKS_PER_SECOND + std::min(static_cast<double>(stamp - value), seconds);
    ticks += f->ticks;
  }
  return true;
}
}  // namespace highlight_reel_local

int32_t Replay_GetReelEventTime(const HIGHLIGHT_REEL* reel, int32_t event_kind, float offset, float* time) {
  if (!reel || !reel->stream || !time) return 0;
  const DIRECTOR_EVENT* event = Replay_FindEvent(event_kind);
  double at = 0.0;
  // On failure *time is left alone. On success the offset is added without a limit, so the result
  // may lie outside the window.
  if (!event || !HRL::StampToWindowTime(reel->stream, event->elapsed_time, &at)) return 0;
  *time = static_cast<float>(at) + offset;
  return 1;
}

// Uses the current reel's stream, or the live one when there is no reel or it has no stream yet.
// Without a frame to measure by, the stamp comes back unchanged.
float Replay_GetStampWindowTime(float stamp) {
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  double at = 0.0;
  if (!HRL::StampToWindowTime(reel && reel->stream ? reel->stream : Replay_GetLiveStream(), stamp, &at)) return stamp;
  return static_cast<float>(at);
}

void Replay_StartReelWithOverlays(HIGHLIGHT_REEL* reel) {
  if (reel) reel->HIGHLIGHT_REEL::Start();
}

// ---- on the current reel ----

HIGHLIGHT_REEL* Replay_GetCurrentReel() { return HRL::current; }

void Replay_UpdateCurrentReel(float dt) {
  HIGHLIGHT_REEL* reel = HRL::current;
  if (!reel) return;
  reel->Update(dt);
  // Read again after Update, because a hook called from there may have stopped the reel.
  if (HRL::current && (HRL::current->phase == 8 || HRL::current->phase == 9)) HRL::current->Stop();
}

void Replay_AbortReel() {
  if (!HRL::current) return;
  // Kept in a local because hooks run by Abort may clear the current pointer. Stop does nothing on
  // a reel that is no longer active.
  HIGHLIGHT_REEL* reel = HRL::current;
  reel->Abort(1);
  reel->Stop();
}
void Replay_SkipReel() {
  if (HRL::current) HRL::current->Skip();
}
void Replay_CutReelClip() {
  if (HRL::current) HRL::current->CutClip();
}
void Replay_CallReelDraw() {
  if (HRL::current) HRL::current->Draw();
}
void Replay_SetReelRepeat(const REPLAY_CAPTURE* clip) {
  // The code here only tests this for null: any clip makes the whole list repeat, not that clip
  // alone.
  if (HRL::current) HRL::current->repeat_clip = clip;
}
void Replay_SetReelFocusTeam(const TEAMDATA* team) {
  if (HRL::current) HRL::current->focus_team = team;
}
void Replay_SetReelMinSkipTime(float seconds) {
  if (HRL::current) HRL::current->min_skip_time = seconds;
}
void Replay_SetReelRenderToTarget(int32_t flag) {
  if (HRL::current) HRL::current->render_to_target = flag;
}
void Replay_SetReelMenuOwned(int32_t flag) {
  if (HRL::current) HRL::current->menu_owned = flag;
}

namespace highlight_reel_local {
bool Widescreen() { return Ask(services.VelkoMenu_IsWidescreen) != 0; }
}  // namespace highlight_reel_local

void Replay_SetReelViewWeight(float portrait, float widescreen) {
  if (HRL::current) HRL::current->view_weight = std::clamp(HRL::Widescreen() ? widescreen : portrait, 0.0f, 1.0f);
}
void Replay_SetReelViewOffset(float x, float y, float widescreen_x, float widescreen_y) {
  if (!HRL::current) return;
  const bool wide = HRL::Widescreen();
  HRL::current->view_x = std::clamp(wide ? widescreen_x : x, -1.0f, 1.0f);
  HRL::current->view_y = std::clamp(wide ? widescreen_y : y, -1.0f, 1.0f);
}

void Replay_UpdateReelFromMenu(const MENU_PROCESS* process) {
  if (process) Replay_UpdateCurrentReel(process->frame_seconds);
}

void Replay_SkipReelByUser(const void* record) {
  HIGHLIGHT_REEL* reel = HRL::current;
  const REPLAY_REEL_SERVICES& s = HRL::S();
  // phase_time restarts at phase 6, so the minimum counts afresh from the first clip; before that
  // it counts from Start.
  if (!reel || !record || reel->phase_time < reel->min_skip_time) return;
  const int32_t user = s.VelkoMenu_GetRecordUser ? s.VelkoMenu_GetRecordUser(record) : -1;
  if (reel->skip_team) {
    const int32_t side = s.GameMode_GetUserSide ? s.GameMode_GetUserSide(user) : 0;
    // Side 1 is the home team and any other value is taken as away. A user whose team is not
    // skip_team is ignored.
    const auto team_of = side == 1 ? s.GameMode_GetHomeTeam : s.GameMode_GetAwayTeam;
    if ((team_of ? team_of() : nullptr) != reel->skip_team) return;
  }
  // A skip_user of 0 or less accepts any user. The end is unforced, so a playing reel fades out
  // and one in phase 5 goes on.
  if (reel->skip_user <= 0 || reel->skip_user == user) reel->Abort(0);
}
void Replay_SkipReelByUserMarked(void* record) {
  if (record && HRL::S().VelkoMenu_MarkRecord) HRL::S().VelkoMenu_MarkRecord(record);
  Replay_SkipReelByUser(record);
}

void Replay_BindReelTarget(void* material) {
  if (material && HRL::S().Overlay_BindReelTarget) HRL::S().Overlay_BindReelTarget(material, 0xb6e7ae40u);
}

void Replay_DrawReelTarget() {
  HIGHLIGHT_REEL* reel = HRL::current;
  // Outside phases 5 to 7 the target is cleared, so it does not keep showing the last picture.
  if (!reel || reel->phase < 5 || reel->phase > 7) {
    if (HRL::S().Overlay_ClearReelTarget) HRL::S().Overlay_ClearReelTarget(0xff000000u);
    return;
  }
  reel->RenderScene();
}

namespace highlight_reel_local {
int32_t PhaseIn(int32_t low, int32_t high) { return current && current->phase >= low && current->phase <= high ? 1 : 0; }
}  // namespace highlight_reel_local

// True from Start to Stop, including the waiting phases before anything is seen;
// Replay_IsReelShowing is the test for a visible reel.
int32_t Replay_IsReelPlaying() { return HRL::current ? 1 : 0; }
// Phase 6 counts as loading because the next clip is read while one plays.
int32_t Replay_IsReelLoading() { return HRL::PhaseIn(2, 6); }
int32_t Replay_IsReelShowing() { return HRL::PhaseIn(5, 7); }
int32_t Replay_IsReelInPhase6() { return HRL::PhaseIn(6, 6); }
int32_t Replay_IsReelEnding() { return HRL::PhaseIn(7, 7); }
int32_t Replay_IsReelTransitionActive() {
  return HRL::current && HRL::current->transition && HRL::current->transition->IsActive() ? 1 : 0;
}
int32_t Replay_CanReelContinue() {
  HIGHLIGHT_REEL* r = HRL::current;
  // Asks whether the following clip has been read, so a clip change now would not have to wait.
  return r && r->current_clip + 1 < r->clip_count && !r->stop_pending && r->IsStoreIdle() && r->IsStoreReady() ? 1 : 0;
}
REPLAY_STREAM* Replay_GetReelStream() { return HRL::current ? HRL::current->stream : nullptr; }
int32_t Replay_GetReelClipIndex() { return Replay_GetClampedClipIndex(HRL::current); }
const REPLAY_CAPTURE* Replay_GetReelClipAt(int32_t i) {
  if (!HRL::current || i < 0 || i >= HRL::current->clip_count) return nullptr;
  return HRL::current->clips[i];
}
int32_t Replay_GetReelClipCount() { return HRL::current ? HRL::current->clip_count : 0; }
int32_t Replay_IsReelOnLastClip() { return Replay_IsOnLastClip(HRL::current); }
int32_t Replay_IsClipInReel(const REPLAY_CAPTURE* clip) {
  if (!HRL::current || !clip) return 0;
  // Compares pointers. PrepareClip may replace an entry with the capture's current record, so a
  // pointer taken earlier may no longer match.
  for (int32_t i = 0; i < HRL::current->clip_count; ++i)
    if (HRL::current->clips[i] == clip) return 1;
  return 0;
}

void Replay_StopReel(HIGHLIGHT_REEL* reel) {
  if (reel) reel->Stop();
}

void Replay_ResetReels() {
  // A reel left playing from before the match is stopped, not only
  // forgotten: an active reel refuses every later start.
  if (HRL::current) HRL::current->Stop();
  HRL::current = nullptr;
  // The fade and the wipe are shared objects that outlive a reel, so their values are put back
  // here.
  HIGHLIGHT_FADE& fade = Replay_GetFade(1);
  fade.colour = 0xff000000u, fade.duration = 0.8f, fade.hold = 0.4f;
  HIGHLIGHT_WIPE& wipe = Replay_GetWipe();
  wipe.animation = nullptr;
  wipe.active = 0;
}

void Replay_ReleaseReels() {
  if (HRL::current) HRL::current->Stop();
  HRL::current = nullptr;
  Replay_ResetReels();
}

void Replay_GetReelTargetSize(int32_t width, int32_t height, int32_t* out_width, int32_t* out_height) {
  int32_t w = width, h = height;
  // Fits a 16:9 area into the display. 2560 by 1080 is wider than that and becomes 1920 by 1080;
  // 1280 by 1024 is narrower and becomes 1280 by 720. A height of 0 takes the second way, which
  // avoids the division.
  if (height > 0 && static_cast<float>(width) / static_cast<float>(height) > 16.0f / 9.0f)
    w = static_cast<int32_t>(static_cast<float>(height) * 16.0f / 9.0f);
  else
    h = static_cast<int32_t>(static_cast<float>(width) * 9.0f / 16.0f);
  if (out_width) *out_width = w;
  if (out_height) *out_height = h;
}

int32_t Replay_IsClipValid(const REPLAY_CAPTURE* clip) { return Replay_IsCaptureValid(clip); }
// This is the capture's category, not the capture kind that IsPhoto tests.
int32_t Replay_GetClipKind(const REPLAY_CAPTURE* clip) { return Replay_GetCaptureCategory(clip); }

namespace highlight_reel_local {
int32_t reel_flag = 0;
HIGHLIGHT_REEL_FADE reel_fade = {};
// One slot for the coming transition: 1 is a wipe, 2 a player screen, 0 none. Setting either
// replaces the other.
HIGHLIGHT_REEL_NEXT reel_next = {};
}  // namespace highlight_reel_local

void Replay_SetReelFlag(int32_t value) { HRL::reel_flag = value; }
int32_t Replay_GetReelFlag() { return HRL::reel_flag; }
void Replay_SetReelFade(const HIGHLIGHT_REEL* reel, uint32_t colour, float out_seconds, float in_seconds) {
  if (!reel) return;
  // The last field marks the fade as set. The reel is only tested for null, so the values are
  // shared and not kept per reel.
  HRL::reel_fade = {colour, out_seconds, in_seconds, 1};
}
const HIGHLIGHT_REEL_FADE& Replay_GetReelFade() { return HRL::reel_fade; }
void Replay_SetReelWipe(int32_t, const HIGHLIGHT_WIPE_DESCRIPTOR* wipe, const HIGHLIGHT_REEL* reel) {
  if (!reel || !wipe) return;
  // The descriptor is copied, so the caller's need not outlive the call.
  HRL::reel_next = {1, *wipe, 0, nullptr};
}
void Replay_SetReelPlayerScreen(const HIGHLIGHT_REEL* reel, int32_t kind, const PLAYERDATA* player) {
  if (!reel) return;
  HRL::reel_next = {2, {}, kind, player};
}
const HIGHLIGHT_REEL_NEXT& Replay_GetReelNextTransition() { return HRL::reel_next; }
void Replay_ClearReelTransitions() {
  // Zeroed records read as not set. The reel flag is separate and keeps its value.
  HRL::reel_next = {};
  HRL::reel_fade = {};
}
