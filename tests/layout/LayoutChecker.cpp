/*
 * Flattens the active objects under one or more canvases into a single list in drawing order, each
 * with its screen rectangle, visible part, alpha and pointer flags, then judges that list. Both
 * Check overloads arrange the layouts first, seed the state inherited from above, let Visit
 * recurse through the tree and hand the list to Judge. Judge runs the checks that look at one
 * object first, then those that compare pairs. The pair checks rely on the list being depth first:
 * a later index is drawn later, and subtreeEnd separates an object's descendants from what follows
 * it.
 */
#include "layout/LayoutChecker.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMeasurer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTreeWalker.h"

// One object of the interface as the walk found it, in drawing order.
struct LayoutChecker::Visited {
    // Borrowed from the scene; the list lives no longer than one Check call.
    const GameObject* object = nullptr;
    // The unclipped rectangle. Text fit and tap target size are judged on it, while bounds and
    // overlaps use the visible part.
    ScreenRect rect;
    // What the masks above leave of it (its whole rectangle when none clips it).
    ScreenRect visible;
    // Product of the alphas of the enabled groups from the object upwards; 0 means nothing shows.
    float alpha = 1.0f;
    // Pixels per unit of its own space.
    float pixelScale = 1.0f;
    // The index just past its last descendant.
    size_t subtreeEnd = 0;
    // Has at least one enabled Graphic. Alpha is not part of this flag or the two below, so the
    // checks test it separately.
    bool drawn = false;
    // Has an enabled graphic that is a raycast target, under groups that all block raycasts.
    bool catchesPointer = false;
    bool tappable = false;
};

// What an object takes from the objects above it.
struct LayoutChecker::Inherited {
    // Placement of the nearest rectangle above. An object without a RectTransform passes it on
    // unchanged.
    RectPlacement placement;
    // No value means no mask above, which differs from an empty rectangle: that one hides
    // everything below it.
    std::optional<ScreenRect> clip;
    float alpha = 1.0f;
    // Stays true while every enabled group on the way down blocks raycasts; one that doesn't turns
    // it off for its whole subtree.
    bool blocksRaycasts = true;
};

namespace {

float Right(const ScreenRect& rect) {
    return rect.x + rect.width;
}
float Bottom(const ScreenRect& rect) {
    return rect.y + rect.height;
}

// Edges may coincide, and each side may stick out by the tolerance: with 0.5 and an outer right
// edge of 540, an inner edge at 540.5 passes and one at 541 fails.
bool Inside(const ScreenRect& inner, const ScreenRect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           Right(inner) <= Right(outer) + tolerance && Bottom(inner) <= Bottom(outer) + tolerance;
}

// Takes presses or drags: a button, a toggle. A slider here only shows a value.
bool TakesPointers(const GameObject& object) {
    for (auto* selectable : object.GetComponents<Selectable>()) {
        // A disabled one is passed over rather than ending the search, as another Selectable on
        // the same object may still count.
        if (!selectable->enabled()) continue;
        // Asks whether the Selectable itself is also a handler; a handler that is a separate
        // component does not count.
        if (dynamic_cast<const PointerPressHandler*>(selectable) ||
            dynamic_cast<const PointerDragHandler*>(selectable))
            return true;
    }
    return false;
}

// Climbs past nested canvases to the root one, whose sort order and name the checks compare. Null
// when there is none above.
const Canvas* RootCanvasAbove(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    while (canvas && !canvas->isRootCanvas()) {
        const Transform* above = canvas->transform()->parent();
        // Resumes from the nested canvas's parent object, so that each round moves up the tree.
        canvas = above ? above->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    }
    return canvas;
}

ScreenRect Window() {
    const Screen& screen = Engine::Current().screen();
    return ScreenRect{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

std::string Size(Vector2 size) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << size.x << "x" << size.y;
    return out.str();
}

std::string Rect(const ScreenRect& rect) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "(" << rect.x << ", " << rect.y << " " << rect.width << "x" << rect.height << ")";
    return out.str();
}

} // namespace

