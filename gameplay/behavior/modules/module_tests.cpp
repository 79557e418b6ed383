#include "gameplay/behavior/modules/module_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/random.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/options/option_records.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/teamai/states/dribble_state.h"

const int32_t BEHAVIOR_CELEBRATION_MOVES[3] = {82, 83, 81};
// The two-move table of the table-move request: row 0 is the mark.
const int32_t BEHAVIOR_TABLE_MOVES[BEHAVIOR_TABLE_MOVE_ROWS][2] = {{0, 0}, {134, 142}, {137, 143}, {138, 145}};

namespace module_tests_local {

constexpr int32_t kSyncPoint = 16;
constexpr int32_t kRecentTouch = 2;
constexpr float kClaimReachSq = 92903.0f;  // 304.8 squared

int32_t sync_words[5] = {};

float Now() { return GameTimer_GetRootSeconds(); }
int32_t Cat(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

void RequestMove(GAME_ACTOR* actor, int32_t move) {
  if (actor) Behavior_WriteRequestedMove(actor->controller, move);
}

int32_t TeamDirection(const GAME_ACTOR* a) { return Actor_GetAttackDirection(a ? a->team : nullptr); }

bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }

TeamCoachRecord* RecordOf(const TEAM_GAME_RECORD* team) {
  return team ? Player_GetTeamCoachRecord(team == Player_GetTeamGameRecord(1) ? 1 : 0) : nullptr;
}

bool UserSetupWord6(int32_t slot) {
  const USER_SETUP* u = slot >= 0 && slot < GAMEMODE_USER_SETUPS ? GameMode_GetUserSetup(slot) : nullptr;
  return u && u->role != 0;
}

}  // namespace module_tests_local

namespace mtl = module_tests_local;

void Behavior_RequestMove54WhenIdle(GAME_ACTOR* actor) {
  if (actor && actor->controller && actor->controller->requested_move == 0 && mtl::Cat(actor) == 0x24)
    mtl::RequestMove(actor, 54);
}

int32_t Behavior_InAnimCategorySet(const GAME_ACTOR* actor) {
  switch (mtl::Cat(actor)) {
    case 10: case 22: case 23: case 38: case 39: case 48: return 1;
    default: return 0;
  }
}

int32_t Behavior_IsReactionReady(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if (Anim_TestTimedFlag(s) != 0) return 0;
  if ((actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT) && !Anim_IsMoveLockOpen(actor))
    return 0;
  return 1;
}

int32_t Behavior_MayReactNow(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot == 4 || slot == 5 || !Behavior_IsRecentDeadBall()) return 0;
  if (mtl::Now() - actor->anim_state->reaction_time < 5.0f) return 0;
  return !mtl::Locked(actor) || Behavior_IsReactionReady(actor) ? 1 : 0;
}

void Behavior_PickCelebrationMove(GAME_ACTOR* actor, void* params) {
  if (!actor || !params) return;
  // A dribble of kinds 11..22 (class bits 0x1 and 0x40) holds the celebration off.
  if (TeamAI_IsDribbleKindIn(actor, 0x41u)) return;
  int32_t* w = static_cast<int32_t*>(params);
  if (w[15] != 0) {
    mtl::RequestMove(actor, w[15]);
    return;
  }
  int32_t i = static_cast<int32_t>(mtl::RandomWord() % 3u);
  int32_t c = BEHAVIOR_CELEBRATION_MOVES[i];
  if (c == w[14]) {
    i = (i + 1 + static_cast<int32_t>(mtl::RandomWord() & 1u)) % 3;
    c = BEHAVIOR_CELEBRATION_MOVES[i];
  }
  w[14] = c;
  if (c == 83 && (mtl::RandomWord() & 1u)) c = 84;
  w[15] = c;
  mtl::RequestMove(actor, c);
}

