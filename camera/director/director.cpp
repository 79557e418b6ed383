/*
 * Runs a stack of camera shots, each with its own camera and a table of conditions, and brings the
 * top shot into the current camera by a cut, a delayed cut or a blend. Camera_UpdateDirector
 * drives a frame: it ages the shot, finishes a countdown that is due, advances a waiting camera,
 * then tests reel cues, clock cues and conditions. Whatever comes due leaves its index in the
 * shot's last_fired and raises one common event. All of this works on a single static block, and
 * services that are not set get neutral answers.
 */
#include "camera/director/director.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "camera/core/camera_math.h"
#include "camera/core/camera_module.h"
#include "camera/core/startup_objects.h"
#include "camera/director/director_stories.h"
#include "camera/core/camera_requests.h"
#include "camera/core/camera_system.h"
#include "camera/core/context_objects.h"
#include "camera/core/occlusion.h"
#include "camera/gameplay/gameplay_selection.h"
#include "camera/sites/site_choice.h"
#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"
#include "render/effects/screen_transition.h"

namespace camera_director_local {

CAMERA_DIRECTOR& Block() {
  static CAMERA_DIRECTOR block{};
  return block;
}
// The scratch camera is reset on its first use after each start, not at
// the start itself: a reset places the camera at its site with draws of the
// match generator, and a game the director never cuts in keeps its draws.
struct SCRATCH {
  CAMERA_OBJECT camera;
  bool reset_due = true;
};
SCRATCH& ScratchState() {
  static SCRATCH s;
  return s;
}
CAMERA_OBJECT& Scratch() {
  SCRATCH& s = ScratchState();
  if (s.reset_due) {
    // Cleared before the reset, so a call that came back here during it would get the camera and
    // not start a second reset.
    s.reset_due = false;
    Camera_ResetObject(&s.camera);
  }
  return s.camera;
}
const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

RANDOM_GENERATOR& Gen() { return Util_GetGameRandomGenerator(); }
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Gen().Next())); }

void ClearScratchSlot() {
  if (Sv().Script_ClearScratchSlot) Sv().Script_ClearScratchSlot(20);
}
void RaiseEvent() {
  if (Sv().ScriptBind_RaiseGameEvent) Sv().ScriptBind_RaiseGameEvent(CAMERA_DIRECTOR_EVENT);
}
int32_t ChannelBusy(int32_t channel) { return Sv().Script_IsChannelBusy ? Sv().Script_IsChannelBusy(channel) : 0; }
int32_t ReelPlaying() { return Ask(Sv().Overlay_GetPlayingReel); }
float ReelTime() { return Sv().Replay_GetReelTime ? Sv().Replay_GetReelTime() : 0.0f; }

void ClearSelectionHistory(CAMERA_DIRECTOR& d) {
  d.selection = CAMERA_SELECTION{};
  d.history = CAMERA_SELECTION{};
  d.history.kind = -1;
}

// The per-shot start hook: the two start-cleared words.
void StartHook(CAMERA_SHOT& shot) { shot.start_cleared[0] = shot.start_cleared[1] = 0; }

// A popped shot's entries lose armed, inherit and their delays.
void ClearPopped(CAMERA_SHOT& shot) {
  for (CAMERA_CONDITION& c : shot.conditions) {
    c.armed = c.inherit = 0;
    c.delay = 0.0f;
    c.delay_frames = 0;
  }
}

bool ValidIndex(int32_t index) { return index >= 0 && index < CAMERA_CONDITIONS; }

float Threshold(float mean, float spread) {
  // With mean 5 and spread 2 the scale is 1, so the draw stays within about 0.87 of 5, inside the
  // clamp's 3 to 7. The absolute value keeps the clamp's bounds in order for a negative spread, as
  // std::clamp requires.
  return std::clamp(Camera_RandomAround(mean, spread * 0.5f), mean - std::fabs(spread), mean + std::fabs(spread));
}

const CAMERA_GAME_OBJECT* FocusSubject(const CAMERA_OBJECT* camera) {
  return camera ? camera->focus.targets[0].object : nullptr;
}

void Fire(CAMERA_SHOT& shot, int32_t index) {
  // Stored before the event goes out: the event id is the same for every condition, so this index
  // is what tells them apart.
  shot.last_fired = index;
  RaiseEvent();
}

