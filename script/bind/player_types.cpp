/*
 * Answers the rule language's field reads on players, actors, coaches and a team's play call.
 * ScriptBind_FindPlayerTypeRows picks a row table by value type, and a row pairs the type it
 * yields with an accessor that unwraps the object, reads live game state and writes the result.
 * Some rows just give the same object another type, so a player value becomes a profile or foul
 * value whose own table unwraps the same record again. Accessors return 0 without writing when the
 * object or a needed part is missing, though several deliberately answer false, 0 or -1 instead.
 * Foul trouble and play-call codes are worked out in free functions at the end, which the
 * accessors call.
 */
#include "script/bind/stat_query_builders.h"
#include "script/bind/player_types.h"

#include <array>
#include <cmath>
#include <utility>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/coaching_profile.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "script/bind/coach_record.h"
#include "script/bind/court_zones.h"
#include "script/bind/event_reads.h"
#include "script/bind/named_directories.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/speech_line_sets.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/team_types.h"
#include "stats/context/stat_context.h"
#include "stats/value/stat_value.h"

namespace player_types_local {

namespace ER = event_reads;

constexpr RECORD_FIELD kTwoBit52 = {52, 15, 2, 0};
constexpr RECORD_FIELD kMatchSide = {116, 10, 2, 0};
constexpr RECORD_FIELD kFive116 = {116, 14, 5, 0};
constexpr RECORD_FIELD kOther116 = {116, 22, 5, 0};
// Seven bits read signed give -64 to 63, so the field can hold a negative index;
// ScriptBind_NicknameTextId turns anything outside 0 to 52 into -1.
constexpr RECORD_FIELD kNickname = {156, 0, 7, 1};
constexpr RECORD_FIELD kDraftRound = {316, 12, 4, 0};
constexpr RECORD_FIELD kDraftPick = {228, 1, 6, 0};
constexpr RECORD_FIELD kCollegeBits = {12, 7, 11, 0};
// The staff id read signed: all thirteen bits set is no staff id (-1).
constexpr RECORD_FIELD kSignedStaffId = {124, 8, 13, 1};

// The value's type is not tested here. The cast holds because the row tables that use it belong to
// types wrapping a player record; accessors that need one exact type compare object->type
// themselves.
const PLAYERDATA* PlayerOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const PLAYERDATA*>(Script_GetValueObject(object)) : nullptr;
}
const COACHDATA* CoachOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const COACHDATA*>(Script_GetValueObject(object)) : nullptr;
}
// Rounds toward zero, so 78.9 gives 78 and -1.7 gives -1. NaN becomes 0 and numbers beyond the
// 32-bit range stop at its ends, because converting such a float straight to an integer is
// undefined. The comparison is made in double since a float cannot hold 2147483647 exactly.
int32_t Truncated(float number) {
  if (!(number == number)) return 0;
  const double t = std::trunc(static_cast<double>(number));
  if (t >= 2147483647.0) return 0x7fffffff;
  if (t <= -2147483648.0) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(t);
}
// Folds the two-bit field to a side number: 0 stays 0, the side used for home in this code, and 1,
// 2 or 3 become 1.
int32_t SideOf(const PLAYERDATA* p) { return RosterRecord_ReadField(p, kMatchSide) ? 1 : 0; }
// Gives 0 when there is no current game type. The foul-out row reads 0 as no limit, while the foul
// trouble table falls through to its last row.
int32_t FoulOutCount() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? static_cast<int32_t>(type->rules.words[1]) : 0;
}
const TEAMDATA* ContractTeam(const PLAYERDATA* p) {
  return reinterpret_cast<const TEAMDATA*>(p->reference276.get());
}
// Walks one side's roster through the given first and next functions and compares record pointers,
// not ids. An empty roster gives false.
bool InWalk(const PLAYERDATA* p, PLAYERDATA* (*first)(), PLAYERDATA* (*next)(const PLAYERDATA*)) {
  for (const PLAYERDATA* q = first(); q; q = next(q))
    if (q == p) return true;
  return false;
}

// A facet: the whole player value under the row's type.
int32_t Facet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}

// ---------------------------------------------------------- the player (138)

template <int32_t ROW>
int32_t Player(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!result) return 0;
  // Must come before the null test below: this row asks whether there is a player at all, so a
  // missing one answers false where the other rows fail.
  if (ROW == 8) return Script_SetBoolValue(result, p != nullptr, 0);
  if (!p) return 0;
  switch (ROW) {
    // Centimetres to whole inches, cut and not rounded: 200 cm is 78.74 inches and gives 78.
    case 0: return Script_SetIntValue(result, Truncated(p->height_cm * 0.39370078f), 0);
    case 1: return Script_SetIntValue(result, Truncated(p->weight_lb), 0);
    case 12: return Script_SetObjectValue(result, p, 0);
    default: return Script_SetBoolValue(result, Player_GetOnCourtActorOf(p) != nullptr, 0);  // 16
  }
}
template <int32_t ROW>
int32_t PlayerWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  return Script_SetIntValue(result, RosterRecord_ReadField(p, ROW == 2 ? kTwoBit52 : PLAYERDATA_ROLE), 0);
}

// Row 26: his unique id is one of the listed players the presentation's
// subjects name.
int32_t Listed(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  bool listed = false;
  for (uint32_t id : LISTED_PLAYER_IDS) listed = listed || id == p->unique_id;
  return Script_SetBoolValue(result, listed, 0);
}

// Rows 21 and 22: speech bank 0 holds line 0 or 10 for him (the player
// type only).
template <int32_t LINE>
int32_t HasBankLine(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result || object->type != SCRIPT_TYPE_PLAYER) return 0;
  const auto has = ScriptBind_GetLineServices().Audio_HasPlayerLine;
  // A missing audio service answers false here and does not fail the row.
  return Script_SetBoolValue(result, has && has(0, LINE, p), 0);
}

// Rows 27 and 28: his stat 70 summed over the games of neither kind 1 nor
// kind 3 of the schedule's window, as a stat context asks it.
int32_t Stat70Context(const PLAYERDATA* p, float* value) {
  // The fields not assigned here keep what Stats_InitContext gave them. A return of 0 means the
  // stat could not be had, and Stat70 then fails without using the value.
  StatContext context;
  Stats_InitContext(&context);
  context.kind = 1;
  context.object = p;
  context.stat_id = 70;
  context.selection = 6;
  context.combine = 1;
  return Stats_GetContextValue(&context, value);
}
template <int32_t ROW>
int32_t Stat70(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  float value = 0.0f;
  if (!p || !result || !Stat70Context(p, &value)) return 0;
  // Row 27 tests the untruncated sum, so a value of 0.5 would be true here and 0 in row 28.
  if (ROW == 27) return Script_SetBoolValue(result, value > 0.0f, 0);
  return Script_SetIntValue(result, Truncated(value), 0);
}

