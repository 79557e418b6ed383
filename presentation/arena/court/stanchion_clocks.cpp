/*
 * Turns the two clock readings into texture offsets on eight display slots and the two light flags
 * into pass masks on four materials. A bind finds the materials, and each update then reads the
 * clocks, runs the light timers and pushes digits and lights to them. Each slot remembers its last
 * offset, so unchanged digits cost nothing unless the refresh flag is on. Everything shares one
 * static state, which a reset clears except for the light clip.
 */
#include "presentation/arena/court/stanchion_clocks.h"

#include <cmath>
#include <cstring>

#include "presentation/arena/court/court_services.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/venue_services.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

const uint32_t ARENA_CLOCK_MATERIALS[ARENA_CLOCK_SLOTS][2] = {
    {0xf30716d0u, 0x640de802u}, {0x6a0e476au, 0xfd04b9b8u}, {0x1d0977fcu, 0x8a03892eu}, {0x836de25fu, 0x14671c8du},
    {0xf46ad2c9u, 0x63602c1bu}, {0x6d638373u, 0xfa697da1u}, {0x3ed9daaau, 0x14a80b02u}, {0x469c3456u, 0xd196ca84u},
};
const uint32_t ARENA_CLOCK_LIGHT_MATERIALS[4] = {0xea7cb115u, 0xf0a3464au, 0xa850cf94u, 0x7077959fu};

namespace stanchion_clocks_local {
ARENA_CLOCK_STATE g_state{};

// The two clock sources: the shot clock with its 2 s light, the game clock
// with its 4 s light.
constexpr float kLightHold[2] = {2.0f, 4.0f};
constexpr float kPoint = 0.0625f;

// Row 0 is the shot clock and row 1 the game clock, the same order as the timers and flags. A
// missing service reads 0, which the display treats as a clock that has run out.
float Reading(int32_t row) {
  const ARENA_COURT_SERVICES& s = Arena_GetCourtServices();
  if (row == 0) return s.Rules_GetShotClockDisplay ? s.Rules_GetShotClockDisplay() : 0.0f;
  return s.game_clock ? s.game_clock() : 0.0f;
}

GFX_SCENE_NODE* FindNode(GFX_SCENE_INSTANCE* scene, uint32_t name) {
  return scene && scene->nodes ? Arena_FindSceneMaterial(scene, name) : nullptr;
}

void Digit(int32_t slot, int32_t digit, int32_t force) {
  float u, v;
  Arena_GetDigitCell(digit, &u, &v);
  Arena_SetDisplaySlot(slot, u, v, force);
}

// The ceiling as a count; a clock without a game clock (the greatest float)
// or a damaged record's value is held to what the digits can show.
int32_t Ceil(float value) {
  // The self-comparison fails only for NaN, which becomes 0. The clamp must come before the cast,
  // because converting a float beyond the int32 range is undefined. A greatest-float game clock
  // becomes 1000000 and shows as 66 minutes 40.
  const float v = value == value ? std::fmin(std::fmax(value, -1.0e6f), 1.0e6f) : 0.0f;
  return static_cast<int32_t>(std::ceil(v));
}
}  // namespace stanchion_clocks_local

ARENA_CLOCK_STATE& Arena_GetClockState() { return stanchion_clocks_local::g_state; }

void Arena_ResetStanchionClocks() {
  ARENA_CLOCK_STATE& s = stanchion_clocks_local::g_state;
  // The clip is copied out and back into the same object, so the address given to the replay
  // system when it was linked stays valid across the clear.
  const REPLAY_CHANNEL clip = s.light_clip;
  const int32_t linked = s.light_clip_linked;
  const float values[2] = {s.light_values[0], s.light_values[1]};
  s = ARENA_CLOCK_STATE{};
  // The light clip lives from the match set-up to its unload, apart from
  // the hoop scene.
  s.light_clip = clip;
  s.light_clip_linked = linked;
  s.light_values[0] = values[0], s.light_values[1] = values[1];
  // The first two components of the transform stay 1; only the offsets after them change with the
  // digit.
  for (ARENA_CLOCK_SLOT& slot : s.slots) slot.record[0] = slot.record[1] = 1.0f;
}

// The node pointers kept here belong to the hoop scene, so a reset or a new bind is due before
// that scene goes away. A null scene leaves them null, and the later calls skip them.
void Arena_BindStanchionClocks(GFX_SCENE_INSTANCE* hoop) {
  using namespace stanchion_clocks_local;
  Arena_ResetStanchionClocks();
  ARENA_CLOCK_STATE& s = g_state;
  for (int32_t i = 0; i < ARENA_CLOCK_SLOTS; ++i)
    for (int32_t side = 0; side < 2; ++side)
      if ((s.slots[i].materials[side] = FindNode(hoop, ARENA_CLOCK_MATERIALS[i][side])))
        s.slots[i].materials[side]->flags &= ~1u;
  for (int32_t i = 0; i < 4; ++i)
    if ((s.lights[i] = FindNode(hoop, ARENA_CLOCK_LIGHT_MATERIALS[i]))) s.lights[i]->flags &= ~1u;
  // A reset slot holds offset (0, 0), which is also the cell of digit 0. Without the forced write
  // a first 0 would count as already shown and not reach the material.
  s.refresh = 1;
}

