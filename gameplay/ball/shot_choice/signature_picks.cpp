#include "gameplay/ball/shot_choice/signature_picks.h"

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "league/records/small_accessors.h"

namespace signature_picks_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kCmToFeet = 0.0328084f;
constexpr float kAngleToDegrees = 360.0f / 65536.0f;
constexpr uint32_t kStateBit5 = 1u << 5, kStateBit6 = 1u << 6;
constexpr uint32_t kBonusBit22 = 1u << 22, kBonusBit23 = 1u << 23;

// The default clip set's rows; every other kind ships empty.
std::vector<BALL_SIGNATURE_ROW> Shipped() {
  const ANIM_REF none = {ANIM_NO_ANIMATION_HASH, {}};
  return {
      {16, 0, -180.0f, 180.0f, 0.0f, 94.0f, 3u, {ANIM_CLIP_SHOT_JUMP, {}}, none, 0, {0.0f, 0.0f}, 1.0f, 0u},
      {17, 0, -180.0f, 180.0f, 0.0f, 15.0f, 3u, {ANIM_CLIP_SHOT_LAYUP, {}}, none, 0, {0.0f, 0.0f}, 1.0f, 0u},
      {18, 1, -180.0f, 180.0f, 0.0f, 12.0f, 3u, {ANIM_CLIP_SHOT_DUNK, {}}, none, 0, {0.0f, 0.0f}, 1.0f, 0u},
      // The shot start's jump-shot package: one clip for either hand.
      {22, 0, -180.0f, 180.0f, 0.0f, 94.0f, 3u, {ANIM_CLIP_SHOT_JUMP, {}}, {ANIM_CLIP_SHOT_JUMP, {}}, 0, {0.0f, 0.0f},
       1.0f, 0u},
  };
}
std::vector<BALL_SIGNATURE_ROW>& Rows() {
  static std::vector<BALL_SIGNATURE_ROW> rows = Shipped();
  return rows;
}

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
uint32_t SwapSides(uint32_t s) { return (s & ~3u) | ((s & 1u) << 1) | ((s >> 1) & 1u); }
int32_t InWindow(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The player's entry id of the kind: the field of the first style of that
// kind; 0 without a player or a style of the kind.
int32_t PlayerKey(const GAME_ACTOR* actor, int32_t kind) {
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  if (!p) return 0;
  for (int32_t s = 0; s < SIGNATURE_STYLE_COUNT; ++s)
    if (Anim_GetSignatureStyleKind(s) == kind) return Anim_GetPlayerSignatureId(s, p);
  return 0;
}

int32_t Pick(const BALL_SIGNATURE_QUERY* q, MULTIANIM_SIGNATURE_PICK* out) {
  int32_t count = 0, mirrored = 0;
  BALL_SIGNATURE_ROW* rows = Ball_GetSignatureRows(&count);
  const BALL_SIGNATURE_ROW* r = Ball_PickSignatureEntry(q, rows, count, &mirrored);
  if (!r) return 0;
  *out = MULTIANIM_SIGNATURE_PICK{};
  out->animation = Ball_ResolveRowClip(r->animation);
  out->mirrored_animation = Ball_ResolveRowClip(r->mirrored);
  out->mirrored = mirrored;
  out->sub_kind_index = r->sub_kind_index;
  out->angles_deg[0] = r->angles_deg[0];
  out->angles_deg[1] = r->angles_deg[1];
  out->speed = r->speed;
  out->flags = r->flags;
  out->entry = r;
  return 1;
}
}  // namespace signature_picks_local
namespace SPL = signature_picks_local;