int32_t Behavior_IsHalfCourtReady(const GAME_ACTOR* actor) {
  if (!actor || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (actor->team != offence) return 0;
  const TeamCoachRecord* r = mtl::RecordOf(offence);
  const int32_t side = offence == Player_GetTeamGameRecord(1) ? 1 : 0;
  // The running set play, not the inbound play of game state 8, which
  // never runs in live play.
  return r && TeamAI_GetRecordKind(side) == 3 && r->called_play && Ball_GetSetPlayState()->block.targets_valid &&
                 Actor_GetCurrentSlotActor()
             ? 1
             : 0;
}

int32_t Behavior_IsHelpCandidate(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (Behavior_IsHalfCourtReady(actor) && Actor_GetCurrentSlotActor() == actor) return 1;
  const TeamCoachRecord* r = mtl::RecordOf(actor->team);
  const float z = actor->physics ? actor->physics->position[2] : 0.0f;
  if (r && r->late_game_plan_entry && r->late_game_plan_entry->code != 0 && static_cast<float>(Actor_GetAttackDirection(offence)) * z > 0.0f)
    return 0;
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot == 1 || slot == 2) return 1;
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  return p && RosterRecord_GetCompositeRating(p) >= 69.0f && RosterRecord_GetRating13(p) >= 69 ? 1 : 0;
}

int32_t Behavior_GetDirectionMask(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  const uint32_t f = s ? s->flag_word1 : 0u;
  int32_t m = (f & 0x40u) ? 0x30 : ((f & 0x20u) ? 0x0C : 0x0F);
  int32_t side;
  if (mtl::Cat(actor) == 0x24) {
    side = s->side_value[0];
  } else {
    const float x = actor && actor->physics ? actor->physics->position[0] : 0.0f;
    side = static_cast<float>(mtl::TeamDirection(actor)) * x > 0.0f ? 1 : 0;
  }
  const uint32_t first = side == 1 ? 0x400000u : 0x800000u;
  const uint32_t second = side == 1 ? 0x800000u : 0x400000u;
  if (side == 0 || side == 1) {
    if (f & first) m &= ~0x11;
    else if (f & second) m &= ~0x22;
  }
  return m;
}

int32_t Behavior_IsDirectionAllowed(const GAME_ACTOR* actor, int32_t kind) {
  if (!actor || kind < 1 || kind > BEHAVIOR_DRIVE_MOVE_KINDS) return 0;
  const BEHAVIOR_DRIVE_MOVE_KIND& row = BEHAVIOR_DRIVE_MOVE_KIND_TABLE[kind - 1];
  uint32_t f = row.flags;
  const float depth = static_cast<float>(mtl::TeamDirection(actor)) * (actor->physics ? actor->physics->position[2] : 0.0f);
  if (depth > row.depths[0]) f &= ~0x15u;
  if (depth > row.depths[1]) f &= ~0x2Au;
  f &= static_cast<uint32_t>(Behavior_GetDirectionMask(actor));
  if (!(f & 0x15u)) return 0;
  if (!(f & 0x2Au)) return 1;
  return (mtl::RandomWord() & 1u) ? 1 : 0;
}

int32_t Behavior_IsPlaySceneClear() {
  if (GameType_GetCurrentStateId() != 7 || Ball_GetCurrentBall()->state != 6) return 1;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->anim_state && a->anim_state->desc == &ANIM_STATE_GROUP_POSE) return 0;
  return 1;
}

int32_t Behavior_IsDeadBallTimingOk() {
  const RULES_STATE* r = Rules_GetState();
  const float now = mtl::Now();
  const TeamCoachRecord* offence = mtl::RecordOf(r->offence);
  const bool recent = offence && now - offence->last_touch_time < static_cast<float>(mtl::kRecentTouch);
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 4 || play_type == 5) return 0;
  const int32_t ds = r->dead_ball_state;
  const bool fresh = now - r->dead_ball_state_time < 2.0f;
  if (fresh && (ds == 2 || ds == 5 || ds == 6 || ds == 7 || ds == 12 || ds == 13 || ds == 15)) return 0;
  if (fresh && !recent && ds == 1) return 0;
  const int32_t code = Behavior_GetReactionCode();
  if (code == 26 || (code == 18 && !recent)) return 0;
  if (recent && code == 18) {
    const TEAM_GAME_RECORD* team = r->restart_team ? r->restart_team : r->offence;
    if (static_cast<float>(Actor_GetAttackDirection(team)) * r->inbound_spot[2] > 0.0f) return 0;
  }
  return 1;
}

