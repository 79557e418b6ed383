/*
 * Picks the entry that carries an actor from one motion to the next. Requests are 64-bit masks
 * whose low half is matched with an entry's flags_a and the high half with flags_b; the speed,
 * turn and stop functions build their bits. The starters search one list of the pending
 * selection's group, so that group must be filled first, and they write the found entry and kind
 * back to the pending selection. MultiAnim_TryCatchUpStart works on the spare selection instead,
 * and MultiAnim_PickRestingEntry puts the pending one back when nothing fits. Random choices draw
 * from the shared game generator.
 */
#include "gameplay/multianim/locomotion/locomotion_search.h"

#include <bit>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_entries.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/locomotion/post_move_mask.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

// Degrees at which a turn counts as small, medium and large. Rows must rise, because
// MultiAnim_ClassifyTurn stops at the first threshold not reached; even with the full 20-degree
// bonus the first stays below the second (90 + 20 < 120).
const float LOCOMOTION_TURN_TABLES[6][3] = {
    {90.0f, 120.0f, 150.0f}, {60.0f, 120.0f, 150.0f}, {75.0f, 120.0f, 150.0f},
    {40.0f, 120.0f, 150.0f}, {65.0f, 120.0f, 150.0f}, {55.0f, 125.0f, 150.0f},
};
// Three inputs, then their three values. The value divides a random draw, so a larger one makes a
// stop more likely.
const float LOCOMOTION_STOP_CURVE_OTHER[6] = {-20.0f, 0.0f, 20.0f, 0.1f, 0.3f, 0.5f};
const float LOCOMOTION_STOP_CURVE_PLAY6[6] = {-20.0f, 0.0f, 20.0f, 0.7f, 1.0f, 2.0f};
// Here a higher rating lowers the chance of a stop, from 0.2 at 20 to 0.03 at 90.
const float LOCOMOTION_STOP_CURVE_RATING[6] = {20.0f, 50.0f, 90.0f, 0.2f, 0.1f, 0.03f};

namespace locomotion_search_local {

// Above the largest possible turn error, 32768, so the first entry that passes the masks is taken.
constexpr float kInitialError = 65536.0f;

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
// Wraps before taking the size, so the result is 0..32768 and -32768 does not overflow.
int32_t AbsShort(int32_t a) {
  const int32_t v = Short(a);
  return v < 0 ? -v : v;
}
uint32_t Lo(uint64_t m) { return static_cast<uint32_t>(m); }
uint32_t Hi(uint64_t m) { return static_cast<uint32_t>(m >> 32); }
uint64_t Mask(uint32_t lo, uint32_t hi) { return (static_cast<uint64_t>(hi) << 32) | lo; }
// Each call uses up a draw of the game generator, so adding or moving one changes the draws that
// follow.
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Curve(const float c[6], float x) {
  const TUNING_CURVE3 k = {c[0], c[1], c[2], c[3], c[4], c[5]};
  return TeamAI_EvalCurve3(&k, x);
}
int32_t Human(const GAME_ACTOR* a) { return a && Actor_IsUnassistedHuman(a->controller) ? 1 : 0; }
int32_t OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
int32_t Defending(const GAME_ACTOR* a) {
  const RULES_STATE* rules = Rules_GetState();
  return OnCourt(a) && rules && rules->defence && a->team == rules->defence ? 1 : 0;
}
float Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, index)) : 0.0f;
}
// A missing actor or body counts as very far away and so fails the distance tests.
float PlanarDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b || !a->physics || !b->physics) return 1e30f;
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
// A link holds a pointer to another list where an entry would hold its data, so it must be
// recognised before other fields are read.
int32_t IsLink(const LOCOMOTION_ENTRY* e) { return e->flags_a == ~0u && e->flags_b == ~0u; }
// Ends a list, which means an ordinary entry needs at least one bit in its two flag words.
int32_t IsEnd(const LOCOMOTION_ENTRY* e) { return e->flags_a == 0 && e->flags_b == 0; }
uint64_t BaseRequest(const GAME_ACTOR* a) { return MultiAnim_GetBaseRequest(a); }
uint32_t PlayerClass(const GAME_ACTOR* a) { return Human(a) ? LOCOMOTION_REQ_HUMAN_PLAYER : LOCOMOTION_REQ_AI_PLAYER; }

}  // namespace locomotion_search_local
namespace LSS = locomotion_search_local;

