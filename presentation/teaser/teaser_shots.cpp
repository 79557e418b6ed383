/*
 * Stages the dunk and jump-shot moments by choosing an animation, handing over the ball, placing
 * the actor and starting the motion. The dunk and jumper set-ups make their choice first, so a
 * return of 0 leaves the ball and the actor as they were. The dunk then runs in the game's own
 * move state, driven through the controller, while the jumper and the defender each play one clip
 * in the teaser's single state. The defender's point is measured from where the shooter stands, so
 * the shooter has to be placed before him.
 */
#include "presentation/teaser/teaser_shots.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_catch.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_moments.h"

namespace teaser_shots_local {
constexpr float kFootCm = 30.48f;
constexpr uint32_t kAssistHold = 0x4000u;
constexpr uint32_t kBallFlag12 = 1u << 12;
constexpr int32_t kJumperStyle = 21;  // the style whose field names the jump shot
constexpr float kJumperX = -580.0f, kJumperZ = 1000.0f;

uint32_t RandomBits() { return static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()); }
float RandomFloat() { return Util_RandomBitsToFloat(RandomBits()); }

// An actor without a player row counts as 0, the hand that side bit 0 serves.
int32_t Handedness(GAME_ACTOR* actor) {
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  return p && RosterRecord_GetHandedness(p) ? 1 : 0;
}

// The current ball out of any hands (state 7) and given to the actor.
void GiveBall(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  ball->flags &= ~kBallFlag12;
  Rules_GiveBallToActor(ball, actor);
}

// Only x and z of p are used; the height p[1] is not applied here.
void PlaceAt(GAME_ACTOR* actor, const float p[4], int32_t heading) {
  Actor_SetPlanarPosition(actor, p[0], p[2]);
  Anim_TurnActorTo(actor, heading);
}

// The clip from its start in the teaser's single state, placed at p.
void StartInSingleState(GAME_ACTOR* actor, const ANIM_CLIP* clip, const float p[4], int32_t heading) {
  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  q.animation = clip;
  q.place = 1;
  q.assigned = 1;
  std::copy(p, p + 4, q.position);
  q.heading = heading;
  Presentation_StartTeaserAnim(actor, &q);
}
}  // namespace teaser_shots_local
namespace TSL = teaser_shots_local;

int32_t Presentation_GetTeaserDunkPackage(const PLAYERDATA* player) {
  if (!player) return 1;
  // Six bits give 0 to 63. A word of 0x64, for example, masks to 0x24, which is 36 and so reads as
  // package 1.
  const int32_t package = static_cast<int32_t>(player->word296 & 0x3Fu);
  return package == 0 || package == 36 ? 1 : package;
}

// A row whose sides are 3 fits both hands; a null row fits neither.
int32_t Presentation_DoesDunkFitHand(const BALL_SIGNATURE_ROW* row, int32_t handedness) {
  return row && (row->sides & (handedness ? 2u : 1u)) ? 1 : 0;
}

const BALL_SIGNATURE_ROW* Presentation_ChooseTeaserDunk(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const int32_t package = Presentation_GetTeaserDunkPackage(player);
  const int32_t hand = RosterRecord_GetHandedness(player) ? 1 : 0;
  int32_t count = 0;
  const BALL_SIGNATURE_ROW* rows = Ball_GetSignatureRows(&count);
  const BALL_SIGNATURE_ROW* list[256];
  int32_t n = 0;
  // The list holds 256 pointers, so matching rows after the first 256 are not considered.
  for (int32_t i = 0; i < count && n < 256; ++i)
    if (rows[i].kind == TEASER_DUNK_KIND && rows[i].key == package) list[n++] = &rows[i];
  // Must come before the draws, since the remainder by n would divide by zero on an empty list.
  if (n == 0) return nullptr;
  const BALL_SIGNATURE_ROW* drawn = nullptr;
  // Rows are drawn with replacement, so a fitting row can be missed: if half the list fits, ten
  // misses in a row happen about once in 1000. The result may therefore be a row for the other
  // hand.
  for (int32_t draw = 0; draw < TEASER_DUNK_DRAWS; ++draw) {
    drawn = list[TSL::RandomBits() % static_cast<uint32_t>(n)];
    if (Presentation_DoesDunkFitHand(drawn, hand)) break;
  }
  return drawn;
}

