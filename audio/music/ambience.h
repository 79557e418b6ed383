// The environment ambience: short recorded pieces (arena announcements,
// effects, crowd beds) that the presentation scripts ask for by event
// number 0..59. An event names a line of the arena's speech lookup slot 12
// and a mix bus; the piece plays on the "EnvironmentAmbience" stream, a
// request waits for (or, with interrupt, fades out) the piece that plays,
// and game event 266 is raised every 65 seconds so that the scripts can
// schedule the next one. Set up and torn down with the match's arena
// speech. Main thread only.
#pragma once
#include <cstdint>

struct AUDIO_STREAM_FORMAT;
struct MIX_BUS;
struct SEQUENCE_STREAM;

constexpr int32_t AUDIO_AMBIENCE_EVENTS = 60;
constexpr int32_t AUDIO_AMBIENCE_LOOKUP = 12;
constexpr int32_t AUDIO_AMBIENCE_ARENA_EVENT = 50;
constexpr float AUDIO_AMBIENCE_PERIOD = 65.0f;
constexpr int32_t AUDIO_AMBIENCE_GAME_EVENT = 266;
constexpr float AUDIO_AMBIENCE_INTERRUPT_FADE = 0.5f;

enum AUDIO_AMBIENCE_BUS : int32_t {
  AUDIO_AMBIENCE_CROWD_LOOPS = 0,
  AUDIO_AMBIENCE_SPEECH2 = 1,
  AUDIO_AMBIENCE_EFFECTS1 = 2,
  AUDIO_AMBIENCE_EFFECTS5 = 3,
};
struct AUDIO_AMBIENCE_EVENT {
  int32_t line;  // in lookup slot 12; -1 none
  int32_t bus;
};
extern const AUDIO_AMBIENCE_EVENT Audio_AmbienceEvents[AUDIO_AMBIENCE_EVENTS];
// The arena's event for event 50: by arena index 0..16, 0 for none.
extern const int32_t Audio_AmbienceArenaEvents[17];
MIX_BUS* Audio_GetAmbienceBus(int32_t bus);
// The event event 50 plays in this match's arena, 0 for none; any other
// event stays itself.
int32_t Audio_RemapAmbienceEvent(int32_t event);

struct AUDIO_AMBIENCE_STATE {
  float timer;
  int32_t initialised;
  int32_t timer_running;
  int32_t pending_event;  // 0 none
  float pending_volume;
  float volume;
  int32_t current_event;  // 0 idle
};
const AUDIO_AMBIENCE_STATE& Audio_GetAmbienceState();
SEQUENCE_STREAM* Audio_GetAmbienceStream();

void Audio_InitAmbience(const AUDIO_STREAM_FORMAT* format);
void Audio_ShutdownAmbience();
void Audio_UpdateAmbience(float dt);
void Audio_PlayAmbience(int32_t event, int32_t interrupt, float volume);
// Natives: the last two arguments have no effect.
void Audio_ScriptPlayAmbience(uint16_t event, uint8_t interrupt, uint16_t volume_percent, uint8_t unused_a,
                              float unused_b);
void Audio_ScriptFadeOutAmbience(int32_t event, float seconds);
