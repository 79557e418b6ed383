// Where the ball sits in a player's hands: one hand record per ball with
// the ball's offset in each hand joint's frame, the frame changes between
// an actor and the court, the sample interpolation of a ball carried along
// an animation, and which hands hold the ball. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

struct BALL_HAND_RECORD {
  GAME_ACTOR* owner;
  int32_t header[2];
  int32_t word;
  uint8_t pose[8232];  // the pose workspace of a blended evaluation
  float offset_b[4];   // the hand of joint 20, centimetres of its frame
  float offset_a[4];   // the hand of joint 14
  int32_t final_word;
};
static_assert(sizeof(BALL_HAND_RECORD) == 8288, "ball hand record");

// (Re)builds the hand records for the ball count: the offsets at scale 1
// for a front-end scene, else at the ball scale. With more than ten balls
// the rest come from one heap block; without it those balls have no record
// and Ball_GetHandRecordError says so.
void Ball_SetUpHandRecords(int32_t front_end);
void Ball_SetUpHandRecordsForGame();
void Ball_SetUpHandRecordsForScene();
// 1 after the scene form.
int32_t Ball_GetHandRecordMode();
BALL_HAND_RECORD* Ball_GetHandRecord(int32_t ball_index);  // null outside the records
const char* Ball_GetHandRecordError();

// The actor's frame and the court: turned by the actor's facing, moved by
// its position; the quaternion (scalar first; null for none) turns too.
void Ball_LocalToWorld(float point[4], float quaternion[4], const GAME_ACTOR* actor);
void Ball_WorldToLocal(const GAME_ACTOR* actor, float quaternion[4], float point[4]);
// The quaternion (scalar first) turned about y by the heading.
void Ball_TurnQuaternionBy(float quaternion[4], int32_t heading);

// A ball position sampled along an animation; the owner-frame flag says
// the position is already in the court frame.
struct BALL_PATH_SAMPLE {
  float position[4];
  float time;
  int32_t owner_frame;
  GAME_ACTOR* owner;
};
// The position at time between samples a and b: linear, and unless the
// height is skipped the height follows the parabola through both samples
// under gravity. Equal sample times give sample a's position.
void Ball_InterpolateSamples(const BALL_PATH_SAMPLE* a, const BALL_PATH_SAMPLE* b, float time, float out[4],
                             int32_t skip_height);

// Where ball i sits in the hands (kind 2: joint 14's hand, 3: both, the
// mean of the two positions with the half-way orientation, any other:
// joint 20's), orientation (w, x, y, z) the hand's joint rotations through
// the chain. The evaluated forms sample the actor's clip (or blend clip b
// into clip a by the weight) and answer in the actor's model frame; the
// pose form reads the actor's current joint matrices (the court frame, the
// offsets divided by his scale) and turns the orientation by his heading,
// and without an actor evaluates the hand record's owner at the time.
// 0 with the position zero and the identity orientation when the ball has
// no hand record or there is no actor or clip.
int32_t Ball_GetHandTransform(const GAME_ACTOR* actor, int32_t ball_index, float time, int32_t kind,
                              float out_position[4], float out_orientation[4]);
int32_t Ball_GetHandTransformBlend(const GAME_ACTOR* actor, int32_t ball_index, const ANIM_CLIP* a, float time_a,
                                   const ANIM_CLIP* b, float time_b, float blend, int32_t kind, float out_position[4],
                                   float out_orientation[4]);
// The same pose of ball i sampled from the given animation alone, in its
// model frame (no actor): the hand-pose solver's placement on the skeleton.
int32_t Ball_SampleHandPose(const ANIM_CLIP* animation, int32_t ball_index, float time, int32_t kind,
                            float out_position[4], float out_orientation[4]);
int32_t Ball_GetHandTransformFromPose(int32_t ball_index, float out_position[4], float out_orientation[4],
                                      const GAME_ACTOR* actor, float time, int32_t kind);

// Where the actor's ball hand is (court frame) at a gameplay time: his
// current clip at its time moved on by (time - now) x the layer's rate,
// through the first ball's hand record, in the hand his hand bits name
// (both: their mean; the second alone: joint 20's; the first: joint 14's;
// none: joint 20's), scaled by his model scale. 0 with the point untouched
// without a clip, a layer or a hand record, or when the time falls outside
// the clip.
int32_t Player_GetBallHandPosition(const GAME_ACTOR* actor, float out_point[4], float time);

// The module's 32 animation entries, resolved at set-up by name hash in
// the gameplay group first, then any group, as a single-actor clip (flag
// 0) or a multi-actor one; hashes 0 and the none hash stay empty. The
// shipped set names none of them.
constexpr int32_t BALL_ANIM_RESOURCES = 32;
struct BALL_ANIM_RESOURCE {
  const void* resource;
  uint32_t name_hash;
  int32_t flag;
  int32_t slot;
};
void Ball_ResolveAnimResources();
BALL_ANIM_RESOURCE* Ball_GetAnimResources();

// Frees the heap block of the hand records, if any (the balls past the
// tenth then have none).
void Ball_FreeHandRecordBlock();

// Which hands hold the ball (mode 0..3: unchanged, first, second, both).
void Ball_SetBallHands(GAME_ACTOR* actor, int32_t mode);