void Arena_SetClockRefresh(int32_t on) { stanchion_clocks_local::g_state.refresh = on; }

// Digit 6 lies in column 2 of row 1, so x is 128 and y is 85, giving offsets 0.5 and about 0.332.
// Any index outside 0 to 9 gives the blank cell.
void Arena_GetDigitCell(int32_t digit, float* u, float* v) {
  if (digit < 0 || digit > 9) digit = ARENA_CLOCK_BLANK;
  const int32_t x = digit == ARENA_CLOCK_BLANK ? 128 : 64 * (digit % 4);
  const int32_t y = digit == ARENA_CLOCK_BLANK ? 170 : 85 * (digit / 4);
  *u = static_cast<float>(x) / 256.0f;
  *v = static_cast<float>(y) / 256.0f;
}

// Play type 3 hides the clocks, and types 4 and 5 show them only with local option C in league
// mode 3 or with the drill option and both drill bits set. Other types show them.
int32_t Arena_AreStanchionClocksShown() {
  const int32_t type = arena_court::PlayType();
  if (type == 3) return 0;
  if (type != 4 && type != 5) return 1;
  const ARENA_COURT_SERVICES& s = Arena_GetCourtServices();
  const int32_t option_c = s.local_option_c ? s.local_option_c() : 0;
  const int32_t mode = s.league_mode ? s.league_mode() : 0;
  if (option_c && mode == 3) return 1;
  return arena_court::DrillOption() && (arena_court::DrillFlags() & 256u) && (arena_court::DrillFlags2() & 64u);
}

void Arena_SetDisplaySlot(int32_t slot, float u, float v, int32_t force) {
  if (slot < 0 || slot >= ARENA_CLOCK_SLOTS) return;
  ARENA_CLOCK_SLOT& s = stanchion_clocks_local::g_state.slots[slot];
  // Exact comparison is enough because the offsets come from the same few cell computations each
  // time.
  if (!force && s.record[2] == u && s.record[3] == v) return;
  s.record[2] = u;
  s.record[3] = v;
  for (GFX_SCENE_NODE* node : s.materials)
    if (node) Gfx_SetSceneFloat4Parameter(node, ARENA_CLOCK_TRANSFORM_PARAMETER, s.record[0], s.record[1], u, v);
}

// Both clocks round up: a shot clock of 13.2 shows 14, and a game clock of 125.3 becomes 126 and
// shows 2:06 with a blank in front.
void Arena_ShowClockDigits(float shot, float game) {
  using namespace stanchion_clocks_local;
  const int32_t force = g_state.refresh;
  if (arena_court::BootSequence()) {
    float u, v;
    Arena_GetDigitCell(ARENA_CLOCK_BLANK, &u, &v);
    for (int32_t i = 0; i < 6; ++i) Arena_SetDisplaySlot(i, u, v, force);
    Arena_SetDisplaySlot(6, 0.0f, kPoint, force);
    Arena_SetDisplaySlot(7, 0.0f, kPoint, force);
    return;
  }
  // The shot clock goes blank once it no longer runs out before the game clock: 24 s with 20 s
  // left to play shows nothing.
  if (shot >= game || game <= 0.0f) {
    Digit(4, ARENA_CLOCK_BLANK, force);
    Digit(5, ARENA_CLOCK_BLANK, force);
  } else {
    const int32_t c = Ceil(shot);
    const int32_t tens = (c / 10) % 10;
    Digit(4, tens ? tens : ARENA_CLOCK_BLANK, force);
    Digit(5, c % 10, force);
  }
  float separator;
  if (game >= 60.0f) {
    const int32_t n = Ceil(game);
    const int32_t minutes = n / 60, seconds = n % 60;
    const int32_t first = (minutes / 10) % 10;
    Digit(0, first ? first : ARENA_CLOCK_BLANK, force);
    Digit(1, minutes % 10, force);
    Digit(2, (seconds / 10) % 10, force);
    Digit(3, seconds % 10, force);
    separator = 0.0f;
  } else {
    // Under a minute the count is in tenths, with the last digit blank: 9.87 gives 99 and shows 9
    // and 9. Rounding up can reach 600, so 59.95 shows 60 and 0.
    const int32_t t = Ceil(game * 10.0f);
    const int32_t seconds = t / 10, tenths = t % 10;
    const int32_t first = (seconds / 10) % 10;
    Digit(0, first ? first : ARENA_CLOCK_BLANK, force);
    Digit(1, seconds % 10, force);
    Digit(2, tenths, force);
    Digit(3, ARENA_CLOCK_BLANK, force);
    separator = kPoint;
  }
  Arena_SetDisplaySlot(6, 0.0f, separator, force);
}

