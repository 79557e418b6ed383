/*
 * Handles the answers a practice sequence gets from its overlay, fills the hint shown for the
 * sequence, and sets up and gates the moves two players perform together. The overlay step writes
 * the shared sequence record, and the hint code later reads the step saved in its work copy. The
 * pair functions work on a caller's record or on actor state and reach the animation code through
 * a replaceable table of services. Each service may be null and is tested before use; a missing
 * permission test refuses the action.
 */
#include "gameplay/rules/practice/drill_manager.h"

#include <cstring>
#include <limits>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace drill_manager_local {
constexpr int32_t kStepWords = 18;
// Work block words.
constexpr int32_t kWorkAnswered = 1;
constexpr int32_t kWorkAnswer = 2;
constexpr int32_t kWorkTime = 3;
// The step fills the 18 words from here on, words 4..21, so the work block must hold at least 22.
constexpr int32_t kWorkStep = 4;
// The row's selector words of the stand-by pick, one per row.
constexpr uint32_t kRowSelectors[RULES_PLAY_ROWS] = {0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f};

}  // namespace drill_manager_local

namespace DML = drill_manager_local;

// Records the answer, its time and the step in the work block first, then takes one of three ways
// out. Answer 0 with a non-zero value, no positive step word and both situations ready saves the
// block and keeps the value. Any other case zeroes the caller's value, and answer 0 also puts a
// player on stand-by before the overlay is told.
void Rules_OnSequenceOverlayStep(int32_t answer, int32_t* value, const int32_t* step) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  int32_t v = value ? *value : 0;
  c->work[DML::kWorkAnswer] = answer;
  const float now = GameTimer_GetRootSeconds();
  // The word keeps the float's bits, not a converted integer, so a reader must copy them back into
  // a float.
  std::memcpy(&c->work[DML::kWorkTime], &now, sizeof(now));
  c->work[DML::kWorkAnswered] = 1;
  if (step) std::memcpy(&c->work[DML::kWorkStep], step, DML::kStepWords * sizeof(int32_t));
  RULES_PLAY_ITEM* item = c->item;
  if (c->state == 3 && answer != 0 && item) {
    // The taken flag is set before the profile store so that the flags being stored already
    // include it. The following item of the row, if there is one, then loses its new mark.
    item->flags |= RULES_PLAY_ITEM_TAKEN;
    Rules_StorePlayFlagsInProfile();
    if (RULES_PLAY_ITEM* next = Rules_GetPlayItem(c->row, c->item_index + 1)) Rules_ClearItemNew(next);
    c->taken = 1;
  }
  if (answer == 0 && (!step || step[0] <= 0) && item && v != 0) {
    if (Rules_ArePlayEntriesReady(Rules_GetSituationA(item->situation)) &&
        Rules_ArePlayEntriesReady(Rules_GetSituationB(item->situation))) {
      // The copy must come before the clear: Rules_FillSequenceHint later takes its step from
      // work_copy. Word 0 is set to -1 after the clear, which would otherwise leave it 0.
      std::memcpy(c->work_copy, c->work, sizeof(c->work));
      std::memset(c->work, 0, sizeof(c->work));
      c->work[0] = -1;
      if (value) *value = v;
      if (s.Overlay_FinishSequenceStep) s.Overlay_FinishSequenceStep(answer, v);
      return;
    }
  }
  v = 0;
  if (value) *value = 0;
  if (answer != 0) {
    if (s.Overlay_FinishSequenceStep) s.Overlay_FinishSequenceStep(answer, 0);
    return;
  }
  // The range test guards the selector table. The selector 0x1f admits all five slots and carries
  // no rating bit.
  if (s.Behavior_PushStandBy && c->row >= 0 && c->row < RULES_PLAY_ROWS)
    if (GAME_ACTOR* best = Rules_PickBestPlayer(Player_GetTeamGameRecord(1), DML::kRowSelectors[c->row]))
      s.Behavior_PushStandBy(best);
  if (s.Overlay_FinishSequenceStep) s.Overlay_FinishSequenceStep(0, v);
}

void Rules_FillSequenceHint(const RULES_PRACTICE_SEQUENCE* c, int32_t* out, int32_t words) {
  if (!out || words <= 0) return;
  const int32_t n = words < RULES_SEQUENCE_HINT_WORDS ? words : RULES_SEQUENCE_HINT_WORDS;
  // Clearing first means that each early return below leaves the caller zeros, not old contents.
  std::memset(out, 0, static_cast<size_t>(n) * sizeof(int32_t));
  if (!c || c->state == 0 || c->item_index < 0 || c->row > 8) return;
  const RULES_PLAY_ITEM* item = Rules_GetPlayItem(c->row, c->item_index);
  if (!item || item->play == 0) return;
  GAME_ACTOR* h = Actor_GetBallHandler();
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (!h || !s.Player_FillSequenceHint) return;
  // The player code fills a whole record; a smaller one of the caller gets
  // its first words only.
  int32_t hint[RULES_SEQUENCE_HINT_WORDS] = {};
  // States 3 and 4 each need their own player test to pass; state 5 uses the saved step, and only
  // when the remembered state is 3 and the saved word 0 is positive. Anything else leaves the hint
  // zeroed.
  if (c->state == 3 && s.Player_IsReadyForSequence && s.Player_IsReadyForSequence(h))
    s.Player_FillSequenceHint(1, h, item, nullptr, hint);
  else if (c->state == 4 && s.Player_IsBusyForSequence && s.Player_IsBusyForSequence(h))
    s.Player_FillSequenceHint(0, h, item, nullptr, hint);
  else if (c->state == 5 && c->remembered_state == 3 && c->work_copy[0] > 0)
    s.Player_FillSequenceHint(1, h, item, &c->work_copy[DML::kWorkStep], hint);
  else
    return;
  // Only the clipped count is copied: a caller with 4 words gets the first 4, and one with more
  // than a full record has its surplus words left untouched.
  std::memcpy(out, hint, static_cast<size_t>(n) * sizeof(int32_t));
}
void Rules_GetSequenceHint(int32_t* out, int32_t words) { Rules_FillSequenceHint(Rules_GetPracticeSequence(), out, words); }

