/*
 * Keeps two pieces of shared state, a borrowed array of eight loop pointers and a single waiting
 * one-shot, and routes control to loops by index through one checked lookup. Starting the set must
 * come first: until then, and again after stopping, indexed calls find no loop and do nothing. The
 * frame update then advances the playing loops and counts the one-shot down to its play. Script
 * calls convert percents and milliseconds to fractions and seconds before passing them on. The
 * looping voice functions at the end use none of this state and work on the caller's sound handle.
 */
#include "audio/crowd/crowd_loop_set.h"

#include <algorithm>
#include <cstring>

#include "audio/crowd/crowd_loop.h"
#include "audio/crowd/crowd_momentum.h"
#include "audio/sound/sound_handle.h"
#include "audio/sound/voice.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "audio/voice/voice_engine.h"
#include "engine/math/random.h"

namespace crowd_loop_set_local {
// Borrowed, not copied: the caller's array and its loops must stay alive until the set is stopped.
CROWD_LOOP* const* loops = nullptr;
// One slot only; a delay above zero is what marks it as waiting.
AUDIO_CROWD_ONE_SHOT pending{};

void PlayCapturedLevels(const void* record, int32_t) {
  float values[AUDIO_CROWD_LOOP_COUNT];
  std::memcpy(values, record, sizeof values);
  Audio_ReplayCrowdLoopLevels(values);
}
AUDIO_REPLAY_CHANNEL capture{{'3', 'C'}, AUDIO_CROWD_LOOP_CAPTURE_BYTES, &PlayCapturedLevels};

// Null for an index of 8 or more, an empty slot or no set, so callers need just one test.
CROWD_LOOP* Loop(uint32_t index) { return loops && index < uint32_t(AUDIO_CROWD_LOOP_COUNT) ? loops[index] : nullptr; }

// Without the arena service the one-shot is dropped silently.
void PlayOneShot(const AUDIO_CROWD_ONE_SHOT& s, float delay) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Arena_PlayCrowdOneShot)
    sv.Arena_PlayCrowdOneShot(s.index, s.momentum, s.pass_through, s.low, s.high, s.variant, s.time_a, s.flag,
                              s.time_b, delay);
}

void SetLevel(uint32_t index, int32_t mode, float a, float b, uint32_t fade_ms) {
  if (CROWD_LOOP* l = Loop(index)) l->SetLevel(mode, a, b, float(fade_ms) * 0.001f);
}
}  // namespace crowd_loop_set_local
namespace CSL = crowd_loop_set_local;

// The low byte is '3' (0x33) and the high byte 'C' (0x43), giving 0x4333.
static_assert(AUDIO_CROWD_LOOP_CAPTURE_TAG == ('3' | ('C' << 8)), "the channel's tag is the characters 3 and C");

void Audio_StartCrowdLoops(CROWD_LOOP* const* loops) {
  CSL::loops = loops;
  CSL::pending = AUDIO_CROWD_ONE_SHOT{};
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i)
    if (CROWD_LOOP* l = CSL::Loop(uint32_t(i))) {
      l->RequestPlay(0.0f);
      l->SetFilterCutoff(CROWD_LOOP_FULL_CUTOFF);
    }
  Audio_LinkReplayChannel(&CSL::capture);
}

void Audio_StopCrowdLoops() {
  // The fades must come before the array is forgotten, since the lookup returns null afterwards.
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i)
    if (CROWD_LOOP* l = CSL::Loop(uint32_t(i))) l->FadeOut(0.0f);
  CSL::loops = nullptr;
  CSL::pending = AUDIO_CROWD_ONE_SHOT{};
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (sv.Replay_UnlinkClip) sv.Replay_UnlinkClip(&CSL::capture);
}

void Audio_UpdateCrowdLoops(float dt) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  // Returning here freezes the one-shot's countdown as well as the loops during an instant replay.
  if (sv.Replay_IsInstantReplayActive && sv.Replay_IsInstantReplayActive()) return;
  if (CSL::loops) {
    void* area = sv.Replay_ReserveCaptureData
                     ? sv.Replay_ReserveCaptureData(&CSL::capture, AUDIO_CROWD_LOOP_CAPTURE_BYTES)
                     : nullptr;
    float* record = static_cast<float*>(area);
    for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) {
      CROWD_LOOP* l = CSL::Loop(uint32_t(i));
      if (!l || !l->playing) continue;
      l->Update(dt);
      if (record) record[i] = 0.0f;
    }
  }
  // Outside the test for a set, so a one-shot counts down even with no loops.
  if (CSL::pending.delay > 0.0f) {
    CSL::pending.delay -= dt;
    if (CSL::pending.delay <= 0.0f) {
      // Copied and cleared before the call, so a one-shot queued from inside it would not be
      // wiped. The delay passed on is zero or the overshoot: 0.010 s left and a 0.016 s frame give
      // -0.006.
      const AUDIO_CROWD_ONE_SHOT shot = CSL::pending;
      CSL::pending = AUDIO_CROWD_ONE_SHOT{};
      CSL::PlayOneShot(shot, shot.delay);
    }
  }
}

