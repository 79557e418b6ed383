/*
 * Applies a per-game screen look while play type 8 is running, from a fixed table indexed by the
 * historic game index. The update call finds the current row, stops if there is none or it is off,
 * and otherwise pushes the row's colours and values to the renderer. Every push goes through a
 * replaceable set of function pointers, which starts out bound to the Gfx setters. Nothing is
 * cached between calls, so a change of game takes effect at the next update.
 */
#include "presentation/flow/historic_look.h"

#include "engine/math/color.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "render/effects/screen_look.h"

namespace historic_look_local {

// Zero-initialised, so its enabled field is 0 and the update skips games that use it.
constexpr HISTORIC_LOOK_ROW kOff = {};
constexpr HISTORIC_LOOK_ROW kRow0 = {1, 1.0f, {0.66f, 0.45f, 0.25f, 0}, {0, 0.02f, 0.02f, 0},
                                     {0.1f, 0.6f, 1, 0.0125f, 1.5f, 1.02f, 3, 3}};
constexpr HISTORIC_LOOK_ROW kRow1 = {1, 1.0f, {0.98f, 0.8f, 0.25f, 0}, {0.05f, 0, 0, 0},
                                     {0.1f, 0.3f, 1, 0.0125f, 1.5f, 0.9f, 3, 3}};
constexpr HISTORIC_LOOK_ROW kRow2 = {1, 1.0f, {0.9f, 0.7f, 0.45f, 0}, {0.05f, 0, 0, 0},
                                     {0.1f, 0.4f, 1.1f, 0.2f, 1.2f, 0.925f, 3, 3}};
constexpr HISTORIC_LOOK_ROW kRow4 = {1, 1.0f, {1, 1.2f, 1.5f, 0}, {0.04f, 0.1f, 0.07f, 0},
                                     {0.1f, 0.3f, 1, 0.019f, 1, 0.95f, 2, 2}};
constexpr HISTORIC_LOOK_ROW kRow5 = {1, 0.5f, {0.6f, 0.5f, 0.4f, 0}, {0.2f, 0.2f, 0.2f, 0},
                                     {0.3f, 0.65f, 1.4f, 0.35f, 1.1f, 1.3f, 1.4f, 2.85f}};
constexpr HISTORIC_LOOK_ROW kRow7 = {1, 0.5f, {0.5f, 0.44f, 0.25f, 0}, {0.1f, 0.1f, 0.1f, 0},
                                     {0.3f, 0.4f, 1.4f, 0.3f, 1.35f, 1.1f, 1.4f, 2.85f}};
constexpr HISTORIC_LOOK_ROW kRow10 = {1, 0.5f, {0, 0.5f, 0.5f, 0}, {0.5f, 0.4f, 0.25f, 0},
                                      {1, 0.1f, 1.6f, 0.4f, 0.9f, 0.9f, 1.4f, 2.85f}};

void SetBlend(int32_t value) { Gfx_SetLookMode(value); }

HISTORIC_LOOK_SERVICES Defaults() {
  HISTORIC_LOOK_SERVICES s{};
  s.Gfx_SetLookBlend = &SetBlend;
  s.Gfx_SetLookColourA = &Gfx_SetLookColourA;
  s.Gfx_SetLookColourB = &Gfx_SetLookColourB;
  s.Gfx_SetLookAmountA = &Gfx_SetLookAmountA;
  s.Gfx_SetLookAmountB = &Gfx_SetLookAmountB;
  s.Gfx_SetLookRangeA = &Gfx_SetLookRangeA;
  s.Gfx_SetLookRangeB = &Gfx_SetLookRangeB;
  s.Gfx_SetLookScaleA = &Gfx_SetLookScaleA;
  s.Gfx_SetLookOffset = &Gfx_SetLookOffset;
  s.Gfx_SetLookScaleB = &Gfx_SetLookScaleB;
  s.Gfx_SetLookScaleC = &Gfx_SetLookScaleC;
  s.Gfx_SetLookFade = &Gfx_SetLookFade;
  // Left null, which the update reads as not busy, so the fade is not held back by default.
  s.Replay_IsReelMakerBusy = nullptr;
  return s;
}

HISTORIC_LOOK_SERVICES services = Defaults();

// Alpha is fixed at 1, so the fourth component of a row's colour has no effect.
uint32_t Pack(const float c[4]) { return Util_PackColorARGB(1.0f, c[0], c[1], c[2]); }

// The current game's row in play type 8; null otherwise or outside the table.
const HISTORIC_LOOK_ROW* CurrentRow() {
  if (GameMode_GetPlayType() != 8) return nullptr;
  const int32_t row = GameMode_GetHistoricGameIndex();
  return row >= 0 && row < HISTORIC_LOOK_ROWS ? &HISTORIC_LOOK_TABLE[row] : nullptr;
}

// A null entry is skipped, so a partly filled service set drops those settings instead of
// crashing.
template <typename F, typename... A>
void Call(F f, A... a) {
  if (f) f(a...);
}

}  // namespace historic_look_local

