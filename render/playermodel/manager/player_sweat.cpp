/*
 * Turns playing time into a sweat level and draws a player's droplet spray at that level. Update
 * stores the spray's motion, level and mode, and Draw reads them back, so Draw shows nothing until
 * an active Update has run. The spray scene is one shared resource: Draw overwrites its node
 * parameters and instance count for the spray at hand, then issues the parts at once. The random
 * cloud belongs to the spray and stays fixed while it is active.
 */
#include "render/playermodel/manager/player_sweat.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "league/game_mode/settings/game_settings.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/effects/fullscreen_effects.h"
#include "render/model/model.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "stats/value/stat_value.h"

namespace player_sweat_local {

constexpr uint32_t kDropletSlot = 0x1e315ff2u;
constexpr uint32_t kOneKey = 0x400a4cdau;
constexpr uint32_t kSizeKey = 0x2566a1efu;
constexpr uint32_t kSpreadKey = 0xcfa6377bu;
constexpr uint32_t kPositionKey = 0xbf5a86a3u;
constexpr uint32_t kVelocityKey = 0xbcbb5310u;
constexpr uint32_t kShapeKey = 0x43c6806au;
constexpr uint32_t kScreenKey = 0xb05c1456u;
constexpr uint32_t kCloudKey = 0x221ceb16u;
constexpr uint32_t kBurstMaterial = 0x588c2a49u;  // mode 1
constexpr uint32_t kTrailMaterial = 0x7822d8eau;  // mode 0
// Draw sends one of these four-float sets under kShapeKey: the burst set for mode 1, the trail set
// for any other value.
constexpr float kBurstShape[4] = {0.25f, 0.35f, 3.0f, 6.0f};
constexpr float kTrailShape[4] = {0.05f, 0.2f, 6.0f, 9.0f};
constexpr float kTrailSpeed = 30.0f;
// Bit 30, OR-ed into the repeat count beside the droplet count. At most 100 droplets are asked
// for, so the two cannot overlap.
constexpr uint32_t kIndexedData = 0x40000000u;

PLAYERSWEAT_SERVICES services = {};

// The fourth component counts too, so a nonzero w in a velocity raises its speed.
float Magnitude(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }

float Uniform(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

// Refills the whole cloud in place and marks it fresh, which keeps later inactive updates from
// filling it again.
void Regenerate(PLAYERSWEAT_SPRAY* spray) {
  RANDOM_GENERATOR& g = Util_GetRandomGenerator();
  for (float* s : spray->cloud) {
    for (int32_t i = 0; i < 3; ++i) s[i] = Uniform(g) * 2.0f - 1.0f;
    const float u = Uniform(g);
    // Cubing crowds fractions towards 0: 0.5 becomes 0.125 and 0.9 about 0.73, so large fourth
    // components are rare.
    s[3] = u * u * u;
  }
  spray->regenerate = 1;
}

// The instance count of every buffer set's first stream of the scene's
// models; the writer forgets its applied set so the count is recorded.
void SetInstanceCount(GFX_SCENE_INSTANCE* scene, uint32_t count) {
  // The count is written into the shared models themselves and stays there until the next call, so
  // it has to be set before each spray's draw.
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t p = 0; parts && p < scene->part_count; ++p) {
    GFX_MODEL* model = parts[p].model.get();
    if (!model || !model->buffer_sets) continue;
    GFX_MODEL_BUFFER_SET* sets = model->buffer_sets.get();
    for (uint32_t s = 0; s < model->buffer_set_count; ++s)
      if ((sets[s].stream_count & 0xFFFFu) && sets[s].streams) sets[s].streams.get()[0].repeat_count = kIndexedData | count;
  }
  if (GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter()) writer->applied.buffer_set = nullptr;
}

}  // namespace player_sweat_local

namespace PSL = player_sweat_local;

