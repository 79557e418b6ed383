/*
 * Sets up, links, looks up and releases the actors of a game. Most come from fixed pools; extra
 * actors live in one heap block, and game-type actors are records passed in by the caller. A pool
 * allocator clears its pool, sets up as many actors as fit, numbers them from next_id and returns
 * the next free id, so allocators can be chained through that value. Actor_ClearActorList has to
 * run before a new set is allocated, because the allocators add to the all-actor list without
 * emptying it. Releasing shrinks actors to scale 0, and only extra actors are also unlinked.
 */
#include "gameplay/actors/core/game_actor.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_actor_local {

// Length of the kind_heads table. The allocators index it without a range test, so each kind value
// has to stay below this.
constexpr int32_t kKinds = 15;
constexpr uint32_t kPlayerBlockTag = 0xB40BC6F7u;
constexpr uint32_t kPlayerBlockLine = 138;

template <int32_t N, int32_t J>
struct POSE_POOLS {
  // One row of J matrices per pool entry: actor i is given pose[i] and pose2[i].
  ACTOR_MATRIX pose[N][J];
  ACTOR_MATRIX pose2[N][J];
};

// The pools live inside the address window, so that the records that keep
// 32-bit references to actors (photos, director events) can name them.
struct ACTOR_POOLS {
  PLAYER_ACTOR players[ACTOR_PLAYER_POOL];
  BENCH_ACTOR bench[ACTOR_BENCH_POOL];
  STAFF_ACTOR referees[ACTOR_REFEREE_POOL];
  COACH_ACTOR coaches[ACTOR_COACH_POOL];
  SECOND_COACH_ACTOR second_coaches[ACTOR_SECOND_COACH_POOL];
  STAFF_ACTOR cheerleaders[ACTOR_CHEERLEADER_POOL];
  STAFF_ACTOR mascots[ACTOR_MASCOT_POOL];
  STAFF_ACTOR camera_operators[ACTOR_CAMERA_OPERATOR_POOL];
  STAFF_ACTOR mop_boys[ACTOR_MOP_BOY_POOL];
  STAFF_ACTOR ball_boys[ACTOR_BALL_BOY_POOL];
  SPECTATOR_ACTOR spectators[ACTOR_SPECTATOR_POOL];

  POSE_POOLS<ACTOR_PLAYER_POOL, ACTOR_POSE_JOINTS> player_poses;
  POSE_POOLS<ACTOR_BENCH_POOL, ACTOR_POSE_JOINTS> bench_poses;
  POSE_POOLS<ACTOR_REFEREE_POOL, ACTOR_POSE_JOINTS> referee_poses;
  POSE_POOLS<ACTOR_COACH_POOL, ACTOR_POSE_JOINTS> coach_poses;
  POSE_POOLS<ACTOR_SECOND_COACH_POOL, ACTOR_POSE_JOINTS> second_coach_poses;
  POSE_POOLS<ACTOR_CHEERLEADER_POOL, ACTOR_POSE_JOINTS> cheerleader_poses;
  POSE_POOLS<ACTOR_MASCOT_POOL, ACTOR_POSE_JOINTS> mascot_poses;
  POSE_POOLS<ACTOR_CAMERA_OPERATOR_POOL, ACTOR_POSE_JOINTS> camera_operator_poses;
  POSE_POOLS<ACTOR_MOP_BOY_POOL, ACTOR_MOP_BOY_POSE_JOINTS> mop_boy_poses;
  POSE_POOLS<ACTOR_BALL_BOY_POOL, ACTOR_POSE_JOINTS> ball_boy_poses;
  POSE_POOLS<ACTOR_SPECTATOR_POOL, ACTOR_SPECTATOR_POSE_JOINTS> spectator_poses;
};

// Taken once and never returned (the pools last as long as the process).
// Outside the window only when the window could not be reserved.
ACTOR_POOLS& Pools() {
  // A function-local static is built on the first call, so the references below can be bound
  // during static initialisation and still find constructed pools.
  static ACTOR_POOLS* pools = [] {
    void* at = Window_AllocPages(sizeof(ACTOR_POOLS), 1);
    // The window pages are raw memory, so the pools are constructed in them with placement new.
    return at ? new (at) ACTOR_POOLS() : new ACTOR_POOLS();
  }();
  return *pools;
}

