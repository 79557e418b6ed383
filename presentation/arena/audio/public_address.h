// The public-address announcer: the PA voice ("SpeechPA") that reads lines
// of lookup 10 and calls player and team names from lookup 11, and the PA
// chant channel ("SpeechPAChant") that plays chants placed in the arena.
// Every line asked of either channel is written to the request log with
// its id, number and variant. Special line ids are answered by composing
// functions instead of the lookup. Main thread only.
#pragma once
#include <cstdint>

class SPEECH_LOOKUP;
struct AUDIO_STREAM_FORMAT;

constexpr int32_t ARENA_PA_LOOKUP = 10;
constexpr int32_t ARENA_PA_NAMES_LOOKUP = 11;
constexpr int32_t ARENA_PA_JERSEY_LINES = 9000;
constexpr int32_t ARENA_PA_FALLBACK_NUMBER = 999;
constexpr int32_t ARENA_PA_SPECIAL_LINES = 141;

// The line ids answered by composing functions, ascending.
extern const int32_t ARENA_PA_SPECIAL_LINE_IDS[ARENA_PA_SPECIAL_LINES];
// 1 for a special id (binary search of the table).
int32_t Arena_IsPASpecialLine(int32_t line);

// What the PA reads of the game. Subjects are presentation subject ids.
struct ARENA_PA_SERVICES {
  int32_t (*play_type)() = nullptr;
  int32_t (*reel_maker_busy)() = nullptr;
  // 0, 1 players, 2 teams, 3 events, other none.
  int32_t (*subject_category)(int32_t subject) = nullptr;
  const void* (*subject_player)(int32_t subject) = nullptr;
  int32_t (*subject_team_pa_id)(int32_t subject) = nullptr;
  // The player's PA name id from the first- or last-name table (-1 none),
  // whether its name order is swapped, its two variant bits, its jersey.
  int32_t (*player_pa_name)(const void* player, int32_t first) = nullptr;
  int32_t (*player_name_swapped)(const void* player) = nullptr;
  int32_t (*player_variant_bits)(const void* player) = nullptr;
  int32_t (*player_jersey)(const void* player) = nullptr;
  int32_t (*player_pa_number)(const void* player) = nullptr;
  // Side tests of the newest director event against the home side: its own
  // side, and the side of its foul (this or the previous possession).
  int32_t (*event_side_is_home)() = nullptr;
  int32_t (*foul_side_is_home)() = nullptr;
  // The composing function of a special id: 1 with the number found.
  int32_t (*compose_special_line)(int32_t line, int32_t variant, int32_t* number) = nullptr;
  uint32_t (*random)() = nullptr;
  // The presentation flag word and the game state (PA scenes).
  uint32_t (*presentation_flags)() = nullptr;
  int32_t (*game_state)() = nullptr;
  int32_t (*play_type_option)() = nullptr;
  // The player in a side's lineup slot 1..5 (null when empty), a team
  // subject's team PA id and a player's speech number.
  const void* (*court_player)(const void* side, int32_t slot) = nullptr;
  int32_t (*player_speech_number)(const void* player) = nullptr;
  // Every line asked of either channel, as its one-line text.
  void (*report_request)(const char* text) = nullptr;
  // The match player with a 16-bit player id (null when none plays), and
  // whether presentation is blocked (no callout then).
  const void* (*player_by_id)(uint16_t player_id) = nullptr;
  int32_t (*presentation_blocked)() = nullptr;
};
void Arena_SetPAServices(const ARENA_PA_SERVICES* services);
const ARENA_PA_SERVICES& Arena_GetPAServices();

// One line asked of a channel: 0 PA, 1 chant.
struct ARENA_PA_REQUEST {
  int32_t channel;
  int32_t lookup;
  int32_t line;
  int32_t number;
  int32_t variant;
};
struct ARENA_PA_LOG {
  ARENA_PA_REQUEST requests[64];
  int32_t count;  // every request ever written; the last 64 kept
};
const ARENA_PA_LOG& Arena_GetPALog();
void Arena_ClearPALog();