// Whole seconds since he last came onto the court, from the substitution
// events, newest first.
int32_t SinceSubstitution(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  const void* node = ER::Newest(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  // With no substitution event to walk, the row fails for everybody; the fallback after the loop
  // is reached only when events exist and none of them names him.
  if (!node) return 0;
  const float now = ER::S().elapsed_time ? ER::S().elapsed_time() : 0.0f;
  // The walk runs from newest to oldest and stops at the first event that names him, so his latest
  // change decides. Reversing the order would report an earlier spell.
  for (; node; node = ER::OlderOf(node, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION)) {
    if (ER::PlayerAt(ER::Part(node, 0), 0) == p) {
      // Elapsed time now less the event's stamp: 700.9 - 640.2 = 60.7 gives 60 seconds. Without
      // the stamp service the stamp counts as 0.
      const float stamp = ER::S().Replay_GetEventElapsed ? ER::S().Replay_GetEventElapsed(node) : 0.0f;
      return Script_SetIntValue(result, Truncated(now - stamp), 0);
    }
    // Part 1 names the other player of the change. If his latest event has him there, he has no
    // running spell and the answer is 0.
    if (ER::PlayerAt(ER::Part(node, 1), 0) == p) return Script_SetIntValue(result, 0, 0);
  }
  // Never named: a starter still in, or out all game so far.
  return Script_SetIntValue(result, Stats_GetPlayerValue(p, 77, 0, 0) != 0.0f ? 0 : Truncated(now), 0);
}

// Takes the actor from his per-game state, not through Player_GetOnCourtActorOf as Opponent and
// Grounded do.
int32_t PerGameActor(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const PLAYER_GAME_STATE* s = p ? Player_GetGameState(p) : nullptr;
  if (!s || !result) return 0;
  return Script_SetPointerValue(result, s->actor, 0);
}

// Answers with the club as it stands in the match. He counts as home if the home roster walk finds
// him or if his own team is the game mode's home team, and the away side is tried the same way
// after that. Home is tested first and so wins if both would match; a player tied to neither side
// gets his own team.
int32_t TeamOf(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  const TEAMDATA* team = p->team.get();
  const TEAMDATA* club = team;
  // The test for a non-null team matters: without it a player with no team would match a game mode
  // that has no home team.
  if (InWalk(p, &Player_GetHomeFirstPlayer, &Player_GetHomeNextPlayer) || (team && team == GameMode_GetHomeTeam()))
    club = Player_GetHomeGameTeam();
  else if (InWalk(p, &Player_GetAwayFirstPlayer, &Player_GetAwayNextPlayer) ||
           (team && team == GameMode_GetAwayTeam()))
    club = Player_GetAwayGameTeam();
  return Script_SetPointerValue(result, club, 0);
}

// His opponents: the one matched to him, and the one across his court slot.
template <int32_t ROW>
int32_t Opponent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const GAME_ACTOR* a = p ? Player_GetOnCourtActorOf(p) : nullptr;
  if (!a || !result) return 0;
  const GAME_ACTOR* other = ROW == 9 ? Player_FindMatchedOpponent(a) : Actor_GetOpponent(a);
  const PLAYERDATA* q = other ? Actor_GetPlayerRow(other) : nullptr;
  // No on-court actor, no opposing actor or no player record behind that actor all end in a failed
  // read, so a rule gets a real player or nothing.
  if (!q) return 0;
  return Script_SetObjectValue(result, q, 0);
}

// Row 17: his position's height under 60.96 cm (not in the air).
int32_t Grounded(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const GAME_ACTOR* a = p ? Player_GetOnCourtActorOf(p) : nullptr;
  if (!a || !result) return 0;
  // Index 1 is the height axis, and 60.96 cm is 2 feet. The comparison is strict, so exactly 60.96
  // already counts as in the air.
  return Script_SetBoolValue(result, Actor_GetPositionOrOrigin(a)[1] < 60.96f, 0);
}

// Rows 18 and 24: his actor's animation state in category 0x24 (any self
// type) or 0x30 (the player type only).
template <uint32_t CATEGORY, bool PLAYER_ONLY>
int32_t InCategory(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  // With PLAYER_ONLY set, a value of another type that wraps the same player is treated as having
  // no actor, and the row fails.
  const GAME_ACTOR* a = p && (!PLAYER_ONLY || object->type == SCRIPT_TYPE_PLAYER) ? Player_GetOnCourtActorOf(p) : nullptr;
  if (!a || !result) return 0;
  return Script_SetBoolValue(result, Anim_GetStateCategory(a) == static_cast<int32_t>(CATEGORY), 0);
}
// Gives InCategory the three-parameter shape that Script_ArgumentRow takes. Row 24 goes through
// Script_ObjectRow, which takes the two-parameter shape, and so names InCategory directly.
template <uint32_t CATEGORY>
int32_t InCategoryAny(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  return InCategory<CATEGORY, false>(object, result);
}

// Row 19: his facing in whole degrees, turned round when his team attacks
// in the negative direction.
int32_t Facing(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const GAME_ACTOR* a = p ? Player_GetOnCourtActorOf(p) : nullptr;
  if (!a || !result || !a->anim_player) return 0;
  // The heading is a 16-bit turn and the factor is 360 / 65536, so 0x4000 gives 90 degrees. The
  // mask keeps the result within 0 to 359.
  int32_t degrees = Truncated(static_cast<float>(a->anim_player->heading & 0xFFFF) * 0.005493164f);
  // Turning the facing round lets a rule use the same angles whichever basket his team attacks: 90
  // becomes 270, and 270 becomes 450 % 360 = 90.
  if (a->team && a->team->court_side && a->team->court_side->attack_direction < 0) degrees = (degrees + 180) % 360;
  return Script_SetIntValue(result, degrees, 0);
}

// Row 20: his actor's position with the offence's attack direction; only
// for a self value of the player type.
int32_t DirectedPosition(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const GAME_ACTOR* a = p && object->type == SCRIPT_TYPE_PLAYER ? Player_GetOnCourtActorOf(p) : nullptr;
  if (!a || !result) return 0;
  return Script_SetOwnedVectorValue(result, Actor_GetPositionOrOrigin(a), 0, 0);
}

