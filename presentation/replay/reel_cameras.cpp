/*
 * Keeps the camera of a replay reel: which choices can be offered, how a choice becomes an event
 * on the timeline, and how that event drives the game camera during playback. The session from
 * Replay_GetReelMaker is the shared state; a choice or an event is first written into it, then
 * Replay_ApplyReelCamera sends it to the camera services. Those services are function pointers
 * that may be empty, so they are tested before use. Choices 1 and 2 take a detour through a free
 * orbit camera, whose pose is stored in the event when the user confirms it.
 */
#include "presentation/replay/reel_cameras.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "presentation/replay/instant_replay.h"

#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_stream.h"
#include "ui/menu/menu_process.h"

namespace reel_cameras_local {
ReelMakerSession& S() { return Replay_GetReelMaker(); }
const REEL_MAKER_SERVICES& V() { return Replay_GetReelMakerServices(); }
// These are choice numbers, not service indices: 9 here is broadcast camera 6, and 45 is preset
// 14. They are refused before any service is asked.
constexpr int32_t kNeverOffered[] = {9, 10, 22, 23, 45, 46, 49, 50};
}  // namespace reel_cameras_local

namespace REELCAM = reel_cameras_local;

// Choice numbers fall into three bands: 0 to 2 are always there, 3 to 30 map to broadcast camera n
// - 3, and 31 upwards map to preset n - 31. The other functions here rely on the same bounds, so a
// change to the bands must be made in all of them. An empty service makes its band unavailable.
int32_t Replay_IsCameraChoiceAvailable(int32_t n) {
  if (n < 0 || n >= REEL_CAMERA_CHOICES) return 0;
  for (int32_t never : REELCAM::kNeverOffered)
    if (n == never) return 0;
  if (n <= 2) return 1;
  if (n <= 30) return REELCAM::V().Camera_IsBroadcastAvailable && REELCAM::V().Camera_IsBroadcastAvailable(n - 3) ? 1 : 0;
  const uint32_t venue = REELCAM::V().Camera_GetVenueFlags ? REELCAM::V().Camera_GetVenueFlags() : 0;
  // Either of bits 25 and 26 rules out every preset, without asking the preset service.
  if (venue & (3u << 25)) return 0;
  return REELCAM::V().Camera_IsPresetAvailable && REELCAM::V().Camera_IsPresetAvailable(n - 31) ? 1 : 0;
}

// Returns the full number of offered choices even when it exceeds capacity; only the first
// capacity entries are written. A null out just counts.
int32_t Replay_GetOfferedCameraChoices(int32_t* out, int32_t capacity) {
  int32_t count = 0;
  for (int32_t n = 0; n < REEL_CAMERA_CHOICES; ++n)
    if (Replay_IsCameraChoiceAvailable(n)) {
      if (out && count < capacity) out[count] = n;
      ++count;
    }
  return count;
}

uint32_t Replay_GetCameraChoiceText(int32_t n) {
  switch (n) {
    case 0: return 0xE4BA2E5Cu;
    case 1: return 0xF7620B05u;
    case 2: return 0xA36AD1ACu;
    default: return 0;  // broadcast and preset names are the camera system's
  }
}

// Only fills the session; the camera moves when Replay_ApplyReelCamera runs afterwards. Following
// with subject -1 means the focus is on the ball.
void Replay_SetDefaultCamera() {
  ReelMakerSession& s = REELCAM::S();
  s.camera_choice = 0;
  s.flags |= REEL_FLAG_FOLLOW;
  s.lens = 600.0f;
  s.subject = -1;
  s.side = 1;
}

