#include "tools/anim/crowd_clips.h"

#include <cmath>

namespace crowd_clips_local {

constexpr uint32_t kKeyRate = 30;
constexpr uint32_t kKeyStep = 5;  // frames between keys

// Kinds that stand: the cheers, the towel, the sign and the finger.
bool Stands(int32_t kind) { return kind == 3 || kind == 7 || kind == 8 || kind == 10 || kind == 11; }

KZQUATERNION AboutX(double a) {
  return {static_cast<float>(std::cos(a / 2)), static_cast<float>(std::sin(a / 2)), 0.0f, 0.0f};
}

}  // namespace crowd_clips_local
namespace CCL = crowd_clips_local;

float CrowdClips_RootHeight(int32_t kind) { return CCL::Stands(kind) ? 95.0f : 45.0f; }

CLIP_DESCRIPTION CrowdClips_Describe(int32_t kind, int32_t variant, int32_t mirrored) {
  CLIP_DESCRIPTION d;
  const uint32_t frames = 30 + 15 * static_cast<uint32_t>(variant % 3);
  d.key_rate = CCL::kKeyRate;
  d.duration = static_cast<float>(frames) / CCL::kKeyRate;
  d.joint_count = CROWD_CLIP_JOINTS;
  d.rotation_mask = (1u << CROWD_CLIP_JOINTS) - 1u;
  const uint32_t keys = frames / CCL::kKeyStep + 1;
  d.gaps.assign(keys - 1, static_cast<uint8_t>(CCL::kKeyStep - 1));
  // Arms (joints 10-15 one side, 17-22 the other) sway with the kind's
  // energy; a mirrored clip swings the other side first.
  const double energy = 0.1 + 0.08 * kind;
  for (uint32_t k = 0; k < keys; ++k) {
    const double t = static_cast<double>(k) / (keys - 1);
    std::vector<ANIM_JOINT> pose(CROWD_CLIP_JOINTS);
    for (uint32_t j = 0; j < CROWD_CLIP_JOINTS; ++j) {
      const bool left = j >= 10 && j <= 15, right = j >= 17 && j <= 22;
      const double phase = (left != (mirrored != 0)) ? 0.0 : M_PI;
      const double a = (left || right) ? energy * std::sin(2 * M_PI * t + phase) : 0.02 * std::sin(2 * M_PI * t);
      pose[j].rotation = CCL::AboutX(a);
      pose[j].translation = {0.0f, j == 0 ? 0.0f : 12.0f, 0.0f, 1.0f};
    }
    d.keys.push_back(pose);
    CLIP_WRITER_ROOT_KEY root;
    const double rise = CCL::Stands(kind) ? std::sin(M_PI * t) : 0.0;
    root.y = static_cast<float>(45.0 + 50.0 * rise);
    d.root_keys.push_back(root);
  }
  return d;
}

CLIP_DESCRIPTION CrowdClips_DescribeCelebration(int32_t row, int32_t column) {
  // The standing kinds: cheers, the towel, the sign, the finger.
  constexpr int32_t kKinds[5] = {7, 3, 8, 10, 11};
  return CrowdClips_Describe(kKinds[row < 0 ? 0 : row % 5], 1 + (column & 1), column & 1);
}
