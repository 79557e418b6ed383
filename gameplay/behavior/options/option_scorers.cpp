#include "gameplay/behavior/options/option_scorers.h"

#include <cfloat>
#include <cmath>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace option_scorers_local {

namespace pg = player_geometry_inline;

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kLiveState = 10;
constexpr float kCloseRange2 = 45522.49f;   // 213.36 squared
constexpr float kMidRange2 = 491457.06f;    // 701.04 squared
constexpr float kNearMate = 91.44f;
constexpr float kWideOpenRange = 457.2f;
constexpr float kWideOpenGap = 152.4f;
constexpr float kAttackPoints[] = {0.0f, 0.25f, 50.0f, 1.5f, 80.0f, 2.75f, 99.0f, 5.0f};
constexpr TUNING_CURVE3 kFacingLane = {0.0f, 0.9f, 1.0f, -1.0f, 0.0f, 1.0f};
constexpr float kDrive8[] = {0.0f, 0.99f, 50.0f, 0.81f, 99.0f, 0.55f};
constexpr float kDrive20[] = {0.0f, 0.99f, 50.0f, 0.95f, 99.0f, 0.7f};
constexpr float kPassQuality[] = {0.75f, -1.0f, 0.8f, -0.1f, 1.0f, 0.0f};
constexpr float kCrossCourt[] = {0.0f, 0.0f, 457.2f, 0.0f, 1219.2f, -0.4f};

float Now() { return GameTimer_GetRootSeconds(); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t Direction(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
float BasketDistanceSq(const GAME_ACTOR* a) { return Player_DistanceToBasketSquared(a); }
int32_t Rating(const GAME_ACTOR* a, int32_t i) { return Player_GetRating(Player_GetActorGameState(a), i); }
bool Live() { return GameType_GetCurrentStateId() == kLiveState; }
int32_t PlayKind(const GAME_ACTOR* a) { return Actor_GetTeamPlayKind(a ? a->team : nullptr); }
uint32_t StackFlags(GAME_ACTOR* a) { return a && a->behavior_stack ? a->behavior_stack->flags : 0u; }

// Play kind 1 forbids, 2 allows only under 10 s, 4 only beyond the arc.
bool PlayAllows(const GAME_ACTOR* actor, const GAME_ACTOR* side) {
  switch (PlayKind(side)) {
    case 1: return false;
    case 2: return Actor_GetClockTimeLeft() < 10.0f;
    case 4: return Rules_IsActorBeyondArc(actor) != 0;
    default: return true;
  }
}

bool TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == row;
}

bool IsComputerOrAssisted(const GAME_ACTOR* a) {
  return a && a->controller && (a->controller->user_slot == -1 || a->controller->assist_flags != 0);
}

int32_t OffencePlayState() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o ? TeamAI_GetRecordKind(o->side_index) : 0;
}

float DecisionAge(const GAME_ACTOR* a) {
  return a && a->anim_state ? Now() - a->anim_state->last_move_choice_time : 0.0f;
}

}  // namespace option_scorers_local

namespace OSC = option_scorers_local;

int32_t Behavior_IsHandlerWideOpen(const GAME_ACTOR* handler) {
  const TEAM_GAME_RECORD* d = handler && handler->team ? handler->team->opponent : nullptr;
  for (GAME_ACTOR* q = d ? d->first_player : nullptr; q; q = Actor_GetNextTeammate(q))
    if (Player_GetDistanceSqTo(handler, q) <= OSC::kWideOpenRange * OSC::kWideOpenRange &&
        CourtEval_GetGuardGap(q, handler, 0.0f, 0.0f) <= OSC::kWideOpenGap)
      return 0;
  return 1;
}

int32_t Behavior_FacesBasket(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  float b[4];
  Player_GetTeamAttackBasket(b, actor);
  const int32_t to_basket = OSC::pg::AngleTo(OSC::pg::Position(actor), b);
  return OSC::pg::AngleGap(Anim_GetActorFacing(actor), to_basket) <= 8192 &&
                 OSC::pg::AngleGap(actor->physics->facing, to_basket) <= 8192
             ? 1
             : 0;
}

