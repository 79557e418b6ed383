#include "gameplay/ball/actions/action_tuning.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/core/game_ball.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "league/records/player_data.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/state/game_mode_init.h"

namespace action_tuning_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kFoot = 30.48f;
constexpr int32_t kQuarterTurn = 0x4000;
constexpr float kDriveWidth = 152.4f;
constexpr float kDriveBeyond = 243.84f;
constexpr float kDriveWidening = 0.1f;
// The contact chance's curves at knots 0, 0.5, 1: computer with flag bit
// 0, computer without, human with, human without.
constexpr TUNING_CURVE3 kContactCurves[4] = {{0.0f, 0.5f, 1.0f, 0.0f, 0.7f, 3.0f},
                                             {0.0f, 0.5f, 1.0f, 0.0f, 0.125f, 1.0f},
                                             {0.0f, 0.5f, 1.0f, 0.0f, 1.0f, 3.0f},
                                             {0.0f, 0.5f, 1.0f, 0.0f, 0.25f, 1.0f}};

// The strip chance's base by difficulty level (rows, 0..4) and the holder's
// dribble class (columns, 0..4), the foul factor of a holder in a reach
// (category 0x25) and the defender's steal rating (14) table: a surer
// stealer reaches cleaner.
constexpr float kStripBase[5][5] = {{0.06f, 0.08f, 0.10f, 0.12f, 0.14f},
                                    {0.08f, 0.10f, 0.12f, 0.14f, 0.16f},
                                    {0.10f, 0.12f, 0.14f, 0.16f, 0.18f},
                                    {0.12f, 0.14f, 0.16f, 0.18f, 0.20f},
                                    {0.14f, 0.16f, 0.18f, 0.20f, 0.22f}};
constexpr int32_t kReachCategory = 0x25;
constexpr float kReachFactor = 3.5f;
constexpr TUNING_CURVE3 kStealRatingFactor = {25.0f, 60.0f, 99.0f, 1.3f, 1.0f, 0.7f};
// By the speed of the holder's state (0..1): a planted holder shields the
// ball and takes a reach cleanly, one at full speed runs through it.
constexpr TUNING_CURVE3 kHolderSpeedFactor = {0.0f, 0.5f, 1.0f, 0.75f, 1.0f, 1.25f};
constexpr int32_t kStealRating = 14, kHandlingRating = 9;

constexpr float kCandidateRange = 548.64f;
constexpr int32_t kHeadOnWeight = 9, kTurnedAwayWeight = 2;
constexpr int32_t kBodyRating = 37, kPartnerBodyRating = 13;

const BALL_CONTACT_ROW* rows = nullptr;
int32_t row_count = 0;

constexpr BALL_ACTION_TUNING kDefaultTuning = {BALL_CATCH_LOOK_AHEAD, 0.5f, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {}};
constexpr TUNING_CURVE3 kReachScale = {25.0f, 62.0f, 99.0f, 0.85f, 1.0f, 1.15f};
constexpr TUNING_CURVE3 kSpeedFactor = {25.0f, 62.0f, 99.0f, 0.9f, 1.0f, 1.1f};
constexpr TUNING_CURVE3 kTimingLead = {25.0f, 62.0f, 99.0f, 0.1f, 0.05f, 0.0f};
constexpr TUNING_CURVE3 kReachOffset = {25.0f, 62.0f, 99.0f, 0.0f, 7.62f, 15.24f};
constexpr float kFacingFactor[] = {0.0f, 1.0f, 8192.0f, 0.95f, 16384.0f, 0.85f, 24576.0f, 0.7f, 32768.0f, 0.5f};
constexpr float kContactModeScale = 0.8f;
int32_t (*contact_mode)() = nullptr;
BALL_ACTION_TUNING current_reach = kDefaultTuning;
int32_t current_reach_rating = 0;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Human(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, i) : 25;
}
int32_t OnOffence(const GAME_ACTOR* a) {
  const RULES_STATE* rs = Rules_GetState();
  return rs && a->team == rs->offence;
}
}  // namespace action_tuning_local
namespace ATL = action_tuning_local;

