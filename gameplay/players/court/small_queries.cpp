#include "gameplay/players/court/small_queries.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/roster/history/arena_records.h"

namespace small_queries_local {

constexpr float kBringUpReach = 304.8f;
constexpr float kVenueSideX = 762.0f;
constexpr uint32_t kVenueSwapsSides = 1u << 29;
constexpr int32_t kNoPosition = 5;
constexpr int32_t kSizeClasses[6] = {0, 0, 1, 2, 2, 0};

constexpr int32_t C = PLAYER_TYPE_GET_COMPOSITE;
constexpr int32_t GE = PLAYER_TYPE_AT_LEAST;
constexpr int32_t LE = PLAYER_TYPE_AT_MOST;
constexpr int32_t OR = PLAYER_TYPE_OR;
constexpr int32_t END = PLAYER_TYPE_END;

// Ratings 2, 3 and 14, levels 40 and 41 and attributes 57 and 62 are
// RATING_INDEX fields read with the shoe bonus.
constexpr PLAYER_TYPE_ROW kPlayerTypes[PLAYER_TYPE_ROWS] = {
    {0, {{GE, C, 80}, {GE, 14, 85}, {LE, 57, 70}, {END, 0, 0}}},
    {1, {{GE, C, 80}, {GE, 62, 80}, {GE, 57, 75}, {END, 0, 0}}},
    {2, {{GE, 3, 75}, {GE, C, 70}, {OR, 0, 0}, {GE, 2, 80}, {GE, C, 70}, {END, 0, 0}}},
    {3, {{GE, 3, 80}, {LE, C, 80}, {END, 0, 0}}},
    {4, {{GE, 40, 80}, {GE, 41, 80}, {LE, 2, 75}, {END, 0, 0}}},
    {5, {{LE, C, 80}, {GE, 2, 75}, {END, 0, 0}}},
    {6, {{GE, 14, 0}, {END, 0, 0}}},
};

int32_t TypeValue(const PLAYERDATA* player, int32_t getter) {
  if (getter == PLAYER_TYPE_GET_COMPOSITE) return RosterRecord_GetCompositeRating(player);
  return RosterRecord_GetFieldByIndex(player, getter);
}

int32_t PositionCode(const PLAYERDATA* player, int32_t shift) {
  const int32_t code = static_cast<int32_t>(player->word52 >> shift & 7u);
  return code > kNoPosition ? kNoPosition : code;
}
int32_t Primary(const PLAYERDATA* player) { return PositionCode(player, 8); }
int32_t Secondary(const PLAYERDATA* player) { return PositionCode(player, 11); }

// No secondary position counts as the primary's class doubled again.
int32_t SizeKey(const PLAYERDATA* player) {
  const int32_t primary = Player_GetPositionSizeClass(Primary(player));
  const int32_t secondary = Secondary(player);
  return 2 * primary + (secondary == kNoPosition ? 2 * primary : Player_GetPositionSizeClass(secondary));
}

float Now() { return GameTimer_GetRootSeconds(); }

void SetEntryWord(PLAYER_MULTI_LIST* list, int32_t word, uint32_t value) {
  if (!list) return;
  int32_t count = list->count;
  if (count > PLAYER_MULTI_LIST_ENTRIES) count = PLAYER_MULTI_LIST_ENTRIES;
  for (int32_t i = 0; i < count; ++i) list->entries[i][word] = value;
}

const ANIM_MULTI_CLIP* Multi(const ANIM_REF& ref) {
  return reinterpret_cast<const ANIM_MULTI_CLIP*>(ref.animation.get());
}

uint32_t FloatWord(float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

}  // namespace small_queries_local

// ------------------------------------------------- player queries

int32_t Player_GetExertionLevel(const GAME_ACTOR* actor) {
  if (!actor) return 2;
  // The guarding locomotion state would come first; the state machine has no
  // such state, so no actor can be in it and it is not tested.
  const uint32_t clip_word = actor->anim_player ? actor->anim_player->clip_word : 0u;
  if (clip_word & 0x10u) return 4;
  if (const ACTOR_CONTROLLER* c = actor->controller) {
    if (c->user_slot == -1) {
      if (c->buttons & 1u) return 0;
    } else if (c->assist_flags == 0 && (c->buttons & 5u)) {
      return 0;
    }
  }
  if (clip_word & 0x40u) return 3;
  if (clip_word & 0x80u) return 2;
  if (clip_word & 0x300u) return 1;
  return 2;
}

int32_t Player_IsBringingBallUp(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->court_side || !actor->physics) return 0;
  bool holds = false;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) holds = true;
  if (!holds) return 0;
  const float direction = static_cast<float>(actor->team->court_side->attack_direction);
  const float d = actor->physics->position[2] * direction;
  if (d > small_queries_local::kBringUpReach) return 0;
  if (const TEAM_GAME_RECORD* opponent = actor->team->opponent) {
    for (const GAME_ACTOR* o = opponent->first_player; o; o = Actor_GetNextTeammate(o))
      if (o->physics && d > o->physics->position[2] * direction) return 0;
  }
  return 1;
}

