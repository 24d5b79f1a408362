// UIIcons: the icon tables and look-ups.
#include "catalogues/UIIcons.h"

#include "platform/engine/Log.h"

namespace volley {

namespace {
// Maps quest types, worlds, qualities and currencies to sprite names. Look-ups return references,
// so the shared empty string for unmatched keys must outlive each call. Init must run before
// GetQuestIcon, which reads the table built there; the other look-ups read the fields directly.
const std::string kNone;
}

void UIIcons::Init() {
  // The table stores addresses of strings inside QuestIcons, so it must be rebuilt after that
  // vector changes.
  questIcons.clear();
  for (const QuestIcon& qi : QuestIcons)
    if (!questIcons.emplace(qi.type, &qi.icon).second)
      engine::Log::error("Quest icon listed twice " + std::to_string(static_cast<int>(qi.type)));
}

const std::string& UIIcons::GetQuestIcon(QuestType questType) const {
  auto it = questIcons.find(questType);
  return it != questIcons.end() ? *it->second : kNone;
}

const std::string& UIIcons::GetWorldIcon(int32_t worldId) const {
  // With a repeated world id the first entry wins, without a log.
  for (const WorldIcon& wi : WorldsIcons)
    if (wi.worldId == worldId) return wi.icon;
  return kNone;
}

const std::string& UIIcons::GetBackgroundByQuality(Quality quality) const {
  switch (quality) {
    case Quality::q1:
      return q1Bg;
    case Quality::q2:
      return q2Bg;
    case Quality::q3:
      return q3Bg;
    case Quality::q4:
      return q4Bg;
    case Quality::q5:
      return q5Bg;
  }
  return kNone;
}

const std::string& UIIcons::GetMoneyIcon(RewardType rewardType) const {
  switch (rewardType) {
    case RewardType::MoneySoft:
      return SoftMoneySmall;
    case RewardType::MoneyHard:
      return HardMoneySmall;
    case RewardType::Key1:
      return Key1Icon;
    case RewardType::Key2:
      return Key2Icon;
    default:
      return kNone;
  }
}

}  // namespace volley
