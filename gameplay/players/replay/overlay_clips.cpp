/*
 * Wraps a table of overlay callbacks so that presentation code can drive one on-screen element
 * through a small handle. Each public call looks the element up again by its name hash, so nothing
 * here keeps an element pointer between calls. The usual path is Init, Set, an optional Prepare
 * that shows the element held, Start, then polling Finished or Covering. The service table is the
 * shared state, and its entries are tested for null before they are called. The handle carries two
 * facts across calls: whether the last show gave a scene, and the measured length.
 */
#include "gameplay/players/replay/overlay_clips.h"

namespace overlay_clips_local {

// Held by value, with null entries until Player_SetOverlayClipServices copies a table in.
OVERLAY_CLIP_SERVICES services = {};

// Name 0 stops here, so the lookup service is not asked for the "none" name.
void* Find(uint32_t name) { return name && services.find_element ? services.find_element(name) : nullptr; }

bool IsScene(void* element) { return services.element_is_scene && services.element_is_scene(element); }

uint32_t Flags(void* element) { return services.element_flags ? services.element_flags(element) : 0; }

void SetFlags(void* element, uint32_t flags) {
  if (services.set_element_flags) services.set_element_flags(element, flags);
}

int32_t MatchUpdating() { return services.is_match_updating ? services.is_match_updating() : 0; }

// Records the kind of element on every show, failed ones included: when nothing is shown
// scene_flag becomes 0. Prepare and Start later choose between animation and menu items by that
// flag.
void* Show(OverlayClipHandle* handle) {
  void* element = services.show_element ? services.show_element(handle->element_name, OVERLAY_CLIP_LAYER) : nullptr;
  handle->scene_flag = element && IsScene(element) ? 1 : 0;
  return element;
}

void Hold(void* element, int32_t held) {
  if (services.set_element_held) services.set_element_held(element, held);
}

void Queue(void* element, uint32_t animation) {
  if (services.queue_element_command)
    services.queue_element_command(element, OVERLAY_CLIP_PLAY_COMMAND, 0.0f, animation, 0, 0, 0);
}

// The pointer is cleared even when no free service is installed, so a list can be neither freed
// twice nor applied after this.
void FreePending(OverlayClipHandle* handle) {
  if (handle->pending && services.free_setting_list) services.free_setting_list(&handle->pending);
  handle->pending = nullptr;
}

void* FirstItem(void* container) {
  return container && services.menu_first_item ? services.menu_first_item(container) : nullptr;
}

}  // namespace overlay_clips_local

namespace OCL = overlay_clips_local;

void Player_SetOverlayClipServices(const OVERLAY_CLIP_SERVICES* services) {
  OCL::services = services ? *services : OVERLAY_CLIP_SERVICES{};
}
const OVERLAY_CLIP_SERVICES& Player_GetOverlayClipServices() { return OCL::services; }

// Writes every field without reading the old ones, so it suits raw memory. A pending list already
// in the handle would be dropped without being freed; Player_ResetOverlayClip is the call that
// releases it.
void Player_InitOverlayClip(OverlayClipHandle* handle) {
  if (!handle) return;
  *handle = {0, 0, 0, 1.0f, OVERLAY_CLIP_UNKNOWN_DURATION, nullptr};
}

void Player_ResetOverlayClip(OverlayClipHandle* handle) {
  if (!handle) return;
  handle->element_name = 0;
  handle->sound_name = 0;
  handle->speed = 1.0f;
  handle->cached_duration = OVERLAY_CLIP_UNKNOWN_DURATION;
  OCL::FreePending(handle);
}

// Any list attached earlier is released here, so settings for the new clip have to be attached
// after this call. scene_flag still describes the previous element until the next show.
void Player_SetOverlayClip(OverlayClipHandle* handle, uint32_t element_name, float speed, uint32_t sound_name,
                           float duration) {
  if (!handle) return;
  handle->element_name = element_name;
  handle->speed = speed;
  handle->sound_name = sound_name;
  handle->cached_duration = duration;
  OCL::FreePending(handle);
}

