#include "gameplay/teamai/offence/floor_spots.h"

#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/rating_scheme.h"

namespace floor_spots_local {
constexpr int32_t kNone = -1;
constexpr int32_t kFixedOwnSpotCost = -10;
constexpr float kFixedDistanceCost = 0.00003f;
constexpr float kAcrossCost = 0.00164f;
constexpr float kValueWeight = 0.05f;
constexpr float kOwnSpotBonus = 5.0f;
constexpr float kOtherSideCost = 30.0f;
constexpr float kOneBigCost = 100.0f;
constexpr int32_t kAttributeA = 38, kAttributeB = 39;
constexpr int32_t kBusyCategory = 0x44;
constexpr int32_t kFrontAction = 5;
constexpr int32_t kPlayState = 6;
constexpr int32_t kOffenceDrill = 19;
// The five inside ratings the perimeter rule sums (chosen: the nearest
// range rating and the post ratings the post tests read).
constexpr int32_t kInsideRatings[5] = {0, 15, 19, 27, 41};
constexpr int32_t kInsideLimit = 20;
constexpr TUNING_CURVE3 kPerimeterBig{0.0f, 10.0f, 100.0f, -500.0f, 0.0f, 100.0f};

constexpr uint32_t Bits(std::initializer_list<int32_t> spots) {
  uint32_t m = 0;
  for (int32_t s : spots) m |= 1u << s;
  return m;
}

// The four value kinds of each spot, as RATING_INDEX (kNone: none).
constexpr int32_t kValues[TEAMAI_FLOOR_SPOTS][4] = {
    {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone}, {kNone, kNone, kNone, kNone},
    {132, 125, 142, kNone},       {132, 125, 142, kNone},       {132, 125, 142, kNone},
    {131, 124, 141, kNone},       {133, 126, 143, kNone},       {130, kNone, 140, kNone},
    {134, kNone, 144, kNone},     {130, kNone, 140, kNone},     {134, kNone, 144, kNone},
    {137, 128, kNone, kNone},     {136, 127, kNone, kNone},     {138, 129, kNone, kNone},
    {135, kNone, kNone, kNone},   {139, kNone, kNone, kNone},   {kNone, kNone, kNone, 146},
    {kNone, kNone, kNone, 145},   {kNone, kNone, kNone, 148},   {kNone, kNone, kNone, 147},
};

// The constant neighbour masks; the mirrored spots' are built at game
// start from their partners.
constexpr uint32_t kNeighbourBase[TEAMAI_FLOOR_SPOTS] = {
    0, 0, Bits({2}), Bits({3, 4, 5, 12}), Bits({3, 4, 6}), 0, Bits({4, 6, 8, 13}), 0, Bits({8, 10, 15}), 0,
    Bits({8, 10, 15}), 0, Bits({3, 4, 5, 12, 17}), Bits({4, 6, 13, 17}), 0, Bits({10, 15}), 0,
    Bits({4, 6, 13, 17}), 0, 0, 0};

constexpr uint32_t kAllSpots = (1u << TEAMAI_FLOOR_SPOTS) - 1u;
constexpr uint32_t kAny = TEAMAI_ANY_SPOT;

// The five-a-side formations. Rows marked (example) are the design's; the
// others are made up in the same spirit: the ball handler's team-mates
// spread to the far wing, the corners and a post, leaving the lane open.
constexpr FORMATION_ROW kFormation5[] = {
    {3, 3, {7, 11, 20}, Bits({6, 13}), 0},  // example
    {3, 3, {9, 6, 19}, kAny, 0},            // made up
    {3, 2, {7, 6}, kAny, Bits({12})},       // made up
    {3, 2, {11, 10}, kAny, 0},              // made up
    {3, 3, {7, 6, 17}, kAny, 0},            // made up
    {3, 1, {20}, kAny, 0},                  // made up
    {5, 3, {9, 6, 20}, kAny, 0},            // made up
    {5, 3, {11, 4, 19}, kAny, 0},           // made up
    {5, 2, {9, 4}, kAny, 0},                // made up
    {5, 2, {7, 20}, Bits({6, 10}), 0},      // made up
    {5, 3, {3, 9, 18}, kAny, 0},            // made up
    {5, 1, {11}, kAny, 0},                  // made up
    {7, 2, {11, 18}, kAny, Bits({12})},     // example
    {7, 3, {5, 11, 20}, kAny, 0},           // made up
    {7, 3, {3, 9, 19}, kAny, 0},            // made up
    {7, 2, {5, 20}, Bits({6, 10}), 0},      // made up
    {7, 2, {9, 3}, kAny, 0},                // made up
    {7, 1, {11}, kAny, 0},                  // made up
    {9, 3, {5, 7, 20}, kAny, 0},            // made up
    {9, 3, {3, 14, 18}, kAny, 0},           // made up
    {9, 2, {7, 20}, kAny, 0},               // made up
    {9, 2, {5, 16}, kAny, 0},               // made up
    {9, 1, {18}, kAny, 0},                  // made up
    {11, 3, {7, 5, 20}, kAny, 0},           // made up
    {11, 3, {9, 3, 18}, kAny, 0},           // made up
    {11, 2, {9, 5}, kAny, 0},               // made up
    {11, 2, {7, 18}, kAny, 0},              // made up
    {11, 1, {9}, kAny, 0},                  // made up
    {12, 3, {7, 6, 20}, kAny, 0},           // made up
    {12, 3, {9, 5, 19}, kAny, 0},           // made up
    {12, 2, {5, 4}, kAny, 0},               // made up
    {12, 2, {7, 19}, kAny, 0},              // made up
    {12, 1, {20}, kAny, 0},                 // made up
    {14, 3, {5, 9, 20}, kAny, 0},           // made up
    {14, 3, {3, 11, 18}, kAny, 0},          // made up
    {14, 2, {9, 3}, kAny, 0},               // made up
    {14, 2, {7, 20}, kAny, 0},              // made up
    {14, 1, {11}, kAny, 0},                 // made up
    {16, 3, {7, 5, 18}, kAny, 0},           // made up
    {16, 3, {9, 3, 20}, kAny, 0},           // made up
    {16, 2, {9, 5}, kAny, 0},               // made up
    {16, 2, {7, 18}, kAny, 0},              // made up
    {16, 1, {9}, kAny, 0},                  // made up
    {18, 3, {7, 9, 5}, kAny, 0},            // made up
    {18, 3, {11, 5, 3}, kAny, 0},           // made up
    {18, 2, {7, 11}, kAny, 0},              // made up
    {18, 2, {5, 9}, kAny, 0},               // made up
    {18, 1, {7}, kAny, 0},                  // made up
    {20, 2, {7, 11}, kAny, 0},              // example
    {20, 3, {5, 9, 18}, kAny, 0},           // made up
    {20, 3, {7, 3, 11}, kAny, 0},           // made up
    {20, 2, {5, 9}, kAny, 0},               // made up
    {20, 2, {3, 7}, kAny, 0},               // made up
    {20, 1, {9}, kAny, 0},                  // made up
    {20, 1, {7}, kAny, 0},                  // made up
};
static_assert(sizeof(kFormation5) / sizeof(kFormation5[0]) == 55, "the five-a-side table");

// Fewer players a side: one or two team-mates spread wide (made up).
constexpr FORMATION_ROW kFormationSmall[] = {
    {3, 1, {7}, kAny, 0},  {3, 2, {7, 6}, kAny, 0},    {3, 1, {20}, kAny, 0},   {5, 1, {9}, kAny, 0},
    {5, 2, {9, 4}, kAny, 0}, {7, 1, {11}, kAny, 0},    {7, 2, {5, 11}, kAny, 0}, {9, 1, {5}, kAny, 0},
    {9, 2, {5, 20}, kAny, 0}, {11, 1, {7}, kAny, 0},   {11, 2, {7, 5}, kAny, 0}, {12, 1, {7}, kAny, 0},
    {12, 2, {7, 6}, kAny, 0}, {14, 1, {9}, kAny, 0},   {14, 2, {9, 3}, kAny, 0}, {16, 1, {9}, kAny, 0},
    {16, 2, {9, 5}, kAny, 0}, {18, 1, {7}, kAny, 0},   {18, 2, {7, 11}, kAny, 0}, {20, 1, {9}, kAny, 0},
    {20, 2, {7, 11}, kAny, 0},
};

// The fill rows: examples and made-up rows over 3, 4, 6, 8, 10, 12, 13, 15.
constexpr FILL_ROW kFill[] = {
    {3, {4, 13, 10}},  // example
    {2, {3, 6}},       // example
    {2, {12, 15}},     // example
    {1, {8}},          // example
    {3, {6, 10, 13}},  // made up
    {3, {4, 8, 15}},   // made up
    {3, {12, 6, 10}},  // made up
    {3, {3, 6, 10}},   // made up
    {2, {6, 10}},      // made up
    {2, {4, 8}},       // made up
    {2, {13, 10}},     // made up
    {2, {6, 15}},      // made up
    {2, {3, 8}},       // made up
    {2, {12, 10}},     // made up
    {1, {6}},          // made up
    {1, {10}},         // made up
    {1, {13}},         // made up
    {1, {4}},          // made up
    {1, {12}},         // made up
    {1, {15}},         // made up
    {1, {3}},          // made up
    {3, {8, 13, 4}},   // made up
    {2, {8, 13}},      // made up
    {3, {10, 12, 6}},  // made up
};
static_assert(sizeof(kFill) / sizeof(kFill[0]) == 24, "the fill table");

constexpr uint32_t kFromLeft = Bits({5, 7, 12, 14, 16, 18, 20});
constexpr uint32_t kFromWing = Bits({7, 14, 16, 18, 20});
constexpr REACTION_ROW kReactions[] = {
    {3, 0, 1, {9}, kFromLeft},              // example
    {3, 0, 1, {11}, kFromLeft},             // example
    {3, 0, 1, {16}, kFromLeft},             // example
    {9, 1, 3, {3, 6, 15}, kFromWing},       // example
    {9, 1, 3, {3, 13, 10}, kFromWing},      // example
    {3, 0, 2, {9, 20}, kFromLeft},          // made up
    {3, 0, 3, {9, 11, 18}, kFromLeft},      // made up
    {3, 1, 1, {6}, Bits({4, 6, 8, 10, 13, 15, 17, 19})},
    {3, 1, 2, {6, 10}, Bits({4, 6, 8, 10, 13, 15, 17, 19})},
    {3, 1, 3, {4, 10, 19}, Bits({4, 6, 8, 10, 13, 15, 17, 19})},
    {5, 0, 1, {11}, Bits({7, 9, 11, 14, 16, 18, 20})},
    {5, 0, 2, {9, 20}, Bits({7, 9, 11, 14, 16, 18, 20})},
    {5, 0, 3, {7, 11, 18}, Bits({7, 9, 11, 14, 16, 18, 20})},
    {5, 1, 1, {3}, Bits({3, 4, 6, 12, 13, 17})},
    {5, 1, 2, {3, 6}, Bits({3, 4, 6, 12, 13, 17})},
    {5, 1, 3, {3, 6, 17}, Bits({3, 4, 6, 12, 13, 17})},
    {7, 0, 1, {11}, Bits({9, 11, 14, 16, 18, 20})},
    {7, 0, 2, {11, 20}, Bits({9, 11, 14, 16, 18, 20})},
    {7, 0, 3, {5, 11, 18}, Bits({5, 9, 11, 14, 16, 18, 20})},
    {7, 1, 1, {5}, Bits({3, 4, 5, 6, 12})},
    {7, 1, 2, {5, 6}, Bits({3, 4, 5, 6, 12})},
    {7, 1, 3, {3, 6, 10}, Bits({3, 4, 5, 6, 12, 13})},
    {9, 0, 1, {7}, Bits({5, 7, 11, 14, 16, 18, 20})},
    {9, 0, 2, {7, 18}, Bits({5, 7, 11, 14, 16, 18, 20})},
    {9, 0, 3, {5, 7, 20}, Bits({5, 7, 11, 14, 16, 18, 20})},
    {9, 1, 1, {3}, kFromWing},
};  // rows after the examples are made up
static_assert(sizeof(kReactions) / sizeof(kReactions[0]) == 26, "the reaction table");

// Orders of candidates, three entries used. Each table is arranged so that
// its first c x (c - 1) x ... orders name every different choice of the
// first n of c candidates once.
constexpr int32_t kOrders3[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}};
constexpr int32_t kOrders4[24][4] = {
    {0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}, {0, 2, 1, 3}, {0, 3, 1, 2},
    {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 0, 3, 1}, {2, 1, 3, 0}, {3, 0, 2, 1}, {3, 1, 2, 0},
    {0, 1, 3, 2}, {1, 0, 2, 3}, {2, 3, 1, 0}, {3, 2, 0, 1}, {0, 2, 3, 1}, {0, 3, 2, 1},
    {1, 2, 3, 0}, {1, 3, 2, 0}, {2, 0, 1, 3}, {2, 1, 0, 3}, {3, 0, 1, 2}, {3, 1, 0, 2}};

