/*
 * Keeps at most one pop-up open. ShowPopup switches the panel and the background on and listens to
 * the panel's close button; HidePopup undoes all of it. _currentPopup and _closeListener must
 * describe the same pop-up.
 */
#include "ui/PopUpSystem.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "ui/MarketButton.h"
#include "ui/Popup.h"
#include "ui/WatchVipVideoPopup.h"

void PopUpSystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("_watchVipVideoPopup", _watchVipVideoPopup);
    fields.ReadRef("_background", _background);
}

WatchVipVideoPopup* PopUpSystem::ShowWatchVipVideoPopup() {
    if (!_watchVipVideoPopup) return nullptr;
    ShowPopup(_watchVipVideoPopup);
    return _watchVipVideoPopup;
}

void PopUpSystem::ShowPopup(Popup* popup) {
    if (!popup) return;
    // This must come before the new listener is added: _closeListener still holds the old pop-up's
    // id, which HidePopup needs to remove it.
    if (_currentPopup) HidePopup();
    if (popup->_closeButton) {
        _closeListener =
            popup->_closeButton->onClick.AddListener([this] { HidePopup(); }, gameObject()->LifetimeToken());
    }
    _currentPopup = popup;
    if (_background) _background->SetActive(true);
    popup->gameObject()->SetActive(true);
}

void PopUpSystem::HidePopup() {
    Popup* popup = _currentPopup;
    if (!popup) return;
    if (popup->_closeButton) popup->_closeButton->onClick.RemoveListener(_closeListener);
    // Cleared before the panel is switched off, so code run by that already finds no pop-up open.
    _currentPopup = nullptr;
    popup->gameObject()->SetActive(false);
    if (_background) _background->SetActive(false);
}
