// A defender near the ball handler reaches for the ball, contests a shooter
// about to release with a two-player pair animation, or bumps an opponent.
//
// The reach decides only whether a reach starts and which of the team AI's
// reach tables (named here by situation and row count) it offers; the
// reach chooser owns the rows. The contest pair chooses a row of the two
// contact-pair tables (22 rating-pair rows, 34 push-pair rows): each row is
// tried plain and mirrored, placed from the attacked basket and kept when
// the partner's turn and walk to his place are smallest.
//
// The pair rows are data, loaded at start-up from the table file the
// project's writer makes ("contactpairs.dat"); a damaged file is refused
// whole and changes nothing (at start-up the rows stay empty: no
// animation, never chosen). The references are resolved on first use.
//
// Calls into the team AI, the multi-actor layer, the rules and the
// contact searches go through a services table; an empty entry answers as
// a world without that module (no reach started, nothing found, nothing
// locked, slider terms 0). Draws come from the game generator in the
// order written. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// ------------------------------------------------------------ reach tables

// The team AI's reach tables: a situation and a branch; the row count is
// what the chooser is offered.
enum ANIM_REACH_SITUATION : int32_t {
  REACH_SITUATION_DOUBLE = 0,     // handler in category 0x31 or 0x32
  REACH_SITUATION_FAST = 1,       // speed at least 198.12 cm/s
  REACH_SITUATION_COMMITTED = 2,  // slow, category 0x24 with the attention bit
  REACH_SITUATION_SLOW_POST = 3,  // slow, category 0x24 without it, or close to the basket
  REACH_SITUATION_ATTENTION = 4,  // the attention bit
  REACH_SITUATION_PLAIN = 5,
  REACH_SITUATIONS = 6,
};
enum ANIM_REACH_BRANCH : int32_t {
  REACH_BRANCH_REPEAT = 0,
  REACH_BRANCH_MAIN = 1,
  REACH_BRANCH_FALLBACK = 2,
  REACH_BRANCH_WIDE = 3,  // the fallback of a low-rated handler under a strict rule word
  REACH_BRANCHES = 4,
};
struct ANIM_REACH_TABLE {
  int32_t situation;
  int32_t branch;
  int32_t rows;  // 0: no table offered
  int32_t wide;
};
// The table of a situation in a branch; rows 0 when the branch has none.
ANIM_REACH_TABLE Anim_GetReachTable(int32_t situation, int32_t branch);

// What the reach chooser is handed besides the table.
struct ANIM_REACH_REQUEST {
  int32_t side;      // the team AI's side answer
  int32_t approach;  // and approach answer
  int32_t grip;      // 2 two-hand mark, else 1 minus the one-hand mark
  int32_t rating8;   // the handler's rating 8
  int32_t target_angle;
  float position[4];  // the handler's
  int32_t hand;       // 2, 1 or 0 by the state's hand marks
};

// ------------------------------------------------------------ pair rows

struct CONTACT_PAIR_ROW {
  ANIM_REF animation;  // a multi-actor animation: participant 0 the first actor, 1 the second
  ANIM_REF mirrored;
  uint32_t flags;
  float angle;  // degrees
  float x, z;   // cm
  int32_t spare;
  int32_t min_rating;
};
static_assert(sizeof(CONTACT_PAIR_ROW) == 40, "two references and six words");
constexpr int32_t CONTACT_RATING_PAIR_ROWS = 22;
constexpr int32_t CONTACT_PUSH_PAIR_ROWS = 34;
CONTACT_PAIR_ROW* Anim_GetRatingPairRows();  // CONTACT_RATING_PAIR_ROWS rows
CONTACT_PAIR_ROW* Anim_GetPushPairRows();    // CONTACT_PUSH_PAIR_ROWS rows

