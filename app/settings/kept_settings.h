#pragma once
// What keeps settings between runs: a tab's page now, a page of preferences later. Each keeps
// its own keys under its own group of the store; the window reads them all once they are made
// and writes them all when it closes, so a new keeper touches the window in one place.

namespace veltrix::window {

class SettingsStore;

class KeptSettings {
  public:
    virtual ~KeptSettings() = default;

    // The values as the last run left them; a value missing or refused leaves its control as
    // it started.
    virtual void restoreSettings(const SettingsStore& settings) { (void)settings; }
    virtual void saveSettings(SettingsStore& settings) const { (void)settings; }

  protected:
    KeptSettings() = default;
    KeptSettings(const KeptSettings&) = default;
    KeptSettings& operator=(const KeptSettings&) = default;
};

}  // namespace veltrix::window
