// Hands gameplay what it needs of the layers above it: the match session's
// in-match teams (roster walks, player slots, coach records) and the
// venue's and cameras' court-side models. Called once at start-up.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

void Main_InstallGameplayServices();
// The part of it that joins the rules to the director-event history: the
// history's period end, the rules' events and the change of possession's.
void Main_InstallRulesEventServices();
// Part of it too: the whistles the ball code calls (out of bounds,
// goaltending, fouls, deflections, the held ball's jump ball) and what the
// whistles tell the rule system and the referees.
void Main_InstallRulesWhistleServices();
// Part of it too: HORSE's game, shot and aim services and the ball code's
// release of a HORSE shot.
void Main_InstallHorseServices();
// Part of it too: the three-point contest's rack scenes, colours and
// palettes from the contest's package.
void Main_InstallContestRackServices();
// Part of it too: what the players' reactions read of the director-event
// history and the world above gameplay (shell/main/wiring/reaction_world_services.cpp).
void Main_InstallReactionWorldServices();
// The ball code's contact, steal, catch and side-state tables
// (shell/main/wiring/ball_contacts_wiring.cpp).
void Main_InstallBallContactsWiring();

// The overlay clip handles' view of the overlay registry, its elements'
// scenes and menu items, the match update and sounds.
struct OVERLAY_CLIP_SERVICES;
const OVERLAY_CLIP_SERVICES* Main_GetOverlayClipServices();

// (side 0 home or 1 away, word 8 of that side's possession record) -> 1
// when play art may show for the side: some user is on it and the game
// type's art setting allows it.
int32_t Main_IsPlayArtAllowed(int32_t side, int32_t play_value);

// Plays a sound where the actor stands (unpositioned without his body), at
// full level.
struct GAME_ACTOR;
void Main_PlayActorSound(uint32_t name, const GAME_ACTOR* actor);

// The multi-actor code's ball, rules and referee calls (shell/main/wiring/multianim_a_wiring.cpp).
void Main_InstallMultiAnimAWiring();
// The multi-actor code's ball, rules, energy and history calls that are built (multianim_b_wiring.cpp).
void Main_InstallMultiAnimBWiring();
// The multi-actor code's reads that other modules keep under their own names (multianim_seams_wiring.cpp).
void Main_InstallMultiAnimSeamsWiring();
// Part of it too: the ball actions' entries built under their owners' names.
void Main_InstallBallActionsWiring();
void Main_InstallTeamAIGapsWiring();
// The expression layer's face-clip players and face table (face_wiring.cpp).
void Main_InstallFaceWiring();
// The pregame teaser's world and the tables that ask whether it runs (teaser_wiring.cpp).
void Main_InstallTeaserWiring();
// The game type's routines lower tables ask for (gametype_gaps_wiring.cpp).
void Main_InstallGameTypeGapsWiring();
// The court evaluation's routines lower tables ask for (courteval_gaps_wiring.cpp).
void Main_InstallCourtEvalGapsWiring();
// The presentation's posters in gameplay's tables of moves and smaller
// happenings.
void Main_InstallDirectorPostersWiring();
// The coach's clipboard's outside entries and the rules' clipboard calls
// (clipboard_wiring.cpp).
void Main_InstallClipboardWiring();
void Main_InstallPanelWiring();
// The dynamic-goals screen's part of it: the rules, the replay's events,
// the director and the career engine's goals and introduction flag.
void Main_InstallDynamicGoalsWiring();
// The super-sim's screen: a menu of its name pushed on the main process.
void Main_InstallSuperSimScreenWiring();
// The drills HUD's reading of the drill challenge's session.
void Main_InstallDrillChallengeWiring();
// The court's baskets, clocks and balls (court_wiring.cpp).
void Main_InstallCourtWiring();
void Main_InstallBoardWiring();
// The in-game menus pushed by name (overlay_menus_wiring.cpp).
void Main_InstallOverlayMenusWiring();
// The portrait cache's match queries and draws (posed_wiring.cpp).
void Main_InstallPosedWiring();
// The game promo's menu (kinds that ask for it push it over the match).
const MENU_DEFINITION* Main_GetGamePromoMenu();
void Main_InstallReplayWiring();
// The media exporter's, the media store's and the pictures' services.
void Main_InstallExportWiring();
// The player layer's routines lower tables ask for (players_gaps_wiring.cpp).
void Main_InstallPlayersGapsWiring();
// The multi-actor and ball tables' entries that are the ball code's and the
// rules' own routines (shell/main/wiring/play_seams_wiring.cpp).
void Main_InstallPlaySeamsWiring();
// The animation layer's services reach the code already in the program
// (shell/main/wiring/anim_wiring.cpp).
void Main_InstallAnimWiring();
// The animation layer's answers about an actor's state that other tables
// ask for (shell/main/wiring/anim_answers_wiring.cpp).
void Main_InstallAnimAnswers();
// The court evaluation's seams other subsystems have built (shell/main/wiring/courteval_wiring.cpp).
void Main_InstallCourtEvalWiring();
// Fills the rules and team-AI tables' empty entries whose work is built.
void Main_InstallRulesTeamAIWiring();
// The rules' scores, lane clocks and two rule tests in the drills',
// expressions', historic games', back-down and reaction-row tables
// (shell/main/wiring/rules_scores_wiring.cpp).
void Main_InstallRulesScoresWiring();
// The court evaluation's event glue and the game type's ball operations
// (shell/main/wiring/event_wiring.cpp).
void Main_InstallEventWiring();
// The players' events, behaviours and game types joined to the built
// animation, multi-actor and rules routines they name.
void Main_InstallPlayersBehaviourWiring();
