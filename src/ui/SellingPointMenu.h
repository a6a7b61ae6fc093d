#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class GameObject;
class GeneratorModel;
class Label;
class OfficeManagerResearchDisplayer;
class SellingPointCurrentLevelDisplayer;
class SellingPointHireEmployeesDisplayer;
class SellingPointUpgradeDisplayer;

// The menu of one shop: its product and level, the level-up and hire buttons, the products
// and its research. Every purchase refreshes the top area at once, and every frame the price
// buttons follow the money, so a button becomes usable the moment the player can pay.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_currentLevelArea",
// "_upgradeArea", "_hireEmployeeArea", "_productListArea", "_researchArea", "_footerArea"
// (CanvasGroups), "_titleLabel", and the four displayers.
class SellingPointMenu : public MarketMenu {
public:
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _currentLevelArea = nullptr;
    CanvasGroup* _upgradeArea = nullptr;
    CanvasGroup* _hireEmployeeArea = nullptr;
    CanvasGroup* _productListArea = nullptr;
    CanvasGroup* _researchArea = nullptr;
    CanvasGroup* _footerArea = nullptr;
    Label* _titleLabel = nullptr;
    SellingPointCurrentLevelDisplayer* _currentLevelDisplayer = nullptr;
    SellingPointUpgradeDisplayer* _upgradeDisplayer = nullptr;
    SellingPointHireEmployeesDisplayer* _personalDisplayer = nullptr;
    OfficeManagerResearchDisplayer* _researchDisplayer = nullptr;
    // The shop shown, between AsssociateWith and the menu's closing.
    GeneratorModel* Model = nullptr;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override;

    // Shows `generator` in every area.
    void AsssociateWith(GeneratorModel& generator);
    // The buttons' handlers and the tutorial's hook, for the life of the game.
    void InitializeInternal() override;

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;

private:
    std::vector<CanvasGroup*> BodyGroups() const;
    void OnLevelUpgraded();
    void OnPersonalHired();
    void OnResearchPurchased();
    void RefreshCurrentLevel();
    // The shop's new look replaces its model while the menu may be open: the menu follows the zone's model.
    void FollowTheZonesModel();

    UiEvent<>::ListenerId _researchListener = 0;
    // The zone of the shop shown, which outlives any one model of it.
    std::string _zone;
};
