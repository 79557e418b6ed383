// What the court's baskets, clocks, balls, shadows, scoreboard and rings
// ask of the game that presentation does not keep: the league's play type
// and venue, the rules' clocks and score, the drill and boot flags, the
// camera and replay gates of the basket fade. The shell fills the table;
// an empty entry answers the empty world (play type 0, no venue, clocks
// 0, no boot sequence, no drill, the fade's gates closed). Main thread.
#pragma once
#include <cstdint>

struct ARENA_COURT_SERVICES {
  // League and game mode.
  int32_t (*play_type)() = nullptr;
  int32_t (*play_variant)() = nullptr;
  int32_t (*league_mode)() = nullptr;
  int32_t (*local_option_c)() = nullptr;
  // The next match's venue: its flag word (bit 28 lets the rims bend)
  // and its kind (bits 22-24 of that word: 3, 4, 5 street); -1 without a
  // venue.
  uint32_t (*venue_flags)() = nullptr;
  int32_t (*venue_kind)() = nullptr;
  // 1 when that venue is a street venue (kind 3, 4 or 5).
  int32_t (*RosterData_IsStreetVenue)() = nullptr;
  // The drill game option and its two flag words.
  int32_t (*drill_option)() = nullptr;
  uint32_t (*drill_flags)() = nullptr;
  uint32_t (*drill_flags2)() = nullptr;
  int32_t (*boot_sequence)() = nullptr;
  // The league's game record and the four game predicates that pick the
  // baskets' decals.
  int32_t (*GameMode_GetCurrentGameRecord)() = nullptr;  // 1 while one exists
  int32_t (*Main_IsPlayoffGame)() = nullptr;
  int32_t (*GameMode_CheckLeagueState)() = nullptr;
  int32_t (*GameMode_TestGameStateA)() = nullptr;
  int32_t (*GameMode_TestGameStateB)() = nullptr;
  int32_t (*GameMode_TestGameStateC)() = nullptr;
  // The rules' clocks (seconds).
  float (*Rules_GetShotClockDisplay)() = nullptr;
  float (*game_clock)() = nullptr;
  // The basket fade's gates.
  int32_t (*match_active)() = nullptr;
  int32_t (*match_updating)() = nullptr;
  int32_t (*instant_replay_active)() = nullptr;
  int32_t (*reel_in_phase6)() = nullptr;
  int32_t (*gameplay_camera_active)() = nullptr;
  int32_t (*PlayerModel_GetSeparateView)() = nullptr;
};

void Arena_SetCourtServices(const ARENA_COURT_SERVICES* services);  // null: the empty world
const ARENA_COURT_SERVICES& Arena_GetCourtServices();

// The answers with their empty-world defaults.
namespace arena_court {
int32_t PlayType();
int32_t PlayVariant();
uint32_t VenueFlags();
int32_t VenueKind();
int32_t IsStreetVenue();
int32_t BootSequence();
int32_t DrillOption();
uint32_t DrillFlags();
uint32_t DrillFlags2();
}  // namespace arena_court
