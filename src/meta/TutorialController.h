#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PreferenceKey.h"
#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class Label;
class RectTransform;
class Transform;

// The steps of the main tutorial; a step's marker is stepObjs[step - 1].
enum class GuideStep {
    none = 0,
    Welcomes1 = 1,
    Welcomes2 = 2,
    Welcomes3 = 3,
    ClickFruitModel = 4,
    ClickUpgrade = 5,
    ClickSellBack = 6,
    ClickVending = 7,
    ClickParkingFee = 8,
    ClickOffice = 9,
    IntroduceOffice = 10,
    ClickGemTag = 11,
    ClickFreeGem = 12,
    ClickOfficeBack = 13,
    Conclusion = 14,
    ClickPremium = 15,
    IntroduceShop1 = 16,
    IntroduceShop2 = 17,
    IntroduceShop3 = 18,
};

// The one-off guides: the crowded queue, the police station and the school.
enum class HoldUpStep { none = 0, info1 = 1, info2 = 2 };
enum class PoliceStep { none = 0, info1 = 1 };
enum class SchoolStep { none = 0, info1 = 1 };

// The guide character that walks a new player through the first loop of the game, and the
// three one-off guides. It keeps the step of each guide (stored the moment it changes, so a
// restart resumes where the player was), the click action other systems register for a step,
// and the guides that wait until the one on screen ends. Its own object is the tutorial
// overlay: it is active exactly while a step or a one-off guide is on screen, so the scene
// must start with it active for Start to run.
class TutorialController : public Component {
public:
    static TutorialController* _instance;

    // The last step of the first part, and of the whole tutorial once "MEAT" is built.
    static constexpr int kFirstPartLastStep = 14;
    static constexpr int kLastStep = 18;
    static constexpr int kLastHoldUpStep = 2;
    static constexpr int kLastPoliceStep = 1;
    static constexpr int kLastSchoolStep = 1;
    // Seconds the camera takes to reach a step's target, and the crowded queue.
    static constexpr float kCameraMoveSeconds = 0.75f;
    static constexpr float kHoldUpCameraSeconds = 1.0f;
    // The fireworks of the police station and the school go off this long after their guide shows.
    static constexpr float kFireworkDelay = 0.1f;
    // Where the guide stands beside the bubble: on the left, mirrored, and on the right for the last step.
    static constexpr float kCharacterSideX = 233.0f;
    // The pause between a click and the step it leads to.
    static constexpr float kNextStepDelay = 0.2f;

    TutorialController();
    ~TutorialController() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    // Lets go of a menu step whose menu has closed by other means.
    void Update(float deltaTime) override;

    // Scene references; any may be missing in a scene without the tutorial's interface.
    // The speech bubble, the guide figure, the speaker's name and the bubble's text.
    GameObject* _dialog = nullptr;
    RectTransform* _character = nullptr;
    Label* _titleText = nullptr;
    Label* _desText = nullptr;
    GameObject* black_bg = nullptr;
    // Markers by step − 1; a marker that holds a "Light_Hole" child wants the dimming overlay.
    std::vector<GameObject*> stepObjs;
    std::vector<GameObject*> stepObjs2;
    std::vector<GameObject*> policeStepObjs;
    std::vector<GameObject*> schoolStepObjs;

    // Guides waiting until the one on screen ends.
    std::deque<std::function<void()>> guideQueue;
    // What a step's click does once the step is counted.
    std::map<GuideStep, std::function<void()>> stepCallback;
    // Camera targets of the steps shown in the world: the ground point the camera centres on, measured
    // from the step's object each time the step runs (a rebuilt shop stands elsewhere).
    std::map<GuideStep, Vector3> cameraPos;
    // Steps that can show from the main view, without a menu open.
    std::vector<GuideStep> mainviewStep;

    int _step() const { return _stepValue; }
    int _stepHold() const { return _stepHoldValue; }
    int _stepPolice() const { return _stepPoliceValue; }
    int _stepSchool() const { return _stepSchoolValue; }
    // Each setter stores its preference key at once.
    void SetStep(int step);
    void SetStepHold(int step);
    void SetStepPolice(int step);
    void SetStepSchool(int step);

    // Past step 14, or past step 18 once "MEAT" is built.
    bool isGuideOver() const;
    // isGuideOver of the tutorial in play; true without one, so a scene without the tutorial plays freely.
    static bool IsGuideOverNow();
    // Registers or replaces the click action of a step.
    void SetCallback(GuideStep step, std::function<void()> action);
    // Runs `step` now (delay 0) or after `delay` seconds, unless the tutorial is over.
    void CheckGuide(GuideStep step, float delay);
    // Shows `step` when it is the current one; otherwise nothing.
    void RunGuide(GuideStep step);
    // The click of step `step`'s marker: counts the step, then runs its action.
    void OnStepClick(int step);
    // Runs the second part (step 15) once "MEAT" is built.
    void CheckLatterGuide();
    // Runs `action` now when nothing is on screen, else queues it.
    void AddGuideTrigger(std::function<void()> action);

    void ShowHoldUpGuide(const Vector3& position);
    void OnHoldGuideClick(int step);
    void ShowPoliceGuide();
    void OnPoliceGuideClick(int step);
    void ShowSchoolGuide();
    void OnSchoolGuideClick(int step);

    // A guide or step is on screen.
    bool IsShowing() const;
    // The marker on screen now (of a step or a one-off guide), or nothing.
    GameObject* ShownMarker() const;

private:
    static bool IsMeatBuilt();
    // The stored steps that nothing would show again after a restart, moved to one that is.
    void ResumeUnreachableStep();
    static bool IsMainViewStep(const std::vector<GuideStep>& steps, int step);
    void RegisterOwnSteps();
    void GuideAction(GuideStep step);
    // Where the camera must look for `step`: the step's object in the market, or nothing.
    static std::optional<Vector3> CameraTargetOf(GuideStep step);
    // Shows the bubble with `text` (hidden when empty), the guide on the left or the right.
    void ShowDialog(const std::string& text, bool characterOnRight);
    // The police station's and the school's guides: the text, the fireworks and the marker.
    void ShowBuildingGuide(const char* textKey, GameObject* marker);
    void Hide();
    // The build effect's fireworks over the market.
    static void PlayFireworks();
    // Lets the camera go where a step in the world held it.
    void ReleaseCamera();
    // Ends the guide on screen and lets the queued ones run, in order, until one shows.
    void EndGuide();
    static GameObject* Marker(const std::vector<GameObject*>& markers, int step);
    static void SetShown(GameObject* object, bool shown);
    // The stored step of a guide; a step below 1 is damage (it would never show nor end) and
    // is stored again as 1.
    static int ReadStep(const PreferenceKey<int>& key);

    int _stepValue = 1;
    int _stepHoldValue = 1;
    int _stepPoliceValue = 1;
    int _stepSchoolValue = 1;
    bool _cameraHeld = false;
};
