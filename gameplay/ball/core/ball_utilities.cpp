#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/ball/core/ball_utilities.h"

#include "engine/math/matrix.h"
#include "gameplay/anim/clip/default_clip_names.h"

namespace ball_utilities_local {

// Each row keeps its distance (one of the two a row may hold, 22 or
// 40 in) and its full angle window; the default clip set has one pair, the
// shooting contact, which fills the first row of the two shot kinds (1 on
// the floor, 2 above the reach height), reaches the longer 40 in and allows
// its foul chance (flag bit 0). Every other row names no animation.
template <int32_t N>
struct PAIR_TABLE {
  BALL_CONTACT_PAIR_ROW rows[N];
  constexpr explicit PAIR_TABLE(bool shot = false) : rows{} {
    for (BALL_CONTACT_PAIR_ROW& r : rows) {
      r.distance = BALL_CONTACT_PAIR_SHORT;
      r.angle_min = -180.0f;
      r.angle_max = 180.0f;
    }
    if (shot) {
      rows[0].shooter = {ANIM_CLIP_SHOT_CONTACT, {}};
      rows[0].defender = {ANIM_CLIP_CONTEST_CONTACT, {}};
      rows[0].flags = 0x1u;
      rows[0].distance = BALL_CONTACT_PAIR_LONG;
    }
  }
};
constexpr PAIR_TABLE<4> kKind0;
constexpr PAIR_TABLE<13> kKind1(true);
constexpr PAIR_TABLE<6> kKind2(true);
constexpr PAIR_TABLE<18> kKind3;
constexpr PAIR_TABLE<4> kKind4;
constexpr PAIR_TABLE<11> kKind5;
constexpr PAIR_TABLE<5> kKind6;
constexpr PAIR_TABLE<9> kKind7;
constexpr const BALL_CONTACT_PAIR_ROW* kTables[BALL_CONTACT_PAIR_KINDS] = {
    kKind0.rows, kKind1.rows, kKind2.rows, kKind3.rows, kKind4.rows, kKind5.rows, kKind6.rows, kKind7.rows};

}  // namespace ball_utilities_local

void Ball_GetContactPairTable(int32_t kind, const BALL_CONTACT_PAIR_ROW** out_table, int32_t* out_count) {
  if (!out_table || !out_count || kind < 0 || kind >= BALL_CONTACT_PAIR_KINDS) return;
  *out_table = ball_utilities_local::kTables[kind];
  *out_count = BALL_CONTACT_PAIR_ROWS[kind];
}

float Ball_GetDeflectReachPoint(uint32_t flags, int32_t on_ball, const KZMATRIX* joints, float out_point[4]) {
  int32_t joint = on_ball ? 20 : 14;
  float reach = BALL_DEFLECT_REACH;
  if (on_ball && (flags & BALL_DEFLECT_FLAG_LOW_ON_BALL)) {
    joint = 19;
  } else if (!on_ball && (flags & BALL_DEFLECT_FLAG_LOW)) {
    joint = 13;
  } else if (on_ball && (flags & BALL_DEFLECT_FLAG_LONG_ON_BALL)) {
    joint = 20, reach = BALL_DEFLECT_LONG_REACH;
  } else if (!on_ball && (flags & BALL_DEFLECT_FLAG_LONG)) {
    joint = 14, reach = BALL_DEFLECT_LONG_REACH;
  }
  if (joints && out_point) {
    for (int32_t i = 0; i < 3; ++i) out_point[i] = joints[joint].m[3][i];
    out_point[3] = 1.0f;
  }
  return reach;
}

namespace ball_free_states {
constexpr int32_t kStates = 20;
constexpr uint8_t kFree[kStates] = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}  // namespace ball_free_states

int32_t Ball_IsFreeStateEntrySet(int32_t game_state) {
  return game_state >= 0 && game_state < ball_free_states::kStates ? ball_free_states::kFree[game_state] : 0;
}

void Ball_InstallFreeStates() {
  ANIM_ACTOR_QUERY_SERVICES q = Anim_GetActorQueryServices();
  q.Ball_IsFreeStateEntrySet = Ball_IsFreeStateEntrySet;
  Anim_SetActorQueryServices(&q);
}
