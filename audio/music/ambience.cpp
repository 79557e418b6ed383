/*
 * Keeps one recorded piece playing at a time, with room for one waiting request.
 * Audio_PlayAmbience refuses, queues or starts a request; StartPiece turns the event into a take
 * of a speech line and hands a one-line sequence to the channel. The sequence's end hook or the
 * fade callback sets current_event back to 0, and a later Audio_UpdateAmbience then starts the
 * waiting request. These steps share one state record, and requests are ignored until
 * Audio_InitAmbience has opened the stream.
 */
#include "audio/music/ambience.h"

#include "audio/mix/mix_buses.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_services.h"
#include "audio/system/startup_objects.h"

// Indexed by event number, so the order of the rows matters. A line of -1 makes StartPiece return
// without playing; event 50 has one because it is remapped before its row is read.
const AUDIO_AMBIENCE_EVENT Audio_AmbienceEvents[AUDIO_AMBIENCE_EVENTS] = {
    {-1, AUDIO_AMBIENCE_CROWD_LOOPS},  // 0
    {10000, AUDIO_AMBIENCE_SPEECH2},  // 1
    {10100, AUDIO_AMBIENCE_EFFECTS1},  // 2
    {10001, AUDIO_AMBIENCE_SPEECH2},  // 3
    {10002, AUDIO_AMBIENCE_SPEECH2},  // 4
    {10003, AUDIO_AMBIENCE_SPEECH2},  // 5
    {11000, AUDIO_AMBIENCE_SPEECH2},  // 6
    {10402, AUDIO_AMBIENCE_EFFECTS1},  // 7
    {15000, AUDIO_AMBIENCE_SPEECH2},  // 8
    {13050, AUDIO_AMBIENCE_SPEECH2},  // 9
    {13051, AUDIO_AMBIENCE_SPEECH2},  // 10
    {13052, AUDIO_AMBIENCE_SPEECH2},  // 11
    {10005, AUDIO_AMBIENCE_SPEECH2},  // 12
    {10004, AUDIO_AMBIENCE_CROWD_LOOPS},  // 13
    {13053, AUDIO_AMBIENCE_SPEECH2},  // 14
    {13054, AUDIO_AMBIENCE_SPEECH2},  // 15
    {13060, AUDIO_AMBIENCE_SPEECH2},  // 16
    {13061, AUDIO_AMBIENCE_SPEECH2},  // 17
    {13062, AUDIO_AMBIENCE_SPEECH2},  // 18
    {13001, AUDIO_AMBIENCE_SPEECH2},  // 19
    {13002, AUDIO_AMBIENCE_SPEECH2},  // 20
    {13003, AUDIO_AMBIENCE_SPEECH2},  // 21
    {13004, AUDIO_AMBIENCE_SPEECH2},  // 22
    {13005, AUDIO_AMBIENCE_SPEECH2},  // 23
    {13006, AUDIO_AMBIENCE_SPEECH2},  // 24
    {13007, AUDIO_AMBIENCE_SPEECH2},  // 25
    {13008, AUDIO_AMBIENCE_SPEECH2},  // 26
    {13009, AUDIO_AMBIENCE_SPEECH2},  // 27
    {13010, AUDIO_AMBIENCE_SPEECH2},  // 28
    {13011, AUDIO_AMBIENCE_SPEECH2},  // 29
    {13012, AUDIO_AMBIENCE_SPEECH2},  // 30
    {13013, AUDIO_AMBIENCE_SPEECH2},  // 31
    {13014, AUDIO_AMBIENCE_SPEECH2},  // 32
    {13015, AUDIO_AMBIENCE_SPEECH2},  // 33
    {13016, AUDIO_AMBIENCE_SPEECH2},  // 34
    {13017, AUDIO_AMBIENCE_SPEECH2},  // 35
    {13018, AUDIO_AMBIENCE_SPEECH2},  // 36
    {13019, AUDIO_AMBIENCE_SPEECH2},  // 37
    {13020, AUDIO_AMBIENCE_SPEECH2},  // 38
    {13021, AUDIO_AMBIENCE_SPEECH2},  // 39
    {13022, AUDIO_AMBIENCE_SPEECH2},  // 40
    {13023, AUDIO_AMBIENCE_SPEECH2},  // 41
    {13024, AUDIO_AMBIENCE_SPEECH2},  // 42
    {13025, AUDIO_AMBIENCE_SPEECH2},  // 43
    {13026, AUDIO_AMBIENCE_SPEECH2},  // 44
    {13027, AUDIO_AMBIENCE_SPEECH2},  // 45
    {13028, AUDIO_AMBIENCE_SPEECH2},  // 46
    {13029, AUDIO_AMBIENCE_SPEECH2},  // 47
    {13030, AUDIO_AMBIENCE_SPEECH2},  // 48
    {12000, AUDIO_AMBIENCE_CROWD_LOOPS},  // 49
    {-1, AUDIO_AMBIENCE_EFFECTS5},  // 50 (the arena's event plays instead)
    {13032, AUDIO_AMBIENCE_EFFECTS5},  // 51
    {13033, AUDIO_AMBIENCE_EFFECTS5},  // 52
    {13034, AUDIO_AMBIENCE_EFFECTS5},  // 53
    {13035, AUDIO_AMBIENCE_EFFECTS5},  // 54
    {13036, AUDIO_AMBIENCE_EFFECTS5},  // 55
    {14000, AUDIO_AMBIENCE_SPEECH2},  // 56
    {14001, AUDIO_AMBIENCE_SPEECH2},  // 57
    {14002, AUDIO_AMBIENCE_SPEECH2},  // 58
    {14003, AUDIO_AMBIENCE_SPEECH2},  // 59
};

