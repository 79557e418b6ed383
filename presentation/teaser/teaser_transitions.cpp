/*
 * Keeps one shared object for each transition and layout effect and hands it out by kind. A
 * transition is started with a switch time and a total time, advanced by frame time until it
 * returns 1, and then finished, which resets it and puts back what it changed on screen. Since the
 * objects are shared, starting a kind again overwrites the state of its earlier run. Look, layout
 * and text work goes through optional service callbacks, each tested before it is called.
 */
#include "presentation/teaser/teaser_transitions.h"

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/effects/screen_transition.h"
#include "ui/layout/layout.h"

namespace teaser_transitions_local {

TEASER_LOOK_SERVICES services;

TEASER_CROSSFADE crossfade;
TEASER_BLOOM bloom;
TEASER_WIPE wipe;

// Indexed by kind minus 2, so the entries must stay in kind order.
TEASER_LAYOUT_EFFECT layout_effects[4] = {
    {2, 0x4D2B2C75u},
    {3, 0x05509388u},
    {4, 0xBCE761A2u},
    {5, 0xE63706C9u},
};

// The outputs are zeroed first, so callers get defined values even when no service is set.
void GetLook(int32_t* mode, float* a, float* b, float* c) {
  *mode = 0;
  *a = *b = *c = 0.0f;
  if (services.Gfx_GetFullScreenLook) services.Gfx_GetFullScreenLook(mode, a, b, c);
}

}  // namespace teaser_transitions_local

namespace TTL = teaser_transitions_local;

// The table is copied, so the caller's need not outlive the call; null clears all the callbacks.
void Presentation_SetTeaserLookServices(const TEASER_LOOK_SERVICES* services) {
  TTL::services = services ? *services : TEASER_LOOK_SERVICES{};
}
const TEASER_LOOK_SERVICES& Presentation_GetTeaserLookServices() { return TTL::services; }

// ---- the base ----

void TEASER_TRANSITION::Reset() {
  elapsed = 0.0f;
  switch_time = 0.0f;
  total_time = 0.0f;
}
float TEASER_TRANSITION::GetLeadTime(float) { return 0.0f; }
int32_t TEASER_TRANSITION::IsPastSwitch() { return elapsed >= switch_time ? 1 : 0; }
void TEASER_TRANSITION::Start(float s, float total) {
  Reset();
  switch_time = s;
  total_time = total;
}
void TEASER_TRANSITION::Finish() { Reset(); }
int32_t TEASER_TRANSITION::Advance(float dt) {
  elapsed += dt;
  return elapsed >= total_time ? 1 : 0;
}

// ---- crossfade ----

void TEASER_CROSSFADE::Start(float s, float total) {
  TEASER_TRANSITION::Start(s, total);
  Gfx_StartScreenTransition(0, total_time);
}

// ---- bloom ----

void TEASER_BLOOM::Reset() {
  TEASER_TRANSITION::Reset();
  saved_mode = 0;
  saved_a = 0.0f;
  saved_b = 0.0f;
}
// Half the time lies before the switch: 0.8 gives a lead of 0.4.
float TEASER_BLOOM::GetLeadTime(float t) { return 0.5f * t; }
void TEASER_BLOOM::Start(float s, float total) {
  TEASER_TRANSITION::Start(s, total);
  float c = 0.0f;
  // This look is what Advance blends away from and Finish restores. The third value is not kept,
  // because the bloom does not change it.
  TTL::GetLook(&saved_mode, &saved_a, &saved_b, &c);
}
void TEASER_BLOOM::Finish() {
  const TEASER_LOOK_SERVICES& sv = TTL::services;
  int32_t mode = 0;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  // Read only for c: the setter takes B and C together, so the current C has to be passed back
  // with the saved B.
  TTL::GetLook(&mode, &a, &b, &c);
  if (sv.Gfx_SetFullScreenLookMode) sv.Gfx_SetFullScreenLookMode(saved_mode);
  if (sv.Gfx_SetFullScreenLookValueA) sv.Gfx_SetFullScreenLookValueA(saved_a);
  if (sv.Gfx_SetFullScreenLookValuesBC) sv.Gfx_SetFullScreenLookValuesBC(saved_b, c);
  Reset();
}
int32_t TEASER_BLOOM::Advance(float dt) {
  const TEASER_LOOK_SERVICES& sv = TTL::services;
  // Taken before the base adds dt, so the first step draws the saved look unchanged.
  const float e = elapsed;
  float t = 0.0f;
  // t rises from 0 to 1 at the switch and falls back to 0 at the end. With a switch at 0.5 and a
  // total of 1.5, e = 0.25 gives 0.5, e = 0.5 gives 1 and e = 1 gives 0.5. The two tests also keep
  // both divisors above zero.
  if (switch_time > e) t = e / switch_time;
  else if (total_time > switch_time) t = (total_time - e) / (total_time - switch_time);
  int32_t mode = 0;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  TTL::GetLook(&mode, &a, &b, &c);
  // The peak never lowers B: a saved 0.1 climbs to 0.4, while a saved 0.6 stays at 0.6.
  const float top_b = saved_b > 0.4f ? saved_b : 0.4f;
  if (sv.Gfx_SetFullScreenLookValueA) sv.Gfx_SetFullScreenLookValueA(saved_a + (-5.0f - saved_a) * t);
  if (sv.Gfx_SetFullScreenLookValuesBC) sv.Gfx_SetFullScreenLookValuesBC(saved_b + (top_b - saved_b) * t, c);
  if (sv.Gfx_SetFullScreenLookMode) sv.Gfx_SetFullScreenLookMode(1);
  return TEASER_TRANSITION::Advance(dt);
}