// ------------------------------------------------------- the actor (172)

const GAME_ACTOR* ActorOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const GAME_ACTOR*>(Script_GetValueObject(object)) : nullptr;
}
int32_t ActorKind(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  return Script_SetIntValue(result, a->kind, 0);
}
// Passes null for the catch time because only the yes or no matters here;
// ScriptBind_PlayersBallHeldSeconds makes the same lookup and does use the time.
int32_t ActorHoldsBall(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  return Script_SetBoolValue(result, Rules_FindBallInList(a, nullptr), 0);
}
// Planar feet to the nearest on-court actor of the other side.
int32_t NearestOpponentFeet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  // The walk starts from the opposing team's record, so an actor that is not a player, or whose
  // team has no opponent, fails before any distance is taken.
  if (!a || !result || a->kind != ACTOR_KIND_PLAYER || !a->team || !a->team->opponent) return 0;
  const float* at = Actor_GetPositionOrOrigin(a);
  // A negative value marks that no opponent has been measured yet, since a distance cannot be
  // below 0.
  float best = -1.0f;
  for (const GAME_ACTOR* o = a->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    const float* there = Actor_GetPositionOrOrigin(o);
    // Height, index 1, is left out, so a jump does not add to the distance.
    const float dx = there[0] - at[0], dz = there[2] - at[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    if (best < 0.0f || d < best) best = d;
  }
  // An empty opposing list fails; returning the marker would hand the rule a distance of -1.
  if (best < 0.0f) return 0;
  // Centimetres to feet: offsets of 300 and 400 make 500 cm, which is about 16.4 feet.
  return Script_SetFloatValue(result, 0, best * 0.0328084f);
}
// Actor-group row 1: the actor's state in category 0x41.
int32_t InGroupCategory(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  return Script_SetBoolValue(result, Anim_GetStateCategory(a) == 0x41, 0);
}
// Row 3: the seconds left in a player actor's current clip.
int32_t AnimationTimeLeft(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result || a->kind != ACTOR_KIND_PLAYER || !a->anim_player || !a->anim_player->layer_a) return 0;
  const ANIM_LAYER* layer = a->anim_player->layer_a;
  if (!layer->clip) return 0;
  // Clip length less the layer's current time, so a 2.5 second clip at 1.75 leaves 0.75. No
  // playback rate enters the sum.
  return Script_SetFloatValue(result, 0, layer->clip->duration - layer->time);
}
int32_t AnimationClass(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result || a->kind != ACTOR_KIND_PLAYER) return 0;
  return Script_SetIntValue(result, ScriptBind_ClassifyActorAnimation(a), 0);
}
// Row 8: the word the animation controller keeps for the script rows.
int32_t ControllerScriptWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  // An actor without an animation controller answers the value -1 and does not fail, so a rule can
  // compare against it.
  return Script_SetIntValue(result, a->anim_state ? a->anim_state->script_word : -1, 0);
}
// Length of the velocity across the floor, with the vertical part at index 1 left out: 3 and 4
// give 5. The number stays in the velocity's own unit, unlike the distance in NearestOpponentFeet.
int32_t PlanarSpeed(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result || !a->physics) return 0;
  const float* v = a->physics->velocity;
  return Script_SetFloatValue(result, 0, std::sqrt(v[0] * v[0] + v[2] * v[2]));
}

// The newest replay capture record of an actor: player row 31 keeps it
// (null included); the actor's rows 12-15 read its start and parameters
// (0 without one).
const void* NewestCapture(const void* actor) {
  // Null stands equally for no actor, no service and no record; callers cannot tell these apart.
  const auto find = ER::S().Replay_FindNewestCaptureRecord;
  return actor && find ? find(actor) : nullptr;
}
// Cuts width bits out of the word and extends their sign: flipping the top bit and then
// subtracting its weight leaves positive numbers alone and brings the upper half below zero. For
// width 4, 14 ^ 8 = 6 and 6 - 8 = -2, while 5 ^ 8 = 13 and 13 - 8 = 5. The width must lie between
// 1 and 31, or the shifts are undefined.
int32_t SignedField(uint32_t word, uint32_t shift, uint32_t width) {
  const uint32_t v = (word >> shift) & ((1u << width) - 1u);
  const uint32_t sign = 1u << (width - 1);
  return static_cast<int32_t>(v ^ sign) - static_cast<int32_t>(sign);
}
template <int32_t ROW>
int32_t ActorCapture(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  const void* record = NewestCapture(a);
  // Decided at compile time so that the row 12 instance does not contain the table lookup below,
  // where ROW - 13 would be -1.
  if constexpr (ROW == 12) {
    const auto start = ER::S().Replay_GetCaptureRecordStart;
    return Script_SetFloatValue(result, 0, record && start ? start(record) : 0.0f);
  } else {
    const auto parameters = ER::S().Replay_GetCaptureRecordParameters;
    const uint32_t word = record && parameters ? parameters(record) : 0u;
    // Rows 13, 14 and 15 read bits 1 to 4, 5 to 10 and 11 to 16 of the parameter word, giving -8
    // to 7 for the first and -32 to 31 for the other two. The three fields lie side by side, so a
    // change to one width shifts those after it.
    constexpr uint32_t kShift[3] = {1, 5, 11}, kWidth[3] = {4, 6, 6};
    return Script_SetIntValue(result, SignedField(word, kShift[ROW - 13], kWidth[ROW - 13]), 0);
  }
}
// A missing player or actor does not fail here: a null record goes into the result, and it is
// CaptureStart that then fails on it.
int32_t PlayerCapture(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!result) return 0;
  return Script_SetPointerValueAlways(result, NewestCapture(p ? Player_GetOnCourtActorOf(p) : nullptr), 0);
}
// Reads the start from the capture record itself. With no record or no service it fails, whereas
// actor row 12 answers 0.0 in the same case.
int32_t CaptureStart(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* record = object ? Script_GetValueObject(object) : nullptr;
  const auto start = ER::S().Replay_GetCaptureRecordStart;
  if (!record || !result || !start) return 0;
  return Script_SetFloatValue(result, 0, start(record));
}

// Facet's counterpart for Script_ObjectRow. The actor pointer is unchanged, so InGroupCategory can
// unwrap the result with ActorOf again.
int32_t ActorFacet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}

