/*
 * Runs the court side of a shooting contest from one file-level record: rack, ball and marker
 * placement, two clocks, the entrants' scores and turns, and the hand-over of user control.
 * CourtEval_InitContestOnce clears the record, lets the game type set up and then places the
 * racks; the ball spots and the marker test depend on those placements. The second clock function
 * also returns low balls and draws the current entrant to his rack. Much of the outside work goes
 * through the services table, whose entries may be null and are tested before a call.
 */
#include "gameplay/courteval/contests/contest_queries.h"

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/teamai/core/control_handover.h"
#include "league/game_mode/settings/user_setup.h"

namespace contest_queries_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kRackRadius = 803.14795f;
constexpr float kRackMaxX = 749.808f;
constexpr int32_t kRackStep = 7828;
constexpr int32_t kRackFirst = -15656;
constexpr int32_t kModelTurn = 1493;
constexpr float kModelDistance = 723.9f;
constexpr float kModelMargin = 670.56f;
constexpr float kMarkerX = -304.8f;
constexpr float kMarkerSide = 121.92f;
constexpr float kEndLine = 1432.56f;
constexpr float kRackReach = 152.4f;
constexpr int32_t kBallsPerRack = 5;
constexpr int32_t kMarkerModel = 5;

COURTEVAL_CONTEST_SERVICES services{};
COURTEVAL_CONTEST_RECORD record{};

// Racks fan out evenly around the basket: i = 0 gives -15656, i = 2 gives 0, straight out from the
// basket, and i = 3 gives 7828.
int32_t RackAngle(int32_t i) { return i * kRackStep + kRackFirst; }

// Angle 0 points from the basket toward smaller z, and a small positive angle swings toward
// negative x: angle 0 at distance 803.14795 gives x 0, z 471.297.
void PointAt(int32_t angle, float distance, float out[4]) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(angle, &s, &c);
  out[0] = -s * distance;
  out[1] = 0.0f;
  out[2] = kBasketZ - c * distance;
  out[3] = 1.0f;
}

int32_t HeadingFromBasket(const float p[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(p[0], p[2] - kBasketZ));
}

COURTEVAL_CONTEST_ENTRANT* Entry(int32_t table, const PLAYERDATA* player) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES || !player) return nullptr;
  for (COURTEVAL_CONTEST_ENTRANT& e : record.entrants[table])
    if (e.player == player) return &e;
  return nullptr;
}

int32_t Points(const PLAYERDATA* player) {
  return services.StatScope ? services.StatScope(player, COURTEVAL_ENTRANT_STAT, 0) : 0;
}

// Time is added even when the kind has no row, but such a clock never ends the contest. Reaching
// the limit ends it; earlier, a skip does, provided the row has extra_flag and the total is past
// extra_limit. The end is not latched: GameType_EndContest is called again each step while the
// total stays at or over the limit.
void Advance(COURTEVAL_CONTEST_CLOCK* clock, float dt) {
  if (clock->kind == 6 && services.Anim_RefreshContestKind) services.Anim_RefreshContestKind(clock->kind);
  clock->total += dt;
  const COURTEVAL_CONTEST_KIND_ROW* row =
      services.GameType_GetContestKindRow ? services.GameType_GetContestKindRow(clock->kind) : nullptr;
  if (!row) return;
  int32_t end = clock->total >= row->limit;
  if (!end && row->extra_flag && clock->total > row->extra_limit) {
    end = services.Player_IsContestSkipHeld && services.Player_IsContestSkipHeld();
    for (int32_t u = 0; !end && services.Online_GetSkipPressed && u < COURTEVAL_CONTEST_USERS; ++u)
      end = services.Online_GetSkipPressed(u);
  }
  if (end && services.GameType_EndContest) services.GameType_EndContest();
}

// Group g's placement: turned to the heading about y, at the point.
void SetGroup(int32_t g, const float point[4], int32_t heading) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(heading, &s, &c);
  float (*m)[4] = record.ball_groups[g];
  const float rows[4][4] = {{c, 0.0f, -s, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {s, 0.0f, c, 0.0f},
                            {point[0], point[1], point[2], 1.0f}};
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 4; ++k) m[r][k] = rows[r][k];
  record.ball_group_set[g] = 1;
}

