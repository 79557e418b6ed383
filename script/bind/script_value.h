// The script value: the interpreter's stack slot, the object an accessor
// reads and the result it writes. Its payload is an array of pointer-wide
// words, each a float, a 32-bit integer or a native pointer (a four-float
// vector overlays words 0 and 1), so value word k is slot k and a pointer
// never reaches into the next word. Numbers are floats in word 0 whatever
// the type word says; objects are pointers, never owned. Records carried
// inside a value (the stat selector, the stat line, the stat context, a stat
// query of 20 words) occupy the words from word 0 on. The layout is native:
// no stored or wire format holds a script value.
//
// Every setter takes the destination first and returns the success flag
// that the calling accessor passes on. A number written to a word clears
// the word's upper half, so a null test on the word holds. Main thread only.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "stats/context/stat_context.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

// A stat selector: word 0 a player, 1 a team, 2 a selector index (the
// window kind of the window stats), 3 a scope, 4 an extra word.
struct STAT_SELECTOR {
  const PLAYERDATA* player;
  const TEAMDATA* team;
  alignas(8) int32_t index;
  alignas(8) int32_t scope;
  alignas(8) int32_t extra;
};

// A stat line, and the player- and team-statistics values it is made from:
// word 0 a team, 1 a player (the player wins when both are set), 3 the
// scope; the extra word is the value's own (SCRIPT_VALUE::extra).
struct STAT_LINE_PAYLOAD {
  const TEAMDATA* team;
  const PLAYERDATA* player;
  alignas(8) uint32_t unused;
  alignas(8) int32_t scope;
};

constexpr int32_t SCRIPT_VALUE_WORDS = 20;  // a stat query's 20 words
using SCRIPT_WORD = uintptr_t;

union SCRIPT_PAYLOAD {
  SCRIPT_WORD words[SCRIPT_VALUE_WORDS];
  float vector[4];
  STAT_SELECTOR selector;
  STAT_LINE_PAYLOAD line;
  StatContext context;
};
static_assert(sizeof(SCRIPT_WORD) == sizeof(void*), "a word holds a native pointer");
static_assert(sizeof(SCRIPT_PAYLOAD) == SCRIPT_VALUE_WORDS * sizeof(SCRIPT_WORD) &&
                  sizeof(StatContext) <= sizeof(SCRIPT_PAYLOAD) && sizeof(STAT_SELECTOR) == 5 * sizeof(SCRIPT_WORD) &&
                  sizeof(STAT_LINE_PAYLOAD) == 4 * sizeof(SCRIPT_WORD) && sizeof(float[4]) <= 2 * sizeof(SCRIPT_WORD),
              "the payload carries a stat query and the statistics' records whole, one word per slot");

struct SCRIPT_VALUE {
  uint32_t type;         // 0 a plain number, 1 whole, 2 unsigned, 3 and above an object type
  uint32_t reserved[3];  // the first carries the possession index in an evaluation context
  alignas(16) SCRIPT_PAYLOAD value;
  uint32_t extra;     // some object types keep a text reference here
  int32_t direction;  // a court position's attack direction (+1 or -1)
  uint32_t tail[14];  // never written by the setters; whole-record copies carry it
};

// Word k of the payload read as a float, a 32-bit word or a pointer (k
// below SCRIPT_VALUE_WORDS).
inline float Script_GetValueNumber(const SCRIPT_VALUE* v, int32_t k = 0) {
  return std::bit_cast<float>(static_cast<uint32_t>(v->value.words[k]));
}
inline uint32_t Script_GetValueWord(const SCRIPT_VALUE* v, int32_t k = 0) {
  return static_cast<uint32_t>(v->value.words[k]);
}
inline const void* Script_GetValueObject(const SCRIPT_VALUE* v, int32_t k = 0) {
  return reinterpret_cast<const void*>(v->value.words[k]);
}
// Writes word k; a float or 32-bit word clears the upper half.
inline void Script_PutValueNumber(SCRIPT_VALUE* v, int32_t k, float number) {
  v->value.words[k] = std::bit_cast<uint32_t>(number);
}
inline void Script_PutValueWord(SCRIPT_VALUE* v, int32_t k, uint32_t word) { v->value.words[k] = word; }
inline void Script_PutValueObject(SCRIPT_VALUE* v, int32_t k, const void* object) {
  v->value.words[k] = reinterpret_cast<SCRIPT_WORD>(object);
}
inline void Script_GetValueVector(const SCRIPT_VALUE* v, float out[4]) { std::memcpy(out, v->value.words, 16); }
// Word k's float truncated toward zero, saturated to 32 bits; NaN is 0.
int32_t Script_GetValueInt(const SCRIPT_VALUE* v, int32_t k = 0);