// All canvases go into one list, so that indexes also tell the drawing order between objects of
// different canvases.
std::vector<LayoutFinding> LayoutChecker::Check(const Scene& scene) const {
    std::vector<Visited> visited;
    for (const Canvas* canvas : UiTreeWalker::Canvases(scene)) {
        // Must come before Visit, which reads the rectangles that the arranging sets.
        UiTreeWalker::ArrangeLayouts(*canvas);
        Inherited start;
        start.placement = Canvas::ScreenPlacement();
        Visit(*canvas->gameObject(), true, start, visited);
    }
    return Judge(visited);
}

std::vector<LayoutFinding> LayoutChecker::Check(const GameObject& root) const {
    // Visit looks at activeSelf alone, so an inactive ancestor of the root has to be caught here.
    if (!root.activeInHierarchy()) return {};
    // Arranged from the root canvas down, not from `root`, because layouts above can decide the
    // size and position of `root`.
    if (const Canvas* canvas = RootCanvasAbove(root)) UiTreeWalker::ArrangeLayouts(*canvas);
    std::vector<Visited> visited;
    Inherited start;
    start.placement = Canvas::ScreenPlacement();
    const auto* canvas = root.GetComponent<Canvas>();
    // A root canvas starts from the screen placement and inherits nothing; anything else has to
    // collect what its ancestors impose.
    const bool isCanvasRoot = canvas && canvas->isRootCanvas();
    const Transform* above = root.transform().parent();
    if (!isCanvasRoot && above) {
        const GameObject& parent = *above->gameObject();
        // Placed in the nearest rectangle above it, as the walk from its canvas would place it.
        for (const Transform* node = above; node; node = node->parent()) {
            if (const auto* rect = node->gameObject()->GetComponent<RectTransform>()) {
                start.placement = rect->placement();
                break;
            }
        }
        // Asked of the parent because Visit applies the root's own groups. Asking the root would
        // count them twice: an alpha of 0.5 would become 0.25.
        start.alpha = CanvasGroup::EffectiveAlpha(parent);
        start.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(parent);
        for (const Transform* node = above; node; node = node->parent()) {
            const GameObject& object = *node->gameObject();
            const auto* mask = object.GetComponent<Mask>();
            const auto* rect = object.GetComponent<RectTransform>();
            // A disabled mask does not clip, and one without a rectangle has no area to clip to.
            if (!mask || !mask->enabled() || !rect) continue;
            const ScreenRect area = rect->screenRect();
            // Every mask up to the top narrows the clip, matching what nested masks do during a
            // walk from the canvas.
            start.clip = start.clip ? UiTreeWalker::Intersection(*start.clip, area) : area;
        }
    }
    Visit(root, isCanvasRoot, start, visited);
    return Judge(visited);
}

// `inherited` is passed by value, so what this object adds reaches its descendants but not its
// siblings. The object is appended before its children, which puts parents ahead of them in the
// list.
void LayoutChecker::Visit(const GameObject& object, bool isCanvasRoot, Inherited inherited,
                          std::vector<Visited>& visited) const {
    if (!object.activeSelf() || object.destroyed()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    // A root canvas keeps the screen placement it was given; placing its own rectangle inside that
    // would apply it a second time.
    if (rect && !isCanvasRoot) inherited.placement = RectTransform::Place(inherited.placement, *rect);
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        inherited.alpha *= group->alpha;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    Visited node;
    node.object = &object;
    node.rect = RectTransform::ToScreen(inherited.placement);
    node.visible = inherited.clip ? UiTreeWalker::Intersection(node.rect, *inherited.clip) : node.rect;
    node.alpha = inherited.alpha;
    node.pixelScale = inherited.placement.scale.y;
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        node.drawn = true;
        node.catchesPointer = node.catchesPointer || (graphic->raycastTarget && inherited.blocksRaycasts);
    }
    node.tappable = inherited.blocksRaycasts && TakesPointers(object);
    // Kept as an index, not a reference, because the recursion appends to the vector and may move
    // its elements.
    const size_t index = visited.size();
    visited.push_back(node);

    const auto* mask = object.GetComponent<Mask>();
    // The visible part is already cut by the masks above, so nested masks can only narrow the
    // clip. Set after the node is stored: a mask does not clip itself, just its children.
    if (mask && mask->enabled()) inherited.clip = node.visible;
    for (auto* child : object.transform().children())
        Visit(*child->gameObject(), false, inherited, visited);
    // Known once the children are done. A node at index 3 with two descendants at 4 and 5 gets 6;
    // a leaf at 3 gets 4.
    visited[index].subtreeEnd = visited.size();
}