float Behavior_TimeToHandEvent(const GAME_ACTOR* actor) {
  if (!actor || !Rules_ActorHasBall(actor) || !Behavior_InAnimCategorySet(actor)) return 0.0f;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  if (!clip) return 0.5f;
  const ANIM_EVENT* e = Anim_FindEvent(clip, 19);
  for (const ANIM_EVENT* x = Anim_GetEventList(clip); !e && x; x = Anim_NextEvent(x))
    if (x->id == 29 || x->id == 30) e = x;
  if (!e) e = Anim_FindEvent(clip, 31);
  if (!e) return 0.5f;
  const float t = e->time - layer->time;
  return t > 0.0f ? t : 0.0f;
}

void Behavior_FaceAwayFromBasket(GAME_ACTOR* actor) {
  if (!actor || !actor->controller || !actor->physics) return;
  const int32_t c = mtl::Cat(actor);
  if (c == 0x24 || c == 0x25) {
    mtl::RequestMove(actor, 54);
    return;
  }
  const float bz = static_cast<float>(mtl::TeamDirection(actor)) * ACTOR_BASKET_Z;
  const int32_t to_basket = static_cast<int32_t>(
      Util_Atan2Angle16(-actor->physics->position[0], bz - actor->physics->position[2]));
  actor->controller->stick_magnitude = 1.0f;
  actor->controller->stick_angle = (to_basket + 0x8000) & 0xFFFF;
  mtl::RequestMove(actor, 20);
}

int32_t Behavior_TeamHasUserPlayer(const TEAM_GAME_RECORD* team, int32_t skip) {
  for (const GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = a->controller ? a->controller->user_slot : -1;
    if (slot == -1) continue;
    if (skip && mtl::UserSetupWord6(slot)) continue;
    return 1;
  }
  return 0;
}

int32_t Behavior_IsTeamWithoutUser(const GAME_ACTOR* actor) {
  if (!actor) return 1;
  // The game mode keeps no per-team game-setup marks and no global override
  // flag word yet, and no route module switches the search off, so none of
  // them forces the answer.
  if (!GameType_TestRuleBit(2, 4) && Rules_GetThrowInClock()->value < 0.0f) return 1;
  const int32_t own = actor->controller ? actor->controller->user_slot : -1;
  if (own != -1 && mtl::UserSetupWord6(own)) return 1;
  for (const GAME_ACTOR* a = actor->team ? actor->team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    const ACTOR_CONTROLLER* c = a->controller;
    // Any control mode counts: the multi-actor play-mode word that would
    // ask for mode 0 is not kept yet (0).
    if (c && c->user_slot != -1 && !mtl::UserSetupWord6(c->user_slot)) return 0;
  }
  return 1;
}

int32_t Behavior_IsGameStateThreeReady() {
  if (GameType_GetCurrentStateId() != 3) return 1;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    for (const GAME_ACTOR* first : {t->first_player, t->first_bench})
      for (const GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a))
        if (mtl::Cat(a) == 0x4F) return 0;
  }
  return 1;
}

int32_t Behavior_StopUntil(GAME_ACTOR* actor, void* params) {
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
  const float* w = static_cast<const float*>(params);
  return w && mtl::Now() >= w[6] ? 3 : 0;
}

int32_t Behavior_RequestMove112UnlessCategory13(GAME_ACTOR* actor) {
  if (mtl::Cat(actor) == 0x0d) return 1;
  mtl::RequestMove(actor, 112);
  return 0;
}

int32_t Behavior_IsState14Situation(const GAME_ACTOR*) {
  return GameType_GetCurrentStateId() == 14 && GameType_IsSpecialDrill() ? 1 : 0;
}

int32_t Behavior_SumTwoValues(const PLAYERDATA* player) {
  return player ? RosterRecord_GetAttribute47(player) + RosterRecord_GetAttribute48(player) : 0;
}