// Channels (match start and end, with the data of lookup 10).
void Arena_StartPAChannel(const AUDIO_STREAM_FORMAT* data);
void Arena_StartPAChantChannel(const AUDIO_STREAM_FORMAT* data);
void Arena_StopPAChannels();
void Arena_UpdatePAQueue(float dt);
void Arena_UpdatePAChantQueue(float dt);
int32_t Arena_IsPAActive();
int32_t Arena_IsPAChantActive();
// The breaks and the ceremonies: the PA's lines stop at once (its channel
// stays open for the next), and whether a line is still to be heard.
void Arena_StopPaSpeech();
int32_t Arena_IsPaSpeechPending();

// Lines.
int32_t Arena_GetLineTeamVariant(int32_t line);
// Fills *number with the number found; 1 when the line exists.
int32_t Arena_FindPALine(int32_t line, int32_t variant, int32_t* number);
// PA lookup: (line, variant, number), the other variant, then the first
// variant with 999; the names lookup: one try. Variant and number follow
// what matched.
int32_t Arena_QueryPALineWithFallback(SPEECH_LOOKUP* lookup, int32_t line, int32_t* variant, int32_t* number);
// The subject's player (0, 1) or team (2) kind; -1 none.
int32_t Arena_GetSubjectKind(int32_t subject);
// The PA id of a player's name (first or last table), or its jersey line
// 9000 + jersey mod 100 when the names lookup has no such name.
int32_t Arena_GetPlayerPAId(const void* player, int32_t first, int32_t variant);
int32_t Arena_GetPlayerPAName(uint32_t name_word);
int32_t Arena_CallSubjectName(int32_t first, int32_t subject, int32_t variant_kind);
// A player's first or last name (the jersey line when he has no PA name).
int32_t Arena_CallPlayerName(int32_t first, const void* player, int32_t variant_kind);
// The scorer's callout after a basket: the PA calls the last name of the
// match player with that id, unless presentation is blocked.
void Audio_PlayPlayerCallout(uint16_t player_id);
void Arena_ClearPABusy();
// The PA fade: the queue's level follows the volume scale.
void Arena_UpdatePAFade();
// The PA channel's front share (0.5 without surround output).
void Arena_SetPABalance(float balance);
// The PA queue's line finder: (line, variant, number) in a lookup.
int32_t Arena_FindPALineInLookup(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant, int32_t number);
// The variant tests: lookup slot 4 + which (which 0..2) holds the line.
int32_t Arena_HasVariantLine(int32_t which, int32_t line, int32_t variant);
int32_t Arena_GetSubjectPAId(int32_t subject);
int32_t Arena_GetTeamPAId(int32_t subject);
int32_t Arena_GetPlayerSpeechNumber(const void* player);
// Among the side's court slots 1..5, a uniformly random player other than
// the given one (the k-th candidate replaces the choice with chance 1/k).
const void* Arena_PickOtherCourtPlayer(const void* side, const void* player);

// Rule-database natives.
int32_t Arena_ScriptPlayPALine(int32_t line, int32_t kind);
int32_t Arena_ScriptPlayPAChant(int32_t line, int32_t subject, float volume, float x, float z, int32_t random,
                                int32_t mode);
int32_t Arena_ScriptCallFirstName(int32_t subject, int32_t variant_kind);
int32_t Arena_ScriptCallLastName(int32_t subject, int32_t variant_kind);
int32_t Arena_ScriptCallFullName(int32_t subject, int32_t variant_kind);
int32_t Arena_ScriptStartPAQueue();
int32_t Arena_ScriptIsPABusy();
void Arena_ScriptSetPAVolumeScale(float x);
void Arena_ScriptBeginPASequence();
void Arena_ScriptEndPASequence();
void Arena_ScriptSetPAQueueValue(float x);

// Queries.
int32_t Arena_IsPAChantPlaying();
int32_t Arena_IsPAChantAvailable();
int32_t Arena_IsPASceneAllowed();
float Arena_GetPAVolumeScale();
// The chant's placement as last set: bus sends, balance and side position.
struct ARENA_PA_CHANT_PLACEMENT {
  float sends[3];
  float volume;
  float balance;
  float side;
};
const ARENA_PA_CHANT_PLACEMENT& Arena_GetPAChantPlacement();