GAME_ACTOR* Behavior_FindMismatch(const GAME_ACTOR* handler, float* out_value) {
  GAME_ACTOR* d = Player_FindMatchedOpponent(handler);
  if (out_value) *out_value = 0.0f;
  if (!d) return nullptr;
  const float v = 0.5f * static_cast<float>(OSC::Rating(handler, 26)) + 0.5f * static_cast<float>(OSC::Rating(handler, 8)) -
                  (0.35f * static_cast<float>(OSC::Rating(d, 26)) + 0.65f * static_cast<float>(OSC::Rating(d, 12)));
  if (v <= 20.0f) return nullptr;
  if (out_value) *out_value = v;
  return d;
}

float Behavior_GetDriveRating(const GAME_ACTOR* handler) {
  float r = static_cast<float>(OSC::Rating(handler, 34));
  const int32_t kind = OSC::PlayKind(handler);
  if (Actor_GetCourtSlot(handler) == 1) r *= Behavior_GetSlotOneDriveFactor(Actor_GetClockTimeLeft(), kind);
  else if (kind == 4) r *= 0.6f;
  return r;
}

float Behavior_GetDriveBias(const GAME_ACTOR* handler) {
  return Behavior_GetDriveBiasValue(static_cast<float>(OSC::Rating(handler, 34)), OSC::PlayKind(handler));
}

float Behavior_ScoreShotOption(GAME_ACTOR**, const BEHAVIOR_OPTION_CONTEXT* context,
                               const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler) {
  const int32_t cat = Anim_GetStateCategory(handler);
  if ((cat == 0x31 || cat == 0x32) && !(OSC::StackFlags(handler) & 0x10u)) return -1.0f;
  if (!OSC::Live() || !OSC::PlayAllows(handler, handler)) return -1.0f;
  if (GameType_TestRuleBit(2, 10) && handler->anim_state && (handler->anim_state->flag_word1 & 0x40u)) return 1.0f;
  if (Rules_IsOutOfCourtBy(handler, 0.0f)) return -1.0f;
  const float d2 = OSC::BasketDistanceSq(handler);
  const float d = std::sqrt(d2);
  const float r = Anim_GetFinishRange(handler);
  if (Behavior_OptionSeamRunsSetPlayHandler(handler) && d > r && Actor_GetClockTimeLeft() > 2.0f &&
      OSC::PlayKind(handler) != 4)
    return -1.0f;
  // One-on-one games and play type 6 keep a wide-open handler out of long shots.
  if ((GameType_TestRuleBit(2, 10) || GameMode_GetPlayType() == 6) && d2 > r * r && Behavior_IsHandlerWideOpen(handler))
    return -1.0f;
  float cap = 1.0f;
  bool close = false, facing = false;
  if (d2 < OSC::kCloseRange2) {
    float attack = static_cast<float>(OSC::Rating(handler, 30));
    if (OSC::PlayKind(handler) == 2) attack += 25.0f;
    const float g = Util_EvalPointTable(OSC::kAttackPoints, 4, attack);
    const TUNING_CURVE3 pressure = {0.0f, g, g > 2.0f ? g : 2.0f, 1.0f, 0.0f, -1.0f};
    const float o = TeamAI_EvalCurve3(&pressure, context ? context->pressure : 0.0f);
    const float lo = o < 1.0f ? o : 1.0f, hi = o > 1.0f ? o : 1.0f;
    const float ramp = o + (d - 182.88f) * (1.0f - o) / 30.48f;
    cap = OSC::Clamp(ramp > lo ? ramp : lo, lo, hi);
    close = true;
  } else if (d2 < OSC::kMidRange2) {
    facing = Behavior_FacesBasket(handler) != 0;
  }
  float g = -1.0f;
  const uint32_t flags = request ? request->flags : 0u;
  if (!(flags & BEHAVIOR_REQUEST_SHOT_NEEDS_RANGE) || close || facing) {
    BEHAVIOR_SHOT_CONTEXT clock;
    Behavior_InitShotContext(&clock, handler);
    g = Behavior_ScoreShotOpenness(handler, handler, &clock);
    if (OSC::StackFlags(handler) & 0x80u) g += 0.1f;
    if (facing && context && context->lane_valid) {
      const float lane = TeamAI_EvalCurve3(&OSC::kFacingLane, context->lane.first_openness);
      if (lane > g) g = lane;
    }
  }
  return Behavior_ScoreEndGamePlan(handler) + (cap < g ? cap : g);
}