// References to arrays keep the array size in their type. The templates below deduce N from both
// the pool and its poses, so pairing two of different length does not compile.
PLAYER_ACTOR (&players)[ACTOR_PLAYER_POOL] = Pools().players;
BENCH_ACTOR (&bench)[ACTOR_BENCH_POOL] = Pools().bench;
STAFF_ACTOR (&referees)[ACTOR_REFEREE_POOL] = Pools().referees;
COACH_ACTOR (&coaches)[ACTOR_COACH_POOL] = Pools().coaches;
SECOND_COACH_ACTOR (&second_coaches)[ACTOR_SECOND_COACH_POOL] = Pools().second_coaches;
STAFF_ACTOR (&cheerleaders)[ACTOR_CHEERLEADER_POOL] = Pools().cheerleaders;
STAFF_ACTOR (&mascots)[ACTOR_MASCOT_POOL] = Pools().mascots;
STAFF_ACTOR (&camera_operators)[ACTOR_CAMERA_OPERATOR_POOL] = Pools().camera_operators;
STAFF_ACTOR (&mop_boys)[ACTOR_MOP_BOY_POOL] = Pools().mop_boys;
STAFF_ACTOR (&ball_boys)[ACTOR_BALL_BOY_POOL] = Pools().ball_boys;
SPECTATOR_ACTOR (&spectators)[ACTOR_SPECTATOR_POOL] = Pools().spectators;
POSE_POOLS<ACTOR_PLAYER_POOL, ACTOR_POSE_JOINTS>& player_poses = Pools().player_poses;
POSE_POOLS<ACTOR_BENCH_POOL, ACTOR_POSE_JOINTS>& bench_poses = Pools().bench_poses;
POSE_POOLS<ACTOR_REFEREE_POOL, ACTOR_POSE_JOINTS>& referee_poses = Pools().referee_poses;
POSE_POOLS<ACTOR_COACH_POOL, ACTOR_POSE_JOINTS>& coach_poses = Pools().coach_poses;
POSE_POOLS<ACTOR_SECOND_COACH_POOL, ACTOR_POSE_JOINTS>& second_coach_poses = Pools().second_coach_poses;
POSE_POOLS<ACTOR_CHEERLEADER_POOL, ACTOR_POSE_JOINTS>& cheerleader_poses = Pools().cheerleader_poses;
POSE_POOLS<ACTOR_MASCOT_POOL, ACTOR_POSE_JOINTS>& mascot_poses = Pools().mascot_poses;
POSE_POOLS<ACTOR_CAMERA_OPERATOR_POOL, ACTOR_POSE_JOINTS>& camera_operator_poses = Pools().camera_operator_poses;
POSE_POOLS<ACTOR_MOP_BOY_POOL, ACTOR_MOP_BOY_POSE_JOINTS>& mop_boy_poses = Pools().mop_boy_poses;
POSE_POOLS<ACTOR_BALL_BOY_POOL, ACTOR_POSE_JOINTS>& ball_boy_poses = Pools().ball_boy_poses;
POSE_POOLS<ACTOR_SPECTATOR_POOL, ACTOR_SPECTATOR_POSE_JOINTS>& spectator_poses = Pools().spectator_poses;

GAME_ACTOR* all_head = nullptr;
// The all-actor list in allocation order, ids beside their actors, so that
// a handle is looked up in one contiguous run instead of a pointer chase.
// The list is only ever prepended to and cleared, so the run mirrors it
// read backwards.
constexpr int32_t kIndexSize = 128;
int32_t index_ids[kIndexSize];
GAME_ACTOR* index_actors[kIndexSize];
int32_t index_count = 0;
// Once set, handles are looked up by walking the list, until Actor_ClearActorList resets it.
bool index_overflow = false;
GAME_ACTOR* kind_heads[kKinds] = {};
// First coach of side 0 and of side 1, as Actor_GetSideHead returns them.
GAME_ACTOR* coach_side_heads[2] = {};
GAME_ACTOR* second_coach_side_heads[2] = {};
void* player_release_block = nullptr;
void* extra_block = nullptr;
// One pair shared by the Alloc and the Free of the extra block, so that a change reaches both
// calls.
constexpr uint32_t kExtraBlockTag = 0x7E5A13C1u;
constexpr uint32_t kExtraBlockLine = 13;

// Limits a requested count to 0..pool: with a pool of 3, -1 gives 0, 2 stays 2 and 7 gives 3.
int32_t Cut(int32_t count, int32_t pool) {
  if (count <= 0) return 0;
  return count > pool ? pool : count;
}

// Puts a pool back to default records with zeroed poses and empties the kind's list. The all-actor
// list and the id index are not touched, while the next_actor links inside the records are wiped;
// a list still holding these records would end at the first of them.
template <typename T, int32_t N, int32_t J>
void ClearPools(T (&pool)[N], POSE_POOLS<N, J>& poses, int32_t kind) {
  for (T& a : pool) a = T{};
  std::memset(&poses, 0, sizeof(poses));
  kind_heads[kind] = nullptr;
}

// Steps 1 to 4 of every allocator.
void SetUpCommon(GAME_ACTOR* a, ACTOR_MATRIX* pose, ACTOR_MATRIX* pose2, int32_t kind, int32_t* next_id,
                 float scale) {
  a->pose = pose;
  a->pose2 = pose2;
  a->kind = kind;
  // Advances the caller's counter, which is how an allocator arrives at the id it returns.
  a->id = (*next_id)++;
  a->move_mask |= ACTOR_MOVE_MASK_ALL;
  a->next_actor = all_head;
  all_head = a;
  // List and index must grow together, as Actor_FromHandle relies on either one alone. The 129th
  // actor finds the index full: it is still in the list, and the flag sends later lookups there.
  if (index_count < kIndexSize) {
    index_ids[index_count] = a->id;
    index_actors[index_count++] = a;
  } else {
    index_overflow = true;
  }
  // The two start equal. Actor_RestoreSize later copies base_scale back over scale.
  a->scale = scale;
  a->base_scale = scale;
}

