// Commentary line requests: what the commentary rules ask for (a venue,
// team, player, colour, loading or generic line, a hold that waits for a
// game event, a pending request for the next frame), each found through
// the speech lookup slots with its variant and take chosen (team, venue or
// player speech numbers, the game intensity, the take selectors and a
// per-user memory of recently heard takes), appended to the commentary
// player's pending slot and committed. Also the timers that ask the rules
// for more when there is silence. Lookup slots: 0 generic, 1 player
// (categories 112 speech id, 110 spoken name), 2 team and venue (116 team
// id, 115 venue), 3 colour (99), 4 and 5 rule sets, 7 stat lines, 8 and 9
// loading voice-over. Every request answers 0 while commentary is off.
#pragma once
#include <cstdint>

#include "audio/speech/commentary_state.h"
#include "audio/speech/speech_lookup.h"
#include "gameplay/gametype/core/director_event_ids.h"

constexpr int32_t COMMENTARY_MEMORY_USERS = 8;
constexpr int32_t COMMENTARY_MEMORY_ENTRIES = 128;
constexpr int32_t COMMENTARY_MEMORY_LIMIT = 127;

struct COMMENTARY_MEMORY_SLOT {
  uint32_t* profile;  // the user's stored entries, null when unused
  uint32_t entries[COMMENTARY_MEMORY_ENTRIES][2];
  uint32_t stamps[COMMENTARY_MEMORY_ENTRIES];
  int32_t count;
};
struct COMMENTARY_MEMORY {
  int32_t active;
  uint32_t now;  // minutes
  COMMENTARY_MEMORY_SLOT slots[COMMENTARY_MEMORY_USERS];
};
COMMENTARY_MEMORY& Audio_GetCommentaryMemory();

struct COMMENTARY_TEAM_OPTIONS {
  int32_t chance;  // percent
  int32_t set_subject;
  int32_t take;  // -1 free
  int32_t minutes;  // remembering time
  int32_t check;  // memory check
};
struct COMMENTARY_PLAYER_OPTIONS {
  int32_t avoid_repeat;
  int32_t use_player_id;
  int32_t use_name;
  int32_t allow_generic;
  int32_t fallback_line;
  int32_t fallback_stat;
  int32_t chance;
  int32_t take;
  int32_t variant;
  int32_t minutes;
  int32_t check;
};

int32_t Audio_PlayCommentaryLine(int32_t line, int32_t team_subject, int32_t take);
int32_t Audio_PlayColourLine(int32_t line, int32_t colour_subject, int32_t take);
int32_t Audio_PlayLoadingPlayerLine(int32_t line, int32_t player_subject, int32_t take);
int32_t Audio_PlayLoadingTeamLine(int32_t line, int32_t team_subject, int32_t take);
int32_t Audio_PlayLoadingVenueLine(int32_t line, int32_t team_subject, int32_t take);
int32_t Audio_GetLastLoadingLine();
int32_t Audio_PlayTeamLine(int32_t line, int32_t team_subject, const COMMENTARY_TEAM_OPTIONS& options);
int32_t Audio_PlayTeamOwnLine(int32_t team_subject, int32_t base_line);
int32_t Audio_PlayPlayerLine(int32_t line, int32_t player_subject, const COMMENTARY_PLAYER_OPTIONS& options);
int32_t Audio_PlayGenericLine(int32_t line, int32_t take, int32_t alternative, int32_t variant, int32_t subject);
int32_t Audio_PlaySetLine(int32_t set, int32_t line, int32_t take);
int32_t Audio_PlayStatSetLine(int32_t line, int32_t take);
int32_t Audio_PlayLookupLine(int32_t resident, SPEECH_LOOKUP* lookup, int32_t line, int32_t variant, int32_t take);
int32_t Audio_PlaySubjectStatLine(int32_t subject, int32_t value);
int32_t Audio_PlayEitherVariantLine(int32_t line, int32_t take);
int32_t Audio_PlayLineOrStat(int32_t line, int32_t subject, int32_t stat);

// The take of a generic line: its selector, else the lookup's pick.
int32_t Audio_PickGenericTake(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant);
// Variant and take (-1 free on entry) of a generic line; 0 when none.
int32_t Audio_ResolveGenericLine(SPEECH_LOOKUP* lookup, int32_t line, int32_t* variant, int32_t* take);

void Audio_AppendCommentaryHold(int32_t key);
void Audio_ReleaseCommentaryHold(int32_t key);
void Audio_ReleaseAllCommentaryHolds();
int32_t Audio_IsCommentaryHoldStep(const AUDIOSTREAM_SEGMENT* segment);
int32_t Audio_GetCommentaryHoldKey(const AUDIOSTREAM_SEGMENT* segment);
void Audio_SkipCommentaryToHold(int32_t key);

void Audio_SetCommentarySubject(int32_t subject);
void Audio_SetCommentaryPlayer(const void* player);
const void* Audio_GetCommentaryCurrentPlayer();
float Audio_GetCommentaryPlayerValue();
int32_t Audio_GetCommentarySubjectSide();
const void* Audio_GetCommentarySubjectPlayer();
const void* Audio_GetCommentarySubjectTeam();
int32_t Audio_GetRecentSpeakerId(int32_t name, int32_t previous);

void Audio_SetCommentaryRequest(const COMMENTARY_REQUEST& request);
void Audio_ClearCommentaryRequest(int32_t index);
int32_t Audio_HasCommentaryRequest();
int32_t Audio_HasCommentaryLine(int32_t slot, int32_t line, int32_t take, int32_t variant);
// A line of the commentary lookup (0) by line, number (its take; -1 picks
// one) and variant, appended to the open sequence or, with none open, played
// as a sequence of its own. x and extra are the callers' words the lookup
// does not take. The pick draws from the commentary's own generator, never
// the game's: what the commentary says changes no play.
int32_t Audio_QueueCommentaryLine(int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra);
// A commentary sequence: opened (the player's pending slot reserved),
// closed to play it.
int32_t Audio_IsCommentarySequenceOpen();
void Audio_OpenCommentarySequence();
void Audio_CloseCommentarySequence();

int32_t Audio_RememberCommentaryLine(int32_t kind, int32_t line, int32_t variant, int32_t take, int32_t minutes);
// The take to play (in/out through take when given); -1 when none.
int32_t Audio_PickCommentaryTake(int32_t kind, int32_t category, int32_t line, int32_t variant, int32_t odd_only,
                                 int32_t* take);
void Audio_LoadCommentaryMemory();
void Audio_SaveCommentaryMemory();
void Audio_UpdateCommentaryMemoryClock();

void Audio_UpdateCommentaryTimers(float dt);
void Audio_ServiceCommentaryRequest();
