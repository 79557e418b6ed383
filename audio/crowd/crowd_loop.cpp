/*
 * Runs the crowd's looping sounds in four kinds over a common base: one or two voices on loaded
 * sounds, and one or two streams from a bank. Each Update turns a fixed level or the excitement
 * into a volume target, runs the parameter curves, hands the results to the kind's setters and
 * then applies the overall fade. RequestPlay starts the sound at once, or for loaded sounds may
 * first begin or queue a load and leave the start to a later Update. Resident loops take turns at
 * loading: a shared pointer holds the turn, and a waiting loop looks in its own Update whether it
 * is free.
 */
#include "audio/crowd/crowd_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/crowd/crowd_loop_set.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "audio/system/audio_core.h"
#include "engine/hash/name_hash.h"
#include "engine/math/point_table.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/team/game_intensity.h"

namespace crowd_loop_local {
constexpr int32_t kCrowdCategory = 3;  // the crowd's mix category (its send bus, if any)
float (*excitement)() = nullptr;
// The loop whose files are being loaded, or null when the turn is free. It is given back when the
// last file arrives, when Load fails and when the loop is destroyed.
CROWD_RESIDENT_LOOP* loading = nullptr;

// The two bounds may come in either order, which falling fades and ramps need: 5 between 3 and 1
// gives 3.
float ClampBetween(float v, float a, float b) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  return v < lo ? lo : v > hi ? hi : v;
}

// The loop name as narrow text for the traces.
void Narrow(const char16_t* text, char* out, size_t capacity) {
  // Characters outside ASCII become '?', overlong text is cut to leave room for the terminator,
  // and null text gives an empty string. FileName uses the result too, so it also decides which
  // resource is looked up.
  size_t n = 0;
  for (; text && text[n] && n + 1 < capacity; ++n) out[n] = text[n] < 0x80 ? char(text[n]) : '?';
  out[n] = 0;
}
}  // namespace crowd_loop_local
namespace CLL = crowd_loop_local;

void Audio_SetCrowdExcitementSource(float (*source)()) { CLL::excitement = source; }
float Audio_GetCrowdExcitement() { return CLL::excitement ? CLL::excitement() : Actor_GetIntensityLevel(0); }
CROWD_RESIDENT_LOOP* Audio_GetLoadingCrowdLoop() { return CLL::loading; }

// ------------------------------------------------------------------ base

CROWD_LOOP::CROWD_LOOP(MIX_BUS* mix_bus) : bus(mix_bus) { CROWD_LOOP::Clear(); }
CROWD_LOOP::~CROWD_LOOP() = default;

// Resets the level and the parameters but leaves the overall fade as it is. It stops no sound
// either: it zeroes playing, which the kinds' Abort tests, so voices must be stopped before it
// runs.
void CROWD_LOOP::Clear() {
  playing = 0;
  external_scale = nullptr;
  level_mode = CROWD_LOOP_LEVEL_FIXED;
  level_a = level_b = level_fade_time = level_fade_progress = level_fade_start = 0.0f;
  minimum_level = 0.0f;
  maximum_level = 1.0f;
  for (CROWD_LOOP_PARAMETER& p : parameters) p = CROWD_LOOP_PARAMETER{};
  // Set after the loop above, which would overwrite it. With no curve the target is used as it
  // stands, so a cleared loop runs at full cutoff.
  parameters[CROWD_LOOP_CUTOFF].target = CROWD_LOOP_FULL_CUTOFF;
}

void CROWD_LOOP::Release() { Clear(); }

void CROWD_LOOP::SetFadeIn(float seconds) {
  fade_mode = CROWD_LOOP_FADE_IN;
  // A time of 0 makes Update skip the fade, so the loop comes in at its full volume.
  fade_time = seconds > 0.0f ? seconds : 0.0f;
  fade_progress = 0.0f;
}

void CROWD_LOOP::FadeOut(float seconds) {
  // A zero time has to stop the loop here, since Update passes over fades without a length and the
  // loop would play on.
  if (seconds <= 0.0f) {
    Abort();
    return;
  }
  fade_mode = CROWD_LOOP_FADE_OUT;
  fade_time = seconds;
  fade_progress = 0.0f;
}

void CROWD_LOOP::SetLevelRange(float minimum, float maximum) {
  minimum_level = minimum;
  maximum_level = maximum;
}

