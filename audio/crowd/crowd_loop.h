// Crowd loops: one continuously looping layer of arena crowd sound whose
// loudness, pitch and brightness are driven every frame. A loop keeps its
// level envelope (fixed, fixed plus the crowd excitement, or mapped from
// it), a fade in or out, three voice parameters each following its target
// directly or along an eight-point curve, and the loading or streaming of
// its audio. Four kinds: resident stereo and surround loops (a looping
// sound loaded whole, one resident load in the whole program at a time)
// and streamed stereo and surround loops (one looping bank entry on a
// sequence stream). Main thread only.
#pragma once
#include <cstdint>

#include "audio/sound/sound_handle.h"
#include "audio/streams/sequence_stream.h"
#include "audio/streams/stream_bank.h"

struct MIX_BUS;
struct RESOURCE_ITEM;
class AUDIO_SOUND;
class KZRESOURCECONTEXT;

constexpr int32_t CROWD_LOOP_CURVE_POINTS = 8;
constexpr int32_t CROWD_LOOP_NAME_CHARS = 64;
constexpr float CROWD_LOOP_FULL_CUTOFF = 20000.0f;

enum CROWD_LOOP_PARAMETER_ID : int32_t {
  CROWD_LOOP_VOLUME = 0,
  CROWD_LOOP_PITCH = 1,  // cents
  CROWD_LOOP_CUTOFF = 2,  // hertz
};
enum CROWD_LOOP_FADE_MODE : int32_t { CROWD_LOOP_FADE_IN = 0, CROWD_LOOP_FADE_OUT = 1, CROWD_LOOP_FADE_NONE = 2 };
enum CROWD_LOOP_LEVEL_MODE : int32_t {
  CROWD_LOOP_LEVEL_FIXED = 0,
  CROWD_LOOP_LEVEL_EXCITED = 1,
  CROWD_LOOP_LEVEL_MAPPED = 2,
};
enum CROWD_LOOP_CURVE_MODE : int32_t {
  CROWD_LOOP_CURVE_CONSTANT = 0,
  CROWD_LOOP_CURVE_SHAPED = 1,
  CROWD_LOOP_CURVE_RAMP = 2,
};
enum CROWD_LOAD_STATE : int32_t {
  CROWD_LOAD_UNLOADED = 0,
  CROWD_LOAD_REQUESTED = 1,
  CROWD_LOAD_LOADING = 2,
  CROWD_LOAD_LOADED = 3,
};

// A curve as callers hand it: a count, then (x seconds, y) pairs; only the
// first eight are kept.
struct CROWD_LOOP_CURVE {
  int32_t count;
  float points[CROWD_LOOP_CURVE_POINTS][2];
};

struct CROWD_LOOP_PARAMETER {
  float target;
  float applied;  // the value last passed to the kind's setter
  float start;    // the transition start
  float last;     // the last evaluated value
  int32_t curve_mode;
  CROWD_LOOP_CURVE curve;
  float time;  // since the curve was set
};

class CROWD_LOOP {
 public:
  explicit CROWD_LOOP(MIX_BUS* bus);
  CROWD_LOOP(const CROWD_LOOP&) = delete;
  CROWD_LOOP& operator=(const CROWD_LOOP&) = delete;
  virtual ~CROWD_LOOP();

  virtual int32_t IsStreamed() const = 0;
  virtual void Clear();
  virtual void Release();
  virtual void Update(float dt);
  virtual void RequestPlay(float fade_in) = 0;
  virtual void FadeOut(float seconds);
  virtual void Abort() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void SetLevelRange(float minimum, float maximum);
  virtual void SetLevel(int32_t mode, float a, float b, float fade_seconds);
  virtual void SetVolume(float volume) = 0;
  virtual void SetPitch(float cents) = 0;
  virtual void SetFilterCutoff(float hertz) = 0;

  // A null loop does nothing.
  static void SetParameterCurve(CROWD_LOOP* loop, int32_t parameter, int32_t curve_mode, const CROWD_LOOP_CURVE* curve);
  // The value of a parameter at its time (stored as its last value).
  float EvaluateParameter(int32_t parameter);

  int32_t playing = 0;
  MIX_BUS* bus = nullptr;
  int32_t fade_mode = CROWD_LOOP_FADE_IN;
  float fade_time = 0.0f;
  float fade_progress = 0.0f;
  int32_t level_mode = CROWD_LOOP_LEVEL_FIXED;
  float level_a = 0.0f;
  float level_b = 0.0f;
  float level_fade_time = 0.0f;
  float level_fade_progress = 0.0f;
  float level_fade_start = 0.0f;
  float minimum_level = 0.0f;
  float maximum_level = 1.0f;
  CROWD_LOOP_PARAMETER parameters[3] = {};
  const float* external_scale = nullptr;

 protected:
  // The fade fields of every kind's RequestPlay.
  void SetFadeIn(float seconds);
  void StoreApplied(int32_t parameter, float value) { parameters[parameter].applied = value; }
};

// The crowd excitement that mode 1 and 2 levels read. Null (the default)
// reads gameplay's overall intensity.
void Audio_SetCrowdExcitementSource(float (*source)());
float Audio_GetCrowdExcitement();

