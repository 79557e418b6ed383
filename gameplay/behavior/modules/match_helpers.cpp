#include "gameplay/behavior/modules/match_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/courteval/offence/situation_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/game_type_actors.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"

namespace match_helpers_local {

constexpr float kNoTime = -3.4028235e38f;
constexpr float kRepeatTime = 3.0f;
constexpr int32_t kVariantCounters = 18;
constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kSceneKey = 2;
constexpr uint32_t kFlagBit7 = 1u << 7;

struct GLOBALS {
  GAME_ACTOR* pairs[2][2];
  int32_t side_mode;
  int32_t variants[2];
  int32_t local_active;
  int32_t local_words[5];
  BEHAVIOR_CROWD_NODE nodes[BEHAVIOR_CROWD_NODES];
  int32_t reaction_code;
  float dead_ball_start;
  const BEHAVIOR_SLOT_SPOT* slot_spots[2][5];
  GAME_ACTOR* first_spot_player[2];
  GAME_ACTOR* career;
  BEHAVIOR_SYNC_RECORD tracked;
  GAME_ACTOR* tracked_actors[2];
  int32_t guards[BEHAVIOR_REPLAY_GUARD_WORDS];
  int32_t guards_registered;
  int32_t replay_marks[2];
  float repeat_timer;
};
GLOBALS Fresh() {
  GLOBALS x{};
  x.dead_ball_start = kNoTime;
  return x;
}
GLOBALS g = Fresh();

void Init() { g = Fresh(); }

uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Now() { return GameTimer_GetRootSeconds(); }

GAME_ACTOR* NextMate(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  GAME_ACTOR* next = Actor_GetNextTeammate(actor);
  return next ? next : (actor->team ? actor->team->first_player : nullptr);
}

float AbsZ(const GAME_ACTOR* a) { return a && a->physics ? std::fabs(a->physics->position[2]) : 0.0f; }

int32_t SideOf(const GAME_ACTOR* a) {
  return a && a->team && a->team == Player_GetTeamGameRecord(1) ? 1 : 0;
}

void Mirror(BEHAVIOR_VENUE_SPOT* out, bool side) {
  const bool venue = Anim_GetVenueSideFlag() != 0;
  if (side != venue) {
    out->point[2] = -out->point[2];
    out->face_point[2] = -out->face_point[2];
  }
}

GAME_ACTOR* NthOfTeam(GAME_ACTOR* first, int32_t n) {
  GAME_ACTOR* a = first;
  for (int32_t i = 0; a && i < n; ++i) a = Actor_GetNextTeammate(a);
  return a;
}

int32_t TeamSideIndex(const TEAM_GAME_RECORD* team) { return team == Player_GetTeamGameRecord(1) ? 1 : 0; }

// The role's actor without the career player's swaps.
GAME_ACTOR* PlainRoleActor(TEAM_GAME_RECORD* team, int32_t role) {
  const int32_t side = TeamSideIndex(team);
  if (role == 1) return Actor_GetSideHead(ACTOR_KIND_COACH, side);
  if (role == 2) return Actor_GetSideHead(ACTOR_KIND_SECOND_COACH, side);
  if (role >= 3 && role <= 7) return NthOfTeam(team->first_player, role - 3);
  if (role >= 8 && role <= 14) return NthOfTeam(team->first_bench, role - 8);
  return nullptr;
}

GAME_ACTOR* ContestRoleActor() {
  GAME_ACTOR* first = GameType_GetFirstContestActor();
  if (!first) return nullptr;
  GAME_ACTOR* keyed = nullptr;
  for (GAME_ACTOR* a = first; a && !keyed; a = GameType_GetNextContestActor(a))
    if (GameType_GetContestActorKey(a) == kSceneKey) keyed = a;
  GAME_ACTOR* chosen = keyed ? keyed : first;
  GameType_ScaleKeyedActors(kSceneKey);
  chosen->flags &= ~(ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
  return chosen;
}

}  // namespace match_helpers_local

namespace mhl = match_helpers_local;

void Behavior_ResetMatchHelpers() { mhl::Init(); }

// ------------------------------------------------------------------ pairs

void Behavior_SetStatePairA(GAME_ACTOR* actor) {
  mhl::g.pairs[0][0] = actor;
  mhl::g.pairs[0][1] = mhl::NextMate(actor);
}
void Behavior_SetStatePairB(GAME_ACTOR* actor) {
  mhl::g.pairs[1][0] = actor;
  mhl::g.pairs[1][1] = mhl::NextMate(actor);
}
GAME_ACTOR* Behavior_GetStatePair(int32_t pair, int32_t member) {
  return pair >= 0 && pair < 2 && member >= 0 && member < 2 ? mhl::g.pairs[pair][member] : nullptr;
}
void Behavior_SetPairSideMode(int32_t mode) { mhl::g.side_mode = mode; }

int32_t Behavior_GetPairSide(const GAME_ACTOR* actor) {
  if (mhl::g.side_mode != -2) return mhl::g.side_mode;
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || Rules_GetScoreMargin(actor->team) <= -16) return 0;
  if (actor == mhl::g.pairs[0][0] || actor == mhl::g.pairs[0][1]) return -1;
  if (actor == mhl::g.pairs[1][0] || actor == mhl::g.pairs[1][1]) return 1;
  return 0;
}