// Puts the actor at the front of its kind list, so the list runs against pool order: entries 0, 1,
// 2 are visited as 2, 1, 0. It is a template because next_of_kind is reached through the record's
// own type.
template <typename T>
void Prepend(T* a, int32_t kind) {
  a->next_of_kind = kind_heads[kind];
  kind_heads[kind] = a;
}

void InitAppearance(ACTOR_APPEARANCE* ap) {
  *ap = ACTOR_APPEARANCE{};
  // Set after the record is zeroed, so these two values are the only ones that do not start at the
  // default.
  ap->sweat_timer = 4.0f;
  ap->sweat_point[3] = 1.0f;
}

// Staff kinds share one scheme: kind index, kind list, scale.
template <int32_t N, int32_t J>
int32_t AllocateStaff(STAFF_ACTOR (&pool)[N], POSE_POOLS<N, J>& poses, int32_t kind, int32_t count,
                      int32_t next_id, float scale) {
  // Runs for a count of 0 too, so a kind left out of this game keeps no actors from the last one.
  ClearPools(pool, poses, kind);
  count = Cut(count, N);
  for (int32_t i = 0; i < count; ++i) {
    STAFF_ACTOR* a = &pool[i];
    SetUpCommon(a, poses.pose[i], poses.pose2[i], kind, &next_id, scale);
    Prepend(a, kind);
    a->kind_index = i;
  }
  return next_id;
}

// Scale 0 first, then the radius that follows it.
void ReleaseOne(GAME_ACTOR* a) {
  a->scale = 0.0f;
  a->base_scale = 0.0f;
  Actor_RefreshCollisionRadius(a);
}
// Shrinks the actors and leaves the list, records and poses as they are. Released actors can
// therefore still be reached until their kind is allocated again.
void ReleaseKind(int32_t kind) {
  for (GAME_ACTOR* a = kind_heads[kind]; a; a = Actor_GetNextOfKind(a)) ReleaseOne(a);
}

}  // namespace game_actor_local

namespace GAL = game_actor_local;

// ------------------------------------------------- tails

PLAYER_ACTOR* Actor_AsPlayer(GAME_ACTOR* actor) {
  // This cast and the ones below trust kind to name the type the record was built as, so kind must
  // not be changed afterwards. A null actor or another kind gives null.
  return actor && actor->kind == ACTOR_KIND_PLAYER ? static_cast<PLAYER_ACTOR*>(actor) : nullptr;
}
const PLAYER_ACTOR* Actor_AsPlayer(const GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_PLAYER ? static_cast<const PLAYER_ACTOR*>(actor) : nullptr;
}
BENCH_ACTOR* Actor_AsBench(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_BENCH ? static_cast<BENCH_ACTOR*>(actor) : nullptr;
}
STAFF_ACTOR* Actor_AsStaff(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  // Six kinds share the STAFF_ACTOR record. A new staff kind has to be listed here, or
  // Actor_GetNextOfKind answers null for it and its list ends after the first actor.
  switch (actor->kind) {
    case ACTOR_KIND_REFEREE:
    case ACTOR_KIND_CHEERLEADER:
    case ACTOR_KIND_MASCOT:
    case ACTOR_KIND_CAMERA_OPERATOR:
    case ACTOR_KIND_MOP_BOY:
    case ACTOR_KIND_BALL_BOY:
      return static_cast<STAFF_ACTOR*>(actor);
    default:
      return nullptr;
  }
}
COACH_ACTOR* Actor_AsCoach(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_COACH ? static_cast<COACH_ACTOR*>(actor) : nullptr;
}
SECOND_COACH_ACTOR* Actor_AsSecondCoach(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_SECOND_COACH ? static_cast<SECOND_COACH_ACTOR*>(actor) : nullptr;
}
SPECTATOR_ACTOR* Actor_AsSpectator(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_SPECTATOR ? static_cast<SPECTATOR_ACTOR*>(actor) : nullptr;
}
EXTRA_ACTOR* Actor_AsExtra(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_HEAP ? static_cast<EXTRA_ACTOR*>(actor) : nullptr;
}

GAMETYPE_ACTOR* Actor_AsGameTypeActor(GAME_ACTOR* actor) {
  // Both game-type kinds use the same record type but have separate kind lists.
  return actor && (actor->kind == ACTOR_KIND_GAME_TYPE_A || actor->kind == ACTOR_KIND_GAME_TYPE_B)
             ? static_cast<GAMETYPE_ACTOR*>(actor)
             : nullptr;
}

