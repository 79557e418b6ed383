#include "audio/mix/mix_buses.h"

#include "audio/system/audio_services.h"
#include "engine/core/system.h"

namespace mix_buses_local {

struct TREE_ROW {
  int32_t id;
  int32_t parent;  // -1 for the master
};
// Every bus with its parent, in id order.
constexpr TREE_ROW kTree[MIX_BUS_COUNT] = {
    {MIX_MASTER, -1},
    {MIX_MUSIC_GROUP, MIX_MASTER},
    {MIX_MENU_MUSIC, MIX_MUSIC_GROUP},
    {MIX_MENU_MUSIC_A, MIX_MENU_MUSIC},
    {MIX_MENU_MUSIC_A1, MIX_MENU_MUSIC_A},
    {MIX_MENU_MUSIC_B, MIX_MENU_MUSIC},
    {MIX_MENU_MUSIC_C, MIX_MENU_MUSIC},
    {MIX_MENU_MUSIC_D, MIX_MENU_MUSIC},
    {MIX_SOUNDTRACK, MIX_MUSIC_GROUP},
    {MIX_SOUNDTRACK_A, MIX_SOUNDTRACK},
    {MIX_SOUNDTRACK_B, MIX_SOUNDTRACK},
    {MIX_SOUNDTRACK_C, MIX_SOUNDTRACK},
    {MIX_SECONDARY_MUSIC, MIX_MUSIC_GROUP},
    {MIX_VOICE, MIX_MASTER},
    {MIX_COMMENTARY_VOICE, MIX_VOICE},
    {MIX_LOADING_VOICE, MIX_VOICE},
    {MIX_ARENA, MIX_MASTER},
    {MIX_ARENA_SPEECH, MIX_ARENA},
    {MIX_ARENA_EFFECTS, MIX_ARENA},
    {MIX_ARENA_MUSIC, MIX_ARENA},
    {MIX_ARENA_MUSIC_B, MIX_ARENA_MUSIC},
    {MIX_ARENA_MUSIC_A, MIX_ARENA_MUSIC},
    {MIX_EFFECTS, MIX_MASTER},
    {MIX_EFFECTS1, MIX_EFFECTS},
    {MIX_EFFECTS2, MIX_EFFECTS},
    {MIX_EFFECTS3, MIX_EFFECTS},
    {MIX_EFFECTS4, MIX_EFFECTS},
    {MIX_EFFECTS5, MIX_EFFECTS},
    {MIX_EFFECTS6, MIX_EFFECTS},
    {MIX_EFFECTS7, MIX_EFFECTS},
    {MIX_EFFECTS8, MIX_EFFECTS},
    {MIX_ANNOUNCER, MIX_MASTER},
    {MIX_CROWD, MIX_MASTER},
    {MIX_CROWD1, MIX_CROWD},
    {MIX_CROWD2, MIX_CROWD},
    {MIX_CROWD3, MIX_CROWD},
    {MIX_CROWD_LOOPS, MIX_CROWD},
    {MIX_CROWD5, MIX_CROWD},
    {MIX_CROWD_REACTIONS, MIX_CROWD},
    {MIX_CROWD_REACTIONS1, MIX_CROWD_REACTIONS},
    {MIX_CROWD_REACTIONS2, MIX_CROWD_REACTIONS},
    {MIX_SPEECH, MIX_MASTER},
    {MIX_SPEECH1, MIX_SPEECH},
    {MIX_SPEECH3, MIX_SPEECH},
    {MIX_SPEECH2, MIX_SPEECH},
    {MIX_SPEECH_STREAMS, MIX_MASTER},
    {MIX_SPEECH_STREAMS1, MIX_SPEECH_STREAMS},
    {MIX_SPEECH_STREAMS2, MIX_SPEECH_STREAMS},
    {MIX_SPARE, MIX_MASTER},
    {MIX_SPARE1, MIX_SPARE},
    {MIX_SPARE2, MIX_SPARE},
    {MIX_SPARE3, MIX_SPARE},
};

// Fade slot -> bus.
constexpr int32_t kFadeSlots[MIX_FADE_SLOT_COUNT] = {
    MIX_EFFECTS,  MIX_EFFECTS1, MIX_EFFECTS2, MIX_EFFECTS3, MIX_EFFECTS4,    MIX_EFFECTS5, MIX_EFFECTS6, MIX_EFFECTS7,
    MIX_EFFECTS8, MIX_CROWD,    MIX_CROWD1,   MIX_CROWD2,   MIX_CROWD3, MIX_CROWD_LOOPS, MIX_CROWD5,
};

// Tuning: a bus's level for surround and stereo output; ducked levels are
// multiplied by the ducking level; a stereo value below 0 leaves the bus.
struct TUNING_ROW {
  int32_t bus;
  float surround;
  float stereo;
  int32_t ducked;
};
constexpr float kKeep = -1.0f;
constexpr TUNING_ROW kTuning[] = {
    {MIX_COMMENTARY_VOICE, 1.0f, 1.0f, 0},  {MIX_LOADING_VOICE, 2.0f, 2.0f, 0},
    {MIX_MENU_MUSIC_A1, 1.0f, 1.0f, 0},     {MIX_MENU_MUSIC_A, 1.0f, 1.0f, 0},
    {MIX_MENU_MUSIC_C, 1.0f, 1.0f, 0},      {MIX_MENU_MUSIC_D, 1.0f, 1.0f, 0},
    {MIX_CROWD1, 0.565f, 0.565f, 1},        {MIX_CROWD_LOOPS, 1.0f, 1.0f, 0},
    {MIX_CROWD2, 1.0f, 1.0f, 0},            {MIX_CROWD3, 1.0f, 1.0f, 0},
    {MIX_CROWD5, 0.4f, 0.4f, 0},            {MIX_CROWD_REACTIONS, 1.0f, 1.0f, 0},
    {MIX_CROWD_REACTIONS1, 1.0f, 1.0f, 0},  {MIX_CROWD_REACTIONS2, 1.0f, 1.0f, 0},
    {MIX_SPEECH1, 0.8f, 0.8f, 1},           {MIX_SPEECH2, 1.0f, 1.0f, 1},
    {MIX_SPEECH3, 0.38f, 0.38f, 1},         {MIX_SOUNDTRACK_A, 1.0f, 1.0f, 0},
    {MIX_SOUNDTRACK_B, 1.0f, 1.0f, 0},      {MIX_SOUNDTRACK_C, 1.0f, 1.0f, 0},
    {MIX_ARENA_SPEECH, 0.65f, 0.65f, 0},    {MIX_ARENA_EFFECTS, 0.85f, 0.85f, 1},
    {MIX_ARENA_MUSIC_B, 0.806f, 0.806f, 0}, {MIX_ARENA_MUSIC_A, 3.064f, 3.064f, 0},
    {MIX_EFFECTS1, 1.0f, 1.0f, 1},          {MIX_EFFECTS2, 1.0f, 1.0f, 0},
    {MIX_EFFECTS3, 1.0f, 1.0f, 0},          {MIX_EFFECTS4, 0.53f, 0.903f, 0},
    {MIX_EFFECTS5, 0.53f, kKeep, 0},        {MIX_EFFECTS6, 1.0f, kKeep, 0},
    {MIX_EFFECTS7, 1.0f, 1.0f, 0},          {MIX_EFFECTS8, 1.0f, 1.0f, 0},
    // Both layouts.
    {MIX_SECONDARY_MUSIC, 1.2f, 1.2f, 0},   {MIX_SPARE1, 2.0f, 2.0f, 0},
    {MIX_SPARE2, 0.3f, 0.3f, 0},            {MIX_SPARE3, 0.25f, 0.25f, 0},
    {MIX_SPEECH_STREAMS1, 1.0f, 1.0f, 0},   {MIX_SPEECH_STREAMS2, 1.0f, 1.0f, 0},
};

// Buses whose chain level is limited to 1 after the tuning.
constexpr int32_t kLimited[] = {MIX_ARENA_MUSIC_A, MIX_LOADING_VOICE};

struct STATE {
  MIX_BUS buses[MIX_BUS_COUNT];
  int8_t slot_of[MIX_BUS_COUNT];
  MIX_BUS_FADE fades[MIX_FADE_SLOT_COUNT];
  float ducking = 1.0f;
  MIX_CROWD_FADER crowd{1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  MIX_SCREEN_FADE_FOLLOWER follower{0, 0, 1.0f};
};
STATE state;

MIX_BUS* B(int32_t id) { return &state.buses[id]; }

float Clamp01(float x) { return x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x; }

// A per-frame write: into the held level of a held bus with a fade slot.
void Write(int32_t id, float level) {
  const int32_t slot = state.slot_of[id];
  if (slot >= 0 && state.fades[slot].held)
    state.fades[slot].held_level = level;
  else
    Audio_SetBusLevel(B(id), level);
}

float Volume(int32_t index) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  return s.GameMode_GetAudioVolume ? s.GameMode_GetAudioVolume(index) : 1.0f;
}

float Level(float (*f)()) { return f ? f() : 1.0f; }
int32_t Flag(int32_t (*f)()) { return f ? f() : 0; }

void FollowScreenFade() {
  const AUDIO_SERVICES& s = Audio_GetServices();
  MIX_SCREEN_FADE_FOLLOWER& f = state.follower;
  if (!f.enabled || !Flag(s.Main_GetActiveMatch) || !Flag(s.Overlay_HasPresentationFlags)) {
    f.enabled = 0;
    f.master_level = 1.0f;
    return;
  }
  const int32_t running = Flag(s.Main_IsScreenFadeActive);
  if (!f.started) {
    if (!running) return;
    f.started = 1;
  } else if (!running) {
    f.enabled = 0;
    f.master_level = 1.0f;
    Audio_SetCrowdFader(1.0f, 1.0f, 0.0f);
    return;
  }
  if (Flag(s.Overlay_IsPresentationMode6)) {
    f.master_level = 1.0f;
    return;
  }
  const float p = s.Main_GetScreenFadeProgress ? s.Main_GetScreenFadeProgress() : 0.0f;
  const float h = s.Main_GetScreenFadeHold ? s.Main_GetScreenFadeHold() : 0.0f;
  const float T = s.Main_GetScreenFadeLength ? s.Main_GetScreenFadeLength() : 0.0f;
  const float edge = T > 0.0f ? 0.5f - 0.5f * h / T : 0.5f;
  float level;
  if (edge <= 0.0f) {
    level = 0.0f;
  } else if (p < edge) {
    level = 1.0f - p / edge;
  } else if (p <= 1.0f - edge) {
    level = 0.0f;
  } else {
    level = (p - (1.0f - edge)) / edge;
  }
  if (level >= 1.0f) level = 1.0f;
  f.master_level = level;
  if (level != 0.0f)
    Audio_SetCrowdFader(1.0f, 1.0f, 0.0f);
  else
    Audio_SetCrowdFader(0.0f, 0.0f, 0.0f);
}

}  // namespace mix_buses_local

