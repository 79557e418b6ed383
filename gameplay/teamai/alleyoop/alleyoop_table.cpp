#include "gameplay/teamai/alleyoop/alleyoop_table.h"

#include <cmath>
#include <initializer_list>

#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"

const int32_t ALLEYOOP_TABLE_SIZES[ALLEYOOP_TABLE_COUNT] = {214, 32, 64, 32, 64, 153, 32};

ALLEYOOP_FALLBACK_ROW ALLEYOOP_FALLBACK_ROWS[3] = {{nullptr, 365.76f}, {nullptr, 182.88f}, {nullptr, 0.0f}};
ALLEYOOP_APPROACH_TURN ALLEYOOP_APPROACH_TURNS[2] = {{nullptr, nullptr, 40, 120, 0x78u},
                                                     {nullptr, nullptr, 120, 180, 0x78u}};
ANIM_REF AlleyOopWaitAnim = {0, nullptr};
ANIM_REF AlleyOopApproachAnim = {0, nullptr};
float AlleyOopApproachSpeed = 0.0f;

namespace teamai_alleyoop_table_local {
// The default set's one finish: a standing layup caught high, the basket
// 250 cm ahead of its start, open to every angle, size and skill.
ANIM_REF oop_layup = {ANIM_CLIP_ALLEYOOP_LAYUP, nullptr};
ANIM_REF oop_layup_mirror = {ANIM_CLIP_ALLEYOOP_LAYUP_M, nullptr};
ALLEYOOP_FINISH DefaultLayupRow() {
  ALLEYOOP_FINISH row{};
  row.animation = &oop_layup;
  row.mirror_animation = &oop_layup_mirror;
  row.basket_z = 250.0f;
  for (int32_t* window : {row.approach_window, row.pass_window, row.facing_window}) {
    window[0] = -180;
    window[1] = 180;
  }
  row.rate = 1.0f;
  row.flags = ALLEYOOP_SKILL_BITS | ALLEYOOP_SIZE_BITS | ALLEYOOP_STANDING;
  row.weight = 1.0f;
  return row;
}
ALLEYOOP_FINISH main_rows[214] = {DefaultLayupRow()};
ALLEYOOP_FINISH main_extra[32], trail[64], trail_extra[32], lob[64], self_rows[153], self_extra[32];
ALLEYOOP_FINISH* const tables[ALLEYOOP_TABLE_COUNT] = {main_rows, main_extra, trail, trail_extra,
                                                       lob,       self_rows,  self_extra};
constexpr uint32_t kBallChannels[2] = {0x7432485bu, 0x7f115583u};
constexpr float kSampleStep = 1.0f / 15.0f;
// The catching hands' joints and their ball points in the joint's frame:
// along x by the side's sign, down its y and forward along its z.
constexpr int32_t kFirstHandJoint = 14, kSecondHandJoint = 20;
constexpr float kHandSide = 0.8f, kHandDown = 15.8f, kHandForward = 3.7f;

void HandBallPoint(const ANIM_CLIP* a, int32_t joint, float side, float t, float out[4]) {
  KZMATRIX m;
  Player_SampleJointMatrix(a, joint, t, &m);
  for (int32_t i = 0; i < 4; ++i)
    out[i] = side * m.m[0][i] - kHandDown * m.m[1][i] + kHandForward * m.m[2][i] + m.m[3][i];
}
constexpr float kLowest = -3.4028235e38f;

const ANIM_CLIP* Resolve(ANIM_REF* ref) {
  if (!ref || !Anim_IsNamedHash(ref->name_hash)) return nullptr;
  return Anim_GetRefAnimation(ref);
}
bool RuleBit15() { return GameType_TestRuleBit(0, 15) != 0; }
void Negate(int32_t w[2]) {
  const int32_t lo = w[0];
  w[0] = -w[1];
  w[1] = -lo;
}
}  // namespace teamai_alleyoop_table_local

namespace TAT = teamai_alleyoop_table_local;

ALLEYOOP_FINISH* TeamAI_GetAlleyOopTable(int32_t table) {
  return table >= 0 && table < ALLEYOOP_TABLE_COUNT ? TAT::tables[table] : nullptr;
}
int32_t TeamAI_IsExtraAlleyOopTable(int32_t table) {
  return table == ALLEYOOP_TABLE_MAIN_EXTRA || table == ALLEYOOP_TABLE_TRAIL_EXTRA || table == ALLEYOOP_TABLE_SELF_EXTRA;
}
int32_t TeamAI_IsAlleyOopUsable(const ALLEYOOP_FINISH* record, int32_t table) {
  if (!record || (record->derived_flags & ALLEYOOP_DERIVED_UNUSABLE) || !record->animation) return 0;
  if (!record->animation->animation) return 0;
  return TeamAI_IsExtraAlleyOopTable(table) && !TAT::RuleBit15() ? 0 : 1;
}

