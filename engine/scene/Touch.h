#pragma once
// One finger on the screen. Locations are kept in view pixels (origin top-left) as the platform
// reports them; getLocation() gives design points (origin bottom-left).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}
    int getId() const { return id_; }

    void setViewLocation(Vec2 v, bool first);
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // Design points, converted by the director.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

private:
    int id_;
    Vec2 view_, prevView_, startView_;
};

}  // namespace eng
