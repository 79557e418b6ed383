#include "gameplay/actors/team/court_substitutions.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/player_script.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/settings/game_settings.h"

namespace court_substitutions_local {
constexpr uint32_t kCameraFlag = 1u << 2;
constexpr float kProtection = 3.0f;

ACTOR_SUBSTITUTION_SERVICES services{};

int32_t PlayersPerSide() { return std::clamp(static_cast<int32_t>(GameType_GetRuleWord(4)), 0, 5); }

TEAM_GAME_RECORD* OwnerOf(const TeamCoachRecord* record) {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (record && t && t->control == record) return t;
  }
  return nullptr;
}

bool IsPending(const TeamCoachRecord* record, const PLAYERDATA* player) {
  return std::find(std::begin(record->requested), std::end(record->requested), player) !=
         std::end(record->requested);
}

GAME_ACTOR* ProtectedActor(const TeamCoachRecord* record, int32_t protect) {
  const RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* x = rules->restart_actor;
  if (!protect || rules->restart_count_left < 1 || !x) return nullptr;
  const PLAYERDATA* player = Actor_GetPlayerRow(x);
  if (player == rules->exempt_player || IsPending(record, player)) return nullptr;
  return x;
}

GAME_ACTOR* FindCarrier(GAME_ACTOR* first, const PLAYERDATA* player) {
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

// Any player or bench actor of either team that carries the player.
bool IsCarried(const PLAYERDATA* player) {
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a) == player) return true;
  return false;
}

void ClearEntry(TeamCoachRecord* record, int32_t slot) {
  record->requested[slot - 1] = nullptr;
  record->request_count = std::max(0, record->request_count - 1);
}

// A player leaving the game: off the court, his court time held.
void TakeOffCourt(PLAYERDATA* player) {
  PLAYER_GAME_STATE* s = Player_GetGameState(player);
  if (!s) return;
  s->game_flags &= ~PLAYER_GAME_ON_COURT;
  if (s->rules_record.court_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Hold(&s->rules_record.court_timer);
}

void PutOnCourt(PLAYERDATA* player, GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* s = Player_GetGameState(player);
  if (!s) return;
  s->game_flags |= PLAYER_GAME_ON_COURT;
  if (s->rules_record.court_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Release(&s->rules_record.court_timer);
  s->actor = actor;
}

// The contents of the two records trade places, except what stays with
// the body.
void ExchangeStates(ANIM_STATE* a, ANIM_STATE* b) {
  ANIM_STATE kept_a = *a;
  ANIM_STATE kept_b = *b;
  std::swap(*a, *b);
  for (auto [to, from] : {std::pair{a, &kept_a}, std::pair{b, &kept_b}}) {
    to->speed = from->speed;
    to->move_angle = from->move_angle;
    std::copy(std::begin(from->routine_block), std::end(from->routine_block), std::begin(to->routine_block));
    to->flag_word = from->flag_word;
  }
}

// The ball attachment went with the body: the holder word follows it.
void FollowBall(GAME_ACTOR* a, GAME_ACTOR* b) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->holder != a && ball->holder != b)) return;
  for (GAME_ACTOR* x : {a, b})
    for (const ACTOR_ATTACHMENT* n = x->attachments; n; n = n->next)
      if (n == &ball->attachment) {
        ball->holder = x;
        return;
      }
}
}  // namespace court_substitutions_local

namespace CSL = court_substitutions_local;

void Actor_SetSubstitutionServices(const ACTOR_SUBSTITUTION_SERVICES* services) {
  CSL::services = services ? *services : ACTOR_SUBSTITUTION_SERVICES{};
}
const ACTOR_SUBSTITUTION_SERVICES& Actor_GetSubstitutionServices() { return CSL::services; }

int32_t Actor_ApplyPendingSubstitutions(TeamCoachRecord* record, int32_t protect) {
  TEAM_GAME_RECORD* team = CSL::OwnerOf(record);
  if (!team) return 0;
  GAME_ACTOR* kept = CSL::ProtectedActor(record, protect);
  ACTOR_SUBSTITUTION_REPORT report[5] = {};
  record->pair_count = 0;
  const int32_t per_side = CSL::PlayersPerSide();
  for (int32_t slot = 1; slot <= per_side; ++slot) {
    PLAYERDATA* incoming = record->requested[slot - 1];
    if (!incoming) continue;
    GAME_ACTOR* actor = Player_FindBySlot(team, slot);
    if (actor && actor == kept) continue;
    PLAYERDATA* outgoing = Actor_GetPlayerRow(actor);
    // A slot without an actor has nobody to swap: its entry goes unapplied.
    if (actor && incoming != outgoing) {
      const int32_t n = record->pair_count++;
      report[n] = ACTOR_SUBSTITUTION_REPORT{slot, outgoing, incoming};
      record->pairs[n] = TEAM_COACH_PAIR{actor, incoming};
    }
    CSL::ClearEntry(record, slot);
  }
  record->notify_all = 0;
  if (record->pair_count > 0) TeamAI_AnnounceSubstitutions(team, record->pair_count, report);
  return record->pair_count;
}

