#pragma once

#include <string>
#include <vector>

#include "layout/LayoutFinding.h"
#include "layout/LayoutRules.h"
#include "platform/ui/UiDrawList.h"

class GameObject;
class Scene;
class TextMeasurer;

// Checks that an interface fits the engine's current window: every active label's text
// measured with `measurer` at the size it is drawn and with its wrapping, every drawn
// element and tap target inside the window, and no two tap targets overlapping.
//
// Tap targets are the enabled Selectables that take presses or drags (buttons, toggles),
// shown (alpha above 0), under groups that block raycasts and not wholly hidden by a mask.
// Two of them overlap when their rectangles share more than a pixel each way, unless
//  - one is the other's ancestor (a button inside a row button is the row's own part),
//  - one rectangle lies wholly inside the other (a close button on a tappable card, a dialog
//    on a tap-to-close backdrop: the smaller one is drawn over and wins its area), or
//  - the earlier one is covered: a pointer-catching graphic outside its own subtree, drawn
//    after it and before the later one, covers its whole rectangle (a popup's backdrop, a
//    canvas of a higher sort order). The player cannot reach it while the later one shows.
//  - the earlier one follows the world on a canvas drawn below the later one's (a tip over a
//    shop passing under the HUD; the rules name those canvases): where they meet the interface
//    is drawn on top and takes the tap, and what shows of the tip is still the tip's. Where the
//    rules say tips must keep clear of the interface, a tip under any of its panels or tap targets
//    is an overlap.
class LayoutChecker {
public:
    LayoutChecker(TextMeasurer& measurer, LayoutRules rules) : _measurer(measurer), _rules(rules) {}

    // Lays out and checks every shown root canvas of the scene together, in drawing order.
    std::vector<LayoutFinding> Check(const Scene& scene) const;
    // Lays out the canvas above `root` and checks only `root` and what lies below it.
    std::vector<LayoutFinding> Check(const GameObject& root) const;

    // One line for a test's failure message: the kind, the path, the text, the sizes, the window.
    static std::string Describe(const LayoutFinding& finding);
    // All findings, one a line.
    static std::string Describe(const std::vector<LayoutFinding>& findings);
    // The names from the root down to `object`, joined by '/'.
    static std::string PathOf(const GameObject& object);

private:
    struct Visited;
    struct Inherited;
    void Visit(const GameObject& object, bool isCanvasRoot, Inherited inherited,
               std::vector<Visited>& visited) const;
    std::vector<LayoutFinding> Judge(const std::vector<Visited>& visited) const;
    void CheckLabels(const Visited& node, std::vector<LayoutFinding>& findings) const;
    void CheckBounds(const Visited& node, std::vector<LayoutFinding>& findings) const;
    void CheckOverlaps(const std::vector<Visited>& visited, std::vector<LayoutFinding>& findings) const;
    void CheckTipsUnderInterface(const std::vector<Visited>& visited,
                                 std::vector<LayoutFinding>& findings) const;
    bool OnWorldCanvas(const GameObject& object) const;
    void CheckTargetSize(const Visited& node, std::vector<LayoutFinding>& findings) const;
    LayoutFinding Finding(LayoutFinding::Kind kind, const Visited& node) const;

    TextMeasurer& _measurer;
    LayoutRules _rules;
};
