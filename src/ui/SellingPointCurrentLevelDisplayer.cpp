/*
 * Copies a shop model's texts, progress and icons into the widgets each time ShowInternal is
 * called; nothing here updates by itself between calls. Label texts and visibility are written
 * only when they differ from what is there. Two fields carry over from one call to the next,
 * `_previousModel` and `lastStellarLevel`, and the icon's effect is decided by comparing the model
 * with them. That fixes the order in ShowInternal: the star memory is reset before the icon is
 * handled, and the model is remembered last.
 */
#include "ui/SellingPointCurrentLevelDisplayer.h"

#include <cstdio>

#include "common/ExtensionsUtil.h"
#include "common/FloatExtensions.h"
#include "common/LocalizedText.h"
#include "common/TimeExtensionsUtil.h"
#include "core/GeneratorModel.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"
#include "ui/UiBurst.h"

namespace {

constexpr double kSecondsInMinute = 60.0;

void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void SellingPointCurrentLevelDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_levelLabel", _levelLabel);
    fields.ReadRef("_targetLevelLabel", _targetLevelLabel);
    fields.ReadRef("_targetLevelStar", _targetLevelStar);
    fields.ReadRef("_employeesProgressLabel", _employeesProgressLabel);
    fields.ReadRef("_basePriceLabel", _basePriceLabel);
    fields.ReadRef("_multiplierLabel", _multiplierLabel);
    fields.ReadRef("_totalValueLabel", _totalValueLabel);
    fields.ReadRef("_clientsLabel", _clientsLabel);
    fields.ReadRef("_processingValueLabel", _processingValueLabel);
    fields.ReadRef("_targetLevelSlider", _targetLevelSlider);
    fields.ReadRef("_productIcon", _productIcon);
    fields.ReadRef("_productLevelUpFx", _productLevelUpFx);
    fields.Read("_normalProgressBarColor", _normalProgressBarColor);
    fields.Read("_normalProgressBarBGColor", _normalProgressBarBGColor);
    fields.Read("_stellarProgressBarColor", _stellarProgressBarColor);
    fields.Read("_stellarProgressBarBGColor", _stellarProgressBarBGColor);
    fields.ReadRef("_qualityWidget", _qualityWidget);
    fields.ReadRefs("_qualityStars", _qualityStars);
    fields.ReadRef("_targetLevelWidget", _targetLevelWidget);
}

void SellingPointCurrentLevelDisplayer::ShowInternal(const GeneratorModel& model) {
    SetText(_titleLabel, LocalizedText(model.ProductNameKey(), "PRODUCTS"));
    SetText(_descriptionLabel, LocalizedText(model.ProductDescriptionKey(), "PRODUCTS"));
    SetText(_levelLabel, std::to_string(model.level()));
    // The stars of one shop must not be compared with those of another, so -1 turns the star test
    // off for the first showing. Shops are told apart by the model's address: a new model object
    // for the same shop counts as another one and plays no effect either.
    if (_previousModel != &model) lastStellarLevel = -1;
    ShowTargetLevel(model);
    if (_targetLevelSlider) _targetLevelSlider->value(model.ProgressToNextProduct());
    ShowQuality(model);
    SetText(_basePriceLabel, ExtensionsUtil::ToShortUnitWithUnits(model.BaseValue()));
    SetText(_multiplierLabel, MultiplierText(model.GetMultiplierForProduct(model.ProductIndex + 1)));
    SetText(_totalValueLabel, ExtensionsUtil::ToShortUnitWithUnits(model.GetCurrentProduction()));
    SetText(_clientsLabel,
            TextFormat::Format(LocalizedText("CM_PER_MIN_DECIMAL2", "COMMON"), {model.ClientsPerMinute()}));
    ShowProductIcon(model);
    SetText(_employeesProgressLabel,
            std::to_string(model.TotalEmployees) + "/" + std::to_string(model.MaxEmployees()));
    SetText(_processingValueLabel, ProcessingText(model.ClientProcessDuration()));
    // Set last, because ShowProductIcon still needs the model of the call before. Only the address
    // is compared; the old model is never read through this pointer.
    _previousModel = &model;
}

