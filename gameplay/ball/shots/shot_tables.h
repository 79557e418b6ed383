// The close-range shot tables and the answers the animation layer's shot
// choosers ask of the ball layer: the shot query, the three row searches
// (contact, standard, approach), the side mask, the approach angle, the
// starts of a shot that leaves the floor or stays on it and the shooting
// state's step after the release.
//
// The tables come from "shottables.dat": a head {magic 'KZST', version 1,
// the three row counts} and then the rows of the contact, the standard and
// the approach table in that order, each 24 little-endian 32-bit words. A
// row's words 4 and 8-21 are the ones the choosers read (their flag words,
// shot factors and placements); the search reads the rest:
//   0  the animation's name hash (a clip of a loaded package)
//   1  the moves it serves: bit (move - 17) for the shot moves 17..41
//   2  the nearest and 3 the farthest planar distance to the basket (cm, float)
//   5  needs: bit 0 the above-rim capability (a dunk), bit 1 a defender in
//      contact reach (the contact table's rows)
//   6  the largest turn between the shooter's facing and the basket (16-bit angle)
//   7  the clip time the shot starts from (s, float)
//   22 the sides it serves (0x101 left, 0x202 right)
//   23 the start offset (s, float; negative: a blend of that length)
// A file is checked whole before it replaces the loaded tables; a damaged
// one is refused with the loaded tables kept. Without a file every search
// finds no row. Main thread only; the searches draw from the game's
// generator.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_SHOT_QUERY;
struct ANIM_SHOT_SEARCH;

constexpr const char16_t* BALL_SHOT_TABLE_FILE = u"DVD:shottables.dat";
constexpr uint32_t BALL_SHOT_TABLE_MAGIC = 0x5453544Bu;  // "KZST"
constexpr uint32_t BALL_SHOT_TABLE_VERSION = 1;
constexpr int32_t BALL_SHOT_ROW_WORDS = 24;
constexpr int32_t BALL_SHOT_TABLE_ROWS = 32;  // each table at most
enum BALL_SHOT_TABLE_KIND : int32_t {
  BALL_SHOT_TABLE_CONTACT = 0,
  BALL_SHOT_TABLE_STANDARD = 1,
  BALL_SHOT_TABLE_APPROACH = 2,
  BALL_SHOT_TABLE_KINDS = 3
};

// Row words the search reads.
constexpr int32_t BALL_SHOT_ROW_ANIMATION = 0;
constexpr int32_t BALL_SHOT_ROW_MOVES = 1;
constexpr int32_t BALL_SHOT_ROW_NEAR = 2;
constexpr int32_t BALL_SHOT_ROW_FAR = 3;
constexpr int32_t BALL_SHOT_ROW_NEEDS = 5;
constexpr int32_t BALL_SHOT_ROW_TURN = 6;
constexpr int32_t BALL_SHOT_ROW_TIME = 7;
constexpr int32_t BALL_SHOT_ROW_SIDES = 22;
constexpr int32_t BALL_SHOT_ROW_START_OFFSET = 23;
constexpr uint32_t BALL_SHOT_NEEDS_CAPABILITY = 1u << 0;
constexpr uint32_t BALL_SHOT_NEEDS_CONTACT = 1u << 1;

struct BALL_SHOT_TABLE_HEAD {
  uint32_t magic;
  uint32_t version;
  uint32_t counts[BALL_SHOT_TABLE_KINDS];
};
static_assert(sizeof(BALL_SHOT_TABLE_HEAD) == 20, "five words");

// A defender this close (planar) is in contact reach: the query's contact bit.
constexpr float BALL_SHOT_CONTACT_REACH = 121.92f;
constexpr uint32_t BALL_SHOT_QUERY_CONTACT = 0x1000u;

// 1 with the tables replaced; 0 with a reason and the loaded ones kept.
int32_t Ball_InstallShotTables(const uint8_t* bytes, uint32_t size);
int32_t Ball_LoadShotTableFile(const char16_t* path);
const char* Ball_GetShotTableError();
void Ball_ClearShotTables();
int32_t Ball_GetShotTableCount(int32_t kind);
const int32_t* Ball_GetShotTableRow(int32_t kind, int32_t index);  // null outside

// The query of a close-range shot: 0 for a move that is no shot (outside
// 17..41, or the modifier 18) or an actor off the court.
int32_t Ball_BuildShotQuery(GAME_ACTOR* actor, int32_t move, int32_t argument, uint32_t capability,
                            ANIM_SHOT_QUERY* out);
// A row of the table that fits the query, the game's generator choosing
// among several; 0 and no row when none fits. The answer's contest
// defender is the nearest opponent in contact reach (none beyond it), the
// one the query's contact bit saw; each search names him.
int32_t Ball_FindContactShotRow(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, ANIM_SHOT_SEARCH* out);
int32_t Ball_FindStandardShotRow(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, ANIM_SHOT_SEARCH* out);
// The approach table asks no query: any move, both sides, no capability.
int32_t Ball_FindApproachShotRow(GAME_ACTOR* actor, ANIM_SHOT_SEARCH* out);
// The flag word with each bit of low moved up one place and each bit of
// high moved down one, the other bits kept.
uint32_t Ball_SideMask(int32_t flags, uint32_t low, uint32_t high);
// The signed 16-bit turn from the direction to the basket to the
// shooter's approach (his velocity, or his facing when standing).
int32_t Ball_GetShotApproachAngle(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query);
// A close-range shot's start: the rules take notice of the shot (the
// release at the clip's event reads the chooser's words, which stay).
void Ball_StartAirShot(GAME_ACTOR* actor, uint32_t extra_flags, int32_t side_code);
void Ball_StartGroundShot(GAME_ACTOR* actor, uint32_t extra_flags, int32_t side_code);
// After the release: once the shot's script has ended the shooter leaves
// the shooting state for the default one (1); 0 while it runs.
int32_t Ball_OnShooterWithoutBall(GAME_ACTOR* actor);
