/*
 * Keeps the two secondary clips and samples each at its own playback state into a caller's array
 * of matrices. The two tracks are independent, so one can be missing while the other is still
 * sampled.
 */
#include "ui/text/secondary_tracks.h"

#include <cstring>

#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_pose.h"

namespace secondary_tracks_local {

// Borrowed pointers: the clips must outlive their stay here, or be replaced by null first.
const ANIM_CLIP* tracks[2] = {};

void Sample(const ANIM_CLIP* clip, const void* state, float* out) {
  if (!clip || !state || !out) return;
  GAMETEXT_TRACK_STATE s;
  // Copied out because the state arrives as an untyped pointer; only its time is used.
  std::memcpy(&s, state, sizeof s);
  for (int32_t c = 0; c < GAMETEXT_SECONDARY_CHANNELS; ++c) {
    ANIM_NAMED_KEY key{};
    Anim_SampleChannelTransform(clip, c, s.time, &key);
    KZMATRIX m;
    Util_QuaternionsToMatrices(&key.joint.rotation, 1, &m);
    // Translation goes into the last row after the rotation is converted, so the conversion cannot
    // overwrite it.
    m.m[3][0] = key.joint.translation.x;
    m.m[3][1] = key.joint.translation.y;
    m.m[3][2] = key.joint.translation.z;
    m.m[3][3] = 1.0f;
    // Each channel takes 16 floats, so channel 2 fills floats 32 to 47 and the output needs room
    // for 240.
    std::memcpy(out + 16 * c, &m, sizeof m);
  }
}

}  // namespace secondary_tracks_local

void GameText_SetSecondaryTracks(const ANIM_CLIP* a, const ANIM_CLIP* b) {
  secondary_tracks_local::tracks[0] = a;
  secondary_tracks_local::tracks[1] = b;
}

void GameText_SampleSecondaryTracks(const void* state_a, const void* state_b, float* out_a, float* out_b) {
  secondary_tracks_local::Sample(secondary_tracks_local::tracks[0], state_a, out_a);
  secondary_tracks_local::Sample(secondary_tracks_local::tracks[1], state_b, out_b);
}
