// ServicesTestSupport: an engine, an empty registry and recording stand-ins for the outside
// services' SDKs, for the advertising, analytics, audio and offer-wall tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"
#include "core/LocalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/services/AdsEmbedded.h"
#include "platform/services/EventSink.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"

namespace volley::testing {

// Keeps every event it is given; can be told to refuse them.
class RecordingSink : public services::IEventSink {
 public:
  struct Sent {
    std::string name;
    services::EventParams params;
    bool flush = false;
    // The keys in the order they were added.
    std::vector<std::string> keys() const {
      std::vector<std::string> k;
      for (const auto& p : params.Items()) k.push_back(p.key);
      return k;
    }
    std::string text(std::string_view key) const {
      const services::EventValue* v = params.Find(key);
      return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<not a text>";
    }
    int64_t number(std::string_view key) const {
      const services::EventValue* v = params.Find(key);
      if (!v) return -999999;
      if (const auto* i = std::get_if<int32_t>(v)) return *i;
      if (const auto* l = std::get_if<int64_t>(v)) return *l;
      return -888888;
    }
  };

  bool Send(std::string_view name, const services::EventParams& params, bool flush, std::string* error) override {
    if (fail) {
      if (error) *error = "disk full";
      return false;
    }
    sent->push_back({std::string(name), params, flush});
    return true;
  }

  // Shared, so a test keeps reading it after the service took the sink.
  std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();
  bool fail = false;
};

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    Core::ResetRegistryForTests();
    storage::PlayerPrefs::OpenInMemory();
    engine::Input::Reset();
    engine_ = std::make_unique<engine::Engine>();
    settings_ = std::make_unique<LocalSettings>();
    Core::LocalSettings = settings_.get();
  }

  void TearDown() override {
    Core::ResetRegistryForTests();
    engine_.reset();
    Core::ResetRegistryForTests();
    settings_.reset();
    engine::Input::Reset();
    storage::PlayerPrefs::Close();
  }

  engine::Engine& engine() { return *engine_; }
  void runFrames(int n, float dt = Frame) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
  }
  void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / Frame + 0.5f)); }

  template <class T>
  T& make(const char* name) {
    return engine_->createObject(name).addComponent<T>();
  }

  // Core::Analytics over a recording sink; returns the events it sends.
  std::shared_ptr<std::vector<RecordingSink::Sent>> publishAnalytics() {
    auto sink = std::make_unique<RecordingSink>();
    auto sent = sink->sent;
    Analytics& analytics = make<Analytics>("Analytics");
    analytics.SetSink(std::move(sink));
    Core::Analytics = &analytics;
    return sent;
  }
  std::shared_ptr<std::vector<RecordingSink::Sent>> publishAttribution() {
    auto sink = std::make_unique<RecordingSink>();
    auto sent = sink->sent;
    AttributionManager& attribution = make<AttributionManager>("AttributionManager");
    attribution.SetSink(std::move(sink));
    Core::Attribution = &attribution;
    return sent;
  }
  // Core::Audio, initialised over a recording mixer.
  AudioManager& publishAudio(SoundClips clips = {}) {
    AudioManager& audio = make<AudioManager>("AudioManager");
    audio.SetClips(std::move(clips));
    audio.Init();
    Core::Audio = &audio;
    return audio;
  }
  // Core::Ads over the embedded provider, initialised and loading; `provider` is kept.
  AdsManager& publishAds(services::EmbeddedAdsProvider::Options options = {}, AdsConfig config = {}) {
    auto embedded = std::make_unique<services::EmbeddedAdsProvider>(options);
    provider = embedded.get();
    AdsManager& ads = make<AdsManager>("AdsManager");
    ads.Configure(std::move(embedded), std::move(config));
    ads.Init();
    Core::Ads = &ads;
    return ads;
  }
  // Runs until the SDK is ready and the first loads had their time (start-up's order).
  void initialiseAndLoad(AdsManager& ads) {
    runFrames(12);
    ASSERT_TRUE(ads.initialized);
    ads.StartAdsLoading();
    runSeconds(AdsManager::StartLoadingDelaySeconds + 0.6f);
  }

  static std::vector<std::string> names(const std::vector<RecordingSink::Sent>& sent) {
    std::vector<std::string> n;
    for (const auto& s : sent) n.push_back(s.name);
    return n;
  }

  services::EmbeddedAdsProvider* provider = nullptr;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<LocalSettings> settings_;
};

}  // namespace volley::testing