// The new level takes effect in the next Update. With a fade it is approached from the applied
// volume, so a change in mid-fade does not jump back to the old level.
void CROWD_LOOP::SetLevel(int32_t mode, float a, float b, float fade_seconds) {
  level_mode = mode;
  level_a = a;
  // The fixed and excited modes work from level_a alone, so b is dropped for them.
  level_b = mode != CROWD_LOOP_LEVEL_FIXED && mode != CROWD_LOOP_LEVEL_EXCITED ? b : 0.0f;
  if (fade_seconds > 0.0f) {
    level_fade_time = fade_seconds;
    level_fade_start = parameters[CROWD_LOOP_VOLUME].applied;
    level_fade_progress = 0.0f;
  } else {
    level_fade_time = 0.0f;
    level_fade_progress = 1.0f;
    level_fade_start = 0.0f;
  }
}

// Gives a parameter a new curve and restarts its clock. A null curve leaves no points, and the
// parameter then follows its target directly.
void CROWD_LOOP::SetParameterCurve(CROWD_LOOP* loop, int32_t parameter, int32_t curve_mode,
                                   const CROWD_LOOP_CURVE* curve) {
  if (!loop || parameter < 0 || parameter > 2) return;
  CROWD_LOOP_PARAMETER& p = loop->parameters[parameter];
  p.curve_mode = curve_mode;
  p.curve = CROWD_LOOP_CURVE{};
  if (curve) {
    // The count is held to the size of the points array, which bounds both the copy below and the
    // indexing in EvaluateParameter.
    p.curve.count = std::clamp(curve->count, 0, CROWD_LOOP_CURVE_POINTS);
    std::memcpy(p.curve.points, curve->points, sizeof(float) * 2 * size_t(p.curve.count));
  }
  // The new curve sets out from the value last evaluated, so switching curves in mid-course does
  // not have to begin from an old start.
  p.start = p.last;
  p.time = 0.0f;
}

// Gives the parameter's value at its current time. With no points, or in any other curve mode,
// that is the target itself.
float CROWD_LOOP::EvaluateParameter(int32_t parameter) {
  CROWD_LOOP_PARAMETER& p = parameters[parameter];
  const int32_t n = p.curve.count;
  float v = p.target;
  if (n > 0 && p.curve_mode == CROWD_LOOP_CURVE_SHAPED) {
    float points[CROWD_LOOP_CURVE_POINTS][2];
    // Works on a copy, because the end values are replaced on each call and the target may move
    // between calls. With start 0.2 and target 0.8, the points (0, 0), (1, 0.9), (2, 1) are
    // evaluated as (0, 0.2), (1, 0.9), (2, 0.8).
    std::memcpy(points, p.curve.points, sizeof points);
    points[0][1] = p.start;
    points[n - 1][1] = p.target;
    v = Util_EvalPointTable(&points[0][0], n, p.time);
  } else if (n > 0 && p.curve_mode == CROWD_LOOP_CURVE_RAMP) {
    // The time of the last point is the length of the ramp. From 0.2 to 0.6 over 2 seconds, time 1
    // gives 0.4; time 3 would give 0.8 and is held at 0.6. The table's value at that time then
    // scales the result. A length of 0 goes straight to the target and avoids the division.
    const float end = p.curve.points[n - 1][0];
    float r = end > 0.0f ? p.start + (p.target - p.start) * p.time / end : p.target;
    r = CLL::ClampBetween(r, p.start, p.target);
    v = r * Util_EvalPointTable(&p.curve.points[0][0], n, p.time);
  }
  // Kept as the start for the next SetParameterCurve; for the volume this is the value before
  // Update limits it to the level range.
  p.last = v;
  return v;
}

