/*
 * Ties one row to a live CheckoutModel, held by pointer and not owned, so the model must outlive
 * its use here. SetModel wires the click, release and price callbacks and then calls Refresh,
 * which reads production, level and queue size from the model afresh each time. The queue size
 * also picks a band from _statVisuals, filled in Deserialize, and that band's sprite goes to the
 * queue area.
 */
#include "ui/CheckoutUpgradeSlot.h"

#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "simulation/CheckoutModel.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"

namespace {

void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

void CheckoutUpgradeSlot::Deserialize(FieldReader& fields) {
    fields.ReadRef("_button", _button);
    fields.ReadRef("_upgradeButton", _upgradeButton);
    fields.ReadRef("_textLevel", _textLevel);
    fields.ReadRef("_textCustomersPerMinute", _textCustomersPerMinute);
    fields.ReadRef("_indexLabel", _indexLabel);
    fields.ReadRef("_queueArea", _queueArea);
    fields.ReadRef("_queueLengthValueLabel", _queueLengthValueLabel);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_clientsServed", _clientsServed);
    fields.ReadRef("_peopleWait", _peopleWait);
    fields.ReadRef("_btnLabel", _btnLabel);
    // Anything but an array leaves no bands. A malformed entry still adds a band with whatever
    // parts were valid, so positions match the template's list.
    const Json& visuals = fields.Raw("_statVisuals");
    if (!visuals.is_array()) return;
    for (const Json& entry : visuals) {
        StatDynamicVisuals band;
        const Json& range = entry.is_object() ? entry.value("MinMaxValues", Json()) : Json();
        if (range.is_array() && range.size() == 2 && range[0].is_number() && range[1].is_number()) {
            band.MinMaxValues = {range[0].get<float>(), range[1].get<float>()};
        }
        if (entry.is_object() && entry.value("Image", Json()).is_string()) band.Image = entry["Image"];
        _statVisuals.push_back(band);
    }
}

void CheckoutUpgradeSlot::SetModel(CheckoutModel& model, ModelCallback onClick,
                                   ModelCallback onClickReleased) {
    _model = &model;
    _onUpgradeCallback = std::move(onClick);
    if (_upgradeButton) {
        const auto token = gameObject()->LifetimeToken();
        // The menu calls SetModel on the same row again after a click, so old listeners go first;
        // otherwise one click would buy several levels.
        _upgradeButton->onClick.RemoveAllListeners();
        _upgradeButton->onClick.AddListener(
            [this] {
                if (_model && _onUpgradeCallback) _onUpgradeCallback(*_model);
            },
            token);
        _upgradeButton->onClickReleased.RemoveAllListeners();
        _upgradeButton->onClickReleased.AddListener(
            [this, released = std::move(onClickReleased)] {
                if (_model && released) released(*_model);
            },
            token);
    }
    if (_button) {
        // The quote holds a copy of the id, so it depends neither on this row nor on the model
        // still being there.
        const std::string id = model.id;
        _button->SetQuote([id] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteLevelUp(id) : PurchaseQuote{};
        });
    }
    SetText(_indexLabel, IntExtensions::ToDotSeparated(ZoneId::FirstNumber(model.id), "N0"));
    Refresh();
}

void CheckoutUpgradeSlot::Refresh() {
    if (!_model) return;
    SetText(_textCustomersPerMinute,
            TextFormat::Format(LocalizedText("CM_PER_MIN_DECIMAL1", "COMMON"),
                               {static_cast<float>(_model->GetCurrentProduction())}));
    SetText(_textLevel, std::to_string(_model->level));
    if (_button) {
        // A level equal to MaxLevel already counts as finished: with MaxLevel 10, level 9 still
        // shows a price and level 10 the maximum state.
        if (_model->level < _model->MaxLevel) {
            _button->ShowAsNormal();
            _button->Refresh();
        } else {
            _button->ShowAsMaxReached();
        }
    }
    const int queueLength = static_cast<int>(_model->_queue.size());
    SetText(_queueLengthValueLabel, IntExtensions::ToDotSeparated(queueLength, "N0"));
    if (const StatDynamicVisuals* visuals = FindVisuals(queueLength)) ApplyVisuals(*visuals);
    OnTranslate();
}

const StatDynamicVisuals* CheckoutUpgradeSlot::FindVisuals(int queueLength) const {
    for (const StatDynamicVisuals& band : _statVisuals) {
        // The upper bound is exclusive: with bands [0, 3] and [3, 6], a queue of 3 falls in the
        // second. A queue of 9 matches neither and gets the last band. Where bands overlap, the
        // earlier one wins.
        if (band.MinValue() <= queueLength && queueLength < band.MaxValue()) return &band;
    }
    return _statVisuals.empty() ? nullptr : &_statVisuals.back();
}

void CheckoutUpgradeSlot::ApplyVisuals(const StatDynamicVisuals& visuals) {
    if (_queueArea) _queueArea->sprite = visuals.Image;
}

void CheckoutUpgradeSlot::OnTranslate() {
    SetText(_titleLabel, LocalizedText("CHECKOUT_UPGRADE", "UI"));
    SetText(_descriptionLabel, LocalizedText("CHECKOUT_UPGRADE_DESCRIPTION", "UI"));
    SetText(_clientsServed, LocalizedText("CLIENTS_SERVED", "UI"));
    SetText(_peopleWait, LocalizedText("STAT_QUEUE_LENGTH", "UI"));
    SetText(_btnLabel, LocalizedText("UPGRADE_TEXT", "UI"));
}
