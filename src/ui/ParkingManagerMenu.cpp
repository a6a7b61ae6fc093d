/*
 * Sells fee levels for gems. InitializeInternal loads the stored level and hooks up the button;
 * each click then runs OnClickUpgrade, which takes the gems, has them saved, raises currentLv and
 * stores it. RefreshView draws everything from currentLv and the present gem count.
 * InitializeInternal itself draws nothing, so RefreshView must be called for the widgets to show
 * the loaded level.
 */
#include "ui/ParkingManagerMenu.h"

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/UIAnimations.h"
#include "ui/UiBurst.h"

namespace {

// The button's tint while the gems are short, and while they suffice.
const Color kShortTint{0.5f, 0.5f, 0.5f, 1.0f};
const Color kNormalTint{1.0f};

// An unset reference is skipped, and SetActive is called only on a real change, so repeated
// refreshes cost nothing.
void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void ParkingManagerMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_contentArea", _contentArea);
    fields.ReadRef("Level_text", Level_text);
    fields.ReadRef("slider", slider);
    fields.ReadRef("btn_bg", btn_bg);
    fields.ReadRef("btnText", btnText);
    fields.ReadRef("maxText", maxText);
    fields.ReadRef("clickEff", clickEff);
    fields.ReadRef("upgradeButton", upgradeButton);
}

void ParkingManagerMenu::InitializeInternal() {
    currentLv = Engine::Current().preferences().GetInt(PrefKeys::ParkingFeeLv.name,
                                                       PrefKeys::ParkingFeeLv.defaultValue);
    // Only the lower bound is corrected, so a stored -3 becomes 0. A level above maxLv stays as it
    // is, and the >= tests elsewhere treat it as the last one.
    if (currentLv < 0) {
        Log::Warning("ParkingManagerMenu: stored fee level ", currentLv, " is below 0; level 0 is used");
        currentLv = 0;
    }
    if (!upgradeButton) return;
    // Removing the earlier listener first keeps a single one if this runs again; with two, one
    // click would buy two levels.
    upgradeButton->onClick.RemoveListener(_clickListener);
    _clickListener =
        upgradeButton->onClick.AddListener([this] { OnClickUpgrade(); }, gameObject()->LifetimeToken());
}

int ParkingManagerMenu::Gems() {
    // Without a market view the count is 0, so a positive cost can't be met and the click is
    // refused.
    const MarketView* view = MarketView::Current();
    return view ? view->gems() : 0;
}

void ParkingManagerMenu::RefreshView() {
    const bool atMax = currentLv >= maxLv;
    if (Level_text) Level_text->text = atMax ? "MAX" : std::to_string(currentLv);
    // Both sides are cast because integer division would give 0 for every level below the last:
    // with a maxLv of 4, level 1 must give 0.25.
    if (slider) slider->value(static_cast<float>(currentLv) / static_cast<float>(maxLv));
    SetShown(btnText, !atMax);
    SetShown(maxText, atMax);
    if (!atMax && btn_bg) btn_bg->color = Gems() < cost ? kShortTint : kNormalTint;
}

bool ParkingManagerMenu::SaveGems() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    // With no game or save system there is nothing to write, which counts as success, so the
    // purchase goes on.
    if (!game || !game->_saveSystem) return true;
    const AtomicFileWriter::Result saved = game->_saveSystem->SaveNow();
    if (!saved)
        Log::Warning("ParkingManagerMenu: the fee level is not bought, its gems could not be saved: ",
                     saved.error);
    return saved.ok;
}

void ParkingManagerMenu::OnClickUpgrade() {
    MarketSystem* market = MarketSystem::_instance;
    if (currentLv >= maxLv || Gems() < cost || !market) return;
    market->AddGems(-cost);
    // The gems first: a level must never reach the disk without them.
    if (!SaveGems()) {
        // currentLv has not been raised yet, so returning the gems is all there is to undo.
        market->AddGems(cost);
        RefreshView();
        return;
    }
    if (clickEff) clickEff->Play();
    currentLv += 1;
    Engine::Current().preferences().SetInt(PrefKeys::ParkingFeeLv.name, currentLv);
    RefreshView();
}

Sequence& ParkingManagerMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, {_contentArea}, duration);
}

Sequence& ParkingManagerMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, {_contentArea}, duration);
}