// The mate masks of the right-side and centre ball spots.
uint32_t MateMask(int32_t spot) {
  switch (spot) {
    case 3: return 0x155aa0u;
    case 4: return 0x8a540u;
    case 6: return 0x88500u;
    case 8: return 0x8400u;
    case 12: return 0xaa000u;
    case 13: return 0x88000u;
    default: return 0;
  }
}

uint32_t neighbours[TEAMAI_FLOOR_SPOTS] = {};
GAME_ACTOR* holders[2][TEAMAI_FLOOR_SPOTS] = {};

int32_t SideOf(const TEAM_GAME_RECORD* team) {
  return team && (team->side_index == 0 || team->side_index == 1) ? team->side_index : -1;
}

bool IsOffence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->offence; }

float Now() { return GameTimer_GetRootSeconds(); }

int32_t Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? RosterRecord_GetAttribute(p, n) : 0;
}

bool HasUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

// The override runs the offence's decisions only with the full-game flag
// or in the offence drill.
bool OverrideBlocks() {
  return GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlag100Clear() &&
         CourtEval_GetDrillBlock()->index != kOffenceDrill;
}

void FillSearch(SPOT_SEARCH* s, GAME_ACTOR* handler) {
  *s = SPOT_SEARCH{};
  for (GAME_ACTOR* a = handler->team->first_player; a && s->count < TEAMAI_SEARCH_CANDIDATES;
       a = Actor_GetNextTeammate(a))
    if (a != handler) s->candidates[s->count++] = a;
}

