/*
 * Speaks bursts of spectator lines through one channel that borrows streams from a small pool. For
 * each line a burst acquires a stream, places it at random, draws a take and queues a gap and the
 * line on it; the channel then lets go of the stream so that the next line can acquire another,
 * and the end hook gives the first one back. The update only counts down and raises a director
 * event, while the lines come in through the play calls. All of it shares one state block, which
 * stays disabled until a start succeeds and is emptied by the stop.
 */
#include "audio/speech/crowd_chatter.h"

#include <new>

#include "audio/mix/mix_buses.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "engine/math/random.h"

namespace crowd_chatter_local {

// Size of the played list on Burst's stack; a larger count is cut to it.
constexpr int32_t kBurstMost = 32;

CROWD_CHATTER_STATE state = {};
// Kept apart from the state, so Clear leaves changed tuning values in force.
CROWD_CHATTER_TUNING tuning;

// The six orders of the screen zones {left, centre, right}; the first is used.
constexpr int32_t kPatterns[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}};

// Intervals and gaps draw from the match sound generator; takes and the position inside a zone
// draw from the engine's.
float MatchUniform() { return Util_RandomBitsToFloat(uint32_t(Audio_GetMatchSoundRandom().Next())); }
float EngineUniform() { return Util_RandomBitsToFloat(uint32_t(Util_GetRandomGenerator().Next())); }

void Clear() {
  state = {};
}

// A line's end: its stream goes back to the pool.
int32_t ReleaseStream(int32_t, uint32_t index) {
  // A stream that StreamIndex did not find arrives as -1 turned unsigned, which fails this range
  // test. Ownership is dropped only while the channel still holds it.
  if (index < CROWD_CHATTER_STREAMS && state.streams[index]) {
    SEQUENCE_STREAM* s = state.streams[index];
    if (s->owner == &state.channel) {
      s->owner = nullptr;
      if (state.channel.stream == s) state.channel.stream = nullptr;
    }
  }
  return 1;
}

int32_t StreamIndex(const SEQUENCE_STREAM* s) {
  for (int32_t i = 0; i < CROWD_CHATTER_STREAMS; ++i)
    if (state.streams[i] == s) return i;
  return -1;
}

// One line of a burst: 1 when it was played.
int32_t PlayLine(SPEECH_LOOKUP* lookup, int32_t slot, int32_t line, int32_t subject, float pan, float volume,
                 float pre_gap, int32_t index, int32_t* played) {
  STREAM_CHANNEL& c = state.channel;
  if (STREAM_CHANNEL::IsBusy(&c)) return 0;
  // Placement comes first because it resets the channel; the caller's pan and volume below then
  // override it, while the front-rear position stays random.
  Audio_PlaceChatter();
  SPEECH_TAKE_RECORD takes = {};
  if (!lookup->GetTakeList(line, subject, state.variant, &takes)) {
    Audio_Trace("missing chatter line/subject '%05d-_%04d'", line, subject);
    return 0;
  }
  if (pan >= 0.0f) STREAM_CHANNEL::SetPan(&c, pan);
  if (volume >= 0.0f) STREAM_CHANNEL::SetVolume(&c, volume);
  SPEECH_LINE_REF ref = {};
  // An empty take list is not a failed lookup: only placed bursts go on to the generic line, and
  // that line is not entered in the played list, so it may repeat within a burst.
  if (takes.count == 0) {
    // Placed bursts fall back to a generic line.
    if (slot != CROWD_CHATTER_PLACED_LOOKUP) return 0;
    SPEECH_LOOKUP* generic = Audio_GetSpeechLookup(CROWD_CHATTER_PLACED_LOOKUP);
    int32_t take = 0;
    if (!generic->PickTake(CROWD_CHATTER_GENERIC_LINE, state.variant, &take, 0, 0, 0) ||
        !generic->GetLine(CROWD_CHATTER_GENERIC_LINE, state.variant, take, &ref))
      return 0;
    Audio_PlayChatterReference(ref, pre_gap);
    return 1;
  }
  const int32_t k = int32_t(uint32_t(Util_GetRandomGenerator().Next()) % takes.count);
  // Without a list the takes are 1..count, as the lookups number them.
  const int32_t take = takes.Take(k);
  const int32_t extra = takes.Extra(k);
  // A repeated extra value skips this line instead of drawing again, so a burst can speak fewer
  // lines than asked.
  for (int32_t j = 0; j < index; ++j)
    if (played[j] == extra) return 0;
  // Entered before the fetch, so a take whose file is missing also blocks later lines with the
  // same extra value.
  played[index] = extra;
  if (!lookup->GetSubLine(line, subject, state.variant, take, &ref)) {
    Audio_Trace("missing chatter file '%05d-_%04d-%03d-%02d'", line, subject, take, state.variant);
    return 0;
  }
  Audio_Trace("Playing '%05d-_%04d-%03d-%02d'", line, subject, take, state.variant);
  Audio_PlayChatterReference(ref, pre_gap);
  return 1;
}

