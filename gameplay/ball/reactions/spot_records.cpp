/*
 * Chooses ball animations by place: the records stored under a key are tested against the actor's
 * distance and bearing to the basket he attacks and against his facing, and a record with a
 * partner type also needs a team-mate in the right state and spot. Both pickers share one walk,
 * PickRecord, and differ only in the partner lookup they hand it. A choice points into the stored
 * lists, so a list has to be installed before picking and left alone while a choice from it is in
 * use. The pose and catch functions take other tables and rate rows by how far they miss a target,
 * without random draws.
 */
#include "gameplay/ball/reactions/spot_records.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "league/records/small_accessors.h"

namespace spot_records_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kFootToCm = 12.0f * 2.54f;
constexpr int32_t kFacingWindow = 8192;   // 45 degrees
constexpr int32_t kBasketWindow = 21845;  // 120 degrees

std::map<int32_t, std::vector<BALL_SPOT_RECORD>>& Lists() {
  static std::map<int32_t, std::vector<BALL_SPOT_RECORD>> lists;
  return lists;
}
// Wraps an angle difference to -32768..32767 so that turns across zero come out short: 65000 - 500
// = 64500 becomes -1036.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Direction(const GAME_ACTOR* a) { return a->team ? Actor_GetAttackDirection(a->team) : 1; }
// The bearing from the actor to the basket he attacks, and its distance.
int32_t ToBasket(const GAME_ACTOR* a, float* distance) {
  // The attacked basket lies at x 0 and at z plus or minus 1274.445 by attack direction; an actor
  // without a team is taken to attack +z.
  const float dx = -a->physics->position[0];
  const float dz = static_cast<float>(Direction(a)) * kBasketZ - a->physics->position[2];
  if (distance) *distance = std::sqrt(dx * dx + dz * dz);
  return static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
}
}  // namespace spot_records_local
namespace SRL = spot_records_local;

int32_t Ball_FitsSpotRecord(const BALL_SPOT_RECORD* record, const GAME_ACTOR* actor, int32_t facing,
                            int32_t mirrored) {
  if (!record || !actor || !actor->physics) return 0;
  float d = 0.0f;
  int32_t angle = SRL::ToBasket(actor, &d);
  d *= actor->scale;
  if (d < record->distance_min_ft * SRL::kFootToCm || d > record->distance_max_ft * SRL::kFootToCm) return 0;
  // Turns the bearing by half a circle for a team attacking -z, so one set of windows serves both
  // ends: straight down the court at that basket is 0x8000, which becomes 0x10000 and wraps to 0.
  if (SRL::Direction(actor) < 0) angle += 0x8000;
  angle = SRL::Signed16(angle);
  if (mirrored) angle = -angle;
  if (angle < Util_DegreesToAngle16(record->angle_min_deg) || angle > Util_DegreesToAngle16(record->angle_max_deg))
    return 0;
  const int32_t turn = Util_DegreesToAngle16(record->facing_deg);
  // With facing 0 and a record facing of 90 degrees (16384), the plain side wants the body at
  // -16384 and the mirrored side at 16384, each give or take 8192.
  const int32_t want = mirrored ? facing + turn : facing - turn;
  return std::abs(SRL::Signed16(actor->physics->facing - want)) <= SRL::kFacingWindow ? 1 : 0;
}