float Behavior_ScoreDriveOption(GAME_ACTOR**, const BEHAVIOR_OPTION_CONTEXT* context,
                                const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler) {
  if (!context || !context->drive_allowed) return -1.0f;
  const int32_t open = Behavior_IsHandlerWideOpen(handler);
  if (GameMode_GetPlayType() == 6 && open) return 1.0f;
  const float d = context->pass_bias != 0.0f ? 1.0f - context->pressure / context->pass_bias : 1.0f;
  if (d < 0.01f && !open) return -1.0f;
  const float b = request && (request->flags & BEHAVIOR_REQUEST_NO_DRIVE_RATING) ? 0.0f : Behavior_GetDriveRating(handler);
  const float t = Actor_GetClockTimeLeft();
  const float a8 = Util_EvalPointTable(OSC::kDrive8, 3, b), a20 = Util_EvalPointTable(OSC::kDrive20, 3, b);
  float a = a8 + (a20 - a8) * OSC::Clamp((t - 8.0f) / 12.0f, 0.0f, 1.0f);
  float mismatch = 0.0f;
  if (const GAME_ACTOR* defender = Behavior_FindMismatch(handler, &mismatch);
      defender && mismatch > 30.0f && MultiAnim_GetBodyClass(defender) - MultiAnim_GetBodyClass(handler) > 1)
    a = 0.0f;
  const float o = context->lane.blend_openness;
  float s;
  if (a < o) {
    s = OSC::Clamp((o - a) / (1.0f - a), 0.0f, 1.0f);
    if (!Behavior_OptionSeamDriveFlag() && OSC::OffencePlayState() != 6) s *= d;
  } else {
    s = a > 0.0f ? OSC::Clamp(o / a - 1.0f, -1.0f, 0.0f) : 0.0f;
  }
  return Behavior_GetDriveBias(handler) + s;
}

float Behavior_GetPassQualityTerm(float quality) { return Util_EvalPointTable(OSC::kPassQuality, 3, quality); }

float Behavior_ScorePassOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                               const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler) {
  if (out_actor) *out_actor = nullptr;
  if (!context) return -FLT_MAX;
  BEHAVIOR_SHOT_CONTEXT clock;
  Behavior_InitShotContext(&clock, handler);
  if (clock.time < 4.0f) {
    const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
    const bool kind4 = Actor_GetTeamPlayKind(o) == 4;
    if (!kind4 || Rules_IsActorBeyondArc(handler) || OSC::BasketDistanceSq(handler) > 301005.88f) return -1.0f;
  }
  const uint32_t flags = request ? request->flags : 0u;
  float best = -FLT_MAX;
  for (int32_t i = 0; i < BEHAVIOR_OPTION_MATES; ++i) {
    GAME_ACTOR* m = context->mates[i].mate;
    if (!m || !OSC::Live() || !OSC::PlayAllows(m, handler)) continue;
    const ANIM_STATE* s = m->anim_state;
    const uint32_t sub = s && s->sub_record ? s->sub_record[2] : 0u;
    if (s && s->desc == &ANIM_STATE_MOVE && (sub & 0x80000001u) == 0x80000001u && !(sub & 0x1000u)) continue;
    if (Anim_GetStateCategory(m) == 0x23) continue;
    if (!(flags & BEHAVIOR_REQUEST_CLOSE_PASS) && Player_GetDistanceTo(handler, m) <= OSC::kNearMate) continue;
    float v = Util_EvalPointTable(OSC::kPassQuality, 3, Behavior_GetSituationPassQuality(&context->mates[i].situation)) +
              Behavior_ScoreEndGamePlan(m) + Behavior_ScoreShotOpenness(m, handler, &clock);
    if (v > 0.0f) {
      const float dx = std::fabs(OSC::pg::Position(handler)[0] - OSC::pg::Position(m)[0]);
      v += Util_EvalPointTable(OSC::kCrossCourt, 3, dx);
    }
    float score = v + (request ? request->bias : 0.0f);
    if (flags & BEHAVIOR_REQUEST_CLOSE_PASS) {
      const float close = Behavior_ScoreNearBasketPass(handler, &context->mates[i].situation, m);
      if (close > score) score = close;
    }
    if (score > best) {
      best = score;
      if (out_actor) *out_actor = m;
    }
  }
  return best;
}