int32_t FiveASide() { return GameType_GetRuleWord(4) == 5 ? 1 : 0; }

int32_t BuildFormation(SPOT_LIST* out, GAME_ACTOR* h, int32_t b, int32_t no_cache) {
  *out = SPOT_LIST{};
  if (!h || !h->team || b < 0 || b >= TEAMAI_FLOOR_SPOTS) return 0;
  SPOT_SEARCH search;
  FillSearch(&search, h);
  search.no_cache = no_cache;
  const int32_t slot = Actor_GetCourtSlot(h);
  search.one_big = slot >= 1 && slot <= 3 && !(TeamAI_SpotBit(b) & TEAMAI_SPOTS_POSTS) ? 1 : 0;
  search.mirrored = TeamAI_SpotBit(b) & TEAMAI_SPOTS_RIGHT ? 1 : 0;
  const int32_t left = search.mirrored ? TeamAI_MirrorSpot(b) : b;
  int32_t count = 0;
  const FORMATION_ROW* rows = TeamAI_GetFormationRows(FiveASide(), &count);
  if (!TeamAI_ChooseFormationRow(rows, count, &search, left)) return 0;
  const FORMATION_ROW& row = rows[search.row];
  TeamAI_ApplySpotOrder(out, SPOT_ROW{row.count, row.spots}, &search);
  if (slot >= 1 && slot <= 5) {
    out->spots[slot] = b;
    out->filled |= 1u << slot;
  }
  SPOT_SEARCH rest = search;
  rest.count = 0;
  for (int32_t i = 0; i < search.count; ++i) {
    const int32_t s = Actor_GetCourtSlot(search.candidates[i]);
    if (s >= 1 && s <= 5 && (out->filled & (1u << s))) continue;
    rest.candidates[rest.count] = search.candidates[i];
    for (int32_t k = 0; k < TEAMAI_FLOOR_SPOTS; ++k) rest.cost_cache[rest.count][k] = search.cost_cache[i][k];
    ++rest.count;
  }
  if (rest.count > 0 &&
      TeamAI_ChooseFillRow(kFill, static_cast<int32_t>(sizeof kFill / sizeof kFill[0]), &rest, row.allowed_fill,
                           row.forbidden_fill)) {
    const FILL_ROW& fill = kFill[rest.row];
    TeamAI_ApplySpotOrder(out, SPOT_ROW{fill.count, fill.spots}, &rest);
  }
  return 1;
}

