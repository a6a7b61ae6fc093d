/*
 * Ties each concrete interface component class to the name it goes by in templates and scenes, one
 * Register call per type.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

// The strings belong to the data, not to the code: a class can be renamed freely, but changing its
// string means changing the templates and scenes that use it. Selectable has no entry because it
// serves as a base; its "interactable" field is read through Toggle and Slider, whose Deserialize
// calls it first.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Mask>("Mask");
    registry.Register<UIEventSystem>("UIEventSystem");
}
