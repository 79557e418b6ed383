// The arena music: organ riffs, chants and music beds a match's rules and
// presentation ask for by event number 0..852 (853: none). An event is a
// key of the music lookup (slot 16 unless another is given): its line
// plays on channel 0, or, for a few events, once on the soundtrack
// player's borrowed "MusicPlayer" stream; two-channel transitions fade out
// what plays and start both new events in one frame; events 0 and 13 are
// protected from unforced requests; a request may wait for a fade; a
// venue's custom arena audio may take an event of its cue group. One
// static object, main thread.
#pragma once
#include <cstdint>

#include "audio/crowd/crowd_reactions.h"

class SPEECH_LOOKUP;

constexpr int32_t MUSIC_EVENT_COUNT = 853;
constexpr int32_t MUSIC_EVENT_NONE = 853;
constexpr int32_t MUSIC_CUE_GROUPS = 13;
constexpr int32_t MUSIC_LOOKUP = 16;
constexpr float MUSIC_STOP_REQUEST_FADE = 0.8f;
constexpr int32_t MUSIC_PLAY_TYPE_SHOWCASE = 6;
constexpr int32_t MUSIC_ENDED_GAME_EVENT = 308;

enum MUSIC_EVENT : int32_t {
  MUSIC_EVENT_CHT = 0,
  MUSIC_EVENT_LONG = 1,
  MUSIC_EVENT_HOME_UP_COURT = 2,
  MUSIC_EVENT_AWAY_UP_COURT = 3,
  MUSIC_EVENT_HIGHLIGHT = 4,
  MUSIC_EVENT_PLAYER_OF_THE_GAME = 5,
  MUSIC_EVENT_HALFTIME = 6,
  MUSIC_EVENT_REPLAY = 8,
  MUSIC_EVENT_TIPOFF = 9,
  MUSIC_EVENT_TEAM_CHANT = 12,
  MUSIC_EVENT_INTRO = 13,
  MUSIC_EVENT_MUSIC_ONLY = 252,
  MUSIC_EVENT_SECONDARY_ROUTED = 257,
  MUSIC_EVENT_SGP_MUSIC = 404,  // the promo's music
};

// "E_MAC_" and the event's own name; null outside 0..852.
const char16_t* Audio_GetMusicEventName(int32_t event);
// The lookup key: the name hash of the name without its prefix.
uint32_t Audio_GetMusicEventKey(int32_t event);
// 1..13, or 0 for none: the highest group holding the event.
int32_t Audio_GetMusicCueGroup(int32_t event);
// The members of a group in the table's order (primary, range, list).
int32_t Audio_GetMusicCueGroupEvents(int32_t group, int32_t* events, int32_t capacity);

struct MUSIC_REQUEST {
  int32_t event;
  int32_t forced;
  int32_t loop;
  float pan;
  float fade_seconds;
  int32_t has_volume;
  float volume;
  int32_t hold;
};

struct MUSIC_SECONDARY_ARGS {
  int32_t variant;
  float volume;
  int32_t loop;
  int32_t hold;
};

using MUSIC_START_HOOK = void (*)(uint32_t argument);

// The base of the music objects: the secondary-stream and custom-audio
// operations after the response slots, each doing nothing.
class EVENTRESPONSE_MUSIC_BASE : public CEventResponseBase {
 public:
  virtual int32_t IsSecondaryPlaying() { return 0; }
  virtual void UpdateStartHook() {}
  virtual void UpdateSecondary() {}
  virtual int32_t IsSecondaryEvent(int32_t) { return 0; }
  virtual void PlaySecondary(int32_t, const MUSIC_SECONDARY_ARGS&) {}
  virtual void FadeSecondary(float) {}
  virtual int32_t PlayCustomAudio(int32_t) { return 0; }
  virtual int32_t GetEventVariant(int32_t) { return -1; }
  virtual void ForgetSecondary() {}
  virtual void RouteSecondary(int32_t, SEQUENCE_STREAM*) {}
};

class EVENTRESPONSE_MUSIC final : public EVENTRESPONSE_MUSIC_BASE {
 public:
  EVENTRESPONSE_MUSIC();
  ~EVENTRESPONSE_MUSIC() override;

  void Shutdown() override;
  void Update(float dt) override;
  void Halt() override;
  int32_t Reset() override;
  void Respond(int32_t event, int32_t forced) override;
  void Stop(float seconds, int32_t channel) override;
  int32_t GetEventCount() const override { return MUSIC_EVENT_COUNT; }
  int32_t GetLookup() const override { return lookup_slot; }
  void InitChannels() override;

