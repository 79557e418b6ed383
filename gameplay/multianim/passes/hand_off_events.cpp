/*
 * Runs the two-player hand-off as a pair of animation states, one for the giver and one for the
 * receiver, whose actors are joined in a ring of participant records kept in their state parameter
 * blocks. Both updates fit the contact hands through the shared utility object, and the receiver's
 * then moves on to the ball. The candidate rows must be initialised before they are resolved, and
 * an actor must leave its group while its hand-off state is still current.
 */
#include "gameplay/multianim/passes/hand_off_events.h"

#include <cmath>

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/teamai/states/midair_collision.h"

// The top byte of the id, 0x20 here and 0x21 for the receiver, is what Category() reads, so it
// must stay equal to kGiverCategory or the record lookups return null.
const ANIM_STATE_DESC HANDOFF_GIVER_STATE = {0x20000004u, nullptr, MultiAnim_UpdateHandoffGiver,
                                             MultiAnim_FinishHandoff, MultiAnim_ExitHandoffGiver};
const ANIM_STATE_DESC HANDOFF_RECEIVER_STATE = {0x21000004u, nullptr, MultiAnim_UpdateHandoffReceiver,
                                                MultiAnim_FinishHandoff, MultiAnim_ExitHandoffReceiver};

namespace hand_off_events_local {

constexpr int32_t kGiverCategory = 0x20, kReceiverCategory = 0x21;
constexpr int32_t kCandidates = 23;
constexpr float kBusySeconds = 10.0f, kLyingHeight = 60.96f;
constexpr uint32_t kHoldBit = 0x20u;

void (*release_step)(GAME_ACTOR* actor) = nullptr;

// Gives the top byte of the state id, so 0x21000004 becomes 0x21. An actor without a state or
// descriptor gives -1, which matches neither category.
int32_t Category(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
}
bool InHandOff(const GAME_ACTOR* a) {
  const int32_t c = Category(a);
  return c == kGiverCategory || c == kReceiverCategory;
}

// A candidate as compiled, before its resolution writes the derived words.
HANDOFF_MULTI_CANDIDATE CompiledRow() {
  HANDOFF_MULTI_CANDIDATE row{};
  row.participants[0] = {1, 0, 1.0f, 1.0f};
  row.participants[1] = {2, 0, 1.0f, 1.0f};
  row.weight = row.distance_weight = row.angle_weight = 1.0f;
  return row;
}

// The pointers refer to this object's own rows, so a copy would still point into the original.
// Rows may be overwritten in place, as MultiAnim_InitHandoffTables does.
struct CANDIDATES {
  HANDOFF_MULTI_CANDIDATE rows[kCandidates];
  MULTI_ANIM_CANDIDATE* pointers[kCandidates];
  CANDIDATES() {
    for (int32_t i = 0; i < kCandidates; ++i) {
      rows[i] = CompiledRow();
      pointers[i] = &rows[i];
    }
  }
};

CANDIDATES& List() {
  static CANDIDATES list;
  return list;
}

}  // namespace hand_off_events_local

namespace HOEL = hand_off_events_local;

// The category is tested before the cast because the parameter block holds a participant record
// only in the two hand-off states; otherwise the result is null.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetHandoffRecord(GAME_ACTOR* actor) {
  if (!HOEL::InHandOff(actor)) return nullptr;
  return static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(actor->anim_state));
}

// The words lie directly behind the participant record in the same block, hence p + 1; the
// assertion below keeps the two together within its size.
HANDOFF_STATE_WORDS* MultiAnim_GetHandoffWords(GAME_ACTOR* actor) {
  MULTI_ANIM_PARTICIPANT* p = MultiAnim_GetHandoffRecord(actor);
  return p ? reinterpret_cast<HANDOFF_STATE_WORDS*>(p + 1) : nullptr;
}
static_assert(sizeof(MULTI_ANIM_PARTICIPANT) + sizeof(HANDOFF_STATE_WORDS) <= ANIM_STATE_PARAMS_BYTES,
              "the hand-off words fit the block");

const HANDOFF_MULTI_ANIM_UTIL* MultiAnim_GetHandOffUtil() {
  static const HANDOFF_MULTI_ANIM_UTIL util{MultiAnim_GetHandoffRecord};
  return &util;
}

MULTI_ANIM_CANDIDATE* const* MultiAnim_GetHandOffCandidates(int32_t* count) {
  if (count) *count = HOEL::kCandidates;
  return HOEL::List().pointers;
}

void MultiAnim_InitHandoffTables() {
  // Every play type uses the one compiled set.
  for (HANDOFF_MULTI_CANDIDATE& row : HOEL::List().rows) row = HOEL::CompiledRow();
}