void FireCue(CAMERA_CUE& cue, int32_t index) {
  CAMERA_SHOT* shot = Camera_GetTopShot();
  // Both cue loops skip a cue that is firing, so an event that led back into them could not fire
  // the same cue again.
  cue.firing = 1;
  if (shot) shot->last_fired = index;
  RaiseEvent();
  cue.firing = 0;
  // A repeating cue stays in its place and counts its firings; a single one is emptied, which
  // frees the place for another.
  if (cue.repeat)
    ++cue.count;
  else
    cue = CAMERA_CUE{};
}

}  // namespace camera_director_local

namespace DRCL = camera_director_local;

CAMERA_DIRECTOR& Camera_GetDirector() { return DRCL::Block(); }
CAMERA_OBJECT* Camera_GetDirectorScratchCamera() { return &DRCL::Scratch(); }
CAMERA_SHOT* Camera_GetTopShot() {
  CAMERA_DIRECTOR& d = DRCL::Block();
  return &d.shots[std::clamp(d.current_shot, 0, CAMERA_DIRECTOR_SHOTS - 1)];
}

int32_t Util_RandomOneIn(int32_t n) {
  // Drawn before n is looked at, so the generator moves on by one draw even when n is 0 or
  // negative and the answer is 0. For n of 1 the answer is 1.
  const uint64_t v = DRCL::Gen().Next();
  return n > 0 && (static_cast<uint32_t>(v) % static_cast<uint32_t>(n)) == 0 ? 1 : 0;
}

float Camera_RandomAround(float mean, float scale) {
  static constexpr float T[8] = {0.0f, 0.74f, 1.03f, 1.26f, 1.49f, 1.72f, 1.98f, 2.34f};
  static constexpr float A[8] = {1.0f,       0.7184466f, 0.8174603f, 0.8456376f,
                                 0.8662791f, 0.8686869f, 0.8461539f, 0.8547009f};
  float v = 0.0f;
  // Rejection ends on every generator state: k = 0 always accepts.
  for (int32_t tries = 0; tries < 1024; ++tries) {
    const int32_t k = static_cast<int32_t>(DRCL::Gen().Next() & 7u);
    const float u = 2.0f * DRCL::Uniform() - 1.0f;
    v = T[k] * u;
    if (std::fabs(v) <= A[k]) return mean + v * scale;
  }
  return mean;
}

void Camera_ClearDirector() {
  // Zero is not the start value of every field: Camera_InitDirector sets the blend curves to 3 and
  // the history's kind to -1 after this, and has to keep doing so in that order.
  std::memset(static_cast<void*>(&DRCL::Block()), 0, sizeof(CAMERA_DIRECTOR));
}

void Camera_InitDirector() {
  Camera_ClearDirector();
  CAMERA_DIRECTOR& d = DRCL::Block();
  d.blend_curves[0] = d.blend_curves[1] = d.blend_curves[2] = 3;
  DRCL::ClearSelectionHistory(d);
  // The site-choice settings the director's operations own.
  CAMERA_SITE_SETTINGS& sites = Camera_GetSiteSettings();
  sites.require_unoccluded = 1;
  sites.minimum_distance = 400.0f;
  // The largest finite float, so in effect there is no upper distance limit.
  sites.maximum_distance = 3.4028235e38f;
  sites.maximum_facing = 0x8000;
  sites.maximum_elevation = 4551;
  for (float& w : sites.chance) w = 1.0f;
  DRCL::ScratchState().reset_due = true;
  d.shots[0].camera = Camera_GetCurrentCamera();
  // Off only for play type 3 with an option other than 6. Camera_StartShot then returns before it
  // sets active, so pushes have no effect either.
  d.enabled = !(GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() != 6);
}

void Camera_StartShot(int32_t key) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (!d.enabled) return;
  d.active = 1;
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  shot.key = key;
  shot.elapsed = 0.0f;
  shot.cut_count = 1;
  // Only the disabled marks are lifted; conditions already armed on this shot keep their timers
  // and thresholds across a restart.
  for (CAMERA_CONDITION& c : shot.conditions) c.disabled = 0;
  shot.camera = Camera_GetCurrentCamera();
  DRCL::StartHook(shot);
}

