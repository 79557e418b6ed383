/*
 * Keeps pairs of opposing players locked together in a two-man box-out animation, from the choice
 * of partner to the release of both men. A start pass picks a partner for each willing player,
 * matches the pair against a null-terminated table of records, binds two pool slots to each other
 * and plays the chosen entry on both. After that the state's update steps the pair on to follow-up
 * rows, and its finish handler tries to chain a new clip. The slots, indexed by player pool index,
 * hold all that the two men share, so the slots must be bound before the state is entered and an
 * entry is played.
 */
#include "gameplay/multianim/contacts/box_out_pairs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

// Declared ahead of its body because the descriptor below takes its address.
void MultiAnim_EnterBoxOut(GAME_ACTOR* actor);
// The top byte of the id, 0x4b, is the value MultiAnim_IsBoxingOut compares with the state
// category, so the two must change together.
const ANIM_STATE_DESC MULTIANIM_STATE_BOX_OUT = {0x4b000000u, MultiAnim_EnterBoxOut, MultiAnim_UpdateBoxOut,
                                                 MultiAnim_FinishBoxOut, MultiAnim_ExitBoxOut};

namespace box_out_pairs_local {
// Sizes both arrays below and is the bound handed to the pool index lookup; an actor with a
// negative index has no slot and the lookups treat him as unpaired.
constexpr int32_t kPool = 16;
// Distance of either basket from the centre line along z; Basket gives it the sign of the attack
// direction.
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kOffenceFlagBit33 = 1u << 1;  // flag_word2: bit 33
// Marks the lead of a pair. MultiAnim_BindBoxOut sets it once both men are in the state, the exit
// handler clears it, and MultiAnim_IsBoxOutLocked reads it.
constexpr uint32_t kLeadFlagBit48 = 1u << 16;    // flag_word2: bit 48
constexpr int32_t kReboundMove = 132;

// One slot per player, not per pair: a bound pair uses two slots whose partner pointers refer to
// each other's actors.
BOXOUT_PAIR pairs[kPool] = {};
float multi_anim_times[kPool] = {};

// The default table: the default clip set's box-out pair, the defender
// leading with the offence player at his back, for either side and any
// zone of the ball. A pair goes on with the
// same pair once a contest is due (more than 1 s after the last one), at
// any angle within 200 cm.
ANIM_REF default_entries[2] = {{ANIM_GROUP_BOX_OUT, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
// A situation word fits when all its bits are present. ContinueBoxOut starts from 3 and adds 4
// once a contest is due, so a row listing 7 is passed over at first (3 & 7 is 3, not 7) and fits
// later.
const uint32_t kStartSituations[1] = {3u};
const uint32_t kContestDue[1] = {7u};
// The initialiser is positional and must follow the field order of BOXOUT_RECORD. Both side bits
// are set, so a search for either side matches, and the angle window of 0 to 180 degrees accepts
// any direction because the measured angle is folded into that range.
constexpr BOXOUT_RECORD Record(const uint32_t* situations, uint8_t row_flags, const BOXOUT_RECORD* const* rows) {
  return {default_entries, BOXOUT_USABLE | BOXOUT_SIDE_MASK | BOXOUT_ANY_ZONE | (1u << 19), 0, 0, situations, 1, 1, row_flags, 0,
          {0.0f, 180.0f}, {0.0f, 200.0f}, 0u, 0, 0, rows, nullptr};
}
// Row flag 4 makes ContinueBoxOut count this row as a contest. It has no rows of its own, so once
// it is played and becomes the pair's record no further row can be found, and the pair runs out
// its clip.
const BOXOUT_RECORD default_row = Record(kContestDue, 4u, nullptr);
const BOXOUT_RECORD* const default_rows[] = {&default_row, nullptr};
const BOXOUT_RECORD default_record = Record(kStartSituations, 0u, default_rows);
const BOXOUT_RECORD* const default_table[] = {&default_record, nullptr};
// Stays non-null, since the setter puts the default table back when it is given null.
const BOXOUT_RECORD* const* table = default_table;

// The box-out pair's lists: 0 the plain box-out (the man straight behind),
// 1 and 2 the running ones (the man arriving at the first player's +x side
// of the clip, then at his -x side). Each entry's
// sub-list holds the clips a held pair may go on with: the same seal for a
// hold or a turn, the push for a push.
constexpr ANIM_REF Ref(uint32_t hash) { return {hash, {}}; }
// The unused places are filled with the no-animation hash, which the resolve step skips.
constexpr ANIM_BOX_OUT_SUB_LIST Sub(uint32_t first) {
  return {{Ref(first), Ref(ANIM_NO_ANIMATION_HASH), Ref(ANIM_NO_ANIMATION_HASH)}};
}
// Sub-lists 1 and 3 lead to the push clip, while 0, 2 and 4 repeat the list's own clip.
constexpr ANIM_BOX_OUT_PAIR_LIST PairList(uint32_t clip) {
  return {1,
          {Ref(clip), Ref(ANIM_NO_ANIMATION_HASH), Ref(ANIM_NO_ANIMATION_HASH)},
          0,
          {Sub(clip), Sub(ANIM_GROUP_BOX_OUT_PUSH), Sub(clip), Sub(ANIM_GROUP_BOX_OUT_PUSH), Sub(clip)}};
}
ANIM_BOX_OUT_PAIR_LIST pair_lists[ANIM_BOX_OUT_PAIR_LISTS] = {
    PairList(ANIM_GROUP_BOX_OUT), PairList(ANIM_GROUP_BOX_OUT_RUN_R), PairList(ANIM_GROUP_BOX_OUT_RUN_L)};
constexpr float kPairBlend = 0.3f;

// Wraps an angle difference into -32768 to 32767, where 65536 units are a full turn. A facing of
// 0xF000 against 0x1000 differs by 0xE000, which wraps to -0x2000: 45 degrees, not 315.
int32_t S16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// Runs from 0 to 32768; half a turn gives 32768 without overflow because the absolute value is
// taken in 32 bits.
int32_t Abs16(int32_t a) { return std::abs(S16(a)); }
float Now() { return GameTimer_GetRootSeconds(); }
int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
// Squared and planar: height is ignored, and callers either compare with a squared limit or take
// the root themselves.
float Dist2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
// Null when the actor or his physics is missing. Dist2 and AngleTo read their arguments unchecked,
// so test this result before passing it on.
const float* Pos(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
int32_t PoolIndex(const GAME_ACTOR* a) { return MultiAnim_GetPlayerPoolIndex(a, kPool); }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
bool IsHuman(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }
bool HumanNoAssist(const GAME_ACTOR* a) { return IsHuman(a) && a->controller->assist_flags == 0; }
// Zero means either no requested move or no controller.
int32_t Move(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }
int32_t MotionHeading(const GAME_ACTOR* a) { return a->anim_state ? a->anim_state->move_angle : 0; }

GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
GAME_ACTOR* Handler() {
  GAME_BALL* b = Ball();
  return b ? b->holder : nullptr;
}
bool HoldsBall(const GAME_ACTOR* a) { return Rules_ActorHasBall(a) != 0; }

// The basket the offence attacks: the rebound's basket.
void Basket(const GAME_ACTOR* a, float out[4]) {
  // While a team is on offence its basket is used for every actor, so both men of a pair measure
  // to the same one; the actor's own team counts only when there is no offence.
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  const float d = static_cast<float>(Actor_GetAttackDirection(o ? o : a->team));
  out[0] = 0.0f, out[1] = 0.0f, out[2] = d * kBasketZ, out[3] = 1.0f;
}
// Reads the actor's position without a test, so he must have physics.
float BasketDist2(const GAME_ACTOR* a) {
  float b[4];
  Basket(a, b);
  return Dist2(Pos(a), b);
}
bool IsOffence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->offence; }

int32_t Rating(GAME_ACTOR* a, int32_t index) { return MultiAnim_GetActorRating(a, index); }
// The body word of the in-match player: its weight in pounds.
float BodyWord(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? std::trunc(p->weight_lb) : 0.0f;
}
// Asks whether the stick agrees with a direction. A missing controller or a stick pushed less than
// 0.4 does not object; otherwise the stick must lie within 45 degrees (0x2000) of the angle.
bool StickPoints(const GAME_ACTOR* a, int32_t angle) {
  const ACTOR_CONTROLLER* c = a->controller;
  return !c || c->stick_magnitude < 0.4f || Abs16(c->stick_angle - angle) <= 0x2000;
}
float Mean(float a, float b) { return 0.5f * (a + b); }

// Aligns entry e of a record for the lead q and the other p: the lead plays
// where it stands at its facing, part 1 is placed by the animation; the
// error is the planar distance from p to that place.
bool AlignEntry(GAME_ACTOR* q, GAME_ACTOR* p, ANIM_REF* ref, int32_t* out_heading, float* out_error) {
  const ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(ref);
  if (!m || !Pos(q) || !Pos(p)) return false;
  const int32_t heading = Anim_GetActorFacing(q);
  float place[4];
  int32_t part_heading = 0, turn = 0;
  // Both men are placed at the mean of their two scales. The outputs are written only after this
  // call succeeds, so a failed alignment leaves the caller's values as they were.
  if (!MultiAnim_PlacePart(m, heading, 0.0f, Pos(q), 1, Mean(q->scale, p->scale), place, &part_heading, &turn))
    return false;
  *out_heading = heading;
  *out_error = std::sqrt(Dist2(place, Pos(p)));
  return true;
}
int32_t EntryCount(const BOXOUT_RECORD* r) {
  // The count ends at the first entry without a named hash, even if entry_count is larger.
  int32_t n = 0;
  while (n < r->entry_count && Anim_IsNamedHash(r->entries[n].name_hash)) ++n;
  return n;
}
void ClearRunning(GAME_ACTOR* a) {
  if (BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(a)) p->running = BOXOUT_RUNNING{};
}
// Takes off the move lock that MultiAnim_BindBoxOut put on, then sends the actor to the move
// state. Null actors are accepted, and an actor who never got into the box-out can be passed too.
void ToFreeMovement(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
}
void SetMove(GAME_ACTOR* a, int32_t move) {
  ACTOR_CONTROLLER* c = a->controller;
  if (!c) return;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}
}  // namespace box_out_pairs_local
namespace BOP = box_out_pairs_local;

// Points into the static pool, so callers don't own it; the next bind of the same player
// overwrites its contents.
BOXOUT_PAIR* MultiAnim_GetBoxOutPair(const GAME_ACTOR* actor) {
  const int32_t i = BOP::PoolIndex(actor);
  return i < 0 ? nullptr : &BOP::pairs[i];
}
// The times go back to 0, which reads as a multi-animation at time 0: with the root timer at 1.5 s
// a human still fails the 2 s wait, since 1.5 - 0 is below 2.
void MultiAnim_ResetBoxOutPairs() {
  for (BOXOUT_PAIR& p : BOP::pairs) p = BOXOUT_PAIR{};
  for (float& t : BOP::multi_anim_times) t = 0.0f;
}
float MultiAnim_GetLastMultiAnimTime(const GAME_ACTOR* actor) {
  const int32_t i = BOP::PoolIndex(actor);
  return i < 0 ? 0.0f : BOP::multi_anim_times[i];
}
void MultiAnim_StampMultiAnimTime(const GAME_ACTOR* actor, float time) {
  const int32_t i = BOP::PoolIndex(actor);
  if (i >= 0) BOP::multi_anim_times[i] = time;
}

// Only the pointer is kept, and bound pairs hold pointers to the table and its records as well, so
// a table must outlive every pair started from it. Pairs already bound go on with the table stored
// in their slots.
void MultiAnim_SetBoxOutTable(const BOXOUT_RECORD* const* table) { BOP::table = table ? table : BOP::default_table; }
const BOXOUT_RECORD* const* MultiAnim_GetBoxOutTable() { return BOP::table; }
// Resolves the built-in entries and pair lists in place, which is why those arrays are not const,
// and then hands the lists over. A table given to MultiAnim_SetBoxOutTable is not resolved here.
void MultiAnim_ResolveBoxOutTables() {
  for (ANIM_REF& r : BOP::default_entries)
    if (Anim_IsNamedHash(r.name_hash))
      Anim_ResolveNameHash(&r);
  auto resolve = [](ANIM_REF& r) {
    if (Anim_IsNamedHash(r.name_hash)) Anim_ResolveNameHash(&r);
  };
  for (ANIM_BOX_OUT_PAIR_LIST& l : BOP::pair_lists) {
    for (ANIM_REF& r : l.clips) resolve(r);
    for (ANIM_BOX_OUT_SUB_LIST& sub : l.sub_lists)
      for (ANIM_REF& r : sub.clips) resolve(r);
  }
  Anim_SetBoxOutPairLists(BOP::pair_lists, ANIM_BOX_OUT_PAIR_LISTS);
}
ANIM_BOX_OUT_PAIR_LIST* MultiAnim_GetDefaultBoxOutPairLists() { return BOP::pair_lists; }

// The score is the planar distance between the spot where the clip would put the second player and
// the spot where he stands, so lower is better: a place 30 off in x and 40 off in z scores 50.
// FLT_MAX means the clip can't be used, and split and end_time are then left untouched.
float MultiAnim_ScorePairClip(GAME_ACTOR* a, GAME_ACTOR* b, ANIM_MULTI_CLIP* clip, int32_t facing, int32_t,
                              int32_t* split, float* end_time) {
  if (!clip || clip->actor_count < 2 || !a || !b || !BOP::Pos(a) || !BOP::Pos(b)) return FLT_MAX;
  float place[4];
  int32_t heading = 0, turn = 0;
  if (!MultiAnim_PlacePart(clip, facing, 0.0f, BOP::Pos(a), 1, BOP::Mean(a->scale, b->scale), place, &heading, &turn))
    return FLT_MAX;
  if (split) *split = 0;
  if (end_time) *end_time = BOP::kPairBlend;
  return std::sqrt(BOP::Dist2(place, BOP::Pos(b)));
}

void MultiAnim_StartPairPlayback(ANIM_PAIR_START_BLOCK* block) {
  // Plays the first two actors even if the block counts more. An early return leaves taken unset,
  // which is how the caller can tell that nothing was started.
  if (!block || !block->animation || block->count < 2 || !block->actors[0] || !block->actors[1]) return;
  MULTI_ANIM_PLAY_REQUEST r{};
  r.resource = block->animation;
  r.actors[0] = block->actors[0];
  r.actors[1] = block->actors[1];
  r.count = 2;
  r.start_time = block->start_time;
  r.blend_times[0] = block->blend_in;
  r.blend_times[1] = block->blend_in;
  r.speed = 1.0f;
  r.heading = block->facing;
  MultiAnim_PlayOnParticipants(&r);
  block->taken = 1;
  // Read after the play call, because the corrections come back through the request. The first
  // placement takes participant 1's correction, and the second is zeroed.
  block->placement[0][0] = r.corrections_x[1];
  block->placement[0][1] = r.corrections_z[1];
  block->placement[1][0] = block->placement[1][1] = 0.0f;
}

// ------------------------------------------------------------ eligibility

int32_t MultiAnim_MayBoxOut() {
  const uint32_t per_side = GameType_GetRuleWord(4);
  // These refusals stand even with the override on; the override skips all the state, ball and
  // handler tests that follow.
  if (per_side < 2 || GameMode_IsLocalVariant2()) return 0;
  if (GameMode_IsOverrideEnabled()) return 1;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 10 && state != 8) return 0;
  const GAME_BALL* ball = BOP::Ball();
  if (ball && (ball->state == 3 || ball->state == 4)) return 0;
  if (Rules_GetBallState() == 7) return 0;
  if (state == 8 && Rules_GetState()->inbound_phase < 3) return 0;
  const GAME_ACTOR* h = BOP::Handler();
  // With nobody holding the ball, a box-out is allowed as soon as the earlier tests pass; a holder
  // blocks it only while he is in one of the categories tested below.
  if (!h) return 1;
  const int32_t c = BOP::Category(h);
  return c == 0x0c || Anim_IsInCategory10Or11(h) ? 0 : 1;
}

// Either of two button bits is enough. Humans must also wait 2 s after their last multi-animation,
// while other controllers have no wait.
int32_t MultiAnim_HasPairButtons(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return 0;
  if (BOP::IsHuman(actor) && BOP::Now() - MultiAnim_GetLastMultiAnimTime(actor) < 2.0f) return 0;
  return (actor->controller->buttons & 0x18u) ? 1 : 0;
}

// Judges the opponent more than the actor, who must not be null because the matchup test below
// uses him.
int32_t MultiAnim_IsBoxOutEligible(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t) {
  if (!MultiAnim_MayBoxOut() || !opponent || !opponent->anim_state) return 0;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(opponent);
  if (top && top->row == &Behavior_ReboundSpread) return 0;
  // A move lock rules the opponent out unless it comes from a box-out he is already in.
  if (BOP::Locked(opponent) && !MultiAnim_IsBoxingOut(opponent)) return 0;
  if (BOP::HoldsBall(opponent) || !MultiAnim_IsInterruptible(opponent)) return 0;
  if (opponent->anim_state->time_in_state < 0.75f) return 0;
  // A matchup recorded on one side is enough; without one, a screen by either man or the drill
  // flag has to justify the pair.
  if (Actor_GetOpponent(actor) == opponent || Actor_GetOpponent(opponent) == actor) return 1;
  return Ball_GetScreenState(actor) || Ball_GetScreenState(opponent) || CourtEval_IsDrillFlagSet(1u << 2) ? 1 : 0;
}

int32_t MultiAnim_IsBoxOutPairAllowed(GAME_ACTOR* actor, GAME_ACTOR* opponent, int32_t offence_flag) {
  if (!MultiAnim_IsBoxOutEligible(actor, opponent, offence_flag)) return 0;
  const float* a = BOP::Pos(actor);
  const float* o = BOP::Pos(opponent);
  if (!a || !o) return 0;
  const GAME_BALL* ball = BOP::Ball();
  // Refuses when the ball is above 152.4 cm (5 ft) and on the opponent's side of the x = 0 line.
  if (ball && ball->position[1] > 152.4f && (o[0] >= 0.0f) == (ball->position[0] >= 0.0f)) return 0;
  // The actor must be within 579.12 cm (19 ft) of the basket; squared values are compared to save
  // a root.
  if (BOP::BasketDist2(actor) > 579.12f * 579.12f) return 0;
  if (!BOP::StickPoints(actor, BOP::AngleTo(a, o))) return 0;
  // The actor's stick must agree with the direction to the opponent, but the opponent's stick is
  // ignored while he holds a pair button himself.
  if (!MultiAnim_HasPairButtons(opponent) && !BOP::StickPoints(opponent, BOP::AngleTo(o, a))) return 0;
  if (offence_flag) {
    float b[4];
    BOP::Basket(opponent, b);
    const int32_t f = Anim_GetActorFacing(opponent);
    // Refuses only when the opponent faces more than 45 degrees away both from his own motion and
    // from the basket; agreeing with one of them is enough.
    if (BOP::Abs16(f - BOP::MotionHeading(opponent)) > 0x2000 && BOP::Abs16(f - BOP::AngleTo(o, b)) > 0x2000) return 0;
  }
  return 1;
}

// Runs the tests on the actor himself first and then walks all players for the nearest allowed
// opponent. On equal distances the first one met is kept; null means no partner.
GAME_ACTOR* MultiAnim_FindBoxOutPartner(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller || !actor->team || !BOP::Pos(actor)) return nullptr;
  if (BOP::Locked(actor) && !MultiAnim_IsBoxingOut(actor)) return nullptr;
  if (BOP::HoldsBall(actor)) return nullptr;
  if (BOP::IsHuman(actor) && BOP::Now() - MultiAnim_GetLastMultiAnimTime(actor) < 2.0f) return nullptr;
  if (!(actor->controller->buttons & 0x18u) || !MultiAnim_IsInterruptible(actor)) return nullptr;
  if (Ball_GetScreenState(actor) || BOP::Category(actor) == 0x23) return nullptr;
  if (actor->anim_state->time_in_state < 0.75f) return nullptr;
  // His motion has to be at least 45 degrees off his facing, so a man running straight ahead is
  // not paired.
  if (BOP::Abs16(Anim_GetActorFacing(actor) - BOP::MotionHeading(actor)) < 0x2000) return nullptr;
  // With a handler on the court, the actor must be farther from the basket than the handler is;
  // equal distance also refuses.
  if (const GAME_ACTOR* h = BOP::Handler(); h && BOP::Pos(h) && BOP::BasketDist2(actor) <= BOP::BasketDist2(h))
    return nullptr;
  const int32_t flag = BOP::IsOffence(actor) ? 1 : 0;
  GAME_ACTOR* best = nullptr;
  float best_d = FLT_MAX;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!o->team || o->team == actor->team || !BOP::Pos(o)) continue;
    if (!MultiAnim_IsBoxOutPairAllowed(actor, o, flag)) continue;
    const float d = BOP::Dist2(BOP::Pos(actor), BOP::Pos(o));
    if (d < best_d) best = o, best_d = d;
  }
  return best;
}

