#pragma once

#include <vector>

#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiElement.h"

class Canvas;
class GameObject;
class Scene;

// Walks the interface in drawing order: root canvases by sort order, then each canvas's
// tree depth first, parents before children and earlier siblings before later ones. What
// comes later is drawn over what comes earlier and so is the first to catch a pointer.
class UiTreeWalker {
public:
    // The active, enabled root canvases of the scene, back to front.
    static std::vector<Canvas*> Canvases(const Scene& scene);
    // Lets every active layout group of the canvas arrange its children, outer groups first.
    static void ArrangeLayouts(const Canvas& canvas);
    // Appends the canvas's enabled graphics on active objects, back to front.
    static void Collect(const Canvas& canvas, std::vector<UiElement>& elements);
    // The layouts of every canvas, then all its graphics back to front.
    static std::vector<UiElement> Walk(const Scene& scene);

    static bool Contains(const ScreenRect& rect, Vector2 point);
    // The overlap of two rectangles; of no size when they do not meet.
    static ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);

private:
    struct Inherited {
        RectPlacement placement;
        ScreenRect clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    static void Visit(const GameObject& object, bool isCanvasRoot, Inherited inherited,
                      std::vector<UiElement>& elements);
    static void ArrangeBelow(const GameObject& object);
};