void MultiAnim_ResolveHandoffCandidates() {
  int32_t n = 0;
  MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetHandOffCandidates(&n);
  MultiAnim_GetHandOffUtil()->ResolveAnims(list, n);
}

int32_t HANDOFF_MULTI_ANIM_UTIL::CheckParticipant(const MULTI_ANIM_MATCH* m, const MULTI_ANIM_REQUEST* r,
                                                  const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot) const {
  // The slot is checked first because it indexes the actor array on the next line.
  if (!list || slot < 0 || slot >= list->count) return 0;
  if (!MultiAnim_IsClaimFreeAndStanding(list->actors[slot])) return 0;
  return MULTI_ANIM_UTIL::CheckParticipant(m, r, list, slot);
}

int32_t MultiAnim_IsHandOffRunning(GAME_ACTOR* actor) {
  const MULTI_ANIM_PARTICIPANT* p = MultiAnim_GetHandoffRecord(actor);
  if (!p || !p->resource) return 0;
  int32_t steps = 1;
  // Follows next until it returns to the starting actor. A null link, an actor out of the hand-off
  // or a different resource breaks the ring; the step limit ends a chain that loops without
  // reaching the start. With two actors steps ends at 2.
  for (GAME_ACTOR* a = p->next; a != actor;) {
    const MULTI_ANIM_PARTICIPANT* q = a ? MultiAnim_GetHandoffRecord(a) : nullptr;
    if (!q || q->resource != p->resource || ++steps > MULTI_ANIM_RING_LIMIT) return 0;
    a = q->next;
  }
  return 1;
}

int32_t MultiAnim_FitHandoffContacts(GAME_ACTOR* actor) {
  const HANDOFF_MULTI_ANIM_UTIL* u = MultiAnim_GetHandOffUtil();
  if (!MultiAnim_UpdateParticipant(u, actor)) return 0;
  // Only the lead fits the whole ring, once a frame.
  MultiAnim_ApplyContactHands(u, actor);
  return 1;
}

int32_t MultiAnim_UpdateHandoffGiver(GAME_ACTOR* actor) { return MultiAnim_FitHandoffContacts(actor); }

int32_t MultiAnim_UpdateHandoffReceiver(GAME_ACTOR* actor) {
  // When the participant update fails, the ball is left alone for this frame.
  if (!MultiAnim_FitHandoffContacts(actor)) return 0;
  return MultiAnim_UpdateHandoffBall(actor);
}

void MultiAnim_FinishHandoff(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor) return;
  // Only players have their side hands cleared; the switch to the requested move happens for any
  // actor.
  if (actor->kind == ACTOR_KIND_PLAYER && actor->anim_state)
    actor->anim_state->side_hand[0] = actor->anim_state->side_hand[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}

void MultiAnim_ExitHandoffGiver(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word1 &= ~(1u << 17);
  MultiAnim_ExitHandoff(actor);
}
void MultiAnim_ExitHandoffReceiver(GAME_ACTOR* actor) { MultiAnim_ExitHandoff(actor); }

void MultiAnim_ExitHandoff(GAME_ACTOR* actor) {
  if (!actor) return;
  COLLISION_BODY* b = actor->body;
  if (b) b->next_check_time = 0.0f;
  // The utility finds the record through the actor's current state, so this comes before
  // Actor_ExitAnimState.
  MultiAnim_LeaveGroup(MultiAnim_GetHandOffUtil(), actor);
  if (b) {
    b->flags &= ~HOEL::kHoldBit;
    b->next_check_time = 0.0f;
    b->flags |= COLLISION_BODY_COURT_PUSH;
    b->linked_actor = nullptr;
  }
  Actor_ExitAnimState(actor);
}

int32_t MultiAnim_TestHandOffPair(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  const MULTI_ANIM_PARTICIPANT* own = MultiAnim_GetHandoffRecord(actor);
  if (!own || !own->next || own->next == actor) return 0;
  const MULTI_ANIM_PARTICIPANT* other = MultiAnim_GetHandoffRecord(own->next);
  // Both actors have passed the category test, so differing categories mean one giver and one
  // receiver: 0x20 with 0x21 gives 1, 0x20 with 0x20 gives 0.
  return other && other->resource == own->resource && HOEL::Category(own->next) != HOEL::Category(actor) ? 1 : 0;
}

// One hook serves all actors; setting null removes it, and MultiAnim_ReleaseStep then does
// nothing.
void MultiAnim_SetReleaseStep(void (*step)(GAME_ACTOR* actor)) { HOEL::release_step = step; }
void MultiAnim_ReleaseStep(GAME_ACTOR* actor) {
  if (HOEL::release_step && actor) HOEL::release_step(actor);
}
