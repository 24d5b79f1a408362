// UIOpenCase: the chest screen: the closed chest with its spinning preview, the open button with
// its price, the reveal of what it held, OK and the free second chest for an advertisement.
#pragma once

#include <array>

#include "meta/ChestOpening.h"
#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace volley::engine

namespace volley {

// Children below "panel": "title", "chest" (image), "strip/cell0" … (each "bg" and "icon"),
// "content" ("bg", "icon", "name", "number"), "btnOpen" ("priceFree", "priceKey", "priceHard"),
// "btnOk", "btnMore", "btnClose". The payment and the grant happen together at the open button
// (ChestOpening): OK only closes, so nothing a player does after the open can lose the item or
// pay for it twice.
class UIOpenCase : public UIBase {
 public:
  static constexpr int Cells = 5;
  static constexpr float MoreDelay = 0.1f;  // seconds before the free chest opens by itself

  ChestOpening chest;
  bool rewardTaken = false;  // OK was pressed for this chest
  bool adsRequested = false;
  bool doubleChestShown = false;
  // The preview strip: decoration only, it never decides the content.
  float rulletAnimationTimer = 0.0f;
  float animationLength = 4.0f;  // seconds a cell takes across the strip
  float width = 700.0f;          // canvas units
  std::array<float, Cells> startPositions{};
  bool startRecorded = false;

  UIOpenCase() { animType = AnimationType::Popup; }
  void Init() override;
  void Show() override { Show(MoneyType::Key1, ChestOpenType::Key, Price{MoneyType::Hard, 0}); }
  void Show(MoneyType chestType, ChestOpenType openType, Price hardPrice);
  void Hide() override;
  bool BackAction() override;
  void update() override;

  void OnOpen();
  void OnOk();
  void OnClose();
  void OnMore();

  // The horizontal place of a cell `timer` seconds into the strip's turn, in [−width/2, width/2].
  static float CellPosition(float start, float timer, float length, float width);

 private:
  struct Cell {
    engine::RectTransform* rt = nullptr;
    engine::Image* bg = nullptr;
    engine::Image* icon = nullptr;
    float last = 0.0f;
  };
  void fillCell(Cell& cell);
  void showContent();
  void refreshPrice();
  static bool tutorialFirstChest(MoneyType type);

  std::array<Cell, Cells> cells_{};
  engine::Text* titleField_ = nullptr;
  engine::Image* chestImage_ = nullptr;
  engine::GameObject* content_ = nullptr;
  engine::Image* contentBg_ = nullptr;
  engine::Image* contentIcon_ = nullptr;
  engine::Text* contentName_ = nullptr;
  engine::Text* contentNumber_ = nullptr;
  engine::GameObject* btnOpen_ = nullptr;
  engine::GameObject* priceFree_ = nullptr;
  engine::GameObject* priceKey_ = nullptr;
  engine::Text* priceHard_ = nullptr;
  engine::GameObject* btnOk_ = nullptr;
  engine::GameObject* btnMore_ = nullptr;
  engine::GameObject* btnClose_ = nullptr;
};

}  // namespace volley
