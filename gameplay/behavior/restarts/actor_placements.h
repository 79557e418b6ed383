// Putting actors on their spots at once (a placement, not a walk) at
// restarts, set-ups and scenes, and the small routines around it: the
// face-off pair, the teams in rows, the court-side kinds on their stand
// positions, the sideline rows, the control-state and scratch resets, the
// ball handed to an actor by a scene and the actor of a user slot; and the
// scene starts (the pair scene, the idle group, the entry groups and the
// scene walk).
//
// Every placement goes through Actor_PlaceAt: only while the placement
// global is set (it is at game start) and the actor's animation word
// (ANIM_STATE flag word A) lacks bit 0x80; the stick is stopped, the
// control state saved into the stack, the actor placed by the actor core's
// placement step (restart_placement.h: moved by the planar difference,
// spring reset, placed marks, turned to the heading), with the restart
// flag its default animation restored, its state scratch reset and its
// animation restarted. The return of every actor to his stand position is
// the actor core's (Actor_ResetToStandPositions). Random draws come from
// the game generator in the order written. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct BEHAVIOR_ENTRY;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr uint32_t ACTOR_PLACE_REFUSED_BIT = 0x80u;  // in ANIM_STATE flag word A

// The placement global; set at game start.
void Actor_SetPlacementAllowed(int32_t allowed);
int32_t Actor_IsPlacementAllowed();
// Game start: the placement global set, no arena scene done.
void Actor_ResetPlacements();
// 1 when it placed the actor.
int32_t Actor_PlaceAt(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t restart);

// Unless the throw-in place behaviour is on the stack: the animation flag
// words cleared, the behaviour pushed with the point and heading, and the
// actor placed there with the restart flag. 1 when it pushed.
int32_t Actor_PushThrowInPlace(GAME_ACTOR* actor, const float point[4], int32_t heading);
// A = the actor (or the offence's first player), B the first player of
// A's opponents: A at z = d x 426.72 facing 0x8000, B at d x 609.6 facing
// 0 (487.68 and 731.52 in play type 6), d A's attack direction; each gets
// the walk into the pose with its point and heading (A's with 30.48 and
// 121.92); every other on-court player a random spot (x, then z).
void Actor_PlaceFaceOffPair(GAME_ACTOR* actor);
// The teams' players in list order on the game mode's spot list (none is
// kept yet), the others at x in [-243.84, 243.84) and z = 853.44 + 579.12
// u (two draws each), turned to 0.
void Actor_PlaceTeamsInRows();
// Every present actor of kinds 6 to 12 on its kind's stand position, when
// it has one.
void Actor_PlaceKindActors();
// Every actor with actor flag bits 0-1 set at x = 944.88, z = d x 1432.56 +
// 152.4 i (i its running index), d the offence's attack direction, facing
// the court; game state 15 set.
void Actor_PlaceSidelineRows();
// For every actor of the all-actor list: a computer-controlled actor (or
// any actor while the human delay is 0 or less) gets its stick magnitude
// and buttons cleared and the bits set in its controller's assist word.
void Actor_ResetAllControlStates(uint32_t bits);
// In the locomotion state the state's scratch reset; otherwise nothing (no
// actor carries a scene pose yet).
void Actor_ResetStateScratch(GAME_ACTOR* actor);
void Actor_ResetAllStateScratch();
// The scene's hand-over of a ball: a held ball first leaves its holder
// (previous holder kept, state 7, the control state reset, the pass words
// cleared); then a player takes it through the rules, a referee through
// the attach. 1 while the ball still has no holder, else 0.
int32_t Ball_HandToActorCallback(GAME_ACTOR* actor, GAME_BALL* ball);
// Game state 16 only: the rules' restart actor walks to the sideline (his
// ball released); every other on-court player's stack is cleared and he
// poses for the stoppage from a random 0.5 + 3 u s ahead (one draw each).
void Actor_PlaceBench();
// A held ball released (state 8), then BEHAVIOR_WALK_TO_SIDELINE pushed
// with assist bit 0x20 set and the buttons and stick cleared. Null
// without a stack.
BEHAVIOR_ENTRY* Actor_PushWalkToSideline(GAME_ACTOR* actor);
// The return of every actor to his stand position: the actor core's
// (Actor_ResetToStandPositions).
void Actor_SendToStandPositions();
// The arena actors' scene start: online sync point 16 is signalled and,
// with no scene entry to prepare, the scene record is marked done; no
// scene gives an arena actor a slot yet.
void Scene_StartArenaActors();
int32_t Scene_IsArenaSceneDone();
// What the placements ask of the modules that keep the restart spots, the
// mode spots and the behaviours that hold an actor there, none written yet.
// Each is a named entry; unset, it answers as an empty world does: no
// restart index has a spot (0) and its kind is 0, no preparation runs, no
// mode keeps a spot (0), and no end-line or stand-idle row exists (null:
// the actor is placed but nothing is pushed). The walk to the restart spot
// of a code (Behavior_SendToRestartSpot) asks get_restart_spot when it is
// set and the free-throw line-up places otherwise.
struct ACTOR_PLACEMENT_SEAMS {
  int32_t (*get_restart_spot)(int32_t index, float out[4], int32_t* heading);
  int32_t (*get_restart_kind)(int32_t index);  // 0, 1 or 2
  void (*prepare_restart)(GAME_ACTOR* actor, int32_t kind);
  int32_t (*get_mode_spot)(GAME_ACTOR* actor, float out[4]);
  const BEHAVIOR_DESC* end_line_row;
  const BEHAVIOR_DESC* stand_idle_row;
};
// The table is copied; any entry may be null; null restores the empty world.
void Actor_SetPlacementSeams(const ACTOR_PLACEMENT_SEAMS* seams);
const ACTOR_PLACEMENT_SEAMS& Actor_GetPlacementSeams();