void Behavior_ClearPairGlobals(const GAME_ACTOR* actor) {
  if (!actor) return;
  for (auto& pair : mhl::g.pairs)
    for (GAME_ACTOR*& a : pair)
      if (a == actor) a = nullptr;
  if (mhl::g.career == actor) mhl::g.career = nullptr;
  Behavior_DropBoxOut(actor);
}

// ------------------------------------------------------------ variants

int32_t Behavior_GetVariantA() { return mhl::g.variants[0]; }
int32_t Behavior_GetVariantB() { return mhl::g.variants[1]; }

void Behavior_PickPresentationVariants() {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  mhl::g.variants[0] = mhl::g.variants[1] = 0;
  const int32_t value = s.ScriptBind_GetPresentationValue ? s.ScriptBind_GetPresentationValue() : -1;
  if (value == 0 || value == 1) mhl::g.variants[0] = value;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == 3 || (s.Presentation_IsSpecialMode && s.Presentation_IsSpecialMode())) {
    mhl::g.variants[0] = 1;
    return;
  }
  if (state == 11 && Rules_GetState()->period == 2) {
    mhl::g.variants[1] = Behavior_Roll() < 0.5f ? 15 + static_cast<int32_t>(mhl::RandomWord() % 3u)
                                                : static_cast<int32_t>(mhl::RandomWord() % 9u);
  } else if (value >= 0 && value <= 17) {
    mhl::g.variants[1] = value;
    Behavior_CountVariantPick(value);
  }
}

void Behavior_CountVariantPick(int32_t index) {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  if (index < 0 || index >= mhl::kVariantCounters) return;
  if (!s.Overlay_IsTelemetryRecording || !s.Overlay_IsTelemetryRecording() || !s.Overlay_GetPlayCallTelemetryRecord) return;
  if (uint8_t* counters = s.Overlay_GetPlayCallTelemetryRecord()) ++counters[index];
}

// ------------------------------------------------------ local mode, crowd

void Behavior_SetLocalModeValues(int32_t a, int32_t b) {
  GameMode_SetHomeVacantPlaces(a);
  GameMode_SetAwayVacantPlaces(b);
  mhl::g.local_active = 1;
}
void Behavior_ResetLocalModeValues() {
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
  mhl::g.local_active = 0;
  for (BEHAVIOR_CROWD_NODE& n : mhl::g.nodes) n.owner = nullptr;
  for (int32_t& w : mhl::g.local_words) w = 0;
}
int32_t Behavior_GetLocalModeValue(int32_t index) {
  if (index == 0) return GameMode_GetHomeVacantPlaces();
  return index == 1 ? GameMode_GetAwayVacantPlaces() : 0;
}
int32_t Behavior_IsLocalModeActive() { return mhl::g.local_active; }
int32_t* Behavior_GetLocalModeWords() { return mhl::g.local_words; }

