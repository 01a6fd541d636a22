#include "PreferencesWriter.h"

#include "SharedPreferences.h"

PreferencesWriter::PreferencesWriter(Engine&) { SharedPreferences::SetWritesDeferred(true); }

// Leaving: whatever is pending is written, held or not.
PreferencesWriter::~PreferencesWriter() {
    SharedPreferences::Flush();
    SharedPreferences::SetWritesDeferred(false);
}

void PreferencesWriter::EndFrame() {
    if (!SharedPreferences::AreWritesHeld()) SharedPreferences::Flush();
}
