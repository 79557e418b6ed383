#include "gameplay/actors/core/actor_operations.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/courteval/game_state/side_check.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace actor_operations_local {

constexpr float kBaseline = 1432.56f;
constexpr float kSideline = 762.0f;

ACTOR_PENDING_EVENT pending_event = {};
ACTOR_PROMPT_SERVICES prompt_services = {};

// The player's own user, else the first team-mate's from the team's first
// player; -1 none.
int32_t LeadsToUser(const GAME_ACTOR* actor) {
  if (actor->controller && actor->controller->user_slot != -1) return actor->controller->user_slot;
  for (const GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m))
    if (m->controller && m->controller->user_slot != -1) return m->controller->user_slot;
  return -1;
}

float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t ClampRating(int32_t r) { return r < 25 ? 25 : (r > 99 ? 99 : r); }

float CosOf(int32_t angle) {
  float c = 1.0f;
  Util_AngleSinCos(angle, nullptr, &c);
  return c;
}

// The signed difference of two 16-bit angles.
int32_t AngleDiff(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

// Reads the whole block into refs first, so a damaged block binds nothing.
template <typename RECORD, int32_t N>
int32_t SerializePool(TEAMAI_STREAM* stream, RECORD* (*record)(int32_t), void (*bind)(GAME_ACTOR*, PLAYERDATA*)) {
  if (!stream) return 0;
  if (stream->mode != TEAMAI_STREAM_READ && stream->mode != TEAMAI_STREAM_CHECK) {
    int32_t ok = 1;
    for (int32_t i = 0; i < N; ++i) {
      PLAYERDATA* p = record(i)->player;
      if (!TeamAI_SerializePlayerRef(stream, &p)) ok = 0;
    }
    return ok;
  }
  // A check decodes the references as a read does, into the local table only.
  TEAMAI_STREAM read{stream->cursor, stream->end, TEAMAI_STREAM_READ};
  PLAYERDATA* refs[N];
  int32_t ok = 1;
  for (int32_t i = 0; i < N; ++i) {
    refs[i] = nullptr;
    if (!TeamAI_SerializePlayerRef(&read, &refs[i])) ok = 0;
  }
  stream->cursor = read.cursor;
  if (!ok) return 0;
  if (stream->mode == TEAMAI_STREAM_CHECK) return 1;
  for (int32_t i = 0; i < N; ++i) {
    RECORD* r = record(i);
    // An allocated record is bound again; a free one only keeps the player.
    r->player = refs[i];
    if (refs[i]) bind(r, refs[i]);
  }
  return 1;
}

}  // namespace actor_operations_local

namespace AOL = actor_operations_local;

GAME_ACTOR* Actor_PickWeightedPlayer(TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  GAME_ACTOR* pick = nullptr;
  for (GAME_ACTOR* a = team->first_player; a && !pick; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == 1) pick = a;
  float sum = 0.0f;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* row = Actor_GetPlayerRow(a);
    const int32_t slot_one = Actor_GetCourtSlot(a) == 1 ? 1 : 0;
    if (!slot_one && !(row && (row->word116 & ACTOR_PICK_CANDIDATE_FLAG))) continue;
    const int32_t ratings = row ? RosterRecord_GetRating14(row) + RosterRecord_GetRating29(row) : 0;
    const float weight = static_cast<float>(ratings) * 0.5f + (slot_one ? 5.0f : 0.0f);
    sum += weight;
    if (!pick || AOL::RandomFloat() < weight / sum) pick = a;
  }
  if (team->control) team->control->weighted_pick = pick;
  return pick;
}

int32_t Actor_RollGrabChance(GAME_ACTOR* actor, float value, float threshold) {
  float chance = 0.0f;
  if (!(value < threshold)) {
    const PLAYERDATA* row = Actor_GetPlayerRow(actor);
    const int32_t r14 = AOL::ClampRating(row ? RosterRecord_GetRating14(row) : 0);
    const int32_t r29 = AOL::ClampRating(row ? RosterRecord_GetRating29(row) : 0);
    chance = AOL::Clamp(0.5f + static_cast<float>(r14 + r29) * 0.0025f, 0.0f, 1.0f);
  }
  if (AOL::RandomFloat() < chance) return 1;
  const int32_t category = Anim_GetStateCategory(actor);
  return category == 49 || category == 50 ? 1 : 0;
}

