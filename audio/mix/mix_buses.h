// The mix-bus tree: 52 buses, each with its own level and a parent; the
// level that applies to a sound is the product of the levels from its bus
// up to the master. Sound code multiplies a sound's volume by its bus chain
// when it sets the voice volume; nothing is sent through these buses.
// Each frame (Audio_UpdateMixBuses) the tree is refreshed from the volume
// settings, the stereo or surround tuning, a slow ducking level, the crowd
// fader and the screen-fade follower; 15 buses can also be held and faded.
// While a bus with a fade slot is held, the per-frame writes go into the
// slot's held level instead of the bus. Main thread.
#pragma once
#include <cstdint>

// kind 0 own level, 1 level read through a reference, any other 1.0.
struct MIX_BUS {
  int32_t kind;
  union {
    float level;
    const float* level_ref;
  };
  MIX_BUS* parent;
};

enum MIX_BUS_ID : int32_t {
  MIX_MASTER,
  MIX_MUSIC_GROUP,
  MIX_MENU_MUSIC,
  MIX_MENU_MUSIC_A,
  MIX_MENU_MUSIC_A1,
  MIX_MENU_MUSIC_B,
  MIX_MENU_MUSIC_C,
  MIX_MENU_MUSIC_D,
  MIX_SOUNDTRACK,
  MIX_SOUNDTRACK_A,
  MIX_SOUNDTRACK_B,
  MIX_SOUNDTRACK_C,
  MIX_SECONDARY_MUSIC,
  MIX_VOICE,
  MIX_COMMENTARY_VOICE,
  MIX_LOADING_VOICE,
  MIX_ARENA,
  MIX_ARENA_SPEECH,
  MIX_ARENA_EFFECTS,
  MIX_ARENA_MUSIC,
  MIX_ARENA_MUSIC_B,
  MIX_ARENA_MUSIC_A,
  MIX_EFFECTS,
  MIX_EFFECTS1,
  MIX_EFFECTS2,
  MIX_EFFECTS3,
  MIX_EFFECTS4,
  MIX_EFFECTS5,
  MIX_EFFECTS6,
  MIX_EFFECTS7,
  MIX_EFFECTS8,
  MIX_ANNOUNCER,
  MIX_CROWD,
  MIX_CROWD1,
  MIX_CROWD2,
  MIX_CROWD3,
  MIX_CROWD_LOOPS,
  MIX_CROWD5,
  MIX_CROWD_REACTIONS,
  MIX_CROWD_REACTIONS1,
  MIX_CROWD_REACTIONS2,
  MIX_SPEECH,
  MIX_SPEECH1,
  MIX_SPEECH3,
  MIX_SPEECH2,
  MIX_SPEECH_STREAMS,
  MIX_SPEECH_STREAMS1,
  MIX_SPEECH_STREAMS2,
  MIX_SPARE,
  MIX_SPARE1,
  MIX_SPARE2,
  MIX_SPARE3,
  MIX_BUS_COUNT
};
static_assert(MIX_BUS_COUNT == 52, "the tree has 52 buses");

constexpr int32_t MIX_FADE_SLOT_COUNT = 15;

struct MIX_BUS_FADE {
  int32_t held;
  int32_t fading;
  float held_level;
  float target;
  float remaining;
};

struct MIX_CROWD_FADER {
  float level;
  float start;
  float target;
  float total;
  float remaining;
};

struct MIX_SCREEN_FADE_FOLLOWER {
  int32_t enabled;
  int32_t started;
  float master_level;
};

MIX_BUS* Audio_GetMixBus(int32_t id);
float Audio_GetBusLevel(const MIX_BUS* bus, float x);
float Audio_GetBusLevelClamped(const MIX_BUS* bus, float x);
void Audio_SetBusLevel(MIX_BUS* bus, float level);
void Audio_InitBus(MIX_BUS* bus, MIX_BUS* parent, float level);
void Audio_InitBusRef(MIX_BUS* bus, const float* level_ref, MIX_BUS* parent);

MIX_BUS* Audio_GetMenuMusicBus();
MIX_BUS* Audio_GetMenuMusicABus();
MIX_BUS* Audio_GetMenuMusicA1Bus();
MIX_BUS* Audio_GetMenuMusicBBus();
MIX_BUS* Audio_GetSoundtrackABus();
MIX_BUS* Audio_GetSoundtrackBBus();
MIX_BUS* Audio_GetSoundtrackCBus();
MIX_BUS* Audio_GetSecondaryMusicBus();
MIX_BUS* Audio_GetCommentaryVoiceBus();
MIX_BUS* Audio_GetLoadingVoiceBus();
MIX_BUS* Audio_GetArenaBus();
MIX_BUS* Audio_GetArenaSpeechBus();
MIX_BUS* Audio_GetArenaEffectsBus();
MIX_BUS* Audio_GetArenaMusicBBus();
MIX_BUS* Audio_GetArenaMusicABus();
MIX_BUS* Audio_GetEffectsBus();
MIX_BUS* Audio_GetEffects1Bus();
MIX_BUS* Audio_GetEffects4Bus();
MIX_BUS* Audio_GetEffects5Bus();
MIX_BUS* Audio_GetAnnouncerBus();
MIX_BUS* Audio_GetCrowdBus();
MIX_BUS* Audio_GetCrowd1Bus();
MIX_BUS* Audio_GetCrowdLoopsBus();
MIX_BUS* Audio_GetCrowdReactionsBus();
MIX_BUS* Audio_GetCrowdReactions2Bus();
MIX_BUS* Audio_GetSpeech2Bus();
MIX_BUS* Audio_GetSpeechStreamsBus();

// Slot index -> bus (null above 14); bus -> slot (0 without one).
MIX_BUS* Audio_GetFadeBus(int32_t index);
int32_t Audio_GetBusFadeIndex(const MIX_BUS* bus);
void Audio_HoldBus(int32_t index);
void Audio_FadeBus(int32_t index, float scale, float seconds);
void Audio_ReleaseBus(int32_t index, float seconds);
const MIX_BUS_FADE* Audio_GetBusFade(int32_t index);
void Audio_SetMenuMusicBLevel(float level);
void Audio_SetCrowdFader(float start, float target, float seconds);
const MIX_CROWD_FADER& Audio_GetCrowdFader();
void Audio_FollowScreenFade();
const MIX_SCREEN_FADE_FOLLOWER& Audio_GetScreenFadeFollower();
float Audio_GetDuckingLevel();

void Audio_InitMixBuses();
void Audio_UpdateMixBuses(float dt);
void Audio_ApplyVolumeSettings();
void Audio_ApplyBusTuning();
void Audio_UpdateBusFades(float dt);