int32_t MultiAnim_DegreesToAngle(float degrees) {
  // Truncating a non-negative value is its floor, without the library call.
  const double v = static_cast<double>(degrees) * 65536.0 / 360.0;
  if (!(std::fabs(v) < 2147483647.0)) return static_cast<int32_t>(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
  // Rounds to the nearest unit, halves away from zero: 90 degrees gives 16384, and 3 degrees,
  // 546.13 units, gives 546.
  return v < 0.0 ? -static_cast<int32_t>(-v + 0.5) : static_cast<int32_t>(v + 0.5);
}

int32_t MultiAnim_GetEntryTurn(const LOCOMOTION_ENTRY* e) {
  if (!e) return 0;
  // The top 15 bits, signed, are tenths of a degree, above the 17 bits of the rate scale: 900 is
  // 90 degrees, or 16384.
  const int32_t tenths = static_cast<int32_t>(e->turn_word) >> 17;
  // MultiAnim_DegreesToAngle of the degrees, with its division by 360 as a
  // product: over the 32768 turns the two agree bit for bit (tested), and
  // the search asks this for every entry it weighs.
  const double v = static_cast<double>(static_cast<float>(tenths) * 0.1f) * (65536.0 / 360.0);
  return v < 0.0 ? -static_cast<int32_t>(-v + 0.5) : static_cast<int32_t>(v + 0.5);
}

uint64_t MultiAnim_EntryMask(const LOCOMOTION_ENTRY* e) { return e ? LSS::Mask(e->flags_a, e->flags_b) : 0; }
// Asks for the whole mask, not for an overlap; an empty mask is met by any entry that is not null.
int32_t MultiAnim_HasEntryMask(const LOCOMOTION_ENTRY* e, uint64_t mask) {
  return e && (MultiAnim_EntryMask(e) & mask) == mask ? 1 : 0;
}

// Special entries keep their served bits in a range of their own, so the entry's kind must be
// known before the bits are read.
uint32_t MultiAnim_GetServedRange(const LOCOMOTION_ENTRY* e) {
  return e && (e->flags_b & LOCOMOTION_ENTRY_SPECIAL) ? LOCOMOTION_REQ_SERVED_SPECIAL : LOCOMOTION_ENTRY_SERVED;
}
int32_t MultiAnim_IsServedEntry(const LOCOMOTION_ENTRY* e) {
  return e && (e->flags_b & MultiAnim_GetServedRange(e)) ? 1 : 0;
}
// A special entry is always served, so the start bits are only asked of
// plain ones.
int32_t MultiAnim_IsStartOrServedEntry(const LOCOMOTION_ENTRY* e) {
  if (!e) return 0;
  return MultiAnim_IsServedEntry(e) || (e->flags_a & 0x70000100u) ? 1 : 0;
}
int32_t MultiAnim_IsSpecialEntry(const LOCOMOTION_ENTRY* e) {
  return e && (e->flags_b & LOCOMOTION_ENTRY_SPECIAL) ? 1 : 0;
}

// ---- Speed class and start request.

uint32_t MultiAnim_GetSpeedClass(const LOCOMOTION_SELECTION* s, uint64_t extra) {
  // The sources are asked from the most specific to the least: the forced-run flag, the entry, the
  // group's flags, the caller's extra bits, and last the group's top speed.
  if (!s) return LOCOMOTION_REQ_WALK;
  if (s->flags & 0x8000000u) return LOCOMOTION_REQ_RUN;
  const LOCOMOTION_ENTRY* e = s->entry;
  if (e && !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) {
    // For a ball carry the entry's five bits from 0x20000 up stand for the same five classes, and
    // the lowest one set wins.
    if (s->flags & LOCOMOTION_SEL_BALL_CARRY)
      for (int32_t i = 0; i < 5; ++i)
        if (e->flags_a & (0x20000u << i)) return LOCOMOTION_REQ_STAND << i;
    // The answer may hold several class bits, so callers test it with a mask.
    if (e->flags_a & LOCOMOTION_REQ_CLASSES) return e->flags_a & LOCOMOTION_REQ_CLASSES;
  }
  const LOCOMOTION_GROUP* g = s->group;
  if (!g) return LOCOMOTION_REQ_WALK;
  static constexpr uint32_t kGroupBits[5] = {0x1u, 0x10u, 0x20u, 0x40u, 0x80u};
  for (int32_t i = 0; i < 5; ++i)
    if (g->flags & kGroupBits[i]) return LOCOMOTION_REQ_STAND << i;
  if (LSS::Lo(extra) & LOCOMOTION_REQ_STAND_PARTS) return LSS::Lo(extra) & LOCOMOTION_REQ_STAND_PARTS;
  if (g->speed_high > 0.9f) {
    if (g->flags & 0x2u) return LOCOMOTION_REQ_JOG;
    return g->flags & 0x600u ? LOCOMOTION_REQ_SPRINT : LOCOMOTION_REQ_RUN;
  }
  return LOCOMOTION_REQ_WALK;
}

uint64_t MultiAnim_GetSpeedMask(const LOCOMOTION_SELECTION* s, uint64_t r) {
  const uint32_t cls = MultiAnim_GetSpeedClass(s, r);
  // A single class is moved to its bit from 0x20000 up; a mixed or partial class keeps the request
  // with the stand parts added.
  uint64_t stand = r | LOCOMOTION_REQ_STAND_PARTS;
  for (int32_t i = 0; i < 5; ++i)
    if (cls == (LOCOMOTION_REQ_STAND << i)) stand = 0x20000u << i;
  // A plain stand needs no start bit, so its bit is the whole answer.
  if (stand == 0x20000u) return 0x20000u;
  const uint64_t rr = r & ~static_cast<uint64_t>(LOCOMOTION_REQ_STAND_PARTS);
  const LOCOMOTION_ENTRY* e = s ? s->entry : nullptr;
  const LOCOMOTION_GROUP* g = s ? s->group : nullptr;
  uint64_t start = 0;
  // A start bit on the entry decides alone, and 0x8000 wins over 0x4000.
  if (e && !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL) && (e->flags_a & 0xc000u)) {
    start = e->flags_a & 0x8000u ? LOCOMOTION_REQ_START_STANCE : LOCOMOTION_REQ_START_MOVING;
    return start | stand;
  }
  if (g && (g->flags & 0x2u)) start = LOCOMOTION_REQ_START_MOVING;
  else if ((g && (g->flags & 0x4u)) || (rr & LOCOMOTION_REQ_START_STANCE)) start = LOCOMOTION_REQ_START_STANCE;
  // A group's start that the request also names brings in the request's other bits; without one,
  // the request's own start bits are used, and failing those a moving start.
  if (start & rr) start = rr;
  if (!start) start = rr & 0xc20000u;
  if (!start) start = LOCOMOTION_REQ_START_MOVING;
  if (start == 0x20000u) return start;
  return start | stand;
}

