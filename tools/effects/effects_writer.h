// The colour-effect package "colorfx.iff" (loaded as context 0x173d8599):
// a made-up "noise2d" grain texture for the film looks and the character
// shadows' capsule resources, "player" on the joints of the made-up model
// ("root" and "tip") and every other kind empty.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* EFFECTS_PACKAGE_FILE = "colorfx.iff";
constexpr uint32_t EFFECTS_PACKAGE_CONTEXT = 0x173d8599u;

struct EFFECTS_CAPSULE_SPHERE {
  std::u16string joint_a;
  float point_a[3];
  std::u16string joint_b;
  float point_b[3];
  float radius;
  float t;
};
struct EFFECTS_CAPSULES {
  std::vector<EFFECTS_CAPSULE_SPHERE> spheres;
  std::vector<std::pair<uint32_t, uint32_t>> segments;
};

// A capsule resource in the stored layout.
std::vector<uint8_t> EffectsWriter_BuildCapsules(const EFFECTS_CAPSULES& capsules);
EFFECTS_CAPSULES EffectsWriter_DefaultPlayerCapsules();
// 256 x 256 L8 texels: a seeded value noise, smoothed once.
std::vector<uint8_t> EffectsWriter_BuildNoise();
// 1 with the package's bytes.
int EffectsWriter_BuildPackage(std::vector<uint8_t>* out);
