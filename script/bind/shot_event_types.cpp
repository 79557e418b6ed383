/*
 * Answers script questions about a shot by searching the director events around it. The script
 * value holds an event node; a getter checks its kind, finds related events before or after it,
 * and compares their time stamps, possessions and payload words. Some getters ignore the node and
 * read the newest event of a kind, the current ball or the rules instead, so their answers follow
 * the present state and not the shot asked about. Getters return 0 when they have no value to
 * give, which differs from storing false, 0 or a null node. The row tables at the end tie getters
 * to script types, and the rim classifier combines several hits into one code.
 */
#include "script/bind/shot_event_types.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/records/player_data.h"
#include "script/bind/event_reads.h"

namespace shot_event_types_local {

// Director-event kinds the rows search for.
enum : int32_t {
  kShoot = 2,
  kMade = 3,
  kMissed = 4,
  kShotInitiated = 6,
  kAssist = 7,
  kOffenceRebound = 9,
  kDefenceRebound = 10,
  kFoul = 11,
  kSteal = 12,
  kRebound = 103,
  kInbound = 21,
  kPass = 22,
  kBallSlapped = 27,
  kBackDownStart = 28,
  kPickup = 29,
  kBallCaught = 32,
  kPickCollision = 38,
  kBangedIntoDefender = 39,
  kRimHit = 40,
  kBoardHit = 41,
  kBallDeflected = 49,
  kJumpBallOver = 31,
  kChangeShot = 62,
  kDefenderFooled = 78,
  kUpAndUnder = 72,
  kAudioShotType = 75,
  kAudioFanciness = 76,
  kFlyingSweat = 79,
  kTurnover = 86,
};

constexpr uint32_t kBallShotCounts = 1u << 9;
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kPlayerType = 138;
// The result types the rows name (V1 numbers; the dispatcher stamps them).
constexpr uint32_t kPickCollisionType = 59;
constexpr uint32_t kBangedType = 72;
constexpr uint32_t kPositionType = 75;

using namespace event_reads;

// The gate for the getters that need a shot: a node of another kind gives null, which they turn
// into "no value". Getters that call NodeOf directly accept other event kinds too.
const void* Shot(const SCRIPT_VALUE* v) {
  const void* n = NodeOf(v);
  return Kind(n) == kShotInitiated ? n : nullptr;
}
// The shot-initiated event comes first and the shoot event follows it, so this is null until the
// shoot event exists. Its part 1 holds the shooter in word 0, the defender in 1, the points in 9
// and the position with its direction in 11 to 14.
const void* Shoot(const void* shot) { return NewerIn(shot, kShoot); }

// Away when the record carries a side bit (bits 10..11 of word 29).
bool IsAway(const PLAYERDATA* p) { return p && (p->word116 & 0xC00u) != 0; }



// -------------------------------------------------------------- the shot

int32_t ShotWithFoul(const void* shot) {
  // A shot whose own type word is 7 is never reported as fouled, whatever fouls surround it.
  const uint8_t* own = Part(shot, 1);
  if (own && Int(own, 1) == 7) return 0;
  // A foul after the shot settles the answer by itself: if its code does not qualify, the earlier
  // foul below is not looked at. Code 16 lies between the accepted values but is not one of them.
  if (const void* f = NewerIn(shot, kFoul)) {
    const uint8_t* fp = Part(f, 1);
    if (!fp) return 0;
    const int32_t code = Int(fp, 5);
    if (code == 14 || code == 15 || (code >= 17 && code <= 26)) {
      // The foul must also be later than the last catch before the shot; without such a catch the
      // answer is 0.
      const void* c = OlderIn(shot, kBallCaught);
      return c && Stamp(f) > Stamp(c) ? 1 : 0;
    }
    return 0;
  }
  // With no later foul, one less than a second before the shot can count. The code is then read
  // from the newest foul of that possession, which may be a different event from the one just
  // timed.
  const void* before = OlderIn(shot, kFoul);
  if (!before || !(Stamp(shot) - Stamp(before) < 1.0f)) return 0;
  const void* last = NewestIn(kFoul, PossessionOf(before));
  return Int(Part(last, 1), 5) == 25 ? 1 : 0;
}

// Writes value only when it returns 1. Codes 3 and 4 need no shoot event, and a changed shot
// reports code 4, so it is worth two points here whatever the shoot event says. Other codes take
// the points from word 9 of the shoot event and fail without one.
int32_t PointValue(const void* shot, bool nominal, int32_t* value) {
  const int32_t code = ScriptBind_GetShotTypeCode(shot);
  if (code == 3 || code == 4) {
    *value = nominal ? 2 : Rules_GetTwoPointValue();
    return 1;
  }
  const void* s = Shoot(shot);
  if (!s) return 0;
  *value = Int(Part(s, 1), 9);
  // Only the nominal value gets the extra point: with the rule bit set, a stored 2 becomes 3,
  // while code 7 keeps its stored value.
  if (nominal && GameType_TestRuleBit(0, 25) && code != 7) *value += 1;
  return 1;
}

int32_t FouledShot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetBool(r, ShotWithFoul(shot) != 0) : 0;
}
int32_t RulesPointValue(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t v = 0;
  return PointValue(Shot(self), false, &v) ? SetInt(r, v) : 0;
}
int32_t NominalPointValue(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  int32_t v = 0;
  return shot && PointValue(shot, true, &v) ? SetInt(r, v) : 0;
}
// A collision 3 seconds old or older is stored as a null node, so the read still succeeds; only a
// value that is not a shot fails. RecentBang works the same way with a limit of 5 seconds.
int32_t RecentPickCollision(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  const void* pick = OlderIn(shot, kPickCollision);
  return SetNode(r, pick && Stamp(shot) - Stamp(pick) < 3.0f ? pick : nullptr);
}
// Takes the earlier of the two results after the shot, since later ones can belong to another
// attempt. With equal stamps the miss is chosen, and with neither event a null node is stored.
int32_t ShotResultNode(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  const void* made = NewerIn(shot, kMade);
  const void* missed = NewerIn(shot, kMissed);
  return SetNode(r, made && (!missed || Stamp(missed) > Stamp(made)) ? made : missed);
}
int32_t ShotCounts(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? SetBool(r, (ball->flags & kBallShotCounts) != 0) : 0;
}
int32_t PreviousShot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetNode(r, OlderOf(shot, kShotInitiated)) : 0;
}
// Prefers the position in the shoot event, words 11 to 13, and falls back to the one in the shot
// itself, words 14 to 16. The word after the position is the direction, passed on as an integer.
int32_t ShotPosition(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  const void* s = Shoot(shot);
  const uint8_t* part = s ? Part(s, 1) : Part(shot, 1);
  const int32_t at = s ? 11 : 14;
  const float v[4] = {Real(part, at), Real(part, at + 1), Real(part, at + 2), 1.0f};
  return Script_SetOwnedVectorValue(r, v, static_cast<int32_t>(Real(part, at + 3)), 0);
}
int32_t SecondsSinceMiss(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return SecondsSince(n, OlderOf(n, kMissed), r);
}

