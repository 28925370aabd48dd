/*
 * Serves the host's calls without a Java side: invoke logs each one, then acts on three method
 * names and ignores the role and signature. Language and settings come from the launch options
 * before the environment.
 */
#include "DesktopHost.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Json.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"

std::string DesktopHost::currentLanguage() {
    const std::string& lang = eng::LaunchOptions::current().lang;
    if (!lang.empty()) return lang;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides, even when it yields no language: LC_ALL=C
        // hides LANG=de_DE.
        if (v && *v) return languageOfLocale(v);
    }
    return {};
}

std::string DesktopHost::languageOfLocale(const std::string& locale) {
    // With no separator, find_first_of gives npos and the whole name is kept; "C.UTF-8" is cut to
    // "C" and so counts as unknown.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code == "C" || code == "POSIX") return {};
    return code;
}

std::string DesktopHost::setting(const std::string& name, const std::string& envVar, const std::string& def) {
    return eng::LaunchOptions::current().setting(name, envVar, def);
}

void DesktopHost::invoke(Role, const std::string& method, const std::string&, const std::vector<std::string>& args) {
    std::string line = "host: " + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", \"" : "\"") + args[i] + "\"";
    line += ")";
    eng::logString(line);

    if (method == "getInstance") {
        // The title's back key: a phone leaves the app there, the desktop closes its window.
        eng::GameLauncher::requestExit();
    } else if (method == "sendScreen" && !args.empty()) {
        appendAnalytics(args[0]);
    } else if (method == "SaveImageAndroidJNI" && !args.empty()) {
        std::string path = writablePath() + args[0];
        // Nothing is opened here; the log line tells whether the picture had been written by the
        // time of the call.
        if (eng::FileUtils::fileExists(path)) eng::log("host: share sheet opened with %s", path.c_str());
        else eng::log("host: share sheet asked for %s, which does not exist", path.c_str());
    }
}

void DesktopHost::appendAnalytics(const std::string& screen) {
    std::string path = writablePath() + "analytics.jsonl";
    // Opened for appending on each call, so earlier lines are kept and the new one is written out
    // when the stream closes on return.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        // A failure loses this screen's line but does not stop the game.
        eng::logOnce("analytics-file", "host: cannot append to " + path + ": " + std::strerror(errno));
        return;
    }
    eng::ValueMap m;
    m["frame"] = eng::Value(static_cast<int64_t>(eng::Director::instance().getFrameCount()));
    m["screen"] = eng::Value(screen);
    out << eng::writeJson(eng::Value(std::move(m))) << '\n';
}
