// The arena crowd made audible: eight crowd loops whose levels follow the
// crowd excitement, the side on offence and the period, and one-shot
// reactions (cheers, groans, boos, the free-throw surge, ramp-ups) played
// as a main bank sound plus an optional sweetener from a pool of 16
// records, refused while a similar, stronger reaction is still fresh.
// Started and stopped with the match, updated once a frame. Reads the game,
// never changes it, and draws only from its own generator. Main thread
// only (voice end callbacks run from the audio update on it).
#pragma once
#include <cstdint>

class CROWD_LOOP;

constexpr int32_t ARENA_CROWD_LOOPS = 8;
constexpr int32_t ARENA_CROWD_ONE_SHOTS = 16;
constexpr int32_t ARENA_CROWD_REACTION_TIMERS = 7;
constexpr int32_t ARENA_CROWD_KINDS = 21;
constexpr uint16_t ARENA_CROWD_CAPTURE_TAG = 0x4333;

enum CrowdReactionKind : int32_t {
  CROWD_CHEER_NONE = 0,
  CROWD_CHEER_SMALL = 1,
  CROWD_CHEER_MEDIUM = 2,
  CROWD_CHEER_LARGE = 3,
  CROWD_CHEER_LONG = 4,
  CROWD_CHEER_EXPLODE = 5,
  CROWD_AWWW = 6,
  CROWD_AWWW_SMALL = 7,
  CROWD_BOO = 8,
  CROWD_BAD_CALL = 9,
  CROWD_FTSURGE = 10,
  CROWD_RAMPUP_SMALL = 11,
  CROWD_RAMPUP_MEDIUM = 12,
  CROWD_RAMPUP_LARGE = 13,
  CROWD_RAMPUP_FASTBREAK_MEDIUM = 14,
  CROWD_RAMPUP_FASTBREAK_LARGE = 15,
  CROWD_RAMPUP_CNC_MEDIUM = 16,
  CROWD_RAMPUP_CNC_LARGE = 17,
  CROWD_RAMPUP_HSC_LARGE = 18,
  CROWD_RAMPUP_FAST = 19,
  CROWD_RAMPUP_SHOT = 20,
};

enum CrowdConflictClass : int32_t { CROWD_CONFLICT_SAME = 0, CROWD_CONFLICT_CHEERS = 1, CROWD_CONFLICT_BOOS = 2 };

struct CROWD_KIND_ROW {
  const char* name;
  int32_t main_bank;  // 0 none
  int32_t sweetener_bank;
  int32_t conflict;
};
extern const CROWD_KIND_ROW ARENA_CROWD_KIND_TABLE[ARENA_CROWD_KINDS];

struct CROWD_LOOP_ROW {
  const char16_t* name;
  int32_t surround_allowed;
  float volume_scale;
  int32_t streamed;
};
extern const CROWD_LOOP_ROW ARENA_CROWD_LOOP_TABLE[ARENA_CROWD_LOOPS];

// Per period 1..4 and any other: the loop scale P and the idle scale B,
// each from its value at the period's start to its end.
struct CROWD_PERIOD_SCALE {
  float p_start, p_end, b_start, b_end;
};
struct CROWD_TUNING {
  float momentum_one_step, momentum_two_steps;
  float cheer_medium, cheer_large;
  CROWD_PERIOD_SCALE periods[5];
  float duck_time, duck_floor;
  float strength_scale_stereo, strength_scale_surround;
};
extern const CROWD_TUNING ARENA_CROWD_TUNING;

// Playing voices are the audio layer's; the module only holds their handles.
using CROWD_VOICE = void*;
using CROWD_VOICE_END = void (*)(CROWD_VOICE voice);

struct CROWD_ONE_SHOT {
  int32_t main_choice, sweetener_choice;
  int32_t main_variant, sweetener_variant;
  CROWD_VOICE main_voice, sweetener_voice;
  int32_t started;
  int32_t fading;
  float fade_position;
  float fade_duration;
  float elapsed;
  float strength;
  int32_t kind;
  CROWD_ONE_SHOT* next;
};

