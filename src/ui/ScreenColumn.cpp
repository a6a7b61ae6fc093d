/*
 * Lays out the object's rectangle at the start and again every frame, so a resized window or a
 * banner that comes or goes is picked up without any event. Widths are in canvas units: the
 * screen's pixels divided by the canvas scale, capped at the reference width. An object without a
 * RectTransform is left alone.
 */
#include "ui/ScreenColumn.h"

#include <algorithm>

#include "platform/BannerSpace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void ScreenColumn::Start() {
    Fit();
}

void ScreenColumn::Update(float) {
    Fit();
}

float ScreenColumn::Width(const Screen& screen) {
    const float scale = Canvas::ScaleFactor(screen);
    return std::min(Canvas::kReferenceWidth, static_cast<float>(screen.width) / scale);
}

float ScreenColumn::SpareWidth(const Screen& screen) {
    return std::max(0.0f, static_cast<float>(screen.width) / Canvas::ScaleFactor(screen) - Width(screen));
}

void ScreenColumn::Fit() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    Engine& engine = Engine::Current();
    const Screen& screen = engine.screen();
    const float scale = Canvas::ScaleFactor(screen);
    // Must stand before the call to Width, which divides by the scale.
    if (scale <= 0.0f) return;
    const float width = Width(screen);
    const float banner = engine.Shared<BannerSpace>().height;
    rect->anchorMin = Vector2(0.5f, 0.0f);
    rect->anchorMax = Vector2(0.5f, 1.0f);
    rect->pivot = Vector2(0.5f, 0.0f);
    rect->anchoredPosition = Vector2(0.0f, banner);
    // The anchors span the parent's full height, so the height here is an addition to it. With a
    // banner of 100 the column starts 100 up and is 100 shorter, and its top stays at the parent's
    // top.
    rect->sizeDelta = Vector2(width, -banner);
}