// -------------------------------------------------------------- style

// The newest audio shot-type code; 0 without its part, -1 without the event.
int32_t AudioCode(const void** event = nullptr) {
  const void* a = Newest(kAudioShotType);
  if (event) *event = a;
  return a ? Int(Part(a, 1), 1) : -1;
}

// Prefers the audio code over the shot's own type word, except for type 7. The audio event must be
// less than 2 seconds older than the shot; a newer one gives a negative difference and passes too.
// Code 17, for example, gives category 4, while codes outside 1 to 33 fall through to the type
// word.
int32_t ShotCategory(const void* shot) {
  const uint8_t* own = Part(shot, 1);
  if (own && Int(own, 1) == 7) return 7;
  const void* a = nullptr;
  const int32_t c = AudioCode(&a);
  if (a && Stamp(shot) - Stamp(a) < 2.0f) {
    if (c == 1) return 2;
    if (c == 2) return 6;
    if (c == 3) return 7;
    if (c >= 4 && c <= 14) return 3;
    if (c >= 15 && c <= 23) return 4;
    if (c >= 24 && c <= 33) return 5;
  }
  return Int(own, 1);
}

int32_t Category(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetInt(r, ShotCategory(shot)) : 0;
}
// Values outside 0 to 3 are reported as no value, not clamped.
int32_t Fanciness(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const void* f = Newest(kAudioFanciness);
  if (!f) return 0;
  const int32_t v = Int(Part(f, 1), 1);
  return v >= 0 && v <= 3 ? SetInt(r, v) : 0;
}
// Gives the code's offset within the range, or -1 outside it: for 15 to 23, code 17 gives 2 and
// code 24 gives -1.
template <int32_t LO, int32_t HI>
int32_t AudioRange(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const int32_t c = AudioCode();
  // A missing event and an event with a negative code both arrive as a negative number; the second
  // search tells them apart, so only the missing event fails.
  if (c < 0 && !Newest(kAudioShotType)) return 0;
  return SetInt(r, c >= LO && c <= HI ? c - LO : -1);
}
// True when the back-down and the catch carry the same word 0, the audio event comes less than 5
// seconds after the back-down, and an up-and-under event follows the back-down. All three base
// events must exist, or there is no value.
int32_t UpAndUnder(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const void* a = Newest(kAudioShotType);
  const void* down = OlderIn(a, kBackDownStart);
  const void* caught = OlderIn(a, kBallCaught);
  if (!a || !down || !caught) return 0;
  const bool same = Word(Part(down, 1), 0) == Word(Part(caught, 1), 0);
  return SetBool(r, same && Stamp(a) < Stamp(down) + 5.0f && NewerIn(down, kUpAndUnder) != nullptr);
}
// Reads the newest shot-initiated event, not the shot in the script value.
template <int32_t W>
int32_t NewestShotFlag(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const void* s = Newest(kShotInitiated);
  return s ? SetBool(r, Word(Part(s, 1), W) != 0) : 0;
}
// Codes 34 and 35 lie above the ranges that AudioRange is used with; they become 0 and 1, and
// other codes -1.
int32_t LateAudioPair(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  if (!Newest(kAudioShotType)) return 0;
  const int32_t c = AudioCode();
  return SetInt(r, c == 34 ? 0 : c == 35 ? 1 : -1);
}
int32_t CatchAndShoot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  const void* a = nullptr;
  const int32_t c = AudioCode(&a);
  const void* caught = OlderOf(shot, kBallCaught);
  if (!a || !caught) return 0;
  return SetBool(r, c == 24 && Stamp(shot) - Stamp(caught) < 1.0f);
}

