/*
 * Runs the rules' side of a tutorial drill one step per call: a running attempt is tested against
 * its condition mask and time limit, and an ended one is started again after a delay. The passing
 * code shares the drill's cue record with that test: a scored pass adds cues, and the test reads
 * and clears them. The overlay callbacks share the practice sequence: the step answer fills its
 * work words and may move them to a copy, from which the hint takes the step record. The pair
 * set-up stands apart and uses the service table set beforehand.
 */
#include "gameplay/rules/drill_manager.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/free_throw_awards.h"
#include "gameplay/rules/game_flow_hooks.h"
#include "gameplay/rules/lesson_drills.h"
#include "gameplay/rules/play_lists.h"
#include "gameplay/rules/practice_services.h"
#include "gameplay/rules/practice_situations.h"
#include "gameplay/rules/rules_ball.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillPassAngleItem = {Util_HashNameConst("DRILL_PASS_ANGLE"), 0, 100.0f};
const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillClearReceiverItem = {Util_HashNameConst("DRILL_CLEAR_RECEIVER"), 0,
                                                                 200.0f};
const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillIntoDefenderItem = {Util_HashNameConst("DRILL_PASS_INTO_DEFENDER"), 0,
                                                                -200.0f};

namespace drill_manager_local {
constexpr uint32_t kShotStateId = 0x27000000u;
// Angles are 16-bit, 65536 to a full turn: 65536 / 6 = 10922.7, rounded up, and 65536 / 8 = 8192.
constexpr int32_t kAngle60 = 10923;
constexpr int32_t kAngle45 = 8192;
constexpr int32_t kStepWords = 18;
// Work block words.
constexpr int32_t kWorkAnswered = 1;
constexpr int32_t kWorkAnswer = 2;
constexpr int32_t kWorkTime = 3;
constexpr int32_t kWorkStep = 4;
// The row's selector words of the stand-by pick, one per row.
constexpr uint32_t kRowSelectors[RULES_PLAY_ROWS] = {0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f};

int32_t BallState() { return GameMode_IsLocalVariant2() ? RULES_BALL_OUT_OF_PLAY : Rules_GetBallState(); }
int32_t BallInAir(int32_t state) { return state == 3 || state == 4 || state == 9 ? 1 : 0; }
int32_t In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == v) return 1;
  return 0;
}
// A missing actor or anim state reads as no flags, so a test that needs a flag fails and one that
// forbids it passes.
uint32_t StateFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
int32_t IsShotState(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc && a->anim_state->desc->id == kShotStateId ? 1 : 0;
}
// The first failing test of steps 1..7 (3), else 0.
int32_t FailsStateTests(GAME_ACTOR* t, uint32_t mask) {
  const RULES_STATE* rules = Rules_GetState();
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  const int32_t has_ball = Rules_ActorHasBall(t);
  const int32_t c = Anim_GetStateCategory(t);
  // Each mask bit switches on one test, and the first failure returns 1, which the caller turns
  // into RULES_DRILL_FAILS.
  if ((mask & RULES_DRILL_OFFENCE) && t->team != rules->offence) return 1;
  if ((mask & RULES_DRILL_DEFENCE) && t->team != rules->defence) return 1;
  if ((mask & RULES_DRILL_FREE_STATE) && !has_ball && !In(c, {10, 22, 23, 38, 39, 48, 0x50})) return 1;
  if ((mask & RULES_DRILL_NO_BALL) && has_ball) return 1;
  if ((mask & RULES_DRILL_NOT_CATEGORY2) && c == 2) return 1;
  if ((mask & RULES_DRILL_NOT_POST) && (c == 0x24 || c == 0x25)) return 1;
  // One of the three is enough to pass; without the receive service only the post categories and
  // the shot state count.
  if ((mask & RULES_DRILL_POST_RECEIVE_SHOT) &&
      !(c == 0x24 || c == 0x25 || (s.MultiAnim_IsReceiveState && s.MultiAnim_IsReceiveState(t)) || IsShotState(t)))
    return 1;
  if ((mask & RULES_DRILL_PAIRED) && c != 0x4B) return 1;
  if ((mask & RULES_DRILL_NOT_MOVE) && In(c, {12, 21, 30, 31, 32, 0x1D})) return 1;
  // The bit forbids a ball in the air: ball states 3, 4 and 9 fail the test.
  if ((mask & RULES_DRILL_BALL_IN_AIR) && BallInAir(BallState())) return 1;
  return 0;
}
}  // namespace drill_manager_local