// Asks whether b's group is the faster one, so the order matters. Groups sharing a speed class are
// not told apart, and b must reach full speed.
int32_t MultiAnim_IsFasterGroup(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b) {
  if (!a || !b || !a->group || !b->group || a->group == b->group) return 0;
  if (MultiAnim_GetSpeedClass(a, 0) & MultiAnim_GetSpeedClass(b, 0)) return 0;
  return b->group->speed_high >= 1.0f && b->group->speed_high > a->group->speed_high ? 1 : 0;
}

// ---- Turn classes and stop phases.

float MultiAnim_GetTurnBonus(const GAME_ACTOR* actor) {
  if (!LSS::Defending(actor)) return 0.0f;
  // The court evaluation's test that spares a human defender is not
  // answered by any module, so every defender gets the bonus.
  const float d = LSS::PlanarDistance(actor, Anim_GetBallHolder());
  // The full 20 degrees hold within 152.4 cm of the ball holder and fall to 0 at 457.2 cm; at
  // 304.8 cm it is 10. With no holder the distance is huge and the bonus 0.
  const float bonus = 20.0f - 20.0f * (d - 152.4f) / 304.8f;
  return bonus < 0.0f ? 0.0f : (bonus > 20.0f ? 20.0f : bonus);
}

uint64_t MultiAnim_ClassifyTurn(const GAME_ACTOR* actor, int32_t angle, int32_t table) {
  if (table < 0 || table > 5) return 0;
  const int32_t a = LSS::AbsShort(angle);
  // The bonus only raises the first threshold: below it without the bonus
  // there is no turn.
  if (a < MultiAnim_DegreesToAngle(LOCOMOTION_TURN_TABLES[table][0])) return 0;
  const float bonus = MultiAnim_GetTurnBonus(actor);
  uint32_t cls = 0;
  // The last threshold reached sets the class: with the first table and no bonus, 130 degrees
  // passes 90 and 120 and is a medium turn.
  for (int32_t i = 0; i < 3; ++i) {
    const float deg = LOCOMOTION_TURN_TABLES[table][i] + (i == 0 ? bonus : 0.0f);
    if (a < MultiAnim_DegreesToAngle(deg)) break;
    cls = LOCOMOTION_REQ_TURN_SMALL << i;
  }
  if (!cls) return 0;
  return cls | (LSS::Short(angle) >= 0 ? LOCOMOTION_REQ_TURN_POSITIVE : LOCOMOTION_REQ_TURN_NEGATIVE);
}

uint64_t MultiAnim_GetStopPhaseMask(GAME_ACTOR* actor, int32_t force) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b) return 0;
  uint32_t hi = 0;
  // Wanted facing against the body's, so measurements 0 and 2 must be current.
  const int32_t turn = LSS::Short(b->measure[0].facing - b->measure[2].facing);
  const uint64_t c = MultiAnim_ClassifyTurn(actor, turn, LOCOMOTION_TURN_F);
  if (c) {
    hi |= c & LOCOMOTION_REQ_TURN_SMALL ? LOCOMOTION_REQ_FACING_SMALL : LOCOMOTION_REQ_FACING_LARGE;
    if (turn <= 0) hi |= LOCOMOTION_REQ_FACING_NEGATIVE;
  }
  const uint64_t mask = LSS::Mask(0, hi);
  // The facing bits are answered on each path from here on; a stop phase is added just for kinds 1
  // and 8 against a matchup who holds the ball and dribbles close by.
  if (MultiAnim_IsStartOrServedEntry(b->active.entry) || (b->active.kind != 1 && b->active.kind != 8)) return mask;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 1);
  if (!man || !Anim_ActorHoldsBall(man)) return mask;
  const int32_t cat = Anim_GetStateCategory(man);
  if (cat == 0x1f || cat == 0x0c || cat == 0x1e) return mask;
  // The limit is 228.6 cm squared.
  if (LSS::PlanarDistance(actor, man) * LSS::PlanarDistance(actor, man) > 52257.96f) return mask;
  if (!TeamAI_IsDribbleKindIn(man, 1u)) return mask;
  const float value = MultiAnim_GetMoveSpeedValue(man, actor);
  const float v = LSS::Curve(GameMode_GetPlayType() == 6 ? LOCOMOTION_STOP_CURVE_PLAY6 : LOCOMOTION_STOP_CURVE_OTHER,
                             value);
  // Dividing by v scales the three cuts together. With v = 0.5 a draw of 0.05 gives 0.1, a near
  // stop; 0.1 gives 0.2, a middle one; 0.3 gives 0.6, a far one; and 0.6 gives none unless forced.
  const float ratio = LSS::RandomFloat() / v;
  if (ratio < 0.15f) return mask | LOCOMOTION_REQ_STOP_NEAR;
  if (ratio < 0.4f) return mask | LOCOMOTION_REQ_STOP_MIDDLE;
  if (ratio < 1.0f || force) return mask | LOCOMOTION_REQ_STOP_FAR;
  return mask;
}

