// The face evaluation of a head: the 20 face joint matrices and 52 face
// values that a head's rig reads each frame. No face source carries an
// evaluation of its own yet, so every head rests: values 0 and identity
// matrices, with a source or without.
//
// Main thread.
#pragma once
#include "engine/math/matrix.h"

constexpr int CONTROLLER_FACE_VALUE_COUNT = 52;
constexpr int CONTROLLER_FACE_MATRIX_COUNT = 20;

// face_source: the node's face source floats, or null for none.
void Controller_EvalFacePose(const float* face_source, float values[CONTROLLER_FACE_VALUE_COUNT],
                             KZMATRIX matrices[CONTROLLER_FACE_MATRIX_COUNT]);