namespace spot_records_local {
constexpr float kPartnerReach = 60.96f;
constexpr float kPartnerSettle = 0.2f;
constexpr float kAngleToRadians = 6.283185307f / 65536.0f;

int32_t MatchesPartnerState(const GAME_ACTOR* m, int32_t type) {
  const int32_t c = Anim_GetStateCategory(m);
  if (type == 5) return c == 0x48 || c == 0x2a || c == 0x29 || c == 0x0c || c == 0x1e || c == 0x1f;
  if (type == 6 || type == 7) return c == 0x54;
  return MultiAnim_GetActionBlock(m) != nullptr || c == 0x25;
}

// The partner test with the best distance so far (in and out).
int32_t TestPartner(const GAME_ACTOR* actor, const GAME_ACTOR* m, int32_t type, const BALL_SPOT_RECORD* record,
                    int32_t facing, int32_t mirrored, float* best, float out_offset[5]) {
  if (!m || m == actor || !m->physics || !m->anim_state || !MatchesPartnerState(m, type)) return 0;
  if (Anim_TestTimedFlag(m->anim_state)) return 0;
  if (std::abs(Signed16(m->physics->facing - facing)) > kFacingWindow) return 0;
  const float a = static_cast<float>(facing & 0xffff) * kAngleToRadians;
  const float across = mirrored ? -record->partner_spot[0] : record->partner_spot[0];
  const float ahead = record->partner_spot[1];
  const float* p = actor->physics->position;
  // Ahead is (sin a, cos a) and right is (cos a, -sin a) in x and z. A partner spot of {30, 100}
  // at facing 0 lies 30 in x and 100 in z from the actor; at facing 16384 it lies 100 in x and -30
  // in z.
  const float sx = p[0] + ahead * std::sin(a) + across * std::cos(a);
  const float sz = p[2] + ahead * std::cos(a) - across * std::sin(a);
  const float dx = sx - m->physics->position[0], dz = sz - m->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  // The offset is written only when the distance improves, so after a walk over several team-mates
  // it belongs to the nearest; on a tie the earlier one stays.
  if (d >= *best) return 0;
  *best = d;
  if (out_offset) {
    out_offset[0] = dx, out_offset[1] = dz, out_offset[2] = 0.0f, out_offset[3] = 0.0f;
    out_offset[4] = kPartnerSettle;
  }
  return 1;
}

// The walk of both pickers; `find` gives the partner of a partner record
// (null: the side is not taken).
template <typename FIND>
int32_t PickRecord(GAME_ACTOR* actor, int32_t key, int32_t handed, int32_t facing, BALL_SPOT_RECORD_CHOICE* out,
                   FIND find) {
  if (!actor || !actor->physics || !out) return 0;
  int32_t count = 0;
  const BALL_SPOT_RECORD* records = Ball_GetSpotRecords(key, &count);
  if (!count) return 0;
  if (std::abs(Signed16(ToBasket(actor, nullptr) - actor->physics->facing)) > kBasketWindow) return 0;
  int32_t first = 0, last = 1;
  if (handed) {
    const PLAYERDATA* p = Actor_GetPlayerRow(actor);
    // Without a player row the actor is treated like handedness 0 and gets the mirrored side.
    first = last = p && RosterRecord_GetHandedness(p) != 0 ? 0 : 1;
  }
  // Counts the choices made, not the records that fit. The first fit passes its draw for certain,
  // since a remainder by 1 is 0. A second fit replaces it about one time in two; a third then has
  // one chance in three, or still one in two if the second was refused.
  uint32_t c = 0;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_SPOT_RECORD& r = records[i];
    uint32_t d = c + 1;
    for (int32_t side = first; side <= last; ++side) {
      if (!Ball_ResolveRowClip(side ? r.mirrored : r.animation) || !Ball_FitsSpotRecord(&r, actor, facing, side))
        continue;
      // The draw comes after the fit test and before the partner search: a record that does not
      // fit uses up no random number, while one refused for lack of a partner has used one but
      // leaves c and d unchanged. Another order would shift the generator's sequence for later
      // draws.
      if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % d) continue;
      GAME_ACTOR* partner = nullptr;
      float offset[5] = {};
      if (r.partner_type != 0 && !(partner = find(r, side, offset))) continue;
      *out = BALL_SPOT_RECORD_CHOICE{};
      // Points into the stored list, so replacing or clearing that key's list leaves the choice
      // dangling.
      out->record = &r;
      out->side = side;
      out->partner = partner;
      for (int32_t k = 0; k < 5; ++k) out->offset[k] = offset[k];
      ++c, ++d;
    }
  }
  return c ? 1 : 0;
}
}  // namespace spot_records_local

GAME_ACTOR* Ball_FindSpotPartner(const GAME_ACTOR* actor, int32_t type, const BALL_SPOT_RECORD* record, int32_t facing,
                                 int32_t mirrored, float out_offset[5]) {
  if (!actor || !actor->physics || !actor->team || !record) return nullptr;
  float best = SRL::kPartnerReach;
  GAME_ACTOR* found = nullptr;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (SRL::TestPartner(actor, m, type, record, facing, mirrored, &best, out_offset)) found = m;
  return found;
}

int32_t Ball_CheckSpotPartner(const GAME_ACTOR* actor, const GAME_ACTOR* partner, int32_t type,
                              const BALL_SPOT_RECORD* record, int32_t facing, int32_t mirrored, float out_offset[5]) {
  if (!actor || !actor->physics || !record || !partner || partner->team != actor->team) return 0;
  // A fresh limit for this one partner, who is compared with nobody else; out_offset stays
  // untouched when he fails.
  float best = SRL::kPartnerReach;
  return SRL::TestPartner(actor, partner, type, record, facing, mirrored, &best, out_offset);
}

int32_t Ball_PickSpotRecord(GAME_ACTOR* actor, int32_t key, int32_t handed, int32_t facing, BALL_SPOT_RECORD_CHOICE* out) {
  return SRL::PickRecord(actor, key, handed, facing, out, [&](const BALL_SPOT_RECORD& r, int32_t side, float* offset) {
    return Ball_FindSpotPartner(actor, r.partner_type, &r, facing, side, offset);
  });
}

int32_t Ball_PickSpotRecordFor(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t key, int32_t handed, int32_t facing,
                               BALL_SPOT_RECORD_CHOICE* out) {
  return SRL::PickRecord(actor, key, handed, facing, out, [&](const BALL_SPOT_RECORD& r, int32_t side, float* offset) {
    return Ball_CheckSpotPartner(actor, partner, r.partner_type, &r, facing, side, offset) ? partner : nullptr;
  });
}

