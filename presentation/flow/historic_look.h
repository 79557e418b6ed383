// The film look of a historic game (play type 8): one row per historic
// matchup with an enabled flag, a fade value, two tints and eight look
// values, applied to the screen look's grainy section. The setters are
// reached through HISTORIC_LOOK_SERVICES, whose entries start as the
// screen look's own (the blend word is the look's mode); the reel editor's
// busy test is the replay subsystem's (an empty entry: not busy). Main
// thread only.
#pragma once
#include <cstdint>

constexpr int32_t HISTORIC_LOOK_ROWS = 15;
constexpr int32_t HISTORIC_LOOK_BLEND = 6;

struct HISTORIC_LOOK_ROW {
  int32_t enabled;
  float fade;
  float colour_a[4];  // red, green, blue, alpha (the alpha is not read)
  float colour_b[4];
  float values[8];
};
extern const HISTORIC_LOOK_ROW HISTORIC_LOOK_TABLE[HISTORIC_LOOK_ROWS];

struct HISTORIC_LOOK_SERVICES {
  void (*Gfx_SetLookBlend)(int32_t value);
  void (*Gfx_SetLookColourA)(uint32_t argb);
  void (*Gfx_SetLookColourB)(uint32_t argb);
  void (*Gfx_SetLookAmountA)(float value);
  void (*Gfx_SetLookAmountB)(float value);
  void (*Gfx_SetLookRangeA)(float value);
  void (*Gfx_SetLookRangeB)(float value);
  void (*Gfx_SetLookScaleA)(float value);
  void (*Gfx_SetLookOffset)(float value);
  void (*Gfx_SetLookScaleB)(float value);
  void (*Gfx_SetLookScaleC)(float value);
  void (*Gfx_SetLookFade)(float value);
  int32_t (*Replay_IsReelMakerBusy)();
};
// Null puts the screen look's setters back (and no busy test).
void Presentation_SetHistoricLookServices(const HISTORIC_LOOK_SERVICES* services);
const HISTORIC_LOOK_SERVICES& Presentation_GetHistoricLookServices();

// The current historic game's row is enabled, in play type 8; else 0.
int32_t Presentation_IsHistoricLookOn();
// The blend word 6, colour A and B packed with alpha 1 (components above 1
// clamped), then look values 1..8 in the setters' order. A row outside the
// table does nothing.
void Presentation_ApplyHistoricLook(int32_t row);
// In play type 8 with the current row enabled: a fade below 1 starts the
// look fade (unless the reel editor is busy), then the row is applied.
void Presentation_UpdateHistoricLook();