GAME_ACTOR* UserActor(int32_t user) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot == user) return a;
  return nullptr;
}

}  // namespace contest_queries_local

namespace cql = contest_queries_local;

void CourtEval_SetContestServices(const COURTEVAL_CONTEST_SERVICES* services) {
  cql::services = services ? *services : COURTEVAL_CONTEST_SERVICES{};
}
const COURTEVAL_CONTEST_SERVICES& CourtEval_GetContestServices() { return cql::services; }

COURTEVAL_CONTEST_RECORD* CourtEval_GetContestRecord() { return &cql::record; }

void CourtEval_PlaceContestRacks() {
  float m1 = 0.0f, m2 = 0.0f;
  if (cql::services.Arena_GetRackModelSize) cql::services.Arena_GetRackModelSize(&m1, &m2);
  for (int32_t i = 0; i < COURTEVAL_RACK_SPOTS; ++i) {
    const int32_t a = cql::RackAngle(i);
    float* spot = cql::record.rack_spots[i];
    cql::PointAt(a, cql::kRackRadius, spot);
    // Racks at the sides would pass the limit: at 65536 angle units a turn, rack 0 comes out near
    // x 801 and is pulled in to 749.808.
    spot[0] = std::fmax(-cql::kRackMaxX, std::fmin(cql::kRackMaxX, spot[0]));
    float model[4];
    cql::PointAt(a - cql::kModelTurn, m2 + cql::kModelDistance, model);
    model[0] = std::fmax(m1 - cql::kModelMargin, std::fmin(m2 + cql::kModelMargin, model[0]));
    const int32_t heading = cql::HeadingFromBasket(model);
    if (cql::services.Arena_PlaceContestModel) cql::services.Arena_PlaceContestModel(i, model, heading);
    cql::SetGroup(i, model, heading);
  }
  float depth = 0.0f, width = 0.0f;
  if (cql::services.Arena_GetMarkerModelSize) cql::services.Arena_GetMarkerModelSize(&depth, &width);
  float* marker = cql::record.marker;
  marker[0] = cql::kMarkerX;
  marker[1] = 0.0f;
  // With depth 50 and width 100 the marker stands at z 1532.56 and the side point at x -132.88.
  // CourtEval_IsBallOnMarker works the sizes back out of these two points, so the formulas must
  // change together.
  marker[2] = 2.0f * depth + cql::kEndLine;
  marker[3] = 1.0f;
  if (cql::services.Arena_PlaceContestModel) cql::services.Arena_PlaceContestModel(cql::kMarkerModel, marker, 0);
  float* side = cql::record.marker_side;
  side[0] = 0.5f * width + cql::kMarkerSide + cql::kMarkerX;
  side[1] = 0.0f;
  side[2] = marker[2];
  side[3] = 1.0f;
}

void CourtEval_InitContestOnce() {
  if (!Player_IsPlayType4Variant1() || cql::record.initialised) return;
  // The record is cleared before the set-up service runs, so what the service writes to it
  // survives, and it is marked first so that a nested call returns at once. The rack block is
  // reported ready only after the racks are placed.
  cql::record = COURTEVAL_CONTEST_RECORD{};
  cql::record.initialised = 1;
  if (cql::services.GameType_SetUpContest) cql::services.GameType_SetUpContest();
  CourtEval_PlaceContestRacks();
  GameType_SetRackBlockReady();
}

void CourtEval_GetMarkerPoint(float out[4]) {
  for (int32_t k = 0; k < 4; ++k) out[k] = cql::record.marker[k];
}