int32_t Actor_SwapPendingPlayers(TEAM_GAME_RECORD* team) {
  TeamCoachRecord* record = team ? team->control : nullptr;
  if (!record) return 0;
  int32_t applied = 0;
  const int32_t per_side = CSL::PlayersPerSide();
  for (int32_t slot = 1; slot <= per_side; ++slot) {
    PLAYERDATA* incoming = record->requested[slot - 1];
    GAME_ACTOR* p = Player_FindBySlot(team, slot);
    if (!incoming || !p) continue;
    record->requested[slot - 1] = nullptr;
    PLAYERDATA* former = Actor_GetPlayerRow(p);
    const PLAYER_GAME_STATE* s = Player_GetGameState(incoming);
    GAME_ACTOR* on_floor = CSL::FindCarrier(team->first_player, incoming);
    GAME_ACTOR* bench = CSL::FindCarrier(team->first_bench, incoming);
    if (s && (s->game_flags & PLAYER_GAME_ON_COURT)) {
      // On the floor but not for this team: nothing here can move him.
      if (!on_floor) continue;
      Player_BindOnCourtActor(on_floor, former);
      Player_BindOnCourtActor(p, incoming);
      Anim_ResetActorToDefault(p, 0);
    } else if (bench) {
      Actor_ResetRumble();
      Player_BindOnCourtActor(p, incoming);
      Player_BindBenchActor(bench, former);
    } else {
      // Carried by an actor of neither list (the other team's): refused.
      if (CSL::IsCarried(incoming)) continue;
      CSL::TakeOffCourt(former);
      CSL::PutOnCourt(incoming, p);
      Actor_AsPlayer(p)->player = incoming;
      Player_BindOnCourtActor(p, incoming);
    }
    Anim_ResetActorToDefault(p, 0);
    applied = 1;
  }
  record->request_count = 0;
  return applied;
}

void Actor_ExchangeActors(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b || a == b) return;
  Ball_RestoreActorDefaultAnim(a);
  Ball_RestoreActorDefaultAnim(b);
  std::swap(a->attachments, b->attachments);
  for (GAME_ACTOR* x : {a, b})
    for (ACTOR_ATTACHMENT* n = x->attachments; n; n = n->next) n->owner = x;
  std::swap(a->pose, b->pose);
  std::swap(a->pose2, b->pose2);
  std::swap(a->scale, b->scale);
  std::swap(a->controller, b->controller);
  std::swap(a->anim_state, b->anim_state);
  std::swap(a->anim_player, b->anim_player);
  std::swap(a->physics, b->physics);
  CSL::FollowBall(a, b);
  const int32_t camera = CSL::services.is_gameplay_camera_active ? CSL::services.is_gameplay_camera_active() : 0;
  if (!camera) {
    const uint32_t bit_a = a->flags & CSL::kCameraFlag;
    a->flags = (a->flags & ~CSL::kCameraFlag) | (b->flags & CSL::kCameraFlag);
    b->flags = (b->flags & ~CSL::kCameraFlag) | bit_a;
  }
  if (a->anim_state && b->anim_state) CSL::ExchangeStates(a->anim_state, b->anim_state);
  if (a->controller && b->controller) std::swap(*a->controller, *b->controller);
  for (GAME_ACTOR* x : {a, b})
    if (x->anim_state) x->anim_state->facing_target = Anim_GetActorFacing(x);
  std::swap(a->move_mask, b->move_mask);
  Player_ClearScriptRecord(b);
  if (b->anim_state && b->anim_state->flag_word) Anim_SwitchState(b, &Anim_StandState);
  Ball_RestoreActorDefaultAnim(a);
  Ball_RestoreActorDefaultAnim(b);
  if (b->body) b->body->protected_until = GameTimer_GetRootSeconds() + CSL::kProtection;
}

int32_t Actor_AreSubstitutionsAllowed() {
  static constexpr int32_t kBlocking[] = {0x0a, 0x16, 0x17, 0x25, 0x26, 0x27, 0x2e, 0x30};
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const int32_t c = Anim_GetStateCategory(a);
    if (std::find(std::begin(kBlocking), std::end(kBlocking), c) != std::end(kBlocking)) return 0;
  }
  return 1;
}

int32_t Actor_IsLeadOfficialInCategory3D() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_REFEREE) return Anim_GetStateCategory(a) == 0x3d ? 1 : 0;
  return 0;
}

int32_t Actor_FindEnteringPlayer(int32_t start, const ACTOR_LINEUP_ENTRY* old_list, int32_t old_count,
                                 const ACTOR_LINEUP_ENTRY* new_list, int32_t new_count) {
  for (int32_t i = start < 0 ? 0 : start; i < new_count; ++i) {
    bool known = false;
    for (int32_t j = 0; j < old_count && !known; ++j) known = old_list[j].player == new_list[i].player;
    if (!known) return i;
  }
  return new_count;
}

int32_t Actor_AreSubstitutionsEnabled() {
  const int32_t type = GameMode_GetPlayType();
  return type == 4 || type == 5 || !Actor_GetFirstBench() ? 0 : 1;
}