namespace DML = drill_manager_local;

// The state tests come before the cue count, so a wrong state fails the attempt even with no cue
// recorded. The flag, ball and cue-age tests wait until there is a cue.
int32_t Rules_CheckDrillConditions(GAMETYPE_DRILL_CUE_RECORD* cues, GAME_ACTOR* t, uint32_t mask) {
  if (!cues || !t) return RULES_DRILL_FAILS;
  if (DML::FailsStateTests(t, mask)) return RULES_DRILL_FAILS;
  if (cues->timed_count <= 0) return RULES_DRILL_NO_CUES;
  const uint32_t f = DML::StateFlags(t);
  // Flag bit 0 decides the result alone. The early return skips the clearing below, so the cues
  // stay for the next call.
  if (f & 0x1u) return (mask & RULES_DRILL_FAIL_FLAGGED) ? RULES_DRILL_FAILS : RULES_DRILL_HOLDS;
  const int32_t f20 = (f & 0x20u) ? 1 : 0;
  const int32_t f40 = (f & 0x40u) ? 1 : 0;
  if ((mask & RULES_DRILL_FLAG20) && !f20) return RULES_DRILL_FAILS;
  // With 0x20 and 0x40 both set, this test and the FLAG40 one fail, while FLAG20 and 20_OR_NOT40
  // pass.
  if ((mask & RULES_DRILL_NOT20_NOT40) && !(!f20 && !f40)) return RULES_DRILL_FAILS;
  if ((mask & RULES_DRILL_20_OR_NOT40) && !(f20 || !f40)) return RULES_DRILL_FAILS;
  if ((mask & RULES_DRILL_FLAG40) && !(!f20 && f40)) return RULES_DRILL_FAILS;
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  // The airborne bit is tested only without the ball, and a missing airborne service fails it. An
  // entry or stick drive with the ball holds at once and keeps the cues.
  if (Rules_ActorHasBall(t)) {
    if ((s.TeamAI_IsEntryClass && s.TeamAI_IsEntryClass(t, 0x59u)) ||
        (s.Rules_IsDrivingWithStick && s.Rules_IsDrivingWithStick(t)))
      return RULES_DRILL_HOLDS;
  } else if ((mask & RULES_DRILL_AIRBORNE) && !(s.Anim_IsAirborneAbove && s.Anim_IsAirborneAbove(t, -1.0f))) {
    return RULES_DRILL_FAILS;
  }
  // The count can exceed the array, so the index stops at the last slot; the count is above 0
  // here, so it cannot go negative.
  const float latest = cues->timed[(cues->timed_count > GAMETYPE_DRILL_CUES ? GAMETYPE_DRILL_CUES : cues->timed_count) - 1].time;
  if (GameTimer_GetRootSeconds() - latest > RULES_DRILL_CUE_LIFE) {
    if (mask & RULES_DRILL_CUE_TIMEOUT) return RULES_DRILL_FAILS;
  }
  // Clearing uses the cues up: the next call reports RULES_DRILL_NO_CUES until a new one is added.
  if (!(mask & RULES_DRILL_KEEP_CUES)) GameType_ClearDrillCues(cues);
  return RULES_DRILL_HOLDS;
}

void Rules_StepDrillManager(TUTORIAL_MODE_BASE_DRILL_MANAGER* drill) {
  if (!drill) return;
  const float now = GameTimer_GetRootSeconds();
  if (drill->state == GAMETYPE_DRILL_RUNNING) {
    GAME_ACTOR* t = drill->trainee;
    if (!t || !t->controller || t->controller->user_slot == -1) {
      drill->FailAttempt();
      return;
    }
    drill->TrackTraineeState();
    // Only RULES_DRILL_FAILS ends the attempt; no cues and holding both let it run on. A zero mask
    // skips the test, and with it the clearing of cues.
    if (drill->condition_mask != 0 &&
        Rules_CheckDrillConditions(&drill->cues, t, drill->condition_mask) == RULES_DRILL_FAILS) {
      drill->FailAttempt();
      return;
    }
    // Time running out with the ball in the air does not end the attempt; the first step after the
    // flight does.
    if (now - drill->start_time >= RULES_DRILL_TIME && !DML::BallInAir(DML::BallState())) {
      drill->FailAttempt();
      return;
    }
    if (Rules_ActorHasBall(t) && !Player_MeasureFeetOutOfBounds(t, 0.0f, nullptr, nullptr)) {
      drill->FailAttempt();
      return;
    }
    if (drill->state == GAMETYPE_DRILL_RUNNING && Rules_GetPracticeSequence()->state != 0)
      drill->Operation(GAMETYPE_DRILL_OP_UPDATE, drill->step, 0, 0);
    return;
  }
  // An idle drill is not started here. The sequence's hold can stretch the delay for as long as it
  // is set.
  if (drill->state != GAMETYPE_DRILL_IDLE && now - drill->end_time > RULES_DRILL_RESTART_DELAY &&
      Rules_GetPracticeSequence()->hold == 0)
    drill->Start();
}

