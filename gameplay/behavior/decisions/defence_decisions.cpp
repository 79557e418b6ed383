#include "gameplay/behavior/decisions/defence_decisions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/screen_spots.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/pickup_scores.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/defence_marks.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/state/game_mode_init.h"

const float BEHAVIOR_MARK_BASE_DISTANCES[BEHAVIOR_MARK_DISTANCES] = {22.86f, 27.432f, 32.004f,
                                                                     60.96f, 91.44f,  274.32f};

namespace defence_decisions_local {

constexpr int32_t kSlots = 6;  // court slots 1..5
GAME_ACTOR* transition_marks[kSlots] = {};
float next_pass_time = 0.0f;

constexpr int32_t kDoubleTeamMode = 3;
constexpr int32_t kDrillMatchupKind = 2;
constexpr float kSwitchStick = 0.95f;
constexpr float kHelpStep = 91.44f;
constexpr float kCourtX = 731.52f;
constexpr float kCourtZ = 1402.08f;
constexpr float kPassInterval = 0.5f;
constexpr float kInactiveKey = 2.322576e8f;
constexpr float kPickDistance[] = {0.0f, 1.0f, 609.6f, 0.0f};
constexpr float kPickAngle[] = {10923.0f, 1.0f, 16384.0f, 0.7f, 32768.0f, 0.0f};
constexpr float kPickWeight = 0.75f;
constexpr float kRatingBlend[] = {50.0f, 2.0f, 80.0f, 1.4f, 99.0f, 1.0f};
constexpr float kUserLevel[] = {0.95f, 1.0f, 1.05f, 1.11f, 1.18f};
constexpr float kPlainLevel[] = {1.35f, 1.15f, 1.06f, 1.03f, 1.0f};
constexpr uint32_t kOverrideLevelBit = 1u << 30;

constexpr float kTakeNear[] = {25.0f, 0.3f, 75.0f, 0.15f, 99.0f, 0.05f};
constexpr float kTakeFar[] = {25.0f, 1.0f, 75.0f, 0.35f, 99.0f, 0.15f};
constexpr float kTakeShooter[] = {5.0f, 0.0f, 70.0f, 0.5f, 99.0f, 1.1f};
constexpr float kTakeClose[] = {25.0f, 0.5f, 75.0f, 0.25f, 99.0f, 0.1f};

float Now() { return GameTimer_GetRootSeconds(); }
// a to b over [x0, x1], held at both ends.
float Lerp(float a, float b, float x, float x0, float x1) {
  const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
  return a + (b - a) * t;
}
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
int32_t Dir() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t Diff(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }
float Dist(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
float Rating(const GAME_ACTOR* a, int32_t n) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, n)) : 0.0f;
}
GAME_ACTOR* OnCourtHolder() { return Behavior_GetOnCourtHolder(); }
uint32_t ControlWord(const TEAM_GAME_RECORD* t) { return t && t->control ? t->control->flags : 0u; }
bool InBoxOut(GAME_ACTOR* a) { return a->anim_state && Anim_GetStateCategory(a) == 0x33; }

// Removes x from every entry and stores it in r's.
void Assign(const GAME_ACTOR* r, GAME_ACTOR* x) {
  const int32_t slot = Actor_GetCourtSlot(r);
  if (slot < 1 || slot > 5) return;
  for (GAME_ACTOR*& e : transition_marks)
    if (e == x) e = nullptr;
  transition_marks[slot] = x;
}
bool Assigned(const GAME_ACTOR* x) {
  for (const GAME_ACTOR* e : transition_marks)
    if (e == x) return true;
  return false;
}

}  // namespace defence_decisions_local

namespace DDL = defence_decisions_local;

