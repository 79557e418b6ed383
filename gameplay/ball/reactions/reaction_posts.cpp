/*
 * Posts happenings into players' reaction slots, answers the conditions and actions of those
 * slots, and pushes the moves, holds and drives that players run afterwards. A poster takes a
 * record from the pool, fills its payload words and hands it to one player's slot, or gives it
 * back when nobody takes it. Slot actions read that payload, drop older happenings and keep the
 * last subject or value in a small per-player table that lasts until Ball_ResetReactionPosts.
 * Calls into other modules partly go through the service table, whose entries may be null. The
 * push functions put rows on the player's behaviour stack and fill in their parameters.
 */
#include "gameplay/ball/reactions/reaction_posts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/records/ratings/overall_rating.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace reaction_posts_local {
// Empty until Ball_SetReactionServices fills it, so each entry is tested for null before it is
// called.
BALL_REACTION_SERVICES services = {};

// What one player keeps between happenings. The subject comes from the actions of slots 2 and 4,
// the value from those of slots 17 and 18, and neither pair touches the other's field.
struct PLAYER_MEMORY {
  const GAME_ACTOR* player;
  GAME_ACTOR* subject;
  float value;
};
// An entry with a null player is free. The functions here free entries only all together, in
// Ball_ResetReactionPosts.
PLAYER_MEMORY memory[ACTOR_PLAYER_POOL] = {};

// Searches the whole table for the player before it takes a free entry, so a player never gets
// two. Null comes back for a null player, for an unknown one without create, and when the table is
// full; callers then store nothing.
PLAYER_MEMORY* Memory(const GAME_ACTOR* player, bool create) {
  if (!player) return nullptr;
  for (PLAYER_MEMORY& m : memory)
    if (m.player == player) return &m;
  if (!create) return nullptr;
  for (PLAYER_MEMORY& m : memory)
    if (!m.player) {
      m = {player, nullptr, 0.0f};
      return &m;
    }
  return nullptr;
}
// Play type 3 allows posting only with option 1, 2 or 4, so option 3 blocks it; other play types
// do not look at the option. Only slots 21 to 23 ask this, the posters of 16 to 18 do not.
bool PostingAllowed() {
  if (GameMode_GetPlayType() != 3) return true;
  const int32_t o = GameMode_GetPlayTypeOption();
  return o == 1 || o == 2 || o == 4;
}
bool OnOffence(const GAME_ACTOR* a) { return a && a->team == Rules_GetState()->offence; }
bool OnDefence(const GAME_ACTOR* a) { return a && a->team == Rules_GetState()->defence; }
// A null service answers no, which turns the actions of slots 17 and 18 into no-ops.
bool FlagBit2() { return services.Game_TestFlagBit && services.Game_TestFlagBit(0, 2); }

HAPPENING_RECORD* Take(GAME_ACTOR* subject, GAME_ACTOR* other, int32_t flag, float value) {
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return nullptr;
  r->payload[REACTION_TARGET_WORD] = static_cast<int32_t>(Behavior_ActorWord(subject));
  r->payload[REACTION_FLAG_WORD] = flag;
  r->payload[REACTION_TIME_WORD] = std::bit_cast<int32_t>(Rules_Now());
  r->payload[REACTION_PARAMETER_WORD + 1] = static_cast<int32_t>(Behavior_ActorWord(other));
  r->payload[REACTION_PARAMETER_WORD + 2] = std::bit_cast<int32_t>(value);
  return r;
}
// A happening nobody took goes back to the pool at once.
int32_t Post(GAME_ACTOR* player, int32_t slot, HAPPENING_RECORD* r) {
  // A failed Take ends here, so the posters can pass its result on unchecked.
  if (!r) return 0;
  // A negative answer means the player's slot did not take the record.
  if (MultiAnim_PostToActor(player, slot, r) < 0) {
    MultiAnim_ReleaseReactionRecordIfUnused(r);
    return 0;
  }
  return 1;
}
float PostedTime(const HAPPENING_RECORD* r) { return std::bit_cast<float>(r->payload[REACTION_TIME_WORD]); }
// Overwrites the earlier subject even when this happening has none, so a stored null can mean
// either no memory or a happening without a subject.
void Remember(GAME_ACTOR* player, const HAPPENING_RECORD* arg) {
  if (PLAYER_MEMORY* m = Memory(player, true)) m->subject = Rules_GetReactionTarget(arg);
}
}  // namespace reaction_posts_local

