#include "render/playermodel/manager/player_cloth.h"

#include <cmath>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/playermodel/match_player.h"

namespace player_cloth_local {

constexpr uint32_t kInstanceAlignment = 128;
constexpr float kShortsRest[4] = {0.0f, -0.4f, 0.0f, 0.0f};
constexpr float kShortsPullLength = 0.6f;
constexpr float kPushDamping = -100.0f;
constexpr float kPushLimit = 4.0f;
enum { kJersey0, kJersey1, kShorts0, kShorts1, kReference };

int32_t joints[5] = {-1, -1, -1, -1, -1};

uint32_t Word(const void* record, uint32_t byte) {
  uint32_t w;
  std::memcpy(&w, static_cast<const uint8_t*>(record) + byte, 4);
  return w;
}

uintptr_t AlignUp(uintptr_t v, uintptr_t a) { return (v + a - 1) / a * a; }

void* SharedDefinition() {
  return Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERCLOTH_SHARED_DEFINITION, CLOTH_RESOURCE_TYPE, 0, nullptr,
                           0);
}

// The cloth definition of a garment row, null without one.
CLOTH_RESOURCE* Definition(int32_t jersey, int32_t row, int32_t kind) {
  if (PlayerCloth_GetUserCount() < 1 || kind < 0 || kind >= UNIFORM_BODY_KINDS || row < 0) return nullptr;
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  if (jersey) return row < UNIFORM_JERSEY_CUTS ? static_cast<CLOTH_RESOURCE*>(t.jerseys[UNIFORM_TABLE_CLOTH][row][kind]) : nullptr;
  return row < UNIFORM_SHORTS_STYLES ? static_cast<CLOTH_RESOURCE*>(t.shorts[UNIFORM_TABLE_CLOTH][row][kind]) : nullptr;
}

uint32_t LargestInstance(int32_t jersey) {
  int32_t largest = 0;
  const int32_t rows = jersey ? UNIFORM_JERSEY_CUTS : UNIFORM_SHORTS_STYLES;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < UNIFORM_BODY_KINDS; ++k)
      if (CLOTH_RESOURCE* d = Definition(jersey, r, k)) {
        const int32_t n = PlayerModel_ClothInstanceSize(d, 0);
        if (n > largest) largest = n;
      }
  return static_cast<uint32_t>(largest);
}

uint32_t Alignment(int32_t jersey) {
  const int32_t rows = jersey ? UNIFORM_JERSEY_CUTS : UNIFORM_SHORTS_STYLES;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < UNIFORM_BODY_KINDS; ++k)
      if (Definition(jersey, r, k)) return kInstanceAlignment;
  return 16;
}

uint32_t SlotSize(int32_t jersey) {
  const uint32_t a = Alignment(jersey);
  const uint32_t header = (a + PLAYERCLOTH_SLOT_HEADER - 1) / a * a;
  return static_cast<uint32_t>(AlignUp(header + LargestInstance(jersey), a));
}

CLOTH_INSTANCE* Build(CLOTH_RESOURCE* definition, void* slot) {
  if (!definition) return nullptr;
  void* at = reinterpret_cast<void*>(AlignUp(reinterpret_cast<uintptr_t>(slot) + PLAYERCLOTH_SLOT_HEADER, kInstanceAlignment));
  return PlayerModel_CreateClothInstance(definition, at, 0);
}

void Release(CLOTH_INSTANCE** instance, uint32_t token) {
  if (!*instance) return;
  PlayerModel_FlushClothFrame(token);
  PlayerModel_ReleaseClothInstance(*instance);
  *instance = nullptr;
}

float Dot4(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

void Normalize(const float* in, float* out) {
  const float length = std::sqrt(Dot4(in, in));
  const float k = length > 0.0f ? 1.0f / length : 0.0f;
  for (int32_t i = 0; i < 4; ++i) out[i] = in[i] * k;
}

// Joints of the current registration only: after the last user leaves,
// the skeleton they were found in may be gone.
int32_t Resolved(std::initializer_list<int32_t> which) {
  if (PlayerCloth_GetUserCount() < 1) return 0;
  for (int32_t w : which)
    if (joints[w] < 0) return 0;
  return 1;
}

// The reference joint's Z axis (w 0) normalised; 1 when it turned sharply
// from the stored direction. Stored either way.
int32_t Turn(float* direction, const KZMATRIX* m) {
  const float* z = m[joints[kReference]].m[2];
  float d[4] = {z[0], z[1], z[2], 0.0f};
  Normalize(d, d);
  const int32_t sharp = Dot4(direction, d) < PLAYERCLOTH_SHARP_TURN_DOT ? 1 : 0;
  std::memcpy(direction, d, sizeof d);
  return sharp;
}

void ShortsPull(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* m) {
  const float* a = m[joints[kShorts0]].m[3];
  const float* b = m[joints[kShorts1]].m[3];
  const float* r = m[joints[kReference]].m[3];
  float aim[4];
  for (int32_t i = 0; i < 4; ++i) aim[i] = a[i] + 0.5f * (b[i] - a[i]) - r[i];
  Normalize(aim, aim);
  for (int32_t i = 0; i < 4; ++i) slot->pull[i] = kShortsPullLength * aim[i] + kShortsRest[i];
}

int32_t Shorts(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* m, int32_t report) {
  if (!slot) return 0;
  if (!m || !Resolved({kShorts0, kShorts1, kReference})) {
    std::memcpy(slot->pull, kShortsRest, sizeof slot->pull);
    return 0;
  }
  const int32_t sharp = Turn(slot->direction, m);
  ShortsPull(slot, m);
  return report ? sharp : 0;
}

}  // namespace player_cloth_local

