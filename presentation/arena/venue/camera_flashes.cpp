/*
 * Keeps a fixed pool of short-lived flash particles placed at spectators' seats, ages and refills
 * it on each update, and writes the live ones to a replay channel. Drawing takes either the pool
 * or a recorded frame and sends both through the same quad builder, one batch per sprite texture.
 * Start links the channel and stop unlinks it and clears the pool; updates and draws outside that
 * span return at once. Seats, the texture context and the draw call come from a table of function
 * pointers, any of which may be null.
 */
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/arena/venue/camera_flashes.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/overlay/presentation_random.h"

namespace camera_flashes_local {

ARENA_FLASH_STATE Cleared() {
  ARENA_FLASH_STATE s;
  std::memset(&s, 0, sizeof s);
  return s;
}
ARENA_FLASH_STATE state = Cleared();
ARENA_FLASH_SERVICES services{};

// The low 11 bits of the venue's word48, or 0 when there is no venue, which matches none of the
// ids tested here.
uint32_t VenueId() {
  const STADIUMDATA* v = GameMode_GetVenue();
  return v ? v->word48 & 0x7FFu : 0u;
}

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next())); }

// Takes the first dead slot; with all 128 alive the new flash is dropped and no older one is
// replaced. The slot is written only after a seat has been found, so a failed seat query leaves it
// free.
void Spawn() {
  ARENA_FLASH* slot = nullptr;
  for (ARENA_FLASH& p : state.particles)
    if (!(p.state & 1)) {
      slot = &p;
      break;
    }
  if (!slot || !services.Arena_GetRandomSpectatorSeat) return;
  float seat[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t angle = 0;
  if (!services.Arena_GetRandomSpectatorSeat(seat, &angle)) return;
  const float ox = 0.0f, oy = VenueId() == 0x264 ? 35.0f : 150.0f, oz = 75.0f;
  // The 16-bit facing divides a full turn into 65536 steps, and the offset turns with it about the
  // vertical axis. Facing 0 puts the flash 75 units from the seat along +z, facing 0x4000 (a
  // quarter turn) 75 units along +x.
  const float a = static_cast<float>(angle & 0xFFFF) * (6.2831853f / 65536.0f);
  const float c = std::cos(a), s = std::sin(a);
  const float x = seat[0] + c * ox + s * oz, y = seat[1] + oy, z = seat[2] + c * oz - s * ox;
  slot->state = 1;
  slot->position[0] = static_cast<int16_t>(x);
  slot->position[1] = static_cast<int16_t>(y);
  slot->position[2] = static_cast<int16_t>(z);
}

}  // namespace camera_flashes_local

namespace CFL = camera_flashes_local;

// The table is copied, so the caller's own need not outlive the call.
void Arena_SetFlashServices(const ARENA_FLASH_SERVICES* s) { CFL::services = s ? *s : ARENA_FLASH_SERVICES{}; }
const ARENA_FLASH_STATE& Arena_GetFlashState() { return CFL::state; }
const ARENA_FLASH_SERVICES& Arena_GetFlashServices() { return CFL::services; }

void Arena_StartCameraFlashes() {
  ARENA_FLASH_STATE& s = CFL::state;
  if (s.started) return;
  const uint32_t context = CFL::services.GameLoader_GetItemContext ? CFL::services.GameLoader_GetItemContext(13) : 0;
  for (int k = 0; k < 3; ++k)
    s.textures[k] = static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, context, ARENA_FLASH_TEXTURES[k], ARENA_TEXTURE_TYPE, 0, nullptr, 0));
  // The channel is filled in before it is linked, and the started test above keeps a second start
  // from resetting a channel that is already linked.
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = Replay_ChannelId('C', 'f');
  Replay_LinkChannel(&s.channel, 0);
  s.started = 1;
}

void Arena_StopCameraFlashes() {
  // Unlinking has to come first, because the clearing overwrites the channel record. Clearing also
  // returns the intensity to 0, so it must be set again after a restart.
  Replay_UnlinkChannel(&CFL::state.channel);
  CFL::state = CFL::Cleared();
}