int32_t ActorPosition(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  if (!a || !result) return 0;
  return Script_SetOwnedVectorValue(result, Actor_GetPositionOrOrigin(a), 0, 0);
}
int32_t ActorPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const GAME_ACTOR* a = ActorOf(object);
  // Bench actors are accepted next to those on court, as both stand for a player; other kinds fail
  // before a player record is asked for.
  if (!a || !result || (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH)) return 0;
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  if (!p) return 0;
  return Script_SetObjectValue(result, p, 0);
}

// -------------------------------------------------------- his profile (110)

// Profile row 2: the speech line of his name, else of his nickname's text.
int32_t NameLine(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  const auto find = ER::S().Speech_FindPlayerNameLine;
  if (!p || !result || !find) return 0;
  int32_t line = find(p, 0);
  if (line < 0) line = find(p, 1);
  return line < 0 ? 0 : Script_SetIntValue(result, line, 0);
}

// Holds the profile rows that go through Script_ArgumentRow; ProfileWord holds the object rows 16
// to 20. The setter used in a case has to agree with the type given for that row in kProfile.
template <int32_t ROW>
int32_t Profile(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  switch (ROW) {
    case 0: return Script_SetIntValue(result, p->unique_id, 0);
    // A player without a listed nickname still yields a value, -1, and not a failed read.
    case 1: return Script_SetIntValue(result, ScriptBind_NicknameTextId(RosterRecord_ReadField(p, kNickname)), 0);
    // The record counts positions from 0 and the rules count from 1, so a stored 0 is given as 1.
    case 4: return Script_SetIntValue(result, RosterRecord_ReadField(p, PLAYERDATA_POSITION) + 1, 0);
    case 5: {
      // The slot belongs to the actor, not the record, so this row fails while he is off the
      // court.
      const PLAYER_ACTOR* a = Actor_AsPlayer(Player_GetOnCourtActorOf(p));
      return a ? Script_SetIntValue(result, a->court_slot, 0) : 0;
    }
    case 6: return Script_SetIntValue(result, RosterRecord_ReadField(p, kFive116), 0);
    case 7: {
      const TEAMDATA* contract = ContractTeam(p);
      return contract ? Script_SetIntValue(result, contract->team_id, 0) : 0;
    }
    // Stat 77 reduced to a flag, yet written as the real 1.0 or 0.0, which is why kProfile
    // declares this row with type 0.
    case 8: return Script_SetFloatValue(result, 0, Stats_GetPlayerValue(p, 77, 0, 0) > 0.0f ? 1.0f : 0.0f);
    case 9: return Script_SetIntValue(result, 0, 0);
    case 10: {
      const void* college = p->college.get();
      return college ? Script_SetIntValue(result, RosterRecord_ReadField(college, kCollegeBits), 0) : 0;
    }
    case 13: return Script_SetBoolValue(result, RosterRecord_GetHandedness(p) != 0, 0);
    case 3: {
      // The real at word 216 of the per-game record as the roster saves it:
      // after the box-score block and the court timer, the ninth word of
      // the synchronised block, his sprint energy.
      const PLAYER_GAME_STATE* s = Player_GetGameState(p);
      return s ? Script_SetFloatValue(result, 0, s->sprint_energy) : 0;
    }
    default: return 0;  // 11, 12
  }
}
template <int32_t ROW>
int32_t ProfileWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  switch (ROW) {
    case 16: return Script_SetBoolValue(result, RosterRecord_ReadField(p, kDraftRound) != 0, 0);
    case 17: return Script_SetIntValue(result, RosterRecord_ReadField(p, kDraftRound), 0);
    case 18: return Script_SetIntValue(result, RosterRecord_ReadField(p, kDraftPick), 0);
    // The two tests are joined before the choice, so 1 needs kOther116 to be 0 and kFive116 to be
    // at least 2. Values 0 and 3 give 1; 0 and 1 give 0; 4 and 3 give 0.
    case 19:
      return Script_SetIntValue(result,
                                RosterRecord_ReadField(p, kOther116) != 0 || RosterRecord_ReadField(p, kFive116) < 2 ? 0 : 1,
                                0);
    default: {  // 20
      const TEAMDATA* contract = ContractTeam(p);
      if (!contract) return 0;
      // Bit 26 is also the top bit of the four-bit field that starts at bit 23. A field of 8 or
      // more is therefore hidden by the first test and one below 6 by the second, which leaves 6
      // and 7 as the values that let the team id through. A hidden team answers -1, while a
      // missing one fails above.
      const bool hidden = ((contract->word756 >> 26) & 1u) || ((contract->word756 >> 23) & 15u) < 6;
      return Script_SetIntValue(result, hidden ? -1 : contract->team_id, 0);
    }
  }
}

// ---------------------------------------------------------- his fouls (111)

template <int32_t ROW>
int32_t Fouls(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  // Rows 1 to 3 of the foul table; row 0 is served by Fails.
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  switch (ROW) {
    case 1: {
      const PLAYER_GAME_STATE* s = Player_GetGameState(p);
      return s ? Script_SetIntValue(result, GameType_IsPlayerInFoulTrouble(s), 0) : 0;
    }
    case 2: {
      const int32_t out = FoulOutCount();
      // A limit of 0 means nobody fouls out. Without that test, 0 >= 0 would report a player with
      // no fouls as out. With a limit of 6, a stat 17 of 6 is true and 5 is false.
      return Script_SetBoolValue(result, out != 0 && Truncated(Stats_GetPlayerValue(p, 17, 0, 0)) >= out, 0);
    }
    default: return Script_SetIntValue(result, 0, 0);  // 3
  }
}
int32_t Fails(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE*) { return 0; }

// ------------------------------------- his events of this possession (116)

constexpr int32_t kPossessionKinds[3] = {DIRECTOR_EVENT_SHOOT, DIRECTOR_EVENT_BLOCK, DIRECTOR_EVENT_OFFENSE_REBOUND};

// ROW picks the event kind from kPossessionKinds, and the walk goes from the first such event of
// the possession towards newer ones, counting those whose part 1 names him.
template <int32_t ROW>
int32_t PossessionCount(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p || !result) return 0;
  const int32_t kind = kPossessionKinds[ROW];
  // Without the replay service the walk is empty and the count is 0, not a failed read.
  const void* node = ER::S().Replay_FindFirstEventInPossession ? ER::S().Replay_FindFirstEventInPossession(kind)
                                                               : nullptr;
  int32_t n = 0;
  for (; node; node = ER::NewerIn(node, kind))
    if (ER::PlayerAt(ER::Part(node, 1), 0) == p) ++n;
  return Script_SetIntValue(result, n, 0);
}