namespace RPL = reaction_posts_local;

// The table is copied, so the caller's struct need not outlive the call. Null clears every
// service.
void Ball_SetReactionServices(const BALL_REACTION_SERVICES* s) { RPL::services = s ? *s : BALL_REACTION_SERVICES{}; }
const BALL_REACTION_SERVICES& Ball_GetReactionServices() { return RPL::services; }

// The player is tested before Take so that no record leaves the pool for nobody.
int32_t Ball_PostToSlot21(GAME_ACTOR* player, GAME_ACTOR* other) {
  if (!player || !RPL::PostingAllowed()) return 0;
  return RPL::Post(player, 21, RPL::Take(nullptr, other, 0, 0.0f));
}

int32_t Ball_PostToSlot22(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject, float value) {
  if (!player || !RPL::PostingAllowed()) return 0;
  return RPL::Post(player, 22, RPL::Take(subject, other, 0, value));
}

int32_t Ball_PostToSlot23(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject) {
  if (!player || !RPL::PostingAllowed()) return 0;
  // The flag word records whether the other player had any row on his behaviour stack at the
  // moment of posting; it is not updated afterwards.
  const int32_t running = other && other->behavior_stack && other->behavior_stack->count > 0 ? 1 : 0;
  return RPL::Post(player, 23, RPL::Take(subject, other, running, 0.0f));
}

// The extra argument travels in the flag word and the value in parameter 2.
int32_t Ball_PostToSlot16(GAME_ACTOR* player, float value, int32_t extra) {
  if (!player) return 0;
  HAPPENING_RECORD* r = RPL::Take(nullptr, nullptr, extra, value);
  return RPL::Post(player, 16, r);
}
int32_t Ball_PostToSlot17(GAME_ACTOR* player, GAME_ACTOR* subject, float value) {
  return player ? RPL::Post(player, 17, RPL::Take(subject, nullptr, 0, value)) : 0;
}
int32_t Ball_PostToSlot18(GAME_ACTOR* player) { return player ? RPL::Post(player, 18, RPL::Take(nullptr, nullptr, 0, 0.0f)) : 0; }

// Removes what was posted strictly before the given time: with time 20.0 a happening of 19.9 goes
// and one of 20.0 stays. An action that passes its own happening's time therefore does not expire
// that happening.
void Ball_ExpireSlotHappenings(GAME_ACTOR* player, int32_t slot, float time) {
  REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(player);
  if (!t || slot < 0 || slot >= REACTION_SLOTS) return;
  for (REACTION_NODE* n = t->heads[slot]; n;) {
    // Read before the removal, since the node may no longer be usable after it.
    REACTION_NODE* next = n->next;
    if (n->record && RPL::PostedTime(n->record) < time) MultiAnim_RemoveReactionNode(t, slot, n);
    n = next;
  }
}

// For a player who is not on the defence and does not hold the ball: the happening must still
// match the live holder. With a holder the subject has to be him; with none the subject has to be
// empty too.
int32_t Ball_SlotCondition8(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!actor || RPL::OnDefence(actor)) return 0;
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (holder == actor) return 0;
  GAME_ACTOR* subject = Rules_GetReactionTarget(arg);
  return holder ? (subject == holder ? 1 : 0) : (subject ? 0 : 1);
}

// Holds for a defender while the subject is in animation category 10 or 11 and the ball state is
// not 7.
int32_t Ball_SlotCondition9(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!actor || !RPL::OnDefence(actor)) return 0;
  GAME_ACTOR* subject = Rules_GetReactionTarget(arg);
  const int32_t c = subject ? Anim_GetStateCategory(subject) : -1;
  if (c != 10 && c != 11) return 0;
  // Local variant 2 counts as state 8 and a missing ball as state 0, so both pass the test below.
  const int32_t state = GameMode_IsLocalVariant2() ? 8 : (Ball_GetCurrentBall() ? Ball_GetCurrentBall()->state : 0);
  return state != 7 ? 1 : 0;
}

// Tests for not being on the offence, which is wider than being on the defence: an actor of
// neither side passes as well.
int32_t Ball_SlotConditionDefence(GAME_ACTOR* actor) {
  return actor && Rules_GetGameState() == GAME_STATE_LIVE && !RPL::OnOffence(actor) && Actor_GetBallHandler() ? 1 : 0;
}

