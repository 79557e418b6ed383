/*
 * Keeps one shot layer per pooled player plus one for the proxy actor, and answers the geometric
 * questions a shot state asks: heading, release point, target and launch velocity.
 * Ball_SetShotSignature stores a pick and Ball_FinishShotStateStart later plays it by way of
 * Ball_PickShotAnimation, so the pick must be stored before the tail runs. The geometric queries
 * sample a clip or its root motion at a release event, then bring the result to the court with the
 * actor's position, scale and facing. The layers and the tutorial step mode are shared file state,
 * and Ball_ResetShotLayers clears both.
 */
#include "gameplay/ball/shots/shot_support.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/multianim/ball/shot_timing.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/court/player_queries.h"
#include "league/records/small_accessors.h"
#include "gameplay/players/scripts/script_records.h"

namespace shot_support_local {
constexpr float kBallBetweenHands = 30.48f;  // cm: hands further apart at the release hold no ball between them

// Distance of the basket from the court's centre along z; times the attack direction it gives the
// z of the attacked basket.
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kLooseHandle = 0x2000000u;
int32_t tutorial_step_mode = 0;
constexpr float kReleaseLead = 1.0f / 24.0f;
// The ball's offset from the hand bone at the release (cm, bone frame).
constexpr float kReleaseOffset20[3] = {-0.8f, -15.8f, 3.7f};
// The same offset as for the other hand with x negated, as the two hand bones mirror each other
// across x.
constexpr float kReleaseOffset14[3] = {0.8f, -15.8f, 3.7f};

// The lead is taken off only when the clip has a release event: an event at 0.500 s gives 0.458 s,
// while the fallback time comes back unchanged.
float ReleaseTime(const ANIM_CLIP* clip, float time) {
  const ANIM_EVENT* e = MultiAnim_FindReleaseEvent(clip);
  return e ? e->time - kReleaseLead : time;
}
// One layer per pooled player and one for the proxy actor.
BALL_SHOT_LAYER layers[SCRIPT_RECORD_POOL + 1] = {};

// Wraps a 16-bit angle difference to the short way round, -32768..32767: 61440 becomes -4096.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xffff)); }

// The error between the heading the clip's root ends on at `aim` and the
// direction from there to the basket, with the clip played at `heading`.
int32_t AimError(const GAME_ACTOR* player, const ANIM_CLIP* clip, float from, float aim, int32_t heading) {
  float end[4];
  int32_t end_heading = 0;
  Anim_ApplyRootMotion(clip, player->physics->position, from, aim, heading, player->scale, end, &end_heading, 1);
  const float bz = static_cast<float>(Player_GetAttackDirection(player)) * kBasketZ;
  // The basket stands at x = 0, so the vector from the end point to it is (-x, bz - z), with the x
  // part passed first.
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-end[0], bz - end[2]));
  return Signed16(to_basket - end_heading);
}

}  // namespace shot_support_local

namespace SSUP = shot_support_local;

// The proxy takes the slot after the pooled ones, so no pool index from 0 to SCRIPT_RECORD_POOL -
// 1 can share it. The pointer goes into a static array: it stays valid, but a reset clears what it
// points to.
BALL_SHOT_LAYER* Ball_GetShotLayer(const GAME_ACTOR* player) {
  if (!player) return nullptr;
  if (player == Player_GetProxyActor()) return &SSUP::layers[SCRIPT_RECORD_POOL];
  const PLAYER_ACTOR* p = Actor_AsPlayer(player);
  if (!p || p->pool_index < 0 || p->pool_index >= SCRIPT_RECORD_POOL) return nullptr;
  return &SSUP::layers[p->pool_index];
}

void Ball_ResetShotLayers() {
  for (BALL_SHOT_LAYER& l : SSUP::layers) l = BALL_SHOT_LAYER{};
  SSUP::tutorial_step_mode = 0;
}

