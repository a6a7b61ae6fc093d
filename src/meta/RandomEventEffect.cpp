/*
 * Turns an event kind into scene changes and animates the mice and bugs while theirs run.
 * ShowEffect and ClearEffect map a kind to the same Show function with opposite flags, so both
 * switches need an entry for a new kind. Rain, accident, vending error and emoji are plain
 * switches of scene objects, while mice and bugs also set a moving flag that Update polls to call
 * MouseMove or BugMove. Those walk each animal towards its entry in a target list kept parallel to
 * the animal list. Scene references are checked before use, so a template without one simply lacks
 * that part.
 */
#include "meta/RandomEventEffect.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/RandomEventCtrl.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/ParticleEmitter.h"
#include "platform/RandomStream.h"
#include "platform/ScreenEffect.h"
#include "platform/Transform.h"
#include "simulation/ParkingVisualModel.h"
#include "world/EmojiCtrl.h"

RandomEventEffect* RandomEventEffect::_instance = nullptr;

namespace {

// Under rain clouds the sun gives half its light, and no warmth of its own.
const Color kRainSunlight(0.5f, 0.5f, 0.52f, 1.0f);
// Written back whenever rain is cleared, whatever colour the scene gave the sun at load.
const Color kClearSunlight(1.0f);
// Below this the ground difference counts as straight across, where the tangent has no answer.
constexpr float kStraightAcross = 0.00001f;
constexpr float kDegreesPerRadian = 57.29578f;

// A whole number of metres from kLowestOffset to kHighestOffset.
float GroundOffset(RandomStream& random) {
    // The integer Range leaves its upper bound out, hence the + 1: Range(-3, 3) yields -3 to 2.
    return static_cast<float>(
        random.Range(RandomEventEffect::kLowestOffset, RandomEventEffect::kHighestOffset + 1));
}

// Lands exactly on `to` once it is within one step, so a long step can't overshoot and swing back
// and forth; a distance of 2 with a step of 0.15 moves 0.15, a distance of 0.1 ends on the target.
// The zero check also keeps the division below from dividing by nothing.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float step) {
    const Vector3 difference = to - from;
    const float distance = glm::length(difference);
    if (distance <= step || distance <= 0.0f) return to;
    return from + difference / distance * step;
}

} // namespace

RandomEventEffect::RandomEventEffect() {
    _instance = this;
}

// Clears the pointer only if it is still this object's, since a newer instance may have taken it
// over.
RandomEventEffect::~RandomEventEffect() {
    if (_instance == this) _instance = nullptr;
}

void RandomEventEffect::Deserialize(FieldReader& fields) {
    fields.ReadRef("rainDropEffect", rainDropEffect);
    fields.ReadRef("rainParticle", rainParticle);
    fields.ReadRef("sunlight", sunlight);
    fields.ReadRef("carAccident", carAccident);
    fields.ReadRef("vendingErr", vendingErr);
    fields.ReadRefs("mouses", mouses);
    fields.Read("mouseSpeed", mouseSpeed);
    fields.ReadRefs("bugs", bugs);
    fields.ReadRef("greenCloud", greenCloud);
    fields.Read("bugSpeed", bugSpeed);
}

// Rain may already have been shown by the time this runs; the _raining check then leaves its pass
// on.
void RandomEventEffect::Start() {
    // Until rain comes, the pass draws nothing and holds no material.
    if (rainDropEffect && !_raining) rainDropEffect->SetEnabled(false);
    mouseTarget.assign(mouses.size(), Vector3(0.0f));
    for (size_t i = 0; i < mouses.size(); ++i) {
        mouseTarget[i] = MouseTarget();
        TurnMouse(i);
    }
    bugTarget.assign(bugs.size(), Vector3(0.0f));
    for (size_t i = 0; i < bugs.size(); ++i) {
        bugTarget[i] = BugTarget();
        bugs[i]->LookAt(bugTarget[i]);
    }
}

// Each clock gathers frame time until kMoveStepSeconds is reached: with frames of 0.02 s every
// second one moves the animals. It restarts from zero, so a long frame gives one step and no
// catching up.
void RandomEventEffect::Update(float deltaTime) {
    if (_mouseMoving) {
        _mouseClock += deltaTime;
        if (_mouseClock >= kMoveStepSeconds) {
            _mouseClock = 0.0f;
            MouseMove(deltaTime);
        }
    }
    if (_bugMoving) {
        _bugClock += deltaTime;
        if (_bugClock >= kMoveStepSeconds) {
            _bugClock = 0.0f;
            BugMove(deltaTime);
        }
    }
}