float Behavior_ScorePassToForwardReceiver(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                          const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* handler) {
  if (out_actor) *out_actor = nullptr;
  if (!OSC::Live() || Actor_GetClockTimeLeft() < 2.5f || !context || !handler->anim_state) return -1.0f;
  const uint32_t f = handler->anim_state->flag_word1;
  if ((f & 0x20u) || !(f & 0x40u)) return -1.0f;
  const int32_t cat = Anim_GetStateCategory(handler);
  if (cat != 0x30 && (MultiAnim_TestActorStateCategory(cat) || OSC::DecisionAge(handler) < 2.0f)) return -1.0f;
  if (context->scores[3] > 0.0f || context->scores[1] > 0.0f) return -1.0f;
  const float dir = static_cast<float>(OSC::Direction(handler));
  const bool forward = dir * OSC::pg::Position(handler)[2] > 0.0f;
  GAME_ACTOR* best = nullptr;
  float best_score = -FLT_MAX;
  for (int32_t i = 0; i < BEHAVIOR_OPTION_MATES; ++i) {
    GAME_ACTOR* m = context->mates[i].mate;
    if (!m || (forward && dir * OSC::pg::Position(m)[2] < 0.0f)) continue;
    const float q = Behavior_GetSituationPassQuality(&context->mates[i].situation);
    if (q > best_score) {
      best_score = q;
      best = m;
    }
  }
  if (best && best_score >= 0.7f) {
    if (out_actor) *out_actor = best;
    return best_score;
  }
  if (OSC::DecisionAge(handler) > 6.0f) {
    if (out_actor) *out_actor = best;
    return 0.7f;
  }
  return -1.0f;
}

float Behavior_ScoreBackcourtAdvancePass(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                         const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* handler) {
  if (out_actor) *out_actor = nullptr;
  if (GameType_TestRuleBit(2, 5) || !GameType_TestRuleBit(0, 3) || Rules_GetBackcourtCount() > 1.0f || !context)
    return -1.0f;
  const float dir = static_cast<float>(OSC::Direction(handler));
  if (!(dir * OSC::pg::Position(handler)[2] < 0.0f)) return -1.0f;
  GAME_ACTOR* best = nullptr;
  float best_score = -FLT_MAX;
  for (int32_t i = 0; i < BEHAVIOR_OPTION_MATES; ++i) {
    GAME_ACTOR* m = context->mates[i].mate;
    if (!m) continue;
    const float team_dir = m->team ? static_cast<float>(Actor_GetAttackDirection(m->team)) : 1.0f;
    if (team_dir * OSC::pg::Position(m)[2] < 60.96f) continue;
    const float q = Behavior_GetSituationPassQuality(&context->mates[i].situation);
    if (!best || q > best_score) {
      best_score = q;
      best = m;
    }
  }
  if (!best) return -1.0f;
  if (out_actor) *out_actor = best;
  return 0.05f;
}