// A null pick zeroes each choice field, so no old clip pointer stays behind. The layer's clip,
// timers and mask are left alone, since only Ball_PickShotAnimation writes them.
void Ball_SetShotSignature(GAME_ACTOR* player, const MULTIANIM_SIGNATURE_PICK* pick) {
  BALL_SHOT_LAYER* l = Ball_GetShotLayer(player);
  if (!l) return;
  l->has_choice = pick ? 1 : 0;
  l->choice_animation = pick ? pick->animation : nullptr;
  l->choice_mirrored = pick ? pick->mirrored_animation : nullptr;
  l->choice_mirrored_taken = pick ? pick->mirrored : 0;
  l->choice_speed = pick ? pick->speed : 0.0f;
}

// A choice replaces the given animation outright, even when the choice's own clip is null; the
// result is then null, with no fall back to the argument.
const ANIM_CLIP* Ball_PickShotAnimation(NAMED_SCRIPT_RECORD* record, GAME_ACTOR* player, const ANIM_CLIP* animation,
                                        const MULTIANIM_SIGNATURE_PICK* choice) {
  const ANIM_CLIP* clip = animation;
  // The signature pick chose the hand: its side bits are the handedness,
  // and its mirrored word names the other hand's entry.
  if (choice) clip = choice->mirrored && choice->mirrored_animation ? choice->mirrored_animation : choice->animation;
  BALL_SHOT_LAYER* l = Ball_GetShotLayer(player);
  // Tested before the first write, so a failed pick leaves both the layer and the script record as
  // they were.
  if (!clip || !l) return nullptr;
  l->animation = clip;
  l->time = l->elapsed = 0.0f;
  l->bone_mask = BALL_SHOT_LAYER_MASK;
  if (record) record->own_clip = clip;
  return clip;
}

// Rebuilds a pick from the stored fields and runs it through Ball_PickShotAnimation, which sets
// the layer's clip and mask used below. The choice is not cleared afterwards, so another call
// starts the clip again from its beginning until a null pick or a reset removes it.
void Ball_FinishShotStateStart(GAME_ACTOR* player) {
  BALL_SHOT_LAYER* l = Ball_GetShotLayer(player);
  if (!l || !l->has_choice || !player->anim_state) return;
  MULTIANIM_SIGNATURE_PICK choice{};
  choice.animation = l->choice_animation;
  choice.mirrored_animation = l->choice_mirrored;
  choice.mirrored = l->choice_mirrored_taken;
  const ANIM_CLIP* clip = Ball_PickShotAnimation(Player_GetScriptRecord(player), player, nullptr, &choice);
  if (!clip) return;
  const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(player);
  // A zero or negative stored speed means normal rate, so the clip never stands still or runs
  // backward.
  const float rate = l->choice_speed > 0.0f ? l->choice_speed : 1.0f;
  Anim_PlayOnActor(player, clip, nullptr, 0.0f, 0.0f, ANIM_DEFAULT_BLEND_TIME, rate, 1.0f, w ? w->turn : 0, 1, 0.0f,
                   0, l->bone_mask, nullptr);
}

// One step of the secant method on the aim error. The root travels along the heading, so turning
// the clip also moves its end point, and adding the first error alone would over- or undershoot.
// Errors are measured from the actor's current facing, while the offset found is added to
// start_heading.
int32_t Ball_GetShotHeadingOffset(GAME_ACTOR* player, const ANIM_CLIP* animation, int32_t start_heading,
                                  float start_time) {
  if (!player || !player->physics || !animation) return start_heading & 0xffff;
  const ANIM_EVENT* e = MultiAnim_FindReleaseEvent(animation);
  const float aim = e ? e->time : animation->duration;
  const int32_t facing = Anim_GetActorFacing(player);
  const int32_t e0 = SSUP::AimError(player, animation, start_time, aim, facing);
  const int32_t estimate = e0;
  const int32_t e1 = SSUP::AimError(player, animation, start_time, aim, facing + estimate);
  int32_t offset = estimate;
  if (e0 != e1) {
    // With e0 = 1000 and e1 = -250 the factor is 1000 / 1250 = 0.8 and the offset 800. With e1 =
    // 200 it would be 1.25 and is held to 1, which keeps the full estimate. Equal errors skip this
    // block, as they would divide by zero.
    float f = static_cast<float>(e0) / static_cast<float>(e0 - e1);
    f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    offset = static_cast<int32_t>(std::lround(static_cast<float>(estimate) * f));
  }
  // The mask brings a negative sum back into range: 0x0100 with an offset of -0x0200 gives 0xff00.
  return (start_heading + offset) & 0xffff;
}

