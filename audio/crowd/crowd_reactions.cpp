/*
 * Runs the two stream channels on which event responses play, from start through fades to abort.
 * Start calls Init, which has the derived class set up its channels, and nearly every later
 * operation does nothing unless started is set. A stop begins a stream fade whose completion comes
 * back through a static callback to Abort, which frees the channel. Update then sees the free
 * active channel and hands the waiting response to Respond. The callbacks find their object
 * through a file-wide pointer to the latest constructed crowd object.
 */
#include "audio/crowd/crowd_reactions.h"

#include <algorithm>

#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"

namespace crowd_reactions_local {
// Shared by all responses and rebuilt at each PlayOnChannel, so its contents describe only the
// last line built.
AUDIOSTREAM_SEQUENCE& Scratch() {
  static AUDIOSTREAM_SEQUENCE scratch;
  return scratch;
}
// Not owned: the constructor sets it and the destructor clears it.
CEventResponseCrowdBase* crowd = nullptr;

bool MatchUpdating() {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  return sv.Main_IsMatchUpdating && sv.Main_IsMatchUpdating();
}
bool Valid(int32_t channel) { return channel >= 0 && channel < EVENT_RESPONSE_CHANNELS; }
}  // namespace crowd_reactions_local
namespace CRL = crowd_reactions_local;

AUDIOSTREAM_SEQUENCE* Audio_GetEventResponseScratch() { return &CRL::Scratch(); }
CEventResponseCrowdBase* Audio_GetCrowdReactions() { return CRL::crowd; }

CEventResponseBase::CEventResponseBase()
    : current_response{-1, -1},
      current_variant(-1),
      pending_response(-1),
      stopping{0, 0},
      queue_open(0),
      last_event(-1),
      started(0),
      stream_channels{},
      active_channel(0),
      cleared_words{0, 0},
      master_level(1.0f),
      fades{{0, 0, 0, EVENT_RESPONSE_IDLE}, {0, 0, 0, EVENT_RESPONSE_IDLE}} {
  // The channels have no stream yet. InitChannels is pure virtual here and cannot be reached from
  // this constructor, so Init binds them later.
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) STREAM_CHANNEL::InitDirect(&stream_channels[c], nullptr);
}

CEventResponseBase::~CEventResponseBase() {
  for (int32_t c = EVENT_RESPONSE_CHANNELS - 1; c >= 0; --c) {
    // The fade is tied to the stream's address, so it is removed before the stream closes.
    Audio_RemoveStreamFade(&streams[c]);
    SEQUENCE_STREAM::Close(&streams[c]);
  }
}

// Keeps started at 0 until the channels are ready, so that guarded methods do nothing on a
// half-built object.
void CEventResponseBase::Init() {
  started = 0;
  current_response[0] = current_response[1] = -1;
  current_variant = -1;
  pending_response = -1;
  stopping[0] = stopping[1] = 0;
  queue_open = 0;
  last_event = -1;
  InitChannels();
  active_channel = 0;
  fades[0].state = fades[1].state = EVENT_RESPONSE_IDLE;
  started = 1;
}

// Stops the streams but leaves them open; closing them is the work of ShutdownChannels or the
// destructor.
void CEventResponseBase::Shutdown() {
  if (!started) return;
  SEQUENCE_STREAM::Stop(&streams[1]);
  SEQUENCE_STREAM::Stop(&streams[0]);
  pending_response = -1;
  started = 0;
}

void CEventResponseBase::Update(float dt) {
  // While the match is updating, both the waiting response and the fades stand still.
  if (!started || CRL::MatchUpdating()) return;
  // A waiting response goes out only when the active channel's current_response is -1, the value
  // Abort leaves behind.
  if (pending_response != -1 && CRL::Valid(active_channel) && current_response[active_channel] == -1) {
    Respond(pending_response, 0);
    pending_response = -1;
  }
  UpdateFades(dt);
}

// Clearing the stop marks lets Stop act on a channel again; Abort closes the queue that is opened
// here.
int32_t CEventResponseBase::ResetQueue() {
  queue_open = 1;
  stopping[0] = stopping[1] = 0;
  return 0;
}

void CEventResponseBase::SetChannelVolume(int32_t channel, float volume) {
  if (CRL::Valid(channel)) STREAM_CHANNEL::SetVolume(&stream_channels[channel], volume);
}

void CEventResponseBase::Pause() {
  if (!started) return;
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
    master_level = ChannelVolume(c);
    SetChannelVolume(c, 0.0f);
  }
}

void CEventResponseBase::Resume() {
  if (!started) return;
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) SetChannelVolume(c, master_level);
}