namespace HLL = historic_look_local;

// Position is the historic game index, so the order matters. Some games share a look: 2 and 3 use
// kRow2, 4 and 8 use kRow4, 5 and 13 use kRow5.
const HISTORIC_LOOK_ROW HISTORIC_LOOK_TABLE[HISTORIC_LOOK_ROWS] = {
    HLL::kRow0, HLL::kRow1, HLL::kRow2, HLL::kRow2, HLL::kRow4,  HLL::kRow5, HLL::kOff, HLL::kRow7,
    HLL::kRow4, HLL::kOff,  HLL::kRow10, HLL::kOff, HLL::kOff,   HLL::kRow5, HLL::kOff,
};

void Presentation_SetHistoricLookServices(const HISTORIC_LOOK_SERVICES* s) {
  // The set is copied, so the caller's struct need not outlive the call. Null restores the
  // defaults, but a null entry inside a given set stays null.
  HLL::services = s ? *s : HLL::Defaults();
}
const HISTORIC_LOOK_SERVICES& Presentation_GetHistoricLookServices() { return HLL::services; }

int32_t Presentation_IsHistoricLookOn() {
  const HISTORIC_LOOK_ROW* row = HLL::CurrentRow();
  return row ? row->enabled : 0;
}

void Presentation_ApplyHistoricLook(int32_t index) {
  // Only the range is checked here, not the enabled field: index 6 would push zeros and black.
  if (index < 0 || index >= HISTORIC_LOOK_ROWS) return;
  const HISTORIC_LOOK_ROW& r = HISTORIC_LOOK_TABLE[index];
  const HISTORIC_LOOK_SERVICES& s = HLL::services;
  HLL::Call(s.Gfx_SetLookBlend, HISTORIC_LOOK_BLEND);
  HLL::Call(s.Gfx_SetLookColourA, HLL::Pack(r.colour_a));
  HLL::Call(s.Gfx_SetLookColourB, HLL::Pack(r.colour_b));
  HLL::Call(s.Gfx_SetLookAmountA, r.values[0]);
  HLL::Call(s.Gfx_SetLookAmountB, r.values[1]);
  HLL::Call(s.Gfx_SetLookRangeA, r.values[2]);
  HLL::Call(s.Gfx_SetLookRangeB, r.values[3]);
  HLL::Call(s.Gfx_SetLookScaleA, r.values[4]);
  HLL::Call(s.Gfx_SetLookOffset, r.values[5]);
  HLL::Call(s.Gfx_SetLookScaleB, r.values[6]);
  HLL::Call(s.Gfx_SetLookScaleC, r.values[7]);
}

void Presentation_UpdateHistoricLook() {
  const HISTORIC_LOOK_ROW* row = HLL::CurrentRow();
  if (!row || !row->enabled) return;
  const HISTORIC_LOOK_SERVICES& s = HLL::services;
  // Rows with fade 1.0 never touch the fade setter. Game 7, at 0.5, sends it on each update unless
  // the reel maker is busy; the rest of the look is applied either way.
  if (row->fade < 1.0f && !(s.Replay_IsReelMakerBusy && s.Replay_IsReelMakerBusy()))
    HLL::Call(s.Gfx_SetLookFade, row->fade);
  // The row points into the table, so the subtraction gives back its index.
  Presentation_ApplyHistoricLook(static_cast<int32_t>(row - HISTORIC_LOOK_TABLE));
}
