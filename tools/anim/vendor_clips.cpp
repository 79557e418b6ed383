/*
 * Generates each clip from one row of a shape table: the row gives its length, its root travel and
 * the size of its limb swing. The travel getters read the same rows as the clip builder, so the
 * distances they report match the root keys. An index outside the table gives zero travel and a
 * default-constructed description.
 */
#include "tools/anim/vendor_clips.h"

#include <cmath>

namespace vendor_clips_local {

constexpr uint32_t kKeyRate = 30;
constexpr uint32_t kKeyStep = 6;

struct SHAPE {
  uint32_t frames;
  float forward;  // cm over the clip
  float rise;     // cm over the clip
  float stride;   // leg swing, radians
};
// By index: stop set second side (0-2), first side (3-5), stairs down
// (6-8), up (9-11), turns (12-15), walk-through (16-18).
constexpr SHAPE kShapes[VENDOR_CLIP_COUNT] = {
    {30, 60.0f, 0.0f, 0.3f},  {60, 0.0f, 0.0f, 0.0f},   {30, 60.0f, 0.0f, 0.3f},  {30, 60.0f, 0.0f, 0.3f},
    {60, 0.0f, 0.0f, 0.0f},   {30, 60.0f, 0.0f, 0.3f},  {24, 40.0f, -10.0f, 0.3f}, {30, 60.0f, -30.0f, 0.4f},
    {24, 40.0f, -10.0f, 0.3f}, {24, 40.0f, 10.0f, 0.3f}, {30, 60.0f, 30.0f, 0.4f},  {24, 40.0f, 10.0f, 0.3f},
    {24, 0.0f, 0.0f, 0.1f},   {24, 0.0f, 0.0f, 0.1f},   {24, 0.0f, 0.0f, 0.1f},   {24, 0.0f, 0.0f, 0.1f},
    {18, 40.0f, 0.0f, 0.3f},  {30, 120.0f, 0.0f, 0.4f}, {18, 40.0f, 0.0f, 0.3f}};

// Rotation by a radians about x as a unit quaternion, w first; an angle of 0 gives the identity.
KZQUATERNION AboutX(double a) {
  return {static_cast<float>(std::cos(a / 2)), static_cast<float>(std::sin(a / 2)), 0.0f, 0.0f};
}

}  // namespace vendor_clips_local
namespace VCL = vendor_clips_local;

float VendorClips_Forward(int32_t index) {
  return index >= 0 && index < VENDOR_CLIP_COUNT ? VCL::kShapes[index].forward : 0.0f;
}
float VendorClips_Rise(int32_t index) {
  return index >= 0 && index < VENDOR_CLIP_COUNT ? VCL::kShapes[index].rise : 0.0f;
}

CLIP_DESCRIPTION VendorClips_Describe(int32_t index) {
  CLIP_DESCRIPTION d;
  if (index < 0 || index >= VENDOR_CLIP_COUNT) return d;
  const VCL::SHAPE& s = VCL::kShapes[index];
  d.key_rate = VCL::kKeyRate;
  d.duration = static_cast<float>(s.frames) / VCL::kKeyRate;
  d.joint_count = 24;
  d.rotation_mask = (1u << 24) - 1u;
  // Both ends get a key, so a row's frames must be a multiple of 6, and at least 6, for the last
  // key to fall on the clip's end. 30 frames give 6 keys and 5 gaps.
  const uint32_t keys = s.frames / VCL::kKeyStep + 1;
  d.gaps.assign(keys - 1, static_cast<uint8_t>(VCL::kKeyStep - 1));
  // The legs (joints 2-9) swing once a clip; the turns swing the arms
  // (joints 10-22) instead, as if handing over a tray.
  const bool turn = index >= 12 && index <= 15;
  for (uint32_t k = 0; k < keys; ++k) {
    const double t = static_cast<double>(k) / (keys - 1);
    std::vector<ANIM_JOINT> pose(24);
    for (uint32_t j = 0; j < 24; ++j) {
      const bool leg = j >= 2 && j <= 9, arm = j >= 10 && j <= 22;
      const double side = (j % 2) ? 1.0 : -1.0;
      // The sine is zero at both ends, so the last pose meets the first when the clip repeats. Odd
      // and even joints swing in opposite directions.
      const double a = ((turn ? arm : leg) ? s.stride * side : 0.0) * std::sin(2 * M_PI * t);
      pose[j].rotation = VCL::AboutX(a);
      pose[j].translation = {0.0f, j == 0 ? 0.0f : 12.0f, 0.0f, 1.0f};
    }
    d.keys.push_back(pose);
    CLIP_WRITER_ROOT_KEY root;
    root.z = static_cast<float>(s.forward * t);
    // Rise is added evenly over the clip: the stairs-down loop with -30 goes from 95 to 65.
    root.y = static_cast<float>(VENDOR_CLIP_ROOT_HEIGHT + s.rise * t);
    d.root_keys.push_back(root);
  }
  return d;
}