int32_t Ball_BuildSignatureQuery(GAME_ACTOR* actor, int32_t kind, BALL_SIGNATURE_QUERY* out) {
  if (!actor || !actor->physics || !out) return 0;
  *out = BALL_SIGNATURE_QUERY{};
  out->kind = kind;
  out->key = SPL::PlayerKey(actor, kind);
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  out->handedness = p && RosterRecord_GetHandedness(p) != 0 ? 1 : 0;
  out->side = out->handedness ? 2 : 1;
  const uint32_t w = actor->anim_state ? actor->anim_state->flag_word1 : 0u;
  // The test that splits classes 2 and 1 is not given: bit 5 set reads 2.
  out->state_class = !(w & SPL::kStateBit6) && !(w & SPL::kStateBit5) ? 4 : (w & SPL::kStateBit5 ? 2 : 8);
  out->bonus_class = w & SPL::kBonusBit22 ? 5 : (w & SPL::kBonusBit23 ? 10 : 0);
  const float* at = actor->physics->position;
  const float bz = static_cast<float>(actor->team ? Actor_GetAttackDirection(actor->team) : 1) * SPL::kBasketZ;
  const float dx = -at[0], dz = bz - at[2];
  out->distance_ft = std::sqrt(dx * dx + dz * dz) * SPL::kCmToFeet;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  out->facing_offset = SPL::Signed16(Anim_GetActorFacing(actor) - to_basket);
  out->angle_deg = static_cast<float>(out->facing_offset) * SPL::kAngleToDegrees;
  return 1;
}

const BALL_SIGNATURE_ROW* Ball_PickSignatureEntry(const BALL_SIGNATURE_QUERY* q, const BALL_SIGNATURE_ROW* rows,
                                                  int32_t count, int32_t* out_mirrored) {
  if (out_mirrored) *out_mirrored = 0;
  if (!q || !rows) return nullptr;
  const BALL_SIGNATURE_ROW* chosen = nullptr;
  uint32_t n = 0;
  auto offer = [&](const BALL_SIGNATURE_ROW* r, int32_t mirrored) {
    ++n;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % n == 0) {
      chosen = r;
      if (out_mirrored) *out_mirrored = mirrored;
    }
  };
  for (int32_t i = 0; i < count; ++i) {
    const BALL_SIGNATURE_ROW* r = &rows[i];
    if (r->kind != q->kind || r->key != q->key) continue;
    const uint32_t side = static_cast<uint32_t>(q->side);
    if ((r->sides & side) && SPL::InWindow(q->angle_deg, r->angle_min_deg, r->angle_max_deg) &&
        Ball_ResolveRowClip(r->animation))
      offer(r, 0);
    if ((SPL::SwapSides(r->sides) & side) && SPL::InWindow(-q->angle_deg, r->angle_min_deg, r->angle_max_deg) &&
        Ball_ResolveRowClip(r->mirrored))
      offer(r, 1);
  }
  return chosen;
}

int32_t Ball_GetSignatureFallbackKey(int32_t kind) {
  switch (kind) {
    case 16: case 17: case 19: case 20: return 0;
    case 18: return 1;
    case 30: case 32: case 33: return 2;
    case 31: return 10;
    default: return -1;
  }
}

int32_t Ball_PickSignatureAnimation(GAME_ACTOR* actor, int32_t kind, MULTIANIM_SIGNATURE_PICK* out) {
  BALL_SIGNATURE_QUERY q{};
  if (!out || !Ball_BuildSignatureQuery(actor, kind, &q)) return 0;
  if (SPL::Pick(&q, out)) return 1;
  if (kind == 17) {
    BALL_SIGNATURE_QUERY other = q;
    other.side ^= 3;
    if (SPL::Pick(&other, out)) return 1;
  }
  const int32_t fallback = Ball_GetSignatureFallbackKey(kind);
  if (fallback < 0 || fallback == q.key) return 0;
  q.key = fallback;
  return SPL::Pick(&q, out);
}

void Ball_SetSignatureRows(const BALL_SIGNATURE_ROW* rows, int32_t count) {
  SPL::Rows() = rows ? std::vector<BALL_SIGNATURE_ROW>(rows, rows + (count > 0 ? count : 0)) : SPL::Shipped();
}

BALL_SIGNATURE_ROW* Ball_GetSignatureRows(int32_t* out_count) {
  if (out_count) *out_count = static_cast<int32_t>(SPL::Rows().size());
  return SPL::Rows().data();
}
