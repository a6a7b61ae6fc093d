/*
 * Runs a chain of timed steps that lend pooled bubbles to employees. StartEmoji makes the first
 * BubbleStep, and each step schedules the next until StopEmoji. An employee moves from allEmployee
 * into a slot while its bubble is up, and HideBubble moves it back, so nobody carries two. Pool
 * and Slots of a set run in parallel: one index names a bubble and its employee. Follow turns the
 * employees' world positions into layer positions.
 */
#include "world/EmojiCtrl.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/ui/RectTransform.h"

EmojiCtrl* EmojiCtrl::_instance = nullptr;

namespace {

// The raw pointer stays set after its object is gone, so the token has to be checked before the
// transform is used.
bool Alive(const EmojiCtrl::Employee& employee) {
    return employee.transform && !employee.lifetime.expired();
}

// Only an employee at work (hired, in a shop that stands) can grumble.
bool Free(const EmojiCtrl::Employee& employee) {
    return Alive(employee) && employee.transform->gameObject()->activeInHierarchy();
}

} // namespace

EmojiCtrl::EmojiCtrl() {
    _instance = this;
}

EmojiCtrl::~EmojiCtrl() {
    // A newer instance may have registered itself before this one goes, and its entry must stay.
    if (_instance == this) _instance = nullptr;
}

void EmojiCtrl::Deserialize(FieldReader& fields) {
    fields.ReadRef("objCamera", objCamera);
    fields.Read("emojiPart1", emojiPart1);
    fields.Read("emojiPart2", emojiPart2);
    fields.Read("lifeTime", lifeTime);
    fields.Read("interval", interval);
}

void EmojiCtrl::Start() {
    _rectT = gameObject()->GetComponent<RectTransform>();
    MeasureLayer();
}

void EmojiCtrl::MeasureLayer() {
    const Screen& screen = Engine::Current().screen();
    offset = Vector3(static_cast<float>(-(screen.width / 2)), static_cast<float>(-(screen.height / 2)), 0.0f);
    // Without a rectangle or a screen width the last scale stays, which also avoids a division by
    // zero.
    if (_rectT && screen.width > 0) prop = _rectT->size().x / static_cast<float>(screen.width);
}

void EmojiCtrl::AddEmployeeTransform(Transform* employee) {
    if (!employee) return;
    const bool known = std::any_of(allEmployee.begin(), allEmployee.end(),
                                   [employee](const Employee& entry) { return entry.transform == employee; });
    if (!known) allEmployee.push_back({employee, employee->gameObject()->LifetimeToken()});
}

void EmojiCtrl::StartEmoji(int type) {
    if (isShow) return;
    // The set indexes _nextStep, which has two entries, so other values are pulled to 0 or 1.
    emojiType = std::clamp(type, 0, 1);
    isShow = true;
    _followCount = 0.0f;
    Follow();
    BubbleStep(emojiType);
}

void EmojiCtrl::StopEmoji() {
    isShow = false;
    Scheduler& scheduler = Engine::Current().scheduler();
    // The isShow check in BubbleStep is not enough: after a quick restart a step still waiting
    // would find it true and run a second chain beside the new one. Calls to HideBubble are left
    // alone, so bubbles that are up still give their employees back.
    for (Scheduler::Handle& handle : _nextStep) {
        scheduler.Cancel(handle);
        handle = {};
    }
}

void EmojiCtrl::Update(float deltaTime) {
    if (!isShow) return;
    _followCount += deltaTime;
    if (_followCount < kFollowSeconds) return;
    _followCount = 0.0f;
    Follow();
}

// Gives the index of the first bubble that is down, else makes one from a random template. The
// result is -1 when the set has no templates or the template cannot be made.
int EmojiCtrl::FreeBubble(int set) {
    std::vector<GameObject*>& pool = Pool(set);
    for (size_t index = 0; index < pool.size(); ++index) {
        if (!pool[index]->activeSelf()) return static_cast<int>(index);
    }
    const std::vector<std::string>& templates = Templates(set);
    if (templates.empty()) return -1;
    const int pick = Engine::Current().looksRandom().Range(0, static_cast<int>(templates.size()));
    GameObject* bubble =
        Engine::Current().prefabs().Instantiate(templates[static_cast<size_t>(pick)], transform());
    if (!bubble) {
        Log::Error("EmojiCtrl: no bubble template \"", templates[static_cast<size_t>(pick)], "\"");
        return -1;
    }
    bubble->transform().localScale = Vector3(1.0f);
    bubble->SetActive(false);
    pool.push_back(bubble);
    // The slot is added together with the bubble, since Follow and HideBubble use one index for
    // both lists.
    Slots(set).push_back({});
    return static_cast<int>(pool.size()) - 1;
}

