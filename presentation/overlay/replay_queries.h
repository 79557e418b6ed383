// Where a player's joint is and which way he faces or moves while the
// match may be showing recorded footage: each query answers from the
// replay frame being shown when there is one (the source is chosen afresh
// every time) and from the live actor otherwise. Replay answers are cached
// per actor slot and joint for the frame: the per-frame mask is cleared at
// the start of every presentation update, so a joint is evaluated at most
// once a frame and no stale frame is served. Live answers never touch the
// cache. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAMDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t OVERLAY_POSE_SLOTS = 107;
constexpr int32_t OVERLAY_POSE_JOINTS = 11;
constexpr int32_t OVERLAY_MOVE_HEADING_STEPS = 10;

struct OVERLAY_POSE_ROOT {
  uint32_t words[4];
};

struct OVERLAY_POSE_SLOT {
  float joints[OVERLAY_POSE_JOINTS][16];  // row-major, translation in 12-14
  OVERLAY_POSE_ROOT root;
};
static_assert(sizeof(OVERLAY_POSE_SLOT) == OVERLAY_POSE_JOINTS * 64 + 16, "pose cache slot");

// The replay side and the live answers, owned by the replay and gameplay
// code; a null entry answers none (no source, no slot, a zero answer).
struct OVERLAY_REPLAY_QUERY_SERVICES {
  const void* (*Main_GetShellReel)() = nullptr;
  int32_t (*Replay_IsReelMakerBusy)() = nullptr;
  int32_t (*Replay_IsReelMakerPlaying)() = nullptr;
  void* (*Replay_GetReelMakerCurrentReel)() = nullptr;
  int32_t (*Replay_IsReelInPhase6)() = nullptr;
  void* (*Replay_GetReelFrame)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
  void* (*Replay_GetInstantReplayReel)() = nullptr;
  float (*Replay_GetReelTime)(void* reel) = nullptr;
  float (*Replay_GetDefaultClipEnd)() = nullptr;
  void (*Replay_AdvanceReelTime)(void* reel, float seconds) = nullptr;
  void (*Replay_SeekClip)(void* reel, float time) = nullptr;
  // The actor's pose-cache slot 0..106; -1 for none.
  int32_t (*Overlay_GetActorReplaySlot)(const GAME_ACTOR* actor) = nullptr;
  int32_t (*Overlay_GetJointBone)(int32_t joint) = nullptr;
  // Fills the joint's matrix and the root record from the reel's current frame.
  void (*Player_EvaluateReplayJoint)(void* reel, const GAME_ACTOR* actor, int32_t bone, float matrix[16],
                                     OVERLAY_POSE_ROOT* root) = nullptr;
  void (*Overlay_GetLiveJointPosition)(const GAME_ACTOR* actor, int32_t joint, float out[4]) = nullptr;
  void (*Overlay_GetLiveRootRecord)(const GAME_ACTOR* actor, OVERLAY_POSE_ROOT* out) = nullptr;
  void (*Overlay_TransformLiveDirection)(const GAME_ACTOR* actor, int32_t joint, const float in[4],
                                         float out[4]) = nullptr;
  void (*Overlay_GetLiveHeading)(const GAME_ACTOR* actor, uint16_t* out) = nullptr;
  void (*Overlay_GetLiveMoveHeading)(const GAME_ACTOR* actor, uint16_t* out, float seconds) = nullptr;
  // The home team record for the home in-match team, the away record for any other, none for none.
  TEAM_GAME_RECORD* (*Overlay_GetTeamRecordOf)(const TEAMDATA* match_team) = nullptr;
};
OVERLAY_REPLAY_QUERY_SERVICES& Overlay_GetReplayQueryServices();

const OVERLAY_POSE_SLOT* Overlay_GetPoseSlot(int32_t slot);
uint16_t Overlay_GetPoseMask(int32_t slot);
void Overlay_ClearPoseCache();
void Overlay_ClearPoseMask();

// The reel shown now, or null for live play.
void* Overlay_GetPlayingReel();
void Overlay_GetActorPosition(const GAME_ACTOR* actor, int32_t joint, float out[4]);
void Overlay_GetActorRootRecord(const GAME_ACTOR* actor, OVERLAY_POSE_ROOT* out);
// The shared worker; every out may be null. 1 when the joint has a record.
int32_t Overlay_GetReplayJointFrame(void* source, const GAME_ACTOR* actor, int32_t joint, float position[4],
                                    OVERLAY_POSE_ROOT* root, const float direction_in[4], float direction_out[4]);
void Overlay_TransformActorDirection(const GAME_ACTOR* actor, int32_t joint, const float in[4], float out[4]);
void Overlay_GetActorHeading(const GAME_ACTOR* actor, uint16_t* out);
void Overlay_GetActorMoveHeading(const GAME_ACTOR* actor, uint16_t* out, float window_seconds);
