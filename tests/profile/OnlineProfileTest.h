// OnlineProfileTest: a fixture with an engine, the registry's profile and a recording backend.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/Core.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/BackendService.h"
#include "platform/services/RecordingBackend.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "profile/PlayerData.h"
#include "profile/ProfileOutlets.h"
#include "profile/ProfileStartUp.h"

namespace volley::testing {

// The clock reads `now` (ticks), which a test moves by hand; the backend answers on the next
// frame, as the embedded one does, and records what it was asked.
class OnlineProfileTest : public ::testing::Test {
 protected:
  explicit OnlineProfileTest(int64_t startTicks) : now(startTicks) {}

  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    ProfileOutlets::Clear();
    storage::PlayerPrefs::OpenInMemory();
    PlayerData::ForgetChangedFieldsForTests();
    storage::DataFolder::SetPath(folder.path);
    TimeManager::SetClockForTests([this] { return DateTime{now}; });
    engine_ = std::make_unique<engine::Engine>();
    auto backend = std::make_unique<services::testing::RecordingBackend>([this] { return now; });
    backend_ = backend.get();
    services::BackendService::Set(std::move(backend));
    player = &CreateRegistryProfile();
    player->SetDefaults();
    player->Init();
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    services::BackendService::Reset();
    TimeManager::SetClockForTests({});
    PlayerData::ForgetChangedFieldsForTests();
    storage::PlayerPrefs::Close();
    storage::DataFolder::Reset();
    ProfileOutlets::Clear();
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->runFrame(1.0f / 60);
  }

  storage::TempFolder folder;
  int64_t now;
  std::unique_ptr<engine::Engine> engine_;
  services::testing::RecordingBackend* backend_ = nullptr;
  PlayerData* player = nullptr;
};

}  // namespace volley::testing