// ------------------------------------------------------------ starts

int32_t MultiAnim_StartBoxOuts() {
  if (!MultiAnim_MayBoxOut()) return 0;
  RULES_STATE* rules = Rules_GetState();
  RANDOM_GENERATOR& rng = Util_GetGameRandomGenerator();
  static const int32_t kPlayer[8] = {24, 25, 18, 19, 53, 54, 55, 56};
  static const int32_t kPartner[7] = {24, 18, 19, 53, 54, 55, 56};
  // Offence first, then defence. In both passes the defender goes in as the first argument,
  // because that place makes him the lead and scores him with the defensive rating; the side word
  // records which man asked.
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = side == 0 ? rules->offence : rules->defence;
    if (!team) continue;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
      GAME_ACTOR* partner = MultiAnim_FindBoxOutPartner(a);
      if (!partner) continue;
      if (side == 0)
        MultiAnim_StartBoxOut(partner, a, 0);
      else
        MultiAnim_StartBoxOut(a, partner, 1);
      // One draw picks both reactions: v = 10 gives index 10 & 7 = 2 for the player (18) and 10 %
      // 7 = 3 for the partner (53). The masks depend on the list lengths of 8 and 7.
      const uint32_t v = static_cast<uint32_t>(rng.Next());
      MultiAnim_StartPlayerReaction(a, kPlayer[v & 7u]);
      MultiAnim_StartPlayerReaction(partner, kPartner[v % 7u]);
    }
  }
  // Says that the search ran, not that a pair was started.
  return 1;
}