uint32_t MultiAnim_GetStopPhaseByRating(GAME_ACTOR* actor, int32_t ignore_ball, int32_t force) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b || !LSS::OnCourt(actor) || MultiAnim_IsStartOrServedEntry(b->active.entry)) return 0;
  if (!ignore_ball && MultiAnim_IsMatchupBallHandler(actor, 0)) return 0;
  // The cuts are cumulative. At rating 50 x is 0.1, so draws under 0.02 stop near, under 0.05 in
  // the middle and under 0.1 far; force turns the rest into far stops.
  const float x = LSS::Curve(LOCOMOTION_STOP_CURVE_RATING, LSS::Rating(actor, 42));
  const float u = LSS::RandomFloat();
  if (u < 0.2f * x) return LOCOMOTION_REQ_STOP_NEAR;
  if (u < 0.5f * x) return LOCOMOTION_REQ_STOP_MIDDLE;
  if (u < x || force) return LOCOMOTION_REQ_STOP_FAR;
  return 0;
}

// Adds to d the bits that q leaves unasked. The search rejects an entry carrying a bit of this
// mask that is not required, so an entry with, say, a turn is not found by a request that names
// none.
uint64_t MultiAnim_CompleteEntryMask(uint64_t d, uint64_t q) {
  uint32_t lo = LSS::Lo(d), hi = LSS::Hi(d);
  const uint32_t qlo = LSS::Lo(q), qhi = LSS::Hi(q);
  // These groups go in whole or not at all: one turn bit in q leaves the full group open. The bits
  // of the high half below are judged one by one.
  if (!(qlo & 0x38u)) lo |= LOCOMOTION_REQ_TURN_BITS;
  if (!(qlo & LOCOMOTION_REQ_STOP_PHASES)) lo |= LOCOMOTION_REQ_STOP_PHASES;
  if (!(qlo & 0x4u)) lo |= 0x4u;
  hi |= 0x404u & ~qhi;
  hi |= 0x7000000u & ~qhi;
  return LSS::Mask(lo, hi);
}

// ---- Entry search.

float MultiAnim_GetEntryHeight(const LOCOMOTION_ENTRY* e) {
  // Five bits spread over 157.48 to 233.68 cm, about 2.46 cm a step; a missing entry reads as the
  // lowest.
  const float n = e ? static_cast<float>(e->class_word & 0x1fu) : 0.0f;
  return 157.48f + n * 76.2f / 31.0f;
}

int32_t MultiAnim_FitsHeightBetter(const LOCOMOTION_ENTRY* e, float player_height, float difference, int32_t or_equal) {
  if (!e) return 0;
  const float d = std::fabs(MultiAnim_GetEntryHeight(e) - player_height);
  return d < difference || (or_equal && d == difference) ? 1 : 0;
}