// Moves each channel's volume by its rate and, once the time runs out, sets the exact end level,
// so rounding in the steps does not add up. A dip from 1.0 to 0.2 over 2 seconds has a rate of
// 0.4, and a step of 0.5 seconds brings it to 0.8.
void CEventResponseBase::UpdateFades(float dt) {
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
    EVENT_RESPONSE_FADE& f = fades[c];
    if (f.state == EVENT_RESPONSE_DIPPING) {
      f.time_left -= dt;
      if (f.time_left < 0.0f) {
        f.time_left = 0.0f;
        // The state changes before Stop is called, so the next update does not end the same dip
        // twice.
        f.state = EVENT_RESPONSE_DIP_DONE;
        SetChannelVolume(c, f.dip_target);
        Stop(0.0f, c);
      } else {
        SetChannelVolume(c, std::clamp(ChannelVolume(c) - f.rate * dt, 0.0f, 1.0f));
      }
    } else if (f.state == EVENT_RESPONSE_RECOVERING) {
      f.time_left -= dt;
      if (f.time_left < 0.0f) {
        f.time_left = 0.0f;
        f.state = EVENT_RESPONSE_IDLE;
        SetChannelVolume(c, master_level);
      } else {
        // Capped at master_level, because a recovery begun in the middle of a dip starts above
        // dip_target and arrives early.
        SetChannelVolume(c, std::min(std::max(ChannelVolume(c) + f.rate * dt, 0.0f), master_level));
      }
    }
  }
}

void CEventResponseBase::FadeDownAndStop(int32_t channel, float level, float seconds) {
  if (!started || !CRL::Valid(channel)) return;
  EVENT_RESPONSE_FADE& f = fades[channel];
  f.time_left = seconds;
  // Remembers the level before the dip, which FadeUp later returns to.
  master_level = ChannelVolume(channel);
  f.dip_target = level;
  f.state = EVENT_RESPONSE_DIPPING;
  // A dip of no length drops to its target on the next update.
  f.rate = seconds > 0.0f ? (master_level - level) / seconds : 0.0f;
}

// Replaces a dip still under way, whose closing Stop then does not happen.
void CEventResponseBase::FadeUp(int32_t channel, float seconds) {
  if (!started || !CRL::Valid(channel)) return;
  EVENT_RESPONSE_FADE& f = fades[channel];
  // Short recoveries jump straight to the level, which also keeps a zero length out of the
  // division below.
  if (seconds < EVENT_RESPONSE_FADE_UP_AT_ONCE) {
    f.time_left = 0.0f;
    f.state = EVENT_RESPONSE_IDLE;
    SetChannelVolume(channel, master_level);
    return;
  }
  f.time_left = seconds;
  f.state = EVENT_RESPONSE_RECOVERING;
  // Measured from the dip's target, not from the present volume.
  f.rate = (master_level - f.dip_target) / seconds;
}

// Init sets active_channel to 0, so a successful Reset leaves it at 1. On failure the qualified
// call runs the base Shutdown even if a derived class overrides it.
void CEventResponseBase::Start() {
  Init();
  if (Reset() == 1)
    ++active_channel;
  else
    CEventResponseBase::Shutdown();
}

// Does not touch current_response; recording what plays on the channel is left to the caller.
void CEventResponseBase::PlayOnChannel(int32_t lookup, int32_t line_key, AUDIO_SEQUENCE_CALLBACK end_hook,
                                       const AUDIOSTREAM_SEGMENT* extra, int32_t channel) {
  if (!started || !CRL::Valid(channel)) return;
  STREAM_CHANNEL* sc = &stream_channels[channel];
  if (STREAM_CHANNEL::Acquire(sc, 0) != 0) return;
  // Whatever the channel was playing ends before the shared scratch sequence is rebuilt.
  STREAM_CHANNEL::Stop(sc);
  AUDIOSTREAM_SEQUENCE& s = CRL::Scratch();
  s.Reset();
  if (extra) s.AppendSegment(*extra);
  // The lookup stores the line key in the segments it appends; the channel
  // goes to the end hook as its argument.
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Arena_FillSpeechLookup) sv.Arena_FillSpeechLookup(lookup, line_key, &s, end_hook, uint32_t(channel));
  STREAM_CHANNEL::Play(sc, &s);
}

// ------------------------------------------------------------ crowd

CEventResponseCrowdBase::CEventResponseCrowdBase() : bus_indices{-1, -1} { CRL::crowd = this; }
CEventResponseCrowdBase::~CEventResponseCrowdBase() {
  // A newer object may have taken the pointer over, and destroying an older one must not clear it.
  if (CRL::crowd == this) CRL::crowd = nullptr;
}