uint32_t MultiAnim_GetBoxOutZoneFlags(const GAME_ACTOR* actor) {
  const GAME_BALL* ball = BOP::Ball();
  if (!actor || !ball || !BOP::Pos(actor)) return 0;
  float b[4];
  BOP::Basket(actor, b);
  const float dir = b[2] >= 0.0f ? 1.0f : -1.0f;
  // The ball's direction from the basket, measured out of the basket and
  // folded to one side.
  const int32_t a = static_cast<int32_t>(Util_Atan2Angle16((ball->position[0] - b[0]) * -dir, (ball->position[2] - b[2]) * -dir));
  // Zero is straight out from the basket toward the centre line. With the basket at z = 1274.445
  // and the ball 300 to the side and 300 out, the angle is 45 degrees, or 8192 after folding.
  const int32_t folded = BOP::Abs16(a);
  const bool same_side = (ball->position[0] >= 0.0f) == (BOP::Pos(actor)[0] * dir >= 0.0f);
  // Bit 10 is added from 9103 (50 degrees) upward, bit 11 up to 7281 (40 degrees), and exactly one
  // of bits 8 and 9 is set. The ball at 8192 lies between the limits and gets neither bit 10 nor
  // bit 11.
  uint32_t f = folded < 9103 ? (same_side ? 256u : 512u) : (same_side ? 1280u : 1536u);
  if (folded <= 7281) f |= 1u << 11;
  return f;
}