// What the setters read of the running match. The table is copied; null
// restores the empty world (a player record maps to no in-match record).
// What the rules read of a possession's record: whether the home side had
// the ball, the swing run and the lead changes, and per side (home, away)
// its largest lead so far, its four stamps (-1 unset: when it fell behind,
// stopped leading, began its current lead of 10 or more, last led by 10 or
// more) and the player the record features for it.
struct SCRIPT_POSSESSION_STANDING {
  int32_t offence_is_home;
  int32_t swing_run;
  int32_t lead_changes;
  float fell_behind[2];
  float lost_lead[2];
  int32_t largest_lead[2];
  float ten_up_start[2];
  float last_ten[2];
  const PLAYERDATA* featured[2];
};

struct SCRIPT_GAME_SERVICES {
  // The record the running match uses for a player record (the in-match
  // player of the same unique id), null when none.
  const void* (*find_match_player)(const void* player);
  // 0 while the in-match records belong to no match (a match has ended and
  // the next has not started); null: they are current.
  int32_t (*match_records_current)();
  // Shot query n (0..98) of the history for a player and a club: 1 when the
  // walk reached its stop, with *count the shots counted; null: never.
  int32_t (*ScriptBind_RunShotQuery)(int32_t n, const PLAYERDATA* player, const TEAMDATA* club, int32_t* count);
  // The newest node of the director-event history, null when none; the
  // game-clock and elapsed-time stamps new director events receive.
  const void* (*newest_event)();
  float (*event_clock)();
  float (*elapsed_time)();
  // The rule runtime's calls out; a null entry answers no match, not
  // updating, not blocked, no reel, never cooling down, and adds no timer.
  int32_t (*active_match)();
  int32_t (*is_match_updating)();
  int32_t (*add_timed_callback)(int32_t owner, void (*callback)(uint32_t argument), float seconds,
                                uint32_t argument);
  int32_t (*presentation_blocked)();
  int32_t (*reel_playing)();
  // The long cooldowns of a rule (database, rule record).
  int32_t (*is_rule_on_long_cooldown)(const void* database, const void* rule);
  void (*start_long_cooldown)(const void* database, const void* rule);
  // The arena's line calls that the speech natives forward to; null plays nothing.
  int32_t (*Arena_PlaySubjectLineVariant)(int32_t subject, int32_t line, int32_t extra, int32_t variant,
                                          int32_t extra2);
  int32_t (*Arena_PlayCallWithFollowUp)(int32_t subject, int32_t line, int32_t extra);
  // The director-event history as the raised events read it: a node's id,
  // game-time stamp and payload part, the possession it lies in and the
  // current one, the searches and a node's primary player; and the poster.
  // Null entries answer no node, no part, possession -1, and post nothing.
  int32_t (*Replay_GetEventId)(const void* node);
  float (*Replay_GetEventStamp)(const void* node);
  const void* (*Replay_GetEventPart)(const void* node, int32_t part);
  int32_t (*Replay_GetPossessionOfEvent)(const void* node);
  int32_t (*Replay_GetPossessionIndex)();
  const void* (*Replay_FindEvent)(int32_t id);
  const void* (*Replay_FindOlderEvent)(const void* node, int32_t id);
  const void* (*Replay_FindNewerEventInPossession)(const void* node, int32_t id);
  const void* (*Replay_FindNewestEventInPossession)(int32_t id, int32_t possession);
  // The rules' view of the history: a node's elapsed-time stamp and
  // neighbours, and the searches by id (within the current possession, newer
  // than a node, older within its possession, first of the current or of
  // possession k, present in the current possession, newest of possession k).
  float (*Replay_GetEventElapsed)(const void* node);
  const void* (*Replay_GetNewerEvent)(const void* node);
  const void* (*Replay_GetOlderEvent)(const void* node);
  const void* (*Replay_FindEventInPossession)(int32_t id);
  const void* (*Replay_FindEventAfter)(const void* node, int32_t id);
  const void* (*Replay_FindOlderEventInPossession)(const void* node, int32_t id);
  const void* (*Replay_FindFirstEventInPossession)(int32_t id);
  const void* (*Replay_FindFirstEventOfPossession)(int32_t id, int32_t possession);
  int32_t (*Replay_HasEventInPossession)(int32_t id);
  const void* (*Replay_GetPossessionStart)(int32_t id, int32_t possession);
  const void* (*Presentation_GetEventPlayer)(const void* node);
  void (*Presentation_PostDirectorEvent)(int32_t id, const void* part0, const void* part1);
  // Whether a side's coaching profile and its player matchups are set;
  // null answers not set.
  int32_t (*coach_profile_set)(int32_t side);
  int32_t (*coach_matchups_set)(int32_t side);
  // The rule layer's reads of the shell, the loading screens and the
  // arena's display; null answers not suspended, no fade, not starting,
  // no loading flags and content 0, and shows nothing.
  int32_t (*Main_IsMatchSuspended)();
  int32_t (*Main_IsScreenFadeActive)();
  int32_t (*Main_IsStartingMatch)();
  int32_t (*loading_flags)();
  int32_t (*Arena_GetDisplayContent)(int32_t channel);
  void (*Arena_ShowDisplayContent)(int32_t channel, int32_t content);
  // What the rule layer's natives drive or ask elsewhere: the actor core's
  // players-hidden flag, the shoe commercial's player loader, whether both
  // teams' players are ready, the ladder battle's rung, the dunk contest's
  // prompt handlers, the set play's restart, the controller slots' input
  // (present, pressed this frame, the confirm buttons, axes), the rules'
  // era word and the era selector, the featured and scheduled games of the
  // side lookups. Null entries do nothing and answer 0 or null.
  void (*Actor_SetPlayersHidden)(int32_t hidden);
  void (*shoe_commercial_advance)(float amount);
  int32_t (*players_ready)();
  void (*ladder_rung)();
  void (*dunk_prompt)(int32_t entry);
  void (*set_play_restart)();
  int32_t (*Online_IsControllerPresent)(int32_t slot);
  uint32_t (*Online_GetInputPressed)(int32_t slot);
  uint32_t (*confirm_mask)();
  float (*Online_GetInputAxis)(int32_t slot, int32_t axis);
  int32_t (*rules_era_word)();
  int32_t (*era_selector)();
  const SCHEDULE_GAME* (*find_team_game)(int32_t mode, uint32_t date_key, const void* club, const void* other);
  // What the intro topics read: the speech banks' player and team lines,
  // the 11-bit arena ids of the venue and of a team's arena (-1 none), the
  // crowd's share of the venue's capacity, the current game's kind 1 or 3,
  // phase 1 or 2 and category-25 tests, whether a team played a scheduled
  // game before the current one, the club-status test, the date's special
  // day (-1 none), the statistics context value of the home team, the
  // presentation's story conditions (27 injured and returning players, 35
  // and 36 recent records) and its blocked test, and the commentary
  // sequencer that plays a segment (its callback hears each finished
  // sound; null for the end of the speech).
  int32_t (*Audio_HasPlayerLine)(const void* player, int32_t line);
  int32_t (*Audio_HasTeamLine)(const void* team, int32_t line);
  int32_t (*venue_arena_id)();
  int32_t (*team_arena_id)(const void* team);
  float (*crowd_fill)();
  // The presentation's player-of-the-game score of an in-match player; and
  // the opponent an actor faces (the other side's first player in
  // one-on-one rules, else the closest within 182.88 cm in front), null
  // when none.
  float (*Presentation_GetPerformanceScore)(const PLAYERDATA* player);
  // The speech line id registered for a player's name (nickname 0) or his
  // nickname's text (1), -1 when none.
  int32_t (*Speech_FindPlayerNameLine)(const void* player, int32_t nickname);
  // The crowd momentum tracker's two values of a side (0 home, 1 away):
  // which 0 its recent momentum, 1 its long one.
  float (*Crowd_GetSideMomentum)(int32_t side, int32_t which);
  const void* (*Actor_FindFacedDefender)(const void* actor);
  // The replay capture table: an object's active record with the latest
  // start time (null when none), a record's start time and its parameter
  // word (three signed fields at bits 1-4, 5-10, 11-16).
  const void* (*Replay_FindNewestCaptureRecord)(const void* object);
  float (*Replay_GetCaptureRecordStart)(const void* record);
  uint32_t (*Replay_GetCaptureRecordParameters)(const void* record);
  int32_t (*game_test)(const SCHEDULE_GAME* game, int32_t test);
  int32_t (*has_previous_game)(const void* team);
  int32_t (*club_status_five)(const void* team);
  int32_t (*special_day)();
  float (*home_context_value)();
  int32_t (*story_condition)(int32_t id);
  int32_t (*Audio_PlayTopicSegment)(void (*done)(const void* sound));
  // The play transition's calls: the overlays' warp report, shown test and
  // show (the element shown, null for none), the camera's cut and whether
  // the gameplay camera is active, the shell's fade from a colour and the
  // renderer's screen transition; and the name hash of an actor's current
  // animation (0 for none). Null entries do nothing and answer 0.
  void (*Overlay_ReportWarp)();
  int32_t (*Overlay_IsElementShown)(uint32_t name_hash);
  const void* (*Overlay_ShowTransition)(uint32_t name_hash);
  void (*Camera_RequestCut)();
  int32_t (*Camera_IsGameplayActive)();
  void (*Main_FadeInFromColour)(uint32_t colour, float seconds);
  void (*Gfx_StartScreenTransition)(float seconds);
  uint32_t (*Anim_GetCurrentNameHash)(const void* actor);
  // The speech service's chatter queue: lookup 13 with a subject (then the
  // pending line parameters reset), lookup 13 with subject 9999, and
  // lookup 14 (mode 1, then the reset). Null queues nothing.
  void (*Audio_QueueChatterLine)(int32_t subject, int32_t line, int32_t extra, float delay, int32_t attempts);
  void (*Audio_QueueChatterLineNoSubject)(int32_t line, int32_t extra, float delay, int32_t attempts);
  void (*Audio_QueueChatterLineEx)(int32_t subject, int32_t line, float delay, int32_t attempts, float level_a,
                                   float level_b);
  // A player's 16-bit speech number read as signed; null answers -1.
  int32_t (*Player_GetSpeechNumber)(const void* player);
  // The career database's reads: the loading screens' state word, a
  // presentation sequence running, the front-end page's mode state, the
  // career's use count, grade, listed team and season test (-1: an input
  // is missing). Null entries answer 0 (the test: missing).
  int32_t (*presentation_sequence_active)();
  int32_t (*FrontEndPage_GetModeState)();
  int32_t (*GameMode_GetCareerUseCount)();
  int32_t (*GameMode_GetCareerGrade)();
  int32_t (*Career_HasListedTeam)();
  int32_t (*career_season_test)();
  // Possession k's record as the rules read it; 0 when the possession kept
  // none (null: none kept). The in-match team copy of side 0 (home) or 1,
  // null outside a match.
  int32_t (*possession_standing)(int32_t possession, SCRIPT_POSSESSION_STANDING* out);
  const TEAMDATA* (*side_team)(int32_t side);
  // The team a stat query's reference dates belong to: a player's in-match
  // side (home first), else his roster team; a team itself. Null: none.
  const TEAMDATA* (*Overlay_GetQueryTeam)(const StatContext* query);
  // The presentation's current stat (0 when none is set) and entry k
  // (0..25) of the overlays' flag table. Null entries answer none and 0.
  int32_t (*Overlay_GetCurrentStatId)();
  int32_t (*Overlay_GetOverlayFlag)(int32_t k);
  // What the game namespaces read of the shell, the front end, the crowd
  // and its excitement, the drills and the presentation. Null entries
  // answer: a side controlled (0), selection code 0, the selected value 0
  // (its layer off), system count 0, no possession record, crowd levels 0,
  // gameplay values 0, excitement 0, the drill verdict open (0), no sorted
  // drill result (-1) and no commercial loaded.
  int32_t (*Main_IsNoControllerActive)();
  int32_t (*Presentation_GetSelectionCode)();
  int32_t (*Anim_GetSelectedValue)();
  int32_t (*Util_GetSystemCount)();
  int32_t (*possession_flag)(int32_t possession, int32_t* flag);
  float (*CrowdResponse_GetLevel)();
  float (*CrowdResponse_GetSlotLevel)(int32_t slot);
  float (*Gameplay_GetSideValue)(int32_t side);
  float (*Gameplay_GetSharedValue)();
  float (*Gameplay_GetScaledLevel)(int32_t level);
  float (*crowd_excitement)(int32_t row);
  int32_t (*GameType_GetDrillVerdict)();
  int32_t (*drill_best_result)();
  int32_t (*commercial_player)(int32_t* player_id);
  // The studio show's two highlight segments (0 and 1: item count, game
  // word, value k 0..2) and the two natives' receivers. Null answers 0 and
  // does nothing.
  int32_t (*FrontEndPage_GetStudioItemCount)(int32_t segment);
  int32_t (*FrontEndPage_GetStudioSegmentGame)(int32_t segment);
  int32_t (*FrontEndPage_GetStudioSegmentValue)(int32_t segment, int32_t k);
  void (*Presentation_SetTeamStateScenario)(int32_t scenario, int32_t flag);
  void (*Overlay_PollClipboardUsers)(uint32_t value);
};
const SCRIPT_GAME_SERVICES& Script_GetGameServices();
void Script_SetGameServices(const SCRIPT_GAME_SERVICES* services);

