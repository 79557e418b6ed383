#include "gameplay/ball/flow/practice_sequence.h"

#include <cstring>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/drills/tutorial_manager.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "league/game_mode/settings/game_settings.h"

namespace practice_sequence_local {
BALL_SEQUENCE_OVERLAY_SERVICES overlay = {};
constexpr uint32_t kHandBits = 0x800003e0u;  // bits 5..9 and 31
constexpr uint32_t kHandBusy = 0x20u;
constexpr uint32_t kHandReady = 0x40u;
constexpr int32_t kPostCategory = 0x24;
constexpr float kHoldSeconds = 2.0f;
constexpr float kOverlaySeconds = 5.5f;
constexpr int32_t kReleased = 8;
constexpr int32_t kKeepStick = 0x800;
constexpr int32_t kUnplaced = 5;

float Elapsed(const RULES_PRACTICE_SEQUENCE* c) { return GameTimer_GetRootSeconds() - c->state_time; }

// The handler's hand bits go once he is ready with the ball and free to
// move (a locked one too, in states 3 and 4, while he is posting up).
void TidyHandler(int32_t post_may_lock) {
  GAME_ACTOR* h = Actor_GetBallHandler();
  if (!h || !h->anim_state) return;
  ANIM_STATE* s = h->anim_state;
  if ((s->flag_word1 & kHandBusy) || !(s->flag_word1 & kHandReady)) return;
  const bool locked = (s->state_flags & ANIM_STATE_MOVE_LOCK) != 0;
  if (locked && !(post_may_lock && Anim_GetStateCategory(h) == kPostCategory)) return;
  s->flag_word1 &= ~kHandBits;
}

int32_t NotBusy(GAME_ACTOR* player) {
  const auto busy = Rules_GetPracticeServices().Player_IsBusyForSequence;
  return busy && busy(player) ? 0 : 1;
}
int32_t Ready(GAME_ACTOR* player) {
  const auto ready = Rules_GetPracticeServices().Player_IsReadyForSequence;
  return ready && ready(player) ? 1 : 0;
}

}  // namespace practice_sequence_local

namespace PSQ = practice_sequence_local;

void Ball_SetSequenceOverlayServices(const BALL_SEQUENCE_OVERLAY_SERVICES* services) {
  PSQ::overlay = services ? *services : BALL_SEQUENCE_OVERLAY_SERVICES{};
}
const BALL_SEQUENCE_OVERLAY_SERVICES& Ball_GetSequenceOverlayServices() { return PSQ::overlay; }

void Ball_UpdatePracticeSequence(RULES_PRACTICE_SEQUENCE* c) {
  if (!c) return;
  const BALL_SEQUENCE_OVERLAY_SERVICES& o = PSQ::overlay;
  switch (c->state) {
    case 1:
      PSQ::TidyHandler(0);
      break;
    case 3:
    case 4: {
      const int32_t state = c->state;
      PSQ::TidyHandler(1);
      if (Actor_GetNearestOffenceHandler(state == 3 ? &PSQ::Ready : &PSQ::NotBusy)) {
        c->remembered_state = state;
        Rules_SetPracticeSequenceState(c, 5);
      }
      if (c->remembered_state == 3 && c->replay) {
        c->replay = 0;
        if (o.Overlay_RestartSequence) o.Overlay_RestartSequence();
      }
      break;
    }
    case 5:
      if (c->remembered_state == 0 || c->remembered_state == 5) c->remembered_state = 1;
      if (PSQ::Elapsed(c) < PSQ::kHoldSeconds || (o.Overlay_IsSequencePaused && o.Overlay_IsSequencePaused())) break;
      if (c->remembered_state == 4) {
        if (o.Overlay_ContinueSequence) o.Overlay_ContinueSequence();
      } else {
        Rules_SetPracticeSequenceState(c, c->remembered_state);
      }
      break;
    case 6:
      Rules_StepDrillManager(Rules_GetActiveDrill());
      break;
    case 7:
    case 8:
    case 9: {
      if (PSQ::Elapsed(c) < PSQ::kOverlaySeconds) break;
      void (*f)() = c->state == 7 ? o.Overlay_ShowSequenceResult
                    : c->state == 8 ? o.Overlay_RestartSequence
                                    : o.Overlay_EndSequence;
      if (f) f();
      break;
    }
    default:
      break;
  }
}

void Ball_UpdatePracticeSequenceAndBalls(RULES_PRACTICE_SEQUENCE* c) {
  Ball_UpdatePracticeSequence(c);
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder && (b->holder->flags & ACTOR_FLAG_SKIP)) Ball_ReleaseFromHolder(b, PSQ::kReleased);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot != -1 && !(a->flags & ACTOR_FLAG_SKIP))
      a->controller->mode |= PSQ::kKeepStick;
}

void Ball_SetPracticeSequenceState6(int32_t lesson) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->lesson = lesson;
  // The two drill words the start clears; the rules' entry clears the third.
  c->drill_words[0] = c->drill_words[1] = 0;
  Rules_SetPracticeSequenceState(c, 6);
}

void Ball_PracticeSequenceNotifyA(int32_t a, int32_t b) {
  if (const auto f = Rules_GetPracticeServices().Player_SequenceNotifyA) f(Rules_GetPracticeSequence(), a, b);
}
void Ball_PracticeSequenceNotifyB(int32_t a, int32_t b) {
  if (const auto f = Rules_GetPracticeServices().Player_SequenceNotifyB) f(Rules_GetPracticeSequence(), a, b);
}

void Ball_PracticeResetStacks() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder) Ball_ReleaseFromHolder(ball, PSQ::kReleased);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    Behavior_ClearStack(a);
    if (a->behavior_stack) a->behavior_stack->flags |= BEHAVIOR_STACK_FLAG0;
  }
  GameMode_SetHomeVacantPlaces(PSQ::kUnplaced);
  GameMode_SetAwayVacantPlaces(PSQ::kUnplaced);
}
