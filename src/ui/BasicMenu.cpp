/*
 * Reads the menu's canvas and guards InitializeInternal with a flag, so later Initialize calls do
 * nothing.
 */
#include "ui/BasicMenu.h"

#include "platform/FieldReader.h"
#include "platform/ui/Canvas.h"

void BasicMenu::Deserialize(FieldReader& fields) {
    fields.ReadRef("canvas", canvas);
}

void BasicMenu::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    InitializeInternal();
}