void TeamAI_DeriveAlleyOopFinish(ALLEYOOP_FINISH* r) {
  if (!r) return;
  const ANIM_CLIP* a = TAT::Resolve(r->animation);
  TAT::Resolve(r->mirror_animation);
  if (!a) {
    r->derived_flags |= ALLEYOOP_DERIVED_UNUSABLE;
    return;
  }
  r->derived_flags &= ~ALLEYOOP_DERIVED_UNUSABLE;
  r->takeoff_time = Anim_GetEventTime(a, 40);
  r->catch_time = Anim_GetEventTime(a, 21);
  const bool dunk = Anim_FindEvent(a, 33) != nullptr;
  if (dunk) {
    r->derived_flags &= ~ALLEYOOP_DERIVED_LAYUP;
    r->release_time = Anim_GetEventTime(a, 33);
  } else {
    r->derived_flags |= ALLEYOOP_DERIVED_LAYUP;
    r->release_time = 0.0f;
    bool found = false;
    for (const ANIM_EVENT* e = Anim_GetEventList(a); e && !found; e = Anim_NextEvent(e))
      if (e->id == 29 || e->id == 30) r->release_time = e->time, found = true;
    if (!found && (r->flags & (ALLEYOOP_LOB_A | ALLEYOOP_LOB_STRICT))) r->release_time = r->catch_time;
  }
  r->lead_in_end = Anim_FindEvent(a, 157) ? Anim_GetEventTime(a, 157) : 0.0f;
  r->peak_rise = 0.0f;
  r->release_joint_height = 0.0f;
  if (dunk && r->takeoff_time > TAT::kLowest) {
    float peak = Anim_SampleRootHeight(a, r->takeoff_time);
    for (float t = r->takeoff_time + TAT::kSampleStep; t < r->release_time && t < a->duration; t += TAT::kSampleStep) {
      const float h = Anim_SampleRootHeight(a, t);
      if (h <= peak) break;
      peak = h;
    }
    r->peak_rise = std::fmax(0.0f, peak - Anim_SampleRootHeight(a, r->release_time));
  }
  if (dunk) {
    float joint[4];
    Anim_GetBallJointPosition(joint, a, r->release_time, 0);
    r->release_joint_height = -joint[1];
  }
  r->start_distance = std::sqrt(r->basket_x * r->basket_x + r->basket_z * r->basket_z);
  if (r->lead_in_end > 0.0f) {
    ANIM_ROOT_DELTA d;
    Anim_SampleRootDelta(a, 0.0f, r->lead_in_end, &d);
    const float x = r->basket_x - d.dx, z = r->basket_z - d.dz;
    r->distance_after_lead_in = std::sqrt(x * x + z * z);
  } else {
    r->distance_after_lead_in = r->start_distance;
  }
  const float takeoff = r->takeoff_time > TAT::kLowest ? r->takeoff_time : 0.0f;
  r->takeoff_root_height = Anim_SampleRootHeight(a, takeoff);
  ANIM_ROOT_DELTA travel;
  Anim_SampleRootDelta(a, 0.0f, takeoff, &travel);
  r->takeoff_travel[0] = travel.dx;
  r->takeoff_travel[1] = travel.dz;
  const float catch_at = r->catch_time > TAT::kLowest ? r->catch_time : 0.0f;
  const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(a, catch_at);
  r->catch_root[0] = root.x - r->basket_x;
  r->catch_root[1] = root.y;
  r->catch_root[2] = root.z - r->basket_z;
  r->catch_root[3] = 1.0f;
  r->catch_distance = std::sqrt(r->catch_root[0] * r->catch_root[0] + r->catch_root[2] * r->catch_root[2]);
  for (float& v : r->ball_at_catch) v = 0.0f;
  int32_t channel = Anim_FindNamedChannel(a, TAT::kBallChannels[0]);
  if (channel < 0) channel = Anim_FindNamedChannel(a, TAT::kBallChannels[1]);
  if (channel >= 0) {
    ANIM_NAMED_KEY key;
    Anim_SampleChannelTransform(a, channel, catch_at, &key);
    r->ball_at_catch[0] = key.joint.translation.x;
    r->ball_at_catch[1] = key.joint.translation.y;
    r->ball_at_catch[2] = key.joint.translation.z;
    r->ball_at_catch[3] = key.joint.translation.w;
  }
  const int32_t side = Anim_GetSideEventBefore(a, 0, catch_at);
  if (channel < 0 && side >= 23 && side <= 26) {
    float first[4], second[4];
    if (side != 24) TAT::HandBallPoint(a, TAT::kFirstHandJoint, TAT::kHandSide, catch_at, first);
    if (side != 23) TAT::HandBallPoint(a, TAT::kSecondHandJoint, -TAT::kHandSide, catch_at, second);
    for (int32_t i = 0; i < 4; ++i)
      r->ball_at_catch[i] = side == 23 ? first[i] : side == 24 ? second[i] : 0.5f * (first[i] + second[i]);
  }
  r->catch_hands = side == 23   ? ALLEYOOP_HAND_FIRST
                   : side == 24 ? ALLEYOOP_HAND_SECOND
                                : ALLEYOOP_HAND_FIRST | ALLEYOOP_HAND_SECOND;
}

