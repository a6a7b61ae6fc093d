#include "meta/TutorialController.h"

#include <algorithm>

#include "common/LocalizedText.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "core/ZoneId.h"
#include "meta/ParkingFeeContent.h"
#include "persistence/PrefKeys.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "world/BuildEffet.h"
#include "world/CameraMovementController.h"

TutorialController* TutorialController::_instance = nullptr;

namespace {

constexpr const char* kOverlayChild = "Light_Hole";
constexpr const char* kTutorialSheet = "TUTORIAL";
constexpr const char* kResearchSheet = "RESEARCHES";
// The police car drives out of the station's template under this name.
constexpr const char* kPoliceCarChild = "PoliceCar";

int Number(GuideStep step) {
    return static_cast<int>(step);
}

// The menus a step opens or closes; without an interface the step only moves on.
void OpenOrCloseMenu(std::function<void()> MenuOpeners::*opener) {
    if (const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>(); menus.*opener) (menus.*opener)();
}

} // namespace

TutorialController::TutorialController()
    : mainviewStep{GuideStep::Welcomes1,       GuideStep::Welcomes2,    GuideStep::Welcomes3,
                   GuideStep::ClickFruitModel, GuideStep::ClickVending, GuideStep::ClickParkingFee,
                   GuideStep::ClickOffice,     GuideStep::Conclusion,   GuideStep::ClickPremium} {
    _instance = this;
}

TutorialController::~TutorialController() {
    if (_instance == this) _instance = nullptr;
}

void TutorialController::Deserialize(FieldReader& fields) {
    fields.ReadRef("_dialog", _dialog);
    fields.ReadRef("_character", _character);
    fields.ReadRef("_titleText", _titleText);
    fields.ReadRef("_desText", _desText);
    fields.ReadRef("black_bg", black_bg);
    fields.ReadRefs("stepObjs", stepObjs);
    fields.ReadRefs("stepObjs2", stepObjs2);
    fields.ReadRefs("policeStepObjs", policeStepObjs);
    fields.ReadRefs("schoolStepObjs", schoolStepObjs);
}

int TutorialController::ReadStep(const PreferenceKey<int>& key) {
    PreferenceStore& preferences = Engine::Current().preferences();
    const int step = preferences.GetInt(key.name, key.defaultValue);
    if (step >= 1) return step;
    Log::Warning("Tutorial: stored step ", step, " under \"", key.name, "\" is not a step; starting at 1");
    preferences.SetInt(key.name, 1);
    return 1;
}

void TutorialController::Start() {
    _stepValue = ReadStep(PrefKeys::TutComplete);
    _stepHoldValue = ReadStep(PrefKeys::HoldGuide);
    _stepPoliceValue = ReadStep(PrefKeys::PoliceGuide);
    _stepSchoolValue = ReadStep(PrefKeys::SchoolGuide);
    ResumeUnreachableStep();
    if (_stepValue <= kLastStep) RegisterOwnSteps();

    const auto current = static_cast<GuideStep>(_stepValue);
    const bool fromMainView = IsMainViewStep(mainviewStep, _stepValue);
    if (!isGuideOver() && _titleText) _titleText->text = LocalizedText("CHARACTER_NAME", kTutorialSheet);
    if (!isGuideOver() && fromMainView) {
        RunGuide(current);
    } else {
        Hide();
    }
}

bool TutorialController::IsMainViewStep(const std::vector<GuideStep>& steps, int step) {
    return std::find(steps.begin(), steps.end(), static_cast<GuideStep>(step)) != steps.end();
}

// A step shown over a menu holds every tap but its marker's. When that menu closes by other means (a purchase
// that rebuilds the shop, a menu the game itself opens over it), its marker has nothing left to stand on:
// the tutorial goes on as after a restart instead of holding the game for ever.
void TutorialController::Update(float /*deltaTime*/) {
    if (!IsShowing() || isGuideOver() || IsMainViewStep(mainviewStep, _stepValue)) return;
    for (const auto* markers : {&stepObjs2, &policeStepObjs, &schoolStepObjs}) {
        for (const GameObject* marker : *markers)
            if (marker && marker->activeSelf()) return;
    }
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (!menus.IsMenuOpen || menus.IsMenuOpen()) return;
    for (GameObject* marker : stepObjs)
        SetShown(marker, false);
    Log::Info("Tutorial: the menu of step ", _stepValue, " closed before its click");
    ResumeUnreachableStep();
    if (IsMainViewStep(mainviewStep, _stepValue)) {
        RunGuide(static_cast<GuideStep>(_stepValue));
    } else {
        Hide();
    }
}