// Loads an event's camera into the session and applies it. A negative direction means the reel is
// passing the event backwards, so the camera in force before it is wanted: slot_b.i names that
// event, and -1 there gives the default camera. While a photo flag is set nothing changes.
void Replay_ApplyCameraEvent(int32_t index, int32_t direction) {
  ReelMakerSession& s = REELCAM::S();
  if (s.flags & REEL_FLAG_PHOTO_MASK) return;
  const ReelEditEvent* e = Replay_GetEvent(index);
  if (e && direction < 0) e = e->slot_b.i >= 0 ? Replay_GetEvent(e->slot_b.i) : nullptr;
  if (!e || e->type != REEL_KIND_CAMERA) {
    Replay_SetDefaultCamera();
  } else {
    s.camera_choice = e->slot_a.i;
    std::memcpy(s.camera_position, e->vector_a, sizeof s.camera_position);
    std::memcpy(s.camera_target, e->vector_b, sizeof s.camera_target);
    s.lens = e->value;
    s.subject = e->int_value;
    // Undoes the packing in Replay_AddCameraEvent: bit 1 is the side, bit 0 the follow flag. A
    // value of 3 reads as side 1 and following, 0 as side -1 and a fixed target.
    s.side = e->flags & 2u ? 1 : -1;
    if (e->flags & 1u) s.flags |= REEL_FLAG_FOLLOW;
    else s.flags &= ~REEL_FLAG_FOLLOW;
  }
  Replay_ApplyReelCamera(0);
}

void Replay_SetCameraFocus() {
  const ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  // Following without a subject uses the camera's own ball mode; in every other case a point is
  // worked out and passed on.
  if ((s.flags & REEL_FLAG_FOLLOW) && s.subject < 0) {
    if (v.Camera_SetFocusMode) v.Camera_SetFocusMode(REEL_FOCUS_BALL);
    return;
  }
  float at[4], velocity[4];
  Replay_GetCameraSubject(at, velocity);
  if (v.Camera_SetFocusPoint) v.Camera_SetFocusPoint(at, 0);
}

// Pushes the session's camera to the services. Broadcast cameras get neither a focus nor a lens
// from here, and they request a cut even when cut is 0. Choice 0 sets no position, only focus and
// lens.
void Replay_ApplyReelCamera(int32_t cut) {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  const int32_t n = s.camera_choice;
  const bool broadcast = n >= 3 && n <= 30;
  if (broadcast) {
    if (v.Camera_RequestBroadcastCamera) v.Camera_RequestBroadcastCamera(n - 3, "reelmaker", 2283, cut);
    if (v.Camera_SetBroadcastSide) v.Camera_SetBroadcastSide(n - 3, s.side >= 1 ? 1 : 0);
    if (v.Camera_RequestCut) v.Camera_RequestCut();
  } else {
    if (n >= 31) {
      if (v.Camera_SetPositionPreset) v.Camera_SetPositionPreset(n - 31);
    } else if (n == 1) {
      if (v.Camera_SetPositionRelative) v.Camera_SetPositionRelative(s.camera_position);
    } else if (n == 2) {
      if (v.Camera_SetPositionFixed) v.Camera_SetPositionFixed(s.camera_position);
    }
    Replay_SetCameraFocus();
    // The session's lens value counts only for presets; choices 0 to 2 use a fixed 50.
    if (v.Camera_SetLens) n >= 31 ? v.Camera_SetLens(1, s.lens) : v.Camera_SetLens(0, 50.0f);
  }
  if (v.Camera_SetReplayEffects) v.Camera_SetReplayEffects(broadcast ? 1.5f : 1.0f);
  if (cut && v.Camera_RequestCut) v.Camera_RequestCut();
  if (v.Camera_Update) v.Camera_Update(s.menu ? s.menu->frame_seconds : 0.0f, -1.0f);
}

void Replay_ApplyCameraChoice() {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  if (s.camera_choice != 1 && s.camera_choice != 2) return;
  if (v.Camera_GetPositionStage) v.Camera_GetPositionStage(s.camera_choice == 1, s.camera_position);
  Replay_SetCameraFocus();
  if (v.Camera_SetLens) v.Camera_SetLens(0, 50.0f);
  if (v.Camera_RequestCut) v.Camera_RequestCut();
}