void Ball_SetSpotRecords(int32_t key, const BALL_SPOT_RECORD* records, int32_t count) {
  if (!records || count <= 0)
    SRL::Lists().erase(key);
  else
    SRL::Lists()[key].assign(records, records + count);
}
const BALL_SPOT_RECORD* Ball_GetSpotRecords(int32_t key, int32_t* out_count) {
  auto it = SRL::Lists().find(key);
  const int32_t n = it == SRL::Lists().end() ? 0 : static_cast<int32_t>(it->second.size());
  if (out_count) *out_count = n;
  return n ? it->second.data() : nullptr;
}
void Ball_ClearSpotRecords() { SRL::Lists().clear(); }

// The scales let unlike errors be added: 30.48 cm and 40 degrees off give 1 + 1 = 2. A null record
// scores 0, the same as a perfect match, so a caller comparing scores has to rule it out first.
float Ball_PoseMatchScore(const BALL_POSE_RECORD* r, float x, float z, float angle_deg, int32_t sign) {
  if (!r) return 0.0f;
  const float s = static_cast<float>(sign);
  const float dx = x - s * r->x, dz = z - r->z;
  const int32_t a = static_cast<int32_t>(std::lround(static_cast<double>(angle_deg) * 65536.0 / 360.0));
  // The difference is cut to 16 bits before scaling, so 350 degrees against 10 counts as 20 apart,
  // not 340.
  const float da = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(a - r->angle * sign))) * 0.000137325f;
  return (dx * dx + dz * dz) * 0.00107639f + da * da;
}

int32_t Ball_PickNearestPoseRow(const BALL_POSE_ROW* rows, int32_t count, const float target[4], const GAME_ACTOR* actor,
                                int32_t facing, int32_t* out_heading, int32_t* out_row) {
  if (!rows || count <= 0 || !target || !actor || !actor->physics) return 0;
  const int32_t own = actor->physics->facing;
  const float* p = actor->physics->position;
  const float tx = target[0] - p[0], tz = target[2] - p[2];
  const int32_t bearing = static_cast<int32_t>(Util_Atan2Angle16(tx, tz));
  const float a = static_cast<float>(own & 0xffff) * SRL::kAngleToRadians;
  const float sn = std::sin(a), cs = std::cos(a);
  // There is no reach limit here: even a far target gets its nearest row, unlike the catch pick
  // below.
  float best = std::numeric_limits<float>::infinity();
  int32_t chosen = -1;
  for (int32_t i = 0; i < count; ++i) {
    const BALL_POSE_ROW& r = rows[i];
    // Each error is scaled so that 90 degrees of heading, 60 degrees of end facing or 45.72 cm of
    // offset on one axis costs 1; because of the squares, a row 91.44 cm short costs 4.
    const float eh = static_cast<float>(std::abs(SRL::Signed16(own + r.heading - bearing))) * (1.0f / 16384.0f);
    const float ef = static_cast<float>(std::abs(SRL::Signed16(own + r.facing - facing))) * 9.154994e-5f;
    const float ex = (r.offset[2] * sn + r.offset[0] * cs - tx) * 0.021872265f;
    const float ez = (r.offset[2] * cs - r.offset[0] * sn - tz) * 0.021872265f;
    const float e = eh * eh + ef * ef + ex * ex + ez * ez;
    if (e < best) best = e, chosen = i;
  }
  if (chosen < 0) return 0;
  if (out_heading) *out_heading = SRL::Signed16(own + rows[chosen].heading);
  if (out_row) *out_row = chosen;
  return 1;
}

const BALL_CATCH_ROW* Ball_PickCatchRow(const GAME_ACTOR* actor, const float target[4], int32_t use_short) {
  if (!actor || !actor->physics || !target) return nullptr;
  constexpr float kCatchReach = 60.96f;
  const BALL_CATCH_ROW* rows = Ball_GetCatchRows(use_short);
  const int32_t n = use_short ? BALL_CATCH_ROWS_SHORT : BALL_CATCH_ROWS_LONG;
  const int32_t facing = Anim_GetActorFacing(actor);
  const BALL_CATCH_ROW* best = nullptr;
  // Squared so the loop needs no root. A row of distance 100 aimed straight at a target 150 away
  // ends 50 short and qualifies; with the target at 170 it ends 70 short and does not.
  float best_d = kCatchReach * kCatchReach;
  for (int32_t i = 0; rows && i < n; ++i) {
    const BALL_CATCH_ROW& r = rows[i];
    if (!r.ref.animation) continue;
    const float a = static_cast<float>((r.heading + facing) & 0xffff) * (6.283185307f / 65536.0f);
    const float ex = actor->physics->position[0] + r.distance * std::sin(a) - target[0];
    const float ez = actor->physics->position[2] + r.distance * std::cos(a) - target[2];
    const float d = ex * ex + ez * ez;
    if (d < best_d) best_d = d, best = &r;
  }
  return best;
}
