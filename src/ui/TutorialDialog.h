#pragma once

#include <string>

#include "platform/Component.h"

class RectTransform;

// The guide's speech bubble with the guide beside it. The bubble takes the side the guide does not stand
// on, and the whole dialog moves each frame to where it leaves the step's target and its pointer free:
// the bottom of the screen, else the top under the money, else just under or just over the target.
//
// Template fields:
//   "_bubble", "_character": {"ref": ...} the bubble and the guide
//   "_hudHeight": interface units along the top that the money and gems keep (default 256)
//   "_margin":    interface units between the dialog and the screen's edge or the target (default 24)
//   "_pointerRoom": interface units the target's pointer needs above or below it (default 170)
//   "_guideSprite", "_mirroredGuideSprite": the guide facing left, as she stands on the right, and facing
//                  right, as she stands mirrored on the left (the atlas holds both drawings)
class TutorialDialog : public Component {
public:
    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void Update(float deltaTime) override;

    RectTransform* _bubble = nullptr;
    RectTransform* _character = nullptr;
    float _hudHeight = 256.0f;
    float _margin = 24.0f;
    float _pointerRoom = 170.0f;
    std::string _guideSprite;
    std::string _mirroredGuideSprite;

private:
    void FaceTheGuide();
    // The height of the dialog's foot over its parent's bottom edge, in interface units.
    float ChooseHeight(float parentHeight, float dialogHeight) const;
};
