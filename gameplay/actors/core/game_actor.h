// Every body on the court during a match is a GAME_ACTOR: the players on
// the floor, the bench, referees, coaches, cheerleaders, the mascot, camera
// operators, mop and ball boys, court-side spectators and a few kinds that
// game types and the rules own. Nothing is allocated from a heap during
// play: each kind has a fixed static pool, cleared and relinked at match
// start by its allocator and released by its release at match end.
//
// An allocator takes (count, next actor id) and returns the id after the
// last actor it set up. Counts below 1 leave the kind empty; counts above
// the pool are cut to the pool. Actors are prepended to the all-actor list
// and to their kind list, so both run from the last allocated actor to the
// first; the two coach kinds are linked in pool order instead.
//
// The common head is followed by a per-kind tail (the derived records
// below); Actor_AsPlayer and its siblings give the tail for an actor of
// that kind and null for any other. Actors are found by walking the lists,
// never by index. Main thread only.
#pragma once
#include <cstdint>

#include "engine/input/actor_controller.h"

struct ANIM_STATE;
struct ANIM_PLAYER;
struct ACTOR_PHYSICS;
struct TEAM_GAME_RECORD;
struct COLLISION_BODY;
struct BEHAVIOR_STACK;
struct ACTIVITY_RECORD;
struct ActorAiRecord;
struct ActorReactionRecord;
struct PLAYERDATA;

enum ACTOR_KIND : int32_t {
  ACTOR_KIND_NONE = 0,
  ACTOR_KIND_PLAYER = 1,
  ACTOR_KIND_BENCH = 2,
  ACTOR_KIND_REFEREE = 3,
  ACTOR_KIND_COACH = 4,
  ACTOR_KIND_SECOND_COACH = 5,
  ACTOR_KIND_CHEERLEADER = 6,
  ACTOR_KIND_MASCOT = 7,
  ACTOR_KIND_CAMERA_OPERATOR = 8,
  ACTOR_KIND_MOP_BOY = 9,
  ACTOR_KIND_BALL_BOY = 10,
  ACTOR_KIND_GAME_TYPE_A = 11,
  ACTOR_KIND_GAME_TYPE_B = 12,
  ACTOR_KIND_HEAP = 13,
  ACTOR_KIND_SPECTATOR = 14,
};

// Pools.
constexpr int32_t ACTOR_PLAYER_POOL = 10;
constexpr int32_t ACTOR_BENCH_POOL = 14;
constexpr int32_t ACTOR_REFEREE_POOL = 3;
constexpr int32_t ACTOR_COACH_POOL = 2;
constexpr int32_t ACTOR_SECOND_COACH_POOL = 2;
constexpr int32_t ACTOR_CHEERLEADER_POOL = 6;
constexpr int32_t ACTOR_MASCOT_POOL = 1;
constexpr int32_t ACTOR_CAMERA_OPERATOR_POOL = 20;
constexpr int32_t ACTOR_MOP_BOY_POOL = 2;
constexpr int32_t ACTOR_BALL_BOY_POOL = 1;
constexpr int32_t ACTOR_SPECTATOR_POOL = 20;
// Joint transforms per actor: 21, mop boys 23, spectators 24.
constexpr int32_t ACTOR_POSE_JOINTS = 21;
constexpr int32_t ACTOR_MOP_BOY_POSE_JOINTS = 23;
constexpr int32_t ACTOR_SPECTATOR_POSE_JOINTS = 24;

// Actor flag bits.
constexpr uint32_t ACTOR_FLAG_SKIP = 1u << 0;        // team-mate searches skip it
constexpr uint32_t ACTOR_FLAG_SPECTATOR = 1u << 1;   // skipped where a search says so
constexpr uint32_t ACTOR_FLAG_BENCH_ANIMATES = 1u << 2;  // a skipped bench actor's clip still advances
constexpr uint32_t ACTOR_MOVE_MASK_ALL = 0x7FFFFFFFu;  // bits 0..30
// The draw-detail word: the camera marks the actors it shows nearest for
// full detail.
constexpr uint32_t ACTOR_DETAIL_FULL = 1u << 2;

