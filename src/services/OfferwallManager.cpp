// OfferwallManager: the wall's requests, its events and the conversion of credits.
#include "services/OfferwallManager.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/OfferwallEmbedded.h"

namespace volley {

namespace {

// Runs an offer-wall service and pays what it reports into a wallet. Init starts the service and
// subscribes the handlers, and update feeds frame time through Step to the service's Pump. A
// finished wall sets a countdown that ends in RequestRewards; the success handler then converts
// the answer with ConvertOfferwallCredit and hands the wallet a credit only if something moved.
// Amounts stay in integer millionths until split into whole units and a remainder, so no rounding
// is lost.
constexpr int64_t MicrosPerUnit = 1'000'000;

}  // namespace

OfferwallCredit ConvertOfferwallCredit(int64_t cursor, int64_t fractionMicros,
                                       const services::OfferwallCurrencyResponse& response) {
  OfferwallCredit credit;
  credit.cursor = cursor;
  credit.fractionMicros = fractionMicros;
  // Another currency leaves the cursor where it was and changed false, so the wallet is not
  // touched at all.
  if (response.currencyId != services::OfferwallCurrencyId) return credit;  // never grantable
  if (response.cursor <= cursor) return credit;                             // nothing newer
  credit.cursor = response.cursor;
  credit.changed = true;
  // The cursor has already moved here, so an answer with a zero or negative delta is recorded as
  // covered while granting nothing and leaving the fraction as it was.
  if (response.deltaMicros <= 0) return credit;
  // A carried fraction out of range (a damaged profile) starts again from nothing.
  const int64_t carried = fractionMicros >= 0 && fractionMicros < MicrosPerUnit ? fractionMicros : 0;
  // With 600,000 carried and a delta of 1,500,000 the total is 2,100,000: the grant is 2 and
  // 100,000 is carried on.
  const int64_t total = carried + response.deltaMicros;
  credit.grant = total / MicrosPerUnit;
  credit.fractionMicros = total % MicrosPerUnit;
  return credit;
}

void OfferwallManager::Configure(std::unique_ptr<services::IOfferwallService> service, OfferwallConfig config) {
  service_ = std::move(service);
  config_ = std::move(config);
}

void OfferwallManager::SetConsent(bool granted) {
  consent_ = granted;
  consentSet_ = true;
  // Consent given before a service exists is only remembered; Init passes it on.
  if (service_) service_->SetConsent(granted);
}

void OfferwallManager::Init() {
  if (!service_) service_ = std::make_unique<services::EmbeddedOfferwall>();
  // Consent goes in ahead of Start, and only if SetConsent was ever called, so an unanswered
  // question is not reported as a refusal.
  if (consentSet_) service_->SetConsent(consent_);
  service_->Start(config_.appId, config_.securityToken);
  started_ = true;
  // A component that is disabled at this point is subscribed later by onEnable, which in turn does
  // nothing until started_ is set.
  if (isActiveAndEnabled()) subscribe();
}

void OfferwallManager::onEnable() {
  if (started_) subscribe();
}

void OfferwallManager::onDisable() {
  if (service_) service_->Unsubscribe();
}

void OfferwallManager::subscribe() {
  services::OfferwallEvents e;
  e.onNativeError = [](const std::string& message) { engine::Log::error("OfferWallError error: " + message); };
  e.onAdStarted = [](const std::string& format) {
    if (format == services::OfferwallFormat) engine::Log::info("OfferWallAdStarted " + format);
  };
  e.onAdFinished = [this](const std::string&, const std::string& status, const std::string& message) {
    engine::Log::info("OfferWallAdFinished Ofw closed with result: " + status + " and message: " + message);
    // Starts the countdown that Step runs down; another close before it ends sets it back to the
    // full second.
    requestRewardsIn_ = RewardsAfterCloseSeconds;
  };
  e.onVirtualCurrencySuccess = [this](const services::OfferwallCurrencyResponse& r) { onCurrencySuccess(r); };
  e.onVirtualCurrencyError = [](const services::OfferwallCurrencyError& error) {
    engine::Log::warning("OfferWall Delta of coins request failed.\nError Type: " + error.type +
                         "\nError Code: " + error.code + "\nError Message: " + error.message);
  };
  // Subscribing replaces the handlers: one of each, however often this runs.
  service_->Subscribe(std::move(e));
}

void OfferwallManager::RequestOfferWall() {
  if (!service_ || !started_) return;
  services::OfferwallRequestCallbacks callbacks;
  callbacks.onAvailable = [this](const std::string& format) {
    // Answers for other formats are ignored, so only the offer wall's own availability leads to
    // showing it.
    if (format != services::OfferwallFormat) return;
    wallKept_ = true;
    engine::Log::info("OfferWall available: " + format);
    if (service_) service_->ShowOfferWall();
    wallKept_ = false;
  };
  callbacks.onNotAvailable = [this](const std::string& format) {
    if (format == services::OfferwallFormat) wallKept_ = false;
    engine::Log::info("OfferWall not available: " + format);
  };
  callbacks.onRequestError = [](const std::string& description) {
    engine::Log::warning("OfferWall request error: " + description);
  };
  service_->RequestOfferWall(std::move(callbacks));
}

void OfferwallManager::RequestRewards() {
  if (!service_ || !started_) return;
  // Without a wallet the request starts from cursor 0, and onCurrencySuccess drops the answer
  // before any conversion.
  service_->RequestVirtualCurrency(wallet_ ? wallet_->Cursor() : 0, true);
}

void OfferwallManager::onCurrencySuccess(const services::OfferwallCurrencyResponse& r) {
  engine::Log::info("OfferWall Delta of coins: " + std::to_string(r.deltaOfCoins) + ". Transaction ID: " +
                    r.transactionId + ".\nCurreny ID: " + r.currencyId + ". Currency Name: " + r.currencyName +
                    ". Is the default currency?: " + (r.isDefault ? "true" : "false"));
  if (!wallet_) {
    engine::Log::warning("OfferWall: no profile to credit; the credit waits for the next request");
    return;
  }
  const OfferwallCredit credit = ConvertOfferwallCredit(wallet_->Cursor(), wallet_->FractionMicros(), r);
  // An unchanged credit, such as a repeated answer, never reaches the wallet, so no change is
  // recorded for it.
  if (credit.changed) wallet_->Apply(credit);
}

void OfferwallManager::update() { Step(engine::Time::deltaTime()); }

void OfferwallManager::Step(float deltaTime) {
  if (!service_) return;
  service_->Pump(deltaTime);
  // A negative value means no request is pending, which is why the idle value is -1 and not 0.
  if (requestRewardsIn_ >= 0) {
    requestRewardsIn_ -= deltaTime;
    if (requestRewardsIn_ <= 0) {
      // Set back to idle before asking, so one countdown leads to one request and not one per
      // frame.
      requestRewardsIn_ = -1.0f;
      RequestRewards();
    }
  }
}

}  // namespace volley