BEHAVIOR_CROWD_NODE* Behavior_FirstFreeNode() {
  for (BEHAVIOR_CROWD_NODE& n : mhl::g.nodes)
    if (!n.owner) return &n;
  return nullptr;
}
BEHAVIOR_CROWD_NODE* Behavior_GetCrowdNode(int32_t index) {
  return index >= 0 && index < BEHAVIOR_CROWD_NODES ? &mhl::g.nodes[index] : nullptr;
}
int32_t Behavior_LinkCrowdNode(GAME_ACTOR* actor) {
  BEHAVIOR_CROWD_NODE* n = actor ? Behavior_FirstFreeNode() : nullptr;
  if (!n) return 0;
  n->owner = actor;
  return 1;
}

// --------------------------------------------------------- reaction code

void Behavior_SetReactionCode(int32_t code) {
  mhl::g.reaction_code = code;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word1 &= ~mhl::kFlagBit7;
}
int32_t Behavior_GetReactionCode() { return mhl::g.reaction_code; }
void Behavior_ClearReactionCode() { mhl::g.reaction_code = 0; }

int32_t Behavior_AnyReactionInCategory3C() {
  if (mhl::g.reaction_code >= 22 && mhl::g.reaction_code <= 25) return 0;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    if (Anim_GetStateCategory(r) == 0x3c) return 1;
  return 0;
}

int32_t Behavior_LeadRefereeInCategory3D() {
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    const STAFF_ACTOR* s = Actor_AsStaff(r);
    if (s && s->kind_index == 1) return Anim_GetStateCategory(r) == 0x3d ? 1 : 0;
  }
  return 0;
}

void Behavior_CheerSpectatorsAtRandom() {
  for (GAME_ACTOR* a = Actor_GetKindHead(BEHAVIOR_SPECTATOR_HOOKS.kind); a; a = Actor_GetNextOfKind(a))
    if (Behavior_Roll() < 1.0f / 3.0f) Behavior_RunHookSlot(&BEHAVIOR_SPECTATOR_HOOKS, 2, a);
}

void Behavior_RunCourtSideCelebration() {
  Behavior_RunHookSlotForKind(&BEHAVIOR_PERFORMER_HOOKS, 3);
  Behavior_RunHookSlotForKind(&BEHAVIOR_CREW_HOOKS, 3);
  Behavior_CheerSpectatorsAtRandom();
}

// --------------------------------------------------------- dead ball

void Behavior_SetDeadBallStart(float time) { mhl::g.dead_ball_start = time; }
float Behavior_GetDeadBallStart() { return mhl::g.dead_ball_start; }
int32_t Behavior_IsRecentDeadBall() {
  const float limit = GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 2.0f : 5.0f;
  return mhl::Now() - mhl::g.dead_ball_start < limit ? 1 : 0;
}

// -------------------------------------------------------------- spots