GAME_ACTOR* Behavior_ComputeMatchup(GAME_ACTOR* defender) {
  if (!defender || !defender->team || defender->team != Rules_GetState()->defence) return nullptr;
  if (GameMode_IsOverrideEnabled() && GameType_IsDrillRunning() && GameType_GetDrillKind() == DDL::kDrillMatchupKind)
    return GameType_GetDrillRoleActor(DDL::kDrillMatchupKind, 0);
  TEAMAI_DEFENCE_MARKS* marks = TeamAI_GetDefenceMarks(defender->team);
  const int32_t slot = Actor_GetCourtSlot(defender);
  const bool slotted = marks && slot >= 1 && slot <= 5;
  GAME_ACTOR* m = slotted ? marks->marks[slot] : nullptr;
  if (!m) {
    const TEAMAI_HELP_RECORD* help = TeamAI_GetHelpRecord();
    if (help->mode == DDL::kDoubleTeamMode && help->actors[0] == defender) m = help->actors[1];
    else if (slotted && marks->mode == TEAMAI_SPECIAL_DEFENCE_MODE && marks->designated == defender)
      m = marks->alternatives[slot];
    else m = Actor_GetOpponent(defender);
  }
  GAME_ACTOR* h = DDL::OnCourtHolder();
  GAME_ACTOR* result = m;
  bool ran = false;
  const ACTOR_CONTROLLER* c = defender->controller;
  if (m && h && h != m && c && c->user_slot != -1 && DDL::Placed(defender) && DDL::Placed(m) && DDL::Placed(h)) {
    ran = true;
    const float* d = DDL::Pos(defender);
    const int32_t on_ball = slotted ? marks->on_ball[slot] : 0;
    const int32_t to_m = DDL::HeadingTo(d, DDL::Pos(m));
    const int32_t off = std::abs(DDL::Diff(c->stick_angle, to_m));
    if (c->stick_magnitude < DDL::kSwitchStick || off > (on_ball ? 0x2AAB : 0x4000)) {
      const float t = DDL::Dist(d, DDL::Pos(h));
      const int32_t facing = defender->physics->facing;
      const bool front =
          std::abs(DDL::Diff(DDL::HeadingTo(d, DDL::Pos(h)), facing)) <= std::abs(DDL::Diff(to_m, facing));
      if (t < 365.76f + (front ? 91.44f : 0.0f)) {
        const float u = DDL::Dist(d, DDL::Pos(m));
        if (front ? (u - t > 0.0f || t < 213.36f) : (u - t > 91.44f || t < 121.92f)) result = h;
      }
    }
  }
  if (slotted) marks->on_ball[slot] = ran && result == h ? 1 : 0;
  return result;
}