// ----------------------------------------------------------- the coach (105)

int32_t CoachStaff(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!CoachOf(object)) return 0;
  return Script_CopyValueWithType(result, object, 0);
}
// Insists on the staff type that CoachStaff gives the coach, so a plain coach value fails here
// although it wraps the same record.
int32_t StaffId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object);
  if (!coach || !result || object->type != SCRIPT_TYPE_COACH_STAFF) return 0;
  return Script_SetIntValue(result, RosterRecord_ReadField(coach, COACHDATA_STAFF_ID), 0);
}

// The coach's side: home when he is the home in-match team's head coach.
int32_t CoachSide(const COACHDATA* coach) {
  const TEAMDATA* home = Player_GetHomeGameTeam();
  // Compares with the first staff entry only. Anyone else gives side 1, as does any coach while
  // there is no home team, so callers should pass a head coach of this match.
  return home && home->staff[0].get() == coach ? 0 : 1;
}
int32_t ProfileSet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object);
  if (!coach || !result) return 0;
  return Script_SetIntValue(result, ScriptBind_IsCoachProfileSet(CoachSide(coach)), 0);
}
// Rows 4..14 read leans 1, 2, 0, 3, then 4..10.
constexpr int32_t kLeanOfRow[11] = {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10};
template <int32_t ROW>
int32_t Lean(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object);
  const TEAM_COACHING_PROFILE* profile = coach ? Player_GetCoachingProfile(CoachSide(coach)) : nullptr;
  if (!profile || !result) return 0;
  // Row 4 looks up index 0 and reads lean 1; row 6 looks up index 2 and reads lean 0. ROW must
  // stay within 4 to 14, the eleven entries of the map.
  return Script_SetIntValue(result, ScriptBind_CoachLeanCode(profile->leans[kLeanOfRow[ROW - 4]]), 0);
}
int32_t MatchupsSet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object);
  const TEAM_COACHING_PROFILE* profile = coach ? Player_GetCoachingProfile(CoachSide(coach)) : nullptr;
  if (!profile || !result) return 0;
  return Script_SetBoolValue(result, profile->matchups[0] != 0 || profile->matchups[1] != 0, 0);
}

// Rows 16 and 17: speech bank 2 holds line 0 or 10 for the coach's staff
// id (the coach type only).
template <int32_t LINE>
int32_t CoachBankLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object);
  if (!coach || !result || object->type != SCRIPT_TYPE_COACH) return 0;
  // The signed read is what makes this test work: read unsigned, thirteen set bits would be 8191
  // and pass as an id.
  if (RosterRecord_ReadField(coach, kSignedStaffId) == -1) return 0;
  const auto has = ScriptBind_GetLineServices().Audio_HasCoachLine;
  return Script_SetBoolValue(result, has && has(2, LINE, coach), 0);
}

// Builds one row for each index in the sequence, so eleven indices give Lean<4> to Lean<14> in
// order, ready for kCoach to copy in.
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I)> LeanRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(1, &Lean<static_cast<int32_t>(I) + 4>)...};
}

// ---------------------------------------------------- the play call (92)

const TEAMDATA* TeamOfValue(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}
// A side without a control record gives -1. Callers must test for a negative number before
// mapping, because 0 is a scheme of its own.
int32_t SchemeOf(int32_t side) {
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Player_GetTeamGameRecord(side));
  return control ? control->current_scheme : -1;
}

template <int32_t ROW>
int32_t PlayCall(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const TEAMDATA* club = TeamOfValue(object);
  if (!result) return 0;
  // Handled before the shared lookup below, since ScriptBind_GetPlayCallCode reports the scheme
  // only while the other side has the ball.
  if (ROW == 3) {
    // Its own scheme whichever side has the ball.
    if (!club) return 0;
    const int32_t scheme = SchemeOf(ScriptBind_TeamSide(club));
    if (scheme < 0) return 0;
    // Scheme 0 is answered as 0 here because ScriptBind_DefenceCallOfScheme maps it to -1, which
    // would fail the row.
    if (scheme == 0) return Script_SetIntValue(result, 0, 0);
    const int32_t call = ScriptBind_DefenceCallOfScheme(scheme);
    // Schemes 21 and 22 map to -1 and so fail here.
    return call >= 7 ? Script_SetIntValue(result, call, 0) : 0;
  }
  const int32_t code = ScriptBind_GetPlayCallCode(club);
  // Offence codes run from 0 to 5 and defence codes start at 8, so the number alone tells which
  // side of the ball the team is on. Code 3 passes rows 0 and 2, code 18 passes rows 0 and 1, and
  // -1 passes none.
  const bool ok = ROW == 0 ? code != -1 : ROW == 1 ? code >= 7 : code >= 0 && code <= 5;
  return ok ? Script_SetIntValue(result, code, 0) : 0;
}
// Team-play row 1: the newest fast break of the current possession, kept
// even when there is none.
int32_t FastBreak(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetPointerValueAlways(result, ER::NewestIn(DIRECTOR_EVENT_FAST_BREAK, ER::CurrentPossession()), 0);
}

// ------------------------------------------------------------------ tables