void Replay_StepReelCamera(float frame_time) {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  if (!(s.flags & REEL_FLAG_EDITING_SCREEN)) return;
  // A followed player moves with the clip: the focus chases the new point.
  const bool own_focus = s.camera_choice < 3 || s.camera_choice > 30;
  // The free camera is left out because Replay_FreeCameraStep sets its focus itself.
  if (own_focus && !(s.flags & REEL_FLAG_FREE_CAMERA) && (s.flags & REEL_FLAG_FOLLOW) && s.subject >= 0 &&
      v.Camera_SetFocusPoint) {
    float at[4], velocity[4];
    Replay_GetCameraSubject(at, velocity);
    v.Camera_SetFocusPoint(at, 1);
  }
  // The camera keeps to the picture's pace: slowed with the reel while it
  // plays, frame time while it is held or scrubbed.
  const float step = s.playing && s.pause_remaining <= 0.0f ? std::min(frame_time, s.speed * frame_time) : frame_time;
  // At speed 0.5 a 0.016 s frame advances the camera by 0.008 s, and at speed 2 by no more than
  // 0.016 s. A negative speed would give a negative step, which is raised to 0.
  if (v.Camera_Update) v.Camera_Update(frame_time, std::max(step, 0.0f));
}

// Inserts a camera event at the playhead, fills it and shows it at once. Returns its index, or -1
// with the session's camera untouched when no event could be inserted.
int32_t Replay_AddCameraEvent(int32_t choice, int32_t side, float lens) {
  ReelMakerSession& s = REELCAM::S();
  const int32_t i = VelkoMenu_ReelInsertKey(&s.timeline, REEL_KIND_CAMERA, s.playhead);
  if (i < 0) return -1;
  ReelEditEvent& e = s.save.events[i];
  e.slot_a.kind = 2;
  e.slot_a.i = choice;
  e.slot_b.kind = 2;
  e.slot_b.i = -1;
  if (choice == 1 || choice == 2) {
    std::memcpy(e.vector_a, s.free_camera.eye, sizeof e.vector_a);
    std::memcpy(e.vector_b, s.free_camera.target, sizeof e.vector_b);
    // Choice 1 is a position relative to the target, so the offset is stored instead of the eye:
    // eye (100, 50, 0) and target (40, 0, 0) give (60, 50, 0). Choice 2 keeps the eye as it is.
    if (choice == 1)
      for (int32_t k = 0; k < 3; ++k) e.vector_a[k] -= e.vector_b[k];
    // Becomes the session's subject when the event is applied; -1, no locked player, leads to the
    // ball if following is on.
    e.int_value = s.free_locked_player;
  } else {
    e.int_value = -1;
  }
  e.flags = (s.flags & REEL_FLAG_FOLLOW ? 1u : 0u) | (side == 1 ? 2u : 0u);
  e.value = lens;
  // The new event's slot_b.i is still -1 here, and backward playback reads that link to find the
  // earlier camera.
  Replay_RechainCameraEvents();
  // Left set, this flag would let Replay_FreeCameraStep keep overwriting the camera position of
  // the event just applied.
  s.flags &= ~REEL_FLAG_FREE_CAMERA;
  s.selected_event = -1;
  Replay_ApplyCameraEvent(i, 1);
  return i;
}

// A two-sided broadcast camera takes two calls. The first stores the choice and marks bits 6 and 7
// of session_word; the second then reads row as the side, 1 for side 1 and anything else for -1,
// and adds the event.
void Replay_ChooseCamera(int32_t row) {
  ReelMakerSession& s = REELCAM::S();
  if (s.session_word >> 6 & 3u) {
    s.session_word &= ~(3u << 6);
    Replay_AddCameraEvent(s.camera_choice, row == 1 ? 1 : -1, s.lens);
    Replay_ReturnToTimeline(0);
    return;
  }
  int32_t offered[REEL_CAMERA_CHOICES];
  // Rows count only the offered choices, so they must be mapped back: if 0 to 8 and 11 are
  // offered, row 9 is choice 11.
  const int32_t n = Replay_GetOfferedCameraChoices(offered, REEL_CAMERA_CHOICES);
  if (row < 0 || row >= n) return;
  const int32_t choice = offered[row];
  s.camera_choice = choice;
  if (choice == 1 || choice == 2) {
    // No event is added yet. The choice stays in the session until Replay_ChooseFreeCameraRow
    // confirms it with row 2.
    Replay_EnterFreeCamera(0);
    s.flags |= REEL_FLAG_FOLLOW;
    s.page = REEL_PAGE_FREE_CAMERA;
    return;
  }
  if (choice >= 3 && choice <= 30 && REELCAM::V().Camera_IsBroadcastTwoSided &&
      REELCAM::V().Camera_IsBroadcastTwoSided(choice - 3)) {
    s.session_word = (s.session_word & ~(3u << 6)) | 1u << 6;
    return;
  }
  Replay_AddCameraEvent(choice, 1, s.lens);
  Replay_ReturnToTimeline(0);
}