CROWD_LOOP* Audio_GetCrowdLoop(int32_t index) { return index < 0 ? nullptr : CSL::Loop(uint32_t(index)); }

void Audio_PauseCrowdLoops() {
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i)
    if (CROWD_LOOP* l = CSL::Loop(uint32_t(i))) l->Pause();
}
void Audio_ResumeCrowdLoops() {
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i)
    if (CROWD_LOOP* l = CSL::Loop(uint32_t(i))) l->Resume();
}
void Audio_HoldSoundObjects() { Audio_PauseCrowdLoops(); }
void Audio_ResumeSoundObjects() { Audio_ResumeCrowdLoops(); }

void Audio_ReplayCrowdLoopLevels(const float* values) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  if (!values || (sv.Replay_IsReelPlaying && sv.Replay_IsReelPlaying())) return;
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) {
    CROWD_LOOP* l = CSL::Loop(uint32_t(i));
    // Sets the voice volume directly, leaving the loop's level fields alone; values are capped at
    // 1 but have no lower bound here.
    if (l && l->playing) l->SetVolume(std::min(values[i], 1.0f));
  }
}

AUDIO_REPLAY_CHANNEL* Audio_GetCrowdLoopCaptureChannel() { return &CSL::capture; }
const AUDIO_CROWD_ONE_SHOT& Audio_GetPendingCrowdOneShot() { return CSL::pending; }

// Fades here are whole seconds, while the level calls take milliseconds.
void Audio_PlayCrowdLoop(uint32_t index, uint32_t fade_in_seconds) {
  if (CROWD_LOOP* l = CSL::Loop(index)) l->RequestPlay(float(fade_in_seconds));
}
void Audio_FadeOutCrowdLoop(uint32_t index, uint32_t fade_out_seconds) {
  if (CROWD_LOOP* l = CSL::Loop(index)) l->FadeOut(float(fade_out_seconds));
}
void Audio_SetCrowdLoopRange(uint32_t index, uint8_t low_percent, uint8_t high_percent) {
  CROWD_LOOP* l = CSL::Loop(index);
  // A bad range is ignored whole and the old one stays: 30 to 80 becomes 0.3 to 0.8, but 80 to 30
  // changes nothing.
  if (!l || high_percent > 100 || low_percent > high_percent) return;
  l->SetLevelRange(float(low_percent) * 0.01f, float(high_percent) * 0.01f);
}
void Audio_SetCrowdLoopLevel(uint32_t index, uint8_t level_percent, uint32_t fade_ms) {
  CSL::SetLevel(index, CROWD_LOOP_LEVEL_FIXED, float(level_percent) * 0.01f, 0.0f, fade_ms);
}
void Audio_SetCrowdLoopExcitedLevel(uint32_t index, uint8_t level_percent, uint32_t fade_ms) {
  CSL::SetLevel(index, CROWD_LOOP_LEVEL_EXCITED, float(level_percent) * 0.01f, 0.0f, fade_ms);
}
void Audio_SetCrowdLoopMappedLevel(uint32_t index, uint8_t low_percent, uint8_t high_percent, uint32_t fade_ms) {
  CSL::SetLevel(index, CROWD_LOOP_LEVEL_MAPPED, float(low_percent) * 0.01f, float(high_percent) * 0.01f, fade_ms);
}

