/*
 * Drives the menu backdrop with tweens and sprite swaps. Show applies the theme at once, grows the
 * header and fades the background in; Hide fades it out, deactivates it and only then applies the
 * theme. Each fade or resize is registered under the object it moves and the hide sequence under
 * this controller, so a new call can kill what still runs and go on from the current values.
 * Initialize must follow Deserialize, since it takes its rectangles from the references read
 * there.
 */
#include "ui/MenusBackgroundController.h"

#include <string>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimations.h"

namespace {

const Color kLightTint{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDarkTint{0.5f, 0.5f, 0.5f, 1.0f};

RectTransform* RectOf(Component* component) {
    return component ? component->gameObject()->GetComponent<RectTransform>() : nullptr;
}

} // namespace

void MenusBackgroundController::Deserialize(FieldReader& fields) {
    fields.Read("TransitionDuration", TransitionDuration);
    fields.Read("_normalHeaderSize", _normalHeaderSize);
    fields.Read("_expandedHeaderSize", _expandedHeaderSize);
    fields.Read("_expandedHeaderSizeByTheme", _expandedHeaderSizeByTheme);
    fields.Read("_normalFooterSize", _normalFooterSize);
    fields.Read("_expandedFooterSize", _expandedFooterSize);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_footer", _footer);
    fields.ReadRef("_menusBackground", _menusBackground);
    fields.ReadRef("_popupsBackground", _popupsBackground);
    fields.ReadRef("_menusContainer", _menusContainer);
    fields.ReadRef("_headerBackground", _headerBackground);
    fields.ReadRef("_footerBackground", _footerBackground);
    fields.ReadRef("_background", _background);
}

void MenusBackgroundController::Initialize() {
    _headerRect = RectOf(_header);
    _footerRect = RectOf(_footer);
    _backgroundRect = RectOf(_menusBackground);
}

void MenusBackgroundController::Show(Theme theme) {
    Show(TransitionDuration, theme);
}

void MenusBackgroundController::Hide(Theme theme) {
    Hide(TransitionDuration, theme);
}

// Switches the look at once, without a tween. The header keeps its present height until the next
// Show, even if the new theme has another expanded one.
void MenusBackgroundController::Transition(Theme theme) {
    SetTheme(theme);
}

void MenusBackgroundController::Show(float duration, Theme theme) {
    IsBackgroundShown = true;
    // A hide still on its way would put the background away under the menu that opens.
    Engine::Current().scheduler().KillTarget(this);
    SetTheme(theme);
    // SetTheme has to come first because it can replace _expandedHeaderSize, the height read here.
    ResizeHeader(_expandedHeaderSize, duration);
    if (CanvasGroup* background = _menusBackground) {
        Scheduler& tweens = Engine::Current().scheduler();
        tweens.KillTarget(background);
        background->gameObject()->SetActive(true);
        tweens
            .To([background] { return background->alpha; }, [background](float a) { background->alpha = a; },
                1.0f, duration)
            .SetId(UIAnimations::kSequenceId)
            .SetTarget(background)
            .SetLink(background->gameObject()->LifetimeToken());
    }
}

void MenusBackgroundController::Hide(float duration, Theme theme) {
    IsBackgroundShown = false;
    ResizeHeader(_normalHeaderSize, duration);
    Scheduler& tweens = Engine::Current().scheduler();
    // A repeated Hide replaces the earlier sequence, so two of them cannot apply their themes one
    // after the other.
    tweens.KillTarget(this);
    Sequence& hide = tweens.NewSequence()
                         .SetId(UIAnimations::kSequenceId)
                         .SetTarget(this)
                         .SetLink(gameObject()->LifetimeToken());
    if (CanvasGroup* background = _menusBackground) {
        tweens.KillTarget(background);
        hide.Append(tweens
                        .To([background] { return background->alpha; },
                            [background](float a) { background->alpha = a; }, 0.0f, duration)
                        .SetTarget(background));
        hide.AppendCallback([background] { background->gameObject()->SetActive(false); });
    } else {
        // With no background to fade, an equal wait keeps the theme change at the end of the
        // duration.
        hide.AppendInterval(duration);
    }
    // A Show before this point kills the sequence, and the theme given to Hide is then not
    // applied.
    hide.AppendCallback([this, theme] { SetTheme(theme); });
}

void MenusBackgroundController::SetTheme(Theme theme) {
    // Light is the starting selection, so a first call with Light leaves the template's sprites,
    // tint and header size as they are.
    if (theme == _themeSelected) return;
    _themeSelected = theme;
    const auto index = static_cast<size_t>(theme);
    if (!_expandedHeaderSizeByTheme.empty()) {
        // The theme's number picks the height: with 250 and 300 listed, Dark (1) takes 300; with
        // 250 alone, it falls back to entry 0.
        _expandedHeaderSize =
            _expandedHeaderSizeByTheme[index < _expandedHeaderSizeByTheme.size() ? index : 0];
    }
    const std::string name(ThemeName(theme));
    if (_headerBackground) _headerBackground->sprite = "tab_main_menu_" + name;
    if (_footerBackground) _footerBackground->sprite = "tab_main_menu_inverse_" + name;
    if (_background) _background->color = theme == Theme::Light ? kLightTint : kDarkTint;
}

std::string_view MenusBackgroundController::ThemeName(Theme theme) {
    return theme == Theme::Dark ? "dark" : "light";
}

void MenusBackgroundController::ResizeHeader(float height, float duration) {
    RectTransform* rect = _headerRect;
    if (!rect) return;
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.KillTarget(rect);
    // Starts from the height the header has now, so an interrupted resize goes on without a jump.
    // OutBack overshoots before settling: from 50 to 250 the bar briefly exceeds 250.
    tweens
        .To([rect] { return rect->size().y; }, [rect](float h) { rect->SetSize(Vector2(rect->size().x, h)); },
            height, duration)
        .SetEase(Ease::OutBack)
        .SetId(UIAnimations::kSequenceId)
        .SetTarget(rect)
        .SetLink(rect->gameObject()->LifetimeToken());
}
