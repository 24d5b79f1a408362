// OfferwallManager: the offer wall of the lobby, and the credits it reports turned into hard
// currency exactly once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/OfferwallService.h"

namespace volley {

// One answer turned into what the profile keeps: the hard currency to grant, and the cursor and
// carried fraction to store with it.
struct OfferwallCredit {
  int64_t grant = 0;           // whole hard currency; 0 grants nothing and shows no popup
  int64_t cursor = 0;          // the ledger position now covered
  int64_t fractionMicros = 0;  // the part below 1, in millionths, carried to the next credit
  bool changed = false;        // cursor or fraction moved: the profile records a change
};

// Turns a success answer into a credit from the profile's `cursor` and carried fraction. Only the
// game's currency ("advcoins") with a delta above 0 grants; an answer that covers nothing newer
// than `cursor` (a repeat, or a second request that was in flight) grants nothing, so each credit
// of the ledger is paid once. The fraction of every credit is carried over, so ten credits of
// 0.1 pay 1.
OfferwallCredit ConvertOfferwallCredit(int64_t cursor, int64_t fractionMicros,
                                       const services::OfferwallCurrencyResponse& response);

// Where the credits land: the profile. Apply stores the cursor and the fraction and grants the
// hard currency (with the reward popup, source "offerwall") in one recorded change, so a game
// that dies before it saves asks again from the old cursor and is paid then.
class IOfferwallWallet {
 public:
  virtual ~IOfferwallWallet() = default;
  virtual int64_t Cursor() const = 0;
  virtual int64_t FractionMicros() const = 0;
  virtual void Apply(const OfferwallCredit& credit) = 0;
};

// The service account's values; settings, not code.
struct OfferwallConfig {
  std::string appId = "000000";
  std::string securityToken = "00000000000000000000000000000000";
};

// The registry's Core::OfferWall. While enabled it is subscribed to the service's five events
// (once, however often it is disabled and enabled again). Main thread only.
class OfferwallManager : public engine::Component {
 public:
  static constexpr float RewardsAfterCloseSeconds = 1.0f;

  // Before Init. Without a service Init uses an EmbeddedOfferwall over the data folder.
  void Configure(std::unique_ptr<services::IOfferwallService> service, OfferwallConfig config = {});
  void SetWallet(std::unique_ptr<IOfferwallWallet> wallet) { wallet_ = std::move(wallet); }
  services::IOfferwallService* Service() const { return service_.get(); }
  IOfferwallWallet* Wallet() const { return wallet_.get(); }

  void SetConsent(bool granted);
  void Init();
  // The lobby's offer-wall button: asks for the wall and shows it when it is there.
  void RequestOfferWall();
  // Asks what was earned since the profile's cursor (1 s after the wall closes; also once the
  // profile is loaded at start-up, so that credits a dead process never saved are paid).
  void RequestRewards();

  void Step(float deltaTime);
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void subscribe();
  void onCurrencySuccess(const services::OfferwallCurrencyResponse& response);

  std::unique_ptr<services::IOfferwallService> service_;
  std::unique_ptr<IOfferwallWallet> wallet_;
  OfferwallConfig config_;
  bool consentSet_ = false;
  bool consent_ = false;
  bool started_ = false;
  bool wallKept_ = false;  // the offer-wall advertisement reported available and not yet shown
  float requestRewardsIn_ = -1.0f;
};

}  // namespace volley
