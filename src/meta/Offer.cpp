// Offer: the countdown in the device store and the conditions for showing.
#include "meta/Offer.h"

#include <algorithm>
#include <charconv>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "core/TimeManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "profile/PlayerData.h"

namespace volley {

namespace {

using storage::PlayerPrefs;

int64_t nowTicks() { return TimeManager::UtcNow().ticks; }

// The whole text must be a number; trailing characters or a value out of range give 0.
int64_t parseTicks(const std::string& text) {
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
  return value;
}

int64_t durationTicks(const OfferData& offer) {
  // A negative duration counts as 0, and the upper bound keeps the multiplication below from
  // overflowing.
  const int64_t seconds = std::clamp<int64_t>(offer.secondsTimer, 0, INT64_MAX / Offer::TicksPerSecond);
  return seconds * Offer::TicksPerSecond;
}

}  // namespace

std::string Offer::TimeKey(int32_t id) { return "offer_time_" + std::to_string(id); }
std::string Offer::AgressiveKey(int32_t id) { return "offer_agressive_" + std::to_string(id); }
std::string Offer::ProductId(int32_t id) { return "offer_" + std::to_string(id); }

// "offer_7" gives 7, while "offer_", "offer_7x" and "offer_time_7" give 0. It reverses ProductId,
// so both must keep the same prefix.
int32_t Offer::OfferIdOfProduct(const std::string& productId) {
  constexpr std::string_view prefix = "offer_";
  if (productId.size() <= prefix.size() || productId.compare(0, prefix.size(), prefix) != 0) return 0;
  int32_t id = 0;
  const char* first = productId.data() + prefix.size();
  const char* last = productId.data() + productId.size();
  const auto [ptr, ec] = std::from_chars(first, last, id);
  return ec == std::errc() && ptr == last ? id : 0;
}

int64_t Offer::GetOfferStartTime(const OfferData& offer, bool create) {
  const std::string key = TimeKey(offer.id);
  const std::string stored = PlayerPrefs::GetString(key);
  if (!stored.empty()) return parseTicks(stored);
  const int64_t now = nowTicks();
  // Without create nothing is stored, so each such call answers with a new now and the countdown
  // has not begun.
  if (create) PlayerPrefs::SetString(key, std::to_string(now));
  return now;
}

int64_t Offer::GetTimeLeft(const OfferData& offer, bool create) {
  const int64_t now = nowTicks();
  // Only the value used here is limited; the stored start stays as it is.
  const int64_t start = std::min(GetOfferStartTime(offer, create), now);
  // Compared by subtraction first, because adding could overflow; such an end is held at
  // INT64_MAX.
  const int64_t end = start > INT64_MAX - durationTicks(offer) ? INT64_MAX : start + durationTicks(offer);
  return end - now;
}

bool Offer::IsTaken(int32_t id) {
  if (!Core::Player || !Core::Player->NewBalance().pu) return false;
  // The colon ends the id, so offer 1 ("offer_1:") does not match a purchase recorded as
  // "offer_12:".
  const std::string prefix = ProductId(id) + ":";
  for (const std::string& purchase : *Core::Player->NewBalance().pu)
    if (purchase.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

bool Offer::CanBeShown(const OfferData& offer) {
  PlayerData* player = Core::Player;
  if (!player || !player->Initialized) return false;
  // The world lock applies only when the catalogue, the world and its first arena can be found;
  // otherwise this condition is skipped.
  if (Core::GameData) {
    const WorldData* world = Core::GameData->Worlds.GetWorld(offer.worldLock);
    if (world && !world->arenas.empty() && !player->IsArenaUnlocked(world->arenas.front().id)) return false;
  }
  // One owned skin is enough to hide the whole offer, even if its other rewards are new.
  for (const Reward& reward : offer.rewards)
    if (reward.type == RewardType::SkinUnlock && player->HasSkin(reward.valueInt)) return false;
  if (player->NewBalance().Level() < offer.levelLock) return false;
  // Passes false so that merely asking does not start the countdown. An offer not yet started has
  // its full duration left.
  if (GetTimeLeft(offer, false) <= 0) return false;
  return !IsTaken(offer.id);
}

bool Offer::IsShownAgressive(const OfferData& offer) { return PlayerPrefs::HasKey(AgressiveKey(offer.id)); }

// Unmarking deletes the key instead of writing 0, because IsShownAgressive tests only that the key
// exists.
void Offer::SetShownAgressive(const OfferData& offer, bool shown) {
  if (shown)
    PlayerPrefs::SetInt(AgressiveKey(offer.id), 1);
  else
    PlayerPrefs::DeleteKey(AgressiveKey(offer.id));
}

// Parts of a second are dropped. For example, 90061 s become 25 hours, 1 minute and 1 second.
Offer::Clock Offer::Split(int64_t ticksLeft) {
  const int64_t seconds = std::max<int64_t>(ticksLeft, 0) / TicksPerSecond;
  return Clock{seconds / 3600, static_cast<int32_t>(seconds / 60 % 60), static_cast<int32_t>(seconds % 60)};
}

}  // namespace volley