// The restart spot and heading of the index, its kind's preparation, then
// the placement with the restart flag. 1 when it placed the actor; 0 when
// the index has no spot.
int32_t Actor_PlaceForRestart(GAME_ACTOR* actor, int32_t index);
// Outside play type 7, or for the rules' restart actor: the restart index
// (the side with rule bit 10 of rule word 2, else the court slot); with
// flag only the spot and heading are written, else Actor_PlaceForRestart.
// In play type 7: the mode's spot and the heading to the attacked basket;
// without flag Actor_PushThrowInPlace. 1 when a spot was found.
int32_t Actor_PlaceForRestartSpot(GAME_ACTOR* actor, int32_t flag, float out_point[4], int32_t* out_heading);
// Unless the end-line row is on his stack: the animation flag words
// cleared, the row pushed with the point (0, 0, d x 1432.56, 1) in words
// 0-3, the direction (0, 0, -d) in 4-7 and words 8-10 cleared; the actor
// placed at the point facing into the court, his default animation
// restored. d his attack direction. 1 when it acted.
int32_t Actor_PlaceAtEndLine(GAME_ACTOR* actor);
// With place: the actor on his kind's stand spot (his team's bench centre
// when that spot lies within 60.96 of the origin or there is none); then
// his stack cleared and the stand-idle row pushed with word 0 = 3 + 4 u,
// word 1 = now, word 2 = 1 + 9 u (two draws), word 3 = 1, word 4 = 0.
void Actor_StartStandIdle(GAME_ACTOR* actor, int32_t place);

// The actor that user slot controls, else the first human-controlled
// actor; null when none.
GAME_ACTOR* Actor_FindByUserSlot(int32_t user_slot);

