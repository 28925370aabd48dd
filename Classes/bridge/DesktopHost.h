#pragma once
// The host on the desktop and in headless runs: it logs every call, appends each analytics screen
// as one JSON line to "analytics.jsonl" in the writable directory, and reports the path of the
// picture handed to the share sheet. "getInstance" (the title's back key) asks the window to
// close. The device language is --lang, else the locale
// (LC_ALL, LC_MESSAGES, LANG); settings are --option NAME=VALUE, else the environment.
#include "Host.h"

class DesktopHost : public Host {
public:
    std::string currentLanguage() override;
    std::string setting(const std::string& name, const std::string& envVar, const std::string& def) override;

    // The two-letter language of a locale name: "de_DE.UTF-8" -> "de"; "C" and "POSIX" -> "".
    static std::string languageOfLocale(const std::string& locale);

protected:
    void invoke(Role role, const std::string& method, const std::string& signature,
                const std::vector<std::string>& args) override;

private:
    void appendAnalytics(const std::string& screen);
};