// -------------------------------------------------------------- size match-up

int32_t HeightCode(const void* shot, int32_t* code) {
  const uint8_t* s = Part(Shoot(shot), 1);
  const PLAYERDATA* shooter = PlayerAt(s, 0);
  const PLAYERDATA* defender = PlayerAt(s, 1);
  if (!shot || !shooter || !defender) return 0;
  const float d = shooter->height_cm - defender->height_cm;
  *code = d >= 15.24f ? 0 : d <= -15.24f ? 1 : 6;
  return 1;
}
// The shooter comes from the shot event and the defender from the shoot event, so both must be
// present. The difference is cut to whole pounds before the test: 29.9 becomes 29 and gives 3,
// while 30 gives 2.
int32_t WeightCode(const void* shot, int32_t* code) {
  const void* s = Shoot(shot);
  const uint8_t* sp = Part(s, 1);
  const PLAYERDATA* shooter = PlayerAt(Part(shot, 1), 0);
  const PLAYERDATA* defender = PlayerAt(sp, 1);
  if (!shot || !sp || !defender || !shooter) return 0;
  const int32_t w = static_cast<int32_t>(shooter->weight_lb - defender->weight_lb);
  *code = w >= 30 ? 2 : 3;
  return 1;
}
int32_t Height(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t c = 0;
  return HeightCode(Shot(self), &c) ? SetInt(r, c) : 0;
}
int32_t Weight(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t c = 0;
  return WeightCode(Shot(self), &c) ? SetInt(r, c) : 0;
}
int32_t SizeAdvantage(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t a = 0, b = 0;
  const void* shot = Shot(self);
  if (!WeightCode(shot, &a) || !HeightCode(shot, &b)) return 0;
  if ((a == 2 && b != 1) || (b == 0 && a != 3)) return SetInt(r, 0);
  return SetInt(r, b == 1 || a == 3 ? 1 : 2);
}

