#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/AudioSystem.h"
#include "common/LanguageId.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class CheckboxButton;
class GameObject;
class Label;
class LanguageListItem;
class MarketButton;

// The settings: the game's version, the music and sound-effect switches, the language list and
// where the game is saved. Choosing a language rewrites every text on screen at once, the
// world's labels too; the choice and the switches live in the preference store, so they hold
// after a restart.
//
// Template fields: those of MarketMenu; refs "_header", "_content" (CanvasGroups),
// "_versionLabel", "_showLangLabel", "_saveFolderLabel" (Labels), "_musicCheckbox",
// "_sfxCheckbox" (CheckboxButtons, each on a MarketButton), "_langList", "_listBg" (objects),
// "_langListButton" (a MarketButton), "_langItem" (the first LanguageListItem) and
// "_langItemTemplate" (the template name of the other entries).
class SettingsMenu : public MarketMenu {
public:
    static constexpr std::array<LanguageId, 7> LangCodeList = {
        LanguageId::EN, LanguageId::ZH, LanguageId::ZH_TW, LanguageId::RU,
        LanguageId::FR, LanguageId::DE, LanguageId::ES};
    // Each language's name in its own language, as the list shows it.
    static constexpr std::array<const char*, 7> LangStrList = {"English",  "简体中文", "繁體中文", "русский",
                                                               "français", "Deutsche", "Español"};

    CanvasGroup* _header = nullptr;
    CanvasGroup* _content = nullptr;
    Label* _versionLabel = nullptr;
    Label* _saveFolderLabel = nullptr;
    CheckboxButton* _musicCheckbox = nullptr;
    CheckboxButton* _sfxCheckbox = nullptr;
    AudioSystem* _audioSystem = nullptr;
    GameObject* _langList = nullptr;
    GameObject* _listBg = nullptr;
    MarketButton* _langListButton = nullptr;
    Label* _showLangLabel = nullptr;
    LanguageListItem* _langItem = nullptr;
    std::string _langItemTemplate;
    std::vector<LanguageListItem*> _langItems;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    // Builds the language list, the first time the menu opens.
    void Start() override;

    // Once, at start-up: the version, the switches and the save folder.
    void InitializeInternal() override;
    void GetFocus() override;
    void OnMusicCheckboxClick();
    void OnSfxCheckboxClick();
    // Opens the language list and its backdrop, or closes them.
    void ClickLangList();
    // The language of entry `index` becomes the game's, on every text at once.
    void OnChangeLang(int index);

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    void BuildLanguageList();
    void Toggle(CheckboxButton* checkbox, AudioSystem::ECategory category);
    void Refresh(CheckboxButton* checkbox, AudioSystem::ECategory category);
    AudioSystem* Audio();

    bool _listBuilt = false;
};
