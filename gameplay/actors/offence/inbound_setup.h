// The throw-in's record: who inbounds, who receives, the three further
// players, the referee who hands the ball in and the called inbound play;
// and beside it the stoppage block whose first word says the fouled-out
// side check ran, followed by two actor pairs. The inbound set-up fills the
// record; the ball, animation and presentation code read it. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct INBOUND_SETUP {
  int32_t words0_1[2];
  int32_t inbound_kind;  // 0 throw-in, 1 with a called play, other: fixed assignment
  GAME_ACTOR* inbounder;
  GAME_ACTOR* receiver;
  GAME_ACTOR* further[3];  // the rest of the team in team order
  GAME_ACTOR* inbound_referee;
  int32_t inbound_word;
  uint32_t inbound_play;  // packed play word, 0 none
  int32_t words[26];
  int32_t self_inbound;  // 1 the inbounder takes the ball himself
};

struct INBOUND_STOPPAGE_BLOCK {
  int32_t side_check_done;
  GAME_ACTOR* pairs[4];  // first with third, second with fourth
  int32_t words[6];
};

INBOUND_SETUP* Actor_GetInboundSetup();
INBOUND_STOPPAGE_BLOCK* Actor_GetStoppageBlock();

GAME_ACTOR* Actor_GetInbounder();
GAME_ACTOR* Actor_GetInboundReferee();
uint32_t Actor_GetInboundPlay();
int32_t Actor_GetInboundWord();
int32_t Actor_GetSelfInbound();
// Clears the inbound list; with the switch also the two words of the
// inbound code.
void Actor_ResetInboundSetup(int32_t clear_code);
const int32_t* Actor_GetInboundCode();  // two words
// Clears the inbound list, the two words before the mark word and the
// stoppage block, then sets the mark word to 1.
void Actor_ResetInboundAndIntensityBlocks();
int32_t Actor_GetInboundMarkWord();
void Actor_SetInboundMarkWord(int32_t value);
GAME_ACTOR* Actor_GetPairPartner(const GAME_ACTOR* actor);
// The 144-byte entry of the actor's court slot (slot 1 is entry 0); null
// without an array or outside slots 1..5.
void* Actor_GetSlotEntry(void* array, const GAME_ACTOR* actor);

// ------------------------------------------------- throw-in set-up
//
// The inbound spot and the inbounding team are the rules state's. Distances
// are planar. Draws come from the game generator: one for a receiver's cut
// time, none elsewhere.

constexpr float ACTOR_INBOUND_BASELINE_Z = 1432.56f;
constexpr float ACTOR_INBOUND_NEAR = 243.84f;

struct ACTOR_INBOUND_FORMATION {
  float spot[4];        // the inbound spot
  float targets[4][4];  // the receiver's spot first, then the three further players'
};
static_assert(sizeof(ACTOR_INBOUND_FORMATION) == 80, "inbound formations are 80 bytes");

enum ACTOR_INBOUND_FORMATION_KIND : int32_t {
  ACTOR_FORMATION_BACKCOURT_SIDELINE = 0,
  ACTOR_FORMATION_OWN_BASELINE = 1,
  ACTOR_FORMATION_FRONTCOURT_SIDELINE = 2,
  ACTOR_FORMATION_FRONTCOURT_BASELINE = 3,
  ACTOR_FORMATION_FIXED = 4,
  ACTOR_FORMATION_KINDS = 5,
};
// Each for an inbound on the right (x > 0) of a team attacking +z.
extern const ACTOR_INBOUND_FORMATION Actor_InboundFormations[ACTOR_FORMATION_KINDS];

struct ACTOR_REFEREE_SIDE {
  int32_t a;
  int32_t b;
};
// By referee kind index 1..3 (entry 0 unused).
extern const ACTOR_REFEREE_SIDE Actor_RefereeSides[4];

// The formation of the set-up's kind (by the spot's depth toward the
// team's attack for kinds 0 and 1), mirrored in x by the spot's side and
// in z by the attack direction. A called inbound play of kind 0 is bound,
// started and completed first, and the players it moves supply spots.
void Actor_BuildInboundFormation(TEAM_GAME_RECORD* team, ACTOR_INBOUND_FORMATION* out);
void Actor_ChooseInbounder(TEAM_GAME_RECORD* team);
void Actor_AssignInboundRoles(TEAM_GAME_RECORD* team);
// 0 none, 1 a defender within 243.84 of the inbounder, 2 pressed.
int32_t Actor_GetInboundPressure();
GAME_ACTOR* Actor_PickFetchTarget();

// The receiver behaviour's block: what its update keeps, then what its push
// writes.
struct ACTOR_INBOUND_RECEIVER_PARAMS {
  float target[4];
  float move_time;
  float cut_time;  // below 0 until drawn
  float distance;  // 487.68, or 426.72 in a game type with rule word 2 bit 5
  int32_t facing;
  int32_t recent_restart;
};
// The update of the inbound receiver's behaviour: 1 pops it (live play),
// 0 stays.
int32_t Actor_UpdateInboundReceiver(GAME_ACTOR* actor, void* params);
