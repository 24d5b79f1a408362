// OfferwallWallet: the profile's side of offer-wall credits and the headless credit command.
#include "meta/OfferwallWallet.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>

#include "catalogues/Reward.h"
#include "core/Core.h"
#include "meta/RewardActions.h"
#include "platform/services/OfferwallEmbedded.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"

namespace volley {

namespace {

constexpr const char* Usage = "usage: volley offerwall credit N [--data-dir DIR]\n";

// Returns 2, the exit status for bad usage. RunOfferwallCommand calls this before it opens the
// ledger, so a mistyped command records no credit.
int usage(const std::string& problem) {
  std::cerr << "volley offerwall: " << problem << "\n" << Usage;
  return 2;
}

// Returns 1, the exit status for a failure. By the time some callers reach this the ledger already
// holds the credit, and their message then says that it waits there, so that it is not entered
// twice.
int failure(const std::string& problem) {
  std::cerr << "volley offerwall: " << problem << "\n";
  return 1;
}

// The limit is tested before the addition, because signed overflow is undefined behaviour. For
// example INT64_MAX - 1 plus 5 gives INT64_MAX instead of wrapping to a negative balance.
int64_t saturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
  return a + b;
}

// A plain decimal number: digits with at most one point, nothing else (no sign, exponent, nan).
std::optional<double> parseAmount(const std::string& text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  int points = 0;
  for (char c : text) {
    if (c == '.')
      ++points;
    else if (c < '0' || c > '9')
      return std::nullopt;
  }
  // A lone point has no digits and is refused here, while "5." and ".5" go on to the conversion.
  if (points > 1 || text == ".") return std::nullopt;
  double value = 0;
  // from_chars ignores the locale, so the point is the decimal separator on any machine. It stops
  // at the first character it cannot use, hence the test below that it reached the end of the
  // text.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

int64_t ProfileOfferwallWallet::Cursor() const { return Core::Player ? Core::Player->NewBalance().ow : 0; }

int64_t ProfileOfferwallWallet::FractionMicros() const { return Core::Player ? Core::Player->NewBalance().of : 0; }

void ProfileOfferwallWallet::Apply(const OfferwallCredit& credit) {
  PlayerData* player = Core::Player;
  if (!player) return;
  PlayerBalanceNew& balance = player->NewBalance();
  // The cursor and the fraction are set before the reward is taken, so the change recorded with
  // the first part already holds them. In the other order a save could hold the money with the old
  // cursor, and the same ledger entries would be paid again.
  balance.ow = credit.cursor;
  balance.of = credit.fractionMicros;
  // With nothing to grant, no reward reports a change, so it is reported here. Otherwise the moved
  // cursor and the carried fraction might not be saved.
  if (credit.grant <= 0) {
    player->CallOnChanged(PlayerDataField::Balance);
    return;
  }
  // The reward's amount is 32 bits: a larger grant goes in parts (each records the change).
  int64_t left = credit.grant;
  // A grant of 3000000000 is taken as 2147483647 and then 852516353. Each part is at least 1, so
  // the loop ends.
  while (left > 0) {
    Reward reward;
    reward.type = RewardType::MoneyHard;
    reward.number = static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
    left -= reward.number;
    RewardActions::Take(reward, true, "offerwall");
  }
}

int64_t ApplyOfferwallCreditsToBalance(PlayerBalanceNew& balance,
                                       const std::vector<services::OfferwallCurrencyResponse>& responses) {
  int64_t granted = 0;
  for (const auto& response : responses) {
    // Each conversion starts from the cursor and the fraction that the previous response left in
    // the record, so the responses must be applied in their order and not independently.
    const OfferwallCredit credit = ConvertOfferwallCredit(balance.ow, balance.of, response);
    if (!credit.changed) continue;
    balance.ow = credit.cursor;
    balance.of = credit.fractionMicros;
    balance.hm = saturatingAdd(balance.hm, credit.grant);
    granted = saturatingAdd(granted, credit.grant);
  }
  return granted;
}

int RunOfferwallCommand(const std::vector<std::string>& args) {
  size_t first = 0;
  if (!args.empty() && args[0] == "offerwall") first = 1;
  if (args.size() <= first) return usage("a subcommand is needed");
  if (args[first] != "credit") return usage("unknown subcommand '" + args[first] + "'");
  if (args.size() != first + 2) return usage("credit needs one amount N");
  const std::optional<double> amount = parseAmount(args[first + 1]);
  if (!amount || *amount <= 0 || *amount > 1e9)
    return usage("the amount '" + args[first + 1] + "' is not a number above 0 and at most 1000000000");

  services::EmbeddedOfferwall wall;
  if (!wall.LedgerOpen()) return failure("the offer-wall ledger cannot be opened");
  std::string error;
  // The ledger entry comes first and the profile second. If a later step fails, the cursor in the
  // file has not moved and the entry is still pending.
  if (!wall.Credit(*amount, services::OfferwallCurrencyId, &error)) return failure(error);
  std::cout << "credited " << args[first + 1] << " " << services::OfferwallCurrencyId
            << " at the offer wall (ledger entry " << wall.LastCursor() << ")\n";

  const std::string path = ProfileFilePath();
  if (!storage::FileExists(path)) {
    std::cout << "no profile file yet: the game pays the credit when it next asks the offer wall\n";
    return 0;
  }
  const std::optional<std::string> content = storage::ReadAllBytes(path);
  if (!content) return failure("cannot read " + path + "; the credit waits in the ledger for the game");
  PlayerDataRecord profile;
  if (!DecodeProfileFile(*content, profile, &error))
    return failure(path + ": " + error + "; the credit waits in the ledger for the game");
  // A profile saved without a balance record gets a default one, to hold the money and the cursor.
  if (!profile.BalanceSave) profile.BalanceSave.emplace();
  PlayerBalanceNew& balance = *profile.BalanceSave;
  std::vector<services::OfferwallCurrencyResponse> pending;
  // This may return older unpaid entries besides the new one, so the sum paid can differ from N.
  if (!wall.PendingSince(balance.ow, pending, &error)) return failure("the ledger cannot be read: " + error);
  const int64_t granted = ApplyOfferwallCreditsToBalance(balance, pending);
  balance.v = saturatingAdd(balance.v, 1);  // a recorded change, as the game would count it
  const std::string bytes = EncodeProfileFile(profile);
  if (bytes.empty()) return failure("the profile could not be enciphered; the credit waits in the ledger");
  // Money, cursor and fraction are replaced in the file by one write, so a credit is not paid
  // without its cursor being moved.
  if (!storage::WriteAllBytesAtomic(path, bytes, &error))
    return failure(error + "; the credit waits in the ledger for the game");
  std::cout << "paid " << granted << " hard currency into the profile (hard currency now " << balance.hm << ", carried "
            << balance.of << " millionths)\n";
  return 0;
}

}  // namespace volley