void Arena_SetStanchionLights(const int32_t flags[2]) {
  ARENA_CLOCK_STATE& s = stanchion_clocks_local::g_state;
  for (int32_t i = 0; i < 2; ++i) s.light_flags[i] = flags[i];
  // Lights 0 and 1 follow the shot clock's flag, lights 2 and 3 the game clock's. An empty pass
  // mask takes the material out of the passes.
  for (int32_t i = 0; i < 4; ++i)
    if (s.lights[i]) s.lights[i]->pass_mask = flags[i / 2] ? 0xffffffffu : 0u;
}

// Each start sets the full hold time again rather than adding to what is left, and 0 puts the
// light out at the next update unless the venue flash drives it.
void Arena_StartShotClockLight(int32_t on) {
  stanchion_clocks_local::g_state.timers[0] = on ? stanchion_clocks_local::kLightHold[0] : 0.0f;
}
void Arena_StartGameClockLight(int32_t on) {
  stanchion_clocks_local::g_state.timers[1] = on ? stanchion_clocks_local::kLightHold[1] : 0.0f;
}

void Arena_UpdateStanchionClocks(float dt, void* capture_record) {
  using namespace stanchion_clocks_local;
  ARENA_CLOCK_STATE& s = g_state;
  float values[2] = {0.0f, 0.0f};
  int32_t flags[2] = {0, 0};
  const int32_t light_mode = Arena_GetVenueLightingMode();
  const int32_t boot = arena_court::BootSequence();
  const int32_t scene_only = Arena_IsSceneOnlyMode();
  const int32_t hold = arena_court::DrillOption() && (arena_court::DrillFlags2() & 0x100000u);
  if (Arena_AreStanchionClocksShown() && !boot && !scene_only) {
    if (light_mode) {
      for (int32_t row = 0; row < 2; ++row) {
        values[row] = Reading(row);
        // The step is taken off before the test: a 2 s hold with steps of 0.5 s is lit for three
        // updates and dark on the fourth.
        s.timers[row] -= dt;
        flags[row] = Arena_GetVenueLightFlash();
      }
    } else if (hold) {
      // Under the drill hold the timers are read but not run down, so a lit light stays lit until
      // it is switched off or the hold ends. The readings stay 0.
      flags[0] = s.timers[0] > 0.0f;
      flags[1] = s.timers[1] > 0.0f;
    } else {
      for (int32_t row = 0; row < 2; ++row) {
        values[row] = Reading(row);
        s.timers[row] -= dt;
        flags[row] = s.timers[row] > 0.0f;
      }
    }
  } else if (hold) {
    flags[0] = s.timers[0] > 0.0f;
    flags[1] = s.timers[1] > 0.0f;
  }
  Arena_ShowClockDigits(values[0], values[1]);
  Arena_SetStanchionLights(flags);
  // A null record skips the capture. Otherwise it needs 16 writable bytes: two floats, then two
  // flags, each pair with the shot clock first.
  if (auto* record = static_cast<uint8_t*>(capture_record)) {
    std::memcpy(record, values, 8);
    std::memcpy(record + 8, flags, 8);
  }
}

void Arena_BeginLightCapture() {
  ARENA_CLOCK_STATE& s = stanchion_clocks_local::g_state;
  // Unlinking has to come before the clear below, which would overwrite a channel the replay
  // system still holds.
  if (s.light_clip_linked) Replay_UnlinkChannel(&s.light_clip);  // a start without the last match's end
  s.light_clip = REPLAY_CHANNEL{};
  s.light_clip.id = ARENA_LIGHT_CLIP_ID;
  // The clip's playback does nothing: its records only hold the values.
  s.light_clip.apply.state = [](REPLAY_STREAM*, const void*, uint32_t, float) {};
  s.light_values[0] = s.light_values[1] = 0.0f;
  s.light_clip_linked = Replay_LinkChannel(&s.light_clip, 0) != 0;
}

void Arena_CaptureLightValues() {
  ARENA_CLOCK_STATE& s = stanchion_clocks_local::g_state;
  if (!s.light_clip_linked || !Replay_IsCapturing()) return;
  Replay_RecordState(&s.light_clip, s.light_values, sizeof s.light_values);
}

void Arena_EndLightCapture() {
  ARENA_CLOCK_STATE& s = stanchion_clocks_local::g_state;
  if (s.light_clip_linked) Replay_UnlinkChannel(&s.light_clip);
  // Dropping the flag makes a second end do nothing and stops further captures.
  s.light_clip_linked = 0;
}
