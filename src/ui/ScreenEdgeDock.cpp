#include "ui/ScreenEdgeDock.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ScreenColumn.h"

void ScreenEdgeDock::Start() {
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
        _columnX = rect->anchoredPosition.x;
        _started = true;
    }
    Fit();
}

void ScreenEdgeDock::Update(float) {
    Fit();
}

void ScreenEdgeDock::Fit() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect || !_started) return;
    const Screen& screen = Engine::Current().screen();
    // The column stands centred: half of what the screen has beyond it lies left of the column.
    rect->anchoredPosition.x = _columnX - ScreenColumn::SpareWidth(screen) * 0.5f;
}