// -------------------------------------------------------------- situation

int32_t AnswerShot(const void* shot, int32_t* value) {
  const void* s = Shoot(shot);
  if (!s) return 0;
  *value = 0;
  // An earlier shot found here means this is not the first attempt, so it cannot be an answer.
  if (OlderIn(shot, kShotInitiated)) return 1;
  // The shot compared with is the newest one of the preceding possession: from possession 12, that
  // of 11. A shot without a player record counts as the home side in the side test.
  const int32_t p = PossessionOf(shot) - 1;
  const void* q = NewestIn(kShotInitiated, p);
  if (!q || IsAway(PlayerAt(Part(shot, 1), 0)) == IsAway(PlayerAt(Part(q, 1), 0))) return 1;
  const void* d = NewestIn(kShoot, p);
  if (!d || !NewestIn(kMade, p)) return 1;
  // Equal points are not enough; the type codes must match as well, with a changed shot counted as
  // code 4.
  if (Int(Part(d, 1), 9) != Int(Part(s, 1), 9)) return 1;
  *value = ScriptBind_GetShotTypeCode(shot) == ScriptBind_GetShotTypeCode(q) ? 1 : 0;
  return 1;
}

int32_t Answer(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t v = 0;
  return AnswerShot(Shot(self), &v) ? SetInt(r, v) : 0;
}
int32_t OffInbound(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  const void* in = OlderIn(shot, kInbound);
  if (!shot || !in) return 0;
  return SetBool(r, Stamp(shot) < Stamp(in) + 2.0f);
}
int32_t OffOffenceRebound(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetBool(r, OlderIn(shot, kOffenceRebound) != nullptr) : 0;
}
// The walk older from the shot: the first event of the kind gives 1, an
// inbound, jump ball or rebound 0.
template <int32_t KIND>
int32_t OffLoss(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  int32_t steps = 0;
  // The step limit bounds the walk even if the links never reach null; running out gives false,
  // like reaching the end.
  for (const void* n = OlderLink(shot); n && steps < 4096; n = OlderLink(n), ++steps) {
    const int32_t k = Kind(n);
    if (k == KIND) return SetBool(r, true);
    if (k == kInbound || k == kJumpBallOver || k == kRebound) break;
  }
  return SetBool(r, false);
}
// 0 means no assist, 1 an assist whose part 1 has a non-zero word 0. An assist without that word
// gives 2, but only if the shot's words 12 and 13 are zero and the shoot event has at most 1 in
// word 4; otherwise it is 0 again.
int32_t AssistCode(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  if (!shot) return 0;
  const void* a = NewerIn(shot, kAssist);
  const void* s = Shoot(shot);
  if (!a) return SetInt(r, 0);
  const uint8_t* ap = Part(a, 1);
  if (ap && Word(ap, 0)) return SetInt(r, 1);
  const uint8_t* own = Part(shot, 1);
  const bool plain = !own || (Word(own, 12) == 0 && Word(own, 13) == 0);
  const uint8_t* sp = Part(s, 1);
  return SetInt(r, plain && s && (!sp || Int(sp, 4) <= 1) ? 2 : 0);
}
int32_t ChangedShot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetBool(r, NewerIn(shot, kChangeShot) != nullptr) : 0;
}
int32_t ShotFlag5(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetBool(r, Word(Part(shot, 1), 5) != 0) : 0;
}
int32_t TwoShotPossession(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return SetBool(r, Rules_GetPreviousPossessionShots() == 2);
}
int32_t DeepStart(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const int32_t p = PossessionOf(n);
  // The kind and the word its position starts at.
  static constexpr int32_t kOrder[4][2] = {{kPass, 4}, {kDefenceRebound, 2}, {kPickup, 1}, {kSteal, 0}};
  // The order is a priority, not a time order: a pass in the possession decides even if a rebound
  // or steal also took place. Only the first kind found is tested.
  for (const auto& [kind, at] : kOrder)
    if (const void* e = NewestIn(kind, p)) {
      const uint8_t* part = Part(e, 1);
      // Multiplying z by the direction makes both ends of the court comparable: z 700 with
      // direction -1 gives -700, which is below the limit and true; with direction 1 it is false.
      return SetBool(r, Real(part, at + 2) * Real(part, at + 3) < -609.6f);
    }
  return SetBool(r, false);
}