// Finds the point the camera should look at, in order of priority: the free camera's target, the
// stored target when not following, the followed player, the ball, then player 0. Outside the
// editing screen and while saving, both outputs stay zero. Velocity is filled only by the ball
// lookup.
void Replay_GetCameraSubject(float target[4], float velocity[4]) {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  for (int32_t k = 0; k < 4; ++k) target[k] = velocity[k] = 0.0f;
  if (!(s.flags & REEL_FLAG_EDITING_SCREEN) || s.page == REEL_PAGE_SAVING) return;
  if (s.page == REEL_PAGE_CUT || s.page == REEL_PAGE_FREE_CAMERA || (s.flags & REEL_FLAG_FREE_CAMERA)) {
    std::memcpy(target, s.free_camera.target, 4 * sizeof(float));
    return;
  }
  if (!(s.flags & REEL_FLAG_FOLLOW)) {
    std::memcpy(target, s.camera_target, 4 * sizeof(float));
    return;
  }
  if (s.subject >= 0 && v.Player_GetReplayPlayerPosition && v.Player_GetReplayPlayerPosition(s.subject, target)) return;
  // The ball, else the first player.
  if (Replay_GetRecordedBall(0.0f, target, velocity)) return;
  if (v.Player_GetReplayPlayerPosition) v.Player_GetReplayPlayerPosition(0, target);
}

// Returns 0 with zeroed outputs when there is no clip or no ball service.
int32_t Replay_GetRecordedBall(float seconds_ahead, float position[4], float velocity[4]) {
  for (int32_t k = 0; k < 4; ++k) position[k] = velocity[k] = 0.0f;
  REPLAY_STREAM* clip = Replay_GetEditingClip();
  const auto ball = REELCAM::V().Ball_GetReplayBallState;
  if (!clip || !ball) return 0;
  // Looking ahead moves the clip's own cursor; it is put back as it was,
  // and nothing is applied on the way.
  const uint32_t frame = clip->play_frame, previous = clip->play_previous, flags = clip->flags;
  const int32_t offset = clip->play_offset;
  const float room = Replay_GetWindowLength(clip) - Replay_GetPlayPosition(clip);
  // Keeps the look-ahead inside the clip's window: with 0.5 s left, a request for 2 s steps 0.5 s.
  // Negative requests become 0.
  const float ahead = std::clamp(seconds_ahead, 0.0f, std::max(room, 0.0f));
  if (ahead > 0.0f) Replay_Step(clip, ahead);
  // The service takes no time argument, so it has to be called while the cursor is still ahead,
  // before the fields are restored.
  const int32_t found = ball(position, velocity);
  clip->play_frame = frame;
  clip->play_previous = previous;
  clip->play_offset = offset;
  clip->flags = flags;
  return found;
}

