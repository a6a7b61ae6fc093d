/*
 * Empties the list and refills it from a fresh walk, leaving each graphic to append its own items
 * in walk order.
 */
#include "platform/ui/UiDrawListBuilder.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTreeWalker.h"

void UiDrawListBuilder::Fill(const Scene& scene, UiDrawList& list) {
    list.items.clear();
    for (const UiElement& element : UiTreeWalker::Walk(scene)) {
        if (element.alpha <= 0.0f) continue;
        // Intersection returns zero sizes for rectangles that do not meet.
        const ScreenRect visible = UiTreeWalker::Intersection(element.rect, element.clip);
        if (visible.width <= 0.0f || visible.height <= 0.0f) continue;
        element.graphic->AppendTo(list, element);
    }
}
