// The behaviour modules' per-match helpers: the two current actor pairs and
// the pair side, the presentation variant picks, the local mode values and
// the crowd node list, the reaction code, the dead-ball start time, the
// per-slot spot assignments and the venue spot rows, the career player and
// the actors of presentation scenes, resource handles with the sync-point
// step, the sorted overlay row search, the replay guards, and the team AI
// marks and end-game plans that possession changes refresh.
//
// All of it lives for one match and is cleared at the game start
// (Behavior_ResetMatchHelpers, run by the module start). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PLAYERDATA;

void Behavior_ResetMatchHelpers();

// ------------------------------------------------------------------ pairs

// The actor and its next team-mate (its team's first player after the
// last) as pair A or B.
void Behavior_SetStatePairA(GAME_ACTOR* actor);
void Behavior_SetStatePairB(GAME_ACTOR* actor);
// Member 0 the actor, 1 its mate; null none.
GAME_ACTOR* Behavior_GetStatePair(int32_t pair, int32_t member);
// The global side mode (0 at game start); with -2 the pair side is asked.
void Behavior_SetPairSideMode(int32_t mode);
// With side mode -2: for an on-court player of a team not trailing by 16
// or more, -1 in pair A, +1 in pair B, else 0; otherwise the side mode.
int32_t Behavior_GetPairSide(const GAME_ACTOR* actor);
// The actor leaves the module's five actor globals (the pairs and the
// career player).
void Behavior_ClearPairGlobals(const GAME_ACTOR* actor);

// ------------------------------------------------------------ variants

int32_t Behavior_GetVariantA();
int32_t Behavior_GetVariantB();
void Behavior_PickPresentationVariants();
// While telemetry records, counter byte index (0..17) grows by one.
void Behavior_CountVariantPick(int32_t index);

// ------------------------------------------------------ local mode, crowd

// The two values are the game mode's home and away vacant places.
void Behavior_SetLocalModeValues(int32_t a, int32_t b);
// Also unlinks every crowd node and clears the five mode words.
void Behavior_ResetLocalModeValues();
int32_t Behavior_GetLocalModeValue(int32_t index);  // 0 or 1
int32_t Behavior_IsLocalModeActive();
int32_t* Behavior_GetLocalModeWords();  // five
// The crowd node list: one node per crowd actor place, its owner null
// while free.
constexpr int32_t BEHAVIOR_CROWD_NODES = 8;
struct BEHAVIOR_CROWD_NODE {
  GAME_ACTOR* owner;
};
BEHAVIOR_CROWD_NODE* Behavior_FirstFreeNode();
BEHAVIOR_CROWD_NODE* Behavior_GetCrowdNode(int32_t index);
// Links the actor to the first free node; 0 when none is free.
int32_t Behavior_LinkCrowdNode(GAME_ACTOR* actor);

// --------------------------------------------------------- reaction code

// Stores the code and clears bit 7 of every actor's first flag word.
void Behavior_SetReactionCode(int32_t code);
int32_t Behavior_GetReactionCode();
// The code back to 0 (no flag changes).
void Behavior_ClearReactionCode();
// 0 for the codes 22..25; else 1 when a referee is in category 0x3c.
int32_t Behavior_AnyReactionInCategory3C();
// 1 when the first referee of role 1 is in category 0x3d.
int32_t Behavior_LeadRefereeInCategory3D();
// Each seated spectator, with one draw below 1/3, runs its hook slot 2.
void Behavior_CheerSpectatorsAtRandom();
// Performers' slot 3, the crew's slot 3, then the spectators' cheer.
void Behavior_RunCourtSideCelebration();

// --------------------------------------------------------- dead ball

// The start time of the current dead-ball situation (-infinity before one).
void Behavior_SetDeadBallStart(float time);
float Behavior_GetDeadBallStart();
// Within 2 s (game state 10) or 5 s (other states) of the dead-ball start.
int32_t Behavior_IsRecentDeadBall();

// -------------------------------------------------------------- spots

struct BEHAVIOR_SLOT_SPOT {
  float point[4];
  int32_t kind;  // 2: a slot spot
  int32_t team;  // 0 or 1
};
// For each team its kind-2 spots and its players, both by |z|: spot i to
// player i (by court slot); the first sorted player is remembered.
void Behavior_AssignSlotSpots(const BEHAVIOR_SLOT_SPOT* spots, int32_t count);
const BEHAVIOR_SLOT_SPOT* Behavior_GetSlotSpot(int32_t team, int32_t court_slot);
GAME_ACTOR* Behavior_GetFirstSlotSpotPlayer(int32_t team);