int32_t Behavior_HasCodeInRanges(const BEHAVIOR_CODE_LIST* list, int32_t a, int32_t b, int32_t c, int32_t d,
                                 float time) {
  for (int32_t i = 0; list && list->entries && i < list->count; ++i) {
    const BEHAVIOR_CODE_ENTRY& e = list->entries[i];
    if (((e.code >= a && e.code <= b) || (e.code >= c && e.code <= d)) && e.time <= time) return 1;
  }
  return 0;
}

int32_t Behavior_HasCodeBetween(const BEHAVIOR_CODE_LIST* list, int32_t a, int32_t b, float time) {
  for (int32_t i = 0; list && list->entries && i < list->count; ++i) {
    const BEHAVIOR_CODE_ENTRY& e = list->entries[i];
    if (e.code > a && e.code < b && e.time <= time) return 1;
  }
  return 0;
}

int32_t Behavior_BothTeamsFlagged() {
  for (int32_t side = 0; side < 2; ++side) {
    bool flagged = false;
    for (const GAME_ACTOR* a = Player_GetTeamGameRecord(side)->first_player; a && !flagged;
         a = Actor_GetNextTeammate(a))
      flagged = a->anim_state && (a->anim_state->flag_word1 & (1u << 3));
    if (!flagged) return 0;
  }
  return 1;
}

int32_t Behavior_AnyPlayerInCategory41() {
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (mtl::Cat(a) == 0x41) return 1;
  return 0;
}

int32_t Behavior_WaitCallback(GAME_ACTOR* actor, BEHAVIOR_WAIT_RECORD* record, int32_t* result) {
  if (!record || !record->test) return 0;
  const int32_t holds = record->test(actor);
  if (result) *result = !holds && record->seen ? 3 : 0;
  if (holds) record->seen = 1;
  return holds || record->seen ? 1 : 0;
}

void Behavior_SetMoveOnce(GAME_ACTOR* actor, BEHAVIOR_MOVE_ONCE* record, uint32_t bits) {
  if (!actor || !actor->controller || !record) return;
  if (record->sent == 0) {
    mtl::RequestMove(actor, record->move);
    record->sent = 1;
  }
  actor->controller->buttons = (actor->controller->buttons & ~6u) | (bits & 6u);
}

void Behavior_ResetSyncCounter() {
  for (int32_t& w : mtl::sync_words) w = 0;
  Behavior_SignalSyncPoint(mtl::kSyncPoint);
}
const int32_t* Behavior_GetSyncCounterWords() { return mtl::sync_words; }

int32_t Behavior_IsNearEvent40(const GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip) return 0;
  const float t = Anim_GetEventTime(layer->clip, 40);
  return t != ANIM_NO_EVENT_TIME && t - layer->time < 0.1f ? 1 : 0;
}

void Behavior_RequestTableMove(GAME_ACTOR* actor, int32_t index, int32_t variant) {
  if (!actor || !actor->anim_state) return;
  if (index == 0) {
    actor->anim_state->table_mark = 0;
    actor->anim_state->table_mark_time = mtl::Now();
    return;
  }
  if (index < 0 || index >= BEHAVIOR_TABLE_MOVE_ROWS) return;
  mtl::RequestMove(actor, BEHAVIOR_TABLE_MOVES[index][variant ? 1 : 0]);
}

GAME_ACTOR* Behavior_PickWeightedTeammate(GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->control) return nullptr;
  TeamCoachRecord* situation = actor->team->control;
  situation->flags |= 1u << 2;
  GAME_ACTOR* pick = nullptr;
  float total = 0.0f;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor) continue;
    const PLAYERDATA* p = Actor_GetPlayerRow(m);
    const float w = p ? static_cast<float>(RosterRecord_GetAttribute51(p)) : 0.0f;
    total = total + w > 1.0f ? total + w : 1.0f;
    if (Behavior_Roll() < w / total) pick = m;
  }
  situation->weighted_pick = pick;
  return pick;
}

int32_t Behavior_IsStepMoveReady(const GAME_ACTOR* actor, int32_t move, float elapsed) {
  const int32_t c = mtl::Cat(actor);
  const bool busy = c == 0x24 || c == 0x25;
  if (move == 168) return !busy || elapsed > 3.0f ? 1 : 0;
  if (busy) return 1;
  return actor && !mtl::Locked(actor) ? 1 : 0;
}

