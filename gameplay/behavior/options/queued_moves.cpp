/*
 * Runs a computer holder's chosen moves as entries on his behaviour stack. Behavior_PushMove
 * starts a move directly, while Behavior_QueueMove pushes a waiting entry that later pops itself
 * and calls Behavior_PushMove. The catalogue joins the two paths: a row outside it is refused, and
 * a queued entry keeps a catalogue position instead of a row pointer.
 */
#include "gameplay/behavior/options/queued_moves.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/rules/history/move_choice.h"

namespace queued_moves_local {

float Now() { return GameTimer_GetRootSeconds(); }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }

int32_t RunMove(GAME_ACTOR* a, void* params, int32_t move) {
  BEHAVIOR_MOVE_ROW_WORDS* w = static_cast<BEHAVIOR_MOVE_ROW_WORDS*>(params);
  if (!a || !w) return BEHAVIOR_POP;
  // A shot or a lost ball ends it with the ball: the entry below takes the
  // player on whatever his animation still plays.
  if (!Actor_IsHoldingBall(a)) return BEHAVIOR_POP_AND_RUN;
  // The update that sends the request returns BEHAVIOR_STAY, so the lock is first tested one
  // update later. A holder who is not locked by then ends the entry.
  if (w->sent) return Locked(a) ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
  if (Now() < w->start_time) return BEHAVIOR_STAY;
  // Cleared before the request is written, so that an argument left from an earlier move does not
  // go with this one.
  if (a->controller) a->controller->move_arg = 0;
  Behavior_WriteRequestedMove(a->controller, move);
  w->sent = 1;
  return BEHAVIOR_STAY;
}

// A row holds a plain function pointer, so the move number is built into a function of its own and
// needs no word in the entry.
template <int32_t Move>
int32_t UpdateMove(GAME_ACTOR* a, void* params) {
  return RunMove(a, params, Move);
}

struct MOVE_ROW {
  const BEHAVIOR_DESC* row;
  int32_t move;
};

}  // namespace queued_moves_local

namespace QML = queued_moves_local;

const BEHAVIOR_DESC BEHAVIOR_MOVE_CROSSOVER = {QML::UpdateMove<73>, nullptr, 0, &BEHAVIOR_MOVE_CROSSOVER};
const BEHAVIOR_DESC BEHAVIOR_MOVE_SPIN = {QML::UpdateMove<75>, nullptr, 0, &BEHAVIOR_MOVE_SPIN};
const BEHAVIOR_DESC BEHAVIOR_MOVE_HESITATION = {QML::UpdateMove<77>, nullptr, 0, &BEHAVIOR_MOVE_HESITATION};
const BEHAVIOR_DESC BEHAVIOR_MOVE_BEHIND_BACK = {QML::UpdateMove<78>, nullptr, 0, &BEHAVIOR_MOVE_BEHIND_BACK};
const BEHAVIOR_DESC BEHAVIOR_MOVE_DRIVE = {QML::UpdateMove<82>, nullptr, 0, &BEHAVIOR_MOVE_DRIVE};
const BEHAVIOR_DESC BEHAVIOR_FOLLOW_UP_MOVES = {Rules_UpdateFollowUpMoves, nullptr, 0, &BEHAVIOR_FOLLOW_UP_MOVES};
const BEHAVIOR_DESC BEHAVIOR_QUEUED_MOVE = {Behavior_UpdateQueuedMove, nullptr, 0, &BEHAVIOR_QUEUED_MOVE};

// Queued entries store positions in this list, and Behavior_GetMoveIndex returns them.
const BEHAVIOR_DESC* const BEHAVIOR_MOVE_CATALOGUE[BEHAVIOR_MOVE_CATALOGUE_SIZE] = {
    &BEHAVIOR_MOVE_CROSSOVER, &BEHAVIOR_MOVE_SPIN, &BEHAVIOR_MOVE_HESITATION, &BEHAVIOR_MOVE_BEHIND_BACK,
    &BEHAVIOR_MOVE_DRIVE,     &Behavior_ShotAttempt, &BEHAVIOR_FOLLOW_UP_MOVES,
};

namespace queued_moves_local {
// These numbers must equal the template arguments of the rows above; nothing ties the two
// together.
constexpr MOVE_ROW kMoves[] = {
    {&BEHAVIOR_MOVE_CROSSOVER, 73}, {&BEHAVIOR_MOVE_SPIN, 75},      {&BEHAVIOR_MOVE_HESITATION, 77},
    {&BEHAVIOR_MOVE_BEHIND_BACK, 78}, {&BEHAVIOR_MOVE_DRIVE, 82},
};
}  // namespace queued_moves_local

int32_t Behavior_GetMoveIndex(const BEHAVIOR_DESC* row) {
  for (int32_t i = 0; row && i < BEHAVIOR_MOVE_CATALOGUE_SIZE; ++i)
    if (BEHAVIOR_MOVE_CATALOGUE[i] == row) return i;
  return -1;
}

int32_t Behavior_GetMoveOfRow(const BEHAVIOR_DESC* row) {
  for (const QML::MOVE_ROW& m : QML::kMoves)
    if (m.row == row) return m.move;
  return 0;
}

BEHAVIOR_ENTRY* Behavior_PushMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* move, float delay) {
  if (Behavior_GetMoveIndex(move) < 0) return nullptr;
  if (move == &Behavior_ShotAttempt) return Behavior_PushShotAttempt(actor);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, move);
  if (BEHAVIOR_MOVE_ROW_WORDS* w = Behavior_GetParams<BEHAVIOR_MOVE_ROW_WORDS>(e)) {
    w->start_time = QML::Now() + delay;
    w->sent = 0;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_QueueMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* move) {
  const int32_t index = Behavior_GetMoveIndex(move);
  if (index < 0) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_QUEUED_MOVE);
  if (BEHAVIOR_QUEUED_MOVE_WORDS* w = Behavior_GetParams<BEHAVIOR_QUEUED_MOVE_WORDS>(e)) {
    // Stored one up, so that a cleared word means no move: the hesitation at index 2 is stored as
    // 3, and the update reads entry 3 - 1.
    w->move = index + 1;
    w->queued = QML::Now();
    w->words2_3[0] = w->words2_3[1] = 0;
  }
  return e;
}

int32_t Behavior_UpdateQueuedMove(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_QUEUED_MOVE_WORDS* w = static_cast<const BEHAVIOR_QUEUED_MOVE_WORDS*>(params);
  if (!actor || !w || w->move < 1 || w->move > BEHAVIOR_MOVE_CATALOGUE_SIZE || !Actor_IsHoldingBall(actor))
    return BEHAVIOR_POP;
  // The age counts only while he is locked. Queued at 10.0, the entry still waits at 11.4 and is
  // dropped at 11.6, but an unlocked holder starts the move however old it is.
  if (QML::Locked(actor)) return QML::Now() - w->queued > BEHAVIOR_QUEUED_MOVE_LIFE ? BEHAVIOR_POP : BEHAVIOR_STAY;
  // Taken before the pop, because w points at the words of the entry that is about to go.
  const BEHAVIOR_DESC* move = BEHAVIOR_MOVE_CATALOGUE[w->move - 1];
  // The move takes this entry's place and starts in the same frame.
  Behavior_PopToLevel(actor, actor->behavior_stack->count - 1);
  // With no delay the start time is now, so the move's first update can already send its request.
  Behavior_PushMove(actor, move, 0.0f);
  return BEHAVIOR_RUN_AGAIN;
}
