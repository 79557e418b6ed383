// Event responses: objects that answer game events with sound. A response
// picks a piece of audio for the event from a speech lookup, builds a
// stream sequence of it and plays it on one of two stream channels,
// crossfading between them when a new reaction interrupts the one that
// plays; one response may wait until the active channel is free. The base
// keeps the channels, the bookkeeping and the channel fades (a dip and a
// recovery); the crowd family adds stopping and aborting a channel and
// setting the channels up. The concrete crowd reaction object (its
// reactions and rules) belongs to the arena. Main thread only.
#pragma once
#include <cstdint>

#include "audio/streams/sequence_stream.h"
#include "engine/resource/static_context.h"

constexpr int32_t EVENT_RESPONSE_CHANNELS = 2;
constexpr int32_t EVENT_RESPONSE_CROWD_EVENTS = 49;
constexpr int32_t EVENT_RESPONSE_CROWD_LOOKUP = 15;
constexpr float EVENT_RESPONSE_FADE_UP_AT_ONCE = 0.1f;  // seconds

enum EVENT_RESPONSE_FADE_STATE : int32_t {
  EVENT_RESPONSE_DIPPING = 0,
  EVENT_RESPONSE_DIP_DONE = 1,
  EVENT_RESPONSE_RECOVERING = 2,
  EVENT_RESPONSE_IDLE = 3,
};

struct EVENT_RESPONSE_FADE {
  float time_left;
  float dip_target;
  float rate;  // level per second
  int32_t state;
};

class CEventResponseBase {
 public:
  CEventResponseBase();
  CEventResponseBase(const CEventResponseBase&) = delete;
  CEventResponseBase& operator=(const CEventResponseBase&) = delete;
  virtual ~CEventResponseBase();

  // Slots 1..17 in order.
  virtual void Init();
  virtual void Shutdown();
  virtual void Update(float dt);
  virtual void Halt() {}
  virtual int32_t Reset() = 0;
  virtual void Respond(int32_t response, int32_t flag) = 0;
  virtual void Stop(float seconds, int32_t channel) = 0;
  virtual int32_t GetEventCount() const = 0;
  virtual int32_t GetLookup() const = 0;
  virtual SEQUENCE_STREAM* GetPrimaryStream() { return &streams[0]; }
  virtual int32_t ResetQueue();
  virtual void Pause();
  virtual void Resume();
  virtual void UpdateFades(float dt);
  virtual void FadeDownAndStop(int32_t channel, float level, float seconds);
  virtual void FadeUp(int32_t channel, float seconds);
  virtual void InitChannels() = 0;

  void Start();
  // Plays the line of a key of lookup slot `lookup` on a channel, the extra
  // segment (when given) first; nothing when the channel gets no stream.
  void PlayOnChannel(int32_t lookup, int32_t line_key, AUDIO_SEQUENCE_CALLBACK end_hook,
                     const AUDIOSTREAM_SEGMENT* extra, int32_t channel);
  float ChannelVolume(int32_t channel) const { return stream_channels[channel].volume; }
  // What the crowd's and the music's Halt and Reset share: the primary
  // stream stopped; the responses, variant, pending request, last event,
  // stop marks and queue cleared (0 before the start).
  void HaltPrimaryStream();
  int32_t ClearResponses();
  void SetChannelVolume(int32_t channel, float volume);

  SEQUENCE_STREAM streams[EVENT_RESPONSE_CHANNELS];
  int32_t current_response[EVENT_RESPONSE_CHANNELS];
  int32_t current_variant;
  int32_t pending_response;
  int32_t stopping[EVENT_RESPONSE_CHANNELS];
  int32_t queue_open;
  int32_t last_event;
  int32_t started;
  STREAM_CHANNEL stream_channels[EVENT_RESPONSE_CHANNELS];
  int32_t active_channel;
  int32_t cleared_words[2];
  KZSTATICCONTEXT context;
  float master_level;
  EVENT_RESPONSE_FADE fades[EVENT_RESPONSE_CHANNELS];
};

// The one scratch sequence every PlayOnChannel builds in.
AUDIOSTREAM_SEQUENCE* Audio_GetEventResponseScratch();

class CEventResponseCrowdBase : public CEventResponseBase {
 public:
  CEventResponseCrowdBase();
  ~CEventResponseCrowdBase() override;

  void Halt() override;
  int32_t Reset() override;
  void Stop(float seconds, int32_t channel) override;
  int32_t GetEventCount() const override { return EVENT_RESPONSE_CROWD_EVENTS; }
  int32_t GetLookup() const override { return EVENT_RESPONSE_CROWD_LOOKUP; }
  void InitChannels() override;

  void Abort(int32_t channel);
  // The crowd code's end of match: both channels aborted, shut down, the
  // channels' streams closed and their sequences emptied.
  void ShutdownChannels();

  // The stop fade's completion: aborts that channel of the crowd reaction
  // object (data: the channel index).
  static void OnStopFadeDone(void* data, SEQUENCE_STREAM* stream);
  // The coded form: the same unless the code is 1 (interrupted); always 1.
  static int32_t OnStopFadeEnd(void* data, int32_t code);

  int32_t bus_indices[2];
};

// The program's one crowd reaction object (the latest constructed), or null.
CEventResponseCrowdBase* Audio_GetCrowdReactions();