int32_t MultiAnim_IsHandlerOutside(const GAME_ACTOR* q) {
  const GAME_ACTOR* h = BOP::Handler();
  if (!q || !h || !BOP::Pos(q) || !BOP::Pos(h)) return 0;
  // The handler far out from the centre line, q nearer it and moving his way.
  const float hz = std::fabs(BOP::Pos(h)[2]);
  if (hz < 1005.84f || std::fabs(BOP::Pos(q)[2]) >= hz) return 0;
  // Moving his way is taken loosely: up to 135 degrees off still counts, so only motion nearly
  // straight away from the handler fails.
  return BOP::Abs16(BOP::MotionHeading(q) - BOP::AngleTo(BOP::Pos(q), BOP::Pos(h))) < 0x6001 ? 1 : 0;
}

// Looks through every matching record for the entry that would place p closest to where he stands.
// The outputs are written only when something fits, so the caller must not read them after a 0.
int32_t MultiAnim_FindBoxOutRecord(GAME_ACTOR* q, GAME_ACTOR* p, const uint32_t words[2],
                                   const BOXOUT_RECORD* const* table, const BOXOUT_RECORD** out_record,
                                   int32_t* out_entry) {
  if (!q || !p || !table || !BOP::Pos(q) || !BOP::Pos(p)) return 0;
  // Also the limit: an entry that puts p 91.44 cm (3 ft) or more from his present spot is never
  // taken.
  float best = 91.44f;
  int32_t found = 0;
  for (const BOXOUT_RECORD* const* r = table; *r; ++r) {
    const BOXOUT_RECORD* rec = *r;
    if (!(rec->flags & BOXOUT_USABLE) || (rec->flags & words[0]) != words[1]) continue;
    static const int32_t kFacing[5] = {0, 0x8000, 0xC000, 0x4000, 0};
    // Mode 0 wants q's back to p, as the angle runs from p to q; modes 1 to 4 want a fixed court
    // direction, and the clamp keeps a mode outside the range from reading past the array.
    int32_t wanted = rec->facing_mode == 0 ? BOP::AngleTo(BOP::Pos(p), BOP::Pos(q))
                                           : kFacing[std::clamp(rec->facing_mode, 0, 4)];
    if (rec->side == 1) wanted += 0x8000;
    for (int32_t e = 0; e < BOP::EntryCount(rec); ++e) {
      int32_t heading = 0;
      float error = 0.0f;
      // An entry that can't be aligned ends this record's search; the later entries are not tried.
      if (!BOP::AlignEntry(q, p, &rec->entries[e], &heading, &error)) break;
      // Allows less than 60 degrees (10924) between q's facing and the wanted one, and the strict
      // comparison keeps the earlier entry on a tie.
      if (BOP::Abs16(heading - wanted) >= 10924 || error >= best) continue;
      best = error;
      *out_record = rec;
      *out_entry = e;
      found = 1;
    }
  }
  return found;
}