// Lets only one player of a team react to a subject. It fails when a teammate is in category 0x13,
// has a subject row, or already has a happening about the same subject in any slot. The actor's
// own slots are skipped, and without a subject the slot search is too.
int32_t Ball_SlotCondition14(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!actor || !actor->team) return 0;
  GAME_ACTOR* subject = Rules_GetReactionTarget(arg);
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor) continue;
    if (Anim_GetStateCategory(m) == 0x13) return 0;
    if (RPL::services.Behavior_HasSubjectRow && RPL::services.Behavior_HasSubjectRow(m)) return 0;
    const REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(m);
    if (subject && t)
      for (const REACTION_NODE* n : t->heads)
        for (; n; n = n->next)
          if (n->record && Rules_GetReactionTarget(n->record) == subject) return 0;
  }
  return 1;
}

int32_t Ball_SlotCondition15() { return 1; }

int32_t Ball_SlotCondition22(GAME_ACTOR* actor, const HAPPENING_RECORD*) {
  // No running set-play step or ball-side record answers yet: cancel.
  (void)actor;
  return 0;
}

// For an offence player: clears older happenings from slots 2 and 4, remembers the subject and
// notes reaction 2. A set flag word then chains a new happening about the same subject into his
// slot 4, where Ball_SlotAction4 handles it.
int32_t Ball_SlotAction2(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!RPL::OnOffence(actor) || !arg) return 0;
  const float time = RPL::PostedTime(arg);
  Ball_ExpireSlotHappenings(actor, 2, time);
  Ball_ExpireSlotHappenings(actor, 4, time);
  RPL::Remember(actor, arg);
  if (RPL::services.TeamAI_NoteReactionValue) RPL::services.TeamAI_NoteReactionValue(actor, 2);
  if (arg->payload[REACTION_FLAG_WORD]) {
    GAME_ACTOR* subject = Rules_GetReactionTarget(arg);
    HAPPENING_RECORD* r = RPL::Take(subject, nullptr, 0, 0.0f);
    // Sixteen bytes fill the four position words, parameters 3 to 6, with where the subject stands
    // now.
    if (r && subject) std::memcpy(&r->payload[REACTION_PARAMETER_WORD + 3], Actor_GetPositionOrOrigin(subject), 16);
    RPL::Post(actor, 4, r);
  }
  return 1;
}

// Sets the AI target only for a subject on the same attacking team whose play step is 1. It
// answers 1 whether or not a target was set.
int32_t Ball_SlotAction3(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  GAME_ACTOR* subject = Rules_GetReactionTarget(arg);
  if (subject && RPL::OnOffence(subject) && actor && subject->team == actor->team &&
      subject->team->control && subject->team->control->play_step == 1 && RPL::services.Behavior_SetAiTarget)
    RPL::services.Behavior_SetAiTarget(actor, subject, 1);
  return 1;
}

// Shares slot 2's expiry and memory but posts nothing further, which ends the chain that
// Ball_SlotAction2 starts.
int32_t Ball_SlotAction4(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!RPL::OnOffence(actor) || !arg) return 0;
  const float time = RPL::PostedTime(arg);
  Ball_ExpireSlotHappenings(actor, 2, time);
  Ball_ExpireSlotHappenings(actor, 4, time);
  RPL::Remember(actor, arg);
  if (RPL::services.TeamAI_NoteReactionValue) RPL::services.TeamAI_NoteReactionValue(actor, 4);
  return 1;
}

// Stores parameter 2, so a 0.4 posted by Ball_PostToSlot17 is what Ball_GetStoredReactionValue
// returns until slot 18's action zeroes it.
void Ball_SlotAction17(GAME_ACTOR* actor, const HAPPENING_RECORD* arg) {
  if (!RPL::FlagBit2() || !arg) return;
  if (RPL::PLAYER_MEMORY* m = RPL::Memory(actor, true))
    m->value = std::bit_cast<float>(arg->payload[REACTION_PARAMETER_WORD + 2]);
}

void Ball_SlotAction18(GAME_ACTOR* actor) {
  if (!RPL::FlagBit2()) return;
  // Looks up without creating: a player with no entry already reads as 0, and the remembered
  // subject is left alone.
  if (RPL::PLAYER_MEMORY* m = RPL::Memory(actor, false)) m->value = 0.0f;
}

