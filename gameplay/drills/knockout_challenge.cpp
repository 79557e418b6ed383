/*
 * Runs a shooting line in which a player who scores before the one ahead of him knocks that one
 * out. The waiting players form a ring of entries in the drill scratch block, and the two who have
 * shot are held apart as first and chaser. A release moves the front of the line into one of those
 * places, and a basket sends the scorer to the back, passes the balls on and calls up the next
 * shooter. The trainee's baskets and final place go to the challenge record, while the period end
 * hook tells when the game is over.
 */
#include "gameplay/drills/knockout_challenge.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"

namespace knockout_challenge_local {

KNOCKOUT_SERVICES services = {};

// One past the last player index. It marks the place where the ring's end meets its front.
constexpr int32_t kSentinel = KNOCKOUT_PLAYERS;
constexpr int32_t kNone = -1;

struct KNOCKOUT_ENTRY {
  // Ring links are entry indices. An entry outside the line links to itself, which is what InLine
  // tests.
  int32_t previous;
  int32_t next;
  GAME_ACTOR* player;
  // The ball assigned to this entry by the drill's bookkeeping, which callers update apart from
  // pushing a hand-over behaviour.
  GAME_BALL* ball;
};
// The typed view of the drill scratch block.
struct KNOCKOUT_SCRATCH {
  const void* prop;
  KNOCKOUT_ENTRY entries[KNOCKOUT_PLAYERS + 1];  // the last is the ring's sentinel
  // Entry index of the earlier of the two active shooters, or kNone. The chaser is set only while
  // this is set.
  int32_t first;
  int32_t chaser;
  // Players not yet knocked out, including the two active shooters.
  int32_t left;
};
static_assert(sizeof(KNOCKOUT_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");

KNOCKOUT_SCRATCH& S() { return *static_cast<KNOCKOUT_SCRATCH*>(CourtEval_GetDrillScratch()); }
KNOCKOUT_ENTRY& E(int32_t i) { return S().entries[i]; }

// Joins the two neighbours first and links the entry to itself last, because the first two steps
// read its old links. On an entry already out of the line it changes nothing.
void Unlink(int32_t i) {
  E(E(i).previous).next = E(i).next;
  E(E(i).next).previous = E(i).previous;
  E(i).previous = E(i).next = i;
}
// The entry must be out of the line. The sentinel's previous link is the last in line, or the
// sentinel itself when the line is empty, so both cases take the same steps.
void Append(int32_t i) {
  const int32_t last = E(kSentinel).previous;
  E(i).previous = last;
  E(i).next = kSentinel;
  E(last).next = i;
  E(kSentinel).previous = i;
}
bool InLine(int32_t i) { return E(i).next != i; }
int32_t Front() { return E(kSentinel).next == kSentinel ? kNone : E(kSentinel).next; }
int32_t EntryOf(const GAME_ACTOR* a) {
  // A null actor gives kNone at once; otherwise it would match an entry that has no player.
  for (int32_t i = 0; a && i < KNOCKOUT_PLAYERS; ++i)
    if (E(i).player == a) return i;
  return kNone;
}
GAME_ACTOR* Player(int32_t i) { return i == kNone ? nullptr : E(i).player; }
GAME_ACTOR* Trainee() { return GameType_GetChallengeRoleActor(CHALLENGE_KIND_KNOCKOUT, 0); }

void JoinLine(GAME_ACTOR* a) {
  if (!a) return;
  Behavior_ClearStack(a);
  if (services.Behavior_PushJoinLine) services.Behavior_PushJoinLine(a);
}
void Shooter(GAME_ACTOR* a, GAME_BALL* ball, int32_t first, int32_t second) {
  if (a && services.Behavior_PushKnockoutShooter) services.Behavior_PushKnockoutShooter(a, ball, first, second);
}
// The first waiting entry without a ball, from the front; kNone.
int32_t FirstWithoutBall() {
  for (int32_t i = E(kSentinel).next; i != kSentinel; i = E(i).next)
    if (!E(i).ball) return i;
  return kNone;
}
// Pushes the behaviour only. The caller must also write the ball into the receiving entry, or
// later searches will still see it as empty-handed.
void HandBall(GAME_ACTOR* from, int32_t to) {
  if (from && to != kNone && services.Behavior_PushHandBall) services.Behavior_PushHandBall(from, E(to).player, 1);
}

}  // namespace knockout_challenge_local

namespace KCL = knockout_challenge_local;

void GameType_SetKnockoutServices(const KNOCKOUT_SERVICES* services) {
  KCL::services = services ? *services : KNOCKOUT_SERVICES{};
}

const KNOCKOUT_SERVICES& GameType_GetKnockoutServices() { return KCL::services; }

void GameType_StartKnockoutAttempt() {
  GameType_StartChallengeAttempt();
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  // If the offence has fewer players than KNOCKOUT_PLAYERS, the remaining entries get a null
  // player, which is why later loops test for it.
  GAME_ACTOR* a = Rules_GetOffenceFirstPlayer();
  for (int32_t i = 0; i < KNOCKOUT_PLAYERS; ++i) {
    s.entries[i] = KCL::KNOCKOUT_ENTRY{i, i, a, nullptr};
    if (a) a = Actor_GetNextTeammate(a);
  }
  // Shuffles the players between entries while the links stay put, so entry 0 is the front of the
  // line whoever lands in it.
  for (int32_t i = 0; i < KNOCKOUT_PLAYERS; ++i) {
    const int32_t j = static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % KNOCKOUT_PLAYERS);
    GAME_ACTOR* t = s.entries[i].player;
    s.entries[i].player = s.entries[j].player;
    s.entries[j].player = t;
  }
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder) Ball_ReleaseFromHolder(b, 8);
  // The sentinel must link to itself before the first Append, which reads its previous link.
  s.entries[KCL::kSentinel] = KCL::KNOCKOUT_ENTRY{KCL::kSentinel, KCL::kSentinel, nullptr, nullptr};
  // The balls of the list go to the entries in turn while they last.
  GAME_BALL* next_ball = Ball_GetFirstBall();
  for (int32_t k = 0; k < KNOCKOUT_PLAYERS; ++k) {
    KCL::Append(k);
    GAME_ACTOR* p = s.entries[k].player;
    if (!p) continue;
    GameType_SetChallengeBallMask(p, CHALLENGE_BALL_MASK_TOP);
    if (p->controller) p->controller->assist_flags |= 0x10u;
    KCL::JoinLine(p);
    if (p->physics) {
      p->physics->position[0] = 0.0f;
      // The line runs down z in steps of 121.92: entry 0 stands at 518.16 and entry 1 at 396.24.
      p->physics->position[2] = 518.16f - 121.92f * static_cast<float>(k);
    }
    if (next_ball) {
      if (next_ball->holder) Ball_ReleaseFromHolder(next_ball, 8);
      next_ball->flags &= ~(0x1000u | 0x2000u);
      // The player's own ball is added to the top mask set above; writing the bit alone would drop
      // that mask.
      GameType_SetChallengeBallMask(p, GameType_GetChallengeBallMask(p) | GameType_GetChallengeBallBit(next_ball));
      Rules_GiveBallToActor(next_ball, p);
      s.entries[k].ball = next_ball;
      next_ball = next_ball->next;
    }
  }
  s.first = s.chaser = KCL::kNone;
  s.left = KNOCKOUT_PLAYERS;
  GameType_SetActorDrillBehavior(GameType_GetChallengeRoleActor(CHALLENGE_KIND_KNOCKOUT, 0), CHALLENGE_KIND_KNOCKOUT,
                                 nullptr);
  if (KCL::services.Camera_RequestSetup) KCL::services.Camera_RequestSetup(7);
}