void PlayerSweat_SetServices(const PLAYERSWEAT_SERVICES* services) {
  // The table is copied, so the caller's struct may go away afterwards. Null puts back the empty
  // table, with which ComputeLevel gives 0.
  PSL::services = services ? *services : PLAYERSWEAT_SERVICES{};
}

const PLAYERSWEAT_SERVICES& PlayerSweat_GetServices() { return PSL::services; }

void PlayerSweat_Accumulate(PLAYERMODEL_DYNAMIC_RECORD* record, float amount) {
  // The comparison also drops negative amounts and NaN, so the sum cannot shrink.
  if (record && amount > 0.0f) record->accumulated += amount;
}

float PlayerSweat_LevelFromPlayingTime(float stat, float game_length, float entry_time, int32_t period,
                                       float elapsed) {
  // Negated so that a NaN length also ends here, before the division below.
  if (!(game_length > 0.0f)) return 0.0f;
  float c = entry_time;
  if (period >= 3 && game_length > c) c = game_length;
  // An entry time of 0 gets no ramp before period 3; from then on the ramp start is at least
  // game_length.
  if (c > 0.0f) {
    const float e = elapsed - c;
    if (e >= 0.0f && e < PLAYERSWEAT_ENTRY_RAMP) {
      const float t = e / PLAYERSWEAT_ENTRY_RAMP;
      // The factor runs from 0.25 to 1. With stat 6, length 24, entry 100, period 1 and elapsed
      // 160, t is 0.5, the factor 0.625, the stat 3.75 and the level about 0.156.
      stat *= (1.0f - t) * 0.25f + t;
    }
  }
  const float level = stat / game_length;
  return level < 1.0f ? level : 1.0f;
}

void PlayerSweat_ComputeLevel(PLAYERMODEL_DYNAMIC_RECORD* record, const MATCH_PLAYER* player) {
  if (!record) return;
  // Cleared first, so the early return below leaves 0 and not the level of an earlier call.
  record->level = 0.0f;
  if (!player || !PSL::services.Main_GetActiveMatch || !PSL::services.Main_GetActiveMatch()) return;
  const PLAYER_GAME_STATE* state = Player_GetGameState(&player->row);
  record->level = PlayerSweat_LevelFromPlayingTime(Stats_GetPlayerValue(&player->row, PLAYERSWEAT_LEVEL_STAT, 0, 0),
                                                   2.0f * static_cast<float>(GameMode_GetQuarterMinutes()),
                                                   state ? state->entry_time : 0.0f, Actor_GetPeriod(),
                                                   Rules_GetElapsedGameTime());
}

// Leaves spread, level, mode and the vectors unset; the first active Update fills them, and active
// at 0 keeps Draw from reading them before that.
void PlayerSweat_Init(PLAYERSWEAT_SPRAY* spray, GFX_TEXTURE* droplet_texture) {
  if (!spray) return;
  spray->active = 0;
  spray->droplet_texture = droplet_texture;
  PSL::Regenerate(spray);
}

void PlayerSweat_Clear(PLAYERSWEAT_SPRAY* spray) {
  if (!spray) return;
  spray->active = 0;
  // Only the pointer is dropped; the texture is not released here.
  spray->droplet_texture = nullptr;
}

void PlayerSweat_Update(PLAYERSWEAT_SPRAY* spray, int32_t active, int32_t mode, float spread, const float* position,
                        const float* velocity, float level) {
  if (!spray) return;
  spray->active = active;
  if (!active) {
    // Runs once per pause: the first inactive update after an active one makes a new cloud, and
    // later ones find the flag set. The next active run thus starts with a different pattern.
    if (!spray->regenerate) PSL::Regenerate(spray);
    return;
  }
  spray->spread = spread;
  spray->level = level;
  spray->mode = mode;
  // Marks the cloud as used, so the next inactive update replaces it.
  spray->regenerate = 0;
  for (int32_t i = 0; i < 4; ++i) spray->position[i] = position ? position[i] : 0.0f;
  float v[4] = {};
  if (velocity) std::memcpy(v, velocity, sizeof v);
  const float m = PSL::Magnitude(v);
  // Scales the whole vector so its direction survives the cap: a speed of 400 gives 0.5. A zero
  // velocity takes the 1.0 branch and is not divided by.
  const float k = m > PLAYERSWEAT_MAX_SPEED ? PLAYERSWEAT_MAX_SPEED / m : 1.0f;
  for (int32_t i = 0; i < 4; ++i) spray->velocity[i] = v[i] * k;
}

