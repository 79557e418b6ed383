#include "gameplay/anim/clip/standard_skeleton.h"

namespace standard_skeleton_local {

constexpr ANIM_JOINT_MAP BuildMap() {
  ANIM_JOINT_MAP m{};
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) {
    const int32_t partner = j < ANIM_STANDARD_JOINTS ? ANIM_STANDARD_SKELETON_TABLE.partners[j] : j;
    m.rows[j] = {0, static_cast<uint8_t>(j), static_cast<uint8_t>(partner)};
  }
  return m;
}

}  // namespace standard_skeleton_local

// Made up, not measured: a player of about 200 cm whose pelvis stands 114 cm
// above the floor with the knees slightly bent (hips 8 cm below the pelvis,
// 50 cm thigh and shin, ankles 8 cm up), spine and neck 71 cm to the crown,
// shoulders 40 cm apart, arms 32 + 28 cm to the wrist.
constexpr ANIM_STANDARD_SKELETON ANIM_STANDARD_SKELETON_TABLE = {
    // 1   2  3  4  5  6  7  8  9 10 11 12  13  14  15 16  17  18  19  20
    {0, 0, 2, 3, 1, 0, 6, 7, 5, 9, 9, 10, 12, 13, 11, 9, 15, 16, 18, 19},
    {
        {0.0f, 0.0f, 0.0f, 0.0f},     // 0 pelvis
        {0.0f, 10.0f, -2.0f, 0.0f},   // 1 spine
        {-10.0f, -8.0f, 0.0f, 0.0f},  // 2 hip B
        {0.0f, -50.0f, 0.0f, 0.0f},   // 3 knee B
        {0.0f, -50.0f, 0.0f, 0.0f},   // 4 ankle B
        {0.0f, 18.0f, 0.0f, 0.0f},    // 5 upper spine
        {10.0f, -8.0f, 0.0f, 0.0f},   // 6 hip A
        {0.0f, -50.0f, 0.0f, 0.0f},   // 7 knee A
        {0.0f, -50.0f, 0.0f, 0.0f},   // 8 ankle A
        {0.0f, 18.0f, 1.0f, 0.0f},    // 9 chest
        {4.0f, 12.0f, 0.0f, 0.0f},    // 10 collar A
        {0.0f, 14.0f, 0.0f, 0.0f},    // 11 neck
        {16.0f, 0.0f, 0.0f, 0.0f},    // 12 shoulder A
        {0.0f, -32.0f, 0.0f, 0.0f},   // 13 elbow A
        {0.0f, -28.0f, 0.0f, 0.0f},   // 14 hand A
        {0.0f, 11.0f, 1.0f, 0.0f},    // 15 head
        {-4.0f, 12.0f, 0.0f, 0.0f},   // 16 collar B
        {0.0f, 13.0f, 2.0f, 0.0f},    // 17 crown
        {-16.0f, 0.0f, 0.0f, 0.0f},   // 18 shoulder B
        {0.0f, -32.0f, 0.0f, 0.0f},   // 19 elbow B
        {0.0f, -28.0f, 0.0f, 0.0f},   // 20 hand B
    },
    {0, 1, 6, 7, 8, 5, 2, 3, 4, 9, 16, 11, 18, 19, 20, 15, 10, 17, 12, 13, 14},
    {0.656059f, 0.0f, -0.728993f, 0.195333f},
    {0.743145f, 0.0f, 0.579484f, -0.334565f},
    {0.656059f, -0.0f, 0.728993f, -0.195333f},
    {0.743145f, -0.0f, -0.579484f, 0.334565f},
    8.0f,
};

namespace standard_skeleton_local {
constexpr ANIM_JOINT_MAP kMap = BuildMap();
}  // namespace standard_skeleton_local

const ANIM_JOINT_MAP* Anim_GetStandardJointMap() { return &standard_skeleton_local::kMap; }
