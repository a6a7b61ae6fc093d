#include "ui/ParkingResearchDisplayer.h"

#include "common/Atlas.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "simulation/ParkingVisualModel.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"

namespace {

void SetShown(Component* component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown)
        component->gameObject()->SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

bool AtlasHas(const std::string& sprite) {
    const GamePlaySytem* game = GamePlaySytem::instance;
    return game && game->_atlas && game->_atlas->HasSprite(sprite);
}

} // namespace

void ParkingResearchDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_levelArea", _levelArea);
    fields.ReadRef("_levelLabel", _levelLabel);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_icon", _icon);
    fields.ReadRef("_upgradeButton", _upgradeButton);
    fields.ReadRef("_priceLabel", _priceLabel);
    fields.ReadRef("_progressSlider", _progressSlider);
    fields.ReadRef("_bonusIcon", _bonusIcon);
    fields.ReadRef("_bonusValue", _bonusValue);
    fields.Read("_bonusFormatKey", _bonusFormatKey);
    fields.Read("_unlockedlSize", _unlockedlSize);
    fields.Read("_lockedSize", _lockedSize);
    fields.Read("_titleUnlockedColor", _titleUnlockedColor);
    fields.Read("_titleLockedColor", _titleLockedColor);
    fields.Read("_descriptionUnlockedColor", _descriptionUnlockedColor);
    fields.Read("_descriptionLockedColor", _descriptionLockedColor);
}

void ParkingResearchDisplayer::AttachHandler() {
    if (!_upgradeButton) return;
    DetachHandler();
    _clickListener =
        _upgradeButton->onClick.AddListener([this] { OnUpgradeClicked(); }, gameObject()->LifetimeToken());
}

void ParkingResearchDisplayer::DetachHandler() {
    if (_upgradeButton && _clickListener) _upgradeButton->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

void ParkingResearchDisplayer::Show(ParkingVisualModel* lot) {
    _model = lot;
    if (!lot) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (_titleLabel) _titleLabel->text = LocalizedText(lot->ResearchNameKey(), "RESEARCHES");
    if (_icon) _icon->sprite = lot->ResearchIconName();
    if (_priceLabel) {
        _priceLabel->SetQuote([] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteResearch(ZoneId::kParking) : PurchaseQuote{};
        });
    }
    if (lot->level >= 1) {
        ShowUnlocked(*lot);
    } else {
        ShowLocked(*lot);
    }
    Refresh();
}

void ParkingResearchDisplayer::ShowUnlocked(const ParkingVisualModel& lot) {
    if (auto* element = gameObject()->GetComponent<LayoutElement>())
        element->preferredHeight = _unlockedlSize;
    SetShown(_levelArea, true);
    if (_levelLabel) _levelLabel->text = std::to_string(lot.researchLevel);
    if (_descriptionLabel)
        _descriptionLabel->text = LocalizedText(lot.ResearchDescriptionKey(), "RESEARCHES");
    SetShown(_progressSlider, true);
    if (_progressSlider) _progressSlider->value(lot.ResearchLevelsProgress());
    const std::string bonusSprite = lot.ResearchBonusIconName();
    const bool hasBonusIcon = AtlasHas(bonusSprite);
    SetShown(_bonusIcon, hasBonusIcon);
    if (_bonusIcon && hasBonusIcon) _bonusIcon->sprite = bonusSprite;
    SetShown(_bonusValue, true);
    if (_bonusValue) {
        _bonusValue->text = TextFormat::Format(LocalizedText(_bonusFormatKey, "RESEARCHES"),
                                               {lot.CurrentResearchLevelBonus()});
    }
    if (_upgradeButton) _upgradeButton->interactable(true);
    if (_priceLabel) {
        if (lot.CanLevelUpResearch()) {
            _priceLabel->ShowAsNormal();
        } else {
            _priceLabel->ShowAsMaxReached();
        }
    }
    if (_titleLabel) _titleLabel->color = _titleUnlockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionUnlockedColor;
}

void ParkingResearchDisplayer::ShowLocked(const ParkingVisualModel& lot) {
    if (_priceLabel) _priceLabel->ShowAsNormal();
    SetShown(_levelArea, false);
    SetShown(_progressSlider, false);
    SetShown(_bonusIcon, false);
    SetShown(_bonusValue, false);
    if (auto* element = gameObject()->GetComponent<LayoutElement>()) element->preferredHeight = _lockedSize;
    if (_descriptionLabel)
        _descriptionLabel->text = LocalizedText(lot.ResearchMissingBuildingKey(), "RESEARCHES");
    if (_upgradeButton) _upgradeButton->interactable(false);
    if (_titleLabel) _titleLabel->color = _titleLockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionLockedColor;
}

void ParkingResearchDisplayer::Refresh() {
    if (!_model || _model->level < 1 || !_priceLabel) return;
    _priceLabel->Refresh();
}

void ParkingResearchDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketView::Current();
    if (!_model || !view) return;
    view->LevelUpResearch(_model->id);
    Show(view->_parkingVisualModel);
    OnPurchased.Invoke();
}
