#include "render/playermodel/manager/replay_poses.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "render/display/frame_pacing.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/model_parts.h"

namespace replay_poses_local {

constexpr int32_t kDrawnMode = 4;  // on the court and visible
constexpr int32_t kLiveJoints = 23;
constexpr uint32_t kFileHash = "replay_poses"_kzhash;

// A garment's simulated state as the live pose left it: its slot's anchor
// and its cloth instance's header and particles. The cloth keeps stepping
// on the replayed poses, so a held match shown again needs both back.
struct KEPT_CLOTH {
  void* slot;
  CLOTH_INSTANCE* instance;
  uint8_t* copy;  // the slot's header, then the instance
  uint32_t slot_bytes, instance_bytes;
};

struct SLOT {
  const PLAYERDATA* player;
  KZMATRIX pose[PLAYERMODEL_REPLAY_POSE_JOINTS];   // the rig's input: identity, root split off by the model
  KZMATRIX world[PLAYERMODEL_REPLAY_POSE_JOINTS];  // scaled joint matrices, as shown
  int32_t posed;                                   // world holds a replayed pose
  // The running blend: what the model showed when it began, its length
  // and the time gone.
  KZMATRIX from[PLAYERMODEL_REPLAY_POSE_JOINTS];
  float blend_seconds, blend_elapsed;
  uint32_t posed_frame;  // the graphics frame of the last replayed pose
  // What the player's node showed before the replay took it over.
  int32_t live_kept;
  int32_t live_mode, live_mark_index;
  KZMATRIX* live_pose;
  KZMATRIX* live_world;
  KEPT_CLOTH live_cloth[2];  // shorts, jersey
};
constexpr uint64_t kBytes = sizeof(SLOT) * PLAYERMODEL_REPLAY_POSE_SLOTS;
SLOT* slots = nullptr;

SLOT* Find(const PLAYERDATA* player, bool take) {
  if (!slots) {
    if (!take) return nullptr;
    slots = static_cast<SLOT*>(Window_AllocPages(kBytes, 1));
    if (!slots) return nullptr;
    for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i) {
      slots[i].player = nullptr;
      slots[i].live_kept = 0;
      for (KEPT_CLOTH& k : slots[i].live_cloth) k = KEPT_CLOTH{};
    }
  }
  SLOT* free_slot = nullptr;
  for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i) {
    if (slots[i].player == player) return &slots[i];
    if (!free_slot && !slots[i].player) free_slot = &slots[i];
  }
  if (!take || !free_slot) return nullptr;
  free_slot->player = player;
  free_slot->live_kept = 0;
  free_slot->posed = 0;
  free_slot->posed_frame = 0;
  free_slot->blend_seconds = free_slot->blend_elapsed = 0.0f;
  return free_slot;
}

// The element-wise mix of two joint matrices: over a blend of a fraction
// of a second the rotation's shrink between two near poses does not show.
void Mix(const KZMATRIX& a, const KZMATRIX& b, float t, KZMATRIX* out) {
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) out->m[r][c] = a.m[r][c] + (b.m[r][c] - a.m[r][c]) * t;
}

template <typename GARMENT>
CLOTH_INSTANCE* InstanceOf(void* slot) {
  return slot ? static_cast<GARMENT*>(slot)->instance : nullptr;
}
template <typename GARMENT>
uint32_t TokenOf(void* slot) {
  return static_cast<GARMENT*>(slot)->frame_token;
}

// The workers write an instance until its last frame has been replayed:
// that frame is waited for. 0 while it cannot be (a job of the frame still
// being recorded), and the instance is left alone.
int32_t Settled(uint32_t token) {
  PlayerModel_FlushClothFrame(token);
  return !PlayerModel_ClothFramePending(token);
}

void Drop(KEPT_CLOTH& k) {
  if (k.copy)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(k.copy, kFileHash, __LINE__);
  k = KEPT_CLOTH{};
}

