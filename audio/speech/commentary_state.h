// The commentary state: the block the line requests, the timers and the
// shot holds share; cleared when commentary starts and when it stops.
#pragma once
#include <cstdint>

constexpr int32_t COMMENTARY_HOLD_ENTRIES = 10;
constexpr int32_t COMMENTARY_HOLD_LIMIT = 9;

struct COMMENTARY_REQUEST {
  int32_t active;
  int32_t line;
  int32_t take;  // take - 1, -1 free
  int32_t director_subject;  // -1 none
  int32_t variant;  // -1 free
  int32_t chance;  // percent
  int32_t kind;  // 1 player, 2 team, 3 colour, other generic
  int32_t speaker;
};

struct COMMENTARY_HOLD {
  int32_t key;
  int32_t released;
};

struct COMMENTARY_STATE {
  int32_t director_subject;
  void* director_object;
  COMMENTARY_REQUEST request;
  float player_timer;
  const void* current_player;
  float player_value;
  float subject_timer;
  int32_t subject_player_id;
  int32_t subject_team_id;
  const void* subject_player;
  const void* subject_team;
  int32_t catch_up;
  float silence_timer;
  float idle_timer;
  float hold_timer;
  COMMENTARY_HOLD holds[COMMENTARY_HOLD_ENTRIES];
  int32_t hold_count;
  int32_t last_loading_line;
};

COMMENTARY_STATE& Audio_GetCommentaryState();
void Audio_ClearCommentaryState();
