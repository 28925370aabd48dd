#include "WebHost.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/text/FontLibrary.h"

// The page turns the file into a download (a link with the download attribute, clicked).
EM_JS(void, td_host_offer_download, (const char* path, const char* name), {
    var page = Module["tdPage"];
    if (page && page.offerDownload) page.offerDownload(UTF8ToString(path), UTF8ToString(name));
});

// The game's language (its index) is in use: the page fetches that language's voice lines and
// fonts. 1 when fonts are on their way (the page hands them over with td_web_fonts_added).
EM_JS(int, td_host_language, (const char* index), {
    var page = Module["tdPage"];
    return page && page.languageInUse && page.languageInUse(UTF8ToString(index)) ? 1 : 0;
});

void WebHost::invoke(Role, const std::string& method, const std::string&, const std::vector<std::string>& args) {
    std::string line = "host: " + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", \"" : "\"") + args[i] + "\"";
    line += ")";
    eng::logString(line);
    if (method == "call_multilang" && !args.empty() && td_host_language(args[0].c_str()))
        eng::FontLibrary::shared().expectFonts();
    if (method != "SaveImageAndroidJNI" || args.empty()) return;
    std::string path = writablePath() + args[0];
    if (!eng::FileUtils::fileExists(path)) {
        eng::log("host: share sheet asked for %s, which does not exist", path.c_str());
        return;
    }
    eng::log("host: share sheet opened with %s", path.c_str());
    if (!automation_) td_host_offer_download(path.c_str(), args[0].c_str());
}