// Both actors need a pool slot and a position. On 0 one of them may already be in the state with
// his lock set, so the caller has to release both.
int32_t MultiAnim_BindBoxOut(GAME_ACTOR* q, GAME_ACTOR* p, int32_t side, const BOXOUT_RECORD* const* table) {
  BOXOUT_PAIR* pq = MultiAnim_GetBoxOutPair(q);
  BOXOUT_PAIR* pp = MultiAnim_GetBoxOutPair(p);
  if (!pq || !pp) return 0;
  const float now = BOP::Now();
  for (GAME_ACTOR* a : {q, p}) {
    // The slots are cleared and filled before any state switch, because the enter handler sets
    // active and a later reset would wipe it. Starting contest_time at now holds the first contest
    // back for a second.
    BOXOUT_PAIR* r = MultiAnim_GetBoxOutPair(a);
    *r = BOXOUT_PAIR{};
    r->partner = a == q ? p : q;
    r->table = table;
    r->offence = BOP::IsOffence(a) ? 1 : 0;
    r->contest_time = now;
    r->far_time = now;
    r->base_angle = Anim_GetActorFacing(a);
    const float* x = BOP::Pos(a);
    for (int32_t c = 0; c < 4; ++c) r->reference[c] = x[c];
  }
  // The defender leads; the started side carries the second role word.
  pq->roles[0] = 1;
  (side == 1 ? pq : pp)->roles[1] = 1;
  for (GAME_ACTOR* a : {q, p}) {
    if (!MultiAnim_SwitchAnimState(a, &MULTIANIM_STATE_BOX_OUT, nullptr)) return 0;
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  }
  q->anim_state->flag_word2 |= BOP::kLeadFlagBit48;
  return 1;
}

// The weights add up to 1, so four ratings and measures at 80 with the fifth also at 80 give 80.
// Only the first rating depends on the role: 19 for offence, 15 for defence. A missing player row
// counts as zero height and weight before scaling.
float MultiAnim_GetBoxOutContestValue(GAME_ACTOR* actor, int32_t offence) {
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  const float height = static_cast<float>(GameMode_HeightToRating(row ? row->height_cm : 0.0f));
  const float weight = static_cast<float>(GameMode_ScaleTo99(row ? row->weight_lb : 0.0f));
  return 0.35f * static_cast<float>(BOP::Rating(actor, offence ? 19 : 15)) + 0.3f * height + 0.15f * weight +
         0.1f * static_cast<float>(BOP::Rating(actor, 41)) + 0.1f * static_cast<float>(BOP::Rating(actor, 27));
}

// The order matters: q is valued as the defender and p as the offence player.
void MultiAnim_RunBoxOutContest(GAME_ACTOR* q, GAME_ACTOR* p) {
  BOXOUT_PAIR* pq = MultiAnim_GetBoxOutPair(q);
  BOXOUT_PAIR* pp = MultiAnim_GetBoxOutPair(p);
  if (!pq || !pp) return;
  MultiAnim_DecideBoxOutContest(MultiAnim_GetBoxOutContestValue(q, 0) - MultiAnim_GetBoxOutContestValue(p, 1), pq, pp);
}

// Within 5 points both men are marked as winners. A difference of 3 gives 1 and 1, 8 gives q
// alone, and -8 gives p alone.
void MultiAnim_DecideBoxOutContest(float difference, BOXOUT_PAIR* q, BOXOUT_PAIR* p) {
  q->won = difference >= -5.0f ? 1 : 0;
  p->won = difference <= 5.0f ? 1 : 0;
}

// Search, bind, play, contest, in that order: playing writes the record into slots that the bind
// has just cleared. Returns 1 only when all of it worked.
int32_t MultiAnim_StartBoxOut(GAME_ACTOR* q, GAME_ACTOR* p, int32_t side) {
  if (!q || !p || !q->anim_state || !p->anim_state || !BOP::Pos(q) || !BOP::Pos(p)) return 0;
  const uint32_t required = (side == 1 ? 2u : 4u) | (1u << 19) | MultiAnim_GetBoxOutZoneFlags(q);
  // {mask, value} pairs, in the order they are tried.
  const uint32_t swapped = required ^ BOXOUT_SIDE_MASK;
  // Each pair has mask equal to value, so a record must carry every bit asked for. The tries relax
  // from a handler far outside, to the plain request, to one without bit 19, and finally to the
  // other side.
  uint32_t tries[4][2] = {{required | BOXOUT_HANDLER_OUTSIDE, required | BOXOUT_HANDLER_OUTSIDE},
                          {required, required},
                          {required & ~(1u << 19), required & ~(1u << 19)},
                          {swapped, swapped}};
  const BOXOUT_RECORD* record = nullptr;
  int32_t entry = 0;
  int32_t found = 0;
  // The first try is skipped unless the handler is outside, and the loop stops at the first hit,
  // so a stricter request wins even if a later one would fit the positions better.
  for (int32_t t = MultiAnim_IsHandlerOutside(q) ? 0 : 1; t < 4 && !found; ++t)
    found = MultiAnim_FindBoxOutRecord(q, p, tries[t], BOP::table, &record, &entry);
  if (!found) return 0;
  // A bind can fail after one man has already switched, so both are released.
  if (!MultiAnim_BindBoxOut(q, p, side, BOP::table)) {
    BOP::ToFreeMovement(q);
    BOP::ToFreeMovement(p);
    return 0;
  }
  if (!Anim_PlayBoxOutEntry(q, p, BOP::table, record, entry, 0)) {
    BOP::ToFreeMovement(q);
    BOP::ToFreeMovement(p);
    return 0;
  }
  MultiAnim_RunBoxOutContest(q, p);
  return 1;
}

// ------------------------------------------------------------ play

int32_t Anim_PlayBoxOutEntry(GAME_ACTOR* lead, GAME_ACTOR* other, const BOXOUT_RECORD* const* table,
                             const BOXOUT_RECORD* record, int32_t entry, int32_t play_word) {
  if (!lead || !other || !record || entry < 0 || entry >= record->entry_count) return 0;
  const ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&record->entries[entry]);
  if (!m) return 0;
  MULTI_ANIM_PLAY_REQUEST r{};
  r.resource = m;
  r.actors[0] = lead, r.actors[1] = other;
  r.count = 2;
  r.blend_times[0] = r.blend_times[1] = 0.2f;
  r.speed = 1.0f;
  r.heading = Anim_GetActorFacing(lead);
  r.word = play_word;
  MultiAnim_PlayOnParticipants(&r);
  const float now = BOP::Now();
  // Both slots take the same record, with the lead in slot 0. When the record is a follow-up row,
  // that row's own rows become the next ones to search.
  for (int32_t slot = 0; slot < 2; ++slot) {
    BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(r.actors[slot]);
    if (!p) continue;
    p->table = table;
    p->record = record;
    p->running = {m, entry, slot, now, play_word};
  }
  return 1;
}

// Answers 1 while the actor's layer_a clip has time left; a cleared running block gives 0 at once.
int32_t Anim_ContinuePairAnimation(GAME_ACTOR* actor, BOXOUT_RUNNING* running, int32_t) {
  if (!actor || !running || !running->animation || !actor->anim_player || !actor->anim_player->layer_a) return 0;
  const ANIM_LAYER* l = actor->anim_player->layer_a;
  return l->clip && l->time < l->clip->duration ? 1 : 0;
}
int32_t Anim_CheckBoxOutEnd(GAME_ACTOR*, int32_t) { return 0; }
int32_t Anim_GetBoxOutSubState(const GAME_ACTOR*) { return -1; }

