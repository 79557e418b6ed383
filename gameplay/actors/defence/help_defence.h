// The defence's matchups, help and coverage. A team on defence runs the
// team control-state machine of court evaluation; the coverage states
// (2..10, man and zone) keep one defender record per court slot and decide
// each frame whom every defender guards, and the help state (20, transition
// and scrambles) ranks both teams by distance to the defended basket, keeps
// a safety back when the break calls for one and gives every attacker the
// best free defender by a matchup score.
//
// Matchups live in each team's matchup table (court evaluation's control
// record, by the defender's court slot); CourtEval_TakeAssignment writes it and
// marks the defender's slot covered here. A slot covered in the current
// update is never picked again in it, so attackers get different defenders
// while free ones remain.
//
// The help state record and the per-slot records below are static, cleared
// with the transition coordinator; each side has one coverage block. Draws
// come from the game generator (one per help-state entry, for the
// help-drop test). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/court/court_areas.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct HelpDefenceState {
  GAME_ACTOR* safety;       // the defender kept back to protect the basket; null none
  float switch_time[5];     // by defender court slot 1..5: last change of its attacker
  float ready_time[5];      // before it the defender keeps its man
  float help_stamp;         // game time of the last change of help_active
  int32_t covered[5];       // 1 once the slot got an attacker in the current update
  int32_t help_active;      // 1 while a safety stays back
  int32_t reroll;           // 1 at state entry: the next update tests the help drop once
  int32_t fallback;         // 1 when the safety's target is the farthest attacker
  float leave_distance;
  float leave_time;
  GAME_ACTOR* nearest_attacker;
  GAME_ACTOR* defenders_by_distance[5];
};

struct DEFENCE_SLOT_RECORD {
  GAME_ACTOR* attacker;  // the slot's assigned attacker
  int32_t help;          // 0 none, 1 or 2
  int32_t zone_inside;
  int32_t words[2];
};

// Defender record flag bits.
constexpr uint32_t DEFENDER_FLAG_GUARD = 1u << 0;         // guard the attacker
constexpr uint32_t DEFENDER_FLAG_DROP_ON_TARGET = 1u << 1;
constexpr uint32_t DEFENDER_FLAG_HELPER = 1u << 2;        // may be sent to help
constexpr uint32_t DEFENDER_FLAG_CONTACT = 1u << 4;       // start a contact reaction
constexpr uint32_t DEFENDER_FLAG_HELP_SIDE = 1u << 5;
constexpr uint32_t DEFENDER_FLAG_KEEP = 1u << 6;          // keep the flags when re-tracked
constexpr int32_t DEFENDER_SPOT_DOUBLING = 72;  // a fixed assignment
constexpr int32_t DEFENDER_SPOT_NONE = 73;

// One defender's record (by court slot 1..5, in the block's records 0..4).
struct COURTEVAL_ZONE_SLOT {
  int32_t order_index;  // -1 none; 0 or 1 for the double-team targets
  int32_t zone_kind;
  PLAYER_COURT_AREA area;  // region weights, current region, flip and side
  int32_t mirror;
  // The blended zone spot: its centre, the inner half-axes and the outer
  // half-axes that bound the coverage ellipse.
  float centre_x;
  float centre_z;
  float inner_half_width;
  float inner_half_depth;
  float half_width;
  float half_depth;
  int32_t spot_id;  // 72 doubling, 73 none
  int32_t help_request;
  GAME_ACTOR* help_target;
  int32_t help_flag;
  int32_t dead_ball;  // once set, stays set until live play
  uint32_t flags;     // DEFENDER_FLAG_*
  GAME_ACTOR* target;  // the guarded attacker
  int32_t double_team;
  float change_time;  // game time of the last change of target
  int32_t swap;       // 1 while the zone's pass swap gave this slot the second role's cover
};

struct DEFENCE_COVERAGE_TAIL {
  GAME_ACTOR* tracked[2];      // the double-team targets
  int32_t nearest_record[5];   // per attacker: the record with the nearest zone
  int32_t slot_order[5];       // per slot: the defender's order index
  int32_t all_zones;           // every record counts for every attacker
  int32_t release;             // defenders far from the handler are released
};