int32_t PlayerSweat_DropletCount(const PLAYERSWEAT_SPRAY* spray) {
  if (!spray) return 0;
  float f = 1.0f;
  // Mode 1 keeps f at 1 and gets the full 100. Otherwise speed 15 at level 0.5 gives 0.5 * 0.125 =
  // 0.0625, so 6.25, cut to 6 droplets.
  if (spray->mode != 1) {
    const float speed = PSL::Magnitude(spray->velocity) / PSL::kTrailSpeed;
    f = (speed < 1.0f ? speed : 1.0f) * spray->level * spray->level * spray->level;
  }
  float n = f * 100.0f;
  // The lower bound keeps one droplet even for a trail at rest or at level 0.
  n = n < 1.0f ? 1.0f : n > 100.0f ? 100.0f : n;
  return static_cast<int32_t>(n);
}

GFX_SCENE_INSTANCE* PlayerSweat_GetSprayScene() {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERSWEAT_SPRAY_SCENE, PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
}

void PlayerSweat_Draw(PLAYERSWEAT_SPRAY* spray) {
  // The range test is written to fail for a NaN spread as well.
  if (!spray || !spray->active || !(spray->spread >= 0.0f && spray->spread <= 2.0f)) return;
  GFX_SCENE_INSTANCE* scene = PlayerSweat_GetSprayScene();
  if (!scene) return;
  const float* shape = spray->mode == 1 ? PSL::kBurstShape : PSL::kTrailShape;
  const float screen[4] = {static_cast<float>(Gfx_GetBackBufferWidth()), static_cast<float>(Gfx_GetBackBufferHeight()),
                           0.0f, 0.0f};
  GFX_SCENE_NODE* nodes = scene->Nodes();
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    GFX_SCENE_NODE* node = &nodes[i];
    Gfx_SetSceneTexture(node, PSL::kDropletSlot, spray->droplet_texture);
    Gfx_SetSceneFloatParameter(node, PSL::kOneKey, 1.0f);
    // Falls as the level rises: 100 at level 0, 60 at 0.5, 20 at 1.
    Gfx_SetSceneFloatParameter(node, PSL::kSizeKey, 100.0f - 80.0f * spray->level);
    Gfx_SetSceneFloatParameter(node, PSL::kSpreadKey, spray->spread * 0.5f);
    Gfx_SetSceneVectorParameter(node, PSL::kPositionKey, 0, 1, spray->position);
    Gfx_SetSceneVectorParameter(node, PSL::kVelocityKey, 0, 1, spray->velocity);
    Gfx_SetSceneVectorParameter(node, PSL::kShapeKey, 0, 1, shape);
    Gfx_SetSceneVectorParameter(node, PSL::kScreenKey, 0, 1, screen);
    // The full cloud is sent whatever the droplet count; the instance count set below limits how
    // many are drawn.
    Gfx_SetSceneVectorParameter(node, PSL::kCloudKey, 0, PLAYERSWEAT_SAMPLES, &spray->cloud[0][0]);
    Gfx_EnableMaterialByKey(node, spray->mode == 1 ? PSL::kBurstMaterial : PSL::kTrailMaterial);
  }
  PSL::SetInstanceCount(scene, static_cast<uint32_t>(PlayerSweat_DropletCount(spray)));
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t p = 0; parts && p < scene->part_count; ++p) Gfx_DrawScenePart(&parts[p]);
}
