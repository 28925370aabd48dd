#pragma once
// The spa's tool panel: five pages of 1024 points side by side, page p showing when the panel
// stands at x = -p x 1024. It holds the fourteen panel tools (numbered as in SpaLayout), the two
// cream handles beside their jars and the two cucumber slices on the plate. A tool at opacity 255
// can be picked up, one at 150 cannot; a picked tool, handle or slice is scaled to 0 (lifted off
// the panel) until it is put back. The panel itself takes no touches: the spa asks it what lies
// under a point.
#include <array>

#include "Screen.h"
#include "SpaLayout.h"

namespace eng {
class Sprite;
}

class SpaToolPanel : public Widget<SpaToolPanel> {
public:
    static constexpr const char* kClassName = "SpaToolPanel";

    // Builds the tools, handles and slices at their places, towels 2, 5 and 11 disabled.
    bool init() override;

    // What a touch at `p` (panel coordinates) would pick, in the order the game tests it: an
    // enabled panel tool other than the jars and the plate, the blue handle (tool 0), the pink
    // handle (tool 3), a slice still on the plate (90, 91); kNoTool when nothing.
    int toolAt(eng::Vec2 p) const;
    // Lifts what toolAt named off the panel (scale 0; a handle's or slice's actions stopped).
    void lift(int tool);
    // Every tool and handle back at scale 1, and each slice not on an eye.
    void putBack(const std::array<bool, 2>& sliceOnEye);

    void setEnabled(int tool, bool enabled);
    bool isEnabled(int tool) const;
    void disableTowels();

    // Slides to show `page` (0.5 s); clicks wait while it moves.
    void slideTo(int page);
    bool isSliding() const;

    eng::Sprite* tool(int i) const { return panelTools[i]; }
    eng::Sprite* plateSlice(int k) const { return imgPlateCucumbers[k]; }

private:
    eng::Sprite* handleOf(int creamTool) const;

    std::array<eng::Sprite*, SpaLayout::kPanelTools> panelTools{};
    eng::Sprite* imgCreamHandle1 = nullptr;
    eng::Sprite* imgCreamHandle2 = nullptr;
    std::array<eng::Sprite*, 2> imgPlateCucumbers{};
};
