#include "gameplay/coach/anim_tables.h"

#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/anim_tables.h"
#include "league/records/ratings/overall_rating.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "league/records/small_accessors.h"

namespace anim_tables_local {
SHOWCASE_ROW_A table_a[SHOWCASE_ROWS_A] = {};
SHOWCASE_ROW_B table_b[SHOWCASE_ROWS_B] = {};
ANIM_REF turns[2] = {{676400484u, {}}, {1237235751u, {}}};
constexpr int32_t kSlots[GAMETYPE_HANDLE_SLOTS] = {1, 2, 3, 4, 0};
GAMETYPE_HANDLE_SERVICES services{};
ANIM_REF handed[2] = {};
GAMETYPE_SHOWCASE_RESOURCES showcase{};

void ResolveRefs(ANIM_REF* refs, int32_t count) {
  for (int32_t i = 0; refs && i < count; ++i) Anim_ResolveNameHash(&refs[i]);
}

int32_t Count(SHOWCASE_ENTRY* entries) {
  int32_t n = 0;
  while (n < SHOWCASE_ENTRIES && Anim_GetRefAnimation(&entries[n].a) && Anim_GetRefAnimation(&entries[n].b)) ++n;
  return n;
}
void* Anim(SHOWCASE_ENTRY* entries, int32_t use_b, int32_t entry) {
  if (entry < 0 || entry >= SHOWCASE_ENTRIES) return nullptr;
  SHOWCASE_ENTRY& e = entries[entry];
  ANIM_REF* ref = use_b ? &e.b : &e.a;
  if (e.kind >= 1 && e.kind <= 3) return Anim_GetMultiClipActorClip(Anim_GetRefMultiAnimation(ref), e.kind - 1);
  return Anim_GetRefAnimation(ref);
}
int32_t Pair(KZPTR32<uint32_t> p, int32_t n, void** pointer, int32_t* count) {
  if (pointer) *pointer = p.get();
  if (count) *count = n;
  return p ? 1 : 0;
}
void NoList(void** pointer, int32_t* count) {
  if (pointer) *pointer = nullptr;
  if (count) *count = 0;
}
bool InA(int32_t row) { return row >= 0 && row < SHOWCASE_ROWS_A; }
bool InB(int32_t row) { return row >= 0 && row < SHOWCASE_ROWS_B; }
uint32_t Kind(uint32_t handle) { return handle & 0xFu; }
int32_t Index(uint32_t handle) { return static_cast<int32_t>((handle >> 4) & 0xFFFFu); }
}  // namespace anim_tables_local

namespace AT = anim_tables_local;

SHOWCASE_ROW_A* GameType_GetShowcaseTableA() { return AT::table_a; }
SHOWCASE_ROW_B* GameType_GetShowcaseTableB() { return AT::table_b; }

int32_t GameType_CountShowcaseEntriesA(int32_t row) { return AT::InA(row) ? AT::Count(AT::table_a[row].entries) : 0; }
int32_t GameType_CountShowcaseEntriesB(int32_t row) { return AT::InB(row) ? AT::Count(AT::table_b[row].entries) : 0; }
void* GameType_GetShowcaseAnimA(int32_t row, int32_t use_b, int32_t entry) {
  return AT::InA(row) ? AT::Anim(AT::table_a[row].entries, use_b, entry) : nullptr;
}
void* GameType_GetShowcaseAnimB(int32_t row, int32_t use_b, int32_t entry) {
  return AT::InB(row) ? AT::Anim(AT::table_b[row].entries, use_b, entry) : nullptr;
}
int32_t GameType_GetShowcaseRowA(int32_t row, void** pointer, int32_t* count) {
  if (!AT::InA(row)) return AT::Pair({}, 0, pointer, count);
  return AT::Pair(AT::table_a[row].pointer, AT::table_a[row].word1, pointer, count);
}
int32_t GameType_GetShowcasePairB1(int32_t row, void** pointer, int32_t* count) {
  if (!AT::InB(row)) return AT::Pair({}, 0, pointer, count);
  return AT::Pair(AT::table_b[row].pointer_5, AT::table_b[row].count_6, pointer, count);
}
int32_t GameType_GetShowcasePairB2(int32_t row, void** pointer, int32_t* count) {
  if (!AT::InB(row)) return AT::Pair({}, 0, pointer, count);
  return AT::Pair(AT::table_b[row].pointer_3, AT::table_b[row].count_4, pointer, count);
}
int32_t GameType_GetShowcaseWordA1(int32_t row) { return AT::InA(row) ? AT::table_a[row].word1 : 0; }
float GameType_GetShowcaseFloatA2(int32_t row) { return AT::InA(row) ? AT::table_a[row].word2 : 0.0f; }
uint32_t GameType_GetShowcaseWordB0(int32_t row) { return AT::InB(row) ? AT::table_b[row].word0 : 0u; }
float GameType_GetShowcaseFloatB1(int32_t row) { return AT::InB(row) ? AT::table_b[row].word1 : 0.0f; }
void GameType_GetFixedList1(void** pointer, int32_t* count) { AT::NoList(pointer, count); }
void GameType_GetFixedList2(void** pointer, int32_t* count) { AT::NoList(pointer, count); }
void GameType_GetFixedList3(void** pointer, int32_t* count) { AT::NoList(pointer, count); }
void GameType_GetFixedList4(void** pointer, int32_t* count) { AT::NoList(pointer, count); }
void GameType_GetFixedList5(void** pointer, int32_t* count) { AT::NoList(pointer, count); }