// 0, writing nothing, when either is null; else the whole source, then the type.
int32_t Script_CopyValueWithType(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source, uint32_t type);
int32_t Script_SetValueType(SCRIPT_VALUE* value, uint32_t type);
// Word 0 = the integer as the nearest float (ties to even); 1.
int32_t Script_SetIntValue(SCRIPT_VALUE* value, int32_t number, uint32_t type);
// As Script_SetIntValue; 0, writing nothing, for a negative integer.
int32_t Script_SetNonNegIntValue(SCRIPT_VALUE* value, int32_t number, uint32_t type);
int32_t Script_SetFloatValue(SCRIPT_VALUE* value, uint32_t type, float number);
// Word 0 = 1.0 for a nonzero flag, else 0.0; 1.
int32_t Script_SetBoolValue(SCRIPT_VALUE* value, int32_t flag, uint32_t type);
// Words 0-1 = the four floats; 0, writing nothing, for a null pointer.
int32_t Script_SetVectorValue(SCRIPT_VALUE* value, const float* vector, uint32_t type);
// Word 0 = the object's in-match record when the match has one, else the
// object itself; 1 for a non-null object, else 0 (written either way).
int32_t Script_SetObjectValue(SCRIPT_VALUE* value, const void* object, uint32_t type);
// Word 0 = the date's raw 32 bits; whether the date is valid (written either way).
int32_t Script_SetDateValue(SCRIPT_VALUE* value, uint32_t date, uint32_t type);
// Word 0 = the pointer; 1 when it is non-null (written either way).
int32_t Script_SetPointerValue(SCRIPT_VALUE* value, const void* pointer, uint32_t type);
int32_t Script_SetPointerValueAlways(SCRIPT_VALUE* value, const void* pointer, uint32_t type);
// Word 0 = the exact unsigned value rounded once to the nearest float; 1.
int32_t Script_SetUnsignedValue(SCRIPT_VALUE* value, uint32_t number, uint32_t type);
// The direction (the offence's attack direction for 0) and the four floats
// with w forced to 1.0; 0, writing nothing, for a null pointer.
int32_t Script_SetOwnedVectorValue(SCRIPT_VALUE* value, const float* vector, int32_t direction, uint32_t type);
// Words 0 and 1 = a game and a team; word 2 = the third word, or for 0 the
// team's opponent in the game (0 when either is null). 1 when both pointers
// are non-null (written either way).
int32_t Script_SetPairValue(SCRIPT_VALUE* value, const void* first, const void* second, const void* third,
                            uint32_t type);
int32_t Script_SetObjectIndexValue(SCRIPT_VALUE* value, const void* object, uint32_t index, uint32_t type);
// Words 0 and 1 = the in-match records of the two objects (as
// Script_SetObjectValue); 0, writing nothing, when either is null.
int32_t Script_SetObjectPairValue(SCRIPT_VALUE* value, const void* first, const void* second, uint32_t type);
// Words 0-2; 1 when the second word is nonzero (written either way).
int32_t Script_SetTripleValue(SCRIPT_VALUE* value, uint32_t first, uint32_t second, uint32_t third, uint32_t type);
// Type 0 numbers; 1.
int32_t Script_SetNumberValue(SCRIPT_VALUE* value, int32_t number);
int32_t Script_SetFloatNumberValue(SCRIPT_VALUE* value, float number);
// The accessor of every cast row: the whole source, then type 0 (the
// dispatcher stamps the row's result type); 0, writing nothing, when either
// is null.
int32_t Script_CastToBase(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source);
// Word 0 = 0.0, type 0; 1.
int32_t Script_SetZeroNumber(SCRIPT_VALUE* value);
