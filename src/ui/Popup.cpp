/*
 * Reads the close button, to which PopUpSystem attaches its listener.
 */
#include "ui/Popup.h"

#include "platform/FieldReader.h"
#include "ui/MarketButton.h"

void Popup::Deserialize(FieldReader& fields) {
    fields.ReadRef("_closeButton", _closeButton);
}