// The order matters: the level becomes the volume's target, the parameters turn that target into a
// volume, and the fade scales the volume just set.
void CROWD_LOOP::Update(float dt) {
  // 1. The level.
  const float e = Audio_GetCrowdExcitement();
  // The fixed mode, and any mode not tested below, uses level_a unchanged.
  float level = level_a;
  if (level_mode == CROWD_LOOP_LEVEL_EXCITED) {
    level = level_a + e;
  } else if (level_mode == CROWD_LOOP_LEVEL_MAPPED) {
    // A range of no width maps every input to one of its ends.
    const float t = level_b != level_a ? (e - level_a) / (level_b - level_a) : (e < level_a ? 0.0f : 1.0f);
    // With level_a 0.2, level_b 0.6 and a range of 0.4 to 0.8, excitement 0.5 gives t 0.75 and
    // level 0.7, while 0.9 gives t 1.75 and is held at 0.8. A level_b below level_a turns the
    // mapping round, so more excitement means a lower level.
    level = CLL::ClampBetween(minimum_level + (maximum_level - minimum_level) * t, minimum_level, maximum_level);
  }
  // 2. The level fade.
  if (level_fade_time > 0.0f && level_fade_progress < 1.0f) {
    // Progress can step past 1, and the clamp then holds the result at the end: from 0.2 to 0.8,
    // progress 1.1 would give 0.86 and yields 0.8. The end is this update's level, so a fade
    // follows an excitement that moves meanwhile.
    level_fade_progress += dt / level_fade_time;
    level = CLL::ClampBetween(level_fade_start + (level - level_fade_start) * level_fade_progress, level_fade_start,
                              level);
  }
  // Read afresh on each update and applied after the level fade, so a change of the scale is not
  // smoothed by that fade. The float must stay alive while the loop points to it.
  if (external_scale) level *= *external_scale;
  parameters[CROWD_LOOP_VOLUME].target = level;
  // 3. The parameters.
  for (int32_t i = 0; i < 3; ++i) {
    parameters[i].time += dt;
    float v = EvaluateParameter(i);
    // The limits apply to the scaled level as well: with a minimum of 0.3, even a scale of 0
    // leaves the volume at 0.3 until the fade below.
    if (i == CROWD_LOOP_VOLUME) v = std::max(std::min(v, maximum_level), minimum_level);
    if (i == CROWD_LOOP_VOLUME) SetVolume(v);
    if (i == CROWD_LOOP_PITCH) SetPitch(v);
    if (i == CROWD_LOOP_CUTOFF) SetFilterCutoff(v);
  }
  // 4. The fade.
  if (fade_mode == CROWD_LOOP_FADE_NONE || fade_time <= 0.0f) return;
  fade_progress = std::clamp(fade_progress + dt / fade_time, 0.0f, 1.0f);
  // Step 3 has just set the volume without the fade, so the gain is applied to a fresh value and
  // does not build up from update to update.
  const float applied = parameters[CROWD_LOOP_VOLUME].applied;
  if (fade_mode == CROWD_LOOP_FADE_IN) {
    // The gain is squared: halfway through a fade in the loop is at a quarter of its volume, and a
    // quarter of the way through a fade out it is at 0.5625.
    SetVolume(applied * fade_progress * fade_progress);
  } else if (fade_progress >= 1.0f) {
    Abort();
  } else {
    SetVolume(applied * (1.0f - fade_progress) * (1.0f - fade_progress));
  }
  if (fade_progress >= 1.0f) {
    // The zero time is what ends the fade, as the guard above returns on it whatever the mode
    // says.
    fade_mode = CROWD_LOOP_FADE_IN;
    fade_time = 0.0f;
    fade_progress = 0.0f;
  }
}

// -------------------------------------------------------------- resident

CROWD_RESIDENT_LOOP::CROWD_RESIDENT_LOOP(MIX_BUS* mix_bus, const char16_t* loop_name, int32_t files)
    : CROWD_LOOP(mix_bus), file_count(files) {
  // At most CROWD_LOOP_NAME_CHARS - 1 characters are copied and no terminator is written, so the
  // name must start out zeroed.
  for (int32_t i = 0; loop_name && loop_name[i] && i + 1 < CROWD_LOOP_NAME_CHARS; ++i) name[i] = loop_name[i];
  file_index[0] = 1;
  file_index[1] = 2;
  // Each context points back at this object and its address goes out with the load request, so the
  // loop must not move while a load is under way.
  contexts[0] = {this, 0};
  contexts[1] = {this, 1};
}

// A load may still be under way, and its callback would reach a destroyed loop. It is unhooked
// where the sound still carries this loop's context; a sound that now holds other ready data is
// left alone.
CROWD_RESIDENT_LOOP::~CROWD_RESIDENT_LOOP() {
  for (int32_t f = 0; f < file_count; ++f)
    if (requested[f] && requested[f]->ready_data == &contexts[f]) {
      requested[f]->ready_callback = nullptr;
      requested[f]->ready_data = nullptr;
    }
  if (CLL::loading == this) CLL::loading = nullptr;
}