namespace PCL = player_cloth_local;

int32_t PlayerCloth_GetUserCount() { return PlayerModel_GetUniformModelTables().use_count; }
const int32_t* PlayerCloth_GetJointIndices() { return PCL::joints; }

void PlayerCloth_AddUser(const GFX_MODEL* skeleton) {
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  if (t.use_count == 0) {
    PlayerModel_BuildUniformModelTables();
    // Indices of a skeleton of an earlier registration are not kept: a
    // joint this one lacks stays unresolved and its anchor at rest.
    for (int32_t i = 0; i < 5; ++i)
      PCL::joints[i] = skeleton ? Gfx_FindModelJointIndex(skeleton, PLAYERCLOTH_JOINT_HASHES[i]) : -1;
  }
  ++t.use_count;
}

int32_t PlayerCloth_GetNeckStyle(const MATCH_PLAYER* player) {
  if (!player || !player->uniform) return 1;
  return static_cast<int32_t>((PCL::Word(player->uniform, 4) >> 9) & 7u);
}

int32_t PlayerCloth_GetShortsCut(const MATCH_PLAYER* player) {
  if (!player || !player->uniform) return 0;
  return static_cast<int32_t>(PCL::Word(player->uniform, 52) >> 30);
}

int32_t PlayerCloth_GetBodyType(const MATCH_PLAYER* player) {
  if (!player) return 0;
  const uint32_t word = PCL::Word(&player->row, 156);
  return static_cast<int32_t>(word << 20) >> 29;
}

GFX_SCENE_INSTANCE* PlayerCloth_GetJerseyScene(const MATCH_PLAYER* player, int32_t table) {
  if (PlayerCloth_GetUserCount() < 1 || !player || table < 1 || table > 3) return nullptr;
  const int32_t style = PlayerCloth_GetNeckStyle(player), kind = PlayerCloth_GetBodyType(player);
  if (style >= UNIFORM_JERSEY_CUTS || kind < 0 || kind >= UNIFORM_BODY_KINDS) return nullptr;
  return static_cast<GFX_SCENE_INSTANCE*>(PlayerModel_GetUniformModelTables().jerseys[table - 1][style][kind]);
}

GFX_SCENE_INSTANCE* PlayerCloth_GetShortsScene(const MATCH_PLAYER* player, int32_t table) {
  if (PlayerCloth_GetUserCount() < 1 || !player || table < 1 || table > 3) return nullptr;
  const int32_t cut = PlayerCloth_GetShortsCut(player), kind = PlayerCloth_GetBodyType(player);
  if (cut >= UNIFORM_SHORTS_STYLES || kind < 0 || kind >= UNIFORM_BODY_KINDS) return nullptr;
  return static_cast<GFX_SCENE_INSTANCE*>(PlayerModel_GetUniformModelTables().shorts[table - 1][cut][kind]);
}

uint32_t PlayerCloth_JerseyAlignment() { return PCL::Alignment(1); }
uint32_t PlayerCloth_ShortsAlignment() { return PCL::Alignment(0); }
uint32_t PlayerCloth_JerseySize() { return PCL::SlotSize(1); }
uint32_t PlayerCloth_ShortsSize() { return PCL::SlotSize(0); }

uint32_t PlayerCloth_SharedAlignment() {
  return PCL::SharedDefinition() ? PCL::kInstanceAlignment : 4u;
}

uint32_t PlayerCloth_SharedSize() {
  auto* d = static_cast<CLOTH_RESOURCE*>(PCL::SharedDefinition());
  if (!d) return 8;
  const uint32_t a = PCL::kInstanceAlignment;
  const uint32_t n = static_cast<uint32_t>(PlayerModel_ClothInstanceSize(d, 0));
  return a + n + 7 - ((a + 7) % a);
}

void PlayerCloth_CreateJersey(const MATCH_PLAYER* player, int32_t style, PLAYERCLOTH_JERSEY_SLOT* slot) {
  if (!slot) return;
  *slot = PLAYERCLOTH_JERSEY_SLOT{};
  if (style < 0) style = PlayerCloth_GetNeckStyle(player);
  slot->instance = PCL::Build(PCL::Definition(1, style, PlayerCloth_GetBodyType(player)), slot);
}