struct ARENA_CROWD_SOUND_STATE {
  CROWD_ONE_SHOT* head;
  CROWD_ONE_SHOT* tail;
  float last_strength;
  int32_t active;
  CROWD_LOOP* loops[ARENA_CROWD_LOOPS];
  float last_reaction_time;
  int32_t last_reaction_kind;
  float reaction_timers[ARENA_CROWD_REACTION_TIMERS];
  // What the mix wrote last: each loop's level (after the slew, also
  // written as the loop's level) and its control value.
  float levels[ARENA_CROWD_LOOPS];
  float controls[ARENA_CROWD_LOOPS];
};

// What the crowd's sound reads of the game and how it reaches the audio
// layer. A null input answers as no game (0, no match, away on offence);
// null voice entries play nothing.
struct ARENA_CROWD_SOUND_SERVICES {
  float (*excitement)() = nullptr;         // 0..1
  float (*excitement_curved)() = nullptr;  // 0..1
  float (*momentum)() = nullptr;           // -100..100
  int32_t (*surge_window_open)() = nullptr;
  int32_t (*period)() = nullptr;
  float (*period_progress)() = nullptr;  // 0..1
  float (*crowd_level)() = nullptr;      // 0..1
  int32_t (*home_on_offence)() = nullptr;
  int32_t (*game_state)() = nullptr;
  float (*gameplay_time)() = nullptr;
  int32_t (*in_match)() = nullptr;
  int32_t (*reel_maker_busy)() = nullptr;
  int32_t (*play_type)() = nullptr;
  int32_t (*override_enabled)() = nullptr;
  int32_t (*draft_room_set_up)() = nullptr;
  int32_t (*is_playoffs)() = nullptr;
  int32_t (*pa_chant_playing)() = nullptr;
  // The loops: made (null on failure), handed to the audio layer (which
  // plays them), taken back, updated; the master level.
  CROWD_LOOP* (*create_loop)(int32_t index, const char16_t* name, int32_t surround) = nullptr;
  void (*register_loops)(CROWD_LOOP* const* loops) = nullptr;
  void (*release_loops)() = nullptr;
  void (*update_loops)(float dt) = nullptr;
  void (*set_loop_master)(float level) = nullptr;
  void (*link_capture)(uint16_t tag) = nullptr;
  void (*unlink_capture)(uint16_t tag) = nullptr;
  // Banks (resident sound slots 0..98).
  int32_t (*bank_loaded)(int32_t bank) = nullptr;
  // 1 with a variation prepared (its choice and variant written).
  int32_t (*prepare_bank)(int32_t bank, int32_t from_start, int32_t* choice, int32_t* variant) = nullptr;
  void (*touch_bank)(int32_t bank) = nullptr;
  void (*run_bank_callback)(int32_t bank) = nullptr;
  // The prepared-sound hook of a record's bank with the record's variant.
  void (*prepared_sound_hook)(int32_t bank, int32_t variant) = nullptr;
  // Voices: started paused at priority 100, no loop (null on failure).
  CROWD_VOICE (*play_voice)(int32_t bank, int32_t choice, int32_t variant) = nullptr;
  void (*stop_voice)(CROWD_VOICE voice) = nullptr;
  void (*start_voice)(CROWD_VOICE voice) = nullptr;
  void (*set_voice_end)(CROWD_VOICE voice, CROWD_VOICE_END callback) = nullptr;
  void (*mark_voice_idle)(CROWD_VOICE voice) = nullptr;
  int32_t (*voice_channels)(CROWD_VOICE voice) = nullptr;
  // Volume through the bank's gain chain, the channel pans and placement.
  void (*set_voice_level)(CROWD_VOICE voice, int32_t bank, float volume, int32_t placement, float pan) = nullptr;
  int32_t (*output_channels)() = nullptr;
  uint32_t (*random)() = nullptr;
  void (*fade_global)(float start, float target, float time) = nullptr;
};
void Arena_SetCrowdSoundServices(const ARENA_CROWD_SOUND_SERVICES* services);
const ARENA_CROWD_SOUND_SERVICES& Arena_GetCrowdSoundServices();