// Both gaps are measured at the receiver, from the direction of his nearest opponent. With the
// passer and the basket each 90 degrees from that defender the pass earns 100 + 200; with the
// passer 30 degrees from him it costs 200. Between 45 and 60 degrees the passing angle scores
// nothing.
void Rules_ScoreDrillPass(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!drill || !passer || !receiver || !passer->physics || !receiver->physics) return;
  GAME_ACTOR* d = Rules_FindNearestOpponent(receiver, 0);
  if (!d || !d->physics) return;
  const float* at = receiver->physics->position;
  const int32_t to_defender = player_geometry_inline::AngleTo(at, d->physics->position);
  const int32_t gap1 = player_geometry_inline::AngleGap(player_geometry_inline::AngleTo(at, passer->physics->position), to_defender);
  if (gap1 >= DML::kAngle60) GameType_AddDrillCue(&drill->cues, &Rules_DrillPassAngleItem);
  if (gap1 <= DML::kAngle45) GameType_AddDrillCue(&drill->cues, &Rules_DrillIntoDefenderItem);
  if (player_geometry_inline::AngleGap(Rules_GetAngleToBasket(receiver), to_defender) >= DML::kAngle60)
    GameType_AddDrillCue(&drill->cues, &Rules_DrillClearReceiverItem);
}

void Rules_OnDrillPassCaught(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* catcher) {
  if (!drill) return;
  // A catch by anyone else, or with no pass recorded, fails the attempt. Both paths forget the
  // pair, so the next catch needs a new pass on record.
  if (drill->passer && drill->receiver && catcher == drill->receiver) {
    if (drill->step == 1) {
      Rules_ScoreDrillPass(drill, drill->passer, drill->receiver);
      const int32_t c = Anim_GetStateCategory(drill->receiver);
      if (c == 10 || c == 11)
        drill->PassAttempt(1);
      else
        drill->NextStep();
    }
    // The catcher is the one the next step tests. He is set after the attempt or step has moved
    // on, so those calls still see the old trainee.
    drill->trainee = catcher;
    drill->passer = drill->receiver = nullptr;
    return;
  }
  drill->FailAttempt();
  drill->passer = drill->receiver = nullptr;
}

