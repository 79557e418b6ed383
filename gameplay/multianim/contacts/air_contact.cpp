/*
 * Keeps the jump mark in each player's animation state and judges mid-air meetings from it. A
 * take-off event reaches MultiAnim_OnTakeOffEvent, which passes it to another handler, sets the
 * bare mark, or calls MultiAnim_MarkJump for the fuller work on shooter and contest.
 * MultiAnim_IsAirborne, MultiAnim_IsLanding and MultiAnim_DecideAirContact then read the mark
 * through MultiAnim_HasJumpMark, which also expires it. Drawn results are shared through one
 * matrix of court-slot pairs, so repeated questions within a few steps agree.
 */
#include "gameplay/multianim/contacts/air_contact.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/contacts/group_locomotion.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/player_data.h"

namespace air_contact_local {
constexpr TUNING_CURVE3 kRatingCurve = {50.0f, 70.0f, 90.0f, 0.0f, 0.25f, 1.0f};
constexpr TUNING_CURVE3 kHeightCurve = {-15.24f, 0.0f, 15.24f, 1.0f, 0.2f, 0.0f};
constexpr uint32_t kRealTakeOff = 0x1000u;
constexpr uint32_t kLandingSteps = 0x2000e000u;
struct ENTRY {
  int32_t result;
  int32_t frame;
  int32_t stored;
};
// Indexed by p's slot less 1, then q's. The pair is ordered, so swapping the two players uses
// another entry with its own draw.
ENTRY matrix[5][5] = {};

float Now() { return GameTimer_GetRootSeconds(); }
// The five shot categories plus 0x30. MultiAnim_MarkJump spells out the five without 0x30, so a
// change to one list does not reach the other.
bool Airborne(int32_t c) { return c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27 || c == 0x30; }
const ANIM_CLIP* Clip(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
uint32_t ClipWord(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->clip_word : 0u; }
bool HasEvent(const GAME_ACTOR* a, int32_t id) { return Clip(a) && Anim_FindEvent(Clip(a), id); }
void Mark(ANIM_STATE* s) {
  s->jump_mark = 1;
  s->jump_mark_time = Now();
}
int32_t Rating(GAME_ACTOR* a, int32_t index) { return MultiAnim_GetActorRating(a, index); }
float Height(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? p->height_cm : 0.0f;
}
// The jumper of a ball he carries becomes its shooter, of the current ball
// also the rules' latest shooter.
// The rules' shooter record: the ball learns its shooter, and the rules
// whether the shot is worth three and counts; the rules' latest shooter.
void SetShooter(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetActorBall(actor);
  if (!ball) return;
  Ball_SetShooter(actor, ball);
  // A jumper carrying some other ball leaves the rules' latest shooter as it was.
  if (ball == Ball_GetCurrentBall()) Rules_GetState()->last_shooter = actor;
}
}  // namespace air_contact_local
namespace ACL = air_contact_local;

float MultiAnim_GetContestMeasure(GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  TEAMAI_CONTEST_RESULT r{};
  TeamAI_EvaluateContest(actor, &r, 0);
  return r.total;
}

// Clearing stored matters as much as the result: the age test is a plain subtraction, so after a
// restart of the step count an old entry with a higher frame would still pass as fresh.
void MultiAnim_ResetAirContacts() {
  for (auto& row : ACL::matrix)
    for (ACL::ENTRY& e : row) e = ACL::ENTRY{};
}

int32_t MultiAnim_HasJumpMark(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor && actor->anim_state ? actor->anim_state : nullptr;
  if (!s || !s->jump_mark) return 0;
  // Reading the mark can clear it, which is why this and the functions built on it take a
  // non-const actor.
  if (ACL::Now() > s->jump_mark_time + 10.0f) {
    MultiAnim_ClearJumpMark(actor);
    return 0;
  }
  return 1;
}
void MultiAnim_ClearJumpMark(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->jump_mark = 0;
  // Infinity means no jump time; comparisons against it never find the mark expired.
  actor->anim_state->jump_mark_time = INFINITY;
}

void MultiAnim_MarkJump(GAME_ACTOR* actor, const ANIM_EVENT*) {
  if (!actor || !actor->anim_state) return;
  // A shooter leaving the floor keeps the defence's contest around him.
  const int32_t c = Anim_GetStateCategory(actor);
  // The contest is measured at take-off and stored, before the mark is set and the ball learns its
  // shooter.
  if (actor->kind == ACTOR_KIND_PLAYER && (c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27))
    actor->anim_state->contest_value = MultiAnim_GetContestMeasure(actor);
  ACL::Mark(actor->anim_state);
  if (actor->kind != ACTOR_KIND_PLAYER) return;
  const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(actor);
  if (script && script->next) {
    Presentation_PostShooterJumpEvent(actor);
    ACL::SetShooter(actor);
    actor->anim_state->script_jump_time = ACL::Now();
    // A flag that is already nonzero keeps its value; only the jump time is renewed.
    if (!actor->anim_state->script_jump_flag) actor->anim_state->script_jump_flag = 1;
  }
  ACL::SetShooter(actor);
  // A shot's take-off: the shooting state's take-off words and the
  // shooter's 10-second contact flag, which his contact calls ask for.
  if (c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27) Anim_OnShooterTakeOff(actor);
}

void MultiAnim_OnTakeOffEvent(const ANIM_EVENT* event, const ANIM_CLIP*, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return;
  ANIM_STATE* s = actor->anim_state;
  if (MultiAnim_IsIdleState(actor)) {
    Anim_RunIdleEvent(actor, event);
    return;
  }
  // The category is the top byte of the descriptor's id.
  const int32_t c = static_cast<int32_t>(s->desc->id >> 24);
  if (ACL::Airborne(c) || c == 0x38) CourtEval_RunJumpReaction(actor, 0);
  if (s->desc == &ANIM_STATE_ACTION) s->state_flags |= ANIM_STATE_MOVE_LOCK;
  const uint32_t flags = event && event->payload ? *event->payload.get() : 0u;
  // Tested before the landing bits, so an event carrying both counts as a take-off. An excluded
  // actor gets no mark, and the event still ends here.
  if (flags & ACL::kRealTakeOff) {
    if (!GameType_IsActorExcluded(actor)) MultiAnim_MarkJump(actor, event);
    return;
  }
  if (flags & ACL::kLandingSteps) {
    Anim_RunLandingStep(actor);
    return;
  }
  // Category 8 skips the special handlers and goes straight to the bare mark, which stores flag
  // and time but sets no shooter.
  if (c != 8) {
    if (c == 19) return Anim_RunCategory19Event(event, actor);
    if (Player_IsStateExempt(actor)) return Anim_RunStateEvent(event, actor);
    if (c == 13) return Anim_RunCategory13Event(actor);
  }
  ACL::Mark(s);
}

int32_t MultiAnim_IsAirborne(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  // For a marked player the clip word decides alone: 0x2000 means airborne throughout, 0x4000 only
  // until event 43. With that event at 0.8, layer time 0.5 gives 1 and 0.9 gives 0. With neither
  // bit the answer is 0, whatever the category.
  if (MultiAnim_HasJumpMark(actor)) {
    const uint32_t w = ACL::ClipWord(actor);
    if (w & 0x2000u) return 1;
    if (w & 0x4000u) {
      const ANIM_EVENT* e = ACL::Clip(actor) ? Anim_FindEvent(ACL::Clip(actor), 43) : nullptr;
      return e && e->time > actor->anim_player->layer_a->time ? 1 : 0;
    }
    return 0;
  }
  return ACL::Airborne(Anim_GetStateCategory(actor)) ? 1 : 0;
}

int32_t MultiAnim_IsLanding(GAME_ACTOR* actor) {
  // Only a falling player counts; at the top of the jump, with vertical velocity 0, the answer is
  // still 0.
  if (!MultiAnim_HasJumpMark(actor) || !actor->physics || actor->physics->velocity[1] >= 0.0f || !actor->pose) return 0;
  // The lower of the two pose matrices decides, so one of them under 30.48 is enough.
  const float low = std::min(actor->pose[4].m[3][1], actor->pose[8].m[3][1]);
  return low < 30.48f ? 1 : 0;
}

// Rating 70 at equal height sits on the middle point of both curves: half of 0.25 plus 0.2, or
// 0.225.
float MultiAnim_GetAirContactChance(int32_t q_rating13, float height_difference) {
  return 0.5f * (TeamAI_EvalCurve3(&ACL::kRatingCurve, static_cast<float>(q_rating13)) +
                 TeamAI_EvalCurve3(&ACL::kHeightCurve, height_difference));
}

int32_t MultiAnim_DecideAirContact(GAME_ACTOR* p, GAME_ACTOR* q) {
  if (!p || !q || !p->anim_state || !q->anim_state) return 5;
  // This may expire p's mark, so the marks are read after it. A p without a mark can still pass
  // through his state category.
  if (!MultiAnim_IsAirborne(p)) return 5;
  const int32_t pm = MultiAnim_HasJumpMark(p), qm = MultiAnim_HasJumpMark(q);
  if (!pm) return qm ? 3 : 5;
  if (!qm) {
    if (MultiAnim_IsInCategory35Move(q->anim_state)) return 4;
    // With only p marked, a move-locked q gives no decision unless bit 0x8 of his second flag word
    // is set.
    return !(q->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) || (q->anim_state->flag_word2 & 0x8u) ? 2 : 5;
  }
  const int32_t qc = Anim_GetStateCategory(q);
  const uint32_t* record = q->anim_state->sub_record;
  // Two marked players are drawn for only when q is in category 0x0d, or in 0x48 with bit 0x10 in
  // the third word of his sub-record.
  if (qc != 0x0d && !(qc == 0x48 && record && (record[2] & 0x10u))) return 5;
  const int32_t ps = Actor_GetCourtSlot(p), qs = Actor_GetCourtSlot(q);
  if (ps < 1 || ps > 5 || qs < 1 || qs > 5) return 5;
  ACL::ENTRY& e = ACL::matrix[ps - 1][qs - 1];
  const int32_t frame = GameTimer_GetStepCount();
  // A result drawn at step 100 is reused through step 103 and drawn again at 104.
  if (e.stored && frame - e.frame <= 3) return e.result;
  float chance = MultiAnim_GetAirContactChance(ACL::Rating(q, 13), ACL::Height(p) - ACL::Height(q));
  if ((ACL::ClipWord(p) & 0x6000u) && ACL::HasEvent(p, 42)) chance *= 2.0f;
  // Doubling can take the chance past 1, so it is clamped before the draw. A chance of 0.225
  // doubled gives result 0 in 45 percent of draws.
  chance = std::clamp(chance, 0.0f, 1.0f);
  e.result = Util_RandomChance(chance) ? 0 : 1;
  e.frame = frame;
  e.stored = 1;
  return e.result;
}

void MultiAnim_SetCollisionRateAndBoxOut(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row) {
  if (!actor || !actor->anim_state) return;
  // Done before the row is looked at, so the other player's jump ends even when no rate is set.
  if (MultiAnim_HasJumpMark(other)) MultiAnim_ClearJumpMark(other);
  // The neutral rate is written first; each early return below leaves 1 and not the value of an
  // earlier collision.
  actor->anim_state->collision_rate = 1.0f;
  if (!row || (!ACL::HasEvent(actor, 29) && !ACL::HasEvent(actor, 30))) return;
  // The mean of the two ratings, so 60 and 80 give 70, places the rate between the row's pair.
  const float m = 0.5f * static_cast<float>(ACL::Rating(actor, 36) + ACL::Rating(actor, 6));
  actor->anim_state->collision_rate = MultiAnim_GetCollisionOutcomeValue(row->rate_low, row->rate_high, m);
}
