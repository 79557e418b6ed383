// The services the coached practice asks of the layers above the rules and
// of the other gameplay modules: the first active user's practice
// block (28 profile words), the practice overlay's notices and its step
// machine, the lessons menu, the rule system's game events, the
// player-control code's sequence notices and hint, and the ball layer's
// practice option hooks. The shell fills what exists; tests set their own.
// A null entry does nothing, a null query answers 0 (the block: none).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct RULES_SITUATION_RECORD;
struct TEAM_GAME_RECORD;

constexpr int32_t RULES_PRACTICE_BLOCK_WORDS = 28;
constexpr int32_t RULES_SEQUENCE_HINT_WORDS = 13;

// The practice-role members the sequence parks players in.
constexpr int32_t RULES_ROLE_PRACTICE_WAIT = 12;
constexpr int32_t RULES_ROLE_PRACTICE_IDLE = 13;

struct RULES_PRACTICE_SERVICES {
  // The practice block of the first active user's profile; null when no
  // user is active.
  int32_t* (*VelkoMenu_GetFirstUserSlot)();
  void (*VelkoMenu_FinishTransition)(void* menu);
  void (*VelkoMenu_ReturnAndSwitch)(void* menu, void* target);
  void (*Overlay_OnDrillAttempt)(int32_t made);
  void (*Overlay_OnDrillResult)(int32_t passed);
  void (*Overlay_ShowDrillCue)(int32_t element, uint32_t text_hash, int32_t value, float points);
  void (*Overlay_FinishSequenceStep)(int32_t answer, int32_t value);
  void (*ScriptBind_RaiseGameEvent)(int32_t event_id);
  void (*Player_OnSequenceStep)(void* controller, int32_t state, int32_t new_state);
  void (*Player_SequenceNotifyA)(void* controller, int32_t a, int32_t b);
  void (*Player_SequenceNotifyB)(void* controller, int32_t a, int32_t b);
  void (*Player_SequenceNotifyC)(void* controller, int32_t a, int32_t b);
  void (*Player_SequenceNotifyD)(void* controller, int32_t a, int32_t b);
  void (*Player_SequenceNotifyE)(void* controller, int32_t a, int32_t b);
  int32_t (*Player_IsReadyForSequence)(GAME_ACTOR* player);
  int32_t (*Player_IsBusyForSequence)(GAME_ACTOR* player);
  // Fills a hint record of RULES_SEQUENCE_HINT_WORDS words.
  void (*Player_FillSequenceHint)(int32_t ready, GAME_ACTOR* handler, const void* item, const void* step_record,
                                  int32_t* out);
  // The ball layer's practice option hooks (options 0..4).
  void (*Ball_PracticeFreeShoot)();
  void (*Ball_PracticeClearCourt)();
  void (*Ball_PracticeCheckBall)(int32_t argument);
  void (*Ball_PracticeDropBalls)();
  void (*Ball_PracticePlayHook)();
  void (*Ball_PracticeResetStacks)();
  // The drill conditions' state queries of the other gameplay modules.
  int32_t (*MultiAnim_IsReceiveState)(const GAME_ACTOR* actor);
  int32_t (*TeamAI_IsEntryClass)(const GAME_ACTOR* actor, uint32_t classes);
  int32_t (*Rules_IsDrivingWithStick)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsAirborneAbove)(const GAME_ACTOR* actor, float height);
  // The AI behaviour set's practice pushes: the stand-by behaviour, the
  // practice-role family (members 1..16, each with its fixed mode; member
  // 12 the practice wait), member 13 the practice idle at a point, the
  // member on top (0 none), the stop-and-face, defence return, isolation
  // set-up and post-up pushes, and the mentor's talking and results
  // phases.
  void (*Behavior_PushStandBy)(GAME_ACTOR* actor);
  void (*Behavior_PushRoleBehaviour)(GAME_ACTOR* actor, int32_t member, int32_t value);
  void (*Behavior_PushPracticeIdle)(GAME_ACTOR* actor, const float point[4]);
  int32_t (*Behavior_GetTopRoleMember)(GAME_ACTOR* actor);
  void (*Behavior_StopAndFace)(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);
  void (*Behavior_PushDefenceReturn)(GAME_ACTOR* actor);
  void (*Behavior_PushIsolationSetup)(GAME_ACTOR* actor, int32_t value);
  void (*Behavior_PushPostUp)(GAME_ACTOR* actor);
  void (*Behavior_PushTalkingPhase)(GAME_ACTOR* actor);
  void (*Behavior_PushResultsPhase)(GAME_ACTOR* actor);
  // The drill rows' pushes: the arrival behaviour at a return point, the
  // catch follow-up, the rebound position ...
  void (*Behavior_PushArrival)(GAME_ACTOR* actor);
  void (*Behavior_PushCatchFollowUp)(GAME_ACTOR* actor);
  void (*Behavior_PushReboundPosition)(GAME_ACTOR* actor);
  // ... the post position (value), the wait, the drill's start move and
  // the wait at a spot.
  void (*Behavior_PushPostPosition)(GAME_ACTOR* actor, int32_t value);
  void (*Behavior_PushDrillWait)(GAME_ACTOR* actor);
  void (*Behavior_PushDrillStartMove)(GAME_ACTOR* actor);
  void (*Behavior_PushWaitAtSpot)(GAME_ACTOR* actor);
  // The behaviour stack's return to its base (a pinned top kept) and the
  // control state saved with it put back in the controller: the reset of
  // the players before a preview places them.
  void (*Behavior_ClearStack)(GAME_ACTOR* actor);
  void (*Behavior_RestoreControl)(GAME_ACTOR* actor);
  // The course drill's report that a station is finished.
  int32_t (*GameType_IsStationFinished)(int32_t station);
  // The multi-actor pairing of two players as a matchup (1 when paired).
  int32_t (*MultiAnim_PairPlayers)(GAME_ACTOR* offence, GAME_ACTOR* defence, int32_t flag);
  // A situation's set-up: the cameras' cut for the players' jump, the fade
  // in from a colour, and the spot lists' line-up targets of a record's
  // placed players against the other side's record.
  void (*Presentation_PostPlayerWarpEvent)();
  void (*Main_FadeInFromColour)(uint32_t layer, uint32_t colour, float seconds);
  void (*Rules_CopyLineupTargets)(const RULES_SITUATION_RECORD* record, TEAM_GAME_RECORD* team,
                                  const RULES_SITUATION_RECORD* other);
};
// The table is copied; null restores the empty world.
void Rules_SetPracticeServices(const RULES_PRACTICE_SERVICES* services);
const RULES_PRACTICE_SERVICES& Rules_GetPracticeServices();
// The first active user's practice block, null without one.
int32_t* Rules_GetPracticeBlock();
