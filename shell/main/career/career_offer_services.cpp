#include "shell/main/career/career_offer_services.h"

#include "league/game_mode/career/career_marquee.h"
#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/teams/depth_chart.h"
#include "modes/career/career_scenes.h"
#include "modes/franchise/franchise_offers.h"
#include "engine/memory/main_heap.h"
#include "gameplay/anim/clip/signature_styles.h"

namespace career_offer_services_local {

int32_t CareerRole(PLAYERDATA* player, TEAMDATA* team) { return GameMode_GetCareerRole(player, team); }

}  // namespace career_offer_services_local

void Main_InstallCareerOfferServices() {
  namespace CSL = career_offer_services_local;
  GAMEMODE_CAREER_OFFER_SERVICES services = {};
  services.fill_roster_frame = Franchise_FillRosterFrame;
  services.remove_from_roster_frame = Franchise_RemoveFromRosterFrame;
  services.add_to_roster_frame = Franchise_AddToRosterFrame;
  services.evaluate_roster_frame = Franchise_EvaluateRosterFrame;
  services.get_position_need = Franchise_GetPositionNeed;
  services.get_expected_salary = Franchise_GetExpectedSalary;
  services.get_minimum_salary = Franchise_GetMinimumSalary;
  services.get_maximum_salary = Franchise_GetMaximumSalary;
  services.find_contract_offer = Franchise_FindContractOffer;
  services.draw_offer_options = Franchise_DrawOfferOptions;
  services.release_player = Franchise_ReleasePlayer;
  services.make_roster_room = Franchise_MakeRosterRoom;
  services.add_player_to_team = Franchise_AddPlayerToTeam;
  services.assign_jersey_number = Franchise_AssignJerseyNumber;
  services.advance_stage = Career_AdvanceStage;
  services.load_signature_packages = Anim_LoadSignatureAnimations;
  services.rebuild_signature_list = [] {
    Anim_ReleaseSignaturePackages();
    Anim_BuildSignaturePackages(Main_GetMainHeap());
  };
  GameMode_SetCareerOfferServices(&services);
  GAMEMODE_DEPTH_SERVICES depth = {};
  depth.get_career_role = CSL::CareerRole;
  GameMode_SetDepthServices(&depth);
  GameMode_SetCareerSaveSection(CAREER_SECTION_MARQUEE, GameMode_GetMarqueeSection());
}
