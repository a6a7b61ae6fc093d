/*
 * Lends progress bars to employees and takes them back. Show picks or creates a bar, binds it to
 * the employee and animates it in; UpdateProgress and the public Hide then find that bar again by
 * its employee pointer. That pointer also decides whether a bar can be lent: one bound to nobody
 * is free. Init has to run before the bars placed in the scene can be used.
 */
#include "simulation/EmployeesProgressSystem.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/PrefabLibrary.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "simulation/EmployeesProgressWidget.h"

EmployeesProgressSystem* EmployeesProgressSystem::instance = nullptr;

EmployeesProgressSystem::EmployeesProgressSystem() {
    instance = this;
}

EmployeesProgressSystem::~EmployeesProgressSystem() {
    // A newer pool may already have taken over the static pointer, and destroying the older one
    // must not clear it.
    if (instance == this) instance = nullptr;
}

void EmployeesProgressSystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("_prefab", _prefab);
    fields.Read("widgetTemplate", widgetTemplate);
    fields.ReadRef("camera", camera);
}

void EmployeesProgressSystem::Init() {
    _widgets.clear();
    // Runs parallel to _widgets: entry i of both lists describes the same bar, so they are cleared
    // and extended together.
    _usage.clear();
    for (EmployeesProgressWidget* widget :
         gameObject()->GetComponentsInChildren<EmployeesProgressWidget>(true)) {
        if (!_prefab) _prefab = widget;
        RegisterWidget(widget);
    }
}

void EmployeesProgressSystem::Show(EmployeeController* employee) {
    EmployeesProgressWidget* widget = GetWidget(employee);
    if (!widget) return;
    widget->AssociateWith(employee);
    widget->IsHiding = false;
    widget->Show(kShowDuration);
}

void EmployeesProgressSystem::UpdateProgress(EmployeeController* employee, float progress, const Color& col) {
    if (EmployeesProgressWidget* widget = FindWidget(employee, false)) widget->SetProgress(progress, col);
}

void EmployeesProgressSystem::Hide(EmployeeController* employee) {
    if (EmployeesProgressWidget* widget = FindWidget(employee, false)) Hide(widget, kHideDuration);
}

EmployeesProgressWidget* EmployeesProgressSystem::GetWidget(EmployeeController* employee) {
    EmployeesProgressWidget* found = nullptr;
    for (EmployeesProgressWidget* widget : _widgets) {
        // The first match in pool order wins, be it a bar already bound to this employee or one
        // bound to nobody.
        if (widget->employee() == employee || !widget->employee()) {
            found = widget;
            break;
        }
    }
    if (!found) {
        found = CreateWidget();
        if (!found) return nullptr;
        RegisterWidget(found);
    }
    // Has to follow RegisterWidget, whose instant hide marks a new bar as not in use.
    UseWidget(found);
    return found;
}

EmployeesProgressWidget* EmployeesProgressSystem::FindWidget(EmployeeController* employee,
                                                             bool createNewOne) {
    for (EmployeesProgressWidget* widget : _widgets) {
        if (widget->employee() == employee) return widget;
    }
    return createNewOne ? GetWidget(employee) : nullptr;
}

EmployeesProgressWidget* EmployeesProgressSystem::CreateWidget() {
    // Without a template the pool cannot grow, and Show then leaves the employee without a bar.
    if (widgetTemplate.empty()) return nullptr;
    GameObject* copy = Engine::Current().prefabs().Instantiate(widgetTemplate, transform());
    return copy ? copy->GetComponent<EmployeesProgressWidget>() : nullptr;
}

void EmployeesProgressSystem::RegisterWidget(EmployeesProgressWidget* widget) {
    widget->RaycastCamera = camera;
    _widgets.push_back(widget);
    _usage.push_back(false);
    widget->gameObject()->name = kWidgetNamePrefix + std::to_string(_widgets.size() - 1);
    // A zero duration hides the bar at once and unbinds it, so it enters the pool free.
    Hide(widget, 0.0f);
}

void EmployeesProgressSystem::UseWidget(EmployeesProgressWidget* widget) {
    for (size_t i = 0; i < _widgets.size(); ++i) {
        if (_widgets[i] == widget) _usage[i] = true;
    }
}

void EmployeesProgressSystem::FreeWidget(EmployeesProgressWidget* widget) {
    for (size_t i = 0; i < _widgets.size(); ++i) {
        if (_widgets[i] == widget) _usage[i] = false;
    }
    widget->Clean();
}

void EmployeesProgressSystem::Hide(EmployeesProgressWidget* widget, float duration) {
    if (widget->IsHiding) return;
    widget->IsHiding = true;
    // Unbinds before the fade starts, so progress sent from here on finds no bar, and the fading
    // bar can already be lent again.
    FreeWidget(widget);
    Sequence* animation = widget->Hide(duration);
    if (!animation) {
        // An instant hide has no completion callback to drop the flag; left set, it would make the
        // check at the top swallow later hides.
        widget->IsHiding = false;
        return;
    }
    animation->OnComplete([widget] { widget->IsHiding = false; });
}
