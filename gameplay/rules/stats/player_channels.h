// The performance score's scale and the court zones of the event
// channels: channel points turned into a score around 75 (a letter-grade
// scale from 60 to 100, lowest 57.5 at the -25 floor), how far a score is
// through its grade band, and the four zones an off-ball channel tests.
// Main thread only.
#pragma once
#include <cstdint>

// The letter-grade band thresholds (the bands end at 100).
constexpr int32_t RULES_GRADE_THRESHOLDS = 12;
extern const float RULES_GRADE_THRESHOLD[RULES_GRADE_THRESHOLDS];
// The running score's floor.
constexpr float RULES_CHANNEL_SCORE_FLOOR = -25.0f;

// 75 + sign x the points spent over the rate table: the first 5 at 1, the
// next 10 at 0.75, the rest at 0.5.
float Rules_MapChannelPointsToScore(float points);
// The score of the floor: 57.5.
float Rules_GetMinimumPerformanceScore();
// (score - b) / (a - b) clamped to 0..1 for the first band [b, a) of the
// thresholds whose upper bound exceeds the score, else [97, 100]; b is
// raised to the minimum score when that is higher.
float Rules_GetGradeFraction(float score);

// The four zones, cm, z toward the attacked basket: the baseline strip
// (rectangle at (0, 1365.885), half-extents 670.56 x 121.92), the two
// corners (rectangles at (-+670.56, 1335.405), 137.16 x 152.4) and the
// ellipse at (0, 1099.12) with radii 213.36.
void Rules_ResetChannelZones();
// 1 when (x, direction x z) lies inside a zone, tried in order.
int32_t Rules_IsInChannelZone(int32_t direction, float x, float z);

// ------------------------------------------------------------ channel state
//
// Awards on 79 channels go to the user who controls the acting player
// (computer players earn nothing; under the career option every award goes
// to user 0), weighted by the player type of that user from the loaded
// weight table (every weight 0 without one), summed into a running score
// per user and shown for 2 s in a ring of five displays.

struct GAME_ACTOR;

constexpr int32_t RULES_CHANNEL_USERS = 10;
constexpr int32_t RULES_CHANNELS = 79;
constexpr int32_t RULES_CHANNEL_TYPES = 32;
constexpr int32_t RULES_CHANNEL_DISPLAYS = 5;
constexpr uint32_t RULES_CHANNEL_WEIGHTS_NAME = 0x2405cbecu;
constexpr uint32_t RULES_CHANNEL_WEIGHTS_TYPE = 0xb2b7d680u;
constexpr uint32_t RULES_CHANNEL_WEIGHTS_BYTES = RULES_CHANNEL_TYPES * RULES_CHANNELS * 4;  // 10112
constexpr float RULES_CHANNEL_DISPLAY_TIME = 2.0f;
constexpr float RULES_CHANNEL6_THROTTLE = 6.0f;

struct RULES_CHANNEL_ENTRY {
  float sum;
  int32_t count;
  int32_t reserved;
  int32_t touched;
};
struct RULES_CHANNEL_DISPLAY {
  float time_left;
  int32_t channel;
  uint32_t flags;
  float points;
};
struct PlayerChannelState {
  float running_score[RULES_CHANNEL_USERS];
  int32_t player_type[RULES_CHANNEL_USERS];  // weight row; 0 none
  RULES_CHANNEL_ENTRY entries[RULES_CHANNEL_USERS][RULES_CHANNELS];
  int32_t user_count;
  const float* weights;  // 32 rows x 79; null: every weight 0
  RULES_CHANNEL_DISPLAY displays[RULES_CHANNEL_USERS][RULES_CHANNEL_DISPLAYS];
  float throttle_time[RULES_CHANNEL_USERS];
  int32_t ready;
  // The possession timer.
  const struct TEAM_GAME_RECORD* remembered_offence;
  int32_t offence_changed;
  int32_t first_possession;
  float possession_time;
};
PlayerChannelState* Rules_GetPlayerChannelState();

// The weight table's block (a raw-data item): a 32-bit byte size (at least
// 10112), then a reference to the 32 x 79 floats, stored self-relative (the
// distance from the field plus one). A short block, a size past the bytes
// or rows outside the declared size leave no table: 0 and the last error.
// The floats are read in place.
int32_t Rules_SetChannelWeights(const void* bytes, uint32_t size);
// The same test without taking the table.
int32_t Rules_CheckChannelWeights(const void* bytes, uint32_t size);
// The block as the raw-data handler bound it: the reference a window
// offset. The game start takes the loaded package's table this way, and a
// weight asked after that package unloaded reads 0.
int32_t Rules_SetBoundChannelWeights(const void* bytes, uint32_t size);
const char* Rules_GetChannelWeightsError();
float Rules_GetChannelWeight(int32_t player_type, int32_t channel);

