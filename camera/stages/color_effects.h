// The colour-effect stage: the full-screen look a camera asks for (one of
// the look's eight modes from its record, or the default grade of mode 0),
// an optional extra layer blended in over time, and up to ten highlighted
// objects with the matte level that sets them apart.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "render/effects/screen_look.h"

struct CAMERA_GAME_OBJECT;

// One full-screen look: the values of every look mode (the look record's
// words), the vignette and a transition word and value. The first record's
// transition is the extra layer's easing-curve kind and duration (s).
struct CAMERA_LOOK {
  SCREEN_LOOK look;
  int32_t vignette_enabled;
  float vignette[3];
  int32_t transition_word;
  float transition_value;

  // Cleared and given the look's defaults.
  void Clear();
};

constexpr int32_t CAMERA_HIGHLIGHT_SLOTS = 10;

struct CAMERA_COLOR_EFFECTS : CAMERA_PIPELINE_STAGE {
  CAMERA_LOOK looks[2]{};  // the second is the extra layer's
  int32_t mode = 0;        // 0..8
  int32_t layer_count = 0;
  int32_t highlight_flags[3] = {};
  const CAMERA_GAME_OBJECT* highlighted[CAMERA_HIGHLIGHT_SLOTS] = {};
  int32_t arena_highlight = 0;
  int32_t look_changed = 0;
  int32_t pending_change = 0;
  int32_t lock = 0;  // a locked stage is not copied into another camera
  float running_time = 0.0f;

  void Reset() override;
  void Cut() override { look_changed = 1; }
  void CopyFrom(CAMERA_OBJECT* other) override;
  void SetDefaults() override;
  void Update(CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// Only while no extra layer exists: the layer's curve kind and duration are
// stored, the current look record is copied into the layer, the count 1.
void Camera_AddLookLayer(CAMERA_COLOR_EFFECTS* effect, int32_t layer, float value);
// The presentation subject's object into the first free of the ten slots
// (unless a slot holds it); highlight flag 1 set; a change pending when a
// slot holds it afterwards.
void Camera_AddHighlightSubject(CAMERA_COLOR_EFFECTS* effect, int32_t subject);
// Every slotted object's highlight mark cleared (the slots keep them) and
// the arena's highlight state 0.
void Camera_ClearHighlights(CAMERA_COLOR_EFFECTS* effect);
// The highlight level the flags give: 0 without flag 1, else 3 with flag 3,
// 2 with flag 2, 1.
int32_t Camera_GetHighlightLevel(const CAMERA_COLOR_EFFECTS* effect);
