// What the game start and the per-frame gameplay step ask of the team AI
// before its modules exist. The team AI keeps no timers, decision records,
// slot requests or zone table yet, so its resets have nothing to clear and
// its per-frame passes nothing to decide; with no bench animation data the
// bench actors keep the pose they were set up with. Main thread only.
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
void TeamAI_UpdateAiRecords();
// The clamped, speed-scaled dt and the raw frame time of the frame.
void TeamAI_UpdateActorsByKind(float dt, float raw_frame_time);
