// The consent flow: asked once with the answer kept, answered at once afterwards and headless.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/ConsentManager.h"
#include "platform/storage/PlayerPrefs.h"

namespace volley::services {
namespace {

// Runs the consent flow on a real engine object, with preferences held in memory and a dialog that
// the tests replace. StartFlow either finishes at once or hands the dialog an answer callback,
// which the tests keep and call when they choose. The answer then reaches GdprConsent, the stored
// key and the finish callback. The dialog is shared by all managers, so it is cleared after each
// test.
class ConsentFlow : public ::testing::Test {
 protected:
  void SetUp() override { storage::PlayerPrefs::OpenInMemory(); }
  void TearDown() override {
    // The tests' dialogs capture local variables by reference, so one left installed would refer
    // to variables that no longer exist.
    ConsentManager::SetDialog({});
    storage::PlayerPrefs::Close();
  }
  ConsentManager& manager() { return engine.createObject("ConsentManager").addComponent<ConsentManager>(); }

  engine::Engine engine;
};

TEST_F(ConsentFlow, WithoutADialogTheFlowFinishesAtOnceGrantedAndStoresNothing) {
  ConsentManager& consent = manager();
  int finished = 0;
  consent.StartFlow([&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(consent.GdprConsent());
  EXPECT_FALSE(storage::PlayerPrefs::HasKey(ConsentManager::AnswerKey));
}

TEST_F(ConsentFlow, TheDialogAsksOnceTheAnswerIsKeptAndLaterStartsDoNotAskAgain) {
  int asked = 0;
  std::function<void(bool)> answer;
  ConsentManager::SetDialog([&](std::function<void(bool)> a) {
    ++asked;
    answer = std::move(a);
  });
  ConsentManager& first = manager();
  int finished = 0;
  first.StartFlow([&] { ++finished; });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(finished, 0) << "start-up waits for the user";
  EXPECT_FALSE(first.FlowFinished());
  answer(false);
  answer(true);  // a second tap changes nothing
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(first.GdprConsent());
  // A refusal is stored as 0, and the fallback of -1 tells it apart from a key that was never
  // written.
  EXPECT_EQ(storage::PlayerPrefs::GetInt(ConsentManager::AnswerKey, -1), 0);

  // A second manager has no memory of the first, so its refusal can only come from the stored
  // answer.
  ConsentManager& next = manager();
  int nextFinished = 0;
  next.StartFlow([&] { ++nextFinished; });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(nextFinished, 1);
  EXPECT_FALSE(next.GdprConsent());
}

TEST_F(ConsentFlow, AnAnswerAfterTheManagerIsGoneIsIgnored) {
  std::function<void(bool)> answer;
  ConsentManager::SetDialog([&](std::function<void(bool)> a) { answer = std::move(a); });
  auto& obj = engine.createObject("ConsentManager");
  int finished = 0;
  obj.addComponent<ConsentManager>().StartFlow([&] { ++finished; });
  engine::Engine::Destroy(obj);
  // A frame runs after Destroy, so the answer below arrives when the component is already gone.
  engine.runFrame(0.02f);
  answer(true);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(storage::PlayerPrefs::HasKey(ConsentManager::AnswerKey));
}

}  // namespace
}  // namespace volley::services
