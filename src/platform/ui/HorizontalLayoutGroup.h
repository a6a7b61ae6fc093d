#pragma once

#include "platform/ui/LayoutGroup.h"

// Arranges its children in a row, from the left.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};
