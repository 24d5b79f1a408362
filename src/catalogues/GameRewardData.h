// GameRewardData: the factors that turn a match's statistics into its pay-out.
#pragma once

#include <cstdint>

namespace volley {

struct GameRewardData {
  float expToSoftFactor = 0.0f;  // soft currency per point of experience
  int32_t baseExpReward = 0;     // experience for an average match
  float killsFactor = 0.0f;      // experience per kill
  float levelFactor = 0.0f;      // experience per in-match level reached
  float timeFactor = 0.0f;       // experience per second played
};

}  // namespace volley