int32_t Ball_IsNearBasket(const GAME_ACTOR* player, float distance_ft) {
  if (!player || !player->physics) return 0;
  const float* p = player->physics->position;
  // The attack direction folds both ends of the court into one test. The value is 0 level with the
  // basket and grows away from the court's centre, so the strip covers 1259.2 to 1442.1 cm from
  // the centre. Outside it only the distance decides.
  const float along = p[2] * static_cast<float>(Player_GetAttackDirection(player)) - SSUP::kBasketZ;
  if (std::fabs(p[0]) < 243.84f && along > -15.24f && along < 167.64f) return 1;
  return distance_ft < 5.0f ? 1 : 0;
}

int32_t Ball_IsNearBasketFeet(const GAME_ACTOR* player) {
  if (!player || !(player->scale > 0.0f)) return 0;
  // Dividing by the scale measures the distance in the player's own size: 140 cm is 4.59 ft at
  // scale 1 but 5.10 ft at scale 0.9, which no longer passes the 5 ft test. The guard above keeps
  // a zero scale out of the division.
  return Ball_IsNearBasket(player, Rules_GetDistanceToBasket(player) / player->scale * 0.0328084f);
}

// Accepts either script flag and reads the bit from the state's own flag word;
// Ball_IsScriptedShotMarked takes the first flag only and reads the shot words instead.
int32_t Ball_IsScriptShotActive(const GAME_ACTOR* player) {
  if (!player || !player->anim_state) return 0;
  if (!Ball_IsActorScriptActive(player) && !Ball_IsScriptFlag2Set(player)) return 0;
  return Ball_IsShotCategory(Anim_GetStateCategory(player)) && (player->anim_state->flag_word1 & (1u << 2)) ? 1 : 0;
}

int32_t Ball_IsScriptedShotMarked(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !Ball_IsActorScriptActive(actor)) return 0;
  if (!Ball_IsShotCategory(Anim_GetStateCategory(actor))) return 0;
  // The shot words are read only once the category test has shown a shot state.
  return (Anim_ShotWords(actor->anim_state)->shot_flags & (1u << 2)) ? 1 : 0;
}

int32_t Ball_GetTutorialStepMode() { return SSUP::tutorial_step_mode; }
void Ball_SetTutorialStepMode(int32_t mode) { SSUP::tutorial_step_mode = mode; }

void Ball_TryLooseHandleFlag(GAME_ACTOR* player) {
  // A non-zero step mode returns before the draw, so the mode also changes how many numbers the
  // generator gives out.
  if (!player || SSUP::tutorial_step_mode != 0) return;
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(player);
  const float rating = gs ? static_cast<float>(Player_GetRating(gs, 9)) : 0.0f;
  // The factor of the chance is 0: the draw keeps the generator's sequence.
  const float chance = (100.0f - rating) / 100.0f * 0.0f;
  if (Util_RandomChance(chance))
    if (GAME_BALL* ball = Ball_GetActorBall(player)) ball->flags |= SSUP::kLooseHandle;
}

int32_t Ball_ShotFootOnLine(GAME_ACTOR* player, int32_t wide, float* out_distance) {
  if (!player || !player->physics || !Ball_IsShotCategory(Anim_GetStateCategory(player))) return 0;
  const int32_t dir = Player_GetAttackDirection(player);
  float a[4], b[4];
  Anim_GetFootPoint(player, FOOT_JOINT_A, a);
  Anim_GetFootPoint(player, FOOT_JOINT_B, b);
  // Behind the line is inside it: the negated distance beyond the arc.
  const float g = std::fmin(-Ball_GetDistanceBeyondArc(a, dir), -Ball_GetDistanceBeyondArc(b, dir));
  // Written whenever the shot state test passes, even if the result is 0, but not on the early
  // return. A body 10 cm inside the arc gives 30.48 - 10 = 20.48.
  if (out_distance) *out_distance = 30.48f + Ball_GetDistanceBeyondArc(player->physics->position, dir);
  // The smaller distance belongs to the foot nearer the line. Feet 20 and 50 cm inside give 20 and
  // pass; one foot 5 cm beyond the arc gives -5 and fails, whatever the other does.
  return g > 0.0f && g < (wide ? 91.44f : 30.48f) ? 1 : 0;
}

