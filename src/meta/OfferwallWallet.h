// OfferwallWallet: the profile as the offer wall's wallet, and the credit command's work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/OfferwallManager.h"

namespace volley {

struct PlayerBalanceNew;

// Core::Player's balance record: the cursor ("ow") and the carried fraction ("of") live beside
// the hard currency, so the three are saved together. A grant above 0 goes through the reward
// (hard currency, popup shown, item "offerwall"); a grant of 0 only records the moved cursor.
// Without a profile it reads 0 and applies nothing.
class ProfileOfferwallWallet : public IOfferwallWallet {
 public:
  int64_t Cursor() const override;
  int64_t FractionMicros() const override;
  void Apply(const OfferwallCredit& credit) override;
};

// Applies every pending credit of the local ledger to a balance record read from the profile
// file (no popup, no analytics: the game is not running). Returns the hard currency granted.
int64_t ApplyOfferwallCreditsToBalance(PlayerBalanceNew& balance,
                                       const std::vector<services::OfferwallCurrencyResponse>& responses);

// `volley offerwall credit N`: records a credit of N (above 0, at most 1e9, up to 6 decimals) in
// the local offer wall's ledger of the data folder (set --data-dir first), then pays what the
// ledger holds beyond the profile file's cursor into that file. Without a profile file the
// credit waits in the ledger for the game's next request. `args` are the words after
// "offerwall" (a leading "offerwall" is accepted). Run it while the game is not running: a
// running game keeps its own copy of the profile and pays the credit itself from the ledger.
// 0 on success, 1 on a failure (explained on stderr), 2 on bad usage.
int RunOfferwallCommand(const std::vector<std::string>& args);

}  // namespace volley
