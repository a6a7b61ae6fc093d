#pragma once

#include "platform/ui/LayoutGroup.h"

// Arranges its children in a column, from the top down.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};
