// The thrown pass's catch height, shared by the team AI's pass plans and
// the thrown pass (gameplay/multianim/passes/thrown_pass.h).
#pragma once

// Cruising height of a thrown pass's catch point (chest high).
constexpr float MULTIANIM_THROWN_CATCH_HEIGHT = 121.92f;