class CROWD_RESIDENT_LOOP : public CROWD_LOOP {
 public:
  CROWD_RESIDENT_LOOP(MIX_BUS* bus, const char16_t* name, int32_t files);
  // A loop destroyed while its files load is no longer told of them.
  ~CROWD_RESIDENT_LOOP() override;
  int32_t IsStreamed() const override { return 0; }
  void Update(float dt) override;
  void RequestPlay(float fade_in) override;
  void Pause() override;
  void Resume() override;
  virtual void RequestLoad();
  virtual void CancelLoad();
  virtual void Load();
  virtual int32_t IsUnloaded() const;
  virtual void StartSound() = 0;
  virtual const char* KindName() const = 0;

  // The file name of a file (0 or 1): the loop name and its index "%s_%02d".
  void FileName(int32_t file, char16_t* out, int32_t capacity) const;
  int32_t AllLoaded() const;

  char16_t name[CROWD_LOOP_NAME_CHARS] = {};
  int32_t start_pending = 0;
  int32_t file_count = 1;
  int32_t file_index[2] = {1, 2};
  SOUND_HANDLE handles[2] = {};
  AUDIO_SOUND* data[2] = {};
  AUDIO_SOUND* requested[2] = {};  // the slots of the loads in flight
  int32_t load_state[2] = {};
  // Identifies the file to the load callback.
  struct FILE_CONTEXT {
    CROWD_RESIDENT_LOOP* loop;
    int32_t file;
  } contexts[2];

  static void OnLoaded(AUDIO_SOUND* slot, uint32_t kind, KZRESOURCECONTEXT* context, RESOURCE_ITEM* item,
                       void* user_data);
};

// The loop that is loading now, or null.
CROWD_RESIDENT_LOOP* Audio_GetLoadingCrowdLoop();

class CROWD_LOOP_STEREOEVENT final : public CROWD_RESIDENT_LOOP {
 public:
  CROWD_LOOP_STEREOEVENT(MIX_BUS* bus, const char16_t* name);
  ~CROWD_LOOP_STEREOEVENT() override;
  void Release() override;
  void Abort() override;
  void SetVolume(float volume) override;
  void SetPitch(float cents) override;
  void SetFilterCutoff(float hertz) override;
  void StartSound() override;
  const char* KindName() const override { return "STEREOEVENT"; }
};

class CROWD_LOOP_SURROUNDEVENT final : public CROWD_RESIDENT_LOOP {
 public:
  CROWD_LOOP_SURROUNDEVENT(MIX_BUS* bus, const char16_t* name);
  ~CROWD_LOOP_SURROUNDEVENT() override;
  void Release() override;
  void Abort() override;
  void SetVolume(float volume) override;
  void SetPitch(float cents) override;
  void SetFilterCutoff(float hertz) override;
  void StartSound() override;
  const char* KindName() const override { return "SURROUNDEVENT"; }

  int32_t half_playing[2] = {};
  float half_gain[2] = {1.0f, 1.0f};
};

// One entry of a stream bank as a looping stream.
struct CROWD_LOOP_STREAM {
  SEQUENCE_STREAM* stream = nullptr;
  int32_t owns = 0;
  int32_t ready = 0;
  AUDIOSTREAM_SEQUENCE sequence;
  AUDIO_STREAM_BANK bank{};
  AUDIO_STREAM_RANGE range{};
};

class CROWD_LOOP_STEREOSTREAM final : public CROWD_LOOP {
 public:
  // A given stream is used as it is and never deleted.
  CROWD_LOOP_STEREOSTREAM(MIX_BUS* bus, uint32_t bank_hash, uint32_t entry, SEQUENCE_STREAM* stream = nullptr);
  ~CROWD_LOOP_STEREOSTREAM() override;
  int32_t IsStreamed() const override { return 1; }
  void Release() override;
  void RequestPlay(float fade_in) override;
  void Abort() override;
  void Pause() override;
  void Resume() override;
  void SetVolume(float volume) override;
  void SetPitch(float cents) override;
  void SetFilterCutoff(float hertz) override;

  uint32_t bank_hash;
  uint32_t entry;
  float gain = 1.0f;
  CROWD_LOOP_STREAM part;
};

class CROWD_LOOP_SURROUNDSTREAM final : public CROWD_LOOP {
 public:
  CROWD_LOOP_SURROUNDSTREAM(MIX_BUS* bus, uint32_t bank_hash, uint32_t front_entry, uint32_t rear_entry);
  ~CROWD_LOOP_SURROUNDSTREAM() override;
  int32_t IsStreamed() const override { return 1; }
  void Release() override;
  void RequestPlay(float fade_in) override;
  void Abort() override;
  void Pause() override;
  void Resume() override;
  void SetVolume(float volume) override;
  void SetPitch(float cents) override;
  void SetFilterCutoff(float hertz) override;

  uint32_t bank_hash;
  uint32_t entries[2];
  float gain[2] = {1.0f, 1.0f};
  int32_t half_playing[2] = {};
  CROWD_LOOP_STREAM parts[2];
};

// Opens one bank entry as a looping stream on `part` (creating the stream
// when none is given); 1 when the stream is ready.
int32_t Audio_SetUpCrowdLoopStream(CROWD_LOOP_STREAM* part, MIX_BUS* bus, uint32_t bank_hash, uint32_t entry,
                                   SEQUENCE_STREAM* given);