void EmojiCtrl::BubbleStep(int set) {
    if (!isShow) return;
    allEmployee.erase(std::remove_if(allEmployee.begin(), allEmployee.end(),
                                     [](const Employee& employee) { return !Alive(employee); }),
                      allEmployee.end());
    // These are indexes into allEmployee, so they are gathered after the dead entries are erased
    // and used before the list changes again. Employees who are inactive stay listed for a later
    // step.
    std::vector<size_t> free;
    for (size_t index = 0; index < allEmployee.size(); ++index) {
        if (Free(allEmployee[index])) free.push_back(index);
    }
    RandomStream& random = Engine::Current().looksRandom();
    if (!free.empty()) {
        const int bubbleIndex = FreeBubble(set);
        if (bubbleIndex >= 0) {
            // One of the free employees, the last one only when it is the only one.
            const int count = static_cast<int>(free.size());
            const int pick = count == 1 ? 0 : random.Range(0, count - 1);
            const size_t chosen = free[static_cast<size_t>(pick)];
            // The entry is copied into the slot before the erase, which shifts the entries behind
            // it.
            Slots(set)[static_cast<size_t>(bubbleIndex)] = allEmployee[chosen];
            allEmployee.erase(allEmployee.begin() + static_cast<std::ptrdiff_t>(chosen));
            GameObject* bubble = Pool(set)[static_cast<size_t>(bubbleIndex)];
            bubble->SetActive(true);
            ++emojiCount;
            // The bubble may still be at its hidden height, so it is placed now instead of at the
            // next follow tick.
            Follow();
            Engine::Current().scheduler().DelayedCall(
                lifeTime, [this, set, bubbleIndex] { HideBubble(set, bubbleIndex); },
                bubble->LifetimeToken());
        }
    }
    // Scheduled even when nobody was free or no bubble could be made, so the chain goes on. With
    // interval 1 the wait lies between 1 and 2 seconds.
    _nextStep[static_cast<size_t>(set)] = Engine::Current().scheduler().DelayedCall(
        random.Range(1.0f, interval + 1.0f), [this, set] { BubbleStep(set); }, gameObject()->LifetimeToken());
}

void EmojiCtrl::HideBubble(int set, int index) {
    GameObject* bubble = Pool(set)[static_cast<size_t>(index)];
    bubble->SetActive(false);
    if (auto* rect = bubble->GetComponent<RectTransform>()) rect->anchoredPosition.y += kHiddenHeight;
    Employee& slot = Slots(set)[static_cast<size_t>(index)];
    // An employee whose object went away while the bubble was up is dropped here.
    if (Alive(slot)) allEmployee.push_back(slot);
    slot = {};
    --emojiCount;
}

void EmojiCtrl::Follow() {
    const Camera* camera = objCamera ? objCamera : Camera::main();
    if (!camera) return;
    MeasureLayer();
    const float height = static_cast<float>(Engine::Current().screen().height);
    const std::vector<GameObject*>& pool = Pool(emojiType);
    const std::vector<Employee>& slots = Slots(emojiType);
    for (size_t index = 0; index < pool.size(); ++index) {
        if (!pool[index]->activeSelf() || !Alive(slots[index])) continue;
        // Example: on a 1000 by 2000 screen with a layer 500 wide, offset is (-500, -1000) and
        // prop 0.5. Screen point (750, 500) becomes (250, 500) from the middle, then (125, 250) in
        // layer units, and kRaise lifts it to (125, 377).
        const Vector3 screen = camera->WorldToScreenPoint(slots[index].transform->position());
        // Screen points count down from the top; the layer's units count up from its middle.
        const Vector2 fromMiddle = Vector2(screen.x + offset.x, height - screen.y + offset.y) * prop;
        if (auto* rect = pool[index]->GetComponent<RectTransform>())
            rect->anchoredPosition = fromMiddle + Vector2(0.0f, kRaise);
    }
}
