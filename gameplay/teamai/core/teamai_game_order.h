// What the game start and the per-frame gameplay step ask of the team AI
// before most of its modules exist. The state reset clears the pass
// module's pending and last catch jump (a pending jump is due at a frame
// count of the timer tree, which the game start restarts), gives every
// actor a cleared activity record (idle_activity.h), clears the offence
// slot records, the help record and the record kinds (slot_states.h), the
// two team AI records (team_ai_records.h), the control hand-over's
// locked-player and switch-target records (control_handover.h) and the
// actor core's per-slot records (actor_slot_records.h), and attaches the
// expression and gaze records (expression_layer.h, gaze_controller.h; the
// gaze pass is the frame's TeamAI_StepGaze), and binds the set-up's users
// to their players (actor_controller.h). The team decisions do not
// exist yet, and neither do timers, a zone table or bench animation data:
// those calls do nothing. The frame's human-control, switch-request and
// presentation passes are
// human_control.h's. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Game start.
void TeamAI_ResetTimers();
void TeamAI_ResetState();
// The bench actors' list from its head (Actor_GetFirstBench).
void TeamAI_StartBenchAnimations(GAME_ACTOR* first_bench);
void TeamAI_ResetZoneTable();