// The walk-to-spot entries whose first four words are the target point.
bool WalksTo(GAME_ACTOR* a, const float point[4]) {
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_GO_TO_SPOT, &BEHAVIOR_RUN_TO_SPOT}) {
    const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, row);
    if (!e) continue;
    const float* p = reinterpret_cast<const float*>(e->params);
    if (p[0] == point[0] && p[2] == point[2]) return true;
  }
  return false;
}
}  // namespace floor_spots_local

namespace FSL = floor_spots_local;

float TeamAI_LastSpotChangeTime = 0.0f;

int32_t TeamAI_MirrorSpot(int32_t spot) {
  const uint32_t bit = TeamAI_SpotBit(spot);
  if (bit & TEAMAI_SPOTS_RIGHT) return spot + 1;
  if (bit & TEAMAI_SPOTS_LEFT) return spot - 1;
  return spot;
}

uint32_t TeamAI_MirrorSpotMask(uint32_t mask) {
  const uint32_t right = mask & TEAMAI_SPOTS_RIGHT;
  const uint32_t left = mask & TEAMAI_SPOTS_LEFT;
  return (mask & ~(TEAMAI_SPOTS_RIGHT | TEAMAI_SPOTS_LEFT)) | (right << 1) | (left >> 1);
}

void TeamAI_GetSpotPoint(const TEAM_GAME_RECORD* team, int32_t spot, float out[4]) {
  Rules_GetCourtSpot(spot, out);
  const float d = static_cast<float>(team ? Actor_GetAttackDirection(team) : 1);
  out[0] *= d;
  out[2] *= d;
}

uint32_t TeamAI_GetSpotNeighbours(int32_t spot) {
  return spot >= 0 && spot < TEAMAI_FLOOR_SPOTS ? FSL::neighbours[spot] : 0;
}

int32_t TeamAI_GetSpotValueAttribute(int32_t spot, int32_t kind) {
  if (spot < 0 || spot >= TEAMAI_FLOOR_SPOTS || kind < 0 || kind > 3) return -1;
  const int32_t index = FSL::kValues[spot][kind];
  return index == FSL::kNone ? -1 : index - RATING_INDEX_FIRST_ATTRIBUTE;
}

int32_t TeamAI_GetSpotValue(const GAME_ACTOR* player, int32_t spot, int32_t kind) {
  const int32_t n = TeamAI_GetSpotValueAttribute(spot, kind);
  return n < 0 ? 0 : FSL::Attribute(player, n);
}

GAME_ACTOR* TeamAI_SpotHolder(const TEAM_GAME_RECORD* team, int32_t spot) {
  const int32_t side = FSL::SideOf(team);
  return side >= 0 && spot >= 0 && spot < TEAMAI_FLOOR_SPOTS ? FSL::holders[side][spot] : nullptr;
}

int32_t TeamAI_GetSpot(const GAME_ACTOR* player) {
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(player);
  return r ? r->spot : 0;
}

