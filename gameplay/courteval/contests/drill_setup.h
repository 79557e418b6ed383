// What a drill descriptor sets when its drill starts, the reset of the
// drill's matchups, its formation and its random spots.
//
// A descriptor of kind k (0..4) plays n = k + 1 a side. With the team
// choice set, the home vacant places := n - its fourth word (counts[1])
// and the away ones := n - its third (counts[0]), the side flag := its
// invert word != 1, word x := its tenth word (table_counts[1]) clamped to
// 0..6 and the result := its ninth (table_counts[0]); without it the two
// counts, the ninth and tenth words swap roles and the side flag is invert != 0. The third word := the
// result clamped to 0..6.
//
// A formation table is a list of COURTEVAL_DRILL_FORMATION rows: the
// descriptor's first table for the offence, its second for the defence,
// unless formation hook 1 (offence) or 2 (defence) names another list.
// What the game type does after the random spots comes through
// COURTEVAL_DRILL_SETUP_SERVICES (nothing without it). Main thread only.
#pragma once
#include <cstdint>

struct DRILL_DESCRIPTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t COURTEVAL_FORMATION_SPOTS = 5;
constexpr int32_t COURTEVAL_RANDOM_DRILL_SPOTS = 3;
constexpr float COURTEVAL_RANDOM_SPOT_RADII[COURTEVAL_RANDOM_DRILL_SPOTS] = {762.0f, 548.64f, 304.8f};

struct COURTEVAL_DRILL_FORMATION {
  int32_t count;  // points used, at most 5
  float points[COURTEVAL_FORMATION_SPOTS][4];
};

struct COURTEVAL_DRILL_VALUES {
  int32_t side_flag;
  int32_t word_x;   // 0..6
  int32_t word_c;   // the result clamped to 0..6
  int32_t result;
};

struct COURTEVAL_DRILL_SETUP_SERVICES {
  // The game type's spot step after the random spots are placed.
  void (*GameType_StepDrillSpots)();
};
void CourtEval_SetDrillSetupServices(const COURTEVAL_DRILL_SETUP_SERVICES* services);
const COURTEVAL_DRILL_SETUP_SERVICES& CourtEval_GetDrillSetupServices();

// Sets the values above from the descriptor; the result. 0 for a null
// descriptor or a kind outside 0..4 (nothing set).
int32_t CourtEval_ApplyDrillDescriptorValues(const DRILL_DESCRIPTOR* descriptor, int32_t team_choice);
const COURTEVAL_DRILL_VALUES* CourtEval_GetDrillValues();
void CourtEval_ResetDrillValues();

// In drill mode: the drill clock stops, the matchup-reset hook runs and,
// without drill flag 0x40000, both teams' default opponents are rebuilt
// and their matchups reset.
void CourtEval_ResetDrillMatchups();

// One formation row drawn (random mod the row count) for the team, its
// points mirrored by the offence's attack direction (x and z), headings
// 0x8000 or 0 facing the basket the team attacks or defends; the number
// of points. 0 (nothing written) without a drill, a table or rows.
int32_t CourtEval_PickDrillFormation(const TEAM_GAME_RECORD* team, float (*out_points)[4], int32_t* out_headings);

// Three drill spots at random angles a, (r cos a, d x 1274.445 - d x r
// |sin a|) for r = 762, 548.64 and 304.8 (d the offence's attack
// direction: in front of the attacked basket), then the matchup reset and
// the game type's spot step.
void CourtEval_PlaceRandomDrillSpots();