int32_t CourtEval_GetContestBallSpot(int32_t slot, float out[4]) {
  const int32_t group = slot / COURTEVAL_BALL_GROUP_SLOTS;
  // Division rounds toward zero, so a small negative slot would pass as group 0; the sign test is
  // what rejects it. On a 0 answer from this line, out is left untouched.
  if (slot < 0 || group >= COURTEVAL_BALL_GROUPS || !cql::record.ball_group_set[group]) return 0;
  float p[4];
  if (!cql::services.Arena_FindElementPoint ||
      !cql::services.Arena_FindElementPoint(COURTEVAL_BALL_SLOT_ELEMENTS[slot % COURTEVAL_BALL_GROUP_SLOTS], p))
    return 0;
  p[3] = 1.0f;
  const float (*m)[4] = cql::record.ball_groups[group];
  for (int32_t k = 0; k < 4; ++k) out[k] = p[0] * m[0][k] + p[1] * m[1][k] + p[2] * m[2][k] + p[3] * m[3][k];
  out[3] = 1.0f;
  return 1;
}

void CourtEval_ResetContestBalls() {
  for (GAME_BALL* b = cql::services.GameType_GetContestBalls ? cql::services.GameType_GetContestBalls() : nullptr; b;
       b = b->next) {
    float spot[4];
    if (b->holder || !CourtEval_GetContestBallSpot(b->index, spot)) continue;
    for (int32_t k = 0; k < 4; ++k) {
      b->position[k] = spot[k];
      b->model_position[k] = 0.01f * spot[k];
    }
    // The loop scaled the model position's fourth component by 0.01 along with the others; a point
    // needs 1 there.
    b->position[3] = b->model_position[3] = 1.0f;
    b->flags = (b->flags & ~BALL_FLAG_RACKED) | COURTEVAL_BALL_ON_RACK_FLAG;
    b->countdown = FLT_MAX;
    RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
    // Separate statements fix the order of the three draws; inside one argument list C++ leaves it
    // open, and the same seed could give other rotations.
    const int32_t a = static_cast<int32_t>(g.Next() & 0xFFFFu);
    const int32_t c = static_cast<int32_t>(g.Next() & 0xFFFFu);
    const int32_t e = static_cast<int32_t>(g.Next() & 0xFFFFu);
    KZMATRIX m;
    Util_EulerToMatrix(&m, a, c, e);
    KZQUATERNION q;
    Util_QuaternionFromMatrix(&q, &m);
    b->rotation[0] = q.w;
    b->rotation[1] = q.x;
    b->rotation[2] = q.y;
    b->rotation[3] = q.z;
  }
}

void CourtEval_AdvanceContestClock(float dt) { cql::Advance(&cql::record.clocks[0], dt); }

// A held ball is released, a loose one settled where that service exists, and both get the marker
// flag. The flag is not tested here, so a ball that stays low on the marker is handled again on
// the next call.
void CourtEval_ReturnLowContestBalls() {
  for (GAME_BALL* b = cql::services.GameType_GetContestBalls ? cql::services.GameType_GetContestBalls() : nullptr; b;
       b = b->next) {
    if (b->position[1] > COURTEVAL_LOW_BALL_HEIGHT || !cql::services.Actor_TestMarkerCollision ||
        !cql::services.Actor_TestMarkerCollision(b))
      continue;
    if (b->holder)
      Ball_ReleaseFromHolder(b, 7);
    else if (cql::services.Rules_SettleBall)
      cql::services.Rules_SettleBall(b);
    b->flags |= COURTEVAL_BALL_MARKER_FLAG;
  }
}

int32_t CourtEval_IsBallOnMarker(const GAME_BALL* ball) {
  const COURTEVAL_CONTEST_RECORD& r = cql::record;
  if (!ball || !r.initialised) return 0;
  // The placement kept the sizes: the side point is half the width beyond
  // the marker, and the marker stands twice its depth behind the end line.
  const float half_width = std::fmax(0.0f, r.marker_side[0] - cql::kMarkerSide - r.marker[0]);
  const float depth = std::fmax(0.0f, 0.5f * (r.marker[2] - cql::kEndLine));
  const float radius = Ball_GetRadius();
  return std::fabs(ball->position[0] - r.marker[0]) <= half_width + radius &&
                 std::fabs(ball->position[2] - r.marker[2]) <= depth + radius
             ? 1
             : 0;
}

