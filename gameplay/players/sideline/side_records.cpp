#include "gameplay/players/sideline/side_records.h"

#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/state/shared_cache.h"

namespace side_records_local {

constexpr uint32_t kModelPartsTag = 0x3A889A7Au;
constexpr uint32_t kModelPartsLine = 472;
constexpr int32_t kKind4Attachment = 4;

PLAYER_SIDE_SERVICES services = {};

constexpr OFF_BALL_CALL_RECORD kCallReset = {nullptr, nullptr, nullptr, OFF_BALL_CALL_RESET_STATE_ID,
                                             OFF_BALL_CALL_NONE, 0, -1};
OFF_BALL_CALL_RECORD home_call = kCallReset;
OFF_BALL_CALL_RECORD away_call = kCallReset;

RECENT_PLAYER_MARK recent_mark = {};

constexpr DRINK_PROP_STATE kDrinkReset = {0, 0, 1, 0, nullptr};
DRINK_PROP_STATE drink_prop = kDrinkReset;

PLAYER_EFFECT_SLOT effect_slots[PLAYER_EFFECT_SLOTS] = {};

GAME_ACTOR* handler_candidate = nullptr;
int32_t mascots_suppressed = 0;

int32_t IsPropSlotActive(int32_t slot) { return services.is_prop_slot_active ? services.is_prop_slot_active(slot) : 0; }

void RemoveDrinkProp() {
  if (services.remove_prop_slot) services.remove_prop_slot(DRINK_PROP_SLOT);
}

void ReleaseDrinkResource() {
  GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), DRINK_PROP_RESOURCE_HASH, nullptr);
}

}  // namespace side_records_local

namespace SRL = side_records_local;

void Player_SetSideServices(const PLAYER_SIDE_SERVICES* services) {
  SRL::services = services ? *services : PLAYER_SIDE_SERVICES{};
}
const PLAYER_SIDE_SERVICES& Player_GetSideServices() { return SRL::services; }

// ------------------------------------------------- off-ball calls

OFF_BALL_CALL_RECORD* Player_GetOffBallCallRecord(const TEAM_GAME_RECORD* team) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  return team && team == home ? &SRL::home_call : &SRL::away_call;
}

void Player_StartOffBallCall(int32_t away, GAME_ACTOR* caller, GAME_ACTOR* target, TEAM_GAME_RECORD* team,
                             int32_t slot, OFF_BALL_CALL_RECORD* record) {
  if (!record) return;
  const int32_t side = away ? 1 : 0;
  record->caller = caller;
  record->target = target;
  record->team = team;
  record->game_state_id = GameType_GetCurrentStateId();
  record->state = OFF_BALL_CALL_SHOWN;
  record->side_value = SRL::services.side_value ? SRL::services.side_value(side, 0, 0, 1) : 0;
  record->slot = slot;
  if (SRL::services.show_off_ball_call)
    SRL::services.show_off_ball_call(away ? 0 : 1, Actor_GetCourtSlot(caller), Actor_GetCourtSlot(target));
}

int32_t Player_IsOffBallCallShown(const TEAM_GAME_RECORD* team) {
  return Player_GetOffBallCallRecord(team)->state == OFF_BALL_CALL_SHOWN ? 1 : 0;
}

int32_t Player_IsOffBallCallSilent(const TEAM_GAME_RECORD* team) {
  return Player_GetOffBallCallRecord(team)->state == OFF_BALL_CALL_SILENT ? 1 : 0;
}

GAME_ACTOR* Player_GetOffBallCallTarget(const TEAM_GAME_RECORD* team) {
  const OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(team);
  return r->state == OFF_BALL_CALL_SHOWN ? r->target : nullptr;
}

void Player_ClearOffBallCall(OFF_BALL_CALL_RECORD* record) {
  if (!record) return;
  *record = SRL::kCallReset;
  if (SRL::services.hide_off_ball_call) SRL::services.hide_off_ball_call(record == &SRL::home_call ? 1 : 0);
}

void Player_ResetOffBallCall(const TEAM_GAME_RECORD* team) { Player_ClearOffBallCall(Player_GetOffBallCallRecord(team)); }