void Arena_SetFlashIntensity(float value) { CFL::state.intensity = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

void Arena_UpdateCameraFlashes(float dt) {
  ARENA_FLASH_STATE& s = CFL::state;
  if (!s.started) return;
  for (ARENA_FLASH& p : s.particles) {
    if (!(p.state & 1)) continue;
    // At 1/60 s a step adds about 8090, so a flash passes through ages 0, 8090, 16180, 24270 and
    // 32360 and dies on the fifth step. The limit is tested before packing because an age of 32768
    // shifted left no longer fits 16 bits.
    const float age = static_cast<float>(p.state >> 1) + dt * ARENA_FLASH_AGE_RATE;
    p.state = age < 32768.0f ? static_cast<uint16_t>((static_cast<uint32_t>(age) << 1) | 1u) : 0;
  }
  if (s.intensity > 0.0f) {
    // The rate grows with the square of the intensity, and the fractional part becomes the chance
    // of one more flash. Intensity 0.5 at 1/60 s gives 375.075 / 60, about 6.25: six flashes, and
    // a seventh roughly one time in four.
    const float n = (s.intensity * s.intensity * 1499.9f + 0.1f) * dt;
    const float whole = std::floor(n);
    int32_t spawns = static_cast<int32_t>(whole);
    if (CFL::Random() < n - whole) ++spawns;
    for (int32_t i = 0; i < spawns; ++i) CFL::Spawn();
  }
  int32_t alive = 0;
  for (const ARENA_FLASH& p : s.particles) alive += p.state & 1;
  // Recording follows ageing and spawning, so it holds what a live draw would show after this
  // update. With no flash alive a 4-byte record with count 0 is still requested.
  if (auto* record = static_cast<uint8_t*>(Replay_ReserveState(&s.channel, 4 + 8 * alive))) {
    std::memcpy(record, &alive, 4);
    uint8_t* at = record + 4;
    for (const ARENA_FLASH& p : s.particles)
      if (p.state & 1) {
        std::memcpy(at, &p, sizeof p);
        at += sizeof p;
      }
  }
}

int32_t Arena_ReadFlashRecord(const uint8_t* record, int32_t size, ARENA_FLASH* out, int32_t capacity) {
  if (!record || size < 4) return -1;
  int32_t n;
  std::memcpy(&n, record, 4);
  // Dividing the size avoids the overflow that multiplying an arbitrary count by 8 could cause. A
  // 28-byte record admits at most 3 particles.
  if (n < 0 || n > (size - 4) / 8) return -1;
  if (n > capacity) n = capacity;
  std::memcpy(out, record + 4, static_cast<size_t>(n) * sizeof(ARENA_FLASH));
  return n;
}

int32_t Arena_BuildFlashQuads(const ARENA_FLASH* particles, int32_t count, int32_t frame, ARENA_FLASH_VERTEX* out) {
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const ARENA_FLASH& p = particles[i];
    // The whole state word, alive bit included, selects the sprite frame, with steps at 21846 and
    // 43692. Age 16180 is state 32361, hence frame 1; the largest state, 65535, still gives frame
    // 2.
    if (!(p.state & 1) || p.state / ARENA_FLASH_FRAME_STATES != frame) continue;
    for (int32_t corner = 0; corner < 4; ++corner, ++n)
      out[n] = ARENA_FLASH_VERTEX{static_cast<float>(corner), static_cast<float>(p.state),
                                  {static_cast<float>(p.position[0]), static_cast<float>(p.position[1]),
                                   static_cast<float>(p.position[2])}};
  }
  return n;
}

void Arena_DrawCameraFlashes(const uint8_t* record, int32_t size) {
  const ARENA_FLASH_STATE& s = CFL::state;
  if (!s.started || !CFL::services.Gfx_DrawFlashQuads) return;
  ARENA_FLASH recorded[ARENA_FLASHES];
  const ARENA_FLASH* list = s.particles;
  int32_t count = ARENA_FLASHES;
  if (record) {
    count = Arena_ReadFlashRecord(record, size, recorded, ARENA_FLASHES);
    if (count <= 0) return;
    list = recorded;
  }
  // One buffer serves all three batches and is refilled for each, so the draw service must be done
  // with the vertices when it returns.
  static ARENA_FLASH_VERTEX vertices[4 * ARENA_FLASHES];
  for (int32_t frame = 0; frame < 3; ++frame) {
    const int32_t n = Arena_BuildFlashQuads(list, count, frame, vertices);
    if (n) CFL::services.Gfx_DrawFlashQuads(s.textures[frame], vertices, n);
  }
}

int32_t Arena_GetCameraFlash(int32_t index, float out_position[4], float* out_age) {
  if (index < 0 || index >= ARENA_FLASHES) return 0;
  const ARENA_FLASH& p = CFL::state.particles[index];
  if (!(p.state & 1)) return 0;
  if (out_position) {
    for (int k = 0; k < 3; ++k) out_position[k] = static_cast<float>(p.position[k]);
    out_position[3] = 1.0f;
  }
  // Halving drops the alive bit: state 32361 gives 16180 / 32767, about 0.49.
  if (out_age) *out_age = static_cast<float>(p.state / 2) * (1.0f / 32767.0f);
  return 1;
}

int32_t Arena_IsVenue611() { return CFL::VenueId() == 0x263; }
int32_t Arena_IsVenue613() { return CFL::VenueId() == 0x265; }