const PLAYER_TYPE_ROW* Player_GetPlayerTypeTable() { return small_queries_local::kPlayerTypes; }

int32_t Player_PlayerTypeRowMatches(const PLAYER_TYPE_ROW* row, const PLAYERDATA* player) {
  if (!row || !player) return 0;
  bool holds = true;
  for (const PLAYER_TYPE_ENTRY& e : row->entries) {
    if (e.kind == PLAYER_TYPE_END) return holds ? 1 : 0;
    if (e.kind == PLAYER_TYPE_OR) {
      if (holds) return 1;
      holds = true;
      continue;
    }
    const int32_t v = small_queries_local::TypeValue(player, e.getter);
    const bool ok = e.kind == PLAYER_TYPE_AT_LEAST ? v >= e.threshold : v <= e.threshold;
    if (!ok) holds = false;
  }
  return holds ? 1 : 0;  // a row that fills every entry has no end entry
}

int32_t Player_ClassifyPlayerType(const PLAYERDATA* player) {
  if (!player) return PLAYER_TYPE_DEFAULT;
  for (const PLAYER_TYPE_ROW& row : small_queries_local::kPlayerTypes)
    if (Player_PlayerTypeRowMatches(&row, player)) return row.result;
  return PLAYER_TYPE_DEFAULT;
}

float Player_GetPositionKey(const PLAYERDATA* player) {
  if (!player) return 0.0f;
  const int32_t primary = small_queries_local::Primary(player);
  int32_t secondary = small_queries_local::Secondary(player);
  if (secondary == small_queries_local::kNoPosition) secondary = primary;
  return static_cast<float>(10 * primary + secondary);
}

int32_t Player_GetPositionSizeClass(int32_t position) {
  if (position < 0 || position > small_queries_local::kNoPosition) position = small_queries_local::kNoPosition;
  return small_queries_local::kSizeClasses[position];
}

int32_t Player_ComparePlayersBySize(const PLAYERDATA* a, const PLAYERDATA* b) {
  if (!a || !b) return 0;
  if (a->height_cm < b->height_cm) return -1;
  if (a->height_cm > b->height_cm) return 1;
  const int32_t ka = small_queries_local::SizeKey(a);
  const int32_t kb = small_queries_local::SizeKey(b);
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int32_t Player_IsVenueSpotOnSide(int32_t home_flag, const float* spot) {
  if (!spot) return 0;
  bool flag = home_flag != 0;
  if (const STADIUMDATA* venue = GameMode_GetVenue())
    if (venue->word48 & small_queries_local::kVenueSwapsSides) flag = !flag;
  if (!(std::fabs(spot[0]) > small_queries_local::kVenueSideX)) return 0;
  if (flag ? !(spot[2] <= 0.0f) : !(spot[2] >= 0.0f)) return 0;
  return spot[3] == 1.0f ? 1 : 0;
}

int32_t Player_AcceptAnySpot(const float*) { return 1; }

int32_t Player_GetFormationZone(const PLAYER_FORMATION_TABLE* table, int32_t row, int32_t column, int32_t mirror,
                                PLAYER_FORMATION_ENTRY* out) {
  if (!table || !out || row < 0 || row > PLAYER_FORMATION_LAST_ROW || column < 0 ||
      column >= PLAYER_FORMATION_COLUMNS)
    return 0;
  bool mirrored = mirror != 0;
  if (row >= PLAYER_FORMATION_ROWS) {
    row -= 3;
    mirrored = !mirrored;
  }
  if (!mirrored) {
    *out = table->rows[row][column];
    return 1;
  }
  column = table->mirror_column[column];
  if (column < 0 || column >= PLAYER_FORMATION_COLUMNS) return 0;
  PLAYER_FORMATION_ENTRY e = table->rows[row][column];
  if (e.zone >= 41 && e.zone <= 71)
    e.zone -= 31;
  else if (e.zone >= 10 && e.zone <= 40)
    e.zone += 31;
  *out = e;
  return 1;
}

float Player_RandomUnit() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next()));
}

