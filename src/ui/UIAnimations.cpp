/*
 * Builds the tween sequences that slide, fade and resize interface groups in and out. The menu
 * methods combine the header's horizontal move with the vertical moves of the groups, and the list
 * overloads hand each group to the single-group ones. All sequences carry the same id. Start
 * positions and sizes are read when a method is called, not when its part of the sequence begins,
 * so anything that prepares them must come first. A null group gives an empty sequence, which a
 * caller can still insert.
 */
#include "ui/UIAnimations.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace {

Scheduler& Tweens() {
    return Engine::Current().scheduler();
}

Sequence& NewUiSequence() {
    return Tweens().NewSequence().SetId(UIAnimations::kSequenceId);
}

// The target is the key by which CompleteTarget(group) finds a running fade. The lambdas hold a
// bare pointer, so the link ties the tween to the life of the group's object; Move and Resize do
// the same.
Tween& Fade(CanvasGroup* group, float to, float duration) {
    return Tweens()
        .To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to, duration)
        .SetTarget(group)
        .SetLink(group->gameObject()->LifetimeToken());
}

Tween& Move(RectTransform* rect, Vector2 to, float duration, Ease ease) {
    return Tweens()
        .To([rect] { return rect->anchoredPosition; }, [rect](Vector2 at) { rect->anchoredPosition = at; },
            to, duration)
        .SetEase(ease)
        .SetTarget(rect)
        .SetLink(rect->gameObject()->LifetimeToken());
}

Tween& Resize(LayoutElement* element, Vector2 to, float duration) {
    return Tweens()
        .To([element] { return Vector2(element->preferredWidth, element->preferredHeight); },
            [element](Vector2 size) {
                element->preferredWidth = size.x;
                element->preferredHeight = size.y;
            },
            to, duration)
        .SetTarget(element)
        .SetLink(element->gameObject()->LifetimeToken());
}

RectTransform* RectOf(CanvasGroup* group) {
    return group->gameObject()->GetComponent<RectTransform>();
}

} // namespace

Sequence& UIAnimations::ShowMenu(CanvasGroup* header, const std::vector<CanvasGroup*>& groups,
                                 float duration) {
    Sequence& sequence = NewUiSequence();
    // `duration` is shared out, not the total length. With 0.6 s and two groups the header gets
    // 0.2 s and each group 0.4 s, but the groups also start late and one with a LayoutElement
    // takes twice its time. The added 1 stands for the header and keeps an empty list from
    // dividing by zero.
    const float step = duration / static_cast<float>(groups.size() + 1);
    if (header) {
        // The header waits off to the left and slides into its rest place at 0.
        if (RectTransform* rect = RectOf(header)) rect->anchoredPosition.x = -kMenuOffset;
        sequence.Insert(0.0f, ShowHorizontalIn(header, step, kMenuOffset));
    }
    // The groups move down by kMenuOffset from where they stand, so they must wait that far above
    // their rest place. HideMenu leaves them there; showing twice without hiding would end too
    // low.
    sequence.Insert(DelayBetweenGroups, ShowVerticalIn(groups, duration - step, -kMenuOffset));
    return sequence;
}

Sequence& UIAnimations::HideMenu(CanvasGroup* header, const std::vector<CanvasGroup*>& groups,
                                 float duration) {
    Sequence& sequence = NewUiSequence();
    const float step = duration / static_cast<float>(groups.size() + 1);
    if (header) {
        // The slide is relative, so the header is first put at its rest place, even if an earlier
        // animation left it elsewhere.
        if (RectTransform* rect = RectOf(header)) rect->anchoredPosition.x = 0.0f;
        sequence.Insert(0.0f, HideHorizontalOut(header, step, -kMenuOffset, true));
    }
    sequence.Insert(DelayBetweenGroups, HideVerticalOut(groups, duration - step, -kMenuOffset));
    return sequence;
}

Sequence& UIAnimations::ShowHorizontalIn(CanvasGroup* group, float duration, float xOffset) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    // Ends a fade still running on this group, so that two tweens do not write its alpha at once.
    Tweens().CompleteTarget(group);
    group->gameObject()->SetActive(true);
    group->interactable = false;
    sequence.Append(Fade(group, 1.0f, duration));
    if (RectTransform* rect = RectOf(group)) {
        const Vector2 at = rect->anchoredPosition;
        sequence.Join(Move(rect, Vector2(at.x + xOffset, at.y), duration, Ease::OutBack));
    }
    // The group takes no input until it has arrived; the callback is appended after the fade and
    // the move, which run side by side.
    sequence.AppendCallback([group] { group->interactable = true; });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}

Sequence& UIAnimations::HideHorizontalOut(CanvasGroup* group, float duration, float xOffset,
                                          bool reposition) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    Tweens().CompleteTarget(group);
    group->interactable = false;
    sequence.Append(Fade(group, 0.0f, duration));
    RectTransform* rect = RectOf(group);
    if (rect) {
        const Vector2 at = rect->anchoredPosition;
        sequence.Join(Move(rect, Vector2(at.x + xOffset, at.y), duration, Ease::OutQuad));
        // The group ends on the opposite side of its start: with x 0 and an offset of -100 it
        // slides to -100, then jumps to 100 once it has faded out.
        if (reposition)
            sequence.AppendCallback([rect, at, xOffset] { rect->anchoredPosition.x = at.x - xOffset; });
    }
    // Appended last, so the object is switched off only after the fade. Input is enabled again for
    // whoever activates the group next.
    sequence.AppendCallback([group] {
        group->gameObject()->SetActive(false);
        group->interactable = true;
    });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}

