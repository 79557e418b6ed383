// What a team's tendency record asks of the game while it plays: in kind 1
// the game counts the team's choices into small saturating counters (a
// group halves whole when one of its counters reaches 255, so it stays
// proportional), in kind 2 the computer team draws its choices from them.
// Per team a working block (this game's counters, folded into the stored
// record at game end), a play-call block and a float counter block. Court
// spots are packed as two signed feet bytes in the attack direction. Any
// other record kind, or none, counts and draws nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t TENDENCY_SPOT_TABLE = 20;
constexpr int32_t TENDENCY_MOVE_NONE = 23;
constexpr int32_t TENDENCY_PLAYERS = 16;

// One packed spot record of the spot tables (20 bytes): the court-slot
// word (low 3 bits the slot, bit 3 and bit 4 flags), the packed spot and
// its index.
struct TENDENCY_SPOT_RECORD {
  uint32_t slot_word;
  int8_t spot[2];
  uint8_t unused[2];
  int32_t index;
  int32_t words[2];
};
static_assert(sizeof(TENDENCY_SPOT_RECORD) == 20);

struct TENDENCY_CLOCK_PAIR {
  float weight;
  int32_t value;
};

struct TENDENCY_WORKING_BLOCK {
  uint32_t game_count;
  uint8_t clock_choices[3][3];  // score bracket x time-left bracket
  TENDENCY_CLOCK_PAIR clock_pairs[3][5];  // drawn by time-left bracket
  TENDENCY_SPOT_RECORD spot_tables[3][TENDENCY_SPOT_TABLE];  // back court, front court, second spot
  TENDENCY_SPOT_RECORD pass_lists[2][TENDENCY_SPOT_TABLE];   // by the passer's half
  int32_t pass_list_counts[2];
  uint8_t pass_targets[10];  // by the receiver's overall bracket
  uint8_t move_counters[TENDENCY_PLAYERS][4];
  int32_t success_pairs[4][2];  // {count, sum} by shot-rating bracket
  uint8_t group5[5];
  uint8_t group4[4];
  uint8_t player_group4[TENDENCY_PLAYERS][4];
  uint8_t contest_pair[2];
  struct {
    int32_t id;
    uint8_t count;
  } ids[10];
  GAME_ACTOR* last_receiver;
  int32_t last_list;
  float last_pass_time;
};

struct TENDENCY_PLAY_CALL_BLOCK {
  int32_t bracket_word;  // 2 back court, 3 second spot, 4 front court
  TENDENCY_SPOT_RECORD spots[2];
  int32_t reset_word;
  GAME_ACTOR* focus;
  int32_t step_kind;  // the current play-call step's kind
  GAME_ACTOR* step_target;
};

struct TENDENCY_TEAM_BLOCKS {
  TENDENCY_WORKING_BLOCK working;
  TENDENCY_PLAY_CALL_BLOCK play_call;
  float events[4];
};

// The home team record's blocks, the second for any other record.
TENDENCY_TEAM_BLOCKS* MultiAnim_GetTendencyBlocks(const TEAM_GAME_RECORD* team);
void MultiAnim_ResetTendencyBlocks();

// Increments counters[index]; reaching 255 halves all n (the incremented
// one included). Out-of-range index: nothing.
void MultiAnim_CountSaturating(uint8_t* counters, int32_t n, int32_t index);

void MultiAnim_FillPostSpots(TENDENCY_SPOT_RECORD* out, int32_t count);
float MultiAnim_DrawByClockBracket(const TEAM_GAME_RECORD* team, int32_t* out_value);
void MultiAnim_PackSpot(const float point[4], int8_t out[2], int32_t direction);
void MultiAnim_PackActorSpot(const GAME_ACTOR* actor, int8_t out[2]);
void MultiAnim_UnpackSpot(const int8_t packed[2], float out[4], int32_t direction);
int32_t MultiAnim_IsInFrontCourt(const GAME_ACTOR* actor);
int32_t MultiAnim_IsMidRange(const GAME_ACTOR* actor);
int32_t MultiAnim_DrawMoveId(const GAME_ACTOR* player);
int32_t MultiAnim_GetPlayCallTarget(const GAME_ACTOR* actor, float out[4]);
void MultiAnim_ChoosePlayCallSpot(const GAME_ACTOR* player);
void MultiAnim_ChooseSecondSpot(const GAME_ACTOR* player, int32_t reset);
void MultiAnim_ResetPlayCall();
int32_t MultiAnim_IsPlayCallTarget(const GAME_ACTOR* actor);
float MultiAnim_GetSuccessRate(const GAME_ACTOR* player, float fallback);
int32_t MultiAnim_DrawPlayerMove(const GAME_ACTOR* player, int32_t* out_index);
void MultiAnim_RecordClockChoice(const TEAM_GAME_RECORD* team, int32_t value);
void MultiAnim_RecordPassTarget(const GAME_ACTOR* passer, GAME_ACTOR* receiver);
void MultiAnim_FoldGameTendencies();
void MultiAnim_CountTeamEventA(const TEAM_GAME_RECORD* team);
void MultiAnim_CountTeamEventB(const TEAM_GAME_RECORD* team);
void MultiAnim_CountTeamEventC(const TEAM_GAME_RECORD* team);
void MultiAnim_CountTeamEventD(const TEAM_GAME_RECORD* team);
void MultiAnim_UncountTeamEventD(const TEAM_GAME_RECORD* team);
void MultiAnim_CountShotContest(const GAME_ACTOR* player);
void MultiAnim_CountGroup5(const TEAM_GAME_RECORD* team, int32_t index);
void MultiAnim_CountGroup4(const TEAM_GAME_RECORD* team, int32_t index, const GAME_ACTOR* player);
// Where the recorders place an actor: past the front line when his court z
// in the offence's attack direction exceeds 304.8; in mid range when his
// planar distance to the basket he attacks lies strictly between 365.76
// and 944.88. A null actor is neither.
int32_t MultiAnim_IsPastFrontLine(const GAME_ACTOR* actor);
int32_t MultiAnim_IsInMidRange(const GAME_ACTOR* actor);
void MultiAnim_RecordId(const TEAM_GAME_RECORD* team, int32_t id);
void MultiAnim_RecordIdAlt(const TEAM_GAME_RECORD* team, int32_t id);
// The summed counts of ids whose move row has flag 4 (A) and of the
// others (B), over the game count (at least 1).
void MultiAnim_GetIdShares(const TEAM_GAME_RECORD* team, float* out_a, float* out_b);