int32_t Behavior_RollBallTake(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t attempts) {
  if (!DDL::Placed(holder) || !DDL::Placed(defender)) return 0;
  const float c = Player_GetDistanceToAttackBasket(holder);
  if (c > 838.2f) return 0;
  const float g = Behavior_BlendShotRating(defender, c);
  const float p1 = Util_EvalPointTable(DDL::kTakeNear, 3, g);
  const float p2 = Util_EvalPointTable(DDL::kTakeFar, 3, g);
  const float apart = DDL::Dist(DDL::Pos(holder), DDL::Pos(defender));
  const float v = DDL::Lerp(p1, p2, apart, 182.88f, 365.76f);
  const float q = (2.0f * Behavior_GetShotTendencyCurve(holder, c) + Behavior_GetShotRatingCurve(holder, c)) / 3.0f;
  const float d1 = Util_EvalPointTable(DDL::kTakeShooter, 3, q) * v;
  const float e = Util_EvalPointTable(DDL::kTakeClose, 3, g);
  float p = DDL::Lerp(e, d1, c, 152.4f, 304.8f);
  static constexpr float kLevel[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  static constexpr float kAttempt[] = {1.0f, 0.5f, 0.25f, 0.05f, 0.0f};
  const int32_t level = std::clamp(Player_GetFiveLevelValue(Actor_GetPlayerRow(holder)), 0, 4);
  p *= kLevel[level] * kAttempt[std::clamp(attempts, 0, 4)];
  return Behavior_Roll() < p ? 1 : 0;
}

void Behavior_GetHelpStepSpot(const GAME_ACTOR* defender, const GAME_ACTOR* guarded, const GAME_ACTOR* reference,
                              float out[4]) {
  if (!out || !DDL::Placed(defender)) return;
  const float* d = DDL::Pos(defender);
  int32_t a;
  if (guarded && Actor_GetOpponent(guarded) == defender) {
    a = Rules_GetAngleToBasket(defender);
  } else {
    const int32_t a1 = DDL::Placed(reference) ? DDL::HeadingTo(d, DDL::Pos(reference)) : 0;
    const int32_t a2 = DDL::Placed(guarded) ? DDL::HeadingTo(d, DDL::Pos(guarded)) : 0;
    a = DDL::Diff(a1, a2) <= 0 ? a1 + 0x4000 : a1 - 0x4000;
    const GAME_ACTOR* o = guarded ? Actor_GetOpponent(guarded) : nullptr;
    float spot[4];
    int32_t f = 0;
    if (o && Ball_GetActorScreenSpot(o, spot, &f) && (DDL::Diff(a1, a) >= 0) == (DDL::Diff(a1, f) >= 0)) a += 0x8000;
  }
  float s, c;
  Util_AngleSinCos(a, &s, &c);
  out[0] = std::clamp(d[0] + s * DDL::kHelpStep, -DDL::kCourtX, DDL::kCourtX);
  out[1] = 0.0f;
  out[2] = std::clamp(d[2] + c * DDL::kHelpStep, -DDL::kCourtZ, DDL::kCourtZ);
  out[3] = d[3];
}

void Behavior_StartDoubleTeam(GAME_ACTOR* a, GAME_ACTOR* handler, GAME_ACTOR* c) {
  if (!a || !handler) return;
  Behavior_PushHelpNearBallHandler(a, handler, 0);
  if (c) Behavior_PushHelpNearBallHandler(c, handler, 0);
  TEAMAI_HELP_RECORD* help = TeamAI_GetHelpRecord();
  help->actors[0] = a;
  help->actors[1] = handler;
}

float Behavior_GetActorVelocity(float out[4], const GAME_ACTOR*, const GAME_ACTOR* b) {
  float scratch[4] = {};
  float* v = out ? out : scratch;
  if (!DDL::Placed(b)) {
    std::fill(v, v + 4, 0.0f);
    return 0.0f;
  }
  std::copy(b->physics->velocity, b->physics->velocity + 4, v);
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
}

float Behavior_GetApproachAlignment(const GAME_ACTOR* p, const GAME_ACTOR* q) {
  if (!DDL::Placed(q)) return INFINITY;
  if (!DDL::Placed(p)) return 0.0f;
  const float* a = DDL::Pos(p);
  const float* v = p->physics->velocity;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(DDL::Dir()) * ACTOR_BASKET_Z, 1.0f};
  auto along = [&](const float to[4]) {
    const float dx = to[0] - a[0], dz = to[2] - a[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    return len > 0.0f ? (v[0] * dx + v[2] * dz) / len : 0.0f;
  };
  return along(basket) + along(DDL::Pos(q));
}

float Behavior_GetLaneMarkFactor(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t wide) {
  const float lo = wide ? 1.0f : 0.9f, hi = wide ? 2.5f : 1.75f;
  if (!DDL::Placed(actor)) return lo;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(DDL::Dir()) * ACTOR_BASKET_Z, 1.0f};
  const float l = Behavior_GetLaneClearance(DDL::Pos(actor), basket, actor, 243.84f, 0.3f, 0);
  const float s = std::clamp(Rules_GetDistanceToBasket(other) / 457.2f, 0.0f, 1.0f);
  return std::clamp(lo + s * l * (hi - lo), lo, hi);
}