// Each line needs its own stream, so the burst ends early once the channel cannot acquire one. A
// line that was not played releases its stream at once, leaving it for the next try.
void Burst(int32_t slot, int32_t line, int32_t subject, float spacing, int32_t count, float pan, float volume) {
  if (!state.enabled) return;
  SPEECH_LOOKUP* lookup = Audio_GetSpeechLookup(slot);
  int32_t played[kBurstMost];
  if (count > kBurstMost) count = kBurstMost;
  for (int32_t i = 0; i < count; ++i) {
    played[i] = -1;
    if (STREAM_CHANNEL::Acquire(&state.channel, 1) != 0) return;
    // The gaps grow by a quarter of the spacing per line, plus a random part. With spacing 2,
    // index 3 and a draw of 0.5 the gap is 1.5 + 0.5 = 2 seconds.
    const float pre_gap = 0.25f * spacing * float(i) + MatchUniform() * 0.5f * spacing;
    if (!PlayLine(lookup, slot, line, subject, pan, volume, pre_gap, i, played)) STREAM_CHANNEL::Release(&state.channel);
  }
}

}  // namespace crowd_chatter_local

namespace CCHL = crowd_chatter_local;

float Audio_DrawChatterInterval() {
  return CCHL::tuning.minimum_interval + CCHL::MatchUniform() * (CCHL::tuning.maximum_interval - CCHL::tuning.minimum_interval);
}

void Audio_StartCrowdChatter(const AUDIO_STREAM_FORMAT* context) {
  // Cleared before the checks, so a refused start leaves chatter disabled. A service that is not
  // set does not refuse it.
  CCHL::Clear();
  if (!context) return;
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (s.Arena_IsChatterAllowed && !s.Arena_IsChatterAllowed()) return;
  if (s.Arena_GetSpeechState && s.Arena_GetSpeechState() != 0) return;
  CROWD_CHATTER_STATE& st = CCHL::state;
  for (int32_t i = 0; i < CROWD_CHATTER_STREAMS; ++i) {
    st.streams[i] = new (std::nothrow) SEQUENCE_STREAM;
    if (!st.streams[i] || !SEQUENCE_STREAM::Init(st.streams[i], -1, context, 0, u"SpeechChatter")) {
      for (int32_t k = 0; k <= i; ++k) Audio_ReleaseStream(st.streams[k]);
      CCHL::Clear();
      return;
    }
  }
  // The pool is filled only after all streams are initialised, so the failure path above has
  // nothing to take out of it.
  for (SEQUENCE_STREAM* stream : st.streams) STREAM_POOL::Add(&st.pool, stream);
  STREAM_CHANNEL::Init(&st.channel, &st.pool, CROWD_CHATTER_PRIORITY, nullptr, nullptr);
  st.enabled = 1;
  st.timer = Audio_DrawChatterInterval();
}

void Audio_StopCrowdChatter() {
  CROWD_CHATTER_STATE& st = CCHL::state;
  STREAM_CHANNEL::Release(&st.channel);
  for (SEQUENCE_STREAM* stream : st.streams) {
    if (!stream) continue;
    // Taken out of the pool before it is released, so the pool does not keep a pointer to a freed
    // stream.
    STREAM_POOL::Disown(stream);
    Audio_ReleaseStream(stream);
  }
  CCHL::Clear();
}

void Audio_UpdateCrowdChatter(float dt) {
  CROWD_CHATTER_STATE& st = CCHL::state;
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (!st.enabled || !(s.Main_GetActiveMatch && s.Main_GetActiveMatch()) || st.timer == 0.0f) return;
  // The strict comparison keeps the countdown above 0, the value that means no timer. A timer
  // equal to dt triggers now.
  if (st.timer > dt) {
    st.timer -= dt;
    return;
  }
  if (s.Arena_CanChatterTrigger && s.Arena_CanChatterTrigger() && s.Director_RaiseEvent)
    s.Director_RaiseEvent(DIRECTOR_EVENT_CHATTER_GENERIC_TRIGGER, 1);
  // Redrawn even when no event was raised, so a refused trigger waits a whole new interval.
  st.timer = Audio_DrawChatterInterval();
}