namespace MBL = mix_buses_local;

MIX_BUS* Audio_GetMixBus(int32_t id) { return id >= 0 && id < MIX_BUS_COUNT ? MBL::B(id) : nullptr; }

float Audio_GetBusLevel(const MIX_BUS* bus, float x) {
  for (const MIX_BUS* b = bus; b; b = b->parent) {
    if (b->kind == 0)
      x *= b->level;
    else if (b->kind == 1)
      x *= b->level_ref ? *b->level_ref : 1.0f;
  }
  return x;
}

float Audio_GetBusLevelClamped(const MIX_BUS* bus, float x) { return MBL::Clamp01(Audio_GetBusLevel(bus, x)); }

void Audio_SetBusLevel(MIX_BUS* bus, float level) {
  if (bus && bus->kind == 0) bus->level = level;
}

void Audio_InitBus(MIX_BUS* bus, MIX_BUS* parent, float level) {
  if (!bus) return;
  bus->kind = 0;
  bus->level = level;
  bus->parent = parent;
}

void Audio_InitBusRef(MIX_BUS* bus, const float* level_ref, MIX_BUS* parent) {
  if (!bus) return;
  bus->kind = 1;
  bus->level_ref = level_ref;
  bus->parent = parent;
}

MIX_BUS* Audio_GetMenuMusicBus() { return MBL::B(MIX_MENU_MUSIC); }
MIX_BUS* Audio_GetMenuMusicABus() { return MBL::B(MIX_MENU_MUSIC_A); }
MIX_BUS* Audio_GetMenuMusicA1Bus() { return MBL::B(MIX_MENU_MUSIC_A1); }
MIX_BUS* Audio_GetMenuMusicBBus() { return MBL::B(MIX_MENU_MUSIC_B); }
MIX_BUS* Audio_GetSoundtrackABus() { return MBL::B(MIX_SOUNDTRACK_A); }
MIX_BUS* Audio_GetSoundtrackBBus() { return MBL::B(MIX_SOUNDTRACK_B); }
MIX_BUS* Audio_GetSoundtrackCBus() { return MBL::B(MIX_SOUNDTRACK_C); }
MIX_BUS* Audio_GetSecondaryMusicBus() { return MBL::B(MIX_SECONDARY_MUSIC); }
MIX_BUS* Audio_GetCommentaryVoiceBus() { return MBL::B(MIX_COMMENTARY_VOICE); }
MIX_BUS* Audio_GetLoadingVoiceBus() { return MBL::B(MIX_LOADING_VOICE); }
MIX_BUS* Audio_GetArenaBus() { return MBL::B(MIX_ARENA); }
MIX_BUS* Audio_GetArenaSpeechBus() { return MBL::B(MIX_ARENA_SPEECH); }
MIX_BUS* Audio_GetArenaEffectsBus() { return MBL::B(MIX_ARENA_EFFECTS); }
MIX_BUS* Audio_GetArenaMusicBBus() { return MBL::B(MIX_ARENA_MUSIC_B); }
MIX_BUS* Audio_GetArenaMusicABus() { return MBL::B(MIX_ARENA_MUSIC_A); }
MIX_BUS* Audio_GetEffectsBus() { return MBL::B(MIX_EFFECTS); }
MIX_BUS* Audio_GetEffects1Bus() { return MBL::B(MIX_EFFECTS1); }
MIX_BUS* Audio_GetEffects4Bus() { return MBL::B(MIX_EFFECTS4); }
MIX_BUS* Audio_GetEffects5Bus() { return MBL::B(MIX_EFFECTS5); }
MIX_BUS* Audio_GetAnnouncerBus() { return MBL::B(MIX_ANNOUNCER); }
MIX_BUS* Audio_GetCrowdBus() { return MBL::B(MIX_CROWD); }
MIX_BUS* Audio_GetCrowd1Bus() { return MBL::B(MIX_CROWD1); }
MIX_BUS* Audio_GetCrowdLoopsBus() { return MBL::B(MIX_CROWD_LOOPS); }
MIX_BUS* Audio_GetCrowdReactionsBus() { return MBL::B(MIX_CROWD_REACTIONS); }
MIX_BUS* Audio_GetCrowdReactions2Bus() { return MBL::B(MIX_CROWD_REACTIONS2); }
MIX_BUS* Audio_GetSpeech2Bus() { return MBL::B(MIX_SPEECH2); }
MIX_BUS* Audio_GetSpeechStreamsBus() { return MBL::B(MIX_SPEECH_STREAMS2); }