void Camera_PushShot(int32_t key) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  // The first shot takes level 0 in place. The depth grows only from the second push on, which is
  // why a pop at level 0 ends the director's run.
  if (!d.active) {
    Camera_StartShot(key);
    return;
  }
  // A push onto a full stack is dropped, and the top shot keeps its key and conditions.
  if (d.current_shot >= CAMERA_DIRECTOR_SHOTS - 1) return;
  d.current_shot += 1;
  Camera_StartShot(key);
  CAMERA_SHOT& top = d.shots[d.current_shot];
  const CAMERA_SHOT& below = d.shots[d.current_shot - 1];
  top.camera = Camera_GetCurrentCamera();
  // The whole entry is copied, timer and threshold included, so an inherited wait carries on from
  // where it was. A shot with the mode key takes over none of these entries.
  if (key != CAMERA_DIRECTOR_MODE_KEY)
    for (int32_t i = 0; i < CAMERA_CONDITIONS; ++i)
      if (below.conditions[i].inherit) top.conditions[i] = below.conditions[i];
  std::memcpy(top.inherited, below.inherited, sizeof top.inherited);
}

void Camera_PopShot() {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (d.current_shot <= 0) {
    Camera_ResetDirector();
    return;
  }
  DRCL::ClearPopped(d.shots[d.current_shot]);
  d.current_shot -= 1;
  // Drops a countdown left from before the upper shot was pushed, so the uncovered shot does not
  // cut late on its own.
  d.shots[d.current_shot].cut_countdown = 0.0f;
}

void Camera_RemoveShot(int32_t key) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (d.shots[d.current_shot].key == key) {
    Camera_PopShot();
    return;
  }
  // Takes out every match below the top in one walk downwards. Removing A from A, B, A, C (top
  // last) gives A, B, C and then B, C. A match at the top is handled above: it pops that one shot
  // and leaves lower ones with the same key.
  for (int32_t i = d.current_shot - 1; i >= 0; --i) {
    if (d.shots[i].key != key) continue;
    for (int32_t j = i; j < d.current_shot; ++j) d.shots[j] = d.shots[j + 1];
    // The vacated place keeps no armed copy of the shot that moved down: a
    // later push there must not start with its conditions.
    DRCL::ClearPopped(d.shots[d.current_shot]);
    d.current_shot -= 1;
  }
}

void Camera_ResetDirector() {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (!d.active) return;
  d.shots[0].camera = Camera_GetCurrentCamera();
  d.active = 0;
  d.current_shot = 0;
  d.shots[0].cut_countdown = 0.0f;
  d.shots[0].key = 0;
  DRCL::ClearSelectionHistory(d);
  DRCL::StartHook(d.shots[0]);
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  // A current camera that already shows the selected gameplay preset with this focus and lens is
  // left alone; only the director's own state has been cleared by then.
  if (c && c->position.source == CAMERA_POSITION_GAMEPLAY &&
      c->position.gameplay.preset == Camera_GetSelectedPreset() && c->focus.targets[0].kind == 2 &&
      c->lens.source == 3)
    return;
  Camera_ResetToGameplay();
}

void Camera_CutToShot() {
  CAMERA_DIRECTOR& d = DRCL::Block();
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  CAMERA_OBJECT* current = Camera_GetCurrentCamera();
  shot.cut_count += 1;
  shot.since_cut = 0.0f;
  shot.cut_countdown = 0.0f;
  if (!current) return;
  // In this mode the current camera keeps its stages. The shot's camera goes to the auxiliary
  // view, and picture_used records that this happened.
  if (d.picture_cut) {
    if (shot.camera == current || !shot.camera) return;
    if (DRCL::Sv().Camera_ShowAuxiliaryView) DRCL::Sv().Camera_ShowAuxiliaryView(shot.camera);
    Camera_UpdateCamera(shot.camera);
    Camera_OnCut();
    shot.camera = current;
    d.picture_used = 1;
    return;
  }
  // The shot already shows through the current camera, so there is nothing to copy; the cut comes
  // down to a refresh request and the end of any running transition.
  if (shot.camera == current || !shot.camera) {
    Camera_GetSystemState().refresh_requested = 1;
    Gfx_StopScreenTransition();
    return;
  }
  // Updated first, so that the stages copied on the next line are fresh ones.
  Camera_UpdateCamera(shot.camera);
  Camera_CopyStages(current, shot.camera);
  current->time = 0.0f;
  Camera_OnCut();
  // From here the shot uses the current camera itself. Camera_UpdateDirector stops advancing a
  // separate one, and another cut without a new camera takes the refresh branch.
  shot.camera = current;
}

