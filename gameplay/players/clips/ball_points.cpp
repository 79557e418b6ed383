/*
 * Works out where the ball sits relative to a clip's root, to an actor's earlier frame or to the
 * world, by sampling the clip instead of reading a ball object. The point queries go through
 * UnscaledPoint, which takes a ball channel or builds the point from sampled hand bones, and the
 * scale is applied afterwards. Both kinds of prediction then add root motion between two clip
 * times and turn in the ground plane, so the order of turning and adding matters. The graph
 * handler at the end is separate and fixes up animation graph data when a resource is bound.
 */
#include "gameplay/players/clips/ball_points.h"

#include "engine/math/angle.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/players/court/state_predicates.h"

namespace ball_points_local {

constexpr KZVECTOR4 kHandA = {0.8f, -15.8f, 3.7f, 1.0f};   // bone 14
constexpr KZVECTOR4 kHandB = {-0.8f, -15.8f, 3.7f, 1.0f};  // bone 20

// p x m - (0, 0, 0, 1).
KZVECTOR4 HandPoint(const KZVECTOR4& p, const KZMATRIX& m) {
  KZVECTOR4 r;
  r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0];
  r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1];
  r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2];
  // For a bone matrix whose last column is 0, 0, 0, 1 the sum is 1, so w ends at 0, the same value
  // the channel path writes.
  r.w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3] - 1.0f;
  return r;
}

// Steps 1 to 3: the unscaled point; 0 when out was left as passed.
void UnscaledPoint(const ANIM_CLIP* clip, KZVECTOR4* out, float t, int32_t h, int32_t use_event) {
  if (!use_event) {
    int32_t channel = Anim_FindNamedChannel(clip, ANIM_BALL_CHANNEL);
    if (channel < 0) channel = Anim_FindNamedChannel(clip, ANIM_BALL_CHANNEL_B);
    if (channel >= 0) {
      ANIM_NAMED_KEY k;
      Anim_SampleChannelTransform(clip, channel, t, &k);
      *out = {k.joint.translation.x, k.joint.translation.y, k.joint.translation.z, 0.0f};
      return;
    }
  }
  const int32_t e = use_event ? h : Anim_GetSideEventBefore(clip, h, t);
  // Leaving here skips the costly pose sampling and keeps the caller's value in out.
  if (e != ANIM_BALL_HAND_A && e != ANIM_BALL_HAND_B && e != ANIM_BALL_BOTH && e != ANIM_BALL_BOTH_B) return;
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip, m, t);
  const KZVECTOR4 a = HandPoint(kHandA, m[14]);
  const KZVECTOR4 b = HandPoint(kHandB, m[20]);
  if (e == ANIM_BALL_HAND_A) {
    *out = a;
  } else if (e == ANIM_BALL_HAND_B) {
    *out = b;
  } else {
    *out = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, (a.w + b.w) * 0.5f};
  }
}

void Scale(KZVECTOR4* v, float s) {
  v->x *= s;
  v->y *= s;
  v->z *= s;
  v->w *= s;
}

// x' = x cos + z sin, z' = z cos - x sin.
void TurnPlanar(KZVECTOR4* v, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  // Both inputs are copied first because the new z needs the old x. A quarter turn takes (1, 0) to
  // (0, -1).
  const float x = v->x, z = v->z;
  v->x = x * c + z * s;
  v->z = z * c - x * s;
}

ANIMGRAPHRESOURCEHANDLER graph_handler;

}  // namespace ball_points_local

// Returns 1 on every path, so the result does not tell whether a point was found. The caller must
// fill out beforehand, since whatever it holds gets scaled.
int32_t Anim_GetBallPoint(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t, int32_t h, int32_t use_event) {
  ball_points_local::UnscaledPoint(clip, out, t, h, use_event);
  ball_points_local::Scale(out, s);
  return 1;
}