int32_t Behavior_MayInterruptClipStep(const GAME_ACTOR* actor, const BEHAVIOR_CLIP_STEP* step) {
  if (!actor || !step) return 0;
  if (step->phase >= 0 && step->phase <= 2) return 1;
  if (step->phase != 3) return 0;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_EVENT* e = layer && layer->clip ? Anim_FindEvent(layer->clip, 163) : nullptr;
  return !e || e->time > layer->time ? 1 : 0;
}

int32_t Behavior_IsPlanDesignatedActor(const GAME_ACTOR* actor) {
  const TeamCoachRecord* r = actor ? mtl::RecordOf(actor->team) : nullptr;
  if (!r) return 0;
  const int32_t phase = r->late_game_plan_entry ? r->late_game_plan_entry->code : 0;
  return (phase == 2 || phase == 3 || phase == 5) && r->designated == actor ? 1 : 0;
}

void Behavior_SendSidelineActorsBack() {
  const float* spot = Rules_GetState()->inbound_spot;
  if (std::fabs(spot[0]) <= 762.0f) return;
  GAME_ACTOR* first = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  if (!first || !first->physics) return;
  if ((first->physics->position[0] > 0.0f) != (spot[0] > 0.0f)) return;
  if (GAME_ACTOR* second = Actor_GetSideHead(ACTOR_KIND_COACH, 1)) Behavior_CallSidelineHook(second, 13);
  Behavior_CallSidelineHook(first, 13);
}

// ------------------------------------------------------------ team spots

namespace module_tests_local {

struct TEAM_SPOT {
  GAME_ACTOR* actor;
  float spot[4];
};
TEAM_SPOT team_spots[2][BEHAVIOR_TEAM_SPOTS] = {};

int32_t SideIndex(const GAME_ACTOR* a) {
  return a && a->team && a->team == Player_GetTeamGameRecord(1) ? 1 : 0;
}
const TEAM_SPOT* SpotOf(const GAME_ACTOR* a) {
  if (!a || !a->team) return nullptr;
  for (const TEAM_SPOT& e : team_spots[SideIndex(a)])
    if (e.actor == a) return &e;
  return nullptr;
}
BEHAVIOR_ENTRY* EntryWithWord4(GAME_ACTOR* a, int32_t value) {
  BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  for (int32_t i = s ? s->count - 1 : -1; i >= 0; --i)
    if (Behavior_GetWord(s->entries[i].params, 4) == value) return &s->entries[i];
  return nullptr;
}
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace module_tests_local

void Behavior_SetTeamSpot(int32_t side, int32_t index, GAME_ACTOR* actor, const float spot[4]) {
  if (side < 0 || side > 1 || index < 0 || index >= BEHAVIOR_TEAM_SPOTS) return;
  mtl::TEAM_SPOT& e = mtl::team_spots[side][index];
  e.actor = actor;
  for (int32_t i = 0; i < 4; ++i) e.spot[i] = spot ? spot[i] : 0.0f;
}

void Behavior_ResetTeamSpots() {
  for (auto& side : mtl::team_spots)
    for (mtl::TEAM_SPOT& e : side) e = mtl::TEAM_SPOT{};
}

int32_t Behavior_GetTeamSpot(const GAME_ACTOR* actor, float out[4]) {
  const mtl::TEAM_SPOT* e = mtl::SpotOf(actor);
  if (!e || !out) return 0;
  const float* placement = actor->anim_state ? actor->anim_state->sideline_spot : nullptr;
  for (int32_t i = 0; i < 4; ++i) out[i] = e->spot[i];
  if (placement) {
    out[0] = std::fabs(out[0]) * mtl::Sign(placement[0]);
    out[2] = std::fabs(out[2]) * mtl::Sign(placement[2]);
  }
  return 1;
}

void Behavior_ClearTeamSpot(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_BENCH || !actor->team) return;
  for (mtl::TEAM_SPOT& e : mtl::team_spots[mtl::SideIndex(actor)])
    if (e.actor == actor) e = mtl::TEAM_SPOT{};
}

