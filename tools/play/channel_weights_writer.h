// Writer of the channel weight table the rules load from the match package
// (gameplay/rules/stats/player_channels.h): the byte size, the rows' offset and
// 32 rows x 79 floats. The shipped table is made up: good plays are worth
// points, errors of play cost them, the same for every player type
// (row 0, no type, stays 0).
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> PlayWriter_BuildChannelWeights(const std::vector<float>& row);
// The shipped row of 79 channel weights.
std::vector<float> PlayWriter_DefaultChannelWeightRow();
// The match package: the play-data item and the channel weight item, one
// data block. 1 with the file's bytes in out.
int PlayWriter_BuildMatchPackage(const std::vector<uint8_t>& play_data, const std::vector<uint8_t>& weights,
                                 std::vector<uint8_t>* out);