void Audio_SwellCrowdLoop(uint32_t index, uint8_t momentum, uint8_t, int8_t low_percent, int8_t high_percent,
                          uint32_t attack_ms, int32_t sustain_ms, uint32_t release_ms, float momentum_low,
                          float momentum_high) {
  CROWD_LOOP* l = CSL::Loop(index);
  if (!l) return;
  const float low = float(low_percent) * 0.01f, high = float(high_percent) * 0.01f;
  float peak;
  if (momentum) {
    const float r = std::min(std::max(Audio_GetMomentum(), momentum_low), momentum_high);
    // A range of no width gives one of the levels.
    const float width = momentum_high - momentum_low;
    // With momentum 50 in a range of 20 to 80, t is 0.5, and levels of 40 and 80 percent give a
    // peak of 0.6. At no width the clamp has already made r equal momentum_high, so t is 1 and the
    // high level wins.
    const float t = width != 0.0f ? (r - momentum_low) / width : (r >= momentum_high ? 1.0f : 0.0f);
    // The bounds are sorted because a script may give low above high, and std::clamp needs them in
    // order.
    peak = std::clamp(low + (high - low) * t, std::min(low, high), std::max(low, high));
  } else {
    const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Audio_GetMatchSoundRandom().Next()));
    peak = low + u * (high - low);
  }
  // At least 1 ms per stage keeps the curve's times rising, even for zero or a negative sustain.
  const float attack = float(std::max(attack_ms, 1u)), sustain = float(std::max(sustain_ms, 1)),
              release = float(std::max(release_ms, 1u));
  // Attack 500, sustain 1000 and release 2000 put the points at 0, 0.5, 1.5 and 3.5 seconds.
  CROWD_LOOP_CURVE curve{};
  curve.count = 4;
  const float points[4][2] = {{0.0f, 0.0f},
                              {attack * 0.001f, peak},
                              {(attack + sustain) * 0.001f, peak},
                              {(attack + sustain + release) * 0.001f, 0.0f}};
  std::memcpy(curve.points, points, sizeof points);
  CROWD_LOOP::SetParameterCurve(l, CROWD_LOOP_VOLUME, CROWD_LOOP_CURVE_SHAPED, &curve);
}

void Audio_QueueCrowdOneShot(uint32_t index, uint8_t momentum, uint8_t pass_through, uint8_t low_percent,
                             uint8_t high_percent, uint8_t variant, uint32_t time_a_ms, uint8_t flag,
                             uint32_t time_b_ms, uint32_t delay_ms) {
  // A new request discards the waiting one, even when the new one plays at once.
  CSL::pending = AUDIO_CROWD_ONE_SHOT{};
  AUDIO_CROWD_ONE_SHOT s{int32_t(index),
                         momentum ? 1 : 0,
                         int32_t(pass_through),
                         float(low_percent) * 0.01f,
                         float(high_percent) * 0.01f,
                         variant ? 1 : 0,
                         float(time_a_ms) * 0.001f,
                         flag ? 1 : 0,
                         float(time_b_ms) * 0.001f,
                         float(delay_ms) * 0.001f};
  // Zero delay must play here, because a stored delay of zero means an empty slot.
  if (delay_ms == 0) {
    CSL::PlayOneShot(s, 0.0f);
    return;
  }
  CSL::pending = s;
}

int32_t Audio_StartLoopVoice(AUDIO_SOUND* sound, SOUND_HANDLE* handle, MIX_BUS* volume_chain, int32_t bus_index) {
  SOUND_VOICE* entry = Audio_StartSoundVoice(sound, 0, bus_index, 1);
  // On failure the handle is left untouched.
  if (!entry || !entry->voice) return 0;
  AUDIO_VOICE* chain = entry->voice;
  Audio_ProtectVoices(chain);
  Audio_SetSoundVoiceEndCallback(entry, &Audio_OnLoopVoiceEnd, handle);
  // Silenced before the voice is played, so nothing is heard until a volume is set.
  Audio_SetVoiceVolume(chain, Audio_MapLevel(0.0f));
  // An index of -1 means no send bus.
  if (bus_index != -1) {
    Audio_SetVoiceSendLevel(chain, bus_index, AUDIO_MIN_SEND_LEVEL);
    Audio_SetVoiceSendScaled(chain, bus_index, 0);
  }
  if (handle) {
    handle->voice = chain;
    handle->end_callback = nullptr;
    handle->end_data = nullptr;
    handle->volume_chain = volume_chain;
    handle->volume = 0.0f;
    handle->playing = 1;
    handle->looping = 1;
  }
  // Played last, once the protection, end callback and handle are all in place.
  Audio_PlaySoundVoice(entry);
  return 1;
}

void Audio_OnLoopVoiceEnd(AUDIO_VOICE* voice, int32_t code, void* handle_data) {
  // Code 0 leaves the voice protected and the handle unchanged.
  if (code == 0) return;
  Audio_UnprotectVoices(voice);
  auto* handle = static_cast<SOUND_HANDLE*>(handle_data);
  if (handle && handle->end_callback) {
    handle->playing = 0;
    handle->end_callback(handle->end_data, handle);
  }
}

int32_t Audio_GetSendBusIndex(int32_t) { return -1; }
