#pragma once

#include "ui/ResearchRowDisplayer.h"

class GeneratorModel;

// A shop's research row. A bought level counts for the research mission and achievement.
//
// Template fields: those of ResearchRowDisplayer.
class OfficeManagerResearchDisplayer : public ResearchRowDisplayer {
public:
    static constexpr int kResearchMission = 9;
    static constexpr int kResearchAchievement = 7;

    GeneratorModel* _model = nullptr;

    // The click handler; once.
    void Initialize();
    // The row of `model`; nothing (the row hidden) without one.
    void Show(GeneratorModel* model);
    // One research level, when the purchase goes through.
    void OnUpgradeClicked();

protected:
    bool ShowsBuiltZone() const override;
};