const std::array<SCRIPT_FIELD_ROW, 43> kPlayer = [] {
  // The slot is the field number the rules use, so a row has to sit at the index its accessor was
  // written for; moving one changes what a rule reads. Slots 10, 13, 15, 23 and 25 are not
  // assigned and stay as Script_UnfilledRows made them. The array is one longer than the 42 rows
  // because of the end row.
  auto r = Script_UnfilledRows<42>();
  // The first argument is the type the row yields: 1 for accessors that set integers or truth
  // values, 0 for those that set reals, otherwise the type id under which the object is passed on.
  r[0] = Script_ArgumentRow(1, &Player<0>);
  r[1] = Script_ArgumentRow(1, &Player<1>);
  r[2] = Script_ObjectRow(1, &PlayerWord<2>);
  r[3] = Script_ObjectRow(1, &PlayerWord<3>);
  r[4] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_PROFILE, &Facet);
  r[5] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_FOULS, &Facet);
  r[6] = Script_CastRow(112);
  r[7] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_POSSESSION_COUNTS, &Facet);
  r[8] = Script_ArgumentRow(1, &Player<8>);
  r[12] = Script_ArgumentRow(SCRIPT_TYPE_PLAYER_SHOTS, &Player<12>);
  r[14] = Script_ArgumentRow(1, &SinceSubstitution);
  r[9] = Script_ObjectRow(SCRIPT_TYPE_PLAYER, &Opponent<9>);
  r[11] = Script_ObjectRow(SCRIPT_TYPE_PLAYER, &Opponent<11>);
  r[16] = Script_ArgumentRow(1, &Player<16>);
  r[17] = Script_ArgumentRow(1, &Grounded);
  r[18] = Script_ArgumentRow(1, &InCategoryAny<0x24>);
  r[19] = Script_ArgumentRow(1, &Facing);
  r[24] = Script_ObjectRow(1, &InCategory<0x30, true>);
  r[20] = Script_ArgumentRow(75, &DirectedPosition);
  r[21] = Script_ArgumentRow(1, &HasBankLine<0>);
  r[22] = Script_ArgumentRow(1, &HasBankLine<10>);
  r[26] = Script_ObjectRow(1, &Listed);
  r[27] = Script_ObjectRow(1, &Stat70<27>);
  r[28] = Script_ObjectRow(1, &Stat70<28>);
  r[29] = Script_CastRow(115);
  r[30] = Script_CastRow(136);
  r[31] = Script_ObjectRow(SCRIPT_TYPE_PLAYER_CAPTURE, &PlayerCapture);
  r[32] = Script_ObjectRow(SCRIPT_TYPE_ACTOR, &PerGameActor);
  r[33] = Script_ObjectRow(SCRIPT_PLAYER_STATS, &Stats_MakePlayerStatsValue);
  r[34] = Script_ObjectRow(SCRIPT_TYPE_PLAYER_SCOPE_QUERY, &ScriptBind_StartPlayerScopeQuery);
  r[35] = Script_ObjectRow(SCRIPT_TYPE_PLAYER_WINDOW_QUERY, &ScriptBind_StartPlayerWindowQuery);
  r[36] = Script_ObjectRow(SCRIPT_TYPE_PLAYER_RATINGS, &Script_GetObjectAsFirstWord);
  r[37] = Script_ObjectRow(SCRIPT_TYPE_TEAM, &TeamOf);
  r[38] = Script_CastRow(562);
  r[39] = Script_CastRow(566);
  r[40] = Script_CastRow(568);
  r[41] = Script_CastRow(660);
  return r;
}();

const std::array<SCRIPT_FIELD_ROW, 22> kProfile = [] {
  // Rows 14 and 15 hand the same player on under another type, so further fields are reached
  // through that type's own table.
  auto r = Script_UnfilledRows<21>();
  r[0] = Script_ArgumentRow(1, &Profile<0>);
  r[1] = Script_ArgumentRow(1, &Profile<1>);
  r[2] = Script_ArgumentRow(1, &NameLine);
  r[3] = Script_ArgumentRow(0, &Profile<3>);
  r[4] = Script_ArgumentRow(1, &Profile<4>);
  r[5] = Script_ArgumentRow(1, &Profile<5>);
  r[6] = Script_ArgumentRow(1, &Profile<6>);
  r[7] = Script_ArgumentRow(1, &Profile<7>);
  r[8] = Script_ArgumentRow(0, &Profile<8>);
  r[9] = Script_ArgumentRow(1, &Profile<9>);
  r[10] = Script_ArgumentRow(1, &Profile<10>);
  r[11] = Script_ArgumentRow(1, &Profile<11>);
  r[12] = Script_ArgumentRow(1, &Profile<12>);
  r[13] = Script_ArgumentRow(1, &Profile<13>);
  r[14] = Script_ArgumentRow(712, &Facet);
  r[15] = Script_ArgumentRow(691, &Facet);
  r[16] = Script_ObjectRow(1, &ProfileWord<16>);
  r[17] = Script_ObjectRow(1, &ProfileWord<17>);
  r[18] = Script_ObjectRow(1, &ProfileWord<18>);
  r[19] = Script_ObjectRow(1, &ProfileWord<19>);
  r[20] = Script_ObjectRow(1, &ProfileWord<20>);
  return r;
}();

// Written out as a list, so the end row has to be given by hand as the last, empty entry.
const std::array<SCRIPT_FIELD_ROW, 5> kFouls = {Script_ArgumentRow(1, &Fails), Script_ArgumentRow(1, &Fouls<1>),
                                                Script_ArgumentRow(1, &Fouls<2>), Script_ArgumentRow(1, &Fouls<3>),
                                                SCRIPT_FIELD_ROW{}};

// The order must follow kPossessionKinds, since the template argument is the index into it.
const std::array<SCRIPT_FIELD_ROW, 4> kPossessionCounts = {Script_ArgumentRow(1, &PossessionCount<0>),
                                                           Script_ArgumentRow(1, &PossessionCount<1>),
                                                           Script_ArgumentRow(1, &PossessionCount<2>),
                                                           SCRIPT_FIELD_ROW{}};

