#include "presentation/replay/reel_cameras.h"

#include <cstring>

#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_session.h"

namespace reel_cameras_local {
ReelMakerSession& S() { return Replay_GetReelMaker(); }
const REEL_MAKER_SERVICES& V() { return Replay_GetReelMakerServices(); }
constexpr int32_t kNeverOffered[] = {9, 10, 22, 23, 45, 46, 49, 50};
}  // namespace reel_cameras_local

namespace REELCAM = reel_cameras_local;

int32_t Replay_IsCameraChoiceAvailable(int32_t n) {
  if (n < 0 || n >= REEL_CAMERA_CHOICES) return 0;
  for (int32_t never : REELCAM::kNeverOffered)
    if (n == never) return 0;
  if (n <= 2) return 1;
  if (n <= 30) return REELCAM::V().Camera_IsBroadcastAvailable && REELCAM::V().Camera_IsBroadcastAvailable(n - 3) ? 1 : 0;
  const uint32_t venue = REELCAM::V().Camera_GetVenueFlags ? REELCAM::V().Camera_GetVenueFlags() : 0;
  if (venue & (3u << 25)) return 0;
  return REELCAM::V().Camera_IsPresetAvailable && REELCAM::V().Camera_IsPresetAvailable(n - 31) ? 1 : 0;
}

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

void Replay_SetDefaultCamera() {
  ReelMakerSession& s = REELCAM::S();
  s.camera_choice = 0;
  s.flags |= REEL_FLAG_FOLLOW;
  s.lens = 600.0f;
  s.subject = -1;
  s.side = 1;
}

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
    s.side = e->flags & 2u ? 1 : -1;
    if (e->flags & 1u) s.flags |= REEL_FLAG_FOLLOW;
    else s.flags &= ~REEL_FLAG_FOLLOW;
  }
  Replay_ApplyReelCamera(0);
}

void Replay_ApplyReelCamera(int32_t cut) {
  ReelMakerSession& s = REELCAM::S();
  const REEL_MAKER_SERVICES& v = REELCAM::V();
  const int32_t n = s.camera_choice;
  if (n >= 3 && n <= 30) {
    if (v.Camera_RequestBroadcastCamera) v.Camera_RequestBroadcastCamera(n - 3, "reelmaker", 2283, cut);
    if (v.Camera_SetBroadcastSide) v.Camera_SetBroadcastSide(n - 3, s.side >= 1 ? 1 : 0);
  } else if (n >= 31 && n <= 78) {
    if (v.Camera_ApplyPreset) v.Camera_ApplyPreset(n - 31, s.lens);
  } else if (v.Camera_ApplyReelState) {
    v.Camera_ApplyReelState(n, s.camera_position, s.camera_target, s.flags & REEL_FLAG_FOLLOW ? 1 : 0, s.subject, cut);
  }
}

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
    std::memcpy(e.vector_a, s.camera_position, sizeof e.vector_a);
    std::memcpy(e.vector_b, s.camera_target, sizeof e.vector_b);
    if (choice == 1)
      for (int32_t k = 0; k < 3; ++k) e.vector_a[k] -= e.vector_b[k];
    e.int_value = s.subject;
  } else {
    e.int_value = -1;
  }
  e.flags = (s.flags & REEL_FLAG_FOLLOW ? 1u : 0u) | (side == 1 ? 2u : 0u);
  e.value = lens;
  Replay_RechainCameraEvents();
  s.flags &= ~REEL_FLAG_FREE_CAMERA;
  s.selected_event = -1;
  Replay_ApplyCameraEvent(i, 1);
  return i;
}

void Replay_ChooseCamera(int32_t row) {
  ReelMakerSession& s = REELCAM::S();
  if (s.session_word >> 6 & 3u) {
    s.session_word &= ~(3u << 6);
    Replay_AddCameraEvent(s.camera_choice, row == 1 ? 1 : -1, s.lens);
    Replay_ReturnToTimeline(0);
    return;
  }
  int32_t offered[REEL_CAMERA_CHOICES];
  const int32_t n = Replay_GetOfferedCameraChoices(offered, REEL_CAMERA_CHOICES);
  if (row < 0 || row >= n) return;
  const int32_t choice = offered[row];
  s.camera_choice = choice;
  if (choice == 1 || choice == 2) {
    s.flags |= REEL_FLAG_FOLLOW | REEL_FLAG_FREE_CAMERA;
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