// Findings about single objects come first, in drawing order with parents before children, and the
// overlaps follow.
std::vector<LayoutFinding> LayoutChecker::Judge(const std::vector<Visited>& visited) const {
    std::vector<LayoutFinding> findings;
    for (const Visited& node : visited) {
        // Faded out or scrolled out of its viewport: nothing of it is on the screen.
        if (node.alpha <= 0.0f || node.visible.width <= 0.0f || node.visible.height <= 0.0f) continue;
        CheckLabels(node, findings);
        CheckBounds(node, findings);
        if (_rules.strictness == LayoutRules::Strictness::Comfort) CheckTargetSize(node, findings);
    }
    // The pair checks take the whole list and filter it themselves, since they need the original
    // indexes.
    CheckOverlaps(visited, findings);
    if (_rules.tipsClearOfInterface) CheckTipsUnderInterface(visited, findings);
    return findings;
}

// Fills what all kinds share. The caller adds the text, sizes and bounds, whose meaning depends on
// the kind. The rectangle is the visible part.
LayoutFinding LayoutChecker::Finding(LayoutFinding::Kind kind, const Visited& node) const {
    LayoutFinding finding;
    finding.kind = kind;
    finding.path = PathOf(*node.object);
    finding.rect = node.visible;
    finding.window = Engine::Current().screen();
    return finding;
}

void LayoutChecker::CheckLabels(const Visited& node, std::vector<LayoutFinding>& findings) const {
    const float canvasScale = Canvas::ScaleFactor(Engine::Current().screen());
    for (const auto* label : node.object->GetComponents<Label>()) {
        // An empty label has nothing to measure.
        if (!label->enabled() || label->text.empty()) continue;
        // Measured as the window draws it: at its pixel size, wrapped at its box's width.
        const float pixels = label->FittedFontSize(node.rect.width, node.pixelScale);
        // An unwrapped label passes a width of 0, yet may still come back as several lines.
        const auto lines = _measurer.WrapLines(label->text, pixels, label->wrap ? node.rect.width : 0.0f);
        float width = 0.0f;
        for (const auto& line : lines)
            width = std::max(width, _measurer.LineWidth(line, pixels));
        const float height = _measurer.LineHeight(pixels) * static_cast<float>(lines.size());
        // One line of unwrapped text may reach into the box's margins with its leading; text
        // of several lines must fit its box's height.
        const bool heightCounts = label->wrap || lines.size() > 1;
        // Compared with the full box, so a label partly cut by a mask is not reported for that.
        if (width > node.rect.width + _rules.tolerance ||
            (heightCounts && height > node.rect.height + _rules.tolerance)) {
            LayoutFinding finding = Finding(LayoutFinding::Kind::Overflow, node);
            finding.text = label->text;
            finding.measured = Vector2(width, height);
            finding.available = Vector2(node.rect.width, node.rect.height);
            findings.push_back(finding);
        }
        // Back from pixels to canvas units, so one limit serves all window sizes: 30 pixels at a
        // canvas scale of 1.5 are 20 units.
        const float referenceSize = pixels / canvasScale;
        if (_rules.strictness == LayoutRules::Strictness::Comfort &&
            referenceSize < _rules.smallestFontSize - _rules.tolerance) {
            LayoutFinding finding = Finding(LayoutFinding::Kind::SmallText, node);
            finding.text = label->text;
            finding.measured = Vector2(referenceSize);
            finding.available = Vector2(_rules.smallestFontSize);
            findings.push_back(finding);
        }
    }
}

void LayoutChecker::CheckBounds(const Visited& node, std::vector<LayoutFinding>& findings) const {
    // A bare container neither shows nor takes anything, so it may reach past the window.
    if (!node.drawn && !node.tappable) return;
    const ScreenRect window = Window();
    // Tap targets and labels with text count as content and must stay in the safe area; a plain
    // background needs to stay only in the window.
    bool content = node.tappable;
    std::string text;
    for (const auto* label : node.object->GetComponents<Label>()) {
        if (!label->enabled() || label->text.empty()) continue;
        content = true;
        // With several labels on one object, the last one's text is reported.
        text = label->text;
    }
    ScreenRect bounds = window;
    // Cut to the window, so a safe area larger than it cannot loosen the check. With a safe area
    // from 50 to 930 in a 960 pixel window, a button at y 20 is reported and a background at y 0
    // is not.
    if (content && _rules.safeArea) bounds = UiTreeWalker::Intersection(*_rules.safeArea, window);
    if (Inside(node.visible, bounds, _rules.tolerance)) return;
    LayoutFinding finding = Finding(LayoutFinding::Kind::OffScreen, node);
    finding.text = text;
    finding.bounds = bounds;
    finding.measured = Vector2(node.visible.width, node.visible.height);
    finding.available = Vector2(bounds.width, bounds.height);
    findings.push_back(finding);
}