int32_t Ball_GetReleasePoint(const GAME_ACTOR* player, const ANIM_CLIP* animation, float out[4],
                             const ANIM_CLIP* second, float blend, float time) {
  if (!out) return 0;
  // Set before the checks, so a failed call leaves a defined point at the origin.
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!player || !player->physics || !animation) return 0;
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(animation, Anim_GetStandardJointMap(), SSUP::ReleaseTime(animation, time), PLAYER_SKELETON_MASK, 0,
                  pose);
  // Each clip is sampled at its own release rather than at a common time, so the blend joins two
  // release poses even when the events lie at different times.
  if (second) {
    ANIM_JOINT other[ANIM_POSE_JOINTS];
    Anim_SamplePose(second, Anim_GetStandardJointMap(), SSUP::ReleaseTime(second, time), PLAYER_SKELETON_MASK, 0,
                    other);
    Anim_BlendPoseMasked(pose, other, PLAYER_SKELETON_MASK, 0, Anim_GetIdentityJointMap(), blend, pose);
  }
  // An identity root keeps the matrices in the model's frame; position and facing enter only
  // through Ball_LocalToWorld at the end.
  KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
  Player_BuildWorldMatrices(world, pose, &root);
  const PLAYERDATA* row = Actor_GetPlayerRow(player);
  const bool bone20 = row && RosterRecord_GetHandedness(row) != 0;
  const float(*m)[4] = world[bone20 ? ANIM_JOINT_HAND_B : ANIM_JOINT_HAND_A].m;
  const float* o = bone20 ? SSUP::kReleaseOffset20 : SSUP::kReleaseOffset14;
  const float s = player->scale;
  // Row 3 is the bone's position and rows 0 to 2 its axes, so the offset turns with the hand. The
  // scale covers both parts and must come before the move to the court.
  for (int32_t c = 0; c < 3; ++c) out[c] = s * (m[3][c] + o[0] * m[0][c] + o[1] * m[1][c] + o[2] * m[2][c]);
  Ball_LocalToWorld(out, nullptr, player);
  return 1;
}

int32_t Ball_GetPoseFacingOffset(const GAME_ACTOR* player, const ANIM_CLIP* animation, float time) {
  if (!player || !player->pose || !animation) return 0;
  constexpr int32_t kBodyJoint = 15;
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(animation, Anim_GetStandardJointMap(), time, PLAYER_SKELETON_MASK, 0, pose);
  KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
  Player_BuildWorldMatrices(world, pose, &root);
  const float(*m)[4] = world[kBodyJoint].m;
  // The sampled pose faces the model's way; the current one the court's.
  const int32_t sampled = static_cast<int32_t>(Util_Atan2Angle16(m[2][0], m[2][2]));
  const int32_t current = Ball_GetJointFacing(player) - Anim_GetActorFacing(player);
  // Both angles are relative to the actor's facing before they are subtracted. A sampled 63488
  // against a current 2048 differs by 61440, which wraps to a turn of -4096.
  return static_cast<int16_t>(static_cast<uint16_t>(sampled - current));
}