GAME_ACTOR* Ball_GetLastReactionSubject(const GAME_ACTOR* player) {
  const RPL::PLAYER_MEMORY* m = RPL::Memory(player, false);
  return m ? m->subject : nullptr;
}
// 0 stands both for no entry and for a cleared value.
float Ball_GetStoredReactionValue(const GAME_ACTOR* player) {
  const RPL::PLAYER_MEMORY* m = RPL::Memory(player, false);
  return m ? m->value : 0.0f;
}
// Entries are keyed by actor pointer, so without this a reused actor would inherit the old
// player's subject and value.
void Ball_ResetReactionPosts() {
  for (RPL::PLAYER_MEMORY& m : RPL::memory) m = {};
}

// The holder counts in any ball state, the receiver only in state 5.
int32_t Ball_IsInBallSituation(const GAME_ACTOR* actor) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (!actor || !b) return 0;
  return b->holder == actor || (b->state == 5 && b->receiver == actor) ? 1 : 0;
}

// Limits x and z symmetrically about the court's origin, keeps the height and sets the fourth
// component to 1 whatever came in.
void Ball_ClampSpot(const float spot[4], float out[4]) {
  out[0] = std::clamp(spot[0], -BALL_SPOT_LIMIT_X, BALL_SPOT_LIMIT_X);
  out[1] = spot[1];
  out[2] = std::clamp(spot[2], -BALL_SPOT_LIMIT_Z, BALL_SPOT_LIMIT_Z);
  out[3] = 1.0f;
}

// Pushes a run to the clamped spot; the last argument is not used. Returns 0 when the row could
// not be pushed.
int32_t Ball_PushMoveToSpot(GAME_ACTOR* player, const float spot[4], int32_t mode, int32_t) {
  if (!player || !spot) return 0;
  float at[4];
  Ball_ClampSpot(spot, at);
  // Measured to the clamped spot, not the requested one. Within 152.4 cm the caller's mode is
  // replaced by 4.
  if (Player_GetDistanceToPoint(player, at) <= 152.4f) mode = 4;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(player, &BEHAVIOR_RUN_TO_SPOT);
  if (!e) return 0;
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(e);
  *p = BEHAVIOR_RUN_TO_SPOT_PARAMS{};
  std::memcpy(p->spot, at, sizeof at);
  float v[4];
  Player_GetVectorToPoint(v, player, at);
  const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  // Unit direction on the floor plane: an offset of 300 in x and 400 in z has length 500 and gives
  // 0.6 and 0.8. A player already on the spot keeps the default direction, which avoids dividing
  // by zero.
  if (len > 0.0f) p->direction[0] = v[0] / len, p->direction[2] = v[2] / len;
  // Modes outside the range are pulled in, so 7 becomes 4 and -1 becomes 0.
  p->speed_index = std::clamp(mode, 0, 4);
  return 1;
}

int32_t Ball_PushRunToSpot(GAME_ACTOR* player, const float spot[4]) { return Ball_PushMoveToSpot(player, spot, 1, 0); }

namespace reaction_posts_local {
// Each call advances the game's shared random generator, so adding or dropping a draw changes what
// its later users get.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// A player without a game state counts as 50.
float Rating25(const GAME_ACTOR* p) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(p);
  return s ? static_cast<float>(Player_GetRating(s, 25)) : 50.0f;
}
}  // namespace reaction_posts_local

// Adds a rating part, a position part and a random part. Rating 50 at position index 3 with a draw
// of 0.5 gives 0.25 + 0.35 + 0.075 = 0.675. The position is clamped first because it indexes a
// table of five.
float Ball_DrawReactionDelayA(const GAME_ACTOR* player) {
  static constexpr float kCurve[] = {35, 0.35f, 50, 0.25f, 75, 0.1f, 99, 0.03f};
  static constexpr float kPosition[5] = {0.0f, 0.0f, 0.1f, 0.35f, 0.5f};
  const int32_t position = std::clamp(RosterRecord_GetPrimaryPosition(Actor_GetPlayerRow(player)), 0, 4);
  return Util_EvalPointTable(kCurve, 4, RPL::Rating25(player)) + kPosition[position] + RPL::Draw() * 0.15f;
}

