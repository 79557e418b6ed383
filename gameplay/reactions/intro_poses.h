// Intro poses: the groups of players that strike poses together at the
// opening of the street and one-on-one game kinds. A group holds up to three
// entries, each up to three actors with a pose row (six words of the pose
// tables: the animation name hash, three requirement words and two more)
// and a placement kind. Rows are chosen by how many actors they need and
// the actors' levels (rating 27: 2 below 40, 3 below 60, 4 from 60).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t INTRO_POSE_ENTRIES = 3;
constexpr int32_t INTRO_POSE_ACTORS = 3;
constexpr uint32_t INTRO_POSE_CONTEXT = 0x878D2CAAu;

// {animation name, requirements 0 none / 1 any / 2..4 least level, two words}.
struct INTRO_POSE_ROW {
  uint32_t words[6];
};
struct INTRO_POSE_ENTRY {
  GAME_ACTOR* actors[INTRO_POSE_ACTORS];
  int32_t actor_count;
  const INTRO_POSE_ROW* row;
  int32_t placement;
};
struct INTRO_POSE_GROUP {
  INTRO_POSE_ENTRY entries[INTRO_POSE_ENTRIES];
  int32_t count;
};

// What the intro asks of the arena, the animation resources and the game
// mode. Null entries: no reference spot (the origin, facing +z), no
// resource, values 0. By default (and after a null set) the resources are
// the clip module's and the values the game mode's home and away vacant places;
// no arena spot.
struct INTRO_POSE_SERVICES {
  int32_t (*Arena_GetReferenceSpot)(float out[4], int32_t* heading);
  int32_t (*Anim_HasSingleActorAnim)(uint32_t context, uint32_t name);
  int32_t (*Anim_HasMultiActorAnim)(uint32_t context, uint32_t name);
  int32_t (*GameMode_GetHomeVacantPlaces)();
  int32_t (*GameMode_GetAwayVacantPlaces)();
};
void GameType_SetIntroPoseServices(const INTRO_POSE_SERVICES* services);
const INTRO_POSE_SERVICES& GameType_GetIntroPoseServices();

// The street intro table the street game kinds fill their group from: six
// rows over the default clip set (one, two and three actors, two rows
// each). A test may install its own and restore the shipped ones.
struct INTRO_POSE_TABLE {
  const INTRO_POSE_ROW* rows;
  int32_t count;
};
INTRO_POSE_TABLE* GameType_GetStreetIntroTable();
void GameType_RestoreStreetIntroTable();

void GameType_ClearPoseGroup(INTRO_POSE_GROUP* group);
INTRO_POSE_ENTRY* GameType_AddPoseEntry(INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* row, int32_t placement,
                                        GAME_ACTOR* a, GAME_ACTOR* b, GAME_ACTOR* c);
int32_t GameType_IsPoseEntryReady(const INTRO_POSE_ROW* row);
int32_t GameType_IsPoseGroupReady(const INTRO_POSE_GROUP* group);
int32_t GameType_CountPoseActors(const INTRO_POSE_ROW* row);
// 2..4 by rating 27; 2 for a missing actor.
int32_t GameType_GetPoseLevel(const GAME_ACTOR* actor);
int32_t GameType_RowFitsActors(const INTRO_POSE_ROW* row, int32_t count, GAME_ACTOR* const* actors);
bool GameType_CompareByLevel(const GAME_ACTOR* a, const GAME_ACTOR* b);
const INTRO_POSE_ROW* GameType_ChoosePoseRow(const INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* rows,
                                             int32_t row_count, int32_t actor_count, GAME_ACTOR** actors);
const INTRO_POSE_ROW* GameType_FillIntroPoses(INTRO_POSE_GROUP* group, const INTRO_POSE_ROW* rows, int32_t row_count);
void GameType_GetPosePlacement(int32_t kind, float out_position[4], int32_t* out_heading);