// These steps are only ever shown by the click of the step before, so a restart while one is
// current would leave the tutorial waiting for ever. Each goes to the nearest step that shows
// again: the two that close a menu are skipped (the menu is closed anyway after a restart),
// the others go back to the step that opens their menu.
void TutorialController::ResumeUnreachableStep() {
    switch (static_cast<GuideStep>(_stepValue)) {
    case GuideStep::ClickSellBack:
        SetStep(Number(GuideStep::ClickVending));
        break;
    case GuideStep::ClickGemTag:
        SetStep(Number(GuideStep::ClickOffice));
        break;
    case GuideStep::ClickOfficeBack:
        SetStep(Number(GuideStep::Conclusion));
        break;
    case GuideStep::IntroduceShop1:
    case GuideStep::IntroduceShop2:
    case GuideStep::IntroduceShop3:
        SetStep(Number(GuideStep::ClickPremium));
        break;
    default:
        break;
    }
}

void TutorialController::RegisterOwnSteps() {
    SetCallback(GuideStep::Welcomes1, [this] { RunGuide(GuideStep::Welcomes2); });
    SetCallback(GuideStep::Welcomes2, [this] { RunGuide(GuideStep::Welcomes3); });
    SetCallback(GuideStep::Welcomes3, [this] { RunGuide(GuideStep::ClickFruitModel); });
    SetCallback(GuideStep::ClickSellBack, [this] {
        OpenOrCloseMenu(&MenuOpeners::HideCurrentMenu);
        CheckGuide(GuideStep::ClickVending, kNextStepDelay);
    });
    SetCallback(GuideStep::ClickOffice, [] { OpenOrCloseMenu(&MenuOpeners::ShowOfficeManagerBuildings); });
    SetCallback(GuideStep::IntroduceOffice, [this] { RunGuide(GuideStep::ClickGemTag); });
    SetCallback(GuideStep::ClickOfficeBack, [this] {
        OpenOrCloseMenu(&MenuOpeners::HideCurrentMenu);
        CheckGuide(GuideStep::Conclusion, kNextStepDelay);
    });
    // A player who built "MEAT" before the first part ended goes straight on to the second.
    SetCallback(GuideStep::Conclusion, [this] { CheckLatterGuide(); });
    SetCallback(GuideStep::ClickPremium, [this] {
        OpenOrCloseMenu(&MenuOpeners::ShowPreminumResearchMenu);
        CheckGuide(GuideStep::IntroduceShop1, kNextStepDelay);
    });
    SetCallback(GuideStep::IntroduceShop1, [this] { RunGuide(GuideStep::IntroduceShop2); });
    SetCallback(GuideStep::IntroduceShop2, [this] { RunGuide(GuideStep::IntroduceShop3); });
}

void TutorialController::SetStep(int step) {
    _stepValue = step;
    Engine::Current().preferences().SetInt(PrefKeys::TutComplete.name, step);
}

void TutorialController::SetStepHold(int step) {
    _stepHoldValue = step;
    Engine::Current().preferences().SetInt(PrefKeys::HoldGuide.name, step);
}

void TutorialController::SetStepPolice(int step) {
    _stepPoliceValue = step;
    Engine::Current().preferences().SetInt(PrefKeys::PoliceGuide.name, step);
}

void TutorialController::SetStepSchool(int step) {
    _stepSchoolValue = step;
    Engine::Current().preferences().SetInt(PrefKeys::SchoolGuide.name, step);
}

bool TutorialController::IsMeatBuilt() {
    return MarketView::IsBuiltNow(ZoneId::kMeat);
}

bool TutorialController::isGuideOver() const {
    return _stepValue > (IsMeatBuilt() ? kLastStep : kFirstPartLastStep);
}

bool TutorialController::IsGuideOverNow() {
    return !_instance || _instance->isGuideOver();
}

void TutorialController::SetCallback(GuideStep step, std::function<void()> action) {
    stepCallback[step] = std::move(action);
}

void TutorialController::CheckGuide(GuideStep step, float delay) {
    if (isGuideOver() || delay < 0.0f) return;
    if (delay == 0.0f) {
        RunGuide(step);
        return;
    }
    Engine::Current().scheduler().DelayedCall(
        delay, [this, step] { RunGuide(step); }, gameObject()->LifetimeToken());
}

