#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Image;

// The interface's particle effect: a handful of small sprites that fly out from the element's
// centre, shrink and fade. Used for clicks, the product level-up and the money and gem bursts.
// The sparks are made once, when the effect first plays, as children of its object.
//
// Template fields: "sprite", "color", "count", "distance" (interface units), "duration".
class UiBurst : public Component {
public:
    std::string sprite = "icon_coin";
    Color color{1.0f};
    int count = 8;
    float distance = 140.0f;
    float duration = 0.5f;

    void Deserialize(FieldReader& fields) override;

    // Starts the burst again from the centre.
    void Play();
    // True while sparks are flying.
    bool isPlaying() const { return _playing; }

private:
    void MakeSparks();

    std::vector<Image*> _sparks;
    bool _playing = false;
};