void Actor_SteerStickAtBoundary(GAME_ACTOR* actor) {
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return;
  if (!actor || !actor->controller || !actor->physics) return;
  const RULES_STATE* rules = Rules_GetState();
  if (!rules->defence || actor->team != rules->defence) return;
  const float* spot = rules->inbound_spot;
  const float* pos = actor->physics->position;
  int32_t into = 0;
  float beyond = 0.0f;
  if (spot[2] > AOL::kBaseline) {
    into = 0x8000;
    beyond = pos[2] - AOL::kBaseline;
  } else if (spot[2] < -AOL::kBaseline) {
    into = 0;
    beyond = -AOL::kBaseline - pos[2];
  } else if (spot[0] > AOL::kSideline) {
    into = 0xC000;
    beyond = pos[0] - AOL::kSideline;
  } else if (spot[0] < -AOL::kSideline) {
    into = 0x4000;
    beyond = -AOL::kSideline - pos[0];
  } else {
    return;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  const uint32_t held = c->buttons & ACTOR_BUTTON_LINE_HOLD;
  const uint32_t either = c->buttons & (ACTOR_BUTTON_LINE_HOLD | ACTOR_BUTTON_LINE_NEAR);
  if (beyond > (held ? -121.92f : -76.2f)) {
    const int32_t turn = AOL::AngleDiff(c->stick_angle, into);
    c->stick_angle = into;
    c->stick_magnitude = AOL::Clamp(c->stick_magnitude * AOL::CosOf(turn), 0.45f, 1.0f);
    c->buttons |= ACTOR_BUTTON_LINE_HOLD;
    if (c->requested_move == 110 || c->requested_move == 112) c->requested_move = 0;
    return;
  }
  if (beyond > (either ? -182.88f : -137.16f)) {
    c->buttons = (c->buttons | ACTOR_BUTTON_LINE_NEAR) & ~ACTOR_BUTTON_LINE_HOLD;
    const int32_t diff = AOL::AngleDiff(c->stick_angle, into);
    if (std::abs(diff) <= ACTOR_LINE_TURN_LIMIT) return;
    const int32_t limit = diff > 0 ? ACTOR_LINE_TURN_LIMIT : -ACTOR_LINE_TURN_LIMIT;
    c->stick_angle = (into + limit) & 0xFFFF;
    c->stick_magnitude = AOL::Clamp(c->stick_magnitude * AOL::CosOf(diff - limit), 0.0f, 1.0f);
    Anim_SetLocomotion(actor->anim_state, c->stick_angle, c->stick_magnitude);
    return;
  }
  c->buttons &= ~(ACTOR_BUTTON_LINE_HOLD | ACTOR_BUTTON_LINE_NEAR);
}

void Actor_SetPromptServices(const ACTOR_PROMPT_SERVICES* services) {
  AOL::prompt_services = services ? *services : ACTOR_PROMPT_SERVICES{};
}
const ACTOR_PROMPT_SERVICES& Actor_GetPromptServices() { return AOL::prompt_services; }

void Actor_PromptFouledOutUser() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const PLAYER_GAME_STATE* state = Player_GetGameState(Actor_GetPlayerRow(a));
    if (!state || !state->fouled_out || !a->team) continue;
    if (!AOL::prompt_services.is_side_promptable || !AOL::prompt_services.is_side_promptable(a->team->side_index))
      continue;
    const int32_t user = AOL::LeadsToUser(a);
    if (user == -1) continue;
    if (AOL::prompt_services.show_user_prompt) AOL::prompt_services.show_user_prompt(ACTOR_FOULED_OUT_PROMPT, user);
    Rules_GetState()->prompt_timer += 5.0f;
    return;
  }
  CourtEval_RunSideCheck(Player_GetTeamGameRecord(0));
  CourtEval_RunSideCheck(Player_GetTeamGameRecord(1));
  Actor_GetStoppageBlock()->side_check_done = 1;
}

int32_t Actor_CountPlayersBySide(const SetPlayState* run, int32_t holder_decides) {
  if (!run) return 0;
  int32_t opposite = 0, same = 0;
  for (int32_t i = 0; i < 5; ++i) {
    const GAME_ACTOR* p = run->players[i];
    if (!p || !p->physics) continue;
    const float spot = run->block.slots[i].target[0];
    const float x = p->physics->position[0];
    if (!(std::fabs(spot) > 121.92f) || !(std::fabs(x) > 121.92f)) continue;
    const int32_t other = (spot > 0.0f) != (x > 0.0f) ? 1 : 0;
    if (holder_decides && Actor_IsHoldingBall(p)) return other;
    if (other)
      ++opposite;
    else
      ++same;
  }
  return same < opposite ? 1 : 0;
}