void TutorialController::RunGuide(GuideStep step) {
    if (isGuideOver() || Number(step) != _stepValue) return;
    gameObject()->SetActive(true);
    const std::optional<Vector3> target = CameraTargetOf(step);
    if (!target) {
        cameraPos.erase(step);
        GuideAction(step);
        return;
    }
    cameraPos[step] = *target;
    SetShown(_dialog, false);
    SetShown(black_bg, false);
    CameraMovementController::MoveCamera(*target, kCameraMoveSeconds);
    // Held there until the step's click: the framing would otherwise pull a camera resting outside the
    // built market (over the fee booth) back, and the step's object out of the screen.
    CameraMovementController::Lock();
    _cameraHeld = true;
    // The step waits for the move's time even without a camera, so its timing never depends on one.
    Engine::Current().scheduler().DelayedCall(
        kCameraMoveSeconds,
        [this, step] {
            if (Number(step) == _stepValue) GuideAction(step);
        },
        gameObject()->LifetimeToken());
}

std::optional<Vector3> TutorialController::CameraTargetOf(GuideStep step) {
    const MarketView* view = MarketView::Current();
    const Transform* place = nullptr;
    switch (step) {
    case GuideStep::ClickFruitModel:
        // A shop model without its scene object (a market not yet built) has nowhere to look at.
        if (GeneratorModel* fruit = view ? view->FindModel(ZoneId::kFruit) : nullptr;
            fruit && fruit->gameObject()) {
            // The middle of what a finger taps: the shop's selection box, else its foot.
            const Transform& shop = *fruit->transform();
            const auto* box = fruit->gameObject()->GetComponent<BoxCollider>();
            return box ? shop.TransformPoint(box->center) : shop.position();
        }
        break;
    case GuideStep::ClickVending:
        place = view ? view->GetTransformForZone(ZoneId::kVendingMachine1) : nullptr;
        break;
    case GuideStep::ClickParkingFee:
        place = ParkingFeeContent::instance ? ParkingFeeContent::instance->transform() : nullptr;
        break;
    case GuideStep::ClickOffice:
        place = view ? view->GetTransformForZone(ZoneId::kOffice) : nullptr;
        break;
    default:
        break;
    }
    if (!place) return std::nullopt;
    return place->position();
}

void TutorialController::GuideAction(GuideStep step) {
    GameObject* marker = Marker(stepObjs, Number(step));
    // The marker first: the dialog places itself clear of the marker's target as it shows.
    SetShown(marker, true);
    ShowDialog(LocalizedText("NEW_TUTORIAL_" + std::to_string(Number(step)), kTutorialSheet),
               step == GuideStep::IntroduceShop3);
    SetShown(black_bg, marker && marker->transform().FindDeep(kOverlayChild));
}

void TutorialController::ShowDialog(const std::string& text, bool characterOnRight) {
    if (_character) {
        _character->anchoredPosition.x = characterOnRight ? kCharacterSideX : -kCharacterSideX;
        _character->transform()->localScale = characterOnRight ? Vector3(1.0f) : Vector3(-1.0f, 1.0f, 1.0f);
    }
    if (_titleText) _titleText->text = LocalizedText("CHARACTER_NAME", kTutorialSheet);
    if (_desText) _desText->text = text;
    SetShown(_dialog, !text.empty());
}

void TutorialController::OnStepClick(int step) {
    if (step < 1 || step > kLastStep) return;
    // A click on a marker that is no longer current (a double tap, a stale marker) would
    // otherwise count a step the player never saw.
    if (step != _stepValue) return;
    SetShown(Marker(stepObjs, step), false);
    // The words and the dimming were the step's; the next step brings its own, or none while a menu opens.
    SetShown(_dialog, false);
    SetShown(black_bg, false);
    ReleaseCamera();
    SetStep(_stepValue + 1);
    if (isGuideOver()) EndGuide();
    // The new player has done the whole first loop of the game.
    if (step == kFirstPartLastStep) PlayFireworks();
    const auto action = stepCallback.find(static_cast<GuideStep>(step));
    if (action != stepCallback.end() && action->second) action->second();
}

void TutorialController::CheckLatterGuide() {
    if (IsMeatBuilt()) RunGuide(GuideStep::ClickPremium);
}

void TutorialController::AddGuideTrigger(std::function<void()> action) {
    if (!action) return;
    if (IsShowing()) {
        guideQueue.push_back(std::move(action));
    } else {
        action();
    }
}

