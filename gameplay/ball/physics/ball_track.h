// The ball's keyframe track that animations move the ball along: a base
// pose and up to 128 keys {time, pose, attachment actor, animation,
// flags}, one track per ball record (the first ten records'); the pose
// between keys, the hand-over to a key's actor, and the ball's pose an
// animation gives at a time. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t BALL_TRACK_KEYS = 128;
constexpr int32_t BALL_TRACK_RECORDS = 10;
constexpr float BALL_TRACK_HALF_GRAVITY = 463.296f;  // cm/s², half of 926.592
constexpr uint32_t BALL_TRACK_KEY_STRAIGHT = 1u << 0;  // the segment after the key is a straight line

struct BALL_TRACK_KEY {
  float time;
  float position[4];  // the key pose (cm; relative to the actor when the key names one)
  GAME_ACTOR* actor;  // the attachment actor; null none
  const ANIM_CLIP* animation;
  uint32_t flags;
};
struct BALL_TRACK {
  int32_t count;
  float base_position[4];
  float base_orientation[4];  // w, x, y, z: the reference orientation
  GAME_ACTOR* current_actor;  // the actor the ball was last handed to
  const GAME_ACTOR* evaluated_actor;  // the attachment of the last evaluation
  int32_t in_use;
  BALL_TRACK_KEY keys[BALL_TRACK_KEYS];
};
// The track of ball record 0..9; null for any other.
BALL_TRACK* Ball_GetTrack(int32_t ball_index);
void Ball_ResetTracks();

// The position between two keys at the time: x and z linearly, y along the
// arc under 926.592 cm/s² that meets both keys unless straight; w 1. A key
// a that names an actor is turned by his heading and offset by his position.
void Ball_InterpolateTrackKeys(const BALL_TRACK_KEY* a, const BALL_TRACK_KEY* b, float out[4], int32_t straight,
                               float time);
// The track's pose at the time: the base pose before the first key, the
// last key's pose after the last, between keys the interpolated pose, or on
// the key's actor when it names one (handed to him on the last segment).
// A change of attachment renormalises the reference orientation.
// 0 for a track not in use (the outputs are then left alone).
int32_t Ball_EvaluateTrack(float out_orientation[4], int32_t ball_index, GAME_ACTOR* holder, GAME_BALL* ball, float time,
                           float out_position[4]);
// Unless the track was already handed to the actor: the ball leaves its
// holder (state 7), the actor becomes its shooter (and last player
// toucher) and gets it by his kind; the track's current actor is he.
void Ball_AdvanceTrackKey(GAME_BALL* ball, GAME_ACTOR* actor, const BALL_TRACK_KEY* key, BALL_TRACK* track);
// The ball's pose in the animation at the time: its ball channel
// (0x7432485b, else 0x7f115583) sampled; without one the default pose
// (0, 120, 0) and the identity. The position's w is 1.
void Ball_SamplePoseFromAnimation(const ANIM_CLIP* animation, float out_position[4], float time,
                                  float out_orientation[4]);
