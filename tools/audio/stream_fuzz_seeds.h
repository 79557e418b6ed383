// Seeds of the stream fuzz targets: xWMA chunk records dealt from a memory
// item, and stream-bank descriptions, each well formed or broken in one way.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using STREAM_FUZZ_SEED = std::pair<std::string, std::vector<uint8_t>>;

// One xWMA chunk record: the 56-byte format header, the cumulative table
// and `count` packets of made-up bytes, padded to an even size.
std::vector<uint8_t> StreamSeeds_XwmaRecord(uint32_t channels, uint32_t packet, uint32_t count,
                                            const std::vector<uint32_t>& table);
// The xWMA target's inputs: the slot-size byte, then the item's records.
std::vector<STREAM_FUZZ_SEED> StreamSeeds_Xwma();
// The stream-bank target's inputs: stored stream descriptions.
std::vector<STREAM_FUZZ_SEED> StreamSeeds_StreamBank();