// The table file: a header, then the rating-pair rows and the push-pair
// rows by name hash.
constexpr uint32_t CONTACT_PAIR_FILE_MAGIC = 0x5043504Bu;  // "KPCP"
constexpr uint32_t CONTACT_PAIR_FILE_VERSION = 1;
struct CONTACT_PAIR_FILE_ROW {
  uint32_t animation_hash;
  uint32_t mirrored_hash;
  uint32_t flags;
  float angle, x, z;
  int32_t spare;
  int32_t min_rating;  // 0..99, or 100 for a row no rating reaches
};
struct CONTACT_PAIR_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t rating_rows;  // CONTACT_RATING_PAIR_ROWS
  uint32_t push_rows;    // CONTACT_PUSH_PAIR_ROWS
  CONTACT_PAIR_FILE_ROW rows[CONTACT_RATING_PAIR_ROWS + CONTACT_PUSH_PAIR_ROWS];
};
static_assert(sizeof(CONTACT_PAIR_FILE_ROW) == 32 && offsetof(CONTACT_PAIR_FILE, rows) == 16,
              "file rows of eight words after a four-word header");
constexpr const char16_t* CONTACT_PAIR_FILE_NAME = u"DVD:contactpairs.dat";
// Checks the whole file first; 1 when installed, else 0 with the rows as
// they were and the reason in Anim_GetContactPairError.
int32_t Anim_InstallContactPairs(const void* bytes, uint32_t size);
// Reads CONTACT_PAIR_FILE_NAME and installs it; 0 (rows empty) when it is
// missing or damaged.
int32_t Anim_LoadContactPairs();
void Anim_ResetContactPairs();
const char* Anim_GetContactPairError();

// ------------------------------------------------------------ pair choice

struct CONTACT_PAIR_CHOICE {
  const CONTACT_PAIR_ROW* row;
  int32_t mirrored;
  float event_time;  // v: time to the first participant's event 40
  int32_t turn;      // f
  int32_t row_index;
  float first_slide[2];
  float first_slide_time;
  float second_slide[2];
  float second_slide_time;
};

// The one current pair.
struct CONTACT_PAIR_RECORD {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  const ANIM_MULTI_CLIP* animation;
  float start_value;  // 1.0
  float reach_value;
  int32_t kind;  // 0 rating pair, 1 push pair
  CONTACT_PAIR_CHOICE choice;
};
const CONTACT_PAIR_RECORD* Anim_GetCurrentContactPair();
void Anim_ResetCurrentContactPair();

// ------------------------------------------------------------ services

struct ANIM_DEFENDER_REACH_SERVICES {
  // The team AI's side and approach answers for a reach on the handler.
  void (*TeamAI_GetReachSide)(GAME_ACTOR* handler, GAME_ACTOR* defender, int32_t* side, int32_t* approach);
  // The class of the handler's stance kind (the stance table's); empty: 0.
  int32_t (*stance_class)(const GAME_ACTOR* handler);
  // The multi-actor stance check; empty: 0.
  int32_t (*stance_check)(const GAME_ACTOR* handler);
  // The handler's state refuses reaches; empty: 0.
  int32_t (*state_refuses_reach)(const GAME_ACTOR* handler);
  // The handler passes his state's check; empty: 1.
  int32_t (*state_check)(const GAME_ACTOR* handler);
  // The state's hand marks (1 each when set); empty: none.
  void (*hand_marks)(const GAME_ACTOR* handler, int32_t* one_hand, int32_t* two_hand);
  float (*Rules_GetSlider35Term)(const GAME_ACTOR* actor);  // empty: 0
  int32_t (*reach_count)(const GAME_ACTOR* handler);         // empty: 0
  float (*TeamAI_GetReachChance)(int32_t close, GAME_ACTOR* defender, int32_t buttons, GAME_ACTOR* handler);
  // 1 when a reach started; empty: none starts.
  int32_t (*TeamAI_ChooseReach)(GAME_ACTOR* handler, const ANIM_REACH_TABLE* table,
                                const ANIM_REACH_REQUEST* request, GAME_ACTOR* defender);