MIX_BUS* Audio_GetFadeBus(int32_t index) {
  return index >= 0 && index < MIX_FADE_SLOT_COUNT ? MBL::B(MBL::kFadeSlots[index]) : nullptr;
}

int32_t Audio_GetBusFadeIndex(const MIX_BUS* bus) {
  for (int32_t i = 0; i < MIX_FADE_SLOT_COUNT; ++i)
    if (MBL::B(MBL::kFadeSlots[i]) == bus) return i;
  return 0;
}

void Audio_HoldBus(int32_t index) {
  if (index < 0 || index >= MIX_FADE_SLOT_COUNT) return;
  MIX_BUS_FADE& f = MBL::state.fades[index];
  if (f.held) return;
  f.held = 1;
  f.held_level = Audio_GetBusLevel(Audio_GetFadeBus(index), 1.0f);
}

void Audio_FadeBus(int32_t index, float scale, float seconds) {
  if (index < 0 || index >= MIX_FADE_SLOT_COUNT) return;
  MIX_BUS_FADE& f = MBL::state.fades[index];
  if (!f.held) return;
  f.fading = 1;
  f.target = MBL::Clamp01(f.held_level * scale);
  f.remaining = seconds;
}

void Audio_ReleaseBus(int32_t index, float seconds) {
  if (index < 0 || index >= MIX_FADE_SLOT_COUNT) return;
  MIX_BUS_FADE& f = MBL::state.fades[index];
  if (!f.held) return;
  f.target = f.held_level;
  f.held = 0;
  f.fading = 1;
  f.remaining = seconds;
}

