/*
 * Runs one lesson drill at a time and turns its attempts into lesson progress. Starting a lesson
 * picks the drill, resets the counter and starts it; shot, pass and contact notices then reach it
 * through one gate that needs a running attempt and a phase other than 0. Counted attempts add up
 * to a result, which goes into the lesson's play row and the practice block and, on a pass, opens
 * the next row. The rows can be rebuilt from that block, and the remaining helpers test, pair or
 * place actors for the drills.
 */
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/rules/practice/lesson_drills.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/drills/tutorial_lessons.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"

namespace lesson_drills_local {
TUTORIAL_MODE_BASE_DRILL_MANAGER* active = nullptr;
GAMETYPE_DRILL_ATTEMPTS attempts = {};
int32_t phase = 0;
RULES_DRILL_FLAG_TABLE flag_tables[RULES_DRILL_FLAG_TABLES] = {};

constexpr float kLineUpX = 944.88f;
constexpr float kLineUpZ = 1432.56f;
constexpr float kLineUpStep = 152.4f;
constexpr int32_t kPostUpCategoryA = 0x24;
constexpr int32_t kPostUpCategoryB = 0x25;
constexpr int32_t kPairedCategory = 0x4B;

// The forwarders' gate: a running drill with a phase.
TUTORIAL_MODE_BASE_DRILL_MANAGER* Reachable() {
  return active && active->attempt_state == TUTORIAL_ATTEMPT_RUNNING && phase != 0 ? active : nullptr;
}

// Each set flag adds a test, and one failed test gives 0. With no flags the entry still needs an
// actor who is neither skipped nor on the excluded team; a null excluded team drops that last
// test.
int32_t EntryReady(const RULES_SITUATION_ENTRY& e, const TEAM_GAME_RECORD* excluded) {
  const GAME_ACTOR* a = e.actor;
  if (!a || (a->flags & ACTOR_FLAG_SKIP) || (excluded && a->team == excluded)) return 0;
  const ACTOR_CONTROLLER* c = a->controller;
  if ((e.flags & RULES_SITUATION_BALL) && !Rules_ActorHasBall(a)) return 0;
  if ((e.flags & RULES_SITUATION_USER) &&
      (a != Actor_FindFirstHumanPlayer() || !c || c->user_slot == -1 || c->assist_flags != 0))
    return 0;
  if (e.flags & RULES_SITUATION_COURT_SLOT) {
    const USER_SETUP* u = c ? GameMode_GetUserSetup(c->user_slot) : nullptr;
    if (!u || u->role == 0) return 0;
  }
  const int32_t category = Anim_GetStateCategory(a);
  // An entry flagged both MATCHUP and POST_UP can never be ready, since category 0x4B is neither
  // 0x24 nor 0x25.
  if ((e.flags & RULES_SITUATION_MATCHUP) && category != kPairedCategory) return 0;
  if ((e.flags & RULES_SITUATION_POST_UP) && category != kPostUpCategoryA && category != kPostUpCategoryB) return 0;
  return 1;
}
}  // namespace lesson_drills_local

namespace LDL = lesson_drills_local;

RULES_DRILL_FLAG_TABLE* Rules_GetDrillFlagTable(int32_t k) {
  return k >= 0 && k < RULES_DRILL_FLAG_TABLES ? &LDL::flag_tables[k] : nullptr;
}
TUTORIAL_MODE_BASE_DRILL_MANAGER* Rules_GetActiveDrill() { return LDL::active; }
GAMETYPE_DRILL_ATTEMPTS* Rules_GetTutorialAttempts() { return &LDL::attempts; }
int32_t Rules_GetTutorialPhase() { return LDL::phase; }
void Rules_SetTutorialPhase(int32_t phase) { LDL::phase = phase; }