void LayoutChecker::CheckTargetSize(const Visited& node, std::vector<LayoutFinding>& findings) const {
    if (!node.tappable) return;
    const float canvasScale = Canvas::ScaleFactor(Engine::Current().screen());
    // Uses the whole rectangle, so a button half scrolled out of view is not taken for a small
    // one. At a canvas scale of 1.5, 60 pixels count as 40 units.
    const Vector2 size = Vector2(node.rect.width, node.rect.height) / canvasScale;
    if (std::min(size.x, size.y) >= _rules.smallestTapTarget - _rules.tolerance) return;
    LayoutFinding finding = Finding(LayoutFinding::Kind::SmallTarget, node);
    finding.measured = size;
    finding.available = Vector2(_rules.smallestTapTarget);
    findings.push_back(finding);
}

void LayoutChecker::CheckOverlaps(const std::vector<Visited>& visited,
                                  std::vector<LayoutFinding>& findings) const {
    // Holds positions in `visited`, not nodes, because the ancestor and cover tests compare
    // positions.
    std::vector<size_t> targets;
    for (size_t i = 0; i < visited.size(); ++i) {
        const Visited& node = visited[i];
        if (node.tappable && node.alpha > 0.0f && node.visible.width > 0.0f && node.visible.height > 0.0f)
            targets.push_back(i);
    }
    // Edges that touch, or share a rounding pixel, are not an overlap.
    constexpr float kSmallestOverlap = 1.0f;
    for (size_t a = 0; a < targets.size(); ++a) {
        const Visited& earlier = visited[targets[a]];
        for (size_t b = a + 1; b < targets.size(); ++b) {
            const size_t laterIndex = targets[b];
            const Visited& later = visited[laterIndex];
            // Later targets inside the subtree range are descendants of the earlier one.
            if (laterIndex < earlier.subtreeEnd) continue;
            const ScreenRect shared = UiTreeWalker::Intersection(earlier.visible, later.visible);
            // Also drops pairs that do not meet at all. Both sides must exceed the limit, so a
            // strip exactly 1 pixel wide passes.
            if (shared.width <= kSmallestOverlap || shared.height <= kSmallestOverlap) continue;
            if (Inside(earlier.visible, later.visible, _rules.tolerance) ||
                Inside(later.visible, earlier.visible, _rules.tolerance))
                continue;
            const Canvas* below = RootCanvasAbove(*earlier.object);
            const Canvas* above = RootCanvasAbove(*later.object);
            // The order must be strictly lower; canvases of equal order get no exemption.
            if (below && above && below->sortOrder < above->sortOrder && OnWorldCanvas(*earlier.object))
                continue;
            bool covered = false;
            // Scans what is drawn strictly between the two, past the earlier one's own subtree:
            // with subtreeEnd 4 and the later target at 9, indexes 4 to 8. A single graphic must
            // cover the whole visible part; two that each hide half do not count.
            for (size_t k = earlier.subtreeEnd; k < laterIndex && !covered; ++k) {
                covered = visited[k].catchesPointer && Inside(earlier.visible, visited[k].visible, 0.0f);
            }
            if (covered) continue;
            LayoutFinding finding = Finding(LayoutFinding::Kind::Overlap, earlier);
            finding.otherPath = PathOf(*later.object);
            finding.bounds = later.visible;
            finding.measured = Vector2(shared.width, shared.height);
            findings.push_back(finding);
        }
    }
}

// Matches the root canvas's object name exactly, so an instantiated template needs its full name,
// such as "Tip(Clone)". False when there is no root canvas.
bool LayoutChecker::OnWorldCanvas(const GameObject& object) const {
    const Canvas* canvas = RootCanvasAbove(object);
    return canvas && std::find(_rules.worldCanvases.begin(), _rules.worldCanvases.end(),
                               canvas->gameObject()->name) != _rules.worldCanvases.end();
}