// Builds the resource name from the loop name and a two-digit file number: "crowd" with index 1
// gives "crowd_01". A loop name should have at most CROWD_LOOP_NAME_CHARS - 4 characters, or the
// cut below takes off part of the number.
void CROWD_RESIDENT_LOOP::FileName(int32_t file, char16_t* out, int32_t capacity) const {
  char narrow[CROWD_LOOP_NAME_CHARS + 8];
  char base[CROWD_LOOP_NAME_CHARS];
  CLL::Narrow(name, base, sizeof base);
  std::snprintf(narrow, sizeof narrow, "%s_%02d", base, int(file_index[file]));
  int32_t n = 0;
  for (; narrow[n] && n + 1 < capacity && n + 1 < CROWD_LOOP_NAME_CHARS; ++n) out[n] = char16_t(uint8_t(narrow[n]));
  out[n] = 0;
}

int32_t CROWD_RESIDENT_LOOP::AllLoaded() const {
  for (int32_t f = 0; f < file_count; ++f)
    if (load_state[f] != CROWD_LOAD_LOADED) return 0;
  return 1;
}

// Merely puts the loop in line; Update calls Load once no other loop holds the turn.
void CROWD_RESIDENT_LOOP::RequestLoad() {
  for (int32_t f = 0; f < file_count; ++f) load_state[f] = CROWD_LOAD_REQUESTED;
}
// Changes the states alone: sound data already held and requests already made stay as they are.
void CROWD_RESIDENT_LOOP::CancelLoad() {
  for (int32_t f = 0; f < file_count; ++f) load_state[f] = CROWD_LOAD_UNLOADED;
}
// Not the opposite of AllLoaded: while a file is requested or loading, both answer 0.
int32_t CROWD_RESIDENT_LOOP::IsUnloaded() const {
  for (int32_t f = 0; f < file_count; ++f)
    if (load_state[f] != CROWD_LOAD_UNLOADED) return 0;
  return 1;
}

void CROWD_RESIDENT_LOOP::OnLoaded(AUDIO_SOUND* slot, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM*, void* user_data) {
  auto* c = static_cast<FILE_CONTEXT*>(user_data);
  if (!c || !c->loop) return;
  CROWD_RESIDENT_LOOP* loop = c->loop;
  loop->requested[c->file] = nullptr;
  // The first sound kept for a file stays; Load also comes through here with that same sound when
  // it reuses it.
  if (!loop->data[c->file]) loop->data[c->file] = slot;
  loop->load_state[c->file] = CROWD_LOAD_LOADED;
  Audio_Trace(loop->file_count == 1 ? "STEREOEVENT: Loaded" : "SURROUNDEVENT: Loaded");
  if (loop->AllLoaded() && CLL::loading == loop) CLL::loading = nullptr;
}

void CROWD_RESIDENT_LOOP::Load() {
  CLL::loading = this;
  // Marked before the first request, because the reuse path below can set a file to loaded within
  // this call and a later mark would undo it.
  for (int32_t f = 0; f < file_count; ++f) load_state[f] = CROWD_LOAD_LOADING;
  bool missing = false;
  for (int32_t f = 0; f < file_count && !missing; ++f) {
    char16_t file[CROWD_LOOP_NAME_CHARS];
    FileName(f, file, CROWD_LOOP_NAME_CHARS);
    char narrow[CROWD_LOOP_NAME_CHARS];
    CLL::Narrow(file, narrow, sizeof narrow);
    Audio_Trace("RESIDENT: Loading file '%s'", narrow);
    KZRESOURCECONTEXT* context = nullptr;
    RESOURCE_ITEM* item =
        Util_FindResourceItem(0, Util_HashWideString(file, KZHASH_NO_LIMIT), AUDIO_SOUND_RESOURCE_TYPE, &context);
    if (!item || !context) {
      missing = true;
      break;
    }
    if (data[f] && data[f]->data) {  // a later load reuses the data it kept
      OnLoaded(data[f], AUDIO_SOUND_DATA_KIND, context, item, &contexts[f]);
      continue;
    }
    requested[f] = Audio_LoadSound(context, item, 0, &CROWD_RESIDENT_LOOP::OnLoaded, &contexts[f]);
    if (!requested[f]) missing = true;
  }
  // One missing file gives up the whole loop, and the turn is handed back so that waiting loops
  // can load.
  if (missing) {
    CancelLoad();
    start_pending = 0;
    if (CLL::loading == this) CLL::loading = nullptr;
  }
}

