// Crowd cues: the longer crowd recordings (chants, organised cheers, boos,
// ovations, free-throw reactions) the audio rules start by name, streamed
// on one of the crowd response's two channels. The crowd's event response
// chooses the channel, refuses or queues a cue that conflicts with one
// playing, picks a recording at random from the crowd cue lookup (slot
// 15), sets its volume from the excitement and its front share, and can
// hold one request back for a delay. Channels, fades and stream ends are
// the base classes'. Main thread only.
#pragma once
#include <cstdint>

#include "audio/crowd/crowd_reactions.h"

constexpr int32_t CROWD_CUE_COUNT = 49;
constexpr int32_t CROWD_CUE_NONE = 49;
constexpr int32_t CROWD_CUE_PROTECTED_VALUE = 55;

struct CROWD_CUE_REQUEST {
  int32_t cue;
  int32_t use_excitement;
  int32_t momentum_shift;
  int32_t add_excitement;
  float minimum;
  float maximum;
  int32_t stop_other;
  float fade_time;
  int32_t force;
  float delay;
  float balance;
};
static_assert(sizeof(CROWD_CUE_REQUEST) == 44, "eleven fields of four bytes");

// Index 0..49 -> "E_CAC_..."; null outside.
const char* Arena_GetCrowdCueName(int32_t cue);
// The name hash of the part after "E_CAC_" (the lookup key); 0 outside 0..49.
uint32_t Arena_HashCrowdCueName(int32_t cue);
// The shift a momentum gives a cue along its row ({14, 15, 16, 18} or
// {8, 9, 10}); 0 for a cue in no row.
int32_t Arena_GetCueMomentumShift(int32_t cue);
float Arena_GetCueVolume(int32_t use_excitement, int32_t add_excitement, float minimum, float maximum);

struct CROWD_CUE_SERVICES {
  float (*excitement)() = nullptr;
  float (*momentum)() = nullptr;
  int32_t (*play_type)() = nullptr;
  uint32_t (*random)() = nullptr;
};
void Arena_SetCrowdCueServices(const CROWD_CUE_SERVICES* services);
const CROWD_CUE_SERVICES& Arena_GetCrowdCueServices();

class CEventResponseCrowd final : public CEventResponseCrowdBase {
 public:
  void Init() override;
  void Shutdown() override;
  void Update(float dt) override;
  // The queued cue's start: the default request.
  void Respond(int32_t cue, int32_t force) override { StartDefault(cue, force); }
  void StartQueued(int32_t cue, int32_t force) { StartDefault(cue, force); }
  void Start(CROWD_CUE_REQUEST request);
  void StartDefault(int32_t cue, int32_t force);
  void Request(const CROWD_CUE_REQUEST& request);

  // The channel value is the base's current response: the playing cue's
  // priority, -1 idle. The queued cue is the base's pending response.
  int32_t ChannelValue(int32_t channel) const { return current_response[channel]; }
  int32_t QueuedCue() const { return pending_response; }
  int32_t Cursor() const { return active_channel; }

  CROWD_CUE_REQUEST pending{};
  // The last cue opened on each channel (-1 none), and its volume and front share.
  int32_t channel_cue[2] = {-1, -1};
  float channel_volume[2] = {0.0f, 0.0f};
  float channel_balance[2] = {0.0f, 0.0f};
};

CEventResponseCrowd* Arena_GetCrowdCues();
void Arena_OpenCueChannel(int32_t channel, const SPEECH_LINE_REF& match, float volume, float balance);
void Arena_StartCueChannel(int32_t channel);

// Rule-database natives.
void Arena_ScriptStartCrowdCue(int32_t cue, int32_t use_excitement, int32_t momentum_shift, int32_t add_excitement,
                               int32_t minimum_percent, int32_t maximum_percent, int32_t stop_other, int32_t fade_ms,
                               int32_t force, int32_t delay_ms, float balance);
void Arena_ScriptStopCrowdCue(int32_t fade_ms);