void CourtEval_AdvanceContestClock2(float dt) {
  cql::Advance(&cql::record.clocks[1], dt);
  CourtEval_ReturnLowContestBalls();
  GAME_ACTOR* entrant = cql::record.current_entrant;
  const GAME_BALL* ball = cql::record.current_ball;
  if (cql::record.clocks[1].kind != 6 || !entrant || !ball || !entrant->physics) return;
  if (!cql::services.MultiAnim_IsEntrantStaged || !cql::services.MultiAnim_IsEntrantStaged(entrant)) return;
  const int32_t rack = ball->index / cql::kBallsPerRack;
  if (rack < 0 || rack >= COURTEVAL_RACK_SPOTS) return;
  float* p = entrant->physics->position;
  const float dx = cql::record.rack_spots[rack][0] - p[0];
  const float dz = cql::record.rack_spots[rack][2] - p[2];
  if (dx * dx + dz * dz > cql::kRackReach * cql::kRackReach) return;
  // A quarter of the gap closes per call whatever dt is: 100 units become 75, then 56.25. Height
  // is left alone.
  p[0] += 0.25f * dx;
  p[2] += 0.25f * dz;
}

// The score is the statistic less the baseline: 27 on a baseline of 12 gives 15. An unlisted
// player gets 0, the same as one who has yet to score.
int32_t CourtEval_GetEntrantScore(int32_t table, const PLAYERDATA* player) {
  const COURTEVAL_CONTEST_ENTRANT* e = cql::Entry(table, player);
  return e ? cql::Points(player) - e->baseline : 0;
}

PLAYERDATA* CourtEval_FindContestLeader(int32_t table) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return nullptr;
  PLAYERDATA* leader = nullptr;
  int32_t best = 0, tied = 0;
  for (const COURTEVAL_CONTEST_ENTRANT& e : cql::record.entrants[table]) {
    if (!e.player || e.done) continue;
    const int32_t score = cql::Points(e.player) - e.baseline;
    // The tied flag keeps a weaker entrant from restarting the search after a tie has emptied
    // leader: 12, 12, 5 stays a tie and returns null, while 12, 12, 15 goes to the third.
    if (!leader && !tied) {
      leader = e.player;
      best = score;
    } else if (score > best) {
      leader = e.player;
      best = score;
      tied = 0;
    } else if (score == best) {
      leader = nullptr;
      tied = 1;
    }
  }
  return leader;
}

// Unlike the leader search, this also counts entrants who are done. With nobody listed it is -1,
// which stays distinct from a best score of 0.
int32_t CourtEval_GetBestContestScore() {
  int32_t best = -1;
  for (const COURTEVAL_CONTEST_ENTRANT& e : cql::record.entrants[0])
    if (e.player) {
      const int32_t score = cql::Points(e.player) - e.baseline;
      if (score > best) best = score;
    }
  return best;
}

// With a tie or no leader the first player stands in, so the result is null only when there is no
// player actor.
GAME_ACTOR* CourtEval_FindLeaderActor() {
  const PLAYERDATA* leader = CourtEval_FindContestLeader(0);
  GAME_ACTOR* first = Actor_GetFirstPlayer();
  for (GAME_ACTOR* a = first; leader && a; a = Actor_GetNextOfKind(a))
    if (Actor_GetPlayerRow(a) == leader) return a;
  return first;
}

// The walk starts after the current entrant and does not wrap. When it runs out it returns null
// and leaves current_entrant in place, so the last entrant remains current.
GAME_ACTOR* CourtEval_FindNextEntrant() {
  GAME_ACTOR* current = cql::record.current_entrant;
  GAME_ACTOR* a = current ? Actor_GetNextOfKind(current) : Actor_GetFirstPlayer();
  for (; a; a = Actor_GetNextOfKind(a)) {
    const COURTEVAL_CONTEST_ENTRANT* e = cql::Entry(0, Actor_GetPlayerRow(a));
    if (!e || e->done) continue;
    cql::record.current_entrant = a;
    cql::record.entrant_value = cql::services.Player_GetContestValue ? cql::services.Player_GetContestValue(a) : 0.0f;
    return a;
  }
  return nullptr;
}

