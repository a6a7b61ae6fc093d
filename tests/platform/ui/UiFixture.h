#pragma once

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiComponents.h"

// An engine with a 1080 × 1920 screen (one pixel per interface unit), the interface's
// component types and an event system as the scene's first object, plus builders for
// canvases, elements and pointer input.
class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        engine->screen() =
            Screen{static_cast<int>(Canvas::kReferenceWidth), static_cast<int>(Canvas::kReferenceHeight)};
        RegisterUiComponents(engine->components());
        events = engine->scene().CreateObject("EventSystem")->AddComponent<UIEventSystem>();
    }

    GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject* object = engine->scene().CreateObject(name);
        object->AddComponent<Canvas>()->sortOrder = sortOrder;
        return object;
    }

    // An element pinned by its lower-left corner at `lowerLeft` of its parent's lower-left corner.
    GameObject* MakeElement(GameObject* parent, const std::string& name, Vector2 lowerLeft, Vector2 size) {
        GameObject* object = engine->scene().CreateObject(name, &parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.0f);
        rect->anchoredPosition = lowerLeft;
        rect->sizeDelta = size;
        return object;
    }

    UIEventSystem* events = nullptr;
};