// Handles: scripts and presentation name an actor by 0x7b000000 | id.
constexpr uint32_t ACTOR_HANDLE_BASE = 0x7B000000u;
constexpr uint32_t ACTOR_HANDLE_ID_MASK = 0x00FFFFFFu;

// An attachment of kind 1 is the ball the actor holds.
constexpr int32_t ACTOR_ATTACHMENT_BALL = 1;
struct GAME_ACTOR;
// A node of an actor's intrusive attachment list (Anim_LinkNode and
// Anim_UnlinkNode keep owner and both links in step).
struct ACTOR_ATTACHMENT {
  int32_t kind;
  ACTOR_ATTACHMENT* next;
  void* object;
  GAME_ACTOR* owner = nullptr;  // null while unlinked
  ACTOR_ATTACHMENT* previous = nullptr;
};

struct ACTOR_MATRIX {
  float m[4][4];  // row-vector convention: row 3 is the translation
};

struct GAME_ACTOR {
  ACTOR_ATTACHMENT* attachments;
  ACTOR_MATRIX* pose;
  ACTOR_MATRIX* pose2;
  float scale;  // model scale; collision radii are multiples of it
  ACTOR_CONTROLLER* controller;
  ANIM_STATE* anim_state;
  ANIM_PLAYER* anim_player;  // also holds the heading
  ACTOR_PHYSICS* physics;
  int32_t kind;  // ACTOR_KIND
  float base_scale;
  uint32_t flags;      // ACTOR_FLAG_*
  uint32_t move_mask;  // tested with the low five bits of a request's id
  int32_t id;          // unique over all kinds of a match
  int32_t side_index;  // referees: index in the kind; second coaches: index in their side
  GAME_ACTOR* next_actor;
  TEAM_GAME_RECORD* team;  // null without a team
  GAME_ACTOR* assignment;  // the assignment's first target player; null none
  // The rest of the assignment record (Actor_SetAssignment, actor_queries.h).
  struct ASSIGNMENT_RECORD {
    GAME_ACTOR* second;  // a second target player; null none
    float point[4];      // the target point
    int32_t has_point;
    int32_t present;     // 0: no assignment (mode ACTOR_ASSIGNMENT_NONE)
    int32_t mode;
    uint32_t flags;
    int32_t kind_word;  // with its stamp (game time), read in mode 7
    float stamp;
  } assignment_record;
  COLLISION_BODY* body;
  BEHAVIOR_STACK* behavior_stack;
  int32_t head_words[5];  // the model code's words (the fourth is read by the appearance feed)
  ACTIVITY_RECORD* activity;  // the idle activity; attached at game start, null without
  // handlers: the team AI's records (actor_ai_record.h; its hold and radii are the body's); null without.
  ActorAiRecord* ai_record;
  ActorReactionRecord* reaction_record;
  // catches: the ball the actor follows; every actor takes the ball of a catch.
  struct GAME_BALL* tracked_ball;
  // launchers: the slots whose chase or approach the actor claims, one bit
  // per slot index (bit 31 kept apart).
  uint32_t slot_claim;
  // The slot word that clip event 151 sets (0, 4 or 5) and the crowd's
  // behaviours clear; an on-court player's court slot is court_slot.
  int32_t slot_word;
  // The gaze record (teamai/gaze/gaze_controller.h); null for kinds without one.
  struct GAZE_RECORD* gaze;
  // The expression record (teamai/gaze/expression_layer.h); null without one.
  struct EXPRESSION_RECORD* expression;
  uint32_t draw_detail;  // ACTOR_DETAIL_FULL
};

// The appearance clocks and flying-sweat record of players and bench actors.
struct ACTOR_APPEARANCE {
  int32_t appearance_words[3];
  float appearance_clock;
  int32_t appearance_restarted;
  int32_t appearance_restart_request;
  int32_t unused[3];
  float sweat_timer;  // 4.0 at allocation
  float impact_window;
  float air_window;
  float sweat_point[4];
  float sweat_direction[4];
  int32_t sweat_kind;
};