void Behavior_AssignSlotSpots(const BEHAVIOR_SLOT_SPOT* spots, int32_t count) {
  for (int32_t team = 0; team < 2; ++team) {
    for (const BEHAVIOR_SLOT_SPOT*& s : mhl::g.slot_spots[team]) s = nullptr;
    const BEHAVIOR_SLOT_SPOT* own[16];
    int32_t n = 0;
    for (int32_t i = 0; spots && i < count && n < 16; ++i)
      if (spots[i].kind == 2 && spots[i].team == team) own[n++] = &spots[i];
    std::stable_sort(own, own + n, [](const BEHAVIOR_SLOT_SPOT* a, const BEHAVIOR_SLOT_SPOT* b) {
      return std::fabs(a->point[2]) < std::fabs(b->point[2]);
    });
    GAME_ACTOR* players[ACTOR_PLAYER_POOL];
    int32_t m = 0;
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(team);
    for (GAME_ACTOR* a = t ? t->first_player : nullptr; a && m < ACTOR_PLAYER_POOL; a = Actor_GetNextTeammate(a))
      players[m++] = a;
    std::stable_sort(players, players + m,
                     [](const GAME_ACTOR* a, const GAME_ACTOR* b) { return mhl::AbsZ(a) < mhl::AbsZ(b); });
    mhl::g.first_spot_player[team] = m > 0 ? players[0] : nullptr;
    for (int32_t i = 0; i < n && i < m; ++i) {
      const int32_t slot = Actor_GetCourtSlot(players[i]);
      if (slot >= 1 && slot <= 5) mhl::g.slot_spots[team][slot - 1] = own[i];
    }
  }
}

const BEHAVIOR_SLOT_SPOT* Behavior_GetSlotSpot(int32_t team, int32_t court_slot) {
  if (team < 0 || team > 1 || court_slot < 1 || court_slot > 5) return nullptr;
  return mhl::g.slot_spots[team][court_slot - 1];
}
GAME_ACTOR* Behavior_GetFirstSlotSpotPlayer(int32_t team) {
  return team == 0 || team == 1 ? mhl::g.first_spot_player[team] : nullptr;
}

int32_t Behavior_ClaimVenueSpot(const GAME_ACTOR* actor, BEHAVIOR_VENUE_SPOT* out, int32_t key,
                                BEHAVIOR_VENUE_SPOT* table, int32_t count) {
  if (!out || !table) return 0;
  const int32_t side = mhl::SideOf(actor);
  for (int32_t i = 0; i < count; ++i) {
    BEHAVIOR_VENUE_SPOT& row = table[i];
    if (row.claimed || row.key != key || (row.side != -1 && row.side != side)) continue;
    *out = row;
    mhl::Mirror(out, side == 1);
    out->heading = static_cast<int32_t>(
        Util_Atan2Angle16(out->face_point[0] - out->point[0], out->face_point[2] - out->point[2]));
    row.claimed = 1;
    return 1;
  }
  return 0;
}

int32_t Behavior_FindVenueSpot(int32_t count, int32_t key, int32_t key2, const BEHAVIOR_VENUE_SPOT* table,
                               BEHAVIOR_VENUE_SPOT* out) {
  if (!out || !table) return 0;
  for (int32_t i = 0; i < count; ++i) {
    if (table[i].key != key || table[i].key2 != key2) continue;
    *out = table[i];
    mhl::Mirror(out, table[i].side == 1);
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------- scenes

GAME_ACTOR* Behavior_FindCareerPlayer() {
  mhl::g.career = nullptr;
  const int32_t id = GameMode_GetLeagueMode() == mhl::kCareerLeagueMode ? GameMode_GetCareerPlayerId() : -1;
  if (id < 0) return nullptr;
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()})
    for (GAME_ACTOR* a = first; a && !mhl::g.career; a = Actor_GetNextOfKind(a)) {
      const PLAYERDATA* p = Actor_GetPlayerRow(a);
      if (p && static_cast<int32_t>(p->unique_id) == id) mhl::g.career = a;
    }
  return mhl::g.career;
}

GAME_ACTOR* Behavior_GetSceneRoleActor(TEAM_GAME_RECORD* team, int32_t role) {
  if (role == 0) return mhl::ContestRoleActor();
  if (!team || role < 1 || role > 14) return nullptr;
  GAME_ACTOR* career = Behavior_FindCareerPlayer();
  if (!career) return mhl::PlainRoleActor(team, role);
  if (role == 1) return career;
  if (role == 5) return mhl::PlainRoleActor(team, 1);
  GAME_ACTOR* a = mhl::PlainRoleActor(team, role);
  if (a != career) return a;
  GAME_ACTOR* third = mhl::PlainRoleActor(team, 5);
  return third ? third : career;
}