void CROWD_RESIDENT_LOOP::RequestPlay(float fade_in) {
  if (IsUnloaded()) {
    if (CLL::loading && CLL::loading != this)
      RequestLoad();
    else
      Load();
  }
  // Tested after the load above, since a Load that finds all its data kept finishes within the
  // call and the sound can start at once. Otherwise start_pending leaves the start to Update.
  if (AllLoaded())
    StartSound();
  else if (file_count == 2 || load_state[0] != CROWD_LOAD_UNLOADED)
    start_pending = 1;
  // Replaces a fade out still in progress. The fade's clock runs from here, not from the start of
  // the sound, because Update advances it during loading too.
  SetFadeIn(fade_in);
}

void CROWD_RESIDENT_LOOP::Update(float dt) {
  // The setters skip a loop that is not playing, so a voice started below gets its volume, pitch
  // and cutoff from them in the next Update.
  CROWD_LOOP::Update(dt);
  if (start_pending && AllLoaded()) {
    start_pending = 0;
    StartSound();
  }
  // The first file stands for all, as RequestLoad marks them alike. Among waiting loops, the one
  // updated first takes the turn.
  if (load_state[0] == CROWD_LOAD_REQUESTED && !CLL::loading) Load();
}

// Leaves playing set, which Resume and Abort both need to find the paused voices.
void CROWD_RESIDENT_LOOP::Pause() {
  if (!playing) return;
  for (int32_t f = 0; f < file_count; ++f)
    if (Audio_IsHandlePlaying(&handles[f])) Audio_PauseHandle(&handles[f]);
}
void CROWD_RESIDENT_LOOP::Resume() {
  if (!playing) return;
  for (int32_t f = 0; f < file_count; ++f)
    if (Audio_IsHandlePlaying(&handles[f])) Audio_ResumeHandle(&handles[f]);
}

// ------------------------------------------------------- resident kinds

CROWD_LOOP_STEREOEVENT::CROWD_LOOP_STEREOEVENT(MIX_BUS* mix_bus, const char16_t* loop_name)
    : CROWD_RESIDENT_LOOP(mix_bus, loop_name, 1) {}
// The voice has to be stopped here: once the base destructors run, a virtual call no longer
// reaches this class's Abort.
CROWD_LOOP_STEREOEVENT::~CROWD_LOOP_STEREOEVENT() { CROWD_LOOP_STEREOEVENT::Release(); }

void CROWD_LOOP_STEREOEVENT::Release() {
  // Must precede Clear, which zeroes playing; Abort would then return without stopping the voice.
  Abort();
  if (load_state[0] == CROWD_LOAD_REQUESTED || load_state[0] == CROWD_LOAD_LOADED) {
    start_pending = 0;
    // The sound data is kept, so the next Load can reuse it without a new request.
    load_state[0] = CROWD_LOAD_UNLOADED;
  }
  Clear();
}

void CROWD_LOOP_STEREOEVENT::Abort() {
  if (!playing) return;
  Audio_StopHandle(&handles[0]);
  playing = 0;
  char narrow[CROWD_LOOP_NAME_CHARS];
  CLL::Narrow(name, narrow, sizeof narrow);
  Audio_Trace("STEREOEVENT::Abort %s", narrow);
}

void CROWD_LOOP_STEREOEVENT::StartSound() {
  int32_t ok = 0;
  if (data[0] && data[0]->data) {
    ok = Audio_StartLoopVoice(data[0], &handles[0], bus, Audio_GetSendBusIndex(CLL::kCrowdCategory));
  }
  // A failed start leaves playing at 0, and Abort and the handle calls in the setters are then
  // skipped.
  playing = ok;
  char narrow[CROWD_LOOP_NAME_CHARS];
  CLL::Narrow(name, narrow, sizeof narrow);
  Audio_Trace("STEREOEVENT::StartSound %s %s", narrow, ok ? "succeeded" : "failed");
}

