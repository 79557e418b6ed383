#include "gameplay/ball/shot_support.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/shot_start.h"
#include "gameplay/multianim/shot_timing.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"

namespace shot_support_local {

constexpr float kBasketZ = 1274.445f;
// One layer per pooled player and one for the proxy actor.
BALL_SHOT_LAYER layers[SCRIPT_RECORD_POOL + 1] = {};

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xffff)); }

// The error between the heading the clip's root ends on at `aim` and the
// direction from there to the basket, with the clip played at `heading`.
int32_t AimError(const GAME_ACTOR* player, const ANIM_CLIP* clip, float from, float aim, int32_t heading) {
  float end[4];
  int32_t end_heading = 0;
  Anim_ApplyRootMotion(clip, player->physics->position, from, aim, heading, player->scale, end, &end_heading, 1);
  const float bz = static_cast<float>(Player_GetAttackDirection(player)) * kBasketZ;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-end[0], bz - end[2]));
  return Signed16(to_basket - end_heading);
}

}  // namespace shot_support_local

namespace SSUP = shot_support_local;

BALL_SHOT_LAYER* Ball_GetShotLayer(const GAME_ACTOR* player) {
  if (!player) return nullptr;
  if (player == Player_GetProxyActor()) return &SSUP::layers[SCRIPT_RECORD_POOL];
  const PLAYER_ACTOR* p = Actor_AsPlayer(player);
  if (!p || p->pool_index < 0 || p->pool_index >= SCRIPT_RECORD_POOL) return nullptr;
  return &SSUP::layers[p->pool_index];
}

void Ball_ResetShotLayers() {
  for (BALL_SHOT_LAYER& l : SSUP::layers) l = BALL_SHOT_LAYER{};
}

void Ball_SetShotSignature(GAME_ACTOR* player, const MULTIANIM_SIGNATURE_PICK* pick) {
  BALL_SHOT_LAYER* l = Ball_GetShotLayer(player);
  if (!l) return;
  l->has_choice = pick ? 1 : 0;
  l->choice_animation = pick ? pick->animation : nullptr;
  l->choice_mirrored = pick ? pick->mirrored_animation : nullptr;
  l->choice_mirrored_taken = pick ? pick->mirrored : 0;
  l->choice_speed = pick ? pick->speed : 0.0f;
}

const ANIM_CLIP* Ball_PickShotAnimation(NAMED_SCRIPT_RECORD* record, GAME_ACTOR* player, const ANIM_CLIP* animation,
                                        const MULTIANIM_SIGNATURE_PICK* choice) {
  const ANIM_CLIP* clip = animation;
  // The signature pick chose the hand: its side bits are the handedness,
  // and its mirrored word names the other hand's entry.
  if (choice) clip = choice->mirrored && choice->mirrored_animation ? choice->mirrored_animation : choice->animation;
  BALL_SHOT_LAYER* l = Ball_GetShotLayer(player);
  if (!clip || !l) return nullptr;
  l->animation = clip;
  l->time = l->elapsed = 0.0f;
  l->bone_mask = BALL_SHOT_LAYER_MASK;
  if (record) record->shot.animation = clip;
  return clip;
}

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
  const float rate = l->choice_speed > 0.0f ? l->choice_speed : 1.0f;
  Anim_PlayOnActor(player, clip, nullptr, 0.0f, 0.0f, ANIM_DEFAULT_BLEND_TIME, rate, 1.0f, w ? w->turn : 0, 1, 0.0f,
                   0, l->bone_mask, nullptr);
}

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
    float f = static_cast<float>(e0) / static_cast<float>(e0 - e1);
    f = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    offset = static_cast<int32_t>(std::lround(static_cast<float>(estimate) * f));
  }
  return (start_heading + offset) & 0xffff;
}
