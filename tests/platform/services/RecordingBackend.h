// RecordingBackend: the embedded backend in memory, recording what is sent, with failures on cue.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/BackendEmbedded.h"

namespace volley::services::testing {

// Forwards every request to an embedded backend in memory (on the given clock). A request whose
// name is in `failing` changes nothing and answers, on the same later frame a real answer would
// come, with the error "injected failure". Names: "login", "getUserData", "updateUserData",
// "displayName", "statistics", "top", "around", "time".
// A user-data update made while `holdUpdates` is set is recorded but neither carried out nor
// answered until ReleaseHeld() (never, for a backend that does not answer).
class RecordingBackend : public IBackendService {
 public:
  explicit RecordingBackend(std::function<Ticks()> clock) {
    EmbeddedBackend::Options options;
    options.clock = std::move(clock);
    inner = std::make_unique<EmbeddedBackend>(std::move(options));
  }

  std::unique_ptr<EmbeddedBackend> inner;
  std::set<std::string> failing;
  std::vector<UserDataUpdate> sentUpdates;
  std::vector<std::string> sentNames;
  std::vector<std::vector<StatisticValue>> sentStatistics;
  int userDataReads = 0;
  bool holdUpdates = false;
  std::vector<std::function<void()>> held;

  // Carries out the held updates in order; their answers come on the next frame.
  void ReleaseHeld() {
    std::vector<std::function<void()>> now = std::move(held);
    held.clear();
    for (auto& request : now) request();
  }

  void LoginWithDeviceId(const std::string& deviceId, bool create, LoginCallback ok, ErrorCallback err) override {
    if (fails("login", err)) return;
    inner->LoginWithDeviceId(deviceId, create, std::move(ok), std::move(err));
  }
  bool IsClientLoggedIn() const override { return inner->IsClientLoggedIn(); }
  std::string AccountId() const override { return inner->AccountId(); }
  void GetUserData(UserDataCallback ok, ErrorCallback err) override {
    ++userDataReads;
    if (fails("getUserData", err)) return;
    inner->GetUserData(std::move(ok), std::move(err));
  }
  void UpdateUserData(UserDataUpdate update, DoneCallback ok, ErrorCallback err) override {
    sentUpdates.push_back(update);
    if (holdUpdates) {
      held.push_back([this, update = std::move(update), ok = std::move(ok), err = std::move(err)]() mutable {
        inner->UpdateUserData(std::move(update), std::move(ok), std::move(err));
      });
      return;
    }
    if (fails("updateUserData", err)) return;
    inner->UpdateUserData(std::move(update), std::move(ok), std::move(err));
  }
  void UpdateDisplayName(std::string name, DoneCallback ok, ErrorCallback err) override {
    sentNames.push_back(name);
    if (fails("displayName", err)) return;
    inner->UpdateDisplayName(std::move(name), std::move(ok), std::move(err));
  }
  void UpdateStatistics(std::vector<StatisticValue> values, DoneCallback ok, ErrorCallback err) override {
    sentStatistics.push_back(values);
    if (fails("statistics", err)) return;
    inner->UpdateStatistics(std::move(values), std::move(ok), std::move(err));
  }
  void GetLeaderboard(std::string name, int start, int max, LeaderboardCallback ok, ErrorCallback err) override {
    if (fails("top", err)) return;
    inner->GetLeaderboard(std::move(name), start, max, std::move(ok), std::move(err));
  }
  void GetLeaderboardAroundPlayer(std::string name, int max, LeaderboardCallback ok, ErrorCallback err) override {
    if (fails("around", err)) return;
    inner->GetLeaderboardAroundPlayer(std::move(name), max, std::move(ok), std::move(err));
  }
  void GetTime(TimeCallback ok, ErrorCallback err) override {
    if (fails("time", err)) return;
    inner->GetTime(std::move(ok), std::move(err));
  }

 private:
  // A failing request answers through a request that changes nothing, so it comes as late.
  bool fails(const char* name, ErrorCallback err) {
    if (!failing.count(name)) return false;
    inner->GetTime(
        [err = std::move(err)](Ticks) {
          if (err) err("injected failure");
        },
        {});
    return true;
  }
};

}  // namespace volley::services::testing