// ------------------------------------------------------------ the state

void MultiAnim_EnterBoxOut(GAME_ACTOR* actor) {
  if (BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor)) p->active = 1;
  if (actor->anim_state && BOP::IsOffence(actor)) actor->anim_state->flag_word2 |= BOP::kOffenceFlagBit33;
}

// The time stamp starts the 2 s wait for humans, and clearing active makes MultiAnim_IsBoxingOut
// answer 0, which is how the partner's next step learns that the pair is over.
void MultiAnim_ExitBoxOut(GAME_ACTOR* actor) {
  Actor_RestoreSize(actor);
  Actor_ExitAnimState(actor);
  if (actor->anim_state) actor->anim_state->flag_word2 &= ~(BOP::kOffenceFlagBit33 | BOP::kLeadFlagBit48);
  MultiAnim_StampMultiAnimTime(actor, BOP::Now());
  if (BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor)) p->active = 0;
}

// Answers 1 when the actor has no position, when the handler is as near the basket as he is or
// nearer, or when the ball is more than 152.4 cm off the x = 0 line on the other side.
int32_t MultiAnim_IsBallOutOfBoxOut(const GAME_ACTOR* actor) {
  const float* a = BOP::Pos(actor);
  if (!a) return 1;
  const GAME_ACTOR* h = BOP::Handler();
  if (h && BOP::Pos(h) && !GameMode_IsLocalVariant2() && BOP::BasketDist2(h) <= BOP::BasketDist2(actor)) return 1;
  const GAME_BALL* ball = BOP::Ball();
  if (ball && std::fabs(ball->position[0]) > 152.4f && (ball->position[0] > 0.0f) != (a[0] > 0.0f)) return 1;
  // The limit is 640.08 cm (21 ft), 2 ft wider than the one for starting, so a pair begun near the
  // edge isn't out of range at once.
  return BOP::BasketDist2(actor) > 640.08f * 640.08f ? 1 : 0;
}

void MultiAnim_StepBoxOutPair(GAME_ACTOR* actor) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (p && p->active && p->partner && MultiAnim_IsBoxingOut(p->partner) && p->record) {
    // Only the man with the second role word drives the pair, so follow-up rows aren't chosen
    // twice when both men are stepped. The other man, or the driver without a new row, goes on
    // while his clip lasts.
    if (p->roles[1] && MultiAnim_ContinueBoxOut(p, actor)) return;
    if (Anim_ContinuePairAnimation(actor, &p->running, 0)) return;
  }
  // Reached when the partner has left, the record is gone or the clip has run out; it frees this
  // actor, and the partner frees himself on his own step.
  BOP::ToFreeMovement(actor);
}

int32_t MultiAnim_UpdateBoxOut(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const bool may = MultiAnim_MayBoxOut() && !MultiAnim_IsBallOutOfBoxOut(actor);
  if (!may && Anim_CheckBoxOutEnd(actor, 0)) return 0;
  if (BOP::IsOffence(actor) && BOP::Move(actor) == 0 && Anim_GetBoxOutSubState(actor) == 3) {
    const GAME_BALL* ball = BOP::Ball();
    if (ball && std::fabs(BOP::Pos(actor)[2]) < std::fabs(ball->position[2])) BOP::SetMove(actor, BOP::kReboundMove);
  }
  MultiAnim_StepBoxOutPair(actor);
  return 0;
}

// One listed word is enough, but all its bits must be present: situation 7 fits a listed 3, while
// situation 3 does not fit a listed 7.
int32_t MultiAnim_HasBoxOutSituation(const BOXOUT_RECORD* record, uint32_t situation) {
  if (!record) return 0;
  for (int32_t i = 0; i < record->situation_count; ++i)
    if ((situation & record->situations[i]) == record->situations[i]) return 1;
  return 0;
}

const BOXOUT_RECORD* MultiAnim_FindBoxOutRow(int32_t mode, const BOXOUT_RECORD* record, GAME_ACTOR* lead,
                                             GAME_ACTOR* other, const uint32_t words[2]) {
  if (!record || !record->rows || !BOP::Pos(lead) || !BOP::Pos(other)) return nullptr;
  const float d = std::sqrt(BOP::Dist2(BOP::Pos(lead), BOP::Pos(other)));
  // Folded to 0 to 180 degrees from the lead's facing: a difference of 8192 units gives 45, on
  // either side.
  const float deg =
      static_cast<float>(BOP::Abs16(BOP::AngleTo(BOP::Pos(lead), BOP::Pos(other)) - Anim_GetActorFacing(lead))) *
      (360.0f / 65536.0f);
  // The first fitting row is returned, so the order in the table is the priority. Mode 0 skips the
  // side test, a zone mask of 0 fits any zone, and both window ends are inclusive.
  for (const BOXOUT_RECORD* const* r = record->rows; *r; ++r) {
    const BOXOUT_RECORD* row = *r;
    const uint32_t sides = (row->flags & BOXOUT_SIDE_MASK) >> 1;
    if (mode != 0 && !(sides & static_cast<uint32_t>(mode))) continue;
    if (!MultiAnim_HasBoxOutSituation(row, words[0]) || (words[1] & row->zone_mask) != row->zone_mask) continue;
    if (deg < row->angle_window[0] || deg > row->angle_window[1]) continue;
    if (d < row->distance_window[0] || d > row->distance_window[1]) continue;
    return row;
  }
  return nullptr;
}

int32_t MultiAnim_PickBoxOutEntry(GAME_ACTOR* q, GAME_ACTOR* p, const BOXOUT_RECORD* record) {
  // Without a pick flag, or with a single entry, the first entry is used.
  if (!record || !(record->flags & (BOXOUT_PICK_BEST | BOXOUT_PICK_RANDOM)) || record->entry_count < 2) return 0;
  // Random is tested first, so it wins over the best pick when both flags are set.
  if (record->flags & BOXOUT_PICK_RANDOM)
    return static_cast<int32_t>(Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(record->entry_count));
  // The error is the turn the other actor would need to face the lead's
  // end point, the lead entering at his own facing; an entry that would
  // turn him 70 degrees or more has none and is passed over.
  MULTIANIM_GROUP_ENTRY group{record->entries, BOP::EntryCount(record), 0, 0};
  const float scale = BOP::Mean(q ? q->scale : 1.0f, p ? p->scale : 1.0f);
  int32_t best = 0, best_error = INT32_MAX;
  for (int32_t e = 0; e < group.count; ++e) {
    if (!Anim_GetRefMultiAnimation(&record->entries[e])) break;
    int32_t turn = 0;
    if (!MultiAnim_PredictGroupEntryTurn(q, p, scale, &group, e, &turn)) continue;
    // Equal turns keep the earlier entry, and if no entry gives a prediction the result stays 0.
    if (std::abs(turn) < best_error) best = e, best_error = std::abs(turn);
  }
  return best;
}