const LOCOMOTION_ENTRY* MultiAnim_FindTransitionEntry(const LOCOMOTION_ENTRY* first, int32_t angle, uint64_t required,
                                                      uint64_t preferred, uint64_t dont_care, int32_t tie_break,
                                                      float player_height) {
  // Entries are ranked by turn error, then score, then height difference, and a later rank counts
  // only when the earlier ones are equal. The masks are a hard filter before that.
  if (!first) return nullptr;
  const uint32_t asked_hi = LSS::Hi(required | preferred);
  const uint32_t range = asked_hi & LOCOMOTION_ENTRY_SPECIAL ? LOCOMOTION_REQ_SERVED_SPECIAL : LOCOMOTION_ENTRY_SERVED;
  const uint32_t served_asked = asked_hi & range;
  // When no served bit is asked, the whole range joins the tested bits, which shuts served entries
  // out of an ordinary search.
  const uint32_t free_served = served_asked ? 0u : range;
  const uint32_t need_a = LSS::Lo(required), need_b = LSS::Hi(required);
  // An entry passes when its bits under keep equal need: the required ones set and the remaining
  // tested ones clear.
  const uint32_t keep_a = need_a | LSS::Lo(dont_care), keep_b = need_b | LSS::Hi(dont_care) | free_served;
  const int32_t preferred_bits = std::popcount(preferred);
  const LOCOMOTION_ENTRY* best = nullptr;
  float best_error = LSS::kInitialError, best_score = -1e30f, best_height = 0.0f;
  int32_t ties = 0, served_taken = 0;
  // The walk: the open lists with their positions, at most four nested.
  struct LEVEL {
    const LOCOMOTION_ENTRY* p;
    int32_t n;
  } stack[5] = {{first, 0}};
  int32_t depth = 0;
  while (depth >= 0) {
    LEVEL& l = stack[depth];
    // The limit ends a list that has no end entry.
    if (l.n >= LOCOMOTION_LIST_LIMIT || LSS::IsEnd(l.p)) {
      --depth;
      continue;
    }
    // Steps past the item before a link is opened, so the outer list goes on behind the link once
    // the inner one is done.
    const LOCOMOTION_ENTRY* e = l.p++;
    ++l.n;
    if (LSS::IsLink(e)) {
      const LOCOMOTION_ENTRY* sub = reinterpret_cast<const LOCOMOTION_ENTRY_LINK*>(e)->list;
      if (sub && depth < 4) stack[++depth] = {sub, 0};
      continue;
    }
    if ((keep_a & e->flags_a) != need_a || (keep_b & e->flags_b) != need_b) continue;
    const int32_t served = e->flags_b & range ? 1 : 0;
    // An entry served for something else is dropped. An unserved one may stand in until an entry
    // with the asked bits has been taken.
    if (served_asked && (e->flags_b & served_asked) != served_asked && (served_taken || served)) continue;
    const float error = static_cast<float>(LSS::AbsShort(angle - MultiAnim_GetEntryTurn(e)));
    if (error > best_error) continue;
    float score = 1.0f;
    if (preferred_bits) {
      const uint64_t m = MultiAnim_EntryMask(e);
      // The share of preferred bits met, less 0.01 for each bit beyond them: 3 of 4 met with 2
      // extra gives 0.73.
      score = static_cast<float>(std::popcount(m & preferred)) / static_cast<float>(preferred_bits) -
              0.01f * static_cast<float>(std::popcount(m & ~preferred));
    }
    const int32_t first_served = served_asked && served && (e->flags_b & served_asked) == served_asked && !served_taken;
    const float height = std::fabs(MultiAnim_GetEntryHeight(e) - player_height);
    int32_t take = !best || error < best_error || score > best_score || first_served;
    if (!take && error == best_error && score == best_score) {
      if (height < best_height) {
        take = 1;
      } else if (height == best_height) {
        if (tie_break) {
          // Needs no random draw: the lower stand-part bits win, and between equals the earlier
          // entry stays.
          take = (e->flags_a & LOCOMOTION_REQ_STAND_PARTS) < (best->flags_a & LOCOMOTION_REQ_STAND_PARTS);
        } else {
          ++ties;
          // The second equal entry is taken one time in two and the third one in three, which
          // leaves them equally likely without a list of them. The best values are unchanged, so
          // the loop goes on at once.
          take = Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(ties) == 0;
          if (take) {
            best = e;
            continue;
          }
        }
      }
    }
    if (!take) continue;
    if (first_served) served_taken = 1;
    best = e;
    best_error = error;
    best_score = score;
    best_height = height;
    ties = 1;
  }
  return best;
}

// ---- Dwell and starters.

int32_t MultiAnim_MustWaitForKind(GAME_ACTOR* actor, int32_t kind) {
  const LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS || b->active.kind < 0 || b->active.kind >= LOCOMOTION_KINDS) return 0;
  // A pending move or the turn lock lifts the wait.
  if ((b->pending_move & 0xffffu) || (b->active.flags & 0x1000u)) return 0;
  // The table gives the seconds the active kind must last before each other kind may follow, so a
  // shorter time in kind means waiting.
  return LOCOMOTION_DWELL[b->active.kind][kind] > b->time_in_kind ? 1 : 0;
}

namespace locomotion_search_local {

enum LIST_USE : int32_t { kTransitionList = 1, kTurnList = 2, kPlantList = 3 };
// Takes the place of MultiAnim_FindTransitionEntry in Search while set; the catch-up start calls
// that function directly.
LOCOMOTION_SEARCH_FN search = nullptr;

const LOCOMOTION_ENTRY* Search(GAME_ACTOR* actor, int32_t list, int32_t angle, uint64_t required, uint64_t optional,
                               uint64_t extra_dont_care, int32_t tie_break) {
  LOCOMOTION_BLOCK* b = Block(actor);
  const LOCOMOTION_GROUP* g = b ? b->pending.group : nullptr;
  if (!g) return nullptr;
  // The required bits also count as preferred, so they raise the score and keep their groups out
  // of the completed mask.
  const uint64_t preferred = BaseRequest(actor) | required | optional;
  const uint64_t dont_care = MultiAnim_CompleteEntryMask(PlayerClass(actor) | extra_dont_care, preferred);
  return (search ? search : MultiAnim_FindTransitionEntry)(g->lists[list], angle, required, preferred, dont_care,
                                                          tie_break, Player_GetHeight(actor));
}
// Writes the found entry and kind: 2 waiting, 3 ready.
int32_t Write(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* e, int32_t kind) {
  // The pending selection is changed even when the answer is to wait.
  LOCOMOTION_BLOCK* b = Block(actor);
  b->pending.entry = e;
  b->pending.kind = kind;
  return MultiAnim_MustWaitForKind(actor, kind) ? 2 : 3;
}
int32_t HasClip(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* e) { return MultiAnim_GetEntryClip(actor, e) ? 1 : 0; }

}  // namespace locomotion_search_local