const MIX_BUS_FADE* Audio_GetBusFade(int32_t index) {
  return index >= 0 && index < MIX_FADE_SLOT_COUNT ? &MBL::state.fades[index] : nullptr;
}

void Audio_SetMenuMusicBLevel(float level) { MBL::Write(MIX_MENU_MUSIC_B, level); }

void Audio_SetCrowdFader(float start, float target, float seconds) {
  MIX_CROWD_FADER& c = MBL::state.crowd;
  if (c.level == target) return;
  if (start >= 0.0f) {
    c.level = start;
    c.start = start;
  } else {
    c.start = c.level;
  }
  c.target = target;
  c.total = seconds;
  c.remaining = seconds;
}

const MIX_CROWD_FADER& Audio_GetCrowdFader() { return MBL::state.crowd; }

void Audio_FollowScreenFade() {
  MBL::state.follower.enabled = 1;
  MBL::state.follower.started = 0;
}

const MIX_SCREEN_FADE_FOLLOWER& Audio_GetScreenFadeFollower() { return MBL::state.follower; }
float Audio_GetDuckingLevel() { return MBL::state.ducking; }

void Audio_InitMixBuses() {
  MBL::STATE& s = MBL::state;
  for (const MBL::TREE_ROW& r : MBL::kTree) {
    Audio_InitBus(&s.buses[r.id], r.parent >= 0 ? &s.buses[r.parent] : nullptr, 1.0f);
    s.slot_of[r.id] = -1;
  }
  for (int32_t i = 0; i < MIX_FADE_SLOT_COUNT; ++i) {
    s.slot_of[MBL::kFadeSlots[i]] = int8_t(i);
    s.fades[i] = {};
  }
  s.ducking = 1.0f;
  s.crowd = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  s.follower = {0, 0, 1.0f};
  Audio_ApplyVolumeSettings();
  Audio_ApplyBusTuning();
}

