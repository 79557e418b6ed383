/*
 * Works out how likely a defender is to take or catch the ball, and starts the reaches, slaps and
 * paired contacts he tries it with. The steal chance turns a rating difference into a base chance
 * by table, then multiplies in the level, the players' states and the holder's handling. The
 * on-ball decision is a state with only an enter: it picks a slap, a pair, an alternative or a
 * steal reach and switches at once. A slap found by search travels through the actor's slot
 * request, which has to be written before the state switch. Animation and pairing work goes
 * through optional contact seams, and an empty seam counts as a neutral value or a failed attempt.
 */
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/steal_reach_choice.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

// Ball_SetSlotRequest turns away anything larger than the slot's bytes, so the fit is settled at
// compile time.
static_assert(sizeof(BALL_REACH_CHOICE) <= BALL_SLOT_REQUEST_BYTES, "a reach choice fits a slot request");

namespace steal_chance_local {

// Row 0 is the normal column, row 1 the play-type-4 one. Knots must stay in rising order of
// difference, because Lookup stops at the first knot not below its input. The knot counts 6 and 7
// are repeated in Ball_GetStealTable and have to change with the tables.
constexpr BALL_STEAL_KNOT kPost[2][6] = {
    {{-20, 0.08f}, {-10, 0.15f}, {0, 0.2f}, {10, 0.25f}, {20, 0.35f}, {40, 0.6f}},
    {{-20, 0.23f}, {-10, 0.3f}, {0, 0.35f}, {10, 0.4f}, {20, 0.5f}, {40, 0.75f}},
};
constexpr BALL_STEAL_KNOT kOther[2][7] = {
    {{-40, 0.03f}, {-30, 0.05f}, {-20, 0.08f}, {-10, 0.12f}, {0, 0.15f}, {20, 0.25f}, {40, 0.55f}},
    {{-40, 0.02f}, {-30, 0.06f}, {-20, 0.12f}, {-10, 0.18f}, {0, 0.2f}, {20, 0.4f}, {40, 0.8f}},
};
// Indexed by scale level: a user's factor falls as the level rises while the computer's grows, so
// the level pulls the two sides in opposite directions.
constexpr float kUserScale[5] = {1.1f, 1.0f, 0.9f, 0.8f, 0.7f};
constexpr float kComputerScale[5] = {0.6f, 0.8f, 1.0f, 1.1f, 1.1f};
constexpr BALL_STEAL_KNOT kSlapCatch[4] = {{35, 0.15f}, {50, 0.35f}, {75, 0.55f}, {99, 0.8f}};
constexpr float kSlapUser[5] = {2.0f, 1.8f, 1.2f, 0.9f, 0.8f};
constexpr float kSlapComputer[5] = {0.2f, 0.55f, 0.8f, 1.1f, 1.15f};
constexpr int32_t kPostCategory = 0x24;
constexpr float kNearBasket = 182.88f;
constexpr float kReachUnit = 11.811f;

// An actor without a game state rates 25, so the formulas still get a usable number.
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, i) : 25;
}

uint32_t ActionFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }

bool IsUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }

// Piecewise linear over the knots, constant beyond the ends.
float Lookup(const BALL_STEAL_KNOT* k, int32_t n, float t) {
  if (t <= k[0].difference) return k[0].chance;
  for (int32_t i = 1; i < n; ++i)
    if (t <= k[i].difference)
      return k[i - 1].chance +
             (t - k[i - 1].difference) * (k[i].chance - k[i - 1].chance) / (k[i].difference - k[i - 1].difference);
  return k[n - 1].chance;
}


bool PostingWithBall(const GAME_ACTOR* h) {
  return Anim_GetStateCategory(h) == kPostCategory && (ActionFlags(h) & ANIM_BALL_IN_HANDS);
}

// The holder's state is tested first, so a posting or guarded holder gives 0.8 even when the
// stealer is reaching or pressing. Reaching and pressing together still give 1.1, not a product.
float StateFactor(const GAME_ACTOR* holder, const GAME_ACTOR* stealer) {
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  if (Anim_GetStateCategory(holder) == kPostCategory ||
      (s.MultiAnim_IsInGuardedGroup && s.MultiAnim_IsInGuardedGroup(holder)))
    return 0.8f;
  const int32_t c = Anim_GetStateCategory(stealer);
  const bool reaching = (c == 0x2a || c == 0x29) && stealer->anim_state &&
                        Anim_StateParams<BALL_REACH_WORDS>(stealer->anim_state)->contact_pending == 1;
  const bool pressing = stealer->controller && (stealer->controller->buttons & 0x5u);
  return reaching || pressing ? 1.1f : 1.0f;
}

}  // namespace steal_chance_local