GAME_ACTOR* Actor_GetNextOfKind(const GAME_ACTOR* actor) {
  GAME_ACTOR* a = const_cast<GAME_ACTOR*>(actor);
  // Each record type carries its own link, so the kind decides where to read it; at most one of
  // these casts succeeds. A null actor, or a kind that no cast covers, gives null and ends the
  // walk.
  if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return p->next_of_kind;
  if (BENCH_ACTOR* b = Actor_AsBench(a)) return b->next_of_kind;
  if (STAFF_ACTOR* s = Actor_AsStaff(a)) return s->next_of_kind;
  if (COACH_ACTOR* c = Actor_AsCoach(a)) return c->next_of_kind;
  if (SECOND_COACH_ACTOR* c = Actor_AsSecondCoach(a)) return c->next_of_kind;
  if (SPECTATOR_ACTOR* s = Actor_AsSpectator(a)) return s->next_of_kind;
  if (EXTRA_ACTOR* e = Actor_AsExtra(a)) return e->next_of_kind;
  if (GAMETYPE_ACTOR* g = Actor_AsGameTypeActor(a)) return g->next_of_kind;
  return nullptr;
}

GAME_ACTOR* Actor_GetNextTeammate(const GAME_ACTOR* actor) {
  GAME_ACTOR* a = const_cast<GAME_ACTOR*>(actor);
  // Only players and bench actors carry a teammate link; for other kinds the walk ends at once.
  if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return p->next_teammate;
  if (BENCH_ACTOR* b = Actor_AsBench(a)) return b->next_teammate;
  return nullptr;
}

int32_t Actor_GetCourtSlot(const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  // An actor that is not a player gets 0, which Actor_GetSlotRecord turns away because its slots
  // start at 1.
  return p ? p->court_slot : 0;
}

PLAYERDATA* Actor_GetPlayerRow(const GAME_ACTOR* actor) {
  GAME_ACTOR* a = const_cast<GAME_ACTOR*>(actor);
  if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return p->player;
  if (BENCH_ACTOR* b = Actor_AsBench(a)) return b->player;
  return nullptr;
}

// ------------------------------------------------- lists

GAME_ACTOR* Actor_GetFirstActor() { return GAL::all_head; }
void Actor_ClearActorList() {
  // List, index and overflow flag are reset together, since lookups treat list and index as the
  // same set. The kind heads stay; the allocators and Actor_ClearKindHead reset those.
  GAL::all_head = nullptr;
  GAL::index_count = 0;
  GAL::index_overflow = false;
}
GAME_ACTOR* Actor_GetKindHead(int32_t kind) {
  return kind >= 0 && kind < GAL::kKinds ? GAL::kind_heads[kind] : nullptr;
}
GAME_ACTOR* Actor_GetSideHead(int32_t kind, int32_t side) {
  // Tested before the side is used as an array index. Kinds other than the two coach kinds have no
  // side lists and give null.
  if (side != 0 && side != 1) return nullptr;
  if (kind == ACTOR_KIND_COACH) return GAL::coach_side_heads[side];
  if (kind == ACTOR_KIND_SECOND_COACH) return GAL::second_coach_side_heads[side];
  return nullptr;
}
GAME_ACTOR* Actor_GetFirstPlayer() { return GAL::kind_heads[ACTOR_KIND_PLAYER]; }
GAME_ACTOR* Actor_GetFirstBench() { return GAL::kind_heads[ACTOR_KIND_BENCH]; }

// ------------------------------------------------- allocators

int32_t Player_AllocatePlayerActors(int32_t count, int32_t next_id) {
  GAL::ClearPools(GAL::players, GAL::player_poses, ACTOR_KIND_PLAYER);
  count = GAL::Cut(count, ACTOR_PLAYER_POOL);
  for (int32_t i = 0; i < count; ++i) {
    PLAYER_ACTOR* a = &GAL::players[i];
    // The players' scale comes with their player (team binding).
    GAL::SetUpCommon(a, GAL::player_poses.pose[i], GAL::player_poses.pose2[i], ACTOR_KIND_PLAYER, &next_id, 0.0f);
    GAL::Prepend(a, ACTOR_KIND_PLAYER);
    a->assignment = nullptr;
    a->cleared_word = 0;
    // Leads from the actor back to its pool entry: Actor_GetPlayerPoolRecord(pool_index) returns
    // this same record.
    a->pool_index = i;
    GAL::InitAppearance(&a->appearance);
  }
  return next_id;
}

int32_t Player_AllocateBenchActors(int32_t count, int32_t next_id) {
  GAL::ClearPools(GAL::bench, GAL::bench_poses, ACTOR_KIND_BENCH);
  count = GAL::Cut(count, ACTOR_BENCH_POOL);
  for (int32_t i = 0; i < count; ++i) {
    BENCH_ACTOR* a = &GAL::bench[i];
    // Scale 0 as for the players: a bench actor has no size until a scale is set on it, as
    // Actor_SetModelScale does.
    GAL::SetUpCommon(a, GAL::bench_poses.pose[i], GAL::bench_poses.pose2[i], ACTOR_KIND_BENCH, &next_id, 0.0f);
    GAL::Prepend(a, ACTOR_KIND_BENCH);
    a->bench_flags &= ~1u;
    GAL::InitAppearance(&a->appearance);
  }
  return next_id;
}

