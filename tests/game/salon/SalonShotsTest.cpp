// Pictures of the makeup with the default look and a full look, and of the dress-up before and
// after dressing and after done, written to <build>/salon-shots for a person to look at.
#include "DressUpView.h"
#include "Phase6_Makeup.h"
#include "SalonTest.h"

namespace salon {
namespace {

class Shots : public SalonTest {};

TEST_F(Shots, MakeupDefaultAndFullLook) {
    Phase6_Makeup* m = open<Phase6_Makeup>();
    wait(1.0f);
    shot("makeup_default");
    for (int c = 0; c < Phase6_Makeup::kCategories; ++c) {
        if (c == 3) {
            tapNode(named(m, "nextArrow"));
            wait(0.6f);
        }
        tapNode(m->getToolIcon(c));
        wait(0.7f);
        tapNode(m->getSubItem(1));
        wait(0.3f);
    }
    wait(1.5f);
    shot("makeup_full");
}

TEST_F(Shots, DressUpBeforeAfterAndDone) {
    DressUpView* d = open<DressUpView>();
    wait(2.0f);
    shot("dressup_before");
    for (int c = 0; c < DressUpView::kCategories; ++c) {
        tapNode(d->getCategoryButton(c));
        wait(0.5f);
        tapNode(d->getSubItem(2));
        wait(0.7f);
    }
    wait(1.5f);
    shot("dressup_dressed");
    tapNode(named(d, "doneButton"));
    wait(2.5f);
    shot("dressup_done");
}

}  // namespace
}  // namespace salon