float TeamAI_GetSpotChangeTime() { return TeamAI_LastSpotChangeTime; }
void TeamAI_SetSpotChangeTime(float time) { TeamAI_LastSpotChangeTime = time; }

const FORMATION_ROW* TeamAI_GetFormationRows(int32_t five_a_side, int32_t* count) {
  if (five_a_side) {
    if (count) *count = static_cast<int32_t>(sizeof FSL::kFormation5 / sizeof FSL::kFormation5[0]);
    return FSL::kFormation5;
  }
  if (count) *count = static_cast<int32_t>(sizeof FSL::kFormationSmall / sizeof FSL::kFormationSmall[0]);
  return FSL::kFormationSmall;
}

const int32_t* TeamAI_GetOrder(int32_t candidates, int32_t order) {
  if (candidates <= 3) return order >= 0 && order < 6 ? FSL::kOrders3[order] : nullptr;
  return order >= 0 && order < 24 ? FSL::kOrders4[order] : nullptr;
}

float TeamAI_GetSpotCost(GAME_ACTOR* p, int32_t s) {
  if (!p || !p->physics || s < 0 || s >= TEAMAI_FLOOR_SPOTS) return FLT_MAX;
  float point[4];
  TeamAI_GetSpotPoint(p->team, s, point);
  const int32_t own = TeamAI_GetSpot(p);
  const float* pos = p->physics->position;
  if (Behavior_HasFlag10Entry(p)) {
    if (s == own) return static_cast<float>(FSL::kFixedOwnSpotCost);
    const float dx = pos[0] - point[0], dz = pos[2] - point[2];
    return FSL::kFixedDistanceCost * (dx * dx + dz * dz);
  }
  const int32_t a = FSL::Attribute(p, FSL::kAttributeA), b = FSL::Attribute(p, FSL::kAttributeB);
  float v;
  if (TeamAI_SpotBit(s) & TEAMAI_SPOTS_POSTS) {
    v = a + b > 0 ? static_cast<float>(TeamAI_GetSpotValue(p, s, 3)) * static_cast<float>(a) / static_cast<float>(a + b)
                  : 0.0f;
  } else {
    v = static_cast<float>(TeamAI_GetSpotValue(p, s, 0));
    const int32_t slot = Actor_GetCourtSlot(p);
    if ((slot == 4 || slot == 5) && (TeamAI_SpotBit(s) & TEAMAI_SPOTS_PERIMETER)) {
      int32_t inside = 0;
      if (PLAYER_GAME_STATE* st = Player_GetActorGameState(p))
        for (int32_t r : FSL::kInsideRatings) inside += Player_GetRating(st, r);
      if (inside <= FSL::kInsideLimit) v = TeamAI_EvalCurve3(&FSL::kPerimeterBig, v);
    }
  }
  const float across = FSL::kAcrossCost * std::fabs(pos[0] - point[0]);
  float cost = across * across - FSL::kValueWeight * v;
  if (s == own && v > 0.0f) {
    cost -= FSL::kOwnSpotBonus;
  } else {
    const uint32_t o = TeamAI_SpotBit(own), t = TeamAI_SpotBit(s);
    if (((o & TEAMAI_SPOTS_RIGHT) && (t & TEAMAI_SPOTS_LEFT)) || ((o & TEAMAI_SPOTS_LEFT) && (t & TEAMAI_SPOTS_RIGHT)))
      cost += FSL::kOtherSideCost;
  }
  return cost;
}

float TeamAI_GetOrderCost(SPOT_SEARCH* search, const SPOT_ROW& row, int32_t order) {
  const int32_t* o = TeamAI_GetOrder(search->count, order);
  if (!o || row.count < 1) return FLT_MAX;
  float sum = 0.0f;
  int32_t bigs = 0;
  for (int32_t i = 0; i < row.count; ++i) {
    const int32_t c = o[i];
    const int32_t spot = search->mirrored ? TeamAI_MirrorSpot(row.spots[i]) : row.spots[i];
    float& cached = search->cost_cache[c][spot];
    if (cached == 0.0f || search->no_cache) cached = TeamAI_GetSpotCost(search->candidates[c], spot);
    sum += cached;
    const int32_t slot = Actor_GetCourtSlot(search->candidates[c]);
    if (slot == 4 || slot == 5) ++bigs;
  }
  float cost = sum / static_cast<float>(row.count);
  if (search->one_big && FSL::FiveASide() && row.count > 1 && bigs != 1) cost += FSL::kOneBigCost;
  return cost;
}

float TeamAI_FindBestOrder(SPOT_SEARCH* search, const SPOT_ROW& row, int32_t* out_order) {
  if (out_order) *out_order = -1;
  const int32_t c = search ? search->count : 0;
  if (row.count < 1 || c < row.count) return FLT_MAX;
  int32_t orders = 1;
  for (int32_t k = 0; k < row.count; ++k) orders *= c - k;
  float best = FLT_MAX;
  for (int32_t k = 0; k < orders; ++k) {
    const float cost = TeamAI_GetOrderCost(search, row, k);
    if (cost < best) {
      best = cost;
      if (out_order) *out_order = k;
    }
  }
  return best;
}