int32_t Actor_AllocateReferees(int32_t count, int32_t next_id) {
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t first = next_id;
  // The shared routine takes a single scale for the whole kind, so 0 is only a placeholder until
  // the loop below.
  next_id = GAL::AllocateStaff(GAL::referees, GAL::referee_poses, ACTOR_KIND_REFEREE, count, next_id, 0.0f);
  // The difference is the number really set up after the cut to the pool: starting at id 20 and
  // returning 23 means 3 referees. Looping to count could run past the pool.
  for (int32_t i = 0; i < next_id - first; ++i) {
    STAFF_ACTOR* a = &GAL::referees[i];
    // Each referee takes his own model's scale.
    a->scale = a->base_scale = venue.referee_scale(i + 1);
    a->team = nullptr;
    a->side_index = i;
    // Replaces the zero-based value from AllocateStaff. Three referees end with side_index 0, 1, 2
    // and kind_index 1, 2, 3, the latter matching the number passed to referee_scale.
    a->kind_index = i + 1;
    // In these two play types the referees still take their records and ids; they are only flagged
    // to be skipped.
    if (play_type == 4 || play_type == 5) a->flags |= ACTOR_FLAG_SKIP;
  }
  return next_id;
}

int32_t Actor_AllocateCoaches(int32_t count, int32_t next_id) {
  GAL::ClearPools(GAL::coaches, GAL::coach_poses, ACTOR_KIND_COACH);
  GAL::coach_side_heads[0] = GAL::coach_side_heads[1] = nullptr;
  count = GAL::Cut(count, ACTOR_COACH_POOL);
  for (int32_t i = 0; i < count; ++i) {
    COACH_ACTOR* a = &GAL::coaches[i];
    // The pool index is the coach record here, while the second coaches below ask for records 2
    // and 3.
    const float scale = Actor_GetVenueServices().coach_scale(i);
    GAL::SetUpCommon(a, GAL::coach_poses.pose[i], GAL::coach_poses.pose2[i], ACTOR_KIND_COACH, &next_id, scale);
    a->side_index = 0;
    a->cleared_word = 0;
  }
  // The sides only exist as a pair: one coach gets neither head nor team.
  if (count >= 2) {
    for (int32_t side = 0; side < 2; ++side) {
      COACH_ACTOR* a = &GAL::coaches[side];
      a->team = Player_GetTeamGameRecord(side);
      a->side = side;
      a->coach_record = side;
      GAL::coach_side_heads[side] = a;
    }
    GAL::kind_heads[ACTOR_KIND_COACH] = &GAL::coaches[0];
  }
  // Linked forwards, unlike Prepend, so a walk from the kind head meets side 0 before side 1.
  for (int32_t i = 0; i + 1 < count; ++i) GAL::coaches[i].next_of_kind = &GAL::coaches[i + 1];
  return next_id;
}

int32_t Actor_AllocateSecondCoaches(int32_t count, int32_t next_id) {
  GAL::ClearPools(GAL::second_coaches, GAL::second_coach_poses, ACTOR_KIND_SECOND_COACH);
  GAL::second_coach_side_heads[0] = GAL::second_coach_side_heads[1] = nullptr;
  count = GAL::Cut(count, ACTOR_SECOND_COACH_POOL);
  // The first half of the pool goes to side 0 and the rest to side 1, which gets the odd one. With
  // 5 set up, home is 2: entries 0 and 1 are side 0, entries 2 to 4 are side 1. A single second
  // coach lands on side 1.
  const int32_t home = count / 2;
  for (int32_t i = 0; i < count; ++i) {
    SECOND_COACH_ACTOR* a = &GAL::second_coaches[i];
    const int32_t side = i < home ? 0 : 1;
    const float scale = Actor_GetVenueServices().coach_scale(2 + side);
    GAL::SetUpCommon(a, GAL::second_coach_poses.pose[i], GAL::second_coach_poses.pose2[i], ACTOR_KIND_SECOND_COACH,
                     &next_id, scale);
    a->team = Player_GetTeamGameRecord(side);
    a->side = side;
    // Counts from 0 within each side: with home 2, entry 3 is side 1's index 1.
    a->side_index = side == 0 ? i : i - home;
    a->assignment = nullptr;
    a->next_of_side = nullptr;
  }
  if (count >= 1) GAL::kind_heads[ACTOR_KIND_SECOND_COACH] = &GAL::second_coaches[0];
  // The tests leave a side's head null when the side is empty, as side 0 is with a count of 1.
  if (home >= 1) GAL::second_coach_side_heads[0] = &GAL::second_coaches[0];
  if (count > home) GAL::second_coach_side_heads[1] = &GAL::second_coaches[home];
  for (int32_t i = 0; i + 1 < count; ++i) {
    GAL::second_coaches[i].next_of_kind = &GAL::second_coaches[i + 1];
    // The kind list runs through both sides, but the side list must stop at the border. With home
    // 2, entry 1 is not linked to entry 2 and keeps its null next_of_side.
    if (i + 1 != home) GAL::second_coaches[i].next_of_side = &GAL::second_coaches[i + 1];
  }
  return next_id;
}