void GameType_StartNextKnockoutShooter() {
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  const int32_t front = KCL::Front();
  // Does nothing while both active places are taken, when fewer than two players are left, or when
  // nobody waits. The front player stays in the line here and is unlinked at his release, so his
  // entry is still found by Front then.
  if ((s.first != KCL::kNone && s.chaser != KCL::kNone) || s.left < 2 || front == KCL::kNone) return;
  GAME_ACTOR* p = KCL::Player(front);
  if (!p) return;
  Behavior_ClearStack(p);
  KCL::Shooter(p, s.entries[front].ball, 1, s.left < 3 ? 1 : 0);
}

void GameType_OnKnockoutShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (!ball) return;
  // The mark is made when the shooter is set because the release and basket handlers read it from
  // the ball later. A shot from exactly KNOCKOUT_LONG_DISTANCE counts as long; a null shooter
  // clears the mark.
  if (shooter && Rules_GetDistanceToBasket(shooter) >= KNOCKOUT_LONG_DISTANCE && Player_IsInBounds(shooter))
    ball->flags |= KNOCKOUT_LONG_SHOT;
  else
    ball->flags &= ~KNOCKOUT_LONG_SHOT;
  GameType_OnChallengeShooterSet(ball, shooter);
}

void GameType_OnKnockoutShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest) {
  GameType_OnChallengeShotReleased(shooter, ball, timing, contest);
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  const int32_t front = KCL::Front();
  // Only the shooter at the front changes the line. A further shot by the first shooter or the
  // chaser stops here, since their entries are already unlinked.
  if (front == KCL::kNone || KCL::Player(front) != shooter || !ball) return;
  if (ball->flags & KNOCKOUT_LONG_SHOT) {
    KCL::Shooter(shooter, ball, 0, s.left < 3 ? 1 : 0);
  } else {
    if (shooter == KCL::Trainee()) GameType_PlayShotClockBuzzer();
    KCL::Shooter(shooter, ball, 1, 1);
  }
  // Long or not, the shot takes the player out of the line. He becomes the first shooter if that
  // place is free, which also calls up the next player, and otherwise the chaser.
  KCL::Unlink(front);
  if (s.first != KCL::kNone) {
    s.chaser = front;
  } else {
    s.first = front;
    GameType_StartNextKnockoutShooter();
  }
}