void GameType_ResolveShowcaseTables() {
  for (SHOWCASE_ROW_A& row : AT::table_a)
    for (SHOWCASE_ENTRY& e : row.entries) {
      Anim_ResolveNameHash(&e.a);
      Anim_ResolveNameHash(&e.b);
    }
  for (SHOWCASE_ROW_B& row : AT::table_b)
    for (SHOWCASE_ENTRY& e : row.entries) {
      Anim_ResolveNameHash(&e.a);
      Anim_ResolveNameHash(&e.b);
    }
}

GAMETYPE_SHOWCASE_RESOURCES* GameType_GetShowcaseResources() { return &AT::showcase; }

void GameType_ResolveAnimList(GAMETYPE_ANIM_LIST_ENTRY* list, int32_t count) {
  for (int32_t i = 0; list && i < count; ++i) {
    GAMETYPE_ANIM_LIST_ENTRY& e = list[i];
    const uint32_t context = (e.flags & GAMETYPE_LIST_GROUP_CONTEXT) ? ANIM_PACKAGE_GROUP_HASH : e.context_hash;
    e.actor_clips[0] = e.actor_clips[1] = nullptr;
    if (!Anim_IsNamedHash(e.name_hash)) {
      e.resource = nullptr;
      continue;
    }
    if (!(e.flags & (GAMETYPE_LIST_MULTI_SLOT0 | GAMETYPE_LIST_MULTI_SLOT1))) {
      e.resource = Anim_FindSingleActorAnim(e.name_hash, context, 1);
      continue;
    }
    ANIM_MULTI_CLIP* multi = Anim_FindMultiActorAnim(e.name_hash, context, 1);
    e.resource = reinterpret_cast<ANIM_CLIP*>(multi);
    for (int32_t k = 0; k < 2; ++k)
      if (multi && (e.flags & (1u << k))) e.actor_clips[k] = Anim_GetMultiClipActorClip(multi, k);
  }
}

void GameType_ResolveNamedList() { AT::ResolveRefs(AT::showcase.named.get(), AT::showcase.named_count); }

void GameType_ResetShowcaseResources() {
  GAMETYPE_SHOWCASE_RESOURCES& r = AT::showcase;
  for (uint32_t& w : r.words) w = 0;
  AT::ResolveRefs(r.header.get(), r.header_count);
  for (GAMETYPE_SHOWCASE_TRIPLE& t : r.triples) AT::ResolveRefs(t.anims, 3);
  for (auto& pair : r.pairs) GameType_ResolveAnimList(pair, 2);
  GameType_ResolveNamedList();
}

void GameType_ResolveScriptPair(GAMETYPE_SCRIPT_PAIR* entry) {
  if (!entry) return;
  const uint32_t context = (entry->context_flags & GAMETYPE_PAIR_IN_SCRIPT_CONTEXT) ? GAMETYPE_SCRIPT_CONTEXT_HASH : 0u;
  for (ANIM_REF& r : entry->anims) {
    if (!Anim_IsNamedHash(r.name_hash)) {
      r.animation = nullptr;
      continue;
    }
    r.animation = (entry->context_flags & GAMETYPE_PAIR_MULTI_ACTOR)
                      ? reinterpret_cast<ANIM_CLIP*>(Anim_FindMultiActorAnim(r.name_hash, context, 1))
                      : Anim_FindSingleActorAnim(r.name_hash, context, 1);
  }
}

namespace anim_tables_local {
bool Registered(const ANIM_REF* set) {
  for (int32_t k = 0; k < ANIM_REGISTRATION_TABLES; ++k) {
    const ANIM_REGISTRATION_ROW* table = Anim_GetRegistrationTable(k);
    for (int32_t i = 0; i < ANIM_REGISTRATION_ROWS; ++i)
      if (table[i].ref == set) return true;
  }
  return false;
}
// The owner's n consecutive sets into the registry's empty rows, the first
// table first; a set already there keeps its row. All or none: a registry
// without room for every new set takes none of them.
int32_t RegisterSets(ANIM_REF* owner, int32_t n) {
  if (!owner) return 0;
  ANIM_REF* sets[4];
  int32_t fresh = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!Registered(&owner[i])) sets[fresh++] = &owner[i];
  ANIM_REGISTRATION_ROW* rows[4];
  int32_t found = 0;
  for (int32_t k = 0; k < ANIM_REGISTRATION_TABLES && found < fresh; ++k) {
    ANIM_REGISTRATION_ROW* table = Anim_GetRegistrationTable(k);
    for (int32_t i = 0; i < ANIM_REGISTRATION_ROWS && found < fresh; ++i)
      if (!table[i].ref) rows[found++] = &table[i];
  }
  if (found < fresh) return 0;
  for (int32_t i = 0; i < fresh; ++i) *rows[i] = ANIM_REGISTRATION_ROW{sets[i], {0, 0}};
  return 1;
}
}  // namespace anim_tables_local