namespace BSCL = steal_chance_local;

const BALL_STEAL_KNOT* Ball_GetStealTable(int32_t situation, int32_t play_type_4, int32_t* out_count) {
  const int32_t col = play_type_4 ? 1 : 0;
  if (out_count) *out_count = situation == 0 ? 6 : 7;
  return situation == 0 ? BSCL::kPost[col] : BSCL::kOther[col];
}

float Ball_GetStealScale(int32_t level, int32_t user_controlled) {
  const int32_t l = std::clamp(level, 0, 4);
  return user_controlled ? BSCL::kUserScale[l] : BSCL::kComputerScale[l];
}

// Without a contact the caller gets the chance itself. With one the answer is a plain 1 or 0 from
// the distance between hand and ball, with no random draw: a higher chance only widens the
// distance that passes.
float Ball_GetStealChance(GAME_ACTOR* holder, GAME_ACTOR* stealer, const BALL_STEAL_CONTACT* contact) {
  if (!holder || !stealer) return 0.0f;
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  const int32_t d = (BSCL::Rating(stealer, 14) + BSCL::Rating(stealer, 25)) / 2;
  const int32_t h = Ball_ApplyWeakHand(holder, BSCL::Rating(holder, 9));
  const bool post = BSCL::PostingWithBall(holder);
  int32_t t = d - h;
  // For a posting holder rating 15 outweighs the weak-hand-adjusted rating 9. With 60 and 80 the
  // defence is 60 * 0.66 + 80 * 0.34 = 66.8, rounded to 67, and a stealer at 77 enters the table
  // at 10.
  if (post)
    t = d - static_cast<int32_t>(std::lround(static_cast<float>(BSCL::Rating(holder, 15)) * 0.66f +
                                             static_cast<float>(h) * 0.34f));
  int32_t n = 0;
  const BALL_STEAL_KNOT* table = Ball_GetStealTable(post ? 0 : 1, GameMode_GetPlayType() == 4, &n);
  const float w = BSCL::Lookup(table, n, static_cast<float>(t));
  const float sf = BSCL::StateFactor(holder, stealer);
  float c = 1.0f + (s.Anim_GetHandlingModifier ? s.Anim_GetHandlingModifier(holder) : 0.0f);
  // The cut applies only when both low action bits are set and the handling modifier adds less
  // than about 0.01; a larger modifier keeps its full value.
  if (c < 1.01f && (BSCL::ActionFlags(holder) & 0x3u) == 0x3u) c *= 0.4f;
  // The basket distance comes squared, so the limit is squared too.
  const bool near = Rules_GetBasketDistanceSquared(holder, 1) < BSCL::kNearBasket * BSCL::kNearBasket;
  const float e = near && s.Anim_GetActorStateByte && (s.Anim_GetActorStateByte(holder) & 0x10u) ? 2.0f : 1.0f;
  const float adjust =
      s.GameMode_GetSideAdjustment ? s.GameMode_GetSideAdjustment(Player_GetSliderSide(stealer ? stealer->team : nullptr))
                                   : 0.0f;
  const float scale = Ball_GetStealScale(Rules_GetEffectiveScaleLevel(), BSCL::IsUser(stealer));
  // The side adjustment is added after the product, so no factor scales it. The clamp also keeps k
  // within the range the contact margin below relies on.
  const float k = std::clamp(adjust + scale * w * sf * c * e, 0.0f, 1.0f);
  if (!contact) return k;
  const float m = -6.0f - 8.0f * k;  // k in [0, 1] maps onto [-6, -14]
  const float* a = contact->points[0];
  const float* b = contact->points[1];
  const float gap = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                              (a[2] - b[2]) * (a[2] - b[2]));
  // Rearranged, the reach passes when gap < 11.811 * scale + 6 + 8 * k. At ball scale 1 that is
  // 17.811 for k = 0, 21.811 for k = 0.5 and 25.811 for k = 1.
  return m < BSCL::kReachUnit * Ball_GetScale() - gap ? 1.0f : 0.0f;
}