// Called for the man with the second role word; a is that man and b his partner, whichever of them
// leads. Returns 1 when a new row was started, and 0 leaves the present clip running.
int32_t MultiAnim_ContinueBoxOut(BOXOUT_PAIR* pair, GAME_ACTOR* a) {
  GAME_ACTOR* b = pair ? pair->partner : nullptr;
  BOXOUT_PAIR* pb = MultiAnim_GetBoxOutPair(b);
  if (!b || !pb || !BOP::Pos(a) || !BOP::Pos(b)) return 0;
  BOXOUT_CONTEST_INPUT input{};
  MultiAnim_BuildContestInput(b, a, pair->base_angle, BOP::AngleTo(BOP::Pos(a), BOP::Pos(b)), &input);
  const float now = BOP::Now();
  uint32_t words[2] = {3u, 0u};
  // Bit 2 says a contest is due: more than 1 s since the last one and, for pairs without a human,
  // fewer than two in a row.
  if (now - pair->contest_time > 1.0f && (pair->consecutive < 2 || BOP::IsHuman(a) || BOP::IsHuman(b))) words[0] |= 4u;
  if (BOP::Move(a)) words[0] |= 8u;
  if (BOP::Move(b)) words[0] |= 16u;
  const GAME_ACTOR* h = BOP::Handler();
  const GAME_BALL* ball = BOP::Ball();
  const float* target = h && BOP::Pos(h) ? BOP::Pos(h) : (ball ? ball->position : nullptr);
  // Bit 5 is set when the handler, or the ball if there is none, is 243.84 cm (8 ft) or more from
  // where this man stood at the bind. far_time is stamped on the first step out there, not on each
  // one.
  if (target && BOP::Dist2(target, pair->reference) >= 243.84f * 243.84f) {
    words[0] |= 32u;
    if (!pair->far) pair->far = 1, pair->far_time = now;
  } else {
    pair->far = 0;
  }
  GAME_ACTOR* l = pair->roles[0] ? a : b;
  GAME_ACTOR* m = l == a ? b : a;
  words[1] = MultiAnim_GetBoxOutZoneFlags(l);
  const BOXOUT_RECORD* row = MultiAnim_FindBoxOutRow(pair->offence ? 1 : 2, pair->record, l, m, words);
  if (!row) {
    MultiAnim_TurnBoxOutPair(a, b);
    return 0;
  }
  // When both men have a move and the row carries both bits, the driving man is credited, because
  // his case is tested first.
  if (row->row_flags & BOXOUT_ROW_CONTEST) {
    if ((row->row_flags & 8u) && BOP::Move(a)) {
      ++pair->wins;
      pair->contest_state = BOP::Move(a);
      pb->contest_state = 0;
    } else if ((row->row_flags & 16u) && BOP::Move(b)) {
      pair->contest_state = 0;
      ++pb->wins;
      pb->contest_state = BOP::Move(b);
    }
  }
  // Kept before the play call, which replaces pair->record with the row; the energy charge below
  // needs the record the pair came from.
  const BOXOUT_RECORD* current = pair->record;
  const int32_t entry = MultiAnim_PickBoxOutEntry(l, m, row);
  if (!Anim_PlayBoxOutEntry(l, m, pair->table, row, entry, row->play_word)) {
    MultiAnim_TurnBoxOutPair(a, b);
    return 0;
  }
  // Rows without bit 2 are not contests: they leave the contest time alone, and those with any of
  // bits 3 to 5 end the run of consecutive contests.
  if (!(row->row_flags & 4u)) {
    if (row->row_flags & 0x38u) pair->consecutive = 0;
    return 1;
  }
  ++pair->consecutive;
  pair->contest_time = pb->contest_time = now;
  const bool narrow = row->angle < 90;
  // The lead pays when the row's angle is below 90 and the old record isn't special, or when it is
  // 90 or more and the old record is special; otherwise the other man pays.
  GAME_ACTOR* charged = narrow ? (current->special ? m : l) : (current->special ? l : m);
  MultiAnim_ChargeActionEnergy(charged, 8);
  return 1;
}

// While the partner is still boxing out, a follow-up clip is tried through the man with the second
// role word, whichever of the two finished first. If none is found, only this actor is released
// here.
void MultiAnim_FinishBoxOut(GAME_ACTOR* actor, const ANIM_CLIP*) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (p && p->active && p->table && p->record && p->partner && MultiAnim_IsBoxingOut(p->partner)) {
    if (p->roles[1]) {
      if (!MultiAnim_ChainBoxOut(actor)) {
        BOP::ToFreeMovement(actor);
        return;
      }
      if (p->roles[1]) return;
    }
    if (MultiAnim_ChainBoxOut(p->partner)) return;
    BOP::ToFreeMovement(actor);
    return;
  }
  // There is no pair to go on with, so pending moves and the lock are cleared before the actor
  // goes to his requested move.
  if (actor->anim_state) actor->anim_state->pending_move = actor->anim_state->pending_move_argument = 0;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchToRequestedMove(actor);
}

// Picks the clip that follows a finished one without touching contest times or counts. It offers
// situation 3 alone, so the default row, which asks for 7, doesn't fit and the default box-out
// ends with its clip.
int32_t MultiAnim_ChainBoxOut(GAME_ACTOR* actor) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (!p || !p->record || !p->partner) return 0;
  const uint32_t words[2] = {3u, 128u};
  GAME_ACTOR* l = p->roles[0] ? actor : p->partner;
  GAME_ACTOR* m = l == actor ? p->partner : actor;
  const BOXOUT_RECORD* row = MultiAnim_FindBoxOutRow(0, p->record, l, m, words);
  if (!row) return 0;
  // Goes one level down where it can: a fitting row under the first one replaces it, otherwise the
  // first is played.
  if (const BOXOUT_RECORD* sub = MultiAnim_FindBoxOutRow(2, row, l, m, words)) row = sub;
  const int32_t entry = MultiAnim_PickBoxOutEntry(l, m, row);
  return Anim_PlayBoxOutEntry(l, m, p->table, row, entry, 0);
}

int32_t MultiAnim_ChainFromSubStates(GAME_ACTOR* actor) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (!p || !p->record || !p->running.animation || !p->partner) return 0;
  const int32_t own = Anim_GetBoxOutSubState(actor), other = Anim_GetBoxOutSubState(p->partner);
  const bool expected = p->offence ? (own == 0 && other == 1) : (own == 1 && other == 0);
  if (expected) {
    if (p->roles[1] && MultiAnim_ChainBoxOut(actor)) return 1;
    if (MultiAnim_ChainBoxOut(p->partner)) return 1;
  }
  // With the running blocks empty, Anim_ContinuePairAnimation answers 0 for both men, so the next
  // step frees them unless a new row is started.
  BOP::ClearRunning(actor);
  BOP::ClearRunning(p->partner);
  return 0;
}