// Only grumbling looks at `solved`; a kind outside the list changes nothing.
void RandomEventEffect::ShowEffect(int kind, bool solved) {
    switch (kind) {
    case RandomEventCtrl::kCarAccident:
        ShowAccident(true);
        break;
    case RandomEventCtrl::kRain:
        ShowRain(true);
        break;
    case RandomEventCtrl::kMouse:
        ShowMice(true);
        break;
    case RandomEventCtrl::kVendingMachineError:
        ShowVendingError(true);
        break;
    case RandomEventCtrl::kGrumblingEmployees:
        ShowGrumbling(true, solved);
        break;
    case RandomEventCtrl::kRottenFruit:
        ShowRottenFruit(true);
        break;
    default:
        break;
    }
}

void RandomEventEffect::ClearEffect(int kind) {
    switch (kind) {
    case RandomEventCtrl::kCarAccident:
        ShowAccident(false);
        break;
    case RandomEventCtrl::kRain:
        ShowRain(false);
        break;
    case RandomEventCtrl::kMouse:
        ShowMice(false);
        break;
    case RandomEventCtrl::kVendingMachineError:
        ShowVendingError(false);
        break;
    case RandomEventCtrl::kGrumblingEmployees:
        ShowGrumbling(false, false);
        break;
    case RandomEventCtrl::kRottenFruit:
        ShowRottenFruit(false);
        break;
    default:
        break;
    }
}

void RandomEventEffect::ShowRain(bool raining) {
    _raining = raining;
    if (rainDropEffect) rainDropEffect->SetEnabled(raining);
    if (rainParticle) {
        if (raining && !rainParticle->isPlaying()) rainParticle->Play();
        if (!raining) rainParticle->Stop();
    }
    if (sunlight) sunlight->color = raining ? kRainSunlight : kClearSunlight;
}

// The wreck is placed before it is switched on. Without a market view or an accident site it is
// still shown, at whatever place it last had.
void RandomEventEffect::ShowAccident(bool shown) {
    if (!carAccident) return;
    if (shown) {
        const MarketView* view = MarketView::Current();
        const ParkingVisualModel* lot = view ? view->_parkingVisualModel : nullptr;
        if (lot && lot->_accidentSite) {
            carAccident->transform().SetPosition(lot->_accidentSite->position());
            carAccident->transform().SetRotation(lot->_accidentSite->rotation());
        }
    }
    carAccident->SetActive(shown);
}

void RandomEventEffect::ShowVendingError(bool shown) {
    if (!vendingErr) return;
    if (shown) {
        const MarketView* view = MarketView::Current();
        if (Transform* machine = view ? view->GetTransformForZone(ZoneId::kVendingMachine1) : nullptr) {
            vendingErr->transform().SetPosition(machine->position());
            vendingErr->transform().SetRotation(machine->rotation());
        }
    }
    vendingErr->SetActive(shown);
}

void RandomEventEffect::ShowMice(bool shown) {
    // Showing mice that already run leaves them where they are, so a repeated call doesn't make
    // them jump.
    if (shown && !_mouseMoving) {
        // They come out among the shops, not wherever the last run left them: each starts at a spot of its
        // own and heads for the next.
        mouseTarget.resize(mouses.size(), Vector3(0.0f));
        for (size_t i = 0; i < mouses.size(); ++i) {
            // The place has to be set before TurnMouse, which works out the yaw from it and the
            // target.
            mouses[i]->SetPosition(MouseTarget());
            mouseTarget[i] = MouseTarget();
            TurnMouse(i);
        }
    }
    _mouseMoving = shown;
    _mouseClock = 0.0f;
    // The parent of the first mouse stands for them all, so the mice must share it.
    if (!mouses.empty() && mouses.front()->parent()) mouses.front()->parent()->gameObject()->SetActive(shown);
    if (shown) MouseMove(Engine::Current().deltaTime());
}

void RandomEventEffect::ShowRottenFruit(bool shown) {
    _bugMoving = shown;
    _bugClock = 0.0f;
    Transform* swarm = bugs.empty() ? nullptr : bugs.front()->parent();
    if (shown) {
        const MarketView* view = MarketView::Current();
        if (Transform* fruit = view ? view->GetTransformForZone(ZoneId::kFruit) : nullptr) {
            // A copy of the shop's position with its height replaced, so cloud and swarm hang at
            // kCloudHeight whatever the shop's own height. Moving the swarm's parent carries the
            // bugs along; they aren't scattered anew as the mice are.
            Vector3 place = fruit->position();
            place.y = kCloudHeight;
            if (greenCloud) greenCloud->transform().SetPosition(place);
            if (swarm) swarm->SetPosition(place);
        }
    }
    if (greenCloud) greenCloud->SetActive(shown);
    if (swarm) swarm->gameObject()->SetActive(shown);
    if (shown) BugMove(Engine::Current().deltaTime());
}