void MultiAnim_SetTransitionSearch(LOCOMOTION_SEARCH_FN search) { LSS::search = search; }

int32_t MultiAnim_TryStartTransition(GAME_ACTOR* actor, int32_t angle, uint64_t required, uint64_t optional,
                                     uint32_t admitted, int32_t kind) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  // Answers 0 for no entry, 1 for an entry without a clip, and otherwise what Write gives.
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS) return 0;
  uint64_t extra = 0;
  if (kind == 2 || kind == 5) {
    // Kinds 2 and 5 must match on 0x4000 either way: required when they follow a pending turn of
    // kind 1, ruled out otherwise.
    if (b->pending.kind == 1 && MultiAnim_GetEntryTurn(b->pending.entry) != 0) required |= 0x4000u;
    else extra = 0x4000u;
  }
  // Only from kind 2, and only if admitted has this kind's bit, are ties settled by the stand
  // parts and not at random.
  const int32_t tie_break = b->active.kind == 2 ? static_cast<int32_t>(admitted & (1u << kind)) : 0;
  const LOCOMOTION_ENTRY* e = LSS::Search(actor, LSS::kTransitionList, angle, required, optional, extra, tie_break);
  if (!e) return 0;
  if (!LSS::HasClip(actor, e)) return 1;
  return LSS::Write(actor, e, kind);
}

int32_t MultiAnim_TryStartTransitionWithFallback(GAME_ACTOR* actor, int32_t angle, uint64_t required,
                                                 uint64_t optional, uint32_t, int32_t kind) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS) return 0;
  const uint64_t plant = optional & 0x4u;
  // The plant bit is tried as a requirement first and then left as a mere preference, so an entry
  // without it can still be found.
  const LOCOMOTION_ENTRY* e = LSS::Search(actor, LSS::kPlantList, angle, required | plant, optional, 0, 0);
  if (!e && plant) e = LSS::Search(actor, LSS::kPlantList, angle, required, optional, 0, 0);
  if (!e) return 0;
  if (!LSS::HasClip(actor, e)) return 1;
  // The facing test that would let a plant through a pending move or a
  // turn lock is not answered by any module.
  if ((b->pending_move & 0xffffu) || (b->active.flags & 0x10u)) return 1;
  return LSS::Write(actor, e, kind);
}

int32_t MultiAnim_TryStartTurnTransition(GAME_ACTOR* actor, int32_t angle, uint64_t turn, uint64_t required,
                                         uint64_t optional, int32_t kind) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS) return 0;
  uint64_t extra = 0;
  if (!turn) {
    // With no turn given, the 0xf000 bits of the base request's high half are used, put back in
    // that half next to a small turn. Without them there is nothing to search for.
    turn = LSS::Hi(LSS::BaseRequest(actor)) & 0xf000u;
    if (!turn) return 0;
    turn = LSS::Mask(LOCOMOTION_REQ_TURN_SMALL, LSS::Lo(turn));
  }
  const LOCOMOTION_ENTRY* e = LSS::Search(actor, LSS::kTurnList, angle, required | turn, optional, extra, 0);
  // A medium turn without an entry tries the large ones; small and large turns have no second try.
  if (!e && (LSS::Lo(turn) & LOCOMOTION_REQ_TURN_MEDIUM)) {
    const uint64_t larger = (turn & ~static_cast<uint64_t>(LOCOMOTION_REQ_TURN_MEDIUM)) | LOCOMOTION_REQ_TURN_LARGE;
    e = LSS::Search(actor, LSS::kTurnList, angle, required | larger, optional, extra, 0);
  }
  if (!e || !LSS::HasClip(actor, e)) return 0;
  // Unlike the other starters this answers 1 just when ready, and a wait gives 0 although the
  // entry is already in the pending selection.
  return LSS::Write(actor, e, kind) == 3 ? 1 : 0;
}