void GameType_OnKnockoutMadeBasket(GAME_BALL* ball, GAME_ACTOR* scorer) {
  if (!ball || !(ball->flags & KNOCKOUT_LONG_SHOT)) return;
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  const int32_t entry = KCL::EntryOf(scorer);
  if (entry == KCL::kNone) return;
  uint32_t base = 0;
  GAME_ACTOR* knocked = nullptr;
  // The first shooter scored in time, so nobody goes out and the chaser, if there is one, becomes
  // the player to beat.
  if (entry == s.first) {
    s.first = s.chaser;
    s.chaser = KCL::kNone;
    // The chaser scored while the first shooter had not, so the first shooter is out. His entry is
    // never appended again and stays linked to itself.
    base = 0x10;
  } else if (entry == s.chaser) {
    const int32_t out = s.first;
    knocked = KCL::Player(out);
    s.left -= 1;
    if (knocked) {
      Behavior_ClearStack(knocked);
      // The count is already lowered, so the first player out walks to z 0 and the second to
      // 121.92.
      const float point[4] = {822.96f, 0.0f, static_cast<float>(KNOCKOUT_PLAYERS - 1 - s.left) * 121.92f, 1.0f};
      if (KCL::services.Behavior_PushWalkOff) KCL::services.Behavior_PushWalkOff(knocked, point);
    }
    // The loser's ball goes to the first waiting player without one. The scorer is not yet back in
    // line, so he can't be picked.
    const int32_t to = KCL::FirstWithoutBall();
    if (to != KCL::kNone && out != KCL::kNone) {
      s.entries[to].ball = s.entries[out].ball;
      KCL::HandBall(knocked, to);
    }
    if (out != KCL::kNone) s.entries[out].ball = nullptr;
    s.first = s.chaser = KCL::kNone;
    base = 0x20;
  } else {
    return;
  }
  // The append must come before the next shooter is called, since with two players left the line
  // may be empty until now.
  KCL::Append(entry);
  s.entries[entry].ball = nullptr;
  KCL::JoinLine(scorer);
  // The scorer stands last with no ball, so the search finds someone ahead of him if anyone there
  // lacks one. He keeps the ball only when all those ahead have theirs.
  const int32_t to = KCL::FirstWithoutBall();
  if (to != KCL::kNone && to != entry) {
    s.entries[to].ball = ball;
    KCL::HandBall(scorer, to);
  } else {
    s.entries[entry].ball = ball;
  }
  // Has to follow the change of first and chaser above, because with both places taken it would
  // return without calling anyone.
  GameType_StartNextKnockoutShooter();
  GAME_ACTOR* trainee = KCL::Trainee();
  if (scorer == trainee && !GameType_IsChallengeInputBlocked()) {
    // The basket's qualities are added to the base. A trainee who knocks someone out with a three
    // that has neither the rim nor the board bit scores with 0x20 + 0x1 + 0x8 = 0x29.
    uint32_t flags = base;
    if (!(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD))) flags |= 0x1;
    if (ball->flags & CHALLENGE_BALL_MID_RANGE) flags |= 0x2;
    if (ball->flags & CHALLENGE_BALL_SHORT_RANGE) flags |= 0x4;
    if (ball->flags & CHALLENGE_BALL_THREE) flags |= 0x8;
    ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    GameType_ScoreChallengeEvent(GameType_GetDrillRecord(), 1, flags);
  }
  const bool trainee_out = knocked && knocked == trainee;
  if (s.left == 1 || trainee_out) {
    if (trainee_out && KCL::services.Overlay_PlayDrillBanner) KCL::services.Overlay_PlayDrillBanner(5);
    // The place is the count before the trainee went out: if left fell from 4 to 3, he is fourth.
    // If he is still in when one player is left, the place is 1.
    GameType_AwardKnockoutPlace(GameType_GetDrillRecord(), trainee_out ? s.left + 1 : s.left);
  }
  if (KCL::services.Overlay_PostKnockoutStatus) KCL::services.Overlay_PostKnockoutStatus(s.left, knocked ? 1 : 0);
}

