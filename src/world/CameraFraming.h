#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

class CameraMovementController;
class CameraZoomController;
class Camera;
class GameObject;

// Keeps the market camera on what is built. It measures the built market (the parking lot and the market
// building, as the camera sees them on the ground) whenever either is replaced, and from that:
// - the farthest zoom shows the whole built market, with a margin, on any screen shape;
// - a drag keeps the view over the built market and its margin (a view wider than that stays centred on it);
// - across the screen's height, "the view" is the band the HUD leaves free at its top and bottom;
// - the game starts framed on the built shops and checkouts, the way in to them from the door, the next
//   shop's building plot and the office, in the band of the screen that the HUD leaves free;
// - a camera that was sent elsewhere (a jump to a building site) and has come to rest outside those bounds
//   glides back inside them.
//
// Template fields:
//   "margin":      metres of ground shown beyond the built market (default 3)
//   "startMargin": metres shown around the built shops and checkouts at the start (default 1)
//   "plazaDepth":  metres in front of them that the start shows too, down to the door (default 6)
//   "settleSeconds": how long a camera outside the bounds rests before it glides back (default 0.5)
//   "hudTop", "hudBottom": shares of the screen's height that the HUD covers at its top and bottom, kept
//                  clear of what the start frames (default 0)
class CameraFraming : public Component {
public:
    // Ground rectangle, x and z: min.x/min.y the west and south edges, max the east and north ones.
    struct GroundRect {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
    };

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // The ground the camera sees of every drawn shape under `root`, each shape seen along the camera's view
    // line onto the ground; nothing when no shape is drawn there.
    static bool MeasureOnGround(const GameObject& root, const Vector3& viewDirection, GroundRect& area);
    // The smallest orthographic size that shows `area` whole on a screen of `aspect` (width over height)
    // through a camera looking along `viewDirection`.
    static float SizeToShow(const GroundRect& area, float aspect, const Vector3& viewDirection);

    // The template fields above.
    float margin = 3.0f;
    float startMargin = 1.0f;
    float plazaDepth = 6.0f;
    float settleSeconds = 0.5f;
    float hudTop = 0.0f;
    float hudBottom = 0.0f;

    // What was measured last: the built market and the market building alone.
    GroundRect builtArea;
    GroundRect marketArea;
    // Something built has been measured; the start has been framed.
    bool measured = false;
    bool framedStart = false;

private:
    // Measures again when the lot or the market building has been replaced; false while there is neither.
    bool MeasureWhenChanged();
    // The ground the built shops and open checkouts cover; false when none is built.
    bool MeasureBuiltZones(const Vector3& viewDirection, GroundRect& area) const;
    // The smallest orthographic size that shows `area` whole in the band the HUD leaves free.
    float SizeToShowInBand(const GroundRect& area, float aspect, const Vector3& viewDirection) const;
    // How far north of the free band's centre the screen's centre lies on the ground, at `size`.
    float BandOffset(float size, const Vector3& viewDirection) const;
    // Grows `area` by the ground of the market's next-shop plot and its office, where it has them.
    void AddPlotAndOffice(const Vector3& viewDirection, GroundRect& area) const;
    void FrameStart();
    // The zoom-out limit and the pan bounds for the current screen and zoom.
    void FitLimits();
    // Sends a camera that rests outside the pan bounds back inside them.
    void ReturnWhenResting(float deltaTime);

    Camera* _camera = nullptr;
    CameraZoomController* _zoom = nullptr;
    CameraMovementController* _movement = nullptr;
    std::weak_ptr<const void> _measuredLot;
    std::weak_ptr<const void> _measuredMarket;
    Vector3 _lastCameraPosition{0.0f};
    float _restingSeconds = 0.0f;
};
