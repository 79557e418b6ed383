// The self-lob finish test: a player who threw the ball up runs to catch
// it in the air; the finish records of the self-lob tables are fitted to
// where the ball's predicted flight passes each record's catch height, and
// the one whose start lies nearest the player's predicted spot is kept.
//
// The ball-flight query belongs to the ball code (not reached from team
// AI): a named entry in a seam table; unset, no sample is found and no
// record fits. Main thread only.
#pragma once
#include <cstdint>

struct ALLEYOOP_CONTEXT;
struct ALLEYOOP_FINISH;

struct SELF_LOB_PICK {
  float start_point[4];
  float ball_point[4];
  float takeoff_point[4];
  const ALLEYOOP_FINISH* record;
  float catch_time;
  float delay;
  float best_score;  // cm squared
  int32_t finish_turn;
  int32_t mirrored;
  int32_t unused[2];
};
constexpr float SELF_LOB_FIRST_SCORE = 45522.49f;  // 213.36 cm squared

// A sample of the ball's predicted flight and what the usability test reads.
struct ALLEYOOP_FLIGHT_SAMPLE {
  float point[4];
  float time;             // s from the prediction's base time
  float after_reference;  // s after the prediction's reference time
  int32_t kind;
  int32_t counters[2];
};
struct ALLEYOOP_FLIGHT_PREDICTION {
  int32_t counters[2];
};
struct SELF_LOB_SEAMS {
  // 1 with the sample between from and to (s from the base time) whose
  // height is nearest height, and the prediction's counters.
  int32_t (*Ball_FindFlightSampleAtHeight)(void* ball, float from, float to, float height,
                                           ALLEYOOP_FLIGHT_SAMPLE* sample, ALLEYOOP_FLIGHT_PREDICTION* prediction);
};
// Copied; null restores the empty world.
void TeamAI_SetSelfLobSeams(const SELF_LOB_SEAMS* seams);
const SELF_LOB_SEAMS& TeamAI_GetSelfLobSeams();

// table: an ALLEYOOP_TABLE_ID; records TeamAI_IsAlleyOopUsable refuses are skipped.
int32_t TeamAI_ScanSelfLobTable(int32_t count, SELF_LOB_PICK* pick, const ALLEYOOP_CONTEXT* context, int32_t table);
int32_t TeamAI_TestSelfLobFinish(const ALLEYOOP_FINISH* record, const ALLEYOOP_CONTEXT* context, SELF_LOB_PICK* pick);