// ---- wipe ----

void TEASER_WIPE::Reset() {
  TEASER_TRANSITION::Reset();
  element = nullptr;
}
float TEASER_WIPE::GetLeadTime(float) { return lead_time; }
void TEASER_WIPE::Start(float s, float total) {
  TEASER_TRANSITION::Start(s, total);
  element = Overlay_Show(Overlay_GetManager(), element_hash, 2);
}
void TEASER_WIPE::Finish() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  // The registry may have taken the record back (and reused it) since.
  OVERLAY_ELEMENT* live = Overlay_FindElement(m, element_hash, nullptr);
  if (live) {
    Overlay_HideElement(live);
    // Whatever the hash finds is hidden, but it is removed only when it is the same record that
    // Start was given.
    if (live == element) Overlay_RemoveElement(m, live);
  }
  Reset();
}
// Time alone does not end the wipe: its element must also be flagged hidden, so a long one runs
// past total_time.
int32_t TEASER_WIPE::Advance(float dt) {
  elapsed += dt;
  const int32_t hidden = element && (element->flags & OVERLAY_FLAG_HIDDEN) != 0;
  return elapsed >= total_time && hidden ? 1 : 0;
}

// ---- layout effects ----

void TEASER_EFFECT::Start(float) { Reset(); }
void TEASER_EFFECT::Stop() { Reset(); }

void TEASER_LAYOUT_EFFECT::Reset() { layout = nullptr; }
// Reset drops the pointer without releasing the layout, so a running effect must be stopped before
// it is started again. When the resource is not found, layout stays null and Update, Draw and Stop
// do nothing with it.
void TEASER_LAYOUT_EFFECT::Start(float) {
  Reset();
  void* found = Util_FindResource(KZRESOURCE_DATA_KIND, TEASER_PACKAGE_CONTEXT, layout_name, VELKO_LAYOUT_TYPE, 0,
                                  nullptr, 0);
  if (!found) return;
  const VELKO_LAYOUT_BINDINGS* setup =
      TTL::services.Overlay_FindLayoutSetup ? TTL::services.Overlay_FindLayoutSetup(layout_name, 1, 0) : nullptr;
  VelkoMenu_BindLayoutElements(found, setup, 1, TEASER_PACKAGE_CONTEXT);
  layout = found;
}
void TEASER_LAYOUT_EFFECT::Stop() {
  // Out of the framework's active layouts: its binding set and listing go.
  if (layout) VelkoMenu_ReleaseLayout(layout);
  layout = nullptr;
  Reset();
}
void TEASER_LAYOUT_EFFECT::Update(float) {
  if (layout) VelkoMenu_SyncItemClock(layout, nullptr);
}
// The text handler is installed only around this layout's draw, so the two calls must stay paired.
void TEASER_LAYOUT_EFFECT::Draw(MENU_PROCESS* screen) {
  if (!layout) return;
  if (TTL::services.Overlay_InstallTextHandler) TTL::services.Overlay_InstallTextHandler();
  VelkoMenu_InitScreenObject(layout, screen);
  if (TTL::services.Overlay_RemoveTextHandler) TTL::services.Overlay_RemoveTextHandler();
}

TEASER_TRANSITION* Presentation_GetTransitionByKind(int32_t kind) {
  switch (kind) {
    case 1: return &TTL::crossfade;
    case 2: return &TTL::bloom;
    case 3: return &TTL::wipe;
    default: return nullptr;
  }
}

// Kind 1 gives null just as 0 does, so the caller must tell "keep the running one" from "none" by
// the kind itself.
TEASER_EFFECT* Presentation_GetLayoutEffectByKind(int32_t kind) {
  return kind >= 2 && kind <= 5 ? &TTL::layout_effects[kind - 2] : nullptr;
}
