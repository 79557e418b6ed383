// Which reaction kind each crowd slot heads for: the presentation's crowd
// mood, overridden by a few situations (a home tradition before the first
// basket, a clinched series, a reaction the rule scripts force, a venue
// light set-up), then spread over the crowd by slot index and mood progress,
// with the calm kind reaching the crowd as a wave. Main thread only.
#pragma once
#include <cstdint>

struct CROWD_ANIM_SLOT;

// What the selection reads of the game and the front end, handed down by
// the shell. A null entry answers as no game: progress 0, the front-end
// flag 1, play type 0, no override or career option, era 12, no playoffs,
// no venue or home team, team one's score 0, nothing clinched, light set-up 0.
struct CROWD_REACTION_SERVICES {
  float (*Presentation_GetCrowdMoodProgress)(int32_t side) = nullptr;
  int32_t (*FrontEnd_GetArenaAmbienceFlag)() = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  int32_t (*GameMode_IsOverrideEnabled)() = nullptr;
  int32_t (*GameMode_IsCareerOptionSet)() = nullptr;
  // The historic era of the current matchup (by its year), 12 for none.
  int32_t (*GameMode_GetHistoricEra)() = nullptr;
  int32_t (*Main_IsPlayoffGame)() = nullptr;
  // The venue's 11-bit id and the home team's 16-bit id, -1 without one.
  int32_t (*venue_id)() = nullptr;
  int32_t (*home_team_id)() = nullptr;
  int32_t (*Rules_GetTeamOneScore)() = nullptr;
  // Outside a match or once the game has ended: the home team won its
  // playoff series with this game.
  int32_t (*home_clinched_series)() = nullptr;
  int32_t (*Arena_GetVenueLightSetup)() = nullptr;
};
void Arena_SetCrowdReactionServices(const CROWD_REACTION_SERVICES* services);
const CROWD_REACTION_SERVICES& Arena_GetCrowdReactionServices();

// Forced reaction 0, last chosen reaction 0: at each crowd animation start.
void Arena_ResetCrowdReactionState();

int32_t Arena_GetMoodKind(int32_t mood);
int32_t Arena_GetReactionClass(int32_t kind);
int32_t Arena_GetReactionPriority(int32_t kind);
float Arena_GetReactionDelay(int32_t kind);
int32_t Arena_RemapContestReaction(int32_t kind);
int32_t Arena_GetPropMask(int32_t kind, int32_t mirrored);

int32_t Arena_ChooseCrowdReaction(int32_t wanted, CROWD_ANIM_SLOT* slot, int32_t mood);
int32_t Arena_AdjustCrowdReaction(const CROWD_ANIM_SLOT* slot, int32_t kind, int32_t* out_reaction);
// 0 normal, 1 street crowd (play types 4, 5), 2 downloadable crowd (6).
int32_t Arena_GetCrowdMode();
void Arena_SetForcedReaction(int32_t kind);
// The class of the last chosen reaction once 12 slots head for it, else 0.
int32_t Arena_GetDominantCrowdReaction();
