// The root track of a clip: per key the planar position, height and
// heading of the actor's root, and its sampling at clip times.
//
// A root key is int16 x, y, z in 1/8 cm, then (unless the clip's word B
// bit 3 says the keys have no heading) an int16 heading in steps of 8
// binary-angle units. Keys are found by the clip's key timing and
// interpolated linearly; a mirrored clip negates x and the heading.
#pragma once
#include <cstdint>

struct ANIM_CLIP;

struct ANIM_ROOT_SAMPLE {
  float x, y, z;    // cm
  int32_t heading;  // 16-bit angle; 0 for a clip without headings
};

struct ANIM_ROOT_SAMPLE_AT {
  float x, y, z;
  int32_t heading;
  float time;
};

// Between clip times a and b: dx, dz and the turn are b's minus a's, y is
// b's own height, dt = b - a.
struct ANIM_ROOT_DELTA {
  float dx, y, dz;
  int32_t heading;
  float dt;
};
static_assert(sizeof(ANIM_ROOT_DELTA) == 20, "five words");

ANIM_ROOT_SAMPLE Anim_SampleRoot(const ANIM_CLIP* clip, float t);
int32_t Anim_SampleRootAngle(const ANIM_CLIP* clip, float t);
float Anim_SampleRootHeight(const ANIM_CLIP* clip, float t);
void Anim_SampleRootAt(const ANIM_CLIP* clip, float t, ANIM_ROOT_SAMPLE_AT* out);
void Anim_SampleRootDelta(const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out);
// The stored heading of key k times 8 (0 without headings), not mirrored.
int32_t Anim_RootKeyHeading(const ANIM_CLIP* clip, uint32_t k);