int32_t Ball_GetShotTarget(const GAME_ACTOR* shooter, float out[4]) {
  if (!shooter || !out || !shooter->pose || !shooter->anim_player || !shooter->anim_player->layer_a) return 0;
  if (!Ball_IsShotCategory(Anim_GetStateCategory(shooter))) return 0;
  const ANIM_LAYER* layer = shooter->anim_player->layer_a;
  const ANIM_CLIP* clip = layer->clip;
  if (!clip) return 0;
  // The release the block's timing is taken to (the clip's timing event).
  const ANIM_EVENT* release = Anim_FindTimingEvent(clip);
  // A release already passed gives no target; one exactly at the layer's time still counts, with
  // no motion left to add.
  if (!release || release->time < layer->time) return 0;
  // The clip's own motion of the ball from now to the release, root travel
  // and jump included, added to where it is now. Two hands close together
  // hold it between them; hands apart at the release (a one-handed lay-up)
  // leave it in the raised one.
  KZMATRIX now[PLAYER_SKELETON_JOINTS], then[PLAYER_SKELETON_JOINTS];
  const int32_t heading = Anim_SampleClipWorldPose(clip, layer->time, now);
  Anim_SampleClipWorldPose(clip, release->time, then);
  const float* ra = then[ANIM_JOINT_HAND_A].m[3];
  const float* rb = then[ANIM_JOINT_HAND_B].m[3];
  // Measured between the clip's hands before the player's scale is applied, so the limit means the
  // same for players of any size.
  const float gap2 = (ra[0] - rb[0]) * (ra[0] - rb[0]) + (ra[1] - rb[1]) * (ra[1] - rb[1]) + (ra[2] - rb[2]) * (ra[2] - rb[2]);
  float wa = 0.5f, wb = 0.5f;
  if (gap2 > SSUP::kBallBetweenHands * SSUP::kBallBetweenHands) {
    // The higher hand at the release takes the full weight, hand A on a tie. The same weights
    // apply to the current hands below, so the start point and the motion belong to the same hand.
    wa = ra[1] >= rb[1] ? 1.0f : 0.0f;
    wb = 1.0f - wa;
  }
  float d[3];
  for (int32_t c = 0; c < 3; ++c)
    d[c] = (wa * (ra[c] - now[ANIM_JOINT_HAND_A].m[3][c]) + wb * (rb[c] - now[ANIM_JOINT_HAND_B].m[3][c])) *
           shooter->scale;
  float sn = 0.0f, cs = 1.0f;
  // The motion is in the clip's frame, where the root now has this heading; the difference to the
  // actor's facing turns it onto the court. At a quarter turn a motion of 10 along z becomes 10
  // along x.
  Util_AngleSinCos(Anim_GetActorFacing(shooter) - heading, &sn, &cs);
  const float* a = shooter->pose[ANIM_JOINT_HAND_A].m[3];
  const float* b = shooter->pose[ANIM_JOINT_HAND_B].m[3];
  out[0] = wa * a[0] + wb * b[0] + d[0] * cs + d[2] * sn;
  out[1] = wa * a[1] + wb * b[1] + d[1];
  out[2] = wa * a[2] + wb * b[2] - d[0] * sn + d[2] * cs;
  out[3] = 1.0f;
  // The output is already written at this point, so a caller may use it only when the result is 1.
  for (int32_t c = 0; c < 3; ++c)
    if (!std::isfinite(out[c])) return 0;
  return 1;
}

int32_t Ball_SolveShotFlightFrom(const float release[4], float out_velocity[4]) {
  if (!release || !out_velocity) return 0;
  constexpr float kHoopY = 288.95673f;  // the hoop's centre height
  float hoop[4];
  Actor_GetAttackBasketPoint(hoop);
  hoop[1] = kHoopY;
  const float dx = hoop[0] - release[0], dz = hoop[2] - release[2];
  // Within 1 cm horizontally there is no direction to launch in. The negated comparison also
  // refuses a NaN distance.
  if (!(dx * dx + dz * dz > 1.0f)) return 0;
  // The launch solver works in metres, so the points are scaled down here and the velocity back up
  // by 100: 9.2 m/s becomes 920 cm/s.
  const float from_m[4] = {release[0] * 0.01f, release[1] * 0.01f, release[2] * 0.01f, 1.0f};
  const float to_m[4] = {hoop[0] * 0.01f, hoop[1] * 0.01f, hoop[2] * 0.01f, 1.0f};
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f}, time = 0.0f;
  Ball_SolveLaunchVelocity(Ball_GetLaunchAngle(from_m, to_m, 0, 0, 0), from_m, to_m, v, &time);
  for (int32_t i = 0; i < 3; ++i) {
    // Components before a non-finite one have already been copied, so the velocity means something
    // only when 1 is returned.
    if (!std::isfinite(v[i])) return 0;
    out_velocity[i] = v[i] * 100.0f;
  }
  out_velocity[3] = 0.0f;
  return 1;
}