// --------------------------------------------------------- handles

const void* Behavior_ResolveHandle(BEHAVIOR_HANDLE* h) {
  if (!h) return nullptr;
  if (h->kind == 1) h->pointer = h->hash ? Anim_RequireClip(BEHAVIOR_CLIP_GROUP, h->hash) : nullptr;
  return h->pointer;
}

int32_t Behavior_HandleIsSet(const BEHAVIOR_HANDLE* h) {
  if (!h) return 0;
  return h->kind == 1 ? (h->hash != 0 ? 1 : 0) : (h->pointer ? 1 : 0);
}

int32_t Behavior_AnyHandleResolved(const BEHAVIOR_HANDLE* handles, int32_t count) {
  for (int32_t i = 0; handles && i < count; ++i)
    if (handles[i].kind == 1 && handles[i].pointer) return 1;
  return 0;
}

int32_t Behavior_AllHandlesReady(const BEHAVIOR_HANDLE* handles, int32_t count) {
  for (int32_t i = 0; handles && i < count; ++i) {
    if (handles[i].kind != 1) continue;
    const ANIM_CLIP* clip = static_cast<const ANIM_CLIP*>(handles[i].pointer);
    if (!clip || !(clip->word_c & ANIM_CLIP_IN_USE)) return 0;
  }
  return 1;
}

void Behavior_ReleaseHandles(BEHAVIOR_HANDLE* handles, int32_t count) {
  for (int32_t i = 0; handles && i < count; ++i)
    if (handles[i].kind == 1) handles[i].pointer = nullptr;
}

void Behavior_SyncPointStep(BEHAVIOR_SYNC_RECORD* r) {
  if (!r || r->done) return;
  for (int32_t i = 0; r->handles && i < r->count; ++i)
    if (r->handles[i].kind == 1 && !r->handles[i].pointer) Behavior_ResolveHandle(&r->handles[i]);
  if (!Behavior_AllHandlesReady(r->handles, r->count) || !Behavior_IsSyncPointReached(r->point)) return;
  Behavior_ConsumeSyncPoint(r->point);
  if (!r->ready) r->ready = 1;
  else r->done = 1;
}

BEHAVIOR_SYNC_RECORD* Behavior_GetTrackedRecord() { return &mhl::g.tracked; }
GAME_ACTOR* Behavior_GetTrackedActor(int32_t index) {
  return index == 0 || index == 1 ? mhl::g.tracked_actors[index] : nullptr;
}
void Behavior_SetTrackedActor(int32_t index, GAME_ACTOR* actor) {
  if (index == 0 || index == 1) mhl::g.tracked_actors[index] = actor;
}
void Behavior_ResetTrackedEvents() {
  mhl::g.tracked = BEHAVIOR_SYNC_RECORD{};
  mhl::g.tracked_actors[0] = mhl::g.tracked_actors[1] = nullptr;
}

