/*
 * Turns a camera's stored look and highlights into calls on the renderer and on the overlay and
 * arena services. Update applies the look when look_changed is set and then moves the vignette
 * blend on. A subject added through Camera_AddHighlightSubject sets pending_change instead, which
 * Update promotes while this camera is the current one. Camera_ClearHighlights works at once,
 * without waiting for Update. The service pointers are tested before use, so a null one skips its
 * step.
 */
#include "camera/stages/color_effects.h"

#include <algorithm>
#include <cstring>

#include "camera/core/camera_object.h"
#include "camera/core/camera_lens.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "league/game_mode/settings/game_settings.h"

namespace color_effects_local {

// Mode 0's default grade (play type 4 only): the grainy look with a warm
// stain and a light desaturation.
void DefaultGrade() {
  Gfx_SetLookMode(6);
  Gfx_SetCurrentLookColor(LOOK_GRAINY_STAIN_COLOR, 0xFF1A0D20u);
  Gfx_SetCurrentLookValue(LOOK_GRAINY_DESAT, 0.15f);
  Gfx_SetCurrentLookValue(LOOK_GRAINY_TONE_AMOUNT, 0.08f);
  Gfx_SetCurrentLookValue(LOOK_GRAINY_BRIGHTNESS, 1.0f);
  Gfx_SetCurrentLookValue(LOOK_GRAINY_INTENSITY, 0.018f);
  Gfx_SetCurrentLookValue(LOOK_GRAINY_CONTRAST, 1.0f);
}

// The record's values of one mode go to the look.
void ApplyMode(const SCREEN_LOOK& record, int32_t mode) {
  for (int32_t f = 0; f < LOOK_FIELD_COUNT; ++f) {
    // The record carries values for every mode; fields of the other sections are skipped, so they
    // cannot disturb the look in use.
    if (SCREEN_LOOK_FIELDS[f].section != mode) continue;
    if (SCREEN_LOOK_FIELDS[f].colour)
      Gfx_SetCurrentLookColor(f, Gfx_GetLookColor(&record, f));
    else
      Gfx_SetCurrentLookValue(f, Gfx_GetLookValue(&record, f));
  }
}

void ApplyVignette(const CAMERA_LOOK& record) {
  Gfx_SetLookVignetteStrength(record.vignette[0]);
  Gfx_SetLookVignetteShape(record.vignette[1], record.vignette[2]);
}

void Mark(const CAMERA_GAME_OBJECT* object, int32_t on) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (object && s.Overlay_SetHighlightMark) s.Overlay_SetHighlightMark(object, on);
}

int32_t DefaultGradeAllowed() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (s.Overlay_IsPresentationBlocked && s.Overlay_IsPresentationBlocked()) return 0;
  if (s.Replay_IsReelMakerBusy && s.Replay_IsReelMakerBusy()) return 0;
  return GameMode_GetPlayType() == 4 && !GameMode_IsOverrideEnabled() && !GameMode_GetLocalOptionC();
}

}  // namespace color_effects_local

void CAMERA_LOOK::Clear() {
  // Wipes the vignette and transition as well; it has to come first, or it would erase the
  // defaults written next.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  Gfx_InitLookRecord(&look);
}

void CAMERA_COLOR_EFFECTS::Reset() {
  // The marks go off before SetDefaults empties the slots, since afterwards nothing here would
  // tell which objects carry one.
  Camera_ClearHighlights(this);
  SetDefaults();
}

void CAMERA_COLOR_EFFECTS::SetDefaults() {
  look_changed = 1;
  pending_change = lock = 0;
  running_time = 0.0f;
  mode = layer_count = 0;
  std::fill(std::begin(highlight_flags), std::end(highlight_flags), 0);
  std::fill(std::begin(highlighted), std::end(highlighted), nullptr);
  arena_highlight = 0;
  looks[0].Clear();
  looks[1].Clear();
}

void CAMERA_COLOR_EFFECTS::CopyFrom(CAMERA_OBJECT* other) {
  const CAMERA_COLOR_EFFECTS& o = other->color_effects;
  if (o.lock) return;
  Camera_ClearHighlights(this);
  mode = o.mode;
  layer_count = o.layer_count;
  highlight_flags[0] = o.highlight_flags[0];
  highlight_flags[1] = o.highlight_flags[1];
  // The third flag stays behind: a source with flags {1, 1, 1} has level 3, its copy level 2.
  highlight_flags[2] = 0;
  std::copy(std::begin(o.highlighted), std::end(o.highlighted), std::begin(highlighted));
  arena_highlight = o.arena_highlight;
  // Takes over the vignette as far as the source's blend has moved it; with running_time at 0 the
  // copy starts the curve again from there.
  looks[0] = o.looks[0];
  looks[1] = o.looks[1];
  look_changed = 1;
  running_time = 0.0f;
}