// ---- lifecycle ----
void Arena_StartCrowdAudio();
void Arena_StopCrowdAudio();
void Arena_UpdateCrowdAudio(float dt);
void Arena_CreateCrowdLoops();
void Arena_DestroyCrowdLoops();

// ---- queries ----
int32_t Arena_IsCrowdAudioOff();
int32_t Arena_GetCrowdAudioVenueKind();
// Writes the idle loop package's name; 1 when it fits.
int32_t Arena_GetCrowdIdleLoopPackage(char* buffer, int32_t length);
float Arena_GetCheerLoopVolume();
// What the crowd's loops give the crowd bus: the sum of the volumes the
// playing loops play (0 while inactive).
float Arena_GetCrowdLoopOutput();
CROWD_LOOP* Arena_GetCheerLoopOutsideSurge();
int32_t Arena_IsCheerRecent();
int32_t Arena_IsBooRecent();
int32_t Arena_IsAwwwRecent();
float Arena_GetTimeSinceCrowdReaction(int32_t index);
float Arena_GetCrowdExcitement();
float Arena_GetMomentumBlend();
const ARENA_CROWD_SOUND_STATE& Arena_GetCrowdSoundState();
const CROWD_ONE_SHOT* Arena_GetCrowdOneShotPool();
float Arena_GetCrowdDuckLevel();
// The streamed idle loop's pair of streams from a stream count: 1 with the
// pair written, 0 for a count of 0 or an odd count.
int32_t Arena_PickCrowdIdleStreamPair(int32_t stream_count, int32_t playoffs, uint32_t roll, int32_t pair[2]);
// The same over the stream resource of a name (type 0x61df2234) with a
// draw of the crowd's generator; the pair is left unset when none.
int32_t Arena_PickCrowdIdleStreams(uint32_t name_hash, int32_t pair[2]);

// ---- mixing ----
void Arena_MixCrowdLoops(float dt);
void Arena_SlewCrowdLoopLevel(int32_t index, float target);
void Arena_SetCrowdLoopControls();
void Arena_SetCrowdLoopControl(int32_t index, float value);

// ---- requests ----
void Arena_OnCrowdReaction(int32_t reaction, float strength);
void Arena_PlayCrowdOneShotRanged(int32_t kind, int32_t use_momentum, float minimum, float maximum,
                                  int32_t shift_by_momentum, int32_t fade_others, float fade_time);
int32_t Arena_GetOneShotMomentumShift(int32_t kind);
int32_t Arena_RequestCrowdOneShot(int32_t kind, float strength, int32_t fade_others, float fade_time);
CROWD_ONE_SHOT* Arena_AllocCrowdOneShot(int32_t kind, float strength);
int32_t Arena_PlayCrowdOneShot(CROWD_ONE_SHOT* record);
int32_t Arena_PlayCrowdBankSound(int32_t bank, float strength, CROWD_VOICE* voice, int32_t* choice,
                                 int32_t* variant);
void Arena_SetCrowdVoiceLevel(int32_t bank, float volume, CROWD_VOICE voice);
void Arena_OnCrowdOneShotEnded(CROWD_VOICE voice);
void Arena_UpdateCrowdOneShots(float dt);
int32_t Arena_PrepareCrowdBank(int32_t bank);
void Arena_PlayFreeThrowSurge();

// ---- rule-database natives (percent n) ----
void Arena_ScriptCheer(int32_t n);
void Arena_ScriptLongCheer(int32_t n);
void Arena_ScriptAwww(int32_t n);
void Arena_ScriptBoo(int32_t n);
void Arena_ScriptBadCall(int32_t n);
void Arena_ScriptAudioFade(float start, float target, float time);
// The last trace line formatted (never output).
const char* Arena_GetCrowdSoundTrace();