int32_t Player_IsNaNFloat(float x) {
  const uint32_t w = small_queries_local::FloatWord(x);
  return (w & 0x7F800000u) == 0x7F800000u && (w & 0x007FFFFFu) != 0 ? 1 : 0;
}

int32_t Player_MaskContains(uint64_t mask, uint64_t bits) { return (mask & bits) == bits ? 1 : 0; }

// ------------------------------------------------- animation rows

ANIM_CLIP* Player_SelectRowClip(const PLAYER_ROW_OWNER* owner) {
  if (!owner || !owner->row) return nullptr;
  const ANIM_REF& ref = owner->row->animations[owner->second ? 1 : 0];
  if (owner->row->flags & 0xC0u) return Anim_GetMultiClipActorClip(small_queries_local::Multi(ref), 0);
  return ref.animation.get();
}

ANIM_CLIP* Player_SelectPairClip(const PLAYER_ANIM_ROW* row, int32_t second) {
  if (!row) return nullptr;
  const ANIM_REF& ref = row->animations[second ? 1 : 0];
  if (row->flags & 0x1u) return Anim_GetMultiClipActorClip(small_queries_local::Multi(ref), 0);
  if (row->flags & 0x40u) return Anim_GetMultiClipActorClip(small_queries_local::Multi(ref), 1);
  return ref.animation.get();
}

int32_t Player_IsRowFlag5Clear(const PLAYER_ROW_OWNER* owner) {
  if (!owner || !owner->row) return 0;
  return owner->row->flags & 0x20u ? 0 : 1;
}

ANIM_CLIP* Player_GetRequestClip(const PLAYER_ROW_OWNER* owner, const PLAYER_ANIM_REQUEST* request) {
  if (!request) return nullptr;
  if (request->kind == PLAYER_REQUEST_SPECIAL_KIND && request->code == PLAYER_REQUEST_SPECIAL_CODE) {
    if (!owner || !owner->anims) return nullptr;
    ANIM_CLIP* first = owner->anims->special[0].animation.get();
    return first ? first : owner->anims->special[1].animation.get();
  }
  const int32_t k = static_cast<int32_t>(request->code >> 8 & 3u);
  if (k == 0) return request->animation.animation.get();
  return Anim_GetMultiClipActorClip(small_queries_local::Multi(request->animation), k - 1);
}

int32_t Player_IsRequestBit30(const PLAYER_ANIM_REQUEST* request) {
  return request && (request->code & (1u << 30)) ? 1 : 0;
}

int32_t Player_RequestHasFlags(const PLAYER_ANIM_REQUEST* request) {
  if (!request) return 0;
  const uint32_t kind_mask = request->code & (1u << 30) ? 0x3D0000u : 0x70000100u;
  return (request->code & 0x00FFF000u) || (request->kind & kind_mask) ? 1 : 0;
}

int32_t Player_ClipHasMarkedChannel(const ANIM_CLIP* clip) {
  if (!clip) return 0;
  return Anim_HasNamedChannel(clip, 0x7432485Bu) || Anim_HasNamedChannel(clip, 0x7F115583u) ? 1 : 0;
}

void Player_PlayClipAt(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time, float rate, int32_t turn) {
  if (!actor || !clip) return;
  Anim_PlayOnActorSimple(actor, clip, start_time, 0.0f, rate, turn, 1, 1, nullptr);
}

// ------------------------------------------------- record operations

void Player_SaveControlInput(const ACTOR_CONTROLLER* controller, PLAYER_CONTROL_INPUT* out) {
  if (!controller || !out) return;
  out->stick_magnitude = controller->stick_magnitude;
  out->stick_angle = controller->stick_angle;
  out->buttons = controller->buttons;
  out->requested_move = controller->requested_move;
  out->move_arg = controller->move_arg;
  out->force_switch = controller->force_switch;
}