int32_t Actor_AllocateCheerleaders(int32_t count, int32_t next_id) {
  const float scale = Actor_GetVenueServices().cheerleader_scale();
  const int32_t first = next_id;
  next_id = GAL::AllocateStaff(GAL::cheerleaders, GAL::cheerleader_poses, ACTOR_KIND_CHEERLEADER, count, next_id, scale);
  for (int32_t i = 0; i < next_id - first; ++i) GAL::cheerleaders[i].kind_word = 0;
  return next_id;
}

int32_t Actor_AllocateMascots(int32_t count, int32_t next_id) {
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  const uint32_t mascot_byte = venue.home_mascot_byte();
  // A forced mascot needs neither a ready model nor a nonzero variant in the low two bits of the
  // byte. Without forcing, both are required.
  if (!venue.mascot_forced() && !(venue.mascot_ready() && (mascot_byte & 3u) != 0)) count = 0;
  // Comes after the forced test, so suppression wins over it. A count of 0 still goes through
  // AllocateStaff, which clears the mascots of the last game.
  if (Player_GetMascotsSuppressed()) count = 0;
  const float scale = venue.mascot_scale();
  const int32_t first = next_id;
  next_id = GAL::AllocateStaff(GAL::mascots, GAL::mascot_poses, ACTOR_KIND_MASCOT, count, next_id, scale);
  for (int32_t i = 0; i < next_id - first; ++i) {
    STAFF_ACTOR* a = &GAL::mascots[i];
    // Bits 2 and 3 of the byte decide kind_word, bits 0 and 1 are the variant. A byte of 0x09
    // gives kind_word 1 and variant 1; 0x05 gives kind_word 0 and variant 1.
    a->kind_word = ((mascot_byte >> 2) & 3u) == 2 ? 1 : 0;
    a->mascot_variant = static_cast<int32_t>(mascot_byte & 3u);
    a->cleared_word = 0;
  }
  return next_id;
}

int32_t Actor_AllocateCameraOperators(int32_t count, int32_t next_id) {
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  const float scale = venue.camera_operator_scale();
  // Any answer other than 1 is stored as 0, so kind_word holds just these two values.
  const int32_t mode = venue.camera_operator_mode() == 1 ? 1 : 0;
  const int32_t first = next_id;
  next_id = GAL::AllocateStaff(GAL::camera_operators, GAL::camera_operator_poses, ACTOR_KIND_CAMERA_OPERATOR, count,
                               next_id, scale);
  for (int32_t i = 0; i < next_id - first; ++i) GAL::camera_operators[i].kind_word = mode;
  return next_id;
}

int32_t Actor_AllocateMopBoys(int32_t count, int32_t next_id) {
  const float scale = Actor_GetVenueServices().courtside_boy_scale();
  // The joint count comes from the type of mop_boy_poses, which has its own constant, so code
  // walking these poses must not assume ACTOR_POSE_JOINTS.
  return GAL::AllocateStaff(GAL::mop_boys, GAL::mop_boy_poses, ACTOR_KIND_MOP_BOY, count, next_id, scale);
}

int32_t Actor_AllocateBallBoys(int32_t count, int32_t next_id) {
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  // The set-up stops at the first ball boy whose model is missing or not ready.
  int32_t ready = 0;
  // Cut before the scan, so that ball_boy_ready is not asked about an index beyond the pool. If it
  // answers 1, 0, 1 for three ball boys, only the first is set up, because pool entries are filled
  // without gaps.
  count = GAL::Cut(count, ACTOR_BALL_BOY_POOL);
  while (ready < count && venue.ball_boy_ready(ready)) ++ready;
  return GAL::AllocateStaff(GAL::ball_boys, GAL::ball_boy_poses, ACTOR_KIND_BALL_BOY, ready, next_id,
                            venue.courtside_boy_scale());
}

int32_t Actor_AllocateSpectators(int32_t count, int32_t next_id) {
  GAL::ClearPools(GAL::spectators, GAL::spectator_poses, ACTOR_KIND_SPECTATOR);
  count = GAL::Cut(count, ACTOR_SPECTATOR_POOL);
  for (int32_t i = 0; i < count; ++i) {
    SPECTATOR_ACTOR* a = &GAL::spectators[i];
    GAL::SetUpCommon(a, GAL::spectator_poses.pose[i], GAL::spectator_poses.pose2[i], ACTOR_KIND_SPECTATOR, &next_id,
                     1.0f);
    GAL::Prepend(a, ACTOR_KIND_SPECTATOR);
    // ClearPools left the poses all zero; the ones on the diagonal give each joint an unrotated,
    // unscaled basis in both pose sets.
    for (int32_t j = 0; j < ACTOR_SPECTATOR_POSE_JOINTS; ++j) {
      for (ACTOR_MATRIX* m : {&a->pose[j], &a->pose2[j]}) {
        *m = ACTOR_MATRIX{};
        m->m[0][0] = m->m[1][1] = m->m[2][2] = 1.0f;
      }
    }
    // Spectators start out flagged to be skipped, and with group -1, which cannot be mistaken for
    // a group numbered from 0.
    a->flags |= ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR;
    a->group = -1;
    a->group_tag = 0;
  }
  return next_id;
}

// ------------------------------------------------- releases

