/*
 * Measures clip tables and plays a few named ball clips on a player. Names are stored as hashes
 * and turned into clips at each play, so renaming them takes effect on the next call. The play
 * routines do nothing for an actor lacking his state, animation player or physics, and an
 * unresolved name starts no clip.
 */
#include "gameplay/ball/ball_event_anims.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/ball_actions.h"
#include "gameplay/ball/ball_routines.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace ball_event_anims_local {
constexpr float kBasketZ = 1274.445f;
// The module's references, resolved on each use: a package that unloads
// leaves no clip behind in them.
ANIM_REF toward[2] = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
ANIM_REF fixed = {ANIM_NO_ANIMATION_HASH, {}};
ANIM_REF tap = {ANIM_NO_ANIMATION_HASH, {}};

int32_t Usable(const GAME_ACTOR* a) { return a && a->anim_state && a->anim_player && a->physics; }
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void PlayPlain(GAME_ACTOR* a, const ANIM_CLIP* clip) {
  if (clip) Anim_PlayOnActorSimple(a, clip, 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
}
}  // namespace ball_event_anims_local
namespace BEA = ball_event_anims_local;

void Ball_ResolveAnimRefs(BALL_ANIM_REF_ENTRY* table, int32_t count) {
  if (!table) return;
  for (int32_t i = 0; i < count; ++i) {
    BALL_ANIM_REF_ENTRY& e = table[i];
    ANIM_REF cell = {e.name_hash, {}};
    e.resource = Anim_ResolveNameHash(&cell);
    e.distance = 0.0f;
    e.turn = e.end_turn = 0;
    if (!e.resource) continue;
    const ANIM_ROOT_SAMPLE end = Anim_SampleRoot(e.resource, e.resource->duration);
    e.distance = std::sqrt(end.x * end.x + end.z * end.z);
    // The planar end point gives both measures: an end at x 3, z 4 is 5 away, and its direction is
    // kept as 0..65535.
    e.turn = static_cast<int32_t>(Util_Atan2Angle16(end.x, end.z)) & 0xffff;
    // Wrapping to signed 16 bits gives the short way round: heading 0x1000 less turn 0xF000
    // becomes 0x2000, not -0xE000.
    e.end_turn = static_cast<int16_t>(static_cast<uint16_t>(end.heading - e.turn));
  }
}

void Ball_SetEventAnimNames(const BALL_EVENT_ANIM_NAMES* names) {
  const BALL_EVENT_ANIM_NAMES none = {{ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH}, ANIM_NO_ANIMATION_HASH,
                                      ANIM_NO_ANIMATION_HASH};
  const BALL_EVENT_ANIM_NAMES& n = names ? *names : none;
  BEA::toward[0] = {n.toward_basket[0], {}};
  BEA::toward[1] = {n.toward_basket[1], {}};
  BEA::fixed = {n.fixed, {}};
  BEA::tap = {n.tap, {}};
}

const ANIM_CLIP* Ball_PickAttributeAnimation(GAME_ACTOR* actor) {
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  // A player without a roster row counts as unflagged and gets the second reference.
  const int32_t flagged = row && RosterRecord_GetHandedness(row) != 0;
  return Ball_ResolveRowClip(BEA::toward[flagged ? 0 : 1]);
}

void Ball_PlayRefTowardBasket(GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  if (!BEA::Usable(actor) || !clip) return;
  const float* p = actor->physics->position;
  // The heading runs from the player to the basket on the centre line: at x 200, z 274.445 with
  // side 1 the vector is (-200, 1000). His facing is then subtracted, since the clip takes a turn
  // relative to it.
  const int32_t heading =
      static_cast<int32_t>(Util_Atan2Angle16(-p[0], Ball_GetOffenceSide() * BEA::kBasketZ - p[2]));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.25f, 1.0f, heading - Anim_GetActorFacing(actor), 1, 0, nullptr);
}

void Ball_PlayTowardBasket(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  // Locked before the clip is picked, so the lock holds even when none resolves.
  BEA::Lock(actor);
  Ball_PlayRefTowardBasket(actor, Ball_PickAttributeAnimation(actor));
}

void Ball_PlayFixedBallAnimation(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  BEA::Lock(actor);
  BEA::PlayPlain(actor, Ball_ResolveRowClip(BEA::fixed));
}

void Ball_PlayTapAnimation(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  // The stamp is written whether or not a clip resolves, and the state is not locked here.
  actor->anim_state->state_stamp = GameTimer_GetRootSeconds();
  BEA::PlayPlain(actor, Ball_ResolveRowClip(BEA::tap));
}