void TutorialController::ShowHoldUpGuide(const Vector3& position) {
    if (_stepHoldValue > kLastHoldUpStep || IsShowing()) return;
    gameObject()->SetActive(true);
    SetShown(black_bg, false);
    CameraMovementController::MoveCamera(position, kHoldUpCameraSeconds);
    ShowDialog(LocalizedText("HOLD_GUIDE_" + std::to_string(_stepHoldValue), kTutorialSheet), false);
    SetShown(Marker(stepObjs2, _stepHoldValue), true);
}

void TutorialController::OnHoldGuideClick(int step) {
    if (step != _stepHoldValue || step > kLastHoldUpStep) return;
    SetShown(Marker(stepObjs2, step), false);
    SetStepHold(_stepHoldValue + 1);
    if (_stepHoldValue <= kLastHoldUpStep) {
        ShowDialog(LocalizedText("HOLD_GUIDE_" + std::to_string(_stepHoldValue), kTutorialSheet), false);
        SetShown(Marker(stepObjs2, _stepHoldValue), true);
    } else {
        EndGuide();
    }
}

void TutorialController::ShowBuildingGuide(const char* textKey, GameObject* marker) {
    gameObject()->SetActive(true);
    SetShown(black_bg, false);
    ShowDialog(LocalizedText(textKey, kResearchSheet), false);
    Engine::Current().scheduler().DelayedCall(kFireworkDelay, PlayFireworks, gameObject()->LifetimeToken());
    SetShown(marker, true);
}

void TutorialController::ShowPoliceGuide() {
    if (_stepPoliceValue > kLastPoliceStep || IsShowing()) return;
    if (const MarketView* view = MarketView::Current(); view && view->_policeModel) {
        const Transform& station = view->_policeModel->transform();
        const Transform* car = station.FindDeep(kPoliceCarChild);
        CameraMovementController::LockOnElement(car ? car : &station);
    }
    ShowBuildingGuide("POLICE_STATION_DESC", Marker(policeStepObjs, _stepPoliceValue));
}

void TutorialController::OnPoliceGuideClick(int step) {
    if (step != _stepPoliceValue || step > kLastPoliceStep) return;
    SetShown(Marker(policeStepObjs, step), false);
    SetStepPolice(_stepPoliceValue + 1);
    CameraMovementController::Unlock();
    EndGuide();
}

void TutorialController::ShowSchoolGuide() {
    if (_stepSchoolValue > kLastSchoolStep || IsShowing()) return;
    if (const MarketView* view = MarketView::Current(); view && view->_studentModel) {
        CameraMovementController::MoveCamera(&view->_studentModel->transform(), 0.0f);
        // The school stands beyond the built market, where the framing would pull the camera back from.
        CameraMovementController::Lock();
        _cameraHeld = true;
    }
    ShowBuildingGuide("SCHOOL_DESC", Marker(schoolStepObjs, _stepSchoolValue));
}

void TutorialController::OnSchoolGuideClick(int step) {
    if (step != _stepSchoolValue || step > kLastSchoolStep) return;
    SetShown(Marker(schoolStepObjs, step), false);
    SetStepSchool(_stepSchoolValue + 1);
    EndGuide();
}

bool TutorialController::IsShowing() const {
    return gameObject()->activeSelf();
}

void TutorialController::PlayFireworks() {
    const MarketView* view = MarketView::Current();
    if (view && view->buildEffet) view->buildEffet->PlayFireWork();
}

GameObject* TutorialController::ShownMarker() const {
    if (!IsShowing()) return nullptr;
    for (const auto* markers : {&stepObjs, &stepObjs2, &policeStepObjs, &schoolStepObjs}) {
        for (GameObject* marker : *markers)
            if (marker && marker->activeInHierarchy()) return marker;
    }
    return nullptr;
}

void TutorialController::ReleaseCamera() {
    if (!_cameraHeld) return;
    _cameraHeld = false;
    CameraMovementController::Unlock();
}

void TutorialController::Hide() {
    ReleaseCamera();
    gameObject()->SetActive(false);
}

// A queued guide that has nothing left to show (its steps were seen meanwhile) must not hold
// back the ones queued after it.
void TutorialController::EndGuide() {
    Hide();
    while (!guideQueue.empty() && !IsShowing()) {
        auto next = std::move(guideQueue.front());
        guideQueue.pop_front();
        next();
    }
}

GameObject* TutorialController::Marker(const std::vector<GameObject*>& markers, int step) {
    if (step < 1 || step > static_cast<int>(markers.size())) return nullptr;
    return markers[static_cast<size_t>(step - 1)];
}

void TutorialController::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