void Player_SetOverlayClipSpeed(OverlayClipHandle* handle, float speed) {
  if (handle) handle->speed = speed;
}

void* Player_ShowOverlayClip(OverlayClipHandle* handle) {
  if (!handle || !handle->element_name) return nullptr;
  void* element = OCL::Show(handle);
  if (element) {
    // The match-update bit is taken out first and put back only while a match update runs, so an
    // element shown earlier inside an update does not keep a stale bit.
    const uint32_t flags = OCL::Flags(element) & ~OVERLAY_CLIP_IN_MATCH_UPDATE;
    OCL::SetFlags(element, flags | (OCL::MatchUpdating() ? OVERLAY_CLIP_IN_MATCH_UPDATE : 0));
  }
  return element;
}

void* Player_FindOverlayClip(const OverlayClipHandle* handle) { return handle ? OCL::Find(handle->element_name) : nullptr; }

void Player_HideOverlayClip(const OverlayClipHandle* handle) {
  void* element = Player_FindOverlayClip(handle);
  if (element && OCL::services.close_element) OCL::services.close_element(element);
}

// A length is cached only when it was really read from the element. The 2.0 fallback is returned
// without being stored, so a call made before the element exists does not fix the length, and a
// later call measures again.
float Player_GetOverlayClipDuration(OverlayClipHandle* handle) {
  if (!handle) return 0.0f;
  // An exact comparison with the sentinel, so a length of 0.0 passed to Player_SetOverlayClip
  // counts as known and is not measured.
  if (handle->cached_duration != OVERLAY_CLIP_UNKNOWN_DURATION) return handle->cached_duration;
  if (!handle->element_name) return 0.0f;
  void* element = OCL::Find(handle->element_name);
  if (!element) return OVERLAY_CLIP_DEFAULT_DURATION;
  // Asks the element itself instead of scene_flag, because this handle may not have been the one
  // that showed it.
  if (OCL::IsScene(element)) {
    void* node = OCL::services.element_scene ? OCL::services.element_scene(element) : nullptr;
    float value = OVERLAY_CLIP_DEFAULT_DURATION;
    if (!node || !OCL::services.scene_float || !OCL::services.scene_float(node, OVERLAY_CLIP_DURATION_VALUE, &value))
      return OVERLAY_CLIP_DEFAULT_DURATION;
    handle->cached_duration = value;
    return value;
  }
  void* container = OCL::services.element_menu ? OCL::services.element_menu(element) : nullptr;
  void* item = OCL::FirstItem(container);
  if (!item || !OCL::services.item_end_time) return OVERLAY_CLIP_DEFAULT_DURATION;
  handle->cached_duration = OCL::services.item_end_time(item);
  return handle->cached_duration;
}

// Reads the clip's clock from its content: a scene through its first clock node, a menu through
// its first item. Finished and Covering use the element's own time instead. A step that finds
// nothing leaves 0.0.
float Player_GetOverlayClipTime(const OverlayClipHandle* handle) {
  void* element = Player_FindOverlayClip(handle);
  if (!element) return 0.0f;
  float time = 0.0f;
  if (OCL::IsScene(element)) {
    void* scene = OCL::services.element_scene ? OCL::services.element_scene(element) : nullptr;
    void* node = scene && OCL::services.first_scene_node ? OCL::services.first_scene_node(scene) : nullptr;
    if (node && OCL::services.scene_float) OCL::services.scene_float(node, OVERLAY_CLIP_TIME_VALUE, &time);
    return time;
  }
  void* item = OCL::FirstItem(OCL::services.element_menu ? OCL::services.element_menu(element) : nullptr);
  if (item && OCL::services.item_time) time = OCL::services.item_time(item);
  return time;
}

