// What the move decisions and the pass launch ask of other layers:
// the role test of the actor core (a fast-break runner's role), the
// behaviour-row test of the path check, the rules' back-court, special
// phase, hot-spot and long-range tests, the player state's aggression and
// threshold measures and pressure distance, the fast-break permission and
// break setting, the fast-break switch, the user option for cuts, the receiver's catch set-up
// and catch start of the animation layer and the body clearance solver.
// Named entries their code installs; empty they answer as a world without
// them: no role, row, long-range or hot-spot test holds, the back-court
// test passes, no special phase runs, every measure, distance and setting
// is 0, nobody may run a fast break, no switch or user option is on, the
// catch set-up keeps the decision's run speed and rate, no catch starts
// and no clearance is found.
// Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;
struct MOVE_DECISION;
struct MULTIANIM_PASS_MATCH;

struct TEAMAI_MOVE_SEAMS {
  int32_t (*Actor_PassesRoleTest)(const GAME_ACTOR* player);
  int32_t (*Behavior_IsTopRowTested)(GAME_ACTOR* player);
  int32_t (*Rules_PassesBackCourtTest)();
  int32_t (*Rules_IsSpecialPhase)();
  int32_t (*Rules_IsHotSpot)(const GAME_ACTOR* player);
  int32_t (*Rules_IsLongRange)(const GAME_ACTOR* reference, const GAME_ACTOR* player);
  float (*Player_GetAggressionMeasure)(const GAME_ACTOR* player);  // a chance 0..1
  float (*Player_GetThresholdMeasure)(const GAME_ACTOR* player);
  float (*Player_GetPressureDistance)(const GAME_ACTOR* player);   // cm
  // The fast break: no lock is set and the player may run; his slot's break
  // setting (0..3); the user option for cuts.
  int32_t (*Actor_MayRunFastBreak)(const GAME_ACTOR* player);
  int32_t (*Actor_GetBreakSetting)(const GAME_ACTOR* player);
  int32_t (*GameMode_IsCutOptionOn)(int32_t user_slot);
  int32_t (*GameMode_IsFastBreakOn)();
  float (*Anim_GetFinishRange)(const GAME_ACTOR* player);  // cm
  void (*Anim_SetUpCatch)(GAME_ACTOR* receiver, const MULTIANIM_PASS_MATCH* match, MOVE_DECISION* decision);
  void (*Anim_StartCatch)(GAME_ACTOR* receiver, MOVE_DECISION* decision, const MULTIANIM_PASS_MATCH* match);
  // 1 with a planar shift that clears the body points of the catch clip's
  // pose at the time, played to the end point at the heading (limits 304.8
  // and -10.16).
  int32_t (*Player_SolveClearance)(GAME_ACTOR* receiver, const ANIM_CLIP* clip, float time, const float end[4],
                                   int32_t heading, float reach, float floor, float* dx, float* dz);
};
void TeamAI_SetMoveSeams(const TEAMAI_MOVE_SEAMS* seams);  // copied; null: empty
const TEAMAI_MOVE_SEAMS& TeamAI_GetMoveSeams();