void RandomEventEffect::ShowGrumbling(bool shown, bool solved) {
    EmojiCtrl* emoji = EmojiCtrl::_instance;
    if (!emoji) return;
    if (shown) {
        emoji->StartEmoji(solved ? 1 : 0);
    } else {
        emoji->StopEmoji();
    }
}

void RandomEventEffect::MouseMove(float elapsed) {
    mouseTarget.resize(mouses.size(), Vector3(0.0f));
    for (size_t i = 0; i < mouses.size(); ++i) {
        Transform* mouse = mouses[i];
        // Arriving uses up the step: the mouse only turns now and sets off on the next call.
        if (glm::distance(mouse->position(), mouseTarget[i]) < kArrivedDistance) {
            mouseTarget[i] = MouseTarget();
            TurnMouse(i);
        } else {
            mouse->SetPosition(MoveTowards(mouse->position(), mouseTarget[i], elapsed * mouseSpeed));
        }
    }
}

void RandomEventEffect::BugMove(float elapsed) {
    bugTarget.resize(bugs.size(), Vector3(0.0f));
    for (size_t i = 0; i < bugs.size(); ++i) {
        Transform* bug = bugs[i];
        if (glm::distance(bug->position(), bugTarget[i]) < kArrivedDistance) {
            bugTarget[i] = BugTarget();
            bug->LookAt(bugTarget[i]);
        } else {
            bug->SetPosition(MoveTowards(bug->position(), bugTarget[i], elapsed * bugSpeed));
        }
    }
}

// Sets yaw alone, with pitch and roll at zero, so a mouse stays level; BugMove uses LookAt
// instead, as bugs also climb and dive.
void RandomEventEffect::TurnMouse(size_t index) {
    Transform* mouse = mouses[index];
    mouse->SetEulerAngles(Vector3(0.0f, Heading(mouseTarget[index] - mouse->position()), 0.0f));
}

Vector3 RandomEventEffect::MouseTarget() const {
    const MarketView* view = MarketView::Current();
    const SaveModel* save = GamePlaySytem::LiveSave();
    // An empty list must leave here, because the clamp below needs an upper bound of at least 1.
    if (!view || !save || view->_shopNameList.empty()) return Vector3(0.0f, kMouseHeight, 0.0f);
    // The first evolution + 1 names count as built, limited to the list: evolution 3 with ten
    // names draws from indices 0 to 3, evolution 12 from all ten.
    const int built = std::clamp(save->evolution + 1, 1, static_cast<int>(view->_shopNameList.size()));
    RandomStream& random = Engine::Current().looksRandom();
    const std::string& shop = view->_shopNameList[static_cast<size_t>(random.Range(0, built))];
    const Transform* place = view->GetTransformForZone(shop);
    Vector3 target = place ? place->position() : Vector3(0.0f);
    target.y = kMouseHeight;
    target.x += GroundOffset(random);
    target.z += GroundOffset(random);
    return target;
}

Vector3 RandomEventEffect::BugTarget() const {
    const MarketView* view = MarketView::Current();
    const Transform* fruit = view ? view->GetTransformForZone(ZoneId::kFruit) : nullptr;
    Vector3 target = fruit ? fruit->position() : Vector3(0.0f);
    RandomStream& random = Engine::Current().looksRandom();
    target.x += GroundOffset(random);
    target.z += GroundOffset(random);
    // Replaces the shop's height instead of adding to it; without a fruit shop the spot lies
    // around the origin.
    target.y = random.Range(kLowestBugHeight, kHighestBugHeight);
    return target;
}

float RandomEventEffect::Heading(const Vector3& difference) {
    const float x = difference.x;
    const float z = difference.z;
    // Straight across the screen the tangent is of no use: the mouse faces the side it runs to.
    if (std::abs(z) <= kStraightAcross) return x < 0.0f ? -90.0f : 90.0f;
    // The quotient is the same for opposite directions, so a negative z needs a half turn more: x
    // = 1, z = -1 gives -45, then 135, while x = -1, z = 1 stays at -45.
    const float yaw = std::atan(x / z) * kDegreesPerRadian;
    return z < 0.0f ? yaw + 180.0f : yaw;
}
