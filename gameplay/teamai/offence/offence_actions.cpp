#include "gameplay/teamai/offence/offence_actions.h"

#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/ratings/rating_getters.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/guard_spot_types.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

const int32_t TEAMAI_SPOTS_LEFT_TO_RIGHT[9] = {10, 8, 6, 4, 3, 5, 7, 9, 11};
const int32_t TEAMAI_SPOTS_RIGHT_TO_LEFT[9] = {11, 9, 7, 5, 3, 4, 6, 8, 10};
GAME_ACTOR* TeamAI_PickedPostPlayer = nullptr;

namespace offence_actions_local {
constexpr int32_t kLive = 10;
constexpr int32_t kPlayState = 6;
constexpr float kBasketZ = 1274.445f;
constexpr float kCatchRange = 853.44f;
constexpr float kScreenOffset = 121.92f;
constexpr float kScreenReachSq = 580644.0f;  // 762 cm
constexpr int32_t kScreenState = 2, kTwoManState = 6;
// The lane is 243.84 cm either side of x = 0; a path is clipped at its sides
// grown by the margin.
constexpr float kLaneHalf = 243.84f, kLaneNear = 838.2f, kLaneFar = 2865.12f, kLaneMargin = 15.24f;
constexpr uint32_t kAllSpots = (1u << TEAMAI_FLOOR_SPOTS) - 1u;
constexpr uint32_t kRootDriven = 1u << 11;  // of the animation player's clip word
constexpr uint32_t kNearestMask = ~0x7u;    // spots 3 and up
TEAMAI_SCREEN_CALL_SEAMS screen_call{};
TEAMAI_CATCH_SEAMS catch_seams{};

// The general two-man table: rows marked made up follow the examples.
constexpr TWO_MAN_ROW kTwoMan[] = {
    {3, 14, 20, 0, TEAMAI_SPOTS_LEFT | 0x1000u, TEAMAI_ANY_SPOT},  // example
    {7, 3, 4, 1, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},                // example
    {3, 16, 18, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {3, 9, 20, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {3, 18, 5, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {3, 20, 7, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {5, 18, 7, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {5, 20, 9, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {5, 3, 12, 1, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {5, 14, 11, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {5, 16, 20, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {5, 12, 18, 1, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {7, 18, 11, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {7, 20, 5, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {7, 16, 9, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {7, 14, 20, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {7, 5, 18, 1, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {9, 20, 7, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {9, 16, 14, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {9, 18, 5, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {9, 7, 20, 1, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {9, 14, 3, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
    {9, 11, 16, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},              // made up
    {9, 5, 18, 0, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},               // made up
};
static_assert(sizeof(kTwoMan) / sizeof(kTwoMan[0]) == 24, "the general table");
// The post table: ball at 5.
constexpr TWO_MAN_ROW kPost[] = {
    {5, 20, 19, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},  // example
    {5, 20, 18, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},  // made up
    {5, 18, 20, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},  // made up
    {5, 19, 17, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},  // made up
    {5, 20, 7, 3, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},   // made up
    {5, 17, 20, 2, TEAMAI_ANY_SPOT, TEAMAI_ANY_SPOT},  // made up
};
static_assert(sizeof(kPost) / sizeof(kPost[0]) == 6, "the post table");

float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// The offence's set kind (a reading of its "set global": the set word of
// the coach record, 0 while no set runs).
int32_t SetKind(const TEAM_GAME_RECORD* team) {
  return team && team->control ? team->control->called_play : 0;
}

bool Flagged(const GAME_ACTOR* a) { return (a->flags & ACTOR_FLAG_SKIP) != 0; }

bool InPostHold(const GAME_ACTOR* a) { return catch_seams.Anim_IsInPostHold && catch_seams.Anim_IsInPostHold(a); }

bool HasUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

int32_t Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? RosterRecord_GetAttribute(p, n) : 0;
}

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}

// The decisions run for a team in play state 6, and under the override
// only with the full-game flag or in the offence drill.
bool DecisionsRun(const TEAM_GAME_RECORD* team) {
  if (!team || !team->control || team->control->phase != kPlayState) return false;
  return !GameMode_IsOverrideEnabled() || CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) ||
         CourtEval_GetDrillBlock()->index == 19;
}

int32_t OffenceStyle(const TEAM_GAME_RECORD* team) {
  return team ? GameMode_GetTeamSettings(team->side_index).offence_style : 0;
}

float Distance2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

float BasketDistance(const GAME_ACTOR* a) {
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  const float basket[4] = {0.0f, 0.0f, d * kBasketZ, 1.0f};
  return std::sqrt(Distance2(a->physics->position, basket));
}

GAME_ACTOR* Guard(const GAME_ACTOR* b) {
  if (!b || !b->team || !b->team->opponent) return nullptr;
  for (GAME_ACTOR* d = b->team->opponent->first_player; d; d = Actor_GetNextTeammate(d))
    if (Actor_GetOpponent(d) == b) return d;
  return nullptr;
}

GAME_ACTOR* InSlot(const TEAM_GAME_RECORD* t, int32_t slot) {
  for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

// The post mismatch sum of a player (the defender's with rating 19 for 15).
float MismatchSum(const GAME_ACTOR* p, int32_t post_rating) {
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  if (!row) return 0.0f;
  return 0.3f * static_cast<float>(GameMode_HeightToRating(row->height_cm)) +
         0.15f * static_cast<float>(GameMode_ScaleTo99(static_cast<float>(static_cast<int32_t>(row->weight_lb)))) +
         0.1f * static_cast<float>(Rating(p, 41)) + 0.1f * static_cast<float>(Rating(p, 27)) +
         0.35f * static_cast<float>(Rating(p, post_rating));
}

int32_t IndexIn(const int32_t list[9], int32_t spot) {
  for (int32_t i = 0; i < 9; ++i)
    if (list[i] == spot) return i;
  return -1;
}
}  // namespace offence_actions_local

namespace OAL = offence_actions_local;

void TeamAI_ResetOffenceActions() { TeamAI_PickedPostPlayer = nullptr; }

void TeamAI_SetScreenCallSeams(const TEAMAI_SCREEN_CALL_SEAMS* seams) {
  OAL::screen_call = seams ? *seams : TEAMAI_SCREEN_CALL_SEAMS{};
}
const TEAMAI_SCREEN_CALL_SEAMS& TeamAI_GetScreenCallSeams() { return OAL::screen_call; }

void TeamAI_SetCatchSeams(const TEAMAI_CATCH_SEAMS* seams) {
  OAL::catch_seams = seams ? *seams : TEAMAI_CATCH_SEAMS{};
}
const TEAMAI_CATCH_SEAMS& TeamAI_GetCatchSeams() { return OAL::catch_seams; }

void TeamAI_GetPositionAfterAnim(const GAME_ACTOR* p, float out[4]) {
  const bool root = p && p->anim_player && (p->anim_player->clip_word & OAL::kRootDriven);
  // Past the clip's end: the prediction stops at it.
  Anim_PredictActorPosition(root ? FLT_MAX : 0.0f, p, out);
}

int32_t TeamAI_UpdateOffence(TEAM_GAME_RECORD* offence) {
  if (!offence) return 0;
  COURTEVAL_OFFENCE_BLOCK* block = CourtEval_GetOffenceBlock();
  if (!block->roles_marked) CourtEval_SetUpOffenceRoles(offence);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* b = ball ? ball->holder : nullptr;
  if (b && (b->kind != ACTOR_KIND_PLAYER || b->team != offence)) b = nullptr;
  if (GameMode_GetPlayType() == 4 && GameMode_IsLocalVariant2()) b = nullptr;
  CourtEval_UpdateOffencePhase(b);
  if (!b || !b->physics) return 0;
  if (OAL::DecisionsRun(offence) &&
      b->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(offence)) < 0.0f) {
    // The back-court hand-over of the set plays is not written yet: the
    // holder brings the ball up himself.
    return 1;
  }
  if (!CourtEval_IsOffenceReady(b)) return 0;
  CourtEval_EndHolderAction(b);
  TeamAI_RefreshFormation(b);
  if (block->phase <= 2) TeamAI_ChooseOffBallOption(b, TeamAI_GetSpot(b));
  return 1;
}

void TeamAI_ChooseOffBallOption(GAME_ACTOR* b, int32_t s) {
  if (!b || !b->team || !b->anim_state || !OAL::DecisionsRun(b->team)) return;
  const float least = OAL::HasUser(b) ? 1.0f : 0.1f;
  if (b->anim_state->time_in_state < least) return;
  if (OAL::Now() - TeamAI_GetLastOffenceActionTime(b->team->side_index) < 1.0f) return;
  float cut = 1.0f, two_man = 1.0f, post = 1.0f;
  const int32_t style = OAL::HasUser(b) ? OAL::OffenceStyle(b->team) : 0;
  if (style == 1) cut = two_man = post = 0.0f;
  if (style == 2) cut = post = 0.0f;

  BEHAVIOR_WEIGHTED_PAIR entries[5] = {};
  BEHAVIOR_WEIGHTED_LIST list{entries, 0, 0.0f};
  auto add = [&](int32_t kind, float w) {
    if (w <= 0.0f) return;
    entries[list.count++] = {kind, w};
    list.total += w;
  };
  GAME_ACTOR* q4 = OAL::InSlot(b->team, 4);
  GAME_ACTOR* q5 = OAL::InSlot(b->team, 5);
  if (cut > 0.0f && !(b->controller && (b->controller->assist_flags & (1u << 6)))) {
    const float w = cut * static_cast<float>(OAL::Attribute(b, 33)) * static_cast<float>(TeamAI_GetSpotValue(b, s, 2)) *
                    0.0101f;
    const bool h4 = q4 && q4 != b && TeamAI_HasReaction(b, q4, s);
    const bool h5 = q5 && q5 != b && TeamAI_HasReaction(b, q5, s);
    const float r4 = static_cast<float>(OAL::Attribute(q4, 34)), r5 = static_cast<float>(OAL::Attribute(q5, 34));
    if (h4 && h5 && r4 + r5 > 0.0f) {
      add(1, w * r4 / (r4 + r5));
      add(2, w * r5 / (r4 + r5));
    } else if (h4) {
      add(1, w);
    } else if (h5) {
      add(2, w);
    }
  }
  TWO_MAN_ACTION action{};
  if (two_man > 0.0f && TeamAI_FindTwoManAction(&action, b, s))
    add(3, static_cast<float>(OAL::Attribute(action.first, 36)) * two_man);
  TeamAI_PickedPostPlayer = nullptr;
  if (post > 0.0f) {
    const uint32_t bit = TeamAI_SpotBit(s);
    const uint32_t mask = bit & TEAMAI_SPOTS_RIGHT   ? 0x1ff550u
                          : bit & TEAMAI_SPOTS_LEFT ? 0x1ffaa0u
                                                    : OAL::kAllSpots;
    float sum = 0.0f, picked = 0.0f;
    for (GAME_ACTOR* p = b->team->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == b || !(mask & TeamAI_SpotBit(TeamAI_GetSpot(p)))) continue;
      const float v = static_cast<float>(TeamAI_GetPostUpValue(p));
      if (v <= 0.0f) continue;
      sum += v;
      if (OAL::Random() < v / sum) TeamAI_PickedPostPlayer = p, picked = v;
    }
    if (TeamAI_PickedPostPlayer) add(4, picked * post);
  }
  if (list.count == 0) return;
  const int32_t kind = Behavior_PickWeighted(&list);
  switch (kind) {
    case 1:
    case 2:
      TeamAI_ReactAndScreen(b, kind == 1 ? q4 : q5, s);
      break;
    case 3: {
      TeamAI_StartTwoManAction(&action);
      TWO_MAN_ACTION more{};
      if (TeamAI_FindTwoManAction(&more, b, s)) TeamAI_StartTwoManAction(&more);
      break;
    }
    case 4: {
      SPOT_MATES mates;
      TeamAI_CollectMateMasks(s, &mates, b, 0);
      TWO_MAN_ACTION post_action{};
      if (TeamAI_PickActionRow(6, OAL::kPost, &post_action, TeamAI_PickedPostPlayer, &mates))
        TeamAI_StartTwoManAction(&post_action);
      break;
    }
    default:
      break;
  }
}

void TeamAI_CollectMateMasks(int32_t s, SPOT_MATES* out, GAME_ACTOR* b, int32_t set_play_only) {
  *out = SPOT_MATES{};
  out->mirrored = TeamAI_SpotBit(s) & TEAMAI_SPOTS_RIGHT ? 1 : 0;
  out->ball_spot = out->mirrored ? TeamAI_MirrorSpot(s) : s;
  if (!b || !b->team) return;
  const bool five = GameType_GetRuleWord(4) == 5;
  for (GAME_ACTOR* p = b->team->first_player; p && out->count < 4; p = Actor_GetNextTeammate(p)) {
    if (p == b) continue;
    const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(p);
    if (set_play_only && r && !r->set_play) continue;
    const int32_t spot = out->mirrored ? TeamAI_MirrorSpot(TeamAI_GetSpot(p)) : TeamAI_GetSpot(p);
    out->team_mask |= TeamAI_SpotBit(spot);
    if (TeamAI_IsPlayerBusy(p)) continue;
    const int32_t slot = Actor_GetCourtSlot(p);
    const PLAYERDATA* row = Actor_GetPlayerRow(p);
    const bool big = five ? (slot == 4 || slot == 5) : (row && RosterRecord_GetPrimaryPosition(row) > 2);
    uint32_t need = TEAMAI_ANY_SPOT;
    if (big) need = TEAMAI_SPOTS_LOW_POSTS;
    else if (b->team->control && b->team->control->called_play == 4) need = TEAMAI_SPOTS_PERIMETER;
    const int32_t i = out->count++;
    out->mates[i] = p;
    out->spot_bits[i] = TeamAI_SpotBit(spot);
    out->requirement[i] = need;
  }
}

float TeamAI_GetActionWeight(GAME_ACTOR* first, GAME_ACTOR* second, const TWO_MAN_ROW* row, int32_t mirrored) {
  if (!row) return 0.0f;
  if (row->kind == 2 || row->kind == 3) return 1.0f;
  const int32_t spot = mirrored ? TeamAI_MirrorSpot(row->first_spot) : row->first_spot;
  const float w = static_cast<float>(OAL::Attribute(first, 36) + TeamAI_GetSpotValue(first, spot, 0) +
                                     OAL::Attribute(second, 37));
  return w < 1.0f ? 1.0f : w;
}

int32_t TeamAI_PickActionRow(int32_t count, const TWO_MAN_ROW* rows, TWO_MAN_ACTION* out, GAME_ACTOR* mover,
                             const SPOT_MATES* m) {
  *out = TWO_MAN_ACTION{};
  float sum = 0.0f;
  for (int32_t r = 0; rows && m && r < count; ++r) {
    const TWO_MAN_ROW& row = rows[r];
    if (row.ball_spot != m->ball_spot) continue;
    for (int32_t i = 0; i < m->count; ++i) {
      if (!(m->requirement[i] & TeamAI_SpotBit(row.first_spot)) || !(row.first_movers & m->spot_bits[i])) continue;
      if (mover && m->mates[i] != mover) continue;
      for (int32_t j = 0; j < m->count; ++j) {
        if (j == i || !(m->requirement[j] & TeamAI_SpotBit(row.second_spot)) ||
            !(row.second_movers & m->spot_bits[j]))
          continue;
        const float w = TeamAI_GetActionWeight(m->mates[i], m->mates[j], &row, m->mirrored);
        sum += w;
        if (OAL::Random() < w / sum) *out = TWO_MAN_ACTION{&row, m->mates[i], m->mates[j], m->mirrored};
      }
    }
  }
  return out->row ? 1 : 0;
}

int32_t TeamAI_FindTwoManAction(TWO_MAN_ACTION* out, GAME_ACTOR* b, int32_t s) {
  SPOT_MATES mates;
  const int32_t kind = b && b->team && b->team->control ? b->team->control->called_play : 0;
  TeamAI_CollectMateMasks(s, &mates, b, kind == 2 || kind == 3 || kind == 5 ? 1 : 0);
  return TeamAI_PickActionRow(24, OAL::kTwoMan, out, nullptr, &mates);
}

int32_t TeamAI_IntersectSegments(float out[4], const float a0[4], const float a1[4], const float b0[4],
                                 const float b1[4]) {
  const float ax = a1[0] - a0[0], az = a1[2] - a0[2];
  const float bx = b1[0] - b0[0], bz = b1[2] - b0[2];
  const float det = ax * bz - az * bx;
  if (std::fabs(det) < 0.01f) return 0;
  const float cx = b0[0] - a0[0], cz = b0[2] - a0[2];
  const float t = (cx * bz - cz * bx) / det;
  const float u = (cx * az - cz * ax) / det;
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return 0;
  out[0] = a0[0] + t * ax;
  out[1] = 0.0f;
  out[2] = a0[2] + t * az;
  out[3] = 1.0f;
  return 1;
}

int32_t TeamAI_ClipPathAtLane(float p[4], const float from[4]) {
  const float d = p[2] < 0.0f ? -1.0f : 1.0f;
  const float zn = d * OAL::kLaneNear, zf = d * OAL::kLaneFar;
  const float lo = std::fmin(zn, zf) - OAL::kLaneMargin, hi = std::fmax(zn, zf) + OAL::kLaneMargin;
  if (std::fabs(p[0]) > OAL::kLaneHalf + OAL::kLaneMargin || p[2] < lo || p[2] > hi) return 0;
  const float h = OAL::kLaneHalf + OAL::kLaneMargin;
  const float sides[3][2][4] = {{{-h, 0, zn, 1}, {-h, 0, zf, 1}}, {{h, 0, zn, 1}, {h, 0, zf, 1}}, {{-h, 0, zn, 1}, {h, 0, zn, 1}}};
  // The side nearer the start first.
  const int32_t first = from[0] < 0.0f ? 0 : 1;
  const int32_t order[3] = {first, 1 - first, 2};
  for (int32_t k : order) {
    float hit[4];
    if (TeamAI_IntersectSegments(hit, from, p, sides[k][0], sides[k][1])) {
      for (int32_t i = 0; i < 4; ++i) p[i] = hit[i];
      return 1;
    }
  }
  return 0;
}

void TeamAI_StartTwoManAction(const TWO_MAN_ACTION* a) {
  if (!a || !a->row || !a->first || !a->first->team) return;
  const int32_t spot = a->mirrored ? TeamAI_MirrorSpot(a->row->first_spot) : a->row->first_spot;
  const int32_t ball = a->mirrored ? TeamAI_MirrorSpot(a->row->ball_spot) : a->row->ball_spot;
  float target[4], from[4];
  TeamAI_GetSpotPoint(a->first->team, spot, target);
  TeamAI_GetSpotPoint(a->first->team, ball, from);
  TeamAI_ClipPathAtLane(target, from);
  if (a->row->kind == 2 || a->row->kind == 3) {
    if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a->first, &BEHAVIOR_SET_PLAY_CUT)) {
      auto* p = reinterpret_cast<BEHAVIOR_SET_PLAY_CUT_PARAMS*>(e->params);
      for (int32_t i = 0; i < 4; ++i) p->point[i] = target[i];
      p->w4 = 0;
      p->check_time = OAL::Now();
      p->start_time = FLT_MAX;
      p->holder_passed = 0;
      p->deny_turn = 1;
    }
    TeamAI_TakeSpot(a->first, spot);
    TeamAI_MarkOffenceSlotAction(a->first, OAL::kTwoManState);
  }
}

int32_t TeamAI_HasPostMismatch(GAME_ACTOR* p) {
  if (!p || !p->team || !p->physics) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* h = ball ? ball->holder : nullptr;
  if (!h || h->team != p->team || !h->physics || (h->physics->position[0] < 0.0f) != (p->physics->position[0] < 0.0f))
    return 0;
  const int32_t spot = TeamAI_GetSpot(p);
  if (spot != 19 && spot != 20) return 0;
  GAME_ACTOR* d = OAL::Guard(p);
  if (!d) return 1;
  if (OAL::MismatchSum(p, 15) - OAL::MismatchSum(d, 19) > 30.0f) return 1;
  return Player_GetPostUpTendency(p) > 70 ? 1 : 0;
}

int32_t TeamAI_GetPostUpValue(GAME_ACTOR* p) {
  const int32_t v = p ? Player_GetPostUpTendency(p) : 0;
  if (v < 5) return 0;
  GAME_ACTOR* d = OAL::Guard(p);
  const float b = d ? OAL::MismatchSum(p, 15) - OAL::MismatchSum(d, 19) : 0.0f;
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  if ((row && RosterRecord_GetPrimaryPosition(row) > 2) || (b >= 10.0f && v >= 10)) return v;
  return 0;
}

void TeamAI_SetScreen(GAME_ACTOR* s, GAME_ACTOR* b, int32_t side, int32_t word_a, int32_t word_b) {
  if (!s || !b || !b->physics) return;
  GAME_ACTOR* d = OAL::Guard(b);
  const int32_t set = OAL::SetKind(b->team);
  if ((set == 3 || set == 4 || set == 6) && !OAL::Flagged(b))
    if (GAME_ACTOR* guard = Actor_GetDefenderOf(b)) d = guard;
  if (!d || !d->physics) return;
  if (Behavior_FindEntry(s, &BEHAVIOR_PLAY_SCREEN)) return;
  COURTEVAL_GUARD_SPOT g{};
  COURTEVAL_GUARD_CONTEXT context{};
  CourtEval_BuildGuardContext(&context, d, b, CourtEval_ChoosePickupLevel(d, b, 0));
  if (!CourtEval_ComputeGuardSpot(&g, &context))
    for (int32_t i = 0; i < 4; ++i) g.point[i] = d->physics->position[i];
  const int32_t a = (Rules_GetAngleToBasket(b) + (side == 1 ? 0x4000 : -0x4000)) & 0xFFFF;
  const float rad = static_cast<float>(a) * (6.2831853f / 65536.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(s, &BEHAVIOR_PLAY_SCREEN);
  if (!e) return;
  auto* p = reinterpret_cast<BEHAVIOR_PLAY_SCREEN_PARAMS*>(e->params);
  const float point[4] = {g.point[0] + OAL::kScreenOffset * std::sin(rad), 0.0f,
                          g.point[2] + OAL::kScreenOffset * std::cos(rad), 1.0f};
  for (int32_t i = 0; i < 4; ++i) p->base[i] = p->point[i] = point[i];
  p->handler_x = b->physics->position[0];
  p->handler_z = b->physics->position[2];
  p->handler = b;
  p->defender = d;
  p->heading = (a + 0x8000) & 0xFFFF;
  p->roll_choice = word_a;
  p->roll_chance = word_b;
  const int32_t* list = side == 1 ? TEAMAI_SPOTS_LEFT_TO_RIGHT : TEAMAI_SPOTS_RIGHT_TO_LEFT;
  int32_t at = OAL::IndexIn(list, TeamAI_GetSpot(b));
  if (at < 0) at = 0;
  uint32_t mask = 0;
  for (int32_t i = at; i >= 0 && i >= at - 2; --i) mask |= TeamAI_SpotBit(list[i]);
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(s)) {
    r->screen_mask = mask;
    r->screen_cleared = 0;
  }
  TeamAI_MarkOffenceSlotAction(s, OAL::kScreenState);
}

void TeamAI_CallScreen(GAME_ACTOR* b, int32_t word_b, int32_t k) {
  if (!b || !b->team || !b->physics || GameType_GetCurrentStateId() != OAL::kLive) return;
  const int32_t count = GameType_GetRuleWord(4);
  const int32_t set = OAL::SetKind(b->team);
  const bool named = k >= 1 && k <= count;
  GAME_ACTOR* s = named ? OAL::InSlot(b->team, k) : nullptr;
  if (!named) {
    const int32_t l = set ? -1 : count - 2;
    const int32_t least = l - (Actor_GetCourtSlot(b) >= l ? 1 : 0);
    float best = FLT_MAX;
    for (GAME_ACTOR* m = b->team->first_player; m; m = Actor_GetNextTeammate(m)) {
      if (m == b || !m->physics || OAL::Flagged(m) || Actor_GetCourtSlot(m) < least) continue;
      const float d = OAL::Distance2(m->physics->position, b->physics->position);
      if (d < best) best = d, s = m;
    }
  }
  if (!s || s == b) return;
  const int32_t side = TeamAI_ChooseScreenSide(b, s);
  TeamAI_LeaveSpot(s);
  if (!set) Behavior_ClearStack(s);
  TeamAI_SetScreen(s, b, side, 1, word_b);
  // The move state of subsystem 8: the control mode from his possession,
  // the requested move cancelled.
  Actor_RefreshControlMode(s);
  *Rules_GetScreenCall() = RULES_SCREEN_CALL{s, OAL::Now(), named ? 1 : 0};
}

int32_t TeamAI_ScreenWordForCode(int32_t code) {
  // The four codes the call panel names; the other codes of the range are
  // plain calls (a reading: word B 0).
  switch (code) {
    case 102: return 1;
    case 103: return 3;
    case 104: return 2;
    default: return 0;
  }
}

void TeamAI_CallScreenByCode(GAME_ACTOR* b, int32_t code, int32_t k) {
  TeamAI_CallScreen(b, TeamAI_ScreenWordForCode(code), k);
  if (OAL::screen_call.is_play_call_panel_shown && OAL::screen_call.is_play_call_panel_shown() &&
      OAL::screen_call.tell_play_call_panel)
    OAL::screen_call.tell_play_call_panel(b, code);
  if (OAL::screen_call.refresh_option_state) OAL::screen_call.refresh_option_state(b);
}

void TeamAI_ReactAndScreen(GAME_ACTOR* b, GAME_ACTOR* q, int32_t s) {
  if (!b || !q) return;
  SPOT_SEARCH best{};
  float best_cost = FLT_MAX;
  int32_t best_variant = 0;
  for (int32_t variant = 0; variant < 2; ++variant) {
    SPOT_SEARCH search;
    TeamAI_FindSpotMates(s, b, q, variant, &search);
    const float cost = TeamAI_ChooseReactionRow(TeamAI_GetSpot(q), &search, s, variant);
    if (cost < best_cost) best_cost = cost, best = search, best_variant = variant;
  }
  if (best_cost < FLT_MAX) {
    if (const REACTION_ROW* row = TeamAI_GetReactionRow(best.row); row && row->count > 0) {
      SPOT_LIST list{};
      TeamAI_ApplySpotOrder(&list, SPOT_ROW{row->count, row->spots}, &best);
      TeamAI_MoveToFormation(b->team, &list, 1);
    }
  }
  TeamAI_SetScreen(q, b, best.mirrored ? best_variant : 1 - best_variant, 1, 0);
}

int32_t TeamAI_CountOpenSpots(int32_t spot, GAME_ACTOR* b, GAME_ACTOR* s, int32_t depth, const int32_t list[9]) {
  const int32_t at = OAL::IndexIn(list, spot);
  if (at < 0 || !b || !b->team) return 0;
  int32_t open = 0;
  for (int32_t i = at - 1; i >= 0 && at - i <= depth; --i) {
    GAME_ACTOR* h = TeamAI_SpotHolder(b->team, list[i]);
    if (h && h != b && h != s) break;
    ++open;
  }
  return open;
}

int32_t TeamAI_ChooseScreenSide(GAME_ACTOR* b, GAME_ACTOR* s) {
  const int32_t spot = TeamAI_GetSpot(b);
  if (spot == 6 || spot == 8 || spot == 10) return 0;
  if (spot == 7 || spot == 9 || spot == 11) return 1;
  const int32_t c1 = TeamAI_CountOpenSpots(spot, b, s, 3, TEAMAI_SPOTS_LEFT_TO_RIGHT);
  const int32_t c0 = TeamAI_CountOpenSpots(spot, b, s, 3, TEAMAI_SPOTS_RIGHT_TO_LEFT);
  if (c1 != c0) return c0 < c1 ? 1 : 0;
  if (!b || !b->anim_state) return 1;
  const int16_t turn = static_cast<int16_t>(Anim_GetActorFacing(b) - Rules_GetAngleToBasket(b));
  return turn > 0 ? 1 : 0;
}

int32_t TeamAI_CanScreen(GAME_ACTOR* s, GAME_ACTOR* r) {
  if (!s || !r || !s->physics || !r->physics || TeamAI_HasPostMismatch(r)) return 0;
  const int32_t spot = TeamAI_GetSpot(r);
  if (!(TeamAI_SpotBit(spot) & TEAMAI_SPOTS_PERIMETER)) return 0;
  if (OAL::Distance2(s->physics->position, r->physics->position) > OAL::kScreenReachSq) return 0;
  if ((s->physics->position[0] < 0.0f) != (r->physics->position[0] < 0.0f)) return 0;
  return Behavior_IsTopRow(r, &BEHAVIOR_SET_PLAY_CUT) ? 0 : 1;
}

int32_t TeamAI_ScreenOnCatch(GAME_ACTOR* s, GAME_ACTOR* r) {
  if (GameMode_GetPlayType() == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    if (option == 1 || option == 2 || option == 4) return 0;
  }
  if (!TeamAI_CanScreen(s, r)) return 0;
  const int32_t side = TeamAI_ChooseScreenSide(r, s);
  TeamAI_LeaveSpot(s);
  TeamAI_SetScreen(s, r, side, 1, 0);
  TeamAI_SetSpotChangeTime(OAL::Now());
  return 1;
}

void TeamAI_DecideOnCatch(GAME_ACTOR* r, GAME_ACTOR* passer) {
  if (!r || !r->team || !r->physics || GameType_GetCurrentStateId() != OAL::kLive) return;
  if (!passer || passer->team != r->team || !OAL::DecisionsRun(r->team)) return;
  if (Behavior_IsTopRow(r, &BEHAVIOR_RUN_TO_SPOT)) Behavior_PopOne(r);
  const int32_t set = OAL::SetKind(r->team);
  if (OAL::InPostHold(r)) {
    // Caught in the post: sets 1 and 4 decide as anywhere; otherwise he
    // keeps a post-up or cut he runs, else backs down.
    if (set != 1 && set != 4) {
      if (!Behavior_FindEntry(r, &BEHAVIOR_POST_UP) && !Behavior_IsTopRow(r, &BEHAVIOR_SET_PLAY_CUT))
        Behavior_PushBackDown(r);
      return;
    }
  } else {
    if (OAL::BasketDistance(r) > OAL::kCatchRange) return;
    if (set == 1 || set == 4) return;
    if ((set == 2 || set == 3) && !(TeamAI_GetSlotRecord(r) && TeamAI_GetSlotRecord(r)->set_play)) return;
  }
  float after[4];
  TeamAI_GetPositionAfterAnim(r, after);
  const int32_t s = Rules_FindNearestSpot(r->team, after, OAL::kNearestMask);
  GAME_ACTOR* post = nullptr;
  float u = 0.0f;
  if ((TeamAI_SpotBit(s) & TEAMAI_SPOTS_PERIMETER) && (post = CourtEval_FindPostEntryMate(r)) != nullptr)
    u = static_cast<float>(OAL::Attribute(r, 33)) * static_cast<float>(TeamAI_GetSpotValue(r, s, 2)) * 0.0101f *
        static_cast<float>(OAL::Attribute(post, 34)) * 0.0101f;
  if (Behavior_RunDecisionStep(r, 0, 0, 0, 0.0f, -1) == 2) return;
  BEHAVIOR_OPTION_REQUEST request{};
  BEHAVIOR_OPTION_CONTEXT context{};
  Behavior_BuildOptionContext(&context, &request, r, 0);
  const float d = OAL::HasUser(r) && OAL::OffenceStyle(r->team) != 0 ? 0.0f : 10.0f;
  float rest = 100.0f;
  BEHAVIOR_WEIGHTED_PAIR entries[4] = {};
  int32_t n = 0;
  if (post && u > 0.0f) {
    entries[n++] = {0, d * u};
    rest -= d * u;
  }
  const float range = OAL::Rating(r, 8) >= 65 ? 1036.32f : 518.16f;
  if (OAL::BasketDistance(r) <= range && (TeamAI_SpotBit(s) & TEAMAI_SPOTS_HIGH)) {
    const float w = 10.0f * static_cast<float>(TeamAI_GetSpotValue(r, s, 1)) * 0.0101f *
                    static_cast<float>(OAL::Attribute(r, 35));
    entries[n++] = {1, w};
    rest -= w;
    if (context.drive_allowed && context.lane_valid) {
      static constexpr TUNING_CURVE2 kDrive{45.0f, 99.0f, 0.0f, 70.0f};
      const float w2 = TeamAI_EvalCurve2(&kDrive, Behavior_GetDriveRating(r));
      entries[n++] = {2, w2};
      rest -= w2;
    }
  }
  entries[n++] = {3, Behavior_IsPassLocked(r) ? 0.0f : (rest > 10.0f ? rest : 10.0f)};
  BEHAVIOR_WEIGHTED_LIST list{entries, n, 0.0f};
  for (int32_t i = 0; i < n; ++i) list.total += entries[i].weight;
  const int32_t kind = Behavior_PickWeighted(&list);
  // The two action behaviours: the shot attempt, and the drive from where
  // he caught the ball.
  if (kind == 0 && post) {
    Behavior_ClearStack(post);
    TeamAI_ScreenOnCatch(post, r);
  } else if (kind == 1) {
    Behavior_ClearStack(r);
    Behavior_StartShot(r, 0, 0);
    CourtEval_TryPostCutFollowUp(passer, r);
  } else if (kind == 2) {
    Behavior_ClearStack(r);
    Behavior_StartDrive(r, 0);
  } else if (kind == 3) {
    if (!CourtEval_TryPostCutFollowUp(passer, r)) CourtEval_TryRollAfterPass(passer, r);
  }
}
