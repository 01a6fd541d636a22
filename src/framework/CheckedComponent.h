#pragma once
// The base of all of the game's own scene components. At creation it links the fields marked
// AutoLink to the required components on the same object, validates the settings fields the scene
// filled in (logging fixed error texts, changing nothing), asks every component on the object and its
// descendants to run the same set-up, and then calls OnAwake, which subclasses use instead of Awake.
// The set-up runs once per component, whichever of them is created first.
#include "platform/core/Component.h"
#include "SettingsDeclaration.h"

class CheckedComponent : public Component {
public:
    CheckedComponent() = default;
    CheckedComponent(const CheckedComponent& other) : Component(other) {}

    bool isInitialized = false;

    void InitCheckedComponent();
    // The class name + " on object " + the object's name, as log lines give it.
    std::string Location() const;

    void Awake() final;

protected:
    // Subclasses list their fields here, base class first.
    virtual void DeclareSettings(SettingsDeclaration&) {}
    // A class that may be added while the game runs skips the set-up (none in the game does).
    virtual bool CanBeAddedInRuntime() const { return false; }
    virtual void OnAwake() {}

private:
    void LinkFields(const SettingsDeclaration& d);
    void ValidateFields(const SettingsDeclaration& d) const;
    // Applies the Range/AtLeast corrections declared with the fields.
    void CorrectFields(const SettingsDeclaration& d) const;
};