void TeamAI_MirrorAlleyOopFinish(ALLEYOOP_FINISH* out, const ALLEYOOP_FINISH* r) {
  if (!out || !r) return;
  *out = *r;
  out->animation = r->mirror_animation;
  out->basket_x = -r->basket_x;
  TAT::Negate(out->approach_window);
  TAT::Negate(out->pass_window);
  TAT::Negate(out->facing_window);
  out->catch_root[0] = -r->catch_root[0];
  out->ball_at_catch[0] = -r->ball_at_catch[0];
  out->takeoff_travel[0] = -r->takeoff_travel[0];
}

const ANIM_CLIP* TeamAI_FindApproachTurn(const ALLEYOOP_TURN_CONTEXT* c) {
  if (!c) return nullptr;
  const int32_t turn16 = static_cast<int16_t>(static_cast<uint16_t>(c->basket_heading - c->facing));
  const int32_t a = static_cast<int32_t>(static_cast<float>(turn16) * 360.0f / 65536.0f);
  constexpr uint32_t kLobBits = ALLEYOOP_LOB_A | ALLEYOOP_LOB_STRICT;
  for (const ALLEYOOP_APPROACH_TURN& row : ALLEYOOP_APPROACH_TURNS) {
    if ((c->required_flags & ~kLobBits) != (c->flag_mask & ~kLobBits & row.mask)) continue;
    if (row.minimum <= a && a <= row.maximum) return TAT::Resolve(row.animation);
    if (row.minimum <= -a && -a <= row.maximum) return TAT::Resolve(row.mirror);
  }
  return nullptr;
}

void TeamAI_ResolveAlleyOopTables() {
  TeamAI_ClearAlleyOopState();
  // The shipped row is looked up afresh: the set loaded for this game may
  // not be the one the last game resolved.
  TAT::oop_layup.animation = nullptr;
  TAT::oop_layup_mirror.animation = nullptr;
  const bool extra = TAT::RuleBit15();
  for (int32_t t = 0; t < ALLEYOOP_TABLE_COUNT; ++t) {
    if (TeamAI_IsExtraAlleyOopTable(t) && !extra) continue;
    for (int32_t i = 0; i < ALLEYOOP_TABLE_SIZES[t]; ++i) TeamAI_DeriveAlleyOopFinish(&TAT::tables[t][i]);
  }
  for (ALLEYOOP_FALLBACK_ROW& row : ALLEYOOP_FALLBACK_ROWS) TAT::Resolve(row.animation);
  for (ALLEYOOP_APPROACH_TURN& row : ALLEYOOP_APPROACH_TURNS) TAT::Resolve(row.animation), TAT::Resolve(row.mirror);
  TAT::Resolve(&AlleyOopWaitAnim);
  const ANIM_CLIP* approach = TAT::Resolve(&AlleyOopApproachAnim);
  AlleyOopApproachSpeed = 0.0f;
  if (approach && approach->duration > 0.0f) {
    ANIM_ROOT_DELTA d;
    Anim_SampleRootDelta(approach, 0.0f, approach->duration, &d);
    AlleyOopApproachSpeed = d.dt > 0.0f ? 1.05f * d.dz / d.dt : 0.0f;
  }
}

void TeamAI_ResolveTables() { TeamAI_ResolveAlleyOopTables(); }