int32_t MultiAnim_TryCatchUpStart(GAME_ACTOR* actor, int32_t angle, uint64_t required, uint64_t optional,
                                  uint32_t flags) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b || !actor->physics) return 0;
  const float* p = actor->physics->position;
  const float* v = actor->physics->velocity;
  const float dx = b->catch_up_point[0] - p[0], dz = b->catch_up_point[2] - p[2];
  const int32_t to_point = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  // 0x1556 is 30 degrees: the body must already be travelling toward the point.
  if (std::abs(LSS::Short(to_point - heading)) >= 0x1556) return 0;
  // Facing and selection are worked out from the block itself, so the arrival's values are put in
  // place for the trial and these copies undo it.
  const LOCOMOTION_MEASUREMENT saved = b->measure[0];
  const int32_t saved_mode = b->facing_mode, saved_angle = b->facing_angle;
  b->facing_mode = b->catch_up_mode;
  b->facing_angle = b->catch_up_angle;
  // A mode outside the table falls back to 0, and an empty slot in the table to the body's facing.
  const int32_t mode = b->catch_up_mode >= 0 && b->catch_up_mode < MULTIANIM_FACING_MODES ? b->catch_up_mode : 0;
  const MULTIANIM_FACING_FN facing = MULTIANIM_FACING_MODE_TABLE[mode];
  b->measure[0].facing = LSS::Short(facing ? facing(actor) : actor->physics->facing);
  // The group is chosen as for someone standing at the point.
  b->measure[0].speed = 0.0f;
  // Fills the spare selection, so a failed trial leaves the pending one alone.
  MultiAnim_FillSelection(actor, b->desired.set, 0, &b->spare, nullptr);
  const LOCOMOTION_GROUP* g = b->spare.group;
  const uint64_t preferred = LSS::BaseRequest(actor) | required | optional;
  const uint64_t dont_care = MultiAnim_CompleteEntryMask(LSS::PlayerClass(actor), preferred);
  const float height = actor->kind == ACTOR_KIND_PLAYER ? Player_GetHeight(actor) : 0.0f;
  const LOCOMOTION_ENTRY* e =
      g ? MultiAnim_FindTransitionEntry(g->lists[LSS::kTransitionList], angle, required, preferred, dont_care,
                                        static_cast<int32_t>(flags & 0x40u), height)
        : nullptr;
  if (e && LSS::HasClip(actor, e)) {
    LOCOMOTION_SELECTION sel = b->spare;
    sel.entry = e;
    LOCOMOTION_ROOT_MEASURE travel{};
    MultiAnim_MeasureRootDelta(actor, &sel, &travel);
    const float reach = Util_Hypot(travel.displacement[0], travel.displacement[2]);
    // Starts once the entry's own travel covers the distance left: with 200 cm of travel a point
    // 180 cm away starts it, and one 250 cm away leaves it for a later call.
    if (Util_Hypot(dx, dz) <= reach) {
      b->pending = sel;
      b->pending.kind = 6;
      // Returns before the restore, so on success the arrival's facing mode, angle and desired
      // measurement stay in force.
      return 1;
    }
  }
  b->measure[0] = saved;
  b->facing_mode = saved_mode;
  b->facing_angle = saved_angle;
  return 0;
}

// ---- Resting pick.

uint64_t MultiAnim_GetRestingMasks(const GAME_ACTOR* actor, uint64_t q) {
  const LOCOMOTION_BLOCK* b = LSS::Block(actor);
  const uint32_t a = LSS::Lo(q), hi = LSS::Hi(q);
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  const int32_t special = hi & LOCOMOTION_ENTRY_SPECIAL ? 1 : 0;
  // The bits an entry may not have unless q asks for them. 0x400000 is dropped from the set for
  // actors other than an unassisted human, and for him in the case tested below.
  uint32_t d = 0x6f0000u;
  if (!LSS::Human(actor) ||
      ((special || (a & 0x30000u)) && ((c && c->requested_move == 110) || (b && (b->active.flags & 0x40000u)))))
    d = 0x2f0000u;
  const uint32_t stance = a & 0xb000u;
  if (special && (stance == 0x1000u || stance == 0x2000u || stance == 0x8000u)) d |= 0x800000u;
  uint32_t ex_hi = ~hi & 0x07000000u;
  // A special request that names no served bit shuts out the entries that have one.
  if (special && !(hi & LOCOMOTION_ENTRY_SERVED)) ex_hi |= LOCOMOTION_ENTRY_SERVED;
  return LSS::Mask(~a & d, ex_hi);
}

int32_t MultiAnim_GetServedTurn(const LOCOMOTION_ENTRY* e, const GAME_ACTOR* actor, uint64_t q) {
  if (!(LSS::Hi(q) & LOCOMOTION_ENTRY_SERVED)) return MultiAnim_GetEntryTurn(e);
  const LOCOMOTION_BLOCK* b = LSS::Block(actor);
  const int32_t stick = actor && actor->controller ? actor->controller->stick_angle : 0;
  // A served request turns by the stick relative to the body, not by the entry's own turn.
  return LSS::Short(stick - (b ? b->measure[2].facing : 0));
}