struct PLAYER_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;   // player list
  GAME_ACTOR* next_teammate;  // next player of the same team
  PLAYERDATA* player;         // the in-match copy of the roster row
  int32_t cleared_word;
  int32_t court_slot;  // 1..5
  int32_t pool_index;  // 0-based, in allocation order
  void* model_parts[3];
  int32_t model_bound;
  ACTOR_APPEARANCE appearance;
  int32_t moved_words[2];  // both set when the player is placed on a spot
  // The tip-off's ranking of a jumper in games with other than five a
  // side; 0 at allocation, and no rating code fills it yet.
  float jump_ranking;
  // The two event timers clip events 106..108 set (seconds).
  float event_timers[2];
  // Set to 1 when the camera first marks the player for full detail; the
  // player models take them.
  int32_t detail_requests[2];
};

struct BENCH_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;
  GAME_ACTOR* next_teammate;
  PLAYERDATA* player;
  void* model_parts[3];
  int32_t model_bound;
  ACTOR_APPEARANCE appearance;
  uint32_t bench_flags;  // bit 0 cleared at allocation; bit 1 just sent to the bench
  int32_t detail_requests[2];  // as a player's
};

// Referees, cheerleaders, the mascot, camera operators, mop boys and ball boys.
struct STAFF_ACTOR : GAME_ACTOR {
  int32_t kind_index;  // referees 1, 2, 3; the others 0-based
  GAME_ACTOR* next_of_kind;
  int32_t kind_word;  // camera operators: operator mode 1; mascot: style flag
  int32_t mascot_variant;  // mascot only: bits 0-1 of the home mascot byte
  int32_t cleared_word;
};

struct COACH_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;  // pool order
  int32_t side;              // 0 home, 1 away
  int32_t coach_record;      // selects the coach record for the scale
  int32_t cleared_word;
  int32_t reset_done;  // 1 once a return to the stand positions reset it
  int32_t last_hook_slot;  // the sideline hook slot last run on it (0 none)
};

struct SECOND_COACH_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;  // pool order
  GAME_ACTOR* next_of_side;  // pool order within the side
  int32_t side;              // 0 home, 1 away
};

struct SPECTATOR_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;
  uint32_t group_tag;  // name hash of the group animation, 0 none
  int32_t group;       // -1 none
  int32_t seat_number;  // the seat in its group; 0 at allocation
};

// The game types' court-side spectators (kind 11) and announcers (kind 12):
// their pools and tails are the game types' (coach/courtside_crowd.h); the
// core links them and walks their kind lists like its own.
struct GAMETYPE_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;
  int32_t pool_index;  // 0-based
};

// The extra actors (kind 13), allocated at game start in one main-heap
// block: each keeps its one-joint poses in its own record.
struct EXTRA_ACTOR : GAME_ACTOR {
  GAME_ACTOR* next_of_kind;
  PLAYERDATA* player;  // the first home player's row
  ACTOR_MATRIX pose_storage;
  ACTOR_MATRIX pose2_storage;
};
constexpr float ACTOR_EXTRA_SCALE = 4.0f;

// The tail of an actor of that kind; null for a null actor or another kind.
PLAYER_ACTOR* Actor_AsPlayer(GAME_ACTOR* actor);
const PLAYER_ACTOR* Actor_AsPlayer(const GAME_ACTOR* actor);
BENCH_ACTOR* Actor_AsBench(GAME_ACTOR* actor);
STAFF_ACTOR* Actor_AsStaff(GAME_ACTOR* actor);  // kinds 3, 6, 7, 8, 9, 10
COACH_ACTOR* Actor_AsCoach(GAME_ACTOR* actor);
SECOND_COACH_ACTOR* Actor_AsSecondCoach(GAME_ACTOR* actor);
SPECTATOR_ACTOR* Actor_AsSpectator(GAME_ACTOR* actor);
EXTRA_ACTOR* Actor_AsExtra(GAME_ACTOR* actor);
GAMETYPE_ACTOR* Actor_AsGameTypeActor(GAME_ACTOR* actor);  // kinds 11 and 12
// The next actor of the same kind list (any kind with a list); null at the end.
GAME_ACTOR* Actor_GetNextOfKind(const GAME_ACTOR* actor);
// Players: the team-mate link; bench actors: theirs; null otherwise.
GAME_ACTOR* Actor_GetNextTeammate(const GAME_ACTOR* actor);
// Players 1..5; 0 for every other actor.
int32_t Actor_GetCourtSlot(const GAME_ACTOR* actor);
PLAYERDATA* Actor_GetPlayerRow(const GAME_ACTOR* actor);

