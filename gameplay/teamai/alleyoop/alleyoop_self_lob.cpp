#include "gameplay/teamai/alleyoop/alleyoop_self_lob.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "gameplay/teamai/shots/shot_chance.h"

namespace teamai_alleyoop_self_lob_local {
SELF_LOB_SEAMS seams = {};
constexpr float kStandingScore = 8361.274f;  // 91.44 cm squared
constexpr float kHeightMatch = 25.4f;
constexpr float kCatchDistanceMatch = 38.1f;
constexpr float kAfterReference = 0.19f;
int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
bool Usable(const ALLEYOOP_FLIGHT_SAMPLE& s, const ALLEYOOP_FLIGHT_PREDICTION& p) {
  if (s.kind == 8 || s.kind == 9) return false;
  if (p.counters[0] == 0 && p.counters[1] == 0) return false;
  if (s.counters[0] < p.counters[0] || s.counters[1] < p.counters[1]) return false;
  return s.after_reference >= kAfterReference;
}
}  // namespace teamai_alleyoop_self_lob_local

namespace TSL = teamai_alleyoop_self_lob_local;

void TeamAI_SetSelfLobSeams(const SELF_LOB_SEAMS* seams) { TSL::seams = seams ? *seams : SELF_LOB_SEAMS{}; }
const SELF_LOB_SEAMS& TeamAI_GetSelfLobSeams() { return TSL::seams; }

int32_t TeamAI_TestSelfLobFinish(const ALLEYOOP_FINISH* f, const ALLEYOOP_CONTEXT* c, SELF_LOB_PICK* pick) {
  if (!f || !c || !pick || !TSL::seams.Ball_FindFlightSampleAtHeight) return 0;
  const bool layup = (f->derived_flags & ALLEYOOP_DERIVED_LAYUP) != 0;
  const bool standing = (f->flags & ALLEYOOP_STANDING) != 0;
  if (!((layup ? c->layup_skill_mask : c->dunk_skill_mask) & f->flags)) return 0;
  if ((f->flags & c->flag_mask) != c->required_flags) return 0;
  const float s = c->scale;
  const ALLEYOOP_JUMP j = TeamAI_PlanAlleyOopJump(f, c, nullptr, 0.0f);
  const float u = j.to_catch + j.start_offset, h = j.catch_height;
  ALLEYOOP_FLIGHT_SAMPLE sample{};
  ALLEYOOP_FLIGHT_PREDICTION prediction{};
  if (!TSL::seams.Ball_FindFlightSampleAtHeight(c->ball, u, u + (standing ? 0.5f : 0.75f), h, &sample, &prediction))
    return 0;
  const float tau = sample.time;
  if (tau < u || !TSL::Usable(sample, prediction)) return 0;
  if (std::fabs(sample.point[1] - h) > TSL::kHeightMatch) return 0;
  const float rx = sample.point[0] - c->basket[0], rz = sample.point[2] - c->basket[2];
  const float r = std::sqrt(rx * rx + rz * rz);
  const TEAMAI_SHOT_SEAMS* shot = TeamAI_GetShotSeams();
  const float tuning = shot->Behavior_GetContestTuning ? shot->Behavior_GetContestTuning() : 0.0f;
  if (r < tuning * 11.811f + 22.9235f + 1.0f) return 0;
  if (std::fabs(r - f->catch_distance * s) > TSL::kCatchDistanceMatch) return 0;
  const int32_t theta = TSL::Heading(rx, rz) - TSL::Heading(f->catch_root[0], f->catch_root[2]);
  float ox = 0.0f, oz = 0.0f;
  TeamAI_TurnVector(f->basket_x * s, f->basket_z * s, theta, &ox, &oz);
  const float S[4] = {c->basket[0] - ox, 0.0f, c->basket[2] - oz, 1.0f};
  const int32_t to_basket = TSL::Heading(c->basket[0] - S[0], c->basket[2] - S[2]);
  const int32_t v = static_cast<int32_t>(
      static_cast<float>(TSL::Signed16(to_basket - (c->attack_direction > 0.0f ? 0x8000 : 0) - 0x8000)) * 360.0f /
      65536.0f);
  if (v < f->approach_window[0] || v > f->approach_window[1]) return 0;
  float tx = 0.0f, tz = 0.0f;
  TeamAI_TurnVector(f->takeoff_travel[0] * s, f->takeoff_travel[1] * s, theta, &tx, &tz);
  const float T[4] = {S[0] + tx, 0.0f, S[2] + tz, 1.0f};
  const float delay = tau - u;
  float x[2] = {c->receiver_point[0], c->receiver_point[2]};
  if (!standing) {
    const float dx = T[0] - x[0], dz = T[2] - x[1];
    if (std::abs(TSL::Signed16(TSL::Heading(dx, dz) - theta)) > 0x2000) return 0;
    const float len = std::sqrt(dx * dx + dz * dz);
    const float run = s * AlleyOopApproachSpeed * delay;
    if (len > 0.0f) x[0] += dx * run / len, x[1] += dz * run / len;
  }
  const float qx = S[0] - x[0], qz = S[2] - x[1];
  const float q = qx * qx + qz * qz;
  if (q > (standing ? std::fmin(pick->best_score, TSL::kStandingScore) : pick->best_score)) return 0;
  const float inner = std::fmax(0.0f, f->distance_after_lead_in * s - 91.44f);
  const float outer = f->start_distance * s + 76.2f;
  const float bx = x[0] - c->basket[0], bz = x[1] - c->basket[2];
  const float band = std::sqrt(bx * bx + bz * bz);
  if (band < inner || band > outer) return 0;
  std::copy(S, S + 4, pick->start_point);
  std::copy(sample.point, sample.point + 4, pick->ball_point);
  std::copy(T, T + 4, pick->takeoff_point);
  pick->catch_time = tau;
  pick->delay = delay;
  pick->best_score = q;
  pick->finish_turn = theta;
  return 1;
}

int32_t TeamAI_ScanSelfLobTable(int32_t n, SELF_LOB_PICK* pick, const ALLEYOOP_CONTEXT* c, int32_t table) {
  if (!pick) return 0;
  *pick = SELF_LOB_PICK{};
  pick->best_score = SELF_LOB_FIRST_SCORE;
  ALLEYOOP_FINISH* rows = TeamAI_GetAlleyOopTable(table);
  if (!rows || !c) return 0;
  n = std::min(n, ALLEYOOP_TABLE_SIZES[table]);
  for (int32_t i = 0; i < n; ++i) {
    const ALLEYOOP_FINISH* f = &rows[i];
    if (TeamAI_IsAlleyOopUsable(f, table) && TeamAI_TestSelfLobFinish(f, c, pick)) pick->record = f, pick->mirrored = 0;
    ALLEYOOP_FINISH mirror;
    TeamAI_MirrorAlleyOopFinish(&mirror, f);
    if (TeamAI_IsAlleyOopUsable(&mirror, table) && TeamAI_TestSelfLobFinish(&mirror, c, pick))
      pick->record = f, pick->mirrored = 1;
  }
  return pick->record ? 1 : 0;
}
