// A player whose collision shape meets the court-side area either stops at
// the edge of a side zone or plays an avoid clip against the court-side
// actor in his way. His planar velocity, capped at 152.4 cm/s and carried
// 1.5 s ahead, is the probe: the side-zone stop is tried first, then the
// first court-side actor, in all-actor list order (not the nearest), whose
// circle the probe enters. Each kind of court-side actor has its table of
// obstacle rows and the fit limit at or below which its avoid clip starts.
//
// The circles: a bench player 182.88 cm while seated (seat state neither 0
// nor 7), kinds 8, 9 and 11 120.48 cm, kind 12 90 cm; every other kind, and
// an actor with ACTOR_FLAG_SKIP, is no obstacle. Nothing responds in game
// states 1, 3 to 7 and 19, nor (for the probe) in the local variant-2 game.
//
// The obstacle rows come from a table file loaded at start-up; the shipped
// set holds no animation names, so every row is empty and fits nothing (a
// missing or damaged file leaves them empty too; tests fill their own). The
// side-zone stop belongs to the run-off states and comes through a services
// table; a null entry answers as a world without it (no stop starts).
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ANIM_STATE_DESC;
struct CONTACT_EVENT_ROW;
struct GAME_ACTOR;
struct PLAYER_OBSTACLE_ROW;

constexpr float ANIM_PROBE_SPEED_CAP = 152.4f;  // cm/s
constexpr float ANIM_PROBE_SECONDS = 1.5f;
constexpr float ANIM_SIDE_RADIUS_BENCH = 182.88f;
constexpr float ANIM_SIDE_RADIUS_STAFF = 120.48f;  // kinds 8, 9 and 11
constexpr float ANIM_SIDE_RADIUS_KIND12 = 90.0f;

// The collision pass's record of a contact with the court-side area;
// a non-zero result means a response has already taken it.
struct ANIM_OBSTACLE_CONTACT {
  int32_t result;
};

// ------------------------------------------------------------ obstacle rows

extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_BENCH[2];
extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8_PLAYER[5];  // kind 8 with a player row
extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K8[4];
extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K9[4];
extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K11[2];
extern PLAYER_OBSTACLE_ROW OBSTACLE_ROWS_K12[2];

constexpr int32_t ANIM_OBSTACLE_ROWS = 19;  // the six tables above, in that order

struct ANIM_OBSTACLE_TABLE {
  PLAYER_OBSTACLE_ROW* rows;
  int32_t count;
  float limit;  // the largest fit value that starts the clip
};
// The other actor's table; null for a kind without rows.
const ANIM_OBSTACLE_TABLE* Anim_GetObstacleTable(const GAME_ACTOR* other);

// The table file: a header, then the rows of the six tables in their order,
// by name hash.
constexpr uint32_t OBSTACLE_ROW_FILE_MAGIC = 0x424F504Bu;  // "KPOB"
constexpr uint32_t OBSTACLE_ROW_FILE_VERSION = 1;
constexpr float OBSTACLE_ROW_FILE_REACH = 1000.0f;  // largest |offset| a row may give, cm
constexpr float OBSTACLE_ROW_FILE_BLEND = 5.0f;     // longest blend-in, s
struct OBSTACLE_ROW_FILE_ROW {
  uint32_t plain_hash;
  uint32_t mirrored_hash;
  float offset[2];
  float blend;
};
struct OBSTACLE_ROW_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t row_count;  // ANIM_OBSTACLE_ROWS
  uint32_t spare;
  OBSTACLE_ROW_FILE_ROW rows[ANIM_OBSTACLE_ROWS];
};
static_assert(sizeof(OBSTACLE_ROW_FILE_ROW) == 20 && offsetof(OBSTACLE_ROW_FILE, rows) == 16 &&
                  sizeof(OBSTACLE_ROW_FILE) == 16 + 20 * ANIM_OBSTACLE_ROWS,
              "file rows of five words after a four-word header");
constexpr const char16_t* OBSTACLE_ROW_FILE_NAME = u"DVD:obstaclerows.dat";
// Checks the whole file first; 1 when installed, else 0 with the rows as
// they were and the reason in Anim_GetObstacleRowError.
int32_t Anim_InstallObstacleRows(const void* bytes, uint32_t size);
// Reads OBSTACLE_ROW_FILE_NAME and installs it; 0 (rows empty) when it is
// missing or damaged.
int32_t Anim_LoadObstacleRows();
void Anim_ResetObstacleRows();
const char* Anim_GetObstacleRowError();

// The probe circle of a court-side actor; 0 when it is no obstacle.
float Anim_GetSideActorRadius(const GAME_ACTOR* actor);

// ------------------------------------------------------------ services

struct ANIM_SIDE_PROBE_SERVICES {
  // The side-zone stop over the given rows; it is handed the contact rows
  // below (five of them).
  int32_t (*Anim_StartSideZoneStop)(GAME_ACTOR* actor, CONTACT_EVENT_ROW* rows, int32_t count);
  CONTACT_EVENT_ROW* side_zone_stop_rows_contact;
};
constexpr int32_t ANIM_SIDE_ZONE_STOP_CONTACT_ROWS = 5;
// Null restores the real side-zone stop and its contact rows; an empty entry
// starts no stop.
void Anim_SetSideProbeServices(const ANIM_SIDE_PROBE_SERVICES* services);
const ANIM_SIDE_PROBE_SERVICES& Anim_GetSideProbeServices();

// ------------------------------------------------------------ the response

// The avoid state (category 0x43): enter posts the kind-15 cue, the clip's
// end hands back, the exit closes capture channel 15 and releases the pair.
extern const ANIM_STATE_DESC ANIM_STATE_OBSTACLE_AVOID;

// 1 when a stop or an avoid clip started. Refused while the player holds a
// ball, is linked to a partner, is in a category-0x50 state or the approach
// jump, in the refusing game states, or when the record carries a result.
int32_t Anim_RespondToObstacle(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record);
// The response after a stop: contact_count at least 1, bit 0 of flag_word2,
// the 10-second contact flag cleared; then the response.
int32_t Anim_RespondToObstacleAfterStop(GAME_ACTOR* player, ANIM_OBSTACLE_CONTACT* record);
// 1 when the other's kind has rows, the best row fits within the kind's
// limit and its clip started in the avoid state.
int32_t Anim_FindObstacleAnimation(GAME_ACTOR* player, GAME_ACTOR* other);
// 1 and the first actor of the all-actor list whose circle (centred at its
// position at the start's height) the segment from start to end enters at a
// parameter in [0, 1]; a segment starting inside a circle does not enter it.
int32_t Anim_FindSideActorOnPath(const float start[4], const float end[4], GAME_ACTOR** out);
