#pragma once

#include "common/LanguageId.h"
#include "platform/InstanceList.h"

// What a scene component implements to hear that the player switched the language. Every
// listener alive hears it, active or not, so a hidden menu shows the new language when it
// opens again. A listener joins when it is made and leaves when it is destroyed.
class LanguageChangeListener : public InstanceList<LanguageChangeListener> {
public:
    LanguageChangeListener() { Add(this); }
    LanguageChangeListener(const LanguageChangeListener&) = delete;
    LanguageChangeListener& operator=(const LanguageChangeListener&) = delete;
    virtual ~LanguageChangeListener() { Remove(this); }

    // The language is now `code`; its texts are already loaded.
    virtual void OnLanguageChanged(LanguageId code) = 0;
};