void Player_EndOffBallCall(const TEAM_GAME_RECORD* team) {
  OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(team);
  if (r->state != OFF_BALL_CALL_SHOWN) return;
  if (SRL::services.clear_call_panels) SRL::services.clear_call_panels();
  Player_ClearOffBallCall(r);
}

void Player_ResetOffBallCalls() {
  SRL::home_call = SRL::kCallReset;
  SRL::away_call = SRL::kCallReset;
  SRL::recent_mark = {};
}

// ------------------------------------------------- recent-player mark

RECENT_PLAYER_MARK* Player_GetRecentPlayerMark() { return &SRL::recent_mark; }
int32_t Player_GetRecentMarkValue() { return SRL::recent_mark.value; }
void Player_ClearRecentMark() { SRL::recent_mark = {}; }

// ------------------------------------------------- drink prop

DRINK_PROP_STATE* Player_GetDrinkPropState() { return &SRL::drink_prop; }

void Player_ResetDrinkPropState() {
  SRL::drink_prop = SRL::kDrinkReset;
  SRL::drink_prop.enabled = 1;
}

void Player_OnDrinkPropLoaded(int32_t result) {
  DRINK_PROP_STATE& d = SRL::drink_prop;
  d.load_result = result;
  if (!result) return;
  d.loaded = 1;
  if (!SRL::IsPropSlotActive(DRINK_PROP_SLOT) && SRL::services.create_prop_slot)
    SRL::services.create_prop_slot(DRINK_PROP_SLOT);
  SRL::effect_slots[DRINK_PROP_SLOT].off = 1;
}

void Player_ReleaseDrinkProp() {
  DRINK_PROP_STATE& d = SRL::drink_prop;
  if (d.load_requested) {
    if (SRL::IsPropSlotActive(DRINK_PROP_SLOT)) SRL::RemoveDrinkProp();
    SRL::ReleaseDrinkResource();
    d.loaded = 0;
    d.load_result = 1;
    d.load_requested = 0;
  }
  d.team = nullptr;
}

void Player_ResetDrinkProp() {
  if (SRL::IsPropSlotActive(DRINK_PROP_SLOT)) {
    SRL::RemoveDrinkProp();
    SRL::ReleaseDrinkResource();
  }
  SRL::drink_prop = SRL::kDrinkReset;
}

// ------------------------------------------------- court effect slots

PLAYER_EFFECT_SLOT* Player_GetEffectSlot(int32_t index) {
  return index >= 0 && index < PLAYER_EFFECT_SLOTS ? &SRL::effect_slots[index] : nullptr;
}

// ------------------------------------------------- small switches

GAME_ACTOR* Player_GetHandlerCandidate() { return SRL::handler_candidate; }
void Player_SetHandlerCandidate(GAME_ACTOR* actor) { SRL::handler_candidate = actor; }

void Player_SetMascotsSuppressed(int32_t value) { SRL::mascots_suppressed = value; }
int32_t Player_GetMascotsSuppressed() { return SRL::mascots_suppressed; }

void Player_SetMascotsActive(int32_t flag) {
  for (GAME_ACTOR* m = Actor_GetKindHead(ACTOR_KIND_MASCOT); m; m = Actor_GetNextOfKind(m)) {
    if (flag)
      m->flags &= ~ACTOR_FLAG_SKIP;
    else
      m->flags |= ACTOR_FLAG_SKIP;
  }
}

ACTOR_ATTACHMENT* Player_FindKind4Attachment(const GAME_ACTOR* actor) {
  for (ACTOR_ATTACHMENT* a = actor ? actor->attachments : nullptr; a; a = a->next)
    if (a->kind == SRL::kKind4Attachment) return a;
  return nullptr;
}

// ------------------------------------------------- end of the gameplay

void Player_ReleaseModelParts() {
  // Second, first, third: the order the player models take them apart in.
  static constexpr int32_t kOrder[PLAYER_MODEL_PARTS] = {1, 0, 2};
  if (PLAYER_GAME_STATE* states = Player_GetGameStates())
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
      for (int32_t k : kOrder) {
        void*& part = states[i].model_parts[k];
        Player_ReleaseModelPart(k, part);
        part = nullptr;
      }
  if (void* block = Player_TakeModelPartsBlock())
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(block, SRL::kModelPartsTag, SRL::kModelPartsLine);
}