void Behavior_FillMarkDistances(const void* block, const GAME_ACTOR* actor, int32_t flag, float out[6]) {
  if (!out) return;
  std::copy(BEHAVIOR_MARK_BASE_DISTANCES, BEHAVIOR_MARK_BASE_DISTANCES + BEHAVIOR_MARK_DISTANCES, out);
  if (!DDL::Placed(actor) || !actor->team) return;
  const uint32_t w2 = static_cast<uint32_t>(Behavior_GetWord(block, 2));
  const uint32_t w4 = static_cast<uint32_t>(Behavior_GetWord(block, 4));
  const float z = DDL::Pos(actor)[2];
  const TEAMAI_DEFENCE_MARKS* marks = TeamAI_GetDefenceMarks(actor->team);
  float a;
  if ((w4 & (1u << 2)) || (w4 & (1u << 6)) || flag) {
    a = 1.0f;
  } else if (GameType_GetCurrentStateId() == 8 && !(marks && (marks->flags & TEAMAI_FLAG_NO_SETUP_FACTOR))) {
    const int32_t restart = Rules_GetState()->restart_kind;
    if (restart == 3 && static_cast<float>(DDL::Dir()) * z > 0.0f) a = 4.0f;
    else if (restart >= 0 && restart <= 2) a = (static_cast<int32_t>(w2) > 0) == (z > 0.0f) ? 8.0f : 6.0f;
    else a = 6.0f;
  } else if (Ball_GetCurrentBall()->state == 3 && !GameMode_IsLocalVariant2()) {
    a = 1.3f;
  } else {
    a = (w4 & (1u << 5)) ? 2.0f : 1.5f;
  }
  const float h = Util_EvalPointTable(DDL::kRatingBlend, 3, 0.7f * DDL::Rating(actor, 12) + 0.3f * DDL::Rating(actor, 27));
  const int32_t level = CourtEval_IsDrillFlagSet(DDL::kOverrideLevelBit)
                            ? 1
                            : std::clamp(GameMode_GetScaleLevel(), 0, 4);
  const uint32_t own = DDL::ControlWord(actor->team), other = DDL::ControlWord(actor->team->opponent);
  const float o = (own & 3u) && !(other & 3u) ? DDL::kUserLevel[level] : DDL::kPlainLevel[level];
  int32_t team;
  if (((own ^ other) & 1u) != 0) team = 1 - static_cast<int32_t>(own & 1u);
  else team = actor->team == Player_GetTeamGameRecord(1) ? 1 : 0;
  const int32_t slider_side = (own & 1u) ? 0 : 1;  // the user's sliders or the computer's
  const float f = 1.0f + 0.2f * (2.0f * GameMode_BlendTeamSetting(slider_side, team) - 1.0f);
  const float g = h * a * o * f;
  out[2] = std::min(out[2] * g, 152.4f);
  out[3] *= g;
  out[4] *= g;
  out[5] *= o * a * f;
}

int32_t Behavior_RollContactCall4(const GAME_ACTOR* player, const GAME_ACTOR* other, int32_t kind) {
  if (kind == 3 || !player) return 0;
  const float r = DDL::Rating(player, 14);
  const float v = other ? Anim_GetStateValue(other) : 0.0f;
  const float b = std::clamp(v, 0.0f, 1.0f);  // the curve 0, 0, 1 over -1, 0, 1
  const float t = std::clamp((r - 25.0f) / (99.0f - 25.0f), 0.0f, 1.0f);
  const float p = 0.3f + (b - 0.3f) * t;
  return Behavior_Roll() < p ? 4 : 0;
}

int32_t Behavior_HasFoulToGive(const GAME_ACTOR* player) {
  if (!player) return 0;
  const RULES_STATE* rules = Rules_GetState();
  const RULES_COURT_SIDE* side = rules->defence ? rules->defence->court_side : nullptr;
  const int32_t limit = rules->period >= 5 ? 3 : GameType_TeamFoulLimit() - 1;
  const bool room = side && side->period_fouls < limit;
  if (Rules_GetGameClock() < 120.0f) {
    if (room && side->late_fouls == 0) return 1;
  } else if (room) {
    return 1;
  }
  return DDL::Rating(player, 5) <= 70.0f ? 1 : 0;
}

int32_t Behavior_SetPostStateStick(GAME_ACTOR* actor) {
  if (!actor || !actor->controller || !actor->anim_state || Anim_GetStateCategory(actor) != 0x25) return 0;
  const int32_t kind = Behavior_GetWord(actor->anim_state->params, 22);
  if (kind == 17 || kind == 18 || kind == 20 || kind == 21 || kind == 23) return 0;
  actor->controller->buttons &= ~(1u << 4);
  MultiAnim_ChoosePostStick(actor, &actor->controller->stick_magnitude, &actor->controller->stick_angle);
  return 1;
}