void Actor_ReleasePlayerActors() {
  GAL::ReleaseKind(ACTOR_KIND_PLAYER);
  // The block set by Actor_SetPlayerReleaseBlock goes back to the main heap here. Nulling the
  // pointer keeps a second release from freeing it again.
  if (GAL::player_release_block) {
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap())
      heap->Free(GAL::player_release_block, GAL::kPlayerBlockTag, GAL::kPlayerBlockLine);
    GAL::player_release_block = nullptr;
  }
}
void Actor_ReleaseBenchActors() { GAL::ReleaseKind(ACTOR_KIND_BENCH); }
void Actor_ReleaseReferees() { GAL::ReleaseKind(ACTOR_KIND_REFEREE); }
// Coaches and second coaches are linked in pool order from pool entry 0,
// also when the side heads stayed empty.
void Actor_ReleaseCoaches() {
  // Goes over the pool instead of the kind list, because a lone coach has no kind head and
  // ReleaseKind would miss him. The kind test picks out the entries that were set up.
  for (COACH_ACTOR& a : GAL::coaches)
    if (a.kind == ACTOR_KIND_COACH) GAL::ReleaseOne(&a);
}
// The list walk is enough here, since the kind head is set from a count of 1 upwards.
void Actor_ReleaseSecondCoaches() { GAL::ReleaseKind(ACTOR_KIND_SECOND_COACH); }
void Actor_ReleaseCheerleaders() { GAL::ReleaseKind(ACTOR_KIND_CHEERLEADER); }
void Actor_ReleaseMascots() { GAL::ReleaseKind(ACTOR_KIND_MASCOT); }
void Actor_ReleaseCameraOperators() { GAL::ReleaseKind(ACTOR_KIND_CAMERA_OPERATOR); }
void Actor_ReleaseMopBoys() { GAL::ReleaseKind(ACTOR_KIND_MOP_BOY); }
void Actor_ReleaseBallBoys() { GAL::ReleaseKind(ACTOR_KIND_BALL_BOY); }
void Actor_ReleaseSpectators() { GAL::ReleaseKind(ACTOR_KIND_SPECTATOR); }
void Actor_LinkGameTypeActor(GAMETYPE_ACTOR* actor, int32_t kind, int32_t id, ACTOR_MATRIX* pose,
                             ACTOR_MATRIX* pose2) {
  // Other kinds are refused because the As functions would later cast the record to the type its
  // kind names.
  if (!actor || (kind != ACTOR_KIND_GAME_TYPE_A && kind != ACTOR_KIND_GAME_TYPE_B)) return;
  // id is this function's own copy, so the advance made in SetUpCommon is lost and the caller has
  // to number its actors itself. The actor starts at scale 0.
  GAL::SetUpCommon(actor, pose, pose2, kind, &id, 0.0f);
  GAL::Prepend(actor, kind);
}

void Actor_ClearKindHead(int32_t kind) {
  // Limited to the game-type kinds, whose records have no allocator here that would empty their
  // lists. Other kinds are ignored.
  if (kind == ACTOR_KIND_GAME_TYPE_A || kind == ACTOR_KIND_GAME_TYPE_B) GAL::kind_heads[kind] = nullptr;
}

void Actor_SetModelScale(GAME_ACTOR* actor, float scale) {
  if (!actor) return;
  // Both scales change, so that Actor_RestoreSize returns to the new size and not to the old one.
  // The radius is refreshed last because it is derived from the scale.
  actor->scale = scale;
  actor->base_scale = scale;
  Actor_RefreshCollisionRadius(actor);
}

namespace game_actor_local {
void FreeExtraBlock() {
  // Frees the memory only. The records must already be out of every list, as Actor_ReleaseKind13
  // sees to before calling this.
  if (!extra_block) return;
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(extra_block, kExtraBlockTag, kExtraBlockLine);
  extra_block = nullptr;
}
}  // namespace game_actor_local

int32_t Actor_AllocateExtraActors(int32_t count, int32_t first_id) {
  // Gives up the previous block first, even if this call then sets up nothing, so there is at most
  // one extra block at a time.
  Actor_ReleaseKind13();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (count <= 0 || !heap) return first_id;
  // Multiplied in 64 bits so that a large count cannot wrap, then checked against the 32-bit size
  // that Alloc takes. On this and the other early exits first_id comes back unchanged, meaning no
  // id was used.
  const uint64_t bytes = static_cast<uint64_t>(count) * sizeof(EXTRA_ACTOR);
  if (bytes > 0xFFFFFFFFu) return first_id;
  void* block = heap->Alloc(static_cast<uint32_t>(bytes), alignof(EXTRA_ACTOR), 0, GAL::kExtraBlockTag,
                            GAL::kExtraBlockLine);
  if (!block) return first_id;
  GAL::extra_block = block;
  PLAYERDATA* row = Player_GetHomeFirstPlayer();
  int32_t next_id = first_id;
  EXTRA_ACTOR* records = static_cast<EXTRA_ACTOR*>(block);
  for (int32_t i = 0; i < count; ++i) {
    // The heap gives raw memory, so each record is constructed in place before its members are
    // touched.
    EXTRA_ACTOR* a = new (&records[i]) EXTRA_ACTOR{};
    for (ACTOR_MATRIX* m : {&a->pose_storage, &a->pose2_storage}) m->m[0][0] = m->m[1][1] = m->m[2][2] = m->m[3][3] = 1.0f;
    // The poses lie inside the record itself, so these pointers hold only while the record stays
    // at its address in the block.
    GAL::SetUpCommon(a, &a->pose_storage, &a->pose2_storage, ACTOR_KIND_HEAP, &next_id, ACTOR_EXTRA_SCALE);
    GAL::Prepend(a, ACTOR_KIND_HEAP);
    // All extra actors share one player row, that of the home team's first player.
    a->player = row;
  }
  return next_id;
}