template <typename GARMENT>
void KeepCloth(KEPT_CLOTH& k, void* slot) {
  Drop(k);
  CLOTH_INSTANCE* instance = InstanceOf<GARMENT>(slot);
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!instance || !heap || !Settled(TokenOf<GARMENT>(slot))) return;
  const uint32_t slot_bytes = sizeof(GARMENT);
  const uint32_t instance_bytes = sizeof(CLOTH_INSTANCE) + 32 * Cloth_ParticleCount(instance->counts);
  auto* copy = static_cast<uint8_t*>(
      heap->Alloc(slot_bytes + instance_bytes, 16, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__));
  if (!copy) return;
  std::memcpy(copy, slot, slot_bytes);
  std::memcpy(copy + slot_bytes, instance, instance_bytes);
  k = KEPT_CLOTH{slot, instance, copy, slot_bytes, instance_bytes};
}

// Only into the slot and instance it was taken from, still of the same
// size: a garment made again since starts from its own state. The slot
// keeps its frame token, so a later release still waits for the newest job.
template <typename GARMENT>
void RestoreCloth(KEPT_CLOTH& k, void* slot) {
  if (k.copy && slot == k.slot && InstanceOf<GARMENT>(slot) == k.instance && k.slot_bytes == sizeof(GARMENT) &&
      k.instance_bytes == sizeof(CLOTH_INSTANCE) + 32 * Cloth_ParticleCount(k.instance->counts) &&
      Settled(TokenOf<GARMENT>(slot))) {
    auto* garment = static_cast<GARMENT*>(slot);
    const uint32_t token = garment->frame_token;
    std::memcpy(slot, k.copy, k.slot_bytes);
    garment->frame_token = token;
    std::memcpy(k.instance, k.copy + k.slot_bytes, k.instance_bytes);
  }
  Drop(k);
}

// The shown node of the player: found by the records the nodes name, so a
// row that is no match record is never read as one.
PLAYERMODEL_NODE* NodeOf(const PLAYERDATA* player) {
  const PLAYERMODEL_NODE* head = &PlayerModel_GetManager().head;
  for (PLAYERMODEL_NODE* n = head->next; n && n != head; n = n->next)
    if (n->player && &n->player->row == player) return n;
  return nullptr;
}

}  // namespace replay_poses_local

int32_t PlayerModel_SetReplayPose(const PLAYERDATA* player, const KZMATRIX* joints, int32_t count,
                                  float blend_seconds) {
  namespace L = replay_poses_local;
  if (!player || !joints || count < 1 || count > PLAYERMODEL_REPLAY_POSE_JOINTS) return 0;
  L::SLOT* s = L::Find(player, true);
  if (!s) return 0;
  PLAYERMODEL_NODE* node = L::NodeOf(player);
  if (blend_seconds > 0.0f) {
    // From what the model shows now: the node's matrices (a live request
    // holds the model's 23 joints), else the last replayed pose; with
    // neither there is nothing to blend from.
    const KZMATRIX* shown = node && node->world_matrices ? node->world_matrices : s->posed ? s->world : nullptr;
    s->blend_seconds = shown ? blend_seconds : 0.0f;
    s->blend_elapsed = 0.0f;
    if (shown) {
      const int32_t n = shown == s->world ? PLAYERMODEL_REPLAY_POSE_JOINTS : L::kLiveJoints;
      std::memcpy(s->from, shown, sizeof(KZMATRIX) * static_cast<size_t>(n));
      for (int32_t j = n; j < PLAYERMODEL_REPLAY_POSE_JOINTS; ++j) Util_MakeScaleMatrix(&s->from[j], 1.0f, 1.0f, 1.0f);
    }
  }
  float t = 1.0f;
  if (s->blend_seconds > 0.0f) {
    s->blend_elapsed += Gfx_GetFrameDeltaTime();
    t = s->blend_elapsed / s->blend_seconds;
    if (t >= 1.0f) t = 1.0f, s->blend_seconds = s->blend_elapsed = 0.0f;
  }
  for (int32_t j = 0; j < PLAYERMODEL_REPLAY_POSE_JOINTS; ++j) {
    Util_MakeScaleMatrix(&s->pose[j], 1.0f, 1.0f, 1.0f);
    KZMATRIX target;
    if (j < count) {
      target = joints[j];
      PlayerModel_ScaleByHeight(player, &target);
    } else {
      Util_MakeScaleMatrix(&target, 1.0f, 1.0f, 1.0f);
    }
    if (t < 1.0f) L::Mix(s->from[j], target, t, &s->world[j]);
    else s->world[j] = target;
  }
  s->posed = 1;
  const uint32_t frame = Gfx_GetFrameNumber();
  const uint32_t last_frame = s->posed_frame;
  s->posed_frame = frame;
  if (node) {
    if (node->world_matrices != s->world) {
      // A live request may come between replayed frames: the cloth is the
      // live one only at the first take-over. A playback that ended without
      // a restore left the node to its live poses: once a whole frame has
      // been drawn on them, their cloth is the live one again, kept anew.
      if (s->live_kept && frame - last_frame > 1u) {
        for (L::KEPT_CLOTH& k : s->live_cloth) L::Drop(k);
        s->live_kept = 0;
      }
      if (!s->live_kept) {
        L::KeepCloth<PLAYERCLOTH_SHORTS_SLOT>(s->live_cloth[0], node->shorts_slot);
        L::KeepCloth<PLAYERCLOTH_JERSEY_SLOT>(s->live_cloth[1], node->jersey_slot);
      }
      s->live_kept = 1;
      s->live_mode = node->mode;
      s->live_mark_index = node->mark_index;
      s->live_pose = node->pose;
      s->live_world = node->world_matrices;
    }
    if (node->mode == 0) {
      node->mode = L::kDrawnMode;
      const int32_t* table = PlayerModel_GetManager().mark_tables[1];
      node->mark_index = table ? table[L::kDrawnMode] : 0;
    }
    node->pose = s->pose;
    node->world_matrices = s->world;
  }
  return 1;
}