// The row must not be null.
void Presentation_GetTeaserDunkStart(const BALL_SIGNATURE_ROW* row, int32_t d, float out[4], int32_t* heading) {
  const float feet = (row->distance_min_ft + row->distance_max_ft) * 0.5f;
  // The sign of -d turns the offset from the basket back into the court. With a mean of 10 feet
  // and angle 0, d = 1 gives -304.8 and z = 1274.445 - 304.8 = 969.645; d = -1 gives +304.8 and z
  // = -969.645. x changes sign as well, so the two ends are half-turn images of each other.
  const float distance = feet * TSL::kFootCm * static_cast<float>(-d);
  const int32_t angle = Util_DegreesToAngle16((row->angle_min_deg + row->angle_max_deg) * 0.5f);
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(angle, &s, &c);
  out[0] = distance * s;
  out[1] = 0.0f;
  out[2] = static_cast<float>(d) * TEASER_BASKET_Z + distance * c;
  out[3] = 1.0f;
  // Facing the angle looks at the basket from the +z end's approach; the
  // other end's approach turns half round with the court.
  *heading = (angle + (d < 0 ? 0x8000 : 0)) & 0xFFFF;
}

// A null actor or one without a team takes the offence direction itself. A direction of 0 counts
// as 1, so the result is 1 or -1 and can be used as a factor.
int32_t Presentation_GetTeaserShotDirection(GAME_ACTOR* actor) {
  const int32_t d = Rules_GetOffenceDirection() < 0 ? -1 : 1;
  const int32_t side = actor && actor->team && actor->team == Player_GetTeamGameRecord(1) ? 1 : 0;
  return side ? -d : d;
}

int32_t Presentation_SetupTeaserDunk(DUNK_ANIMATION* moment, GAME_ACTOR* actor) {
  if (!moment || !actor) return 0;
  // Stored in the moment, where Presentation_GetTeaserDunk reads it back; a failed choice leaves
  // null there.
  moment->dunk = Presentation_ChooseTeaserDunk(Actor_GetPlayerRow(actor));
  if (!moment->dunk) return 0;
  float start[4];
  int32_t heading = 0;
  Presentation_GetTeaserDunkStart(moment->dunk, Presentation_GetTeaserShotDirection(actor), start, &heading);
  TSL::GiveBall(actor);
  if (Presentation_GetTeaserWorldServices().Behavior_RefreshActor)
    Presentation_GetTeaserWorldServices().Behavior_RefreshActor(actor);
  TSL::PlaceAt(actor, start, heading);
  // The request is written before the state switch below, so it is already in place when the state
  // starts. Button bit 0 and the stick are cleared so that input left from play does not go into
  // the dunk with it.
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->requested_move = TEASER_DUNK_MOVE;
    if (c->on_move_changed) c->on_move_changed(c, TEASER_DUNK_MOVE);
    c->assist_flags |= TSL::kAssistHold;
    c->buttons &= ~1u;
    c->stick_magnitude = 0.0f;
  }
  Anim_SwitchState(actor, &StateMoves17);
  // The dunk starts at its take-off when the run-up before it is long.
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  // Looked up after the switch, because the state may have put another clip on the layer.
  const ANIM_EVENT* e40 = layer && layer->clip ? Anim_FindEvent(layer->clip, TEASER_DUNK_TAKE_OFF_EVENT) : nullptr;
  // With the layer at time 0, an event at 0.6 moves the clip there, while one at 0.03 is within
  // the 0.05 margin and the clip runs on from where it is.
  if (e40 && e40->time > layer->time + 0.05f) Anim_SetClip(actor, layer->clip, e40->time, 1.0f);
  return 1;
}

// The kind is tested before the cast, as other moments have no dunk row to read.
const BALL_SIGNATURE_ROW* Presentation_GetTeaserDunk() {
  const TEASER_MOMENT* m = Presentation_IsTeaserActive() ? Presentation_GetCurrentTeaserMoment() : nullptr;
  return m && m->kind == TEASER_KIND_DUNK_ANIMATION ? static_cast<const DUNK_ANIMATION*>(m)->dunk : nullptr;
}