void CourtEval_HandControlToEntrant() {
  GAME_ACTOR* entrant = cql::record.current_entrant;
  const COURTEVAL_CONTEST_ENTRANT* e = entrant ? cql::Entry(0, Actor_GetPlayerRow(entrant)) : nullptr;
  if (!e || e->device < 0 || e->device >= COURTEVAL_CONTEST_USERS) return;
  const int32_t user = e->device;
  // The bit is set on the user's actor; the hand-over moves his control
  // state, the bit with it, to the entrant.
  GAME_ACTOR* held = cql::UserActor(user);
  // A user who drives no actor has nothing to hand over, so the bit goes straight to the entrant's
  // own controller, if he has one.
  GAME_ACTOR* marked = held ? held : entrant;
  if (marked->controller) marked->controller->buttons |= COURTEVAL_ENTRANT_CONTROL_BIT;
  if (held && held != entrant) TeamAI_HandOverControl(entrant, held);
  // User sides count 1 home, 2 away.
  if (entrant->team) GameMode_SetUserSide(user, entrant->team->side_index + 1);
}

// Queues a device only when its entrant is the one entrant of the table with a user: with two such
// entrants it answers 0 for either.
int32_t CourtEval_QueueEntrantDevice(int32_t table, int32_t entrant) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES || entrant < 0 || entrant >= COURTEVAL_CONTEST_ENTRANTS) return 0;
  const COURTEVAL_CONTEST_ENTRANT* entries = cql::record.entrants[table];
  if (!entries[entrant].player || entries[entrant].device < 0) return 0;
  // A free entry's device word means nothing.
  for (int32_t i = 0; i < COURTEVAL_CONTEST_ENTRANTS; ++i)
    if (i != entrant && entries[i].player && entries[i].device >= 0) return 0;
  return cql::services.FrontEndPage_AddDeviceToList ? cql::services.FrontEndPage_AddDeviceToList(entries[entrant].device)
                                                    : 0;
}

// Answers 1 for a point on the arena's path, 2 for a fixed spot and 0 for none. The path needs
// room for all entrants: 4 spots serve 4 entrants, while 3 send them to fixed spots.
int32_t CourtEval_GetEntrantStartSpot(GAME_ACTOR* actor, float out[4], int32_t* heading) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  const int32_t spots = cql::services.Arena_GetEntrantSpotCount ? cql::services.Arena_GetEntrantSpotCount() : 0;
  int32_t entrants = 0;
  for (const COURTEVAL_CONTEST_ENTRANT& e : cql::record.entrants[0]) entrants += e.player ? 1 : 0;
  if (spots < entrants) {
    return cql::services.GameType_GetFixedEntrantSpot && cql::services.GameType_GetFixedEntrantSpot(slot, out, heading)
               ? 2
               : 0;
  }
  if (!cql::services.Arena_GetEntrantPathPoint || !cql::services.Arena_GetEntrantPathPoint(slot - 1, out, heading))
    return 0;
  if (cql::services.Player_GetModelHeightRaise) out[1] += cql::services.Player_GetModelHeightRaise(actor);
  return 1;
}

// This also drops the initialised mark, so the next CourtEval_InitContestOnce can set up afresh;
// the installed services stay.
void CourtEval_ClearContestRecords() {
  // The dunk contest's record lives with its game type; only the court
  // record is this module's.
  cql::record = COURTEVAL_CONTEST_RECORD{};
}

// A substitute is asked for only while the first clock's kind is 6; when there is none, the player
// himself comes back.
PLAYERDATA* CourtEval_GetPlayerForMode(PLAYERDATA* player) {
  if (cql::record.clocks[0].kind != 6 || !cql::services.Anim_GetSubstitutePlayer) return player;
  PLAYERDATA* other = cql::services.Anim_GetSubstitutePlayer(player);
  return other ? other : player;
}
