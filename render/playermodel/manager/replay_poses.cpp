#include "render/playermodel/manager/replay_poses.h"

#include <cstring>

#include "engine/memory/window.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/model_parts.h"

namespace replay_poses_local {

constexpr int32_t kDrawnMode = 4;  // on the court and visible

struct SLOT {
  const PLAYERDATA* player;
  KZMATRIX pose[PLAYERMODEL_REPLAY_POSE_JOINTS];   // the rig's input: identity, root split off by the model
  KZMATRIX world[PLAYERMODEL_REPLAY_POSE_JOINTS];  // scaled joint matrices
  // What the player's node showed before the replay took it over.
  int32_t live_kept;
  int32_t live_mode, live_mark_index;
  KZMATRIX* live_pose;
  KZMATRIX* live_world;
};
constexpr uint64_t kBytes = sizeof(SLOT) * PLAYERMODEL_REPLAY_POSE_SLOTS;
SLOT* slots = nullptr;

SLOT* Find(const PLAYERDATA* player, bool take) {
  if (!slots) {
    if (!take) return nullptr;
    slots = static_cast<SLOT*>(Window_AllocPages(kBytes, 1));
    if (!slots) return nullptr;
    for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i) slots[i].player = nullptr;
  }
  SLOT* free_slot = nullptr;
  for (int32_t i = 0; i < PLAYERMODEL_REPLAY_POSE_SLOTS; ++i) {
    if (slots[i].player == player) return &slots[i];
    if (!free_slot && !slots[i].player) free_slot = &slots[i];
  }
  if (!take || !free_slot) return nullptr;
  free_slot->player = player;
  free_slot->live_kept = 0;
  return free_slot;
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

int32_t PlayerModel_SetReplayPose(const PLAYERDATA* player, const KZMATRIX* joints, int32_t count) {
  namespace L = replay_poses_local;
  if (!player || !joints || count < 1 || count > PLAYERMODEL_REPLAY_POSE_JOINTS) return 0;
  L::SLOT* s = L::Find(player, true);
  if (!s) return 0;
  for (int32_t j = 0; j < PLAYERMODEL_REPLAY_POSE_JOINTS; ++j) {
    Util_MakeScaleMatrix(&s->pose[j], 1.0f, 1.0f, 1.0f);
    if (j < count) {
      s->world[j] = joints[j];
      PlayerModel_ScaleByHeight(player, &s->world[j]);
    } else {
      Util_MakeScaleMatrix(&s->world[j], 1.0f, 1.0f, 1.0f);
    }
  }
  if (PLAYERMODEL_NODE* node = L::NodeOf(player)) {
    if (node->world_matrices != s->world) {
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
  Window_FreePages(L::slots, L::kBytes);
  L::slots = nullptr;
}