int32_t Behavior_GetSpotFromEntries(GAME_ACTOR* actor, float out[4]) {
  if (!out) return 0;
  if (Behavior_GetTeamSpot(actor, out)) return 1;
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_ScorerTableMove);
  if (!e) e = mtl::EntryWithWord4(actor, 21);
  if (!e) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = Behavior_GetWordFloat(e->params, i);
  return 1;
}

int32_t Behavior_IsFreeForTeamSpot(GAME_ACTOR* actor, int32_t code) {
  if (GameType_IsGameplayHeld()) return 0;
  if (code == 0 || (code >= 21 && code <= 24)) return 1;
  if (mtl::SpotOf(actor) || Behavior_FindEntry(actor, &Behavior_ScorerTableMove) || mtl::EntryWithWord4(actor, 21))
    return 0;
  BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row == &Behavior_SidelineWalk && Behavior_GetWord(top->params, 14) == 0) return 0;
  return 1;
}

float Behavior_IsAmongTwoNearest(GAME_ACTOR* actor) {
  if (!actor || GameMode_IsLocalVariant2()) return -1.0f;
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !h->physics) return -1.0f;
  const int32_t c = mtl::Cat(h);
  if (c != 0x14 && c != 0x15) return -1.0f;
  struct NEAR {
    GAME_ACTOR* actor;
    float d2;
  } near[ACTOR_PLAYER_POOL];
  int32_t n = 0, windows = 0;
  for (GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m && n < ACTOR_PLAYER_POOL;
       m = Actor_GetNextTeammate(m)) {
    if (m == h || !m->physics) continue;
    if (Behavior_IsTopRow(m, &Behavior_FourSecondWindows)) {
      if (++windows > 1) return -1.0f;
      continue;
    }
    const float dx = m->physics->position[0] - h->physics->position[0];
    const float dz = m->physics->position[2] - h->physics->position[2];
    near[n++] = {m, dx * dx + dz * dz};
  }
  std::stable_sort(near, near + n, [](const NEAR& a, const NEAR& b) { return a.d2 < b.d2; });
  for (int32_t i = 0; i < n && i < 2; ++i)
    if (near[i].actor == actor) return 1.0f;
  return -1.0f;
}

float Behavior_GetBestPassTarget(uint32_t* result, const BEHAVIOR_EVALUATION_RECORD* record, const void*,
                                 GAME_ACTOR* actor) {
  const int32_t c = mtl::Cat(actor);
  if ((c != 0x31 && c != 0x32) || !actor->behavior_stack || !(actor->behavior_stack->flags & (1u << 4)) || !record)
    return -1.0f;
  const BEHAVIOR_EVAL_CANDIDATE* best = nullptr;
  float best_score = 0.0f;
  for (int32_t i = 0; i < record->count && i < BEHAVIOR_EVAL_CANDIDATES; ++i) {
    const BEHAVIOR_EVAL_CANDIDATE& k = record->candidates[i];
    if (!k.actor || !k.variants) continue;
    const float score = k.variants[k.chosen].score;
    if (!best || score > best_score) {
      best = &k;
      best_score = score;
    }
  }
  if (!best) return -1.0f;
  if (result) *result = Behavior_ActorWord(best->actor);
  static const TUNING_CURVE3 kCurve = {0.0f, 0.2f, 1.0f, -1.0f, 0.0f, 1.0f};
  return TeamAI_EvalCurve3(&kCurve, best_score);
}

int32_t Behavior_ClaimHolderNear(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !point || GameMode_IsLocalVariant2()) return 0;
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !h->physics) return 0;
  const float dx = h->physics->position[0] - point[0], dz = h->physics->position[2] - point[2];
  if (dx * dx + dz * dz > mtl::kClaimReachSq) return 0;
  if (mtl::Cat(actor) == 0x4C && actor->anim_state) {
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  }
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(actor)) {
    GAME_ACTOR** table = TeamAI_GetSlotTable(mtl::SideIndex(actor));
    if (table && r->call >= 1 && r->call <= 5 && table[r->call] == actor) table[r->call] = nullptr;
    r->call = 0;
    r->targets[0] = r->targets[1] = 0;
  }
  return 1;
}
