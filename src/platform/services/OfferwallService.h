// OfferwallService: the offer-wall SDK behind one interface: the wall page, its events, and the
// virtual-currency requests that report what the player earned there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace volley::services {

// The one offer format the game asks for.
inline constexpr const char* OfferwallFormat = "OFFER_WALL";
// The game's virtual currency at the offer-wall service.
inline constexpr const char* OfferwallCurrencyId = "advcoins";

// What the player earned since the request's cursor, in one currency.
struct OfferwallCurrencyResponse {
  double deltaOfCoins = 0;    // may have a fraction
  int64_t deltaMicros = 0;    // the same in millionths, exact
  std::string transactionId;  // the service's id of this answer (logged only)
  std::string currencyId;
  std::string currencyName;
  bool isDefault = false;
  // The ledger position this answer covers up to: a later request from here reports only newer
  // credits. Kept with the profile, so that a credit is turned into currency exactly once.
  int64_t cursor = 0;
};

struct OfferwallCurrencyError {
  std::string type;
  std::string code;
  std::string message;
};

// The SDK's events; each may be empty. Delivered only from Pump, on the main thread.
struct OfferwallEvents {
  std::function<void(const std::string& message)> onNativeError;
  std::function<void(const std::string& format)> onAdStarted;
  std::function<void(const std::string& format, const std::string& status, const std::string& message)> onAdFinished;
  std::function<void(const OfferwallCurrencyResponse&)> onVirtualCurrencySuccess;
  std::function<void(const OfferwallCurrencyError&)> onVirtualCurrencyError;
};

// The answer to one wall request.
struct OfferwallRequestCallbacks {
  std::function<void(const std::string& format)> onAvailable;
  std::function<void(const std::string& format)> onNotAvailable;
  std::function<void(const std::string& description)> onRequestError;
};

class IOfferwallService {
 public:
  virtual ~IOfferwallService() = default;

  virtual void Start(const std::string& appId, const std::string& securityToken) = 0;
  virtual void SetConsent(bool granted) = 0;
  // Replaces the event handlers; Unsubscribe drops them all.
  virtual void Subscribe(OfferwallEvents events) = 0;
  virtual void Unsubscribe() = 0;
  virtual bool Subscribed() const = 0;

  // Asks for the wall; the answer comes through `callbacks` on a later Pump.
  virtual void RequestOfferWall(OfferwallRequestCallbacks callbacks) = 0;
  // Shows the wall that was reported available (onAdStarted, later onAdFinished when it closes).
  virtual void ShowOfferWall() = 0;
  // Asks what was earned after `cursor`; the answer comes as onVirtualCurrencySuccess (one per
  // currency that has credits, or one of 0 in the game's currency when nothing is new) or as
  // onVirtualCurrencyError.
  virtual void RequestVirtualCurrency(int64_t cursor, bool notifyUser) = 0;

  // Advances the SDK and delivers its events; the OfferwallManager calls it once a frame.
  virtual void Pump(float seconds) = 0;
};

}  // namespace volley::services