float Ball_DrawReactionDelayB(const GAME_ACTOR* player) {
  static constexpr float kCurve[] = {35, 0.65f, 67, 0.25f, 99, 0.05f};
  return RPL::Draw() * Util_EvalPointTable(kCurve, 3, RPL::Rating25(player)) + 0.1f;
}

// Needs the player within 640.08 cm of the basket he attacks, faster than 91.44 cm/s on the floor,
// and heading within 60 degrees of it.
int32_t Ball_IsDrivingToBasket(const GAME_ACTOR* player) {
  if (!player || !player->physics) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, player);
  if (Player_GetDistanceToPoint(player, basket) > 640.08f) return 0;
  const float* v = player->physics->velocity;
  if (std::sqrt(v[0] * v[0] + v[2] * v[2]) <= 91.44f) return 0;
  const float still[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The velocity is treated as a point seen from the origin, which yields the heading of the
  // movement rather than the facing.
  const int32_t moving = player_geometry_inline::AngleTo(still, v);
  const int32_t to_basket = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(player), basket);
  // The 16-bit cast wraps the difference to the shorter way round: 28672 less -28672 is 57344,
  // which becomes -8192 and passes. 10923 is a sixth of the 65536 units in a turn.
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(moving - to_basket))) <= 10923 ? 1 : 0;
}

namespace reaction_posts_local {
// The play call block counts only while the team has a tendency record of the apply kind;
// otherwise null, which both callers treat as no called play.
const TENDENCY_PLAY_CALL_BLOCK* PlayCall(const GAME_ACTOR* player) {
  if (!player || !player->team || !MultiAnim_GetTendencyRecordOfKind(player->team, TENDENCY_KIND_APPLY)) return nullptr;
  return &MultiAnim_GetTendencyBlocks(player->team)->play_call;
}
}  // namespace reaction_posts_local

// Finds the teammate in the court slot that the first called spot names. The low three bits of the
// slot word are the slot; bit 0x10 waives the test that he stands within 152.4 cm of the spot. The
// first teammate in that slot decides, so one too far away ends the search with 0.
int32_t Ball_GetCalledSlotPlayer(const GAME_ACTOR* player, GAME_ACTOR** out) {
  const TENDENCY_PLAY_CALL_BLOCK* c = RPL::PlayCall(player);
  if (!c || !out) return 0;
  // Multiplying by the attack direction lets one limit serve both ends: z -700 with direction -1
  // is depth 700, past 609.6, and fails.
  const float depth = Actor_GetPositionOrOrigin(player)[2] * static_cast<float>(Actor_GetAttackDirection(player->team));
  if (depth > 609.6f) return 0;
  const TENDENCY_SPOT_RECORD& e = c->spots[0];
  for (GAME_ACTOR* m = player->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == player || Actor_GetCourtSlot(m) != static_cast<int32_t>(e.slot_word & 7u)) continue;
    if (!(e.slot_word & 0x10u)) {
      float spot[4];
      MultiAnim_UnpackSpot(e.spot, spot, Actor_GetAttackDirection(player->team));
      if (Player_GetDistanceToPoint(m, spot) > 152.4f) return 0;
    }
    *out = m;
    return 1;
  }
  return 0;
}

// Answers only for the offence player the current step targets. Step kind 10 takes its spot from
// the nearest team cluster instead of the called one, and may fail with it.
int32_t Ball_GetCalledSpot(const GAME_ACTOR* player, float out[4]) {
  const TENDENCY_PLAY_CALL_BLOCK* c = RPL::PlayCall(player);
  if (!c || !out || player->team != Rules_GetState()->offence || c->step_target != player) return 0;
  if (c->step_kind == 10) return Ball_FindNearestTeamCluster(player, out);
  MultiAnim_UnpackSpot(c->spots[0].spot, out, Actor_GetAttackDirection(player->team));
  return 1;
}

// Moves only to a spot nearer the basket than the player is and more than 121.92 cm from him. One
// 140 cm away is still pushed, but Ball_PushMoveToSpot then switches it to mode 4.
int32_t Ball_PushMoveToCalledSpot(GAME_ACTOR* player) {
  float spot[4];
  if (!Ball_GetCalledSpot(player, spot)) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, player);
  const float dx = spot[0] - basket[0], dz = spot[2] - basket[2];
  if (std::sqrt(dx * dx + dz * dz) >= Player_GetDistanceToPoint(player, basket)) return 0;
  if (Player_GetDistanceToPoint(player, spot) <= 121.92f) return 0;
  return Ball_PushMoveToSpot(player, spot, 1, 1);
}