int32_t MultiAnim_PickRestingEntry(GAME_ACTOR* actor, uint32_t r, uint64_t served) {
  LOCOMOTION_BLOCK* b = LSS::Block(actor);
  if (!b) return 0;
  // The pending selection is changed while the request is worked out, so later exits without a
  // pick put this copy back.
  const LOCOMOTION_SELECTION keep = b->pending;
  if (r & 0x800u) return 0;
  // The sources are asked in order of weight: a requested move, a pending one, a dribble reaction,
  // an idle glance. The later ones run only if the earlier gave nothing.
  uint64_t m = MultiAnim_GetRequestedMoveMask(actor);
  const int32_t requested = m ? 1 : 0;
  if (!m) m = MultiAnim_GetPendingMoveMask(b->pending_move & 0xffffu);
  if ((b->active.flags & 0x1010u) && !(m && (b->active.flags & 0x8000u))) return 0;
  // The idle requests: no idle-variant mask is known; the dribble reaction,
  // then the defender's idle glance, which waits while an overlay plays or
  // a new entry is pending, and is no request for a ball carrier.
  if (!m) m = MultiAnim_GetDribbleReactionMask(actor);
  if (!m) {
    if (b->overlay || b->pending.entry != b->active.entry) return 0;
    m = MultiAnim_GetDefenderIdleMask(actor);
    if (Anim_ActorHoldsBall(actor)) {
      b->pending = keep;
      return 0;
    }
  }
  if (m) {
    const int32_t k = b->active.kind;
    if (k >= 0 && k <= 3) {
      // A request returns to the settled selection of kind 0 if the active one is under 1/6 s old
      // or a ball carry, so a move just begun does not become its base.
      const int32_t back = b->settled.kind == 0 && b->settled.kind != k &&
                           (b->active.time < 1.0f / 6.0f || (b->active.flags & LOCOMOTION_SEL_BALL_CARRY));
      b->pending = back ? b->settled : b->active;
    }
    b->idle_deadline = 0.0f;
  }
  const LOCOMOTION_ENTRY* active = b->active.entry;
  const uint64_t am = MultiAnim_EntryMask(active);
  // A special entry that already has the requested bits, or meets no request, plays on.
  if (active && (active->flags_b & LOCOMOTION_ENTRY_SPECIAL) && (!m || (am & m) == m)) {
    b->pending = keep;
    return 0;
  }
  // A caller that passes bits in r wants an answer to a real request only.
  if (r && !m) {
    b->pending = keep;
    return 0;
  }
  // The request: m with the post-move bits of the active entry's flags.
  uint64_t q = 0;
  if (m) {
    uint32_t words[2] = {LSS::Lo(m), LSS::Hi(m)};
    MultiAnim_BuildPostMoveMask(actor, active ? active->flags_a : 0u, m, words);
    q = LSS::Mask(words[0], words[1]);
  }
  const LOCOMOTION_GROUP* g = b->pending.group;
  if (!q || !g) {
    b->pending = keep;
    return 0;
  }
  const LOCOMOTION_ENTRY* e =
      MultiAnim_SearchRestingEntry(actor, MultiAnim_GetServedTurn(b->pending.entry, actor, q), g->lists[4], q,
                                   MultiAnim_GetRestingMasks(actor, q), nullptr, 1);
  if ((b->pending_move & LOCOMOTION_MOVE_KEEP_KIND)) {
    // Meeting q as the search does: no excluded bit, every served bit.
    const uint32_t want = LSS::Hi(q) & LOCOMOTION_ENTRY_SERVED;
    // For a kept kind the active entry stays if it still meets the request. If it does not, a
    // requested move drops the bit, while other sources leave it set.
    if (MultiAnim_IsServedEntry(active) && !(am & MultiAnim_GetRestingMasks(actor, q)) &&
        (LSS::Hi(am) & want) == want)
      e = active;
    else if (requested) b->pending_move &= ~LOCOMOTION_MOVE_KEEP_KIND;
  }
  const uint64_t em = MultiAnim_EntryMask(e);
  // The entry needs a clip, the bits of m, a bit of the caller's served mask, and a turn within
  // 0x1555 (30 degrees) of the pending entry, which must therefore not be replaced before this
  // test.
  const int32_t fits = e && MultiAnim_GetEntryClip(actor, e) && (!m || MultiAnim_HasEntryMask(e, m)) && (em & served) &&
                       LSS::AbsShort(MultiAnim_GetEntryTurn(e) - MultiAnim_GetEntryTurn(b->pending.entry)) <= 0x1555;
  if (!fits) {
    Rules_SetRandomHold(&b->active.flags, &b->idle_deadline, 0);
    b->pending = keep;
    return 0;
  }
  b->pending.entry = e;
  // Starts the dwell clock partway: 0.4 s counts as already spent against LOCOMOTION_DWELL. A
  // request with bits in its high half gets 1/12 s below and so waits longer.
  b->time_in_kind = 0.4f;
  const int32_t plain = !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL);
  // Plain entries and those with 0x20 become kind 1, those with 0x40 kind 2 and those with just
  // 0x10 kind 0; a special entry with none of these keeps the pending kind.
  if ((e->flags_a & 0x70u) || plain)
    b->pending.kind = plain || (e->flags_a & 0x20u) ? 1 : (e->flags_a & 0x40u) ? 2 : 0;
  if (LSS::Hi(q)) b->time_in_kind = 1.0f / 12.0f;
  return 1;
}