int32_t GameType_RegisterAnimSets2(ANIM_REF* owner) { return AT::RegisterSets(owner, 2); }
int32_t GameType_RegisterAnimSets4(ANIM_REF* owner) { return AT::RegisterSets(owner, 4); }

void GameType_ResolveTurnAnims() {
  for (ANIM_REF& r : AT::turns) Anim_ResolveNameHash(&r);
}
ANIM_CLIP* GameType_GetTurnAnim(int32_t right) { return Anim_GetRefAnimation(&AT::turns[right ? 1 : 0]); }
int32_t GameType_IsAbove035(float value) { return value >= 0.35f; }
int32_t GameType_IsBelow33(int32_t value) { return value < 33; }
int32_t GameType_IsRatingAtLeast40(const PLAYERDATA* player) {
  return player && RosterRecord_GetOverallRating(player) >= 40 ? 1 : 0;
}
void GameType_SelectSituationAnim(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t held = Anim_ActorHoldsBall(actor);
  Anim_SelectBySpeedAndAngle(actor, Anim_GetFacingTable(held ? ANIM_FACING_HELD_BALL : ANIM_FACING_FREE));
}

GAMETYPE_HANDLE_SERVICES& GameType_GetHandleServices() { return AT::services; }
void GameType_ResetHandleServices() { AT::services = GAMETYPE_HANDLE_SERVICES{}; }

int32_t GameType_GetHandleSlot(int32_t index) {
  return index >= 0 && index < GAMETYPE_HANDLE_SLOTS ? AT::kSlots[index] : -1;
}
int32_t GameType_GetHandleSchemePair(int32_t index) { return CourtEval_GetControlStateRow(index) ? index : -1; }

uint32_t GameType_MakeSlotHandle(int32_t slot) {
  for (int32_t i = 0; i < GAMETYPE_HANDLE_SLOTS; ++i)
    if (AT::kSlots[i] == slot) return static_cast<uint32_t>(i) * 16u + 3u;
  return 0;
}

void* GameType_ResolveHandle(uint32_t handle) {
  switch (AT::Kind(handle)) {
    case 0:
    case 4:
      return nullptr;
    case 3: {
      const int32_t slot = GameType_GetHandleSlot(AT::Index(handle));
      return slot >= 0 && AT::services.side_record ? AT::services.side_record(slot) : nullptr;
    }
    case 5: {
      const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(GameType_GetHandleSchemePair(AT::Index(handle)));
      return row ? const_cast<uint32_t*>(&row->text_id) : nullptr;
    }
    default:
      return AT::services.history_event ? AT::services.history_event(handle) : nullptr;
  }
}

int32_t GameType_GetHandleExtra(uint32_t handle) {
  if (AT::Kind(handle) == 5) {
    const CONTROL_STATE_DESC* row = CourtEval_GetControlStateRow(GameType_GetHandleSchemePair(AT::Index(handle)));
    return row ? row->value : 0;
  }
  if (AT::Kind(handle) != 3) return 0;
  const int32_t slot = GameType_GetHandleSlot(AT::Index(handle));
  return slot >= 0 && AT::services.side_user_word ? AT::services.side_user_word(slot) : 0;
}

uint32_t GameType_GetHandleNameHash(uint32_t handle) {
  if (AT::Kind(handle) != 1 || !AT::services.event_class || AT::services.event_class(handle) != 1) return 0;
  const uint32_t low = (handle >> 20) & 7u, high = (handle >> 23) & 7u;
  if (!low && !high) return 0;
  if (!low) return 0x9d6c0a1fu;
  if (!high) return 0xec375d81u;
  return 0;
}

ANIM_REF* GameType_GetHandedResources() { return AT::handed; }
void GameType_ResolveHandedResources() {
  for (ANIM_REF& r : AT::handed) Anim_ResolveNameHash(&r);
}
ANIM_CLIP* GameType_PickHandedResource(const PLAYERDATA* player) {
  if (!player) return nullptr;
  return Anim_GetRefAnimation(&AT::handed[RosterRecord_GetHandedness(player) == 1 ? 1 : 0]);
}

void GameType_UpdateBallToss(GAME_ACTOR* actor) {
  GAMETYPE_HANDLE_SERVICES& s = AT::services;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (actor && ball && ball->holder == actor) {
    Ball_ReleaseFromHolder(ball, 7);
    const float* target = s.toss_target ? s.toss_target(actor) : nullptr;
    if (target && s.launch_ball) s.launch_ball(ball, target, 0.8f, 360.0f, 1);
    if (s.clear_anim_flag) s.clear_anim_flag(actor, 8u);
    ball->flags |= BALL_FLAG_NO_COOLDOWN;
    return;
  }
  if (s.plain_update && !s.plain_update(actor) && s.clear_state_lock) s.clear_state_lock(actor);
}