// A drive is the cut row, which keeps no words of its own.
namespace reaction_posts_local {
int32_t PushHoldUntil(GAME_ACTOR* player, int32_t timed, float until) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(player, &Behavior_HoldingBall);
  if (!e) return 0;
  // A push that yields the scratch entry still counts as done, but the hold's words are not
  // written into it.
  if (e != Behavior_GetScratchEntry()) {
    auto* h = reinterpret_cast<BEHAVIOR_HOLD_PARAMS*>(e->params);
    h->timed = timed;
    h->until = until;
  }
  return 1;
}
}  // namespace reaction_posts_local

// Untimed with an infinite end, so it does not block a later timed hold.
int32_t Ball_PushHold(GAME_ACTOR* player) {
  return RPL::PushHoldUntil(player, 0, std::numeric_limits<float>::infinity());
}

// Refuses when a timed hold is anywhere on the stack, so an earlier deadline is neither doubled
// nor extended. The end is absolute: 1.5 seconds asked at 12.0 ends at 13.5.
int32_t Ball_PushTimedHold(GAME_ACTOR* player, float seconds) {
  if (!player || !player->behavior_stack) return 0;
  const BEHAVIOR_STACK* st = player->behavior_stack;
  for (int32_t i = 0; i < st->count; ++i) {
    const BEHAVIOR_ENTRY& e = st->entries[i];
    if (e.row == &Behavior_HoldingBall && reinterpret_cast<const BEHAVIOR_HOLD_PARAMS*>(e.params)->timed) return 0;
  }
  return RPL::PushHoldUntil(player, 1, GameTimer_GetRootSeconds() + seconds);
}

// No follow row reads the follow's words, so the drive to a point is the
// run to it.
int32_t Ball_PushFollow(GAME_ACTOR* player, const float point[4], float, float) {
  if (!player) return 0;
  // Without a point the target is the player's own position, normally distance 0 and so mode 4.
  return Ball_PushMoveToSpot(player, point ? point : Actor_GetPositionOrOrigin(player), 1, 0);
}

// The cut row marks the drive and the run to the attacked basket carries it out; the run is pushed
// only after the cut succeeded.
int32_t Ball_PushDriveToBasket(GAME_ACTOR* player, int32_t with_hold) {
  if (!player) return 0;
  // The hold goes in first so that it waits under the cut and its run.
  if (with_hold) Ball_PushHold(player);
  if (!Behavior_PushUnderPinned(player, &Behavior_Cut)) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, player);
  return Ball_PushMoveToSpot(player, basket, 1, with_hold);
}

// Acts only while the referee baseline row is on the player's stack. A player without a team uses
// the offence's attack direction, or 1 when there is none. 1432.56 cm is 47 feet, half of a
// 94-foot court, so direction -1 puts him at z -1432.56.
void Ball_MoveToBaselineCentre(const HAPPENING_RECORD*, int32_t, GAME_ACTOR* player) {
  if (!player || !player->physics || !Behavior_StackHolds(player, &BEHAVIOR_REFEREE_BASELINE)) return;
  const TEAM_GAME_RECORD* side = player->team ? player->team : Rules_GetState()->offence;
  const float d = side ? static_cast<float>(Actor_GetAttackDirection(side)) : 1.0f;
  if (!Ball_PlaceActorAt(player, 0.0f, d * 1432.56f)) return;
  // Standing there: no motion carried over from before the jump.
  ACTOR_PHYSICS* ph = player->physics;
  // The previous position has to follow as well, or its difference from the new one would look
  // like one huge step.
  for (int32_t k = 0; k < 4; ++k) ph->previous_position[k] = ph->position[k], ph->velocity[k] = 0.0f;
}

// Reads the stack rather than a flag, so it also answers 1 for a cut that did not come from
// Ball_PushDriveToBasket.
int32_t MultiAnim_HasBasketCut(GAME_ACTOR* actor) { return Behavior_FindEntry(actor, &Behavior_Cut) ? 1 : 0; }
