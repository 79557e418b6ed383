// How loud the game is: the intensity block (the current intensity, the ten
// level values and the pulses the rule databases add), the crowd swell
// after big moments, the momentum after a scoring run, the period tuning
// that sets the crowd's base by the time of the period, and the per-frame
// intensity update that turns all of it into a crowd level and a crowd cue.
//
// The arena's crowd, the audio crowd cues, the rule databases, the stats
// engine and the replays lie above gameplay and are handed down
// (ACTOR_INTENSITY_SERVICES). Without them the world has no crowd: its value
// is 0, reactions and cues go nowhere, no rule database answers or listens,
// every statistic is unavailable (0) and no possession event is recorded.
//
// The level values 0..7 are the update's output vector (0..4 the overall
// intensity, 5 the away side's, 6 and 7 the home side's); 8 and 9 stay 1.0.
// Main thread only; every value is reset by Actor_ResetIntensity.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t ACTOR_INTENSITY_LEVELS = 10;
constexpr int32_t ACTOR_INTENSITY_PULSES = 10;
constexpr int32_t ACTOR_PULSE_POINTS = 5;
constexpr float ACTOR_SWELL_SCALE_BASE = 0.59f;
constexpr float ACTOR_SWELL_SCALE_LOCAL = 1.0f;
constexpr float ACTOR_FOUL_SWELL_LENGTH = 2.0f;
constexpr float ACTOR_SWELL_LENGTH = 2.0f;        // a possession swell ends after it
constexpr float ACTOR_SWELL_HOME_FACTOR = 0.85f;  // home offence before period 4
constexpr float ACTOR_SWELL_TARGET_SCALE = 1.0f;
constexpr float ACTOR_SWELL_PRESSURE_ADD = 0.3f;
constexpr float ACTOR_SWELL_PRESSURE_WINDOW = 1.0f;
constexpr float ACTOR_SHAPED_INTENSITY_GAIN = 4.0f;
// Event 190 is raised when the overall intensity rises above this. Not tuned
// yet, so it is never raised.
constexpr float ACTOR_EXCITEMENT_THRESHOLD = 3.4028235e38f;
constexpr int32_t ACTOR_EXCITEMENT_EVENT = 190;
constexpr float ACTOR_CUE_CHANGE_GAP = 0.6f;  // seconds between two cue changes
constexpr float ACTOR_CLOSENESS_HOLD = 0.5f;
constexpr int32_t ACTOR_CROWD_CUE_SLOT = 0;
constexpr int32_t ACTOR_CROWD_CUE_QUIET = 32;

struct ACTOR_INTENSITY_PULSE {
  int32_t point_count;  // 5
  float points[ACTOR_PULSE_POINTS][2];  // (time, value); the last time is the duration
  int32_t active;
  float elapsed;
  uint8_t mode;
  uint8_t pad[3];
};
static_assert(sizeof(ACTOR_INTENSITY_PULSE) == 56, "pulse entries are 56 bytes");

struct ACTOR_INTENSITY_BLOCK {
  int32_t crowd_value;  // the arena's, at the match start
  int32_t word1;
  int32_t intensity_mode;  // 4 possession swell, 6 foul swell, 1 state 1, 7 a lost game
  int32_t words3_4[2];
  float current;  // 1.0 after the reset; pulses add to it
  float floats6_7[2];
  float accumulator;  // the pulses' companion sum
  float levels[ACTOR_INTENSITY_LEVELS];
  ACTOR_INTENSITY_PULSE pulses[ACTOR_INTENSITY_PULSES];
};
static_assert(sizeof(ACTOR_INTENSITY_BLOCK) == 636, "the intensity block is 636 bytes");

struct ACTOR_SWELL_STATE {
  float timer;  // seconds along the normal swell curve
  float scale;
  int32_t word;
  float local_timer;  // the local variant's curve
  int32_t active;
  float elapsed;
  float target;
  float value;
  int32_t pressure_word;
  float pressure_timer;
  float foul_countdown;
};

struct ACTOR_MOMENTUM {
  float amplitude;
  float phase;
  float jump;  // set by a fast break against a thin defence
};

// The crowd cue block: the cue last started and the level it stands for.
struct ACTOR_CROWD_CUE_BLOCK {
  int32_t current_cue;
  float cue_time;  // cue clock of the last change
  float cue_clock;
  int32_t level_index;  // 0..3
  int32_t level_step;   // the last change of the level index
  int32_t locked;       // while set no cue is started
  int32_t excited;      // event 190 raised, waiting for the fall
  int32_t shot_cue_pending;
};
static_assert(sizeof(ACTOR_CROWD_CUE_BLOCK) == 32, "eight words");