// The game start: the cleared image, ready, user count 10, the user player
// types and the weight table of the loaded packages.
void Rules_StartPlayerChannels();
void Rules_ResetChannels();
void Rules_SetUserPlayerTypes();
// -1 when the actor earns nothing; 0 under the career option; else the
// controller's user slot.
int32_t Rules_GetPlayerChannelIndex(const GAME_ACTOR* actor);
void Rules_AwardPlayerChannel(int32_t user, int32_t channel, uint32_t flags, float strength);
int32_t Rules_AwardChannelToActorUser(GAME_ACTOR* actor, int32_t channel, uint32_t flags, float strength);
void Rules_AddPlayerChannelPoints(int32_t user, int32_t channel, uint32_t flags, float points);
// The situation trackers' run list (gameplay/reactions/tracker_table.h):
// at game start the box-score listener is registered, the list filled
// from the tracker table and every Init run; in the dead-ball and live
// states every frame the possession monitor and every Update; at a break
// every OnBreak (the jump-ball set-up, period ends, timeouts);
// Rules_ResetChannels runs every Shutdown.
void Rules_StartChannelTracking();
void Rules_UpdateChannelTracking(float dt);
void Rules_ResetChannelTrackers();
int32_t Rules_GetChannelTrackerCount();
const struct SITUATION_TRACKER_DESC* Rules_GetChannelTracker(int32_t i);  // null past the list
// A shot was released: the next update's flag bit 1.
void Rules_NoteChannelShotReleased();
// The counters' listener: corrections reach the deferred awards.
void Rules_OnBoxScoreChange(int32_t kind, int32_t user, int32_t counter, int32_t amount, GAME_ACTOR* actor);
// The held awards' withdrawals (channels 17, 68, 40, 52, 53, 20): the
// running score and the channel's sum lose the points (no floor), its
// count one (untouched at 0), and the display shows the negated points.
void Rules_WithdrawChannelPoints(int32_t user, int32_t channel, float points);
// The same for one channel each, as the game-situation trackers take back
// their own award.
void Rules_WithdrawChannelPoints17(int32_t user, float points);
void Rules_WithdrawChannelPoints20(int32_t user, float points);
void Rules_WithdrawChannelPoints40(int32_t user, float points);
void Rules_WithdrawChannelPoints52(int32_t user, float points);
void Rules_WithdrawChannelPoints53(int32_t user, float points);
void Rules_WithdrawChannelPoints68(int32_t user, float points);
// The first on-court player a user controls (one Rules_GetPlayerChannelIndex
// names), when his user index is the one asked for; null otherwise (only
// the first such player is looked at).
GAME_ACTOR* Rules_FindUserPlayer(int32_t user);
void Rules_ShowChannelAward(int32_t user, int32_t channel, uint32_t flags, float score_before, float points);
// The name hash of an award's label text: one per channel (the hash of
// "CHANNEL_LABEL_nn"); for channel 40 the first of the flag masks 2, 4, ..
// 8192 set selects one of 13 others ("CHANNEL40_LABEL_nn"), the channel's
// own without any. 0 for a missing record.
uint32_t Rules_GetChannelLabelHash(const RULES_CHANNEL_DISPLAY* display);
void Rules_StepChannelDisplays(float dt);
void Rules_StepPossessionTime(float dt);
void Rules_UpdatePlayerChannels(float dt);
// The touched flag; the outputs only when touched.
int32_t Rules_GetChannelEntry(int32_t user, int32_t channel, float* sum, int32_t* count, int32_t* reserved);
// The count word of a user's event channel; 0 when the channel was not
// touched or the user or channel is outside the table.
int32_t Rules_GetUserChannelValue(int32_t user, int32_t channel);
// 75 + the mapped running score; 75 for an index outside the users.
float Rules_GetPlayerPerformanceScore(int32_t user);
// Hears every award or withdrawal that moved a user's running score (the
// points before and after, unmapped); null: none. The overlay's rating
// indicator listens.
using RULES_SCORE_LISTENER = void (*)(int32_t user, int32_t channel, uint32_t flags, float before, float after);
void Rules_SetScoreChangeListener(RULES_SCORE_LISTENER listener);

// A dive for a loose ball: channel 32 to the diver's user (full strength).
void Rules_AwardDiveChannel(GAME_ACTOR* diver);
// The rules events' channel awards (RULES_CHANNEL_* of ball_credit.h).
void Rules_OnRulesChannelEvent(int32_t event, GAME_ACTOR* player, GAME_ACTOR* other, int32_t value);

// The values of the block (running scores, player types, entries, user
// count, then the ready flag, the possession time and its changed flag).
struct RULES_CHANNEL_SNAPSHOT {
  float running_score[RULES_CHANNEL_USERS];
  int32_t player_type[RULES_CHANNEL_USERS];
  RULES_CHANNEL_ENTRY entries[RULES_CHANNEL_USERS][RULES_CHANNELS];
  int32_t user_count;
  int32_t words[3];
};
// mode 0 writes the snapshot, 1 reads it back.
void Rules_SaveLoadPlayerChannels(RULES_CHANNEL_SNAPSHOT* snapshot, int32_t mode);
