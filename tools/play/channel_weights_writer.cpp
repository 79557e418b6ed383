#include "tools/play/channel_weights_writer.h"

#include <cstring>

#include "gameplay/ball/plays/play_table.h"
#include "gameplay/rules/stats/player_channels.h"
#include "tools/package/package_writer.h"

std::vector<uint8_t> PlayWriter_BuildChannelWeights(const std::vector<float>& row) {
  constexpr uint32_t kHead = 8;
  std::vector<uint8_t> out(kHead + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  const uint32_t size = static_cast<uint32_t>(out.size());
  // The rows' reference, self-relative: from the field at 4 to the rows at 8, plus one.
  const uint32_t rows = kHead - 4 + 1;
  std::memcpy(out.data(), &size, 4);
  std::memcpy(out.data() + 4, &rows, 4);
  for (int32_t type = 1; type < RULES_CHANNEL_TYPES; ++type)
    for (int32_t c = 0; c < RULES_CHANNELS && c < static_cast<int32_t>(row.size()); ++c)
      std::memcpy(out.data() + kHead + 4 * (type * RULES_CHANNELS + c), &row[c], 4);
  return out;
}

std::vector<float> PlayWriter_DefaultChannelWeightRow() {
  std::vector<float> row(RULES_CHANNELS, 0.0f);
  // Good plays.
  for (int32_t c : {4, 6, 7, 10, 19, 25, 26, 32, 35, 36, 44, 45, 48, 49, 61, 62, 64, 69, 70}) row[c] = 1.0f;
  row[40] = 2.0f;  // a late go-ahead basket, an and-one
  row[42] = 2.0f;  // a basket as the clock runs out
  row[47] = 0.5f;  // each made free throw
  // Errors of play.
  for (int32_t c : {1, 16, 18, 21, 22, 24, 29, 50, 51, 63, 73, 76, 77}) row[c] = -1.0f;
  return row;
}

int PlayWriter_BuildMatchPackage(const std::vector<uint8_t>& play_data, const std::vector<uint8_t>& weights,
                                 std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = play_data;
  // The weight table starts on a 16-byte boundary behind the plays.
  block.data.resize((block.data.size() + 15) & ~size_t{15}, 0);
  const uint32_t weights_at = static_cast<uint32_t>(block.data.size());
  block.data.insert(block.data.end(), weights.begin(), weights.end());
  PACKAGE_WRITER_ITEM plays;
  plays.name_hash = 0;
  plays.type_hash = PLAYDATA_RESOURCE_TYPE;
  plays.offsets = {0};
  PACKAGE_WRITER_ITEM table;
  table.name_hash = RULES_CHANNEL_WEIGHTS_NAME;
  table.type_hash = RULES_CHANNEL_WEIGHTS_TYPE;
  table.offsets = {weights_at};
  d.items.push_back(plays);
  d.items.push_back(table);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
