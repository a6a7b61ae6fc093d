#include "ui/OfficeManagerResearchDisplayer.h"

#include "common/Atlas.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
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

void OfficeManagerResearchDisplayer::Deserialize(FieldReader& fields) {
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

void OfficeManagerResearchDisplayer::Initialize() {
    if (_upgradeButton) {
        _upgradeButton->onClick.AddListener([this] { OnUpgradeClicked(); }, gameObject()->LifetimeToken());
    }
}

void OfficeManagerResearchDisplayer::Show(GeneratorModel* model) {
    _model = model;
    if (!model) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (_titleLabel) _titleLabel->text = LocalizedText(model->ResearchNameKey(), "RESEARCHES");
    if (_icon) _icon->sprite = model->ResearchIconName();
    if (_priceLabel) {
        const std::string id = model->id;
        _priceLabel->SetQuote([id] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteResearch(id) : PurchaseQuote{};
        });
    }
    if (model->level() >= 1) {
        ShowUnlocked(*model);
    } else {
        ShowLocked(*model);
    }
    Refresh();
}

void OfficeManagerResearchDisplayer::ShowUnlocked(const GeneratorModel& model) {
    if (auto* element = gameObject()->GetComponent<LayoutElement>())
        element->preferredHeight = _unlockedlSize;
    SetShown(_levelArea, true);
    if (_levelLabel) _levelLabel->text = std::to_string(model.researchLevel);
    if (_descriptionLabel)
        _descriptionLabel->text = LocalizedText(model.ResearchDescriptionKey(), "RESEARCHES");
    SetShown(_progressSlider, true);
    if (_progressSlider) _progressSlider->value(model.ResearchLevelsProgress());
    const std::string bonusSprite = model.ResearchBonusIconName();
    const bool hasBonusIcon = AtlasHas(bonusSprite);
    SetShown(_bonusIcon, hasBonusIcon);
    if (_bonusIcon && hasBonusIcon) _bonusIcon->sprite = bonusSprite;
    SetShown(_bonusValue, true);
    if (_bonusValue) {
        _bonusValue->text = TextFormat::Format(LocalizedText(_bonusFormatKey, "RESEARCHES"),
                                               {model.CurrentResearchLevelBonus()});
    }
    if (_upgradeButton) _upgradeButton->interactable(true);
    if (_priceLabel) {
        if (model.CanLevelUpResearch()) {
            _priceLabel->ShowAsNormal();
        } else {
            _priceLabel->ShowAsMaxReached();
        }
    }
    if (_titleLabel) _titleLabel->color = _titleUnlockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionUnlockedColor;
}

void OfficeManagerResearchDisplayer::ShowLocked(const GeneratorModel& model) {
    if (_priceLabel) _priceLabel->ShowAsNormal();
    SetShown(_levelArea, false);
    SetShown(_progressSlider, false);
    SetShown(_bonusIcon, false);
    SetShown(_bonusValue, false);
    if (auto* element = gameObject()->GetComponent<LayoutElement>()) element->preferredHeight = _lockedSize;
    if (_descriptionLabel) {
        _descriptionLabel->text = LocalizedText(model.ResearchMissingBuildingKey(), "RESEARCHES");
    }
    if (_upgradeButton) _upgradeButton->interactable(false);
    if (_titleLabel) _titleLabel->color = _titleLockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionLockedColor;
}

void OfficeManagerResearchDisplayer::Refresh() {
    if (!_model || _model->level() < 1 || !_priceLabel) return;
    _priceLabel->Refresh();
}

void OfficeManagerResearchDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketSystem::_instance ? MarketSystem::_instance->_view : nullptr;
    if (!_model || !view) return;
    if (!view->LevelUpResearch(_model->id)) return;
    Show(view->FindModel(_model->id));
    OnPurchased.Invoke();
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_missionCtrl) game->_missionCtrl->SetProgress(kResearchMission);
    if (game && game->_achvCtrl) game->_achvCtrl->SetProgress(kResearchAchievement, AchievementCtrl::kAddOne);
}
