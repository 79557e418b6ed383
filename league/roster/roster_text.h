// The roster's texts: zero-terminated UTF-16 strings in the blob's text
// pool (header words next 480, start 484, end 488), reached through
// references of their records. Texts written during play are appended to
// the pool, which only grows, and registered as dirty strings (table 1) so
// that they can be released again; the used dirty records are the leading
// ones with a text, the first without ends them. Also the team and venue
// copies of a team file, their sizes and the localised record names.
//
// Every pool and dirty-string operation checks the pool's and the table's
// bounds, so a damaged header gives null or nothing, never a write outside
// the pool. A full pool gives null and changes nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct ROSTERDATA;
struct TEAMDATA;
struct STADIUMDATA;
struct UNIFORMDATA;

// Copies the text and its terminator to any blob's pool; null for a null
// text or when the copy would end past the pool end.
char16_t* RosterData_AddPoolText(ROSTERDATA* blob, const char16_t* text);
// In the installed roster: copies the text with its terminator and advances
// next by n characters (callers pass length + 1); null unless next + n
// characters stays below the pool end, or when n cannot hold the text.
char16_t* RosterData_AddText(const char16_t* text, int32_t n);
char16_t* RosterData_GetTextPoolStart();
int32_t RosterData_GetTextPoolFree();
// The terminator of the first NAMEDATA text: a shared empty text.
const char16_t* RosterData_GetEmptyText();

int32_t RosterData_FirstFreeDirtyText();
// 1 with the index when a used record refers to exactly that address; else
// 0 with the number of records scanned.
int32_t RosterData_IsDirtyText(const char16_t* text, int32_t* out_index);
// The last used record moves into the released one's place and is cleared;
// the pool space stays taken.
void RosterData_ReleaseDirtyText(const char16_t* text);

// Team files: the record goes to *record_cursor, its texts to
// *text_cursor; both cursors advance past what was written. The caller
// sizes the output with the size functions below.
void RosterData_CopyTeamToBlob(const TEAMDATA* team, uint8_t** record_cursor, char16_t** text_cursor);
// A null text is written as an empty one.
void RosterData_CopyVenueToBlob(const STADIUMDATA* arena, uint8_t** record_cursor, char16_t** text_cursor);
void RosterData_GetTeamBlobSize(const STADIUMDATA* arena, const TEAMDATA* team, const TEAMDATA* second_team,
                                const UNIFORMDATA* first_uniform, const UNIFORMDATA* second_uniform,
                                uint32_t* out_record_bytes, uint32_t* out_text_bytes);
// Record and text bytes rounded up to a multiple of 4; 0 for a null team.
uint32_t RosterData_GetTeamBlobByteSize(const TEAMDATA* team, const TEAMDATA* second_team,
                                        const UNIFORMDATA* first_uniform, const UNIFORMDATA* second_uniform,
                                        const STADIUMDATA* arena);
void RosterData_GetVenueExportSize(const STADIUMDATA* arena, uint32_t* out_record_bytes, uint32_t* out_text_bytes);
void RosterData_GetTeamExportSize(const TEAMDATA* team, uint32_t* out_record_bytes, uint32_t* out_text_bytes);

// A record with its text at +0 and a text id at +8 (players, staff, name
// records): the localised text of the id when it is non-zero, else the
// stored text.
const char16_t* RosterData_GetLocalizedName(const void* record);

// A player's name text: the name of his first text and text id (as
// RosterData_GetLocalizedName gives it) and his second text, a space
// between, into out (capacity characters, cut and always terminated); out,
// or null for a null player or buffer.
constexpr int32_t ROSTERDATA_NAME_TEXT_CAPACITY = 96;
const char16_t* RosterData_GetPlayerNameText(const PLAYERDATA* player, char16_t* out, int32_t capacity);