int32_t Behavior_MayCheckBall(GAME_ACTOR* defender, GAME_ACTOR* b, GAME_ACTOR* a) {
  if (!DDL::Placed(b) || !DDL::Placed(a)) return 0;
  const GAME_ACTOR* o = defender ? Actor_GetOpponent(defender) : nullptr;
  if (o && Rules_GetDistanceToBasket(b) > Rules_GetDistanceToBasket(o) + 30.48f) return 0;
  const int32_t state = GameMode_IsLocalVariant2() ? 8 : Ball_GetCurrentBall()->state;
  if (state != 1 && state != 5 && state != 6) return 0;
  float v[4];
  Rules_GetVectorToBasket(b, v);
  const float len2 = v[0] * v[0] + v[2] * v[2];
  if (len2 > 268489.75f) return 0;
  const float len = std::sqrt(len2);
  const float* vel = b->physics->velocity;
  if (len > 0.0f && (vel[0] * v[0] + vel[2] * v[2]) / len < -60.96f) return 0;
  return Rules_GetBasketConeAngle(a, b) >= 0x2AAB ? 1 : 0;
}

void Behavior_AssignTransitionMarks() {
  const float now = DDL::Now();
  if (now < DDL::next_pass_time) return;
  DDL::next_pass_time = now + DDL::kPassInterval;
  const RULES_STATE* rules = Rules_GetState();
  // The picks of the last possession the other side defended name this
  // defence's own players: they are nobody's pick-up now.
  for (GAME_ACTOR*& e : DDL::transition_marks)
    if (e && e->team != rules->offence) e = nullptr;
  for (GAME_ACTOR* r = rules->defence ? rules->defence->first_player : nullptr; r; r = Actor_GetNextTeammate(r)) {
    GAME_ACTOR* partner = DDL::InBoxOut(r) ? Anim_BoxOutWords(r->anim_state)->partner : nullptr;
    if (partner) DDL::Assign(r, partner);
    else if (GAME_ACTOR* other = TeamAI_GetPairedMember(r)) DDL::Assign(r, other);
  }
  struct KEYED {
    GAME_ACTOR* actor;
    float key;
  } sorted[ACTOR_PLAYER_POOL];
  int32_t n = 0;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(DDL::Dir()) * ACTOR_BASKET_Z, 1.0f};
  for (GAME_ACTOR* x = rules->offence ? rules->offence->first_player : nullptr; x && n < ACTOR_PLAYER_POOL;
       x = Actor_GetNextTeammate(x)) {
    float key = DDL::kInactiveKey;
    if (DDL::Placed(x) && !(x->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR))) {
      const float d = DDL::Dist(DDL::Pos(x), basket);
      key = d * d;
    }
    sorted[n++] = {x, key};
  }
  std::stable_sort(sorted, sorted + n, [](const KEYED& l, const KEYED& r) { return l.key < r.key; });
  const COURTEVAL_POINT_TABLE distance = {DDL::kPickDistance, 2};
  const COURTEVAL_POINT_TABLE angle = {DDL::kPickAngle, 3};
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* x = sorted[i].actor;
    if (DDL::Assigned(x)) continue;
    if (GameMode_IsOverrideEnabled() && !GameType_DecisionCallback(x, 1)) continue;
    GAME_ACTOR* best = nullptr;
    float best_score = -FLT_MAX;
    for (GAME_ACTOR* r = rules->defence ? rules->defence->first_player : nullptr; r; r = Actor_GetNextTeammate(r)) {
      const int32_t slot = Actor_GetCourtSlot(r);
      if (slot < 1 || slot > 5 || DDL::transition_marks[slot]) continue;
      const float score = CourtEval_GetPairValue(r, x, &distance, &angle, DDL::kPickWeight);
      if (score > best_score) {
        best = r;
        best_score = score;
      }
    }
    if (best) DDL::transition_marks[Actor_GetCourtSlot(best)] = x;
  }
}

GAME_ACTOR* Behavior_GetTransitionMark(int32_t court_slot) {
  return court_slot >= 1 && court_slot <= 5 ? DDL::transition_marks[court_slot] : nullptr;
}

void Behavior_DropBoxOut(const GAME_ACTOR* actor) {
  for (GAME_ACTOR*& e : DDL::transition_marks)
    if (e == actor) e = nullptr;
}

void Behavior_ResetTransitionMarks() {
  std::fill(DDL::transition_marks, DDL::transition_marks + DDL::kSlots, nullptr);
  DDL::next_pass_time = 0.0f;
}