int32_t Ball_DrawChance(float chance) { return ATL::Random() < chance ? 1 : 0; }

float Ball_GetContactChance(const GAME_ACTOR* actor, uint32_t flags) {
  if (!actor) return 0.0f;
  const float x = Rules_GetRuleChance10(actor);
  const int32_t curve = (ATL::Human(actor) ? 2 : 0) + ((flags & 1u) ? 0 : 1);
  const float c = TeamAI_EvalCurve3(&ATL::kContactCurves[curve], x);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  const float rating = s ? static_cast<float>(Player_GetRating(s, ATL::OnOffence(actor) ? 22 : 23)) : 25.0f;
  const float v = c * rating / 99.0f;
  return v > 1.0f ? 1.0f : v;
}

int32_t Ball_GetDribbleClass(const GAME_ACTOR* holder) {
  if (!holder) return 0;
  return std::clamp(ATL::Rating(holder, ATL::kHandlingRating) / 20, 0, 4);
}

float Ball_GetStripChance(GAME_ACTOR* actor, GAME_ACTOR* other) {
  if (!actor || !other) return 0.0f;
  const float b = Rules_GetRuleChance11(actor);
  if (b < 0.01f) return 0.0f;
  const int32_t level = std::clamp(GameMode_GetScaleLevel(), 0, 4);
  const float g = ATL::kStripBase[level][Ball_GetDribbleClass(other)];
  float p = b <= 0.5f ? 2.0f * b * g : g + 2.0f * (b - 0.5f);
  if (Anim_GetStateCategory(other) == ATL::kReachCategory) p *= ATL::kReachFactor;
  const float speed = other->anim_state ? std::clamp(other->anim_state->speed, 0.0f, 1.0f) : 0.0f;
  p *= TeamAI_EvalCurve3(&ATL::kHolderSpeedFactor, speed);
  p *= TeamAI_EvalCurve3(&ATL::kStealRatingFactor, static_cast<float>(ATL::Rating(actor, ATL::kStealRating)));
  return std::clamp(p, 0.0f, 1.0f);
}

int32_t Ball_IsLaneClear(const GAME_ACTOR* actor, float width, float length, float widening) {
  if (!actor || !actor->physics) return 1;
  const float* p = actor->physics->position;
  const float bz = static_cast<float>(actor->team ? Actor_GetAttackDirection(actor->team) : 1) * ATL::kBasketZ;
  float ux = -p[0], uz = bz - p[2];
  const float d = std::sqrt(ux * ux + uz * uz);
  if (d <= 0.0f) return 1;
  ux /= d, uz /= d;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!o->team || o->team == actor->team || !o->physics) continue;
    const float rx = o->physics->position[0] - p[0], rz = o->physics->position[2] - p[2];
    const float along = rx * ux + rz * uz;
    const float across = rx * uz - rz * ux;
    // Its two sides and its far end.
    const float half = 0.5f * (width + widening * along);
    if (across <= half && -across <= half && along <= length) return 0;
  }
  return 1;
}

int32_t Ball_IsDriveLaneClear(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 1;
  const float bz = static_cast<float>(actor->team ? Actor_GetAttackDirection(actor->team) : 1) * ATL::kBasketZ;
  const float d = Util_Hypot(actor->physics->position[0], bz - actor->physics->position[2]);
  return Ball_IsLaneClear(actor, ATL::kDriveWidth, d + ATL::kDriveBeyond, ATL::kDriveWidening);
}

int32_t Ball_SetContactTable(const BALL_CONTACT_ROW* rows, int32_t count) {
  if (count < 0 || count > BALL_CONTACT_ROWS_MAX || (count > 0 && !rows)) return 0;
  ATL::rows = count ? rows : nullptr;
  ATL::row_count = count;
  return 1;
}

