// UIIcons: sprites and colours the screens take from the game settings.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "catalogues/Quality.h"
#include "catalogues/QuestType.h"
#include "catalogues/Reward.h"

namespace volley {

struct QuestIcon {
  QuestType type = QuestType::q_make_n_throws;
  std::string icon;
};

struct WorldIcon {
  int32_t worldId = 0;
  std::string icon;
};

// Sprites are names; "" is none.
struct UIIcons {
  std::string SoftMoneySmall, HardMoneySmall, Key1Icon, Key2Icon;
  // The pictures of rewards (Reward's icon).
  std::string SoftMoneyBig, HardMoneyBig, MedkitBig, Energy;
  std::string q1Bg, q2Bg, q3Bg, q4Bg, q5Bg;
  glm::vec4 Quality1Color{1.0f}, Quality2Color{1.0f}, Quality3Color{1.0f}, Quality4Color{1.0f},
      Quality5Color{1.0f};             // RGBA, 0 … 1
  std::vector<std::string> leaguesBg;  // by league id
  std::string EmptyInventoryCell;
  std::vector<QuestIcon> QuestIcons;
  std::vector<WorldIcon> WorldsIcons;

  std::unordered_map<QuestType, const std::string*> questIcons;  // built by Init()

  // Builds the quest type → icon table; a type listed twice is a catalogue error: logged, the
  // first entry kept.
  void Init();
  const std::string& GetQuestIcon(QuestType questType) const;
  const std::string& GetWorldIcon(int32_t worldId) const;
  const std::string& GetBackgroundByQuality(Quality quality) const;
  // MoneySoft, MoneyHard, Key1, Key2: the small currency pictures; none for the others.
  const std::string& GetMoneyIcon(RewardType rewardType) const;
};

}  // namespace volley