void Anim_PredictBallPoint(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t0, float t1, int32_t h,
                           int32_t use_event) {
  using namespace ball_points_local;
  // The ball offset is turned by the root's angle at t1 before the travel is added, so the travel
  // itself is not turned by that angle.
  Anim_GetBallPoint(clip, out, s, t1, h, use_event);
  TurnPlanar(out, Anim_SampleRootAngle(clip, t1));
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, t0, t1, &d);
  out->x += s * d.dx;
  out->y += s * d.y;
  out->z += s * d.dz;
  out->w = 0.0f;
  // Takes out the turn the root has made up to t0. With angles 0 at the start and 0x1000 at t0,
  // the mask wraps the difference to 0xF000. At t0 = 0 the difference is zero, so the step is
  // skipped.
  if (t0 > 0.0f) TurnPlanar(out, (Anim_SampleRootAngle(clip, 0.0f) - Anim_SampleRootAngle(clip, t0)) & 0xFFFF);
}

void Anim_PredictBallPointFromStart(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t1, int32_t h,
                                    int32_t use_event) {
  Anim_PredictBallPoint(clip, out, s, 0.0f, t1, h, use_event);
}

int32_t Anim_PredictActorBallPoint(const GAME_ACTOR* actor, KZVECTOR4* out, float T) {
  using namespace ball_points_local;
  const ANIM_PLAYER* player = actor->anim_player;
  const ANIM_CLIP* clip = player ? player->layer_a->clip : nullptr;
  if (!clip || !actor->anim_state || !actor->physics) return 0;
  const ANIM_LAYER& layer = *player->layer_a;
  // Game time becomes clip time: 0.5 ahead at rate 2 from layer time 0.25 gives 1.25. The clamps
  // below hold the ends for times outside the clip.
  float t = (T - GameTimer_GetRoot()->timer.value) * layer.rate + layer.time;
  if (t < 0.0f) t = 0.0f;
  if (t > clip->duration) t = clip->duration;

  // Only a single set bit selects one hand; both bits or neither leave the both-hands event.
  const uint32_t hands = actor->anim_state->flag_word1 & (ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT);
  int32_t event = ANIM_BALL_BOTH;
  if (hands == ANIM_FIRST_HAND_BIT) event = ANIM_BALL_HAND_A;
  if (hands == ANIM_SECOND_HAND_BIT) event = ANIM_BALL_HAND_B;

  // Zeroed because UnscaledPoint may leave it alone; the result is then the root position without
  // a ball offset.
  KZVECTOR4 ball = {0.0f, 0.0f, 0.0f, 0.0f};
  UnscaledPoint(clip, &ball, t, event, 0);
  Scale(&ball, actor->scale);

  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, layer.time, t, &d);
  KZVECTOR4 base = {d.dx * actor->scale, d.y * actor->scale, d.dz * actor->scale, 0.0f};
  TurnPlanar(&base, player->heading);
  // Only x and z take the actor's position; the height comes from the clip's root delta and the
  // ball point.
  base.x += actor->physics->position[0];
  base.z += actor->physics->position[2];

  ANIM_ROOT_DELTA turn;
  Anim_SampleRootDelta(clip, 0.0f, t, &turn);
  TurnPlanar(&ball, (Anim_SampleRootAngle(clip, 0.0f) + turn.heading + player->heading) & 0xFFFF);
  *out = {base.x + ball.x, base.y + ball.y, base.z + ball.z, base.w + ball.w};
  return hands ? 1 : 0;
}

int ANIMGRAPHRESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* data = item && header ? Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!data) return 0;
  return Player_FixUpAnimGraph(data, size) ? 1 : 0;
}

ANIMGRAPHRESOURCEHANDLER& Player_GetAnimGraphHandler() { return ball_points_local::graph_handler; }

void Player_RegisterAnimGraphHandler() { Util_RegisterResourceHandler(&ball_points_local::graph_handler); }