void Player_RestoreControlInput(ACTOR_CONTROLLER* controller, const PLAYER_CONTROL_INPUT* input) {
  if (!controller || !input) return;
  controller->stick_magnitude = input->stick_magnitude;
  controller->stick_angle = input->stick_angle;
  controller->buttons = input->buttons;
  controller->requested_move = input->requested_move;
  controller->move_arg = input->move_arg;
  controller->force_switch = input->force_switch;
}

void Player_SetAssistAndClearInput(GAME_ACTOR* actor, uint32_t bits) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->controller) return;
  actor->controller->assist_flags |= bits;
  actor->controller->buttons = 0;
  actor->controller->stick_magnitude = 0.0f;
}

int32_t Player_IsUserTeamControl(const TeamCoachRecord* control) {
  return control && (control->flags & 1u) ? 1 : 0;
}

int32_t Player_TeamControlHasBits01(const TeamCoachRecord* control) {
  return control && (control->flags & 3u) ? 1 : 0;
}

void Player_CopyContactRecord(RULES_CONTACT_RECORD* out) {
  if (out) *out = *Rules_GetContactRecord();
}

void Player_SavePreviousRulesRecord() { *Rules_GetPreviousSecondRecord() = *Rules_GetSecondRecord(); }

int32_t Player_IsPossessionTimerNegative() { return Rules_GetPossessionTimer()->value < 0.0f ? 1 : 0; }

int32_t Player_SetRulesStateCode(int32_t code) {
  RULES_SITUATION_CODE* s = Rules_GetSituationCode();
  const int32_t old = s->code;
  s->previous_code = old;
  s->code = code;
  s->previous_time = s->time;
  s->time = small_queries_local::Now();
  return old;
}

void Player_StartPhysicsTimer(PLAYER_TIMED_BLOCK* block, float value) {
  if (!block) return;
  block->value = value;
  block->start_time = small_queries_local::Now();
  block->active = 1;
  block->counter = 0;
  block->factor = 1.0f;
}

int32_t Player_IsTimePassed(const float* time) {
  return time && *time > 0.0f && *time < small_queries_local::Now() ? 1 : 0;
}

float Player_PickIndexedFloat(const PLAYER_INDEXED_FLOATS* record) {
  if (!record) return 0.0f;
  return record->index != -1 ? record->first : record->second;
}

void Player_SetEntryWord1(PLAYER_MULTI_LIST* list, uint32_t value) { small_queries_local::SetEntryWord(list, 1, value); }
void Player_SetEntryWord2(PLAYER_MULTI_LIST* list, uint32_t value) { small_queries_local::SetEntryWord(list, 2, value); }
void Player_SetEntryWord3(PLAYER_MULTI_LIST* list, uint32_t value) { small_queries_local::SetEntryWord(list, 3, value); }

void Player_ResetMotionRecordA(PLAYER_MOTION_RECORD_A* record) {
  if (!record) return;
  const uint32_t kept = record->words[19];
  *record = PLAYER_MOTION_RECORD_A{};
  record->words[10] = record->words[11] = small_queries_local::FloatWord(-1.0f);
  record->words[14] = small_queries_local::FloatWord(1.0f);
  record->words[19] = kept;
}

void Player_ResetMotionRecordB(PLAYER_MOTION_RECORD_B* record) {
  if (!record) return;
  const uint32_t kept = record->words[22];
  *record = PLAYER_MOTION_RECORD_B{};
  record->words[21] = small_queries_local::FloatWord(1.0f);
  record->words[22] = kept;
}

void Player_ClearTwoEntries(PLAYER_TWO_ENTRIES* record) {
  if (record) *record = PLAYER_TWO_ENTRIES{};
}

uint8_t* Player_GetBlockEntryAddress(uint8_t* base, int32_t section, int32_t index) {
  if (!base) return nullptr;
  if (index > PLAYER_BLOCK_LAST_ENTRY) index = PLAYER_BLOCK_LAST_ENTRY;
  if (index < 0) index = 0;  // a negative index would address before the array
  const int32_t offset = section == 0 ? 640 : (section == 1 ? 5444 : 10248);
  return base + offset + PLAYER_BLOCK_ENTRY_SIZE * index;
}
