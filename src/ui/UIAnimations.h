#pragma once

#include <vector>

class CanvasGroup;
class Sequence;

// The moves every menu is built from: a header that slides in from the side, body groups that
// drop into place one after the other, and plain fades. Positions are anchored positions in
// interface units, read when the sequence is built; every sequence carries the id "UI".
//
// A menu's header rests at x = 0: opening slides it in from -100, closing slides it out to
// -100 and leaves it at +100. Body groups rest at their template position y0: closing slides
// them down to y0 - 100 and leaves them at y0 + 100, opening drops them from there into place
// with a slight overshoot. A missing (null) group is skipped.
class UIAnimations {
public:
    // Seconds between the starts of two body groups.
    static constexpr float DelayBetweenGroups = 0.05f;
    // The id of every interface sequence.
    static constexpr const char* kSequenceId = "UI";
    // How far headers and groups travel.
    static constexpr float kMenuOffset = 100.0f;

    // The header over one step of duration / (groups + 1), the groups over the rest, group i
    // starting (i + 1) x DelayBetweenGroups after the sequence.
    static Sequence& ShowMenu(CanvasGroup* header, const std::vector<CanvasGroup*>& groups, float duration);
    // The same steps backwards; all groups leave together.
    static Sequence& HideMenu(CanvasGroup* header, const std::vector<CanvasGroup*>& groups, float duration);

    // Fades in over `duration` while moving by `xOffset` (out-back); touchable at the end.
    static Sequence& ShowHorizontalIn(CanvasGroup* group, float duration, float xOffset);
    // Fades out while moving by `xOffset` (out-quad); with `reposition` it then waits at
    // x - xOffset; deactivated at the end.
    static Sequence& HideHorizontalOut(CanvasGroup* group, float duration, float xOffset, bool reposition);
    // Fades in while moving by `yOffset` (out-back). A group with a layout element first grows
    // back from nothing to its preferred size, then fades.
    static Sequence& ShowVerticalIn(CanvasGroup* group, float duration, float yOffset);
    // Group i starts i x DelayBetweenGroups after the sequence.
    static Sequence& ShowVerticalIn(const std::vector<CanvasGroup*>& groups, float duration, float yOffset);
    // Fades out while moving by `yOffset` (out-quad); deactivated at the end.
    static Sequence& HideVerticalOut(CanvasGroup* group, float duration, float yOffset, bool reposition);
    // Every group together, always repositioned.
    static Sequence& HideVerticalOut(const std::vector<CanvasGroup*>& groups, float duration, float yOffset);
    // Fades to 1 without catching touches meanwhile.
    static Sequence& ShowGroupFadeIn(CanvasGroup* group, float duration);
    // Fades to 0, then stops catching touches.
    static Sequence& HideGroupFadeOut(CanvasGroup* group, float duration);
};
