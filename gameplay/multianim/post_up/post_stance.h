// The post player's stance between post moves: engaging the defender,
// steps on the same side or a switch to the other, turning the pair with
// the stick, the eight-direction facing blend of a pushed stick, facing up,
// the shove and the release; each plays a pair record and binds a contact
// slot. MultiAnim_UpdateBackDownControl chooses among them once a frame.
// The stance records are short tables of the contact tables (see
// post_tables.h). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// The facing blend at a facing: basket angle, octant, next octant, the
// fraction within the octant and the two octants' clips on the post
// player's side.
struct MULTIANIM_FACING_BLEND {
  int32_t basket_angle;
  int32_t octant;
  int32_t next;
  float fraction;
  const ANIM_CLIP* clips[2];
};
constexpr int32_t MULTIANIM_FACING_TURN_LIMIT = 0x2000;  // a frame
constexpr float MULTIANIM_FACING_TURN_RATE = 910.0f * 59.999996f;

int32_t MultiAnim_DoesDefenderHold(GAME_ACTOR* post, GAME_ACTOR* defender);
void MultiAnim_EngageDefender(GAME_ACTOR* post);
// The caller's defender becomes null when a face-up step frees him.
void MultiAnim_StepBackDown(GAME_ACTOR* post, GAME_ACTOR** defender, int32_t side);
void MultiAnim_TurnBackDown(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t step_allowed, int32_t level);
int32_t MultiAnim_TryRealign(GAME_ACTOR* post, GAME_ACTOR* defender);
void MultiAnim_UpdateBackDownFacing(GAME_ACTOR* post);
void MultiAnim_GetFacingBlend(GAME_ACTOR* post, int32_t facing, MULTIANIM_FACING_BLEND* out);
void MultiAnim_PlayFaceUp(GAME_ACTOR* post);
// Phase t of A mapped onto B (and back), each clip's cycle taken as
// length / cycle count; a clip of length 0 maps to phase 0.
float MultiAnim_MapPhase(const ANIM_CLIP* a, const ANIM_CLIP* b, float phase, float offset);
float MultiAnim_MapPhaseInverse(const ANIM_CLIP* a, const ANIM_CLIP* b, float phase, float offset);
void MultiAnim_PlayShove(GAME_ACTOR* post, GAME_ACTOR* defender);
void MultiAnim_PlayRelease(GAME_ACTOR* post);
void MultiAnim_UpdateBackDownControl(GAME_ACTOR* post, GAME_ACTOR* defender);
// The post sub-state allows a double team once the post player has held
// his post state (category 0x24 or 0x25) for 1 s: the defence does not
// send a second man at a post-up that has only just begun.
constexpr float MULTIANIM_POST_DOUBLE_TIME = 1.0f;
int32_t MultiAnim_PostAllowsDouble(const GAME_ACTOR* holder);

// Fills the post states' service entries that stand for the back-down's
// operations (the others keep what they hold): leaving the post is the
// broken back-down, the post actor's release the stance release, the
// post move choice the per-frame stance control; the phase update and the
// phase rule the rules' back-down step and clip-end rule.
void MultiAnim_InstallPostServices();
