// The face evaluation of a head: the 20 face joint matrices and 52 face
// values that a head's rig reads each frame. A face source is the head's
// facial pose; its evaluator belongs to the presentation, which installs
// it. Without a source or an evaluator the head rests: values 0 and
// identity matrices.
//
// Main thread.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

constexpr int CONTROLLER_FACE_VALUE_COUNT = 52;
constexpr int CONTROLLER_FACE_MATRIX_COUNT = 20;

// (face source, values, matrices, value count, matrix count).
using CONTROLLER_FACE_EVALUATOR = void (*)(const float* face_source, float* values, KZMATRIX* matrices,
                                           int32_t value_count, int32_t matrix_count);
// Null restores the rest pose for every source.
void Controller_SetFaceEvaluator(CONTROLLER_FACE_EVALUATOR evaluator);

// face_source: the node's face source floats, or null for none.
void Controller_EvalFacePose(const float* face_source, float values[CONTROLLER_FACE_VALUE_COUNT],
                             KZMATRIX matrices[CONTROLLER_FACE_MATRIX_COUNT]);
