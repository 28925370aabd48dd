// Pictures of the settings panel over the first room with the game's own art, folded and
// unfolded, written to <build>/widgets-shots/ for a person to look at. The art comes from the
// built assets (or TD_ART_DIR); without it the test is skipped.
#include <cstdlib>

#include "SavedPicture.h"
#include "SettingPanel.h"
#include "WidgetTest.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Sprite.h"

namespace widgets {
namespace {

class PanelShotTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        const char* art = std::getenv("TD_ART_DIR");
        artDir = art && *art ? art : std::string(TD_BINARY_DIR) + "/assets";
        if (!eng::FileUtils::fileExists(artDir + "/Setting_1_1.png") ||
            !eng::FileUtils::fileExists(artDir + "/HiddenView1_i-pad.png"))
            GTEST_SKIP() << "no built art in " << artDir;
        eng::FileUtils::instance().setSearchPaths({artDir});
        shots = std::string(TD_BINARY_DIR) + "/widgets-shots/";
        std::filesystem::create_directories(shots);
    }

    SettingPanel* makeRoom(bool hasNext, int layout) {
        eng::Layer* room = eng::Layer::create();
        eng::Sprite* bg = eng::Sprite::create("HiddenView1_i-pad.png");
        bg->setPosition(512, 384);
        room->addChild(bg);
        SettingPanel* panel = SettingPanel::create();
        panel->setSettingPanel(false, hasNext, layout);
        room->addChild(panel, 100);
        run(room);
        return panel;
    }

    eng::Image shot(const std::string& name) {
        EXPECT_TRUE(eng::writeShot(shots + name));
        eng::Image img;
        EXPECT_TRUE(eng::loadImageFile(shots + name, img));
        return img;
    }

    std::string artDir, shots;
};

TEST_F(PanelShotTest, FoldedAndUnfoldedOverTheRoom) {
    SettingPanel* panel = makeRoom(true, 1);
    eng::Image folded = shot("panel_folded.png");
    tap({50, 713});
    seconds(2.1);
    eng::Image open = shot("panel_unfolded.png");
    // Where the save button came to rest, the room showed before.
    eng::Vec2 save = panel->saveItem->getPosition();
    EXPECT_NE(pixelAt(folded, int(save.x), int(save.y)), pixelAt(open, int(save.x), int(save.y)));
    // The gear and the arrow stay where they were.
    EXPECT_EQ(pixelAt(folded, 50, 713), pixelAt(open, 50, 713));
    EXPECT_EQ(pixelAt(folded, 974, 713), pixelAt(open, 974, 713));

    // The picture the save button writes shows the room alone, as the folded shot does away
    // from the panel's corner.
    tap(save);
    seconds(SavedPicture::kShareDelay);
    eng::Image saved;
    ASSERT_TRUE(eng::loadImageFile(data + "/Image_Save.png", saved));
    std::filesystem::copy_file(data + "/Image_Save.png", shots + "panel_saved_picture.png",
                               std::filesystem::copy_options::overwrite_existing);
    for (eng::Vec2 p : {eng::Vec2(50, 713), save, eng::Vec2(974, 713)}) {
        Rgba s = Rgba::of(pixelAt(saved, int(p.x), int(p.y)));
        EXPECT_FALSE(s.near(Rgba::of(pixelAt(open, int(p.x), int(p.y))), 8)) << p.x << ", " << p.y;
    }
    EXPECT_TRUE(Rgba::of(pixelAt(saved, 500, 300)).near(Rgba::of(pixelAt(folded, 500, 300))));
}

TEST_F(PanelShotTest, ColumnLayoutUnfolded) {
    SettingPanel* panel = makeRoom(false, 2);
    tap({974, 713});
    seconds(1.1);
    EXPECT_TRUE(panel->saveItem->isEnabled());
    shot("panel_unfolded_column.png");
}

}  // namespace
}  // namespace widgets
