// The crowd's clips on the made-up 24-joint crowd skeleton: for each
// reaction kind 1 to 11 three variants and their mirrored forms. Seated
// kinds keep the root at 45 cm; cheering kinds stand up to 95 cm.
#pragma once
#include <cstdint>

#include "tools/anim/clip_writer.h"

constexpr uint32_t CROWD_CLIP_JOINTS = 24;

// Root height of a kind's clips at their middle (cm).
float CrowdClips_RootHeight(int32_t kind);
CLIP_DESCRIPTION CrowdClips_Describe(int32_t kind, int32_t variant, int32_t mirrored);
// A lent spectator's celebration (row 0..4, column 0..1): a standing cheer
// played once, the second column the first's mirror on a longer swing.
CLIP_DESCRIPTION CrowdClips_DescribeCelebration(int32_t row, int32_t column);