// The per-frame model of Actor_UpdateGameIntensity.
struct ACTOR_INTENSITY_STATE {
  float overall;
  float home;
  float away;
  int32_t override_set;
  float override_value;
  float distance_factor;  // 1.0 until the first frame
  int32_t closeness;      // the held closeness level
  float closeness_time;
  int32_t stored_state_id;
  float stored_intensity;
  int32_t replay_hold;  // only the targets run while set
  int32_t shot_cue;     // the last shot cue with its slot bits; 0 none found
};

// What the intensity needs of the layers above gameplay. Every entry may be
// null (the world without it).
struct ACTOR_INTENSITY_SERVICES {
  int32_t (*crowd_value)();
  void (*reset_crowd_reactions)();
  void (*play_away_reaction)();
  void (*update_arena)(float dt);
  void (*start_crowd_cue)(int32_t slot, int32_t code, float time);
  // The rule databases' value query: non-zero when they answer.
  int32_t (*query_script_value)(int32_t a, int32_t b, float out[5]);
  void (*raise_game_event)(int32_t event_id);
  float (*player_stat)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  float (*team_stat)(int32_t side, int32_t stat_id, int32_t scope, int32_t extra);  // 0 home, 1 away
  // The player of that event in the current possession; null none.
  PLAYERDATA* (*possession_event_player)(int32_t event_id);
  // The script binding's lineup-change event.
  void (*post_lineup_change)();
};
// The table is copied; null restores the world without a crowd.
void Actor_SetIntensityServices(const ACTOR_INTENSITY_SERVICES* services);
const ACTOR_INTENSITY_SERVICES* Actor_GetIntensityServices();
// Until tuned the threshold stays at ACTOR_EXCITEMENT_THRESHOLD; the match
// reset leaves it alone.
void Actor_SetExcitementThreshold(float threshold);
float Actor_GetExcitementThreshold();

ACTOR_INTENSITY_BLOCK* Actor_GetIntensityBlock();
ACTOR_SWELL_STATE* Actor_GetSwellState();
ACTOR_MOMENTUM* Actor_GetMomentum();
ACTOR_CROWD_CUE_BLOCK* Actor_GetCrowdCueBlock();
ACTOR_INTENSITY_STATE* Actor_GetIntensityState();

// ------------------------------------------------- values and pulses

void Actor_ResetIntensity();
float Actor_GetIntensityLevel(int32_t index);  // 0 outside 0..9
float Actor_GetCurrentIntensity();
float Actor_GetShapedIntensity(int32_t index);
// Times in tenths of a second, values in hundredths. 1 when an entry was
// free, 0 when all ten are running.
int32_t Actor_AddIntensityPulse(int16_t time1, int16_t value1, int16_t time2, int16_t value2, int16_t time3,
                                int16_t value3, int16_t end_time, uint8_t mode);
void Actor_StepIntensityPulses(float dt);

// ------------------------------------------------- swell

float Actor_GetSwellFactor();
void Actor_StartCrowdSwell(float elapsed);
void Actor_OnIntensityEvent(int16_t event_id);
void Actor_StartFoulSwell();
void Actor_StartPossessionSwell();
void Actor_StepSwell(float dt);
int32_t Actor_IsSwellActive();
void Actor_SetIntensityState1();

// ------------------------------------------------- momentum and small queries

int32_t Actor_OnFastBreakEvent(const GAME_ACTOR* actor, int32_t defenders_back, int32_t attackers);
// Returns the home team's score margin.
int32_t Actor_UpdateMomentum(const TEAM_GAME_RECORD* team);
int32_t Actor_GetScriptFlag();
int32_t Actor_GetPeriod();
float Actor_GetPeriodFractionElapsed();  // 0 while no period has a length
int32_t Actor_GetArenaValue();
void Actor_ChooseAwayReaction();
float Actor_GetPeriodTuningValue();

// ------------------------------------------------- per-frame intensity

// By closeness level 0..6.
extern const float Actor_IntensityFactorsA[7];
extern const float Actor_IntensityFactorsB[7];
// By situation 0..3 and level index 0..3.
extern const int32_t Actor_CrowdCueTable[4][4];

void Actor_GetSideIntensityFactors(float* home, float* away);
// Per frame from the match update: advances the swell clock, the pulses and
// the swell; the overall intensity is the period tuning times the current
// intensity, raised to a running swell; the side factors split it by the
// closeness of the game; then the targets, the crowd level and cue (the
// period's cue row), the arena's reaction, event 190 and the arena frame.
void Actor_UpdateGameIntensity(float dt);
void Actor_UpdateIntensityTargets();
void Actor_SelectCrowdLevel(int32_t situation);
void Actor_ScaleTeamIntensity();
float Actor_GetCrowdDistanceFactor();