// -------------------------------------------------------------- context, defence, timing

int32_t DefenderInFront(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const uint8_t* sp = Part(Shoot(NodeOf(self)), 1);
  if (!sp) return 0;
  const PLAYERDATA* shooter = PlayerAt(sp, 0);
  const PLAYERDATA* defender = PlayerAt(sp, 1);
  const GAME_ACTOR* sa = Player_FindActorOfPlayer(shooter);
  const GAME_ACTOR* da = Player_FindActorOfPlayer(defender);
  if (!sa || !da) return 0;
  return SetBool(r, Rules_IsInBasketCone(da, sa, 4551) != 0);
}
// Counts opponents by where they are when the script asks, not when the shot was taken. Without an
// opposing team the count is a stored 0.
int32_t DefendersInReach(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const uint8_t* sp = Part(Shoot(NodeOf(self)), 1);
  if (!sp) return 0;
  const GAME_ACTOR* shooter = Player_FindActorOfPlayer(PlayerAt(sp, 0));
  if (!shooter) return 0;
  int32_t n = 0;
  const TEAM_GAME_RECORD* other = shooter->team ? shooter->team->opponent : nullptr;
  int32_t steps = 0;
  // An actor that is not a player ends the walk, as it gives no next teammate; the limit of 64
  // bounds a list that does not end.
  for (const GAME_ACTOR* a = other ? other->first_player : nullptr; a && steps < 64;
       a = Actor_AsPlayer(a) ? Actor_AsPlayer(a)->next_teammate : nullptr, ++steps) {
    const PLAYER_ACTOR* pa = Actor_AsPlayer(a);
    const float height = pa && pa->player ? pa->player->height_cm : 0.0f;
    // The reach is 0.6 of the height converted to inches: 200 cm gives about 78.7 and a limit of
    // about 47.2. Without a player record the height is 0, so only a distance of 0 or less counts.
    if (Player_GetDistanceTo(a, shooter) <= height * 0.39370078f * 0.6f) ++n;
  }
  return SetInt(r, n);
}
// Word 15 must be non-zero before word 8 is used. Values up to 3 give 0, 4 to 12 give 1, and 13 or
// more give 2.
int32_t ShotClockBucket(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const uint8_t* sp = Part(Shoot(Shot(self)), 1);
  if (!sp || !Word(sp, 15)) return 0;
  const int32_t s = Int(sp, 8);
  return SetInt(r, s <= 3 ? 0 : s <= 12 ? 1 : 2);
}
template <int32_t KIND>
int32_t SecondsSinceInPossession(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return SecondsSince(n, OlderIn(n, KIND), r);
}