namespace drill_manager_local {
RULES_PAIR_SERVICES pair_services = {};
}  // namespace drill_manager_local

void Rules_SetPairServices(const RULES_PAIR_SERVICES* services) {
  DML::pair_services = services ? *services : RULES_PAIR_SERVICES{};
}
const RULES_PAIR_SERVICES& Rules_GetPairServices() { return DML::pair_services; }

// Rebuilds the record for a new kind, works out the two angles and the focus point, then asks the
// animation service to start. Here a is first when leader is set and second otherwise, with the
// record's own actor in the other role. The record is filled even when no service exists and the
// result is 0.
int32_t Rules_SetUpPairRecord(RULES_PAIR_RECORD* r, GAME_ACTOR* a, const RULES_PAIR_KIND* kind, float f1, float f2,
                              float f3, int32_t leader) {
  if (!r) return 0;
  // Must precede the next assignment, or the old kind would be lost.
  r->previous_kind = r->kind;
  r->kind = kind;
  r->leader = leader;
  r->scratch = 0;
  r->values[0] = f1;
  r->values[1] = f2;
  r->values[2] = r->values[3] = 0.0f;
  r->values[4] = f3;
  r->cleared[0] = r->cleared[1] = 0;
  GAME_ACTOR* first = leader ? a : r->actor;
  GAME_ACTOR* second = leader ? r->actor : a;
  const RULES_PAIR_SERVICES& s = DML::pair_services;
  const int32_t base = s.MultiAnim_GetKindAngle ? s.MultiAnim_GetKindAngle(kind, second) : 0;
  r->base_angle = base & 0xFFFF;
  // Angles wrap at 0x10000, so 0x4000 is a quarter turn: base 0xF000 in mode 2 gives 0x3000. A
  // null kind is treated as mode 1 and takes the base angle unchanged.
  switch (kind ? kind->mode : 1) {
    case 0:
      r->relative_angle = first && second ? Player_GetAngleTo(first, second) & 0xFFFF : 0;
      break;
    case 2:
      r->relative_angle = (base + 0x4000) & 0xFFFF;
      break;
    case 3:
      r->relative_angle = (base - 0x4000) & 0xFFFF;
      break;
    case 4:
      r->relative_angle = (base + 0x8000) & 0xFFFF;
      break;
    default:
      r->relative_angle = r->base_angle;
      break;
  }
  GAME_ACTOR* handler = Actor_GetBallHandler();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The ball handler's position is preferred, then the ball's; with neither, the focus is (0, 0,
  // 0, 1). Four floats are read from whichever is used.
  const float* at = handler && handler->physics ? handler->physics->position : ball ? ball->position : nullptr;
  for (int32_t k = 0; k < 4; ++k) r->focus[k] = at ? at[k] : (k == 3 ? 1.0f : 0.0f);
  // This has to follow the switch, whose default case copies the base angle computed from the
  // kind. The relative angle is turned by half a circle: 0x3000 becomes 0xB000.
  if (!leader) {
    r->base_angle = Anim_GetActorFacing(a) & 0xFFFF;
    r->relative_angle = (r->relative_angle - 0x8000) & 0xFFFF;
  }
  std::memset(r->result, 0, sizeof(r->result));
  return s.MultiAnim_StartPairRecord
             ? s.MultiAnim_StartPairRecord(second, first, r->base_angle, r->relative_angle, r->result)
             : 0;
}

// Answers 1 only for a user-driven actor with no assist flags, mode bits 0 and 2 clear and the
// control action allowed. A stick at exactly 0.9 already counts as pushed.
int32_t Rules_IsUserStickIdle(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || c->user_slot == -1 || c->assist_flags != 0 || (c->mode & 0x5)) return 0;
  const RULES_PAIR_SERVICES& s = DML::pair_services;
  if (!s.Anim_IsControlActionAllowed || !s.Anim_IsControlActionAllowed(actor, 0)) return 0;
  return c->stick_magnitude < 0.9f ? 1 : 0;
}