// Arenas 1, 7, 8, 9 and 10 have their own piece.
const int32_t Audio_AmbienceArenaEvents[17] = {0, 52, 0, 0, 0, 0, 0, 53, 54, 55, 51, 0, 0, 0, 0, 0, 0};

namespace ambience_local {
AUDIO_AMBIENCE_STATE state{};
SEQUENCE_STREAM* stream = nullptr;
STREAM_CHANNEL channel{};
// Built on first call and then reused: StartPiece resets and refills the same sequence for each
// piece.
AUDIOSTREAM_SEQUENCE& Prepared() {
  static AUDIOSTREAM_SEQUENCE prepared;
  return prepared;
}

// Clearing current_event is what frees the player. The waiting request is not started from here
// but by the next update.
int32_t OnSequenceEnd(int32_t, uint32_t) {
  state.current_event = 0;
  return 1;
}
// The initialised test makes a fade that completes after shutdown harmless to the cleared channel.
void OnFadeEnd(void*, SEQUENCE_STREAM*) {
  if (!state.initialised) return;
  state.current_event = 0;
  STREAM_CHANNEL::Stop(&channel);
}

// Called only while current_event is 0. If no line can be found, current_event stays 0 and the
// player remains idle.
void StartPiece(int32_t event, float volume) {
  event = Audio_RemapAmbienceEvent(event);
  if (event <= 0 || event >= AUDIO_AMBIENCE_EVENTS) return;
  const AUDIO_AMBIENCE_EVENT& row = Audio_AmbienceEvents[event];
  if (row.line < 0) return;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  int32_t take = -1;
  if (!sv.Arena_PickSpeechTake || !sv.Arena_PickSpeechTake(AUDIO_AMBIENCE_LOOKUP, row.line, 0, 0, &take) || take < 0)
    return;
  SPEECH_LINE_REF line{};
  if (!sv.Arena_GetSpeechLine || !sv.Arena_GetSpeechLine(AUDIO_AMBIENCE_LOOKUP, row.line, 0, take, &line)) {
    state.pending_event = 0;
    return;
  }
  // The channel is stopped before the shared sequence is reset and refilled.
  STREAM_CHANNEL::Stop(&channel);
  AUDIOSTREAM_SEQUENCE& s = Prepared();
  s.Reset();
  STREAM_CHANNEL::SetMixBus(&channel, Audio_GetAmbienceBus(row.bus));
  s.SetEndHook(&OnSequenceEnd, 0);
  s.AppendLine(line, 0);
  STREAM_CHANNEL::Play(&channel, &s);
  STREAM_CHANNEL::SetVolume(&channel, volume);
  // Recorded only after the Stop above, so an end hook run by that stop cannot clear the new
  // number. A request still waiting at this point is dropped.
  state.current_event = event;
  state.pending_event = 0;
}
}  // namespace ambience_local
namespace AML = ambience_local;

MIX_BUS* Audio_GetAmbienceBus(int32_t bus) {
  switch (bus) {
    case AUDIO_AMBIENCE_SPEECH2: return Audio_GetSpeech2Bus();
    case AUDIO_AMBIENCE_EFFECTS1: return Audio_GetEffects1Bus();
    case AUDIO_AMBIENCE_EFFECTS5: return Audio_GetEffects5Bus();
    default: return Audio_GetCrowdLoopsBus();
  }
}

// Arena 1, for example, turns event 50 into event 52. Without the arena service the index is taken
// as 0, whose entry is 0, so nothing plays; an index outside 0..16 gives the same result.
int32_t Audio_RemapAmbienceEvent(int32_t event) {
  if (event != AUDIO_AMBIENCE_ARENA_EVENT) return event;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  const int32_t arena = sv.Overlay_GetArenaIndex ? sv.Overlay_GetArenaIndex() : 0;
  return arena >= 0 && arena < 17 ? Audio_AmbienceArenaEvents[arena] : 0;
}

const AUDIO_AMBIENCE_STATE& Audio_GetAmbienceState() { return AML::state; }
SEQUENCE_STREAM* Audio_GetAmbienceStream() { return AML::stream; }

