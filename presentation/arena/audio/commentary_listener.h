// The bridge from a match's director events to the commentary rules: the
// listener raises typed game events into the rule system (which picks the
// lines), asks the public address to call a scorer, and two line functions
// through which commentary natives play a line in alternating variants or
// in two parts. Lines are always those of lookup 0. Main thread only.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;
struct DIRECTOR_EVENT_LISTENER;

constexpr int32_t COMMENTARY_EVENT_MISS = 118;
constexpr int32_t COMMENTARY_EVENT_MADE = 135;
constexpr int32_t COMMENTARY_EVENT_SHOT_DONE = 136;
constexpr int32_t COMMENTARY_EVENT_DEFENSE_BOARD = 137;
constexpr int32_t COMMENTARY_EVENT_OFFENSE_BOARD = 138;
constexpr int32_t COMMENTARY_EVENT_COACHING = 191;
// The count of numbers in a row a two-part line looks at.
constexpr int32_t COMMENTARY_TWO_PART_MAX_NUMBER = 999;

// What the listener and the line functions reach. Null entries: nothing
// raised, never blocked, no scorer, no line exists.
struct COMMENTARY_LISTENER_SERVICES {
  void (*raise_game_event)(int32_t code, const DIRECTOR_EVENT* event) = nullptr;
  int32_t (*presentation_blocked)() = nullptr;
  // The made-shot event's scorer record (its second player reference), its
  // flag word and its id word.
  const void* (*made_shot_player)(const DIRECTOR_EVENT* event) = nullptr;
  uint32_t (*player_flags)(const void* player) = nullptr;
  uint32_t (*player_id)(const void* player) = nullptr;
  void (*play_player_callout)(uint16_t player_id) = nullptr;
  float (*game_clock)() = nullptr;
  const DIRECTOR_EVENT* (*find_older_in_possession)(const DIRECTOR_EVENT* node, int32_t id) = nullptr;
  const DIRECTOR_EVENT* (*find_in_possession)(int32_t id) = nullptr;
  int32_t (*side_coach_settings_changed)(int32_t side) = nullptr;
  void (*clear_current_subject)() = nullptr;
  // Commentary lines of lookup 0: (line, number or -1, variant).
  int32_t (*has_line)(int32_t line, int32_t number, int32_t variant) = nullptr;
  void (*queue_line)(int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra) = nullptr;
  int32_t (*is_sequence_open)() = nullptr;
  void (*open_sequence)() = nullptr;
  void (*close_sequence)() = nullptr;
  uint32_t (*random)() = nullptr;
};
void Arena_SetCommentaryListenerServices(const COMMENTARY_LISTENER_SERVICES* services);
const COMMENTARY_LISTENER_SERVICES& Arena_GetCommentaryListenerServices();

// Clears the node, sets its callback, pushes it on the listener list and
// clears the commentary's current subject.
void Arena_RegisterCommentaryListener();
DIRECTOR_EVENT_LISTENER* Arena_GetCommentaryListener();
void Arena_OnDirectorEventForCommentary(int32_t possession, const DIRECTOR_EVENT* event);
// Variants 4 and 3 both held: 4 when a random float is at most 0.55, else
// 3; otherwise the caller's variant. Then the line is queued.
void Arena_PlayCommentaryVariantPair(int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra);
// Parts 8 then 9, or 7 then 10; number -1 picks among the numbers held in
// a row (at most 999) for the first part.
void Arena_PlayTwoPartCommentary(int32_t line, int32_t number, int32_t extra);