// Rating 60 lies between the knots 50 and 75: 0.35 + 10 * 0.2 / 25 = 0.43. The loop ends at the
// first knot the rating does not pass, and ratings of 35 or less keep 0.15.
float Ball_GetSlapCatchChance(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const float r = static_cast<float>(BSCL::Rating(actor, 40));
  float c = BSCL::kSlapCatch[0].chance;
  for (int32_t i = 1; i < 4 && r > BSCL::kSlapCatch[i - 1].difference; ++i) {
    const BALL_STEAL_KNOT& a = BSCL::kSlapCatch[i - 1];
    const BALL_STEAL_KNOT& b = BSCL::kSlapCatch[i];
    c = r >= b.difference ? b.chance : a.chance + (r - a.difference) * (b.chance - a.chance) / (b.difference - a.difference);
  }
  const int32_t level = std::clamp(Rules_GetEffectiveScaleLevel(), 0, 4);
  // The side is judged by the team's control, not by the actor's own controller as in
  // Ball_GetStealChance, so a computer-run team-mate of a user gets the user factors.
  const bool user_team = actor->team && Player_IsUserTeamControl(actor->team->control);
  // The product is not limited to 1: rating 99 on a user team at level 0 gives 0.8 * 2.0 = 1.6.
  return c * (user_team ? BSCL::kSlapUser[level] : BSCL::kSlapComputer[level]);
}

// The tests and the animation search come before the start, and the holder's pair words are
// written only once the start succeeds, so a refusal leaves them as they were.
int32_t Ball_TryContactShotPair(GAME_ACTOR* holder, GAME_ACTOR* defender) {
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  if (!holder || !defender || !holder->anim_state || !defender->anim_state) return 0;
  if ((s.MultiAnim_IsContactPairSwitchSet && s.MultiAnim_IsContactPairSwitchSet()) || holder->team == defender->team ||
      !Actor_IsHoldingBall(holder))
    return 0;
  const int32_t kind = MultiAnim_GetReachHeight(holder) > 243.84f ? 7 : 6;
  if (!Ball_IsShootingCategory(Anim_GetStateCategory(holder))) return 0;
  if (s.Anim_IsBallProtected && (s.Anim_IsBallProtected(holder) || s.Anim_IsBallProtected(defender))) return 0;
  const ActorAiRecord* ha = Actor_GetAiRecord(holder);
  const ActorAiRecord* da = Actor_GetAiRecord(defender);
  if ((ha && ha->contact_partner) || (da && da->contact_partner)) return 0;
  float angle = 0.0f;
  uint32_t flags = 0;
  int32_t mirrored = 0, base = 0;
  if (!s.Ball_FindContactShotAnimation ||
      !s.Ball_FindContactShotAnimation(holder, defender, kind, &angle, &flags, &mirrored, &base))
    return 0;
  // Degrees become 65536ths of a turn. A mirrored animation turns the other way, and the mask
  // wraps the result: base 8192 with a mirrored 90 degrees is 8192 - 16384, stored as 57344.
  const int32_t units = static_cast<int32_t>(std::lround(angle * 65536.0f / 360.0f));
  const int32_t facing = (base + (mirrored ? -units : units)) & 0xffff;
  auto start = s.Ball_StartPairContact ? s.Ball_StartPairContact : Ball_StartPairContact;
  if (!start(holder, defender, kind, facing)) return 0;
  const int32_t pair_kind = (flags & 0x4u) ? 2 : 1;
  holder->anim_state->pair_partner = defender;
  holder->anim_state->saved_word = s.TeamAI_GetTeammateValue ? s.TeamAI_GetTeammateValue(holder) : 0;
  holder->anim_state->contact_word = pair_kind;
  // A start with pair kind 2 returns 0x20001, so callers after the kind must shift out the high
  // word.
  return 1 | (pair_kind << 16);
}

