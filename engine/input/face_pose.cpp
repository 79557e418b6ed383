#include "engine/input/face_pose.h"

void Controller_EvalFacePose(const float* face_source, float values[CONTROLLER_FACE_VALUE_COUNT],
                             KZMATRIX matrices[CONTROLLER_FACE_MATRIX_COUNT]) {
  // Face sources are read only by their own evaluators; none exists, so a
  // source and no source give the rest pose alike.
  (void)face_source;
  for (int i = 0; i < CONTROLLER_FACE_VALUE_COUNT; ++i) values[i] = 0.0f;
  for (int i = 0; i < CONTROLLER_FACE_MATRIX_COUNT; ++i)
    matrices[i] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}