// A venue spot row: its spot and heading, the side it serves (-1 either),
// its role key and second key, the point it faces and its claimed mark.
struct BEHAVIOR_VENUE_SPOT {
  float point[4];
  int32_t heading;
  int32_t side;
  int32_t key;
  int32_t key2;
  float face_point[4];
  int32_t claimed;
};
// The first unclaimed row of the actor's side (or either side) with the
// key: copied to out with its z mirrored for the away side and for the
// venue's side flag, its heading toward its (mirrored) face point, and the
// row marked claimed. 0 when none.
int32_t Behavior_ClaimVenueSpot(const GAME_ACTOR* actor, BEHAVIOR_VENUE_SPOT* out, int32_t key,
                                BEHAVIOR_VENUE_SPOT* table, int32_t count);
// The first row with both keys, its spot mirrored by the venue's side flag.
int32_t Behavior_FindVenueSpot(int32_t count, int32_t key, int32_t key2, const BEHAVIOR_VENUE_SPOT* table,
                               BEHAVIOR_VENUE_SPOT* out);

// ---------------------------------------------------------- scenes

// In league mode 3 the on-court or bench actor of the career player
// (remembered); null otherwise.
GAME_ACTOR* Behavior_FindCareerPlayer();
// Role 0 the contest actor keyed 2 (else the first), 1 the team's sideline
// actor, 2 its kind-5 actor, 3..7 its on-court players and 8..14 its bench
// in list order; a career player takes role 1 and gives his place back to
// the third on-court player.
GAME_ACTOR* Behavior_GetSceneRoleActor(TEAM_GAME_RECORD* team, int32_t role);

// --------------------------------------------------------- handles

// Kind 1: a clip of group 0x9a13c8e7 by its hash, found (during an online
// game waited for while a package still loads) and marked in use; other
// kinds hold their pointer.
struct BEHAVIOR_HANDLE {
  int32_t kind;
  uint32_t hash;
  const void* pointer;
};
const void* Behavior_ResolveHandle(BEHAVIOR_HANDLE* handle);
int32_t Behavior_HandleIsSet(const BEHAVIOR_HANDLE* handle);
int32_t Behavior_AnyHandleResolved(const BEHAVIOR_HANDLE* handles, int32_t count);
int32_t Behavior_AllHandlesReady(const BEHAVIOR_HANDLE* handles, int32_t count);
void Behavior_ReleaseHandles(BEHAVIOR_HANDLE* handles, int32_t count);

// A record that waits for its resources, then for two passes of its online
// sync point: the first reached one makes it ready, the next done.
struct BEHAVIOR_SYNC_RECORD {
  BEHAVIOR_HANDLE* handles;
  int32_t count;
  int32_t point;
  int32_t ready;
  int32_t done;
};
void Behavior_SyncPointStep(BEHAVIOR_SYNC_RECORD* record);
// The tracked-event record the readiness rows refresh, and the two actors
// the module tracks; the game start's second reset clears them.
BEHAVIOR_SYNC_RECORD* Behavior_GetTrackedRecord();
GAME_ACTOR* Behavior_GetTrackedActor(int32_t index);  // 0 or 1
void Behavior_SetTrackedActor(int32_t index, GAME_ACTOR* actor);
void Behavior_ResetTrackedEvents();

// (index x 16) + 1 of the current overlay row (16-byte rows sorted by their
// first word) whose key is the current subject's, 0 when none.
int32_t Behavior_FindSortedRow();

// ------------------------------------------------------ situation slots

struct COURTEVAL_SITUATION;
// In situation mode 3, the actor's slot: its queued moves shift, it is
// done, the other slots' roles 4 and 5 swap back, its partner's play-option
// entry gets word 25 = 6, its timer the gameplay time, and the mode ends
// unless kept.
void Behavior_ResetSituationSlots(COURTEVAL_SITUATION* situation, GAME_ACTOR* actor, int32_t keep);
// The actor slot's role, time and mark cleared when the role is 4 or 5
// (first) or 1 (second).
void Behavior_ClearSituationRole(COURTEVAL_SITUATION* situation, GAME_ACTOR* actor);
void Behavior_ClearSituationRole1(COURTEVAL_SITUATION* situation, GAME_ACTOR* actor);

// ------------------------------------------------------ replay guards

constexpr int32_t BEHAVIOR_REPLAY_GUARD_WORDS = 2282;
void Behavior_StartReplayGuards();
void Behavior_TickReplayGuards(float dt);
int32_t Behavior_AreReplayGuardsRegistered();

// ------------------------------------------------------ team AI marks

void Behavior_ResetTeamAiMarks();
void Behavior_ResetTeamAiMarksAndRule();
void Behavior_RefreshEndGamePlans();
