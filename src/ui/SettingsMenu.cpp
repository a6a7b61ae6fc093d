/*
 * Runs the settings menu: it shows the version, save folder and sound switches, and applies a
 * chosen language to the whole game. Awake connects the buttons, GetFocus fills in the values that
 * may have changed, and Start builds the language list once. The sound switches keep no state of
 * their own: a click flips the mute state in the AudioSystem, and the checkbox is then redrawn
 * from it. The language entries report their index into LangCodeList and LangStrList, which must
 * therefore stay in the same order.
 */
#include "ui/SettingsMenu.h"

#include <cstdlib>

#include "common/LocalizationService.h"
#include "common/TranslateTools.h"
#include "core/MarketView.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/PrefabLibrary.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/CheckboxButton.h"
#include "ui/LanguageListItem.h"
#include "ui/MarketButton.h"
#include "ui/SaveFolderText.h"
#include "ui/UIAnimations.h"

#ifndef AISLES_VERSION
#error "the build names the game's version in AISLES_VERSION"
#endif

namespace {

// A button the template leaves out is skipped, so Awake can pass each one without checking it.
void Listen(MarketButton* button, std::function<void()> action, std::weak_ptr<const void> token) {
    if (button) button->onClick.AddListener(std::move(action), std::move(token));
}

// The click listener belongs to the MarketButton on the checkbox's own object. A missing checkbox
// or a missing button gives null, which Listen ignores.
MarketButton* ButtonOf(CheckboxButton* checkbox) {
    return checkbox ? checkbox->gameObject()->GetComponent<MarketButton>() : nullptr;
}

} // namespace

void SettingsMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_content", _content);
    fields.ReadRef("_versionLabel", _versionLabel);
    fields.ReadRef("_saveFolderLabel", _saveFolderLabel);
    fields.ReadRef("_musicCheckbox", _musicCheckbox);
    fields.ReadRef("_sfxCheckbox", _sfxCheckbox);
    fields.ReadRef("_langList", _langList);
    fields.ReadRef("_listBg", _listBg);
    fields.ReadRef("_langListButton", _langListButton);
    fields.ReadRef("_showLangLabel", _showLangLabel);
    fields.ReadRef("_langItem", _langItem);
    fields.Read("_langItemTemplate", _langItemTemplate);
}

void SettingsMenu::Awake() {
    const auto token = gameObject()->LifetimeToken();
    Listen(
        ButtonOf(_musicCheckbox), [this] { OnMusicCheckboxClick(); }, token);
    Listen(
        ButtonOf(_sfxCheckbox), [this] { OnSfxCheckboxClick(); }, token);
    Listen(
        _langListButton, [this] { ClickLangList(); }, token);
}

void SettingsMenu::Start() {
    BuildLanguageList();
}

void SettingsMenu::InitializeInternal() {
    GetFocus();
}

void SettingsMenu::GetFocus() {
    if (_versionLabel) _versionLabel->text = std::string("v") + AISLES_VERSION;
    if (_musicCheckbox) _musicCheckbox->Show();
    if (_sfxCheckbox) _sfxCheckbox->Show();
    // Both checkboxes are set from the AudioSystem after Show, so what they display is the current
    // mute state and not what the template holds.
    Refresh(_musicCheckbox, AudioSystem::ECategory::Music);
    Refresh(_sfxCheckbox, AudioSystem::ECategory::Fx);
    if (_saveFolderLabel && Engine::Exists()) {
        // getenv returns null where HOME is not set; Shorten then gets an empty string in its
        // place.
        const char* home = std::getenv("HOME");
        _saveFolderLabel->text = SaveFolderText::Shorten(Engine::Current().dataFolder(), home ? home : "");
    }
}