const KZMATRIX* PlayerModel_GetReplayPose(const PLAYERDATA* player) {
  const replay_poses_local::SLOT* s = player ? replay_poses_local::Find(player, false) : nullptr;
  return s ? s->world : nullptr;
}

int32_t PlayerModel_GetReplayPoseBlend(const PLAYERDATA* player, float* seconds, float* remaining) {
  const replay_poses_local::SLOT* s = player ? replay_poses_local::Find(player, false) : nullptr;
  if (!s) return 0;
  const float length = s->blend_seconds;
  if (seconds) *seconds = length;
  if (remaining) *remaining = length > 0.0f ? 1.0f - s->blend_elapsed / length : 0.0f;
  return 1;
}

int32_t PlayerModel_GetReplayAssets(const PLAYERDATA* player, uint32_t assets[2]) {
  const PLAYERMODEL_NODE* node = player ? replay_poses_local::NodeOf(player) : nullptr;
  if (!node || !assets) return 0;
  const void* slots[2] = {node->jersey_slot, node->shorts_slot};
  for (int32_t i = 0; i < 2; ++i) assets[i] = Window_Contains(slots[i]) ? Window_ToOffset(slots[i]) : 0u;
  return 1;
}

void PlayerModel_RestoreLivePoses() {
  namespace L = replay_poses_local;
  if (!L::slots) return;
  for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i) {
    L::SLOT& s = L::slots[i];
    PLAYERMODEL_NODE* node = s.player && s.live_kept ? L::NodeOf(s.player) : nullptr;
    if (node && node->world_matrices == s.world) {
      node->mode = s.live_mode;
      node->mark_index = s.live_mark_index;
      node->pose = s.live_pose;
      node->world_matrices = s.live_world;
    }
    if (node) {
      L::RestoreCloth<PLAYERCLOTH_SHORTS_SLOT>(s.live_cloth[0], node->shorts_slot);
      L::RestoreCloth<PLAYERCLOTH_JERSEY_SLOT>(s.live_cloth[1], node->jersey_slot);
    }
    for (L::KEPT_CLOTH& k : s.live_cloth) L::Drop(k);
    s.live_kept = 0;
  }
}

void PlayerModel_ReleaseReplayPoses() {
  namespace L = replay_poses_local;
  if (!L::slots) return;
  const PLAYERMODEL_NODE* head = &PlayerModel_GetManager().head;
  for (PLAYERMODEL_NODE* n = head->next; n && n != head; n = n->next)
    for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i)
      if (n->world_matrices == L::slots[i].world) {
        n->mode = 0;
        n->pose = n->world_matrices = nullptr;
      }
  for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i)
    for (L::KEPT_CLOTH& k : L::slots[i].live_cloth) L::Drop(k);
  Window_FreePages(L::slots, L::kBytes);
  L::slots = nullptr;
}