void Camera_CutToShotWithTransition(float seconds) {
  Camera_CutToShot();
  // Has to follow the cut, because the refresh branch of Camera_CutToShot stops any transition
  // that is running.
  Gfx_StartScreenTransition(0, seconds);
}

void Camera_CutToShotAfter(float seconds) {
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  if (!shot.camera || shot.camera == Camera_GetCurrentCamera()) return;
  Camera_UpdateCamera(shot.camera);
  // Camera_UpdateDirector makes the cut when this reaches 0. It acts only on values above 0, so 0
  // seconds schedules nothing.
  shot.cut_countdown = seconds;
}

void Camera_CutToGameplayShot() {
  Camera_ResetToGameplay();
  // With the two cameras made equal, the cut below copies no stages and, outside picture_cut, only
  // asks for a refresh.
  Camera_GetTopShot()->camera = Camera_GetCurrentCamera();
  Camera_CutToShot();
}

void Camera_BlendToShot(float focus_seconds, float position_seconds, float lens_seconds) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  CAMERA_OBJECT* current = Camera_GetCurrentCamera();
  if (!current || !shot.camera || shot.camera == current) return;
  // A blend is counted like a cut, but since_cut keeps running and Camera_OnCut is not called.
  shot.cut_count += 1;
  Camera_StartFocusBlend(&current->focus_blend, current, &shot.camera->focus, d.blend_curves[0], focus_seconds);
  Camera_StartPositionBlend(&current->position_blend, current, shot.camera, d.blend_curves[1], position_seconds);
  Camera_StartLensBlend(&current->lens_blend, current, &shot.camera->lens, d.blend_curves[2], lens_seconds);
  shot.camera = current;
  // A curve choice holds for one blend only; the next starts from curve 3 again unless it is set
  // anew.
  d.blend_curves[0] = d.blend_curves[1] = d.blend_curves[2] = 3;
}

void Camera_ArmCondition(int32_t index, float mean, float spread) {
  if (!DRCL::ValidIndex(index)) return;
  CAMERA_CONDITION& c = Camera_GetTopShot()->conditions[index];
  c.armed = 1;
  c.timer = 0.0f;
  c.threshold = DRCL::Threshold(mean, spread);
  // Arming clears these marks each time, so the notify and inherit variants set theirs after
  // calling this function.
  c.notify = c.disabled = c.inherit = 0;
}

void Camera_ArmConditionNotify(int32_t index, float mean, float spread) {
  if (!DRCL::ValidIndex(index)) return;
  Camera_ArmCondition(index, mean, spread);
  Camera_GetTopShot()->conditions[index].notify = 1;
}

void Camera_ArmConditionInherited(int32_t index, float mean, float spread) {
  if (!DRCL::ValidIndex(index)) return;
  Camera_ArmConditionNotify(index, mean, spread);
  Camera_GetTopShot()->conditions[index].inherit = 1;
}

void Camera_ArmConditionDelayed(int32_t index, float mean, float spread, float delay, int32_t delay_frames) {
  if (!DRCL::ValidIndex(index)) return;
  if (delay == 0.0f && delay_frames == 0) {
    Camera_ArmConditionNotify(index, mean, spread);
    return;
  }
  CAMERA_CONDITION& c = Camera_GetTopShot()->conditions[index];
  // Disarmed while it waits: Camera_UpdateShotConditions arms the entry once the delay has run
  // out. The threshold is drawn now and not at that moment.
  c.armed = 0;
  c.pending = 1;
  c.delay = delay;
  c.delay_frames = delay_frames;
  c.threshold = DRCL::Threshold(mean, spread);
  c.notify = 1;
  c.disabled = c.inherit = 0;
}

void Camera_ArmInterestCondition(int32_t context_id, float rate) {
  Camera_ArmCondition(36, 0.0f, 0.0f);
  CAMERA_CONDITION& c = Camera_GetTopShot()->conditions[36];
  // This entry measures no time: its timer holds the context id and its threshold the rate, and
  // case 36 of Camera_EvaluateCondition reads them that way. Both must be written after
  // Camera_ArmCondition, which sets them too.
  c.timer = static_cast<float>(context_id);
  c.threshold = rate;
  c.notify = 1;
}