int32_t Behavior_FindSortedRow() {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  uint32_t key = 0;
  int32_t count = 0;
  const uint32_t* rows = s.Overlay_GetSortedRows ? s.Overlay_GetSortedRows(&count) : nullptr;
  if (!rows || count <= 0 || !s.Overlay_GetSubjectKey || !s.Overlay_GetSubjectKey(&key)) return 0;
  int32_t lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const uint32_t k = rows[4 * mid];
    if (k == key) return mid * 16 + 1;
    if (k < key) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

// ------------------------------------------------------ situation slots

namespace match_helpers_local {

COURTEVAL_SITUATION_SLOT* SlotOf(COURTEVAL_SITUATION* s, const GAME_ACTOR* a) {
  const int32_t slot = Actor_GetCourtSlot(a);
  return s && slot >= 1 && slot <= 5 ? &s->slots[slot - 1] : nullptr;
}

void ClearRole(COURTEVAL_SITUATION* s, const GAME_ACTOR* a, int32_t low, int32_t high) {
  COURTEVAL_SITUATION_SLOT* slot = SlotOf(s, a);
  if (!slot || slot->role < low || slot->role > high) return;
  slot->role = 0;
  slot->time = 0.0f;
  slot->mark = 0;
}

}  // namespace match_helpers_local

void Behavior_ResetSituationSlots(COURTEVAL_SITUATION* s, GAME_ACTOR* actor, int32_t keep) {
  COURTEVAL_SITUATION_SLOT* own = mhl::SlotOf(s, actor);
  if (!own || s->mode != 3) return;
  own->queued[0] = own->queued[1];
  own->queued[1] = 0;
  own->done = 1;
  for (COURTEVAL_SITUATION_SLOT& other : s->slots) {
    if (&other == own) continue;
    if (other.role == 4) other.role = 5;
    else if (other.role == 5) other.role = 4;
  }
  if (BEHAVIOR_ENTRY* e = own->partner ? Behavior_FindEntry(own->partner, &Behavior_PlayOption) : nullptr)
    Behavior_SetWord(e->params, 25, 6);
  own->timer = mhl::Now();
  if (!keep) s->mode = 0;
}

void Behavior_ClearSituationRole(COURTEVAL_SITUATION* s, GAME_ACTOR* actor) { mhl::ClearRole(s, actor, 4, 5); }
void Behavior_ClearSituationRole1(COURTEVAL_SITUATION* s, GAME_ACTOR* actor) { mhl::ClearRole(s, actor, 1, 1); }

// ------------------------------------------------------ replay guards

void Behavior_StartReplayGuards() {
  std::memset(mhl::g.guards, 0, sizeof mhl::g.guards);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(mhl::g.guards);
  TEAMAI_STREAM s{bytes, bytes + sizeof mhl::g.guards, TEAMAI_STREAM_WRITE};
  Behavior_SerializeTeamAiRecords(&s);
  mhl::g.replay_marks[0] = mhl::g.replay_marks[1] = 0;
  mhl::g.repeat_timer = 0.0f;
  mhl::g.guards_registered = Behavior_IsOnlineGame() || GameMode_IsLocalVariant2() ? 0 : 1;
}

void Behavior_TickReplayGuards(float dt) {
  const int32_t state = GameType_GetCurrentStateId();
  if (Ball_GetCurrentBall()->state != 3 || (state != 10 && state != 18))
    mhl::g.replay_marks[0] = mhl::g.replay_marks[1] = 0;
  Ball_StepReplayGuard(dt);
  mhl::g.repeat_timer = mhl::g.repeat_timer > dt ? mhl::g.repeat_timer - dt : 0.0f;
}

int32_t Behavior_AreReplayGuardsRegistered() { return mhl::g.guards_registered; }

// ------------------------------------------------------ team AI marks

void Behavior_ResetTeamAiMarks() {
  for (int32_t side = 0; side < 2; ++side) {
    TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
    r->period_counter23 = 0;
    for (int32_t& w : r->timeout_counters) w = 0;
  }
}

void Behavior_ResetTeamAiMarksAndRule() {
  Rules_GetState()->period_start = 0;
  Behavior_ResetTeamAiMarks();
}

void Behavior_RefreshEndGamePlans() {
  RULES_STATE* r = Rules_GetState();
  if (!r->plan_refresh) return;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type != 4 && play_type != 5 && !GameMode_IsOverrideEnabled()) {
    TeamCoachRecord* defence = Player_GetTeamCoachRecord(mhl::TeamSideIndex(r->defence));
    TeamCoachRecord* offence = Player_GetTeamCoachRecord(mhl::TeamSideIndex(r->offence));
    defence->defence_plan = Actor_FindLateGamePlan(r->defence);
    offence->late_game_plan_entry = Actor_FindLateGameRule(r->offence, 0);
  }
  r->plan_refresh = 0;
}
