#pragma once

class ComponentRegistry;

// The interface toolkit's component types ("RectTransform", "Canvas", "Button", ...
// "UIEventSystem"), by the names templates and scenes use for them.
void RegisterUiComponents(ComponentRegistry& registry);