int32_t Camera_EvaluateCondition(int32_t index, CAMERA_CONDITION* e, float dt) {
  const CAMERA_SERVICES& s = DRCL::Sv();
  CAMERA_OBJECT* cam = Camera_GetCurrentCamera();
  switch (index) {
    case 6: {
      if (!cam || cam->position.source == CAMERA_POSITION_GAMEPLAY) return 0;
      // Hidden time adds up and is not reset when the subject comes back into view, so two spells
      // of half a second meet a threshold of 1.
      if (Camera_IsSubjectOccluded(&cam->focus, Camera_GetEyePosition(), 1, 0xFFFFFFFFu)) e->timer += dt;
      return e->threshold <= e->timer;
    }
    case 7: {
      const CAMERA_GAME_OBJECT* subject = DRCL::FocusSubject(cam);
      if (!subject || !s.Overlay_GetObjectHeading || !s.Overlay_GetObjectPoint) return 0;
      KZVECTOR4 p{};
      s.Overlay_GetObjectPoint(subject, 0, &p);
      const int32_t to_eye = Camera_HeadingTo(&p, Camera_GetEyePosition());
      const int32_t facing = s.Overlay_GetObjectHeading(subject);
      const int32_t diff = std::abs(static_cast<int16_t>(static_cast<uint16_t>(to_eye - facing)));
      // Over 90 degrees between the subject's heading and the direction to the eye builds up time,
      // under 60 clears it, and the band between holds it, so small turns near the side do not
      // restart the wait.
      if (diff > 0x4000)
        e->timer += dt;
      else if (diff < 10922)
        e->timer = 0.0f;
      return e->threshold <= e->timer;
    }
    case 8: {
      e->timer += dt;
      // The threshold is a distance here; the timer only holds the test back until one second has
      // passed.
      return e->timer >= 1.0f && cam && Camera_GetFocusToPositionDistance(cam) <= e->threshold;
    }
    // These two indices are raised by the reel and clock cues through FireCue, so the per-frame
    // test never reports them.
    case 23:
    case 24:
      return 0;
    case 29:
    case 30:
      e->timer += dt;
      // The timer runs on while the channel or the commentary is busy, so the condition can come
      // due as soon as both are quiet.
      return e->threshold <= e->timer && !DRCL::ChannelBusy(10) && !DRCL::Ask(s.Audio_IsCommentaryBusy);
    case 32: {
      e->timer += dt;
      // Without the service the phase is -1, outside 1 to 3, and time alone decides.
      const int32_t phase = s.Replay_GetCurrentReelPhase ? s.Replay_GetCurrentReelPhase() : -1;
      return e->threshold <= e->timer && !(phase >= 1 && phase <= 3);
    }
    case 33:
      e->timer += dt;
      return e->threshold <= e->timer && !DRCL::ChannelBusy(4);
    case 36: {
      if (Camera_IsGameplayCameraActive() || DRCL::Ask(s.Overlay_IsPresentationBlocked) || !cam) return 0;
      KZVECTOR4 p = *Camera_GetFocusPoint();
      const CAMERA_GAME_OBJECT* o = Camera_ResolveContextObject(cam, static_cast<int32_t>(e->timer));
      if (!o) o = DRCL::FocusSubject(cam);
      if (o && s.Overlay_GetObjectPoint) s.Overlay_GetObjectPoint(o, 0, &p);
      const float frame = std::clamp(1.0f - Camera_GetFramePosition(&p, 0.2f), 0.0f, 1.0f);
      // A random chance per update, scaled by dt so that it hardly depends on the frame rate: a
      // frame value of 0.5, a rate of 2 and a dt of 0.02 give 0.02. The generator is drawn from
      // only when the checks above have passed.
      return DRCL::Uniform() < frame * e->threshold * dt;
    }
    default:
      if (!DRCL::ValidIndex(index)) return 0;
      e->timer += dt;
      return e->threshold <= e->timer;
  }
}