void CEventResponseBase::HaltPrimaryStream() {
  if (started) SEQUENCE_STREAM::Stop(&streams[0]);
}

// Only bookkeeping: no stream is stopped. Start relies on the result of 1 to tell success.
int32_t CEventResponseBase::ClearResponses() {
  if (!started) return 0;
  current_response[0] = current_response[1] = -1;
  current_variant = -1;
  pending_response = -1;
  last_event = -1;
  stopping[0] = stopping[1] = 0;
  queue_open = 0;
  return 1;
}

void CEventResponseCrowdBase::Halt() { HaltPrimaryStream(); }
int32_t CEventResponseCrowdBase::Reset() { return ClearResponses(); }

// A negative channel stops both. Idle channels and those already stopping are skipped, so a
// repeated call does not restart the fade.
void CEventResponseCrowdBase::Stop(float seconds, int32_t channel) {
  if (!started) return;
  Audio_Trace("CEventResponseCrowdBase::Stop");
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
    if (channel >= 0 && c != channel) continue;
    if (!SEQUENCE_STREAM::IsBusy(&streams[c]) || stopping[c]) continue;
    // Marked before the fade is requested: if the fade completed within the call, Abort would
    // clear the mark, and setting it afterwards would leave it stuck.
    stopping[c] = 1;
    // Passes the channel index itself in the pointer argument, so there is nothing to allocate or
    // free.
    Audio_FadeStream(&streams[c], &CEventResponseCrowdBase::OnStopFadeDone, 0.0f, seconds,
                     reinterpret_cast<void*>(intptr_t(c)));
  }
}

// Closes the queue and clears the stop mark even when no response is current; the rest needs a
// current response.
void CEventResponseCrowdBase::Abort(int32_t channel) {
  if (!started || !CRL::Valid(channel)) return;
  queue_open = 0;
  stopping[channel] = 0;
  if (current_response[channel] == -1) return;
  Audio_Trace("CEventResponseCrowdBase::Abort");
  // Set before the stream calls, so an Abort entered again from one of them would return at the
  // check above.
  current_response[channel] = -1;
  Audio_StopStreamFade(&streams[channel]);
  STREAM_CHANNEL::Release(&stream_channels[channel]);
  SEQUENCE_STREAM::Stop(&streams[channel]);
  // Undoes any dip, so the next line on this channel starts at full volume.
  SetChannelVolume(channel, 1.0f);
}

void CEventResponseCrowdBase::OnStopFadeDone(void* data, SEQUENCE_STREAM*) {
  // The object may be gone by the time a fade completes; the pointer is then null and nothing
  // happens.
  if (CRL::crowd) CRL::crowd->Abort(int32_t(reinterpret_cast<intptr_t>(data)));
}

int32_t CEventResponseCrowdBase::OnStopFadeEnd(void* data, int32_t code) {
  if (code != 1) OnStopFadeDone(data, nullptr);
  return 1;
}

// Closes whatever an earlier Init opened before setting the streams up again. Without a lookup
// source the streams stay uninitialized, though the channels are still bound to them.
void CEventResponseCrowdBase::InitChannels() {
  bus_indices[0] = bus_indices[1] = -1;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  const AUDIO_STREAM_SOURCE* source = sv.Arena_GetSpeechLookupSource ? sv.Arena_GetSpeechLookupSource(GetLookup())
                                                                      : nullptr;
  for (int32_t c = 0; c < EVENT_RESPONSE_CHANNELS; ++c) {
    Audio_RemoveStreamFade(&streams[c]);
    SEQUENCE_STREAM::Close(&streams[c]);
    streams[c].sequence.Reset();
    if (source) SEQUENCE_STREAM::Init(&streams[c], -1, &source->stream_format, 0, u"EventResponseCrowd");
    STREAM_CHANNEL::InitDirect(&stream_channels[c], &streams[c]);
    // Both indices are -1: nothing is routed.
    STREAM_CHANNEL::SetBusSend(&stream_channels[c], bus_indices[0], 1.0f);
    STREAM_CHANNEL::SetBusSend(&stream_channels[c], bus_indices[1], 0.0f);
  }
}

void CEventResponseCrowdBase::ShutdownChannels() {
  if (!started) return;
  // Both aborts must precede Shutdown, which clears started and would turn them into no-ops.
  Abort(0);
  Abort(1);
  CEventResponseBase::Shutdown();
  for (int32_t c = EVENT_RESPONSE_CHANNELS - 1; c >= 0; --c) {
    Audio_RemoveStreamFade(&streams[c]);
    SEQUENCE_STREAM::Close(&streams[c]);
    streams[c].sequence.Reset();
  }
}