int32_t TeamAI_ChooseFormationRow(const FORMATION_ROW* rows, int32_t count, SPOT_SEARCH* search, int32_t ball_spot) {
  float best = FLT_MAX;
  int32_t found = 0;
  for (int32_t i = 0; rows && i < count; ++i) {
    const FORMATION_ROW& r = rows[i];
    if (r.ball_spot != ball_spot || r.count > search->count) continue;
    int32_t order = -1;
    const float cost = TeamAI_FindBestOrder(search, SPOT_ROW{r.count, r.spots}, &order);
    if (order >= 0 && cost < best) {
      best = cost;
      search->row = i;
      search->order = order;
      found = 1;
    }
  }
  return found;
}

int32_t TeamAI_ChooseFillRow(const FILL_ROW* rows, int32_t count, SPOT_SEARCH* search, uint32_t allowed,
                             uint32_t forbidden) {
  float best = FLT_MAX;
  int32_t found = 0;
  for (int32_t i = 0; rows && i < count; ++i) {
    const FILL_ROW& r = rows[i];
    const uint32_t first = TeamAI_SpotBit(r.spots[0]);
    if (r.count != search->count || !(allowed & first) || (forbidden & first)) continue;
    int32_t order = -1;
    const float cost = TeamAI_FindBestOrder(search, SPOT_ROW{r.count, r.spots}, &order);
    if (order >= 0 && cost < best) {
      best = cost;
      search->row = i;
      search->order = order;
      found = 1;
    }
  }
  return found;
}

float TeamAI_ChooseReactionRow(int32_t receiver_spot, SPOT_SEARCH* search, int32_t ball_spot, int32_t variant) {
  const int32_t b = search->mirrored ? TeamAI_MirrorSpot(ball_spot) : ball_spot;
  const int32_t q = search->mirrored ? TeamAI_MirrorSpot(receiver_spot) : receiver_spot;
  float best = FLT_MAX;
  int32_t index = 0;
  for (const REACTION_ROW& r : FSL::kReactions) {
    const int32_t i = index++;
    if (r.ball_spot != b || r.variant != variant || r.count != search->count || !(r.movers & TeamAI_SpotBit(q)))
      continue;
    int32_t order = -1;
    const float cost = r.count == 0 ? 0.0f : TeamAI_FindBestOrder(search, SPOT_ROW{r.count, r.spots}, &order);
    if ((order >= 0 || r.count == 0) && cost < best) {
      best = cost;
      search->row = i;
      search->order = order < 0 ? 0 : order;
    }
  }
  return best;
}

const REACTION_ROW* TeamAI_GetReactionRow(int32_t index) {
  constexpr int32_t n = static_cast<int32_t>(sizeof FSL::kReactions / sizeof FSL::kReactions[0]);
  return index >= 0 && index < n ? &FSL::kReactions[index] : nullptr;
}

void TeamAI_ApplySpotOrder(SPOT_LIST* out, const SPOT_ROW& row, const SPOT_SEARCH* search) {
  const int32_t* o = TeamAI_GetOrder(search->count, search->order);
  for (int32_t i = 0; o && i < row.count; ++i) {
    GAME_ACTOR* a = search->candidates[o[i]];
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot < 1 || slot > 5) continue;
    out->spots[slot] = search->mirrored ? TeamAI_MirrorSpot(row.spots[i]) : row.spots[i];
    out->filled |= 1u << slot;
  }
}

int32_t TeamAI_BuildFormation(SPOT_LIST* out, GAME_ACTOR* handler, int32_t ball_spot) {
  return FSL::BuildFormation(out, handler, ball_spot, 0);
}

int32_t TeamAI_BuildFormationUncached(SPOT_LIST* out, GAME_ACTOR* handler, int32_t ball_spot) {
  return FSL::BuildFormation(out, handler, ball_spot, 1);
}

void TeamAI_RefreshFormation(GAME_ACTOR* h) {
  if (!h || !h->team || !h->physics) return;
  const int32_t spot = Rules_FindNearestSpot(h->team, h->physics->position, FSL::kAllSpots & ~1u);
  if (spot != TeamAI_GetSpot(h)) TeamAI_TakeSpot(h, spot);
  SPOT_LIST list;
  if (!TeamAI_BuildFormation(&list, h, spot)) return;
  const int32_t slot = Actor_GetCourtSlot(h);
  if (slot >= 1 && slot <= 5) list.filled &= ~(1u << slot);
  TeamAI_MoveToFormation(h->team, &list, 0);
}

void TeamAI_MoveToFormation(TEAM_GAME_RECORD* team, const SPOT_LIST* spots, int32_t include_busy) {
  if (!team || !spots) return;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (slot < 1 || slot > 5 || !(spots->filled & (1u << slot)) || FSL::HasUser(p)) continue;
    const int32_t s = spots->spots[slot];
    if (s == TeamAI_GetSpot(p)) continue;
    if (!include_busy && TeamAI_IsPlayerBusy(p) && !Behavior_IsTopRow(p, &BEHAVIOR_SET_PLAY_CUT)) continue;
    TeamAI_MoveToSpot(p, s);
    TeamAI_TakeSpot(p, s);
  }
}