int32_t Behavior_CanCutOnHelpingDefender(GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != actor && OSC::TopIs(m, &Behavior_LaneApproachPopSelf)) return 0;
  const float d = std::sqrt(OSC::BasketDistanceSq(actor));
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  if (d < 304.8f || (d > 548.64f && row && RosterRecord_GetAttribute(row, 20) > 20) || GameMode_IsLocalVariant2())
    return 0;
  GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || OSC::BasketDistanceSq(holder) > 457.2f * 457.2f) return 0;
  GAME_ACTOR* defender = Player_FindMatchedOpponent(actor);
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != actor && m != holder && OSC::BasketDistanceSq(m) <= 335.28f * 335.28f) return 0;
  if (Anim_GetStateCategory(holder) == 0x24) return 0;
  // The matched and curve marks are the help-rotate and help-on-ball rows.
  if (defender && (OSC::TopIs(defender, &BEHAVIOR_HELP_ROTATE) || OSC::TopIs(defender, &BEHAVIOR_HELP_ON_BALL) ||
                   Behavior_HasCloseDistanceRepush(defender)))
    return 1;
  return holder->controller && (holder->controller->buttons & 7u) ? 1 : 0;
}

float Behavior_ScoreCutOnHelpingDefender(GAME_ACTOR* actor) {
  if (OSC::PlayKind(actor) != 6) return -1.0f;
  const OFFENCE_SLOT_RECORD* slot = TeamAI_GetSlotRecord(actor);
  if (!slot || (slot->state != 0 && slot->state != 5)) return -1.0f;
  if (slot->previous_state == 4 && OSC::Now() - slot->leave_time < 3.0f) return -1.0f;
  return Behavior_CanCutOnHelpingDefender(actor) ? 1.0f : -1.0f;
}

float Behavior_ScoreHolderPosture(GAME_ACTOR* actor) {
  if (Actor_GetSpacingKind(Actor_GetCourtSlot(actor)) == 0 || GameMode_IsLocalVariant2()) return -1.0f;
  GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->anim_state) return -1.0f;
  const int32_t c = Anim_GetStateCategory(holder);
  if (c == 0x31 || c == 0x32) return 1.0f;
  if (!(holder->anim_state->flag_word1 & 0x40u) || c == 0x27 || c == 0x30) return -1.0f;
  if (c == 2 || c == 3 || c == 4 || OSC::BasketDistanceSq(holder) >= 914.4f * 914.4f || OSC::DecisionAge(holder) > 1.5f)
    return 1.0f;
  return -1.0f;
}

GAME_ACTOR* Behavior_FindBestPassTarget(GAME_ACTOR* handler, uint32_t slot_mask, float minimum) {
  if (!handler || !handler->team) return nullptr;
  const bool marks = OSC::IsComputerOrAssisted(handler);
  GAME_ACTOR* best = nullptr;
  float best_q = -FLT_MAX;
  for (GAME_ACTOR* m = handler->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    const int32_t slot = Actor_GetCourtSlot(m);
    if (m == handler || slot < 1 || slot > 5 || !(slot_mask & (1u << (slot - 1))) || (m->flags & 3u)) continue;
    if (marks && Actor_IsPassRefused(m)) continue;
    const ANIM_STATE* s = m->anim_state;
    if (s && (s->state_flags & ANIM_STATE_MOVE_LOCK) && !MultiAnim_CanInterruptState(m) && !(s->flag_word2 & 6u))
      continue;
    if (MultiAnim_IsTeammateBlocked(handler, m) || !MultiAnim_IsPassTargetOnCourt(handler, m)) continue;
    float q = CourtEval_ScorePassTarget(nullptr, handler, m, 0x20180u);
    if (Player_GetDistanceSqTo(handler, m) > 914.4f * 914.4f && q < 0.9f) q -= 0.1f;
    if (q > best_q) {
      best_q = q;
      best = m;
    }
  }
  return best && best_q > minimum ? best : nullptr;
}
