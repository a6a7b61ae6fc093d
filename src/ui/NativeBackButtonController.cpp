/*
 * Looks for Escape among the current key events, saves the game first and then hands the key to
 * the welcome-back menu if it is the current one.
 */
#include "ui/NativeBackButtonController.h"

#include <algorithm>

#include "core/GamePlaySytem.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "ui/UISystem.h"
#include "ui/WelcomeBackMenu.h"

void NativeBackButtonController::Update(float) {
    const auto& keys = Engine::Current().input().keys;
    const bool pressed = std::any_of(keys.begin(), keys.end(),
                                     [](const KeyEvent& key) { return key.key == KeyEvent::Key::Escape; });
    if (!pressed) return;
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_saveSystem) game->_saveSystem->Save();
    UISystem* menus = UISystem::instance;
    // The menu is tested before the comparison, since two null pointers would also compare equal.
    if (menus && menus->welcomeBackMenu && menus->CurrentMenu == menus->welcomeBackMenu) {
        menus->welcomeBackMenu->OnNativeBackButtonClick();
    }
}