// Reads the player from part 0 of the assist event, whereas AssistCode looks at part 1.
int32_t Assister(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  const PLAYERDATA* p = shot ? PlayerAt(Part(NewerIn(shot, kAssist), 0), 0) : nullptr;
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
int32_t Shooter(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  const PLAYERDATA* p = shot ? PlayerAt(Part(shot, 1), 0) : nullptr;
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
template <int32_t W>
int32_t ExtraValue(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* shot = Shot(self);
  return shot ? SetInt(r, Int(Part(shot, 1), W)) : 0;
}

// -------------------------------------------------------------- result

int32_t Made(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SetBool(r, Kind(n) == kMade) : 0;
}
int32_t ShotOver(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return SetBool(r, Ball_IsShotOver(Ball_GetCurrentBall()) != 0);
}
// The classifier's -1 becomes "no value"; its 0 is a real class and is stored.
int32_t RimClass(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const int32_t c = ScriptBind_ClassifyRimContact(NodeOf(self));
  return c >= 0 ? SetInt(r, c) : 0;
}
// A missing ball stores false here, while the two contact counters below report no value.
int32_t LongRimRoll(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return SetBool(r, ball && ball->rim_contacts >= 20);
}
int32_t RimContacts(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? SetInt(r, ball->rim_contacts) : 0;
}
int32_t BoardContacts(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? SetInt(r, ball->backboard_contacts) : 0;
}
int32_t RecentBang(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const void* bang = OlderIn(n, kBangedIntoDefender);
  return SetNode(r, bang && Stamp(n) - Stamp(bang) < 5.0f ? bang : nullptr);
}
int32_t SecondsSinceSweat(const SCRIPT_VALUE* self, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SecondsSince(n, NewestIn(kFlyingSweat, PossessionOf(n)), r) : 0;
}

// The rim part of a hit at (x, y, z) with attack direction d.
int32_t SideOf(const uint8_t* part) {
  const float d = Real(part, 3);
  const float x = -d * Real(part, 0);
  const int32_t k = static_cast<int32_t>(d * Real(part, 2) - 1272.54f);
  const float ak = std::fabs(static_cast<float>(k));
  if (ak > std::fabs(x)) return k > 0 ? 6 : 5;
  return x > 0.0f ? 4 : 3;
}

// Where the rim was touched as seen from the shot position P (basket frame).
int32_t Contact(const float p[3], const void* hit) {
  const uint8_t* h = Part(hit, 1);
  const float hx = -Real(h, 3) * Real(h, 0);
  int32_t cls;
  if (std::fabs(p[0]) > std::fabs(std::fabs(p[2]) - kBasketZ)) cls = p[0] > 0.0f ? 2 : 1;
  else cls = std::fabs(p[2]) < kBasketZ ? 4 : 3;
  if (cls == 1) return hx > 0.0f ? 2 : 1;
  if (cls == 2) return hx <= 0.0f ? 2 : 1;
  return ScriptBind_GetRimHitSide(hit);
}

// The up-and-down of the ball after its first rim contact.
float FirstRimRise() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->rim_impact[1][1] : 0.0f;
}

// -------------------------------------------------------------- tables

constexpr auto A = &ArgRow;
// A builds rows for getters that take the extra uint8_t argument, O for those without it. Result
// type 1 goes with integers and booleans, 0 with seconds.
constexpr auto O = &ObjRow;
constexpr SCRIPT_FIELD_ROW kEnd = {};

// Each table's size includes the end row. Too many rows do not compile, but too few leave empty
// ones that look like kEnd.
const std::array<SCRIPT_FIELD_ROW, 15> kShot = {
    A(SCRIPT_TYPE_SHOT_PLAYERS, &Facet), A(SCRIPT_TYPE_SHOT_DEFENCE, &Facet),
    A(SCRIPT_TYPE_SHOT_CONTEXT, &Facet), A(SCRIPT_TYPE_SHOT_TIMING, &Facet),
    A(SCRIPT_TYPE_SHOT_STYLE, &Facet),     A(1, &FouledShot),
    A(1, &RulesPointValue),                    A(kPickCollisionType, &RecentPickCollision),
    A(SCRIPT_TYPE_SHOT_RESULT, &ShotResultNode), A(SCRIPT_TYPE_SHOT_EXTRA_VALUES, &Facet),
    A(1, &ShotCounts),                         A(SCRIPT_TYPE_SHOT, &PreviousShot),
    A(kPositionType, &ShotPosition),           A(0, &SecondsSinceMiss),
    kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 11> kStyle = {
    A(1, &Category),           A(1, &Fanciness),          A(1, &AudioRange<4, 14>), A(1, &AudioRange<15, 23>),
    A(1, &UpAndUnder),         A(1, &NewestShotFlag<6>),  A(1, &NewestShotFlag<7>), A(1, &AudioRange<24, 33>),
    A(1, &LateAudioPair),      A(1, &CatchAndShoot),      kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 4> kSize = {A(1, &Height), A(1, &Weight), A(1, &SizeAdvantage), kEnd};
const std::array<SCRIPT_FIELD_ROW, 11> kSituation = {
    A(1, &Answer),          A(1, &OffInbound),  A(1, &OffOffenceRebound), A(1, &OffLoss<kSteal>),
    A(1, &OffLoss<kTurnover>), A(1, &AssistCode), A(1, &ChangedShot),     A(1, &ShotFlag5),
    A(1, &TwoShotPossession), A(1, &DeepStart), kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 3> kContext = {A(SCRIPT_TYPE_SHOT_SIZE_MATCHUP, &Facet),
                                                  A(SCRIPT_TYPE_SHOT_SITUATION, &Facet), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kDefence = {A(1, &DefenderInFront), A(1, &DefendersInReach), kEnd};
const std::array<SCRIPT_FIELD_ROW, 4> kTiming = {A(1, &ShotClockBucket), A(0, &SecondsSinceInPossession<kDefenderFooled>),
                                                 A(0, &SecondsSinceInPossession<kBallCaught>), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kPlayers = {A(kPlayerType, &Assister), A(kPlayerType, &Shooter), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kExtra = {A(1, &ExtraValue<12>), A(1, &ExtraValue<13>), kEnd};
const std::array<SCRIPT_FIELD_ROW, 9> kResult = {
    A(1, &Made),        A(1, &ShotOver),       A(1, &RimClass),        A(1, &LongRimRoll),
    O(1, &RimContacts), O(1, &BoardContacts), A(kBangedType, &RecentBang), O(0, &SecondsSinceSweat),
    kEnd,
};

}  // namespace shot_event_types_local
namespace SETL = shot_event_types_local;

// A single row without an end row, so it cannot be walked like the tables above.
const SCRIPT_FIELD_ROW ScriptBind_ShotNominalValueRowV2[1] = {SETL::A(1, &SETL::NominalPointValue)};

const SCRIPT_FIELD_ROW* ScriptBind_FindShotTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_SHOT_STYLE: return Script_TableRows(SETL::kStyle, count);
    case SCRIPT_TYPE_SHOT_SIZE_MATCHUP: return Script_TableRows(SETL::kSize, count);
    case SCRIPT_TYPE_SHOT_SITUATION: return Script_TableRows(SETL::kSituation, count);
    case SCRIPT_TYPE_SHOT_CONTEXT: return Script_TableRows(SETL::kContext, count);
    case SCRIPT_TYPE_SHOT_DEFENCE: return Script_TableRows(SETL::kDefence, count);
    case SCRIPT_TYPE_SHOT_TIMING: return Script_TableRows(SETL::kTiming, count);
    case SCRIPT_TYPE_SHOT_PLAYERS: return Script_TableRows(SETL::kPlayers, count);
    case SCRIPT_TYPE_SHOT_EXTRA_VALUES: return Script_TableRows(SETL::kExtra, count);
    case SCRIPT_TYPE_SHOT: return Script_TableRows(SETL::kShot, count);
    case SCRIPT_TYPE_SHOT_RESULT: return Script_TableRows(SETL::kResult, count);
    default: return nullptr;
  }
}

// A change event after the shot overrides the stored type with 4. ShotCategory and ShotWithFoul
// read the stored word directly and do not see the change.
int32_t ScriptBind_GetShotTypeCode(const void* shot) {
  if (!shot) return 0;
  if (SETL::NewerIn(shot, SETL::kChangeShot)) return 4;
  return SETL::Int(SETL::Part(shot, 1), 1);
}

int32_t ScriptBind_GetRimHitSide(const void* hit) { return hit ? SETL::SideOf(SETL::Part(hit, 1)) : -1; }

// The tests run in order and the first match decides. -1 means no result or no shoot event before
// it; 13 is shared by several cases that fit no other class.
int32_t ScriptBind_ClassifyRimContact(const void* result) {
  using namespace shot_event_types_local;
  if (!result) return -1;
  const void* s = OlderIn(result, kShoot);
  if (!s) return -1;
  const uint8_t* sp = Part(s, 1);
  const float d = Real(sp, 14);
  // Mirrors the shot position by its direction, so that Contact can treat both baskets alike; it
  // mirrors the hit's x in the same way.
  const float p[3] = {-d * Real(sp, 11), Real(sp, 12), d * Real(sp, 13)};
  const float shot_time = Stamp(s);
  const void* slapped = OlderIn(result, kBallSlapped);
  const void* deflected = OlderIn(result, kBallDeflected);
  // A slap or deflection after the release comes before all rim tests, since the contacts no
  // longer describe the shot alone.
  if ((slapped && Stamp(slapped) > shot_time) || (deflected && Stamp(deflected) > shot_time)) return 13;
  // The hits are collected backwards from the result: h1 is the last rim hit and h3 the earliest
  // of up to three.
  const void* h1 = OlderIn(result, kRimHit);
  const void* h2 = OlderIn(h1, kRimHit);
  const void* h3 = OlderIn(h2, kRimHit);
  const void* board = OlderIn(result, kBoardHit);
  const void* oldest = h3 ? h3 : h2 ? h2 : h1;
  const float t = oldest ? Stamp(oldest) : 0.0f;
  // The negated comparison lets a hit with the same stamp as the shot count as after it.
  const bool rim_after = h1 && !(Stamp(h1) < shot_time);
  const bool board_after = board && !(Stamp(board) < shot_time);
  // Touching neither rim nor board gives 10 for a made shot and 0 for any other result.
  if (!rim_after && !board_after) return Kind(result) == kMade ? 10 : 0;
  if (h1 && Stamp(result) - Stamp(h1) > 1.0f) return 7;
  // The board counts as first only if its newest hit lies between the shot and the oldest rim hit
  // collected.
  if (board && Stamp(board) > shot_time && Stamp(board) < t) return 11;
  if (!h1) return 13;
  const int32_t side1 = ScriptBind_GetRimHitSide(h1);
  const int32_t side2 = ScriptBind_GetRimHitSide(h2);
  // Three hits give 8 only if the side changes both times: sides 3, 4, 3 give 8, while 3, 3, 4
  // give 13.
  if (h2 && h3) return side2 != side1 && ScriptBind_GetRimHitSide(h3) != side2 ? 8 : 13;
  const float v = FirstRimRise();
  if (h2) {
    if (side2 == side1) return 13;
    const float g = Stamp(result) - Stamp(h1);
    // With two hits on different sides, a rising ball and more than 0.1 seconds from last hit to
    // result give 9, and a shorter gap classifies the earlier hit. Without the rise, a longer gap
    // classifies the last hit and a shorter one gives 13.
    if (v > 0.0f) return g > 0.1f ? 9 : Contact(p, h2);
    return g > 0.1f ? Contact(p, h1) : 13;
  }
  // A single hit is classified by position only if the ball rose after it; otherwise it is 12.
  return v > 0.0f ? Contact(p, h1) : 12;
}
