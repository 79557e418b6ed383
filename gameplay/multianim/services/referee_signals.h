// The three referees: their home spots beside half court, their placement
// at game start and restart, and the rules' referee event codes (1..32)
// turned into referee behaviours: go to the spot, signal a call, hold,
// point out. The rules code decides which code a call produces; the
// referees that react are chosen by the code (every referee, the one
// nearest the event focus, the one on the negative side). Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t MULTIANIM_REFEREE_CODES = 33;  // 1..32
// x, z by role 1..3 (entry 0 unused).
extern const float MULTIANIM_REFEREE_HOME_SPOTS[4][2];
// The signal a code pushes and its second part; -1 none.
struct MULTIANIM_REFEREE_SIGNAL {
  int8_t first;
  int8_t second;
};
extern const MULTIANIM_REFEREE_SIGNAL MULTIANIM_REFEREE_SIGNALS[MULTIANIM_REFEREE_CODES];

// Game start: the last code and the focus cleared; the referees placed
// (teleported), except in play type 3, where the game clock is set to the
// period length and stopped.
void MultiAnim_StartReferees();
// Each referee unlocked, with the flag put on his home spot, his stack
// cleared and his positioning pushed.
void MultiAnim_PlaceReferees(int32_t teleport);
// Stores the code and reacts with the referees the code selects.
void MultiAnim_SignalRefereeEvent(int32_t code);
int32_t MultiAnim_GetLastRefereeCode();
void MultiAnim_RefereeReact(GAME_ACTOR* referee, int32_t code);
// Code 4, the end of a stoppage: the side referee on the side the rules'
// event actor's team attacks (the role-3 side without one) holds after the
// call; every other referee in his hold is released.
void MultiAnim_RefereeEvent4Reaction();
// Places the actor so that his current animation, played on from its
// current time, reaches the point at its alignment event (the actor turned
// to the angle); the locomotion or playback is re-synchronised with the
// move, the move spring and the playback reset. An animation without the
// event is aligned at its current time: the actor itself lands on the
// point. Nothing for an actor without physics or animation.
constexpr int32_t MULTIANIM_ALIGN_EVENT = 18;
void MultiAnim_AlignToAnimationEvent(GAME_ACTOR* actor, const float point[4], int32_t angle);
// The court handed to a presentation sequence or a new possession: the
// court states reset, every court-side actor's reset hook run (the head
// coaches marked reset), the referees back to their spots, every player
// out of his behaviours (a pinned top stays) with his facing mode, AI
// state and animation re-synchronised.
void MultiAnim_ResetCourtActors();
// A new possession: every on-court player of the team leaves his
// behaviours (a pinned top stays), his stack's AI and pinned marks, his
// controller's pending move, scripted animation, facing mode, named script
// and state scratch.
void MultiAnim_ResetTeamPlayers(TEAM_GAME_RECORD* team);