// Without a LayoutElement the fade and the move share one `duration`. With one, the move runs
// while the space opens and the fade follows, so the whole takes two.
Sequence& UIAnimations::ShowVerticalIn(CanvasGroup* group, float duration, float yOffset) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    group->gameObject()->SetActive(true);
    group->interactable = false;
    if (RectTransform* rect = RectOf(group)) {
        const Vector2 at = rect->anchoredPosition;
        sequence.Insert(0.0f, Move(rect, Vector2(at.x, at.y + yOffset), duration, Ease::OutBack));
    }
    if (auto* element = group->gameObject()->GetComponent<LayoutElement>()) {
        // The group makes room for itself first, so that what lies below moves down before it shows.
        Tweens().CompleteTarget(element);
        // Read after the completion above: a growth stopped at 40 of 100 would otherwise make 40
        // the new full size. The size is then zeroed so that the growth starts from nothing.
        const Vector2 preferred(element->preferredWidth, element->preferredHeight);
        element->preferredWidth = 0.0f;
        element->preferredHeight = 0.0f;
        sequence.Insert(0.0f, Resize(element, preferred, duration));
        // Clears the alpha just before the fade, so the group fades in from nothing even if it was
        // opaque when called.
        sequence.AppendCallback([group] { group->alpha = 0.0f; });
        sequence.Append(Fade(group, 1.0f, duration));
    } else {
        sequence.Insert(0.0f, Fade(group, 1.0f, duration));
    }
    sequence.AppendCallback([group] { group->interactable = true; });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}

Sequence& UIAnimations::ShowVerticalIn(const std::vector<CanvasGroup*>& groups, float duration,
                                       float yOffset) {
    Sequence& sequence = NewUiSequence();
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        // The delay follows the index, so a null entry leaves a gap: with the second of three
        // missing, the third still starts after two delays.
        sequence.Insert(static_cast<float>(i) * DelayBetweenGroups,
                        ShowVerticalIn(groups[i], duration, yOffset));
    }
    return sequence;
}

Sequence& UIAnimations::HideVerticalOut(CanvasGroup* group, float duration, float yOffset, bool reposition) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    group->interactable = false;
    sequence.Insert(0.0f, Fade(group, 0.0f, duration));
    if (RectTransform* rect = RectOf(group)) {
        const Vector2 at = rect->anchoredPosition;
        sequence.Insert(0.0f, Move(rect, Vector2(at.x, at.y + yOffset), duration, Ease::OutQuad));
        // Undoes the slide and sets the group up for the next show. From y 0 with an offset of
        // -100 it sinks to -100, then jumps to 100 while invisible; ShowVerticalIn with the same
        // offset brings it back to 0.
        if (reposition)
            sequence.AppendCallback([rect, at, yOffset] { rect->anchoredPosition.y = at.y - yOffset; });
    }
    if (auto* element = group->gameObject()->GetComponent<LayoutElement>()) {
        // The size is kept because the collapse overwrites it. Once the space has closed it is
        // written back, as the next ShowVerticalIn takes its full size from these fields and would
        // otherwise grow to 0.
        const Vector2 preferred(element->preferredWidth, element->preferredHeight);
        sequence.Append(Resize(element, Vector2(0.0f), duration));
        sequence.AppendCallback([element, preferred] {
            element->preferredWidth = preferred.x;
            element->preferredHeight = preferred.y;
        });
    }
    sequence.AppendCallback([group] {
        group->gameObject()->SetActive(false);
        group->interactable = true;
    });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}

Sequence& UIAnimations::HideVerticalOut(const std::vector<CanvasGroup*>& groups, float duration,
                                        float yOffset) {
    Sequence& sequence = NewUiSequence();
    for (CanvasGroup* group : groups) {
        // All groups leave together, without the stagger of the show, and each is put back for the
        // next one.
        if (group) sequence.Insert(0.0f, HideVerticalOut(group, duration, yOffset, true));
    }
    return sequence;
}

Sequence& UIAnimations::ShowGroupFadeIn(CanvasGroup* group, float duration) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    group->gameObject()->SetActive(true);
    // Taps pass through the group until it is fully visible. Here `interactable` is left as it is,
    // unlike in the sliding methods.
    group->blocksRaycasts = false;
    sequence.Append(Fade(group, 1.0f, duration));
    sequence.AppendCallback([group] { group->blocksRaycasts = true; });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}

Sequence& UIAnimations::HideGroupFadeOut(CanvasGroup* group, float duration) {
    Sequence& sequence = NewUiSequence();
    if (!group) return sequence;
    sequence.Append(Fade(group, 0.0f, duration));
    // The group keeps catching taps until the fade ends and its object stays active afterwards,
    // invisible and letting taps through.
    sequence.AppendCallback([group] { group->blocksRaycasts = false; });
    sequence.SetLink(group->gameObject()->LifetimeToken());
    return sequence;
}