const std::array<SCRIPT_FIELD_ROW, 19> kCoach = [] {
  auto r = Script_UnfilledRows<18>();
  r[0] = Script_ObjectRow(SCRIPT_TYPE_COACH_STAFF, &CoachStaff);
  r[1] = Script_ObjectRow(SCRIPT_TYPE_COACH_STATS, &ScriptBind_CoachStatsValue);
  r[2] = Script_CastRow(707);
  r[3] = Script_ObjectRow(1, &ProfileSet);
  const auto leans = LeanRows(std::make_index_sequence<11>());
  // Fills rows 4 to 14, the gap between the profile flag in row 3 and the matchup flag in row 15.
  for (size_t k = 0; k < leans.size(); ++k) r[4 + k] = leans[k];
  r[15] = Script_ObjectRow(1, &MatchupsSet);
  r[16] = Script_ObjectRow(1, &CoachBankLine<0>);
  r[17] = Script_ObjectRow(1, &CoachBankLine<10>);
  return r;
}();
const std::array<SCRIPT_FIELD_ROW, 17> kActor = [] {
  // Row 2 stays unfilled. The capture rows 12 to 15 split into one real, the start, and three
  // integers from the parameter word.
  auto r = Script_UnfilledRows<16>();
  r[0] = Script_ObjectRow(SCRIPT_TYPE_ACTOR_GROUP, &ActorFacet);
  r[1] = Script_ObjectRow(1, &ActorKind);
  r[3] = Script_ObjectRow(0, &AnimationTimeLeft);
  r[4] = Script_ObjectRow(1, &ActorHoldsBall);
  r[5] = Script_ObjectRow(1, &AnimationClass);
  r[6] = Script_ObjectRow(0, &NearestOpponentFeet);
  r[7] = Script_CastRow(171);
  r[8] = Script_ObjectRow(1, &ControllerScriptWord);
  r[9] = Script_ObjectRow(75, &ActorPosition);
  r[10] = Script_ObjectRow(0, &PlanarSpeed);
  r[11] = Script_ObjectRow(SCRIPT_TYPE_PLAYER, &ActorPlayer);
  r[12] = Script_ObjectRow(0, &ActorCapture<12>);
  r[13] = Script_ObjectRow(1, &ActorCapture<13>);
  r[14] = Script_ObjectRow(1, &ActorCapture<14>);
  r[15] = Script_ObjectRow(1, &ActorCapture<15>);
  return r;
}();
const std::array<SCRIPT_FIELD_ROW, 7> kActorGroup = [] {
  // Six rows are laid out and row 1 alone is filled, which keeps its field number fixed.
  auto r = Script_UnfilledRows<6>();
  r[1] = Script_ObjectRow(1, &InGroupCategory);
  return r;
}();
const std::array<SCRIPT_FIELD_ROW, 3> kTeamPlay = {Script_ArgumentRow(SCRIPT_TYPE_TEAM_PLAY_CALL, &Facet),
                                                   Script_ArgumentRow(143, &FastBreak), SCRIPT_FIELD_ROW{}};
// Row 4 is an unfilled slot that still counts as a row; the empty entry after it is the end row.
const std::array<SCRIPT_FIELD_ROW, 6> kPlayCall = {Script_ArgumentRow(1, &PlayCall<0>),
                                                   Script_ArgumentRow(1, &PlayCall<1>),
                                                   Script_ArgumentRow(1, &PlayCall<2>),
                                                   Script_ArgumentRow(1, &PlayCall<3>),
                                                   Script_UnfilledRow(),
                                                   SCRIPT_FIELD_ROW{}};