// The query is zeroed first, so a missing actor, physics or ball leaves an all-zero query rather
// than old values. State and position set the base flags; the requested move and ball state then
// add bits on top.
void Ball_BuildReachQuery(BALL_REACH_QUERY* q, GAME_ACTOR* actor, int32_t requested_move) {
  *q = BALL_REACH_QUERY{};
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !actor->anim_state || !actor->physics || !ball) return;
  // Under local variant 2 a holder is ignored, and the time comes from the ball's catch time as
  // for a free ball.
  GAME_ACTOR* holder = ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER && !GameMode_IsLocalVariant2()
                           ? ball->holder
                           : nullptr;
  const float now = GameTimer_GetRootSeconds();
  float t = holder ? (s.MultiAnim_GetHandTiming ? s.MultiAnim_GetHandTiming(holder) : 0.0f)
                   : std::max(ball->catch_time - now, 0.0f);
  // One 60 Hz frame is taken off, and the result never drops below 0: 0.1 s becomes about 0.083 s.
  q->time = std::max(t - 1.0f / 60.0f, 0.0f);
  q->priority = 128;
  q->flags = 0x3E080u;
  const GAME_ACTOR* shooter = ball->shooter;
  if (actor->anim_state->desc && actor->anim_state->desc->id == 0x12000004u) {
    if (shooter && shooter->kind == ACTOR_KIND_PLAYER && shooter->physics) {
      const float* a = actor->physics->position;
      const float* b = shooter->physics->position;
      const int32_t to = static_cast<int32_t>(std::lround(std::atan2(b[0] - a[0], b[2] - a[2]) * 32768.0 / M_PI)) & 0xffff;
      // The 16-bit cast gives the shorter turn with its sign: a bearing of 1000 against a facing
      // of 65000 is +1536, not -64000.
      const int32_t signed_gap = static_cast<int16_t>(static_cast<uint16_t>((to - actor->physics->facing) & 0xffff));
      const int32_t m = std::abs(signed_gap);
      // 21846 is about 120 degrees either side and 10922 about 60, so the shooter is ahead, to the
      // side or behind.
      if (m < 21846) {
        q->flags = m > 10922 ? 0x3E080u : 0x36080u;
      } else {
        q->priority = 0x40080;
        const float dir = static_cast<float>(Actor_GetAttackDirection(shooter->team));
        q->flags = b[0] * dir > 0.0f ? 0x7A080u : 0x7C080u;
      }
      // Beside the defender (90 degrees within 30): the side he is not on.
      if (std::abs(m - 16384) <= 5461) q->flags &= signed_gap > 0 ? ~0x20000u : ~0x10000u;
    }
  } else if (s.Anim_IsAirborne && s.Anim_IsAirborne(actor) && MultiAnim_GetReachHeight(actor) >= 304.8f) {
    q->priority = 256;
    q->high_reach = 1;
    q->flags = 0x3E100u;
  }
  const int32_t c = s.Anim_GetBallHeightClass ? s.Anim_GetBallHeightClass(actor, ball, 8192, 0x6000) : 1;
  // Classes other than 0, 3 and 4 share the middle row, as does an empty height seam, which counts
  // as class 1.
  q->row = c == 0 ? 0 : (c == 3 || c == 4) ? 2 : 1;
  if (requested_move == 111) q->flags |= 0x200u;
  if (ball->state != 4) q->flags |= 0x400u;
  q->rating27 = BSCL::Rating(actor, 27);
}

// The reach tuning is set from the query's rating before the search runs. The last parameter is
// not used, and without a search seam no reach is found.
int32_t Ball_ChooseReachAction(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, int32_t requested_move, int32_t) {
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  if (!out || !actor) return 0;
  BALL_REACH_QUERY q;
  Ball_BuildReachQuery(&q, actor, requested_move);
  if (s.Ball_SetUpReachTuning) s.Ball_SetUpReachTuning(actor, q.rating27);
  return s.Anim_SearchReach ? s.Anim_SearchReach(out, actor, &q) : 0;
}

const ANIM_STATE_DESC BALL_SLAP_REACH_STATE = {0x29000000u, Ball_EnterSlapReach, Ball_UpdateSlapReach, Anim_DefaultFinish,
                                              Ball_ExitSlapState};

// The search runs first, so a failed one returns with the actor's state, lock and move index
// untouched. The request must be stored before the switch, because the slap state's enter takes it
// from the slot.
int32_t Ball_StartSlapReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  BALL_REACH_CHOICE choice{};
  if (!Ball_ChooseReachAction(&choice, actor, 110, 1)) return 0;
  Ball_SetSlotRequest(actor, &choice, static_cast<int32_t>(sizeof choice), 0x29);
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  actor->anim_state->move_index = -1;
  Anim_SwitchState(actor, &BALL_SLAP_REACH_STATE);
  return 1;
}

// Both entries hold the same values and differ only by address: the decision state enters [1] when
// the steal-reach test holds and [0] as its last resort.
const ANIM_STATE_DESC BALL_STEAL_REACH_STATES[2] = {
    {0x2a000000u, Ball_EnterStealReach, nullptr, Anim_DefaultFinish, Ball_ExitStealState},
    {0x2a000000u, Ball_EnterStealReach, nullptr, Anim_DefaultFinish, Ball_ExitStealState}};
