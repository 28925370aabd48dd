#pragma once
// The picture a player saves from a scene (the settings panel's save button, the dress-up's save
// icon): the scene is drawn into a frame of pixels at once, the file "Image_Save.png" in the
// writable directory is written off the frame loop, and the host's share sheet is asked for it
// kShareDelay seconds of game time after the tap, once the file is complete. The share comes at
// that fixed point however long the writing takes (it is waited for if it is not done then), so
// two runs of the same script share at the same frame.
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class SavedPicture {
public:
    static constexpr const char* kFileName = "Image_Save.png";
    // Long enough for the writer to be done on a busy two-core machine.
    static constexpr float kShareDelay = 0.25f;

    // Draws `root` at scale 1 into a picture of the design frame with the visible nodes of
    // `hide` hidden (shown again afterwards) and hands it to the writer; the texture cache is
    // emptied first (textures still shown stay alive). At the share point the host is asked to
    // share the file, or, when it could not be written, the writer's lines and
    // "<who>: the picture "Image_Save.png" was not saved; nothing to share" are logged. The
    // share does not depend on `root` living on: a scene left in the meantime still shares.
    static void saveAndShare(eng::Node* root, const std::vector<eng::Node*>& hide, const std::string& who);
};