void Camera_UpdateShotConditions(float dt) {
  // Bound once, so the loop stays on this shot's entries even if an event changes which shot is on
  // top.
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  DRCL::ClearScratchSlot();
  for (int32_t i = 0; i < CAMERA_CONDITIONS; ++i) {
    CAMERA_CONDITION& c = shot.conditions[i];
    // A disabled entry is frozen completely: its delay does not count down either.
    if (c.disabled) continue;
    if (c.pending) {
      c.delay -= dt;
      c.delay_frames -= 1;
      // Both delays must have gone below zero. A delay of 0 seconds and 2 frames counts 1, 0, -1
      // and arms on the third update, which also tests the entry straight away.
      if (c.delay < 0.0f && c.delay_frames < 0) {
        c.armed = 1;
        c.pending = 0;
        c.delay = 0.0f;
        c.delay_frames = 0;
      }
    }
    // Firing does not disarm the entry, so it is tested again on the next update unless something
    // disables or rearms it.
    if (c.armed && Camera_EvaluateCondition(i, &c, dt)) DRCL::Fire(shot, i);
    DRCL::ClearScratchSlot();
  }
}

void Camera_ClearReelCues() {
  for (CAMERA_CUE& c : DRCL::Block().reel_cues) c = CAMERA_CUE{};
}

void Camera_UpdateReelCues(float dt) {
  // Cue times belong to the reel that is playing, so the cues are dropped once none is.
  if (!DRCL::ReelPlaying()) {
    Camera_ClearReelCues();
    return;
  }
  const float now = DRCL::ReelTime();
  const float rate = DRCL::Sv().Replay_GetPlaybackRate ? DRCL::Sv().Replay_GetPlaybackRate() : 1.0f;
  DRCL::ClearScratchSlot();
  for (CAMERA_CUE& c : DRCL::Block().reel_cues) {
    if (!c.used || c.firing) continue;
    const bool fire = rate >= 0.0f ? (now - dt < c.time && c.time <= now) : (c.time >= now && c.time > now + dt);
    if (!fire) continue;
    DRCL::FireCue(c, 23);
    DRCL::ClearScratchSlot();
  }
}

void Camera_UpdateClockCues(float dt) {
  float now = 0.0f;
  if (!DRCL::Sv().Replay_GetEventClock || !DRCL::Sv().Replay_GetEventClock(&now)) return;
  DRCL::ClearScratchSlot();
  for (CAMERA_CUE& c : DRCL::Block().clock_cues) {
    // The window leaves out its start and includes its end, so a clock that moves by dt meets each
    // cue once: with a dt of 0.02, a cue at 5.00 fires at 5.00 and no longer at 5.02.
    if (!c.used || c.firing || !(now - dt < c.time && c.time <= now)) continue;
    DRCL::FireCue(c, 24);
    DRCL::ClearScratchSlot();
  }
}

void Camera_UpdateDirector(float dt) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  // Stories and subject slots age on every update, even while the director is inactive or held.
  Camera_DecayStories(dt);
  Camera_CountDownSubjects(dt);
  if (!d.active || d.held) return;
  CAMERA_SHOT& shot = *Camera_GetTopShot();
  CAMERA_OBJECT* current = Camera_GetCurrentCamera();
  shot.elapsed += dt;
  shot.since_cut += dt;
  if (shot.cut_countdown > 0.0f) {
    shot.cut_countdown = std::max(shot.cut_countdown - dt, 0.0f);
    // Camera_CutToShotAfter updated this camera when it set the countdown, and the advance further
    // down has kept it moving since, so its stages are copied without another update.
    if (shot.cut_countdown == 0.0f && current && shot.camera && shot.camera != current) {
      shot.cut_count += 1;
      shot.since_cut = 0.0f;
      Camera_CopyStages(current, shot.camera);
      current->time = 0.0f;
      Camera_OnCut();
      shot.camera = current;
    }
  }
  if (shot.camera && shot.camera != current) Camera_AdvanceCamera(shot.camera, dt);
  Camera_UpdateReelCues(dt);
  Camera_UpdateClockCues(dt);
  Camera_UpdateShotConditions(dt);
  Camera_UpdateDirectorGuards(dt);
}

int32_t Camera_GetEventReelTime(int32_t event_kind, int32_t older, float* time) {
  const auto find = DRCL::Sv().Replay_FindEventReelTime;
  return find && time && find(event_kind, older, time) ? 1 : 0;
}

float Camera_GetReplayEventTime(int32_t event_kind, float offset) {
  // -1 means no reel and 0 means no such event. A negative offset can also bring the sum below
  // zero, which Camera_StartReelAtEvent refuses like a missing reel.
  if (!DRCL::ReelPlaying()) return -1.0f;
  float t = 0.0f;
  if (!Camera_GetEventReelTime(event_kind, 0, &t)) return 0.0f;
  return t + offset;
}

