/*
 * Fills one row from a snapshot of facts, in an unlocked or a locked layout. ShowRow writes what
 * both layouts share, hands the quote to the price button and picks one of the two fillers. Each
 * filler sets the visibility, height, colours and button state again, so the same row can go from
 * one layout to the other. Between two ShowRow calls only the price button is brought up to date,
 * by Refresh; changed facts need a new ShowRow. References may be null, and each is checked before
 * it is used.
 */
#include "ui/ResearchRowDisplayer.h"

#include <utility>

#include "common/Atlas.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"

namespace {

// Compares first, so an object already in the wanted state gets no SetActive call.
void SetShown(Component* component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown)
        component->gameObject()->SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Also false while there is no game or it has no atlas; the bonus icon is then hidden instead of
// naming a sprite that can't be found.
bool AtlasHas(const std::string& sprite) {
    const GamePlaySytem* game = GamePlaySytem::instance;
    return game && game->_atlas && game->_atlas->HasSprite(sprite);
}

} // namespace

void ResearchRowDisplayer::Deserialize(FieldReader& fields) {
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

void ResearchRowDisplayer::HideRow() {
    gameObject()->SetActive(false);
}

void ResearchRowDisplayer::ShowRow(const ResearchRowFacts& facts, std::function<PurchaseQuote()> quote) {
    // Undoes an earlier HideRow.
    gameObject()->SetActive(true);
    if (_titleLabel) _titleLabel->text = LocalizedText(facts.nameKey, "RESEARCHES");
    if (_icon) _icon->sprite = facts.iconName;
    if (_priceLabel) _priceLabel->SetQuote(std::move(quote));
    if (facts.built) {
        ShowUnlocked(facts);
    } else {
        ShowLocked(facts);
    }
    // Goes through ShowsBuiltZone, the derived row's own answer, and not through facts.built, so a
    // derived row must have its zone set before it calls ShowRow or this refresh does nothing.
    Refresh();
}

void ResearchRowDisplayer::ShowUnlocked(const ResearchRowFacts& facts) {
    // The height changes only on an object with a LayoutElement; without one the rest of the row
    // is still filled.
    if (auto* element = gameObject()->GetComponent<LayoutElement>())
        element->preferredHeight = _unlockedlSize;
    SetShown(_levelArea, true);
    if (_levelLabel) _levelLabel->text = std::to_string(facts.researchLevel);
    if (_descriptionLabel) _descriptionLabel->text = LocalizedText(facts.descriptionKey, "RESEARCHES");
    SetShown(_progressSlider, true);
    if (_progressSlider) _progressSlider->value(facts.progress);
    const bool hasBonusIcon = AtlasHas(facts.bonusIconName);
    SetShown(_bonusIcon, hasBonusIcon);
    // Without the sprite the old name stays, which doesn't show because the icon was just hidden.
    if (_bonusIcon && hasBonusIcon) _bonusIcon->sprite = facts.bonusIconName;
    SetShown(_bonusValue, true);
    if (_bonusValue)
        _bonusValue->text = TextFormat::Format(LocalizedText(_bonusFormatKey, "RESEARCHES"), {facts.bonus});
    if (_upgradeButton) _upgradeButton->interactable(true);
    if (_priceLabel) {
        // The last level keeps the row unlocked; only the price button turns to its maximum state.
        if (facts.canLevelUp) {
            _priceLabel->ShowAsNormal();
        } else {
            _priceLabel->ShowAsMaxReached();
        }
    }
    if (_titleLabel) _titleLabel->color = _titleUnlockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionUnlockedColor;
}

void ResearchRowDisplayer::ShowLocked(const ResearchRowFacts& facts) {
    if (_priceLabel) _priceLabel->ShowAsNormal();
    SetShown(_levelArea, false);
    SetShown(_progressSlider, false);
    SetShown(_bonusIcon, false);
    SetShown(_bonusValue, false);
    if (auto* element = gameObject()->GetComponent<LayoutElement>()) element->preferredHeight = _lockedSize;
    if (_descriptionLabel) _descriptionLabel->text = LocalizedText(facts.missingBuildingKey, "RESEARCHES");
    // Comes after ShowAsNormal, so the locked row ends with its button off whatever that call did
    // to it.
    if (_upgradeButton) _upgradeButton->interactable(false);
    if (_titleLabel) _titleLabel->color = _titleLockedColor;
    if (_descriptionLabel) _descriptionLabel->color = _descriptionLockedColor;
}

void ResearchRowDisplayer::Refresh() {
    // A locked row's price button is left as ShowLocked set it.
    if (!ShowsBuiltZone() || !_priceLabel) return;
    _priceLabel->Refresh();
}