void CROWD_LOOP_STEREOEVENT::SetVolume(float volume) {
  // Recorded even when nothing plays; SetLevel and the fade in Update work from the applied value.
  StoreApplied(CROWD_LOOP_VOLUME, volume);
  if (playing) Audio_SetHandleVolume(&handles[0], volume);
}
void CROWD_LOOP_STEREOEVENT::SetPitch(float cents) {
  StoreApplied(CROWD_LOOP_PITCH, cents);
  if (playing) Audio_SetHandlePitch(&handles[0], cents);
}
void CROWD_LOOP_STEREOEVENT::SetFilterCutoff(float hertz) {
  StoreApplied(CROWD_LOOP_CUTOFF, hertz);
  if (playing) Audio_SetHandleFilter(&handles[0], hertz);
}

CROWD_LOOP_SURROUNDEVENT::CROWD_LOOP_SURROUNDEVENT(MIX_BUS* mix_bus, const char16_t* loop_name)
    : CROWD_RESIDENT_LOOP(mix_bus, loop_name, 2) {}
CROWD_LOOP_SURROUNDEVENT::~CROWD_LOOP_SURROUNDEVENT() { CROWD_LOOP_SURROUNDEVENT::Release(); }

// The running voices are stopped too: their handles are the loop's own
// and would outlive it.
void CROWD_LOOP_SURROUNDEVENT::Release() {
  Abort();
  // The load states are not touched, so a loop whose files are loaded can start again without
  // another Load.
  Clear();
}

void CROWD_LOOP_SURROUNDEVENT::Abort() {
  if (!playing) return;
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) Audio_StopHandle(&handles[h]);
  half_playing[0] = half_playing[1] = 0;
  playing = 0;
  char narrow[CROWD_LOOP_NAME_CHARS];
  CLL::Narrow(name, narrow, sizeof narrow);
  Audio_Trace("SURROUNDEVENT::Abort %s", narrow);
}

void CROWD_LOOP_SURROUNDEVENT::StartSound() {
  for (int32_t h = 0; h < 2; ++h)
    half_playing[h] = data[h] && data[h]->data
                          ? Audio_StartLoopVoice(data[h], &handles[h], bus, Audio_GetSendBusIndex(CLL::kCrowdCategory))
                          : 0;
  // One half is enough for the loop to count as playing. The balance is set when both run, so a
  // half on its own keeps the one it started with.
  playing = half_playing[0] || half_playing[1] ? 1 : 0;
  if (half_playing[0] && half_playing[1]) {
    Audio_SetVoiceBalance(handles[0].voice, 1.0f);
    Audio_SetVoiceBalance(handles[1].voice, -1.0f);
  }
  char narrow[CROWD_LOOP_NAME_CHARS];
  CLL::Narrow(name, narrow, sizeof narrow);
  Audio_Trace("SURROUNDEVENT::StartSound %s %s", narrow, playing ? "succeeded" : "failed");
}

void CROWD_LOOP_SURROUNDEVENT::SetVolume(float volume) {
  StoreApplied(CROWD_LOOP_VOLUME, volume);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) Audio_SetHandleVolume(&handles[h], volume * half_gain[h]);
}
void CROWD_LOOP_SURROUNDEVENT::SetPitch(float cents) {
  StoreApplied(CROWD_LOOP_PITCH, cents);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) Audio_SetHandlePitch(&handles[h], cents);
}
void CROWD_LOOP_SURROUNDEVENT::SetFilterCutoff(float hertz) {
  StoreApplied(CROWD_LOOP_CUTOFF, hertz);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) Audio_SetHandleFilter(&handles[h], hertz);
}

// ------------------------------------------------------------ streamed