// ------------------------------------------------- scene starts
//
// What the scene starts ask of the scene and multi-actor code and of the
// behaviours that keep actors in a scene, none written yet. Each is a named
// entry; unset, it answers as an empty world does: no pair scene is ready
// and no pair is named (nobody is reset), the scene step does nothing, no
// idle group exists to clear or enter, no entering player is found (an
// entry group is given up), no scene node list follows a player, no group
// request is fitted (0: nothing starts), and no pair or watch row or scene
// state exists (null: the stack is cleared and nothing is pushed, no state
// is switched). The scene walk is the arena scene rows' BEHAVIOR_SCENE_WALK
// (arena_scene_rows.h).
struct ANIM_STATE_DESC;
struct TEAM_GAME_RECORD;
constexpr int32_t SCENE_IDLE_GROUP_SLOT = 10;
constexpr float SCENE_WALK_COUNTDOWN = 0.5f;  // seconds the scene walk lasts at most
constexpr int32_t SCENE_WALK_COUNTDOWN_WORD = 5;
constexpr uint32_t SCENE_PAIR_RESET_FLAG = 0x1000u;  // in ANIM_STATE flag word A
constexpr int32_t SCENE_ENTRY_MEMBERS = 12;

// A group request of an entry group: each member's actor, his two values,
// index and scale factors (1.0).
struct SCENE_ENTRY_REQUEST_MEMBER {
  GAME_ACTOR* actor;
  int32_t values[2];
  int32_t index;
  float scales[2];
};
struct SCENE_ENTRY_REQUEST {
  int32_t member_count;
  SCENE_ENTRY_REQUEST_MEMBER members[SCENE_ENTRY_MEMBERS];
};

struct SCENE_START_SEAMS {
  // 1 with the pair-scene flag set and the scene leader in its special state.
  int32_t (*pair_scene_ready)();
  // The scene's two pair actors (used unless the rule value is 5).
  void (*get_pair_actors)(GAME_ACTOR* out[2]);
  // The multi-actor scene step of an actor: 1 for a pair lead, 0 a watcher.
  void (*scene_step)(GAME_ACTOR* actor, int32_t lead);
  const BEHAVIOR_DESC* pair_lead_row;
  const BEHAVIOR_DESC* pair_watch_row;
  // The idle group's ten words cleared; an actor entered in a slot.
  void (*clear_idle_group)();
  void (*enter_idle_group)(GAME_ACTOR* actor, int32_t slot);
  // The team's next entering player after previous (null: the first).
  GAME_ACTOR* (*find_entering_player)(TEAM_GAME_RECORD* team, GAME_ACTOR* previous);
  void (*update_scene_nodes)(GAME_ACTOR* actor);
  // Fits the request and starts it (the multi-actor utility, then the
  // ball's start); 1 when it started.
  int32_t (*start_group_request)(const SCENE_ENTRY_REQUEST* request);
  const ANIM_STATE_DESC* scene_state;
};
// The table is copied; any entry may be null; null restores the empty world.
void Scene_SetStartSeams(const SCENE_START_SEAMS* seams);
const SCENE_START_SEAMS& Scene_GetStartSeams();

// BEHAVIOR_SCENE_WALK pushed under any pinned entry, its countdown (word 5)
// 0.5 s and its words 11 and 14 cleared; null without a stack.
BEHAVIOR_ENTRY* Scene_PushSceneWalk(GAME_ACTOR* actor);
// Default animation restored, the scene step (1 lead, 0 watch), stack
// cleared, the pair lead (watch) row pushed, controller bit 0 cleared.
void Actor_PushPairLead(GAME_ACTOR* actor);
void Actor_PushPairWatch(GAME_ACTOR* actor);
// With a pair scene ready: every on-court player reset (animation flag
// 0x1000 cleared, stack cleared); the two pair actors (the two court-slot-5
// players when rule word 4, the players a side, is 5; else the scene's)
// get the pair lead, every other the pair watch. 1 when it ran.
int32_t Actor_StartPairScene();
// The idle group cleared, then every actor entered in it (slot 10) and
// given the scene walk (words 11 and 14 cleared).
void Actor_StartIdleForAll();
// For each entry group of the mode record: a request of its members, each
// the mode team's next entering player (a missing one gives the group up),
// a kind-1 member's scene nodes updated; the request fitted and started;
// once started each member switched to the scene state (the old state's
// exit first, the new one's entry after). The number of groups started.
int32_t Scene_StartEntryGroups();
