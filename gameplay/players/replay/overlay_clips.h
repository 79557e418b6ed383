// Overlay clip handles: the small value record by which presentation code
// names one on-screen overlay element by its name hash, shows it (held on
// its first frame, or running), asks for its length and current time, and
// learns when it has finished or gone. A handle owns no element: the
// element is looked up by name on every call, so a handle stays valid
// whatever happens to it; only a measured length is kept (until the next
// set or reset). A handle of name 0 does nothing and answers 0.0, 0.0,
// finished and gone; a missing element answers length 2.0 (not kept),
// time 0.0, finished and gone.
//
// The overlay elements, their scenes and menu items, the match-update
// test and sounds live above gameplay: they come through
// OVERLAY_CLIP_SERVICES. A null entry answers as a world without overlays
// (no element is found or shown), without a match update, and without
// sounds. Main thread only.
#pragma once
#include <cstdint>

constexpr float OVERLAY_CLIP_UNKNOWN_DURATION = -3.4028235e38f;
constexpr float OVERLAY_CLIP_DEFAULT_DURATION = 2.0f;
constexpr int32_t OVERLAY_CLIP_LAYER = 2;
constexpr uint32_t OVERLAY_CLIP_DURATION_VALUE = 0x51D08280;
constexpr uint32_t OVERLAY_CLIP_TIME_VALUE = 0xB1E68183;
constexpr uint32_t OVERLAY_CLIP_PREPARE_ANIMATION = 0x04AB6415;
constexpr uint32_t OVERLAY_CLIP_START_ANIMATION = 0x923C763F;
constexpr int32_t OVERLAY_CLIP_PLAY_COMMAND = 3;

// Element flag bits the handles use.
constexpr uint32_t OVERLAY_CLIP_RUNNING = 0x1;
constexpr uint32_t OVERLAY_CLIP_FRESH = 0x4;
constexpr uint32_t OVERLAY_CLIP_CLOSED = 0x8;
constexpr uint32_t OVERLAY_CLIP_IN_MATCH_UPDATE = 0x20;
constexpr uint32_t OVERLAY_CLIP_HELD = 0x100;

struct OverlayClipHandle {
  uint32_t element_name;  // 0: none
  uint32_t scene_flag;    // the shown element was a UI scene
  uint32_t sound_name;    // 0: none
  float speed;            // kept for the owner
  float cached_duration;  // OVERLAY_CLIP_UNKNOWN_DURATION until measured
  void* pending;          // settings list applied at each start (the overlays' pool)
};

struct OVERLAY_CLIP_SERVICES {
  // The element of the name in any layer; the live one, shown in a layer
  // (a closed one replaced), null when the pool is empty.
  void* (*find_element)(uint32_t name);
  void* (*show_element)(uint32_t name, int32_t layer);
  int32_t (*element_is_scene)(void* element);
  uint32_t (*element_flags)(void* element);
  void (*set_element_flags)(void* element, uint32_t flags);
  void (*close_element)(void* element);
  void (*set_element_held)(void* element, int32_t held);
  void (*queue_element_command)(void* element, int32_t code, float value, uint32_t hash, uint32_t word1,
                                uint32_t word2, uint32_t word3);
  // Copies the list into the element's settings; the list stays.
  void (*apply_pending_settings)(const void* list, void* element);
  void (*free_setting_list)(void** list);
  // Overlay_GetElementTime.
  float (*element_time)(void* element);
  // A UI scene element's scene node, the first clock node under a scene,
  // and a node's float value (1 when present).
  void* (*element_scene)(void* element);
  void* (*first_scene_node)(void* scene);
  int32_t (*scene_float)(void* node, uint32_t hash, float* out);
  // A menu element's container and its items.
  void* (*element_menu)(void* element);
  void* (*menu_first_item)(void* container);
  void* (*menu_next_item)(void* container, void* item);
  float (*item_end_time)(void* item);
  float (*item_time)(void* item);
  void (*set_item_time)(void* item, float seconds);
  int32_t (*is_match_updating)();
  // Once, unpositioned, no end callback.
  void (*play_sound)(uint32_t sound_name);
};
// Null restores the empty world.
void Player_SetOverlayClipServices(const OVERLAY_CLIP_SERVICES* services);
const OVERLAY_CLIP_SERVICES& Player_GetOverlayClipServices();

void Player_InitOverlayClip(OverlayClipHandle* handle);
// Name, sound, speed and length back to none; the settings go back to the
// pool; the scene flag stays.
void Player_ResetOverlayClip(OverlayClipHandle* handle);
// duration OVERLAY_CLIP_UNKNOWN_DURATION leaves the length to be measured.
void Player_SetOverlayClip(OverlayClipHandle* handle, uint32_t element_name, float speed, uint32_t sound_name,
                           float duration);
void Player_SetOverlayClipSpeed(OverlayClipHandle* handle, float speed);
void* Player_ShowOverlayClip(OverlayClipHandle* handle);
void* Player_FindOverlayClip(const OverlayClipHandle* handle);
void Player_HideOverlayClip(const OverlayClipHandle* handle);
float Player_GetOverlayClipDuration(OverlayClipHandle* handle);
float Player_GetOverlayClipTime(const OverlayClipHandle* handle);
int32_t Player_IsOverlayClipFinished(OverlayClipHandle* handle);
int32_t Player_IsOverlayClipGone(const OverlayClipHandle* handle);
// On screen but still: held on its first frame.
void Player_PrepareOverlayClip(OverlayClipHandle* handle);
// Shown if needed, released, rewound and running, with the settings
// applied and the sound started.
void Player_StartOverlayClip(OverlayClipHandle* handle);
// A transition element covers the screen at the middle of its length and
// ends with it: the middle time is half the measured length, the total
// time the whole. Covering: the element's time has reached the middle, or
// the element is gone or closed.
float Player_GetOverlayClipMiddleTime(OverlayClipHandle* handle);
float Player_GetOverlayClipTotalTime(OverlayClipHandle* handle);
int32_t Player_IsOverlayClipCovering(OverlayClipHandle* handle);