void TeamAI_MoveToSpot(GAME_ACTOR* p, int32_t s) {
  if (!p || s < 0 || s >= TEAMAI_FLOOR_SPOTS) return;
  float point[4];
  TeamAI_GetSpotPoint(p->team, s, point);
  if (FSL::WalksTo(p, point)) return;
  // The wait beside the basket for a player far from his assignment needs
  // the assignment point and heading flags no code keeps yet.
  Behavior_ClearStack(p);
  Behavior_PushGoToSpot(p, point, 0, 0, 0);
}

void TeamAI_LeaveSpot(GAME_ACTOR* p) {
  OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(p);
  if (!r) return;
  const int32_t side = FSL::SideOf(p->team);
  if (r->spot > 0 && r->spot < TEAMAI_FLOOR_SPOTS && side >= 0 && FSL::holders[side][r->spot] == p)
    FSL::holders[side][r->spot] = nullptr;
  r->spot = 0;
  r->screen_cleared = 0;
  r->screen_mask = 0;
}

void TeamAI_TakeSpot(GAME_ACTOR* p, int32_t s) {
  const int32_t side = p ? FSL::SideOf(p->team) : -1;
  if (side < 0 || !TeamAI_GetSlotRecord(p) || s < 0 || s >= TEAMAI_FLOOR_SPOTS) return;
  if (FSL::holders[side][s] != p || TeamAI_GetSpot(p) != s) TeamAI_LastSpotChangeTime = FSL::Now();
  TeamAI_LeaveSpot(p);
  if (s == 0) return;
  if (GAME_ACTOR* old = FSL::holders[side][s]; old && old != p) TeamAI_LeaveSpot(old);
  FSL::holders[side][s] = p;
  TeamAI_GetSlotRecord(p)->spot = s;
}

int32_t TeamAI_IsPlayerBusy(GAME_ACTOR* p) {
  return Behavior_HasFlag10Entry(p) || Anim_GetStateCategory(p) == FSL::kBusyCategory ? 1 : 0;
}

int32_t TeamAI_FillFreeSpot(GAME_ACTOR* a, int32_t mirrored) {
  if (!a || a->kind != ACTOR_KIND_PLAYER || !a->team || !a->team->control) return 0;
  if (a->team->control->phase != FSL::kPlayState || FSL::OverrideBlocks()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == a) return 0;
  for (int32_t s : {10, 6, 15, 13}) {
    const int32_t spot = mirrored ? TeamAI_MirrorSpot(s) : s;
    if (TeamAI_SpotHolder(a->team, spot)) continue;
    if (Actor_GetCourtSlot(a) == 1 && (TeamAI_SpotBit(spot) & TEAMAI_SPOTS_PERIMETER)) continue;
    TeamAI_TakeSpot(a, spot);
    TeamAI_MoveToSpot(a, spot);
    if (spot == 10 || spot == 11)
      if (GAME_ACTOR* corner = TeamAI_SpotHolder(a->team, spot == 10 ? 8 : 9)) TeamAI_LeaveSpot(corner);
    return 1;
  }
  return 0;
}

void TeamAI_GoToSpotInFront(GAME_ACTOR* a, int32_t mode, int32_t heading) {
  if (!a || !a->team || !a->physics || mode == 0 || mode == 1) return;
  static constexpr int32_t kPerimeter[] = {10, 8, 6, 4, 3, 5, 7, 9, 11};
  static constexpr int32_t kHigh[] = {15, 13, 12, 14, 16};
  const float* pos = a->physics->position;
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  // The side of the line from the player to the basket that the heading
  // points to.
  const float bx = 0.0f - pos[0], bz = d * 1274.445f - pos[2];
  const float angle = static_cast<float>(heading & 0xFFFF) * (6.2831853f / 65536.0f);
  const float side = bx * std::cos(angle) - bz * std::sin(angle);
  int32_t best = 0;
  float best_d = FLT_MAX;
  auto consider = [&](int32_t s) {
    float p[4];
    TeamAI_GetSpotPoint(a->team, s, p);
    const float sx = p[0] - pos[0], sz = p[2] - pos[2];
    if ((bx * sz - bz * sx) * side < 0.0f) return;
    const float dist = sx * sx + sz * sz;
    if (dist < best_d) best_d = dist, best = s;
  };
  if (mode == 2)
    for (int32_t s : kHigh) consider(s);
  else
    for (int32_t s : kPerimeter) consider(s);
  if (best == 0) return;
  TeamAI_TakeSpot(a, best);
  if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(a, &BEHAVIOR_GO_TO_SPOT)) {
    float p[4];
    TeamAI_GetSpotPoint(a->team, best, p);
    for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(e->params, i, p[i]);
    Behavior_SetWordFloat(e->params, 4, 1.0f);
    Behavior_SetWord(e->params, 5, -1);
  }
  if (FSL::IsOffence(a)) TeamAI_MarkOffenceSlotAction(a, FSL::kFrontAction);
}