int32_t Audio_SetUpCrowdLoopStream(CROWD_LOOP_STREAM* part, MIX_BUS* bus, uint32_t bank_hash, uint32_t entry,
                                   SEQUENCE_STREAM* given) {
  // Cleared first, so that after any early return StartPart refuses the part and ReleasePart has
  // nothing to undo.
  part->owns = 0;
  part->ready = 0;
  KZRESOURCECONTEXT* context = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, bank_hash, AUDIO_STREAMBANK_RESOURCE_TYPE, &context);
  if (!item || !context || !context->header) return 0;
  uint32_t size = 0;
  const uint8_t* bytes = Util_GetItemDataExtent(context->header, item, KZRESOURCE_DATA_KIND, &size);
  if (!bytes || !Audio_ReadStreamBank(bytes, size, &part->bank)) return 0;
  part->bank.source.file = part->bank.file;
  uint32_t start = 0, end = 0;
  if (entry >= part->bank.entry_count || !Audio_GetStreamBankRange(&part->bank, entry, &start, &end) || end <= start)
    return 0;
  const AUDIO_STREAM_FORMAT& format = part->bank.source.stream_format;
  // Two bytes per sample: 48000 Hz in 2 channels is 192000 bytes a second, so a range of 384000
  // bytes lasts 2 seconds. A rate of 0 gives a length of 0, not a division by zero.
  const float bytes_per_second = float(format.sample_rate) * float(format.channels) * 2.0f;
  // The range points into the part's own bank, so the part must stay in place while the range is
  // in use.
  part->range = AUDIO_STREAM_RANGE{&part->bank.source, start, end,
                                   bytes_per_second > 0.0f ? float(end - start) / bytes_per_second : 0.0f};
  if (given) {
    part->stream = given;
  } else {
    part->stream = new SEQUENCE_STREAM();
    // Set before Init, so that ReleasePart frees the new stream even if Init fails. A given stream
    // is borrowed and never freed here.
    part->owns = 1;
  }
  if (!part->stream->open &&
      !SEQUENCE_STREAM::Init(part->stream, Audio_GetSendBusIndex(CLL::kCrowdCategory), &format, 0, u"CrowdLoopStream"))
    return 0;
  part->ready = 1;
  SEQUENCE_STREAM::SetMixBus(part->stream, bus);
  // Silent until the first SetVolume after the start, so the loop is not heard at another volume
  // before its fade in has begun.
  SEQUENCE_STREAM::SetVolume(part->stream, 0.0f);
  part->sequence.Reset();
  part->sequence.AppendStream(part->range, 0, 0, 1);
  return 1;
}

namespace crowd_loop_local {
int32_t StartPart(CROWD_LOOP_STREAM& part) {
  return part.ready && SEQUENCE_STREAM::Start(part.stream, &part.sequence) ? 1 : 0;
}
// Stops a ready stream before an owned one is released. The fields are cleared afterwards, so a
// second call, as from the destructor after Release, does nothing.
void ReleasePart(CROWD_LOOP_STREAM& part) {
  if (part.ready) SEQUENCE_STREAM::Stop(part.stream);
  if (part.owns) Audio_ReleaseStream(part.stream);
  part.stream = nullptr;
  part.owns = part.ready = 0;
}
}  // namespace crowd_loop_local

CROWD_LOOP_STEREOSTREAM::CROWD_LOOP_STEREOSTREAM(MIX_BUS* mix_bus, uint32_t bank, uint32_t entry_index,
                                                 SEQUENCE_STREAM* stream)
    : CROWD_LOOP(mix_bus), bank_hash(bank), entry(entry_index) {
  // A failed setup is not reported here: the part stays unready and RequestPlay then leaves
  // playing at 0.
  Audio_SetUpCrowdLoopStream(&part, bus, bank_hash, entry, stream);
}
CROWD_LOOP_STEREOSTREAM::~CROWD_LOOP_STEREOSTREAM() { CROWD_LOOP_STEREOSTREAM::Release(); }

