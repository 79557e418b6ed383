/*
 * Streams one crowd recording at a time on each of two channels and settles which cue gets which
 * channel. A script call becomes a request, which either waits in the single delay slot or goes to
 * Start; Start applies the momentum shift, picks a channel, compares priorities, then opens and
 * starts the stream. Update releases the delayed request, then a queued cue once its channel is
 * idle, and runs the fades last. One static object holds the channel state, and the stream end
 * hook reports back to it. Init must have run first, since Start and Update return at once while
 * started is 0.
 */
#include "presentation/arena/audio/crowd_cues.h"

#include <algorithm>
#include <cmath>

#include "audio/mix/mix_buses.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "engine/hash/name_hash.h"
#include "presentation/arena/audio/speech_schedule.h"

namespace arena_crowd_cues_local {
// The position is the cue number, so the order must not change. The last entry, at 49, has a name
// but Request and Start refuse to play it.
const char* const kNames[CROWD_CUE_COUNT + 1] = {
    "E_CAC_SCG",   "E_CAC_MCG",   "E_CAC_CFA",   "E_CAC_HCG",   "E_CAC_BFH",   "E_CAC_MBG",   "E_CAC_OFG",
    "E_CAC_OFT",   "E_CAC_AGS",   "E_CAC_AGM",   "E_CAC_AGL",   "E_CAC_AMB",   "E_CAC_ALB",   "E_CAC_AIC",
    "E_CAC_CGS",   "E_CAC_CGM",   "E_CAC_CGL",   "E_CAC_CLL",   "E_CAC_CGH",   "E_CAC_CHL",   "E_CAC_COM",
    "E_CAC_COL",   "E_CAC_RPS",   "E_CAC_RPM",   "E_CAC_RPL",   "E_CAC_RPF",   "E_CAC_RBL",   "E_CAC_RBM",
    "E_CAC_RCM",   "E_CAC_RCL",   "E_CAC_RSH",   "E_CAC_OBN",   "E_CAC_BGS",   "E_CAC_BGM",   "E_CAC_BGL",
    "E_CAC_BBM",   "E_CAC_BBL",   "E_CAC_FTL",   "E_CAC_FTM",   "E_CAC_FTS",   "E_CAC_IDS",   "E_CAC_TimeoutHomeTeam",
    "E_CAC_ODCOM", "E_CAC_ODCOL", "E_CAC_ODBFH", "E_CAC_ODMBG", "E_CAC_ODMCG", "E_CAC_ODOFG", "E_CAC_ODCGL",
    "E_CAC_NONE",
};
// Both rows must stay in rising order, because the shift takes the first and last entries as its
// limits.
const int32_t kRowA[4] = {14, 15, 16, 18};
const int32_t kRowB[3] = {8, 9, 10};
constexpr int32_t kMaxMatches = 256;

CROWD_CUE_SERVICES services;
// Null until Instance first runs, which lets the end hook ignore a callback without building the
// object.
CEventResponseCrowd* cues = nullptr;

CEventResponseCrowd& Instance() {
  static CEventResponseCrowd instance;
  cues = &instance;
  return instance;
}
SPEECH_LOOKUP* Lookup() { return Arena_GetSpeechLookup(EVENT_RESPONSE_CROWD_LOOKUP); }
// Without a random service the roll is 0, so Start plays the first matching recording.
uint32_t Random() { return services.random ? services.random() : 0u; }

// A channel's stream ended: the channel is idle again.
int32_t OnChannelEnd(int32_t, uint32_t channel) {
  if (cues && channel < 2u) cues->Abort(int32_t(channel));
  return 1;
}
// Arena_OpenCueChannel fills a channel's entry and Arena_StartCueChannel plays it, so they must be
// called in that order.
AUDIOSTREAM_SEQUENCE scratch[2];
}  // namespace arena_crowd_cues_local
namespace CCL = arena_crowd_cues_local;

void Arena_SetCrowdCueServices(const CROWD_CUE_SERVICES* services) {
  CCL::services = services ? *services : CROWD_CUE_SERVICES{};
}
const CROWD_CUE_SERVICES& Arena_GetCrowdCueServices() { return CCL::services; }

CEventResponseCrowd* Arena_GetCrowdCues() { return &CCL::Instance(); }

const char* Arena_GetCrowdCueName(int32_t cue) {
  return cue >= 0 && cue <= CROWD_CUE_COUNT ? CCL::kNames[cue] : nullptr;
}

uint32_t Arena_HashCrowdCueName(int32_t cue) {
  const char* name = Arena_GetCrowdCueName(cue);
  // The first six characters are the common prefix: cue 0 hashes "SCG" and cue 41 hashes
  // "TimeoutHomeTeam".
  return name ? Util_HashString(name + 6, KZHASH_NO_LIMIT) : 0u;
}