void MultiAnim_TurnBoxOutPair(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  if (!p || p->wanted_turn == 0 || std::abs(p->turn_done) >= std::abs(p->wanted_turn)) return;
  const float dt = GameTimer_GetLastStep();
  // Turns at 5461 units, or 30 degrees, per second: a step of 0.02 s gives 109 units after
  // truncation. The last step may pass wanted_turn by less than its own size.
  const int32_t step = (p->wanted_turn > 0 ? 1 : -1) * static_cast<int32_t>(dt * 5461.0f);
  Ball_RotatePair(actor, partner, step);
  p->turn_done += step;
}

// ------------------------------------------------------------ contest geometry

float MultiAnim_PushOf(float own_s, float own_w, float own_m, float partner_s, float partner_w, float partner_m) {
  // Positive means the own side pushes, negative the partner. With strength 50 and weight 220
  // against 20 and 210, a is 40 and d is 60, so a full own stick gives 0.67; swapping the men
  // gives -0.67.
  const float a = own_s + own_w - (partner_w + partner_s);
  if (a > 0.0f) {
    const float d = own_w - partner_w + own_s;
    return d != 0.0f ? own_m * a / d : 0.0f;
  }
  if (a < 0.0f) {
    const float d = partner_w - own_w + partner_s;
    return d != 0.0f ? a / d * partner_m : 0.0f;
  }
  return 0.0f;
}

void MultiAnim_GetPushStrength(GAME_ACTOR* actor, GAME_ACTOR* partner, float* out_strength, int32_t* out_angle,
                               float* out_push) {
  auto strength = [](GAME_ACTOR* x) {
    const float m = x->controller ? x->controller->stick_magnitude : 0.0f;
    // Maps rating 50 to 0 and 99 to 100, then scales by the stick: 99 at half stick gives 50. An
    // idle stick brings no strength, though body weight still counts in the push.
    return std::clamp((static_cast<float>(BOP::Rating(x, 41)) - 50.0f) * 100.0f / 49.0f, 0.0f, 100.0f) * m;
  };
  const float om = actor->controller ? actor->controller->stick_magnitude : 0.0f;
  const float pm = partner->controller ? partner->controller->stick_magnitude : 0.0f;
  const float push =
      MultiAnim_PushOf(strength(actor), BOP::BodyWord(actor), om, strength(partner), BOP::BodyWord(partner), pm);
  if (out_push) *out_push = push;
  if (out_strength) *out_strength = std::clamp(std::fabs(push), 0.0f, 1.0f);
  if (out_angle) {
    // The angle belongs to the stronger man's stick; a push of exactly 0 takes the partner's.
    const ACTOR_CONTROLLER* c = push > 0.0f ? actor->controller : partner->controller;
    *out_angle = c ? c->stick_angle : 0;
  }
}

int32_t MultiAnim_ClampToBallSide(int32_t a, int32_t b, int32_t basket_heading) {
  const int32_t h = BOP::Abs16(basket_heading);
  // Allows 60 degrees (10923) when the basket heading is within 45 degrees of the z axis in either
  // direction, and 25 degrees (4551) otherwise. With a = 0 and b = 16384, a heading of 0 returns
  // 10923 and a heading of 16384 returns 4551.
  const int32_t limit = h < 8192 || h >= 24577 ? 10923 : 4551;
  const int32_t d = BOP::S16(b - a);
  if (std::abs(d) <= limit) return b;
  return a + (d > 0 ? limit : -limit);
}

int32_t MultiAnim_BuildContestInput(GAME_ACTOR* partner, GAME_ACTOR* actor, int32_t a, int32_t b,
                                    BOXOUT_CONTEST_INPUT* out) {
  if (!partner || !actor || !out) return 0;
  // A missing controller leaves its fields as they were, so the caller should pass a cleared
  // block.
  if (const ACTOR_CONTROLLER* c = actor->controller) {
    out->own_magnitude = c->stick_magnitude;
    out->own_angle = BOP::S16(c->stick_angle - b);
    out->own_move = c->requested_move;
  }
  if (const ACTOR_CONTROLLER* c = partner->controller) {
    out->partner_magnitude = c->stick_magnitude;
    // Half a turn is taken off because b runs from the actor to the partner: both angles are then
    // 0 when each man pushes straight at the other.
    out->partner_angle = BOP::S16(c->stick_angle - b - 0x8000);
    out->partner_move = c->requested_move;
  }
  int32_t push_angle = 0;
  MultiAnim_GetPushStrength(actor, partner, &out->push, &push_angle, nullptr);
  out->push_angle = BOP::S16(push_angle - b);
  const int32_t heading = Anim_GetActorFacing(actor);
  const GAME_ACTOR* h = BOP::Handler();
  const GAME_BALL* ball = BOP::Ball();
  float basket[4];
  BOP::Basket(actor, basket);
  const float* from = ball ? ball->position : BOP::Pos(actor);
  const int32_t to_basket = BOP::AngleTo(from, basket);
  // Without a handler the actor's own facing stands in for the direction to him.
  const int32_t to_handler = h && BOP::Pos(h) ? BOP::AngleTo(BOP::Pos(actor), BOP::Pos(h)) : heading;
  const int32_t clamped = MultiAnim_ClampToBallSide(to_basket + 0x8000, to_handler, to_basket);
  out->ball_angle = BOP::S16(clamped - a);
  return out->ball_angle;
}

// ------------------------------------------------------------ queries

int32_t MultiAnim_IsBoxingOut(const GAME_ACTOR* actor) {
  // Needs both the slot and the state category, so a slot left over from an earlier pair doesn't
  // count on its own.
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->active && BOP::Category(actor) == 0x4b ? 1 : 0;
}
// Answers 0 only when the record carries the no-push flag; an actor without a slot or record gives
// 1.
int32_t MultiAnim_GetBoxOutRecordFlagBit21(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->record && (p->record->flags & BOXOUT_NO_PUSH) ? 0 : 1;
}
int32_t MultiAnim_IsBoxOutPushAllowed(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->record && (p->record->flags & BOXOUT_NO_PUSH) && p->partner &&
                 MultiAnim_GetBoxOutPushValue(p->partner) >= 0.3f
             ? 1
             : 0;
}
// Can be 1 only for the lead of a pair, since the bind sets the tested flag on him alone.
int32_t MultiAnim_IsBoxOutLocked(const GAME_ACTOR* actor) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  return p && p->active && actor->anim_state && actor->anim_state->desc == &MULTIANIM_STATE_BOX_OUT &&
                 (actor->anim_state->flag_word2 & BOP::kLeadFlagBit48) && p->record && p->record->entry_count > 0
             ? 1
             : 0;
}
int32_t MultiAnim_GetBoxOutPartnerPair(const GAME_ACTOR* actor, BOXOUT_PAIR** out) {
  const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(actor);
  BOXOUT_PAIR* q = p && p->active ? MultiAnim_GetBoxOutPair(p->partner) : nullptr;
  // Written on failure too, so the caller gets null rather than a stale pointer.
  if (out) *out = q;
  return q ? 1 : 0;
}