void TeamAI_FindSpotMates(int32_t b, GAME_ACTOR* a, const GAME_ACTOR* x, int32_t variant, SPOT_SEARCH* search) {
  *search = SPOT_SEARCH{};
  search->mirrored = TeamAI_SpotBit(b) & TEAMAI_SPOTS_RIGHT ? 1 : 0;
  const bool left = TeamAI_SpotBit(b) & TEAMAI_SPOTS_LEFT;
  uint32_t mask = FSL::MateMask(left ? TeamAI_MirrorSpot(b) : b);
  if (left) mask = TeamAI_MirrorSpotMask(mask);
  if (variant == 1) mask = ~mask & FSL::kAllSpots;
  if (!a || !a->team) return;
  for (GAME_ACTOR* p = a->team->first_player; p && search->count < TEAMAI_SEARCH_CANDIDATES;
       p = Actor_GetNextTeammate(p)) {
    if (p == a || p == x) continue;
    if (mask & TeamAI_SpotBit(TeamAI_GetSpot(p)) & ~1u) search->candidates[search->count++] = p;
  }
}

int32_t TeamAI_HasReaction(GAME_ACTOR* a, GAME_ACTOR* other, int32_t b) {
  for (int32_t variant = 0; variant < 2; ++variant) {
    SPOT_SEARCH s;
    TeamAI_FindSpotMates(b, a, other, variant, &s);
    const int32_t ball = s.mirrored ? TeamAI_MirrorSpot(b) : b;
    const int32_t q = TeamAI_GetSpot(other);
    const int32_t receiver = s.mirrored ? TeamAI_MirrorSpot(q) : q;
    for (const REACTION_ROW& r : FSL::kReactions)
      if (r.ball_spot == ball && r.variant == variant && r.count == s.count && (r.movers & TeamAI_SpotBit(receiver)))
        return 1;
  }
  return 0;
}

void TeamAI_MarkOffenceSlotAction(GAME_ACTOR* a, int32_t state) {
  if (!FSL::IsOffence(a)) return;
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a)) r->state = state;
  TeamAI_SetLastOffenceActionTime(a->team->side_index, FLT_MAX);
}

float TeamAI_RateFloorSpot(const float point[4], const GAME_ACTOR* a, int32_t mode) {
  static constexpr float kMate[] = {182.88f, 1.0f, 609.6f, 0.0f, 1066.8f, -1.0f};
  static constexpr float kBasket[] = {243.84f, -1.0f, 335.28f, 0.0f, 457.2f, 1.0f};
  static constexpr float kOpen[] = {0.0f, -1.0f, 0.5f, -0.75f, 1.0f, 0.0f};
  if (!point || !a || !a->team || !a->physics) return -FLT_MAX;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float d = static_cast<float>(Actor_GetAttackDirection(offence ? offence : a->team));
  float b = -FLT_MAX;
  for (GAME_ACTOR* q = a->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == a || !q->physics) continue;
    const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(q);
    if (mode == 1 && !(r && r->inside)) continue;
    if (mode == 3 && !(r && r->set_play)) continue;
    const float* p = q->physics->position;
    const float mx = p[0] - point[0], mz = p[2] - point[2];
    const float g = Util_EvalPointTable(kMate, 3, std::sqrt(mx * mx + mz * mz));
    const float bz = p[2] - d * 1274.445f;
    const float t = Util_EvalPointTable(kBasket, 3, std::sqrt(p[0] * p[0] + bz * bz));
    b = std::fmax(b, std::fmin(g, t));
  }
  const float o = Behavior_GetSpotOpenness(a->physics->position, a, point, 243.84f, 0.3f);
  return b + 0.5f * Util_EvalPointTable(kOpen, 3, o);
}

int32_t TeamAI_ChooseOpenFloorSpot(const GAME_ACTOR* a, uint32_t mask, int32_t mode) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  int32_t best = 0;
  float best_value = 0.0f;
  for (int32_t s = 1; s < TEAMAI_FLOOR_SPOTS; ++s) {
    if (!(mask & (1u << s))) continue;
    float point[4];
    TeamAI_GetSpotPoint(offence ? offence : (a ? a->team : nullptr), s, point);
    const float v = TeamAI_RateFloorSpot(point, a, mode);
    if (best == 0 || v > best_value) best = s, best_value = v;
  }
  return best;
}

void TeamAI_ResetFloorSpots() {
  TeamAI_LastSpotChangeTime = 0.0f;
  for (auto& side : FSL::holders)
    for (GAME_ACTOR*& h : side) h = nullptr;
  for (int32_t s = 0; s < TEAMAI_FLOOR_SPOTS; ++s) FSL::neighbours[s] = FSL::kNeighbourBase[s];
  for (int32_t s = 0; s < TEAMAI_FLOOR_SPOTS; ++s)
    if (TeamAI_SpotBit(s) & TEAMAI_SPOTS_LEFT) FSL::neighbours[s] = TeamAI_MirrorSpotMask(FSL::neighbours[s - 1]);
}
