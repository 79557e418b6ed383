// What a running match does each frame: Main_UpdateMatch (17 steps, the
// match screen's update event runs it first) advances every in-game
// subsystem once in a fixed order with the process's frame time, dt, which
// is 0 for the whole frame while the dynamic-goals overlay holds the game;
// the draw event records the world, views, venue and overlay passes. The
// two replay capture clips (kinds 0x3152 and 0x3252) draw the world and
// the full-screen effects again for a capture. Menus over the match draw
// its backdrop scene, whose parts follow each other at random.
//
// Each call of those fixed orders goes through Match_Call (see
// match_services.h); a call that takes the frame time is heard with it
// ("Player_StepGameFrame(0.016667)"). Main thread only.
#pragma once
#include <cstdint>

#include "render/view/view.h"
#include "shell/main/run/steps.h"

struct MENU_PROCESS;
struct MATCH_BACKDROP_SCENE;
struct GFX_COMMAND_WRITER;
struct MATCH_CALL_LIST;

struct MATCH_CAPTURE_CLIP {
  uint32_t kind;
  void (*draw)(MATCH_CAPTURE_CLIP* clip);
  int32_t linked;
};
MATCH_CAPTURE_CLIP& Main_GetWorldClip();   // 0x3152
MATCH_CAPTURE_CLIP& Main_GetEffectClip();  // 0x3252
void Main_LinkCaptureClips();    // cleared, then filled and linked
void Main_UnlinkCaptureClips();  // the world clip first
void Main_DrawCaptureClip(MATCH_CAPTURE_CLIP* clip);
void Main_DrawEffectClip(MATCH_CAPTURE_CLIP* clip);
// The effect-target pair of the world-pass capture: the colour and depth
// targets of the current writer before the capture (slots 0 and 4),
// recorded, and set back before the venue pass. The effect clip forgets
// the pair.
void Main_SaveEffectTargets();
void Main_RestoreEffectTargets();
// While the recorded pair is a target of its own (not the back buffer), sets
// it on every writer of the current buffer and answers 1: the full-screen
// effects then come back to it, not to the back buffer. 0 otherwise.
int32_t Main_ApplyCaptureTargets();

struct MATCH_FRAME {
  MENU_PROCESS* process;
  float dt;
  int32_t ended;
};
constexpr int32_t MATCH_UPDATE_STEP_COUNT = 17;
MAIN_STEP_LIST<MATCH_FRAME> Main_GetMatchUpdateSteps();
void Main_SetMatchFrameStepTrace(void (*trace)(const char* step));

void Main_UpdateMatch(MENU_PROCESS* process);
// A frame in which the presentation waits for the commentary to finish a
// line is a pause of the whole match: none of its steps run, so the game's
// clocks, generator, players, rules and presentation states stand still and
// resume as the game without the line would have gone on; sound plays on.
// 1 when the last Main_UpdateMatch was such a pause.
int32_t Main_WasMatchPausedForSpeech();
// The frame's and draw's fixed lists of names; the count of lists.
int32_t Main_GetMatchFrameCallLists(const MATCH_CALL_LIST** lists);
// 1 while Main_UpdateMatch runs.
int32_t Main_IsMatchUpdating();
void Main_OnMatchScreenDraw();
void Main_DrawMatchWorld();
// The match's draw: nothing but the ball queue emptied while a menu
// transition is pending, else the world.
void Main_DrawMatchFrame();
// The floor reflection's pass: every kind's pass 1, the balls, the baskets.
void Main_DrawMatchReflection();
// The court's draws in the match draw's order (their call texts).
int32_t Main_GetCourtDrawOrder(const char* const** names);
void Main_DrawMatchOverlays();
void Main_DrawMatchBackdrop(GFX_COMMAND_WRITER* writer);
void Main_UpdateMatchBackdrop(MENU_PROCESS* process);
// The part's duration, 0.0 for a part without one or a scene without parts.
float Main_GetBackdropPartDuration(const MATCH_BACKDROP_SCENE* scene, int32_t part);

// The match view: the view the draw event's world pass is drawn through,
// kept from the last draw. Setting it also makes it current.
const GFX_VIEW& Main_GetMatchView();
void Main_SetMatchView(const GFX_VIEW& view);
int32_t Main_IsCapturingWorld();
void Main_SetCapturingWorld(int32_t flag);
int32_t Main_IsGameMediaDialogOpen();

void Main_StartVenueScene(const void* venue_override);
// The venue scene's draw in the world pass and the capture clip: the
// arena's main pass through the current view. Nothing outside an open
// frame (between frames the next command buffer may be the GPU thread's).
void Main_DrawVenueScene(int32_t flags);
void Main_EndVenueScene();
int32_t Main_IsReflectionEnabled();