void SettingsMenu::BuildLanguageList() {
    // _listBuilt keeps a second call from adding every language again. The flag is set only once
    // there is a first entry to build from, so a call without _langItem leaves the list unbuilt.
    if (_listBuilt || !_langItem) return;
    _listBuilt = true;
    Transform* parent = _langItem->transform()->parent();
    const LanguageId current = LocalizationService::Current().CurrentLanguage();
    for (size_t i = 0; i < LangCodeList.size(); ++i) {
        // The entry already in the template serves index 0, English, and the other six languages
        // are copies made under the same parent.
        LanguageListItem* item = _langItem;
        if (i > 0) {
            GameObject* copy = Engine::Current().prefabs().Instantiate(_langItemTemplate, parent);
            item = copy ? copy->GetComponent<LanguageListItem>() : nullptr;
            // A copy that cannot be made loses only its own language. _langItems may then be
            // shorter than LangCodeList, so a position in it must not be used as a language index.
            if (!item) continue;
            // A copy keeps the x and y it was made with; its depth goes to 0 and its scale to 1,
            // so that it lies in the plane of its parent at normal size.
            Vector3 position = copy->transform().localPosition;
            position.z = 0.0f;
            copy->transform().localPosition = position;
            copy->transform().localScale = Vector3(1.0f);
        }
        // The entry is given its index in the language arrays, not in _langItems, so index 3 means
        // Russian even when an earlier copy failed.
        item->InitItem(LangStrList[i], static_cast<int>(i), [this](int index) { OnChangeLang(index); });
        _langItems.push_back(item);
        if (LangCodeList[i] == current) {
            if (_showLangLabel) _showLangLabel->text = LangStrList[i];
            item->SetHighlighted(true);
        }
    }
}

void SettingsMenu::OnMusicCheckboxClick() {
    // The checkbox and the category travel together, so the box redrawn is the one whose category
    // was flipped.
    Toggle(_musicCheckbox, AudioSystem::ECategory::Music);
}

void SettingsMenu::OnSfxCheckboxClick() {
    // Every category but music shares one stored switch; it is flipped through the interface's.
    Toggle(_sfxCheckbox, AudioSystem::ECategory::Ui);
}

void SettingsMenu::ClickLangList() {
    // The list alone decides the direction and the backdrop follows it, so the two come back into
    // step at the next click even if they differed.
    const bool open = _langList && _langList->activeSelf();
    if (_langList) _langList->SetActive(!open);
    if (_listBg) _listBg->SetActive(!open);
}

void SettingsMenu::OnChangeLang(int index) {
    // The index is checked before the casts to size_t below, where a negative value would turn
    // into a huge one and read past the arrays.
    if (index < 0 || index >= static_cast<int>(LangCodeList.size())) return;
    for (LanguageListItem* item : _langItems)
        item->SetHighlighted(false);
    if (_showLangLabel) _showLangLabel->text = LangStrList[static_cast<size_t>(index)];
    // A language whose file cannot be read leaves the texts as they are; the rest still runs.
    LocalizationService::Current().SetLanguage(LangCodeList[static_cast<size_t>(index)]);
    // The texts are rewritten only after SetLanguage, since they are to be looked up in the new
    // language. The market's own labels are a separate step, skipped while there is no market.
    if (TranslateTools::_ins) TranslateTools::_ins->TranslateAll();
    if (MarketView* market = MarketView::Current()) market->TranslateMarket();
}

void SettingsMenu::Toggle(CheckboxButton* checkbox, AudioSystem::ECategory category) {
    AudioSystem* audio = Audio();
    if (!audio) return;
    // The new state is worked out from the AudioSystem and not from the checkbox, so a box that
    // shows an old state cannot turn the click the wrong way.
    if (audio->IsMute(category)) {
        audio->Unmute(category);
    } else {
        audio->Mute(category);
    }
    Refresh(checkbox, category);
}

void SettingsMenu::Refresh(CheckboxButton* checkbox, AudioSystem::ECategory category) {
    AudioSystem* audio = Audio();
    if (!checkbox || !audio) return;
    // The checkbox means "sound on", the reverse of mute: a muted category shows an empty box.
    if (audio->IsMute(category)) {
        checkbox->Deselect();
    } else {
        checkbox->Select();
    }
}

AudioSystem* SettingsMenu::Audio() {
    // The sound manager lives in the game's scene, outside the menu's template.
    if (!_audioSystem) _audioSystem = AudioSystem::_instance;
    // The pointer is looked up on first use and then kept. It stays null while no AudioSystem
    // exists, so callers must check it, and the next call tries again.
    return _audioSystem;
}

Sequence& SettingsMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_header, {_content}, duration);
}

Sequence& SettingsMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_header, {_content}, duration);
}