void Actor_SetControlMode(ACTOR_CONTROLLER* controller, int32_t mode) {
  if (!controller) return;
  controller->requested_move = 0;
  if (controller->on_move_changed) controller->on_move_changed(controller, 0);
  controller->mode = mode;
}

void Actor_SetPendingEvent(GAME_ACTOR* actor, const float point[4], float delay, int32_t value_a, int32_t value_b) {
  ACTOR_PENDING_EVENT& e = AOL::pending_event;
  for (int32_t k = 0; k < 4; ++k) e.point[k] = point ? point[k] : 0.0f;
  e.actor = actor;
  e.due_time = GameTimer_GetRootSeconds() + delay;
  e.value_a = value_a;
  e.value_b = value_b;
  e.done = 0;
}

ACTOR_PENDING_EVENT* Actor_GetPendingEvent() { return &AOL::pending_event; }
void Actor_ResetPendingEvent() { AOL::pending_event = ACTOR_PENDING_EVENT{}; }

int32_t Actor_ClearPendingSubstitutions(TeamCoachRecord* record) {
  if (!record || !record->notify_all) return 0;
  for (PLAYERDATA*& p : record->requested) p = nullptr;
  record->request_count = 0;
  record->interval_hold = 0;
  return 1;
}

int32_t Actor_IsBallHolderCommitted() {
  if (GameMode_IsLocalVariant2()) return 1;
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER) return 1;
  if (holder->anim_player && (holder->anim_player->clip_word & 0x2000F000u)) return 1;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(holder);
  if (top && top->row == &Behavior_CommittedMove) return 1;
  if (Behavior_HasCommittedRow(holder)) return 1;
  const TEAM_GAME_RECORD* team = holder->team;
  return team && team->control && team->control->phase == 2 ? 1 : 0;
}

uint32_t Actor_GetContactJointBits(const COLLISION_SPHERE_SET* a, const COLLISION_SPHERE_SET* b, uint32_t mask_a,
                                   uint32_t mask_b) {
  if (!a || !b) return 0;
  // The contact words are indexed by joint id: refuse ids they cannot hold.
  for (const COLLISION_SPHERE_SET* set : {a, b})
    for (int32_t i = 0; i < set->count; ++i)
      if (set->spheres[i].id < 0 || set->spheres[i].id >= 32) return 0;
  uint32_t words_a[32] = {};
  uint32_t words_b[32] = {};
  if (!Util_SphereSetsOverlap(a, b, words_a, words_b)) return 0;
  uint32_t bits = 0;
  for (int32_t k = 0; k < ACTOR_CONTACT_JOINTS; ++k)
    if ((mask_a & (1u << k)) && (words_a[k] & mask_b)) bits |= 1u << k;
  return bits;
}

void Actor_ScoreAssignment(const int32_t* indices, int32_t count, void* context) {
  ACTOR_ASSIGNMENT_RECORD* r = static_cast<ACTOR_ASSIGNMENT_RECORD*>(context);
  if (!r || !indices || count < 1 || count > ACTOR_ASSIGNMENT_SIZE) return;
  for (int32_t i = 0; i < count; ++i)
    if (indices[i] < 0 || indices[i] >= ACTOR_ASSIGNMENT_SIZE) return;
  float sum = 0.0f;
  for (int32_t i = 0; i < count; ++i) sum += r->matrix[i][indices[i]];
  const float mean = sum / static_cast<float>(count);
  float total = sum;
  for (int32_t i = 0; i < count; ++i) {
    const float d = r->matrix[i][indices[i]] - mean;
    total += d * d * (indices[i] == r->current[i] ? 0.9f : 1.0f);
  }
  if (!(total < r->best)) return;
  r->best = total;
  for (int32_t i = 0; i < count; ++i) r->best_pairing[i] = indices[i];
}

int32_t Actor_SerializePlayerRefs(TEAMAI_STREAM* stream) {
  return AOL::SerializePool<PLAYER_ACTOR, ACTOR_PLAYER_POOL>(stream, &Actor_GetPlayerPoolRecord,
                                                             &Player_BindOnCourtActor);
}

int32_t Actor_SerializeBenchPlayerRefs(TEAMAI_STREAM* stream) {
  return AOL::SerializePool<BENCH_ACTOR, ACTOR_BENCH_POOL>(stream, &Actor_GetBenchPoolRecord, &Player_BindBenchActor);
}