void CAMERA_COLOR_EFFECTS::Update(CAMERA_STATE* in, CAMERA_STATE*, float dt) {
  namespace CE = color_effects_local;
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (in->camera && in->camera == Camera_GetCurrentCamera()) {
    running_time += dt;
    if (pending_change) look_changed = 1;
  }
  const int32_t overridden = s.Presentation_GetLookOverride && s.Presentation_GetLookOverride();
  if (look_changed) {
    // Cleared before the override returns, so the change is used up: the stage's own look waits
    // for the next one.
    look_changed = pending_change = 0;
    running_time = 0.0f;
    if (overridden) {
      if (s.Presentation_ApplyLookOverride) s.Presentation_ApplyLookOverride();
      return;
    }
    Gfx_ResetLook();
    Gfx_SetLookMode(mode);
    if (mode == 0) {
      if (CE::DefaultGradeAllowed()) CE::DefaultGrade();
    } else {
      CE::ApplyMode(looks[0].look, mode);
      if (layer_count) {
        Gfx_AddLookKey(looks[0].transition_word, looks[0].transition_value);
        Gfx_SetCurrentLook(&looks[1].look);
      }
    }
    Gfx_SetMatteMode(Camera_GetHighlightLevel(this));
    for (const CAMERA_GAME_OBJECT* object : highlighted) CE::Mark(object, 1);
    if (arena_highlight && s.Arena_SetHighlightState) s.Arena_SetHighlightState(1);
    // A record without a vignette switches off one a former look left on.
    if (looks[0].vignette_enabled || Gfx_IsLookVignetteOn()) {
      Gfx_SetLookVignette(looks[0].vignette_enabled);
      if (looks[0].vignette_enabled) CE::ApplyVignette(looks[0]);
    }
  }
  // The extra layer's vignette blend: the first record's values move toward
  // the layer's over the layer's duration along its curve.
  if (layer_count && !overridden) {
    const float duration = looks[0].transition_value;
    // A duration of 0 or less goes straight to the end and avoids the division. With 2 s, a
    // running_time of 0.5 gives 0.25 before the curve is applied.
    const float x = duration > 0.0f ? std::clamp(running_time / duration, 0.0f, 1.0f) : 1.0f;
    const float t = Camera_Ease(looks[0].transition_word, x);
    if (looks[0].vignette_enabled) {
      for (int32_t i = 0; i < 3; ++i) {
        const float from = looks[0].vignette[i], to = looks[1].vignette[i];
        // Written back to the first record, so the next call goes on from this value. The bounds
        // are sorted because std::clamp needs the lower one first: a move from 0.8 to 0.2 is held
        // to 0.2..0.8.
        looks[0].vignette[i] = std::clamp(from + (to - from) * t, std::min(from, to), std::max(from, to));
      }
      CE::ApplyVignette(looks[0]);
    }
  }
}

void Camera_AddLookLayer(CAMERA_COLOR_EFFECTS* effect, int32_t layer, float value) {
  if (!effect || effect->layer_count) return;
  effect->looks[0].transition_word = layer;
  effect->looks[0].transition_value = value;
  // Copied after the transition is stored, so both records hold it, and the layer starts out equal
  // to the first look.
  effect->looks[1] = effect->looks[0];
  effect->layer_count = 1;
}

void Camera_AddHighlightSubject(CAMERA_COLOR_EFFECTS* effect, int32_t subject) {
  if (!effect) return;
  const CAMERA_SERVICES& s = Camera_GetServices();
  const CAMERA_GAME_OBJECT* object = s.Overlay_ResolveSubject ? s.Overlay_ResolveSubject(subject) : nullptr;
  effect->highlight_flags[0] = 1;
  if (!object) return;
  int32_t held = 0;
  // All slots are searched before one is filled, or an object already held would take a second
  // slot. With all ten taken by others, the new one is dropped and this call makes no change
  // pending.
  for (const CAMERA_GAME_OBJECT* o : effect->highlighted) held |= o == object;
  for (const CAMERA_GAME_OBJECT*& slot : effect->highlighted) {
    if (held) break;
    if (!slot) {
      slot = object;
      held = 1;
    }
  }
  if (held) effect->pending_change = 1;
}

void Camera_ClearHighlights(CAMERA_COLOR_EFFECTS* effect) {
  if (!effect) return;
  for (const CAMERA_GAME_OBJECT* object : effect->highlighted) color_effects_local::Mark(object, 0);
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (s.Arena_SetHighlightState) s.Arena_SetHighlightState(0);
}

int32_t Camera_GetHighlightLevel(const CAMERA_COLOR_EFFECTS* effect) {
  if (!effect || !effect->highlight_flags[0]) return 0;
  return effect->highlight_flags[2] ? 3 : effect->highlight_flags[1] ? 2 : 1;
}
