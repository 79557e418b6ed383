#include "gameplay/teamai/alleyoop_choice.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/rules_state.h"
#include "league/records/player_data.h"

namespace teamai_alleyoop_choice_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kStandingRange = 182089.95f;  // 426.72 cm squared
constexpr float kDrivingRange = 836127.4f;    // 914.4 cm squared
constexpr float kGravityHalf = 463.296f;
constexpr float kApexLimit[] = {182.88f, 30.48f, 213.36f, 76.2f, 274.32f, 121.92f};
// 0.1 s of flight: a 0.45 s lob less the 0.35 s release is a hair under it in floats.
constexpr float kMinFlight = 0.1f - 1e-6f;

int32_t Rating(GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
uint32_t MaskOf(float s) { return s >= 85.0f ? 7u : s >= 65.0f ? 3u : s >= -1000.0f ? 1u : 0u; }
float Speed(const GAME_ACTOR* a) {
  if (!a || !a->physics) return 0.0f;
  const float dt = GameTimer_GetLastStep();
  const float* v = a->physics->velocity;
  return dt > 0.0f ? std::sqrt(v[0] * v[0] + v[2] * v[2]) / dt : 0.0f;
}
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - b));
  return d < 0 ? -d : d;
}
}  // namespace teamai_alleyoop_choice_local

namespace TAC = teamai_alleyoop_choice_local;

uint32_t TeamAI_GetAlleyOopSizeClass(const GAME_ACTOR* receiver) {
  const PLAYERDATA* p = Player_GetMatchPlayerOf(receiver);
  const float h = p ? p->height_cm : 0.0f;
  const int32_t w = p ? static_cast<int32_t>(p->weight_lb) : 0;
  return h >= 205.64f && w >= 231 ? 0x20u : h >= 195.48f ? 0x10u : 0x8u;
}

uint32_t TeamAI_GetLayupSkillMask(GAME_ACTOR* r) {
  const float r39 = static_cast<float>(TAC::Rating(r, 39));
  const float r6 = static_cast<float>(TAC::Rating(r, 6));
  const float r27 = static_cast<float>(TAC::Rating(r, 27));
  const float h = Player_GetHeight(r);
  const float g = h > 202.0f ? (h - 202.0f) * 3.0f : 202.0f - h;
  return TAC::MaskOf((r39 - (100.0f - r6) * 0.5f - (100.0f - r27) * 0.25f - g) * 1.3f);
}

uint32_t TeamAI_GetDunkSkillMask(GAME_ACTOR* r) {
  const float d = static_cast<float>(TAC::Rating(r, 7));
  if (d < 40.0f) return 0u;
  const float r39 = static_cast<float>(TAC::Rating(r, 39));
  const float r27 = static_cast<float>(TAC::Rating(r, 27));
  const float h = Player_GetHeight(r);
  const float tall = h > 200.0f ? (100.0f - r27) * (h - 200.0f) * 0.1f : 0.0f;
  const float shortness = h < 210.0f ? std::fmax(0.0f, (60.0f - d) * 55.0f) * (210.0f - h) * 0.1f : 0.0f;
  const float low = std::fmax(0.0f, (200.0f - h) * 1.3f);
  return TAC::MaskOf((d * 1.8f - (100.0f - r39) - (100.0f - r27) * 0.25f - (shortness + tall + low)) * 0.6666667f);
}

int32_t TeamAI_IsDrivingToBasket(const GAME_ACTOR* x) {
  if (!x || !x->physics || TAC::Speed(x) < ALLEYOOP_STANDING_SPEED) return 0;
  const float bz = static_cast<float>(Actor_GetAttackDirection(x->team)) * TAC::kBasketZ;
  const float* p = x->physics->position;
  const int32_t b = static_cast<int32_t>(Util_Atan2Angle16(0.0f - p[0], bz - p[2]));
  const int32_t velocity = static_cast<int32_t>(Util_Atan2Angle16(x->physics->velocity[0], x->physics->velocity[2]));
  return TAC::Gap(Anim_GetRootMotionFacing(x), b) <= 10924 || TAC::Gap(velocity, b) <= 10924 ? 1 : 0;
}

int32_t TeamAI_IsOopReceiverInRange(const GAME_ACTOR* r, int32_t lob_catch) {
  if (!r || !r->physics) return 0;
  const ANIM_STATE* s = r->anim_state;
  if (s && (s->state_flags & ANIM_STATE_MOVE_LOCK) && !(s->flag_word2 & 0x2u)) {
    if (!lob_catch) return 0;
    const int32_t category = Anim_GetStateCategory(r);
    if (category != 0x44 && category != 0x4c) return 0;
  }
  const bool driving = TeamAI_IsDrivingToBasket(r) != 0;
  float p[2] = {r->physics->position[0], r->physics->position[2]};
  float limit;
  if (!driving && TAC::Speed(r) <= ALLEYOOP_STANDING_SPEED) {
    limit = TAC::kStandingRange;
  } else if (driving) {
    p[0] += 0.2f * r->physics->velocity[0];
    p[1] += 0.2f * r->physics->velocity[2];
    limit = TAC::kDrivingRange;
  } else {
    return 0;
  }
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules && rules->offence ? rules->offence : Player_GetTeamGameRecord(0);
  const float bz = static_cast<float>(Actor_GetAttackDirection(offence)) * TAC::kBasketZ;
  const float dz = bz - p[1];
  return p[0] * p[0] + dz * dz <= limit ? 1 : 0;
}

float TeamAI_GetLobApex(float d, float h) {
  const float vy = (h - ALLEYOOP_RELEASE_HEIGHT) / d + TAC::kGravityHalf * d;
  const float ta = vy / (2.0f * TAC::kGravityHalf);
  return ALLEYOOP_RELEASE_HEIGHT + vy * ta - TAC::kGravityHalf * ta * ta;
}

int32_t TeamAI_IsLobFeasible(float t, float h, float o) {
  const float d = t - ALLEYOOP_RELEASE_DELAY;
  if (d < TAC::kMinFlight || o / d > ALLEYOOP_MAX_FLOOR_SPEED) return 0;
  const float apex = TeamAI_GetLobApex(d, h);
  const float limit = std::fmin(ALLEYOOP_MAX_APEX, h + Util_EvalPointTable(TAC::kApexLimit, 3, h));
  return apex >= ALLEYOOP_MIN_APEX && apex <= limit ? 1 : 0;
}

float TeamAI_AdjustLobTime(float t, float h, float o) {
  float d = t - ALLEYOOP_RELEASE_DELAY;
  if (!(d > 0.1f)) d = 0.1f;
  for (int32_t i = 0; i < 5 && TeamAI_GetLobApex(d, h) < ALLEYOOP_MIN_APEX; ++i) d += 0.1f;
  for (int32_t i = 0; i < 5 && TeamAI_GetLobApex(d, h) > ALLEYOOP_MAX_APEX; ++i) d -= 0.1f;
  if (!(d > 0.1f)) d = 0.1f;
  if (o / d > ALLEYOOP_MAX_FLOOR_SPEED) d = o / ALLEYOOP_MAX_FLOOR_SPEED;
  return d + ALLEYOOP_RELEASE_DELAY;
}

int32_t TeamAI_DrawAlleyOopPick(ALLEYOOP_PICK* pick, float weight) {
  if (!pick) return 0;
  pick->total_weight += weight;
  if (!(pick->total_weight > 0.0f)) return 0;
  return Util_RandomChance(weight / pick->total_weight);
}