// Stricter than the overlap check: covers include panels that merely catch the pointer, and a tip
// lying wholly inside one is reported too.
void LayoutChecker::CheckTipsUnderInterface(const std::vector<Visited>& visited,
                                            std::vector<LayoutFinding>& findings) const {
    constexpr float kSmallestOverlap = 1.0f;
    const auto shows = [](const Visited& node) {
        return node.alpha > 0.0f && node.visible.width > 0.0f && node.visible.height > 0.0f;
    };
    for (size_t i = 0; i < visited.size(); ++i) {
        const Visited& tip = visited[i];
        if (!tip.tappable || !shows(tip) || !OnWorldCanvas(*tip.object)) continue;
        const Canvas* tipCanvas = RootCanvasAbove(*tip.object);
        // Starts past the tip's own subtree, so its parts cannot count as covering it.
        for (size_t k = tip.subtreeEnd; k < visited.size(); ++k) {
            const Visited& cover = visited[k];
            if (!(cover.catchesPointer || cover.tappable) || !shows(cover) || OnWorldCanvas(*cover.object))
                continue;
            const Canvas* coverCanvas = RootCanvasAbove(*cover.object);
            // `tipCanvas` cannot be null here, because OnWorldCanvas has already found a root
            // canvas for the tip.
            if (!coverCanvas || coverCanvas->sortOrder <= tipCanvas->sortOrder) continue;
            const ScreenRect shared = UiTreeWalker::Intersection(tip.visible, cover.visible);
            if (shared.width <= kSmallestOverlap || shared.height <= kSmallestOverlap) continue;
            LayoutFinding finding = Finding(LayoutFinding::Kind::Overlap, tip);
            finding.otherPath = PathOf(*cover.object);
            finding.bounds = cover.visible;
            finding.measured = Vector2(shared.width, shared.height);
            findings.push_back(finding);
            // One finding a tip, naming the first cover in drawing order, however many lie over
            // it.
            break;
        }
    }
}

// Reads the window size stored in the finding, so the line stays right after the window changes.
std::string LayoutChecker::Describe(const LayoutFinding& finding) {
    std::ostringstream out;
    out << finding.window.width << "x" << finding.window.height << " ";
    // One line each: the text's own line breaks are shown as \n.
    std::string quoted;
    if (!finding.text.empty()) {
        quoted = " \"";
        for (char c : finding.text)
            quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
        quoted += "\"";
    }
    // The fields mean different things by kind: `measured` is in pixels for overflow and overlap
    // but in canvas units for the two size kinds, where `available.x` holds the limit.
    switch (finding.kind) {
    case LayoutFinding::Kind::Overflow:
        out << "overflow: " << finding.path << quoted << " needs " << Size(finding.measured) << " px, has "
            << Size(finding.available) << " px";
        break;
    case LayoutFinding::Kind::OffScreen:
        out << "off screen: " << finding.path << quoted << " at " << Rect(finding.rect) << " reaches past "
            << Rect(finding.bounds);
        break;
    case LayoutFinding::Kind::Overlap:
        out << "overlap: " << finding.path << " " << Rect(finding.rect) << " and " << finding.otherPath << " "
            << Rect(finding.bounds) << " share " << Size(finding.measured) << " px";
        break;
    case LayoutFinding::Kind::SmallTarget:
        out << "small tap target: " << finding.path << " is " << Size(finding.measured)
            << " units, the smaller side must be at least " << finding.available.x;
        break;
    case LayoutFinding::Kind::SmallText:
        out << "small text: " << finding.path << quoted << " is " << finding.measured.x
            << " units high, at least " << finding.available.x;
        break;
    }
    return out.str();
}

// Every finding ends in a newline, so the newlines count the findings; no findings give an empty
// string.
std::string LayoutChecker::Describe(const std::vector<LayoutFinding>& findings) {
    std::string all;
    for (const auto& finding : findings)
        all += Describe(finding) + "\n";
    return all;
}

// Built from the object upwards by putting each parent's name in front. Siblings of the same name
// share a path.
std::string LayoutChecker::PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* node = object.transform().parent(); node; node = node->parent())
        path = node->gameObject()->name + "/" + path;
    return path;
}