  int32_t IsSecondaryPlaying() override;
  void UpdateStartHook() override;
  void UpdateSecondary() override;
  int32_t IsSecondaryEvent(int32_t event) override;
  void PlaySecondary(int32_t event, const MUSIC_SECONDARY_ARGS& args) override;
  void FadeSecondary(float seconds) override;
  int32_t PlayCustomAudio(int32_t event) override;
  int32_t GetEventVariant(int32_t event) override;
  void ForgetSecondary() override;
  void RouteSecondary(int32_t event, SEQUENCE_STREAM* stream) override;

  // lookup -1: slot 16.
  void Start(int32_t lookup);
  void PlayRequest(const MUSIC_REQUEST& request);
  int32_t PlayEvent(int32_t event, int32_t variant, float volume, float pan, int32_t loop, int32_t has_volume);
  void Transition(int32_t first, int32_t second, int32_t explicit_levels, int32_t forced, float fade_seconds,
                  float volume0, float pan0, float front0, float volume1);
  void StartTransitionChannels();
  void StopChannels();
  void StopAllMusic();
  int32_t StartWithHook(int32_t event, MUSIC_START_HOOK hook, uint32_t argument);
  int32_t IsMusicPlaying();
  SPEECH_LOOKUP* Lookup() const;

  // The fade completions and the sequences' end hooks.
  static void OnDeferredFadeDone(void* data, SEQUENCE_STREAM* stream);
  static void OnTransitionFadeDone(void* data, SEQUENCE_STREAM* stream);
  static void OnCustomTransitionRampDone(void* argument);
  static void OnStopFadeDone(void* data, SEQUENCE_STREAM* stream);
  static void OnSecondaryFadeDone(void* data, SEQUENCE_STREAM* stream);
  static int32_t OnMusicEnded(int32_t interrupted, uint32_t channel);
  static int32_t OnTransitionEnded(int32_t interrupted, uint32_t channel);
  static int32_t OnSecondaryEnded(int32_t interrupted, uint32_t argument);

  int32_t lookup_slot;
  int32_t transition_requested;
  int32_t transition_armed;
  int32_t transition_playing;
  int32_t channel_silent[EVENT_RESPONSE_CHANNELS];
  int32_t first_event;
  int32_t second_event;
  float transition_levels[4];  // volume 0, volume 1, pan 0, front-back 0
  int32_t use_explicit_levels;
  float active_levels[6];  // per channel: volume, pan, front-back
  float staged_levels[6];
  int32_t deferred_done[2];
  int32_t bus_indices[5];
  SEQUENCE_STREAM* secondary;
  int32_t hook_armed;
  MUSIC_START_HOOK hook;
  uint32_t hook_argument;
};

EVENTRESPONSE_MUSIC& Audio_GetEventMusic();
// The shared package's arena music ("arena-music", a speech bank, and
// "arena-music-responses", its event-response table as its handler bound
// it) as the music lookup's own table; 0, with nothing attached, when
// either is missing or the table was refused.
int Audio_AttachArenaMusic();
void Audio_DetachArenaMusic();
// EVENTRESPONSE_MUSIC::StopAllMusic on the one object.
void Audio_StopAllEventMusic();

// The rules' natives; pans −1..1 are stored as (p + 1) / 2 in 0..1.
void Audio_ScriptPlayMusic(int32_t event, int32_t forced, float fade_seconds, int32_t loop, float pan,
                           int32_t has_volume, float volume, int32_t hold);
void Audio_ScriptTransitionMusic(int32_t first, int32_t second, int32_t forced, float fade_seconds, float volume0,
                                 float pan0, float front0, float volume1);
void Audio_ScriptTransitionMusicWithLevels(int32_t first, int32_t second, int32_t forced, float fade_seconds,
                                           float volume0, float pan0, float front0, float volume1, float pan1,
                                           float front1);
void Audio_ScriptStopMusic(float seconds);
int32_t Audio_ScriptIsMusicPlaying();
void Audio_ScriptStartHeldSecondary();
int32_t Audio_ScriptPlayMusicWithHook(int32_t event, MUSIC_START_HOOK hook, uint32_t argument);

// A music event started for a caller that times it: a secondary event is
// submitted held (forced, centred) for `Audio_StartPromoMusic` to start
// when what it accompanies begins; any other plays at once, forced.
void Audio_StartMusicEvent(int32_t event);
// The held secondary music starts (the promo's).
void Audio_StartPromoMusic();
// The music event level, set at once (the script music level below).
void Audio_SetMusicEventLevel(float level);

// The music level and its follower: kept and advanced, read by nothing
// heard.
void Audio_ScriptSetMusicLevel(float level, float seconds);
void Audio_ScriptSetMusicFollowerRange(float a, float b, float c, float d);
void Audio_ScriptStartMusicFollower(int32_t callback_index, int32_t flag);
void Audio_ScriptStopMusicFollower();
float Audio_GetScriptMusicLevel();
