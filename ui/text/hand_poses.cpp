#include "ui/text/hand_poses.h"

namespace hand_poses_local {

void SampleRest(KZMATRIX* out) {
  if (!out) return;
  for (int32_t i = 0; i < GAMETEXT_HAND_MATRICES; ++i)
    out[i] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

}  // namespace hand_poses_local

void GameText_SampleHandPoses(const PLAYERMODEL_HAND_POSE*, const PLAYERMODEL_HAND_POSE*, KZMATRIX* first_out,
                              KZMATRIX* second_out) {
  hand_poses_local::SampleRest(first_out);
  hand_poses_local::SampleRest(second_out);
}