// Starts the orbit camera from the pose the game camera has now, so that the view carries on from
// there. Distance and angles are derived from the vector from eye to target.
void Replay_EnterFreeCamera(int32_t preset) {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  float eye[4] = {0, 0, 0, 1}, target[4] = {0, 0, 0, 1};
  if (v.Camera_GetGameCameraPoints) v.Camera_GetGameCameraPoints(eye, target);
  const uint32_t venue = v.Camera_GetVenueFlags ? v.Camera_GetVenueFlags() : 0;
  const int32_t kind = Replay_ChooseOrbitSettings(GameMode_GetPlayType(), GameMode_IsLocalVariant2() ? 2 : 0, 0,
                                                  static_cast<int32_t>(venue >> 25 & 3u),
                                                  v.GameType_GetRuleBit5 ? v.GameType_GetRuleBit5() : 0);
  const float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float flat = std::sqrt(d[0] * d[0] + d[2] * d[2]);
  constexpr float kToAngle = 65536.0f / 6.2831853f;
  // Angles are 65536 units to a full turn. A ratio of -0.5 is -30 degrees, or -5461, which the
  // mask below turns into 60075. The clamp guards against rounding just past 1, where asin would
  // give NaN.
  const int32_t pitch = distance > 0.0f ? static_cast<int32_t>(std::asin(std::clamp(d[1] / distance, -1.0f, 1.0f)) * kToAngle) : 0;
  const int32_t heading = flat > 0.0f ? static_cast<int32_t>(std::acos(std::clamp(d[2] / flat, -1.0f, 1.0f)) * kToAngle) : 0;
  // When eye and target coincide there is no direction to measure, so both angles are 0 and the
  // distance falls back to 600.
  Gfx_InitOrbitCamera(&s.free_camera, preset, distance > 0.0f ? distance : 600.0f, heading & 0xFFFF, pitch & 0xFFFF,
                      Replay_GetInstantReplayOrbitSettings(kind), nullptr);
  // Written after the init so that the game camera's exact points replace whatever it set.
  std::memcpy(s.free_camera.eye, eye, sizeof eye);
  std::memcpy(s.free_camera.target, target, sizeof target);
  s.free_locked_player = -1;
  s.flags |= REEL_FLAG_FREE_CAMERA;
}

// Gathers player positions from index 0 until the service answers 0 or the array is full, then
// lets the user's input move the orbit camera among them.
void Replay_ShowClipPlayers(float frame_time) {
  ReelMakerSession& s = REELCAM::S();
  const auto position = REELCAM::V().Player_GetReplayPlayerPosition;
  float players[REEL_CLIP_PLAYERS][4];
  int32_t count = 0;
  while (position && count < REEL_CLIP_PLAYERS && position(count, players[count])) ++count;
  Gfx_UpdateOrbitCamera(&s.free_camera, s.user_slot < 0 ? 0 : s.user_slot, frame_time, players, count);
  const int32_t locked = s.free_camera.preset_index;
  // The orbit camera's preset index doubles as the locked player. With 5 players, 4 is kept and 5
  // becomes -1.
  s.free_locked_player = locked >= 0 && locked < count ? locked : -1;
}

void Replay_FreeCameraStep(float frame_time) {
  ReelMakerSession& s = REELCAM::S();
  if (!(s.flags & REEL_FLAG_FREE_CAMERA)) return;
  // Must come first: it moves the orbit camera whose eye and target are copied below.
  Replay_ShowClipPlayers(frame_time);
  // The game camera shows the free camera's eye and target, cut.
  std::memcpy(s.camera_position, s.free_camera.eye, sizeof s.camera_position);
  std::memcpy(s.camera_target, s.free_camera.target, sizeof s.camera_target);
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  if (v.Camera_SetPositionFixed) v.Camera_SetPositionFixed(s.camera_position);
  if (v.Camera_SetFocusPoint) v.Camera_SetFocusPoint(s.camera_target, 0);
  if (v.Camera_SetLens) v.Camera_SetLens(0, 50.0f);
  if (v.Camera_RequestCut) v.Camera_RequestCut();
}

// Rows 0 and 1 only switch following off or on and stay on the page. Row 2 stores the current pose
// as an event, and any other row leaves without adding one.
void Replay_ChooseFreeCameraRow(int32_t row) {
  ReelMakerSession& s = REELCAM::S();
  switch (row) {
    case 0: s.flags &= ~REEL_FLAG_FOLLOW; break;
    case 1: s.flags |= REEL_FLAG_FOLLOW; break;
    case 2:
      s.subject = s.free_locked_player;
      // The orbit distance is passed as the lens value of the event.
      Replay_AddCameraEvent(s.camera_choice, 1, s.free_camera.distance);
      Replay_ReturnToTimeline(0);
      break;
    default:
      Replay_ReturnToTimeline(0);
      Replay_SetPlayhead(s.playhead);
      break;
  }
}
