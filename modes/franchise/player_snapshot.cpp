#include "modes/franchise/player_snapshot.h"

#include "gameplay/players/clips/pose_chains.h"

int32_t Franchise_DrawPlayerSnapshot(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root) {
  const PLAYER_SKELETON* k = Player_GetStandardSkeleton();
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) {
    KZMATRIX m = local[j];
    m.m[3][0] += k->offsets[j].x;
    m.m[3][1] += k->offsets[j].y;
    m.m[3][2] += k->offsets[j].z;
    // Parents come first, so out[parent] is already in model space.
    Util_MultiplyAffine(&out[j], &m, j == 0 ? root : &out[Player_GetJointParent(j)]);
  }
  return PLAYER_SKELETON_JOINTS;
}
