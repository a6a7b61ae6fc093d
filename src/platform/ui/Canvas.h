#pragma once

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/InstanceList.h"
#include "platform/ui/RectPlacement.h"

// The root of an interface tree. The menus are laid out for a 1080 × 1920 portrait screen;
// other screens scale that whole area to fit, so on a narrower shape (every phone) the width
// matches and the extra height is the menus' to use, and on a wider one (a desktop window)
// the height matches and the sides grow. Nothing of the reference area is ever cut off.
//
// A canvas inside another canvas is part of it: it draws in tree order like any element.
class Canvas : public Component, public InstanceList<Canvas> {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Canvas() { Add(this); }
    ~Canvas() override { Remove(this); }

    // Root canvases draw in rising order; at equal orders later canvases draw over earlier ones.
    int sortOrder = 0;

    void Deserialize(FieldReader& fields) override;

    // No canvas above it: it covers the screen and draws on its own.
    bool isRootCanvas() const;

    // Pixels per interface unit on `screen`.
    static float ScaleFactor(const Screen& screen);
    // The rectangle of a root canvas on the engine's screen: the whole screen, origin at its
    // lower-left corner.
    static RectPlacement ScreenPlacement();
};