int32_t GameType_IsKnockoutOver() {
  if (GameType_GetChallengeStage() == 0) return 0;
  if (const int32_t common = GameType_IsChallengeGameOver()) return common;
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  // With one player left the end is put off while the ball is in state 3, 4 or 9. No current ball
  // ends the game at once.
  if (s.left == 1) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    return ball && (ball->state == 3 || ball->state == 4 || ball->state == 9) ? 0 : 1;
  }
  const int32_t t = KCL::EntryOf(KCL::Trainee());
  if (t == KCL::kNone) return 1;
  // The trainee is still in if he waits in line or is one of the two active shooters; in none of
  // these places, he has been knocked out.
  return KCL::InLine(t) || t == s.first || t == s.chaser ? 0 : 1;
}

void GameType_UpdateKnockoutFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  for (int32_t i = 0; i < KNOCKOUT_PLAYERS; ++i) {
    GAME_ACTOR* p = KCL::E(i).player;
    if (!p || !p->physics || !p->controller) continue;
    const float x = std::fabs(p->physics->position[0]), z = std::fabs(p->physics->position[2]);
    // The outer and inner limits lie 60.96 apart, and between them the bit keeps its value, so it
    // doesn't flicker at the edge. At x 730 a player coming back from 770 still has it, and one
    // coming from 690 does not.
    if (x > 762.0f || z > 1432.56f) {
      p->controller->assist_flags |= 0x4u;
      p->controller->stick_magnitude = 0.0f;
      p->controller->buttons = 0;
    } else if (x <= 701.04f && z <= 1371.6f) {
      p->controller->assist_flags &= ~0x4u;
    }
  }
}