int32_t Rules_CanStartPairMove(const GAME_ACTOR* actor, int32_t flag) {
  if (!actor) return 0;
  const RULES_PAIR_SERVICES& s = DML::pair_services;
  if (!s.MultiAnim_IsUserTurnAllowed || !s.MultiAnim_IsUserTurnAllowed(actor)) return 0;
  // The first assignment still moving and unable to stop lets the pair move start.
  const GAME_ACTOR* first =
      s.MultiAnim_GetFirstAssignment && actor->team ? s.MultiAnim_GetFirstAssignment(actor->team, 0) : nullptr;
  // This shortcut needs neither the flag nor a dribble state, but the user-turn test above still
  // applies.
  if (first && s.Anim_CanStopLocomotion && !s.Anim_CanStopLocomotion(first)) return 1;
  if (!flag || !actor->anim_state || actor->anim_state->desc != &ANIM_STATE_DRIBBLE) return 0;
  const int32_t kind = s.Anim_GetDribbleMoveKind ? s.Anim_GetDribbleMoveKind(actor) : -1;
  // Kinds 9, 23 and 24 are left out, and the -1 used without a service matches none of the ranges.
  const bool pair_kind = kind == 8 || (kind >= 10 && kind <= 22) || (kind >= 25 && kind <= 28);
  return pair_kind && s.TeamAI_IsStateWindowOpen && s.TeamAI_IsStateWindowOpen(actor) ? 1 : 0;
}

namespace drill_manager_local {
constexpr uint32_t kShotState = 0x27000000u;
constexpr uint32_t kReachState = 0x30000000u;
constexpr uint32_t kBarA = 0x10000u;
constexpr uint32_t kBarB = 0x40000000u;
constexpr uint32_t kUserOverride = 0x40000u;
constexpr uint32_t kLinked = 0x10000000u;
constexpr int32_t kHolderBusy = 0xE000;
constexpr float kAboveBall = 15.24f;
bool ReactCategory(int32_t c) { return c == 10 || c == 22 || c == 23 || c == 38 || c == 39 || c == 48; }
// The holder's body point: his pose's first joint, else his position.
float BodyHeight(const GAME_ACTOR* a) {
  if (a->pose) return a->pose[0].m[3][1];
  return a->physics ? a->physics->position[1] : 0.0f;
}
}  // namespace drill_manager_local

// Filters by the holder's state category first, then by whether the actor may act at all, and last
// by what the holder is doing. The order matters, because the later tests return an answer
// directly.
int32_t Rules_CanReactToHolder(GAME_ACTOR* actor, GAME_ACTOR* holder) {
  if (!actor || !holder || !actor->anim_state || !holder->anim_state) return 0;
  const int32_t category = Anim_GetStateCategory(holder);
  if (!DML::ReactCategory(category)) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if ((s->flag_word1 & DML::kBarA) || (s->flag_word2 & DML::kBarB)) return 0;
  const RULES_PAIR_SERVICES& q = DML::pair_services;
  const ACTOR_CONTROLLER* c = actor->controller;
  const int32_t slot = Arena_GetActorWord3(c);
  if (slot != -1 && c->assist_flags == 0) {
    const USER_SETUP* setup = GameMode_GetUserSetup(slot);
    const float m = setup ? setup->assist : 0.0f;
    // An assist of 0.5 or more skips these checks, as does the override bit. Below that, a missing
    // setup or an assist of 0 refuses, and a value such as 0.3 needs the action allowed and no
    // hold mark.
    if (m < 0.5f && !(s->flag_word1 & DML::kUserOverride)) {
      const bool allowed = q.Anim_IsControlActionAllowed && q.Anim_IsControlActionAllowed(actor, 1);
      if (m == 0.0f || !allowed || s->hold_mark_flag) return 0;
    }
  } else if ((s->flag_word1 & DML::kLinked) && q.MultiAnim_IsStateFlagged && q.MultiAnim_IsStateFlagged(actor)) {
    return 0;
  }
  ANIM_STATE* h = holder->anim_state;
  const int32_t mode = holder->controller ? holder->controller->mode : 0;
  if (!(mode & DML::kHolderBusy) && category != 22 && category != 23) {
    const uint32_t id = h->desc ? h->desc->id : 0u;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const bool holds = ball && ball->holder == holder;
    // In this state the holder must have the ball and his body may be at most 15.24 above it: with
    // the ball at 200, a height of 210 goes on and 220 is refused.
    if (id == DML::kShotState && (!holds || DML::BodyHeight(holder) > ball->position[1] + DML::kAboveBall)) return 0;
    const int32_t r = id == DML::kReachState ? 1 : 0;
    // Leaning away answers before the ball count is looked at, so a count above 1 cannot refuse
    // it. The count can still refuse the reach state when the actor has no user slot.
    if (r == 0 && q.MultiAnim_IsLeaningAway && q.MultiAnim_IsLeaningAway(holder)) return 1;
    if (slot == -1 && holds && q.Ball_GetCountWord && q.Ball_GetCountWord(ball) > 1) return 0;
    return r;
  }
  // Busy holders and categories 22 and 23 skip the ball tests and depend only on the timed flag of
  // the holder's state.
  return Anim_TestTimedFlag(h);
}
