// The teaser's transitions across a cut and the layouts drawn over a
// moment. A transition is started before the moment ends (switch at the
// cut, twice its lead time long); the crossfade asks for a screen
// transition, the bloom ramps the full-screen look up to the cut and back,
// the wipe shows an overlay element and is done once it has hidden itself.
// A layout effect binds one layout of the teaser package for a moment.
// Every object is one static instance, chosen by the kind a slot stores.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct OVERLAY_ELEMENT;
struct VELKO_LAYOUT_BINDINGS;

constexpr uint32_t TEASER_PACKAGE_CONTEXT = 0xF3F71852u;
constexpr uint32_t TEASER_WIPE_ELEMENT = 0x7A8771C5u;
constexpr float TEASER_WIPE_LEAD_TIME = 0.8f;

class TEASER_TRANSITION {
 public:
  virtual ~TEASER_TRANSITION() = default;
  virtual void Reset();
  virtual float GetLeadTime(float transition_time);
  virtual int32_t IsPastSwitch();
  virtual void Start(float switch_time, float total_time);
  virtual void Finish();
  virtual int32_t Advance(float dt);
  virtual void Unused() {}

  float elapsed = 0.0f;
  float switch_time = 0.0f;
  float total_time = 0.0f;
};

class TEASER_CROSSFADE final : public TEASER_TRANSITION {
 public:
  void Start(float switch_time, float total_time) override;
};

class TEASER_BLOOM final : public TEASER_TRANSITION {
 public:
  void Reset() override;
  float GetLeadTime(float transition_time) override;
  void Start(float switch_time, float total_time) override;
  void Finish() override;
  int32_t Advance(float dt) override;

  int32_t saved_mode = 0;
  float saved_a = 0.0f;
  float saved_b = 0.0f;
};

class TEASER_WIPE final : public TEASER_TRANSITION {
 public:
  void Reset() override;
  float GetLeadTime(float transition_time) override;
  void Start(float switch_time, float total_time) override;
  void Finish() override;
  int32_t Advance(float dt) override;

  uint32_t element_hash = TEASER_WIPE_ELEMENT;
  OVERLAY_ELEMENT* element = nullptr;
  float lead_time = TEASER_WIPE_LEAD_TIME;
};

class TEASER_EFFECT {
 public:
  virtual ~TEASER_EFFECT() = default;
  virtual void Reset() {}
  virtual void Start(float duration);
  virtual void Stop();
  virtual void Update(float) {}
  virtual void Draw(MENU_PROCESS*) {}
};

class TEASER_LAYOUT_EFFECT final : public TEASER_EFFECT {
 public:
  TEASER_LAYOUT_EFFECT(int32_t kind, uint32_t layout_name) : kind(kind), layout_name(layout_name) {}
  void Reset() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(float dt) override;
  void Draw(MENU_PROCESS* screen) override;

  int32_t kind;
  void* layout = nullptr;
  uint32_t layout_name;
};

// 1 crossfade, 2 bloom, 3 wipe; null for 0 and any other kind.
TEASER_TRANSITION* Presentation_GetTransitionByKind(int32_t kind);
// Kinds 2..5; null for 0, 1 and any other.
TEASER_EFFECT* Presentation_GetLayoutEffectByKind(int32_t kind);

// What the transitions and layouts reach outside the presentation; a null
// entry does nothing (the look reads mode 0 and values 0).
struct TEASER_LOOK_SERVICES {
  // The full-screen look's mode and its values A, B and C.
  void (*Gfx_GetFullScreenLook)(int32_t* mode, float* a, float* b, float* c) = nullptr;
  void (*Gfx_SetFullScreenLookMode)(int32_t mode) = nullptr;
  void (*Gfx_SetFullScreenLookValueA)(float a) = nullptr;
  void (*Gfx_SetFullScreenLookValuesBC)(float b, float c) = nullptr;
  // A layout's set-up of the overlay text parameters (null: none).
  const VELKO_LAYOUT_BINDINGS* (*Overlay_FindLayoutSetup)(uint32_t name_hash, int32_t a, int32_t b) = nullptr;
  void (*Overlay_InstallTextHandler)() = nullptr;
  void (*Overlay_RemoveTextHandler)() = nullptr;
};
void Presentation_SetTeaserLookServices(const TEASER_LOOK_SERVICES* services);  // null: none
const TEASER_LOOK_SERVICES& Presentation_GetTeaserLookServices();
