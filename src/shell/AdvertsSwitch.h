#pragma once
// Whether adverts are shown at all in this run: not when the deployment or the command line
// (--no-adverts) turns them off, nor when the person switched them off in the settings (stored as
// "adverts_on" = 0).
class AdvertsSwitch {
public:
    static bool AreOn();
    static bool IsOffForThisRun();
    static void SetOn(bool on);
};
