// ProfileOutlets: the outlet storage.
#include "profile/ProfileOutlets.h"

namespace volley {

// Holds the storage behind the static outlets and turns a money kind into text for reports. An
// outlet starts as an empty std::function, and calling an empty one throws std::bad_function_call,
// so a caller has to test it first.
std::function<void(int32_t)> ProfileOutlets::GetLevel;
std::function<void(int32_t, const std::string&, int32_t, int32_t)> ProfileOutlets::UnlockSkin;
std::function<void(const std::string&, const std::string&, int64_t)> ProfileOutlets::SoftCurrency;
std::function<void(const std::string&, const std::string&, int64_t)> ProfileOutlets::HardCurrency;
std::function<void(const std::string&, int64_t, const std::string&)> ProfileOutlets::AddMoney;
std::function<void()> ProfileOutlets::AddHero;
std::function<void(int32_t, int32_t, int32_t, int32_t)> ProfileOutlets::ShowExp;
std::function<void(const Reward&)> ProfileOutlets::ShowReward;
std::function<void()> ProfileOutlets::ShowNoMoney;

// The outlets are named one by one, so a new one has to be added here too; otherwise its old
// target, with everything it captured, survives the clearing.
void ProfileOutlets::Clear() {
  GetLevel = nullptr;
  UnlockSkin = nullptr;
  SoftCurrency = nullptr;
  HardCurrency = nullptr;
  AddMoney = nullptr;
  AddHero = nullptr;
  ShowExp = nullptr;
  ShowReward = nullptr;
  ShowNoMoney = nullptr;
}

std::string MoneyTypeName(MoneyType type) {
  switch (type) {
    case MoneyType::Soft:
      return "Soft";
    case MoneyType::Hard:
      return "Hard";
    case MoneyType::Offer:
      return "Offer";
    case MoneyType::Key1:
      return "Key1";
    case MoneyType::Key2:
      return "Key2";
    case MoneyType::Energy:
      return "Energy";
  }
  // Reached by a value without a case above: a cast 42 comes back as "42".
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace volley