void Camera_AddReelCues(int32_t kind, int32_t event_kind, float offset, int32_t repeat) {
  const CAMERA_SERVICES& s = DRCL::Sv();
  if (!DRCL::ReelPlaying() || !s.Replay_FindEventReelTime) return;
  const float now = DRCL::ReelTime();
  const bool backward = s.Replay_GetTargetPlaybackRate && s.Replay_GetTargetPlaybackRate() < 0.0f;
  float event_time = 0.0f;
  for (int32_t older = 0; s.Replay_FindEventReelTime(event_kind, older, &event_time); ++older) {
    const float t = event_time + offset;
    // Forward play takes only moments not yet passed; a negative target rate adds those already
    // behind. Times at or below 0 get no cue.
    if (!((t > 0.0f && now <= t) || (backward && t > 0.0f && t <= now))) continue;
    CAMERA_CUE* free_cue = nullptr;
    for (CAMERA_CUE& c : DRCL::Block().reel_cues)
      if (!c.used) {
        free_cue = &c;
        break;
      }
    // A full table ends the walk, so the older occurrences that remain get no cue.
    if (!free_cue) return;
    *free_cue = CAMERA_CUE{1, 0, kind, t, event_kind, offset, repeat, 0};
    if (older >= 4096) return;  // a history walk that never ends
  }
}

void Camera_SeekReelToEvent(int32_t event_kind, float offset) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  float t = 0.0f;
  if (!d.director_reel || !DRCL::Sv().Replay_SeekReel || !DRCL::Sv().Replay_FindEventReelTime ||
      !DRCL::Sv().Replay_FindEventReelTime(event_kind, 0, &t))
    return;
  DRCL::Sv().Replay_SeekReel(d.director_reel, t + offset);
}

int32_t Camera_StartReelAtEvent(int32_t event_kind, float offset) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  const CAMERA_SERVICES& s = DRCL::Sv();
  if (DRCL::Ask(s.Presentation_IsHighlightPackagePlaying)) return 0;
  if (!d.director_reel || !DRCL::ReelPlaying()) return 2;
  float t = Camera_GetReplayEventTime(event_kind, offset);
  if (t < 0.0f) return 0;
  const float now = DRCL::ReelTime();
  float older_time = 0.0f;
  // Steps to older occurrences while they still lie ahead of the present reel time. With now at 10
  // and occurrences at 18, 14 and 8, the start becomes 14.
  for (int32_t older = 1; older < 4096 && s.Replay_FindEventReelTime &&
                          s.Replay_FindEventReelTime(event_kind, older, &older_time) && older_time + offset > now;
       ++older)
    t = older_time + offset;
  d.replay_start_time = t;
  if (s.Replay_StartReplayAction) s.Replay_StartReplayAction();
  return 1;
}

int32_t Camera_StartDirectorReel(int32_t clip_count, int32_t wait) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  const CAMERA_SERVICES& s = DRCL::Sv();
  void* reel = s.Replay_ResetDirectorReel ? s.Replay_ResetDirectorReel() : nullptr;
  d.director_reel = reel;
  if (reel && s.Replay_QueueRecentClips)
    for (int32_t i = 0; i < clip_count; ++i) s.Replay_QueueRecentClips(reel, 1);
  // Without wait the answer is 0 even when no reel came back. With it, 2 means no reel and 1 a
  // phase other than 6; a missing phase service reads as 0 and so gives 1.
  if (!wait) return 0;
  if (!reel) return 2;
  return (s.Replay_GetReelPhase ? s.Replay_GetReelPhase(reel) : 0) != 6 ? 1 : 0;
}

int32_t Camera_StopDirectorReel(int32_t flag) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  const CAMERA_SERVICES& s = DRCL::Sv();
  void* reel = d.director_reel;
  if (!reel) return 0;
  if (s.Replay_StopReel) s.Replay_StopReel(reel);
  // With the flag set, 1 reports that the stopped reel's phase is still below 7. The reel pointer
  // is kept, so the call can be repeated to ask again.
  return flag && (s.Replay_GetReelPhase ? s.Replay_GetReelPhase(reel) : 0) < 7 ? 1 : 0;
}