struct DEFENCE_COVERAGE {
  COURTEVAL_ZONE_SLOT records[5];
  DEFENCE_COVERAGE_TAIL tail;
  int32_t help;     // 1 while the ball-side defender needs help
  int32_t variant;  // 0 man coverage, 1 zone
  int32_t inside;   // the ball is inside the coverage circle (with hysteresis)
  // Zone-wide: the zone guards men instead of areas, and (with it) at their
  // man-to-man spots.
  int32_t switch_to_opponents;
  int32_t switch_to_man;
};

// The matchup curves ((x, y) points) and the defender-switch pairs.
constexpr int32_t HELP_FAR_GAP_POINTS = 3;
constexpr int32_t HELP_FAR_DISTANCE_POINTS = 4;
constexpr int32_t HELP_NEAR_GAP_POINTS = 4;
constexpr int32_t HELP_NEAR_DISTANCE_POINTS = 4;
constexpr int32_t HELP_DROP_POINTS = 3;
extern const float kHelpFarByGap[HELP_FAR_GAP_POINTS * 2];
extern const float kHelpFarByDistance[HELP_FAR_DISTANCE_POINTS * 2];
extern const float kHelpNearByGap[HELP_NEAR_GAP_POINTS * 2];
extern const float kHelpNearByDistance[HELP_NEAR_DISTANCE_POINTS * 2];
extern const float kHelpDropChance[HELP_DROP_POINTS * 2];
struct HELP_SWITCH_PAIR {
  float lo, hi;
};
extern const HELP_SWITCH_PAIR kHelpSwitchPairs[3];  // by matchup class 0..2

HelpDefenceState* Actor_GetHelpDefenceState();
// Clears the help state and every slot record.
void Actor_ClearHelpDefence();
// Clears both sides' coverage blocks (game start).
void Actor_ResetDefenceCoverage();
// The slot record of the actor's court slot; null outside 1..5.
DEFENCE_SLOT_RECORD* Actor_GetDefenceRecord(const GAME_ACTOR* actor);
// The side's coverage block; null for a null team.
DEFENCE_COVERAGE* Actor_GetDefenceCoverage(const TEAM_GAME_RECORD* team);
// The coverage record of the actor's court slot in its team's block; null
// outside 1..5.
COURTEVAL_ZONE_SLOT* Actor_GetDefenderRecord(const GAME_ACTOR* actor);

// ------------------------------------------------- matchups

// Larger is a better defender for the attacker: a blend of the near and
// far curves by the attacker's distance to the basket it attacks.
float Actor_ScoreMatchup(const GAME_ACTOR* attacker, const GAME_ACTOR* defender);
// Gives the attacker the best free listed defender; its current defender
// counts 0.15 better.
void Actor_ReassignDefenderOf(GAME_ACTOR* attacker, GAME_ACTOR* const* defenders, int32_t count);
// Nothing when the attacker's current defender is already covered.
void Actor_PickDefenderFor(GAME_ACTOR* attacker, GAME_ACTOR* const* defenders, int32_t count,
                           int32_t attacker_is_holder);
// The help state's matchup pass (one draw while reroll is set).
void Actor_UpdateHelpMatchups(TEAM_GAME_RECORD* defence);
// The update routine of the help state; 0.
int32_t Actor_UpdateHelpState(TEAM_GAME_RECORD* defence, int32_t argument);

// ------------------------------------------------- coverage

// Enter routines of the man (2..8) and zone (9, 10) coverage states.
void Actor_EnterManCoverage(TEAM_GAME_RECORD* defence);
void Actor_EnterZoneCoverage(TEAM_GAME_RECORD* defence);
// Update routine of the coverage states: 1 while the ball is inside the
// coverage circle (on at 914.4, off beyond 1066.8 from the basket).
int32_t Actor_UpdateCoverage(TEAM_GAME_RECORD* defence);
int32_t Actor_NeedsHelp(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, const DEFENCE_COVERAGE* block);
void Actor_UpdateHelpAssignment(GAME_ACTOR* attacker, DEFENCE_COVERAGE* block, TEAM_GAME_RECORD* defence,
                                GAME_ACTOR* defender);
// The post-up switch of the ball holder's animation partner.
void Actor_SwitchOnPostUp();

// ------------------------------------------------- deny

// 1 when a man this far from the attacked basket may be denied. The
// callers hold their own bands (the help offset below 457.2, the post
// front's 441.96 and 548.64), so the rule adds no nearer limit: any court
// distance within the half court's length; negative, not a number or
// farther, 0.
int32_t Actor_IsDenyDistance(float distance_to_basket);
