// Music beat tracking: a tracker walks a table of beat times against a
// timer and tells its registered listeners (four slots) of every beat;
// listeners may ask for events on a note grid at 120 beats a minute. The
// match's one listener raises the music-beat director events to the rules
// and lights a full-screen flash that fades by 0.9 a frame. The tracker,
// the listener slots and the flash are one block that the presentation's
// begin and end clear. Main thread only.
#pragma once
#include <cstdint>

struct BEAT_ENTRY {
  float time;  // seconds from the start
  int32_t value;
};

class BEAT_LISTENER {
 public:
  virtual ~BEAT_LISTENER() = default;
  virtual void OnBeat(int32_t value) = 0;
  virtual void OnScheduledBeat(int32_t value) = 0;
};

class MUSIC_SCREEN_BEAT_LISTENER final : public BEAT_LISTENER {
 public:
  void OnBeat(int32_t value) override;
  void OnScheduledBeat(int32_t value) override;
};

constexpr int32_t BEAT_MAX_SCHEDULED = 10;
constexpr int32_t BEAT_MAX_LISTENERS = 4;
constexpr int32_t DIRECTOR_EVENT_MUSIC_BEAT_ID = 308;
constexpr int32_t DIRECTOR_EVENT_SCHEDULED_MUSIC_BEAT_ID = 309;

struct BEAT_SCHEDULED {
  BEAT_LISTENER* listener;
  int32_t value;
  float time;
};
struct BEAT_TRACKER {
  int32_t enabled;
  int32_t running;
  double start;  // seconds of the timer; 0: not started
  const BEAT_ENTRY* table;
  int32_t table_count;
  int32_t next;
  BEAT_SCHEDULED scheduled[BEAT_MAX_SCHEDULED];
  int32_t scheduled_count;
  BEAT_LISTENER* listeners[BEAT_MAX_LISTENERS];
  int32_t listener_count;
  float flash;
};
const BEAT_TRACKER& Presentation_GetBeatTracker();

struct BEAT_SERVICES {
  // The timer in seconds (null: the engine timer).
  double (*Util_ReadTimerSeconds)() = nullptr;
  void (*ScriptBind_RaiseGameEvent)(int32_t event) = nullptr;
  void (*Audio_SetMusicParameter)(int32_t index, float value) = nullptr;
  void (*Audio_FadeOutMusic)(float seconds) = nullptr;
  void (*Script_SetFloatValue)(void* value, float f) = nullptr;
};
void Presentation_SetBeatServices(const BEAT_SERVICES* services);  // null: none
const BEAT_SERVICES& Presentation_GetBeatServices();

void Presentation_BeginBeatTracking();
void Presentation_EndBeatTracking();
// 1 while the tracker runs.
int32_t Presentation_UpdateBeats(float dt);
void Presentation_DrawBeatFlash();
void Presentation_RegisterBeatListener(BEAT_LISTENER* listener);
void Presentation_UnregisterBeatListener(BEAT_LISTENER* listener);
// The beat table the tracker walks (null: none; a start is then ignored).
void Presentation_SetBeatTable(const BEAT_ENTRY* table, int32_t count);
void Presentation_StartBeatTracker();
void Presentation_StopBeatTracker();
void Presentation_StepBeatTracker();
float Presentation_GetBeatElapsed();
float Presentation_GetTimeToNextBeat();
void Presentation_ScheduleBeatEvents(BEAT_LISTENER* listener, int32_t note_kind, float offset, int32_t upward,
                                     int32_t count);
// The rules' functions and field.
void Presentation_ScriptStartBeats(int32_t index, float value);
void Presentation_ScriptStopBeats();
void Presentation_ScriptScheduleBeats(int32_t note_kind, float offset, int32_t upward, int32_t count);
void Presentation_ScriptTimeToNextBeat(void* value);