int32_t Camera_AddSubjectSlot(const CAMERA_GAME_OBJECT* object, float weight, float seconds) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  int32_t filled = 0;
  bool placed = false;
  for (CAMERA_SUBJECT_SLOT& slot : d.slots) {
    // A weight that is not above zero marks a free slot. When none is free the subject is dropped,
    // and the count returned is that of the slots already filled.
    if (!placed && !(slot.weight > 0.0f)) {
      slot = CAMERA_SUBJECT_SLOT{CAMERA_SUBJECT_OBJECT_TAG, object, weight, seconds};
      placed = true;
    }
    if (slot.weight > 0.0f) ++filled;
  }
  if (filled == 1)
    for (const CAMERA_SUBJECT_SLOT& slot : d.slots)
      if (slot.weight > 0.0f) d.single_subject = slot.object;
  return filled;
}

int32_t Camera_AddSubjectById(int32_t context_id, float weight, float seconds) {
  const CAMERA_GAME_OBJECT* o = Camera_ResolveContextObject(Camera_GetTopShot()->camera, context_id);
  if (o) return Camera_AddSubjectSlot(o, weight, seconds);
  CAMERA_DIRECTOR& d = DRCL::Block();
  int32_t filled = 0;
  bool placed = false;
  for (CAMERA_SUBJECT_SLOT& slot : d.slots) {
    if (!placed && !(slot.weight > 0.0f)) {
      // An id that resolves to no object is kept as the tag with a null object;
      // Camera_SelectSubjectSlot then sets the focus source by that id.
      slot = CAMERA_SUBJECT_SLOT{context_id, nullptr, weight, seconds};
      placed = true;
    }
    if (slot.weight > 0.0f) ++filled;
  }
  return filled;
}

void Camera_SelectSubjectSlot(int32_t index) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (index < 0 || index >= CAMERA_SUBJECT_SLOTS) return;
  bool any = false;
  for (const CAMERA_SUBJECT_SLOT& s : d.slots) any = any || s.weight > 0.0f;
  CAMERA_OBJECT* cam = Camera_GetTopShot()->camera;
  if (!any || !cam) return;
  const CAMERA_SUBJECT_SLOT& slot = d.slots[index];
  Camera_SetFocusSource(&cam->focus, slot.object ? CAMERA_SUBJECT_OBJECT_TAG : slot.tag);
  if (slot.object) Camera_SetFocusObject(&cam->focus, slot.object);
  d.chosen_object = slot.object;
}

void Camera_ChooseSubject() {
  CAMERA_DIRECTOR& d = DRCL::Block();
  const CAMERA_OBJECT* cam = Camera_GetCurrentCamera();
  const CAMERA_GAME_OBJECT* focus_object = DRCL::FocusSubject(cam);
  const int32_t focus_kind = cam ? cam->focus.targets[0].kind : 0;
  float sum = 0.0f;
  int32_t chosen = -1;
  for (int32_t i = 0; i < CAMERA_SUBJECT_SLOTS; ++i) {
    const CAMERA_SUBJECT_SLOT& slot = d.slots[i];
    if (!(slot.weight > 0.0f)) continue;
    float w = slot.weight;
    const bool is_focus = slot.object ? slot.object == focus_object : slot.tag == focus_kind;
    // The subject already in focus keeps only a sliver of its weight, so the choice nearly always
    // moves on, yet it can still win when it is the only one.
    if (is_focus && w >= 0.001f) w = 0.001f;
    sum += w;
    // Weighted choice in one pass: each slot replaces the earlier pick with probability w over the
    // sum so far. For weights 1 and 3 the second slot takes over with 3/4, which matches its share
    // of the total.
    if (sum > 0.0f && DRCL::Uniform() < w / sum) chosen = i;
  }
  if (chosen >= 0) Camera_SelectSubjectSlot(chosen);
}

int32_t Camera_GetDirectorTopShot(CAMERA_DIRECTOR_SHOT* out) {
  CAMERA_DIRECTOR& d = DRCL::Block();
  if (!d.active || !out) return 0;
  const CAMERA_SHOT& shot = *Camera_GetTopShot();
  out->key = shot.key;
  out->cut_count = shot.cut_count;
  out->camera = shot.camera;
  out->since_cut = shot.since_cut;
  out->story_kind = d.selection.kind;
  out->subject_flag26 = 0;
  return 1;
}

// Only constructs the static. The reset, with its random draws, still waits for the first use of
// the scratch camera.
void Camera_BuildDirectorCamera() { (void)DRCL::ScratchState(); }
