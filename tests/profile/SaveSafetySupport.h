// SaveSafetySupport: profile tests with an engine to run LoadLocal and saves through real
// frames, restarts as start-up does them, and the storage fault hook removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/storage/Files.h"
#include "profile/PlayerData.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileStartUp.h"
#include "profile/ProfileTestSupport.h"

namespace volley::testing {

inline engine::Routine loadThenMark(PlayerData* player, bool* done) {
  co_await player->LoadLocal();
  *done = true;
}

inline bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A fault hook for one step of the operations on paths ending in `pathEnd`.
inline storage::FileFaultHook faultAt(storage::FileStep step, std::string pathEnd, storage::FileFault fault) {
  return [=](storage::FileStep at, const std::string& path) {
    return at == step && endsWith(path, pathEnd) ? fault : storage::FileFault{};
  };
}

// A profile test with an engine: saves and loads run through real frames, as in the game.
class ProfileWithEngine : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    storage::SetFileFaultHook({});
    // Writes still running finish before their folder goes.
    if (Core::Player) waitUntil([] { return !Core::Player->IsSaving(); });
    engine_.reset();
    ProfileTest::TearDown();
  }
  // Frames of 1/60 s, each giving the workers a millisecond, until `done` or 20 s of wall time.
  bool waitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_->runFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void save() {
    player->SaveLocal();
    ASSERT_TRUE(waitUntil([this] { return !player->IsSaving(); }));
  }
  // A restart: a new registry profile with fresh defaults, then start-up's file read.
  void restartAndRead() {
    player = &CreateRegistryProfile();
    player->SetDefaults();
    bool done = false;
    engine_->startRoutine(loadThenMark(player, &done));
    ASSERT_TRUE(waitUntil([&] { return done; }));
  }

  std::unique_ptr<engine::Engine> engine_;
};

class SaveSafety : public ProfileWithEngine {
 protected:
  // A restart up to the end of start-up's file read and clean-up.
  void restartAndLoad() {
    restartAndRead();
    RunProfileCleanUp(*player);
    player->Init();
  }
  // A stored profile with soft currency `soft`, as the game writes it.
  std::string storeProfile(int64_t soft) {
    PlayerDataRecord p;
    p.PlayerName = "Stored";
    p.BalanceSave->sm = soft;
    const std::string content = EncodeProfileFile(p);
    WriteText(ProfileFilePath(), content);
    return content;
  }
};

}  // namespace volley::testing
