/*
 * Flattens the canvases of a scene into one back-to-front list of elements, which both drawing and
 * pointer hits rely on. Walk sorts the root canvases, then for each one arranges its layout groups
 * and collects its graphics. Visit carries placement, clip, alpha and raycast blocking down the
 * tree and writes them into each element it adds.
 */
#include "platform/ui/UiTreeWalker.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace {

// The canvas's place in its scene's tree, root first, so that canvases of the same order keep tree order.
std::vector<int> TreeOrder(const GameObject& object) {
    // Gathered from the canvas upwards and then reversed, so that comparing two lists decides at
    // the highest level where they differ: {1, 2} comes before {1, 3} and before {2, 0}.
    std::vector<int> order;
    for (const Transform* node = &object.transform(); node; node = node->parent())
        order.push_back(node->GetSiblingIndex());
    std::reverse(order.begin(), order.end());
    return order;
}

// Shown with every object above it, and no canvas above it (the canvases below a root canvas belong to it,
// whether it is enabled or not).
bool IsShownRoot(const Canvas& canvas) {
    for (const Transform* node = canvas.transform(); node; node = node->parent()) {
        const GameObject& object = *node->gameObject();
        if (!object.activeSelf() || object.destroyed()) return false;
        // The walk starts at the canvas's own object, which must not count as a canvas above
        // itself.
        if (&object != canvas.gameObject() && object.GetComponent<Canvas>()) return false;
    }
    return true;
}

} // namespace

std::vector<Canvas*> UiTreeWalker::Canvases(const Scene& scene) {
    // The canvases are few and the world is large: start from the canvases, not from the tree.
    std::vector<std::pair<std::vector<int>, Canvas*>> found;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->gameObject() || &canvas->gameObject()->scene() != &scene) continue;
        if (!canvas->enabled() || !IsShownRoot(*canvas)) continue;
        found.emplace_back(TreeOrder(*canvas->gameObject()), canvas);
    }
    // A lower sortOrder comes first and so lies further back. Tree order settles ties, which keeps
    // equal canvases from swapping places between frames.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder) return a.second->sortOrder < b.second->sortOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    for (const auto& entry : found)
        canvases.push_back(entry.second);
    return canvases;
}

void UiTreeWalker::ArrangeLayouts(const Canvas& canvas) {
    ArrangeBelow(*canvas.gameObject());
}

void UiTreeWalker::ArrangeBelow(const GameObject& object) {
    // A hidden object ends the descent, so the groups below it are not arranged until it is shown.
    if (!object.activeSelf() || object.destroyed()) return;
    // Groups are arranged from the top down, so a nested group starts from the place its parent
    // group has just given it. A disabled group is skipped, but the groups below it still run.
    for (auto* group : object.GetComponents<LayoutGroup>()) {
        if (group->enabled()) group->Arrange();
    }
    for (auto* child : object.transform().children())
        ArrangeBelow(*child->gameObject());
}

void UiTreeWalker::Collect(const Canvas& canvas, std::vector<UiElement>& elements) {
    const Screen& screen = Engine::Current().screen();
    Inherited start;
    start.placement = Canvas::ScreenPlacement();
    start.clip = ScreenRect{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // ScreenPlacement already stands for the canvas, so the flag keeps Visit from applying the
    // root's own RectTransform on top of it.
    Visit(*canvas.gameObject(), true, start, elements);
}

std::vector<UiElement> UiTreeWalker::Walk(const Scene& scene) {
    std::vector<UiElement> elements;
    for (auto* canvas : Canvases(scene)) {
        // Must come before Collect, which reads the positions that the layout groups set.
        ArrangeLayouts(*canvas);
        Collect(*canvas, elements);
    }
    return elements;
}

// `inherited` is taken by value: what an object changes reaches its own children but never its
// siblings. An object's graphics are added before its children's, so children are drawn over their
// parent and are hit first.
void UiTreeWalker::Visit(const GameObject& object, bool isCanvasRoot, Inherited inherited,
                         std::vector<UiElement>& elements) {
    if (!object.activeSelf() || object.destroyed()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes its parent's placement on unchanged.
    if (rect && !isCanvasRoot) inherited.placement = RectTransform::Place(inherited.placement, *rect);
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25. Blocking can only be lost on the way
        // down: once a group above lets pointers through, no group below can stop them again.
        inherited.alpha *= group->alpha;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    const ScreenRect area = RectTransform::ToScreen(inherited.placement);
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        UiElement element;
        element.graphic = graphic;
        element.rect = area;
        element.clip = inherited.clip;
        element.alpha = inherited.alpha;
        element.pixelScale = inherited.placement.scale.y;
        element.catchesPointer = graphic->raycastTarget && inherited.blocksRaycasts;
        elements.push_back(element);
    }
    const auto* mask = object.GetComponent<Mask>();
    // Applied after the object's own graphics were added, so a mask clips its children but not
    // itself. Nested masks can only narrow the clip.
    if (mask && mask->enabled()) inherited.clip = Intersection(inherited.clip, area);
    for (auto* child : object.transform().children())
        Visit(*child->gameObject(), false, inherited, elements);
}

bool UiTreeWalker::Contains(const ScreenRect& rect, Vector2 point) {
    // The right and bottom edges are left out, so of two rectangles meeting at x 100 only the
    // right one contains that point, and one of zero size contains none.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

ScreenRect UiTreeWalker::Intersection(const ScreenRect& a, const ScreenRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet would give a negative size: spans 0 to 50 and 80 to 100 give
    // left 80 and right 50, and the width of -30 becomes 0.
    return ScreenRect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}