void SellingPointCurrentLevelDisplayer::ShowTargetLevel(const GeneratorModel& model) {
    const int nextProductLevel = model.LevelForNextProduct();
    // A negative level means there is no next product. It is tested before the stellar case, so a
    // stellar shop at its end gets the maximum text and not the count of one more star.
    if (nextProductLevel < 0) {
        SetText(_targetLevelLabel, LocalizedText("SHOP_MAX_LEVEL", "UI"));
        SetText(_targetLevelStar, "");
    } else if (model.IsStellar()) {
        // The target is the star after those already held: level 0 gives "1" with the singular
        // text, level 2 gives "3" with the plural one. The singular goes with a level below 1,
        // since that is when the number shown is 1.
        const int stellar = model.StellarLevel();
        SetText(_targetLevelLabel, "");
        SetText(_targetLevelStar, std::to_string(stellar + 1) + " " +
                                      LocalizedText(stellar < 1 ? "UI_STAR" : "UI_STARS", "UI"));
    } else {
        SetText(_targetLevelLabel, TextFormat::Format(LocalizedText("CM_LEVEL_FORMAT", "COMMON"),
                                                      {std::to_string(nextProductLevel)}));
        SetText(_targetLevelStar, "");
    }
}

void SellingPointCurrentLevelDisplayer::ShowQuality(const GeneratorModel& model) {
    if (!model.IsStellar()) {
        if (_targetLevelSlider)
            _targetLevelSlider->SetColor(_normalProgressBarColor, _normalProgressBarBGColor);
        SetShown(_qualityWidget, false);
        SetShown(_targetLevelWidget, false);
        return;
    }
    if (_targetLevelSlider)
        _targetLevelSlider->SetColor(_stellarProgressBarColor, _stellarProgressBarBGColor);
    SetShown(_qualityWidget, true);
    // A stellar shop with no next level keeps its stars but loses the target widget.
    SetShown(_targetLevelWidget, model.LevelForNextProduct() >= 0);
    const int stellar = model.StellarLevel();
    // Stops at the shorter of the template's list and kStars, so a template with fewer stars
    // works. With a stellar level of 2, images 0 and 1 get the full star and the others the base
    // one.
    for (int i = 0; i < static_cast<int>(_qualityStars.size()) && i < kStars; ++i) {
        if (_qualityStars[i]) _qualityStars[i]->sprite = i < stellar ? "icon_quality" : "icon_quality_base";
    }
}

void SellingPointCurrentLevelDisplayer::ShowProductIcon(const GeneratorModel& model) {
    if (!_productIcon) return;
    const std::string sprite = model.ProductIconName();
    const bool changed = _productIcon->sprite != sprite;
    const bool sameShop = _previousModel == &model;
    const bool starGained = lastStellarLevel != -1 && model.StellarLevel() > lastStellarLevel;
    // Two things play the effect: a new sprite while the same shop is in view, or a higher star
    // count than the last one seen. Going from 2 to 3 stars plays it even when the sprite stays
    // the same; going from -1 to 3 doesn't, as that is a first look.
    if ((sameShop && changed) || starGained) {
        _productIcon->sprite = sprite;
        if (_productLevelUpFx) _productLevelUpFx->Play();
    } else if (changed) {
        // The sprite changed because another model came into view, so it is swapped without the
        // effect.
        _productIcon->sprite = sprite;
    }
    // Stored after the comparison above, or a gained star would never be noticed.
    lastStellarLevel = model.StellarLevel();
}

std::string SellingPointCurrentLevelDisplayer::MultiplierText(float multiplier) {
    char buffer[32];
    // %g drops trailing zeros, and seven digits hide the float's rounding: 0.1f prints as "x0.1"
    // although its double value is slightly more. From ten million on it turns to exponent form,
    // "x1e+07". The longest result fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "x%.7g", static_cast<double>(multiplier));
    return buffer;
}

std::string SellingPointCurrentLevelDisplayer::ProcessingText(double seconds) {
    // 12.5 gives "12.5" and the unit for seconds; exactly 60 already takes the readable form
    // below.
    if (seconds < kSecondsInMinute) {
        return TextFormat::Format("{0:0.##}{1}", {seconds, TimeExtensionsUtil::GetTimeUnitShortName(
                                                               0, TimeExtensionsUtil::SECOND)});
    }
    return FloatExtensions::ToShortReadableTime(static_cast<float>(seconds), -1, TimeExtensionsUtil::SECOND,
                                                TimeExtensionsUtil::DAY);
}