uint32_t Ball_MirrorContactFlags(uint32_t f) {
  auto swap = [](uint32_t v, int32_t a, int32_t b) {
    const uint32_t x = ((v >> a) ^ (v >> b)) & 1u;
    return v ^ ((x << a) | (x << b));
  };
  return swap(swap(f, 2, 3), 5, 6);
}

int32_t Ball_FindContactAnimation(const GAME_ACTOR* actor, uint32_t mask, uint32_t want, BALL_CONTACT_PICK* out) {
  if (out) *out = BALL_CONTACT_PICK{};
  if (!actor || !actor->physics || !ATL::row_count) return 0;
  const int32_t facing = Anim_GetActorFacing(actor);
  const float scale = actor->scale;
  int32_t seen = 0;
  BALL_CONTACT_PICK pick{};
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!o->team || o->team == actor->team || !o->physics) continue;
    const float dx = o->physics->position[0] - actor->physics->position[0];
    const float dz = o->physics->position[2] - actor->physics->position[2];
    const int32_t angle = static_cast<int16_t>((static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - facing) & 0xffff);
    if (std::abs(angle) > ATL::kQuarterTurn) continue;
    const float feet = std::sqrt(dx * dx + dz * dz) / ATL::kFoot;
    for (int32_t i = 0; i < ATL::row_count; ++i) {
      const BALL_CONTACT_ROW& r = ATL::rows[i];
      if (feet < r.min_feet * scale || feet > r.max_feet * scale) continue;
      for (uint32_t flags : {r.flags, Ball_MirrorContactFlags(r.flags)}) {
        if ((flags & mask) != want) continue;
        ++seen;
        // A reservoir draw: the n-th match replaces the pick with chance 1/n.
        if (seen == 1 || Ball_DrawChance(1.0f / static_cast<float>(seen))) pick = {&r, o, 0, angle, flags};
        if (flags == Ball_MirrorContactFlags(flags)) break;  // the mirror is the same row
      }
    }
  }
  if (!seen) return 0;
  pick.partner_count = seen;
  if (out) *out = pick;
  return 1;
}

void Ball_ListContactCandidates(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request) {
  if (!request) return;
  request->candidate_count = 0;
  if (!actor || !actor->physics) return;
  const float* p = actor->physics->position;
  const int32_t facing = Anim_GetActorFacing(actor);
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o && request->candidate_count < BALL_CONTACT_CANDIDATES_MAX;
       o = Actor_GetNextOfKind(o)) {
    if (!o->team || o->team == actor->team || !o->physics || !o->anim_state) continue;
    if (o->anim_state->busy_mark || MultiAnim_IsInContactState(o->anim_state)) continue;
    const float dx = o->physics->position[0] - p[0], dz = o->physics->position[2] - p[2];
    if (dx * dx + dz * dz > ATL::kCandidateRange * ATL::kCandidateRange) continue;
    const PLAYERDATA* row = Actor_GetPlayerRow(o);
    if (!row || Ball_GetHeightClass(row->height_cm, row->weight_lb) < request->height_class) continue;
    BALL_CONTACT_CANDIDATE& c = request->candidates[request->candidate_count++];
    const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    c.actor = o;
    c.facing = Anim_GetActorFacing(o);
    // He faces the shooter head-on when his facing is the way back along it.
    c.angle_difference = static_cast<int16_t>((c.facing - (toward + 0x8000)) & 0xffff);
    c.weight = ATL::kHeadOnWeight -
               (ATL::kHeadOnWeight - ATL::kTurnedAwayWeight) * std::abs(c.angle_difference) / 0x8000;
    c.lead_angle = static_cast<int16_t>((toward - facing) & 0xffff);
    c.strength = std::clamp(
        0.5f + static_cast<float>(ATL::Rating(actor, ATL::kBodyRating) - ATL::Rating(o, ATL::kPartnerBodyRating)) / 148.0f,
        0.0f, 1.0f);
  }
}