void Rules_StartLessonDrill(int32_t lesson) {
  // The old drill stops before anything is reset, so whatever its Stop leaves in the flag words or
  // the counter is wiped below.
  if (LDL::active) Rules_ClearLessonDrill();
  for (RULES_DRILL_FLAG_TABLE& t : LDL::flag_tables)
    for (int32_t i = 0; t.entries && i < t.count; ++i) t.entries[i].flag = 0;
  Tutorial_ClearAwardCounters();
  LDL::active = GameType_DrillByLesson(lesson);
  Rules_GetState()->drill_word = LDL::active ? 1 : 0;
  // Set before Start, so that attempts counted from there on belong to this lesson: the lesson
  // field selects the row and profile word that receive the result.
  LDL::attempts = GAMETYPE_DRILL_ATTEMPTS{0, 0, lesson, 0};
  if (LDL::active) LDL::active->Start();
}
void Rules_ClearLessonDrill() {
  // Stop runs while active still points at the drill, so code it calls can still find it through
  // Rules_GetActiveDrill.
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::active) d->Stop();
  LDL::active = nullptr;
  Rules_GetState()->drill_word = 0;
}
int32_t Rules_FinishLessonDrill(int32_t value) {
  TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable();
  if (!d) return value;
  // The end notice is sent before the state goes idle. After that the gate is shut, so a second
  // finish only returns its value.
  d->OnAttemptEnded(0);
  d->attempt_state = TUTORIAL_ATTEMPT_IDLE;
  return value;
}
float Rules_GetDrillTimeLeft() {
  const TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable();
  if (!d) return 0.0f;
  // An attempt started at 100 s has 6 s left at 104 s; at 112 s the difference is -2 and 0 is
  // returned.
  const float left = RULES_DRILL_TIME - (GameTimer_GetRootSeconds() - d->attempt_start_time);
  return left > 0.0f ? left : 0.0f;
}

void Rules_NotifyDrillMadeShot(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnMadeBasket(shooter, ball);
}
void Rules_NotifyDrillMissedShot(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnShotMissed(shooter, ball);
}
void GameType_OnShooterBlocked(GAME_ACTOR* blocker, GAME_ACTOR* shooter) {
  // The shooter is only checked, not passed on: the drill gets the current ball and the blocker.
  if (!blocker || !shooter) return;
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnShotBlocked(Ball_GetCurrentBall(), blocker);
}
void Rules_NotifyDrillPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnPass(passer, receiver);
}
void Rules_NotifyDrillAction26(GAME_ACTOR* actor, GAME_ACTOR* other, uint32_t mask) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnActionMask(actor, other, mask);
}
void Rules_NotifyDrillAction21(GAME_ACTOR* initiator, GAME_ACTOR* actor, int32_t type) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnContactMove(initiator, actor, type);
}
void Rules_NotifyDrillPassCaught(GAME_ACTOR* catcher) {
  if (TUTORIAL_MODE_BASE_DRILL_MANAGER* d = LDL::Reachable()) d->OnBallGiven(catcher, Ball_GetCurrentBall());
}

void Rules_CountTakenPlays(int32_t row, int32_t* out_count, int32_t* out_taken) {
  const int32_t count = Rules_GetPlayCount(row);
  int32_t taken = 0;
  for (int32_t i = 0; i < count; ++i) taken += Rules_IsItemTaken(Rules_GetPlayItem(row, i));
  if (out_count) *out_count = count;
  if (out_taken) *out_taken = taken;
}

void Rules_ResetLessonProgress() {
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
    r->selection = 1;
    r->result = 0;
    for (int32_t i = 0; i < r->count; ++i) r->items[i].flags = RULES_PLAY_ITEM_CLOSED;
  }
  Rules_GetPlayRow(0)->selection = 0;
  Rules_ClearItemNew(Rules_GetPlayItem(0, 0));
  // The block is not erased, so stored progress returns on top of the fresh rows. Without a block
  // only row 0 and its first play stay open.
  if (const int32_t* block = Rules_GetPracticeBlock()) Rules_ApplyLessonProfile(block);
}

