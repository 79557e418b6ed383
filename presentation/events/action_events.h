// The posters of the players' moves and the game's smaller happenings:
// each fills its payload (players as window words of their rows, position
// blocks, distances in whole feet) and posts it, or appends it without the
// listeners where said. "Gated" posters post nothing in play type 3
// without option 1 or while the pregame teaser runs. Where the program
// has no source for a field (the animation queries of a contact's class or
// a fake's defender), the field is 0. A fake's or a crossover's defender
// is the closest defender in front (Presentation_FindFacedOpponent), else
// the nearest opponent within the cone's reach. Main thread only; nothing
// allocated.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// Injuries: gated {player, value} in part A; the focus {player}, the
// doctor's report {value} and the animation's end ungated.
void Presentation_PostInjuryEvent(GAME_ACTOR* actor, int32_t value);
void Presentation_PostInjuryFocusStartEvent(GAME_ACTOR* actor);
void Presentation_PostInjuryDoctorReportEvent(int32_t value);
void Presentation_PostInjuryAnimationEndedEvent();
// Gated, no payload.
void Presentation_PostTimeoutEndedEvent();
void Presentation_PostJumpBallSetupEvent();
void Presentation_PostFreeThrowPlayerWarpEvent();
void Presentation_PostShooterJumpEvent();
// Gated; in period 1 the tip-off talk (156) is raised first with the
// newest stored event.
void Presentation_PostJumpBallOverEvent();
// Gated. {inbounder, receiver}.
void Presentation_PostInboundEvent(GAME_ACTOR* inbounder, GAME_ACTOR* receiver);
// Gated. {value}, then the change of possession to the offence.
void Presentation_PostQuarterStartEvent(int32_t value);
// Gated; once a second of game-clock stamp. {handler, defender 1, 2}.
void Presentation_PostDoubleTeamEvent(GAME_ACTOR* handler, GAME_ACTOR* defender1, GAME_ACTOR* defender2);
// Gated; only with an on-court holder within 457.2 cm of the screener.
// {screener, defender, 2 / 1 / 0 for contact kinds 0 / 1 / 2}.
void Presentation_PostPickCollisionEvent(GAME_ACTOR* screener, GAME_ACTOR* defender, int32_t contact_kind);
// Gated. {handler, defender, contact class, value}.
void Presentation_PostBhbangedIntoDefEvent(GAME_ACTOR* handler, GAME_ACTOR* defender, int32_t value);
// Gated; a rim hit within 1 s of elapsed stamp of the last is dropped.
void Presentation_PostBallHitRimEvent(const float point[4]);
// Gated; only when the clock has moved more than 1 s below the last
// post's clock (or above it).
void Presentation_PostBallHitBackboardEvent(const float point[4]);
// Gated. {handler, feet to the attacked basket, feet to the defender, the
// defender's court slot}.
void Presentation_PostBackDownStartEvent(GAME_ACTOR* handler, GAME_ACTOR* defender);
// Gated; a holder whose possession has a back-down start: the defender in
// its court slot. {handler, defender, feet to the basket, feet apart, slot}.
void Presentation_PostBackdownEndEvent(GAME_ACTOR* handler);
// Gated; the faker's defender or nothing. {faker, defender, feet apart,
// feet to the basket, the defender's slot, the defender's query value}.
void Presentation_PostPumpFakeEvent(GAME_ACTOR* faker);
// Ungated; only after a pump fake this possession.
void Presentation_PostPumpFakeEndEvent(GAME_ACTOR* faker);
// Gated. {player, the ball's block}.
void Presentation_PostPlayerPickupBallEvent(GAME_ACTOR* actor, GAME_BALL* ball);
// Gated. {whole seconds}.
void Presentation_PostShotclockResetEvent(float seconds);
// Gated; not twice in a row.
void Presentation_PostBallDeadEvent();
// Ungated, no payload.
void Presentation_PostJumpBlockStartEvent();
void Presentation_PostFreeThrowInitiatedEvent();
void Presentation_PostDunkAnmFinishedEvent();
// Ungated; the game clock's end, then event 46 raised without a node.
void Presentation_PostGameclockExpiredEvent();
// Ungated; nothing without an actor. {side flag}.
void Presentation_PostBallNeedsClearEvent(GAME_ACTOR* actor);
// Ungated. {player, value}.
void Presentation_PostAudioShotTypeEvent(GAME_ACTOR* actor, int32_t shot_type);
void Presentation_PostAudioShotFancinessEvent(GAME_ACTOR* actor, int32_t fanciness);
// Ungated. {player 1, player 2}.
void Presentation_PostBoxOutEvent(GAME_ACTOR* actor1, GAME_ACTOR* actor2);
// Ungated. {saver, 0, the ball's block, 1}.
void Presentation_PostBallSaveAttemptEvent(GAME_ACTOR* saver);
// Ungated. {saver, receiver, the ball's block, result}.
void Presentation_PostBallSaveOutcomeEvent(GAME_ACTOR* saver, GAME_ACTOR* receiver, int32_t outcome);
void Presentation_PostBallSavedFromOutOfBoundsEvent(GAME_ACTOR* actor);
void Presentation_PostBoxoutActionEvent(GAME_ACTOR* actor1, GAME_ACTOR* actor2, int32_t value1, int32_t value2);
void Presentation_PostChangeDefensiveAssignmentEvent(GAME_ACTOR* defender, GAME_ACTOR* old_man, GAME_ACTOR* new_man,
                                                     int32_t value);
// Gated; the fake pass in live play only. {player}.
void Presentation_PostFakePassEvent(GAME_ACTOR* actor);
void Presentation_PostDiveForBallEvent(GAME_ACTOR* actor);
void Presentation_PostChangeShotEvent(GAME_ACTOR* actor);
// The ball bounced (67, raised without a node) always; the loose ball
// (20 zero bytes) only with the flag.
void Presentation_PostLooseBallEvent(int32_t post);
// Ungated; nothing for move kind 3 or without a defender.
void Presentation_PostCrossoverSingleMoveEvent(GAME_ACTOR* handler, int32_t move_kind, int32_t value);
// The next shot start of this actor carries the mark.
void Presentation_MarkShotActor(GAME_ACTOR* actor);
// 1 while the mark names the actor; either way the mark is cleared.
int32_t Presentation_TakeShotMark(const GAME_ACTOR* actor);
// Once a match, for a home player: the signature intro (231) raised.
void Presentation_RaiseSignatureIntroOnce(GAME_ACTOR* actor);
// The opening's start values.
void Presentation_ResetActionPosters();