void Actor_ReleaseKind13() {
  // Must run while the block still exists, as it writes to the records and follows the links
  // stored in them.
  for (GAME_ACTOR* a = GAL::kind_heads[ACTOR_KIND_HEAP]; a; a = Actor_GetNextOfKind(a)) GAL::ReleaseOne(a);
  // The records go back to the heap: nothing may still reach them through
  // the all-actor list or the id index.
  GAME_ACTOR** link = &GAL::all_head;
  // link points at the pointer that leads to the current actor, so the head and the inner links
  // are handled alike. After an unlink it stays put, because the next actor may be an extra one as
  // well.
  while (*link) {
    if ((*link)->kind == ACTOR_KIND_HEAP) *link = (*link)->next_actor;
    else link = &(*link)->next_actor;
  }
  int32_t kept = 0;
  // Closes the gaps in place and keeps the order, so newest-first lookup still holds. With actors
  // A, X, B and X an extra one, the index becomes A, B and the count 2.
  for (int32_t i = 0; i < GAL::index_count; ++i)
    if (GAL::index_actors[i]->kind != ACTOR_KIND_HEAP) {
      GAL::index_ids[kept] = GAL::index_ids[i];
      GAL::index_actors[kept++] = GAL::index_actors[i];
    }
  GAL::index_count = kept;
  GAL::kind_heads[ACTOR_KIND_HEAP] = nullptr;
  // Last, since the unlinking above reads kind and next_actor from the records being freed.
  GAL::FreeExtraBlock();
}

// Hands the block over: Actor_ReleasePlayerActors frees it through the main heap, so the caller
// must not free it too.
void Actor_SetPlayerReleaseBlock(void* block) { GAL::player_release_block = block; }
void* Actor_GetPlayerReleaseBlock() { return GAL::player_release_block; }

// ------------------------------------------------- handles

uint32_t Actor_GetHandle(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  // As an unsigned number a negative id is huge, so one comparison rejects both negative ids and
  // those that do not fit in 24 bits. Such actors get 0, like a null actor.
  const uint32_t id = static_cast<uint32_t>(actor->id);
  return id < 0x1000000u ? (ACTOR_HANDLE_BASE | id) : 0;
}

GAME_ACTOR* Actor_FromHandle(uint32_t handle, GAME_ACTOR* fallback) {
  // The fallback is only for a value that is not an actor handle at all. A well-formed handle
  // whose id is not in use gives null instead.
  if ((handle & ~ACTOR_HANDLE_ID_MASK) != ACTOR_HANDLE_BASE) return fallback;
  const int32_t id = static_cast<int32_t>(handle & ACTOR_HANDLE_ID_MASK);
  if (!GAL::index_overflow) {
    // Newest first, as the list runs; four ids a step, tested together.
    const int32_t* ids = GAL::index_ids;
    int32_t i = GAL::index_count;
    // With 10 entries this tests 6 to 9, then 2 to 5, and leaves 1 and 0 to the loop after it.
    while (i >= 4) {
      i -= 4;
      // The bitwise or evaluates all four comparisons and leaves a single branch per step.
      if ((ids[i] == id) | (ids[i + 1] == id) | (ids[i + 2] == id) | (ids[i + 3] == id)) {
        // Runs downwards so that, if an id occurs twice, the newest actor is returned, as the list
        // walk would do.
        for (int32_t k = i + 3; k >= i; --k)
          if (ids[k] == id) return GAL::index_actors[k];
      }
    }
    // Takes the up to three oldest entries that did not fill a step of four.
    while (i-- > 0)
      if (ids[i] == id) return GAL::index_actors[i];
    return nullptr;
  }
  // Used after an overflow, when the index lacks the newest actors but the list has them all.
  for (GAME_ACTOR* a = GAL::all_head; a; a = a->next_actor)
    if (a->id == id) return a;
  return nullptr;
}

// The range test covers the whole pool, not the number set up, so the result can be a default
// record without an actor in play.
PLAYER_ACTOR* Actor_GetPlayerPoolRecord(int32_t n) {
  return n >= 0 && n < ACTOR_PLAYER_POOL ? &GAL::players[n] : nullptr;
}
BENCH_ACTOR* Actor_GetBenchPoolRecord(int32_t n) { return n >= 0 && n < ACTOR_BENCH_POOL ? &GAL::bench[n] : nullptr; }