int32_t Arena_GetCueMomentumShift(int32_t cue) {
  const int32_t* row = nullptr;
  int32_t length = 0;
  if (std::find(CCL::kRowA, CCL::kRowA + 4, cue) != CCL::kRowA + 4) {
    row = CCL::kRowA;
    length = 4;
  } else if (std::find(CCL::kRowB, CCL::kRowB + 3, cue) != CCL::kRowB + 3) {
    row = CCL::kRowB;
    length = 3;
  }
  if (!row) return 0;
  const float m = CCL::services.momentum ? CCL::services.momentum() : 0.0f;
  // The limits are strict: a momentum of exactly 40 gives one step and exactly 15 gives none. The
  // loop below then shrinks the step until it fits: cue 9 at momentum 50 starts with 2, 11 is past
  // 10, so the shift becomes 1; cue 10 ends with 0.
  int32_t d = m > 40.0f ? 2 : m > 15.0f ? 1 : m < -40.0f ? -2 : m < -15.0f ? -1 : 0;
  // The range is the row's first and last entries as numbers.
  while (d != 0 && (cue + d < row[0] || cue + d > row[length - 1])) d += d > 0 ? -1 : 1;
  return d;
}

float Arena_GetCueVolume(int32_t use_excitement, int32_t add_excitement, float minimum, float maximum) {
  // The excitement is left out and the midpoint taken: 0.6 and 1.0 give 0.8.
  if (!use_excitement) return (minimum + maximum) * 0.5f;
  const float e = CCL::services.excitement ? CCL::services.excitement() : 0.0f;
  const float t = std::floor(e);
  if (add_excitement) {
    minimum += t;
    maximum += t;
  }
  const float v = minimum + (maximum - minimum) * t;
  // A script may pass a minimum above the maximum, and std::clamp is undefined for reversed
  // bounds, so they are sorted here.
  return std::clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
}

void Arena_OpenCueChannel(int32_t channel, const SPEECH_LINE_REF& match, float volume, float balance) {
  CEventResponseCrowd& c = CCL::Instance();
  if (channel < 0 || channel > 1) return;
  // No surround output on this platform: everything goes to the front.
  balance = 1.0f;
  c.channel_volume[channel] = volume;
  c.channel_balance[channel] = balance;
  STREAM_CHANNEL* sc = &c.stream_channels[channel];
  STREAM_CHANNEL::SetMixBus(sc, Audio_GetCrowdReactionsBus());
  STREAM_CHANNEL::SetVolume(sc, volume);
  STREAM_CHANNEL::SetFrontRear(sc, balance);
  STREAM_CHANNEL::SetBusSend(sc, c.bus_indices[0], balance);
  STREAM_CHANNEL::SetBusSend(sc, c.bus_indices[1], 1.0f - balance);
  AUDIOSTREAM_SEQUENCE& s = CCL::scratch[channel];
  s.Reset();
  s.AppendLine(match, 0);
  // The channel number travels with the hook, so OnChannelEnd knows which channel to abort.
  s.SetEndHook(&CCL::OnChannelEnd, uint32_t(channel));
}

void Arena_StartCueChannel(int32_t channel) {
  CEventResponseCrowd& c = CCL::Instance();
  if (channel < 0 || channel > 1) return;
  STREAM_CHANNEL* sc = &c.stream_channels[channel];
  STREAM_CHANNEL::SetMixBus(sc, Audio_GetCrowdReactionsBus());
  if (c.streams[channel].open && STREAM_CHANNEL::Acquire(sc, 0) == 0) STREAM_CHANNEL::Play(sc, &CCL::scratch[channel]);
}

void CEventResponseCrowd::Init() {
  started = 0;
  SPEECH_LOOKUP* lookup = CCL::Lookup();
  // Ready: the lookup holds at least one table.
  if (!lookup || lookup->GetCount() <= 0) return;
  // The base start (its own Init would come back here).
  CEventResponseBase::Init();
  // A failed Reset undoes the base start. The cursor may grow past 1, since Start and Update use
  // just its lowest bit.
  if (Reset() == 1)
    ++active_channel;
  else
    CEventResponseBase::Shutdown();
}

void CEventResponseCrowd::Shutdown() {
  // Cleared even when not started, so a delayed request cannot fire after a later Init.
  pending = CROWD_CUE_REQUEST{};
  if (started) CEventResponseBase::Shutdown();
}

void CEventResponseCrowd::Request(const CROWD_CUE_REQUEST& r) {
  if (r.cue < 0 || r.cue >= CROWD_CUE_COUNT) return;
  // There is one slot: a newer delayed request replaces the one waiting, while an immediate
  // request leaves it alone.
  if (r.delay > 0.0f) {
    pending = r;
    return;
  }
  Start(r);
}