// Sets taken bits and clears closed bits but never the reverse, so items taken or opened earlier
// keep that state unless Rules_ResetLessonProgress ran first.
void Rules_ApplyLessonProfile(const int32_t* block) {
  if (!block) return;
  // Storing the taken masks below rewrites the live block, so the rows
  // still to come are read from the words as they were stored.
  int32_t p[RULES_PRACTICE_BLOCK_WORDS];
  std::memcpy(p, block, sizeof(p));
  if (p[0] == 0) {
    for (int32_t row = 1; row < RULES_PLAY_ROWS; ++row) Rules_GetPlayRow(row)->selection = 1;
    return;
  }
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row) {
    RULES_PLAY_ROW* r = Rules_GetPlayRow(row);
    r->result = p[RULES_PROFILE_RESULTS + row];
    r->selection = p[RULES_PROFILE_SELECTIONS + row];
    if (r->selection != 0) continue;
    // Bits past the row's count name no item and are ignored.
    const uint32_t mask = static_cast<uint32_t>(p[RULES_PROFILE_MASKS + row]);
    int32_t counted = 0;
    for (int32_t i = 0; i < r->count; ++i) {
      RULES_PLAY_ITEM& item = r->items[i];
      // Mask 5 on three items: item 0 is taken, item 1 opens because the item before it is taken,
      // and item 2 is taken. The shift needs i below 32, which the item limit in
      // Rules_SetPlayRowItems ensures.
      if (mask & (1u << i)) {
        item.flags = (item.flags & ~RULES_PLAY_ITEM_CLOSED) | RULES_PLAY_ITEM_TAKEN;
        Rules_StorePlayFlagsInProfile();
        ++counted;
      } else if (i > 0 && (r->items[i - 1].flags & RULES_PLAY_ITEM_TAKEN)) {
        item.flags &= ~RULES_PLAY_ITEM_CLOSED;
        ++counted;
      }
    }
    // Nothing was taken or opened, but an open row still needs a play to begin with, so its first
    // item opens.
    if (counted == 0 && r->count > 0) Rules_ClearItemNew(&r->items[0]);
  }
}

void Rules_OnLessonMenuReset(void* menu, int32_t selection, void* target) {
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (selection < 0 || !Rules_GetTeam513() || !Rules_GetTeam514()) return;
  Rules_ResetLessonProgress();
  if (s.VelkoMenu_FinishTransition) s.VelkoMenu_FinishTransition(menu);
  if (s.VelkoMenu_ReturnAndSwitch) s.VelkoMenu_ReturnAndSwitch(menu, target);
}

// Closes a round once the drill's attempt count is reached. With an attempt count of 5 and a pass
// score of 6, three baskets of 2 points in five attempts give 6 and pass; two give 4 and do not.
void Rules_CountDrillAttempt(GAMETYPE_DRILL_ATTEMPTS* counter, int32_t points, int32_t made) {
  if (!counter) return;
  counter->count += 1;
  if (made && points > 0) counter->total += points;
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (s.Overlay_OnDrillAttempt) s.Overlay_OnDrillAttempt(made);
  const TutorialDrillDescriptor* goal = LDL::active ? LDL::active->descriptor : nullptr;
  // Without an active drill the count and total keep growing and no result is decided.
  if (!goal || counter->count < goal->attempt_count) return;
  counter->done = 1;
  const int32_t result = counter->total;
  if (RULES_PLAY_ROW* row = Rules_GetPlayRow(counter->lesson)) row->result = result;
  // The latest result replaces the stored one, passed or not. The raw index needs its own range
  // test: lesson -1 would land on word 18, the last selection word.
  if (int32_t* p = Rules_GetPracticeBlock())
    if (counter->lesson >= 0 && counter->lesson < RULES_PLAY_ROWS) p[RULES_PROFILE_RESULTS + counter->lesson] = result;
  counter->count = 0;
  counter->total = 0;
  const int32_t passed = result >= goal->pass_score ? 1 : 0;
  if (passed) Rules_ClearPlaySelectionNext(counter->lesson);
  if (s.Overlay_OnDrillResult) s.Overlay_OnDrillResult(passed);
}