// ------------------------------------------------- lists

GAME_ACTOR* Actor_GetFirstActor();  // the all-actor list
void Actor_ClearActorList();
// The kind list's head; kinds 4 and 5 also have one head per side.
GAME_ACTOR* Actor_GetKindHead(int32_t kind);
GAME_ACTOR* Actor_GetSideHead(int32_t kind, int32_t side);
GAME_ACTOR* Actor_GetFirstPlayer();
GAME_ACTOR* Actor_GetFirstBench();

// ------------------------------------------------- allocators and releases

int32_t Player_AllocatePlayerActors(int32_t count, int32_t next_id);
int32_t Player_AllocateBenchActors(int32_t count, int32_t next_id);
int32_t Actor_AllocateReferees(int32_t count, int32_t next_id);
int32_t Actor_AllocateCoaches(int32_t count, int32_t next_id);
int32_t Actor_AllocateSecondCoaches(int32_t count, int32_t next_id);
int32_t Actor_AllocateCheerleaders(int32_t count, int32_t next_id);
int32_t Actor_AllocateMascots(int32_t count, int32_t next_id);
int32_t Actor_AllocateCameraOperators(int32_t count, int32_t next_id);
int32_t Actor_AllocateMopBoys(int32_t count, int32_t next_id);
int32_t Actor_AllocateBallBoys(int32_t count, int32_t next_id);
int32_t Actor_AllocateSpectators(int32_t count, int32_t next_id);

void Actor_ReleasePlayerActors();
void Actor_ReleaseBenchActors();
void Actor_ReleaseReferees();
void Actor_ReleaseCoaches();
void Actor_ReleaseSecondCoaches();
void Actor_ReleaseCheerleaders();
void Actor_ReleaseMascots();
void Actor_ReleaseCameraOperators();
void Actor_ReleaseMopBoys();
void Actor_ReleaseBallBoys();
void Actor_ReleaseSpectators();
// A game type's record of kind 11 or 12 set up as the allocators set up
// theirs: kind, the id, every move, its poses, prepended to the all-actor
// list and to its kind list; scale 0 until the game type gives one. Not
// for a null record or another kind.
void Actor_LinkGameTypeActor(GAMETYPE_ACTOR* actor, int32_t kind, int32_t id, ACTOR_MATRIX* pose,
                             ACTOR_MATRIX* pose2);
// Empties the kind list of kind 11 or 12 (the game types rebuild them).
void Actor_ClearKindHead(int32_t kind);
// The model scale (and the base scale), then the collision radius that follows it.
void Actor_SetModelScale(GAME_ACTOR* actor, float scale);
// Allocates count extra actors (kind 13) from the main heap in one block:
// each linked into the kind's list and the all-actor list, ids from the
// first id, scale 4.0, identity poses, no motion, the row of the first home
// player of the in-match teams. None without a main heap or a block; a
// block of an earlier start is freed first. Returns the next id.
int32_t Actor_AllocateExtraActors(int32_t count, int32_t first_id);
// The release walks the kind's list like the others, then frees the block.
void Actor_ReleaseKind13();

// The player pool's release slot: a block freed from the main heap by the
// player release, when one is recorded.
void Actor_SetPlayerReleaseBlock(void* block);
void* Actor_GetPlayerReleaseBlock();

// ------------------------------------------------- handles

// 0x7b000000 | id for an id below 0x1000000, else 0; 0 for null.
uint32_t Actor_GetHandle(const GAME_ACTOR* actor);
// The actor of the all-actor list whose id is the handle's low 24 bits
// when the handle lies in 0x7b000000..0x7bffffff (null when none matches);
// any other value gives the default back.
GAME_ACTOR* Actor_FromHandle(uint32_t handle, GAME_ACTOR* fallback);

// ------------------------------------------------- pool records

// The pool record n in pool order, allocated or not; null outside the pool
// (the game snapshot walks the pools whole).
PLAYER_ACTOR* Actor_GetPlayerPoolRecord(int32_t n);
BENCH_ACTOR* Actor_GetBenchPoolRecord(int32_t n);
