/*
 * Forwards both lookups to the service that LocalizationService::Current() returns at the time of
 * each call.
 */
#include "common/LocalizedText.h"

#include "common/LocalizationService.h"

std::string LocalizedText(std::string_view key, std::string_view sheet) {
    return LocalizationService::Current().LocalizedText(key, sheet);
}

std::string LocalizedText(std::string_view key) {
    return LocalizationService::Current().LocalizedText(key);
}
