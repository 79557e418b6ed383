/*
 * Forwards a head's face evaluation to one installed callback, or writes the rest pose itself.
 */
#include "engine/input/face_pose.h"

#include "engine/input/user_input.h"

namespace face_pose_local {
CONTROLLER_FACE_EVALUATOR evaluator = nullptr;
}  // namespace face_pose_local

void Controller_SetFaceEvaluator(CONTROLLER_FACE_EVALUATOR evaluator) { face_pose_local::evaluator = evaluator; }

void Controller_EvalFacePose(const float* face_source, float values[CONTROLLER_FACE_VALUE_COUNT],
                             KZMATRIX matrices[CONTROLLER_FACE_MATRIX_COUNT]) {
  // Neither array is preset on this path, so the evaluator has to fill all 52 values and 20
  // matrices itself.
  if (face_source && face_pose_local::evaluator) {
    face_pose_local::evaluator(face_source, values, matrices, CONTROLLER_FACE_VALUE_COUNT,
                               CONTROLLER_FACE_MATRIX_COUNT);
    return;
  }
  for (int i = 0; i < CONTROLLER_FACE_VALUE_COUNT; ++i) values[i] = 0.0f;
  Util_SetIdentityMatrices(CONTROLLER_FACE_MATRIX_COUNT, &matrices[0].m[0][0]);
}
