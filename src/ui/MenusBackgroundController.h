#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

class CanvasGroup;
class Image;
class RectTransform;

// The backdrop every menu opens over: a header bar along the top that grows from its normal
// to its expanded height, a footer bar, and a full-screen background that fades in. Two themes
// change the bars' sprites and the background's tint.
//
// Template fields: "TransitionDuration", "_normalHeaderSize", "_expandedHeaderSize",
// "_expandedHeaderSizeByTheme", "_normalFooterSize", "_expandedFooterSize", and refs "_header",
// "_footer", "_menusBackground", "_popupsBackground" (CanvasGroups), "_menusContainer",
// "_headerBackground", "_footerBackground", "_background" (Images).
class MenusBackgroundController : public Component {
public:
    enum class Theme { Light = 0, Dark = 1 };

    float TransitionDuration = 0.2f;
    float _normalHeaderSize = 50.0f;
    float _expandedHeaderSize = 250.0f;
    std::vector<float> _expandedHeaderSizeByTheme;
    float _normalFooterSize = 0.0f;
    float _expandedFooterSize = 150.0f;

    CanvasGroup* _header = nullptr;
    CanvasGroup* _footer = nullptr;
    CanvasGroup* _menusBackground = nullptr;
    CanvasGroup* _popupsBackground = nullptr;
    RectTransform* _menusContainer = nullptr;
    Image* _headerBackground = nullptr;
    Image* _footerBackground = nullptr;
    Image* _background = nullptr;
    RectTransform* _headerRect = nullptr;
    RectTransform* _footerRect = nullptr;
    RectTransform* _backgroundRect = nullptr;

    Theme _themeSelected = Theme::Light;
    bool IsBackgroundShown = false;

    void Deserialize(FieldReader& fields) override;

    // Takes the rectangles of the header, the footer and the background.
    void Initialize();
    void Show(Theme theme);
    void Hide(Theme theme);
    // The header grows to its expanded height and the background fades in.
    void Show(float duration, Theme theme);
    // The header shrinks back and the background fades out; the theme changes at the end.
    void Hide(float duration, Theme theme);
    void Transition(Theme theme);
    // The bars' sprites and the background's tint of `theme`; nothing when it is selected.
    void SetTheme(Theme theme);

    // "light" or "dark", as the sprite names end.
    static std::string_view ThemeName(Theme theme);

private:
    void ResizeHeader(float height, float duration);
};
