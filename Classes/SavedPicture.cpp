#include "SavedPicture.h"

#include "demoClass.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace {

// The share timers' target: no node, so leaving the scene does not cancel a share.
const char kShareTimers = 0;

// The scene at scale 1 with `hide` hidden, rows top-down as the file stores them. Saved as it
// shows, the picture is the last frame redrawn where the hidden buttons were.
eng::Image drawPicture(eng::Node* root, const std::vector<eng::Node*>& hide) {
    const eng::Size win = eng::Director::instance().getWinSize();

    std::vector<eng::Node*> hidden;
    for (eng::Node* n : hide)
        if (n && n->isVisible()) hidden.push_back(n);
    for (eng::Node* n : hidden) n->setVisible(false);

    const float sx = root->getScaleX(), sy = root->getScaleY();
    root->setScale(1.0f);
    eng::Image picture =
        eng::Renderer::instance().drawPicture(int(win.width), int(win.height), [root] { root->visitStandalone(); },
                                              eng::ImageSaveQueue::instance().takeBuffer(int(win.width), int(win.height)));
    root->setScale(sx, sy);
    for (eng::Node* n : hidden) n->setVisible(true);
    return picture;
}

}  // namespace

void SavedPicture::saveAndShare(eng::Node* root, const std::vector<eng::Node*>& hide, const std::string& who) {
    if (!root) return;
    // Frees what no sprite shows any more; textures in use stay alive through their sprites.
    eng::TextureCache::instance().removeAll();

    const std::string path = eng::FileUtils::instance().writablePath() + kFileName;
    // A frame of the game compresses four times quicker unfiltered, for a file a fifth larger.
    std::shared_ptr<eng::ImageSaveJob> job =
        eng::ImageSaveQueue::instance().push(drawPicture(root, hide), path, eng::ImageFileFormat::FastPng);

    static unsigned serial = 0;
    eng::Scheduler::instance().scheduleOnce(
        &kShareTimers, "share picture " + std::to_string(++serial),
        [job, who](float) {
            if (!job->finish()) {
                eng::log("%s: the picture \"%s\" was not saved; nothing to share", who.c_str(), kFileName);
                return;
            }
            demoClass::Open_Share_Sheet();
        },
        kShareDelay, false);
}