void CROWD_LOOP_STEREOSTREAM::Release() {
  CLL::ReleasePart(part);
  Clear();
}
void CROWD_LOOP_STEREOSTREAM::RequestPlay(float fade_in) {
  playing = CLL::StartPart(part);
  SetFadeIn(fade_in);
  Audio_Trace("STEREOSTREAM::RequestPlay %s", playing ? "succeeded" : "failed");
}
// Keeps the stream and its sequence, so RequestPlay can start them again; Release gives them up.
void CROWD_LOOP_STEREOSTREAM::Abort() {
  if (!playing) return;
  SEQUENCE_STREAM::Stop(part.stream);
  playing = 0;
  Audio_Trace("STEREOSTREAM::Abort");
}
void CROWD_LOOP_STEREOSTREAM::Pause() {
  if (playing) SEQUENCE_STREAM::Pause(part.stream);
}
void CROWD_LOOP_STEREOSTREAM::Resume() {
  if (playing) SEQUENCE_STREAM::Resume(part.stream);
}
void CROWD_LOOP_STEREOSTREAM::SetVolume(float volume) {
  StoreApplied(CROWD_LOOP_VOLUME, volume);
  if (playing) SEQUENCE_STREAM::SetVolume(part.stream, volume * gain);
}
void CROWD_LOOP_STEREOSTREAM::SetPitch(float cents) {
  StoreApplied(CROWD_LOOP_PITCH, cents);
  if (playing) SEQUENCE_STREAM::SetPitch(part.stream, cents);
}
void CROWD_LOOP_STEREOSTREAM::SetFilterCutoff(float hertz) {
  StoreApplied(CROWD_LOOP_CUTOFF, hertz);
  if (playing) SEQUENCE_STREAM::SetFilter(part.stream, hertz);
}

CROWD_LOOP_SURROUNDSTREAM::CROWD_LOOP_SURROUNDSTREAM(MIX_BUS* mix_bus, uint32_t bank, uint32_t front_entry,
                                                     uint32_t rear_entry)
    : CROWD_LOOP(mix_bus), bank_hash(bank), entries{front_entry, rear_entry} {
  // Stops at the first failure, so the rear is never set up without the front, while a front whose
  // rear failed can still play alone. Null makes each part create its own stream.
  for (int32_t h = 0; h < 2; ++h)
    if (!Audio_SetUpCrowdLoopStream(&parts[h], bus, bank_hash, entries[h], nullptr)) break;
}
CROWD_LOOP_SURROUNDSTREAM::~CROWD_LOOP_SURROUNDSTREAM() { CROWD_LOOP_SURROUNDSTREAM::Release(); }

void CROWD_LOOP_SURROUNDSTREAM::Release() {
  for (CROWD_LOOP_STREAM& p : parts) CLL::ReleasePart(p);
  // The setters test these flags and not playing; left set, they would pass on the null streams
  // that ReleasePart leaves behind.
  half_playing[0] = half_playing[1] = 0;
  Clear();
}
void CROWD_LOOP_SURROUNDSTREAM::RequestPlay(float fade_in) {
  for (int32_t h = 0; h < 2; ++h) half_playing[h] = CLL::StartPart(parts[h]);
  playing = half_playing[0] || half_playing[1] ? 1 : 0;
  // The streams are placed front and rear as a pair; a single running half keeps its placing.
  if (half_playing[0] && half_playing[1]) {
    SEQUENCE_STREAM::SetFrontRear(parts[0].stream, 1.0f);
    SEQUENCE_STREAM::SetFrontRear(parts[1].stream, -1.0f);
  }
  SetFadeIn(fade_in);
  Audio_Trace("SURROUNDSTREAM::RequestPlay %s", playing ? "succeeded" : "failed");
}
void CROWD_LOOP_SURROUNDSTREAM::Abort() {
  if (!playing) return;
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::Stop(parts[h].stream);
  half_playing[0] = half_playing[1] = 0;
  playing = 0;
  Audio_Trace("SURROUNDSTREAM::Abort");
}
void CROWD_LOOP_SURROUNDSTREAM::Pause() {
  if (!playing) return;
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::Pause(parts[h].stream);
}
void CROWD_LOOP_SURROUNDSTREAM::Resume() {
  if (!playing) return;
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::Resume(parts[h].stream);
}
void CROWD_LOOP_SURROUNDSTREAM::SetVolume(float volume) {
  StoreApplied(CROWD_LOOP_VOLUME, volume);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::SetVolume(parts[h].stream, volume * gain[h]);
}
void CROWD_LOOP_SURROUNDSTREAM::SetPitch(float cents) {
  StoreApplied(CROWD_LOOP_PITCH, cents);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::SetPitch(parts[h].stream, cents);
}
void CROWD_LOOP_SURROUNDSTREAM::SetFilterCutoff(float hertz) {
  StoreApplied(CROWD_LOOP_CUTOFF, hertz);
  for (int32_t h = 0; h < 2; ++h)
    if (half_playing[h]) SEQUENCE_STREAM::SetFilter(parts[h].stream, hertz);
}
