#include "gameplay/multianim/core/multi_anim_frame.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/util/sort.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/hold_input_row.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/multianim/core/behavior_word_types.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "gameplay/teamai/states/synced_multi.h"

const float MULTIANIM_BENCH_DELAYS[MULTIANIM_BENCH_RANKS] = {0.0f, 2.0f, 0.0f, 3.0f, 1.0f, 1.0f, 3.0f};

namespace multi_anim_frame_local {
MULTIANIM_BALL_PREDICTION prediction = {};
int32_t reset_requested = 0;
MULTIANIM_STOPPAGE_STATE stoppage = {};
int32_t rank_tables[2][MULTIANIM_RANK_TABLE_ENTRIES] = {};
void (*trace)(const char* step) = nullptr;

constexpr int32_t kBenchListLimit = 7;
constexpr int32_t kResetSyncPoint = 16;
constexpr int32_t kPresentationOption = 2;
constexpr float kCourtWindow[2] = {0.5f, 0.9f};
constexpr int32_t kTimeOutState = 14;
constexpr uint32_t kAssistHold = 1u << 3;

void Trace(const char* step) {
  if (trace) trace(step);
}

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// Farther from half court first.
int CompareAbsZ(const void* earlier, const void* later) {
  const float a = std::fabs(static_cast<const GAME_ACTOR*>(earlier)->physics->position[2]);
  const float b = std::fabs(static_cast<const GAME_ACTOR*>(later)->physics->position[2]);
  return b > a ? -1 : (a > b ? 1 : 0);
}

void RankBench(int32_t side) {
  int32_t* table = rank_tables[side];
  for (int32_t i = 0; i < MULTIANIM_RANK_TABLE_ENTRIES; ++i) table[i] = 0;
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
  if (!team) return;
  void* list[kBenchListLimit];
  int32_t n = 0;
  for (GAME_ACTOR* a = team->first_bench; a && n < kBenchListLimit; a = Actor_GetNextTeammate(a))
    if (a->physics) list[n++] = a;
  Util_ShellSortPointers(list, n, &CompareAbsZ, 1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t id = static_cast<GAME_ACTOR*>(list[i])->id;
    if (id >= 0 && id < MULTIANIM_RANK_TABLE_ENTRIES) table[id] = i;
  }
}

// The delay window of one actor.
void Window(const GAME_ACTOR* a, float* f, float* g) {
  if (a->anim_state && a->anim_state->speed > 0.0f) {
    *f = kCourtWindow[0];
    *g = kCourtWindow[1];
    if (MultiAnim_TestOverlayMode()) *f = *g = a->team && a->team == Player_GetTeamGameRecord(1) ? 1.0f : 0.0f;
    return;
  }
  switch (a->kind) {
    case ACTOR_KIND_BENCH: {
      *f = *g = 0.0f;
      if (a->id >= MULTIANIM_RANK_TABLE_ENTRIES || a->id < 0) return;
      const int32_t side = a->team && a->team == Player_GetTeamGameRecord(0) ? 0 : 1;
      const int32_t r = rank_tables[side][a->id];
      if (r < MULTIANIM_BENCH_RANKS) *f = *g = MULTIANIM_BENCH_DELAYS[r];
      return;
    }
    case ACTOR_KIND_COACH:
      *f = *g = MULTIANIM_COACH_DELAY;
      return;
    case ACTOR_KIND_SECOND_COACH:
      *f = *g = 0.0f;
      return;
    default:
      *f = kCourtWindow[0];
      *g = kCourtWindow[1];
  }
}

void ClearLock(GAME_ACTOR* a) {
  if (a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

void RestartBenchBehaviour(GAME_ACTOR* head) {
  for (GAME_ACTOR* a = head; a; a = Actor_GetNextOfKind(a))
    if (!Behavior_FindEntry(a, &Behavior_SidelineStand)) Player_DispatchEventHook(a, PLAYER_EVENT_RESET_POSITIONS, 0);
}
}  // namespace multi_anim_frame_local

namespace MAF = multi_anim_frame_local;

MULTIANIM_BALL_PREDICTION* MultiAnim_GetBallPrediction() { return &MAF::prediction; }

int32_t MultiAnim_PredictTimeToHeight(float*, const GAME_BALL*, float) { return 0; }

const MULTIANIM_STOPPAGE_STATE* MultiAnim_GetStoppageState() { return &MAF::stoppage; }
const int32_t* MultiAnim_GetBenchRankTable(int32_t side) {
  return side == 0 || side == 1 ? MAF::rank_tables[side] : nullptr;
}

int32_t MultiAnim_IsStoppageResetRequested() { return MAF::reset_requested; }
void MultiAnim_RequestStoppageReset() { MAF::reset_requested = 1; }
void MultiAnim_SetStoppageResetTrace(void (*trace)(const char* step)) { MAF::trace = trace; }

int32_t MultiAnim_ResetActorsAfterStoppage() {
  if (!MAF::reset_requested) return 0;
  MAF::Trace("court end points");
  Actor_UpdateCourtEndPoints();
  // Cleared before any per-actor work: a request an event hook makes
  // during the reset is served by the next call.
  MAF::reset_requested = 0;
  MAF::stoppage.module_word = 0;

  MAF::Trace("stack stamps");
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (BEHAVIOR_STACK* s = a->behavior_stack) s->event_time = s->event_value = -100.0f;

  MAF::Trace("stoppage record");
  for (int32_t& w : MAF::stoppage.stoppage_record) w = 0;
  Behavior_SignalSyncPoint(MAF::kResetSyncPoint);
  if (MultiAnim_GetPresentationOption(MAF::kPresentationOption)) MAF::stoppage.presentation_word = 1;

  MAF::Trace("transient flags");
  Behavior_ClearActorFlags();
  MAF::stoppage.reset_time = GameTimer_GetRootSeconds();

  MAF::Trace("players");
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    a->flags &= ~ACTOR_FLAG_SKIP;
    MAF::ClearLock(a);
    if (Anim_GetStateCategory(a) == SYNC_CATEGORY) TeamAI_AbortSyncedMultiAnim(a);
    if (a->anim_state) a->anim_state->move_index = 0;
  }

  MAF::Trace("court-side kinds");
  Behavior_RunHookSlotForKind(&BEHAVIOR_PERFORMER_HOOKS, 1);
  Behavior_RunHookSlotForKind(&BEHAVIOR_CREW_HOOKS, 1);

  MAF::Trace("bench behaviours");
  MAF::RestartBenchBehaviour(Actor_GetFirstBench());
  MAF::RestartBenchBehaviour(Actor_GetKindHead(ACTOR_KIND_SECOND_COACH));

  MAF::Trace("referees");
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    MAF::ClearLock(r);
    const STAFF_ACTOR* staff = Actor_AsStaff(r);
    if (!staff || staff->kind_index < 1 || staff->kind_index > 3) continue;
    Behavior_ClearStack(r);
    if (Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION)) continue;
    if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(r, &BEHAVIOR_REFEREE_POSITION))
      for (int32_t w = 0; w < 3; ++w) Behavior_SetWord(e->params, w, 0);
  }

  MAF::Trace("bench ranks");
  MAF::RankBench(0);
  MAF::RankBench(1);

  MAF::Trace("delays");
  const float now = GameTimer_GetRootSeconds();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    float f = 0.0f, g = 0.0f;
    MAF::Window(a, &f, &g);
    if (a->kind == ACTOR_KIND_BENCH || a->kind == ACTOR_KIND_COACH || a->kind == ACTOR_KIND_SECOND_COACH) {
      MAF::ClearLock(a);
      if (g <= 0.0f) continue;
      const float wake = now + f + MAF::Draw() * (g - f);
      BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &Behavior_WaitUntil);
      if (!e || e == Behavior_GetScratchEntry()) continue;
      Behavior_SetWordFloat(e->params, BEHAVIOR_WAIT_END_WORD, wake);
      Behavior_SetWord(e->params, 0,
                       a->kind == ACTOR_KIND_BENCH ? static_cast<int32_t>(Behavior_PlayerWord(Actor_GetPlayerRow(a))) : 0);
    } else {
      Behavior_PushHoldInput(a, f, g);
    }
  }
  MAF::Trace("done");
  return 1;
}

void MultiAnim_ResumeAfterStoppage() {
  RULES_RESUME_WORDS* words = Rules_GetResumeWords();
  if (!words->resume_requested || GameType_IsGameplayHeld()) return;
  const int32_t timeout = words->timeout;
  MultiAnim_ResetActorsAfterStoppage();
  Rules_OnPlayResumed();
  words->resumed = 1;
  if (!timeout) {
    GameType_SetState(GAME_STATE_DEAD_BALL);
    return;
  }
  GameType_SetState(MAF::kTimeOutState);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    Behavior_ClearStack(a);
    float spot[4];
    int32_t heading = 0;
    Actor_PlaceForRestartSpot(a, 0, spot, &heading);
    if (ACTOR_CONTROLLER* c = a->controller) {
      c->assist_flags |= MAF::kAssistHold;
      c->buttons = 0;
      c->stick_magnitude = 0.0f;
    }
  }
}

void MultiAnim_StepGameState17() {}

void MultiAnim_ResetFrameState() {
  MAF::prediction = MULTIANIM_BALL_PREDICTION{};
  MAF::reset_requested = 0;
}

int32_t MultiAnim_CanMoveFreely(const GAME_ACTOR*) { return 1; }