  // The shooter a defender may contest, his time to release and the mode;
  // empty or null: none.
  GAME_ACTOR* (*Anim_GetShooterReleaseTime)(GAME_ACTOR* defender, float* time, int32_t* mode);
  int32_t (*pair_locked)();  // empty: 0
  // The first (slot 0) and second (slot 1) pair state of a kind; plain_wait
  // set when it is the plain wait state. Empty: none (no pair starts).
  const ANIM_STATE_DESC* (*pair_state)(int32_t kind, int32_t slot, int32_t* plain_wait);
  void (*TeamAI_StartPairAnimation)(const CONTACT_PAIR_RECORD* pair);
  // B's target point and heading in the pair placed at spot with turn f;
  // 1 when predicted. Empty: none.
  int32_t (*MultiAnim_PredictTargetPoint)(const ANIM_MULTI_CLIP* animation, GAME_ACTOR* a, const float spot[4],
                                          int32_t turn, float time, GAME_ACTOR* b, float point[4],
                                          int32_t* heading);
  void (*apply_pair_boost)(GAME_ACTOR* player, GAME_ACTOR* other);
  int32_t (*Rules_TestBump)(GAME_ACTOR* player, GAME_ACTOR* other);  // empty: no bump
  // The category-0x24 state's check (1: unsuitable); empty: 0.
  int32_t (*post_state_check)(const GAME_ACTOR* actor);
  // A bump candidate; null none. Empty: none.
  const void* (*Anim_FindBumpCandidate)(GAME_ACTOR* player, GAME_ACTOR* other);
  // The candidate's clip of a slot (0 the player, 1 the other); its event
  // 95 gives the reach value. Empty: none.
  const ANIM_CLIP* (*bump_clip)(const void* candidate, int32_t slot);
  // Switches both into the bump state with its parameters; 1 when done.
  // Empty: no bump state exists.
  int32_t (*start_bump)(const void* candidate, GAME_ACTOR* player, GAME_ACTOR* other, float blend, float reach);
  // Adds the slow-mover bit to the allowed flags; empty: nothing added.
  void (*Anim_AddFlagIfSlow)(const GAME_ACTOR* shooter, uint32_t* flags);
  // Curves of the two chances (team-AI data); empty: the built-in ones.
  float (*rating_pair_curve)(float rating_gap);
  float (*height_pair_curve)(float height_gap);
  float (*height_rating_curve)(float rating);
};
// Copied; null empties every entry.
void Anim_SetDefenderReachServices(const ANIM_DEFENDER_REACH_SERVICES* services);
// The table as set, so one owner can fill its own entries.
ANIM_DEFENDER_REACH_SERVICES Anim_GetDefenderReachServices();

// ------------------------------------------------------------ operations

int32_t Anim_TryReachForBall(GAME_ACTOR* defender);
// forced: no chance roll.
int32_t Anim_StartShotContestPair(GAME_ACTOR* defender, int32_t forced = 0);
int32_t Anim_TryDefenderContact(GAME_ACTOR* player, GAME_ACTOR* other);
float Anim_GetRatingPairChance(const GAME_ACTOR* handler, const GAME_ACTOR* defender);
float Anim_GetHeightPairChance(const GAME_ACTOR* a, const GAME_ACTOR* b);
int32_t Anim_ChooseContactPair(GAME_ACTOR* a, float t, GAME_ACTOR* b, int32_t rating, int32_t free_placement,
                               int32_t event44, uint32_t mask, uint32_t wanted, CONTACT_PAIR_ROW* rows, int32_t n,
                               CONTACT_PAIR_CHOICE* result);
void Anim_GetContactPairFlags(uint32_t* required, GAME_ACTOR* shooter, GAME_ACTOR* defender, uint32_t* allowed);
int32_t Anim_RollContactWin(const GAME_ACTOR* defender, const GAME_ACTOR* shooter);