void Rules_OnSequenceOverlayStep(int32_t answer, int32_t* value, const int32_t* step) {
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  int32_t v = value ? *value : 0;
  c->work[DML::kWorkAnswer] = answer;
  const float now = GameTimer_GetRootSeconds();
  // The time is stored as the float's bits in an integer word, so a reader must copy it back the
  // same way.
  std::memcpy(&c->work[DML::kWorkTime], &now, sizeof(now));
  c->work[DML::kWorkAnswered] = 1;
  if (step) std::memcpy(&c->work[DML::kWorkStep], step, DML::kStepWords * sizeof(int32_t));
  RULES_PLAY_ITEM* item = c->item;
  if (c->state == 3 && answer != 0 && item) {
    item->flags |= RULES_PLAY_ITEM_TAKEN;
    Rules_StorePlayFlagsInProfile();
    if (RULES_PLAY_ITEM* next = Rules_GetPlayItem(c->row, c->item_index + 1)) Rules_ClearItemNew(next);
    c->taken = 1;
  }
  // With answer 0, a value of 5 and no step record, the finish call gets 5 if both situations are
  // ready; otherwise the caller's value becomes 0 and the finish call gets 0.
  if (answer == 0 && (!step || step[0] <= 0) && item && v != 0) {
    if (Rules_ArePlayEntriesReady(Rules_GetSituationA(item->situation)) &&
        Rules_ArePlayEntriesReady(Rules_GetSituationB(item->situation))) {
      // The copy must precede the clearing, because the hint for state 5 reads its step record
      // from it.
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
  // The row check guards the selector table's index.
  if (s.Rules_PickBestPlayer && s.Behavior_PushStandBy && c->row >= 0 && c->row < RULES_PLAY_ROWS)
    if (GAME_ACTOR* best = s.Rules_PickBestPlayer(1, DML::kRowSelectors[c->row])) s.Behavior_PushStandBy(best);
  if (s.Overlay_FinishSequenceStep) s.Overlay_FinishSequenceStep(0, v);
}

void Rules_FillSequenceHint(const RULES_PRACTICE_SEQUENCE* c, int32_t* out, int32_t words) {
  if (!out || words <= 0) return;
  const int32_t n = words < RULES_SEQUENCE_HINT_WORDS ? words : RULES_SEQUENCE_HINT_WORDS;
  // Zeroed before the checks, so each later early return leaves an empty hint.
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
  if (c->state == 3 && s.Player_IsReadyForSequence && s.Player_IsReadyForSequence(h))
    s.Player_FillSequenceHint(1, h, item, nullptr, hint);
  else if (c->state == 4 && s.Player_IsBusyForSequence && s.Player_IsBusyForSequence(h))
    s.Player_FillSequenceHint(0, h, item, nullptr, hint);
  else if (c->state == 5 && c->remembered_state == 3 && c->work_copy[0] > 0)
    s.Player_FillSequenceHint(1, h, item, &c->work_copy[DML::kWorkStep], hint);
  else
    return;
  std::memcpy(out, hint, static_cast<size_t>(n) * sizeof(int32_t));
}
void Rules_GetSequenceHint(int32_t* out, int32_t words) { Rules_FillSequenceHint(Rules_GetPracticeSequence(), out, words); }

namespace drill_manager_local {
RULES_PAIR_SERVICES pair_services = {};
}  // namespace drill_manager_local

void Rules_SetPairServices(const RULES_PAIR_SERVICES* services) {
  // The table is copied, so the caller's may go away; null empties all the slots.
  DML::pair_services = services ? *services : RULES_PAIR_SERVICES{};
}

int32_t Rules_SetUpPairRecord(RULES_PAIR_RECORD* r, GAME_ACTOR* a, const RULES_PAIR_KIND* kind, float f1, float f2,
                              float f3, int32_t leader) {
  if (!r) return 0;
  r->previous_kind = r->kind;
  r->kind = kind;
  r->leader = leader;
  r->scratch = 0;
  r->values[0] = f1;
  r->values[1] = f2;
  r->values[2] = r->values[3] = 0.0f;
  r->values[4] = f3;
  r->cleared[0] = r->cleared[1] = 0;
  // A leader comes first and the record's own actor second; otherwise they swap.
  GAME_ACTOR* first = leader ? a : r->actor;
  GAME_ACTOR* second = leader ? r->actor : a;
  const RULES_PAIR_SERVICES& s = DML::pair_services;
  const int32_t base = s.MultiAnim_GetKindAngle ? s.MultiAnim_GetKindAngle(kind, second) : 0;
  r->base_angle = base & 0xFFFF;
  switch (kind ? kind->mode : 1) {
    case 0:
      r->relative_angle = first && second ? Player_GetAngleTo(first, second) & 0xFFFF : 0;
      break;
    case 2:
      // The mask wraps the heading: 0xF000 + 0x4000 gives 0x3000.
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
  // The focus is the ball handler, else the ball, else the origin with a fourth component of 1.
  const float* at = handler && handler->physics ? handler->physics->position : ball ? ball->position : nullptr;
  for (int32_t k = 0; k < 4; ++k) r->focus[k] = at ? at[k] : (k == 3 ? 1.0f : 0.0f);
  // This must follow the switch, which needs the kind's own angle. With base 0x2000 and mode 2 the
  // relative angle is 0x6000, then 0xE000 after the half turn.
  if (!leader) {
    r->base_angle = Anim_GetActorFacing(a) & 0xFFFF;
    r->relative_angle = (r->relative_angle - 0x8000) & 0xFFFF;
  }
  std::memset(r->result, 0, sizeof(r->result));
  return s.MultiAnim_StartPairRecord
             ? s.MultiAnim_StartPairRecord(second, first, r->base_angle, r->relative_angle, r->result)
             : 0;
}