// With a length of 2.0, a time of 1.9 answers 0 and 2.0 answers 1. Without a time service the time
// stays 0.0, so a live element finishes only if its length is 0 or less.
int32_t Player_IsOverlayClipFinished(OverlayClipHandle* handle) {
  if (!handle || !handle->element_name) return 1;
  void* element = OCL::Find(handle->element_name);
  if (!element || (OCL::Flags(element) & OVERLAY_CLIP_CLOSED)) return 1;
  const float time = OCL::services.element_time ? OCL::services.element_time(element) : 0.0f;
  return time >= Player_GetOverlayClipDuration(handle) ? 1 : 0;
}

int32_t Player_IsOverlayClipGone(const OverlayClipHandle* handle) { return Player_FindOverlayClip(handle) ? 0 : 1; }

void Player_PrepareOverlayClip(OverlayClipHandle* handle) {
  if (!handle || !handle->element_name) return;
  void* element = OCL::Show(handle);
  if (!element) return;
  // Running is cleared as well as held being set, so an element that was already playing stops;
  // Player_StartOverlayClip undoes both.
  const uint32_t flags = OCL::Flags(element) & ~(OVERLAY_CLIP_RUNNING | OVERLAY_CLIP_IN_MATCH_UPDATE);
  OCL::SetFlags(element, flags | (OCL::MatchUpdating() ? OVERLAY_CLIP_IN_MATCH_UPDATE : 0));
  OCL::Hold(element, 1);
  if (handle->scene_flag) OCL::Queue(element, OVERLAY_CLIP_PREPARE_ANIMATION);
}

void Player_StartOverlayClip(OverlayClipHandle* handle) {
  if (!handle || !handle->element_name) return;
  void* element = OCL::Find(handle->element_name);
  // An element already on screen is reused, so a prepared clip is not shown again; scene_flag then
  // remains from this handle's last show.
  if (!element) element = Player_ShowOverlayClip(handle);
  if (!element) return;
  OCL::Hold(element, 0);
  OCL::SetFlags(element, OCL::Flags(element) | OVERLAY_CLIP_RUNNING);
  if (handle->scene_flag) {
    OCL::Queue(element, OVERLAY_CLIP_START_ANIMATION);
  } else if (OCL::services.set_item_time) {
    void* container = OCL::services.element_menu ? OCL::services.element_menu(element) : nullptr;
    // Every item is set back to 0, not just the first one that the time and length are read from.
    for (void* item = OCL::FirstItem(container); item;
         item = OCL::services.menu_next_item ? OCL::services.menu_next_item(container, item) : nullptr)
      OCL::services.set_item_time(item, 0.0f);
  }
  // The flags are read again here rather than reused, so changes made to them by the calls above
  // survive.
  OCL::SetFlags(element, OCL::Flags(element) & ~OVERLAY_CLIP_FRESH);
  if (handle->pending && OCL::services.apply_pending_settings)
    OCL::services.apply_pending_settings(handle->pending, element);
  if (handle->sound_name && OCL::services.play_sound) OCL::services.play_sound(handle->sound_name);
}

float Player_GetOverlayClipMiddleTime(OverlayClipHandle* handle) { return Player_GetOverlayClipDuration(handle) * 0.5f; }
float Player_GetOverlayClipTotalTime(OverlayClipHandle* handle) { return Player_GetOverlayClipDuration(handle); }

int32_t Player_IsOverlayClipCovering(OverlayClipHandle* handle) {
  if (!handle || !handle->element_name) return 1;
  void* element = OCL::Find(handle->element_name);
  if (!element || (OCL::Flags(element) & OVERLAY_CLIP_CLOSED)) return 1;
  // The element's own play time, as its finish is judged.
  const float time = OCL::services.element_time ? OCL::services.element_time(element) : 0.0f;
  // With the fallback length of 2.0 this turns 1 at time 1.0, while Player_IsOverlayClipFinished
  // waits for 2.0.
  return time >= Player_GetOverlayClipMiddleTime(handle) ? 1 : 0;
}
