// Writer of the crowd's content: the venue's crowd data (seats, seat groups
// and their card quads) and the crowd animation machines, in their stored
// form, plus the made-up stadium and machines of the default data set.
#pragma once
#include <cstdint>
#include <vector>

#include "presentation/arena/crowd/crowd_data.h"
#include "presentation/arena/crowd/crowd_fsm.h"

struct CROWD_DATA_DESC {
  uint32_t seat_format = 1;
  uint32_t atlas_mode = 0;
  uint32_t type_count = 60;
  uint32_t type_rows = 4;
  float cell_height = 240.0f;
  float cell_width = 120.0f;
  uint32_t first_seat_group = 0;
  std::vector<CROWD_GROUP> groups;
  std::vector<CROWD_CARD_VERTEX> cards;  // 4 per group
  std::vector<CROWD_SEAT_RECORD> seats;
};

// The stored blob: header, groups, card vertices, seats (each table
// 4-aligned, pointers self-relative).
std::vector<uint8_t> CrowdWriter_BuildData(const CROWD_DATA_DESC& desc);

// A group's card: P0 the row's start at its floor, P1 above it, P2 and P3
// the row's end (P1 to P2 runs along the row). A negative seat count
// makes a card row that depicts that many members and has no seats.
void CrowdWriter_AddRow(CROWD_DATA_DESC* desc, const float start[3], const float end[3], float height,
                        int32_t seats, uint32_t seed);

// The made-up stadium: upper rows only ever drawn as cards, then about
// 2,000 seats in four stands, rows falling in height group by group.
CROWD_DATA_DESC CrowdWriter_MakeStadium();

struct CROWD_FSM_STATE_DESC {
  uint32_t anim_hash = 0;
  uint32_t mirror_hash = 0;
  int32_t identity = 0;
  int32_t list = 0;
  int32_t kind = 0;
  int32_t weight = 1;
  uint32_t flags = 0;  // bits 28, 29
};
struct CROWD_FSM_LIST_DESC {
  float min_hold = 0.0f;
  float max_hold = 0.0f;
  std::vector<uint16_t> targets;
};
struct CROWD_FSM_DESC {
  std::vector<CROWD_FSM_STATE_DESC> states;
  std::vector<CROWD_FSM_LIST_DESC> lists;
};

std::vector<uint8_t> CrowdWriter_BuildFsm(const CROWD_FSM_DESC& desc);

// One of the six machines (pair 0 normal, 1 street, 2 downloadable; machine
// 0 or 1): a calm hub state 0, three states of each kind 1 to 11; each kind
// joins the hub, the hub joins every kind; kind 6 is reachable from state 1.
// A state of kind k, variant v plays "crowd_k%02d_v%d" (mirrored: with
// "_mirror"), the clips of tools/anim/crowd_clips.h.
CROWD_FSM_DESC CrowdWriter_MakeMachine(int32_t pair, int32_t machine);
void CrowdWriter_ClipName(int32_t kind, int32_t variant, int32_t mirrored, char* out, int32_t size);
// The machines' item names by pair and machine.
uint32_t CrowdWriter_MachineName(int32_t pair, int32_t machine);

// "crowd.iff": the stadium's crowd data, the six machines and their clips
// in one block. 1 with the file's bytes in out.
int CrowdWriter_BuildPackage(std::vector<uint8_t>* out);
// The package's items as stored, for seeds: the crowd data and machine m
// of pair p.
std::vector<uint8_t> CrowdWriter_StadiumData();
std::vector<uint8_t> CrowdWriter_Machine(int32_t pair, int32_t machine);

// The clothing colours' texels (A8R8G8B8, one level) and the palette's
// (three levels, each a darker set of shirt colours) of "crowd.iff".
std::vector<uint32_t> CrowdWriter_Clothing(uint32_t* width, uint32_t* height);
std::vector<uint32_t> CrowdWriter_Palette(uint32_t* width, uint32_t* height, uint32_t* levels);