int32_t Presentation_SetupTeaserJumper(GAME_ACTOR* shooter) {
  if (!shooter) return 0;
  const int32_t d = Presentation_GetTeaserShotDirection(shooter);
  const int32_t hand = TSL::Handedness(shooter);
  const PLAYERDATA* player = Actor_GetPlayerRow(shooter);
  // His own jump shot for his hand; else the plain jump-shot rows that
  // serve that hand.
  const ANIM_CLIP* clip = nullptr;
  if (const SIGNATURE_ENTRY* e = Anim_FindSignatureEntry(Anim_GetSignaturePackage(TEASER_JUMPER_KIND),
                                                         Anim_GetPlayerSignatureId(TSL::kJumperStyle, player)))
    clip = Anim_GetSignatureEntryAnim(e, 0, hand);
  int32_t count = 0;
  const BALL_SIGNATURE_ROW* rows = Ball_GetSignatureRows(&count);
  // Skipped when the signature gave a clip. A fitting row whose animation does not resolve is
  // passed over, and the first one that resolves ends the search.
  for (int32_t i = 0; i < count && !clip; ++i)
    if (rows[i].kind == TEASER_JUMPER_KIND && Presentation_DoesDunkFitHand(&rows[i], hand))
      clip = Ball_ResolveRowClip(rows[i].animation);
  if (!clip) return 0;
  const float spot[4] = {TSL::kJumperX, 0.0f, TSL::kJumperZ * static_cast<float>(d), 1.0f};
  // The angle runs from +z toward +x, so x is the first argument. For d = 1 the basket lies 580
  // across and 274.445 along from the spot, about 64.7 degrees. The mask brings negative angles
  // into 0 to 0xFFFF.
  const int32_t heading =
      static_cast<int32_t>(Util_Atan2Angle16(-spot[0], static_cast<float>(d) * TEASER_BASKET_Z - spot[2])) & 0xFFFF;
  TSL::GiveBall(shooter);
  // Played in the teaser's single state, which keeps the clip on him until
  // the moment stops (the game's own states would choose his next clip at
  // once).
  TSL::StartInSingleState(shooter, clip, spot, heading);
  // Placed last, so this position and heading stand whatever the start did with those in the
  // request.
  TSL::PlaceAt(shooter, spot, heading);
  return 1;
}

void Presentation_GetTeaserDefenderPoint(GAME_ACTOR* shooter, const float basket[4], float r1, float r2, float out[4],
                                         int32_t* heading) {
  float at[4] = {};
  Player_GetPosition(shooter, at);
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - at[0], basket[2] - at[2]));
  const float gap = std::hypot(basket[0] - at[0], basket[2] - at[2]);
  float distance = TEASER_DEFENDER_NEAR + (TEASER_DEFENDER_FAR - TEASER_DEFENDER_NEAR) * r1;
  // A shooter 200 cm from the basket gets a defender at 100 cm at most. Below 182.88 cm, twice the
  // near distance, the cap applies for every r1.
  if (distance > gap * 0.5f) distance = gap * 0.5f;  // never behind the basket
  // r2 of 0 gives the full spread to one side, 0.5 the line to the basket itself, and values near
  // 1 the other side; 0x0E00 is about 19.7 degrees.
  const int32_t angle = to_basket + static_cast<int32_t>((2.0f * r2 - 1.0f) * TEASER_DEFENDER_SPREAD);
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(angle, &s, &c);
  out[0] = at[0] + distance * s;
  out[1] = 0.0f;
  out[2] = at[2] + distance * c;
  out[3] = 1.0f;
  *heading = static_cast<int32_t>(Util_Atan2Angle16(at[0] - out[0], at[2] - out[2])) & 0xFFFF;
}

int32_t Presentation_SetupTeaserDefender(GAME_ACTOR* defender, GAME_ACTOR* shooter, const float basket[4]) {
  if (!defender || !shooter || defender == shooter) return 0;
  // Drawn in two statements to fix their order, since C++ does not fix the order in which call
  // arguments are evaluated.
  const float r1 = TSL::RandomFloat();
  const float r2 = TSL::RandomFloat();
  float point[4];
  int32_t heading = 0;
  Presentation_GetTeaserDefenderPoint(shooter, basket, r1, r2, point, &heading);
  // No clip is named for him: he keeps the one he plays, from its start,
  // in the teaser's single state at the point.
  TSL::StartInSingleState(defender,
                          defender->anim_player && defender->anim_player->layer_a ? defender->anim_player->layer_a->clip
                                                                                   : nullptr,
                          point, heading);
  TSL::PlaceAt(defender, point, heading);
  return 1;
}
