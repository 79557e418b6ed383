/*
 * Sets reach targets for both hands of a suitable ball holder, computed from his own pose, and
 * takes them away again. Selecting stores the holder that placing and resetting then work on, so
 * it has to come first. Resetting forgets him, and placing does nothing until the next selection.
 */
#include "gameplay/multianim/core/ball_grip.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_grip_local {
// Borrowed, not owned; null means that no hands are being placed.
GAME_ACTOR* holder = nullptr;

// The joint's matrix applied to (x, y, z, 1) (row vectors).
void Apply(const ACTOR_MATRIX& m, float x, float y, float z, float out[4]) {
  for (int32_t c = 0; c < 3; ++c) out[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
  out[3] = 1.0f;
}

void Toward(const float centre[4], const ACTOR_MATRIX& joint, float out[4]) {
  const float d[3] = {joint.m[3][0] - centre[0], joint.m[3][1] - centre[1], joint.m[3][2] - centre[2]};
  const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // A joint lying exactly on the centre has no direction, so the factor becomes 0 and the result
  // is the centre itself.
  const float k = len > 0.0f ? MULTIANIM_GRIP_RADIUS / len : 0.0f;
  for (int32_t c = 0; c < 3; ++c) out[c] = centre[c] + d[c] * k;
  out[3] = 1.0f;
}

int32_t Blending(const GAME_ACTOR* a) {
  // Weights of exactly 0 or 1 do not count as blending, nor does a player without an old pose.
  const ANIM_PLAYER* p = a->anim_player;
  return p && p->old_pose && p->blend_weight > 0.0f && p->blend_weight < 1.0f ? 1 : 0;
}

// The turn the player still has to apply for its current clip.
int32_t ClipTurn(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->pending_turn : 0; }
}  // namespace ball_grip_local

namespace BGRL = ball_grip_local;

GAME_ACTOR* MultiAnim_GetGripHolder() { return BGRL::holder; }

void MultiAnim_SelectGripHolder() {
  // Cleared first, so any refusal below leaves no holder. The previous holder's channels are not
  // touched here; a reset has to run before this to clear them.
  BGRL::holder = nullptr;
  if (GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* h = MultiAnim_BallHolder();
  if (!h || h->kind != ACTOR_KIND_PLAYER || !h->anim_state) return;
  const uint32_t w = h->anim_state->flag_word1;
  // Both low bits must be set, not just one, and a blend or a turn still to be applied also rules
  // him out.
  if ((w & 3u) != 3u || (w & 0x100000u) || BGRL::Blending(h) || BGRL::ClipTurn(h) != 0) return;
  BGRL::holder = h;
}

void MultiAnim_PlaceGripHands() {
  GAME_ACTOR* h = BGRL::holder;
  if (!h || !h->pose) return;
  float a[4], b[4], c[4], t1[4], t0[4];
  // The two offsets mirror each other in x. The midpoint of the resulting points is the common
  // centre, and each target lies MULTIANIM_GRIP_RADIUS from it toward its joint.
  BGRL::Apply(h->pose[20], -0.8f, -15.8f, 3.7f, a);
  BGRL::Apply(h->pose[14], 0.8f, -15.8f, 3.7f, b);
  for (int32_t k = 0; k < 3; ++k) c[k] = (a[k] + b[k]) * 0.5f;
  c[3] = 1.0f;
  BGRL::Toward(c, h->pose[20], t1);
  BGRL::Toward(c, h->pose[14], t0);
  const KZVECTOR4 v1 = {t1[0], t1[1], t1[2], t1[3]}, v0 = {t0[0], t0[1], t0[2], t0[3]};
  // Channel 1 belongs to joint 20 and channel 0 to joint 14; the pairing must match the targets
  // computed above.
  Anim_SetReachTarget(h, 1, &v1, MULTIANIM_GRIP_WEIGHT, 0, 0);
  Anim_SetReachTarget(h, 0, &v0, MULTIANIM_GRIP_WEIGHT, 0, 0);
}

void MultiAnim_ResetGripHands() {
  GAME_ACTOR* h = BGRL::holder;
  if (!h) return;
  const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Both channels get zero weight while the holder is still known; only then is he forgotten.
  for (int32_t record = 1; record >= 0; --record)
    Anim_WriteReachChannel(h, record, zero, 0.0f, GameTimer_GetStepCount(), 0, 1);
  BGRL::holder = nullptr;
}