const ANIM_STATE_DESC BALL_ON_BALL_DECISION_STATE = {0x00000000u, Ball_EnterOnBallDecision, nullptr, nullptr, nullptr};

void Ball_EnterOnBallDecision(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  // The request that led here is taken: a reach that finds nothing goes
  // back to the requested move, which must not be this state again.
  if (actor->controller && Anim_GetMoveState(actor->controller->requested_move) == actor->anim_state->desc)
    actor->controller->requested_move = 0;
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  if (s.Anim_WantsStealReach && s.Anim_WantsStealReach(actor)) {
    MultiAnim_SwitchAnimState(actor, &BALL_STEAL_REACH_STATES[1], nullptr);
    return;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
  // Either condition skips the target and slap tests and goes on to the contact pair.
  const bool pair_first = GameType_GetCurrentStateId() == 8 || (s.MultiAnim_IsContactGuarded && s.MultiAnim_IsContactGuarded(actor));
  bool steal = false;  // straight to the first steal reach (step 7)
  if (!pair_first) {
    GAME_ACTOR* target = nullptr;
    if (ball && ball->state == 5 && !GameMode_IsLocalVariant2()) {
      target = ball->receiver;
    } else if (holder) {
      target = (!s.Player_PassesHolderTest || s.Player_PassesHolderTest(holder)) && Anim_GetStateCategory(holder) != 0x20
                   ? holder
                   : nullptr;
    } else {
      // With no player holding the ball and no pass to a receiver there is nobody to pair with, so
      // the pair and the alternatives are skipped.
      steal = true;
    }
    if (target && target->physics) {
      const GAME_ACTOR* shooter = ball->shooter;
      const bool no_shooter = !shooter || (s.Player_PassesShooterTest && !s.Player_PassesShooterTest(shooter));
      const float dx = target->physics->position[0] - actor->physics->position[0];
      const float dz = target->physics->position[2] - actor->physics->position[2];
      // 14864.486 is 121.92 squared. Only a target inside that distance without a qualifying
      // shooter passes this block by; a shooter leads to the slap at any distance.
      if (!(no_shooter && dx * dx + dz * dz < 14864.486f)) {
        // A far target is slapped at only when the slap's search gets a hand
        // to his ball; a ball beyond the slap's reach goes on to the pair and
        // the steal reach as a near one does, not to a slap that plays nothing.
        if (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return;
        if (!no_shooter) {
          // This switch stores no choice in the slot, unlike Ball_StartSlapReach, which searches
          // first and can decline.
          Anim_SwitchState(actor, &BALL_SLAP_REACH_STATE);
          return;
        }
        if (Ball_StartSlapReach(actor)) return;
      }
    }
  }
  if (!steal) {
    if (holder && s.Ball_TryContactPair && s.Ball_TryContactPair(actor, holder)) return;
    const int32_t hc = holder ? Anim_GetStateCategory(holder) : -1;
    // Argument 1 is tried only if 0 did not start, and the first success ends the decision.
    if ((hc == 0x14 || hc == 0x15) && s.Anim_TryAlternativeAction &&
        (s.Anim_TryAlternativeAction(actor, 0) || s.Anim_TryAlternativeAction(actor, 1)))
      return;
  }
  MultiAnim_SwitchAnimState(actor, &BALL_STEAL_REACH_STATES[0], nullptr);
}

int32_t Ball_IsRestartingProtectRow(int32_t row) { return (row >= 0 && row <= 14) || row == 22 ? 1 : 0; }

// The actor passed in is ignored: the current ball's holder is the one looked at.
void Ball_OnProtectEnded(GAME_ACTOR*) {
  if (GameMode_IsLocalVariant2()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || Anim_GetStateCategory(holder) != BSCL::kPostCategory) return;
  const BALL_CONTACT_SEAMS& s = Ball_GetContactSeams();
  // Without the seam the row is -1, which is no restarting row, so nothing is replayed.
  const int32_t row = s.MultiAnim_GetProtectRow ? s.MultiAnim_GetProtectRow(holder) : -1;
  if (!Ball_IsRestartingProtectRow(row) || !s.MultiAnim_PlayPostProtect) return;
  s.MultiAnim_PlayPostProtect(holder, (BSCL::ActionFlags(holder) & ANIM_BALL_IN_HANDS) ? 1 : 0, row);
}
