// The team-AI data image of the league saves, and the player references of
// the game snapshot streams.
//
// The team AI keeps no data between matches yet, so its image is empty:
// size 0, nothing written or read.
//
// A snapshot stream (TEAMAI_STREAM, gameplay/rules/state/snapshot_stream.h) is a
// cursor over a byte buffer with its end and a mode. A player reference
// travels as a 32-bit game slot, little-endian: the player's slot within
// its side, + 12 for the away side (side bits 10-11 of the in-match
// record's flag word), -1 for none. A team reference is 0 home, 1 away, -1 none; an actor reference
// is the actor's id (unique over the match's pools), -1 none. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/rules/state/snapshot_stream.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr uint32_t TEAMAI_SAVE_CAPACITY = 52224;
constexpr int32_t TEAMAI_GAME_SLOTS = 24;  // 12 a side

uint32_t TeamAI_GetSaveDataSize();
void TeamAI_WriteSaveData(void* buffer);
void TeamAI_ReadSaveData(const void* buffer);

// The byte size of the saved in-game state: the gameplay snapshot run in
// its measuring mode from cursor 0 (0 when it cannot be measured).
uint32_t TeamAI_GetSavedStateSize();
// Match start: with the local resume option set, the held snapshot (the
// resume buffer the save code loaded) is read into the match and the ball
// code's resume follow-up runs (a refused snapshot reads nothing and runs
// none); then the option is cleared and the buffer zeroed over the saved
// state's size. Returns 1 when a saved state was read.
int32_t TeamAI_RestoreSavedStateAtStart();
// The ball code's resume follow-up; null none.
void TeamAI_SetResumeFollowUp(void (*follow_up)());

// Writes or reads one reference and advances the cursor by 4. Returns 0
// when fewer than 4 bytes are left (nothing moves), when writing a player
// that has no game slot, and when a read slot lies outside -1..23 or names
// no player of the running match: the reference is then null. Other modes
// only advance.
int32_t TeamAI_SerializePlayerRef(TEAMAI_STREAM* stream, PLAYERDATA** reference);
// One 32-bit little-endian word: written from *value, or read (and
// checked) into it. 0 when fewer than 4 bytes are left (nothing moves);
// otherwise the cursor advances by 4 in every mode.
int32_t TeamAI_SerializeWord(TEAMAI_STREAM* stream, int32_t* value);
// The team's side index (-1 none). Reading -1 gives none, 0 the home team
// and any other value the away team, as the stored stream has always
// read it.
int32_t TeamAI_SerializeTeamRef(TEAMAI_STREAM* stream, TEAM_GAME_RECORD** reference);
// The actor's id (-1 none); reading finds the actor of that id in the
// all-actor list. Returns 0 when writing an actor outside the list or when
// a read id other than -1 names no actor (the reference is then null). A
// checking read tests the id and leaves the reference; so does the player
// reference with its slot.
int32_t TeamAI_SerializeActorRef(TEAMAI_STREAM* stream, GAME_ACTOR** reference);
// Copies n bytes from the object to the stream (write) or back (read);
// other modes copy nothing. The cursor advances by n in every mode. A step
// that would pass the stream's end copies nothing, leaves the cursor and
// returns 0; null arguments also return 0.
int32_t TeamAI_SerializeBytes(TEAMAI_STREAM* stream, void* object, uint32_t n);
// The record's third and fourth 32-bit words, one 4-byte step each.
int32_t TeamAI_SerializeWordPair(TEAMAI_STREAM* stream, void* record);
// The game slot of a player, -1 for null or a player outside the match.
int32_t TeamAI_GetGameSlot(const PLAYERDATA* player);
// The player of a game slot 0..23 (the side's player with that slot);
// null for -1, for any other value and for a slot no player has.
PLAYERDATA* TeamAI_GetPlayerOfGameSlot(int32_t slot);