void CEventResponseCrowd::StartDefault(int32_t cue, int32_t force) {
  Start(CROWD_CUE_REQUEST{cue, 1, 0, 0, 0.0f, 100.0f, 1, 0.3f, force, 0.0f, 1.0f});
}

void CEventResponseCrowd::Start(CROWD_CUE_REQUEST r) {
  const int32_t play = CCL::services.play_type ? CCL::services.play_type() : 0;
  if (!started || play == 3 || r.cue < 0 || r.cue >= CROWD_CUE_COUNT) return;
  if (r.momentum_shift) r.cue += Arena_GetCueMomentumShift(r.cue);
  int32_t k = active_channel & 1, o = k ^ 1;
  // An idle channel holds -1, below any real priority, so it is preferred; with both busy the
  // lower one is taken. With 40 on the cursor's channel and 20 on the other, the new cue contends
  // with the 20.
  if (current_response[k] != -1 && current_response[o] < current_response[k]) {
    active_channel = o;
    std::swap(k, o);
  }
  const int32_t c = current_response[k];
  if (r.stop_other && current_response[o] != -1) Stop(r.fade_time, o);
  SPEECH_LOOKUP* lookup = CCL::Lookup();
  const uint32_t key = Arena_HashCrowdCueName(r.cue);
  const int32_t v = lookup->GetKeyValue(key);
  if (c != -1) {
    // At equal priority the newcomer wins only below 55: 40 displaces 40, but 55 does not displace
    // 55, while 56 or a forced request does.
    if (r.force || v > c || (v == c && c < CROWD_CUE_PROTECTED_VALUE)) {
      Audio_Trace("CEventResponseCrowd::Start request queued");
      Stop(r.fade_time, k);
      // Only the cue number is kept, already shifted; the request's own volume range and fade are
      // dropped for the default ones. A later conflict overwrites it.
      pending_response = r.cue;
    } else {
      Audio_Trace("CEventResponseCrowd::Start request ignored due to conflict");
    }
    return;
  }
  Audio_Trace("CEventResponseCrowd::Start %s", Arena_GetCrowdCueName(r.cue));
  int32_t matches = 0;
  while (matches < CCL::kMaxMatches && lookup->GetIndexedLine(key, matches, -1, 0, nullptr)) ++matches;
  if (matches == 0) return;
  // The roll is 0 to 100 and wraps onto the matches: 57 with 5 matches picks index 2.
  const int32_t roll = int32_t(CCL::Random() % 101u);
  SPEECH_LINE_REF line{};
  if (!lookup->GetIndexedLine(key, roll % matches, -1, 0, &line)) return;
  const float volume = Arena_GetCueVolume(r.use_excitement, r.add_excitement, r.minimum, r.maximum);
  Arena_OpenCueChannel(k, line, volume, r.balance);
  Arena_StartCueChannel(k);
  channel_cue[k] = r.cue;
  current_response[k] = v;
  active_channel = o;
}

void CEventResponseCrowd::Update(float dt) {
  if (!started) return;
  const AUDIO_SERVICES& sv = Audio_GetServices();
  // Delays and fades stand still while this holds.
  if (sv.Main_IsMatchUpdating && sv.Main_IsMatchUpdating()) return;
  if (pending.delay > 0.0f) {
    pending.delay -= dt;
    if (pending.delay <= 0.0f) {
      const CROWD_CUE_REQUEST r = pending;
      pending = CROWD_CUE_REQUEST{};
      Start(r);
    }
  }
  // A conflict leaves the cursor on the channel it is stopping, so this waits for that channel.
  // The queue is emptied before the start, because Start may fill it again.
  if (pending_response != -1 && current_response[active_channel & 1] == -1) {
    const int32_t cue = pending_response;
    pending_response = -1;
    StartQueued(cue, 0);
  }
  UpdateFades(dt);
}

void Arena_ScriptStartCrowdCue(int32_t cue, int32_t use_excitement, int32_t momentum_shift, int32_t add_excitement,
                               int32_t minimum_percent, int32_t maximum_percent, int32_t stop_other, int32_t fade_ms,
                               int32_t force, int32_t delay_ms, float balance) {
  if (cue < 0 || cue > CROWD_CUE_NONE) return;
  // Percents become fractions, milliseconds become seconds, and a balance of -1 to 1 becomes a
  // front share of 0 to 1, so 0 gives 0.5.
  CCL::Instance().Request(CROWD_CUE_REQUEST{cue, use_excitement, momentum_shift, add_excitement,
                                            float(minimum_percent) * 0.01f, float(maximum_percent) * 0.01f,
                                            stop_other, float(fade_ms) * 0.001f, force, float(delay_ms) * 0.001f,
                                            0.5f * balance + 0.5f});
}

void Arena_ScriptStopCrowdCue(int32_t fade_ms) { CCL::Instance().Stop(float(fade_ms) * 0.001f, -1); }