void PlayerCloth_CreateShorts(const MATCH_PLAYER* player, int32_t cut, PLAYERCLOTH_SHORTS_SLOT* slot) {
  if (!slot) return;
  *slot = PLAYERCLOTH_SHORTS_SLOT{};
  std::memcpy(slot->pull, PCL::kShortsRest, sizeof slot->pull);
  if (cut < 0) cut = PlayerCloth_GetShortsCut(player);
  slot->instance = PCL::Build(PCL::Definition(0, cut, PlayerCloth_GetBodyType(player)), slot);
}

void PlayerCloth_CreateShared(PLAYERCLOTH_SHARED_SLOT* slot) {
  if (!slot) return;
  *slot = PLAYERCLOTH_SHARED_SLOT{};
  auto* d = static_cast<CLOTH_RESOURCE*>(PCL::SharedDefinition());
  if (!d) return;
  void* at = reinterpret_cast<void*>(PCL::AlignUp(reinterpret_cast<uintptr_t>(slot) + 8, PCL::kInstanceAlignment));
  slot->instance = PlayerModel_CreateClothInstance(d, at, 0);
}

void PlayerCloth_DestroyJersey(PLAYERCLOTH_JERSEY_SLOT* slot) {
  if (slot) PCL::Release(&slot->instance, slot->frame_token);
}
void PlayerCloth_DestroyShorts(PLAYERCLOTH_SHORTS_SLOT* slot) {
  if (slot) PCL::Release(&slot->instance, slot->frame_token);
}
void PlayerCloth_DestroyShared(PLAYERCLOTH_SHARED_SLOT* slot) {
  if (slot) PCL::Release(&slot->instance, slot->frame_token);
}

void PlayerCloth_SetFrameToken(PLAYERCLOTH_SHARED_SLOT* slot, uint32_t frame_id) {
  if (slot) slot->frame_token = frame_id;
}

int32_t PlayerCloth_UpdateShortsAnchor(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* joints, float /*dt*/,
                                       float /*scale*/) {
  return PCL::Shorts(slot, joints, 1);
}

void PlayerCloth_ResetShortsAnchor(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* joints) {
  PCL::Shorts(slot, joints, 0);
}

void PlayerCloth_ResetJerseyAnchor(PLAYERCLOTH_JERSEY_SLOT* slot, const KZMATRIX* joints) {
  if (!slot) return;
  slot->pushes[0] = slot->pushes[1] = 0.0f;
  if (!joints || !PCL::Resolved({PCL::kReference})) return;
  PCL::Turn(slot->direction, joints);
  slot->previous_height = joints[PCL::joints[PCL::kReference]].m[3][1];
}

int32_t PlayerCloth_UpdateJerseyAnchor(PLAYERCLOTH_JERSEY_SLOT* slot, KZMATRIX* joints, float dt, float scale) {
  if (!slot) return 0;
  if (!joints || !PCL::Resolved({PCL::kJersey0, PCL::kJersey1, PCL::kReference})) {
    slot->pushes[0] = slot->pushes[1] = 0.0f;
    return 0;
  }
  const int32_t sharp = PCL::Turn(slot->direction, joints);
  if (dt == 0.0f) return sharp;
  const float damping = std::fabs(dt) * PCL::kPushDamping;
  const float h = joints[PCL::joints[PCL::kReference]].m[3][1];
  const float dh = h - slot->previous_height;
  const float limit = PCL::kPushLimit * scale;
  float up[2][4];
  for (int32_t i = 0; i < 2; ++i) {
    PCL::Normalize(joints[PCL::joints[PCL::kJersey0 + i]].m[1], up[i]);
    float push = slot->pushes[i] - up[i][1] * dh + damping;
    push = push < 0.0f ? 0.0f : push > limit ? limit : push;
    slot->pushes[i] = push;
  }
  slot->previous_height = h;
  for (int32_t i = 0; i < 2; ++i) {
    float* position = joints[PCL::joints[PCL::kJersey0 + i]].m[3];
    for (int32_t c = 0; c < 4; ++c) position[c] += slot->pushes[i] * up[i][c];
  }
  return sharp;
}

KZVECTOR4 PlayerCloth_JerseyGravity() { return {0.0f, -1.0f, 0.0f, 0.0f}; }

KZVECTOR4 PlayerCloth_GetShortsPull(const PLAYERCLOTH_SHORTS_SLOT* slot) {
  if (!slot) return {PCL::kShortsRest[0], PCL::kShortsRest[1], PCL::kShortsRest[2], PCL::kShortsRest[3]};
  return {slot->pull[0], slot->pull[1], slot->pull[2], slot->pull[3]};
}