// A second call shuts the first stream down before it starts afresh. With a null format or a
// failed stream the state stays uninitialised, and the play and update calls then return at once.
void Audio_InitAmbience(const AUDIO_STREAM_FORMAT* format) {
  if (AML::state.initialised) Audio_ShutdownAmbience();
  AML::state = AUDIO_AMBIENCE_STATE{};
  if (!format) return;
  AML::stream = new SEQUENCE_STREAM();
  if (!SEQUENCE_STREAM::Init(AML::stream, -1, format, 0, u"EnvironmentAmbience")) {
    Audio_ReleaseStream(AML::stream);
    AML::stream = nullptr;
    return;
  }
  STREAM_CHANNEL::InitDirect(&AML::channel, AML::stream);
  STREAM_CHANNEL::SetMixBus(&AML::channel, Audio_GetCrowdLoopsBus());
  AML::state.initialised = 1;
  STREAM_CHANNEL::Stop(&AML::channel);
  AML::state.timer_running = 1;
}

// The fade is removed and the stream closed before the stream is released, so no fade is left
// pointing at it. The channel is then detached, since Audio_ScriptFadeOutAmbience tests
// channel.stream before it fades.
void Audio_ShutdownAmbience() {
  if (!AML::state.initialised) return;
  STREAM_CHANNEL::Stop(&AML::channel);
  if (AML::stream) {
    Audio_RemoveStreamFade(AML::stream);
    SEQUENCE_STREAM::Close(AML::stream);
    AML::stream->sequence.Reset();
    Audio_ReleaseStream(AML::stream);
    AML::stream = nullptr;
  }
  AML::Prepared().Reset();
  STREAM_CHANNEL::InitDirect(&AML::channel, nullptr);
  AML::state.initialised = 0;
  AML::state.timer_running = 0;
}

// While event 5 plays, a plain request for 7 becomes the waiting one and a later plain request for
// 8 is dropped. With interrupt, 8 replaces 7 and event 5 fades out over half a second.
void Audio_PlayAmbience(int32_t event, int32_t interrupt, float volume) {
  AUDIO_AMBIENCE_STATE& s = AML::state;
  if (!s.initialised || event <= 0 || event >= AUDIO_AMBIENCE_EVENTS) return;
  // Tested before queueing, so that event 50 in an arena without a piece does not take up the
  // single waiting place.
  if (event == AUDIO_AMBIENCE_ARENA_EVENT && Audio_RemapAmbienceEvent(event) == 0) return;
  if (s.current_event != 0) {
    if (s.pending_event == 0 || interrupt) {
      s.pending_event = event;
      s.pending_volume = volume;
      if (interrupt) Audio_FadeStream(AML::stream, &AML::OnFadeEnd, 0.0f, AUDIO_AMBIENCE_INTERRUPT_FADE, nullptr);
    }
    return;
  }
  // A fade left on the stream would otherwise pull down the new piece and end it through
  // OnFadeEnd.
  Audio_StopStreamFade(AML::stream);
  s.volume = volume;
  AML::StartPiece(event, volume);
}

// While the match is updating, the timer stands still and a waiting request keeps waiting.
void Audio_UpdateAmbience(float dt) {
  AUDIO_AMBIENCE_STATE& s = AML::state;
  if (!s.initialised) return;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Main_IsMatchUpdating && sv.Main_IsMatchUpdating()) return;
  if (s.timer_running) {
    s.timer += dt;
    if (s.timer > AUDIO_AMBIENCE_PERIOD) {
      // The timer restarts from zero, so time beyond the period is not carried over.
      s.timer = 0.0f;
      if (sv.ScriptBind_RaiseGameEvent) sv.ScriptBind_RaiseGameEvent(AUDIO_AMBIENCE_GAME_EVENT);
    }
  }
  if (s.current_event == 0 && s.pending_event != 0) {
    const int32_t event = s.pending_event;
    // Emptied before the call, so the request is not started again on the next update if it cannot
    // play.
    s.pending_event = 0;
    Audio_PlayAmbience(event, 0, s.pending_volume);
  }
  // The volume is set again on each update, except during a fade, which it would cancel out.
  if (!Audio_IsStreamFading(AML::stream)) STREAM_CHANNEL::SetVolume(&AML::channel, s.volume);
}

// A percentage of 80 becomes a volume of 0.8; values above 100 are not clamped here.
void Audio_ScriptPlayAmbience(uint16_t event, uint8_t interrupt, uint16_t volume_percent, uint8_t, float) {
  Audio_PlayAmbience(int32_t(event), interrupt != 0 ? 1 : 0, float(volume_percent) * 0.01f);
}

void Audio_ScriptFadeOutAmbience(int32_t event, float seconds) {
  if (AML::state.current_event == 0 || AML::state.current_event == event || !AML::channel.stream) return;
  Audio_FadeStream(AML::channel.stream, &AML::OnFadeEnd, 0.0f, seconds, nullptr);
}

void Audio_BuildAmbienceStream() { (void)AML::Prepared(); }

// The shutdown returns early when the ambience was never initialised, so the sequence is reset
// here as well.
void Audio_TearDownAmbienceStream() {
  Audio_ShutdownAmbience();
  AML::Prepared().Reset();
}