int32_t Rules_ArePlayEntriesReady(const RULES_SITUATION_RECORD* record) {
  if (!record) return 0;
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* excluded = record->ball ? rules->defence : rules->offence;
  // The count is forced into the array's range before indexing. An empty record is ready, as no
  // entry can fail.
  const int32_t n = record->count < 0 ? 0 : record->count > RULES_SITUATION_ENTRIES ? RULES_SITUATION_ENTRIES : record->count;
  for (int32_t i = 0; i < n; ++i)
    if (!LDL::EntryReady(record->entries[i], excluded)) return 0;
  return 1;
}

void Rules_LineUpInactivePlayers() {
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  int32_t k = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!(a->flags & ACTOR_FLAG_SKIP) || !a->physics) continue;
    const float x = LDL::kLineUpX;
    // The base follows the attack direction, but the spacing always runs toward positive z: with d
    // = 1 the first spots are 1432.56 and 1584.96, with d = -1 they are -1432.56 and -1280.16.
    const float z = d * LDL::kLineUpZ + static_cast<float>(k) * LDL::kLineUpStep;
    const float dx = x - a->physics->position[0];
    const float dz = z - a->physics->position[2];
    // Distance is measured in x and z only, and k counts the actors moved, not those visited.
    if (std::sqrt(dx * dx + dz * dz) <= LDL::kLineUpStep) continue;
    Actor_WarpBy(a, dx, dz);
    ++k;
  }
}

GAME_ACTOR* Rules_GetLessonCounterpart(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  // A skipped actor, or one the sequence parked in the practice wait or
  // idle, has no entry of his own: the other team's first player stands in.
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  // Without the service top is 0, which matches neither practice role, so the flag bits alone
  // decide.
  const int32_t top = s.Behavior_GetTopRoleMember ? s.Behavior_GetTopRoleMember(actor) : 0;
  if ((actor->flags & 3u) || top == RULES_ROLE_PRACTICE_WAIT || top == RULES_ROLE_PRACTICE_IDLE) {
    const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
    return other ? other->first_player : nullptr;
  }
  const RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  const RULES_PLAY_ITEM* item = Rules_GetPlayItem(c->row, c->item_index);
  if (!item) return nullptr;
  const RULES_SITUATION_RECORD* a = Rules_GetSituationA(item->situation);
  const RULES_SITUATION_RECORD* b = Rules_GetSituationB(item->situation);
  if (!a || !b) return nullptr;
  // The actor's entry on his side; its fixed player is the other side's
  // entry of the same index (the first side's on a tie).
  const int32_t in_a = Rules_FindPlayEntry(actor, item, 0);
  const int32_t in_b = Rules_FindPlayEntry(actor, item, 1);
  if (in_a < 0 && in_b < 0) return nullptr;
  // The lower index wins when the actor is in both records: found at 3 in a and 1 in b, he is
  // paired with a's entry 1.
  const bool first = in_a >= 0 && (in_b < 0 || in_a <= in_b);
  const int32_t i = first ? in_a : in_b;
  const RULES_SITUATION_RECORD* other = first ? b : a;
  // The two sides can differ in length: index 3 against a side of three entries has no partner,
  // hence null.
  return i < other->count ? other->entries[i].actor : nullptr;
}

int32_t Rules_FindPlayEntry(const GAME_ACTOR* key, const RULES_PLAY_ITEM* item, int32_t side) {
  if (!key || !item || (side != 0 && side != 1)) return -1;
  const RULES_SITUATION_RECORD* r = side == 0 ? Rules_GetSituationA(item->situation) : Rules_GetSituationB(item->situation);
  if (!r) return -1;
  for (int32_t i = 0; i < r->count && i < RULES_SITUATION_ENTRIES; ++i)
    if (r->entries[i].actor == key) return i;
  return -1;
}

int32_t Rules_GetDrillContactOutcome() {
  const int32_t kind = GameType_GetDrillKind();
  if (!GameType_IsDrillRunning() || (kind != 3 && kind != 4)) return -1;
  const uint32_t flags = GameType_GetDrillFlagWord();
  // The first match wins when several bits are set: 0x1400 gives 0, not 3.
  if (flags & 0x400u) return 0;
  if (flags & 0x800u) return 1;
  if (flags & 0x1000u) return 3;
  if (flags & 0x2000u) return 4;
  return 1;
}