uint32_t GameType_GetKnockoutPropColour() {
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  GAME_ACTOR* t = KCL::Trainee();
  const int32_t e = KCL::EntryOf(t);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // Applies to a trainee who already counts as first or chaser. One at the front who has not yet
  // released gets the normal colour, since his entry takes a place only at the release.
  const bool warn = t && Rules_GetDistanceToBasket(t) < KNOCKOUT_LONG_DISTANCE && ball && ball->holder == t &&
                    Player_IsInBounds(t) && e != KCL::kNone && (e == s.first || e == s.chaser);
  return warn ? KNOCKOUT_PROP_WARNING : KNOCKOUT_PROP_COLOUR;
}

int32_t GameType_GetKnockoutLinePlace(const GAME_ACTOR* player) {
  if (CourtEval_GetDrillOptionWord() != 1) return 0;
  int32_t ahead = 0;
  for (int32_t i = KCL::E(KCL::kSentinel).next; i != KCL::kSentinel; i = KCL::E(i).next, ++ahead)
    if (KCL::E(i).player == player) return ahead;
  // A player who is not in line gets the length of the line: with three waiting, the front is 0
  // and an absent player gets 3.
  return ahead;
}

int32_t GameType_GetKnockoutLine(GAME_ACTOR* out[KNOCKOUT_PLAYERS]) {
  int32_t n = 0;
  for (int32_t i = KCL::E(KCL::kSentinel).next; i != KCL::kSentinel && n < KNOCKOUT_PLAYERS; i = KCL::E(i).next)
    out[n++] = KCL::E(i).player;
  return n;
}

// Lists the active shooters, then the line, then the rest of the offence, which leaves the
// knocked-out players at the end. The return value is the number still in, not the number written,
// so with 3 left the later entries are players already out.
int32_t GameType_GetKnockoutOrder(GAME_ACTOR* out[KNOCKOUT_PLAYERS]) {
  KCL::KNOCKOUT_SCRATCH& s = KCL::S();
  if (s.left <= 0 || !out) return 0;
  int32_t n = 0;
  auto put = [&](GAME_ACTOR* a) {
    if (!a || n >= KNOCKOUT_PLAYERS) return;
    // The last loop goes through the whole offence again, so players already listed must be
    // skipped.
    for (int32_t i = 0; i < n; ++i)
      if (out[i] == a) return;
    out[n++] = a;
  };
  put(KCL::Player(s.first));
  put(KCL::Player(s.chaser));
  for (int32_t i = KCL::E(KCL::kSentinel).next; i != KCL::kSentinel; i = KCL::E(i).next) put(KCL::E(i).player);
  for (GAME_ACTOR* a = Rules_GetOffenceFirstPlayer(); a; a = Actor_GetNextTeammate(a)) put(a);
  return s.left;
}

int32_t GameType_GetKnockoutPlayersLeft() { return KCL::S().left; }
GAME_ACTOR* GameType_GetKnockoutFirstShooter() { return KCL::Player(KCL::S().first); }
GAME_ACTOR* GameType_GetKnockoutChaser() { return KCL::Player(KCL::S().chaser); }

void GameType_InstallKnockoutChallenge() {
  GameType_BeginChallengeInstall(0, nullptr);
  if (KCL::services.Camera_RequestSetup) KCL::services.Camera_RequestSetup(5);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartKnockoutAttempt);
  // Starting an attempt only forms the line. This hook calls up the first shooter, and the release
  // and basket handlers call the same function for later ones.
  CourtEval_SetDrillResumeHook(&GameType_StartNextKnockoutShooter);
  CourtEval_SetDrillShooterHook(&GameType_OnKnockoutShooterSet);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnKnockoutShotReleased);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnKnockoutMadeBasket);
  CourtEval_SetDrillPeriodEndHook(&GameType_IsKnockoutOver);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateKnockoutFrame);
  CourtEval_SetDrillShotEndedHook(nullptr);
}