void Audio_ApplyVolumeSettings() {
  const AUDIO_SERVICES& s = Audio_GetServices();
  MBL::FollowScreenFade();
  MBL::Write(MIX_MASTER, MBL::state.follower.master_level);
  const float V0 = MBL::Volume(0), V1 = MBL::Volume(1), V3 = MBL::Volume(3), V4 = MBL::Volume(4),
              V5 = MBL::Volume(5), V6 = MBL::Volume(6), V7 = MBL::Volume(7), V9 = MBL::Volume(9);
  MBL::Write(MIX_VOICE, V0 * 1.0f);
  MBL::Write(MIX_ARENA, V1 * 0.505f);
  MBL::Write(MIX_EFFECTS, V3 * 1.0f);
  MBL::Write(MIX_MENU_MUSIC, V4 * 1.0f * MBL::Level(s.Audio_GetMentorDuckLevel) * MBL::Level(s.Audio_GetDraftDuckLevel) *
                                 MBL::Level(s.Career_GetSceneAudioLevel));
  MBL::Write(MIX_ANNOUNCER, V9 * 1.0f);
  MBL::Write(MIX_CROWD, V6 * MBL::state.crowd.level * 0.508f);
  MBL::Write(MIX_SPEECH, V7 * 1.0f);
  const int32_t muted = MBL::Flag(s.Presentation_IsTeaserActive) || MBL::Flag(s.Presentation_IsHighlightPackagePlaying);
  MBL::Write(MIX_SOUNDTRACK, V5 * 1.0f * (muted ? 0.0f : 1.0f));
  MBL::Write(MIX_SPEECH_STREAMS, 1.0f);
  MBL::Write(MIX_SPARE, 1.4f);
  MBL::Write(MIX_ARENA_MUSIC, 1.0f);
  if (V5 > 0.0f) MBL::Write(MIX_ARENA_MUSIC, 0.0f);
}