void Audio_PlaceChatter() {
  STREAM_CHANNEL& c = CCHL::state.channel;
  const int32_t pattern = Audio_RandomInt(0, 5);
  const int32_t raised = Audio_RandomInt(0, 1);
  if (STREAM_CHANNEL::IsBusy(&c)) return;
  STREAM_CHANNEL::Stop(&c);
  STREAM_CHANNEL::SetMixBus(&c, Audio_GetCrowdBus());
  STREAM_CHANNEL::ResetSettings(&c);
  STREAM_CHANNEL::SetMixBus(&c, Audio_GetCrowdBus());
  for (int32_t i = 0; i < SEQUENCE_STREAM_SENDS; ++i) STREAM_CHANNEL::SetBusSend(&c, i, 0.0f);
  STREAM_CHANNEL::SetVolume(&c, 1.0f);
  const float depth = 2.0f * CCHL::EngineUniform() - 1.0f;
  const float r = CCHL::EngineUniform();
  float side = 0.0f;
  // Each zone is a third of -1..1 and leads two of the six patterns. For zone 0 a draw of 0.5
  // gives side -0.6665, which becomes pan 0.16675 below.
  switch (CCHL::kPatterns[pattern][0]) {
    case 0: side = 0.667f * r - 1.0f; break;
    case 1: side = 0.666f * r - 0.333f; break;
    default: side = 0.667f * r + 0.333f; break;
  }
  STREAM_CHANNEL::SetPan(&c, (side + 1.0f) * 0.5f);
  STREAM_CHANNEL::SetFrontRear(&c, (depth + 1.0f) * 0.5f);
  STREAM_CHANNEL::SetVolume(&c, raised ? CCHL::tuning.raised_volume : 1.0f);
}

void Audio_PlayChatterReference(const SPEECH_LINE_REF& line, float pre_gap) {
  STREAM_CHANNEL& c = CCHL::state.channel;
  SEQUENCE_STREAM* s = c.stream;
  if (!s || STREAM_CHANNEL::IsBusy(&c)) return;
  // Looked up while the channel still has the stream; the end hook needs the index because the
  // channel has let go by then.
  const int32_t index = CCHL::StreamIndex(s);
  AUDIOSTREAM_SEQUENCE q;
  q.AppendGap(pre_gap);
  q.AppendLine(line, 0);
  q.SetEndHook(&CCHL::ReleaseStream, uint32_t(index));
  STREAM_CHANNEL::Play(&c, &q);
  // The line keeps its stream until it ends; the next line takes another.
  c.stream = nullptr;
}

// A burst also restarts the countdown, so the next trigger is a full interval away. Placed bursts
// leave the timer alone.
void Audio_PlayChatterLines(int32_t line, int32_t subject, float spacing, int32_t count) {
  CCHL::Burst(CROWD_CHATTER_LOOKUP, line, subject, spacing, count, -1.0f, -1.0f);
  if (CCHL::state.enabled) CCHL::state.timer = Audio_DrawChatterInterval();
}

// The lines keep the same staggered gaps; the only difference is that the channel's settings are
// reset afterwards.
void Audio_PlayChatterLinesNow(int32_t line, int32_t subject, float spacing, int32_t count) {
  Audio_PlayChatterLines(line, subject, spacing, count);
  STREAM_CHANNEL::ResetSettings(&CCHL::state.channel);
}

void Audio_PlayGenericChatterLines(int32_t subject, float spacing, int32_t count) {
  Audio_PlayChatterLines(CROWD_CHATTER_GENERIC_LINE, subject, spacing, count);
}

void Audio_PlayPlacedChatterLines(int32_t line, int32_t subject, float spacing, int32_t count, float pan,
                                  float volume) {
  CCHL::Burst(CROWD_CHATTER_PLACED_LOOKUP, line, subject, spacing, count, pan, volume);
}

// Count comes before spacing here, the reverse of the call it makes.
void Audio_PlayPlacedGenericChatterLines(int32_t subject, int32_t count, float spacing, float pan, float volume) {
  Audio_PlayPlacedChatterLines(CROWD_CHATTER_GENERIC_LINE, subject, spacing, count, pan, volume);
}

const CROWD_CHATTER_STATE& Audio_GetCrowdChatter() { return CCHL::state; }
// Changes apply from the next draw or placement; an interval already counting down keeps its
// length.
CROWD_CHATTER_TUNING& Audio_GetCrowdChatterTuning() { return CCHL::tuning; }