void Ball_GetCatchTuning(const GAME_ACTOR* catcher, BALL_ACTION_TUNING* out) {
  if (!out) return;
  *out = ATL::kDefaultTuning;
  if (!catcher || Ball_IsInBumpWindow(catcher, BALL_BUMP_WINDOW)) return;
  const float r = static_cast<float>(ATL::Rating(catcher, ATL::OnOffence(catcher) ? 22 : 23));
  const float m = 0.5f * (r + static_cast<float>(ATL::Rating(catcher, 39)));
  out->factors[0] = TeamAI_EvalCurve3(&ATL::kReachScale, r);
  out->factors[1] = TeamAI_EvalCurve3(&ATL::kSpeedFactor, m);
  out->values[0] = TeamAI_EvalCurve3(&ATL::kTimingLead, r);
  out->values[1] = TeamAI_EvalCurve3(&ATL::kReachOffset, m);
}

void Ball_SetupCatch(GAME_ACTOR* catcher, const BALL_TIP_SEARCH* move, int32_t) {
  if (!catcher || !catcher->anim_state || !move || !move->found || catcher->anim_state->desc != &BALL_TIP_STATE) return;
  BALL_TIP_WORDS* w = Anim_StateParams<BALL_TIP_WORDS>(catcher->anim_state);
  const uint32_t hands = move->move_flags & BALL_CATCH_HAND_BITS;
  w->allowed_joints = hands ? hands : BALL_CATCH_HAND_BITS;
  w->grab = 1;
  w->target_catch = 1;
  w->target_time = move->tip_time;
}

float Ball_GetCatchTargetTime(const GAME_ACTOR* catcher) {
  if (!catcher || !catcher->anim_state || catcher->anim_state->desc != &BALL_TIP_STATE) return 0.0f;
  return Anim_StateParams<BALL_TIP_WORDS>(catcher->anim_state)->target_time;
}

void Ball_GetReachTuning(const GAME_ACTOR* actor, BALL_ACTION_TUNING* out) {
  if (!out) return;
  *out = ATL::kDefaultTuning;
  if (!actor || !actor->physics) return;
  float facing = 1.0f;
  if (const GAME_BALL* ball = Ball_GetCurrentBall()) {
    const float* a = actor->physics->position;
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(ball->position[0] - a[0], ball->position[2] - a[2]));
    const int32_t off = std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(to - Anim_GetActorFacing(actor)))));
    facing = Util_EvalPointTable(ATL::kFacingFactor, 5, static_cast<float>(off));
  }
  const float r14 = static_cast<float>(ATL::Rating(actor, 14)) * facing;
  const float r39 = static_cast<float>(ATL::Rating(actor, 39)) * facing;
  out->factors[0] = TeamAI_EvalCurve3(&ATL::kReachScale, r14);
  out->factors[1] = TeamAI_EvalCurve3(&ATL::kSpeedFactor, r39);
  out->values[0] = TeamAI_EvalCurve3(&ATL::kTimingLead, r14);
  out->values[2] = TeamAI_EvalCurve3(&ATL::kReachOffset, r39);
  if (ATL::contact_mode && ATL::contact_mode() == 1) out->values[2] *= ATL::kContactModeScale;
}

void Ball_SetContactModeQuery(int32_t (*query)()) { ATL::contact_mode = query; }

void Ball_SetUpReachTuning(GAME_ACTOR* actor, int32_t rating27) {
  Ball_GetReachTuning(actor, &ATL::current_reach);
  ATL::current_reach_rating = rating27;
}
const BALL_ACTION_TUNING* Ball_GetCurrentReachTuning() { return &ATL::current_reach; }
int32_t Ball_GetCurrentReachRating() { return ATL::current_reach_rating; }
