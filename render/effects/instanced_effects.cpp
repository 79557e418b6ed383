/*
 * Keeps a table of effect targets and one queue of placed instances, shared by the kinds, in a
 * single state object. Adding and reading both check the frame number, so whichever comes first in
 * a new frame drops the old queue, while targets last until replaced or reset.
 */
#include "render/effects/instanced_effects.h"

#include "render/frame/frame_cycle.h"

namespace instanced_effects_local {

struct INSTANCE {
  int32_t kind;
  KZMATRIX world;
};

struct STATE {
  int32_t enabled = 0;
  GFX_EFFECT_TARGET targets[GFX_EFFECT_KINDS] = {};
  INSTANCE instances[GFX_EFFECT_INSTANCE_LIMIT];
  int32_t count = 0;
  uint32_t frame = 0;
};
STATE& State() {
  static STATE s;
  return s;
}

// The queue belongs to one frame: a new frame number empties it.
void Touch(STATE& s) {
  const uint32_t frame = Gfx_GetFrameNumber();
  if (frame != s.frame) {
    s.frame = frame;
    s.count = 0;
  }
}

bool ValidKind(int32_t kind) { return kind >= 0 && kind < GFX_EFFECT_KINDS; }

}  // namespace instanced_effects_local

// Switching off stops new instances; those already queued this frame can still be read.
void Gfx_SetInstancedEffectsEnabled(int32_t on) { instanced_effects_local::State().enabled = on ? 1 : 0; }
int32_t Gfx_AreInstancedEffectsEnabled() { return instanced_effects_local::State().enabled; }

void Gfx_RegisterEffectTarget(int32_t kind, GFX_SCENE_PART* record, GFX_MODEL* skeleton) {
  using namespace instanced_effects_local;
  if (!ValidKind(kind)) return;
  State().targets[kind] = GFX_EFFECT_TARGET{record, skeleton};
}

GFX_EFFECT_TARGET Gfx_GetEffectTarget(int32_t kind) {
  using namespace instanced_effects_local;
  return ValidKind(kind) ? State().targets[kind] : GFX_EFFECT_TARGET{nullptr, nullptr};
}

void Gfx_AddEffectInstance(int32_t kind, const KZMATRIX* world) {
  using namespace instanced_effects_local;
  STATE& s = State();
  if (!s.enabled || !ValidKind(kind) || !world) return;
  Touch(s);
  if (s.count >= GFX_EFFECT_INSTANCE_LIMIT) return;
  s.instances[s.count++] = INSTANCE{kind, *world};
}

// Counting goes on past the capacity: with three queued and room for two, two are copied and 3 is
// returned. A null `out` just counts, which lets a caller size its buffer first.
int32_t Gfx_GetEffectInstances(int32_t kind, KZMATRIX* out, int32_t capacity) {
  using namespace instanced_effects_local;
  STATE& s = State();
  Touch(s);
  int32_t n = 0;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.instances[i].kind != kind) continue;
    if (out && n < capacity) out[n] = s.instances[i].world;
    ++n;
  }
  return n;
}

void Gfx_ResetInstancedEffects() { instanced_effects_local::State() = instanced_effects_local::STATE{}; }
