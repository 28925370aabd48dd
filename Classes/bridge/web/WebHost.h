#pragma once
// The host in a browser page. Every call is logged (the page's console shows the log); the picture
// handed to the share sheet is offered as a download instead, except in automation mode, where
// nothing leaves the page. The language the game switches to is told to the page, which fetches
// its voice lines (not in automation) and the fonts it lacks (the game waits for those). The device language and settings come as on the desktop (the page passes the
// browser's language as --lang).
#include "DesktopHost.h"

class WebHost : public DesktopHost {
public:
    explicit WebHost(bool automation) : automation_(automation) {}

protected:
    void invoke(Role role, const std::string& method, const std::string& signature,
                const std::vector<std::string>& args) override;

private:
    bool automation_;
};