void Audio_ApplyBusTuning() {
  const AUDIO_SERVICES& s = Audio_GetServices();
  const int32_t mode = s.GameType_GetAmbienceMode ? s.GameType_GetAmbienceMode() : 1;
  const float goal = mode == 1 ? 1.0f : mode == 2 ? 0.0f : 0.3f;
  float& d = MBL::state.ducking;
  d = 0.95f * d + 0.05f * goal;
  const int32_t surround = Util_GetSystem()->platform_words[1] >= 2;
  for (const MBL::TUNING_ROW& r : MBL::kTuning) {
    const float level = surround ? r.surround : r.stereo;
    if (level == MBL::kKeep) continue;
    MBL::Write(r.bus, r.ducked ? level * d : level);
  }
  for (int32_t id : MBL::kLimited) {
    MIX_BUS* b = MBL::B(id);
    const float chain = Audio_GetBusLevel(b, 1.0f);
    if (chain > 1.0f) MBL::Write(id, b->level / chain);
  }
}

void Audio_UpdateBusFades(float dt) {
  for (int32_t i = 0; i < MIX_FADE_SLOT_COUNT; ++i) {
    MIX_BUS_FADE& f = MBL::state.fades[i];
    if (!f.fading) continue;
    MIX_BUS* bus = Audio_GetFadeBus(i);
    f.remaining -= dt;
    if (f.remaining <= 0.0f) {
      Audio_SetBusLevel(bus, f.target);
      f.fading = 0;
      continue;
    }
    const float c = Audio_GetBusLevel(bus, 1.0f);
    Audio_SetBusLevel(bus, MBL::Clamp01(c + (f.target - c) * dt / f.remaining));
  }
}

void Audio_UpdateMixBuses(float dt) {
  MIX_CROWD_FADER& c = MBL::state.crowd;
  if (c.remaining > 0.0f) {
    const float r = c.total > 0.0f ? c.remaining / c.total : 0.0f;
    c.remaining -= dt;
    if (c.remaining <= 0.0f) {
      c.remaining = 0.0f;
      c.level = c.target;
    } else {
      c.level = c.target + (c.start - c.target) * r;
    }
  }
  Audio_ApplyVolumeSettings();
  Audio_ApplyBusTuning();
  Audio_UpdateBusFades(dt);
}