// The defence and offence types reuse the team play-call accessors, so their row 0 gives what rows
// 1 and 2 of kPlayCall give for the same team.
const std::array<SCRIPT_FIELD_ROW, 2> kDefenceCall = {Script_ArgumentRow(1, &PlayCall<1>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kOffenceCall = {Script_ArgumentRow(1, &PlayCall<2>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kCapture = {Script_ObjectRow(0, &CaptureStart), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kCoachStaff = {Script_ObjectRow(1, &StaffId), SCRIPT_FIELD_ROW{}};

}  // namespace player_types_local
namespace PTL = player_types_local;

// Gives the number of fouls that counts as trouble in a period. Foul-out counts 5, 4, 3 and 2 have
// a row each and every other count, 0 included, uses the last one. A count of 6 in period 2 takes
// row 4, column 1, which is 3 fouls; in overtime it takes column 3, which is 5. Periods below 1
// are read as 1, so the column stays within the table.
int32_t GameType_FoulTroubleThreshold(int32_t foul_out, int32_t period) {
  // Rows by foul-out count, columns periods 1..4 (overtime reads 4).
  static constexpr int32_t kTable[5][4] = {{1, 2, 3, 4}, {1, 2, 3, 3}, {1, 2, 2, 2}, {1, 1, 1, 1}, {2, 3, 4, 5}};
  const int32_t row = foul_out == 5 ? 0 : foul_out == 4 ? 1 : foul_out == 3 ? 2 : foul_out == 2 ? 3 : 4;
  const int32_t column = (period < 1 ? 1 : period > 4 ? 4 : period) - 1;
  return kTable[row][column];
}

int32_t GameType_IsInFoulTroubleAt(int32_t fouls, int32_t foul_out, int32_t period, float clock, float period_length,
                                   int32_t side_margin) {
  // From the fourth period on, a clock of 240 seconds or less ends the matter: nobody is in foul
  // trouble then, whatever his count.
  if (period >= 4 && clock <= 240.0f) return 0;
  const int32_t threshold = GameType_FoulTroubleThreshold(foul_out, period);
  // Late in a period after the first, a side with a margin of -5 or lower is allowed one foul
  // more. In period 2 of 720 seconds the last quarter starts at 180: with a foul-out count of 6, a
  // clock of 150 and a margin of -6, 3 fouls count as 2, below the threshold of 3, so the answer
  // is 0. With a margin of -4 it would be 1.
  if (period > 1 && clock <= period_length * 0.25f && side_margin <= -5) --fouls;
  return fouls >= threshold ? 1 : 0;
}

// Collects the live inputs for GameType_IsInFoulTroubleAt: his own foul count, the game type's
// limit, the clock and the score margin of his side. A state without a player record is not in
// trouble.
int32_t GameType_IsPlayerInFoulTrouble(const PLAYER_GAME_STATE* state) {
  if (!state || !state->player) return 0;
  int32_t period = 1;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(&period, &clock);
  const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(PTL::SideOf(state->player)));
  return GameType_IsInFoulTroubleAt(state->fouls, PTL::FoulOutCount(), period, clock, Rules_GetPeriodLength(), margin);
}

// Sorts a lean into five bands with 2 for exactly zero. The edges are not mirrored: -0.15 itself
// gives 1, but 0.15 gives 4, because both comparisons are strict.
int32_t ScriptBind_CoachLeanCode(float value) {
  if (value < -0.15f) return 0;
  if (value < 0.0f) return 1;
  if (value == 0.0f) return 2;
  if (value < 0.15f) return 3;
  return 4;
}

// A profile counts as set once one lean differs from zero by more than a millionth, in either
// direction. The matchups are not looked at; MatchupsSet answers for those.
int32_t ScriptBind_IsCoachProfileSet(int32_t side) {
  const TEAM_COACHING_PROFILE* profile = Player_GetCoachingProfile(side);
  if (!profile) return 0;
  for (float lean : profile->leans)
    if (std::fabs(lean) > 0.000001f) return 1;
  return 0;
}

// Maps a play category to codes 1 to 5. All other categories give 0, including the -1 that
// ScriptBind_GetPlayCallCode passes when no play is resolved, so a team on offence gets a code
// even without a play.
int32_t ScriptBind_OffenceCallOfCategory(int32_t category) {
  switch (category) {
    case 0: return 1;
    case 1: return 2;
    case 6:
    case 7: return 3;
    case 9: return 5;
    case 10: return 4;
    default: return 0;
  }
}

// Results are -1 or lie between 8 and 23, clear of the offence codes; PlayCall depends on that
// gap. A scheme not listed gives 9, so a negative scheme must be caught by the caller.
int32_t ScriptBind_DefenceCallOfScheme(int32_t scheme) {
  switch (scheme) {
    case 0:
    case 21:
    case 22: return -1;
    case 1: return 11;
    case 2:
    case 9: return 20;
    case 3: return 18;
    case 4: return 14;
    case 5: return 19;
    case 6: return 15;
    case 7: return 13;
    case 8: return 22;
    case 10: return 21;
    case 11:
    case 14: return 8;
    case 12:
    case 13: return 10;
    case 17:
    case 18: return 16;
    case 20: return 23;
    default: return 9;
  }
}

// Finds which side has the ball in the current possession, then codes the team's play if it is
// that side or its defensive scheme if it is not. No team, no possession or no standing for it
// gives -1.
int32_t ScriptBind_GetPlayCallCode(const TEAMDATA* club) {
  if (!club) return -1;
  const auto standing = PTL::ER::S().possession_standing;
  const int32_t possession = PTL::ER::CurrentPossession();
  SCRIPT_POSSESSION_STANDING record{};
  if (possession < 0 || !standing || !standing(possession, &record)) return -1;
  const int32_t side = ScriptBind_TeamSide(club);
  // Turns the home flag into a side number, 0 for home and 1 for away, to match
  // ScriptBind_TeamSide.
  if ((record.offence_is_home ? 0 : 1) == side) {
    const TeamCoachRecord* coach = Player_GetTeamCoachRecord(side);
    const PLAY_RECORD* play = coach ? Ball_ResolvePlayHandle(coach->play) : nullptr;
    return ScriptBind_OffenceCallOfCategory(play ? Ball_PlayCategory(play) : -1);
  }
  const int32_t scheme = PTL::SchemeOf(side);
  // The negative test has to come first: the mapping's default would turn a missing scheme into
  // code 9.
  return scheme < 0 ? -1 : ScriptBind_DefenceCallOfScheme(scheme);
}

int32_t ScriptBind_PlayersFacingOpponent(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  // A zero argument is answered with 0 at once, before the subject is looked up.
  if (Script_GetValueNumber(object) == 0.0f) return Script_SetIntValue(result, 0, 0);
  const auto subject = Script_GetSubjectServices().Overlay_GetSubjectObject;
  const auto* p = subject ? static_cast<const PLAYERDATA*>(subject(64)) : nullptr;
  const GAME_ACTOR* a = p ? Player_GetOnCourtActorOf(p) : nullptr;
  const auto faced = PTL::ER::S().Actor_FindFacedDefender;
  // No subject, a subject off the court or a missing service all give false; the row itself still
  // succeeds.
  return Script_SetBoolValue(result, a && faced && faced(a), 0);
}

int32_t ScriptBind_PlayersDefenceLaneClock(SCRIPT_VALUE* result, uint32_t) {
  if (!result) return 0;
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* defence = rules ? rules->defence : nullptr;
  bool running = false;
  // The running flag is part of the loop condition, so the walk stops at the first defender whose
  // clock runs. Without a rules state or a defence the list is empty and the answer is false.
  for (const GAME_ACTOR* a = defence ? defence->first_player : nullptr; a && !running; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    // Slots 1 to 5 use lane clocks 6 to 10. An actor with another slot is passed over, which keeps
    // the index within that range.
    const GameTimer* clock = slot >= 1 && slot <= 5 ? Rules_GetLaneClock(5 + slot) : nullptr;
    running = clock && Rules_IsTimerRunning(clock);
  }
  return Script_SetBoolValue(result, running, 0);
}

int32_t ScriptBind_PlayersBallHeldSeconds(SCRIPT_VALUE* result, uint32_t) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !result) return 0;
  float caught = 0.0f;
  // A ball nobody holds, or a holder with no entry in the ball list, counts as held for 0 seconds;
  // only a missing ball fails. The holder is tested first so that the lookup gets a real actor.
  if (!ball->holder || !Rules_FindBallInList(ball->holder, &caught)) return Script_SetFloatValue(result, 0, 0.0f);
  // Rules time now less the catch time from the lookup: 52.0 - 49.5 gives 2.5 seconds.
  return Script_SetFloatValue(result, 0, Rules_Now() - caught);
}

// The 53 nicknames have consecutive text ids, so index 0 is 2927, index 10 is 2937 and index 52 is
// 2979.
int32_t ScriptBind_NicknameTextId(int32_t index) { return index >= 0 && index <= 52 ? 2927 + index : -1; }

// The one way from a type id to the tables above. For a type not listed it returns null and leaves
// count untouched, so the caller must test the pointer before reading the count.
const SCRIPT_FIELD_ROW* ScriptBind_FindPlayerTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_PLAYER: return Script_TableRows(PTL::kPlayer, count);
    case SCRIPT_TYPE_PLAYER_PROFILE: return Script_TableRows(PTL::kProfile, count);
    case SCRIPT_TYPE_PLAYER_FOULS: return Script_TableRows(PTL::kFouls, count);
    case SCRIPT_TYPE_PLAYER_POSSESSION_COUNTS: return Script_TableRows(PTL::kPossessionCounts, count);
    case SCRIPT_TYPE_ACTOR: return Script_TableRows(PTL::kActor, count);
    case SCRIPT_TYPE_PLAYER_CAPTURE: return Script_TableRows(PTL::kCapture, count);
    case SCRIPT_TYPE_TEAM_PLAY: return Script_TableRows(PTL::kTeamPlay, count);
    case SCRIPT_TYPE_TEAM_PLAY_CALL: return Script_TableRows(PTL::kPlayCall, count);
    case SCRIPT_TYPE_TEAM_DEFENCE_CALL: return Script_TableRows(PTL::kDefenceCall, count);
    case SCRIPT_TYPE_TEAM_OFFENCE_CALL: return Script_TableRows(PTL::kOffenceCall, count);
    case SCRIPT_TYPE_ACTOR_GROUP: return Script_TableRows(PTL::kActorGroup, count);
    case SCRIPT_TYPE_COACH: return Script_TableRows(PTL::kCoach, count);
    case SCRIPT_TYPE_COACH_STAFF: return Script_TableRows(PTL::kCoachStaff, count);
    default: return nullptr;
  }
}
