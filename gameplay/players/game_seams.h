// Calls of the game start and the per-frame gameplay step whose gameplay
// modules are not in the program yet (energy, injuries, named scripts, the
// animation passes, replay frames, appearance feeds, bench behaviours, event
// hooks, move drills and the rest of the per-player modules). Each stands in
// its place in the fixed orders and does what an empty world does: with
// nothing of that module there is nothing to reset or step. Each is replaced
// by the real call when its module lands.
#pragma once
#include <cstdint>

namespace player_seam {

// Game start.

// The two object pools the ball code steps: no loose object or single
// object exists yet.
inline void Player_AllocateLooseObjects(int32_t) {}
inline void Player_AllocateSingleObject() {}
// No actor has a playback record or a default animation player yet.
inline void Player_ClearPlaybackRecords() {}
inline void Player_InitOtherAnimPlayers() {}
inline void Player_InitMopBoyAnimPlayers() {}
inline void Player_InitSpectatorAnimPlayers() {}
// No script clip slot or named script to resolve.
inline void Player_InitScriptRecords() {}
// No replay model slot to open.
inline void Player_InitReplayModelSlots() {}
inline void Player_ResetEventHookState() {}
// No bench or coach animation code keeps its start flag yet.
inline void ClearBenchAnimationFlag() {}
inline void ClearCoachAnimationFlag() {}
// The move-drill tracker does not exist yet: nothing to clear.
inline void Player_ClearMoveDrillTracker() {}
inline void Player_StartPracticeOption6() {}

// Per-frame step.

// No parked actor, appearance clock, sweat or replay frame yet.
inline void Player_AdvanceAppearanceClocks(float) {}
inline void Player_UpdateFlyingSweat(float) {}
inline void Player_CaptureFrame() {}
// No speed ramp runs: the curve's value stands.
inline float Player_ApplySpeedRamp(float, float speed) { return speed; }
inline void Player_ClearPlayerAnimScratch() {}
inline void Player_UpdateBenchColumns() {}
inline void Player_UpdateMoveDrill() {}
inline void Player_AdvancePlayerAnimations() {}
inline void Player_AdvanceOtherActorAnimations() {}
inline void Player_SettleOutOfPlayBalls() {}
inline void Player_CaptureBalls() {}
inline void Player_ClearStateScratch() {}
inline void Player_UpdateHandlerCandidate(float) {}
inline void Player_UpdateOffBallCalls() {}
inline void Player_UpdateDrinkPropRequest() {}

// Gameplay end.

// No replay model slot to free.
inline void Player_FreeReplayModelSlots() {}
inline void Player_EndPracticeOption6() {}

}  // namespace player_seam
