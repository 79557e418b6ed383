// What the game start and the per-frame gameplay step ask of the team AI
// before most of its modules exist. The state reset clears the pass
// module's pending and last catch jump (a pending jump is due at a frame
// count of the timer tree, which the game start restarts), gives every
// actor a cleared activity record (idle_activity.h), clears the offence
// slot records, the help record and the record kinds (slot_states.h) and
// the two team AI records (team_ai_records.h), and attaches the expression
// and gaze records (expression_layer.h, gaze_controller.h; the gaze pass
// is the frame's TeamAI_StepGaze). The per-frame ball-state pass hands each
// user's input to the on-court player the user controls; its ball-state
// button bits, the switch requests, the team decisions and the per-kind
// presentation objects do not exist yet, and neither do timers, a zone
// table or bench animation data: those calls do nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Game start.
void TeamAI_ResetTimers();
void TeamAI_ResetState();
// The bench actors' list from its head (Actor_GetFirstBench).
void TeamAI_StartBenchAnimations(GAME_ACTOR* first_bench);
void TeamAI_ResetZoneTable();

// Per frame.
void TeamAI_UpdateBallStateDecisions();
void TeamAI_UpdateSlotRequests();
void TeamAI_UpdateTeamDecisions();
// The clamped, speed-scaled dt and the raw frame time of the frame.
void TeamAI_UpdateActorsByKind(float dt, float raw_frame_time);
