#pragma once

class Scene;
struct UiDrawList;

// Turns the interface into the frame's draw list. The window calls Fill once per frame when
// it presents, after the frame's updates and tweens, and then draws the list over the world:
//
//     UiDrawList& list = engine.Shared<UiDrawList>();
//     UiDrawListBuilder::Fill(engine.scene(), list);
//
// Images become quads and labels text runs, back to front, with their groups' alpha in
// their colour and their masks' clipping; what is invisible or clipped away is left out.
class UiDrawListBuilder {
public:
    static void Fill(const Scene& scene, UiDrawList& list);
};
